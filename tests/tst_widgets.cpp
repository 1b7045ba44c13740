/*
 * Tests the program's data-aware controls, its date box, how one-line boxes take pasted and typed
 * text, the delayed setup timer, the modal form opener and the flat button. Most data tests build
 * a HouseRows, which inserts two house_data rows, opens a query on them in ihouse_id order and
 * puts it behind a DataSource. They then bind a HouseControls to that source, move records, type
 * or click, post, and read the table back through stored(). The modal tests share the F_entry
 * variable. whenShown() must be called before ShowModalForm(), because its queued check runs
 * inside the modal loop and ends it with the cancel button.
 */
#include "platform/app/Application.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/widgets/DBDateTimeEdit.h"
#include "platform/widgets/DataControls.h"
#include "platform/widgets/FlatButton.h"
#include "platform/widgets/FormBase.h"
#include "platform/widgets/SetupTimer.h"
#include "shell/P_SystemModal.h"
#include "support/FormTestKit.h"
#include "support/ModalAnswerer.h"
#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <QtTest>

using namespace formtest;

namespace {
// One of each data-aware control on a plain window, bound to house_data.
struct HouseControls
{
    // The window is declared first so that it exists when the member initialisers below create
    // each control as its child; it deletes them when it is destroyed.
    QWidget window;
    DBEdit *houseNo = new DBEdit(&window);
    DBComboBox *operatorBox = new DBComboBox(&window);
    DBCheckBox *hasKey = new DBCheckBox(&window);
    DBMemo *memo = new DBMemo(&window);
    DBDateTimeEdit *date = new DBDateTimeEdit(&window);
    DBEdit *area = new DBEdit(&window);

    // Each control is laid out and given its field name before BindDataControls runs over the
    // window. Passing false leaves the controls editable; viewOnlyControlsAreGreyAndChangeNothing
    // binds again with true to make them read-only.
    explicit HouseControls(DataSource *source)
    {
        auto *layout = new QVBoxLayout(&window);
        // Pairs each control with the house_data column it shows. Every control listed here must
        // be a DataAware, since the cast's result is used without a check.
        const std::pair<QWidget *, const char *> bound[] = {{houseNo, "chouse_no"}, {operatorBox, "coperator"},
                                                            {hasKey, "bhas_key"},   {memo, "cmemo"},
                                                            {date, "ddesign_date"}, {area, "farea"}};
        for (const auto &[control, field] : bound) {
            layout->addWidget(control);
            dynamic_cast<DataAware *>(control)->setDataField(QString::fromLatin1(field));
        }
        // The order of the items matters to the tests: Key_Down from 张明 must reach 李华, and index 2
        // must be 王芳.
        operatorBox->addItems({QStringLiteral("张明"), QStringLiteral("李华"), QStringLiteral("王芳")});
        BindDataControls(&window, source, false);
    }
    // What the controls show, in one line for comparing.
    QStringList shown() const
    {
        // The entries follow the order of the controls, so they can be compared with FirstHouse,
        // SecondHouse and NoHouse; the check box is given as the word "ticked" or "clear".
        return {houseNo->text(), operatorBox->currentText(), hasKey->isChecked() ? "ticked" : "clear",
                memo->toPlainText(), date->displayText(), area->text()};
    }
};

// Where a click puts the cursor before `place` of a line edit; (-1, -1) if nowhere.
QPoint pointBefore(QLineEdit *edit, int place)
{
    // Scans the edit's middle row from the left edge and returns the first x at which a click
    // would put the cursor at `place`. In "2023-01-01", place 8 falls just before the tens digit
    // of the day.
    const int y = edit->height() / 2;
    for (int x = 0; x < edit->width(); ++x) {
        if (edit->cursorPositionAt(QPoint(x, y)) == place)
            return QPoint(x, y);
    }
    // No pixel maps to that place, for example when the edit is too narrow; callers check for x >=
    // 0 before they click.
    return QPoint(-1, -1);
}

// FirstHouse is the first inserted row, with its memo on two lines. SecondHouse has NULL memo and
// area, which show as empty text, and bhas_key 0, which shows as clear.
const QStringList FirstHouse = {"3-201", "张明", "ticked", "南向\n带车位", "2024-05-12", "85.5"};
// Columns that are NULL in the table show as empty text here.
const QStringList SecondHouse = {"5-502", "李华", "clear", "", "2023-01-02", ""};
// With no record, the date box still shows its mask: blanks in the digit places and the separators
// between them.
const QStringList NoHouse = {"", "", "clear", "", "    -  -  ", ""};

// Members are declared in this order so the query and the source are built after the database, and
// are destroyed before it.
struct HouseRows
{
    Database db;
    Query query;
    DataSource source;

