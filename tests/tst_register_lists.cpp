/*
 * Drives the four register list windows through Qt Test: the rent house, sale house, renting
 * client and buying client lists. listKinds() holds one ListKind per list, and the _data functions
 * turn it into data rows, so most tests run once per kind. initTestCase opens the shared database,
 * makes a temporary directory current and seeds three rows per kind. init deletes every layout
 * .txt file before each test, so each opening starts from the designed columns. Each test opens a
 * list, presses its buttons, answers its modal dialogs through ModalAnswerer handlers, checks
 * grid, query, footer and database, then closes the list with closeAndWait.
 */
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/FlatButton.h"
#include "platform/widgets/SetupTimer.h"
#include "registers/EntryFormBase.h"
#include "registers/P_buy_client.h"
#include "registers/P_rent_client.h"
#include "registers/P_rent_house.h"
#include "registers/P_sell_house.h"
#include "registers/RegisterLists.h"
#include "registers/SearchDialogBase.h"
#include "shell/MainLaunchTable.h"
#include "shell/P_Main.h"
#include "shell/P_SelCol.h"
#include "shell/RP_ListReport.h"
#include <QListWidget>
#include "shell/P_DataModule.h"
#include "shell/P_SystemModal.h"
#include "support/AppTestMain.h"
#include "support/ColumnEdge.h"
#include "support/FormTestKit.h"
#include "support/ListWindowFixtures.h"
#include "support/LoginScript.h"
#include "support/ModalAnswerer.h"
#include "support/PaintedText.h"
#include <QDir>
#include <QFileDialog>
#include <QToolButton>
#include <QHeaderView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QScreen>
#include <QtTest>
#include <functional>

using namespace formtest;

namespace {

// The four lists by the name the test tables use.
struct ListKind
{
    // make builds a fresh window of the kind. variable returns a reference to the form pointer
    // that holds the list while it is open, which openedFromTheMainWindow expects to be null again
    // after closing.
    std::function<RegisterListBase *()> make;
    std::function<RegisterListBase *&()> variable;
    // Gives the kind's RegisterListSpec, from which the tests read caption, base query, reload
    // caption, print title and layout file name as UTF-8.
    const RegisterListSpec &(*spec)();
    // Two kinds share each table, so kindColumn and kindValue pick out the rows of one kind, and
    // key is the numeric column used for row numbers, locate and sort checks.
    QString table;
    QString kindColumn; // crentsell / crentbuy
    QString kindValue;
    QString key;
    int searchTag;      // the Tag its search dialog is given
    // Compared with both the grid's column count and the number of entries in the column chooser.
    int columns;        // designed grid columns
    // Expected footer text under column 0, beside the row count under column 1.
    QString countLabel;
    QString closedMessage;
};

// The map is built once, on the first call. QMap orders its keys alphabetically, so data rows and
// first() follow that order: buying client, rent house, renting client, sale house.
const QMap<QString, ListKind> &listKinds()
{
    // Fields in declaration order: factory, form variable, spec, table, kind column, kind value,
    // key, search tag, designed columns, count label, closed message; both house kinds pass search
    // tag 0, the client kinds 1 and 2.
    static const QMap<QString, ListKind> kinds{
        {"rent house",
         {[] { return new TF_rent_house; }, variableOf(F_rent_house), &RegisterLists::rentHouse, "house_data", "crentsell",
          "出租", "ihouse_id", 0, 25, "房屋套数", "不能删除成交的房屋!"}},
        {"sale house",
         {[] { return new TF_sell_house; }, variableOf(F_sell_house), &RegisterLists::sellHouse, "house_data", "crentsell",
          "出售", "ihouse_id", 0, 28, "房屋套数", "不能删除成交的房屋!"}},
        {"renting client",
         {[] { return new TF_rent_client; }, variableOf(F_rent_client), &RegisterLists::rentClient, "will_client",
          "crentbuy", "求租", "iclient_id", 1, 19, "客户数", "不能删除成交的客户!"}},
        {"buying client",
         {[] { return new TF_buy_client; }, variableOf(F_buy_client), &RegisterLists::buyClient, "will_client",
          "crentbuy", "求购", "iclient_id", 2, 20, "客户数", "不能删除成交的客户!"}},
    };
    return kinds;
}

void addKindColumn()
{
    // Adds a "kind" column with one row per map key, so a test whose _data calls this runs once
    // for each list.
    formtest::addRowPerName("kind", listKinds().keys());
}

// What every entry form of the kind requires before "登记" stores a row.
QList<std::pair<QString, QVariant>> requiredValues(const ListKind &kind)
{
    // House forms and client forms ask for different fields; the tests write these straight into
    // the list's query before pressing the form's store button.
    if (kind.table == "house_data")
        return {{"ddesign_date", QDate(2024, 3, 4)}, {"coperator", "张明"},     {"chouse_addr", "城东新区"},
                {"cend_year", "2000年以前"},          {"cuse", "住宅"},         {"chouse_mode", "两室一厅"},
                {"cfloor", "中层"},                   {"chouse_no", "新增-101"}};
    return {{"ddesign_date", QDate(2024, 3, 4)}, {"coperator", "张明"}, {"cclient_name", "新客户"},
            {"csex", "男"},                       {"ctel", "13900000000"}, {"chouse_addr", "城西花园"}};
}

} // namespace

