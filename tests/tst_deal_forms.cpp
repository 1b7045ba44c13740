#include "deals/DealTables.h"
#include "deals/DealTransaction.h"
#include "deals/P_new_rentHouse.h"
#include "deals/P_new_see_house.h"
#include "deals/P_new_sellHouse.h"
#include "deals/P_rentHouse.h"
#include "deals/P_see_house.h"
#include "deals/P_sellHouse.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/DBDateTimeEdit.h"
#include "platform/widgets/DataControls.h"
#include "platform/widgets/FlatButton.h"
#include "platform/widgets/SetupTimer.h"
#include "registers/P_house_select.h"
#include "registers/P_select_client.h"
#include "registers/PickerBase.h"
#include "shell/MainLaunchTable.h"
#include "shell/P_DataModule.h"
#include "shell/P_Main.h"
#include "support/AppTestMain.h"
#include "support/FormTestKit.h"
#include "support/LoginScript.h"
#include "support/ModalAnswerer.h"
#include "support/PaintedText.h"
#include "support/PickerScript.h"
#include "support/WindowDriver.h"
#include <QAbstractButton>
#include <QCalendarWidget>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <sqlite3.h>
#include <functional>

using namespace formtest;

namespace {

// Houses and clients of both kinds, all open for deals.
struct Party
{
    // The number that a picker's number box searches for, stored as ihouse_id or iclient_id by
    // init.
    int id;
    // Stored into crentsell for a house and into crentbuy for a client by init.
    const char *kind;
    // For a house, the four texts go to chouse_addr, cfloor, cstair and chouse_no in that order.
    // For a client, only the first three go to cclient_name, csex and ctel; the fourth stays empty
    // and is never read.
    const char *texts[4];
};
// Three 出租 houses (11 to 13) and three 出售 houses (21 to 23). The rental deal kind draws only from
// the first three, and the sale kind only from the last three.
const Party Houses[] = {
    {11, "出租", {"城东新区", "中层", "2梯", "101"}},
    {12, "出租", {"城西花园", "高层", "1梯", "502"}},
    {13, "出租", {"江滨路", "底层", "3梯", "8"}},
    {21, "出售", {"市中心", "顶层", "4梯", "1201"}},
    {22, "出售", {"城东新区", "中层", "1梯", "303"}},
    {23, "出售", {"城西花园", "底层", "2梯", "6"}},
};
// Three 求租 clients (31 to 33) and three 求购 clients (41 to 43), paired with the houses of the same
// kind by dealKinds.
const Party Clients[] = {
    {31, "求租", {"王先生", "男", "13800000031"}},
    {32, "求租", {"李女士", "女", "13800000032"}},
    {33, "求租", {"周先生", "男", "13800000033"}},
    {41, "求购", {"赵先生", "男", "13900000041"}},
    {42, "求购", {"钱女士", "女", "13900000042"}},
    {43, "求购", {"孙先生", "男", "13900000043"}},
};

// The search dereferences whatever find_if returns, so the id must be one listed in Houses; every
// caller passes ids taken from these tables or from dealKinds.
const Party &houseOf(int id)
{
    return *std::find_if(std::begin(Houses), std::end(Houses), [id](const Party &p) { return p.id == id; });
}

// Same precondition as houseOf: the id must be listed in Clients.
const Party &clientOf(int id)
{
    return *std::find_if(std::begin(Clients), std::end(Clients), [id](const Party &p) { return p.id == id; });
}

// One step of filling a form: a control, the warning when it is left empty
// and what the user gives it. The house and client numbers are picked.
struct Step
{
    // The objectName of the control, looked up with findChild and compared with focusedIn.
    const char *component;
    // The exact warning text that checksInOrder expects when this control and every later one are
    // left empty.
    const char *message;
    // For the house and client steps, this text is ignored by fill, which picks the number instead
    // of typing it.
    QString value;
    // The column of the deal table where the stored value is read back after 登记.
    QString column;
    // Left empty for the house and client columns, because the test compares those against the
    // numbers it picked.
    QVariant stored;
};

// The two deal forms by the name the test tables use, each with its required
// controls in the order "登记" checks them.
struct DealKind
{
    // Creates a fresh form each time; openDeal hands it to openForm.
    std::function<EntryFormBase *()> make;
    // The deal table: rowCount counts it, and storeDeal inserts into it.
    QString table;
    QString key;
    // The list window's join; ListStandIn opens it to stand in for a list window.
    QString listSql;
    // Three houses per kind. Tests register with the first two. The third matches the deal stored
    // by rentalRow (13/33) or saleRow (23/43), so the registered deals never touch it.
    int houses[3];
    int clients[3];
    // Order matters: checksInOrder fills the first n steps and expects the warning of step n. In
    // the rental list, the house is checked before 中介费; in the sale list, the house and client
    // come last.
    QList<Step> checks;
};

// Built once on the first call as a function-local static. Example: for rental with missing = 5,
// checksInOrder fills the date, salesperson, start, end and monthly rent, then expects "房屋编号不能为空!"
// for DBEdit11.
const QMap<QString, DealKind> &dealKinds()
{
    static const QMap<QString, DealKind> kinds{
        {"rental",
         {[] { return new TF_new_rentHouse; }, "rent_house", "irent_id", DealListSql::Rentals, {11, 12, 13}, {31, 32, 33},
          {{"DBDateTimeEditEh1", "日期不能为空!", "20240105", "ddesign_date", QDate(2024, 1, 5)},
           {"DBComboBox2", "出租业务员不能为空", "张明", "coperator", "张明"},
           {"DBDateTimeEditEh2", "日期不能为空!", "20240110", "drent_from", QDate(2024, 1, 10)},
           {"DBDateTimeEditEh3", "日期不能为空!", "20250109", "drent_end", QDate(2025, 1, 9)},
           {"DBEdit3", "月租金不能为空!", "2500", "irent_month", 2500},
           {"DBEdit11", "房屋编号不能为空!", "house", "ihouse_id", {}},
           {"DBEdit4", "中介费不能为空!", "1250", "iagent_money", 1250},
           {"DBEdit5", "业务员佣金不能为空!", "300", "ioperator_money", 300},
           {"DBEdit10", "客户编号不能为空!", "client", "iclient_id", {}}}}},
        {"sale",
         {[] { return new TF_new_sellHouse; }, "sell_house", "isell_house", DealListSql::Sales, {21, 22, 23}, {41, 42, 43},
          {{"DBDateTimeEditEh1", "日期不能为空!", "20240105", "ddesign_bar_date", QDate(2024, 1, 5)},
           {"DBComboBox2", "出售业务员不能为空", "李华", "coperator", "李华"},
           {"DBEdit2", "合同号不能为空!", "HT-2024-01", "cbar_no", "HT-2024-01"},
           {"DBEdit7", "成交总价不能为空!", "85.5", "ftot_price", 85.5},
           {"DBEdit4", "中介费不能为空!", "8550", "iagent_money", 8550},
           {"DBEdit5", "业务员佣金不能为空!", "1000", "ioperator_money", 1000},
           {"DBEdit11", "房屋编号不能为空!", "house", "ihouse_id", {}},
           {"DBEdit10", "客户编号不能为空!", "client", "iclient_id", {}}}}},
    };
    return kinds;
}

// A user clicks into a control at the left, where typing starts, and types.
// Into a date box they type its digits; other text arrives as an input
// method delivers it. A control that has the focus already is typed into.
bool typeInto(QWidget *control, const QString &text)
{
    // For a combo box, the text goes into its line edit, and the click lands on that edit.
    QWidget *target = control;
    if (auto *combo = qobject_cast<QComboBox *>(control))
        target = combo->lineEdit();
    // Either the control or its inner edit counts as focused, because a combo may hand its focus
    // on to its line edit.
    const auto focused = [control, target] {
        return QApplication::focusWidget() == target || QApplication::focusWidget() == control;
    };
    // The click lands 4 pixels in from the left, at half the height, so typing starts at the
    // beginning of the box. If the focus has not arrived within 2000 ms, the function returns
    // false without typing anything.
    if (!focused()) {
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(4, target->height() / 2));
        if (!QTest::qWaitFor(focused, 2000))
            return false;
    }
    // A date box is a masked editor and takes its digits as plain key clicks. Example: "20240105"
    // fills 2024-01-05.
    if (qobject_cast<DBDateTimeEdit *>(target))
        QTest::keyClicks(target, text);
    else
        formtest::typeText(target, text);
    return true;
}

// Returns false when the form has no child of that name, so a renamed control fails fill instead
// of being skipped.
bool typeInto(QWidget *form, const char *component, const QString &text)
{
    QWidget *control = form->findChild<QWidget *>(QString::fromUtf8(component));
    return control && typeInto(control, text);
}

// Chooses row `number` in the picker that the "..." button opens, as a user
// does: the number into the picker's number box, "查询", then "选择".
// False when the picker did not offer it.
bool pick(QWidget *form, const char *button, int number)
{
    // False when the form has no "..." button of that name.
    auto *speedButton = form->findChild<QAbstractButton *>(QString::fromUtf8(button));
    if (!speedButton)
        return false;
    // The number box is typed into, then Button1 runs the search. The row is chosen with Button2
    // only if the search returns exactly one record. Example: 12 finds one house, but a number
    // that no house or client of the picker's kind has finds none, and the picker is left without
    // a choice.
    const auto choose = [number](PickerBase *picker) {
        QTest::keyClicks(picker->EditID, QString::number(number));
        QTest::mouseClick(picker->Button1, Qt::LeftButton);
        if (picker->ADOQry1->recordCount() != 1)
            return false;
        QTest::mouseClick(picker->Button2, Qt::LeftButton);
        return true;
    };
    // inPicker gets the chooser and the action that opens the picker, a click on the "..." button;
    // its result is what pick returns.
    return inPicker(form, choose, [speedButton] { QTest::mouseClick(speedButton, Qt::LeftButton); });
}

// How a user without a mouse gives a control of a form its value.
enum class ByKeys {
    Type,         // types the value
    PickInGrid,   // F4 in the box; in the picker Tab to the list, the arrows to the row, Enter
    PickByNumber, // Alt+Down in the box; in the picker the number, Tab to "查询", Space, Tab to "选择", Space
    Calendar,     // types the value's date, Alt+Down, Right, Down, Enter: the day eight days on
};
struct KeyStep
{
    // Name of the control at which the keyboard walk in keyboardAloneRegisters plays this step.
    const char *component;
    ByKeys how;
    // Typed text for Type and Calendar. For the two picker ways it is the row's number as text,
    // converted with toInt.
    QString value;
};

// Chooses row `number` in the picker as a user does on the keyboard alone.
bool chooseByKeys(PickerBase *picker, ByKeys how, int number)
{
    // Number route: Tab reaches the number box, the number is typed, then Tab and Space press
    // Button1 and Button2 in turn. A tabTo that fails makes the whole choice fail.
    if (how == ByKeys::PickByNumber) {
        if (!tabTo(picker, picker->EditID))
            return false;
        QTest::keyClicks(picker->EditID, QString::number(number));
        for (QPushButton *button : {picker->Button1, picker->Button2}) {
            if (!tabTo(picker, button))
                return false;
            QTest::keyClick(button, Qt::Key_Space);
        }
        return true;
    }
    // Grid route, for PickInGrid: Tab moves to the list.
    DataGrid *grid = picker->DBGridEh1;
    if (!tabTo(picker, grid))
        return false;
    // A house picker's grid has ihouse_id; otherwise the client number column is used. A negative
    // column means the field is absent.
    const int houses = grid->columnOfField("ihouse_id");
    const int numbers = houses >= 0 ? houses : grid->columnOfField("iclient_id");
    // Checks the current row, then moves down, for up to rowCount + 1 checks. Example: looking for
    // 12 in a grid of 11, 12, 13 whose current row is 11: mismatch, Down, match, Return.
    for (int downs = 0; downs <= grid->rowCount(); ++downs) {
        if (grid->shownCellText(grid->currentIndex().row(), numbers) == QString::number(number)) {
            QTest::keyClick(grid, Qt::Key_Return);
            return true;
        }
        QTest::keyClick(grid, Qt::Key_Down);
    }
    // The number was not in any row the arrows reached.
    return false;
}

