/*
 * Waits for a list window's first load and reads back the key column its grid shows, for the list
 * tests' tables of kinds.
 */
#include "support/ListWindowFixtures.h"
#include "platform/db/Query.h"
#include "platform/grid/DataGrid.h"

namespace formtest {

RegisterListBase *showLoaded(RegisterListBase *list)
{
    list->show();
    if (!QTest::qWaitForWindowExposed(list))
        return nullptr;
    // The first load counts as done once the list's main query is active, waiting three seconds at
    // most.
    if (!QTest::qWaitFor([list] { return list->ADOQry1->isActive(); }, 3000))
        return nullptr;
    return list;
}

QStringList keysShown(RegisterListBase *list)
{
    QStringList keys;
    for (int row = 0; row < list->DBGridEh1->rowCount(); ++row)
        keys << list->DBGridEh1->cellText(row, 0);
    return keys;
}

} // namespace formtest