class RegisterListsTest : public QObject
{
    Q_OBJECT

private:
    // Opened once in initTestCase and shared by every test, for seeding rows and reading them back
    // by SQL, apart from the windows.
    std::unique_ptr<formtest::Database> m_db;
    // Made current in initTestCase, so layout files written on closing land in this directory.
    QTemporaryDir m_currentDir;

    // A row of the kind, its number returned.
    qlonglong insertRow(const ListKind &kind, bool closed, const QString &text = QStringLiteral("样本"))
    {
        // The column that holds the sample text: the house number for houses, the client name for
        // clients.
        const QString textColumn = kind.table == "house_data" ? "chouse_no" : "cclient_name";
        // The %4 argument adds three more columns, making eight names for the eight placeholders;
        // values bind in order as kind value, closed flag, text, date, operator, address, mode and
        // sex.
        m_db->execute(QStringLiteral("insert into %1 (%2, bsucces, %3, ddesign_date, coperator, %4) "
                                     "values (?, ?, ?, ?, ?, ?, ?, ?)")
                          .arg(kind.table, kind.kindColumn, textColumn, QStringLiteral("chouse_addr, chouse_mode, csex")),
                      {kind.kindValue, closed, text, "2024-01-02", "李华", "城东新区", "两室一厅", "男"});
        // The new row's number is read back as the largest key in the table after the insert.
        return m_db->scalar(QStringLiteral("select max(%1) from %2").arg(kind.key, kind.table)).toLongLong();
    }

    // Counts rows of the kind, closed or not, which is what an unnarrowed list should show.
    qlonglong countOfKind(const ListKind &kind)
    {
        return m_db->scalar(QStringLiteral("select count(*) from %1 where %2=?").arg(kind.table, kind.kindColumn),
                            {kind.kindValue})
            .toLongLong();
    }

    // True only when exactly one row carries that key.
    bool rowExists(const ListKind &kind, qlonglong number)
    {
        return m_db->scalar(QStringLiteral("select count(*) from %1 where %2=?").arg(kind.table, kind.key), {number})
                   .toLongLong() == 1;
    }

private slots:
    void initTestCase()
    {
        m_db = openDatabase();
        // Every later test uses m_db without checking it, so a failed open stops the run here.
        QVERIFY(m_db);
        // The layout files land in the current directory.
        QVERIFY(makeCurrent(m_currentDir));
        // Each kind gets three rows, the middle one closed (bsucces true), so a full load shows at
        // least three rows and a closed-only search shows fewer.
        for (const ListKind &kind : listKinds()) {
            insertRow(kind, false, "甲");
            insertRow(kind, true, "乙");
            insertRow(kind, false, "丙");
        }
    }

    void init()
    {
        // Runs before every test function and data row; removing all .txt files in the current
        // directory drops saved column layouts, which columnLayoutFileRoundTrip requires to be
        // absent when it starts.
        for (const QString &file : QDir::current().entryList({"*.txt"}, QDir::Files))
            QFile::remove(file);
    }

    // --- loading, footers, reload ----------------------------------------------

    void loadShowsEveryRowOfItsKindOnly_data() { addKindColumn(); }
    void loadShowsEveryRowOfItsKindOnly()
    {
        QFETCH(QString, kind);
        const ListKind &k = listKinds()[kind];
        // Created before opening, so any message box raised while the list loads is counted and
        // must leave the count at zero.
        ModalAnswerer answerer;
        RegisterListBase *list = openList(k);
        QVERIFY(list);
        QCOMPARE(list->windowTitle(), QString::fromUtf8(k.spec().caption));
        QVERIFY(list->windowState() & Qt::WindowMaximized);
        // The grid has exactly the designed columns; the memo and the kind column are not among
        // them, since every row of the list shares the kind.
        QCOMPARE(list->DBGridEh1->columnCount(), k.columns);
        QVERIFY(list->DBGridEh1->columnOfField("cmemo") < 0);
        QVERIFY(list->DBGridEh1->columnOfField(k.kindColumn) < 0);
        // The query text has two lines: the base query and a condition line, which is empty while
        // nothing narrows the list.
        QCOMPARE(list->ADOQry1->sqlLines(), QStringList({QString::fromUtf8(k.spec().baseQuery), QString()}));

        const qlonglong expected = countOfKind(k);
        QVERIFY(expected >= 3);
        QCOMPARE(list->DBGridEh1->rowCount(), int(expected));
        // Walks every record, with 1-based record numbers, to show that rows of the other kind
        // sharing the table are left out.
        for (int row = 0; row < list->ADOQry1->recordCount(); ++row) {
            list->ADOQry1->setRecNo(row + 1);
            QCOMPARE(list->ADOQry1->fieldByName(k.kindColumn).asString(), k.kindValue);
        }
        QCOMPARE(list->DBGridEh1->footerText(0), k.countLabel);
        QCOMPARE(list->DBGridEh1->footerText(1), QString::number(expected));

        // A search that narrows the list changes the count; the reload button
        // brings every row of the kind back, closed ones too.
        OpenQuerySQL(list->ADOQry1, QString::fromUtf8(k.spec().baseQuery), QStringLiteral(" AND (bsucces=true)"));
        QVERIFY(list->ADOQry1->recordCount() < expected);
        // The footer count follows the narrowed query, not the table.
        QCOMPARE(list->DBGridEh1->footerText(1), QString::number(list->ADOQry1->recordCount()));
        QCOMPARE(list->frTBButton7->text(), QString::fromUtf8(k.spec().reloadCaption));
        // The reload button clears the condition line and brings back every row of the kind.
        list->frTBButton7->click();
        QCOMPARE(list->ADOQry1->recordCount(), int(expected));
        QCOMPARE(list->ADOQry1->sqlLines().last(), QString());
        QCOMPARE(list->DBGridEh1->footerText(1), QString::number(expected));

        // Only when the screenshot directory variable is set; the fixed size gives pictures of
        // equal size.
        if (const QByteArray shots = qgetenv("DAIJI_SCREENSHOT_DIR"); !shots.isEmpty()) {
            list->resize(1100, 420);
            QVERIFY(list->grab().save(QString::fromLocal8Bit(shots) + "/" + list->objectName() + ".png"));
        }
        QCOMPARE(answerer.count(), 0);
        closeAndWait(k, list);
    }

