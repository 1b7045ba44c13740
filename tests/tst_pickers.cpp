/*
 * Tests the house and client pickers against a SQLite database: which rows each offers for a
 * purpose, how its search boxes narrow the list, what choosing writes into the opener's row and
 * edits, registering and viewing rows from the picker, and its column layout, sorting and look. A
 * PickerKind table lets each test run once per picker, with the table, columns and control names
 * that differ between the two. Each test seeds rows with insertRow, opens a picker either directly
 * through openPicker or modally as an entry form would, and drives it through clicks and keys.
 * StandInOpener plays the form that receives the choice, and ModalAnswerer counts and answers the
 * message boxes and modal windows that appear. init empties the tables and deletes the layout
 * files before every test, so each starts with no rows and the design columns.
 */
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/grid/ColumnLayout.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/DataControls.h"
#include "platform/widgets/SetupTimer.h"
#include "registers/EntryFormBase.h"
#include "registers/P_house_select.h"
#include "registers/P_select_client.h"
#include "shell/P_DataModule.h"
#include "support/AppTestMain.h"
#include "support/FormTestKit.h"
#include "support/ModalAnswerer.h"
#include "support/PickerScript.h"
#include "support/WindowDriver.h"
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <sqlite3.h>
#include <QtTest>
#include <memory>

using namespace formtest;

namespace {

// The two pickers by the name the test tables use.
struct PickerKind
{
    // Builds a picker owned by the given widget, for tests that show it directly rather than
    // through the modal opening path.
    std::function<PickerBase *(QWidget *)> make;
    std::function<int(QWidget *, int, const PickTarget &)> open; // as an entry form opens it
    QString table;
    QString kindColumn;
    QString kindValue[2]; // by PickKind
    QString numberField;
    QString nameField;          // the text the tests tell rows apart by
    QString nameBox;            // the search box of that text
    QStringList displayFields;  // in the order of displayEdits
    QStringList displayEdits;
    // Name of the file the picker's grid writes its columns to in the current directory; init
    // deletes it before each test.
    QString layoutFile;
    QString entryCaption[2];    // the entry form "新增" opens, by PickKind
    // Window title expected on the entry form that the picker's Button6 opens to view the current
    // row.
    QString infoCaption;
};

// Holds one entry per picker, built once on first call; QMap keeps its keys sorted, so data rows
// list "client" before "house".
const QMap<QString, PickerKind> &pickerKinds()
{
    static const QMap<QString, PickerKind> kinds{
        {QStringLiteral("house"),
         {[](QWidget *owner) { return new TF_house_select(owner); },
          [](QWidget *owner, int purpose, const PickTarget &target) {
              // Goes through OpenPicker with the picker's global form pointer, which the tests
              // expect to be null again once the modal picker has closed.
              return OpenPicker(F_house_select, owner, purpose, target);
          },
          "house_data", "crentsell", {"出租", "出售"}, "ihouse_id", "chouse_addr", "ComboBox1",
          {"chouse_addr", "cfloor", "cstair", "chouse_no"}, {"Edit1", "Edit2", "Edit3", "Edit4"},
          "F_house_select.txt", {"出租房屋登记", "出售房屋登记"}, "房屋信息"}},
        {QStringLiteral("client"),
         {[](QWidget *owner) { return new TF_select_client(owner); },
          [](QWidget *owner, int purpose, const PickTarget &target) {
              return OpenPicker(F_select_client, owner, purpose, target);
          },
          "will_client", "crentbuy", {"求租", "求购"}, "iclient_id", "cclient_name", "Edit1",
          {"cclient_name", "csex", "ctel"}, {"Edit7", "Edit5", "Edit6"},
          "F_select_client.txt", {"求租客户登记", "求购客户登记"}, "客户信息"}},
    };
    return kinds;
}

// A row of the picker's table; returns its number.
qlonglong insertRow(const PickerKind &k, PickKind kind, bool closed, const QString &name, const QVariantMap &more = {})
{
    // Starts from the caller's extra columns; the kind, closed flag and name written next override
    // any of those keys the caller passed.
    QVariantMap row = more;
    row[k.kindColumn] = k.kindValue[int(kind)];
    row[QStringLiteral("bsucces")] = closed;
    row[k.nameField] = name;
    // One placeholder per column; QMap gives keys and values in the same sorted order, so
    // keys().join and values() line up, e.g. a telephone plus the three fixed columns give
    // "(?,?,?,?)".
    const QStringList marks(row.size(), QStringLiteral("?"));
    F_DataModule->ADOCon->execute(QStringLiteral("insert into %1 (%2) values (%3)")
                                      .arg(k.table, row.keys().join(u','), marks.join(u',')),
                                  row.values());
    // Reads back the largest number in the table and treats it as the new row's number, so this
    // holds only while each new row gets a larger number than all before it.
    return scalar(QStringLiteral("select max(%1) from %2").arg(k.numberField, k.table)).toLongLong();
}

// What a viewing or deal entry form offers a picker: the query of the row it
// is entering (its own, or its list window's) and its display edits.
struct StandInOpener
{
    // Parent of seven read-only edits named Edit1 to Edit7, each starting with 原有 and its index,
    // so a test can tell which edits a choice overwrote.
    QWidget form;
    // Query over the opener's table; the picker reaches it through source, handed over in
    // target().
    Query query;
    DataSource source;
    QString table;

