/*
 * Tests the deal list windows against a live test database: rentals, sales, and the shared viewing
 * window in its rent and sale kinds. Each kind is described once in a ListKind entry, and
 * data-driven slots run once per kind through addKindColumn. The private helpers seed houses,
 * clients and deals with raw SQL and read back the newest key. init empties the five tables and
 * any saved layout files before each slot. Modal forms and message boxes are caught by a
 * ModalAnswerer, whose handler inspects or answers them while the tested click is still running.
 * Most slots end by closing the list through closeAndWait.
 */
#include "deals/DealLists.h"
#include "deals/DealEntryForms.h"
#include "deals/DealTables.h"
#include "deals/P_new_see_house.h"
#include "deals/P_query_rent.h"
#include "deals/P_query_see_house.h"
#include "deals/P_query_sell.h"
#include "deals/P_rentHouse.h"
#include "deals/P_see_house.h"
#include "deals/P_sellHouse.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/FlatButton.h"
#include "platform/widgets/SetupTimer.h"
#include "registers/EntryFormBase.h"
#include "registers/P_house_select.h"
#include "registers/P_select_client.h"
#include "shell/MainLaunchTable.h"
#include "shell/P_DataModule.h"
#include "shell/P_Main.h"
#include "shell/P_SystemModal.h"
#include "shell/RP_ListReport.h"
#include "support/AppTestMain.h"
#include "support/ColumnEdge.h"
#include "support/FormTestKit.h"
#include "support/ListWindowFixtures.h"
#include "support/LoginScript.h"
#include "support/ModalAnswerer.h"
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

using namespace formtest;

namespace {

// The three windows, the viewing list once per kind, by the name the test tables use.
struct ListKind
{
    // Builds a fresh window of the kind. variable returns a reference to the global form pointer
    // that window is bound to; openedFromTheMainWindow compares it with the open list, then with
    // nullptr once the list has closed.
    std::function<DealListBase *()> make;
    std::function<DealListBase *&()> variable;
    // The Tag the list carries. It is 0 for both deal lists, 1 for rent viewings and 2 for sale
    // viewings, and the search dialog must report the same value.
    int tag;
    QString caption;
    // table and key are also pasted into raw SQL by the tests. They serve to count, locate and
    // read back the row under test.
    QString table;  // the list's own table
    QString key;
    // The list's SQL, expected as the first line of its query. Wrapped in a subquery, it also
    // gives the tests their own expected row counts and column sums.
    QString line1;  // the list join
    QStringList titles;
    // Footer text of grid column 0. The footer of column 1 must show the number of rows.
    QString countLabel;
    QStringList sums; // the columns whose footer adds them up
    // The text that must appear somewhere on the preview's pages.
    QString printTitle;
    QString houseForm, clientForm; // object names of the details forms
    // detailsMode, newMode and editMode are the Tag values that the details form, the 新增 form and
    // the 修改/double-click form must carry. entryForm is the object name of the form the last two
    // open.
    int detailsMode;
    QString entryForm;
    int newMode, editMode;
    // The label of the main window's launch entry that opens this kind.
    QString launchLabel;
};

// Built once, on first call. Both viewing kinds share the TF_see_house window, the F_see_house
// pointer, the see_house table and its key. They differ in tag, SQL, print title, details form
// names and entry modes.
const QMap<QString, ListKind> &listKinds()
{
    static const QMap<QString, ListKind> kinds{
        {"rentals",
         {[] { return new TF_rentHouse; }, variableOf(F_rentHouse), 0, "出租管理", "rent_house", "irent_id",
          DealListSql::Rentals,
          {"出租编号", "合同号", "签订日期", "状态", "出租起始日期", "终止日期", "房屋编号", "房屋座落", "梯位",
           "房屋楼层", "房屋用途", "房号", "客户编号", "客户名称", "性别", "电话", "业务员", "月租金", "中介费",
           "业务员佣金"},
          "出租套数", {"iagent_money", "ioperator_money"}, "房屋出租列表", "F_new_rent_house", "F_new_rent_client",
          EntryMode::ViewDealRow, "F_new_rentHouse", DealEntryMode::NewIntoList, DealEntryMode::EditListRow, "Label42"}},
        {"sales",
         {[] { return new TF_sellHouse; }, variableOf(F_sellHouse), 0, "出售管理", "sell_house", "isell_house",
          DealListSql::Sales,
          {"出售编号", "合同号", "业务员 ", "签订日期", "中介费", "业务员佣金", "房屋编号", "房屋座落", "房屋用途",
           "房屋楼层", "房屋梯位", "房号", "客户编号", "客户名称", "性别", "电话", "成交单价(/m2)", "成交总价(万)"},
          "出售套数", {"iagent_money", "ioperator_money", "ftot_price"}, "房屋出售列表", "F_new_sell_house",
          "F_new_buy_client", EntryMode::ViewDealRow, "F_new_sellHouse", DealEntryMode::NewIntoList,
          DealEntryMode::EditListRow, "Label52"}},
        {"rent viewings",
         {[] { return new TF_see_house; }, variableOf(F_see_house), 1, "看房管理", "see_house", "isee_house_id",
          DealListSql::RentViewings,
          {"看房编号", "看房日期", "房屋编号", "房屋座落", "房屋楼层", "梯位", "房号", "客户编号", "客户名称", "性别",
           "联系电话", "看房业务员", "看房结果"},
          "看房次数", {}, "看出租房屋列表", "F_new_rent_house", "F_new_rent_client", EntryMode::ViewViewingRow,
          "F_new_see_house", ViewingEntryMode::NewRentIntoList, ViewingEntryMode::EditRentListRow, "Label32"}},
        {"sale viewings",
         {[] { return new TF_see_house; }, variableOf(F_see_house), 2, "看房管理", "see_house", "isee_house_id",
          DealListSql::SaleViewings,
          {"看房编号", "看房日期", "房屋编号", "房屋座落", "房屋楼层", "梯位", "房号", "客户编号", "客户名称", "性别",
           "联系电话", "看房业务员", "看房结果"},
          "看房次数", {}, "看出售房屋列表", "F_new_sell_house", "F_new_buy_client", EntryMode::ViewViewingRow,
          "F_new_see_house", ViewingEntryMode::NewSaleIntoList, ViewingEntryMode::EditSaleListRow, "Label34"}},
    };
    return kinds;
}

// Adds a "kind" test column with one row per map key, in QMap's sorted key order.
void addKindColumn()
{
    formtest::addRowPerName("kind", listKinds().keys());
}

// Computed once at static initialisation in the yyyy-MM-dd form the rows store. A run that crosses
// midnight keeps the dates of its start.
const QString Today = QDate::currentDate().toString("yyyy-MM-dd");
const QString Tomorrow = QDate::currentDate().addDays(1).toString("yyyy-MM-dd");
const QString Yesterday = QDate::currentDate().addDays(-1).toString("yyyy-MM-dd");

// Classifies a pixel as red by thresholds. For example, (200, 40, 40) passes, while (200, 100, 40)
// fails because green is not below 90.
bool isRed(const QColor &c)
{
    return c.red() > 180 && c.green() < 90 && c.blue() < 90;
}

} // namespace