// Opens the picker of the focused number box with `key` and chooses row
// `number` there by keys. False when the picker did not come or offered no such row.
bool pickByKeys(QWidget *form, ByKeys how, int number)
{
    // The same choosing as above, run once the picker is up.
    const auto choose = [how, number](PickerBase *picker) { return chooseByKeys(picker, how, number); };
    // The picker is opened from whichever widget holds the focus, which is the number box the
    // keyboard walk stopped on: F4 for the grid route, Alt+Down for the number route.
    return inPicker(form, choose, [how] {
        if (how == ByKeys::PickInGrid)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
    });
}

// Gives the form the values of `steps`, the house and client by picking.
bool fill(QWidget *form, const QList<Step> &steps, int house, int client)
{
    // Steps run in list order, so a form's focus and check order are met as a user meets them.
    for (const Step &step : steps) {
        const QString component = QString::fromUtf8(step.component);
        // DBEdit11 and DBEdit10 are read-only numbers: the house comes from SpeedButton1 and the
        // client from SpeedButton2, and every other step is typed.
        const bool ok = component == "DBEdit11"   ? pick(form, "SpeedButton1", house)
                        : component == "DBEdit10" ? pick(form, "SpeedButton2", client)
                                                  : typeInto(form, step.component, step.value);
        // Stops at the first step that fails and names its control in the test log.
        if (!ok) {
            qWarning() << "could not fill" << component;
            return false;
        }
    }
    return true;
}

qlonglong rowCount(const QString &table)
{
    // The table name is concatenated into the SQL; callers pass only the fixed table names of this
    // test.
    return scalar("select count(*) from " + table).toLongLong();
}

// The closed-deal flags of a house and a client, as stored.
QPair<bool, bool> flags(int house, int client)
{
    // bsucces of the house and of the client, read as booleans; any nonzero value counts as
    // closed.
    return {scalar("select bsucces from house_data where ihouse_id=?", {house}).toBool(),
            scalar("select bsucces from will_client where iclient_id=?", {client}).toBool()};
}

// What a list window offers its entry form: its query over the list join and
// its data source.
struct ListStandIn
{
    // Declared before source, so the query exists when the constructor points source at it.
    Query query;
    DataSource source;
    // Opens the join on the data module's connection, as its only SQL line followed by an empty
    // one, then makes source the data source an entry form is opened with.
    explicit ListStandIn(const QString &join)
    {
        query.setConnection(F_DataModule->ADOCon);
        query.setSqlLines({join, QString()});
        query.open();
        source.setDataSet(&query);
    }
};

// A deal stored with its flags, as an earlier registration leaves it.
void storeDeal(const QString &kind, const QVariantMap &values)
{
    // Lays down a deal as a registration would, without any form.
    const DealKind &k = dealKinds()[kind];
    // One "?" per value. Example: rentalRow has 11 entries, so there are 11 marks. QMap keys() and
    // values() come in the same key order, so columns and parameters line up.
    QStringList marks(values.size(), "?");
    F_DataModule->ADOCon->execute(QString("insert into %1 (%2) values (%3)").arg(k.table, values.keys().join(','), marks.join(',')),
                                  values.values());
    // Both flags are set to 1, as a completed registration leaves them.
    F_DataModule->ADOCon->execute("update house_data set bsucces=1 where ihouse_id=?", {values["ihouse_id"]});
    F_DataModule->ADOCon->execute("update will_client set bsucces=1 where iclient_id=?", {values["iclient_id"]});
}

QVariantMap rentalRow()
{
    // House 13 and client 33 are the rental kind's third pair, so the deals the tests register
    // with the first two never meet it. deleteThroughTheTransaction looks for crent_no "ZL-7".
    return {{"crent_no", "ZL-7"}, {"ddesign_date", "2024-02-01"}, {"cstat", "正在出租"}, {"drent_from", "2024-02-05"},
            {"drent_end", "2025-02-04"}, {"ihouse_id", 13}, {"iclient_id", 33}, {"coperator", "王芳"},
            {"irent_month", 1800}, {"iagent_money", 900}, {"ioperator_money", 200}};
}

QVariantMap saleRow()
{
    // House 23 and client 43 are the sale kind's third pair, kept apart from the pairs the tests
    // register.
    return {{"cbar_no", "MM-9"}, {"ddesign_bar_date", "2024-02-01"}, {"coperator", "王芳"}, {"isell_price", 9000},
            {"ftot_price", 120.0}, {"iagent_money", 12000}, {"ioperator_money", 2000}, {"ihouse_id", 23},
            {"iclient_id", 43}};
}

QString displayed(QWidget *form, const char *edit)
{
    // The result of findChild is dereferenced directly, so the edit must exist on the form.
    return form->findChild<QLineEdit *>(QString::fromUtf8(edit))->text();
}

// The texts of a house and a client, as the display edits show them.
QStringList displayedParties(QWidget *form)
{
    QStringList texts;
    // House address, floor, stair and number, then client name (Edit7), sex (Edit5) and telephone
    // (Edit6), in the same order as partyTexts.
    for (const char *edit : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit7", "Edit5", "Edit6"})
        texts << displayed(form, edit);
    return texts;
}

QStringList partyTexts(int house, int client)
{
    // Seven texts: the house's four, then the client's first three, matching displayedParties.
    const Party &h = houseOf(house);
    const Party &c = clientOf(client);
    return {h.texts[0], h.texts[1], h.texts[2], h.texts[3], c.texts[0], c.texts[1], c.texts[2]};
}

// Ways to make a step of the deal-closed transaction fail.
enum class Fault { HouseFlag, ClientFlag, DealInsert, CommitLocked };

} // namespace

// Lets QList<KeyStep> be a column of keyboardAloneRegisters' test data.
Q_DECLARE_METATYPE(KeyStep)

class DealFormsTest : public QObject
{
    Q_OBJECT

private:
    // Holds the test database open from initTestCase to cleanupTestCase.
    std::unique_ptr<formtest::Database> m_db;

    // Builds the named kind's form and opens it in the given mode, on the opener's data source
    // when one is passed.
    static EntryFormBase *openDeal(const QString &kind, int mode, DataSource *opener = nullptr)
    {
        return openForm(dealKinds()[kind].make(), mode, opener);
    }

    // Clicks a list's button that opens its entry form modally and plays
    // `script` in the form once it is set up; the script closes the form.
    // Returns how many message boxes came up meanwhile.
    static int playEntryForm(QAbstractButton *opener, const std::function<void(EntryFormBase *)> &script)
    {
        // Scripts run in the form, and the message boxes it raises are counted, only while this
        // answerer is in scope.
        ModalAnswerer answerer;
        playOnceSetUp<EntryFormBase>(answerer, script);
        // The form opens modally, so click() returns only once the script has closed it.
        opener->click();
        return answerer.count();
    }

    // One test row per deal kind, in the "kind" column.
    static void addDealKinds() { formtest::addRowPerName("kind", {"rental", "sale"}); }

private slots:
    void initTestCase()
    {
        // A null database fails the whole run here, before any test touches F_DataModule.
        m_db = openDatabase();
        QVERIFY(m_db);
    }

    void init()
    {
        // Resets the shared connection's tables to the fixed houses and clients, so each test
        // starts from the same rows.
        Connection *db = F_DataModule->ADOCon;
        // A failed test may leave its fault behind.
        for (const char *trigger : {"fault", "refuse_edit", "refuse_viewing", "refuse_viewing_edit"})
            db->execute(QString("drop trigger if exists ") + trigger);
        // Emptying the deal and viewing tables lets tests compare rowCount against 0 or small
        // counts.
        for (const char *table : {"house_data", "will_client", "rent_house", "sell_house", "see_house"})
            db->execute(QString("delete from ") + table);
        // Every house and client starts with bsucces 0, open for a deal.
        for (const Party &h : Houses)
            db->execute("insert into house_data (ihouse_id, crentsell, bsucces, chouse_addr, cfloor, cstair, chouse_no) "
                        "values (?, ?, 0, ?, ?, ?, ?)",
                        {h.id, h.kind, h.texts[0], h.texts[1], h.texts[2], h.texts[3]});
        for (const Party &c : Clients)
            db->execute("insert into will_client (iclient_id, crentbuy, bsucces, cclient_name, csex, ctel) "
                        "values (?, ?, 0, ?, ?, ?)",
                        {c.id, c.kind, c.texts[0], c.texts[1], c.texts[2]});
    }

    void cleanupTestCase()
    {
        // Closes the database after the last test.
        m_db.reset();
    }

    // --- deals: registering ----------------------------------------------------

    void dealRegisterTwiceThenCancel_data()
    {
        // Two rows per deal kind: one stand-alone and one into a list. The mode is carried as an
        // int.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("mode");
        for (const QString kind : {"rental", "sale"}) {
            QTest::newRow(qPrintable(kind + " stand-alone")) << kind << int(DealEntryMode::NewStandAlone);
            QTest::newRow(qPrintable(kind + " into list")) << kind << int(DealEntryMode::NewIntoList);
        }
    }

    // Each "登记" stores one deal and closes its house and client; the form
    // waits on a blank row with the focus on the signing date and the last
    // deal's house and client still shown; "取消" drops the blank row.
    void dealRegisterTwiceThenCancel()
    {
        QFETCH(QString, kind);
        QFETCH(int, mode);
        // The kind's description: its form, table, list join, houses, clients and required steps.
        const DealKind &k = dealKinds()[kind];
        std::unique_ptr<ListStandIn> list;
        // Into a list: a stored deal gives the list one row before the form appends its pending
        // row.
        if (mode == DealEntryMode::NewIntoList) {
            storeDeal(kind, kind == "rental" ? rentalRow() : saleRow());
            list = std::make_unique<ListStandIn>(k.listSql);
            QCOMPARE(list->query.recordCount(), 1);
        }
        const qlonglong before = rowCount(k.table);
        ModalAnswerer answerer;
        EntryFormBase *form = openDeal(kind, mode, list ? &list->source : nullptr);
        QVERIFY(form);
        // The data set where the new row waits: the list's query when there is a list, the form's
        // own ADOQry1 otherwise.
        Query *pending = list ? &list->query : form->ADOQry1;
        // New-entry modes show 登记 (Button1) and hide 保存 (Button3).
        QVERIFY(form->Button1->isVisible() && !form->Button3->isVisible());

        // Two registrations, with houses[0]/clients[0] and then houses[1]/clients[1].
        for (int n = 0; n < 2; ++n) {
            const int house = k.houses[n], client = k.clients[n];
            QCOMPARE(pending->state(), DataSetState::Insert);
            if (kind == "rental")
                QCOMPARE(pending->fieldByName("cstat").asString(), RentalState::InForce);
            QVERIFY(fill(form, k.checks, house, client));
            QCOMPARE(displayedParties(form), partyTexts(house, client));
            click(form->Button1);
            // On failure, the text of the last message box explains why.
            QVERIFY2(answerer.count() == 0, qPrintable(answerer.last().text));

            // Each 登记 adds exactly one row.
            QCOMPARE(rowCount(k.table), before + n + 1);
            Query stored;
            stored.setConnection(F_DataModule->ADOCon);
            // Reads the stored deal by its house, which differs between the two passes.
            stored.setSqlLines({QString("select * from %1 where ihouse_id=?").arg(k.table)});
            stored.setParameters({house});
            stored.open();
            QCOMPARE(stored.recordCount(), 1);
            for (const Step &step : k.checks) {
                // The house and client columns must hold the numbers just picked; every other
                // column holds its step's stored value.
                const QVariant expected = step.column == "ihouse_id" ? house : step.column == "iclient_id" ? client : step.stored;
                QCOMPARE(stored.fieldByName(step.column).value(), expected);
            }
            if (kind == "rental") {
                QCOMPARE(stored.fieldByName("cstat").asString(), RentalState::InForce);
                QVERIFY(stored.fieldByName("crent_no").isNull()); // a rental needs no contract number
            }
            // Registering closes both the house and the client.
            QCOMPARE(flags(house, client), qMakePair(true, true));

            // After 登记, the form starts a new pending row with the house cleared, the number box
            // and signing date empty, and the focus back on the date.
            QCOMPARE(pending->state(), DataSetState::Insert);
            QVERIFY(pending->fieldByName("ihouse_id").isNull());
            if (kind == "rental")
                QCOMPARE(pending->fieldByName("cstat").asString(), RentalState::InForce);
            QVERIFY(form->DBEdit1->text().isEmpty());
            QVERIFY(form->DBDateTimeEditEh1->isEmptyDate());
            QTRY_COMPARE(focusedIn(form), QStringLiteral("DBDateTimeEditEh1"));
            QCOMPARE(displayedParties(form), partyTexts(house, client));
            // One stored deal, n + 1 registered and one pending. Example: n = 0 gives 3 rows, and
            // n = 1 gives 4.
            if (list) // the list shows the stored deals and the pending one
                QCOMPARE(list->query.recordCount(), 1 + n + 2);
        }
        // 取消 on the blank row.
        click(form->Button2);
        QTRY_VERIFY(!form->isVisible());
        // 取消 removes nothing already stored.
        QCOMPARE(rowCount(k.table), before + 2);
        if (list) {
            QCOMPARE(list->query.state(), DataSetState::Browse);
            // One stored deal plus two registered; the blank pending row is gone.
            QCOMPARE(list->query.recordCount(), 3);
        }
        // The third pair is closed only in list mode, where storeDeal closed house 13/23 and
        // client 33/43. Stand-alone, nobody touched it.
        QCOMPARE(flags(k.houses[2], k.clients[2]), qMakePair(bool(list), bool(list)));
    }

