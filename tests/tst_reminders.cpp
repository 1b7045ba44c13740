/*
 * Tests the reminder check against a test database: reading the to-do and rental lead times from
 * the single note_day row, choosing which to-dos and rentals are due on a given day, and opening
 * the due-items window only when it should. It also checks which date cells that window paints
 * red, and how the lead-time dialog stores its two values. initTestCase opens the database once,
 * and init empties every table the cases fill, so each case builds its own rows. Modal windows are
 * caught through ModalAnswerer. Each window is driven by a script deferred until its modal loop
 * runs, which closes it so the call under test can return.
 */
#include "platform/db/Query.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/DataControls.h"
#include "shell/P_DataModule.h"
#include "support/AppTestMain.h"
#include "support/FormTestKit.h"
#include "support/ModalAnswerer.h"
#include "tools/P_note_book_warning.h"
#include "tools/P_note_day.h"
#include "tools/ReminderCheck.h"
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QtTest>

namespace {
// A fixed day, so the cases do not depend on when they run.
const QDate Today(2026, 12, 14);

// Formats a moment relative to Today as text; for example, moment(-1, QTime(18, 0)) gives
// "2026-12-13 18:00:00", the form the to-do rows store.
QString moment(int daysFromToday, const QTime &time)
{
    return QDateTime(Today.addDays(daysFromToday), time).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// A left click with no modifiers at the widget's centre, so a button receives a full press and
// release.
void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Collects one field of every row as text, in the order the query holds them, so a case can
// compare both the listed rows and their order.
QStringList columnTexts(Query *query, const QString &field)
{
    QStringList texts;
    const int column = query->fieldIndex(field);
    for (int row = 0; row < query->recordCount(); ++row)
        texts << query->valueAt(row, column).toString();
    return texts;
}

// The font colour a window's painter gives one cell.
QColor cellColour(DataGrid *grid, const std::function<void(GridCellCanvas &)> &painter, int row, const QString &field)
{
    // Paints into an off-screen image, so no grid has to be on screen; only the font colour the
    // painter leaves in the canvas is read back.
    QImage image(200, 20, QImage::Format_ARGB32);
    QPainter canvas(&image);
    GridCellCanvas cell;
    cell.painter = &canvas;
    cell.rect = QRect(0, 0, 200, 20);
    cell.row = row;
    // The canvas gets the grid's own column for the field, so the painter sees the same column it
    // would see when painting the grid.
    cell.dataCol = grid->columnOfField(field);
    cell.column = &grid->column(cell.dataCol);
    painter(cell);
    return cell.fontColor;
}

// Records each due-items window as it opens modally, then runs `script` on it
// (it must close it; one left open is closed).
class WarningScript
{
public:
    // Runs once per window inside its modal loop; it may leave the window open, since the wrapper
    // closes it afterwards.
    std::function<void(TF_note_book_warning &)> script;
    // Counts distinct due-items windows, so a case can tell "not opened" (0) from "opened once"
    // (1).
    int shown = 0;

    explicit WarningScript(ModalAnswerer &answerer)
    {
        answerer.setDialogHandler([this](QWidget *window) {
            auto *warning = qobject_cast<TF_note_book_warning *>(window);
            // The property marks a window already handled, so a second call for the same window
            // neither counts it again nor schedules a second script.
            if (!warning || warning->property("scripted").toBool())
                return;
            warning->setProperty("scripted", true);
            ++shown;
            // Deferring with a zero timer lets the script run after the modal loop has started;
            // because the warning is the context object, Qt drops the call if the window is
            // destroyed first.
            QTimer::singleShot(0, warning, [this, warning] {
                if (script)
                    script(*warning);
                // Without this close the modal loop would never end, and the check under test
                // would not return.
                if (warning->isVisible())
                    warning->close();
            });
        });
    }
};
} // namespace

class TestReminders : public QObject
{
    Q_OBJECT

    std::unique_ptr<formtest::Database> m_db;

    // Deleting first keeps at most one note_day row; the first value is the to-do lead (ievent),
    // the second the rental lead (irent). Passing QVariant() for both stores the empty values that
    // the leadTimesOfTheSingleRow case expects to read back as 0.
    void setLeadTimes(const QVariant &toDos, const QVariant &rentals)
    {
        m_db->execute(QStringLiteral("delete from note_day"));
        m_db->execute(QStringLiteral("insert into note_day (ievent, irent) values (?, ?)"), {toDos, rentals});
    }