    explicit StandInOpener(int purpose)
    {
        for (int i = 1; i <= 7; ++i) {
            auto *edit = new QLineEdit(QStringLiteral("原有%1").arg(i), &form);
            edit->setObjectName(QStringLiteral("Edit%1").arg(i));
            edit->setReadOnly(true);
        }
        // Purposes up to 6 work on see_house, 7 to 9 on rent_house and higher ones on sell_house;
        // e.g. purpose 8 uses rent_house.
        table = purpose <= 6 ? "see_house" : purpose <= 9 ? "rent_house" : "sell_house";
        // Within each opener's three modes: a new row of its own, a new row of
        // the list, the list's current row.
        const int mode = (purpose - 1) % 3 + 1;
        // Modes 2 and 3 need a stored row: mode 3 edits it and mode 2 appends beside it; e.g.
        // purpose 12 gives (11 % 3) + 1 = 3 and so edits a sell_house row of 99s.
        if (mode != 1)
            F_DataModule->ADOCon->execute(QStringLiteral("insert into %1 (ihouse_id, iclient_id) values (99, 99)").arg(table));
        query.setConnection(F_DataModule->ADOCon);
        // Mode 1 selects with a condition no row meets, so the dataset opens empty before the
        // append.
        query.setSqlLines({QStringLiteral("select * from %1%2").arg(table, mode == 1 ? " where 1<>1" : ""), QString()});
        query.open();
        source.setDataSet(&query);
        // Leaves the query in edit or insert state, the state a form is in while entering a row;
        // tests compare this state before and after a choice.
        if (mode == 3)
            query.edit();
        else
            query.append();
    }
    // The picker's choice lands in the query behind source and in the edits under form, which is
    // where the tests read it back.
    PickTarget target() { return {&source, &form}; }
    // Expects an edit of that name under form; the tests only ask for Edit1 to Edit7.
    QString edit(const QString &name) const { return form.findChild<QLineEdit *>(name)->text(); }
};

// Returns the name column of every row in the picker's query, sorted so tests can compare without
// caring about grid order; an inactive query yields an empty list.
QStringList shownNames(PickerBase *picker, const QString &nameField)
{
    QStringList names;
    Query *q = picker->ADOQry1;
    if (!q->isActive())
        return names;
    for (int row = 0; row < q->recordCount(); ++row)
        names << q->valueAt(row, q->fieldIndex(nameField)).toString();
    names.sort();
    return names;
}

// Writes into a search box, which is either an editable drop-down or a line edit; anything that is
// not a QComboBox is taken to be a QLineEdit.
void setSearchText(PickerBase *picker, const QString &component, const QString &text)
{
    QWidget *box = picker->control(component);
    if (auto *combo = qobject_cast<QComboBox *>(box))
        combo->setEditText(text);
    else
        static_cast<QLineEdit *>(box)->setText(text);
}

// Reads a search box back the same way setSearchText writes it, so tests can check that a box kept
// its text.
QString searchText(PickerBase *picker, const QString &component)
{
    QWidget *box = picker->control(component);
    if (auto *combo = qobject_cast<QComboBox *>(box))
        return combo->currentText();
    return static_cast<QLineEdit *>(box)->text();
}

// The picker counts as loaded once its setup timer has stopped and its query is open; dialog
// handlers wait for this before acting on the rows.
bool isLoaded(PickerBase *picker)
{
    return !picker->Timer1->isActive() && picker->ADOQry1->isActive();
}

} // namespace

class PickersTest : public QObject
{
    Q_OBJECT

private:
    // Open for the whole run; resetting it in cleanupTestCase closes the database.
    std::unique_ptr<formtest::Database> m_db;
    // Made current in initTestCase, so the layout files the pickers write land in a directory
    // removed when the run ends.
    QTemporaryDir m_workDir;

    // A picker shown (not modally) as its opener prepares it, after its first load.
    static PickerBase *openPicker(const QString &picker, int purpose, const PickTarget &target = {},
                                  formtest::Activation activation = formtest::Activation::None)
    {
        // Tag carries the purpose, which decides the kind of rows offered and what choosing does.
        PickerBase *form = pickerKinds()[picker].make(nullptr);
        form->Tag = purpose;
        form->setTarget(target);
        // showSettled waits on Timer1, the picker's delayed first load; on failure no picker is
        // returned and the caller's QVERIFY stops the test.
        return formtest::showSettled(form, form->Timer1, activation) ? form : nullptr;
    }

    // Adds one data row per picker key, for tests whose only column is the picker.
    static void addPickers() { formtest::addRowPerName("picker", pickerKinds().keys()); }

private slots:
    void initTestCase()
    {
        // Every test reaches this database through F_DataModule->ADOCon; a failed open stops the
        // whole run.
        m_db = openDatabase();
        QVERIFY(m_db);
        // The layout files land in the current directory.
        QVERIFY(makeCurrent(m_workDir));
    }

    void init()
    {
        // Clears every table the tests seed or that a choice writes to, so counts and max()
        // numbers see only the current test's rows.
        for (const char *table : {"house_data", "will_client", "see_house", "rent_house", "sell_house"})
            F_DataModule->ADOCon->execute(QStringLiteral("delete from %1").arg(table));
        // Without the layout files each picker starts from its design columns, which
        // columnLayoutFileKeepsColumns relies on.
        QFile::remove(QStringLiteral("F_house_select.txt"));
        QFile::remove(QStringLiteral("F_select_client.txt"));
    }

    void cleanupTestCase()
    {
        // Closes the database once all tests have run.
        m_db.reset();
    }

    // --- what is offered ----------------------------------------------------

    void offersOpenRowsOfThePurposesKind_data()
    {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<int>("purpose");
        QTest::addColumn<QString>("offered"); // the name of the one row offered, "" for none
        for (const QString &picker : pickerKinds().keys()) {
            // Purposes 0 to 13 run past both ends of the valid range, so purposes that pickKindOf
            // maps to neither kind are covered and expect no rows.
            for (int purpose = 0; purpose <= 13; ++purpose) {
                const PickKind kind = pickKindOf(purpose);
                const QString offered = kind == PickKind::Rent ? "开放租" : kind == PickKind::Sale ? "开放售" : "";
                QTest::newRow(qPrintable(QStringLiteral("%1 purpose %2").arg(picker).arg(purpose)))
                    << picker << purpose << offered;
            }
        }
    }