    void checksInOrder_data()
    {
        // One row per required control of each kind, named by its warning.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("missing");
        for (const QString kind : {"rental", "sale"}) {
            const auto &checks = dealKinds()[kind].checks;
            for (int i = 0; i < checks.size(); ++i)
                QTest::newRow(qPrintable(kind + ": " + checks[i].message)) << kind << i;
        }
    }

    // With the controls from one on left empty, "登记" warns of that one,
    // puts the focus on it and stores nothing: the checks run in their order.
    void checksInOrder()
    {
        QFETCH(QString, kind);
        QFETCH(int, missing);
        const DealKind &k = dealKinds()[kind];
        ModalAnswerer answerer;
        EntryFormBase *form = openDeal(kind, DealEntryMode::NewStandAlone);
        QVERIFY(form);
        // Only the steps before the missing one are filled. mid(0, 0) fills nothing, so the first
        // check is met.
        QVERIFY(fill(form, k.checks.mid(0, missing), k.houses[0], k.clients[0]));
        click(form->Button1);
        // Exactly one warning: the first failing check stops 登记.
        QTRY_COMPARE(answerer.count(), 1);
        QCOMPARE(answerer.last().text, QString::fromUtf8(k.checks[missing].message));
        QCOMPARE(answerer.last().caption, QStringLiteral("系统警告"));
        QCOMPARE(answerer.last().icon, QMessageBox::Warning);
        QTRY_COMPARE(focusedIn(form), QString::fromUtf8(k.checks[missing].component));
        // Nothing stored and both flags still open.
        QCOMPARE(rowCount(k.table), 0);
        QCOMPARE(flags(k.houses[0], k.clients[0]), qMakePair(false, false));
        // The row stays pending, so the user can go on typing.
        QCOMPARE(form->ADOQry1->state(), DataSetState::Insert);
        closeAndWait(form);
        // Closing the form stores nothing either.
        QCOMPARE(rowCount(k.table), 0);
    }

    void wholeNumberMoneySaysWhatItTakes_data()
    {
        // Which box gets the bad text, the text itself, and the warning that must name what the
        // box takes.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("component");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("rental: 月租金 with cents") << "rental" << "DBEdit3" << "3500.50" << "月租金只能是整数";
        QTest::newRow("rental: 中介费 with cents") << "rental" << "DBEdit4" << "1250.5" << "中介费只能是整数";
        QTest::newRow("rental: 业务员佣金 in words") << "rental" << "DBEdit5" << "三百" << "业务员佣金只能是整数";
        // DBEdit6 (成交单价) is not a required step, so the test appends it with the bad text.
        QTest::newRow("sale: 成交单价 with cents") << "sale" << "DBEdit6" << "9000.5" << "成交单价(/m2)只能是整数";
        QTest::newRow("sale: 中介费 with cents") << "sale" << "DBEdit4" << "8550.00" << "中介费只能是整数";
        QTest::newRow("sale: 成交总价 in words") << "sale" << "DBEdit7" << "八十五万" << "成交总价(万)只能是数字";
    }

    // A money field that cannot read what was typed says what it takes, in a
    // warning with the focus on it, after every required control is there;
    // nothing is stored and no flag changes.
    void wholeNumberMoneySaysWhatItTakes()
    {
        QFETCH(QString, kind);
        QFETCH(QString, component);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        const DealKind &k = dealKinds()[kind];
        QList<Step> steps = k.checks;
        // Finds the required step for the box, if there is one, so the bad text replaces its good
        // value.
        const auto step = std::find_if(steps.begin(), steps.end(), [&](const Step &s) { return component == s.component; });
        if (step == steps.end())
            steps.append({"DBEdit6", "", typed, "isell_price", {}});
        else
            step->value = typed;
        ModalAnswerer answerer;
        EntryFormBase *form = openDeal(kind, DealEntryMode::NewStandAlone);
        QVERIFY(form);
        // Every required control is filled, so only the money format can refuse.
        QVERIFY(fill(form, steps, k.houses[0], k.clients[0]));
        click(form->Button1);
        QTRY_COMPARE(answerer.count(), 1);
        QCOMPARE(answerer.last().text, message);
        QCOMPARE(answerer.last().caption, QStringLiteral("系统警告"));
        QCOMPARE(answerer.last().icon, QMessageBox::Warning);
        QTRY_COMPARE(focusedIn(form), component);
        // The refused text stays in the box as typed.
        QCOMPARE(form->control<QLineEdit>(component)->text(), typed);
        QCOMPARE(rowCount(k.table), 0);
        QCOMPARE(flags(k.houses[0], k.clients[0]), qMakePair(false, false));
        closeAndWait(form);
    }

    void rentalEndingBeforeItStarts_data()
    {
        // The end date typed, whether the client is picked, and the expected warning.
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("withClient");
        QTest::addColumn<QString>("message"); // empty: stored
        // The rental starts on 2024-01-10, the start step's value, so "20240109" ends one day
        // earlier.
        QTest::newRow("ends the day before it starts") << "20240109" << true << "终止日期不能早于起始日期!";
        QTest::newRow("ends a year before it starts") << "20230110" << true << "终止日期不能早于起始日期!";
        // Same day as the start: accepted, so no message.
        QTest::newRow("ends the day it starts") << "20240110" << true << "";
        // Without a client, the missing-client check comes first, even with the wrong end date.
        QTest::newRow("ends before it starts, no client yet") << "20240109" << false << "客户编号不能为空!";
    }

    // A rental that ends before it starts is refused after the form's other
    // checks, with the focus on 终止日期; one that ends the day it starts is stored.
    void rentalEndingBeforeItStarts()
    {
        QFETCH(QString, end);
        QFETCH(bool, withClient);
        QFETCH(QString, message);
        const DealKind &k = dealKinds()["rental"];
        QList<Step> steps;
        // Each step is copied, so k.checks keeps its values. The end step gets the row's date, and
        // the client step is dropped when no client is wanted.
        for (Step step : k.checks) {
            if (QLatin1String(step.component) == "DBDateTimeEditEh3")
                step.value = end;
            if (withClient || QLatin1String(step.component) != "DBEdit10")
                steps << step;
        }
        ModalAnswerer answerer;
        EntryFormBase *form = openDeal("rental", DealEntryMode::NewStandAlone);
        QVERIFY(form);
        QVERIFY(fill(form, steps, k.houses[0], k.clients[0]));
        click(form->Button1);
        if (message.isEmpty()) {
            QCOMPARE(answerer.count(), 0);
            // Both dates read back as one text. Example: "2024-01-10 2024-01-10" for a rental that
            // ends the day it starts.
            QCOMPARE(scalar("select drent_from || ' ' || drent_end from rent_house"), QVariant("2024-01-10 2024-01-10"));
        } else {
            QTRY_COMPARE(answerer.count(), 1);
            QCOMPARE(answerer.last().text, message);
            QCOMPARE(answerer.last().caption, QStringLiteral("系统警告"));
            // The focus goes to the end date, or to the client number when that check failed
            // first.
            QTRY_COMPARE(focusedIn(form), QString(withClient ? "DBDateTimeEditEh3" : "DBEdit10"));
            QCOMPARE(rowCount("rent_house"), 0);
            QCOMPARE(flags(k.houses[0], k.clients[0]), qMakePair(false, false));
        }
        closeAndWait(form);
    }

    void doubleClickOnRegisterStoresOnce_data() { addDealKinds(); }

    // The second click of a double click on "登记" falls on the form the first
    // one emptied: it presses nothing. A click of its own after it does.
    void doubleClickOnRegisterStoresOnce()
    {
        QFETCH(QString, kind);
        // Uses the kind's first house and client.
        const DealKind &k = dealKinds()[kind];
        ModalAnswerer answerer;
        EntryFormBase *form = openDeal(kind, DealEntryMode::NewStandAlone);
        QVERIFY(form);
        QVERIFY(fill(form, k.checks, k.houses[0], k.clients[0]));
        QWidget *button = form->Button1;
        // The double click goes to the form's window at the button's centre, so the second press
        // lands on whatever is at that point once the first has been handled.
        QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, button->mapTo(form, button->rect().center()));
        // One deal, no warning, and a fresh pending row with an empty date.
        QCOMPARE(answerer.count(), 0);
        QCOMPARE(rowCount(k.table), 1);
        QCOMPARE(form->ADOQry1->state(), DataSetState::Insert);
        QVERIFY(form->DBDateTimeEditEh1->isEmptyDate());