    // If the database did not open, the query stays unopened, so every test checks rows.db.ok()
    // before it binds any controls.
    HouseRows()
    {
        if (!db.ok())
            return;
        // The memo goes in as a bound parameter, so its line break is stored unchanged.
        db.execute(QStringLiteral(
            "insert into house_data (ddesign_date, coperator, chouse_no, bhas_key, cmemo, farea, crentsell) values "
            "('2024-05-12', '张明', '3-201', 1, ?, 85.5, '出租'), ('2023-01-02', '李华', '5-502', 0, NULL, NULL, '出售')"),
                   {QStringLiteral("南向\n带车位")});
        query.setConnection(db.module->ADOCon);
        // The query reads in ihouse_id order, the same order stored() counts rows in, so row 0 of
        // stored() is the record the query starts on.
        OpenQuerySQL(&query, QStringLiteral("select * from house_data order by ihouse_id"), QString());
        source.setDataSet(&query);
    }
    // Reads straight from the table rather than from the query, which shows what post() actually
    // wrote. `row` counts from 0, so stored("chouse_no", 1) is the second house. `column` is
    // pasted into the SQL text, so it must be a column name.
    QVariant stored(const QString &column, int row = 0)
    {
        return db.scalar(QStringLiteral("select %1 from house_data order by ihouse_id limit 1 offset %2")
                             .arg(column)
                             .arg(row));
    }
};

// A click on the box itself; a check box without a caption is only its box.
void clickBox(QCheckBox *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// An entry form as the openers see it.
class EntryForm : public FormBase
{
public:
    // Static counters that each opener test resets first. created counts the forms constructed and
    // closings counts FormClose calls, so a test can prove that exactly one form was built and
    // closed.
    static inline int created = 0;
    static inline int closings = 0;
    // Button1 registers and Button3 saves; setEntryButtons hands these two to the opener, which
    // shows or hides them by the EntryButtons it is given. Button2 only closes the form.
    QPushButton *Button1 = new QPushButton(QStringLiteral("登记"), this);
    QPushButton *Button2 = new QPushButton(QStringLiteral("取消"), this);
    QPushButton *Button3 = new QPushButton(QStringLiteral("保存"), this);
    explicit EntryForm(QWidget *owner) : FormBase(owner)
    {
        ++created;
        auto *layout = new QHBoxLayout(this);
        layout->addWidget(Button1);
        layout->addWidget(Button3);
        layout->addWidget(Button2);
        setEntryButtons(Button1, Button3);
        // A click on Button2 closes the form, which ends a modal run with QDialog::Rejected.
        connect(Button2, &QPushButton::clicked, this, &QWidget::close);
    }

protected:
    // Counts closings; each opener test expects exactly one per modal run.
    void FormClose() override { ++closings; }
};
// The form variable the opener fills and clears. The tests expect it to be null after every modal
// run and after its form is deleted.
EntryForm *F_entry = nullptr;

// Runs `look` on the modal window once it is shown, then presses its "取消".
void whenShown(const std::function<void(EntryForm &)> &look)
{
    // The zero timer is queued before ShowModalForm starts its modal loop, so it fires inside that
    // loop. The scope guard clicks cancel on every way out of the lambda, including when a
    // QTRY_VERIFY or a QCOMPARE inside `look` fails and returns early, so the loop always ends.
    QTimer::singleShot(0, [look] {
        const auto close = qScopeGuard([] {
            if (F_entry)
                F_entry->Button2->click();
        });
        // Waits until the opener has put its form into F_entry and shown it.
        QTRY_VERIFY(F_entry && F_entry->isVisible());
        look(*F_entry);
    });
}
} // namespace

class WidgetsTest : public QObject
{
    Q_OBJECT

private slots:
    // Moving back and forth between the two records refreshes every control. An empty result set,
    // a new row appended to it, and a closed query all leave the controls showing nothing.
    void controlsFollowRecordMoves()
    {
        HouseRows rows;
        QVERIFY(rows.db.ok());
        HouseControls controls(&rows.source);
        QCOMPARE(controls.shown(), FirstHouse);
        rows.query.next();
        QCOMPARE(controls.shown(), SecondHouse);
        rows.query.prior();
        QCOMPARE(controls.shown(), FirstHouse);

        // The condition 1<>1 never holds, so the reopened query has no rows.
        OpenQuerySQL(&rows.query, QStringLiteral("select * from house_data where 1<>1"), QString());
        QCOMPARE(controls.shown(), NoHouse);
        rows.query.append();
        QCOMPARE(controls.shown(), NoHouse);
        QVERIFY(controls.date->isEmptyDate());
        // Trimmed, the empty mask keeps only its separators and the blanks between them.
        QCOMPARE(Trim(controls.date->displayText()), QStringLiteral("-  -"));
        rows.query.cancel();
        rows.query.close();
        QCOMPARE(controls.shown(), NoHouse);
    }