    // Only open rows of the purpose's kind, after the load, a search that
    // matches every row, a search with every box empty and the reload.
    void offersOpenRowsOfThePurposesKind()
    {
        QFETCH(QString, picker);
        QFETCH(int, purpose);
        QFETCH(QString, offered);
        const PickerKind &k = pickerKinds()[picker];
        // Four rows, one open and one closed of each kind: only the open row of the purpose's kind
        // may appear, e.g. a rent purpose expects just 开放租.
        insertRow(k, PickKind::Rent, false, "开放租");
        insertRow(k, PickKind::Rent, true, "成交租");
        insertRow(k, PickKind::Sale, false, "开放售");
        insertRow(k, PickKind::Sale, true, "成交售");
        const QStringList expected = offered.isEmpty() ? QStringList{} : QStringList{offered};

        PickerBase *form = openPicker(picker, purpose);
        QVERIFY(form);
        QCOMPARE(shownNames(form, k.nameField), expected);
        // The grid must show as many rows as the query holds.
        QCOMPARE(form->DBGridEh1->rowCount(), int(expected.size()));

        // 开放 matches both open names, yet the kind filter still leaves at most one.
        setSearchText(form, k.nameBox, QStringLiteral("开放"));
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QCOMPARE(shownNames(form, k.nameField), expected);
        // 成交 matches only closed rows, so the list empties.
        setSearchText(form, k.nameBox, QStringLiteral("成交"));
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QCOMPARE(shownNames(form, k.nameField), QStringList{});
        // Button4 reloads the list without the search, bringing the expected rows back.
        QTest::mouseClick(form->Button4, Qt::LeftButton);
        QCOMPARE(shownNames(form, k.nameField), expected);
        // The boxes keep their texts after the reload.
        QCOMPARE(searchText(form, k.nameBox), QStringLiteral("成交"));
        // Blanks alone count as an empty box, so the whole offered list returns.
        setSearchText(form, k.nameBox, QStringLiteral("  "));
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QCOMPARE(shownNames(form, k.nameField), expected);
        closeAndWait(form);
    }

    // A deal's deletion sets the flag back: the row is offered again.
    void rowOfADeletedDealIsOfferedAgain_data() { addPickers(); }
    void rowOfADeletedDealIsOfferedAgain()
    {
        QFETCH(QString, picker);
        const PickerKind &k = pickerKinds()[picker];
        // Stored as a closed rental row, so a rental deal picker must not offer it.
        const qlonglong id = insertRow(k, PickKind::Rent, true, "曾成交");
        const int purpose = PickPurpose::forRentalDeal(1);
        PickerBase *form = openPicker(picker, purpose);
        QVERIFY(form);
        QCOMPARE(shownNames(form, k.nameField), QStringList{});
        closeAndWait(form);

        // Clears the closed flag as deleting the deal would; the freshly opened picker must then
        // list the row.
        F_DataModule->ADOCon->execute(QStringLiteral("update %1 set bsucces=? where %2=?").arg(k.table, k.numberField), {false, id});
        form = openPicker(picker, purpose);
        QVERIFY(form);
        QCOMPARE(shownNames(form, k.nameField), QStringList{"曾成交"});
        closeAndWait(form);
    }

    // --- search -------------------------------------------------------------

    void searchNarrowsTheList_data()
    {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QVariantMap>("boxes"); // component -> text; "#B" stands for row B's number
        QTest::addColumn<QStringList>("expected");
        for (const QString &picker : pickerKinds().keys()) {
            const QString name = pickerKinds()[picker].nameBox;
            // The name's bytes live until the end of the newRow() call that reads them.
            const auto row = [&picker](const char *what) { return (picker + " " + what).toLocal8Bit(); };
            // Only open rows show, so the closed twin of B is absent from the full list.
            QTest::newRow(row("every box empty")) << picker << QVariantMap{}
                                                  << QStringList{"O'Brien", "九五折%_\\", "城东一", "城西二"};
            // #B is swapped for B's number in the test body, since that number is known only after
            // the insert.
            QTest::newRow(row("number")) << picker << QVariantMap{{"EditID", "#B"}} << QStringList{"城西二"};
            QTest::newRow(row("number with blanks")) << picker << QVariantMap{{"EditID", "  #B "}} << QStringList{"城西二"};
            QTest::newRow(row("text part")) << picker << QVariantMap{{name, "城"}} << QStringList{"城东一", "城西二"};
            QTest::newRow(row("number and text both hold")) << picker << QVariantMap{{"EditID", "#B"}, {name, "西"}} << QStringList{"城西二"};
            // Number and text must both match; here they point at different rows, so nothing
            // shows.
            QTest::newRow(row("number and text disagree")) << picker << QVariantMap{{"EditID", "#B"}, {name, "东"}} << QStringList{};
            // What the user types is looked for as it is, quote and all.
            QTest::newRow(row("quote")) << picker << QVariantMap{{name, "O'B"}} << QStringList{"O'Brien"};
            // The quote marks are matched as characters of the text, so no row holds it and
            // nothing shows.
            QTest::newRow(row("injection attempt")) << picker << QVariantMap{{name, "x' or '1'='1"}} << QStringList{};
            // Nor are "%", "_" and the escape character wildcards.
            QTest::newRow(row("percent")) << picker << QVariantMap{{name, "%"}} << QStringList{"九五折%_\\"};
            QTest::newRow(row("underscore")) << picker << QVariantMap{{name, "_"}} << QStringList{"九五折%_\\"};
            QTest::newRow(row("backslash")) << picker << QVariantMap{{name, "\\"}} << QStringList{"九五折%_\\"};
            // 城%二 would match 城西二 if % acted as a wildcard; here it finds nothing.
            QTest::newRow(row("percent for a character")) << picker << QVariantMap{{name, "城%二"}} << QStringList{};
            QTest::newRow(row("underscore for a character")) << picker << QVariantMap{{name, "城_二"}} << QStringList{};
            // Pasted text that is no number finds nothing and fails nothing.
            QTest::newRow(row("pasted non-number")) << picker << QVariantMap{{"EditID", "1) or (1=1"}} << QStringList{};
        }
        // 555 occurs in the telephones 5550 and 5551, but 5551 belongs to the closed twin, so only
        // B shows.
        QTest::newRow("client telephone") << "client" << QVariantMap{{"Edit2", "555"}} << QStringList{"城西二"};
        // 0 occurs in every seeded telephone, so the name part 东 alone decides: 城东一.
        QTest::newRow("client telephone and name") << "client" << QVariantMap{{"Edit2", "0"}, {"Edit1", "东"}} << QStringList{"城东一"};
    }