        // A separate click does press 登记, and the empty form stops at its first check, the signing
        // date.
        click(form->Button1);
        QTRY_COMPARE(answerer.count(), 1);
        QCOMPARE(answerer.last().text, QStringLiteral("日期不能为空!"));
        QCOMPARE(rowCount(k.table), 1);
        closeAndWait(form);
    }

    void longTelephoneShowsItsStart_data() { formtest::addRowPerName("kind", {"rental", "sale", "viewing"}); }

    // The read-only 联系电话 box shows the start of a text too long for it,
    // as the picker puts it there.
    void longTelephoneShowsItsStart()
    {
        QFETCH(QString, kind);
        // Sale forms pick a 求购 client (41); the rental form and the rent viewing form pick a 求租
        // client (31).
        const int client = kind == "sale" ? 41 : 31;
        const QString telephone = QStringLiteral("0571-87654321 转 8001 / sales@companyname-realestate.com.cn");
        // A telephone text much wider than the box is put on the client before the picker reads
        // it.
        F_DataModule->ADOCon->execute("update will_client set ctel=? where iclient_id=?", {telephone, client});
        ModalAnswerer answerer;
        EntryFormBase *form = kind == "viewing" ? openForm(new TF_new_see_house, ViewingEntryMode::NewRentStandAlone)
                                                : openDeal(kind, DealEntryMode::NewStandAlone);
        QVERIFY(form);
        QVERIFY(pick(form, "SpeedButton2", client));
        auto *box = form->control<QLineEdit>("Edit6");
        // The box holds the whole text, even though it cannot show all of it.
        QCOMPARE(box->text(), telephone);
        QVERIFY(box->fontMetrics().horizontalAdvance(telephone) > box->width());
        // paintedTexts records what the box drew. The run that starts with "0571" must begin at or
        // right of the box's left edge, so the start of the number is visible.
        const QList<PaintedText> painted = paintedTexts(box);
        const auto start = std::find_if(painted.begin(), painted.end(),
                                        [](const PaintedText &run) { return run.text.startsWith(QStringLiteral("0571")); });
        QVERIFY(start != painted.end());
        QVERIFY2(start->onDevice.left() >= 0, qPrintable(QString::number(start->onDevice.left())));
        closeAndWait(form);
    }

    // --- deals: editing --------------------------------------------------------

    void saveEditedDeal_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("refused");
        // Only the rental has a refused row, because the refusing trigger is on rent_house.
        QTest::newRow("sale") << "sale" << false;
        QTest::newRow("rental") << "rental" << false;
        QTest::newRow("rental refused") << "rental" << true;
    }

    // Mode 3 edits the list's row: its house and client are shown and cannot
    // be changed; "保存" stores the edit with both flags true and closes, and
    // after a refused transaction closes too, leaving what is stored.
    void saveEditedDeal()
    {
        QFETCH(QString, kind);
        QFETCH(bool, refused);
        const DealKind &k = dealKinds()[kind];
        const bool rental = kind == "rental";
        // The stored deal (house 13 or 23) is the list's single row.
        storeDeal(kind, rental ? rentalRow() : saleRow());
        ListStandIn list(k.listSql);
        QCOMPARE(list.query.recordCount(), 1);
        // The column edited: the monthly rent for a rental, the total price for a sale.
        const QString amount = rental ? "irent_month" : "ftot_price";
        const QVariant before = list.query.fieldByName(amount).value();
        // The trigger aborts any update of rent_house with its message.
        if (refused)
            F_DataModule->ADOCon->execute("create trigger refuse_edit before update on rent_house "
                                          "begin select raise(abort, '合同已锁定'); end");
        ModalAnswerer answerer;
        // QPointer, since 保存 closes the form and the form is deleted.
        QPointer<EntryFormBase> form = openDeal(kind, DealEntryMode::EditListRow, &list.source);
        QVERIFY(form);
        // Editing shows 保存 (Button3) instead of 登记, and puts the list's row in Edit.
        QVERIFY(!form->Button1->isVisible() && form->Button3->isVisible());
        QCOMPARE(list.query.state(), DataSetState::Edit);
        QCOMPARE(displayedParties(form), partyTexts(k.houses[2], k.clients[2]));
        // Both "..." buttons are disabled; clicking them opens no house or client picker.
        for (const char *button : {"SpeedButton1", "SpeedButton2"}) {
            auto *speedButton = form->findChild<QAbstractButton *>(button);
            QVERIFY(!speedButton->isEnabled());
            click(speedButton);
            QVERIFY(!F_house_select && !F_select_client);
        }

        QVERIFY(typeInto(form, rental ? "DBEdit3" : "DBEdit7", "")); // the field gets the focus
        // Ctrl+A selects the old amount, so the typed amount replaces it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), rental ? "2000" : "99.5");
        click(form->Button3);
        // 保存 closes the form even when the database refuses the update.
        QTRY_VERIFY(form.isNull());
        QCOMPARE(list.query.state(), DataSetState::Browse);
        const QVariant edited = rental ? QVariant(2000) : QVariant(99.5);
        // A refused update leaves the amount read before editing, both in the table and in the
        // list.
        const QVariant expected = refused ? before : edited;
        QCOMPARE(scalar(QString("select %1 from %2").arg(amount, k.table)), expected);
        QCOMPARE(list.query.fieldByName(amount).value(), expected);
        QCOMPARE(rowCount(k.table), 1);
        // Both flags stay closed whether or not the edit went through.
        QCOMPARE(flags(k.houses[2], k.clients[2]), qMakePair(true, true));
        QCOMPARE(answerer.count(), refused ? 1 : 0);
        if (refused)
            QCOMPARE(answerer.last().text, QStringLiteral("操作失败!"));
        // Drops the trigger here, as well as in init, so the rows checked after this line see no
        // refusal.
        F_DataModule->ADOCon->execute("drop trigger if exists refuse_edit");
    }

    // --- deals: the transaction failing ---------------------------------------

    void failedTransactionKeepsEverything_data()
    {
        // The Fault as an int, the entry mode, and the detail text expected under "操作失败!".
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("detail"); // below "操作失败!"
        const auto row = [](const char *name, Fault fault, int mode, const QString &detail) {
            QTest::newRow(name) << int(fault) << mode << detail;
        };
        // The locked-out message is the fixed Chinese text, a newline, then SQLite's own text for
        // SQLITE_BUSY.
        const QString locked = QStringLiteral("数据库正被另一个程序占用。请关闭正在使用数据库的其他程序，或稍后再试。\n")
                               + QString::fromUtf8(sqlite3_errstr(SQLITE_BUSY));
        row("house flag refused", Fault::HouseFlag, DealEntryMode::NewStandAlone, "房屋被锁定");
        row("client flag refused", Fault::ClientFlag, DealEntryMode::NewStandAlone, "客户被锁定");
        row("deal insert refused", Fault::DealInsert, DealEntryMode::NewStandAlone, "合同表已满");
        row("commit locked out", Fault::CommitLocked, DealEntryMode::NewStandAlone, locked);
        row("client flag refused, into list", Fault::ClientFlag, DealEntryMode::NewIntoList, "客户被锁定");
        row("commit locked out, into list", Fault::CommitLocked, DealEntryMode::NewIntoList, locked);
    }

    // Whichever step fails, "操作失败!" is shown once and the database and
    // the data set hold what they held before: no deal, both flags open, the
    // user's row pending as typed and without a number. Once the fault is
    // gone, "登记" stores that row once, with its flags.
    void failedTransactionKeepsEverything()
    {
        QFETCH(int, fault);
        QFETCH(int, mode);
        QFETCH(QString, detail);
        // Only the rental form is exercised, with its first house and client.
        const DealKind &k = dealKinds()["rental"];
        const int house = k.houses[0], client = k.clients[0];
        // Into the list: the rental list window itself, whose grid follows
        // the data set and must not move it off the pending row.
        QPointer<TF_rentHouse> list;
        // List mode shows a stored rental in the real list window and waits until its query is
        // open.
        if (mode == DealEntryMode::NewIntoList) {
            storeDeal("rental", rentalRow());
            list = new TF_rentHouse;
            list->show();
            QVERIFY(QTest::qWaitForWindowExposed(list));
            QTRY_VERIFY(list->ADOQry1->isActive());
        }
        ModalAnswerer answerer;
        // The form is opened on the list window's own data source when there is one.
        EntryFormBase *form = openDeal("rental", mode, list ? list->DataSource1 : nullptr);
        QVERIFY(form);
        Query *pending = list ? list->ADOQry1 : form->ADOQry1;
        QVERIFY(fill(form, k.checks, house, client));
        // Counts taken once the row is filled, to compare after the failure.
        const int rowsShown = pending->recordCount();
        const qlonglong dealsBefore = rowCount("rent_house");

        Connection *db = F_DataModule->ADOCon;
        sqlite3 *reader = nullptr;
        // Each fault aborts a different step of the deal-closed transaction, with the detail that
        // the test expects.
        switch (Fault(fault)) {
        case Fault::HouseFlag:
            db->execute("create trigger fault before update of bsucces on house_data begin select raise(abort, '房屋被锁定'); end");
            break;
        case Fault::ClientFlag:
            db->execute("create trigger fault before update of bsucces on will_client begin select raise(abort, '客户被锁定'); end");
            break;
        case Fault::DealInsert:
            db->execute("create trigger fault before insert on rent_house begin select raise(abort, '合同表已满'); end");
            break;
        case Fault::CommitLocked:
            // Another program reads the file and keeps reading longer than the
            // connection waits to write it.
            QCOMPARE(sqlite3_open(db->databasePath().toUtf8().constData(), &reader), SQLITE_OK);
            // The second connection starts a read and holds it, so the write cannot commit while
            // it lasts.
            QCOMPARE(sqlite3_exec(reader, "begin; select count(*) from rent_house;", nullptr, nullptr, nullptr), SQLITE_OK);
            // The connection waits only 100 ms before giving up with SQLITE_BUSY.
            db->setBusyTimeout(100);
            break;
        }
        // 登记 runs into the fault.
        click(form->Button1);

        // Cleanup comes before the checks, because a failing QCOMPARE returns at once and would
        // leave the reader open or the timeout cut.
        if (reader) {
            sqlite3_exec(reader, "rollback", nullptr, nullptr, nullptr);
            sqlite3_close(reader);
            db->setBusyTimeout(Connection::DefaultBusyTimeout);
        }
        db->execute("drop trigger if exists fault");
        // One information box, "操作失败!", with the fault's detail.
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(answerer.last().text, QStringLiteral("操作失败!"));
        QCOMPARE(answerer.last().caption, QStringLiteral("系统信息"));
        QCOMPARE(answerer.last().icon, QMessageBox::Information);
        QCOMPARE(answerer.last().detail, detail);
        // The transaction was rolled back, not left open.
        QVERIFY(!db->inTransaction());
        QCOMPARE(rowCount("rent_house"), dealsBefore);
        // Nothing stored and both flags open, as before the click.
        QCOMPARE(flags(house, client), qMakePair(false, false));
        // The pending row is kept as typed: still in Insert, the same record count, no irent_id,
        // DBEdit1 empty, and the house, rent and signing date unchanged.
        QCOMPARE(pending->state(), DataSetState::Insert);
        QCOMPARE(pending->recordCount(), rowsShown);
        QVERIFY(pending->fieldByName("irent_id").isNull());
        QVERIFY(form->DBEdit1->text().isEmpty());
        QCOMPARE(pending->fieldByName("ihouse_id").asInteger(), qlonglong(house));
        QCOMPARE(form->findChild<QLineEdit *>("DBEdit3")->text(), QStringLiteral("2500"));
        QCOMPARE(form->DBDateTimeEditEh1->date(), QDate(2024, 1, 5));
        // The list's grid stays on the pending row and has not moved the data set off it.
        if (list)
            QCOMPARE(list->DBGridEh1->currentIndex().row(), pending->currentRow());

        // With the fault gone, the same row is registered at the first try.
        answerer.clear();
        click(form->Button1);
        QCOMPARE(answerer.count(), 0);
        QCOMPARE(rowCount("rent_house"), dealsBefore + 1);
        QCOMPARE(scalar("select irent_month from rent_house where ihouse_id=?", {house}), QVariant(2500));
        QCOMPARE(flags(house, client), qMakePair(true, true));
        // The count grows by one: the pending row is stored and a new blank row takes its place.
        QCOMPARE(pending->recordCount(), rowsShown + 1);
        closeAndWait(form);
        // Closing the form adds no second copy.
        QCOMPARE(rowCount("rent_house"), dealsBefore + 1);
        // The list window is closed and deleted before the next test.
        if (list) {
            list->close();
            QTRY_VERIFY(list.isNull());
        }
    }

    void numbersThatNameNoRowFailTheTransaction_data()
    {
        // House numbers that are not whole numbers: empty, a single space, text, and a number
        // followed by more text.
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << "";
        QTest::newRow("blank") << " ";
        QTest::newRow("text") << "第3号";
        QTest::newRow("number and text") << "3 or 1=1";
    }

    // A house number that is no whole number never reaches the database, as 0
    // or as text: house 0 keeps its flag, and no statement runs.
    void numbersThatNameNoRowFailTheTransaction()
    {
        QFETCH(QString, typed);
        Connection *db = F_DataModule->ADOCon;
        // A house 0 that is open, which would be closed if a bad number were turned into 0.
        db->execute("insert into house_data (ihouse_id, crentsell, bsucces) values (0, '出租', 0)");
        Query deals;
        deals.setConnection(db);
        // A query that returns no rows but has rent_house's fields, so a row can be appended and
        // filled.
        deals.setSqlLines({"select * from rent_house where 1<>1", QString()});
        deals.open();
        deals.append();
        // The house number goes in as text, exactly as typed.
        deals.fieldByName("ihouse_id").setAsString(typed);
        deals.fieldByName("iclient_id").setValue(31);
        ModalAnswerer answerer;
        bool changed = false;
        // The callback records whether the transaction's change ran; for these numbers it must not
        // run and the call must return false.
        QVERIFY(!RunDealClosedTransaction(&deals, true, [&] { changed = true; }));
        QVERIFY(!changed);
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(answerer.last().text, QStringLiteral("操作失败!"));
        QVERIFY(!db->inTransaction());
        // No house and no client has a flag set, house 0 included.
        QCOMPARE(scalar("select count(*) from house_data where bsucces<>0").toInt()
                     + scalar("select count(*) from will_client where bsucces<>0").toInt(),
                 0);
        // The row stays pending with the house text kept, trimmed. Example: " " comes back as "".
        QCOMPARE(deals.state(), DataSetState::Insert);
        QCOMPARE(deals.fieldByName("ihouse_id").asString(), typed.trimmed());
    }

    void deleteThroughTheTransaction_data()
    {
        // One deletion that goes through and one that a trigger refuses.
        QTest::addColumn<bool>("refused");
        QTest::newRow("deleted") << false;
        QTest::newRow("refused") << true;
    }

    // Deleting a deal opens its house and client again in the same
    // transaction; a refused delete leaves the deal listed and both closed.
    void deleteThroughTheTransaction()
    {
        QFETCH(bool, refused);
        // The stored rental of house 13 and client 33 is the list's only row.
        storeDeal("rental", rentalRow());
        ListStandIn list(DealListSql::Rentals);
        if (refused)
            F_DataModule->ADOCon->execute("create trigger fault before delete on rent_house "
                                          "begin select raise(abort, '合同已归档'); end");
        ModalAnswerer answerer;
        // The callback removes the list's current row inside the transaction; false asks for the
        // house and client flags to be cleared.
        const bool committed = RunDealClosedTransaction(&list.query, false, [&list] { list.query.remove(); });
        F_DataModule->ADOCon->execute("drop trigger if exists fault");
        // The transaction commits only when the delete is not refused.
        QCOMPARE(committed, !refused);
        QCOMPARE(answerer.count(), refused ? 1 : 0);
        QCOMPARE(rowCount("rent_house"), refused ? 1 : 0);
        QCOMPARE(list.query.recordCount(), refused ? 1 : 0);
        // A deletion reopens house 13 and client 33; a refusal leaves both closed.
        QCOMPARE(flags(13, 33), qMakePair(refused, refused));
        if (refused)
            QCOMPARE(list.query.fieldByName("crent_no").asString(), QStringLiteral("ZL-7"));
    }

    // --- viewings --------------------------------------------------------------

    void viewingDateTest_data()
    {
        // Digits typed into the viewing date box and whether the date passes.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        // 23:59 on 2000-01-01 is still refused, while midnight on 2000-01-02 passes: the day
        // itself must be later than 2000-01-01.
        QTest::newRow("2000-01-01 23:59") << "20000101235900" << false;
        QTest::newRow("1999-12-31 noon") << "19991231120000" << false;
        QTest::newRow("2000-01-02 midnight") << "20000102000000" << true;
        QTest::newRow("2000-01-02, no time") << "20000102" << true;
        QTest::newRow("2026-12-16 14:30, seconds left empty") << "202612161430" << true;
        // Six digits leave the month incomplete, so the date is refused.
        QTest::newRow("half a date") << "200001" << false;
        QTest::newRow("none") << "" << false;
    }

    // Only a viewing after 2000-01-01 passes; the date is tested before any
    // other control, so a form with nothing else filled still warns of it.
    void viewingDateTest()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        ModalAnswerer answerer;
        EntryFormBase *form = openForm(new TF_new_see_house, ViewingEntryMode::NewRentStandAlone);
        QVERIFY(form);
        // The form opens with the focus on the date.
        QTRY_COMPARE(focusedIn(form), QStringLiteral("DBDateTimeEditEh1"));
        // The empty row types nothing, leaving the box empty.
        if (!typed.isEmpty())
            QTest::keyClicks(QApplication::focusWidget(), typed);
        click(form->Button1);
        QTRY_COMPARE(answerer.count(), 1);
        // An accepted date moves the check on to the salesperson, whose warning shows the date
        // passed.
        QCOMPARE(answerer.last().text, accepted ? QStringLiteral("看房业务员不能为空") : QStringLiteral("请输入正确的看房日期!"));
        QCOMPARE(answerer.last().icon, QMessageBox::Warning);
        QTRY_COMPARE(focusedIn(form), accepted ? QStringLiteral("DBComboBox2") : QStringLiteral("DBDateTimeEditEh1"));
        // Either way nothing is stored.
        QCOMPARE(rowCount("see_house"), 0);
        closeAndWait(form);
    }

    void viewingRegisterTwice_data()
    {
        // Viewing mode, the kind text it presets, and a house and client of that kind.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("house");
        QTest::addColumn<int>("client");
        QTest::newRow("rent, stand-alone") << int(ViewingEntryMode::NewRentStandAlone) << ViewingKind::Rent << 11 << 31;
        QTest::newRow("rent, into list") << int(ViewingEntryMode::NewRentIntoList) << ViewingKind::Rent << 12 << 32;
        QTest::newRow("sale, stand-alone") << int(ViewingEntryMode::NewSaleStandAlone) << ViewingKind::Sale << 21 << 41;
        QTest::newRow("sale, into list") << int(ViewingEntryMode::NewSaleIntoList) << ViewingKind::Sale << 22 << 42;
    }

    // The same client views the same house twice: two rows of the mode's
    // kind, the focus on the salesperson after each, no flag touched.
    void viewingRegisterTwice()
    {
        QFETCH(int, mode);
        QFETCH(QString, kind);
        QFETCH(int, house);
        QFETCH(int, client);
        std::unique_ptr<ListStandIn> list;
        // The two into-list modes open the matching viewing list join.
        if (mode == ViewingEntryMode::NewRentIntoList || mode == ViewingEntryMode::NewSaleIntoList)
            list = std::make_unique<ListStandIn>(kind == ViewingKind::Rent ? DealListSql::RentViewings : DealListSql::SaleViewings);
        ModalAnswerer answerer;
        EntryFormBase *form = openForm(new TF_new_see_house, mode, list ? &list->source : nullptr);
        QVERIFY(form);
        // Where the pending viewing waits: the list's query or the form's own.
        Query *pending = list ? &list->query : form->ADOQry1;
        QVERIFY(form->Button1->isVisible() && !form->Button3->isVisible());
        QTRY_COMPARE(focusedIn(form), QStringLiteral("DBDateTimeEditEh1"));
        // Two passes with the same client and house, on 2024-03-01 and then 2024-03-02. Example: n
        // = 2 types "20240302093000".
        for (int n = 1; n <= 2; ++n) {
            // Each new row carries the mode's kind before anything is typed.
            QCOMPARE(pending->fieldByName("crentbuy").asString(), kind);
            QVERIFY(typeInto(form, "DBDateTimeEditEh1", "2024030" + QString::number(n) + "093000"));
            QVERIFY(typeInto(form, "DBComboBox2", "王芳"));
            QVERIFY(pick(form, "SpeedButton1", house));
            QVERIFY(pick(form, "SpeedButton2", client));
            QVERIFY(typeInto(form, "DBEdit9", "满意"));
            click(form->Button1);
            QVERIFY2(answerer.count() == 0, qPrintable(answerer.last().text));
            QCOMPARE(rowCount("see_house"), n);
            // After 登记, the focus goes to the salesperson, not to the date.
            QTRY_COMPARE(focusedIn(form), QStringLiteral("DBComboBox2"));
            QCOMPARE(pending->state(), DataSetState::Insert);
            QCOMPARE(pending->fieldByName("crentbuy").asString(), kind);
            QCOMPARE(displayedParties(form), partyTexts(house, client));
        }
        // Both rows have the mode's kind, house, client and result.
        QCOMPARE(scalar("select count(*) from see_house where crentbuy=? and ihouse_id=? and iclient_id=? and cresult='满意'",
                        {kind, house, client}),
                 QVariant(2));
        // The newest row, the one with the highest isee_house_id, holds the second date. The "||
        // ''" reads it back as text.
        QCOMPARE(scalar("select dsee_date || '' from see_house order by isee_house_id desc"), QVariant("2024-03-02 09:30:00"));
        // Viewings close no house and no client.
        QCOMPARE(scalar("select count(*) from house_data where bsucces<>0").toInt()
                     + scalar("select count(*) from will_client where bsucces<>0").toInt(),
                 0);
        closeAndWait(form);
        QCOMPARE(rowCount("see_house"), 2);
        // The list holds the two stored rows; the blank pending row is gone.
        if (list)
            QCOMPARE(list->query.recordCount(), 2);
    }

    void viewingEdit_data()
    {
        // One row saves a rent viewing with another house; the other leaves a sale viewing with
        // Esc.
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("save");
        QTest::newRow("rent: another house, saved") << int(ViewingEntryMode::EditRentListRow) << true;
        QTest::newRow("sale: result changed, Esc") << int(ViewingEntryMode::EditSaleListRow) << false;
    }

    // Editing keeps the kind: another house can be picked and saved; leaving
    // with Esc keeps the stored row as it was.
    void viewingEdit()
    {
        QFETCH(int, mode);
        QFETCH(bool, save);
        const bool rent = mode == ViewingEntryMode::EditRentListRow;
        const QString kind = rent ? ViewingKind::Rent : ViewingKind::Sale;
        // The stored pair and the house picked instead, of the same kind.
        const int house = rent ? 11 : 21, client = rent ? 31 : 41, otherHouse = rent ? 12 : 22;
        // The stored viewing has result '再看看'.
        F_DataModule->ADOCon->execute("insert into see_house (dsee_date, coperator, ihouse_id, iclient_id, cresult, crentbuy) "
                                      "values ('2024-03-01 10:00:00', '张明', ?, ?, '再看看', ?)",
                                      {house, client, kind});
        ListStandIn list(rent ? DealListSql::RentViewings : DealListSql::SaleViewings);
        ModalAnswerer answerer;
        QPointer<EntryFormBase> form = openForm(new TF_new_see_house, mode, &list.source);
        QVERIFY(form);
        QVERIFY(!form->Button1->isVisible() && form->Button3->isVisible());
        QCOMPARE(displayedParties(form), partyTexts(house, client));
        // The stored moment is loaded into the date box.
        QCOMPARE(form->DBDateTimeEditEh1->dateTime(), QDateTime(QDate(2024, 3, 1), QTime(10, 0)));
        if (save) {
            // Picking another house changes the shown house texts at once.
            QVERIFY(pick(form, "SpeedButton1", otherHouse));
            QCOMPARE(displayedParties(form), partyTexts(otherHouse, client));
            click(form->Button3);
        } else {
            QVERIFY(typeInto(form, "DBEdit9", "")); // the result gets the focus
            // The result's old text is selected and replaced.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            formtest::typeText(QApplication::focusWidget(), "已成交");
            // The list's field already holds the new result before Esc.
            QCOMPARE(list.query.fieldByName("cresult").asString(), QStringLiteral("已成交"));
            // Esc leaves the form without saving.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
        QTRY_VERIFY(form.isNull());
        QCOMPARE(answerer.count(), 0);
        QCOMPARE(list.query.state(), DataSetState::Browse);
        // The table and the list hold the new house only if 保存 was pressed.
        QCOMPARE(scalar("select ihouse_id from see_house"), QVariant(save ? otherHouse : house));
        QCOMPARE(list.query.fieldByName("ihouse_id").asInteger(), qlonglong(save ? otherHouse : house));
        QCOMPARE(scalar("select crentbuy from see_house"), QVariant(kind));
        // The result stays '再看看' on both paths: the save path never changed it, and Esc threw away
        // the change.
        QCOMPARE(scalar("select cresult from see_house"), QVariant("再看看"));
        QCOMPARE(list.query.fieldByName("cresult").asString(), QStringLiteral("再看看"));
        // The other house and the client stay open.
        QCOMPARE(flags(otherHouse, client), qMakePair(false, false));
    }

    void viewingRefusedPost_data()
    {
        // A refused registration and a refused save.
        QTest::addColumn<int>("mode");
        QTest::newRow("register") << int(ViewingEntryMode::NewRentStandAlone);
        QTest::newRow("save") << int(ViewingEntryMode::EditRentListRow);
    }

    // A post the database refuses reaches the general error display; the row
    // stays pending, no new row is started and the form stays open.
    void viewingRefusedPost()
    {
        QFETCH(int, mode);
        const bool editing = mode == ViewingEntryMode::EditRentListRow;
        std::unique_ptr<ListStandIn> list;
        if (editing) {
            // For editing, a stored rent viewing with no result is the list's row.
            F_DataModule->ADOCon->execute("insert into see_house (dsee_date, coperator, ihouse_id, iclient_id, crentbuy) "
                                          "values ('2024-03-01 10:00:00', '张明', 11, 31, '看出租房')");
            list = std::make_unique<ListStandIn>(DealListSql::RentViewings);
        }
        // Both triggers abort with the same message: one on insert, one on update.
        F_DataModule->ADOCon->execute("create trigger refuse_viewing before insert on see_house "
                                      "begin select raise(abort, '看房记录已满'); end");
        F_DataModule->ADOCon->execute("create trigger refuse_viewing_edit before update on see_house "
                                      "begin select raise(abort, '看房记录已满'); end");
        ModalAnswerer answerer;
        EntryFormBase *form = openForm(new TF_new_see_house, mode, list ? &list->source : nullptr);
        QVERIFY(form);
        Query *pending = list ? &list->query : form->ADOQry1;
        // A new viewing needs the date, salesperson, house and client before it reaches the
        // database.
        if (!editing) {
            QVERIFY(typeInto(form, "DBDateTimeEditEh1", "20240301093000"));
            QVERIFY(typeInto(form, "DBComboBox2", "王芳"));
            QVERIFY(pick(form, "SpeedButton1", 11));
            QVERIFY(pick(form, "SpeedButton2", 31));
        }
        // The result is typed in both modes and must survive the refusal.
        QVERIFY(typeInto(form, "DBEdit9", "想再看"));
        click(editing ? form->Button3 : form->Button1);
        QTRY_COMPARE(answerer.count(), 1);
        // The general error box: its detail carries the trigger's message, and its icon is
        // Critical.
        QCOMPARE(answerer.last().text, QStringLiteral("数据库操作失败。"));
        QVERIFY(answerer.last().detail.contains("看房记录已满"));
        QCOMPARE(answerer.last().icon, QMessageBox::Critical);
        QVERIFY(form->isVisible());
        // The row stays in Insert or in Edit, with the one record it had.
        QCOMPARE(pending->state(), editing ? DataSetState::Edit : DataSetState::Insert);
        QCOMPARE(pending->recordCount(), 1);
        QCOMPARE(pending->fieldByName("cresult").asString(), QStringLiteral("想再看"));
        // Drops the triggers before closing, so closing meets no refusal.
        F_DataModule->ADOCon->execute("drop trigger refuse_viewing");
        F_DataModule->ADOCon->execute("drop trigger refuse_viewing_edit");
        closeAndWait(form);
        // No row with a result reached the table.
        QCOMPARE(scalar("select count(*) from see_house where cresult is not null"), QVariant(0));
    }

    // --- all three forms -------------------------------------------------------

    void keyboardOrderAndCaptions_data()
    {
        // Each entry is "objectName|caption", and the list is the Tab order from DBEdit1.
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("order");
        // The house part shared by all three forms, in the same order.
        const QStringList houseAndClient{"DBEdit11|房屋编号：", "Edit1|房屋座落：", "Edit2|房屋楼层：", "Edit3|房屋梯位：",
                                         "Edit4|房号："};
        // In the rental form, 登记 comes before the memo; in the sale and viewing forms it comes
        // after.
        QTest::newRow("rental") << "rental"
                                << QStringList{"DBEdit1|出租编号：", "DBComboBox2|出租业务员：", "DBDateTimeEditEh2|起始日期：",
                                               "DBEdit3|月租金："}
                                       + houseAndClient
                                       + QStringList{"DBDateTimeEditEh1|签订日期：", "DBEdit2|合同号：",
                                                     "DBDateTimeEditEh3|终止日期：", "DBEdit4|中介费：", "DBEdit5|业务员佣金：",
                                                     "DBEdit10|客户编号：", "Edit7|客户名称：", "Edit5|性别：",
                                                     "Edit6|联系电话：", "Button1|登记", "DBMemo1|备注", "Button2|取消"};
        QTest::newRow("sale") << "sale"
                              << QStringList{"DBEdit1|出售编号：", "DBComboBox2|出售业务员：", "DBEdit6|成交单价(/m2)：",
                                             "DBEdit4|中介费："}
                                     + houseAndClient
                                     + QStringList{"DBDateTimeEditEh1|签订日期：", "DBEdit2|合同号：", "DBEdit7|成交总价(万)：",
                                                   "DBEdit5|业务员佣金：", "DBEdit10|客户编号：", "Edit7|客户名称：",
                                                   "Edit5|性别：", "Edit6|联系电话：", "DBMemo1|备注", "Button1|登记",
                                                   "Button2|取消"};
        QTest::newRow("viewing") << "viewing"
                                 << QStringList{"DBEdit1|看房编号：", "DBComboBox2|看房业务员："} + houseAndClient
                                        + QStringList{"DBDateTimeEditEh1|看房日期：", "DBEdit10|客户编号：", "Edit7|客户名称：",
                                                      "Edit5|性别：", "Edit6|联系电话：", "DBEdit9|看房结果：", "DBMemo1|备注",
                                                      "Button1|登记", "Button2|取消"};
    }

    // Tab goes through the controls in the forms' order, each named by its
    // caption (its label's text, a button's own), and comes back round.
    void keyboardOrderAndCaptions()
    {
        QFETCH(QString, form);
        QFETCH(QStringList, order);
        ModalAnswerer answerer;
        // Mode 1, a stand-alone new entry, on the right form.
        EntryFormBase *shown = openForm(form == "viewing" ? new TF_new_see_house : dealKinds()[form].make(), 1);
        QVERIFY(shown);
        // Maps each label's buddy to the label's text. A label without a buddy goes under a null
        // key.
        QMap<QWidget *, QString> captions;
        for (QLabel *label : shown->findChildren<QLabel *>())
            captions[label->buddy()] = label->text();
        // Putting the focus in DBEdit1 is where the walk starts.
        QVERIFY(typeInto(shown, "DBEdit1", ""));
        QStringList seen;
        // order.size() + 1 stops, so the Tab after the last control is seen to come back round to
        // the first.
        for (int i = 0; i <= order.size(); ++i) {
            QWidget *focused = QApplication::focusWidget();
            // A combo's inner line edit holds the focus; it is replaced by the combo to get the
            // name.
            if (focused && qobject_cast<QComboBox *>(focused->parentWidget()))
                focused = focused->parentWidget();
            QVERIFY(focused);
            auto *button = qobject_cast<QAbstractButton *>(focused);
            // A button is named by its own text; any other control by its label's caption, or by
            // nothing if it has none.
            seen << focused->objectName() + "|" + (button ? button->text() : captions.value(focused));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(seen, order + QStringList{order.first()});
        closeAndWait(shown);
    }

    void hintsAndLook_data()
    {
        // The sale row is opened in mode 3, editing a list row.
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("mode");
        QTest::newRow("rental") << "rental" << 1;
        QTest::newRow("sale, editing") << "sale" << 3;
        QTest::newRow("viewing") << "viewing" << 1;
    }

    // The grey boxes carry their hints, the "..." buttons theirs; every
    // caption has its room and nothing overlaps. DAIJI_SCREENSHOTS names a
    // folder to keep a picture of each form in.
    void hintsAndLook()
    {
        QFETCH(QString, form);
        QFETCH(int, mode);
        std::unique_ptr<ListStandIn> list;
        // Mode 3 needs a list with a stored sale to edit.
        if (mode == 3) {
            storeDeal("sale", saleRow());
            list = std::make_unique<ListStandIn>(DealListSql::Sales);
        }
        ModalAnswerer answerer;
        EntryFormBase *shown = openForm(form == "viewing" ? new TF_new_see_house : dealKinds()[form].make(), mode,
                                        list ? &list->source : nullptr);
        QVERIFY(shown);
        // Tooltips of the grey number boxes and of the two "..." buttons.
        const QMap<QString, QString> hints{{"DBEdit1", "系统自动编号"}, {"DBEdit11", "请选择房屋"}, {"DBEdit10", "请选择客户"},
                                           {"SpeedButton1", "选择房屋（F4 或 Alt+↓）"}, {"SpeedButton2", "选择客户（F4 或 Alt+↓）"}};
        for (auto it = hints.begin(); it != hints.end(); ++it)
            QCOMPARE(shown->control(it.key())->toolTip(), it.value());
        QCOMPARE(shown->control("SpeedButton1")->accessibleName(), QStringLiteral("选择房屋"));
        QCOMPARE(shown->control("SpeedButton2")->accessibleName(), QStringLiteral("选择客户"));
        // The numbers and the house and client texts cannot be typed into.
        for (const char *name : {"DBEdit1", "DBEdit11", "DBEdit10", "Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7"})
            QVERIFY2(shown->control<QLineEdit>(name)->isReadOnly(), name);
        QCOMPARE(shown->control<QAbstractButton>("SpeedButton1")->text(), QStringLiteral("..."));

        // Only visible controls placed directly on the form are checked for layout.
        QList<QWidget *> placed;
        for (QWidget *w : shown->findChildren<QWidget *>()) {
            if (w->isVisible() && w->parentWidget() == shown)
                placed << w;
        }
        for (QWidget *w : placed) {
            // A label must fit its text, have a buddy, and end left of that buddy.
            if (auto *label = qobject_cast<QLabel *>(w)) {
                QVERIFY2(label->contentsRect().width() >= label->fontMetrics().horizontalAdvance(label->text()),
                         qPrintable(label->text() + " is clipped"));
                QVERIFY2(label->buddy(), qPrintable(label->text() + " labels nothing"));
                QVERIFY(label->geometry().right() < label->buddy()->geometry().left());
            } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
                // A button must be at least as wide as it asks to be.
                QVERIFY(button->width() >= button->sizeHint().width());
            }
            // No two placed controls may overlap. Each pair is checked from both sides.
            for (QWidget *other : placed) {
                if (other != w)
                    QVERIFY2(!w->geometry().intersects(other->geometry()),
                             qPrintable(w->objectName() + " overlaps " + other->objectName()));
            }
        }
        // When the variable is set, each form's picture is saved. Example: sale in mode 3 gives
        // "<folder>/sale_mode3.png".
        const QString folder = qEnvironmentVariable("DAIJI_SCREENSHOTS");
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            QVERIFY(shown->grab().save(QString("%1/%2_mode%3.png").arg(folder, form).arg(mode)));
        }
        closeAndWait(shown);
    }

    void unknownModeSetsNothingUp_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("mode");
        // Modes that none of these forms' openers pass to them.
        QTest::newRow("rental, a house form's view mode") << "rental" << 4;
        QTest::newRow("sale, a house form's view mode") << "sale" << 7;
        QTest::newRow("viewing") << "viewing" << 7;
    }

    // A mode no opener sets loads nothing and stores nothing.
    void unknownModeSetsNothingUp()
    {
        QFETCH(QString, form);
        QFETCH(int, mode);
        ModalAnswerer answerer;
        EntryFormBase *shown = openForm(form == "viewing" ? new TF_new_see_house : dealKinds()[form].make(), mode);
        QVERIFY(shown);
        // The form's query stays closed and its salesperson combo stays empty.
        QVERIFY(!shown->ADOQry1->isActive());
        QCOMPARE(shown->control<QComboBox>("DBComboBox2")->count(), 0);
        // 登记 still runs its checks and warns; nothing gets stored.
        click(shown->Button1);
        QTRY_COMPARE(answerer.count(), 1);
        QCOMPARE(answerer.last().icon, QMessageBox::Warning);
        closeAndWait(shown);
        // No deal and no viewing anywhere.
        QCOMPARE(rowCount("rent_house") + rowCount("sell_house") + rowCount("see_house"), 0);
    }

    void keyboardAloneRegisters_data()
    {
        // The form, the keyboard steps by control name, and a query that counts the one row
        // expected.
        QTest::addColumn<QString>("form");
        QTest::addColumn<QList<KeyStep>>("steps");
        QTest::addColumn<QString>("checkSql");
        QTest::newRow("rental") << "rental"
                                << QList<KeyStep>{{"DBComboBox2", ByKeys::Type, "张明"},
                                                  {"DBDateTimeEditEh2", ByKeys::Type, "20240110"},
                                                  {"DBEdit3", ByKeys::Type, "2500"},
                                                  {"DBEdit11", ByKeys::PickInGrid, "12"},
                                                  {"DBDateTimeEditEh1", ByKeys::Calendar, "20240101"},
                                                  {"DBDateTimeEditEh3", ByKeys::Type, "20250109"},
                                                  {"DBEdit4", ByKeys::Type, "1250"},
                                                  {"DBEdit5", ByKeys::Type, "300"},
                                                  {"DBEdit10", ByKeys::PickByNumber, "32"}}
                                << "select count(*) from rent_house where coperator='张明' and drent_from='2024-01-10' "
                                   "and irent_month=2500 and ihouse_id=12 and ddesign_date='2024-01-09' "
                                   "and drent_end='2025-01-09' and iagent_money=1250 and ioperator_money=300 "
                                   "and iclient_id=32 and cstat='正在出租'";
        QTest::newRow("viewing") << "viewing"
                                 << QList<KeyStep>{{"DBComboBox2", ByKeys::Type, "王芳"},
                                                   {"DBEdit11", ByKeys::PickByNumber, "13"},
                                                   {"DBDateTimeEditEh1", ByKeys::Calendar, "20240301093000"},
                                                   {"DBEdit10", ByKeys::PickInGrid, "33"},
                                                   {"DBEdit9", ByKeys::Type, "满意"}}
                                 << "select count(*) from see_house where coperator='王芳' and ihouse_id=13 "
                                    "and dsee_date='2024-03-09 09:30:00' and iclient_id=33 and cresult='满意' "
                                    "and crentbuy='看出租房'";
    }

    // A user without a mouse registers a deal and a viewing: Enter walks the
    // form (Tab out of the memo and past the buttons), each box is typed into,
    // the house and client numbers open their pickers from the keyboard and
    // the keys choose there, a date is picked in its calendar, and Enter on
    // "登记" registers.
    void keyboardAloneRegisters()
    {
        QFETCH(QString, form);
        QFETCH(QList<KeyStep>, steps);
        QFETCH(QString, checkSql);
        ModalAnswerer answerer;
        EntryFormBase *shown = openForm(form == "viewing" ? new TF_new_see_house : dealKinds()[form].make(), 1);
        QVERIFY(shown);
        // Waits until the focus is somewhere inside the form.
        QTRY_VERIFY(QApplication::focusWidget() && shown->isAncestorOf(QApplication::focusWidget()));
        QSet<QString> done;
        QString at = focusedIn(shown);
        // At most 80 moves. The walk ends once every step is done and the focus is on 登记.
        for (int moves = 0; moves < 80 && (done.size() < steps.size() || at != "Button1"); ++moves) {
            // The step for the control that now has the focus, if there is one.
            const auto step = std::find_if(steps.begin(), steps.end(), [&at](const KeyStep &s) { return at == s.component; });
            // A control the walk passes again is not filled twice.
            if (step != steps.end() && !done.contains(at)) {
                QWidget *focused = QApplication::focusWidget();
                switch (step->how) {
                case ByKeys::Type:
                    // A date box takes its digits as key clicks; other boxes get their text the
                    // way an input method delivers it.
                    if (qobject_cast<DBDateTimeEdit *>(focused))
                        QTest::keyClicks(focused, step->value);
                    else
                        formtest::typeText(focused, step->value);
                    break;
                case ByKeys::PickInGrid:
                case ByKeys::PickByNumber:
                    // The picker opened from the keyboard must choose the row, and the focus must
                    // come back to the number box.
                    QVERIFY2(pickByKeys(shown, step->how, step->value.toInt()), step->component);
                    QTRY_COMPARE(focusedIn(shown), at);
                    break;
                case ByKeys::Calendar: {
                    auto *box = qobject_cast<DBDateTimeEdit *>(focused);
                    QVERIFY(box);
                    // The date is typed, then Alt+Down opens the calendar with the focus inside
                    // it.
                    QTest::keyClicks(box, step->value);
                    QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
                    QTRY_VERIFY(box->calendar() && box->calendar()->isAncestorOf(QApplication::focusWidget()));
                    // Right moves one day and Down moves a week on; Return takes the date and
                    // closes the calendar.
                    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Return})
                        QTest::keyClick(QApplication::focusWidget(), key);
                    QTRY_VERIFY(!box->calendar());
                    // Makes the form active again so the focus can return to the date box.
                    QApplication::setActiveWindow(shown);
                    QTRY_COMPARE(QApplication::focusWidget(), box);
                    break;
                }
                }
                done.insert(at);
            }
            // Enter moves on from a box. The memo is left with Tab, and so is a button, which
            // Enter would press.
            const bool enterMoves = at != "DBMemo1" && !at.startsWith("Button");
            QTest::keyClick(QApplication::focusWidget(), enterMoves ? Qt::Key_Return : Qt::Key_Tab);
            // Every key must move the focus, otherwise the walk would stall.
            QTRY_VERIFY(focusedIn(shown) != at);
            at = focusedIn(shown);
        }
        QCOMPARE(at, QStringLiteral("Button1"));
        QCOMPARE(answerer.count(), 0);
        // Enter on 登记 registers with no warning.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY2(answerer.count() == 0, qPrintable(answerer.last().text));
        // Exactly one row holds every value that was typed, picked or chosen in the calendar.
        QCOMPARE(scalar(checkSql), QVariant(1));
        // Esc closes the form, and the registered row stays.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!shown->isVisible());
        QCOMPARE(scalar(checkSql), QVariant(1));
    }

    // --- the list windows' 新增 and 修改 ------------------------------------------

    void listsOpenTheEntryForms_data()
    {
        // List window name, its Tag, 修改 or 新增, and the form and mode it must open.
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("listKind");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("mode");
        // Rentals 新增 opens mode 2; sales 修改 opens mode 3; the viewing list's Tag 1 or 2 chooses
        // rent or sale viewings.
        QTest::newRow("rentals 新增") << "F_rentHouse" << 0 << false << "F_new_rentHouse" << 2;
        QTest::newRow("sales 修改") << "F_sellHouse" << 0 << true << "F_new_sellHouse" << 3;
        QTest::newRow("rent viewings 修改") << "F_see_house" << 1 << true << "F_new_see_house" << 3;
        QTest::newRow("sale viewings 新增") << "F_see_house" << 2 << false << "F_new_see_house" << 5;
    }

    // The lists open the forms on their own query: a new row pending in the
    // list, or its current row in edit with its house and client shown.
    void listsOpenTheEntryForms()
    {
        QFETCH(QString, list);
        QFETCH(int, listKind);
        QFETCH(bool, edit);
        QFETCH(QString, form);
        QFETCH(int, mode);
        // One rental, one sale, one rent viewing and one sale viewing, so every list shows one
        // row.
        storeDeal("rental", rentalRow());
        storeDeal("sale", saleRow());
        F_DataModule->ADOCon->execute("insert into see_house (dsee_date, coperator, ihouse_id, iclient_id, crentbuy) values "
                                      "('2024-03-01 10:00:00', '张明', 11, 31, '看出租房'), "
                                      "('2024-03-01 11:00:00', '张明', 21, 41, '看出售房')");
        DealListBase *window = nullptr;
        if (list == "F_rentHouse")
            window = new TF_rentHouse;
        else if (list == "F_sellHouse")
            window = new TF_sellHouse;
        else
            window = new TF_see_house;
        QPointer<DealListBase> guard(window);
        // The Tag is set before show, so the window opens on the right kind of viewings.
        window->Tag = listKind;
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_VERIFY(window->ADOQry1->isActive());
        QCOMPARE(window->ADOQry1->recordCount(), 1);
        // The current row's house and client, which 修改 must show.
        const int house = window->ADOQry1->fieldByName("ihouse_id").asInteger();
        const int client = window->ADOQry1->fieldByName("iclient_id").asInteger();

        ModalAnswerer answerer;
        QStringList seen;
        // Records a form only once, after its Timer1 has stopped: its name, Tag, the visibility of
        // 登记 and 保存, the list query's state, and the parties shown. It then closes the form on the
        // next turn of the event loop.
        answerer.setDialogHandler([&](QWidget *modal) {
            auto *entry = qobject_cast<EntryFormBase *>(modal);
            if (!entry || entry->Timer1->isActive() || entry->property("seen").toBool())
                return;
            entry->setProperty("seen", true);
            seen << entry->objectName() << QString::number(entry->Tag)
                 << QString::number(entry->Button1->isVisible()) + QString::number(entry->Button3->isVisible())
                 << QString::number(int(window->ADOQry1->state())) << displayedParties(entry).join(',');
            QTimer::singleShot(0, entry, &QWidget::close);
        });
        (edit ? window->frTBButton1 : window->frTBButton8)->click();
        // A new row shows seven empty texts, joined by six commas.
        const QString partiesShown = edit ? partyTexts(house, client).join(',') : QString(",,,,,,");
        // Example: sales 修改 gives F_new_sellHouse, 3, "01", the Edit state and the texts of house
        // 23 and client 43.
        QCOMPARE(seen, QStringList({form, QString::number(mode), edit ? "01" : "10",
                                    QString::number(int(edit ? DataSetState::Edit : DataSetState::Insert)), partiesShown}));
        // After the form closes, the list is back in Browse with its one row: the new row is
        // dropped and the edit is cancelled.
        QCOMPARE(window->ADOQry1->state(), DataSetState::Browse);
        QCOMPARE(window->ADOQry1->recordCount(), 1);
        QCOMPARE(answerer.count(), 0);
        window->close();
        // Closing the list window deletes it.
        QTRY_VERIFY(guard.isNull());
    }

    void listShowsTheHouseAndClientItStored_data()
    {
        // The list, its Tag, the deal kind (empty for viewings), the pair to register, and a house
        // to switch to with 修改.
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("listKind");
        QTest::addColumn<QString>("deal"); // a dealKinds() name; empty for a viewing
        QTest::addColumn<int>("house");
        QTest::addColumn<int>("client");
        QTest::addColumn<int>("otherHouse"); // picked by 修改 where the form lets it; else 0
        QTest::newRow("rentals") << "F_rentHouse" << 0 << "rental" << 12 << 32 << 0;
        QTest::newRow("sales") << "F_sellHouse" << 0 << "sale" << 22 << 42 << 0;
        QTest::newRow("rent viewings") << "F_see_house" << 1 << "" << 12 << 32 << 11;
        QTest::newRow("sale viewings") << "F_see_house" << 2 << "" << 22 << 42 << 21;
    }

    // A row stored through a list shows the house and client it names at
    // once, in the list and in 修改, without the list being loaded again: its
    // sort and current row stay.
    void listShowsTheHouseAndClientItStored()
    {
        QFETCH(QString, list);
        QFETCH(int, listKind);
        QFETCH(QString, deal);
        QFETCH(int, house);
        QFETCH(int, client);
        QFETCH(int, otherHouse);
        // The stored viewings use 13/33 and 21/41, so the pairs these rows register are new to
        // each list.
        storeDeal("rental", rentalRow());
        storeDeal("sale", saleRow());
        F_DataModule->ADOCon->execute("insert into see_house (dsee_date, coperator, ihouse_id, iclient_id, crentbuy) values "
                                      "('2024-03-01 10:00:00', '张明', 13, 33, '看出租房'), "
                                      "('2024-03-01 11:00:00', '张明', 21, 41, '看出售房')");
        DealListBase *window = list == "F_rentHouse"   ? static_cast<DealListBase *>(new TF_rentHouse)
                               : list == "F_sellHouse" ? static_cast<DealListBase *>(new TF_sellHouse)
                                                       : static_cast<DealListBase *>(new TF_see_house);
        QPointer<DealListBase> guard(window);
        window->Tag = listKind;
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_VERIFY(window->ADOQry1->isActive());
        Query *rows = window->ADOQry1;
        // The list's number is its first field; the table and join come from its query.
        const QString key = rows->fieldDef(0).name;
        const QString table = rows->uniqueTable();
        const QString join = rows->sqlLines().first();
        // The user sorts the list by its number.
        QHeaderView *titles = window->DBGridEh1->horizontalHeader();
        // Clicks 10 pixels into the number column's header, halfway down, as a user sorts.
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                          QPoint(titles->sectionViewportPosition(window->DBGridEh1->columnOfField(key)) + 10,
                                 titles->height() / 2));
        QCOMPARE(rows->sort(), key + " ASC");

        // What the list's grid shows in the current row, and what the join reads for it.
        const auto shown = [window, rows] {
            QStringList texts;
            for (const char *field : {"ihouse_id", "chouse_addr", "cfloor", "cclient_name", "ctel"})
                texts << window->DBGridEh1->cellText(rows->currentRow(), window->DBGridEh1->columnOfField(field));
            return texts;
        };
        // The same five fields, read through the list's join for the current row's number.
        const auto stored = [&] {
            QStringList texts;
            for (const char *field : {"ihouse_id", "chouse_addr", "cfloor", "cclient_name", "ctel"})
                texts << scalar(QString("select %1 from (%2) where %3=?").arg(field, join, key),
                                {rows->fieldByName(key).value()})
                             .toString();
            return texts;
        };
        QStringList displays;
        // Keeps what 修改 shows, then leaves with 取消.
        const auto showDisplays = [&displays](EntryFormBase *form) {
            displays = displayedParties(form);
            form->Button2->click();
        };

        // 新增: the house and client picked, 登记, then 取消 drops the next blank row.
        const int before = rows->recordCount();
        // Viewings are filled by hand with the date, salesperson, house and client; deals by their
        // steps. 登记 is pressed only if everything was filled, and 取消 always follows.
        int boxes = playEntryForm(window->frTBButton8, [&](EntryFormBase *form) {
            const bool filled = deal.isEmpty()
                                    ? typeInto(form, "DBDateTimeEditEh1", "20240305093000") && typeInto(form, "DBComboBox2", "王芳")
                                          && pick(form, "SpeedButton1", house) && pick(form, "SpeedButton2", client)
                                    : fill(form, dealKinds()[deal].checks, house, client);
            if (filled)
                click(form->Button1);
            form->Button2->click();
        });
        QCOMPARE(boxes, 0);
        // One more row, the sort kept, and the current row is the newest number in the table.
        QCOMPARE(rows->recordCount(), before + 1);
        QCOMPARE(rows->sort(), key + " ASC");
        QCOMPARE(rows->fieldByName(key).asInteger(), scalar(QString("select max(%1) from %2").arg(key, table)).toLongLong());
        // Skips the house number and compares the address, floor, client name and telephone with
        // the picked pair.
        QCOMPARE(stored().mid(1), QStringList({houseOf(house).texts[0], houseOf(house).texts[1], clientOf(client).texts[0],
                                               clientOf(client).texts[2]}));
        // The grid shows what the join reads, without the list being loaded again.
        QCOMPARE(shown(), stored());

        // 修改 shows the house and client of that row.
        boxes = playEntryForm(window->frTBButton1, showDisplays);
        QCOMPARE(boxes, 0);
        QCOMPARE(displays, partyTexts(house, client));

        // Only the viewing forms let 修改 pick another house.
        if (otherHouse) {
            // 修改 picking another house and 保存: the list and the next 修改 show that house.
            boxes = playEntryForm(window->frTBButton1, [&](EntryFormBase *form) {
                if (pick(form, "SpeedButton1", otherHouse))
                    click(form->Button3);
                else
                    form->Button2->click();
            });
            QCOMPARE(boxes, 0);
            // The list's row now names the other house, and the grid shows it.
            QCOMPARE(stored().first(), QString::number(otherHouse));
            QCOMPARE(shown(), stored());
            playEntryForm(window->frTBButton1, showDisplays);
            QCOMPARE(displays, partyTexts(otherHouse, client));
        }
        window->close();
        QTRY_VERIFY(guard.isNull());
    }

    // --- the main window's entries ---------------------------------------------

    void mainWindowEntries_data()
    {
        // The main window's label, the form's window title, its mode, and a preset column with its
        // value.
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("preset");
        QTest::newRow("看出租房登记") << "Label31" << "看房登记" << 1 << "crentbuy" << ViewingKind::Rent;
        QTest::newRow("看出售房登记") << "Label33" << "看房登记" << 4 << "crentbuy" << ViewingKind::Sale;
        QTest::newRow("出租登记") << "Label41" << "出租登记" << 1 << "cstat" << RentalState::InForce;
        // The sale form presets nothing, so its column and value are empty.
        QTest::newRow("出售登记") << "Label51" << "出售登记" << 1 << "" << "";
    }

    // Each entry opens its form stand-alone, owned by the main window, on a
    // new row of its kind.
    void mainWindowEntries()
    {
        QFETCH(QString, label);
        QFETCH(QString, caption);
        QFETCH(int, mode);
        QFETCH(QString, column);
        QFETCH(QString, preset);
        std::unique_ptr<TF_Main> main;
        {
            // The login answerer exists only for the login, so it cannot take the form's messages.
            ModalAnswerer login;
            playLoginWith(login, QStringLiteral("admin"));
            main = std::make_unique<TF_Main>();
        }
        QVERIFY(main->loginPassed());
        // The launch entry with this label, which must have an open action.
        const auto entry = std::find_if(MainLaunchTable().begin(), MainLaunchTable().end(),
                                        [&](const LaunchEntry &e) { return label == QLatin1String(e.label); });
        QVERIFY(entry != MainLaunchTable().end() && entry->open);

        ModalAnswerer answerer;
        QString seen;
        // Records the form once its Timer1 has stopped: title, Tag, buttons, whether the main
        // window is its parent, query state and preset. Then it closes the form.
        answerer.setDialogHandler([&](QWidget *modal) {
            auto *form = qobject_cast<EntryFormBase *>(modal);
            if (!form || form->Timer1->isActive() || form->property("played").toBool())
                return;
            form->setProperty("played", true);
            seen = QStringList{form->windowTitle(), QString::number(form->Tag),
                               QString::number(form->Button1->isVisible()) + QString::number(form->Button3->isVisible()),
                               QString::number(form->parentWidget() == main.get()),
                               QString::number(int(form->ADOQry1->state())),
                               column.isEmpty() ? QString() : form->ADOQry1->fieldByName(column).asString()}
                       .join('|');
            QTimer::singleShot(0, form, &QWidget::close);
        });
        entry->open(*main);
        // Example: 出租登记 gives "出租登记|1|10|1|<Insert>|" followed by RentalState::InForce.
        QCOMPARE(seen, QStringList({caption, QString::number(mode), "10", "1", QString::number(int(DataSetState::Insert)), preset})
                           .join('|'));
        // Once the form has closed, no global entry-form pointer is left set.
        QVERIFY(!F_new_see_house && !F_new_rentHouse && !F_new_sellHouse);
        QCOMPARE(answerer.count(), 0);
    }

    // --- a date typed wrong ------------------------------------------------------