    // planned is a QVariant so a case can store either a full timestamp or a bare ISO date; bis is
    // 1 when the reminder is on and 0 when it is cleared.
    void addToDo(const QString &summary, const QVariant &planned, bool remind = true)
    {
        m_db->execute(QStringLiteral("insert into note_book (cabstrcat, ddate, bis) values (?, ?, ?)"),
                      {summary, planned, remind ? 1 : 0});
    }

    qlonglong addHouse()
    {
        m_db->execute(QStringLiteral("insert into house_data (chouse_addr, cuse, cfloor, cstair, chouse_no) "
                                     "values ('江滨路', '住宅', '中层', '2梯', '301')"));
        // Takes the largest id as the new row's id, which holds as long as ids only grow.
        return m_db->scalar(QStringLiteral("select max(ihouse_id) from house_data")).toLongLong();
    }

    qlonglong addClient()
    {
        m_db->execute(QStringLiteral("insert into will_client (cclient_name, csex, ctel) values ('王强', '男', '5551234')"));
        return m_db->scalar(QStringLiteral("select max(iclient_id) from will_client")).toLongLong();
    }

    void addRental(const QString &contract, const QString &state, const QDate &end, qlonglong house, qlonglong client)
    {
        // The end day is stored as an ISO date, with no time part.
        m_db->execute(QStringLiteral("insert into rent_house (crent_no, cstat, drent_end, ihouse_id, iclient_id) "
                                     "values (?, ?, ?, ?, ?)"),
                      {contract, state, end.toString(Qt::ISODate), house, client});
    }

private slots:
    void initTestCase()
    {
        // One database serves every case; init clears its tables between cases instead of
        // recreating it.
        m_db = std::make_unique<formtest::Database>();
        QVERIFY(m_db->ok());
    }

    void init()
    {
        // Empties all five tables before each case so rows and the lead-time row never leak
        // between cases.
        for (const char *table : {"note_book", "note_day", "rent_house", "house_data", "will_client"})
            m_db->execute(QStringLiteral("delete from ") + QLatin1String(table));
    }

    void leadTimesOfTheSingleRow_data()
    {
        QTest::addColumn<bool>("haveRow");
        QTest::addColumn<QVariant>("toDos");
        QTest::addColumn<QVariant>("rentals");
        QTest::addColumn<int>("toDoDays");
        QTest::addColumn<int>("rentalDays");
        // With no row at all, or with empty values in it, both lead times read as 0.
        QTest::newRow("no row") << false << QVariant() << QVariant() << 0 << 0;
        QTest::newRow("empty values") << true << QVariant() << QVariant() << 0 << 0;
        QTest::newRow("both set") << true << QVariant(3) << QVariant(10) << 3 << 10;
    }

    void leadTimesOfTheSingleRow()
    {
        QFETCH(bool, haveRow);
        QFETCH(QVariant, toDos);
        QFETCH(QVariant, rentals);
        if (haveRow)
            setLeadTimes(toDos, rentals);
        // ReadLeadTimes is static and works on the shared temporary query of the data module.
        const ReminderLeadTimes read = ReminderQueries::ReadLeadTimes(F_DataModule->ADOQryTemp);
        QTEST(read.toDos, "toDoDays");
        QTEST(read.rentals, "rentalDays");
    }

