#pragma once
// Saving files so that a failed save leaves nothing half written behind, no
// old file of that name damaged, and a cause the staff can read.
#include <QByteArrayView>
#include <QString>
#include <optional>

class QFileDevice;

// The words for a disk too full to take what is written, database or file.
inline constexpr const char *DiskFullText = "磁盘已满，数据不能写入。请清理磁盘空间后再试。";

// Opens a file being saved (a QSaveFile, a QTemporaryFile) for writing without
// Qt's buffer. The savers write in blocks of their own; a write the buffer
// holds back fails later without its cause, and a QSaveFile even commits the
// file it cut short.
// QTemporaryFile offers open(flags) only through its base classes, as here.
bool openForSaving(QFileDevice &file);

// Writes all of `bytes`. A write the disk cuts short reports no error, so the
// rest is tried again: that fails with the cause.
bool writeAll(QFileDevice &file, QByteArrayView bytes);

// Why opening, writing or committing `file` failed, for an error box: the
// system's message, below words the staff can act on where it is a reason
// they meet (a full or read-only disk, no permission, no such folder, a file
// too large); empty when the file itself did not fail.
QString writeFailureReason(const QFileDevice &file);

// Saves `bytes` under `path`, whole or not at all (QSaveFile): nothing when
// saved, else why not.
std::optional<QString> saveWholeFile(const QString &path, QByteArrayView bytes);