    // Each edit goes into the current row while it is being edited; only post() writes the row,
    // and it must leave the second house unchanged.
    void userEditsGoIntoPendingRow()
    {
        HouseRows rows;
        QVERIFY(rows.db.ok());
        HouseControls controls(&rows.source);
        showActive(&controls.window);

        focusOn(controls.houseNo);
        controls.houseNo->selectAll();
        typeText(controls.houseNo, QStringLiteral("9-909"));
        // Typing alone switches the query from browsing to editing, and the field takes the typed
        // text before any post.
        QCOMPARE(rows.query.state(), DataSetState::Edit); // typing starts the edit
        QCOMPARE(rows.query.fieldByName("chouse_no").asString(), QStringLiteral("9-909"));

        focusOn(controls.operatorBox);
        // From the current operator 张明, Key_Down moves to the next item, 李华.
        pressKey(Qt::Key_Down); // the next item, chosen by the user
        QCOMPARE(rows.query.fieldByName("coperator").asString(), QStringLiteral("李华"));

        focusOn(controls.memo);
        controls.memo->selectAll();
        typeText(controls.memo, QStringLiteral("临街"));
        // Return in the memo starts a new line, which is why the stored memo is "临街\n安静".
        pressKey(Qt::Key_Return);
        typeText(controls.memo, QStringLiteral("安静"));

        focusOn(controls.date);
        // Only digits are typed; the box supplies the separators, and once the day is complete the
        // field holds a QDate.
        QTest::keyClicks(controls.date, QStringLiteral("20250101"));
        QCOMPARE(rows.query.fieldByName("ddesign_date").value(), QVariant(QDate(2025, 1, 1)));

        focusOn(controls.area);
        controls.area->selectAll();
        QTest::keyClicks(controls.area, QStringLiteral("90.25"));

        rows.query.post();
        QCOMPARE(rows.stored("chouse_no").toString(), QStringLiteral("9-909"));
        QCOMPARE(rows.stored("coperator").toString(), QStringLiteral("李华"));
        QCOMPARE(rows.stored("cmemo").toString(), QStringLiteral("临街\n安静"));
        QCOMPARE(rows.stored("ddesign_date").toString(), QStringLiteral("2025-01-01"));
        QCOMPARE(rows.stored("farea").toDouble(), 90.25);
        // The second house keeps its number, so post() wrote only the current row.
        QCOMPARE(rows.stored("chouse_no", 1).toString(), QStringLiteral("5-502"));
    }

    // Cancelling an edit started by typing puts the stored values back into the controls.
    void cancelShowsStoredValuesAgain()
    {
        HouseRows rows;
        QVERIFY(rows.db.ok());
        HouseControls controls(&rows.source);
        showActive(&controls.window);
        focusOn(controls.houseNo);
        controls.houseNo->selectAll();
        typeText(controls.houseNo, QStringLiteral("未存"));
        QCOMPARE(rows.query.state(), DataSetState::Edit);
        rows.query.cancel();
        QCOMPARE(controls.shown(), FirstHouse);
    }

    // Starts on the second house, where bhas_key is 0. Each click toggles the box; the field holds
    // a bool, and the table stores 1 or 0. A newly appended row has a null value, which the box
    // shows as clear.
    void checkBoxStoresTrueAndFalse()
    {
        HouseRows rows;
        QVERIFY(rows.db.ok());
        HouseControls controls(&rows.source);
        showActive(&controls.window);
        rows.query.next(); // bhas_key false
        clickBox(controls.hasKey);
        QCOMPARE(rows.query.fieldByName("bhas_key").value(), QVariant(true));
        rows.query.post();
        QCOMPARE(rows.stored("bhas_key", 1).toLongLong(), 1);
        clickBox(controls.hasKey);
        QCOMPARE(rows.query.fieldByName("bhas_key").value(), QVariant(false));
        rows.query.post();
        QCOMPARE(rows.stored("bhas_key", 1).toLongLong(), 0);

        rows.query.append(); // a null yes/no shows clear
        QVERIFY(!controls.hasKey->isChecked());
        QVERIFY(rows.query.fieldByName("bhas_key").isNull());
    }

    // Typing "x" into the operator box starts the edit; then code selects index 2. At post the
    // table must hold the item that code chose, 王芳, not the typed text.
    void codeChangeAfterUserEditIsWrittenAtPost()
    {
        HouseRows rows;
        QVERIFY(rows.db.ok());
        HouseControls controls(&rows.source);
        showActive(&controls.window);
        focusOn(controls.operatorBox);
        controls.operatorBox->lineEdit()->selectAll();
        QTest::keyClicks(controls.operatorBox->lineEdit(), QStringLiteral("x"));
        // As the dictionary editor leaves it: refilled, the new entry selected by code.
        controls.operatorBox->setCurrentIndex(2);
        rows.query.post();
        QCOMPARE(rows.stored("coperator").toString(), QStringLiteral("王芳"));
    }