    void dueToDos_data()
    {
        QTest::addColumn<int>("leadDays");
        QTest::addColumn<QVariant>("planned");
        QTest::addColumn<bool>("remind");
        QTest::addColumn<bool>("listed");
        // Due on or before the last day of the lead time, at any time of that day.
        QTest::newRow("lead 0, yesterday") << 0 << QVariant(moment(-1, QTime(18, 0))) << true << true;
        // Together these rows fix the to-do cut-off: with lead n, anything before the start of day
        // Today+n+1 is due. With lead 3 and Today 2026-12-14, 2026-12-17 09:00 is listed but
        // 2026-12-18 00:00 is not.
        QTest::newRow("lead 0, today 00:00") << 0 << QVariant(moment(0, QTime(0, 0))) << true << true;
        QTest::newRow("lead 0, today 07:00") << 0 << QVariant(moment(0, QTime(7, 0))) << true << true;
        QTest::newRow("lead 0, today 20:00") << 0 << QVariant(moment(0, QTime(20, 0))) << true << true;
        QTest::newRow("lead 0, today 23:59:59") << 0 << QVariant(moment(0, QTime(23, 59, 59))) << true << true;
        QTest::newRow("lead 0, today as a bare date") << 0 << QVariant(Today.toString(Qt::ISODate)) << true << true;
        QTest::newRow("lead 0, tomorrow 00:00") << 0 << QVariant(moment(1, QTime(0, 0))) << true << false;
        QTest::newRow("lead 2, day after tomorrow 09:00") << 2 << QVariant(moment(2, QTime(9, 0))) << true << true;
        QTest::newRow("lead 3, three days ahead 09:00") << 3 << QVariant(moment(3, QTime(9, 0))) << true << true;
        QTest::newRow("lead 3, four days ahead 00:00") << 3 << QVariant(moment(4, QTime(0, 0))) << true << false;
        QTest::newRow("lead 3, four days ahead as a bare date")
            << 3 << QVariant(Today.addDays(4).toString(Qt::ISODate)) << true << false;
        // A cleared reminder is never listed, even when it is five days overdue.
        QTest::newRow("reminder cleared") << 3 << QVariant(moment(-5, QTime(9, 0))) << false << false;
    }

    void dueToDos()
    {
        QFETCH(int, leadDays);
        QFETCH(QVariant, planned);
        QFETCH(bool, remind);
        QFETCH(bool, listed);
        addToDo(QStringLiteral("item"), planned, remind);
        QWidget owner;
        ReminderQueries check(&owner);
        // The first lead time is for to-dos and the second for rentals; rentals get 0 here because
        // only a to-do was added.
        check.OpenDueItems({leadDays, 0}, Today);
        QCOMPARE(check.ADOQryNote->recordCount(), listed ? 1 : 0);
        if (listed)
            QVERIFY(!check.ADOQryNote->fieldByName(QStringLiteral("cday_week")).asString().isEmpty());
    }

    void endingRentals_data()
    {
        QTest::addColumn<int>("leadDays");
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("endsInDays");
        QTest::addColumn<bool>("houseAndClient");
        QTest::addColumn<bool>("listed");
        // A rental is listed when its state matches exactly, it ends on or before Today plus the
        // rental lead, and both its house and its client exist; any time already past counts, as
        // the one ended 31 days ago shows.
        QTest::newRow("ended last month") << 0 << QStringLiteral("正在出租") << -31 << true << true;
        QTest::newRow("ends today") << 0 << QStringLiteral("正在出租") << 0 << true << true;
        QTest::newRow("ends tomorrow, lead 1") << 1 << QStringLiteral("正在出租") << 1 << true << true;
        QTest::newRow("ends tomorrow, lead 0") << 0 << QStringLiteral("正在出租") << 1 << true << false;
        QTest::newRow("history") << 10 << QStringLiteral("历史") << -3 << true << false;
        QTest::newRow("house or client missing") << 10 << QStringLiteral("正在出租") << -3 << false << false;
    }

    void endingRentals()
    {
        QFETCH(int, leadDays);
        QFETCH(QString, state);
        QFETCH(int, endsInDays);
        QFETCH(bool, houseAndClient);
        QFETCH(bool, listed);
        const qlonglong house = addHouse();
        // Pointing at house + 100 gives an id with no house row, so the rental has no house to
        // join and must be dropped. A client is always added.
        addRental(QStringLiteral("R1"), state, Today.addDays(endsInDays), houseAndClient ? house : house + 100, addClient());
        QWidget owner;
        ReminderQueries check(&owner);
        check.OpenDueItems({0, leadDays}, Today);
        QCOMPARE(check.ADOQryRent->recordCount(), listed ? 1 : 0);
        if (listed) {
            QCOMPARE(check.ADOQryRent->fieldByName(QStringLiteral("chouse_addr")).asString(), QStringLiteral("江滨路"));
            QCOMPARE(check.ADOQryRent->fieldByName(QStringLiteral("cclient_name")).asString(), QStringLiteral("王强"));
        }
    }