// Data-driven slots read their rows from the matching _data slot. Helpers return the new row's key
// so a test can locate it in the list or query it directly.
class DealListsTest : public QObject
{
    Q_OBJECT

private:
    // One connection used both to seed rows and to check the database after an action. It is
    // opened once in initTestCase.
    std::unique_ptr<formtest::Database> m_db;
    // Made the current directory, so the layout .txt files and the exported CSV land in it rather
    // than in the working tree.
    QTemporaryDir m_currentDir;

    // Takes the column's maximum as the key of the row just inserted. On an empty table max()
    // gives NULL, which converts to 0.
    qlonglong lastKey(const QString &table, const QString &key)
    {
        return m_db->scalar(QStringLiteral("select max(%1) from %2").arg(key, table)).toLongLong();
    }

    // crentsell picks the rent or sale side, and closed goes into bsucces. The fixed use, floor,
    // stair and number are what the entry forms must show in Edit2 to Edit4.
    qlonglong house(const QString &rentsell, bool closed, const QString &addr = "城东新区")
    {
        m_db->execute("insert into house_data (crentsell, bsucces, chouse_addr, cuse, cfloor, cstair, chouse_no) "
                      "values (?, ?, ?, '住宅', '中层', '东梯', '101')",
                      {rentsell, closed, addr});
        return lastKey("house_data", "ihouse_id");
    }

    // The fixed sex and telephone reappear in Edit5 and Edit6 of the entry forms, and the name in
    // Edit7.
    qlonglong client(const QString &rentbuy, bool closed, const QString &name = "王五")
    {
        m_db->execute("insert into will_client (crentbuy, bsucces, cclient_name, csex, ctel) values (?, ?, ?, '男', '139')",
                      {rentbuy, closed, name});
        return lastKey("will_client", "iclient_id");
    }

    // A rental in force on a new closed house and client unless told otherwise.
    qlonglong rental(const QString &state = RentalState::InForce, const QString &end = "2030-01-01",
                     const QString &contract = "A1", const QString &name = "王五", const QString &signed_ = "2024-05-01")
    {
        // Each rental gets its own closed house and client, so a delete can be checked to reopen
        // exactly these two.
        const qlonglong h = house("出租", true), c = client("求租", true, name);
        // A null contract is bound as SQL NULL, not as an empty string. fillEveryTable uses this
        // for its history rental, which must still be counted.
        m_db->execute("insert into rent_house (crent_no, ddesign_date, cstat, drent_from, drent_end, ihouse_id, iclient_id, "
                      "coperator, irent_month, iagent_money, ioperator_money) values (?, ?, ?, '2024-01-01', ?, ?, ?, '张明', 1500, 300, 60)",
                      {contract.isNull() ? QVariant() : QVariant(contract), signed_, state, end, h, c});
        return lastKey("rent_house", "irent_id");
    }

    // The total goes into ftot_price, which the sales footer adds up. The agent and operator money
    // go into the other two summed columns.
    qlonglong sale(const QString &contract = "S1", double total = 80.5)
    {
        const qlonglong h = house("出售", true), c = client("求购", true);
        m_db->execute("insert into sell_house (cbar_no, ddesign_bar_date, coperator, isell_price, ftot_price, iagent_money, "
                      "ioperator_money, ihouse_id, iclient_id) values (?, '2024-06-01', '李华', 9000, ?, 5000, 800, ?, ?)",
                      {contract, total, h, c});
        return lastKey("sell_house", "isell_house");
    }

    // A viewing's house and client stay open, and their side follows the kind. The kind string is
    // stored in crentbuy, which is what tells rent viewings from sale viewings within see_house.
    qlonglong viewing(const QString &kind, const QString &when, const QString &name = "王五")
    {
        const bool rent = kind == ViewingKind::Rent;
        const qlonglong h = house(rent ? "出租" : "出售", false), c = client(rent ? "求租" : "求购", false, name);
        m_db->execute("insert into see_house (dsee_date, coperator, ihouse_id, iclient_id, cresult, crentbuy) "
                      "values (?, '张明', ?, ?, '满意', ?)",
                      {when, h, c, kind});
        return lastKey("see_house", "isee_house_id");
    }

    // Two of each, one viewing of each kind more, and rows whose house or
    // client is gone (not listed anywhere).
    void fillEveryTable()
    {
        // After the fill, the lists should hold 2 rentals, 2 sales, 2 rent viewings and 1 sale
        // viewing, the counts checked in loadShowsTheJoinWithItsColumnsAndFooters. The last three
        // rows point at house or client 99999, which the helpers never create here, so the joins
        // drop them.
        rental(RentalState::InForce, "2030-01-01", "A1");
        rental(RentalState::History, "2023-01-01", QString());
        sale("S1", 80.5);
        // An empty contract number must still be listed and summed.
        sale("", 120.25);
        viewing(ViewingKind::Rent, "2024-03-05 10:00:00");
        viewing(ViewingKind::Rent, "2024-03-06 10:00:00");
        viewing(ViewingKind::Sale, "2024-03-07 10:00:00");
        m_db->execute("insert into rent_house (cstat, ihouse_id, iclient_id) values ('正在出租', 99999, 1)");
        m_db->execute("insert into sell_house (cbar_no, ihouse_id, iclient_id) values ('X', 1, 99999)");
        m_db->execute("insert into see_house (crentbuy, ihouse_id, iclient_id) values ('看出租房', 99999, 1)");
    }

    qlonglong listedCount(const ListKind &k)
    {
        // Runs the list's own SQL as a subquery, giving a count independent of the grid.
        return m_db->scalar("select count(*) from (" + k.line1 + ")").toLongLong();
    }

    bool flag(const QString &table, const QString &key, qlonglong number)
    {
        // A missing row reads as NULL, which converts to false.
        return m_db->scalar(QStringLiteral("select bsucces from %1 where %2=?").arg(table, key), {number}).toBool();
    }

    // Whether the painted grid shows red in the cell.
    static bool cellShowsRed(DealListBase *list, int row, const QString &field)
    {
        // Grabs only the cell's rectangle from the grid viewport and stops at the first red pixel.
        // The list must be shown and painted for the grab to hold anything.
        const QRect rect = list->DBGridEh1->cellRect(row, list->DBGridEh1->columnOfField(field));
        const QImage image = list->DBGridEh1->viewport()->grab(rect).toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (isRed(image.pixelColor(x, y)))
                    return true;
        return false;
    }

private slots:
    void initTestCase()
    {
        // A failure here stops the whole test, since every slot needs the database and the
        // temporary current directory.
        m_db = openDatabase();
        QVERIFY(m_db);
        QVERIFY(makeCurrent(m_currentDir));
    }

