/*
 * Runs a Qt Test suite over the shell's form routines: string trimming, the system message and
 * confirm boxes, key handling on key-preview forms, the empty-field and date checks that raise
 * SilentAbort, OpenQuerySQL and LoadDictCombo against a test database, and the Chinese text of
 * Qt's own dialogs. KeyForm gives each test a form whose keys pass through HandleFormKey, filled
 * with named controls and driven with showActive, focusOn and pressKey from the test kit.
 * ModalAnswerer records and answers each modal box that comes up, so a test can count them and
 * check caption, text and icon. Database-backed tests open a Database fixture and use its data
 * module's connection and temporary query.
 */
#include "platform/app/Application.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/DBDateTimeEdit.h"
#include "platform/widgets/DataControls.h"
#include "platform/widgets/FlatButton.h"
#include "platform/widgets/FormBase.h"
#include "shell/P_DataModule.h"
#include "shell/P_SystemModal.h"
#include "support/FormTestKit.h"
#include "support/ModalAnswerer.h"
#include <QCalendarWidget>
#include <QLabel>
#include <QToolButton>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

using namespace formtest;

namespace {
// A form as the entry forms and dialogs make it: key preview on, every key
// through HandleFormKey.
class KeyForm : public FormBase
{
public:
    // With keyPreview false the form's controls keep their own keys, which
    // withoutKeyPreviewKeysStayWithTheControls relies on; the layout is made once here so that add
    // can always append to layout().
    explicit KeyForm(bool keyPreview = true)
    {
        // Each test makes the form on the stack and Escape can close it, so deleting on close
        // would destroy a stack object.
        setAttribute(Qt::WA_DeleteOnClose, false); // the test owns it
        setKeyPreview(keyPreview);
        // The layout is parented to the form, which owns it, and it becomes the form's layout(),
        // the one add uses.
        new QVBoxLayout(this);
    }
    // Creates a control parented to the form and names it so findChild and focus checks can find
    // it by name; since controls join the focus chain in creation order, the order of add calls
    // sets the order that Enter, Up and Down move through.
    template <class Control>
    Control *add(const QString &name)
    {
        auto *control = new Control(this);
        control->setObjectName(name);
        layout()->addWidget(control);
        return control;
    }

protected:
    // Every key the preview sees is handed to HandleFormKey together with the form; the key is
    // passed by reference, so the handler can change it before the control gets it.
    void FormKeyDown(int &key) override { HandleFormKey(this, key); }
};

// Collects the item texts in index order so a test can compare the whole list in one QCOMPARE; an
// empty combo gives an empty list.
QStringList itemsOf(const QComboBox &combo)
{
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items;
}
} // namespace