    void startUpShowsOnlyWhatIsDue_data()
    {
        QTest::addColumn<int>("form"); // ReminderCheckForm
        QTest::addColumn<bool>("dueToDo");
        QTest::addColumn<bool>("dueRental");
        QTest::addColumn<bool>("shown");
        // The form travels as an int in the data table and is cast back to ReminderCheckForm when
        // used.
        const int startUp = int(ReminderCheckForm::StartUp), onDemand = int(ReminderCheckForm::OnDemand);
        QTest::newRow("start-up, nothing due") << startUp << false << false << false;
        QTest::newRow("start-up, a to-do due") << startUp << true << false << true;
        QTest::newRow("start-up, a rental due") << startUp << false << true << true;
        // On demand the window opens even when nothing is due; at start-up it opens only when
        // something is.
        QTest::newRow("on demand, nothing due") << onDemand << false << false << true;
        QTest::newRow("on demand, both due") << onDemand << true << true << true;
    }

    void startUpShowsOnlyWhatIsDue()
    {
        QFETCH(int, form);
        QFETCH(bool, dueToDo);
        QFETCH(bool, dueRental);
        QFETCH(bool, shown);
        // CheckReminders takes no day, so this case builds its rows from the real current date.
        const QDate today = QDate::currentDate();
        // Due and not yet due of each kind; the lead times come from the table.
        setLeadTimes(1, 2);
        // With a to-do lead of 1, a to-do at tomorrow 00:00 is due; a year-2999 date is never due.
        addToDo(QStringLiteral("due"), dueToDo ? QVariant(QDateTime(today.addDays(1), QTime(0, 0)).toString(
                                                     QStringLiteral("yyyy-MM-dd hh:mm:ss")))
                                               : QVariant(QStringLiteral("2999-01-01 00:00:00")));
        // With a rental lead of 2, an end two days ahead is due and three days ahead is not.
        addRental(QStringLiteral("R"), QStringLiteral("正在出租"), dueRental ? today.addDays(2) : today.addDays(3),
                  addHouse(), addClient());

        QWidget mainWindow;
        ReminderQueries check(&mainWindow);
        ModalAnswerer answerer;
        WarningScript warning(answerer);
        QPointer<TF_note_book_warning> seen;
        QList<int> rowCounts;
        warning.script = [&](TF_note_book_warning &window) {
            seen = &window;
            QCOMPARE(window.windowTitle(), QStringLiteral("事情报警"));
            QCOMPARE(window.parentWidget(), &mainWindow);
            // While the window is open, the global form pointer refers to it; after it closes the
            // pointer must be null again.
            QCOMPARE(F_note_book_warning, &window);
            rowCounts << window.DBGridEh1->rowCount() << window.DBGridEh2->rowCount();
        };
        check.CheckReminders(ReminderCheckForm(form));
        QCOMPARE(warning.shown, shown ? 1 : 0);
        if (shown)
            QCOMPARE(rowCounts, (QList<int>{dueToDo ? 1 : 0, dueRental ? 1 : 0}));
        // After the check returns, none of its queries, nor the module's temporary query, may be
        // left open.
        QTRY_VERIFY(seen.isNull()); // freed on closing
        QCOMPARE(F_note_book_warning, nullptr);
        QVERIFY(!check.ADOQryNote->isActive());
        QVERIFY(!check.ADOQryRent->isActive());
        QVERIFY(!F_DataModule->ADOQryTemp->isActive());
    }

