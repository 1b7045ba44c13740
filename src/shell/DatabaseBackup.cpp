#include "shell/DatabaseBackup.h"
#include "db/datafolder.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Schema.h"
#include "platform/db/Sqlite.h"
#include "platform/files/FileSaving.h"
#include "platform/widgets/FileDialog.h"
#include "shell/P_DataModule.h"
#include "shell/P_SystemModal.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>
#include <QTemporaryFile>
#include <functional>

namespace {
const QString DatabaseExtension = QStringLiteral(".abc");

const QString BackupSucceeded = QStringLiteral("数据备份成功！");
const QString BackupFailed = QStringLiteral("数据备份失败！");
const QString RestoreSucceeded = QStringLiteral("数据恢复成功！");
const QString RestoreFailed = QStringLiteral("数据恢复失败！");

// Copies the file at `source` into `out`, opened for saving; when writing
// fails, writeFailureReason(out) says why.
bool copyContents(const QString &source, QFileDevice &out)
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
        if (!writeAll(out, QByteArrayView(buffer, read)))
            return false;
    }
}

// The dialog's file name when it was confirmed, else empty.
QString askCopyFile(QWidget *owner, QFileDialog::AcceptMode mode)
{
    // The filter's text already shows its mask.
    const QString filter = QString::fromUtf8(BackupFilter).section(QLatin1Char('|'), 0, 0);
    const auto chosen = AskFile(owner, mode, {filter});
    return chosen ? chosen->fileName : QString();
}

QString columnText(const sqlitex::Statement &statement)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement.get(), 0)));
}

// Throws DbError saying why, unless the file at `path` is a database of this
// system that SQLite finds intact and that holds every table and column of
// the schema; the reasons name the file as `shownAs`. Opened read-only:
// nothing is written to the file looked at.
void checkRestorable(const QString &path, const QString &shownAs)
{
    sqlite3 *db = nullptr;
    const int opened = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const auto closeAfterwards = qScopeGuard([db] { sqlite3_close(db); });
    if (opened != SQLITE_OK)
        throw DbError(sqlitex::lastError(db), opened);
    // A file that is no database, or a damaged one, fails its first statements.
    sqlitex::Statement id(db, QStringLiteral("PRAGMA application_id"));
    if (!id.step() || sqlite3_column_int(id.get(), 0) != schema::ApplicationId)
        throw DbError(QStringLiteral("%1 不是本系统的数据库").arg(QDir::toNativeSeparators(shownAs)), SQLITE_NOTADB);
    // One row "ok" when intact, else one row per problem found.
    sqlitex::Statement integrity(db, QStringLiteral("PRAGMA integrity_check"));
    if (!integrity.step() || columnText(integrity) != QLatin1String("ok") || integrity.step())
        throw DbError(QStringLiteral("%1 已损坏").arg(QDir::toNativeSeparators(shownAs)), SQLITE_CORRUPT);
    const sqlitex::SchemaLack lack = sqlitex::schemaLack(sqlitex::tableColumns(db), datafolder::tables());
    if (!lack.isEmpty())
        throw DbError(lack.describe(shownAs), DbError::LacksSchema);
}

void reportBackup(CopyResult result, const QString &reason)
{
    if (result == CopyResult::Succeeded)
        ShowSysMessage(2, BackupSucceeded);
    else if (result == CopyResult::Failed)
        ShowSysMessage(2, BackupFailed, reason);
}

// No handle may keep the database file busy while it is copied, and the
// program needs its connection back whatever happened in between.
void runWithConnectionClosed(QWidget *owner, QFileDialog::AcceptMode mode,
                             const std::function<void(Connection *, const QString &)> &copyAndReport)
{
    Connection *connection = F_DataModule->ADOCon;
    connection->close();
    try {
        copyAndReport(connection, askCopyFile(owner, mode));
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

bool ReplaceFileWithCopy(const QString &source, const QString &target, QString *reason)
{
    QSaveFile out(target);
    if (openForSaving(out) && copyContents(source, out) && out.commit())
        return true;
    if (reason)
        *reason = writeFailureReason(out);
    return false;
}

CopyResult BackupDatabase(const QString &databasePath, const QString &chosen, QString *reason)
{
    if (Trim(chosen).isEmpty())
        return CopyResult::NothingChosen;
    const QString target = QFileInfo(chosen).absoluteDir().filePath(BackupFileName(chosen));
    return ReplaceFileWithCopy(databasePath, target, reason) ? CopyResult::Succeeded : CopyResult::Failed;
}

RestoreResult RestoreDatabase(Connection *connection, const QString &chosen, const FileReplacer &replace)
{
    if (Trim(chosen).isEmpty())
        return {CopyResult::NothingChosen};
    const QString databasePath = connection->databasePath();
    const QDir dataFolder = QFileInfo(databasePath).absoluteDir();

    // The copy that is checked is the one put in place, so a file changed
    // after the check cannot slip in.
    QTemporaryFile candidate(databasePath + QStringLiteral(".XXXXXX"));
    if (!openForSaving(candidate) || !copyContents(QFileInfo(chosen).absoluteFilePath(), candidate))
        return {CopyResult::Failed, {}, writeFailureReason(candidate)};
    candidate.close();
    try {
        checkRestorable(candidate.fileName(), QFileInfo(chosen).absoluteFilePath());
    } catch (const DbError &unfit) {
        return {CopyResult::Failed, {}, unfit.cause()};
    }

    // Named so that, should it have to stay, the restore dialog offers it.
    QTemporaryFile previous(dataFolder.filePath(QStringLiteral("恢复前的数据库-XXXXXX") + DatabaseExtension));
    if (!openForSaving(previous) || !copyContents(databasePath, previous))
        return {CopyResult::Failed, {}, writeFailureReason(previous)};
    previous.close();
    QString reason;
    if (!replace(candidate.fileName(), databasePath, &reason))
        return {CopyResult::Failed, {}, reason};
    try {
        connection->open();
        return {CopyResult::Succeeded};
    } catch (const std::exception &) {
        connection->close();
        if (replace(previous.fileName(), databasePath, &reason))
            return {CopyResult::Failed};
        previous.setAutoRemove(false);
        return {CopyResult::Failed, previous.fileName(), reason};
    }
}

QString RestoreMessage(const RestoreResult &result)
{
    switch (result.result) {
    case CopyResult::NothingChosen:
        return {};
    case CopyResult::Succeeded:
        return RestoreSucceeded;
    case CopyResult::Failed:
        break;
    }
    if (result.keptCopy.isEmpty())
        return RestoreFailed;
    return RestoreFailed + QStringLiteral("\n原来的数据库没能放回原处，已保存为：\n%1\n请勿删除这个文件。")
                               .arg(QDir::toNativeSeparators(result.keptCopy));
}

void Label72Click(QWidget *owner)
{
    const QString databasePath = F_DataModule->ADOCon->databasePath();
    runWithConnectionClosed(owner, QFileDialog::AcceptSave, [&databasePath](Connection *, const QString &chosen) {
        QString reason;
        const CopyResult result = BackupDatabase(databasePath, chosen, &reason);
        reportBackup(result, reason);
    });
}

void Label73Click(QWidget *owner)
{
    runWithConnectionClosed(owner, QFileDialog::AcceptOpen, [](Connection *connection, const QString &chosen) {
        const RestoreResult result = RestoreDatabase(connection, chosen);
        if (result.result != CopyResult::NothingChosen)
            ShowSysMessage(result.result == CopyResult::Succeeded ? 2 : 3, RestoreMessage(result), result.reason);
    });
}
