/*
 * Drives the search dialogs in tests. A ListQuery loads rows through the program's data module
 * connection and stands in for a list's query. openSearchDialog hands that query to a dialog and
 * waits until setUpDone holds. The click helpers then act through real mouse events and wait for
 * the outcome, and expectRefusedAsTooLong reads the message boxes a ModalAnswerer recorded.
 */
#include "support/SearchDialogFixtures.h"
#include "platform/widgets/SetupTimer.h"
#include "registers/SearchDialogBase.h"
#include "shell/P_DataModule.h"
#include "shell/P_SystemModal.h"
#include "support/ModalAnswerer.h"
#include "support/WindowDriver.h"
#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

namespace formtest {

ListQuery::ListQuery(const QString &line1)
{
    // F_DataModule is dereferenced here, so the data module must be set up before any ListQuery is
    // made.
    query.setConnection(F_DataModule->ADOCon);
    OpenQuerySQL(&query, line1, QString());
}

QStringList ListQuery::column(const QString &name)
{
    QStringList found;
    const int index = query.fieldIndex(name);
    for (int row = 0; row < query.recordCount(); ++row)
        found << query.valueAt(row, index).toString();
    // Sorted, so that comparisons do not depend on the row order of the query.
    found.sort();
    return found;
}

bool setUpDone(SearchDialogBase *dialog)
{
    // A dialog without Timer1 skips the timer check and counts as set up once it is visible and
    // EditID has the focus.
    return dialog->isVisible() && !(dialog->Timer1 && dialog->Timer1->isActive()) && dialog->EditID->hasFocus();
}

SearchDialogBase *openSearchDialog(SearchDialogBase *dialog, Query *list)
{
    dialog->setListQuery(list);
    dialog->show();
    dialog->activateWindow();
    // Waits at most 3000 ms.
    if (!QTest::qWaitFor([dialog] { return setUpDone(dialog); }, 3000))
        return nullptr;
    return dialog;
}

void clickAndWaitClosed(SearchDialogBase *dialog, QAbstractButton *button)
{
    // The QPointer turns null only when the dialog is deleted; a dialog that is merely hidden
    // keeps QTRY_VERIFY waiting until it times out.
    QPointer<SearchDialogBase> guard(dialog);
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(guard.isNull());
}

void expectRefusedAsTooLong(SearchDialogBase *dialog, const ModalAnswerer &answerer, const QString &box,
                            const Query &list)
{
    QTest::mouseClick(dialog->Button1, Qt::LeftButton);
    QTRY_COMPARE(answerer.count(), 1);
    QCOMPARE(answerer.last().caption, QStringLiteral("系统警告"));
    QCOMPARE(answerer.last().text, QStringLiteral("查询内容太长,请缩短后再查询!"));
    QVERIFY(dialog->isVisible());
    QTRY_COMPARE(focusedControl(dialog), box);
    // Index 1 of the SQL lines is the filter line, which the refusal must leave empty.
    QCOMPARE(list.sqlLines().value(1), QString());
}

} // namespace formtest
