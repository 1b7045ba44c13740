#include "platform/app/Application.h"
#include "platform/db/DbError.h"
#include "platform/widgets/BoxText.h"
#include "platform/widgets/DoubleClickEcho.h"
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

namespace {
// The database opened at start-up, until the main window is open; empty after.
QString startUpDatabase;
bool damageEndedStartUp = false;

void showErrorBox(const QString &sentence, const QString &detail)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), sentence, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setInformativeText(detail);
    // Wide enough that a short database message stays on one line.
    box.setStyleSheet(QStringLiteral("QLabel#qt_msgbox_informativelabel { min-width: 22em; }"));
    box.exec();
}

// Qt 6 asks for the kinds its file list shows ("Folder", "Drive", "Shortcut",
// "Unknown") in the context QAbstractFileIconProvider, while its Chinese
// catalogue still files them under QFileDialog, where Qt 5 asked for them.
class QtChineseCatalogue : public QTranslator
{
public:
    using QTranslator::QTranslator;

    QString translate(const char *context, const char *sourceText, const char *disambiguation, int n) const override
    {
        const QString found = QTranslator::translate(context, sourceText, disambiguation, n);
        if (found.isEmpty() && qstrcmp(context, "QAbstractFileIconProvider") == 0)
            return QTranslator::translate("QFileDialog", sourceText, nullptr, n);
        return found;
    }
};

// Qt's own dialogs, buttons and edit menus in Chinese like the rest of the program.
void loadQtChinese(QApplication &app)
{
    auto *translator = new QtChineseCatalogue(&app);
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    else
        delete translator;
}
} // namespace

// Qt's dialogs write dates, sizes and file kinds in the locale: the file
// list's dates and sizes in the system locale, which Qt reads once from the
// environment, the rest in the default locale. The environment is put back
// once Qt has read it, so programs started from here keep the user's locale.
// The program's own dates and figures have fixed formats and follow neither.
int &Application::inChineseLocale(int &argc)
{
    const QByteArray userLocale = qgetenv("LC_ALL");
    qputenv("LC_ALL", "zh_CN.UTF-8");
    QLocale::system();
    if (userLocale.isNull())
        qunsetenv("LC_ALL");
    else
        qputenv("LC_ALL", userLocale);
    return argc;
}

Application::Application(int &argc, char **argv) : QApplication(inChineseLocale(argc), argv)
{
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    loadQtChinese(*this);
    KeepLineEditsToOneLine(*this);
    IgnoreSecondPressOfOpeningClicks(*this);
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
    } catch (const DbError &error) {
        showException(error);
        if (!startUpDatabase.isEmpty() && error.mendedFromMainWindow()) {
            // The box said the program ends: the windows of the start-up
            // (the login) close, and the main window does not open.
            damageEndedStartUp = true;
            QApplication::closeAllWindows();
        }
    } catch (const std::exception &error) {
        showException(error);
    } catch (...) {
        showErrorBox(QStringLiteral("操作没有完成。"), QString());
    }
}

void Application::showException(const std::exception &error)
{
    if (const auto *dbError = dynamic_cast<const DbError *>(&error))
        showErrorBox(QStringLiteral("数据库操作失败。"), detailOf(*dbError));
    else
        showErrorBox(QStringLiteral("操作没有完成。"), QString::fromUtf8(error.what()));
}

void Application::beginStartUp(const QString &databasePath)
{
    startUpDatabase = databasePath;
    damageEndedStartUp = false;
}

void Application::endStartUp()
{
    startUpDatabase.clear();
    damageEndedStartUp = false;
}

bool Application::startUpFailed()
{
    return damageEndedStartUp;
}

QString Application::detailOf(const DbError &error)
{
    return startUpDatabase.isEmpty() ? error.detail() : error.detailAtStartUp(startUpDatabase);
}
