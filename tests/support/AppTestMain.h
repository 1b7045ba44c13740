#pragma once
// A test program's main on the program's own application object, so that
// the silent abort of a failed check ends its handler as in the program.
#include "platform/app/Application.h"
#include <QTest>

#define DAIJI_TEST_MAIN(TestClass)                                                                 \
    int main(int argc, char **argv)                                                               \
    {                                                                                             \
        Application app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                  \
        Application::setApplicationName(QStringLiteral("岱霁房屋中介软件"));                       \
        /* Closing a test's last window must not end the run. */                                  \
        QApplication::setQuitOnLastWindowClosed(false);                                           \
        TestClass test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                   \
    }