    // Opened maximized; the size it is restored to (the window system keeps
    // it as the normal geometry) is most of the screen, centred, and fits it.
    void restoredListTakesMostOfTheScreen()
    {
        // By QMap order this is the buying client list.
        const ListKind &k = listKinds().first();
        RegisterListBase *list = openList(k);
        QVERIFY(list);
        QVERIFY(list->windowState() & Qt::WindowMaximized);
        // normalGeometry is the size the maximized window returns to when it is restored.
        const QRect restored = list->normalGeometry();
        const QRect screen = list->screen()->availableGeometry();
        const QString seen = QStringLiteral("%1x%2 at %3,%4 on %5x%6").arg(restored.width()).arg(restored.height())
                                 .arg(restored.x()).arg(restored.y()).arg(screen.width()).arg(screen.height());
        // The restored window must lie inside the available area, be at least three quarters of it
        // each way, and be centred within two pixels of Manhattan distance. For example, on a
        // 1920x1040 area it must be at least 1440x780.
        QVERIFY2(screen.contains(restored), qPrintable(seen));
        QVERIFY2(restored.height() >= screen.height() * 3 / 4 && restored.width() >= screen.width() * 3 / 4, qPrintable(seen));
        QVERIFY2((restored.center() - screen.center()).manhattanLength() <= 2, qPrintable(seen));
        closeAndWait(k, list);
    }

    // 查询 opens the list's own search dialog, pointed at the list's query.
    void searchOpensTheListsDialog_data() { addKindColumn(); }
    void searchOpensTheListsDialog()
    {
        QFETCH(QString, kind);
        const ListKind &k = listKinds()[kind];
        RegisterListBase *list = openList(k);
        QVERIFY(list);
        // Filled by the dialog handler; if no search dialog appears they keep these values and the
        // checks below fail.
        QString caption;
        int tag = -1;
        Query *target = nullptr;
        QObject *owner = nullptr;
        ModalAnswerer answerer;
        // Modals that are not search dialogs are ignored; closing the dialog ends its modal loop,
        // so click() returns.
        answerer.setDialogHandler([&](QWidget *modal) {
            auto *dialog = qobject_cast<SearchDialogBase *>(modal);
            if (!dialog)
                return;
            caption = dialog->windowTitle();
            // The tag tells the shared dialog which kind it searches, so it must match the kind's
            // searchTag.
            tag = dialog->Tag;
            target = dialog->listQuery();
            owner = dialog->parent();
            dialog->close();
        });
        list->frTBButton3->click();
        QVERIFY(!caption.isEmpty());
        QCOMPARE(tag, k.searchTag);
        // The dialog must work on the list's own query for its search to narrow this grid.
        QCOMPARE(target, list->ADOQry1);
        QCOMPARE(owner, list);
        closeAndWait(k, list);
    }

    // The main window's entry opens the list modally, maximized, held by its
    // form variable while it is open.
    void openedFromTheMainWindow_data()
    {
        // label names the main window's launch entry for each kind.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("label");
        QTest::newRow("rent house") << "rent house" << "Label22";
        QTest::newRow("sale house") << "sale house" << "Label24";
        QTest::newRow("renting client") << "renting client" << "Label12";
        QTest::newRow("buying client") << "buying client" << "Label14";
    }
    void openedFromTheMainWindow()
    {
        QFETCH(QString, kind);
        QFETCH(QString, label);
        const ListKind &k = listKinds()[kind];
        const auto &table = MainLaunchTable();
        // The entry is found by its label in the launch table and must have an open function.
        const auto entry = std::find_if(table.begin(), table.end(), [&](const LaunchEntry &e) { return label == e.label; });
        QVERIFY(entry != table.end() && entry->open);

        bool seen = false;
        std::unique_ptr<TF_Main> main;
        {
            ModalAnswerer login;
            playLoginWith(login, QStringLiteral("admin"));
            main = std::make_unique<TF_Main>();
        }
        QVERIFY(main->loginPassed());
        ModalAnswerer answerer;
        answerer.setDialogHandler([&](QWidget *modal) {
            auto *list = qobject_cast<RegisterListBase *>(modal);
            // Calls for other modals, or for the list before its query is open, are skipped.
            if (!list || !list->ADOQry1->isActive())
                return;
            // Holds only when the form variable points at this list, the main window owns it, it
            // is maximized, has the designed caption and Tag 0.
            seen = k.variable() == list && list->parent() == main.get() && (list->windowState() & Qt::WindowMaximized) &&
                   list->windowTitle() == QString::fromUtf8(k.spec().caption) && list->Tag == 0;
            // The list is left through frTBButton2; once open() returns, the form variable must be
            // null again.
            list->frTBButton2->click();
        });
        entry->open(*main);
        QVERIFY(seen);
        QCOMPARE(k.variable(), nullptr);
    }

