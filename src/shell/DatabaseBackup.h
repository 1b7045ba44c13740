#pragma once
// Backup and restore of the database file, the main window's "备份数据"
// (Label72) and "恢复数据" (Label73). A backup is a plain byte copy of
// Data/lv.abc; the workgroup file is never copied.
#include <QString>
#include <functional>

class Connection;
class QWidget;

// Both file dialogs offer this one filter, in the "text|mask" form.
inline constexpr const char *BackupFilter = "数据文件  (*.abc)|*.abc";

// The chosen name without its folder, with ".abc" appended unless it already
// ends in ".abc" in any letter case.
QString BackupFileName(const QString &chosen);

// Copies `source` over `target` through a temporary file beside the target
// that replaces it only when the whole copy is written, so a failed copy
// leaves the target as it was. On failure `reason`, when given, is set to why
// (see writeFailureReason): empty when the source could not be read.
bool ReplaceFileWithCopy(const QString &source, const QString &target, QString *reason = nullptr);

enum class CopyResult { NothingChosen, Succeeded, Failed };

// The work after each dialog, with the connection closed. `chosen` is the
// dialog's file name, taken in the current directory when relative; a blank
// name copies nothing.
//
// The backup goes into the chosen folder under BackupFileName, replacing a
// file of that name. On failure `reason`, when given, says why.
CopyResult BackupDatabase(const QString &databasePath, const QString &chosen, QString *reason = nullptr);
// What a restore came to. `keptCopy` names the safety copy of the previous
// database when the restore failed and that copy could not be put back: it
// is then the only good copy and is left in place.
struct RestoreResult
{
    CopyResult result = CopyResult::Failed;
    QString keptCopy = {};
    // Why a file could not be written, or why the chosen file cannot
    // replace the database, for the message box.
    QString reason = {};
};

// Copies a file over another; the default is ReplaceFileWithCopy.
using FileReplacer = std::function<bool(const QString &source, const QString &target, QString *reason)>;

// The chosen file replaces the connection's database file and the connection
// is opened on it. A copy of the chosen file is checked before anything is
// replaced: it must be a database of this system, intact, with all the tables
// and columns of the schema; otherwise the restore fails with the database untouched. If
// the connection then refuses the file, the previous database is put back,
// the connection stays closed and the restore counts as failed.
RestoreResult RestoreDatabase(Connection *connection, const QString &chosen,
                              const FileReplacer &replace = ReplaceFileWithCopy);

// The message a restore's result is reported with; empty when nothing was chosen.
QString RestoreMessage(const RestoreResult &result);

// The handlers: the connection is closed while the dialog is up and the file
// is copied, and opened again whatever happens; the result is reported in a
// message box. `owner` owns the dialog.
void Label72Click(QWidget *owner);
void Label73Click(QWidget *owner);
