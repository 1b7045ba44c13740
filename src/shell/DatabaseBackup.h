#pragma once
// Backup and restore of the database file, the main window's "备份数据"
// (Label72) and "恢复数据" (Label73). A backup is a plain byte copy of
// Data/lv.abc; the workgroup file is never copied.
#include <QString>

class Connection;
class QWidget;

// Both file dialogs offer this one filter, in the "text|mask" form.
inline constexpr const char *BackupFilter = "数据文件  (*.abc)|*.abc";

// The chosen name without its folder, with ".abc" appended unless it already
// ends in ".abc" in any letter case.
QString BackupFileName(const QString &chosen);

// Copies `source` over `target` through a temporary file beside the target
// that replaces it only when the whole copy is written, so a failed copy
// leaves the target as it was.
bool ReplaceFileWithCopy(const QString &source, const QString &target);

enum class CopyResult { NothingChosen, Succeeded, Failed };

// The work after each dialog, with the connection closed. `chosen` is the
// dialog's file name, taken in the current directory when relative; a blank
// name copies nothing.
//
// The backup goes into the chosen folder under BackupFileName, replacing a
// file of that name.
CopyResult BackupDatabase(const QString &databasePath, const QString &chosen);
// The chosen file replaces the connection's database file and the connection
// is opened on it. A file the connection refuses (not a database of this
// system) is taken out again: the previous database is put back, the
// connection stays closed and the restore counts as failed.
CopyResult RestoreDatabase(Connection *connection, const QString &chosen);

// The handlers: the connection is closed while the dialog is up and the file
// is copied, and opened again whatever happens; the result is reported in a
// message box. `owner` owns the dialog.
void Label72Click(QWidget *owner);
void Label73Click(QWidget *owner);