    // Each row types `typed` into an empty box of the chosen kind. Places not yet typed stay
    // blank, and value stays invalid until a whole, real date or time is in. For example,
    // "2024051299" fills every place and drops the extra digits, while "20241301" shows month 13
    // but has no value.
    void dateBoxPlaces_data()
    {
        QTest::addColumn<bool>("withTime");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("display");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<QVariant>("value");
        const QVariant none;
        QTest::newRow("empty") << false << "" << "    -  -  " << true << none;
        QTest::newRow("year only") << false << "2024" << "2024-  -  " << false << none;
        QTest::newRow("day") << false << "20240512" << "2024-05-12" << false << QVariant(QDate(2024, 5, 12));
        QTest::newRow("separators typed too") << false << "2024-05-12" << "2024-05-12" << false
                                              << QVariant(QDate(2024, 5, 12));
        QTest::newRow("past the last place") << false << "2024051299" << "2024-05-12" << false
                                             << QVariant(QDate(2024, 5, 12));
        QTest::newRow("month 13") << false << "20241301" << "2024-13-01" << false << none;
        QTest::newRow("year 0") << false << "00000101" << "0000-01-01" << false << none;
        // With the date complete and no time typed, the value is midnight of that day.
        QTest::newRow("time left blank") << true << "20240512" << "2024-05-12   :  :  " << false
                                         << QVariant(QDateTime(QDate(2024, 5, 12), QTime(0, 0)));
        QTest::newRow("time half typed") << true << "2024051209" << "2024-05-12 09:  :  " << false << none;
        QTest::newRow("time to the minute") << true << "202405120930" << "2024-05-12 09:30:  " << false
                                            << QVariant(QDateTime(QDate(2024, 5, 12), QTime(9, 30)));
        QTest::newRow("half the seconds") << true << "2024051209301" << "2024-05-12 09:30:1 " << false << none;
        QTest::newRow("time") << true << "20240512093005" << "2024-05-12 09:30:05" << false
                              << QVariant(QDateTime(QDate(2024, 5, 12), QTime(9, 30, 5)));
        QTest::newRow("time with separators") << true << "2024-05-12 09:30:05" << "2024-05-12 09:30:05" << false
                                              << QVariant(QDateTime(QDate(2024, 5, 12), QTime(9, 30, 5)));
        QTest::newRow("hour 25") << true << "20240512250000" << "2024-05-12 25:00:00" << false << none;
        QTest::newRow("empty with time") << true << "" << "    -  -     :  :  " << true << none;
    }
    // A box with no parent becomes its own window, and showActive must give it the focus, so that
    // the keys go into it.
    void dateBoxPlaces()
    {
        QFETCH(bool, withTime);
        QFETCH(QString, typed);
        QFETCH(QString, display);
        QFETCH(bool, empty);
        QFETCH(QVariant, value);
        DBDateTimeEdit box(nullptr, withTime ? DBDateTimeEdit::Kind::DateTime : DBDateTimeEdit::Kind::Date);
        showActive(&box);
        QCOMPARE(QApplication::focusWidget(), &box);
        QTest::keyClicks(&box, typed);
        QCOMPARE(box.displayText(), display);
        QCOMPARE(box.isEmptyDate(), empty);
        // hasValidDate() must be true exactly in the rows that expect a value.
        QCOMPARE(box.hasValidDate(), value.isValid());
        QCOMPARE(box.value(), value);
    }

    // However the box gets to be typed into, the digits start at the first
    // place, except where the user put the cursor into a date already there
    // or left the window in the middle of typing.
    void dateBoxTypingStart_data()
    {
        // `arrival` selects how the box gets the focus, and `held` is the date set in it
        // beforehand. Where the text says so, typing goes on from the cursor: "2025" on the held
        // 2023-01-01 replaces only the year, giving 2025-01-01; after a window switch, "0512"
        // follows the "2024" typed earlier.
        QTest::addColumn<QString>("arrival");
        QTest::addColumn<QDate>("held");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("display");
        const QDate none;
        const QDate held(2023, 1, 1);
        QTest::newRow("focus set by the program") << "program" << none << "20240512" << "2024-05-12";
        QTest::newRow("program focus on a date") << "program" << held << "2025" << "2025-01-01";
        QTest::newRow("Tab into an empty box") << "tab" << none << "2024" << "2024-  -  ";
        QTest::newRow("Tab onto a date") << "tab" << held << "20250202" << "2025-02-02";
        QTest::newRow("click into the middle of an empty box") << "click middle" << none << "2024" << "2024-  -  ";
        QTest::newRow("click at the day of a date") << "click day" << held << "15" << "2023-01-15";
        QTest::newRow("cleared while focused") << "cleared" << none << "2024" << "2024-  -  ";
        // The box was typed into and then set to 1999-05-12 by code, so typing starts over at the
        // year: 2025-05-12.
        QTest::newRow("set while focused") << "set" << none << "2025" << "2025-05-12";
        QTest::newRow("back in the window after another") << "window switch" << none << "0512" << "2024-05-12";
    }
    void dateBoxTypingStart()
    {
        QFETCH(QString, arrival);
        QFETCH(QDate, held);
        QFETCH(QString, typed);
        QFETCH(QString, display);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *before = new QLineEdit(&window);
        auto *box = new DBDateTimeEdit(&window);
        layout->addWidget(before);
        layout->addWidget(box);
        // Gives the text enough width for pointBefore to find every place in it.
        box->setMinimumWidth(300);
        showActive(&window);
        box->setDate(held);

        if (arrival == "program") {
            focusOn(box);
        } else if (arrival == "tab") {
            focusOn(before);
            pressKey(Qt::Key_Tab);
        } else if (arrival.startsWith("click")) {
            // Place 8 is the tens digit of the day in "2023-01-01", and place 5 is the month in
            // the empty mask. In the empty box the click is still expected to leave typing at the
            // first place.
            const QPoint at = pointBefore(box, arrival == "click day" ? 8 : 5);
            QVERIFY(at.x() >= 0);
            QTest::mouseClick(box, Qt::LeftButton, {}, at);
        } else if (arrival == "cleared" || arrival == "set") {
            focusOn(box);
            QTest::keyClicks(box, QStringLiteral("1999"));
            if (arrival == "cleared")
                box->clearDate();
            else
                box->setDate(QDate(1999, 5, 12));
        } else if (arrival == "window switch") {
            focusOn(box);
            QTest::keyClicks(box, QStringLiteral("2024"));
            // Activating another window takes the focus from the box mid-typing; reactivating the
            // first window must give the focus back to the box.
            QWidget other;
            showActive(&other);
            QVERIFY(!box->hasFocus());
            other.close();
            QApplication::setActiveWindow(&window);
            QTRY_COMPARE(QApplication::focusWidget(), box);
        }
        // Each branch must end with the focus in the box before the digits are typed.
        QTRY_COMPARE(QApplication::focusWidget(), box);
        QTest::keyClicks(box, typed);
        QCOMPARE(box->displayText(), display);
    }

