/*
 * Drives the search dialogs for viewings, rentals and sales against a seeded test database,
 * through their widgets as a user would. Each test opens a dialog over a ListQuery that holds the
 * list's first SQL line, types into boxes, clicks a button and then checks one of three things:
 * the second SQL line, the bound parameters, or the keys the narrowed list returns. dialogKinds()
 * is the single table each test reads for a dialog's factory, list SQL, key column, client-name
 * box, tab order and dictionary drop-downs. initTestCase must run first, because it opens the
 * database held in m_db and seeds every row the result tests count on. Expected results come from
 * keysWhere, which runs plain SQL over the same list, or from scanning the unfiltered list.
 */
#include "deals/DealTables.h"
#include "deals/P_query_rent.h"
#include "deals/P_query_see_house.h"
#include "deals/P_query_sell.h"
#include "platform/db/Query.h"
#include "platform/widgets/DBDateTimeEdit.h"
#include "platform/widgets/SetupTimer.h"
#include "shell/P_DataModule.h"
#include "shell/P_SystemModal.h"
#include "support/AppTestMain.h"
#include "support/FormTestKit.h"
#include "support/ModalAnswerer.h"
#include "support/SearchDialogFixtures.h"
#include "support/WindowDriver.h"
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

using namespace formtest;

using Boxes = QList<std::pair<QString, QString>>;

namespace {

// The three dialogs with the list each narrows, by the name the test tables use.
struct DialogKind
{
    // Builds a new, not yet shown dialog on each call.
    std::function<SearchDialogBase *()> make;
    // Serves both as the ListQuery's first line and, in keysWhere, as a subquery aliased `a`, so
    // it must be a complete select.
    QString line1;       // the list's first line
    QString key;         // the list's own number
    // Object name of the client-name box; the hostile-input and failed-fill tests type into it.
    QString nameBox;     // 客户名称
    // The last two entries are the buttons; tests drop them with size() - 2 to get just the boxes,
    // and the label count must equal that number.
    QStringList tabChain; // every box and both buttons in keyboard order
    // Flat pairs: an even index is a combo's object name, the next one is the data_dict
    // cfield_name it is filled from.
    QStringList dropDowns; // filled from data_dict: component, list name, ...
};

// Lookups use const QMap::operator[], which returns a copy; the tests' `const DialogKind &` keeps
// that copy alive. A name not in the map gives a default entry whose empty make throws
// std::bad_function_call when called.
const QMap<QString, DialogKind> &dialogKinds()
{
    // Built once, on the first call. Only the rentals chain has the end-date boxes Eh3 and Eh4
    // between the signing dates.
    static const QMap<QString, DialogKind> kinds{
        {"viewings",
         {[] { return new TF_query_see_house; }, DealListSql::RentViewings, "isee_house_id", "Edit3",
          {"EditID", "Edit1", "DBDateTimeEditEh1", "Edit3", "ComboBoxOper", "Edit2", "DBDateTimeEditEh2", "ComboBox1",
           "Button1", "Button2"},
          {"ComboBoxOper", "业务员", "ComboBox1", "房屋座落"}}},
        {"rentals",
         {[] { return new TF_query_rent; }, DealListSql::Rentals, "irent_id", "Edit4",
          {"EditID", "Edit1", "DBDateTimeEditEh1", "DBDateTimeEditEh3", "Edit3", "ComboBoxOper", "Edit2",
           "DBDateTimeEditEh2", "DBDateTimeEditEh4", "Edit4", "Button1", "Button2"},
          {"ComboBoxOper", "业务员"}}},
        {"sales",
         {[] { return new TF_query_sell; }, DealListSql::Sales, "isell_house", "Edit4",
          {"EditID", "Edit1", "DBDateTimeEditEh1", "Edit3", "ComboBoxOper", "Edit2", "DBDateTimeEditEh2", "Edit4",
           "Button1", "Button2"},
          {"ComboBoxOper", "业务员"}}},
    };
    return kinds;
}

// Client names that LIKE and a pasted statement would both get wrong.
const QStringList ClientNames = {"张三", "张三丰", "李四", "O'Neil", "百分50%", "a_b", "c\\d", "1=1"};

} // namespace

class DealSearchTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<formtest::Database> m_db;

    // Reads back the key of the row just inserted by taking the column's maximum. On an empty
    // table max() is NULL and this returns 0.
    qlonglong lastKey(const QString &table, const QString &key)
    {
        // Table and column names cannot be bound as parameters, so they are spliced into the text.
        return m_db->scalar(QStringLiteral("select max(%1) from %2").arg(key, table)).toLongLong();
    }

    // One house and one client for every row, the client named `name`.
    std::pair<qlonglong, qlonglong> pair(const QString &house, const QString &client, const QString &name)
    {
        // Every house gets the same address, which is also the 房屋座落 dictionary value added in
        // initTestCase.
        m_db->execute("insert into house_data (crentsell, bsucces, chouse_addr) values (?, 1, '城东新区')", {house});
        const qlonglong h = lastKey("house_data", "ihouse_id");
        m_db->execute("insert into will_client (crentbuy, bsucces, cclient_name) values (?, 1, ?)", {client, name});
        return {h, lastKey("will_client", "iclient_id")};
    }

    // Also inserts a house and a client through pair(), so each rental row joins to exactly one
    // house and one client. The operator is always a name that is also added to the 业务员
    // dictionary.
    void addRental(const QString &name, const QString &contract, const QString &signedOn, const QString &end)
    {
        // Rentals and viewings use the 出租/求租 kinds; sales use 出售/求购.
        const auto [h, c] = pair("出租", "求租", name);
        m_db->execute("insert into rent_house (crent_no, ddesign_date, cstat, drent_end, ihouse_id, iclient_id, coperator) "
                      "values (?, ?, '正在出租', ?, ?, ?, '张明')",
                      {contract, signedOn, end, h, c});
    }

    void addSale(const QString &name, const QString &contract, const QString &signedOn)
    {
        const auto [h, c] = pair("出售", "求购", name);
        m_db->execute("insert into sell_house (cbar_no, ddesign_bar_date, ihouse_id, iclient_id, coperator) "
                      "values (?, ?, ?, ?, '李华')",
                      {contract, signedOn, h, c});
    }

    // `kind` lands in crentbuy; the viewing list's first line is expected to keep only one kind.
    void addViewing(const QString &name, const QString &kind, const QString &when)
    {
        const auto [h, c] = pair("出租", "求租", name);
        m_db->execute("insert into see_house (dsee_date, ihouse_id, iclient_id, crentbuy, coperator) values (?, ?, ?, ?, '王强')",
                      {when, h, c, kind});
    }

    // A dialog shown as its list's 查询 shows it, after its set-up.
    static SearchDialogBase *openDialog(const QString &kind, Query *list)
    {
        return formtest::openSearchDialog(dialogKinds()[kind].make(), list);
    }

    // Types into a box as a user does; a date box takes its day ("yyyy-MM-dd").
    static void fill(SearchDialogBase *dialog, const QString &name, const QString &value)
    {
        // A failed QVERIFY2 here returns only from fill. The test is marked failed, but the caller
        // keeps running.
        QWidget *box = dialog->control(name);
        QVERIFY2(box, qPrintable(name));
        // Date boxes are filled by keystrokes rather than setDate, so the edit's own section
        // stepping is exercised.
        if (auto *date = qobject_cast<DBDateTimeEdit *>(box)) {
            // A fresh dialog's date boxes are empty: a click starts at the first place.
            QTest::mouseClick(date, Qt::LeftButton);
            // "2024-03-06" is typed as "20240306"; the edit moves through its sections as the
            // digits arrive.
            QTest::keyClicks(date, QString(value).remove(u'-'));
            QCOMPARE(date->date(), QDate::fromString(value, Qt::ISODate));
            return;
        }
        // Text goes to whatever ends up focused; for an editable combo that is its inner line edit
        // rather than the combo itself.
        formtest::focusOn(box);
        formtest::typeText(QApplication::focusWidget(), value);
    }

    // Runs a search with `boxes` on a fresh list and returns the list's numbers.
    QStringList search(const QString &kind, const QList<std::pair<QString, QString>> &boxes, const QString &line1 = {})
    {
        const DialogKind &k = dialogKinds()[kind];
        ListQuery list(line1.isEmpty() ? k.line1 : line1);
        SearchDialogBase *dialog = openDialog(kind, &list.query);
        // Returning a marker instead of keys makes the caller's QCOMPARE fail and show the reason.
        if (!dialog)
            return {"no dialog"};
        for (const auto &[name, value] : boxes)
            fill(dialog, name, value);
        // The wait succeeds only if the dialog object is destroyed within 2000 ms of the click;
        // merely hiding it gives "dialog still open".
        QPointer<SearchDialogBase> guard(dialog);
        QTest::mouseClick(dialog->Button1, Qt::LeftButton);
        if (!QTest::qWaitFor([&] { return guard.isNull(); }, 2000))
            return {"dialog still open"};
        return list.column(k.key);
    }

    QStringList keysWhere(const QString &kind, const QString &condition, const QVariantList &values = {})
    {
        const DialogKind &k = dialogKinds()[kind];
        Query q;
        q.setConnection(F_DataModule->ADOCon);
        // `condition` names the list's own columns through alias `a`; the caller binds values with
        // setParameters.
        q.setSqlLines({"select a." + k.key + " from (" + k.line1 + ") a where " + condition});
        q.setParameters(values);
        q.open();
        QStringList keys;
        for (int row = 0; row < q.recordCount(); ++row)
            keys << q.valueAt(row, 0).toString();
        // This is a string sort, so "10" sorts before "9".
        keys.sort();
        return keys;
    }