class FormRoutinesTest : public QObject
{
    Q_OBJECT

private slots:
    // Trim strips ASCII blanks, tabs, line breaks and other control characters from both ends
    // only, keeping the inner blank; the full-width space U+3000 and the no-break space U+00A0 are
    // kept, and a text of blanks alone becomes empty.
    void trimRemovesControlCharactersAndBlanksOnly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trimmed");
        QTest::newRow("blanks") << QStringLiteral("  张明  ") << QStringLiteral("张明");
        QTest::newRow("tabs, line breaks, control characters")
            << QStringLiteral("\t\r\n\x01张 明\x1f\n") << QStringLiteral("张 明");
        QTest::newRow("full-width blanks stay") << QStringLiteral("　张明　") << QStringLiteral("　张明　");
        QTest::newRow("blanks only") << QStringLiteral(" \t ") << QString();
        QTest::newRow("no-break space stays") << QStringLiteral("\u00a0a\u00a0") << QStringLiteral("\u00a0a\u00a0");
    }
    void trimRemovesControlCharactersAndBlanksOnly()
    {
        QFETCH(QString, text);
        QFETCH(QString, trimmed);
        QCOMPARE(Trim(text), trimmed);
    }

    // Kinds 1, 2 and 3 each show a box with their own caption and icon; kinds 0 and 4 show
    // nothing, marked here by icon -1.
    void showSysMessageKinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("icon");
        QTest::newRow("1 warning") << 1 << QStringLiteral("系统警告") << int(QMessageBox::Warning);
        QTest::newRow("2 information") << 2 << QStringLiteral("系统信息") << int(QMessageBox::Information);
        QTest::newRow("3 error") << 3 << QStringLiteral("错误") << int(QMessageBox::Critical);
        QTest::newRow("0 nothing") << 0 << QString() << -1;
        QTest::newRow("4 nothing") << 4 << QString() << -1;
    }
    void showSysMessageKinds()
    {
        QFETCH(int, kind);
        QFETCH(QString, caption);
        QFETCH(int, icon);
        ModalAnswerer answerer;
        ShowSysMessage(kind, QStringLiteral("房号不能为空!"));
        // A box that never comes cannot be waited for, so the test waits a fixed time and then
        // checks that nothing was answered.
        if (icon < 0) {
            QTest::qWait(60); // a box would have been answered by now
            QCOMPARE(answerer.count(), 0);
            return;
        }
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(answerer.last().caption, caption);
        QCOMPARE(answerer.last().text, QStringLiteral("房号不能为空!"));
        QCOMPARE(int(answerer.last().icon), icon);
    }

    // ConfirmBox returns 1 only for OK; Cancel, Escape and closing the box without a button all
    // give 2.
    void confirmBoxAnswers_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("result");
        QTest::newRow("OK") << int(QMessageBox::Ok) << 1;
        QTest::newRow("Cancel") << int(QMessageBox::Cancel) << 2;
        QTest::newRow("Esc") << int(QMessageBox::Escape) << 2;
        QTest::newRow("close box") << int(QMessageBox::NoButton) << 2;
    }
    void confirmBoxAnswers()
    {
        QFETCH(int, button);
        QFETCH(int, result);
        // The answerer presses the given button on the box ConfirmBox raises.
        ModalAnswerer answerer{QMessageBox::StandardButton(button)};
        QCOMPARE(ConfirmBox(QStringLiteral("是否真的要删除?")), result);
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(answerer.last().caption, QStringLiteral("系统信息"));
        QCOMPARE(answerer.last().icon, QMessageBox::Information);
    }

    // The focus order is Edit1, ComboBox1, Edit3; Enter, keypad Enter and Down move forward, Up
    // moves back, the ends wrap around, and Shift or Ctrl does not change the direction.
    void keysMoveFocusWithWrapAround_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("to");
        QTest::newRow("Enter to next") << "Edit1" << int(Qt::Key_Return) << 0 << "ComboBox1";
        QTest::newRow("keypad Enter to next") << "Edit1" << int(Qt::Key_Enter) << 0 << "ComboBox1";
        QTest::newRow("Down to next") << "ComboBox1" << int(Qt::Key_Down) << 0 << "Edit3";
        QTest::newRow("Up to previous") << "Edit3" << int(Qt::Key_Up) << 0 << "ComboBox1";
        QTest::newRow("Enter on last wraps to first") << "Edit3" << int(Qt::Key_Return) << 0 << "Edit1";
        QTest::newRow("Down on last wraps to first") << "Edit3" << int(Qt::Key_Down) << 0 << "Edit1";
        QTest::newRow("Up on first wraps to last") << "Edit1" << int(Qt::Key_Up) << 0 << "Edit3";
        QTest::newRow("Shift+Enter still forward") << "Edit1" << int(Qt::Key_Return) << int(Qt::ShiftModifier) << "ComboBox1";
        QTest::newRow("Ctrl+Up still back") << "ComboBox1" << int(Qt::Key_Up) << int(Qt::ControlModifier) << "Edit1";
    }
    void keysMoveFocusWithWrapAround()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, to);
        KeyForm form;
        form.add<QLineEdit>("Edit1");
        auto *combo = form.add<DBComboBox>("ComboBox1");
        combo->addItems({QStringLiteral("男"), QStringLiteral("女")});
        combo->setCurrentIndex(0);
        form.add<QLineEdit>("Edit3");
        // Because the flat button takes no focus, Edit3 counts as the last control, so moving on
        // from it wraps to Edit1.
        form.add<FlatButton>("frTBButton1")->setText(QStringLiteral("打印")); // not a tab stop
        showActive(&form);
        focusOn(form.findChild<QWidget *>(from));

        pressKey(key, Qt::KeyboardModifiers(modifiers));
        // QTRY_COMPARE allows for the focus change being delivered after pressKey returns.
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), to);
        // The combo keeping item 0 shows that HandleFormKey took Up and Down before the combo
        // could step its selection.
        QCOMPARE(combo->currentIndex(), 0); // the drop-down never saw the arrow
        QVERIFY(form.isVisible());
    }

    // Both F4 and Alt+Down must open the calendar, like the keys that open a drop-down list.
    void dropDownKeysOpenTheCalendar_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("F4") << int(Qt::Key_F4) << 0;
        QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier);
    }

    // The date box opens its calendar from the keyboard as a drop-down opens
    // its list, past the form's key handling, which keeps plain Down for
    // moving on. In the calendar the arrows move the day, Enter picks it and
    // Esc closes it leaving the box and the form as they were.
    void dropDownKeysOpenTheCalendar()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        KeyForm form;
        auto *box = form.add<DBDateTimeEdit>("DBDateTimeEditEh1");
        form.add<QLineEdit>("Edit2");
        showActive(&form);
        focusOn(box);
        // Typing the digits 20240115 fills the box as 2024-01-15, the day the calendar starts on
        // below.
        QTest::keyClicks(box, QStringLiteral("20240115"));
        const auto openCalendar = [&] {
            pressKey(key, Qt::KeyboardModifiers(modifiers));
            // The calendar counts as open once it exists and holds the focus widget.
            QTRY_VERIFY(box->calendar() && box->calendar()->isAncestorOf(QApplication::focusWidget()));
        };

        // Worked: from the 15th, Right moves to the 16th and Down a week on to the 23rd, and
        // Return picks it, so the box shows 2024-01-23.
        openCalendar();
        pressKey(Qt::Key_Right);
        pressKey(Qt::Key_Down);
        pressKey(Qt::Key_Return);
        QTRY_VERIFY(!box->calendar());
        QCOMPARE(box->displayText(), QStringLiteral("2024-01-23"));
        expectFocus(box);

        // Left would move to the 22nd, but Escape discards it, so the box still shows the 23rd and
        // the form stays open.
        openCalendar();
        pressKey(Qt::Key_Left);
        pressKey(Qt::Key_Escape);
        QTRY_VERIFY(!box->calendar());
        QCOMPARE(box->displayText(), QStringLiteral("2024-01-23"));
        expectFocus(box);
        QVERIFY(form.isVisible());

        // With the calendar closed, plain Down moves focus to Edit2 and does not open the
        // calendar.
        pressKey(Qt::Key_Down);
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Edit2"));
        QVERIFY(!box->calendar());
        QCOMPARE(box->dropButton()->toolTip(), QStringLiteral("选择日期（F4 或 Alt+↓）"));
        QCOMPARE(box->dropButton()->accessibleName(), QStringLiteral("选择日期"));
    }

    // A memo and a grid keep Enter, the arrows and Escape for themselves, so none of them moves
    // focus or closes the form.
    void memoAndGridKeepTheirKeys()
    {
        Database db;
        QVERIFY(db.ok());
        Query rows;
        rows.setConnection(db.module->ADOCon);
        // The value fills the ? mark; the grid step below needs at least three rows of this list
        // in the test data.
        OpenQuerySQL(&rows, QStringLiteral("select * from data_dict where cfield_name=?"), QString(),
                     {QStringLiteral("业务员")});
        QVERIFY(rows.recordCount() >= 3);
        DataSource source;
        source.setDataSet(&rows);

        KeyForm form;
        form.add<QLineEdit>("Edit1");
        auto *memo = form.add<DBMemo>("DBMemo1");
        auto *grid = form.add<DataGrid>("DBGridEh1");
        grid->setColumns({GridColumn(QStringLiteral("cfield_value"), QStringLiteral("列表内容"))});
        grid->setDataSource(&source);
        showActive(&form);

        focusOn(memo);
        typeText(memo, QStringLiteral("第一行"));
        // Return inserts a line break in the memo instead of moving on, and the Escape after the
        // second line neither clears the memo nor closes the form.
        pressKey(Qt::Key_Return);
        typeText(memo, QStringLiteral("第二行"));
        pressKey(Qt::Key_Escape);
        QCOMPARE(memo->toPlainText(), QStringLiteral("第一行\n第二行"));
        QCOMPARE(QApplication::focusWidget(), memo);

        focusOn(grid);
        // Worked: from record 1, Down, Down, Up ends on record 2, which shows that the grid and
        // not the form handled the arrows.
        pressKey(Qt::Key_Down);
        pressKey(Qt::Key_Down);
        pressKey(Qt::Key_Up);
        pressKey(Qt::Key_Escape);
        QCOMPARE(rows.recNo(), 2);
        // The wait gives any posted focus change or close time to happen before focus and
        // visibility are checked.
        QTest::qWait(20);
        QCOMPARE(QApplication::focusWidget(), grid);
        QVERIFY(form.isVisible());
    }

    // From any control but a memo or a grid, Escape closes the form, so finished is emitted
    // exactly once and the form is hidden.
    void escapeClosesFromAnyOtherControl()
    {
        KeyForm form;
        form.add<QLineEdit>("Edit1");
        auto *combo = form.add<DBComboBox>("ComboBox1");
        showActive(&form);
        focusOn(combo);
        QSignalSpy finished(&form, &QDialog::finished);
        pressKey(Qt::Key_Escape);
        QCOMPARE(finished.count(), 1);
        QVERIFY(!form.isVisible());
    }

    // Enter on the edit moves focus to the OK button without clicking it; Enter on the focused
    // button clicks it once and leaves the focus on it.
    void focusedButtonTakesEnterAsClick()
    {
        KeyForm form;
        form.add<QLineEdit>("EditPass");
        auto *ok = form.add<QPushButton>("ButtonOk");
        form.add<QPushButton>("ButtonCancel");
        QSignalSpy clicked(ok, &QPushButton::clicked);
        showActive(&form);
        focusOn(form.findChild<QWidget *>("EditPass"));
        pressKey(Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), ok);
        QCOMPARE(clicked.count(), 0);
        pressKey(Qt::Key_Return);
        QCOMPARE(clicked.count(), 1);
        QTest::qWait(20);
        QCOMPARE(QApplication::focusWidget(), ok);
    }

    // Without key preview HandleFormKey never runs, so Enter neither moves focus nor does Escape
    // close the form.
    void withoutKeyPreviewKeysStayWithTheControls()
    {
        KeyForm form(false);
        auto *edit = form.add<QLineEdit>("Edit1");
        form.add<QLineEdit>("Edit2");
        showActive(&form);
        focusOn(edit);
        pressKey(Qt::Key_Return);
        pressKey(Qt::Key_Escape);
        QTest::qWait(20);
        QCOMPARE(QApplication::focusWidget(), edit);
        QVERIFY(form.isVisible());
    }

    // The checks judge emptiness as Trim does: blanks, tabs and line breaks alone fail, full-width
    // blanks pass, and text between blanks passes.
    void emptyChecksWarnFocusAndAbort_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("passes");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("blanks only") << QStringLiteral("   ") << false;
        QTest::newRow("tabs and line breaks") << QStringLiteral("\t\r\n") << false;
        QTest::newRow("full-width blanks") << QStringLiteral("　　") << true;
        QTest::newRow("text between blanks") << QStringLiteral("  101 ") << true;
    }
    void emptyChecksWarnFocusAndAbort()
    {
        QFETCH(QString, text);
        QFETCH(bool, passes);
        KeyForm form;
        auto *other = form.add<QLineEdit>("Edit1");
        auto *edit = form.add<DBEdit>("DBEdit5");
        auto *combo = form.add<DBComboBox>("DBComboBox2");
        showActive(&form);
        edit->setText(text);
        combo->setEditText(text);

        // Pairing each control with its check lets both checks go through the same assertions;
        // both take the control as a plain QWidget pointer.
        const std::pair<QWidget *, void (*)(QWidget *, const QString &)> checks[] = {
            {edit, CheckEmptyEdit}, {combo, CheckEmptyCombo}};
        for (const auto &[control, check] : checks) {
            // Focus is moved away before each check, so expectFocus afterwards shows that a
            // failing check put the focus back on its control.
            focusOn(other);
            ModalAnswerer answerer;
            if (passes) {
                check(control, QStringLiteral("房号不能为空!"));
                QCOMPARE(answerer.count(), 0);
                continue;
            }
            // A failing check shows the warning box first and then throws SilentAbort, so the
            // caller stops at the check.
            QVERIFY_THROWS_EXCEPTION(SilentAbort, check(control, QStringLiteral("房号不能为空!")));
            QCOMPARE(answerer.count(), 1);
            QCOMPARE(answerer.last().caption, QStringLiteral("系统警告"));
            QCOMPARE(answerer.last().text, QStringLiteral("房号不能为空!"));
            QCOMPARE(answerer.last().icon, QMessageBox::Warning);
            expectFocus(control);
        }
    }

    // Mode 1 needs a full valid date; mode 2 lets the box stay empty but rejects a partial or
    // invalid date; modes 0 and 3 check nothing; 2024-02-29 is valid in a leap year, while
    // 2024-02-30 and month 13 are not.
    void dateCheckByMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString empty = QStringLiteral("日期不能为空!");
        const QString wrong = QStringLiteral("请输入正确的日期!");
        QTest::newRow("1 empty") << 1 << QString() << empty;
        QTest::newRow("1 year only") << 1 << QStringLiteral("2024") << wrong;
        QTest::newRow("1 day half typed") << 1 << QStringLiteral("2024051") << wrong;
        QTest::newRow("1 month 13") << 1 << QStringLiteral("20241301") << wrong;
        QTest::newRow("1 February 30") << 1 << QStringLiteral("20240230") << wrong;
        QTest::newRow("1 leap day") << 1 << QStringLiteral("20240229") << QString();
        QTest::newRow("2 empty") << 2 << QString() << QString();
        QTest::newRow("2 year only") << 2 << QStringLiteral("2024") << wrong;
        QTest::newRow("2 month 13") << 2 << QStringLiteral("20241301") << wrong;
        QTest::newRow("2 valid") << 2 << QStringLiteral("20240512") << QString();
        QTest::newRow("0 checks nothing") << 0 << QStringLiteral("2024") << QString();
        QTest::newRow("3 checks nothing") << 3 << QString() << QString();
    }
    void dateCheckByMode()
    {
        QFETCH(int, mode);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        KeyForm form;
        auto *other = form.add<QLineEdit>("Edit1");
        auto *box = form.add<DBDateTimeEdit>("DBDateTimeEditEh1");
        showActive(&form);
        focusOn(box);
        // The digits are typed into the box, then focus leaves it, as when the user moves on
        // before saving.
        QTest::keyClicks(box, typed);
        focusOn(other);

        ModalAnswerer answerer;
        if (message.isEmpty()) {
            CheckDateInput(box, mode);
            QCOMPARE(answerer.count(), 0);
            return;
        }
        QVERIFY_THROWS_EXCEPTION(SilentAbort, CheckDateInput(box, mode));
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(answerer.last().caption, QStringLiteral("系统警告"));
        QCOMPARE(answerer.last().text, message);
        expectFocus(box);
    }

    // A SilentAbort thrown inside a slot ends only that handler: the scope guard still runs during
    // unwinding, the rest of the slot is skipped, exactly one box is shown, and the form stays
    // open.
    void silentAbortEndsHandlerWithoutFurtherBox()
    {
        KeyForm form;
        auto *edit = form.add<DBEdit>("DBEdit5");
        auto *button = form.add<QPushButton>("Button1");
        bool cleanedUp = false;
        bool carriedOn = false;
        QObject::connect(button, &QPushButton::clicked, &form, [&] {
            const auto cleanup = qScopeGuard([&] { cleanedUp = true; });
            CheckEmptyEdit(edit, QStringLiteral("房号不能为空!"));
            carriedOn = true;
        });
        showActive(&form);
        ModalAnswerer answerer;
        QTest::mouseClick(button, Qt::LeftButton); // dispatched through Application::notify
        QTest::qWait(60);
        QVERIFY(cleanedUp);
        QVERIFY(!carriedOn);
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(answerer.last().text, QStringLiteral("房号不能为空!"));
        expectFocus(edit);
        QVERIFY(form.isVisible());
    }

    // A failed check leaves an appended row in Insert state with the values already typed, and
    // nothing is written to the table until every check passes and post runs.
    void failedCheckLeavesPendingRowPending()
    {
        Database db;
        QVERIFY(db.ok());
        Query query;
        query.setConnection(db.module->ADOCon);
        // The condition 1<>1 matches no row, so the query opens empty with the table's fields,
        // ready for append.
        OpenQuerySQL(&query, QStringLiteral("select * from house_data where 1<>1"), QString());
        DataSource source;
        source.setDataSet(&query);
        // Appending before the controls are bound puts the query in Insert state, so the controls
        // edit the new row.
        query.append();

        KeyForm form;
        auto *date = form.add<DBDateTimeEdit>("DBDateTimeEditEh1");
        auto *operatorBox = form.add<DBComboBox>("DBComboBox2");
        auto *houseNo = form.add<DBEdit>("DBEdit5");
        auto *button = form.add<QPushButton>("Button1");
        date->setDataField("ddesign_date");
        operatorBox->setDataField("coperator");
        houseNo->setDataField("chouse_no");
        BindDataControls(&form, &source, false);
        QObject::connect(button, &QPushButton::clicked, &form, [&] {
            // The checks run in form order; the first one that fails throws and so keeps
            // query.post from running.
            CheckDateInput(date, 1);
            CheckEmptyCombo(operatorBox, QStringLiteral("接待业务员不能为空"));
            CheckEmptyEdit(houseNo, QStringLiteral("房号不能为空!"));
            query.post();
        });
        showActive(&form);
        const qlonglong before = db.count("house_data");

        focusOn(date);
        QTest::keyClicks(date, QStringLiteral("20240512"));
        focusOn(operatorBox);
        typeText(operatorBox->lineEdit(), QStringLiteral("张明"));
        ModalAnswerer answerer;
        QTest::mouseClick(button, Qt::LeftButton);
        // The date and the operator are filled in, so only the house number check fails and raises
        // the one box.
        QTRY_COMPARE(answerer.count(), 1);
        QCOMPARE(answerer.last().text, QStringLiteral("房号不能为空!"));
        expectFocus(houseNo);
        QCOMPARE(query.state(), DataSetState::Insert);
        QCOMPARE(query.fieldByName("coperator").asString(), QStringLiteral("张明"));
        QCOMPARE(query.fieldByName("ddesign_date").asDate(), QDate(2024, 5, 12));
        QCOMPARE(db.count("house_data"), before);

        // With the house number typed, every check passes, no further box appears, the row is
        // posted and the query returns to Browse with one more row in the table.
        QTest::keyClicks(houseNo, QStringLiteral("3-201"));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(query.state(), DataSetState::Browse);
        QCOMPARE(db.count("house_data"), before + 1);
    }

    // OpenQuerySQL sets both SQL lines, fills the ? marks from the value list, prepares and opens
    // the query on its first record, and the bound controls see a single dataSetChanged.
    void openQuerySqlSetsTwoLinesAndRedrawsOnce()
    {
        Database db;
        QVERIFY(db.ok());
        db.addDictValue(QStringLiteral("朝向"), QStringLiteral("西南"));
        Query query;
        query.setConnection(db.module->ADOCon);
        DataSource source;
        source.setDataSet(&query);
        DBEdit edit;
        edit.setDataField("cfield_value");
        edit.setDataSource(&source);
        QSignalSpy redraws(&source, &DataSource::dataSetChanged);

        OpenQuerySQL(&query, QStringLiteral("select * from data_dict where cfield_name=?"), QString(),
                     {QStringLiteral("朝向")});
        // sqlLines holds two entries even when the second line is empty.
        QCOMPARE(query.sqlLines(), QStringList({QStringLiteral("select * from data_dict where cfield_name=?"), QString()}));
        QVERIFY(query.prepared());
        QVERIFY(query.isActive());
        QCOMPARE(query.recNo(), 1);
        QCOMPARE(redraws.count(), 1); // closing and opening went unseen; the reattach redrew once
        QCOMPARE(edit.text(), query.fieldByName("cfield_value").asString());

        // The second line continues the first; values run over both lines.
        OpenQuerySQL(&query, QStringLiteral("select * from data_dict where cfield_name=?"),
                     QStringLiteral(" AND (cfield_value=?)"), {QStringLiteral("朝向"), QStringLiteral("西南")});
        // The second line adds a condition, so only the value just added to the list matches.
        QCOMPARE(query.sqlLines().size(), 2);
        QCOMPARE(query.recordCount(), 1);
        QCOMPARE(edit.text(), QStringLiteral("西南"));

        // Earlier values do not linger into a statement without marks.
        OpenQuerySQL(&query, QStringLiteral("select cuser_password from right_user"), QString());
        // Here one row comes back from right_user, so no value from the previous call was applied
        // to this statement.
        QCOMPARE(query.recordCount(), 1);
    }

    // A failing OpenQuerySQL leaves the query closed with its controls disabled, and only a later
    // successful call enables them again.
    void openQuerySqlFailureLeavesControlsDetachedUntilNextSuccess()
    {
        Database db;
        QVERIFY(db.ok());
        Query query;
        query.setConnection(db.module->ADOCon);
        DataSource source;
        source.setDataSet(&query);
        DBEdit edit;
        edit.setDataField("cuser_name");
        edit.setDataSource(&source);
        OpenQuerySQL(&query, QStringLiteral("select * from right_user"), QString());
        QCOMPARE(edit.text(), QStringLiteral("Admin"));

        // The DbError reaches the caller, yet the new lines have been set and the controls stay
        // disabled, so the edit is not redrawn from a closed query.
        QVERIFY_THROWS_EXCEPTION(DbError, OpenQuerySQL(&query, QStringLiteral("select * from no_such_table"), QString()));
        QVERIFY(!query.isActive());
        QVERIFY(query.controlsDisabled());
        QCOMPARE(query.sqlLines().size(), 2);

        // A second failure in a row changes nothing; the next success enables the controls and the
        // edit shows the new row.
        QVERIFY_THROWS_EXCEPTION(DbError, OpenQuerySQL(&query, QStringLiteral("select * from no_such_table"), QString()));
        OpenQuerySQL(&query, QStringLiteral("select 'Guest' as cuser_name"), QString());
        QVERIFY(!query.controlsDisabled());
        QCOMPARE(edit.text(), QStringLiteral("Guest"));
    }

    // LoadDictCombo lists the values of one list in database order, trimmed, without sorting or
    // removing duplicates, with EditListItem last; names and values with single quotes load
    // unchanged.
    void loadDictComboFillsTrimmedListInDatabaseOrder_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("items");
        // EditListItem is read as UTF-8 and ends every expected list, the empty one included.
        const QString edit = QString::fromUtf8(EditListItem);
        QTest::newRow("empty list") << QStringLiteral("空列表") << QStringList() << QStringList({edit});
        QTest::newRow("values differing in blanks, unsorted")
            << QStringLiteral("测试") << QStringList({QStringLiteral("甲 \t"), QStringLiteral("乙"), QStringLiteral(" 甲")})
            << QStringList({QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("甲"), edit});
        QTest::newRow("quotes in name and value") << QStringLiteral("O'Brien's list")
                                                  << QStringList({QStringLiteral("it's")})
                                                  << QStringList({QStringLiteral("it's"), edit});
    }
    void loadDictComboFillsTrimmedListInDatabaseOrder()
    {
        QFETCH(QString, list);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, items);
        Database db;
        QVERIFY(db.ok());
        for (const QString &value : stored)
            db.addDictValue(list, value);
        // A value stored under another list name must not show up in the combo.
        db.addDictValue(QStringLiteral("其他"), QStringLiteral("不属于这个列表"));

        DBComboBox combo;
        // The combo starts with other items and a selection, so the test can see that loading
        // replaces the items and clears the selection.
        combo.addItems({QStringLiteral("旧项"), QStringLiteral("另一项")});
        combo.setCurrentIndex(1);
        QSignalSpy changes(&combo, &QComboBox::currentTextChanged);
        // Loading uses the data module's temporary query and must leave it closed for the next
        // user.
        LoadDictCombo(db.module->ADOQryTemp, list, &combo);
        QCOMPARE(itemsOf(combo), items);
        QCOMPARE(combo.currentIndex(), -1);
        QCOMPARE(combo.currentText(), QString());
        QCOMPARE(changes.count(), 0); // filling is no choice of the user's
        QVERIFY(!db.module->ADOQryTemp->isActive());
    }

    // Qt's own dialogs, buttons and menus speak Chinese like the rest of the
    // program: the save dialog of 导出, a question box and an edit box's menu.
    void qtDialogsSpeakChinese()
    {
        // When this environment variable names a directory, a picture of each dialog is saved
        // there; when it is unset, no files are written.
        const QString shots = qEnvironmentVariable("DAIJI_SCREENSHOT_DIR");
        QStringList seen; // the captions of the buttons and labels a dialog showed
        QTimer poll;
        // Every 20 ms the timer looks at the active modal dialog once, marked by the looked
        // property, records its button and label texts and rejects it, so the blocking call under
        // test returns.
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!modal || !modal->isVisible() || modal->property("looked").toBool())
                return;
            modal->setProperty("looked", true);
            for (const QAbstractButton *button : modal->findChildren<QAbstractButton *>())
                seen << button->text();
            for (const QLabel *label : modal->findChildren<QLabel *>())
                seen << label->text();
            if (!shots.isEmpty())
                modal->grab().save(shots + (qobject_cast<QMessageBox *>(modal) ? "/box-zh.png" : "/file-dialog-zh.png"));
            modal->reject();
        });
        poll.start(20);

        // Rejecting the save dialog makes AskExportFile return false.
        QVERIFY(!AskExportFile(nullptr));
        // std::exchange takes the dialog's texts and empties seen for the next dialog.
        const QStringList dialogTexts = std::exchange(seen, {});
        QVERIFY2(dialogTexts.contains(QStringLiteral("保存(&S)")) && dialogTexts.contains(QStringLiteral("取消")),
                 qPrintable(dialogTexts.join(u'|')));
        for (const char *english : {"&Save", "Cancel", "File &name:", "Files of type:", "Look in:"})
            QVERIFY2(!dialogTexts.contains(QLatin1String(english)), english);

        // The rejected box counts as Cancel, so ConfirmBox returns 2.
        QCOMPARE(ConfirmBox(QStringLiteral("是否真的要删除?")), 2);
        QVERIFY2(seen.contains(QStringLiteral("确定")) && seen.contains(QStringLiteral("取消")), qPrintable(seen.join(u'|')));
        QVERIFY(!seen.contains(QStringLiteral("OK")));

        QLineEdit edit;
        // createStandardContextMenu gives the caller ownership of the menu, so unique_ptr deletes
        // it.
        std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList actions;
        for (const QAction *action : menu->actions())
            actions << action->text().section(u'\t', 0, 0); // without the shortcut
        QVERIFY2(actions.contains(QStringLiteral("全选")), qPrintable(actions.join(u'|')));
        QVERIFY(!actions.contains(QStringLiteral("Select All")));
    }

    // When the dictionary table is missing, LoadDictCombo throws DbError and leaves the combo's
    // items and text as they were.
    void loadDictComboFailureLeavesDropDownAlone()
    {
        Database db;
        QVERIFY(db.ok());
        QComboBox combo;
        combo.setEditable(true);
        combo.addItems({QStringLiteral("南北")});
        combo.setEditText(QStringLiteral("南北"));
        db.module->ADOCon->execute(QStringLiteral("drop table data_dict"));
        QVERIFY_THROWS_EXCEPTION(DbError, LoadDictCombo(db.module->ADOQryTemp, QStringLiteral("朝向"), &combo));
        QCOMPARE(itemsOf(combo), QStringList({QStringLiteral("南北")}));
        QCOMPARE(combo.currentText(), QStringLiteral("南北"));
    }
};

int main(int argc, char **argv)
{
    // The program's own Application object is made here, so the tests run with its event handling
    // rather than a plain QApplication.
    Application app(argc, argv);
    // AA_Use96Dpi makes Qt use 96 DPI whatever the screen reports, so sizes do not depend on the
    // test machine.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    FormRoutinesTest test;
    // QTEST_SET_MAIN_SOURCE_PATH records this file's path so Qt Test can find test data relative
    // to it.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_form_routines.moc"
