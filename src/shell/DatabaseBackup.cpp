#include "shell/DatabaseBackup.h"
#include "platform/db/Connection.h"
#include "shell/P_DataModule.h"
#include "shell/P_SystemModal.h"
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <functional>

namespace {
const QString DatabaseExtension = QStringLiteral(".abc");

struct CopyMessages
{
    QString succeeded;
    QString failed;
    int failedKind; // MessageKind of the failure
};

const CopyMessages BackupMessages{QStringLiteral("数据备份成功！"), QStringLiteral("数据备份失败！"), 2};
const CopyMessages RestoreMessages{QStringLiteral("数据恢复成功！"), QStringLiteral("数据恢复失败！"), 3};

bool copyContents(const QString &source, QIODevice &out)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    char buffer[1 << 16];
    for (;;) {
        const qint64 read = in.read(buffer, sizeof buffer);
        if (read < 0)
            return false;
        if (read == 0)
            return true;
        if (out.write(buffer, read) != read)
            return false;
    }
}

// The dialog's file name when it was confirmed, else empty. A chosen file
// makes its folder the process's current directory, as the system's file
// dialogs do; the list windows' layout files follow it.
QString askCopyFile(QWidget *owner, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(owner);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The filter's text already shows its mask.
    dialog.setNameFilter(QString::fromUtf8(BackupFilter).section(QLatin1Char('|'), 0, 0));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString chosen = dialog.selectedFiles().constFirst();
    QDir::setCurrent(QFileInfo(chosen).absolutePath());
    return chosen;
}

void report(const CopyMessages &messages, CopyResult result)
{
    if (result == CopyResult::Succeeded)
        ShowSysMessage(2, messages.succeeded);
    else if (result == CopyResult::Failed)
        ShowSysMessage(messages.failedKind, messages.failed);
}

// No handle may keep the database file busy while it is copied, and the
// program needs its connection back whatever happened in between.
void runWithConnectionClosed(QWidget *owner, QFileDialog::AcceptMode mode, const CopyMessages &messages,
                             const std::function<CopyResult(Connection *, const QString &)> &copy)
{
    Connection *connection = F_DataModule->ADOCon;
    connection->close();
    try {
        report(messages, copy(connection, askCopyFile(owner, mode)));
    } catch (...) {
        try {
            connection->open();
        } catch (...) {
            // The first error is the one to report.
        }
        throw;
    }
    connection->open();
}
} // namespace

QString BackupFileName(const QString &chosen)
{
    const QString name = QFileInfo(chosen).fileName();
    return name.endsWith(DatabaseExtension, Qt::CaseInsensitive) ? name : name + DatabaseExtension;
}

bool ReplaceFileWithCopy(const QString &source, const QString &target)
{
    QSaveFile out(target);
    return out.open(QIODevice::WriteOnly) && copyContents(source, out) && out.commit();
}

CopyResult BackupDatabase(const QString &databasePath, const QString &chosen)
{
    if (Trim(chosen).isEmpty())
        return CopyResult::NothingChosen;
    const QString target = QFileInfo(chosen).absoluteDir().filePath(BackupFileName(chosen));
    return ReplaceFileWithCopy(databasePath, target) ? CopyResult::Succeeded : CopyResult::Failed;
}

CopyResult RestoreDatabase(Connection *connection, const QString &chosen)
{
    if (Trim(chosen).isEmpty())
        return CopyResult::NothingChosen;
    const QString databasePath = connection->databasePath();
    // Kept only until the connection has accepted the restored file.
    QTemporaryFile previous(databasePath + QStringLiteral(".XXXXXX"));
    if (!previous.open() || !copyContents(databasePath, previous) || !previous.flush())
        return CopyResult::Failed;
    if (!ReplaceFileWithCopy(QFileInfo(chosen).absoluteFilePath(), databasePath))
        return CopyResult::Failed;
    try {
        connection->open();
        return CopyResult::Succeeded;
    } catch (const std::exception &) {
        connection->close();
        ReplaceFileWithCopy(previous.fileName(), databasePath);
        return CopyResult::Failed;
    }
}

void Label72Click(QWidget *owner)
{
    const QString databasePath = F_DataModule->ADOCon->databasePath();
    runWithConnectionClosed(owner, QFileDialog::AcceptSave, BackupMessages,
                            [&databasePath](Connection *, const QString &chosen) {
                                return BackupDatabase(databasePath, chosen);
                            });
}

void Label73Click(QWidget *owner)
{
    runWithConnectionClosed(owner, QFileDialog::AcceptOpen, RestoreMessages, RestoreDatabase);
}
