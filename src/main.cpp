#include "platform/app/Application.h"
#include "shell/P_DataModule.h"
#include <QMainWindow>

int main(int argc, char **argv)
{
    Application app(argc, argv);
    Application::setApplicationName(QStringLiteral("岱霁房屋中介软件"));
    F_DataModule = new TF_DataModule(&app);
    if (!F_DataModule->connected())
        return 1;
    QMainWindow main;
    main.setWindowTitle(QStringLiteral("岱霁房屋中介软件"));
    main.show();
    return app.exec();
}