    void searchNarrowsTheList()
    {
        QFETCH(QString, picker);
        QFETCH(QVariantMap, boxes);
        QFETCH(QStringList, expected);
        const PickerKind &k = pickerKinds()[picker];
        // The two tables name their telephone column differently.
        const QString tel = picker == "client" ? "ctel" : "cowner_tel";
        insertRow(k, PickKind::Rent, false, "城东一", {{tel, "1000"}});
        const qlonglong b = insertRow(k, PickKind::Rent, false, "城西二", {{tel, "5550"}});
        insertRow(k, PickKind::Rent, false, "O'Brien", {{tel, "7000"}});
        insertRow(k, PickKind::Rent, false, "九五折%_\\", {{tel, "8000"}});
        insertRow(k, PickKind::Rent, true, "城西二", {{tel, "5551"}}); // closed twin of B

        // Counts every message box while it lives; the search must raise none.
        ModalAnswerer answerer;
        PickerBase *form = openPicker(picker, 1);
        QVERIFY(form);
        for (auto it = boxes.cbegin(); it != boxes.cend(); ++it)
            setSearchText(form, it.key(), it.value().toString().replace("#B", QString::number(b)));
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QCOMPARE(answerer.count(), 0);
        // The query is still open after the search, so the names come from this search rather than
        // from a failed one.
        QVERIFY(form->ADOQry1->isActive());
        expected.sort();
        QCOMPARE(shownNames(form, k.nameField), expected);
        closeAndWait(form);
    }

    // A search the database refuses leaves the rows of the last one, ready
    // to be chosen from, and says so.
    void refusedSearchKeepsTheRows_data() { addPickers(); }
    void refusedSearchKeepsTheRows()
    {
        QFETCH(QString, picker);
        const PickerKind &k = pickerKinds()[picker];
        insertRow(k, PickKind::Rent, false, "城东一");
        const qlonglong b = insertRow(k, PickKind::Rent, false, "城西二");
        // A mode 1 opener: its row is being appended and starts empty.
        StandInOpener opener(1);
        ModalAnswerer answerer;
        // Activation::Required makes the picker the active window, so typed and pasted text
        // reaches its boxes.
        PickerBase *form = openPicker(picker, 1, opener.target(), formtest::Activation::Required);
        QVERIFY(form);

        // The click gives the number box focus for the key clicks.
        QTest::mouseClick(form->EditID, Qt::LeftButton);
        QTest::keyClicks(form->EditID, QString::number(b));
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QCOMPARE(shownNames(form, k.nameField), QStringList{"城西二"});

        // Too long a pattern for the database's LIKE, pasted into the name box:
        // refused before the database sees it.
        QLineEdit *nameEdit = typingLine(form->control(k.nameBox));
        QTest::mouseClick(nameEdit, Qt::LeftButton);
        pasteText(QString(20000, QChar(0x4E2D)));
        // All 20,000 characters arrive, below the 32,767 a line edit keeps, so the refusal must
        // come from the picker's own length check.
        QCOMPARE(nameEdit->text().size(), 20000);
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QTRY_COMPARE(answerer.count(), 1);
        QCOMPARE(answerer.last().caption, QStringLiteral("系统警告"));
        QCOMPARE(answerer.last().text, QStringLiteral("查询内容太长,请缩短后再查询!"));
        // The list still shows the row of the last accepted search.
        QCOMPARE(shownNames(form, k.nameField), QStringList{"城西二"});

        // A statement the database refuses: here one whose limit on LIKE
        // patterns is lowered below a short name.
        nameEdit->clear();
        QTest::keyClicks(nameEdit, QStringLiteral("abc"));
        {
            sqlite3 *db = F_DataModule->ADOCon->handle();
            // sqlite3_limit returns the previous limit; the guard restores it when the block ends,
            // even if the wait below fails, so later tests run with the usual limit.
            const int limit = sqlite3_limit(db, SQLITE_LIMIT_LIKE_PATTERN_LENGTH, 4);
            const auto restore = qScopeGuard([&] { sqlite3_limit(db, SQLITE_LIMIT_LIKE_PATTERN_LENGTH, limit); });
            QTest::mouseClick(form->Button1, Qt::LeftButton);
            QTRY_COMPARE(answerer.count(), 2);
        }
        QCOMPARE(answerer.last().caption, QStringLiteral("错误"));
        QCOMPARE(answerer.last().icon, QMessageBox::Critical);
        QCOMPARE(answerer.last().text, QStringLiteral("查询失败，列表仍是查询前的记录。"));
        // The detail must carry SQLite's own error text; the message is shown on failure.
        QVERIFY2(answerer.last().detail.contains(QStringLiteral("pattern too complex")), qPrintable(answerer.last().detail));
        QVERIFY(form->ADOQry1->isActive());
        QCOMPARE(shownNames(form, k.nameField), QStringList{"城西二"});
        // The grid still matches the one kept row.
        QCOMPARE(form->DBGridEh1->rowCount(), 1);

        // Choosing may delete the picker, so it is watched through QPointer.
        QPointer<PickerBase> guard(form);
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QTRY_VERIFY(guard.isNull() || !guard->isVisible());
        // The kept row is still choosable: its number lands in the opener's row.
        QCOMPARE(opener.query.fieldByName(k.numberField).value().toLongLong(), b);
        // Choosing raised no further message.
        QCOMPARE(answerer.count(), 2);
        if (guard)
            closeAndWait(guard);
    }

    // A search box cuts a paste past 32,767 characters: a text it may have
    // cut is refused with the long-text message, in the number box too, and
    // the picker keeps its rows.
    void pasteTheBoxCannotHoldIsNotSearched_data()
    {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("box");
        QTest::newRow("house number") << "house" << "EditID";
        QTest::newRow("house address drop-down") << "house" << "ComboBox1";
        QTest::newRow("client number") << "client" << "EditID";
        QTest::newRow("client name") << "client" << "Edit1";
        QTest::newRow("client telephone") << "client" << "Edit2";
    }
    void pasteTheBoxCannotHoldIsNotSearched()
    {
        QFETCH(QString, picker);
        QFETCH(QString, box);
        const PickerKind &k = pickerKinds()[picker];
        insertRow(k, PickKind::Rent, false, "城东一");
        insertRow(k, PickKind::Rent, false, "城西二");
        StandInOpener opener(1);
        ModalAnswerer answerer;
        PickerBase *form = openPicker(picker, 1, opener.target(), formtest::Activation::Required);
        QVERIFY(form);
        QCOMPARE(shownNames(form, k.nameField), (QStringList{"城东一", "城西二"}));

        QLineEdit *edit = typingLine(form->control(box));
        QTest::mouseClick(edit, Qt::LeftButton);
        // 60,000 digits exceed the 32,767 characters a QLineEdit holds by default, so the box
        // keeps 32,767.
        pasteText(QString(60000, QLatin1Char('1')));
        QCOMPARE(edit->text().size(), 32767);
        // Even an all-digit text in the number box is refused for its length rather than searched.
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QTRY_COMPARE(answerer.count(), 1);
        QCOMPARE(answerer.last().caption, QStringLiteral("系统警告"));
        QCOMPARE(answerer.last().text, QStringLiteral("查询内容太长,请缩短后再查询!"));
        QCOMPARE(shownNames(form, k.nameField), (QStringList{"城东一", "城西二"}));
        closeAndWait(form);
    }

