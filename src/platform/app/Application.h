#pragma once
#include <QApplication>
#include <exception>
#include <functional>

class DbError;

// Thrown by a failed field check after its warning: it ends the running
// handler and everything above it and is swallowed by the event dispatch.
class SilentAbort : public std::exception
{
public:
    const char *what() const noexcept override { return "silent abort"; }
};

// The application object. Its event dispatch is where errors of event
// handlers end: the silent abort is swallowed, any other error is shown in
// the error box, and the event loop goes on.
class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

    // Runs `work` and ends its errors as the event dispatch does, for work
    // outside the event loop (start-up, shut-down). False when it threw.
    static bool runReportingErrors(const std::function<void()> &work);

    // The error box: a sentence saying what failed, the error's own text
    // below it; the caption is the application title.
    static void showException(const std::exception &error);

    // From the opening of the database at `databasePath` until the main
    // window is first shown, 恢复数据 cannot be reached: a damaged database
    // gets the advice to copy a backup over the file with the program closed,
    // and the program ends. The data module begins this, the main window ends it.
    static void beginStartUp(const QString &databasePath);
    static void endStartUp();
    // True once a damaged database ended the start-up: the windows open then
    // have been closed and the main window must not open.
    static bool startUpFailed();
    // What a box shows below its sentence for a database error: the advice
    // that can be followed now.
    static QString detailOf(const DbError &error);

private:
    // Puts the process in the Chinese (China) locale; returns `argc`.
    static int &inChineseLocale(int &argc);
    // Called inside a catch block: ends the error being handled.
    static void reportCurrentError();
};