    void init()
    {
        // The deal tables are emptied before the houses and clients they refer to.
        for (const char *table : {"rent_house", "sell_house", "see_house", "house_data", "will_client"})
            m_db->execute(QStringLiteral("delete from ") + table);
        // Removes saved grid layouts, so each list opens with its designed columns.
        for (const QString &file : QDir::current().entryList({"*.txt"}, QDir::Files))
            QFile::remove(file);
    }

    // --- loading, columns, footers ------------------------------------------------

    void loadShowsTheJoinWithItsColumnsAndFooters_data() { addKindColumn(); }
    void loadShowsTheJoinWithItsColumnsAndFooters()
    {
        QFETCH(QString, kind);
        const ListKind &k = listKinds()[kind];
        fillEveryTable();
        ModalAnswerer answerer;
        DealListBase *list = openList(k);
        QVERIFY(list);
        QCOMPARE(list->windowTitle(), k.caption);
        QVERIFY(list->windowState() & Qt::WindowMaximized);
        // While no search is applied, the query holds the join as its first line and an empty
        // second line. searchStaysInTheListsRows checks that 所有 restores exactly this.
        QCOMPARE(list->ADOQry1->sqlLines(), QStringList({k.line1, QString()}));
        QCOMPARE(list->ADOQry1->uniqueTable(), k.table);

        QStringList titles;
        for (int c = 0; c < list->DBGridEh1->columnCount(); ++c)
            titles << list->DBGridEh1->column(c).title;
        QCOMPARE(titles, k.titles);
        QCOMPARE(list->frTBButton7->text(), QStringLiteral("所有"));
        // Only the rental list has the 转为历史 button; for the other kinds the pointer is null.
        QCOMPARE(list->frTBButton13 != nullptr, kind == "rentals");
        QVERIFY(list->frTBButton10->isVisible());

        // Rows without a house or client are not listed; the count footer
        // counts rows without a contract number too.
        const QMap<QString, int> fromTheFill{{"rentals", 2}, {"sales", 2}, {"rent viewings", 2}, {"sale viewings", 1}};
        const qlonglong listed = listedCount(k);
        QCOMPARE(listed, fromTheFill[kind]);
        QCOMPARE(list->DBGridEh1->rowCount(), int(listed));
        QCOMPARE(list->DBGridEh1->footerText(0), k.countLabel);
        QCOMPARE(list->DBGridEh1->footerText(1), QString::number(listed));
        // Each summed column's footer must equal SQL's sum over the same join.
        for (const QString &field : k.sums) {
            const double sum = m_db->scalar("select sum(" + field + ") from (" + k.line1 + ")").toDouble();
            QCOMPARE(list->DBGridEh1->footerText(list->DBGridEh1->columnOfField(field)).toDouble(), sum);
        }

        // Screenshots are saved only when the variable is set. The tag in the file name keeps the
        // two viewing kinds apart, since they share one object name.
        if (const QByteArray shots = qgetenv("DAIJI_SCREENSHOT_DIR"); !shots.isEmpty()) {
            list->resize(1200, 360);
            QVERIFY(list->grab().save(QString::fromLocal8Bit(shots) + "/" + list->objectName() + QString::number(k.tag) + ".png"));
        }
        // Loading must raise no message box.
        QCOMPARE(answerer.count(), 0);
        closeAndWait(k, list);
    }

    // 360 sale deals whose totals are 350.5, -0.01, 0, 99999.99, 12.3 or empty:
    // the footer, a narrow column of it and the CSV of 导出 read the exact
    // decimal sum, the one SQL gives in hundredths.
    void saleSumIsTheDecimalSumOfTheShownTotals()
    {
        // One shared house and client. The 360 rows cycle through the six totals, 60 of each.
        const qlonglong h = house("出售", true), c = client("求购", true);
        const QVariantList totals{350.5, -0.01, 0.0, 99999.99, 12.3, QVariant()};
        // The inserts run in one transaction, so they are committed together.
        m_db->execute("begin");
        for (int i = 0; i < 360; ++i)
            m_db->execute("insert into sell_house (cbar_no, ftot_price, ihouse_id, iclient_id) values (?, ?, ?, ?)",
                          {QString::number(i), totals[i % totals.size()], h, c});
        m_db->execute("commit");
        // Sums in whole hundredths to avoid floating error. One cycle gives 35050 - 1 + 0 +
        // 9999999 + 1230 = 10036278, the NULL adding nothing. Times 60 this is 602176680, so
        // hundredths / 100 is 6021766, and 80 / 10 is 8.
        const qlonglong hundredths = m_db->scalar("select sum(cast(round(ftot_price * 100) as integer)) from sell_house").toLongLong();
        const QString expected = QString::number(hundredths / 100) + "." + QString::number(hundredths % 100 / 10);
        // The expected string writes only the tenths digit, which is right only because the
        // hundredths digit is 0.
        QCOMPARE(hundredths % 10, 0);
        QCOMPARE(expected, QStringLiteral("6021766.8"));

        const ListKind &k = listKinds()["sales"];
        DealListBase *list = openList(k);
        QVERIFY(list);
        DataGrid *grid = list->DBGridEh1;
        const int column = grid->columnOfField("ftot_price");
        QCOMPARE(grid->footerText(column), expected);
        // Narrows the column to 72 by dragging its edge. The footer as drawn must still read the
        // whole sum, not a shortened one.
        QVERIFY(dragColumnEdge(grid, column, 72));
        QCOMPARE(grid->shownFooterText(column), expected);

        // 预览 → 保存报表 as CSV: its footer line holds the sum as a plain number.
        const QString path = QDir::current().filePath("sales.csv");
        ModalAnswerer answerer;
        // The preview is modal, so the handler may see it more than once. The "clicked" property
        // makes the save happen only once. The click is queued with singleShot(0), so it runs
        // inside the preview's own event loop once the preview is up.
        answerer.setDialogHandler([&](QWidget *modal) {
            if (auto *preview = qobject_cast<TRF_ListReport *>(modal)) {
                if (preview->property("clicked").toBool())
                    return;
                preview->setProperty("clicked", true);
                QTimer::singleShot(0, preview, [preview] {
                    QTest::mouseClick(preview->frSpeedButton9, Qt::LeftButton); // 保存报表
                    preview->close();
                });
                return;
            }
            if (auto *dialog = qobject_cast<QFileDialog *>(modal))
                answerFileDialog(dialog, 3, path); // CSV 文件
        });
        // 预览 returns only after the preview has closed, so the CSV already exists when it is
        // checked.
        QTest::mouseClick(list->frTBButton4, Qt::LeftButton); // 预览
        QVERIFY(QFileInfo::exists(path));
        QFile csv(path);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        // The export is read as UTF-8 lines split on CRLF. Its fields are separated by semicolons,
        // and the footer line starts with the count label.
        const QStringList lines = QString::fromUtf8(csv.readAll()).split("\r\n", Qt::SkipEmptyParts);
        const auto footer = std::find_if(lines.begin(), lines.end(), [](const QString &line) { return line.startsWith("出售套数;"); });
        QVERIFY2(footer != lines.end(), qPrintable(lines.join('\n').left(2000)));
        QVERIFY2(footer->split(';').contains(expected), qPrintable(*footer));
        QCOMPARE(answerer.count(), 0);
        closeAndWait(k, list);
    }