    void dueDatesPaintedRed()
    {
        const QDate today = QDate::currentDate();
        setLeadTimes(3, 1);
        // With a to-do lead of 3, both yesterday's and tomorrow's to-dos are listed, but only the
        // overdue one is painted red.
        addToDo(QStringLiteral("yesterday"), QDateTime(today.addDays(-1), QTime(9, 0)).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        addToDo(QStringLiteral("tomorrow"), QDateTime(today.addDays(1), QTime(9, 0)).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        const qlonglong house = addHouse(), client = addClient();
        addRental(QStringLiteral("last month"), QStringLiteral("正在出租"), today.addMonths(-1), house, client);
        // The trailing blank in the state makes this rental fail the exact state match.
        addRental(QStringLiteral("today"), QStringLiteral("正在出租 "), today, house, client);
        // Within the rental lead of 1, so it is listed but not red; only ends on or before today
        // are red.
        addRental(QStringLiteral("tomorrow"), QStringLiteral("正在出租"), today.addDays(1), house, client);

        QWidget mainWindow;
        ReminderQueries check(&mainWindow);
        ModalAnswerer answerer;
        WarningScript warning(answerer);
        QStringList toDos, rentals, redToDos, redRentals;
        warning.script = [&](TF_note_book_warning &window) {
            // Sorting by end date fixes the rental order before the rows are read and painted, so
            // row indexes match the expected lists.
            window.DBGridEh2->dataSet()->setSort(QStringLiteral("drent_end ASC"));
            toDos = columnTexts(window.DBGridEh1->dataSet(), QStringLiteral("cabstrcat"));
            rentals = columnTexts(window.DBGridEh2->dataSet(), QStringLiteral("crent_no"));
            auto paintToDo = [&](GridCellCanvas &cell) { window.DBGridEh1DrawColumnCell(cell); };
            auto paintRental = [&](GridCellCanvas &cell) { window.DBGridEh2DrawColumnCell(cell); };
            for (int row = 0; row < toDos.size(); ++row)
                if (cellColour(window.DBGridEh1, paintToDo, row, QStringLiteral("ddate")) == QColor(Qt::red))
                    redToDos << toDos[row];
            for (int row = 0; row < rentals.size(); ++row)
                if (cellColour(window.DBGridEh2, paintRental, row, QStringLiteral("drent_end")) == QColor(Qt::red))
                    redRentals << rentals[row];
            // Only the date columns are coloured.
            QCOMPARE(cellColour(window.DBGridEh2, paintRental, 0, QStringLiteral("crent_no")), QColor(Qt::black));
            // Saves a picture of the window to the temp directory; the case fails if it cannot be
            // written.
            QVERIFY(window.grab().save(QDir::tempPath() + QStringLiteral("/note_book_warning.png")));
        };
        check.CheckReminders(ReminderCheckForm::OnDemand);
        QCOMPARE(toDos, (QStringList{QStringLiteral("yesterday"), QStringLiteral("tomorrow")}));
        QCOMPARE(redToDos, QStringList{QStringLiteral("yesterday")});
        QCOMPARE(rentals, (QStringList{QStringLiteral("last month"), QStringLiteral("tomorrow")}));
        // "正在出租 " with a trailing blank is not selected (exact match) and so is not painted.
        QCOMPARE(redRentals, QStringList{QStringLiteral("last month")});
    }

    void rentalEndingTodayIsRed()
    {
        const QDate today = QDate::currentDate();
        // No note_day row, so both leads are 0, yet a rental ending today is still due at start-up
        // and its end date is red.
        addRental(QStringLiteral("today"), QStringLiteral("正在出租"), today, addHouse(), addClient());
        QWidget mainWindow;
        ReminderQueries check(&mainWindow);
        ModalAnswerer answerer;
        WarningScript warning(answerer);
        QColor colour;
        warning.script = [&](TF_note_book_warning &window) {
            colour = cellColour(window.DBGridEh2, [&](GridCellCanvas &cell) { window.DBGridEh2DrawColumnCell(cell); }, 0,
                                QStringLiteral("drent_end"));
        };
        check.CheckReminders(ReminderCheckForm::StartUp);
        QCOMPARE(warning.shown, 1);
        QCOMPARE(colour, QColor(Qt::red));
    }

    void leadTimeDialog_data()
    {
        QTest::addColumn<bool>("haveRow");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("shownToDos");
        // A lead time of 2 comes from picking index 2 in the to-do box, and 10 is typed into the
        // rental box; cancel leaves the table as it was.
        QTest::addColumn<QVariantList>("stored"); // ievent, irent afterwards; empty: no row
        QTest::newRow("no row, 确定 creates it") << false << true << QString() << QVariantList{2, 10};
        QTest::newRow("no row, 取消 stores nothing") << false << false << QString() << QVariantList{};
        QTest::newRow("row, 确定 changes it") << true << true << QStringLiteral("3") << QVariantList{2, 10};
        QTest::newRow("row, 取消 keeps it") << true << false << QStringLiteral("3") << QVariantList{3, 7};
    }

    void leadTimeDialog()
    {
        QFETCH(bool, haveRow);
        QFETCH(bool, confirm);
        QFETCH(QString, shownToDos);
        QFETCH(QVariantList, stored);
        if (haveRow)
            setLeadTimes(3, 7);
        QWidget mainWindow;
        ModalAnswerer answerer;
        QString seenToDos, seenCaption;
        QStringList items;
        answerer.setDialogHandler([&](QWidget *window) {
            auto *dialog = qobject_cast<TF_note_day *>(window);
            if (!dialog || dialog->property("scripted").toBool())
                return;
            dialog->setProperty("scripted", true);
            QTimer::singleShot(0, dialog, [&, dialog] {
                seenCaption = dialog->windowTitle();
                seenToDos = dialog->DBComboBox1->currentText();
                for (int i = 0; i < dialog->DBComboBox3->count(); ++i)
                    items << dialog->DBComboBox3->itemText(i);
                // Setting the index in code does not emit the activated signals, so the script
                // emits textActivated itself to act like a user's choice.
                dialog->DBComboBox1->setCurrentIndex(2);
                emit dialog->DBComboBox1->textActivated(QStringLiteral("2"));
                // Selecting all first makes the typed "10" replace the shown value instead of
                // being appended to it.
                dialog->DBComboBox3->lineEdit()->selectAll();
                QTest::keyClicks(dialog->DBComboBox3->lineEdit(), QStringLiteral("10"));
                click(confirm ? dialog->Button1 : dialog->Button2);
            });
        });
        ShowModalForm(F_note_day, &mainWindow, 0);
        QCOMPARE(seenCaption, QStringLiteral("设置提醒天数"));
        QCOMPARE(seenToDos, shownToDos);
        // The rental box offers 0 to 10 whether or not a row already exists.
        QCOMPARE(items, (QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
        // Whether confirmed or cancelled, the dialog's global pointer is reset once it closes.
        QCOMPARE(F_note_day, nullptr);
        QCOMPARE(m_db->count(QStringLiteral("note_day")), stored.isEmpty() ? 0 : 1);
        if (!stored.isEmpty()) {
            const ReminderLeadTimes read = ReminderQueries::ReadLeadTimes(F_DataModule->ADOQryTemp);
            QCOMPARE(read.toDos, stored[0].toInt());
            QCOMPARE(read.rentals, stored[1].toInt());
        }
    }

    void typedLeadTimeNotANumberIsRefused()
    {
        QWidget mainWindow;
        ModalAnswerer answerer;
        bool stillOpen = false;
        answerer.setDialogHandler([&](QWidget *window) {
            auto *dialog = qobject_cast<TF_note_day *>(window);
            if (!dialog || dialog->property("scripted").toBool())
                return;
            dialog->setProperty("scripted", true);
            QTimer::singleShot(0, dialog, [&, dialog] {
                // Typing into the to-do box's edit line enters a value that is not a number, which
                // the data layer refuses when it is confirmed.
                QTest::keyClicks(dialog->DBComboBox1->lineEdit(), QStringLiteral("abc"));
                click(dialog->Button1);
                stillOpen = dialog->isVisible();
                QVERIFY(dialog->grab().save(QDir::tempPath() + QStringLiteral("/note_day.png")));
                // The dialog stays open after the refusal, so the script closes it itself; without
                // this, ShowModalForm would not return.
                dialog->close();
            });
        });
        ShowModalForm(F_note_day, &mainWindow, 0);
        QVERIFY(stillOpen);
        QCOMPARE(answerer.count(), 1); // the data layer's refusal in the error box
        // The refused value leaves note_day without any row.
        QCOMPARE(m_db->count(QStringLiteral("note_day")), 0);
    }

    void newLeadTimesTakeEffectAtTheNextCheck()
    {
        const QDate today = QDate::currentDate();
        // With no note_day row the to-do lead is 0, so a to-do two days ahead is not due at the
        // first check.
        addToDo(QStringLiteral("in two days"), QDateTime(today.addDays(2), QTime(0, 0)).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        QWidget mainWindow;
        ReminderQueries check(&mainWindow);
        ModalAnswerer answerer;
        WarningScript warning(answerer);
        check.CheckReminders(ReminderCheckForm::StartUp);
        QCOMPARE(warning.shown, 0);
        setLeadTimes(2, 0);
        // The same check object re-reads the lead times on each call, so the new lead of 2 makes
        // the to-do due and the window opens.
        check.CheckReminders(ReminderCheckForm::StartUp);
        QCOMPARE(warning.shown, 1);
    }
};

// The moc include after this line is needed because TestReminders declares Q_OBJECT inside this
// .cpp file.
DAIJI_TEST_MAIN(TestReminders)
#include "tst_reminders.moc"