    void numberBoxTakesOnlyDigits_data() { addPickers(); }
    void numberBoxTakesOnlyDigits()
    {
        QFETCH(QString, picker);
        // Opened with no target, since nothing is chosen.
        PickerBase *form = openPicker(picker, 1, {}, formtest::Activation::Required);
        QVERIFY(form);
        form->EditID->setFocus();
        QTest::keyClicks(form->EditID, QStringLiteral("1a2 B-3."));
        // A key event carrying a non-Latin character and no key code, which the box must drop as
        // well.
        QTest::sendKeyEvent(QTest::Click, form->EditID, Qt::Key_unknown, QStringLiteral("中"), Qt::NoModifier);
        // Only the digits of 1a2 B-3. remain: 123.
        QCOMPARE(form->EditID->text(), QStringLiteral("123"));
        QTest::keyClick(form->EditID, Qt::Key_Backspace);
        QCOMPARE(form->EditID->text(), QStringLiteral("12"));
        // Enter reaches the box and clicks no button: the picker stays open.
        QTest::keyClick(form->EditID, Qt::Key_Return);
        QVERIFY(form->isVisible());
        QCOMPARE(form->EditID->text(), QStringLiteral("12"));
        closeAndWait(form);
    }

    // --- choosing -----------------------------------------------------------

    void choosingWritesNumberAndTexts_data()
    {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<int>("purpose");
        QTest::addColumn<bool>("byDoubleClick");
        for (const QString &picker : pickerKinds().keys()) {
            // Purposes spread over each opener table and mode, e.g. 1 to 3 cover see_house modes
            // 1, 2 and 3; even purposes choose by double-click, odd ones by Button2.
            for (int purpose : {1, 2, 3, 5, 7, 9, 10, 11, 12}) {
                QTest::newRow(qPrintable(QStringLiteral("%1 purpose %2").arg(picker).arg(purpose)))
                    << picker << purpose << (purpose % 2 == 0);
            }
        }
    }

    // Opened as an entry form opens it: the chosen row's number stands in the
    // entering row as an integer and is stored with it, its texts in the
    // display edits of the kind; the other edits keep theirs.
    void choosingWritesNumberAndTexts()
    {
        QFETCH(QString, picker);
        QFETCH(int, purpose);
        QFETCH(bool, byDoubleClick);
        const PickerKind &k = pickerKinds()[picker];
        const PickKind kind = pickKindOf(purpose);
        const PickKind otherKind = kind == PickKind::Rent ? PickKind::Sale : PickKind::Rent;
        const QVariantMap texts = picker == "house"
                                      ? QVariantMap{{"cfloor", "中层"}, {"cstair", "二梯"}, {"chouse_no", "305"}}
                                      : QVariantMap{{"csex", "女"}, {"ctel", "13900000000"}};
        // Two rows of the purpose's kind and one of the other, so exactly two may be listed and
        // the chosen row is not the first.
        insertRow(k, kind, false, "第一行", texts);
        const qlonglong chosen = insertRow(k, kind, false, "选中行", texts);
        insertRow(k, otherKind, false, "别的种类");

        StandInOpener opener(purpose);
        // The opener must still be entering its row after the choice.
        const DataSetState stateBefore = opener.query.state();
        bool sawRows = false;
        ModalAnswerer answerer;
        // The picker runs modally inside k.open, so the test acts from the dialog handler; it
        // waits until the picker is loaded and then acts only once.
        answerer.setDialogHandler([&](QWidget *modal) {
            auto *form = qobject_cast<PickerBase *>(modal);
            if (!form || !isLoaded(form) || sawRows)
                return;
            // Two rows show that the other kind was left out; sawRows is checked after the modal
            // closes.
            sawRows = form->DBGridEh1->rowCount() == 2;
            QVERIFY(form->ADOQry1->locate(k.numberField, chosen));
            if (byDoubleClick) {
                // Column 1 of the current row, so the double-click lands on the located record.
                const QRect cell = form->DBGridEh1->cellRect(form->ADOQry1->currentRow(), 1);
                QTest::mouseDClick(form->DBGridEh1->viewport(), Qt::LeftButton, {}, cell.center());
            } else {
                QTest::mouseClick(form->Button2, Qt::LeftButton);
            }
        });
        QWidget owner;
        // Returns only after the picker has closed.
        k.open(&owner, purpose, opener.target());
        QVERIFY(sawRows);
        QCOMPARE(answerer.count(), 0);
        // Both global form pointers must be null once the modal picker is done.
        QVERIFY(!F_house_select && !F_select_client);

        QCOMPARE(opener.query.state(), stateBefore);
        const QVariant number = opener.query.fieldByName(k.numberField).value();
        // The number must arrive as an integer value, of type LongLong, not as text.
        QCOMPARE(number.typeId(), QMetaType::LongLong);
        QCOMPARE(number.toLongLong(), chosen);
        // Each display edit holds the chosen row's field: 选中行 for the name, the rest from texts.
        for (int i = 0; i < k.displayEdits.size(); ++i) {
            const QString field = k.displayFields[i];
            QCOMPARE(opener.edit(k.displayEdits[i]), field == k.nameField ? QStringLiteral("选中行") : texts[field].toString());
        }
        // Edits outside the kind's display list keep their 原有 texts, e.g. the house picker leaves
        // Edit5 to Edit7 alone.
        for (int i = 1; i <= 7; ++i) {
            const QString edit = QStringLiteral("Edit%1").arg(i);
            if (!k.displayEdits.contains(edit))
                QCOMPARE(opener.edit(edit), QStringLiteral("原有%1").arg(i));
        }
        // The entry form stores the number with its row.
        opener.query.post();
        // Posting the opener's row must store exactly one row with the chosen number.
        QCOMPARE(scalar(QStringLiteral("select count(*) from %1 where %2=?").arg(opener.table, k.numberField), {chosen}).toInt(), 1);
    }