private slots:
    void initTestCase()
    {
        m_db = openDatabase();
        QVERIFY(m_db);
        // Two 业务员 values satisfy the drop-down check that needs at least two dictionary entries.
        m_db->addDictValue("业务员", "张明");
        m_db->addDictValue("业务员", "李华");
        m_db->addDictValue("房屋座落", "城东新区");
        // End dates are one day apart, so an end-date bound can fall exactly between two rows.
        addRental("张三", "A123", "2024-05-01", "2025-04-30");
        addRental("张三丰", "B12", "2024-05-02", "2025-05-01");
        addRental("李四", "C9", "2024-05-03", "2025-05-02");
        addSale("张三", "S120", "2024-06-01");
        addSale("李四", "S77", "2024-06-02");
        // The 00:00 and 14:00 times check that date bounds compare whole days, not datetimes.
        addViewing("张三", ViewingKind::Rent, "2024-03-05 00:00:00");
        addViewing("张三丰", ViewingKind::Rent, "2024-03-06 14:00:00");
        addViewing("李四", ViewingKind::Rent, "2024-03-07 09:30:00");
        // A sale viewing with the same client and time as a rent viewing; a search must not return
        // it from the rent-viewing list.
        addViewing("张三", ViewingKind::Sale, "2024-03-06 14:00:00");
        // Skips the first three names, leaving five. Each adds one rental, so rent_house ends with
        // 3 + 5 = 8 rows, which hostileInputsMatchAsTyped checks.
        for (const QString &name : ClientNames.mid(3)) {
            addRental(name, "H1", "2024-07-01", "2025-07-01");
            addSale(name, "H2", "2024-07-01");
            addViewing(name, ViewingKind::Rent, "2024-07-01 08:00:00");
        }
    }

    // Labels name their boxes; the keyboard goes through the boxes in the
    // dialogs' order; the drop-downs hold their dictionary lists.
    void boxesLabelsAndKeyboardOrder_data()
    {
        QTest::addColumn<QString>("kind");
        for (const QString &kind : dialogKinds().keys())
            QTest::newRow(qPrintable(kind)) << kind;
    }
    void boxesLabelsAndKeyboardOrder()
    {
        QFETCH(QString, kind);
        const DialogKind &k = dialogKinds()[kind];
        ListQuery list(k.line1);
        SearchDialogBase *dialog = openDialog(kind, &list.query);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("查询"));
        QCOMPARE(dialog->Button1->text(), QStringLiteral("查询"));
        QCOMPARE(dialog->Button2->text(), QStringLiteral("取消"));
        int boxes = 0;
        // Every label must have a buddy inside the tab chain. Counting the labels proves each box
        // has exactly one.
        for (QLabel *label : dialog->findChildren<QLabel *>()) {
            QVERIFY2(label->buddy(), qPrintable(label->text()));
            QVERIFY(k.tabChain.contains(label->buddy()->objectName()));
            ++boxes;
        }
        QCOMPARE(boxes, k.tabChain.size() - 2);

        // The control focused when the dialog opens must be the chain's first entry; each of the
        // size() - 1 Tab presses must then reach the next one.
        QStringList chain{focusedControl(dialog)};
        for (int i = 1; i < k.tabChain.size(); ++i) {
            formtest::pressKey(Qt::Key_Tab);
            chain << focusedControl(dialog);
        }
        QCOMPARE(chain, k.tabChain);

        // Steps by two through the name/list pairs of dropDowns.
        for (int i = 0; i < k.dropDowns.size(); i += 2) {
            auto *combo = dialog->control<QComboBox>(k.dropDowns[i]);
            QVERIFY(combo && combo->isEditable());
            QStringList items;
            for (int j = 0; j < combo->count(); ++j)
                items << combo->itemText(j);
            QStringList expected;
            Query dict;
            dict.setConnection(F_DataModule->ADOCon);
            // Expected items come straight from data_dict, trimmed like the dialog's items.
            dict.setSqlLines({"select cfield_value from data_dict where cfield_name=?"});
            dict.setParameters({k.dropDowns[i + 1]});
            dict.open();
            for (dict.first(); !dict.eof(); dict.next())
                expected << Trim(dict.field(0).asString());
            QVERIFY(expected.size() >= 2);
            // `<<` appends EditListItem to expected, so the combo must end with that extra item
            // after the dictionary values.
            QCOMPARE(items, expected << EditListItem);
        }
        // A screenshot is saved only when the environment variable names a directory.
        if (const QByteArray shots = qgetenv("DAIJI_SCREENSHOT_DIR"); !shots.isEmpty())
            QVERIFY(dialog->grab().save(QString::fromLocal8Bit(shots) + "/" + dialog->objectName() + ".png"));
        clickAndWaitClosed(dialog, dialog->Button2);
        // Cancel must leave the first line unchanged and the second line empty.
        QCOMPARE(list.query.sqlLines(), QStringList({k.line1, QString()}));
    }

    // Every box filled: the terms stand in the dialog's order, with the aliases
    // of the list join, every typed value bound.
    void filterLineInTermOrder_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("line");
        // Holds the closing parenthesis of each LIKE term.
        const QString like = " LIKE ? ESCAPE '\\')";
        // Terms follow the dialog's own order, not the tab order. In viewings the tab order puts
        // Eh1 before Edit3, yet the terms put the operator and client id before both date bounds.
        QTest::newRow("viewings") << "viewings"
                                  << " AND (a.isee_house_id=?) AND (b.ihouse_id=?) AND (a.coperator" + like +
                                         " AND (c.iclient_id=?) AND (date(a.dsee_date)>=?) AND (date(a.dsee_date)<=?)"
                                         " AND (c.cclient_name" + like + " AND (b.chouse_addr" + like;
        QTest::newRow("rentals") << "rentals"
                                 << " AND (a.irent_id=?) AND (b.ihouse_id=?) AND (a.coperator" + like +
                                        " AND (c.iclient_id=?) AND (date(a.ddesign_date)>=?) AND (date(a.ddesign_date)<=?)"
                                        " AND (c.cclient_name" + like + " AND (a.crent_no" + like +
                                        " AND (date(a.drent_end)>=?) AND (date(a.drent_end)<=?)";
        QTest::newRow("sales") << "sales"
                               << " AND (a.isell_house=?) AND (b.ihouse_id=?) AND (a.coperator" + like +
                                      " AND (c.iclient_id=?) AND (date(a.ddesign_bar_date)>=?)"
                                      " AND (date(a.ddesign_bar_date)<=?) AND (c.cclient_name" + like +
                                      " AND (a.cbar_no" + like;
    }
    void filterLineInTermOrder()
    {
        QFETCH(QString, kind);
        QFETCH(QString, line);
        const DialogKind &k = dialogKinds()[kind];
        ListQuery list(k.line1);
        SearchDialogBase *dialog = openDialog(kind, &list.query);
        QVERIFY(dialog);
        // Dates get 2024-01-01 and number boxes get "7". Text boxes (Edit3, Edit4) and the combos
        // get "x", so each box adds one term.
        for (const QString &name : k.tabChain.mid(0, k.tabChain.size() - 2))
            fill(dialog, name, name.startsWith("DBDate") ? "2024-01-01" : (name.startsWith("Edit") && name != "Edit3" && name != "Edit4" ? "7" : "x"));
        clickAndWaitClosed(dialog, dialog->Button1);
        QCOMPARE(list.query.sqlLines().value(1), line);
        // One bound value per placeholder: eight for viewings, ten for rentals, eight for sales.
        QCOMPARE(list.query.parameters().size(), line.count(u'?'));
        QCOMPARE(list.query.sqlLines().value(0), k.line1);
    }

    // The example of the rental dialog: 房屋编号 5 and 合同号 A12, in that order.
    void rentalExample()
    {
        ListQuery list(DealListSql::Rentals);
        SearchDialogBase *dialog = openDialog("rentals", &list.query);
        QVERIFY(dialog);
        // Typed 合同号 first and 房屋编号 second; the terms still come out house first.
        fill(dialog, "Edit3", "A12");
        fill(dialog, "Edit1", "5");
        clickAndWaitClosed(dialog, dialog->Button1);
        QCOMPARE(list.query.sqlLines().value(1), QStringLiteral(" AND (b.ihouse_id=?) AND (a.crent_no LIKE ? ESCAPE '\\')"));
        // The house number is bound as an integer; the text is wrapped in % for a substring LIKE.
        QCOMPARE(list.query.parameters(), (QVariantList{qlonglong(5), "%A12%"}));
    }

    // Results against the data: date bounds at their edges, substrings, and
    // the kind of the viewing list kept.
    void searchFinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Boxes>("boxes");
        QTest::addColumn<QString>("condition"); // the same rows, told in SQL over the list
        // The 14:00 viewing on the 6th is inside an upper bound of the 6th.
        QTest::newRow("viewing at 14:00 on the upper bound's day")
            << "viewings" << Boxes{{"DBDateTimeEditEh2", "2024-03-06"}} << "a.dsee_date < '2024-03-07'";
        QTest::newRow("viewing at 00:00 on the lower bound's day")
            << "viewings" << Boxes{{"DBDateTimeEditEh1", "2024-03-05"}, {"DBDateTimeEditEh2", "2024-03-05"}}
            << "a.dsee_date like '2024-03-05%'";
        QTest::newRow("viewing range of one day in the middle")
            << "viewings" << Boxes{{"DBDateTimeEditEh1", "2024-03-06"}, {"DBDateTimeEditEh2", "2024-03-06"}}
            << "a.dsee_date like '2024-03-06%'";
        // "张三" matches two rent viewings; the sale viewing of the same client stays out because
        // the list holds only rent viewings.
        QTest::newRow("viewing search keeps the kind")
            << "viewings" << Boxes{{"Edit3", "张三"}} << "cclient_name like '张三%'";
        // Typing a substring of a staff name narrows like a LIKE on coperator.
        QTest::newRow("viewing staff") << "viewings" << Boxes{{"ComboBoxOper", "强"}} << "coperator = '王强'";
        // "12" matches A123 and B12 but not C9 or H1.
        QTest::newRow("rental contract substring")
            << "rentals" << Boxes{{"Edit3", "12"}} << "crent_no in ('A123', 'B12')";
        QTest::newRow("rental signing and end ranges together")
            << "rentals"
            << Boxes{{"DBDateTimeEditEh1", "2024-05-02"}, {"DBDateTimeEditEh4", "2025-05-01"}}
            << "ddesign_date >= '2024-05-02' and drent_end <= '2025-05-01'";
        QTest::newRow("rental end lower bound alone")
            << "rentals" << Boxes{{"DBDateTimeEditEh3", "2025-05-02"}} << "drent_end >= '2025-05-02'";
        QTest::newRow("rental signing upper bound alone")
            << "rentals" << Boxes{{"DBDateTimeEditEh2", "2024-05-01"}} << "ddesign_date <= '2024-05-01'";
        QTest::newRow("sale contract and name")
            << "sales" << Boxes{{"Edit3", "S"}, {"Edit4", "李"}} << "cbar_no like 'S%' and cclient_name = '李四'";
        QTest::newRow("sale signing range includes both days")
            << "sales" << Boxes{{"DBDateTimeEditEh1", "2024-06-01"}, {"DBDateTimeEditEh2", "2024-06-02"}}
            << "ddesign_bar_date between '2024-06-01' and '2024-06-02'";
        // With no box filled every row stays, which is why the condition is 1=1.
        QTest::newRow("every box empty") << "sales" << Boxes{} << "1=1";
    }
    void searchFinds()
    {
        QFETCH(QString, kind);
        QFETCH(Boxes, boxes);
        QFETCH(QString, condition);
        const QStringList expected = keysWhere(kind, condition);
        // Guards against a pass where both sides are empty.
        QVERIFY(!expected.isEmpty());
        QCOMPARE(search(kind, boxes), expected);
    }

    // Hostile text in the client-name box of each dialog: the rows found are
    // those whose name holds the trimmed text as typed.
    void hostileInputsMatchAsTyped_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typed");
        // Includes quotes, SQL fragments, LIKE wildcards, a backslash, padded text and a
        // 1000-character string.
        const QStringList inputs = {"'", "O'Neil", "0) OR (1=1", "1=1", "%", "_", "\\", "张三", " 张三 ",
                                    "张", QString(1000, QChar(0x5F20)), "';drop table rent_house;--"};
        for (const QString &kind : dialogKinds().keys())
            for (int i = 0; i < inputs.size(); ++i)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(kind).arg(i))) << kind << inputs[i];
    }
    void hostileInputsMatchAsTyped()
    {
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        const DialogKind &k = dialogKinds()[kind];
        // The dialog receives the raw text, so it must trim the same way for " 张三 " to match the
        // same rows as "张三".
        const QString wanted = Trim(typed);
        QStringList expected;
        ListQuery all(k.line1);
        // setRecNo counts from 1.
        for (int row = 0; row < all.query.recordCount(); ++row) {
            all.query.setRecNo(row + 1);
            if (all.query.fieldByName("cclient_name").asString().contains(wanted))
                expected << all.query.fieldByName(k.key).asString();
        }
        expected.sort();
        // Counts message boxes shown while it lives; zero means no input raised an error.
        ModalAnswerer answerer;
        QCOMPARE(search(kind, {{k.nameBox, typed}}), expected);
        QCOMPARE(answerer.count(), 0);
        // The statement-like input must not have removed any of the eight seeded rentals.
        QCOMPARE(m_db->count("rent_house"), 8);
    }

    // Only digits go into the number boxes.
    void numberBoxesTakeDigitsOnly()
    {
        ListQuery list(DealListSql::Sales);
        SearchDialogBase *dialog = openDialog("sales", &list.query);
        QVERIFY(dialog);
        for (const char *name : {"EditID", "Edit1", "Edit2"}) {
            auto *box = dialog->control<QLineEdit>(name);
            formtest::focusOn(box);
            // Letters, the dot, the space and the minus are rejected; only the digits of "1a.2 -3"
            // remain as "123".
            QTest::keyClicks(box, "1a.2 -3");
            QCOMPARE(box->text(), QStringLiteral("123"));
        }
        clickAndWaitClosed(dialog, dialog->Button2);
    }

    // A box holds 32,767 characters and cuts a longer paste there; a text it
    // may have cut is refused like one too long for the database, the list
    // stays as it was. A text the box holds whole is searched.
    void pasteTheBoxCannotHoldIsNotSearched_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("pasted");
        QTest::addColumn<bool>("searched");
        // 32767 is the box's limit: 60000 and 32768 are cut, while 32766 fits whole.
        QTest::newRow("rental 合同号, 60,000") << "rentals" << "Edit3" << 60000 << false;
        QTest::newRow("rental 合同号, one more than it holds") << "rentals" << "Edit3" << 32768 << false;
        QTest::newRow("rental 合同号, less than it holds") << "rentals" << "Edit3" << 32766 << true;
        QTest::newRow("rental 出租编号") << "rentals" << "EditID" << 60000 << false;
        QTest::newRow("sale 客户名称") << "sales" << "Edit4" << 60000 << false;
        QTest::newRow("viewing 看房业务员 drop-down") << "viewings" << "ComboBoxOper" << 60000 << false;
    }
    void pasteTheBoxCannotHoldIsNotSearched()
    {
        QFETCH(QString, kind);
        QFETCH(QString, box);
        QFETCH(int, pasted);
        QFETCH(bool, searched);
        const DialogKind &k = dialogKinds()[kind];
        ListQuery list(k.line1);
        const QStringList before = list.column(k.key);
        QVERIFY(!before.isEmpty());
        SearchDialogBase *dialog = openDialog(kind, &list.query);
        QVERIFY(dialog);
        QWidget *control = dialog->control(box);
        formtest::focusOn(control);
        formtest::pasteText(QString(pasted, QLatin1Char('1')));
        // typingLine yields the widget holding the text, such as a combo's line edit; 60000 pasted
        // digits leave 32767.
        QCOMPARE(formtest::typingLine(control)->text().size(), qMin(pasted, 32767));

        ModalAnswerer answerer;
        if (searched) {
            clickAndWaitClosed(dialog, dialog->Button1);
            QCOMPARE(answerer.count(), 0);
            // A string of 32766 ones matches no row, so the searched list is empty.
            QCOMPARE(list.column(k.key), QStringList());
            return;
        }
        expectRefusedAsTooLong(dialog, answerer, box, list.query);
        // A failure inside the helper does not stop this function, so the result is checked here.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(list.column(k.key), before);
        clickAndWaitClosed(dialog, dialog->Button2);
    }

    // A drop-down fill the database refuses is reported once, whether the
    // dialog fills while showing or from its timer; the dialog still searches.
    void failedFillReportedOnce_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("timer");
        QTest::newRow("viewings, while showing") << "viewings" << false;
        QTest::newRow("rentals, from the timer") << "rentals" << true;
    }
    void failedFillReportedOnce()
    {
        QFETCH(QString, kind);
        QFETCH(bool, timer);
        const DialogKind &k = dialogKinds()[kind];
        ListQuery list(k.line1);
        // With the table renamed, the dialog's dictionary fill fails. The answerer is created
        // afterwards, so it counts only the dialog's reports.
        m_db->execute("alter table data_dict rename to data_dict_away");
        ModalAnswerer answerer;
        SearchDialogBase *dialog = dialogKinds()[kind].make();
        dialog->setListQuery(&list.query);
        dialog->show();
        QTRY_COMPARE(answerer.count(), 1);
        // Gives the timer time to try again; the count must stay at one. The table is renamed back
        // before any later check.
        QTest::qWait(400);
        m_db->execute("alter table data_dict_away rename to data_dict");
        QCOMPARE(answerer.count(), 1);
        QVERIFY(answerer.last().icon == QMessageBox::Critical || answerer.last().icon == QMessageBox::Warning);
        // Only the rentals dialog has a timer, and after the failure it must be stopped.
        QCOMPARE(dialog->Timer1 != nullptr, timer);
        QVERIFY(!timer || !dialog->Timer1->isActive());
        // Activating the window makes the typed text reach the dialog.
        dialog->activateWindow();
        QTRY_VERIFY(QApplication::activeWindow() == dialog);
        fill(dialog, k.nameBox, "李四");
        clickAndWaitClosed(dialog, dialog->Button1);
        // Only one rental has a client name containing "李四".
        QCOMPARE(list.query.recordCount(), 1);
    }
};

// Supplies main() for this test class.
DAIJI_TEST_MAIN(DealSearchTest)
#include "tst_deal_search.moc"