    // 预览 shows the list report under the list's title; 设置列显示 hides the
    // columns unchecked in the chooser.
    void previewAndColumnChooser_data() { addKindColumn(); }
    void previewAndColumnChooser()
    {
        QFETCH(QString, kind);
        const ListKind &k = listKinds()[kind];
        RegisterListBase *list = openList(k);
        QVERIFY(list);
        // Set when any text on any preview page equals the spec's print title.
        bool titled = false;
        QStringList chooserItems;
        ModalAnswerer answerer;
        answerer.setDialogHandler([&](QWidget *modal) {
            if (auto *preview = qobject_cast<TRF_ListReport *>(modal)) {
                for (const ReportPage &page : preview->document().pages)
                    for (const ReportText &text : page.texts())
                        titled |= text.text == QString::fromUtf8(k.spec().printTitle);
                preview->close();
            } else if (auto *chooser = qobject_cast<TF_SelCol *>(modal)) {
                // A chooser owned by some other window is left alone.
                if (chooser->parent() != list)
                    return;
                for (int i = 0; i < chooser->CheckListBox->count(); ++i)
                    chooserItems << chooser->CheckListBox->item(i)->text();
                // Unchecking the second entry and confirming must hide grid column 1.
                chooser->CheckListBox->item(1)->setCheckState(Qt::Unchecked);
                chooser->ButtonOK->click();
            }
        });
        // frTBButton4 opens the preview and frTBButton6 the column chooser; both run modally, so
        // the handler has finished by the next line.
        list->frTBButton4->click();
        QVERIFY(titled);
        list->frTBButton6->click();
        QCOMPARE(chooserItems.size(), k.columns);
        // The chooser lists the grid's columns in grid order, so its first entry is column 0's
        // title.
        QCOMPARE(chooserItems.first(), list->DBGridEh1->column(0).title);
        QVERIFY(!list->DBGridEh1->column(1).visible);
        // The chooser's form variable is cleared once it closes.
        QCOMPARE(F_SelCol, nullptr);
        closeAndWait(k, list);
    }