    // Emptying the box makes the field null at once. A year alone leaves it null; adding "0229"
    // makes the real leap day 2024-02-29. Clearing it again and posting stores NULL.
    void dateBoxStoresDateOrNull()
    {
        HouseRows rows;
        QVERIFY(rows.db.ok());
        HouseControls controls(&rows.source);
        showActive(&controls.window);
        DBDateTimeEdit *box = controls.date;
        focusOn(box);
        box->selectAll();
        pressKey(Qt::Key_Delete);
        QVERIFY(box->isEmptyDate());
        QVERIFY(rows.query.fieldByName("ddesign_date").isNull());
        QTest::keyClicks(box, QStringLiteral("2024"));
        QVERIFY(rows.query.fieldByName("ddesign_date").isNull()); // half a date is no date
        QTest::keyClicks(box, QStringLiteral("0229"));
        QCOMPARE(rows.query.fieldByName("ddesign_date").value(), QVariant(QDate(2024, 2, 29)));
        box->selectAll();
        pressKey(Qt::Key_Backspace);
        rows.query.post();
        QVERIFY(rows.stored("ddesign_date").isNull());
    }

    // The kind and the binding come in either order; the time is shown and
    // kept when only a digit of it changes.
    void dateTimeBoxShowsAndStoresTheTime_data()
    {
        // kindFirst decides whether setKind comes before or after the field and the source are
        // bound.
        QTest::addColumn<bool>("kindFirst");
        QTest::newRow("kind, then binding") << true;
        QTest::newRow("binding, then kind") << false;
    }
    void dateTimeBoxShowsAndStoresTheTime()
    {
        QFETCH(bool, kindFirst);
        Database db;
        QVERIFY(db.ok());
        // One note_book row with a time of day that the box must show to the second.
        db.execute(QStringLiteral("insert into note_book (cabstrcat, ddate) values ('回访', '2024-05-12 09:30:00')"));
        Query query;
        query.setConnection(db.module->ADOCon);
        OpenQuerySQL(&query, QStringLiteral("select * from note_book"), QString());
        DataSource source;
        source.setDataSet(&query);
        DBDateTimeEdit box;
        box.setMinimumWidth(300);
        if (kindFirst)
            box.setKind(DBDateTimeEdit::Kind::DateTime);
        box.setDataField(QStringLiteral("ddate"));
        box.setDataSource(&source);
        if (!kindFirst)
            box.setKind(DBDateTimeEdit::Kind::DateTime);
        // Checked before the box is shown, so binding alone must fill in the date and the time.
        QCOMPARE(box.displayText(), QStringLiteral("2024-05-12 09:30:00"));

        showActive(&box);
        // In "2024-05-12 09:30:00" place 14 is the first digit of the minutes, so typing "45"
        // makes 09:45:00, and post stores exactly that.
        const QPoint minutes = pointBefore(&box, 14);
        QVERIFY(minutes.x() >= 0);
        QTest::mouseClick(&box, Qt::LeftButton, {}, minutes);
        QTest::keyClicks(&box, QStringLiteral("45"));
        query.post();
        QCOMPARE(db.scalar(QStringLiteral("select ddate from note_book")).toDateTime(),
                 QDateTime(QDate(2024, 5, 12), QTime(9, 45)));
    }

    // The empty date box's calendar opens on today, and the date-time box's calendar opens on its
    // own date. Picking 2024-02-29 and pressing Return closes each calendar, which calendar() then
    // reports as null, and the date-time box keeps its 09:30.
    void calendarPicksADayAndKeepsTheTime()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *day = new DBDateTimeEdit(&window);
        auto *moment = new DBDateTimeEdit(&window, DBDateTimeEdit::Kind::DateTime);
        layout->addWidget(day);
        layout->addWidget(moment);
        showActive(&window);
        moment->setDateTime(QDateTime(QDate(2024, 1, 1), QTime(9, 30)));

        for (DBDateTimeEdit *box : {day, moment}) {
            QTest::mouseClick(box->dropButton(), Qt::LeftButton);
            QTRY_VERIFY(box->calendar() && box->calendar()->isVisible());
            QCalendarWidget *calendar = box->calendar();
            QCOMPARE(calendar->selectedDate(), box == day ? QDate::currentDate() : QDate(2024, 1, 1));
            calendar->setSelectedDate(QDate(2024, 2, 29));
            // Return goes to the calendar's day grid, the item view inside it, which accepts the
            // selected date.
            QTest::keyClick(calendar->findChild<QAbstractItemView *>(), Qt::Key_Return);
            QTRY_VERIFY(!box->calendar());
        }
        QCOMPARE(day->displayText(), QStringLiteral("2024-02-29"));
        QCOMPARE(moment->displayText(), QStringLiteral("2024-02-29 09:30:00"));
    }

