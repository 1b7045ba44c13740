/*
 * Tests the to-do list window and its editor against a shared database: which rows the list shows
 * and in what order, the weekday column, the editor's checks on summary and planned time, storing,
 * editing, cancelling and deleting rows, and the red colour of overdue times. Before each test the
 * note_book table is emptied by init; the test inserts its rows with addToDo and opens the list
 * with openList. The editor opens modally, so what a user does in it goes into an EditorScript,
 * which runs once the editor is up and closes whatever the script leaves open. A ModalAnswerer
 * records the message boxes shown, which tests read through count and last.
 */
#include "platform/db/Query.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/DBDateTimeEdit.h"
#include "platform/widgets/DataControls.h"
#include "platform/widgets/FlatButton.h"
#include "support/AppTestMain.h"
#include "support/FormTestKit.h"
#include "support/ModalAnswerer.h"
#include "tools/NoteFields.h"
#include "tools/P_new_note_book.h"
#include "tools/P_note_book.h"
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QtTest>

namespace {
// Warning and question texts are compared character for character with the boxes the answerer
// records.
const QString SummaryMissing = QStringLiteral("待办事情摘要不能为空!");
const QString DateWrong = QStringLiteral("请输入正确的预计办事时间!");
const QString DeleteQuestion = QStringLiteral("是否真的要删除?");

void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Runs `script` on the to-do editor each time it opens modally; a window
// the script leaves open is closed and counted.
class EditorScript
{
public:
    // Called with the open editor; when left empty, the editor is only closed and counted.
    std::function<void(TF_new_note_book &)> script;
    // Tests use this count to tell whether a button closed the editor itself or left it for the
    // script's caller to close.
    int leftOpen = 0;

    explicit EditorScript(ModalAnswerer &answerer)
    {
        // The handler captures this, so an EditorScript must stay alive for as long as the
        // answerer can call it; in the tests both are locals of the same scope.
        answerer.setDialogHandler([this](QWidget *window) {
            auto *editor = qobject_cast<TF_new_note_book *>(window);
            // The "scripted" property keeps a repeated call for the same editor from running the
            // script twice.
            if (!editor || editor->property("scripted").toBool())
                return;
            editor->setProperty("scripted", true);
            // Queued with the editor as context, the script runs inside the editor's modal loop
            // once it is up, and is dropped if the editor is deleted first.
            QTimer::singleShot(0, editor, [this, editor] {
                if (script)
                    script(*editor);
                if (editor->isVisible()) {
                    ++leftOpen;
                    editor->close();
                }
            });
        });
    }
};

// A moment typed into the date box as the user would: a click into the box,
// what it holds selected and typed over; an invalid moment empties it.
void pickMoment(TF_new_note_book &editor, const QDateTime &planned)
{
    DBDateTimeEdit *box = editor.DBDateTimeEditEh2;
    QTest::mouseClick(box, Qt::LeftButton);
    // Ctrl+A selects what the box holds, so the digits typed next replace it whole.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    // The moment is typed as digits only, year first: a time of 09:00:00 ends in "090000". An
    // invalid moment presses Delete instead, leaving the box empty.
    if (planned.isValid())
        QTest::keyClicks(box, planned.toString(QStringLiteral("yyyyMMddhhmmss")));
    else
        QTest::keyClick(box, Qt::Key_Delete);
}

// What the user does in the editor: a summary typed, a moment picked.
void fillIn(TF_new_note_book &editor, const QString &summary, const QDateTime &planned)
{
    // Selecting first makes the typed summary replace the box's text rather than add to it.
    editor.DBEdit1->selectAll();
    formtest::typeText(editor.DBEdit1, summary);
    pickMoment(editor, planned);
}
} // namespace

class TestNotebook : public QObject
{
    Q_OBJECT

    std::unique_ptr<formtest::Database> m_db;

    void addToDo(const QString &summary, const QVariant &planned, bool remind = true)
    {
        // Summary goes to cabstrcat, planned time to ddate and the reminder flag to bis as 1 or 0.
        // Planned is a QVariant, so a bare date string or a null is stored as given.
        m_db->execute(QStringLiteral("insert into note_book (cabstrcat, ddate, bis) values (?, ?, ?)"),
                      {summary, planned, remind ? 1 : 0});
    }

    std::unique_ptr<TF_note_book> openList()
    {
        auto list = std::make_unique<TF_note_book>();
        // The unique_ptr owns the window, so delete-on-close is turned off; closing it must not
        // delete it from under the pointer.
        list->setAttribute(Qt::WA_DeleteOnClose, false);
        list->show();
        return list;
    }

