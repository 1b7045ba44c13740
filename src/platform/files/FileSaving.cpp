#include "platform/files/FileSaving.h"
#include <QSaveFile>
#include <cerrno>

bool openForSaving(QFileDevice &file)
{
    return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool writeAll(QFileDevice &file, QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const qint64 written = file.write(bytes.data(), bytes.size());
        if (written <= 0)
            return false;
        bytes = bytes.sliced(written);
    }
    return true;
}

QString writeFailureReason(const QFileDevice &file)
{
    if (file.error() == QFileDevice::NoError)
        return {};
    // Qt words every failure of the system with the system's own text, for
    // opening (a new file needs room too) as for writing.
    if (file.errorString() == qt_error_string(ENOSPC))
        return QString::fromUtf8(DiskFullText);
    return file.errorString();
}

std::optional<QString> saveWholeFile(const QString &path, QByteArrayView bytes)
{
    QSaveFile file(path);
    if (openForSaving(file) && writeAll(file, bytes) && file.commit())
        return std::nullopt;
    return writeFailureReason(file);
}