    // The main window's entries open the windows with their kind.
    void openedFromTheMainWindow_data() { addKindColumn(); }
    // The entry is looked up by label, and it must have an open action.
    void openedFromTheMainWindow()
    {
        QFETCH(QString, kind);
        const ListKind &k = listKinds()[kind];
        const auto &table = MainLaunchTable();
        const auto entry = std::find_if(table.begin(), table.end(), [&](const LaunchEntry &e) { return k.launchLabel == e.label; });
        QVERIFY(entry != table.end() && entry->open);
        std::unique_ptr<TF_Main> main;
        {
            // Login dialogs are answered by their own answerer, which is destroyed before the
            // list's answerer is installed.
            ModalAnswerer login;
            playLoginWith(login, QStringLiteral("admin"));
            main = std::make_unique<TF_Main>();
        }
        QVERIFY(main->loginPassed());
        bool seen = false;
        QStringList lines;
        ModalAnswerer answerer;
        answerer.setDialogHandler([&](QWidget *modal) {
            auto *list = qobject_cast<DealListBase *>(modal);
            // Skips other modals, and the list before its query is open.
            if (!list || !list->ADOQry1->isActive())
                return;
            seen = k.variable() == list && list->parent() == main.get() && list->Tag == k.tag &&
                   list->windowTitle() == k.caption;
            lines = list->ADOQry1->sqlLines();
            // Closes the list from inside the handler, so that entry->open() returns.
            list->frTBButton2->click();
        });
        entry->open(*main);
        QVERIFY(seen);
        QCOMPARE(lines, QStringList({k.line1, QString()}));
        // Closing the list must clear its global pointer.
        QCOMPARE(k.variable(), nullptr);
    }

    // A viewing list told no kind loads nothing and its buttons do nothing.
    void viewingListWithoutAKindLoadsNothing()
    {
        // A viewing exists, so a list that loaded anything would show it.
        viewing(ViewingKind::Rent, "2024-03-05 10:00:00");
        auto *list = new TF_see_house;
        // Made and bound by hand without setting Tag, so the window has no kind.
        list->bindFormVariable(F_see_house);
        F_see_house = list;
        list->show();
        QVERIFY(QTest::qWaitForWindowExposed(list));
        // Leaves time for any delayed load to run before checking that the query stayed closed.
        QTest::qWait(300);
        QVERIFY(!list->ADOQry1->isActive());
        ModalAnswerer answerer;
        answerer.setDialogHandler([](QWidget *modal) { modal->close(); });
        list->frTBButton7->click();
        list->frTBButton11->click();
        list->frTBButton9->click();
        // 所有, 房屋明细 and 删除 must neither open the query nor raise a message.
        QVERIFY(!list->ADOQry1->isActive());
        QCOMPARE(answerer.count(), 0);
        closeAndWait(listKinds()["rent viewings"], list);
    }

    // 修改, the double-click, 删除, 转为历史 and the details buttons on an
    // empty list open nothing and ask nothing.
    void emptyListDoesNothing_data() { addKindColumn(); }
    // With no rows, every row action must return before opening a form or asking a question. Every
    // modal is counted and closed so a failure cannot block.
    void emptyListDoesNothing()
    {
        QFETCH(QString, kind);
        const ListKind &k = listKinds()[kind];
        DealListBase *list = openList(k);
        QVERIFY(list);
        QCOMPARE(list->ADOQry1->recordCount(), 0);
        int dialogs = 0;
        ModalAnswerer answerer;
        answerer.setDialogHandler([&](QWidget *modal) {
            ++dialogs;
            modal->close();
        });
        list->frTBButton1->click();
        emit list->DBGridEh1->dblClick();
        list->frTBButton9->click();
        list->frTBButton11->click();
        list->frTBButton12->click();
        if (list->frTBButton13)
            list->frTBButton13->click();
        // Lets any queued dialog appear before the count is read.
        QTest::qWait(100);
        QCOMPARE(dialogs, 0);
        QCOMPARE(answerer.count(), 0);
        closeAndWait(k, list);
    }

    // --- the rental's state --------------------------------------------------------

    void rentalStateRules_data()
    {
        // The blanks rows check that the state is read trimmed. The end date is red only for a
        // rental in force that ends today or earlier. An unknown state is not refused by 修改, but
        // 转为历史 treats it like history.
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("red");
        QTest::addColumn<QString>("editAnswer");    // the warning of 修改, "" when none
        QTest::addColumn<QString>("historyAnswer"); // what 转为历史 shows first
        QTest::newRow("history") << "历史" << Yesterday << false << "不能修改状态为历史的出租!" << "该出租已经为历史了!";
        // "history in blanks" must get the same refusals as plain 历史.
        QTest::newRow("history in blanks") << "  历史 " << Yesterday << false << "不能修改状态为历史的出租!"
                                           << "该出租已经为历史了!";
        QTest::newRow("in force, ending today") << "正在出租" << Today << true << "" << "是否真的要转为历史?";
        QTest::newRow("in force, ended") << " 正在出租 " << Yesterday << true << "" << "是否真的要转为历史?";
        QTest::newRow("in force, ending tomorrow") << "正在出租" << Tomorrow << false << ""
                                                   << "今天还没有到该出租的终止日期,是否真的要转为历史?";
        // An unknown state with a past end date gets no red and no 修改 warning, yet 转为历史 reports it
        // as already history.
        QTest::newRow("unknown state, ended") << "暂停" << Yesterday << false << "" << "该出租已经为历史了!";
    }
    // Every message box is answered with Cancel. Any other modal is counted in forms and closed,
    // since no entry form may open in these cases.
    void rentalStateRules()
    {
        QFETCH(QString, state);
        QFETCH(QString, end);
        QFETCH(bool, red);
        QFETCH(QString, editAnswer);
        QFETCH(QString, historyAnswer);
        const ListKind &k = listKinds()["rentals"];
        const qlonglong number = rental(state, end);
        DealListBase *list = openList(k);
        QVERIFY(list);
        QCOMPARE(list->ADOQry1->recordCount(), 1);
        QCOMPARE(cellShowsRed(list, 0, "drent_end"), red);
        // Only the end date is ever red.
        for (const char *field : {"drent_from", "cstat", "ddesign_date"})
            QVERIFY(!cellShowsRed(list, 0, field));
        // The due-date screenshot is taken only for red rows, and only when the directory variable
        // is set.
        if (const QByteArray shots = qgetenv("DAIJI_SCREENSHOT_DIR"); !shots.isEmpty() && red)
            QVERIFY(list->DBGridEh1->grab().save(QString::fromLocal8Bit(shots) + "/F_rentHouse_due.png"));

        int forms = 0;
        ModalAnswerer answerer{QMessageBox::Cancel};
        answerer.setDialogHandler([&](QWidget *modal) {
            ++forms;
            modal->close();
        });
        // For history rentals, both 修改 and the double-click must give the same warning under 系统警告,
        // and neither may open a form.
        if (!editAnswer.isEmpty()) {
            list->frTBButton1->click();
            emit list->DBGridEh1->dblClick();
            QCOMPARE(answerer.count(), 2);
            QCOMPARE(answerer.seen()[0].text, editAnswer);
            QCOMPARE(answerer.seen()[1].text, editAnswer);
            QCOMPARE(answerer.last().caption, QStringLiteral("系统警告"));
            answerer.clear();
        }
        // Cancel on the question changes nothing.
        list->frTBButton13->click();
        // 转为历史 shows one box, whose text depends on state and end date. Cancel must leave the
        // state untouched in the database and the list, with the query browsing.
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(answerer.last().text, historyAnswer);
        QCOMPARE(forms, 0);
        QCOMPARE(m_db->scalar("select cstat from rent_house where irent_id=?", {number}).toString(), state);
        QCOMPARE(list->ADOQry1->fieldByName("cstat").asString(), state);
        QCOMPARE(list->ADOQry1->state(), DataSetState::Browse);
        closeAndWait(k, list);
    }

