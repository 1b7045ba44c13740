#pragma once
// The deal-closed transaction: a deal and the closed-deal flags of its house
// and client change together or not at all.
#include <functional>

class Query;

// In one transaction on the program's connection, sets bsucces of the house
// and the client named by the current row of `deals` to `closed` and then
// runs `change` (the post or the delete of that row). On any failure the
// transaction is rolled back, the data set is put back as it was (a row
// whose post was undone is pending again with the user's input and no key)
// and "操作失败!" is shown. Returns whether the transaction committed.
bool RunDealClosedTransaction(Query *deals, bool closed, const std::function<void()> &change);