private:
    static std::unique_ptr<TF_Main> loggedInMain()
    {
        ModalAnswerer login;
        playLoginWith(login, QStringLiteral("admin"));
        auto main = std::make_unique<TF_Main>();
        // Null when the admin login does not pass.
        return main->loginPassed() ? std::move(main) : nullptr;
    }

    // Opens an entry form through the main window's entry `label` and plays
    // `script` in it once it is set up; the form is closed afterwards if the
    // script left it open. False when the form was not played.
    static bool playEntry(TF_Main &main, const char *label, ModalAnswerer &answerer,
                          const std::function<void(EntryFormBase &)> &script)
    {
        // Looks up the label in MainLaunchTable; it returns false if the label is absent or has no
        // open action.
        const auto entry = std::find_if(MainLaunchTable().begin(), MainLaunchTable().end(),
                                        [label](const LaunchEntry &e) { return qstrcmp(e.label, label) == 0; });
        if (entry == MainLaunchTable().end() || !entry->open)
            return false;
        bool played = false;
        // QPointer, because the script may close the form and have it deleted; played marks that
        // the script returned.
        playOnceSetUp<EntryFormBase>(answerer, [&](EntryFormBase *form) {
            QPointer<EntryFormBase> guard(form);
            script(*form);
            played = true;
            if (guard && guard->isVisible())
                guard->close();
        });
        entry->open(main);
        // The handler captures this call's locals, so it is cleared before they go out of scope.
        answerer.setDialogHandler({});
        return played;
    }

