#include "deals/DealTransaction.h"
#include "platform/db/DbError.h"
#include "shell/P_DataModule.h"
#include "shell/P_SystemModal.h"

namespace {
// A house or client number read from the deal row as the user sees it. Only a
// whole number names a row; anything else fails the transaction before it can
// reach the database as 0 or as text.
qlonglong numberOf(Query *deals, const QString &column, const QString &caption)
{
    const QString text = Trim(deals->fieldByName(column).asString());
    bool isNumber = false;
    const qlonglong number = text.toLongLong(&isNumber);
    if (!isNumber)
        throw DbError(QStringLiteral("%1“%2”不是有效的编号").arg(caption, text));
    return number;
}

void setFlag(const QString &updateText, qlonglong number)
{
    Command *command = F_DataModule->ADOCom;
    command->setCommandText(updateText);
    command->setParameters({number});
    command->execute();
}
} // namespace

bool RunDealClosedTransaction(Query *deals, bool closed, const std::function<void()> &change)
{
    const QuerySnapshot before = deals->snapshot();
    Connection *connection = F_DataModule->ADOCon;
    const auto undo = [&] {
        deals->restore(before);
        if (connection->inTransaction())
            connection->rollbackTrans();
    };
    const QString flag = closed ? QStringLiteral("true") : QStringLiteral("false");
    try {
        const qlonglong house = numberOf(deals, QStringLiteral("ihouse_id"), QStringLiteral("房屋编号"));
        const qlonglong client = numberOf(deals, QStringLiteral("iclient_id"), QStringLiteral("客户编号"));
        connection->beginTrans();
        setFlag(QStringLiteral("update house_data set bsucces=%1 where ihouse_id=?").arg(flag), house);
        setFlag(QStringLiteral("update will_client set bsucces=%1 where iclient_id=?").arg(flag), client);
        change();
        connection->commitTrans();
        return true;
    } catch (const DbError &error) {
        undo();
        ShowSysMessage(2, QStringLiteral("操作失败!"), error.detail());
        return false;
    } catch (...) {
        undo();
        throw;
    }
}