    // The second click of a double click on 预览 falls on the preview the
    // first one opened, where 保存报表 or 打开 may lie under the pointer: it
    // presses nothing there. A click of its own on the button opens its dialog.
    void doubleClickOnPreviewPressesNothingInIt_data() { addRowPerName("button", {"保存报表", "打开"}); }
    void doubleClickOnPreviewPressesNothingInIt()
    {
        QFETCH(QString, button);
        const ListKind &k = listKinds()["rent house"];
        RegisterListBase *list = openList(k);
        QVERIFY(list);
        // played limits the handler to the first preview. dialogsOfTheDoubleClick stays -1 until
        // recorded, and dialogs counts file dialogs.
        bool played = false;
        int dialogsOfTheDoubleClick = -1;
        int dialogs = 0;
        ModalAnswerer answerer;
        answerer.setDialogHandler([&](QWidget *modal) {
            // File dialogs, whichever button opened them, are counted and closed at once, so the
            // clicks return.
            if (qobject_cast<QFileDialog *>(modal)) {
                ++dialogs;
                modal->close();
                return;
            }
            auto *preview = qobject_cast<TRF_ListReport *>(modal);
            if (!preview || played)
                return;
            played = true;
            // Deferred to the preview's event loop, so the preview is shown and can take mouse
            // events; preview is captured by value because the handler returns first.
            QTimer::singleShot(0, preview, [&, preview] {
                // "打开" is frSpeedButton8; otherwise frSpeedButton9, the save-report button.
                QToolButton *target = button == "打开" ? preview->frSpeedButton8 : preview->frSpeedButton9;
                const QPoint at = target->mapTo(preview, target->rect().center());
                // The rest of the double click: its second press and release,
                // with the pointer now over the button.
                QTest::mousePress(preview->windowHandle(), Qt::LeftButton, {}, at);
                QTest::mouseRelease(preview->windowHandle(), Qt::LeftButton, {}, at);
                // Recorded before the separate click below, so it counts only dialogs from the
                // double click; it must be 0.
                dialogsOfTheDoubleClick = dialogs;
                // A click of its own on the same point must open the file dialog, bringing dialogs
                // to 1.
                QTest::mouseClick(preview->windowHandle(), Qt::LeftButton, {}, at);
                preview->close();
            });
        });
        // The first half is a real press and release on the list window at the button's centre,
        // rather than click(), so the following press in the preview reaches the window as the
        // second click of a double click.
        const QPoint at = list->frTBButton4->mapTo(list, list->frTBButton4->rect().center());
        QTest::mousePress(list->windowHandle(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(list->windowHandle(), Qt::LeftButton, {}, at);
        QVERIFY(played);
        QCOMPARE(dialogsOfTheDoubleClick, 0);
        QCOMPARE(dialogs, 1);
        closeAndWait(k, list);
    }

    // --- 新增 and 修改 -------------------------------------------------------------

    // A row registered through 新增 stands in the grid at once, also when the
    // search in force does not match it, and nothing is reloaded.
    void newRowStandsInTheListAtOnce_data() { addKindColumn(); }
    void newRowStandsInTheListAtOnce()
    {
        QFETCH(QString, kind);
        const ListKind &k = listKinds()[kind];
        RegisterListBase *list = openList(k);
        QVERIFY(list);
        // The always-false condition empties the grid, so the single row shown afterwards can only
        // be the registered one.
        OpenQuerySQL(list->ADOQry1, QString::fromUtf8(k.spec().baseQuery), QStringLiteral(" AND (1=0)"));
        QCOMPARE(list->DBGridEh1->rowCount(), 0);
        const qlonglong before = countOfKind(k);

        // registerShown starts false and saveShown true, so if the handler never acts, both checks
        // on them fail.
        struct Seen
        {
            int tag = 0;
            bool registerShown = false, saveShown = true, boundToList = false;
        } seen;
        ModalAnswerer answerer;
        answerer.setDialogHandler([&](QWidget *modal) {
            auto *form = qobject_cast<EntryFormBase *>(modal);
            // Only an entry form whose Timer1 has stopped, while the list's query is inserting, is
            // filled in; other calls return without acting.
            if (!form || form->Timer1->isActive() || list->ADOQry1->state() != DataSetState::Insert)
                return;
            seen.tag = form->Tag;
            seen.registerShown = form->Button1->isVisible();
            seen.saveShown = form->Button3->isVisible();
            seen.boundToList = form->parent() == list;
            // The form edits the list's own record, so the required values go straight into the
            // query's fields.
            for (const auto &[field, value] : requiredValues(k))
                list->ADOQry1->fieldByName(field).setValue(value);
            // Button1 stores the row; the form is then closed so frTBButton8's click returns.
            QTest::mouseClick(form->Button1, Qt::LeftButton);
            form->close();
        });
        list->frTBButton8->click();
        QCOMPARE(seen.tag, int(EntryMode::NewIntoList));
        QVERIFY(seen.registerShown);
        QVERIFY(!seen.saveShown);
        QVERIFY(seen.boundToList);
        // No message box, so the required values satisfied the form.
        QCOMPARE(answerer.count(), 0);
        QCOMPARE(countOfKind(k), before + 1);
        // Browse state shows the insert was posted, not left pending.
        QCOMPARE(list->ADOQry1->state(), DataSetState::Browse);
        // One row and a count of 1 with " AND (1=0)" still in place: the new row was added to the
        // grid without re-running the query.
        QCOMPARE(list->DBGridEh1->rowCount(), 1);
        QCOMPARE(list->DBGridEh1->footerText(1), QStringLiteral("1"));
        QCOMPARE(list->ADOQry1->sqlLines().last(), QStringLiteral(" AND (1=0)"));
        closeAndWait(k, list);
    }

    void editOpensTheCurrentRow_data() { addKindColumn(); }
    void editOpensTheCurrentRow()
    {
        QFETCH(QString, kind);
        const ListKind &k = listKinds()[kind];
        const QString textColumn = k.table == "house_data" ? "chouse_no" : "cclient_name";
        RegisterListBase *list = openList(k);
        QVERIFY(list);
        // The last record becomes current, and its key is kept to check that saving leaves the
        // same row current.
        list->ADOQry1->last();
        const qlonglong number = list->ADOQry1->fieldByName(k.key).asInteger();

        int tag = 0;
        bool saveShown = false;
        ModalAnswerer answerer;
        answerer.setDialogHandler([&](QWidget *modal) {
            auto *form = qobject_cast<EntryFormBase *>(modal);
            // Acts only once the list's query is in Edit state, meaning the form edits the current
            // row.
            if (!form || form->Timer1->isActive() || list->ADOQry1->state() != DataSetState::Edit)
                return;
            tag = form->Tag;
            // True only when the save button shows and the register button does not.
            saveShown = form->Button3->isVisible() && !form->Button1->isVisible();
            for (const auto &[field, value] : requiredValues(k))
                list->ADOQry1->fieldByName(field).setValue(value);
            // The changed text is checked afterwards both in the query and in the table.
            list->ADOQry1->fieldByName(textColumn).setValue(QStringLiteral("改过"));
            QTest::mouseClick(form->Button3, Qt::LeftButton);
        });
        // The double-click is the same as 修改.
        emit list->DBGridEh1->dblClick();
        QCOMPARE(tag, int(EntryMode::EditListRow));
        QVERIFY(saveShown);
        QCOMPARE(answerer.count(), 0);
        // After saving, the current row is still the one that was edited.
        QCOMPARE(list->ADOQry1->fieldByName(k.key).asInteger(), number);
        QCOMPARE(list->ADOQry1->fieldByName(textColumn).asString(), QStringLiteral("改过"));
        QCOMPARE(m_db->scalar(QStringLiteral("select %1 from %2 where %3=?").arg(textColumn, k.table, k.key), {number})
                     .toString(),
                 QStringLiteral("改过"));
        closeAndWait(k, list);
    }

    // 修改, the double-click and 删除 on an empty list open nothing and ask nothing.
    void emptyListIgnoresEditAndDelete_data() { addKindColumn(); }
    void emptyListIgnoresEditAndDelete()
    {
        QFETCH(QString, kind);
        const ListKind &k = listKinds()[kind];
        RegisterListBase *list = openList(k);
        QVERIFY(list);
        // An empty result, so there is no current row to edit or delete.
        OpenQuerySQL(list->ADOQry1, QString::fromUtf8(k.spec().baseQuery), QStringLiteral(" AND (1=0)"));
        int dialogs = 0;
        ModalAnswerer answerer;
        // Every modal is counted and closed, so a stray one cannot block the clicks.
        answerer.setDialogHandler([&](QWidget *modal) {
            ++dialogs;
            modal->close();
        });
        // frTBButton1 is 修改 and frTBButton9 is 删除.
        list->frTBButton1->click();
        emit list->DBGridEh1->dblClick();
        list->frTBButton9->click();
        // Leaves time for a dialog opened later through the event loop to show up.
        QTest::qWait(100);
        QCOMPARE(dialogs, 0);
        QCOMPARE(answerer.count(), 0);
        closeAndWait(k, list);
    }

    // --- 删除 ------------------------------------------------------------------

    void deleteRules_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("viewed");
        // The button the answerer gives to whichever box appears; warning is empty where the
        // delete confirmation is expected instead.
        QTest::addColumn<int>("answer"); // QMessageBox::StandardButton of the question
        QTest::addColumn<QString>("warning");
        QTest::addColumn<bool>("deleted");
        const int ok = QMessageBox::Ok;
        const int cancel = QMessageBox::Cancel;
        QTest::newRow("closed rent house") << "rent house" << true << false << ok << "不能删除成交的房屋!" << false;
        QTest::newRow("closed sale house") << "sale house" << true << false << ok << "不能删除成交的房屋!" << false;
        QTest::newRow("rent house confirmed") << "rent house" << false << false << ok << "" << true;
        QTest::newRow("sale house cancelled") << "sale house" << false << false << cancel << "" << false;
        // When the client is both closed and viewed, only the closed warning is expected.
        QTest::newRow("renting client closed and viewed")
            << "renting client" << true << true << ok << "不能删除成交的客户!" << false;
        QTest::newRow("renting client viewed") << "renting client" << false << true << ok << "不能删除看过房的客户!" << false;
        QTest::newRow("renting client confirmed") << "renting client" << false << false << ok << "" << true;
        QTest::newRow("renting client cancelled") << "renting client" << false << false << cancel << "" << false;
        QTest::newRow("buying client closed") << "buying client" << true << false << ok << "不能删除成交的客户!" << false;
        // Viewing blocks the renting client's deletion only: a viewed buying client is asked about
        // and deleted.
        QTest::newRow("buying client viewed") << "buying client" << false << true << ok << "" << true;
        QTest::newRow("buying client escaped") << "buying client" << false << false << int(QMessageBox::Escape) << ""
                                               << false;
    }

    void deleteRules()
    {
        QFETCH(QString, kind);
        QFETCH(bool, closed);
        QFETCH(bool, viewed);
        QFETCH(int, answer);
        QFETCH(QString, warning);
        QFETCH(bool, deleted);
        const ListKind &k = listKinds()[kind];
        // A fresh row is deleted, so seeded rows stay in place for other tests.
        const qlonglong number = insertRow(k, closed, "待删");
        // Only client rows ever set viewed; the client id is the new row's number.
        if (viewed)
            m_db->execute("insert into see_house (iclient_id, ihouse_id, crentbuy) values (?, 1, '看出租房')", {number});

        RegisterListBase *list = openList(k);
        QVERIFY(list);
        const int rowsBefore = list->ADOQry1->recordCount();
        // locate makes the new row current, which is the row 删除 acts on.
        QVERIFY(list->ADOQry1->locate(k.key, number));
        ModalAnswerer answerer{QMessageBox::StandardButton(answer)};
        list->frTBButton9->click();
        // Waits for the first box, then 50 ms more to catch a second; exactly one must come, the
        // warning or the question, never both.
        QTRY_VERIFY(answerer.count() >= 1);
        QTest::qWait(50);
        QCOMPARE(answerer.count(), 1);
        const SeenBox box = answerer.last();
        if (warning.isEmpty()) {
            QCOMPARE(box.caption, QStringLiteral("系统信息"));
            QCOMPARE(box.text, QStringLiteral("是否真的要删除?"));
        } else {
            QCOMPARE(box.caption, QStringLiteral("系统警告"));
            QCOMPARE(box.text, warning);
        }
        // The table, the query's count, the footer count and locate must all agree on whether the
        // row went away.
        QCOMPARE(rowExists(k, number), !deleted);
        QCOMPARE(list->ADOQry1->recordCount(), rowsBefore - (deleted ? 1 : 0));
        QCOMPARE(list->DBGridEh1->footerText(1), QString::number(list->ADOQry1->recordCount()));
        QCOMPARE(list->ADOQry1->locate(k.key, number), !deleted);
        closeAndWait(k, list);
        // Viewing records are cleared, so one data row's rows do not affect the next.
        m_db->execute("delete from see_house");
    }

    // --- sorting and the column layout file ------------------------------------------

    void titleClickSorts_data() { addKindColumn(); }
    void titleClickSorts()
    {
        QFETCH(QString, kind);
        const ListKind &k = listKinds()[kind];
        RegisterListBase *list = openList(k);
        QVERIFY(list);
        // keysShown gives the key column's values in display order, as strings.
        QStringList numbers = keysShown(list);
        // Compared as numbers, since string order would put "10" before "9".
        auto byNumber = [](const QString &a, const QString &b) { return a.toLongLong() < b.toLongLong(); };
        std::sort(numbers.begin(), numbers.end(), byNumber);
        // The first click on column 0's title must show rows in ascending key order with the Down
        // marker; a second click reverses them and shows Up.
        emit list->DBGridEh1->titleBtnClick(0);
        QCOMPARE(keysShown(list), numbers);
        QCOMPARE(list->DBGridEh1->column(0).marker, SortMarker::Down);
        emit list->DBGridEh1->titleBtnClick(0);
        std::reverse(numbers.begin(), numbers.end());
        QCOMPARE(keysShown(list), numbers);
        QCOMPARE(list->DBGridEh1->column(0).marker, SortMarker::Up);
        closeAndWait(k, list);
    }

    // Without a file the designed columns; closing writes the columns as they
    // stand, and the next opening shows them so.
    // A layout file that cannot be read is reported, and the designed columns are shown.
    void unreadableLayoutFileIsReported_data()
    {
        // Three unreadable forms: text of another format, a column block with an empty width, and
        // raw bytes.
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("another program's file") << QByteArray("object DBGridEh1: TDBGridColumnsEh\r\n  item\r\n");
        QTest::newRow("damaged column block") << QByteArray("daiji-grid-columns 1\n[column]\nfield=ihouse_id\nwidth=\n");
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe\x01\x02", 5);
    }

    void unreadableLayoutFileIsReported()
    {
        QFETCH(QByteArray, contents);
        const ListKind &k = listKinds()[QStringLiteral("rent house")];
        const QString file = QString::fromUtf8(k.spec().layoutFile);
        {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(contents);
        }
        // Created before opening, since the warning comes while the list loads.
        ModalAnswerer answerer;
        RegisterListBase *list = openList(k);
        QVERIFY(list);
        // Waits, since the warning may appear after openList returns.
        QTRY_COMPARE(answerer.count(), 1);
        QCOMPARE(answerer.last().caption, QStringLiteral("系统警告"));
        // The message must name the file and mention the designed columns it falls back to.
        QVERIFY2(answerer.last().text.contains(file) && answerer.last().text.contains(QStringLiteral("原设计的列")),
                 qPrintable(answerer.last().text));
        QCOMPARE(list->DBGridEh1->columns(), RegisterListBase::designColumns(k.spec()));
        closeAndWait(k, list);
        // Closing, which writes the layout, raises no further message.
        QCOMPARE(answerer.count(), 1);
    }

    // --- values wider than their cells ---------------------------------------

    // A telephone is text in every list, made of digits or not: at its designed
    // width and narrowed by dragging the column's edge it ends with "…", the
    // whole number its tooltip; only a number column's number is a figure,
    // shown "###" when too wide, as are the footer's count; a text a number
    // column holds is text.
    void valuesWiderThanTheirCellsShowAMarkAndTheirTooltip()
    {
        const ListKind &k = listKinds()["rent house"];
        // Far longer than the phone column is wide at its designed width.
        const QString longPhone = QStringLiteral("00861013912345678");
        const QString shortPhone = QStringLiteral("13800001111");
        const QString rentInWords = QStringLiteral("面议，视装修情况而定");
        const auto addHouse = [this](const QString &phone, const QVariant &rent) {
            m_db->execute(QStringLiteral("insert into house_data (crentsell, bsucces, chouse_no, ddesign_date, coperator, "
                                         "chouse_addr, chouse_mode, cowner_tel, frent_month) values "
                                         "('出租', 0, '宽', '2024-01-02', '李华', '城东新区', '两室一厅', ?, ?)"),
                          {phone, rent});
            return m_db->scalar(QStringLiteral("select max(ihouse_id) from house_data")).toString();
        };
        // A figure too long for the rent column's width; the second house stores text in the same
        // number column.
        const QString large = addHouse(longPhone, 4502124700.0);
        const QString worded = addHouse(shortPhone, rentInWords);
        for (int i = 0; i < 10; ++i) // a count of two digits
            addHouse(QString(), QVariant());
        // Removes every row this test added when the scope ends, even when a check fails and the
        // test returns early.
        const auto removeHouses = qScopeGuard([&] {
            m_db->execute(QStringLiteral("delete from house_data where chouse_no='宽'"));
        });

        RegisterListBase *list = openList(k);
        QVERIFY(list);
        DataGrid *grid = list->DBGridEh1;
        // Display row indices of the two houses of interest.
        const int largeRow = keysShown(list).indexOf(large), wordedRow = keysShown(list).indexOf(worded);
        QVERIFY(largeRow >= 0 && wordedRow >= 0);
        const int phone = grid->columnOfField(QStringLiteral("cowner_tel"));
        const int rent = grid->columnOfField(QStringLiteral("frent_month"));
        const int count = 1; // 登记日期, the rows counted under it
        // cellText gives the whole value whatever the width: the figure without decimals or
        // exponent.
        QCOMPARE(grid->cellText(largeRow, rent), QStringLiteral("4502124700"));

        // What a cell paints, read from the paint commands in its area, and its tooltip.
        struct Seen
        {
            QString shown;
            QString tip;
            bool cut = false; // some glyphs outside the cell
        };
        // Gathers the texts painted with their box centre inside the cell, joined by "|", notes
        // whether any glyph overflowed, and reads the tooltip at the cell's centre.
        const auto seenIn = [](QWidget *widget, const QRect &cell) {
            Seen seen;
            QStringList painted;
            for (const PaintedText &text : paintedTexts(widget)) {
                if (cell.contains(text.box.center().toPoint())) {
                    painted << text.text;
                    seen.cut = seen.cut || text.isCut();
                }
            }
            seen.shown = painted.join(u'|');
            seen.tip = toolTipAt(widget, cell.center());
            return seen;
        };
        const auto cellSeen = [&](int row, int column) {
            // Scrolled into view first, so the cell is painted where its rect says.
            grid->scrollTo(grid->model()->index(row, column));
            return seenIn(grid->viewport(), grid->cellRect(row, column));
        };
        // Elided means at least two characters ending in "…", the part before it a prefix of the
        // whole value, nothing overflowing, and the whole value as tooltip; for example "0086101…"
        // with tooltip "00861013912345678".
        const auto elided = [](const Seen &seen, const QString &whole) {
            return !seen.cut && seen.shown.size() > 1 && seen.shown.endsWith(u'…') && whole.startsWith(seen.shown.chopped(1))
                   && seen.tip == whole;
        };
        // Marked means only '#' characters, nothing overflowing, and the whole value as tooltip.
        const auto marked = [](const Seen &seen, const QString &whole) {
            return !seen.cut && !seen.shown.isEmpty() && seen.shown.count(u'#') == seen.shown.size() && seen.tip == whole;
        };
        // Text for the failure message: what was painted and the tooltip.
        const auto describe = [](const Seen &seen) { return (seen.shown + QStringLiteral(" / ") + seen.tip).toUtf8(); };

        // At the designed widths.
        Seen seen = cellSeen(largeRow, phone);
        QVERIFY2(elided(seen, longPhone), describe(seen).constData());
        seen = cellSeen(wordedRow, phone);
        QVERIFY2(seen.shown == shortPhone && seen.tip.isEmpty(), describe(seen).constData()); // shown whole: no tooltip
        seen = cellSeen(largeRow, rent);
        QVERIFY2(marked(seen, QStringLiteral("4502124700")), describe(seen).constData());
        seen = cellSeen(wordedRow, rent);
        QVERIFY2(elided(seen, rentInWords), describe(seen).constData());

        const QByteArray shots = qgetenv("DAIJI_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            QVERIFY(list->grab().save(QString::fromLocal8Bit(shots) + "/wide-values.png"));

        // Narrowed by the user.
        QVERIFY(dragColumnEdge(grid, phone, 60));
        seen = cellSeen(wordedRow, phone);
        QVERIFY2(elided(seen, shortPhone), describe(seen).constData());
        seen = cellSeen(largeRow, phone);
        QVERIFY2(elided(seen, longPhone), describe(seen).constData());

        // The footer: the count under a column narrowed below its width, and the label.
        const QString rows = grid->footerText(count);
        QVERIFY(rows.toInt() >= 10);
        const QFontMetricsF metrics(grid->font());
        // For example, a count 15.6 pixels wide gives room 14.
        const int room = int(metrics.horizontalAdvance(rows)) - 1; // for the text, a pixel short of the count
        // At least one '#' must fit, so the mark has something to show.
        QVERIFY(room >= metrics.horizontalAdvance(u'#'));
        // The column width is the room plus both text margins plus one pixel, leaving a text area
        // one pixel short of the count's whole width.
        QVERIFY(dragColumnEdge(grid, count, room + 2 * DataGrid::CellTextMargin + 1));
        // Narrowing column 0 to 30 pixels must elide the count label.
        QVERIFY(dragColumnEdge(grid, 0, 30));
        grid->scrollTo(grid->model()->index(0, 0));
        // The footer is the child widget found just below the viewport's bottom edge, 2 pixels in
        // from its left.
        QWidget *footer = grid->childAt(grid->viewport()->x() + 2, grid->viewport()->geometry().bottom() + 4);
        QVERIFY(footer);
        const auto footerSeen = [&](int column) {
            const QHeaderView *titles = grid->horizontalHeader();
            // A footer cell spans its column's header section horizontally and the whole footer
            // height.
            return seenIn(footer, QRect(titles->sectionViewportPosition(column), 0, titles->sectionSize(column), footer->height()));
        };
        seen = footerSeen(count);
        QVERIFY2(marked(seen, rows), describe(seen).constData());
        seen = footerSeen(0);
        QVERIFY2(elided(seen, k.countLabel), describe(seen).constData());

        if (!shots.isEmpty())
            QVERIFY(list->grab().save(QString::fromLocal8Bit(shots) + "/narrow-cells.png"));
        closeAndWait(k, list);
    }

    void columnLayoutFileRoundTrip_data() { addKindColumn(); }
    void columnLayoutFileRoundTrip()
    {
        QFETCH(QString, kind);
        const ListKind &k = listKinds()[kind];
        const QString file = QString::fromUtf8(k.spec().layoutFile);
        // The layout file is the list's object name plus ".txt", so init's removal of .txt files
        // covers it.
        QCOMPARE(file, QString::fromUtf8(k.spec().objectName) + QStringLiteral(".txt"));
        QVERIFY(!QFile::exists(file));

        RegisterListBase *list = openList(k);
        QVERIFY(list);
        const QList<GridColumn> design = RegisterListBase::designColumns(k.spec());
        QCOMPARE(list->DBGridEh1->columns(), design);
        QList<GridColumn> changed = design;
        // Column 4 moves to the front, column 2 is hidden and column 3 widened to 200 pixels.
        changed.move(4, 0);
        changed[2].visible = false;
        changed[3].width = 200;
        list->DBGridEh1->setColumns(changed);
        // Closing writes the columns as they stand to the layout file.
        closeAndWait(k, list);
        QVERIFY(QFile::exists(file));

        list = openList(k);
        QVERIFY(list);
        // Reopening must restore the changed columns exactly, so index 2 stays hidden.
        QCOMPARE(list->DBGridEh1->columns(), changed);
        QVERIFY(!list->DBGridEh1->visibleColumns().contains(2));
        closeAndWait(k, list);
    }
};

DAIJI_TEST_MAIN(RegisterListsTest)
#include "tst_register_lists.moc"