    QStringList listedSummaries(TF_note_book &list)
    {
        QStringList summaries;
        // Summaries are read from the list's query in row order, not from the grid's text.
        const int column = list.ADOQry1->fieldIndex(QStringLiteral("cabstrcat"));
        for (int row = 0; row < list.ADOQry1->recordCount(); ++row)
            summaries << list.ADOQry1->valueAt(row, column).toString();
        return summaries;
    }

    // The font colour the list's painter gives a row's planned time.
    QColor plannedTimeColour(TF_note_book &list, int row)
    {
        // Paints the row's ddate cell into a scratch 200 by 20 image through the grid's own draw
        // handler and returns the font colour that handler chose.
        QImage image(200, 20, QImage::Format_ARGB32);
        QPainter painter(&image);
        const int column = list.DBGridEh1->columnOfField(QStringLiteral("ddate"));
        GridCellCanvas cell;
        cell.painter = &painter;
        cell.rect = QRect(0, 0, 200, 20);
        cell.row = row;
        cell.dataCol = column;
        cell.column = &list.DBGridEh1->column(column);
        list.DBGridEh1DrawColumnCell(cell);
        return cell.fontColor;
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<formtest::Database>();
        QVERIFY(m_db->ok());
    }

    void init()
    {
        // QtTest runs init before each test function, so each starts with no to-do rows;
        // editorChecks also calls it by hand between its two passes.
        m_db->execute(QStringLiteral("delete from note_book"));
    }

    void weekdayFollowsPlannedDay_data()
    {
        QTest::addColumn<QVariant>("planned");
        QTest::addColumn<QString>("weekday");
        // Planned times are stored as text: days from Sunday to Saturday, a date with no time, and
        // a null.
        QTest::newRow("Sunday") << QVariant(QStringLiteral("2026-12-13 09:00:00")) << QStringLiteral("日");
        QTest::newRow("Monday") << QVariant(QStringLiteral("2026-12-14 23:59:59")) << QStringLiteral("一");
        QTest::newRow("Wednesday") << QVariant(QStringLiteral("2026-12-16 00:00:00")) << QStringLiteral("三");
        QTest::newRow("Saturday") << QVariant(QStringLiteral("2026-12-19 12:00:00")) << QStringLiteral("六");
        QTest::newRow("stored as a bare date") << QVariant(QStringLiteral("2026-12-18")) << QStringLiteral("五");
        QTest::newRow("no date: day zero, a Saturday") << QVariant() << QStringLiteral("六");
    }

    void weekdayFollowsPlannedDay()
    {
        QFETCH(QVariant, planned);
        QFETCH(QString, weekday);
        addToDo(QStringLiteral("x"), planned);
        auto list = openList();
        QCOMPARE(list->ADOQry1->recordCount(), 1);
        // The weekday is a column of its own, titled and shown as a single character.
        const int column = list->DBGridEh1->columnOfField(QStringLiteral("cday_week"));
        QCOMPARE(list->DBGridEh1->column(column).title, QStringLiteral("星期"));
        QCOMPARE(list->DBGridEh1->cellText(0, column), weekday);
    }

    void listShowsRemindedItemsEarliestFirst()
    {
        addToDo(QStringLiteral("later"), QStringLiteral("2026-12-20 08:00:00"));
        // Stored with the reminder flag off, this row must not be listed.
        addToDo(QStringLiteral("done"), QStringLiteral("2026-12-01 08:00:00"), false);
        addToDo(QStringLiteral("earlier"), QStringLiteral("2026-12-10 08:00:00"));
        auto list = openList();
        // Rows are listed by planned time, earliest first, whatever their insertion order.
        QCOMPARE(listedSummaries(*list), (QStringList{QStringLiteral("earlier"), QStringLiteral("later")}));
        // The planned time shows as year-month-day hours:minutes:seconds.
        QCOMPARE(list->DBGridEh1->cellText(0, list->DBGridEh1->columnOfField(QStringLiteral("ddate"))),
                 QStringLiteral("2026-12-10 08:00:00"));
    }

    void editorChecks_data()
    {
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QDateTime>("planned");
        QTest::addColumn<QString>("warning"); // empty: stored
        // These two moments are one second apart: the later is accepted and the earlier refused.
        const QDateTime lastRefused(QDate(2000, 1, 1), QTime(23, 59, 59));
        const QDateTime firstAccepted(QDate(2000, 1, 2), QTime(0, 0));
        QTest::newRow("last moment of 2000-01-01") << QStringLiteral("a") << lastRefused << DateWrong;
        QTest::newRow("2000-01-02 00:00") << QStringLiteral("a") << firstAccepted << QString();
        QTest::newRow("no date") << QStringLiteral("a") << QDateTime() << DateWrong;
        // A blank summary with a refused date gets the summary warning, so the summary is checked
        // before the date.
        QTest::newRow("blank summary before the date") << QStringLiteral("   ") << lastRefused << SummaryMissing;
        // U+3000, the ideographic space, must count as a summary rather than be treated as blank
        // like ordinary spaces.
        QTest::newRow("full-width blank is a summary") << QStringLiteral("\u3000") << firstAccepted << QString();
    }