private slots:
    void rentalDateTypedWrong_data()
    {
        // The date box, the digits typed, and the text the mask shows for them.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("签订日期, month 13") << "DBDateTimeEditEh1" << "20261310" << "2026-13-10";
        QTest::newRow("签订日期, February 30") << "DBDateTimeEditEh1" << "20260230" << "2026-02-30";
        // Four digits show as "2026-  -  ", with the month and day left as mask spaces.
        QTest::newRow("签订日期, year only") << "DBDateTimeEditEh1" << "2026" << "2026-  -  ";
        QTest::newRow("终止日期, month 13") << "DBDateTimeEditEh3" << "20271310" << "2027-13-10";
        QTest::newRow("终止日期, half the day") << "DBDateTimeEditEh3" << "2027031" << "2027-03-1 ";
    }

    // A wrong date stays in its box while the rest of the form is typed and
    // "登记" refuses it as a wrong date, not as a missing one; nothing is
    // stored. "取消" drops it: the next opening starts empty, a right date is
    // stored, and after "登记" the box is empty for the next deal.
    void rentalDateTypedWrong()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        const DealKind &k = dealKinds()["rental"];
        // The required step for this box; only its value is changed, in a copy.
        const auto step = std::find_if(k.checks.begin(), k.checks.end(),
                                       [&box](const Step &s) { return box == QLatin1String(s.component); });
        QVERIFY(step != k.checks.end());
        QList<Step> wrongly = k.checks;
        wrongly[step - k.checks.begin()].value = typed;
        // The mask text of an empty date box.
        const QString empty = QStringLiteral("    -  -  ");
        const std::unique_ptr<TF_Main> main = loggedInMain();
        QVERIFY(main);
        ModalAnswerer answerer;

        // Opened through the main window's 出租登记 entry.
        QVERIFY(playEntry(*main, "Label41", answerer, [&](EntryFormBase &form) {
            QVERIFY(fill(&form, wrongly, k.houses[0], k.clients[0]));
            auto *date = form.control<DBDateTimeEdit>(box);
            QCOMPARE(date->displayText(), shown);
            click(form.Button1);
            QTRY_COMPARE(answerer.count(), 1);
            // The message is the wrong-date one, not "日期不能为空!".
            QCOMPARE(answerer.last().text, QStringLiteral("请输入正确的日期!"));
            QCOMPARE(answerer.last().caption, QStringLiteral("系统警告"));
            QTRY_COMPARE(focusedIn(&form), box);
            QCOMPARE(date->displayText(), shown);
            QCOMPARE(rowCount("rent_house"), 0);
            click(form.Button2);
        }));
        // A failed QVERIFY inside the script returns only from the lambda, so the test checks for
        // failure here.
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(rowCount("rent_house"), 0);
        QCOMPARE(flags(k.houses[0], k.clients[0]), qMakePair(false, false));

        answerer.clear();
        // The next opening starts with an empty box; a right date is registered, and the box is
        // empty again afterwards.
        QVERIFY(playEntry(*main, "Label41", answerer, [&](EntryFormBase &form) {
            auto *date = form.control<DBDateTimeEdit>(box);
            QCOMPARE(date->displayText(), empty);
            QVERIFY(fill(&form, k.checks, k.houses[1], k.clients[1]));
            click(form.Button1);
            QCOMPARE(answerer.count(), 0);
            QCOMPARE(rowCount("rent_house"), 1);
            QCOMPARE(date->displayText(), empty);
            click(form.Button2);
        }));
        QVERIFY(!QTest::currentTestFailed());
        // The box's column holds the step's date. Example: DBDateTimeEditEh1 stores ddesign_date
        // as "2024-01-05".
        QCOMPARE(scalar(QString("select %1 || '' from rent_house").arg(step->column)),
                 QVariant(step->stored.toDate().toString(Qt::ISODate)));
    }

    void viewingMomentTypedWrong_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Ten digits stop at the hour, and eleven digits stop halfway through the minutes.
        QTest::newRow("hour only") << "2026010510" << "2026-01-05 10:  :  ";
        QTest::newRow("half the minutes") << "20260105103" << "2026-01-05 10:3 :  ";
    }

    // A moment typed short of its minutes stays while the result and the rest
    // are typed and is refused with the viewing form's own message; typed to
    // the minute it is stored with seconds 00, and the box starts empty for
    // the next viewing.
    void viewingMomentTypedWrong()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        const std::unique_ptr<TF_Main> main = loggedInMain();
        QVERIFY(main);
        ModalAnswerer answerer;
        // Opened through the main window's 看出租房登记 entry.
        QVERIFY(playEntry(*main, "Label31", answerer, [&](EntryFormBase &form) {
            DBDateTimeEdit *date = form.DBDateTimeEditEh1;
            // The form opens with the focus on the date.
            QTRY_COMPARE(QApplication::focusWidget(), date);
            QTest::keyClicks(date, typed);
            QVERIFY(typeInto(&form, "DBEdit9", "满意"));
            QVERIFY(typeInto(&form, "DBComboBox2", "王芳"));
            QVERIFY(pick(&form, "SpeedButton1", 11));
            QVERIFY(pick(&form, "SpeedButton2", 31));
            QCOMPARE(date->displayText(), shown);
            click(form.Button1);
            QTRY_COMPARE(answerer.count(), 1);
            QCOMPARE(answerer.last().text, QStringLiteral("请输入正确的看房日期!"));
            // The refusal puts the focus back on the date box.
            formtest::expectFocus(date);
            QCOMPARE(date->displayText(), shown);
            QCOMPARE(rowCount("see_house"), 0);

            // The moment is typed to the minute, and the count stays at 1, so this 登记 raises no
            // new box.
            QTest::keyClicks(date, "202601051030");
            click(form.Button1);
            QCOMPARE(answerer.count(), 1);
            QCOMPARE(rowCount("see_house"), 1);
            // After the registration, the date and time mask starts empty.
            QCOMPARE(date->displayText(), QStringLiteral("    -  -     :  :  "));
        }));
        QVERIFY(!QTest::currentTestFailed());
        // Stored with seconds 00 and with the result typed before the refusal.
        QCOMPARE(scalar("select dsee_date || ' ' || cresult from see_house"), QVariant("2026-01-05 10:30:00 满意"));
    }
};

DAIJI_TEST_MAIN(DealFormsTest)
#include "tst_deal_forms.moc"