    // Keys typed into the open calendar never make it show an impossible
    // date: characters change nothing, the keys of a calendar still work.
    void calendarIgnoresTypedCharacters()
    {
        // The box holds 2024-01-15 when its calendar opens with the focus inside it; the keys
        // below go to whichever widget in the calendar has the focus.
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *box = new DBDateTimeEdit(&window);
        layout->addWidget(box);
        showActive(&window);
        focusOn(box);
        QTest::keyClicks(box, QStringLiteral("20240115"));
        QTest::mouseClick(box->dropButton(), Qt::LeftButton);
        QTRY_VERIFY(box->calendar() && box->calendar()->isVisible());
        QCalendarWidget *calendar = box->calendar();
        QTRY_VERIFY(calendar->isAncestorOf(QApplication::focusWidget()));

        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("20261310"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("a-/ "));
        // Gives any delayed handling of those keys time to run before the checks.
        QTest::qWait(50);
        QCOMPARE(calendar->selectedDate(), QDate(2024, 1, 15));
        QStringList shownTexts;
        for (QLabel *label : calendar->findChildren<QLabel *>()) {
            if (label->isVisible())
                shownTexts << label->text();
        }
        // Every visible label inside the calendar must have empty text, or there must be none.
        QCOMPARE(shownTexts.join(u'|'), QString());

        // Right moves from the 15th to the 16th, and Down goes a week on, to the 23rd; Return then
        // closes the calendar and puts that day in the box.
        pressKey(Qt::Key_Right);
        pressKey(Qt::Key_Down);
        QCOMPARE(calendar->selectedDate(), QDate(2024, 1, 23));
        pressKey(Qt::Key_Return);
        QTRY_VERIFY(!box->calendar());
        QCOMPARE(box->displayText(), QStringLiteral("2024-01-23"));
    }

    void pastedTextGoesInAsOneLine_data()
    {
        // Each case in the table becomes one row per way of putting text in, named "box, what,
        // how", or "box, how" when `what` is empty.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        // A NUL character, which must take no place of the 8-character limit or of the date box's
        // mask.
        const QString nul(QChar(0));
        const QChar lineSeparator(QChar::LineSeparator), paragraphSeparator(QChar::ParagraphSeparator);
        // In the 8-character box "abc", NUL, "defgh" is nine characters, but the box shows all
        // eight letters. A break inside the text, whether \r\n, \r, \n, U+2028 or U+2029, or a tab
        // becomes one blank; breaks at the end, such as the \r\n after a spreadsheet cell, are
        // dropped.
        const struct
        {
            const char *box;
            const char *what; // beside the box in the row's name
            QString pasted;
            QString shown;
        } cases[] = {
            {"8-character box", "", "abc" + nul + "defgh", "abcdefgh"},
            {"date box", "", "2024-05" + nul + "-02", "2024-05-02"},
            {"one-line box", "", "城东新区\r\n5栋\r2单元\n3楼\t301", "城东新区 5栋 2单元 3楼 301"},
            {"drop-down line", "", "城东\r\n新区" + nul, "城东 新区"},
            {"one-line box", "Unicode line breaks", QStringLiteral("城东") + lineSeparator + "新区" + paragraphSeparator + "5栋",
             "城东 新区 5栋"},
            {"one-line box", "a spreadsheet cell", "王芳\r\n", "王芳"},
            {"drop-down line", "breaks at the end", "城东新区\n\r\n" + QString(lineSeparator), "城东新区"},
        };
        for (const auto &c : cases) {
            // Checks only the first character of `what`, so a case with empty `what` is named by
            // its box alone.
            const QString box = *c.what ? QStringLiteral("%1, %2").arg(c.box, c.what) : QString(c.box);
            // Seven cases times six ways make 42 rows.
            for (const char *how : {"Ctrl+V", "menu", "drop", "middle click", "Ctrl+Shift+Insert", "input method"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(box, how))) << c.box << how << c.pasted << c.shown;
        }
    }