    void leavingWritesNothing_data()
    {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("emptyList");
        for (const QString &picker : pickerKinds().keys()) {
            QTest::newRow(qPrintable(picker + " 退出")) << picker << "退出" << false;
            QTest::newRow(qPrintable(picker + " close box")) << picker << "close box" << false;
            // On an empty list choosing and viewing do nothing and the picker stays.
            QTest::newRow(qPrintable(picker + " choose on empty list")) << picker << "选择" << true;
            QTest::newRow(qPrintable(picker + " double-click on empty list")) << picker << "double-click" << true;
            QTest::newRow(qPrintable(picker + " view on empty list")) << picker << "信息" << true;
            // Purpose 0 lies outside 1 to 12, so Button2 writes nothing even with a row listed.
            QTest::newRow(qPrintable(picker + " purpose outside 1-12")) << picker << "选择 purpose 0" << false;
        }
    }

    void leavingWritesNothing()
    {
        QFETCH(QString, picker);
        QFETCH(QString, way);
        QFETCH(bool, emptyList);
        const PickerKind &k = pickerKinds()[picker];
        if (!emptyList)
            insertRow(k, PickKind::Rent, false, "可选");
        const int purpose = way.endsWith("purpose 0") ? 0 : 1;
        StandInOpener opener(1);
        // A number already in the row, which every way of leaving must keep at 7.
        opener.query.fieldByName(k.numberField).setValue(7);
        ModalAnswerer answerer;
        int modals = 0;
        // Any modal window counts as a failure and is closed so the test cannot hang on it.
        answerer.setDialogHandler([&](QWidget *modal) {
            ++modals;
            modal->close();
        });

        PickerBase *form = openPicker(picker, purpose, opener.target());
        QVERIFY(form);
        QPointer<PickerBase> guard(form);
        if (way == "退出") {
            QTest::mouseClick(form->Button3, Qt::LeftButton);
        } else if (way == "close box") {
            form->close();
        } else if (way == "double-click") {
            // (40, 40) inside the viewport of an empty grid, where there is no row to
            // double-click.
            QTest::mouseDClick(form->DBGridEh1->viewport(), Qt::LeftButton, {}, QPoint(40, 40));
        } else if (way == "信息") {
            QTest::mouseClick(form->Button6, Qt::LeftButton);
        } else {
            QTest::mouseClick(form->Button2, Qt::LeftButton);
        }
        // Gives any queued window or close time to happen before the counts are read.
        QTest::qWait(100);
        QCOMPARE(modals, 0);
        QCOMPARE(answerer.count(), 0);
        // Leaving must destroy the picker; the other ways must keep it shown.
        if (way == "退出" || way == "close box")
            QTRY_VERIFY(guard.isNull());
        else
            QVERIFY(guard && guard->isVisible());
        QCOMPARE(opener.query.fieldByName(k.numberField).asInteger(), 7);
        for (int i = 1; i <= 7; ++i)
            QCOMPARE(opener.edit(QStringLiteral("Edit%1").arg(i)), QStringLiteral("原有%1").arg(i));
        if (guard)
            closeAndWait(guard);
    }

    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("choose"); // 选择 at the end, else 退出
        for (const QString &picker : pickerKinds().keys()) {
            // Both Enter keys, the main one and the keypad one, each ending on 选择 and on 退出.
            for (const auto &[key, keyName] : {std::pair{Qt::Key_Return, "Enter"}, std::pair{Qt::Key_Enter, "keypad Enter"}}) {
                QTest::newRow(qPrintable(QStringLiteral("%1, %2 on 查询 and 选择").arg(picker, keyName))) << picker << int(key) << true;
                QTest::newRow(qPrintable(QStringLiteral("%1, %2 on 查询 and 退出").arg(picker, keyName))) << picker << int(key) << false;
            }
        }
    }

    // A user on the keyboard types a name into its search box and presses
    // Enter there, which leaves the picker as it is; Tab to "查询" and Enter
    // search; Tab to "选择" and Enter choose the row searched for, not the
    // first row of the whole list; Enter on "退出" leaves without a choice.
    void enterPressesTheFocusedButton()
    {
        QFETCH(QString, picker);
        QFETCH(int, key);
        QFETCH(bool, choose);
        const PickerKind &k = pickerKinds()[picker];
        const int purpose = PickPurpose::forRentalDeal(1);
        insertRow(k, PickKind::Rent, false, "第一行");
        const qlonglong searched = insertRow(k, PickKind::Rent, false, "要找的");
        StandInOpener opener(purpose);
        opener.query.fieldByName(k.numberField).setValue(7);
        // The opener's form is shown and active before the picker opens over it.
        showActive(&opener.form);

        const auto enter = [key](QWidget *control) {
            // The keypad Enter is sent with KeypadModifier, as the keypad reports it.
            QTest::keyClick(control, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        };
        // Runs inside the modal picker; any step that misses its expected state returns false,
        // which fails the QVERIFY below.
        const auto play = [&](PickerBase *form) {
            QWidget *nameBox = form->control(k.nameBox);
            if (!tabTo(form, nameBox))
                return false;
            typeText(nameBox, QStringLiteral("要找的"));
            // Enter in the box must neither close the picker nor search: both rows and the typed
            // text stay.
            enter(nameBox);
            if (!form->isVisible() || form->DBGridEh1->rowCount() != 2 || searchText(form, k.nameBox) != QStringLiteral("要找的"))
                return false;
            if (!tabTo(form, form->Button1))
                return false;
            enter(form->Button1);
            // After 查询 only the searched row remains, so 选择 can only choose it.
            if (shownNames(form, k.nameField) != QStringList{"要找的"})
                return false;
            QPushButton *last = choose ? form->Button2 : form->Button3;
            if (!tabTo(form, last))
                return false;
            enter(last);
            return true;
        };
        QVERIFY(inPicker(&opener.form, play, [&] { k.open(&opener.form, purpose, opener.target()); }));
        QVERIFY(!F_house_select && !F_select_client);

        const qlonglong number = opener.query.fieldByName(k.numberField).value().toLongLong();
        const QString nameEdit = k.displayEdits[k.displayFields.indexOf(k.nameField)];
        QCOMPARE(number, choose ? searched : 7);
        // Without a choice the name edit keeps its starting text, whose index is the edit name
        // past "Edit", e.g. Edit1 gives 原有1.
        QCOMPARE(opener.edit(nameEdit), choose ? QStringLiteral("要找的") : QStringLiteral("原有%1").arg(nameEdit.mid(4)));
        opener.query.post();
        // Reads back the number the posted row stored and compares it with the one in the query.
        QCOMPARE(scalar(QStringLiteral("select %1 from %2").arg(k.numberField, opener.table)).toLongLong(), number);
    }

    // --- new and view -------------------------------------------------------

    void registeredRowCanBeChosenAtOnce_data()
    {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<int>("purpose");
        for (const QString &picker : pickerKinds().keys()) {
            // One purpose per kind, so the new row must be stored with each kind's value.
            QTest::newRow(qPrintable(picker + " rent")) << picker << PickPurpose::forRentalDeal(1);
            QTest::newRow(qPrintable(picker + " sale")) << picker << PickPurpose::forViewing(5);
        }
    }

    void registeredRowCanBeChosenAtOnce()
    {
        QFETCH(QString, picker);
        QFETCH(int, purpose);
        const PickerKind &k = pickerKinds()[picker];
        const PickKind kind = pickKindOf(purpose);
        insertRow(k, kind, false, "早有");
        StandInOpener opener(purpose);
        PickerBase *form = openPicker(picker, purpose, opener.target());
        QVERIFY(form);
        // Kept to show later that registering did not reload the list.
        const QString loadText = form->ADOQry1->sqlText();

        // The required values of each kind; the entry form checks them.
        const QVariantMap required = picker == "house"
            ? QVariantMap{{"ddesign_date", QDate(2024, 3, 1)}, {"coperator", "张明"}, {"chouse_addr", "新登记"},
                          {"cend_year", "2000年以前"}, {"cuse", "住宅"}, {"chouse_mode", "两室一厅"},
                          {"cfloor", "中层"}, {"chouse_no", "808"}}
            : QVariantMap{{"ddesign_date", QDate(2024, 3, 1)}, {"coperator", "张明"}, {"cclient_name", "新登记"},
                          {"csex", "男"}, {"ctel", "13800000000"}, {"chouse_addr", "城西"}};
        QString caption;
        // saveShown starts true, so the test fails if the handler never reads it.
        bool registerShown = false, saveShown = true, done = false;
        ModalAnswerer answerer;
        answerer.setDialogHandler([&](QWidget *modal) {
            auto *entry = qobject_cast<EntryFormBase *>(modal);
            // Waits for the entry form's own setup timer and acts only once.
            if (!entry || entry->Timer1->isActive() || done)
                return;
            done = true;
            caption = entry->windowTitle();
            registerShown = entry->Button1->isVisible();
            saveShown = entry->Button3->isVisible();
            // The entry form works on the picker's pending row.
            QCOMPARE(form->ADOQry1->state(), DataSetState::Insert);
            // Fills the picker's pending row directly, since the entry form works on that row.
            for (auto it = required.cbegin(); it != required.cend(); ++it)
                form->ADOQry1->fieldByName(it.key()).setValue(it.value());
            // Button1 registers the row, then Button2 leaves the entry form.
            QTest::mouseClick(entry->Button1, Qt::LeftButton);
            QTest::mouseClick(entry->Button2, Qt::LeftButton);
        });
        QTest::mouseClick(form->Button5, Qt::LeftButton);
        QVERIFY(done);
        QCOMPARE(answerer.count(), 0);
        // The entry form's title follows the purpose's kind.
        QCOMPARE(caption, k.entryCaption[int(kind)]);
        QVERIFY(registerShown);
        // The register button shows and the save button does not.
        QVERIFY(!saveShown);

        // In the list at once, without a reload, and chosen like any other.
        QCOMPARE(form->ADOQry1->sqlText(), loadText);
        QCOMPARE(shownNames(form, k.nameField), (QStringList{"新登记", "早有"}));
        const qlonglong stored =
            scalar(QStringLiteral("select %1 from %2 where %3=?").arg(k.numberField, k.table, k.nameField), {"新登记"}).toLongLong();
        QVERIFY(stored > 0);
        // The new row is stored with the kind of the purpose it was registered from.
        QCOMPARE(scalar(QStringLiteral("select %1 from %2 where %3=?").arg(k.kindColumn, k.table, k.numberField), {stored}).toString(),
                 k.kindValue[int(kind)]);
        QVERIFY(form->ADOQry1->locate(k.nameField, "新登记"));
        QPointer<PickerBase> guard(form);
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QTRY_VERIFY(guard.isNull());
        // Choosing the new row writes its stored number to the opener.
        QCOMPARE(opener.query.fieldByName(k.numberField).asInteger(), stored);
    }

    void infoShowsCurrentRowReadOnly_data() { addPickers(); }
    void infoShowsCurrentRowReadOnly()
    {
        QFETCH(QString, picker);
        const PickerKind &k = pickerKinds()[picker];
        insertRow(k, PickKind::Sale, false, "甲");
        const qlonglong second = insertRow(k, PickKind::Sale, false, "乙");
        // A sale deal purpose, so only the two sale rows are listed.
        PickerBase *form = openPicker(picker, PickPurpose::forSaleDeal(2));
        QVERIFY(form);
        // Makes the second row current, so the info form must show it and not the first.
        QVERIFY(form->ADOQry1->locate(k.numberField, second));

        QString caption, button2, number;
        bool button1 = true, button3 = true, readOnly = false;
        ModalAnswerer answerer;
        answerer.setDialogHandler([&](QWidget *modal) {
            auto *entry = qobject_cast<EntryFormBase *>(modal);
            if (!entry || entry->Timer1->isActive())
                return;
            caption = entry->windowTitle();
            button2 = entry->Button2->text();
            button1 = entry->Button1->isVisible();
            button3 = entry->Button3->isVisible();
            number = entry->DBEdit1->text();
            // Edits in the info form cannot be changed; DBEdit5 is checked as a sample.
            readOnly = entry->control<QLineEdit>("DBEdit5")->isReadOnly();
            entry->close();
        });
        QTest::mouseClick(form->Button6, Qt::LeftButton);
        QCOMPARE(caption, k.infoCaption);
        QCOMPARE(button2, QStringLiteral("退出"));
        QVERIFY(!button1);
        QVERIFY(!button3);
        QCOMPARE(number, QString::number(second));
        QVERIFY(readOnly);
        // Viewing leaves the picker's query browsing, with both rows still there.
        QCOMPARE(form->ADOQry1->state(), DataSetState::Browse);
        QCOMPARE(form->ADOQry1->recordCount(), 2);
        closeAndWait(form);
    }

    // --- the window ----------------------------------------------------------

    void columnLayoutFileKeepsColumns_data() { addPickers(); }
    void columnLayoutFileKeepsColumns()
    {
        QFETCH(QString, picker);
        const PickerKind &k = pickerKinds()[picker];
        // init removed the file, so the picker starts from the design columns.
        QVERIFY(!QFile::exists(k.layoutFile));
        PickerBase *form = openPicker(picker, 1);
        QVERIFY(form);
        QCOMPARE(form->DBGridEh1->columns(), form->DBGridEh1->designColumns());
        QCOMPARE(form->DBGridEh1->column(0).fieldName, k.numberField);
        QVERIFY(!form->DBGridEh1->footerVisible());
        // Hides the second column; closing must write the layout file.
        form->DBGridEh1->setColumnVisible(1, false);
        closeAndWait(form);
        QVERIFY(QFile::exists(k.layoutFile));

        form = openPicker(picker, 1);
        QVERIFY(form);
        // The reopened picker reads the file and keeps column 1 hidden, with no column added or
        // lost.
        QVERIFY(!form->DBGridEh1->column(1).visible);
        QCOMPARE(form->DBGridEh1->columnCount(), form->DBGridEh1->designColumns().size());
        closeAndWait(form);
    }

    void titleClickSortsTheList_data() { addPickers(); }
    void titleClickSortsTheList()
    {
        QFETCH(QString, picker);
        const PickerKind &k = pickerKinds()[picker];
        for (const char *name : {"乙", "甲", "丙"})
            insertRow(k, PickKind::Rent, false, QString::fromUtf8(name));
        PickerBase *form = openPicker(picker, 1);
        QVERIFY(form);
        const int column = form->DBGridEh1->columnOfField(k.numberField);
        const auto numbers = [form, column] {
            QList<qlonglong> list;
            for (int row = 0; row < form->DBGridEh1->rowCount(); ++row)
                list << form->DBGridEh1->cellValue(row, column).toLongLong();
            return list;
        };
        // Emits the title signal as a header click would; the first click sorts ascending.
        emit form->DBGridEh1->titleBtnClick(column);
        QList<qlonglong> ascending = numbers();
        QVERIFY(std::is_sorted(ascending.begin(), ascending.end()));
        emit form->DBGridEh1->titleBtnClick(column);
        QList<qlonglong> descending = numbers();
        // The second click must give the same numbers in reverse.
        std::reverse(descending.begin(), descending.end());
        QCOMPARE(descending, ascending);
        closeAndWait(form);
    }

    // The house picker's address box is a dictionary drop-down of "房屋座落".
    void addressBoxOffersTheDictionaryList()
    {
        // Replaces the dictionary entries for 房屋座落 with two known values.
        F_DataModule->ADOCon->execute(QStringLiteral("delete from data_dict where cfield_name=?"), {"房屋座落"});
        for (const char *value : {"城东新区", "城西花园"})
            F_DataModule->ADOCon->execute(QStringLiteral("insert into data_dict (cfield_name, cfield_value) values (?, ?)"),
                                          {"房屋座落", QString::fromUtf8(value)});
        auto *form = static_cast<TF_house_select *>(openPicker("house", 4));
        QVERIFY(form);
        QStringList items;
        for (int i = 0; i < form->ComboBox1->count(); ++i)
            items << form->ComboBox1->itemText(i);
        // The two dictionary values come first, then 编辑列表..., and no value is preselected.
        QCOMPARE(items, (QStringList{"城东新区", "城西花园", "编辑列表..."}));
        QCOMPARE(form->ComboBox1->currentText(), QString());
        closeAndWait(form);
    }

    void looksRight_data() { addPickers(); }
    void looksRight()
    {
        QFETCH(QString, picker);
        const PickerKind &k = pickerKinds()[picker];
        const QVariantMap more = picker == "house"
            ? QVariantMap{{"cuse", "住宅"}, {"chouse_mode", "两室一厅"}, {"cstair", "一梯"}, {"cfloor", "中层"}, {"chouse_no", "502"}}
            : QVariantMap{{"csex", "男"}, {"ctel", "13800000000"}};
        // Three rows with filled columns, so the grid shows content for the check and the picture.
        for (const char *name : {"城东新区八号楼", "城西花园三栋", "南湖小区"})
            insertRow(k, PickKind::Rent, false, QString::fromUtf8(name), more);
        PickerBase *form = openPicker(picker, 1);
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), picker == "house" ? QStringLiteral("选择房屋") : QStringLiteral("选择客户"));
        // Every caption fits its button.
        for (QPushButton *button : form->findChildren<QPushButton *>())
            QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
        // The window is saved as an image only when the environment variable names a directory.
        const QString shot = qEnvironmentVariable("DAIJI_SHOT_DIR");
        if (!shot.isEmpty())
            form->grab().save(shot + "/picker-" + picker + ".png");
        closeAndWait(form);
    }
};

DAIJI_TEST_MAIN(PickersTest)
#include "tst_pickers.moc"
