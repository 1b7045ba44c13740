#include "platform/app/Application.h"
#include "platform/db/DbError.h"
#include <QMessageBox>

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const SilentAbort &) {
        return true;
    } catch (const std::exception &error) {
        showException(error);
        return true;
    }
}

void Application::showException(const std::exception &error)
{
    const auto *dbError = dynamic_cast<const DbError *>(&error);
    const QString text = dbError ? dbError->message() : QString::fromUtf8(error.what());
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text,
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}