    // 转为历史 answered with OK: the state only, in the database and the list;
    // the house and client stay closed; the end date is no longer red.
    void turnIntoHistory_data()
    {
        // Ending tomorrow triggers the early-end question first. Answering OK still turns the
        // rental into history.
        QTest::addColumn<QString>("end");
        QTest::newRow("ending today") << Today;
        QTest::newRow("ending tomorrow") << Tomorrow;
    }
    void turnIntoHistory()
    {
        QFETCH(QString, end);
        const ListKind &k = listKinds()["rentals"];
        // A second rental in force checks that only the located row changes.
        rental(RentalState::InForce, "2030-01-01");
        const qlonglong number = rental(RentalState::InForce, end);
        const qlonglong h = m_db->scalar("select ihouse_id from rent_house where irent_id=?", {number}).toLongLong();
        const qlonglong c = m_db->scalar("select iclient_id from rent_house where irent_id=?", {number}).toLongLong();
        DealListBase *list = openList(k);
        QVERIFY(list);
        // Locating makes this rental the current row. Its grid row is kept for the cell checks
        // after the update.
        QVERIFY(list->ADOQry1->locate("irent_id", number));
        const int row = list->ADOQry1->currentRow();
        ModalAnswerer answerer{QMessageBox::Ok};
        list->frTBButton13->click();
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(m_db->scalar("select cstat from rent_house where irent_id=?", {number}).toString(), RentalState::History);
        // Exactly one rental is history after the click.
        QCOMPARE(m_db->scalar("select count(*) from rent_house where cstat=?", {RentalState::History}).toInt(), 1);
        // The house and client keep bsucces, and the house's other data is not touched.
        QVERIFY(flag("house_data", "ihouse_id", h));
        QVERIFY(flag("will_client", "iclient_id", c));
        QCOMPARE(m_db->scalar("select chouse_addr from house_data where ihouse_id=?", {h}).toString(), QStringLiteral("城东新区"));
        QCOMPARE(list->DBGridEh1->cellText(row, list->DBGridEh1->columnOfField("cstat")), RentalState::History);
        // With the state no longer in force, the end date loses its red.
        QVERIFY(!cellShowsRed(list, row, "drent_end"));
        closeAndWait(k, list);
    }

    // A refused post of 转为历史 reaches the general error report and leaves
    // the list browsing, its row as it was.
    void refusedHistoryLeavesTheListUsable()
    {
        // The trigger aborts every update of rent_house, so posting the new state fails with the
        // trigger's message.
        const ListKind &k = listKinds()["rentals"];
        const qlonglong number = rental(RentalState::InForce, Yesterday);
        m_db->execute("create trigger refuse_history before update on rent_house begin select raise(abort, '不许改'); end");
        DealListBase *list = openList(k);
        QVERIFY(list);
        ModalAnswerer answerer{QMessageBox::Ok};
        // Through the event dispatch, where the general error report is.
        QTest::mouseClick(list->frTBButton13, Qt::LeftButton);
        // Dropped at once, so the later reads and the retry are not blocked.
        m_db->execute("drop trigger refuse_history");
        // Two boxes: the question, then the general report whose detail carries the trigger's
        // text.
        QCOMPARE(answerer.count(), 2);
        QCOMPARE(answerer.last().text, QStringLiteral("数据库操作失败。"));
        QVERIFY(answerer.last().detail.contains(QStringLiteral("不许改")));
        // The failed post must not leave the query in edit mode or show the unsaved state.
        QCOMPARE(list->ADOQry1->state(), DataSetState::Browse);
        QCOMPARE(list->ADOQry1->fieldByName("cstat").asString(), RentalState::InForce);
        QCOMPARE(m_db->scalar("select cstat from rent_house where irent_id=?", {number}).toString(), RentalState::InForce);
        // Still usable: the same action now goes through.
        answerer.clear();
        // With the trigger gone, OK on the same button now saves the history state.
        list->frTBButton13->click();
        QCOMPARE(m_db->scalar("select cstat from rent_house where irent_id=?", {number}).toString(), RentalState::History);
        closeAndWait(k, list);
    }

    // --- 删除 ----------------------------------------------------------------------