    void editorChecks()
    {
        QFETCH(QString, summary);
        QFETCH(QDateTime, planned);
        QFETCH(QString, warning);
        // Every row runs twice, once through New and once through Save; init empties the table
        // before each pass.
        for (const char *button : {"ButtonNew", "ButtonSave"}) {
            init();
            auto list = openList();
            ModalAnswerer answerer;
            EditorScript editor(answerer);
            QWidget *focusAfter = nullptr;
            editor.script = [&](TF_new_note_book &form) {
                fillIn(form, summary, planned);
                click(form.findChild<QPushButton *>(QString::fromLatin1(button)));
                focusAfter = form.focusWidget();
                if (warning.isEmpty())
                    return;
                // After a warning the editor stays open, with focus on the field that was refused.
                QCOMPARE(form.isVisible(), true);
                QCOMPARE(focusAfter, warning == SummaryMissing ? static_cast<QWidget *>(form.DBEdit1)
                                                               : static_cast<QWidget *>(form.DBDateTimeEditEh2));
            };
            // "保存" is offered when editing; a stored row is edited to try it.
            if (QByteArray(button) == "ButtonSave") {
                // Save is offered only when editing, so a row is stored and the list reopened; the
                // old list is deleted when replaced.
                addToDo(QStringLiteral("old"), QStringLiteral("2026-12-14 09:00:00"));
                list = openList();
                list->DBGridEh1DblClick();
            } else {
                click(list->frSpeedButton1);
            }
            QCOMPARE(answerer.last().text, warning);
            // New keeps the editor open for the next row, so the script leaves it open once. Save
            // closes it when the row is stored, and a warning keeps it open whichever button was
            // used.
            QCOMPARE(editor.leftOpen, QByteArray(button) == "ButtonNew" || !warning.isEmpty() ? 1 : 0);
            const QVariant stored = m_db->scalar(QStringLiteral("select ddate from note_book where cabstrcat=?"), {summary});
            // A row with the typed summary exists only when no warning was shown, and then holds
            // exactly the typed moment.
            QCOMPARE(stored.isValid(), warning.isEmpty());
            if (warning.isEmpty())
                QCOMPARE(stored.toDateTime(), planned);
            // Whatever the outcome, the list's query must end in Browse, with no insert or edit
            // pending.
            QCOMPARE(list->ADOQry1->state(), DataSetState::Browse);
        }
    }

