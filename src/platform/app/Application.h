#pragma once
#include <QApplication>
#include <exception>

// Thrown by a failed field check after its warning: it ends the running
// handler and everything above it and is swallowed by the event dispatch.
class SilentAbort : public std::exception
{
public:
    const char *what() const noexcept override { return "silent abort"; }
};

// The application object. Its event dispatch is the one place where errors of
// event handlers end: the silent abort is swallowed, any other exception is
// shown in an error box with its text, and the event loop goes on.
class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

    // The error box of the default handling; the caption is the application title.
    static void showException(const std::exception &error);
};
