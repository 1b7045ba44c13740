#pragma once
// A test program's main on the program's own application object, so that
// the silent abort of a failed check ends its handler as in the program.
#include "platform/app/Application.h"
#include <QTemporaryFile>
#include <QTest>

#define DAIJI_TEST_MAIN_BODY(TestClass)                                                           \
    Application app(argc, argv);                                                                  \
    app.setAttribute(Qt::AA_Use96Dpi, true);                                                      \
    Application::setApplicationName(QStringLiteral("岱霁房屋中介软件"));                           \
    /* Closing a test's last window must not end the run. */                                      \
    QApplication::setQuitOnLastWindowClosed(false);                                               \
    TestClass test;                                                                               \
    return QTest::qExec(&test, argc, argv);

#define DAIJI_TEST_MAIN(TestClass)                                                                 \
    int main(int argc, char **argv)                                                               \
    {                                                                                             \
        DAIJI_TEST_MAIN_BODY(TestClass)                                                           \
    }

// The offscreen platform on one screen of `size`, as a small desktop has;
// `config` holds the platform's screen description until the application
// has read it.
inline void useOffscreenScreen(QTemporaryFile &config, QSize size)
{
    if (!config.open())
        qFatal("cannot write the screen description");
    config.write(QStringLiteral(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": %1, "height": %2,)"
                                R"( "dpi": 96, "dpr": 1}]})")
                     .arg(size.width())
                     .arg(size.height())
                     .toUtf8());
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
}

// A test program whose windows open on a desktop of one screen of `size`.
#define DAIJI_TEST_MAIN_ON_SCREEN(TestClass, size)                                                 \
    int main(int argc, char **argv)                                                               \
    {                                                                                             \
        QTemporaryFile screenConfig;                                                              \
        useOffscreenScreen(screenConfig, size);                                                   \
        DAIJI_TEST_MAIN_BODY(TestClass)                                                           \
    }
