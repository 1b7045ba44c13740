#include "platform/app/Application.h"
#include "shell/P_DataModule.h"
#include "shell/P_Main.h"

namespace {
int runProgram(Application &app)
{
    F_DataModule = new TF_DataModule(&app);
    if (!F_DataModule->connected())
        return 1;
    // Its creation logs the user in; a login given up, or a damaged database
    // found meanwhile, ends the program here.
    F_Main = new TF_Main;
    if (!F_Main->loginPassed()) {
        delete F_Main;
        return Application::startUpFailed() ? 1 : 0;
    }
    F_Main->show();
    const int result = app.exec();
    delete F_Main;
    return result;
}
} // namespace

int main(int argc, char **argv)
{
    Application app(argc, argv);
    Application::setApplicationName(QStringLiteral("岱霁房屋中介软件"));
    // Outside the event loop no handler ends an error: it is shown here and
    // the program ends.
    int result = 1;
    Application::runReportingErrors([&] { result = runProgram(app); });
    return result;
}
