#pragma once
#include <QDate>
#include <QObject>

class DataSource;
class Query;
class QWidget;

// At start-up the due-items window comes up only when something is due; on
// demand it always does, with empty lists too.
enum class ReminderCheckForm { StartUp, OnDemand };

// Days ahead each kind of reminder looks, from the single row of `note_day`;
// a missing row or an empty value counts as 0.
struct ReminderLeadTimes
{
    int toDos = 0;
    int rentals = 0;
};

// The main window's two reminder queries and their data sources, closed
// except while a check runs, and the check itself. Owned by the main window,
// which also owns the due-items window.
class ReminderQueries : public QObject
{
    Q_OBJECT
public:
    explicit ReminderQueries(QWidget *mainWindow);

    Query *ADOQryNote;        // due to-dos, with the weekday field
    DataSource *DataSource1;
    Query *ADOQryRent;        // rentals in force ending within the lead time
    DataSource *DataSource2;

    void CheckReminders(ReminderCheckForm form);

    // Steps of the check, for the check itself and its tests: read the lead
    // times (left open in `scratch`), then select what is due as seen from `today`.
    static ReminderLeadTimes ReadLeadTimes(Query *scratch);
    void OpenDueItems(const ReminderLeadTimes &leadTimes, const QDate &today);

private:
    void ShowDueItems();
    QWidget *m_mainWindow;
};
