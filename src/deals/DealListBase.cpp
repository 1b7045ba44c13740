/*
 * Runs the rental, sale and viewing list windows from one DealListSpec held by reference, so the
 * spec must outlive the window. The kind, picked from the spec by Tag, supplies the base query,
 * the print title, the ranking mode and the openers that the toolbar buttons call with the list's
 * DataSource1. Edits and deletes act on ADOQry1's current row. A deal delete goes through
 * RunDealClosedTransaction with closed false, while a viewing delete removes the row alone. On the
 * rental list the grid's draw hook turns due end dates red.
 */
#include "deals/DealListBase.h"
#include "deals/DealTables.h"
#include "deals/DealTransaction.h"
#include "platform/db/Query.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/FlatButton.h"
#include "shell/P_DataModule.h"
#include "shell/P_SystemModal.h"
#include <QDate>
#include <QHBoxLayout>

DealListBase::DealListBase(const DealListSpec &spec, QWidget *owner) : RegisterListBase(spec.list, owner), m_deal(spec)
{
    // Posts of the entry forms and of 转为历史, and deletes, reach the deal
    // or viewing row only, never the joined house or client.
    ADOQry1->setUniqueTable(QString::fromUtf8(spec.dealTable));

    // 转为历史 exists only on the rental list, so frTBButton13 stays null elsewhere and its connect
    // below is guarded.
    QHBoxLayout *details = addToolbarRow();
    frTBButton11 = addButton("房屋明细", "frTBButton11", details);
    frTBButton12 = addButton("客户明细", "frTBButton12", details);
    frTBButton13 = spec.keepsRentalState ? addButton("转为历史", "frTBButton13", details) : nullptr;
    connect(frTBButton11, &FlatButton::clicked, this, &DealListBase::frTBButton11Click);
    connect(frTBButton12, &FlatButton::clicked, this, &DealListBase::frTBButton12Click);
    if (frTBButton13)
        connect(frTBButton13, &FlatButton::clicked, this, &DealListBase::frTBButton13Click);
}

const DealListKind *DealListBase::kind() const
{
    // A single kind serves whatever Tag holds. Otherwise Tag counts from 1: a viewing list with
    // Tag 2 gets kinds[1], and Tag 0 or 3 gets null.
    if (m_deal.kinds.size() == 1)
        return &m_deal.kinds[0];
    if (Tag >= 1 && size_t(Tag) <= m_deal.kinds.size())
        return &m_deal.kinds[size_t(Tag) - 1];
    return nullptr;
}

QString DealListBase::baseQuery() const
{
    const DealListKind *k = kind();
    return k ? *k->baseQuery : QString();
}

QString DealListBase::printTitle() const
{
    const DealListKind *k = kind();
    return k ? QString::fromUtf8(k->printTitle) : QString();
}

int DealListBase::rankingMode() const
{
    const DealListKind *k = kind();
    return k ? k->rankingMode : 0;
}

QString DealListBase::currentText(const char *field)
{
    // Reads the current row of ADOQry1, trimmed, so padded stored text still compares equal.
    return Trim(ADOQry1->fieldByName(QString::fromUtf8(field)).asString());
}

bool DealListBase::isDue(const QString &state, const QDate &end, const QDate &today)
{
    // An invalid end date is never due; a valid one is due from its own day on, not only after it.
    return Trim(state) == RentalState::InForce && end.isValid() && end <= today;
}

void DealListBase::DBGridEh1DrawColumnCell(GridCellCanvas &cell)
{
    // The cell is first drawn normally; only the rental list's drent_end column can be redrawn.
    DrawGridCell(DBGridEh1, cell);
    if (!m_deal.keepsRentalState || cell.column->fieldName.compare(QLatin1String("drent_end"), Qt::CaseInsensitive) != 0)
        return;
    const int state = ADOQry1->fieldIndex(QStringLiteral("cstat"));
    const int end = ADOQry1->fieldIndex(QStringLiteral("drent_end"));
    // Either column may be absent from the loaded query; then the default drawing stands.
    if (state < 0 || end < 0)
        return;
    // Values are read at cell.row, not the current row, so each visible row is judged by its own
    // state and date.
    if (isDue(ADOQry1->valueAt(cell.row, state).toString(), ADOQry1->valueAt(cell.row, end).toDate(), QDate::currentDate())) {
        cell.fontColor = Qt::red;
        DBGridEh1->defaultDrawColumnCell(cell);
    }
}

void DealListBase::frTBButton8Click()
{
    const DealListKind *k = kind();
    // A list that has not loaded has no query to register into.
    if (!k || !k->openEntry || !ADOQry1->isActive())
        return;
    // A new row goes into this list's query through DataSource1, with the form opened in the
    // kind's newMode.
    k->openEntry(this, k->newMode, DataSource1);
}

void DealListBase::frTBButton1Click()
{
    const DealListKind *k = kind();
    if (!k || !hasRows())
        return;
    // History rentals are refused before any form opens; the other lists skip this test.
    if (m_deal.keepsRentalState && currentText("cstat") == RentalState::History) {
        ShowSysMessage(1, QStringLiteral("不能修改状态为历史的出租!"));
        return;
    }
    if (k->openEntry)
        k->openEntry(this, k->editMode, DataSource1);
}

void DealListBase::frTBButton9Click()
{
    if (!hasRows())
        return;
    if (ConfirmBox(QStringLiteral("是否真的要删除?")) == 2)
        return;
    // A deal delete also clears bsucces on its house and client in one transaction; a viewing is
    // removed directly.
    if (m_deal.reopensOnDelete)
        deleteDealReopening();
    else
        ADOQry1->remove();
}

void DealListBase::deleteDealReopening()
{
    // closed false resets both flags. If either update or the remove fails, the data set is
    // restored and the transaction rolled back.
    RunDealClosedTransaction(ADOQry1, false, [this] { ADOQry1->remove(); });
}

void DealListBase::frTBButton13Click()
{
    if (!hasRows())
        return;
    if (currentText("cstat") != RentalState::InForce) {
        ShowSysMessage(1, QStringLiteral("该出租已经为历史了!"));
        return;
    }
    const QDate end = ADOQry1->fieldByName(QStringLiteral("drent_end")).asDate();
    const QString question = QDate::currentDate() >= end
                                 ? QStringLiteral("是否真的要转为历史?")
                                 : QStringLiteral("今天还没有到该出租的终止日期,是否真的要转为历史?");
    if (ConfirmBox(question) == 2)
        return;
    ADOQry1->edit();
    try {
        ADOQry1->fieldByName(QStringLiteral("cstat")).setAsString(RentalState::History);
        ADOQry1->post();
    } catch (...) {
        // The row must not stay pending: the list goes on as it was.
        ADOQry1->cancel();
        throw;
    }
}

void DealListBase::openDetails(const char *numberField, DealFormOpener opener)
{
    const DealListKind *k = kind();
    // Needs an active, non-empty query and a non-blank house or client number in the current row.
    if (!k || !ADOQry1->isActive() || ADOQry1->isEmpty() || currentText(numberField).isEmpty())
        return;
    opener(this, k->detailsMode, DataSource1);
}

void DealListBase::frTBButton11Click()
{
    if (const DealListKind *k = kind())
        openDetails("ihouse_id", k->openHouse);
}

void DealListBase::frTBButton12Click()
{
    if (const DealListKind *k = kind())
        openDetails("iclient_id", k->openClient);
}
