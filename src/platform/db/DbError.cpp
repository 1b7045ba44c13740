#include "platform/db/DbError.h"
#include "platform/files/FileSaving.h"
#include <QDir>
#include <sqlite3.h>
#include <algorithm>
#include <iterator>

namespace {
struct Cause
{
    int resultCode;
    const char *what;   // what happened
    const char *advice; // what to do about it in the running program
    // Where that differs: what to do with the program closed, after the
    // start-up box; "%1" is the database file.
    const char *adviceAtStartUp = nullptr;
};

constexpr const char *HeldByAnotherProgram = "数据库正被另一个程序占用。";
constexpr const char *CloseTheOtherProgram = "请关闭正在使用数据库的其他程序，或稍后再试。";
constexpr const char *DamagedFile = "数据库文件已损坏或不是数据库文件。";
constexpr const char *RestoreInTheProgram = "请用“恢复数据”从备份恢复，或与技术支持联系。";
constexpr const char *RestoreByCopying = "本程序将退出。请将备份文件（*.abc）复制为“%1”，覆盖原文件，再重新启动本程序；"
                                         "或与技术支持联系。";

// By SQLite's primary result code, or DbError::LacksSchema; failures not
// listed are the program's own or the statement's, which the staff cannot mend.
constexpr Cause Causes[] = {
    {SQLITE_BUSY, HeldByAnotherProgram, CloseTheOtherProgram},
    {SQLITE_LOCKED, HeldByAnotherProgram, CloseTheOtherProgram},
    {SQLITE_READONLY, "数据库文件是只读的，修改不能保存。", "请检查数据库文件的访问权限。"},
    {SQLITE_IOERR, "读写数据库文件时出错。", "请检查磁盘或网络连接，然后再试。"},
    {SQLITE_CORRUPT, DamagedFile, RestoreInTheProgram, RestoreByCopying},
    {SQLITE_NOTADB, DamagedFile, RestoreInTheProgram, RestoreByCopying},
    // The file is a database, ours even: a backup mends it as it mends a damaged one.
    {DbError::LacksSchema, "数据库文件缺少本系统的数据表或数据列。", RestoreInTheProgram, RestoreByCopying},
    {SQLITE_FULL, DiskFullText, ""},   // the same words as for a file the disk cannot take
    {SQLITE_CANTOPEN, "无法打开数据库文件。", "请检查数据库文件及其所在的文件夹是否存在、能否访问。"},
};

const Cause *causeOf(int resultCode)
{
    const auto cause = std::find_if(std::begin(Causes), std::end(Causes),
                                    [resultCode](const Cause &c) { return c.resultCode == resultCode; });
    return cause == std::end(Causes) ? nullptr : cause;
}

// What happened, `advice` after it, and the message below them.
QString explained(const Cause &cause, const QString &advice, const QString &message)
{
    return QString::fromUtf8(cause.what) + advice + QLatin1Char('\n') + message;
}
} // namespace

QString DbError::detail() const
{
    const Cause *cause = causeOf(m_resultCode);
    return cause ? explained(*cause, QString::fromUtf8(cause->advice), m_message) : m_message;
}

QString DbError::cause() const
{
    const Cause *cause = causeOf(m_resultCode);
    return cause ? explained(*cause, QString(), m_message) : m_message;
}

QString DbError::detailAtStartUp(const QString &databasePath) const
{
    const Cause *cause = causeOf(m_resultCode);
    if (!cause || !cause->adviceAtStartUp)
        return detail();
    return explained(*cause, QString::fromUtf8(cause->adviceAtStartUp).arg(QDir::toNativeSeparators(databasePath)),
                     m_message);
}

bool DbError::mendedFromMainWindow() const
{
    const Cause *cause = causeOf(m_resultCode);
    return cause && cause->adviceAtStartUp;
}