    void newStoresEachAndDropsTheLastBlankRow()
    {
        auto list = openList();
        ModalAnswerer answerer;
        EditorScript editor(answerer);
        QStringList weekdaysOfBlankRows;
        QString caption;
        bool saveHidden = false;
        editor.script = [&](TF_new_note_book &form) {
            caption = form.windowTitle();
            saveHidden = form.ButtonSave->isHidden() && !form.ButtonNew->isHidden();
            // Three rounds: read the blank row's weekday, check that the reminder box starts
            // ticked, fill the row, press New, and check that focus is back on the summary.
            for (int n = 1; n <= 3; ++n) {
                weekdaysOfBlankRows << form.DBEdit2->text();
                QVERIFY(form.DBCheckBox1->isChecked());
                fillIn(form, QStringLiteral("item %1").arg(n), QDateTime(QDate(2026, 12, 13 + n), QTime(9, 0)));
                click(form.ButtonNew);
                QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(form.DBEdit1));
            }
            // A Sunday moment picked in a fourth, unsaved row changes the weekday box at once,
            // before anything is stored.
            pickMoment(form, QDateTime(QDate(2026, 12, 13), QTime(8, 0)));
            QCOMPARE(form.DBEdit2->text(), QStringLiteral("日")); // follows the date as it is entered
            // Cancel drops the unfinished fourth row, so only the three rows saved with New are
            // stored.
            click(form.ButtonCancel);
        };
        click(list->frSpeedButton1);
        QCOMPARE(caption, QStringLiteral("新增待办提醒事情"));
        QVERIFY(saveHidden);
        // A blank row has no date and shows Saturday, the weekday of day zero.
        QCOMPARE(weekdaysOfBlankRows, QStringList(3, QStringLiteral("六")));
        QCOMPARE(editor.leftOpen, 0);
        QCOMPARE(m_db->count(QStringLiteral("note_book")), 3);
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from note_book where bis=1")).toInt(), 3);
        QCOMPARE(listedSummaries(*list),
                 (QStringList{QStringLiteral("item 1"), QStringLiteral("item 2"), QStringLiteral("item 3")}));
        QCOMPARE(list->ADOQry1->state(), DataSetState::Browse);
    }

    void clearedFlagStaysListedUntilReopened()
    {
        addToDo(QStringLiteral("call back"), QStringLiteral("2026-12-14 09:00:00"));
        auto list = openList();
        ModalAnswerer answerer;
        EditorScript editor(answerer);
        QString caption;
        editor.script = [&](TF_new_note_book &form) {
            caption = form.windowTitle();
            QVERIFY(form.ButtonNew->isHidden() && !form.ButtonSave->isHidden());
            QCOMPARE(form.DBEdit1->text(), QStringLiteral("call back"));
            QCOMPARE(form.DBEdit2->text(), QStringLiteral("一"));
            // Unticking the reminder and saving stores bis as 0.
            form.DBCheckBox1->click();
            click(form.ButtonSave);
        };
        click(list->frTBButton1);
        QCOMPARE(caption, QStringLiteral("修改待办提醒事情"));
        QCOMPARE(m_db->scalar(QStringLiteral("select bis from note_book")).toInt(), 0);
        // The open list keeps the cleared row; only a freshly opened list leaves it out.
        QCOMPARE(listedSummaries(*list), QStringList{QStringLiteral("call back")});
        QCOMPARE(listedSummaries(*openList()), QStringList());
    }

    void editKeepsThePlannedTime()
    {
        addToDo(QStringLiteral("call back"), QStringLiteral("2026-12-14 20:00:00"));
        auto list = openList();
        ModalAnswerer answerer;
        EditorScript editor(answerer);
        QString shown;
        editor.script = [&](TF_new_note_book &form) {
            // The date box must show the stored moment, time of day included.
            shown = form.DBDateTimeEditEh2->displayText();
            // From the summary on to the date, and only the day typed over.
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(form.DBEdit1));
            QTest::keyClick(form.DBEdit1, Qt::Key_Tab);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(form.DBDateTimeEditEh2));
            // Only eight digits, the date, are typed over; the time of day stays as stored, so the
            // saved moment is the next day at 20:00.
            QTest::keyClicks(form.DBDateTimeEditEh2, QStringLiteral("20261215"));
            click(form.ButtonSave);
        };
        click(list->frTBButton1);
        QCOMPARE(shown, QStringLiteral("2026-12-14 20:00:00"));
        QCOMPARE(editor.leftOpen, 0);
        QCOMPARE(m_db->scalar(QStringLiteral("select ddate from note_book")).toDateTime(),
                 QDateTime(QDate(2026, 12, 15), QTime(20, 0)));
    }

    // A summary stored with a line break (before boxes kept to one line)
    // stands on one line in the editor's one-line box: copied whole, it is
    // the line the box shows.
    void storedSummaryStandsOnOneLine()
    {
        addToDo(QStringLiteral("第一行\n第二行"), QStringLiteral("2026-12-14 20:00:00"));
        auto list = openList();
        ModalAnswerer answerer;
        EditorScript editor(answerer);
        QString shown;
        editor.script = [&](TF_new_note_book &form) {
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(form.DBEdit1));
            shown = form.DBEdit1->displayText();
            // Ctrl+A then Ctrl+C copies the whole summary as the box holds it.
            QTest::keyClick(form.DBEdit1, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(form.DBEdit1, Qt::Key_C, Qt::ControlModifier);
            click(form.ButtonCancel);
        };
        // The clipboard is emptied first so text left there before cannot match by chance.
        QApplication::clipboard()->clear();
        click(list->frTBButton1);
        // The stored line break shows as a space.
        QCOMPARE(shown, QStringLiteral("第一行 第二行"));
        QCOMPARE(QApplication::clipboard()->text(), shown);
    }

    void cancelledEditLeavesRowAsItWas()
    {
        addToDo(QStringLiteral("keep"), QStringLiteral("2026-12-14 09:00:00"));
        auto list = openList();
        ModalAnswerer answerer;
        EditorScript editor(answerer);
        editor.script = [&](TF_new_note_book &form) {
            fillIn(form, QStringLiteral("changed"), QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
            // Escape from whatever box has focus cancels the edit; the editor closes itself, so
            // leftOpen stays 0.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        };
        list->DBGridEh1DblClick();
        QCOMPARE(editor.leftOpen, 0);
        QCOMPARE(m_db->scalar(QStringLiteral("select cabstrcat from note_book")).toString(), QStringLiteral("keep"));
        QCOMPARE(listedSummaries(*list), QStringList{QStringLiteral("keep")});
        QCOMPARE(list->ADOQry1->state(), DataSetState::Browse);
    }

    void refusedRowKeepsEditorOpen()
    {
        auto list = openList();
        ModalAnswerer answerer;
        EditorScript editor(answerer);
        bool stillOpen = false;
        DataSetState pending = DataSetState::Browse;
        editor.script = [&](TF_new_note_book &form) {
            fillIn(form, QStringLiteral("a"), QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
            // A detail longer than the column takes is refused by the data layer.
            list->ADOQry1->fieldByName(QStringLiteral("cdetail")).setValue(QString(245, QLatin1Char('x')));
            click(form.ButtonNew);
            stillOpen = form.isVisible();
            // After the refusal the query is still in Insert, holding the new row.
            pending = list->ADOQry1->state();
        };
        click(list->frSpeedButton1);
        QVERIFY(stillOpen);
        QCOMPARE(pending, DataSetState::Insert);
        QCOMPARE(answerer.count(), 1); // the error box
        QCOMPARE(m_db->count(QStringLiteral("note_book")), 0);
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<int>("left");
        // Only OK deletes; Cancel and Escape keep the row in both the table and the open list.
        QTest::newRow("OK deletes") << QMessageBox::Ok << 0;
        QTest::newRow("Cancel keeps") << QMessageBox::Cancel << 1;
        QTest::newRow("Esc keeps") << QMessageBox::Escape << 1;
    }

    void deleteAsksFirst()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(int, left);
        addToDo(QStringLiteral("x"), QStringLiteral("2026-12-14 09:00:00"));
        auto list = openList();
        ModalAnswerer answerer(answer);
        click(list->frSpeedButton2);
        QCOMPARE(answerer.last().text, DeleteQuestion);
        QCOMPARE(m_db->count(QStringLiteral("note_book")), left);
        QCOMPARE(list->ADOQry1->recordCount(), left);
    }

    void emptyListIgnoresEditAndDelete()
    {
        auto list = openList();
        ModalAnswerer answerer;
        EditorScript editor(answerer);
        // On an empty list, delete, edit and double-click must show no box and open no editor.
        click(list->frSpeedButton2);
        click(list->frTBButton1);
        list->DBGridEh1DblClick();
        QCOMPARE(answerer.count(), 0);
        QCOMPARE(editor.leftOpen, 0);
        QCOMPARE(list->ADOQry1->state(), DataSetState::Browse);
    }

    void overdueTimeIsRed()
    {
        const QDateTime now = QDateTime::currentDateTime();
        // Rows one minute past and one hour ahead, stored as text, so the past row is listed
        // first.
        addToDo(QStringLiteral("passed"), now.addSecs(-60).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        addToDo(QStringLiteral("coming"), now.addSecs(3600).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        auto list = openList();
        QCOMPARE(listedSummaries(*list), (QStringList{QStringLiteral("passed"), QStringLiteral("coming")}));
        // The overdue row's time is painted red and the coming one black.
        QCOMPARE(plannedTimeColour(*list, 0), QColor(Qt::red));
        QCOMPARE(plannedTimeColour(*list, 1), QColor(Qt::black));
        // Cleared in the open list: painted as any other cell.
        list->ADOQry1->first();
        list->ADOQry1->edit();
        list->ADOQry1->fieldByName(QStringLiteral("bis")).setValue(false);
        list->ADOQry1->post();
        QCOMPARE(plannedTimeColour(*list, 0), QColor(Qt::black));
    }

    void screenshots()
    {
        addToDo(QStringLiteral("回访王先生"), QStringLiteral("2026-12-01 09:30:00"));
        addToDo(QStringLiteral("签约准备"), QStringLiteral("2030-01-06 14:00:00"));
        auto list = openList();
        // Pictures go to the system's temporary folder; the editor's picture is taken inside the
        // script, while the editor is open.
        const QString dir = QDir::tempPath();
        QVERIFY(list->grab().save(dir + QStringLiteral("/note_book.png")));
        ModalAnswerer answerer;
        EditorScript editor(answerer);
        editor.script = [&](TF_new_note_book &form) {
            QVERIFY(form.grab().save(dir + QStringLiteral("/new_note_book.png")));
        };
        list->DBGridEh1DblClick();
    }
};

DAIJI_TEST_MAIN(TestNotebook)
#include "tst_notebook.moc"