    // However a text is put into a one-line box, a NUL in it takes no place
    // of the box's length limit or input mask, the line breaks that end it
    // are dropped, and each other line break or tab comes in as one blank.
    void pastedTextGoesInAsOneLine()
    {
        QFETCH(QString, box);
        QFETCH(QString, how);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        // "date box" and "drop-down line" get the program's own controls; any other name gets a
        // plain QLineEdit, limited to 8 characters only for "8-character box".
        QWidget *target = nullptr;
        if (box == "date box") {
            target = new DBDateTimeEdit(&window);
        } else if (box == "drop-down line") {
            target = new DBComboBox(&window);
        } else {
            auto *edit = new QLineEdit(&window);
            if (box == "8-character box")
                edit->setMaxLength(8);
            target = edit;
        }
        layout->addWidget(target);
        showActive(&window);
        focusOn(target);
        // The line edit the text ends up in; it is where the click point lies and whose text is
        // checked at the end.
        QLineEdit *line = typingLine(target);
        // Three pixels in from the left, halfway down: where the context menu, the drop and the
        // middle click take place.
        const QPoint at(3, line->height() / 2);
        if (how == "Ctrl+V") {
            pasteText(pasted);
        } else if (how == "middle click" || how == "Ctrl+Shift+Insert") {
            // Without a selection clipboard these two ways cannot be tried, so the row is skipped.
            if (!QApplication::clipboard()->supportsSelection())
                QSKIP("No selection to paste on this platform; the selection is pasted as Ctrl+V pastes.");
            // The clipboard holds another text, which the selection's paste must not take.
            QApplication::clipboard()->setText(QStringLiteral("剪贴板\r\n"));
            // Ctrl+Shift+Insert pastes the selection, which holds `pasted`, so the result shows
            // that the clipboard's other text was not taken.
            if (how == "middle click") {
                middleClickPaste(line, pasted, at);
            } else {
                QApplication::clipboard()->setText(pasted, QClipboard::Selection);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier);
            }
        } else if (how == "input method") {
            commitText(pasted);
        } else if (how == "menu") {
            QApplication::clipboard()->setText(pasted);
            // Opens the context menu with a synthetic right-click event and clicks the item whose
            // text begins with 粘贴, the paste item. The test fails if there is no such item.
            QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, line->mapToGlobal(at));
            QApplication::sendEvent(line, &rightClick);
            QMenu *menu = nullptr;
            QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
            const QList<QAction *> items = menu->actions();
            const auto paste = std::find_if(items.begin(), items.end(),
                                            [](QAction *a) { return a->text().startsWith(QStringLiteral("粘贴")); });
            QVERIFY(paste != items.end());
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(*paste).center());
            // The menu must be closed before the text is checked.
            QTRY_VERIFY(!QApplication::activePopupWidget());
        } else {
            // The enter event must be accepted, or the drop that follows would not be taken; both
            // carry `pasted` as plain text.
            QMimeData dragged;
            dragged.setText(pasted);
            QDragEnterEvent enter(at, Qt::CopyAction, &dragged, Qt::LeftButton, {});
            QApplication::sendEvent(line, &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, {});
            QApplication::sendEvent(line, &drop);
            QVERIFY(drop.isAccepted());
        }
        QCOMPARE(line->displayText(), shown);
        // The box holds what it shows: it shows a line break as a blank.
        QCOMPARE(line->text(), shown);
    }

    // One row for each of the two boxes, in the column "box".
    void typedLineBreakIsNoPartOfAOneLineBox_data() { addRowPerName("box", {"one-line box", "drop-down line"}); }

    // A keyboard layout or an input method may type U+2028 or U+2029 as a key
    // of its own: a line break put in alone, which a one-line box drops.
    void typedLineBreakIsNoPartOfAOneLineBox()
    {
        QFETCH(QString, box);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        // The cast gives both branches of the conditional the same pointer type.
        QWidget *target = box == "drop-down line" ? static_cast<QWidget *>(new DBComboBox(&window)) : new QLineEdit(&window);
        layout->addWidget(target);
        showActive(&window);
        focusOn(target);
        // Here the separators are typed as single keys and are dropped entirely, unlike a pasted
        // break inside the text, which becomes a blank; so the result has no blank.
        typeText(target, QStringLiteral("城东") + QChar(QChar::LineSeparator) + QStringLiteral("新区") + QChar(QChar::ParagraphSeparator));
        QCOMPARE(typingLine(target)->text(), QStringLiteral("城东新区"));
    }

    // Binding again with true makes every control read-only, with the button face colour as its
    // background. Then each control is typed into, clicked, or has its list or calendar opened;
    // all of this must leave the first house shown and the query still browsing.
    void viewOnlyControlsAreGreyAndChangeNothing()
    {
        HouseRows rows;
        QVERIFY(rows.db.ok());
        HouseControls controls(&rows.source);
        BindDataControls(&controls.window, &rows.source, true);
        showActive(&controls.window);

        const QColor buttonFace = QApplication::palette().color(QPalette::Button);
        for (QWidget *control : controls.window.findChildren<QWidget *>()) {
            if (auto *aware = dynamic_cast<DataAware *>(control)) {
                QVERIFY(aware->isReadOnly());
                QCOMPARE(control->palette().color(QPalette::Base), buttonFace);
            }
        }
        focusOn(controls.houseNo);
        typeText(controls.houseNo, QStringLiteral("x"));
        focusOn(controls.operatorBox);
        pressKey(Qt::Key_Down);
        controls.operatorBox->showPopup();
        // On a read-only drop-down line, showPopup() must not open the list.
        QVERIFY(!controls.operatorBox->view()->isVisible());
        clickBox(controls.hasKey);
        focusOn(controls.memo);
        typeText(controls.memo, QStringLiteral("x"));
        focusOn(controls.date);
        QTest::keyClicks(controls.date, QStringLiteral("1999"));
        QTest::mouseClick(controls.date->dropButton(), Qt::LeftButton);
        // Clicking the drop button of a read-only date box creates no calendar.
        QVERIFY(!controls.date->calendar());

        QCOMPARE(controls.shown(), FirstHouse);
        QCOMPARE(rows.query.state(), DataSetState::Browse);
    }

    // The timer is parented to the window and runs its function once, DelayMs after the window is
    // shown. It has not run right after show(); it runs no earlier than 5 ms short of DelayMs; it
    // does not run again in three further delays; and it leaves a child QTimer named "Timer1".
    void setupRunsOnce100msAfterShowing()
    {
        QWidget window;
        int runs = 0;
        new SetupTimer(&window, [&runs] { ++runs; });
        QElapsedTimer clock;
        clock.start();
        window.show();
        QCOMPARE(runs, 0); // the window is painted first
        QTRY_COMPARE(runs, 1);
        QVERIFY(clock.elapsed() >= SetupTimer::DelayMs - 5);
        QTest::qWait(3 * SetupTimer::DelayMs);
        QCOMPARE(runs, 1);
        QVERIFY(window.findChild<QTimer *>(QStringLiteral("Timer1")));
    }

    // An exception thrown by the setup function is shown as one message: its text is fixed, and
    // its detail is the exception's what(). The function is not run a second time.
    void failedSetupIsReportedAndNotRepeated()
    {
        QWidget window;
        int runs = 0;
        new SetupTimer(&window, [&runs] {
            ++runs;
            throw std::runtime_error("没有这个列表");
        });
        ModalAnswerer answerer;
        window.show();
        QTRY_COMPARE(answerer.count(), 1);
        QCOMPARE(answerer.last().text, QStringLiteral("操作没有完成。"));
        QCOMPARE(answerer.last().detail, QStringLiteral("没有这个列表"));
        QTest::qWait(3 * SetupTimer::DelayMs);
        QCOMPARE(runs, 1);
    }

    // Each EntryButtons value decides which of the register and save buttons the opened form
    // shows; Unchanged keeps both as the form laid them out.
    void openerShowsTheChosenEntryButton_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<bool>("registerShown");
        QTest::addColumn<bool>("saveShown");
        QTest::newRow("register") << int(EntryButtons::Register) << true << false;
        QTest::newRow("save") << int(EntryButtons::Save) << false << true;
        QTest::newRow("neither") << int(EntryButtons::Neither) << false << false;
        QTest::newRow("as designed") << int(EntryButtons::Unchanged) << true << true;
    }
    void openerShowsTheChosenEntryButton()
    {
        QFETCH(int, buttons);
        QFETCH(bool, registerShown);
        QFETCH(bool, saveShown);
        // The counters are reset for this row; `seen` is a QPointer, so it turns null when the
        // form is deleted.
        QWidget owner;
        EntryForm::created = 0;
        EntryForm::closings = 0;
        QPointer<EntryForm> seen;
        bool looked = false;
        whenShown([&](EntryForm &form) {
            seen = &form;
            looked = true;
            // Tag holds the 4 passed to the opener, the owner becomes the parent, and the title
            // comes from the initialiser run before showing.
            QCOMPARE(form.Tag, 4);
            QCOMPARE(form.parentWidget(), &owner);
            QVERIFY(form.isModal());
            QCOMPARE(form.windowTitle(), QStringLiteral("房屋信息"));
            QCOMPARE(form.Button1->isVisibleTo(&form), registerShown);
            QCOMPARE(form.Button3->isVisibleTo(&form), saveShown);
        });
        // Blocks in the modal run until whenShown's cancel closes the form. Afterwards one form
        // was created and closed once, F_entry is null again, and the form itself has been freed.
        const int result = ShowModalForm(F_entry, &owner, 4, EntryButtons(buttons),
                                         [](EntryForm &form) { form.setWindowTitle(QStringLiteral("房屋信息")); });
        QVERIFY(looked);
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(EntryForm::created, 1);
        QCOMPARE(EntryForm::closings, 1);
        QCOMPARE(F_entry, nullptr);
        QVERIFY(!seen); // freed as the modal run ended
    }

    // When F_entry already holds a form, the opener shows that form instead of creating another,
    // so created stays at the 1 counted for the form made here, and it still clears F_entry when
    // the run ends.
    void openerUsesTheWindowItsVariableHolds()
    {
        QWidget owner;
        EntryForm::created = 0;
        F_entry = new EntryForm(&owner);
        // Ties the variable to its form, so that when the form is destroyed the variable is set
        // back to null.
        F_entry->bindFormVariable(F_entry);
        EntryForm *existing = F_entry;
        EntryForm *shown = nullptr;
        whenShown([&](EntryForm &form) { shown = &form; });
        ShowModalForm(F_entry, &owner, 1, EntryButtons::Register);
        QCOMPARE(shown, existing);
        QCOMPARE(EntryForm::created, 1);
        QCOMPARE(F_entry, nullptr);
    }

    // Deleting a bound form directly also sets its variable back to null.
    void destroyedWindowClearsItsVariable()
    {
        F_entry = new EntryForm(nullptr);
        F_entry->bindFormVariable(F_entry);
        delete F_entry;
        QCOMPARE(F_entry, nullptr);
    }

    // A click on the flat button emits clicked once but leaves the focus in the edit; the button
    // keeps its text and has autoRaise turned on.
    void flatButtonClicksWithoutTakingFocus()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *edit = new QLineEdit(&window);
        auto *button = new FlatButton(QStringLiteral("打印"), &window);
        layout->addWidget(edit);
        layout->addWidget(button);
        QSignalSpy clicked(button, &QToolButton::clicked);
        showActive(&window);
        focusOn(edit);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(QApplication::focusWidget(), edit);
        QCOMPARE(button->text(), QStringLiteral("打印"));
        QVERIFY(button->autoRaise());
    }
};

// Runs the tests under the program's own Application class rather than a plain QApplication.
int main(int argc, char **argv)
{
    Application app(argc, argv);
    // Fixes text metrics at 96 DPI whatever the screen reports.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    WidgetsTest test;
    // Records the test's source folder for QTest's lookup of test data files.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_widgets.moc"