    // A deal deleted reopens its house and client, whatever its state; only the
    // deal's own row goes. Cancel changes nothing.
    void deleteDealReopensHouseAndClient_data()
    {
        // Only OK deletes; Cancel and Escape both leave everything as it was.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("answer");
        QTest::newRow("rental in force") << "rentals" << "正在出租" << int(QMessageBox::Ok);
        QTest::newRow("rental in history") << "rentals" << "历史" << int(QMessageBox::Ok);
        QTest::newRow("rental cancelled") << "rentals" << "正在出租" << int(QMessageBox::Cancel);
        QTest::newRow("sale") << "sales" << "" << int(QMessageBox::Ok);
        QTest::newRow("sale escaped") << "sales" << "" << int(QMessageBox::Escape);
    }
    void deleteDealReopensHouseAndClient()
    {
        QFETCH(QString, kind);
        QFETCH(QString, state);
        QFETCH(int, answer);
        const ListKind &k = listKinds()[kind];
        const bool rent = kind == "rentals";
        // A second deal is made first, so the check can see that only the target row leaves the
        // list. It is given contract "S0" in the sale case.
        const qlonglong other = rent ? rental() : sale("S0");
        const qlonglong number = rent ? rental(state) : sale();
        // The house and client keys are read before the delete, as the row may be gone afterwards.
        const qlonglong h = m_db->scalar("select ihouse_id from " + k.table + " where " + k.key + "=?", {number}).toLongLong();
        const qlonglong c = m_db->scalar("select iclient_id from " + k.table + " where " + k.key + "=?", {number}).toLongLong();
        const bool deleted = answer == QMessageBox::Ok;

        DealListBase *list = openList(k);
        QVERIFY(list);
        QVERIFY(list->ADOQry1->locate(k.key, number));
        ModalAnswerer answerer{QMessageBox::StandardButton(answer)};
        list->frTBButton9->click();
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(answerer.last().text, QStringLiteral("是否真的要删除?"));
        QCOMPARE(m_db->scalar("select count(*) from " + k.table + " where " + k.key + "=?", {number}).toInt(), deleted ? 0 : 1);
        // On delete, the flags return to false, reopening the house and client; otherwise they
        // stay true.
        QCOMPARE(flag("house_data", "ihouse_id", h), !deleted);
        QCOMPARE(flag("will_client", "iclient_id", c), !deleted);
        // No house or client row is removed; two of each come from the two deals.
        QCOMPARE(m_db->count("house_data"), 2);
        QCOMPARE(m_db->count("will_client"), 2);
        QStringList remaining{QString::number(other)};
        if (!deleted)
            remaining << QString::number(number);
        // The grid must show the other deal, plus the target when nothing was deleted.
        QCOMPARE(keysShown(list), remaining);
        QCOMPARE(list->DBGridEh1->footerText(1), QString::number(deleted ? 1 : 2));
        closeAndWait(k, list);

        // The house picker of a deal offers the house again.
        auto *picker = new TF_house_select;
        // A house picker is set up for a rental or sale deal. Once its query is open and its timer
        // stopped, it offers the house only if the deal was deleted, because a closed house stays
        // out of the picker.
        picker->bindFormVariable(F_house_select);
        F_house_select = picker;
        picker->Tag = rent ? PickPurpose::forRentalDeal(2) : PickPurpose::forSaleDeal(2);
        picker->show();
        QTRY_VERIFY(picker->ADOQry1->isActive() && !picker->Timer1->isActive());
        QCOMPARE(picker->ADOQry1->locate("ihouse_id", h), deleted);
        picker->close();
        // Waits until closing has cleared the picker's global pointer.
        QTRY_COMPARE(F_house_select, nullptr);
    }

    // A failure anywhere in the delete leaves the database and the list as
    // they were: the deal row, both flags, the rows shown and the current row.
    void failedDeleteChangesNothing_data()
    {
        // Each trigger aborts one step of the delete: the house update, the client update or the
        // row delete itself.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("fault"); // SQL that makes one step fail
        QTest::newRow("house update") << "rentals"
                                      << "create trigger fault before update on house_data begin select raise(abort, '故障'); end";
        QTest::newRow("client update") << "rentals"
                                       << "create trigger fault before update on will_client begin select raise(abort, '故障'); end";
        QTest::newRow("rental row after both updates")
            << "rentals" << "create trigger fault before delete on rent_house begin select raise(abort, '故障'); end";
        QTest::newRow("sale row after both updates")
            << "sales" << "create trigger fault before delete on sell_house begin select raise(abort, '故障'); end";
        // The deletion itself succeeds; the commit is refused.
        QTest::newRow("commit") << "rentals"
                                << "create table fault (irent_id integer references rent_house(irent_id) "
                                   "deferrable initially deferred)";
    }
    void failedDeleteChangesNothing()
    {
        QFETCH(QString, kind);
        QFETCH(QString, fault);
        const ListKind &k = listKinds()[kind];
        const bool rent = kind == "rentals";
        for (int i = 0; i < 3; ++i)
            rent ? rental() : sale(QStringLiteral("S%1").arg(i));
        // The middle of the three deals, assuming the keys run consecutively from the first.
        const qlonglong number = m_db->scalar("select min(" + k.key + ") + 1 from " + k.table).toLongLong();
        const qlonglong h = m_db->scalar("select ihouse_id from " + k.table + " where " + k.key + "=?", {number}).toLongLong();
        const qlonglong c = m_db->scalar("select iclient_id from " + k.table + " where " + k.key + "=?", {number}).toLongLong();
        m_db->execute(fault);
        const bool commitFault = fault.contains("deferred");
        if (commitFault) {
            // The referring row is inserted before foreign keys are switched on.
            m_db->execute("insert into fault values (?)", {number});
            m_db->execute("pragma foreign_keys=on");
        }

        DealListBase *list = openList(k);
        QVERIFY(list);
        emit list->DBGridEh1->titleBtnClick(0); // sorted: the order must survive too
        emit list->DBGridEh1->titleBtnClick(0);
        QVERIFY(list->ADOQry1->locate(k.key, number));
        const QStringList shown = keysShown(list);
        // The shown keys and the current record number are saved, so they can be compared after
        // the failed delete.
        const int current = list->ADOQry1->recNo();

        ModalAnswerer answerer{QMessageBox::Ok};
        list->frTBButton9->click();
        // The fault is removed right after the click, so the checks and the retry run on an
        // unblocked database.
        if (commitFault) {
            m_db->execute("pragma foreign_keys=off");
            m_db->execute("drop table fault");
        } else {
            m_db->execute("drop trigger fault");
        }
        // Two boxes: the delete question, then the failure notice.
        QCOMPARE(answerer.count(), 2);
        const SeenBox box = answerer.last();
        QCOMPARE(box.caption, QStringLiteral("系统信息"));
        QCOMPARE(box.icon, QMessageBox::Information);
        QVERIFY2(box.text.startsWith(QStringLiteral("操作失败!")), qPrintable(box.text));
        // The failed delete must not leave a transaction open on the application's connection.
        QVERIFY(!F_DataModule->ADOCon->inTransaction());
        QCOMPARE(m_db->scalar("select count(*) from " + k.table + " where " + k.key + "=?", {number}).toInt(), 1);
        QVERIFY(flag("house_data", "ihouse_id", h));
        QVERIFY(flag("will_client", "iclient_id", c));
        // All three houses are still closed, since the house update was rolled back too.
        QCOMPARE(m_db->scalar("select count(*) from house_data where bsucces").toInt(), 3);
        QCOMPARE(keysShown(list), shown);
        QCOMPARE(list->ADOQry1->recNo(), current);
        QCOMPARE(list->ADOQry1->fieldByName(k.key).asInteger(), number);

        // The list stays usable: the delete goes through once the fault is gone.
        answerer.clear();
        // The same list must now delete the row and reopen its house.
        list->frTBButton9->click();
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(m_db->scalar("select count(*) from " + k.table + " where " + k.key + "=?", {number}).toInt(), 0);
        QVERIFY(!flag("house_data", "ihouse_id", h));
        closeAndWait(k, list);
    }

