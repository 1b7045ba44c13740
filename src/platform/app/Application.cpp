#include "platform/app/Application.h"
#include "platform/db/DbError.h"
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

namespace {
void showErrorBox(const QString &sentence, const QString &detail)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), sentence, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setInformativeText(detail);
    // Wide enough that a short database message stays on one line.
    box.setStyleSheet(QStringLiteral("QLabel#qt_msgbox_informativelabel { min-width: 22em; }"));
    box.exec();
}

// Qt's own dialogs, buttons and edit menus in Chinese like the rest of the program.
void loadQtChinese(QApplication &app)
{
    auto *translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    else
        delete translator;
}
} // namespace

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    loadQtChinese(*this);
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportCurrentError();
        return true;
    }
}

bool Application::runReportingErrors(const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (...) {
        reportCurrentError();
        return false;
    }
}

void Application::reportCurrentError()
{
    try {
        throw;
    } catch (const SilentAbort &) {
    } catch (const std::exception &error) {
        showException(error);
    } catch (...) {
        showErrorBox(QStringLiteral("操作没有完成。"), QString());
    }
}

void Application::showException(const std::exception &error)
{
    if (const auto *dbError = dynamic_cast<const DbError *>(&error))
        showErrorBox(QStringLiteral("数据库操作失败。"), dbError->detail());
    else
        showErrorBox(QStringLiteral("操作没有完成。"), QString::fromUtf8(error.what()));
}
