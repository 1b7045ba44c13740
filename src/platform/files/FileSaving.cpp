#include "platform/files/FileSaving.h"
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <iterator>
#include <unistd.h>

namespace {
// The reasons of the system a user meets when saving, in words the staff can
// act on.
struct SystemReason
{
    int error;
    const char *words;
};

constexpr const char *NoPermission = "没有写入这个位置的权限，文件不能保存。请换一个文件夹，或请管理员开放权限后再试。";
constexpr SystemReason SystemReasons[] = {
    {ENOSPC, DiskFullText},
    {EROFS, "磁盘是只读的（如光盘或写保护的U盘），文件不能保存。请换一个可以写入的磁盘或文件夹后再试。"},
    {EACCES, NoPermission},
    {EPERM, NoPermission},
    {ENOENT, "文件夹不存在，文件不能保存。请检查文件夹是否已被删除或改名、所在的磁盘是否已取出。"},
    {EFBIG, "文件太大，这个磁盘存不下这样大的文件。请保存到另一个磁盘后再试。"},
};

const SystemReason *reasonOf(int error)
{
    const auto found = std::find_if(std::begin(SystemReasons), std::end(SystemReasons),
                                    [error](const SystemReason &reason) { return reason.error == error; });
    return found == std::end(SystemReasons) ? nullptr : found;
}

// Qt words every failure of the system with the system's own text, for
// opening (a new file needs room too) as for writing.
const SystemReason *reasonWorded(const QString &systemText)
{
    const auto found = std::find_if(std::begin(SystemReasons), std::end(SystemReasons), [&](const SystemReason &reason) {
        return systemText == qt_error_string(reason.error);
    });
    return found == std::end(SystemReasons) ? nullptr : found;
}

// Qt refuses a file it finds it cannot write in words of its own ("Existing
// file ... is not writable"); asked again, the system says why.
const SystemReason *reasonOfExistingFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty() || !QFileInfo::exists(path) || access(name.constData(), W_OK) == 0)
        return nullptr;
    return reasonOf(errno);
}
} // namespace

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
    const QString systemText = file.errorString();
    const SystemReason *reason = reasonWorded(systemText);
    if (!reason)
        reason = reasonOfExistingFile(file.fileName());
    return reason ? QString::fromUtf8(reason->words) + QLatin1Char('\n') + systemText : systemText;
}

std::optional<QString> saveWholeFile(const QString &path, QByteArrayView bytes)
{
    QSaveFile file(path);
    if (openForSaving(file) && writeAll(file, bytes) && file.commit())
        return std::nullopt;
    return writeFailureReason(file);
}