    // A viewing goes alone: its house and client keep their flags.
    void deleteViewingTouchesNoFlag_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("answer");
        QTest::newRow("rent viewing") << "rent viewings" << int(QMessageBox::Ok);
        QTest::newRow("sale viewing") << "sale viewings" << int(QMessageBox::Ok);
        QTest::newRow("cancelled") << "rent viewings" << int(QMessageBox::Cancel);
    }
    void deleteViewingTouchesNoFlag()
    {
        QFETCH(QString, kind);
        QFETCH(int, answer);
        const ListKind &k = listKinds()[kind];
        // Tag 1 marks the rent viewing list; any other tag here is the sale kind.
        const QString viewingKind = k.tag == 1 ? ViewingKind::Rent : ViewingKind::Sale;
        const qlonglong number = viewing(viewingKind, "2024-03-05 10:00:00");
        viewing(viewingKind, "2024-03-06 10:00:00");
        // The house of the target viewing is marked closed, to show that deleting a viewing does
        // not reopen it. All clients stay open.
        m_db->execute("update house_data set bsucces=true where ihouse_id=(select ihouse_id from see_house where isee_house_id=?)", {number});
        const bool deleted = answer == QMessageBox::Ok;

        DealListBase *list = openList(k);
        QVERIFY(list);
        QVERIFY(list->ADOQry1->locate(k.key, number));
        ModalAnswerer answerer{QMessageBox::StandardButton(answer)};
        list->frTBButton9->click();
        QCOMPARE(answerer.count(), 1);
        // Only the one see_house row goes, and no house or client row is removed.
        QCOMPARE(m_db->count("see_house"), deleted ? 1 : 2);
        QCOMPARE(m_db->scalar("select count(*) from house_data where bsucces").toInt(), 1);
        QCOMPARE(m_db->scalar("select count(*) from will_client where bsucces").toInt(), 0);
        QCOMPARE(m_db->count("house_data"), 2);
        QCOMPARE(m_db->count("will_client"), 2);
        QCOMPARE(list->ADOQry1->recordCount(), deleted ? 1 : 2);
        QCOMPARE(list->ADOQry1->locate(k.key, number), !deleted);
        closeAndWait(k, list);
    }

    // --- 新增 and 修改 -----------------------------------------------------------------

    // 新增 opens the kind's entry form appending to the list; 修改 and the
    // double-click open it on the current row, its display edits showing the
    // row's house and client. Closing it leaves the list as it was.
    void newAndEditOpenTheEntryForm_data() { addKindColumn(); }
    // Handles three entry forms in turn: 新增 (frTBButton8), 修改 (frTBButton1) and the double-click.
    // Each is recorded, then left with Button2.
    void newAndEditOpenTheEntryForm()
    {
        QFETCH(QString, kind);
        const ListKind &k = listKinds()[kind];
        fillEveryTable();
        DealListBase *list = openList(k);
        QVERIFY(list);
        if (kind == "rentals") // one in history is not edited
            QVERIFY(list->ADOQry1->locate("cstat", RentalState::InForce));
        // For rentals, the row located is the one in force, since 修改 refuses a history rental.
        const int rows = list->ADOQry1->recordCount();
        const qlonglong number = list->ADOQry1->fieldByName(k.key).asInteger();

        // Per form opened: which of the register and save buttons show, and whether the list owns
        // the form. Also the state of the list's query while the form is up, and the texts of
        // Edit1 to Edit7.
        struct Seen
        {
            QString name;
            int tag = 0;
            bool registerShown = false, saveShown = false, ownedByList = false;
            DataSetState listState = DataSetState::Inactive;
            QStringList displays;
        };
        QList<Seen> seen;
        ModalAnswerer answerer;
        answerer.setDialogHandler([&](QWidget *modal) {
            auto *form = qobject_cast<EntryFormBase *>(modal);
            // Skips other modals, and a form whose Timer1 is still running.
            if (!form || form->Timer1->isActive())
                return;
            Seen s{form->objectName(), form->Tag, form->Button1->isVisible(), form->Button3->isVisible(),
                   form->parent() == list, list->ADOQry1->state(), {}};
            for (int i = 1; i <= 7; ++i)
                s.displays << form->findChild<QLineEdit *>(QStringLiteral("Edit%1").arg(i))->text();
            seen << s;
            form->Button2->click();
        });
        list->frTBButton8->click();
        list->frTBButton1->click();
        emit list->DBGridEh1->dblClick();
        QCOMPARE(seen.size(), 3);
        QCOMPARE(answerer.count(), 0);
        for (const Seen &s : seen) {
            QCOMPARE(s.name, k.entryForm);
            QVERIFY(s.ownedByList);
        }
        QCOMPARE(seen[0].tag, k.newMode);
        QVERIFY(seen[0].registerShown && !seen[0].saveShown);
        // While the new form is up, the list is in Insert; while an edit form is up, it is in
        // Edit. The new form's display fields are all empty.
        QCOMPARE(seen[0].listState, DataSetState::Insert);
        QCOMPARE(seen[0].displays, QStringList(7, QString()));
        for (const Seen &s : seen.mid(1)) {
            QCOMPARE(s.tag, k.editMode);
            QVERIFY(!s.registerShown && s.saveShown);
            QCOMPARE(s.listState, DataSetState::Edit);
            // Edit1..Edit7: location, floor, stair, house number, sex, telephone, name.
            QCOMPARE(s.displays, QStringList({"城东新区", "中层", "东梯", "101", "男", "139", "王五"}));
        }
        // Leaving with Button2 must return the list to Browse with the same rows, on the row
        // chosen before 新增.
        QCOMPARE(list->ADOQry1->state(), DataSetState::Browse);
        QCOMPARE(list->ADOQry1->recordCount(), rows);
        QCOMPARE(list->ADOQry1->fieldByName(k.key).asInteger(), number); // still the row chosen before 新增
        QCOMPARE(m_db->scalar("select count(*) from (" + k.line1 + ") where " + k.key + "=?", {number}).toInt(), 1);
        closeAndWait(k, list);
    }

    // --- 房屋明细 and 客户明细 ----------------------------------------------------------

    void detailsOpenTheFormsOfTheKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("house");
        for (const QString &kind : listKinds().keys()) {
            QTest::newRow(qPrintable(kind + " house")) << kind << true;
            QTest::newRow(qPrintable(kind + " client")) << kind << false;
        }
    }
    // Runs once per kind for each of the house and client buttons. The details form must open on
    // the last row's house or client, titled 房屋信息 or 客户信息, with only its exit button left.
    void detailsOpenTheFormsOfTheKind()
    {
        QFETCH(QString, kind);
        QFETCH(bool, house);
        const ListKind &k = listKinds()[kind];
        fillEveryTable();
        DealListBase *list = openList(k);
        QVERIFY(list);
        // Moves to the last row, so the form must follow the current row rather than the first.
        list->ADOQry1->last();
        const QString numberField = house ? "ihouse_id" : "iclient_id";
        const qlonglong number = list->ADOQry1->fieldByName(numberField).asInteger();

        struct Seen
        {
            QString name, caption, exitCaption;
            int tag = 0;
            bool buttonsHidden = false, ownedByList = false;
            qlonglong shown = -1;
        } seen;
        ModalAnswerer answerer;
        answerer.setDialogHandler([&](QWidget *modal) {
            auto *form = qobject_cast<EntryFormBase *>(modal);
            if (!form || form->Timer1->isActive())
                return;
            seen = {form->objectName(), form->windowTitle(), form->Button2->text(), form->Tag,
                    !form->Button1->isVisible() && !form->Button3->isVisible(), form->parent() == list,
                    form->ADOQry1->isActive() ? form->ADOQry1->fieldByName(numberField).asInteger() : -1};
            form->Button2->click();
        });
        (house ? list->frTBButton11 : list->frTBButton12)->click();
        QCOMPARE(seen.name, house ? k.houseForm : k.clientForm);
        QCOMPARE(seen.caption, house ? QStringLiteral("房屋信息") : QStringLiteral("客户信息"));
        QCOMPARE(seen.exitCaption, QStringLiteral("退出"));
        QCOMPARE(seen.tag, k.detailsMode);
        QVERIFY(seen.buttonsHidden);
        QVERIFY(seen.ownedByList);
        QCOMPARE(seen.shown, number);
        QCOMPARE(answerer.count(), 0);
        closeAndWait(k, list);
    }

    // --- layout file, search, 所有 ----------------------------------------------------

    // Both viewing kinds read and write F_see_house.txt.
    void viewingKindsShareTheLayoutFile()
    {
        // The rent kind's grid is changed: the first column moves to the end and column 1 is
        // hidden. Closing saves the layout to F_see_house.txt, which is the only layout file, and
        // the sale kind must open with that layout.
        const ListKind &rent = listKinds()["rent viewings"], &sale = listKinds()["sale viewings"];
        DealListBase *list = openList(rent);
        QVERIFY(list);
        const int designed = list->DBGridEh1->columnCount();
        QList<GridColumn> columns = list->DBGridEh1->columns();
        columns.move(0, designed - 1);
        columns[1].visible = false;
        list->DBGridEh1->setColumns(columns);
        closeAndWait(rent, list);
        QVERIFY(QFile::exists("F_see_house.txt"));
        QCOMPARE(QDir::current().entryList({"*.txt"}, QDir::Files), QStringList{"F_see_house.txt"});

        list = openList(sale);
        QVERIFY(list);
        QCOMPARE(list->DBGridEh1->column(designed - 1).fieldName, QStringLiteral("isee_house_id"));
        QVERIFY(!list->DBGridEh1->column(1).visible);
        closeAndWait(sale, list);
    }

    // 查询 opens the list's dialog on its query (the viewing list tells it the
    // kind); a search stays in the kind, a second replaces the first, 所有
    // brings every row of the kind back.
    void searchStaysInTheListsRows_data() { addKindColumn(); }
    void searchStaysInTheListsRows()
    {
        QFETCH(QString, kind);
        const ListKind &k = listKinds()[kind];
        // Two names start with 张三, so searching 张三 finds 2 rows and searching 李 finds 1.
        for (const QString name : {"张三", "张三丰", "李四"}) {
            if (k.table == "rent_house")
                rental(RentalState::InForce, "2030-01-01", "A1", name);
            else if (k.table == "sell_house")
                m_db->execute("update will_client set cclient_name=? where iclient_id=(select iclient_id from sell_house "
                              "where isell_house=?)",
                              {name, sale()});
            else {
                // For viewings, one of each kind is made per name, so the list of either kind
                // still holds 3 rows. The search must not reach the other kind's rows.
                viewing(ViewingKind::Rent, "2024-03-05 10:00:00", name);
                viewing(ViewingKind::Sale, "2024-03-05 10:00:00", name);
            }
        }
        DealListBase *list = openList(k);
        QVERIFY(list);
        QCOMPARE(list->ADOQry1->recordCount(), 3);

        // Opens 查询 with frTBButton3 and types the name into the name field, which is Edit3 for
        // viewings and Edit4 for deals. It then clicks Button1 and records the dialog's Tag.
        auto search = [&](const QString &name) {
            SearchDialogBase *dialog = nullptr;
            int tag = -1;
            ModalAnswerer answerer;
            answerer.setDialogHandler([&](QWidget *modal) {
                dialog = qobject_cast<SearchDialogBase *>(modal);
                // Timer1 may be null. A dialog whose timer is still running is skipped.
                if (!dialog || (dialog->Timer1 && dialog->Timer1->isActive()))
                    return;
                tag = dialog->Tag;
                QLineEdit *box = dialog->control<QLineEdit>(k.table == "see_house" ? "Edit3" : "Edit4");
                formtest::focusOn(box);
                formtest::typeText(box, name);
                QTest::mouseClick(dialog->Button1, Qt::LeftButton);
            });
            list->frTBButton3->click();
            QCOMPARE(tag, k.tag);
            QCOMPARE(answerer.count(), 0);
        };
        search("张三");
        QCOMPARE(list->ADOQry1->recordCount(), 2);
        // After a search, the join is still the first SQL line.
        QCOMPARE(list->ADOQry1->sqlLines().first(), k.line1);
        // 李 must find one row, not none, so the second search replaces the first instead of
        // narrowing it.
        search("李");
        QCOMPARE(list->ADOQry1->recordCount(), 1);
        QCOMPARE(list->ADOQry1->fieldByName("cclient_name").asString(), QStringLiteral("李四"));
        // The count footer follows the filtered rows.
        QCOMPARE(list->DBGridEh1->footerText(1), QStringLiteral("1"));
        list->frTBButton7->click();
        QCOMPARE(list->ADOQry1->sqlLines(), QStringList({k.line1, QString()}));
        // 所有 restores the plain SQL and all 3 rows of the kind.
        QCOMPARE(list->ADOQry1->recordCount(), 3);
        closeAndWait(k, list);
    }

    // 预览 prints under the kind's title.
    void previewTitle_data() { addKindColumn(); }
    // Scans every text on every preview page for the kind's print title, then closes the preview
    // so 预览 can return.
    void previewTitle()
    {
        QFETCH(QString, kind);
        const ListKind &k = listKinds()[kind];
        fillEveryTable();
        DealListBase *list = openList(k);
        QVERIFY(list);
        bool titled = false;
        ModalAnswerer answerer;
        answerer.setDialogHandler([&](QWidget *modal) {
            if (auto *preview = qobject_cast<TRF_ListReport *>(modal)) {
                for (const ReportPage &page : preview->document().pages)
                    for (const ReportText &text : page.texts())
                        titled |= text.text == k.printTitle;
                preview->close();
            }
        });
        list->frTBButton4->click();
        QVERIFY(titled);
        closeAndWait(k, list);
    }
};

DAIJI_TEST_MAIN(DealListsTest)
#include "tst_deal_lists.moc"
