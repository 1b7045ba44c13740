#include "platform/db/DbError.h"
#include "platform/files/FileSaving.h"
#include <sqlite3.h>
#include <algorithm>
#include <iterator>

namespace {
struct Cause
{
    int resultCode;
    const char *text;
};

constexpr const char *HeldByAnotherProgram = "数据库正被另一个程序占用。请关闭正在使用数据库的其他程序，或稍后再试。";
constexpr const char *DamagedFile = "数据库文件已损坏或不是数据库文件。请用“恢复数据”从备份恢复，或与技术支持联系。";

// By SQLite's primary result code; failures not listed are the program's own
// or the statement's, which the staff cannot mend.
constexpr Cause Causes[] = {
    {SQLITE_BUSY, HeldByAnotherProgram},
    {SQLITE_LOCKED, HeldByAnotherProgram},
    {SQLITE_READONLY, "数据库文件是只读的，修改不能保存。请检查数据库文件的访问权限。"},
    {SQLITE_IOERR, "读写数据库文件时出错。请检查磁盘或网络连接，然后再试。"},
    {SQLITE_CORRUPT, DamagedFile},
    {SQLITE_NOTADB, DamagedFile},
    {SQLITE_FULL, DiskFullText},
    {SQLITE_CANTOPEN, "无法打开数据库文件。请检查数据库文件及其所在的文件夹是否存在、能否访问。"},
};
} // namespace

QString DbError::detail() const
{
    const auto cause = std::find_if(std::begin(Causes), std::end(Causes),
                                    [this](const Cause &c) { return c.resultCode == m_resultCode; });
    if (cause == std::end(Causes))
        return m_message;
    return QString::fromUtf8(cause->text) + QLatin1Char('\n') + m_message;
}
