#pragma once
// The search dialogs of the register and deal lists, opened on a stand-in
// for their list's query as the list's "查询" opens them.
#include "platform/db/Query.h"
#include <QStringList>

class ModalAnswerer;
class QAbstractButton;
class SearchDialogBase;

namespace formtest {

// Stands in for a list window's ADOQry1: loaded as the list loads it, with an empty filter line.
struct ListQuery
{
    Query query;
    explicit ListQuery(const QString &line1);
    // The texts of a column over every row, sorted.
    QStringList column(const QString &name);
    // The same, named for the column that tells the register test rows apart.
    QStringList tags(const QString &name) { return column(name); }
};

// Shown, its set-up timer (where it has one) done and the focus on its number box.
bool setUpDone(SearchDialogBase *dialog);

// Shows `dialog` on `list` as the list's "查询" does and waits for its
// set-up; null when it did not finish it.
SearchDialogBase *openSearchDialog(SearchDialogBase *dialog, Query *list);

// Clicks `button` through the event dispatch, where the silent abort and
// errors end, and waits until the dialog is deleted.
void clickAndWaitClosed(SearchDialogBase *dialog, QAbstractButton *button);

// Clicks 查询 and expects the long-text warning as the only box, the dialog
// still open with the focus back on `box`, and the list's filter line empty.
void expectRefusedAsTooLong(SearchDialogBase *dialog, const ModalAnswerer &answerer, const QString &box,
                            const Query &list);

} // namespace formtest
