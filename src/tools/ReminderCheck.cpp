#include "tools/ReminderCheck.h"
#include "platform/db/DateFormats.h"
#include "platform/db/Query.h"
#include "shell/P_DataModule.h"
#include "shell/P_SystemModal.h"
#include "tools/NoteFields.h"
#include "tools/P_note_book_warning.h"
#include <QWidget>

ReminderQueries::ReminderQueries(QWidget *mainWindow) : QObject(mainWindow), m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("Reminders"));
    ADOQryNote = NewQuery(this, QStringLiteral("ADOQryNote"));
    DeclareWeekdayField(ADOQryNote); // ADOQryNoteCalcFields
    DataSource1 = NewDataSource(this, QStringLiteral("DataSource1"), ADOQryNote);
    ADOQryRent = NewQuery(this, QStringLiteral("ADOQryRent"));
    DataSource2 = NewDataSource(this, QStringLiteral("DataSource2"), ADOQryRent);
}

ReminderLeadTimes ReminderQueries::ReadLeadTimes(Query *scratch)
{
    OpenQuerySQL(scratch, QStringLiteral("select ievent,irent from note_day"), QString());
    if (scratch->isEmpty())
        return {};
    return {int(scratch->fieldByName(QStringLiteral("ievent")).asInteger()),
            int(scratch->fieldByName(QStringLiteral("irent")).asInteger())};
}

void ReminderQueries::OpenDueItems(const ReminderLeadTimes &leadTimes, const QDate &today)
{
    // A to-do is due when it falls on or before the last day, at any time of
    // that day. Stored moments are "yyyy-MM-dd hh:mm:ss" text (or a bare date),
    // so their day is compared as a date.
    const QString toDosUpTo = today.addDays(leadTimes.toDos).toString(IsoDate);
    OpenQuerySQL(ADOQryNote, QStringLiteral("select * from note_book where bis=true and date(ddate)<=?"),
                 QStringLiteral(" "), {toDosUpTo});
    const QString rentalsUpTo = today.addDays(leadTimes.rentals).toString(IsoDate);
    OpenQuerySQL(ADOQryRent,
                 QStringLiteral("select a.*,b.chouse_addr,b.cuse,b.cfloor,b.cstair,b.chouse_no ,c.cclient_name,c.csex,"
                                "c.ctel from rent_house a,house_data b ,will_client c where a.ihouse_id=b.ihouse_id "
                                "and a.iclient_id=c.iclient_id and a.cstat='正在出租' and a.drent_end<=?"),
                 QString(), {rentalsUpTo});
}

void ReminderQueries::CheckReminders(ReminderCheckForm form)
{
    Query *scratch = F_DataModule->ADOQryTemp;
    // The lists live only while the window shows them, whatever ends the check.
    struct CloseAfterwards
    {
        ReminderQueries *check;
        Query *scratch;
        ~CloseAfterwards()
        {
            check->ADOQryNote->close();
            check->ADOQryRent->close();
            scratch->close();
        }
    } closeAfterwards{this, scratch};

    OpenDueItems(ReadLeadTimes(scratch), QDate::currentDate());
    if (form == ReminderCheckForm::OnDemand || !ADOQryNote->isEmpty() || !ADOQryRent->isEmpty())
        ShowDueItems();
}

void ReminderQueries::ShowDueItems()
{
    // A new window for every check.
    F_note_book_warning = new TF_note_book_warning(m_mainWindow, DataSource1, DataSource2);
    F_note_book_warning->bindFormVariable(F_note_book_warning);
    F_note_book_warning->exec();
}
