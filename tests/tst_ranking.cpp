#include "platform/db/Query.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/DBDateTimeEdit.h"
#include "platform/widgets/FlatButton.h"
#include "deals/P_rentHouse.h"
#include "deals/P_see_house.h"
#include "deals/P_sellHouse.h"
#include "registers/P_buy_client.h"
#include "registers/P_rent_client.h"
#include "registers/P_rent_house.h"
#include "registers/P_sell_house.h"
#include "shell/RP_ListReport.h"
#include "support/AppTestMain.h"
#include "support/FormTestKit.h"
#include "support/ModalAnswerer.h"
#include "support/PaintedText.h"
#include "support/PrintedWords.h"
#include "tools/P_sum_date.h"
#include "tools/P_sum_result.h"
#include "tools/RankingModes.h"
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// One press of "统计": the digits typed into the two date boxes ("" leaves a box empty).
struct RankingRun
{
    QString from;
    QString to;
};

// What one result window showed.
struct ResultSeen
{
    bool ownedByDialog = false;
    int tag = -1;
    QString caption;
    bool maximized = true;
    QStringList titles;
    QStringList rows;    // cells joined by "|", in the grid's order
    QString footers;     // footer texts joined by "|"
    QStringList printed; // texts of the first page of the preview, when asked for
    QList<ReportDocument> previews; // every report the preview showed
    bool exportOwned = false; // the save dialog of 导出 was the result window's
};

// What a ranking session in the dialog showed.
struct SessionSeen
{
    QString label;             // beside the from box
    QWidget *labelBuddy = nullptr;
    QWidget *fromBox = nullptr;
    QString statement;         // the ranking's text after the last run
    QVariantList values;       // and its bound values
    QList<ResultSeen> results; // one per result window that opened
    bool closedByEsc = false;
    QStringList warnings;
};

// A date box reached by the keyboard takes its day as typed digits; an empty
// text clears it.
void typeDate(QWidget *box, const QString &digits)
{
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, digits);
}

QStringList gridRows(DataGrid *grid)
{
    QStringList rows;
    for (int row = 0; row < grid->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < grid->columnCount(); ++column)
            cells << grid->cellText(row, column);
        rows << cells.join(u'|');
    }
    return rows;
}

// Plays a user at the ranking dialog: for each run, the from date typed in
// the box that has the focus, Enter to the to box, its date typed, "统计";
// then Esc. Each result window is read and closed with "退出", after its
// preview when `preview` is set and its export when a file is given.
class RankingSession
{
public:
    RankingSession(const QList<RankingRun> &runs, bool preview = false) : m_runs(runs), m_preview(preview)
    {
        m_answerer.setDialogHandler([this](QWidget *modal) { answer(modal); });
    }

    // 导出 of each result into this file, chosen in the save dialog as CSV.
    void exportTo(const QString &path) { m_exportPath = path; }
    // What the user does in each result window once it has been read, before 退出.
    void inResult(std::function<void(TF_sum_result *)> play) { m_inResult = std::move(play); }

    // Opens the dialog as a list's "业绩排名" does and plays the session.
    SessionSeen runFrom(QWidget *list, int mode)
    {
        OpenRankingDialog(list, mode);
        for (const SeenBox &box : m_answerer.seen())
            m_seen.warnings << box.text;
        return m_seen;
    }

private:
    void answer(QWidget *modal)
    {
        if (auto *dialog = qobject_cast<TF_sum_date *>(modal))
            startOnce(dialog, [this, dialog] { play(dialog); });
        else if (auto *result = qobject_cast<TF_sum_result *>(modal))
            startOnce(result, [this, result] { read(result); });
        else if (auto *report = qobject_cast<TRF_ListReport *>(modal))
            startOnce(report, [this, report] {
                m_seen.results.last().previews << report->document();
                if (!report->document().pages.empty())
                    for (const ReportText &text : report->document().pages.front().texts())
                        m_seen.results.last().printed << text.text;
                report->close();
            });
        else if (auto *save = qobject_cast<QFileDialog *>(modal))
            startOnce(save, [this, save] {
                m_seen.results.last().exportOwned = save->parent() == F_sum_result;
                save->selectNameFilter(save->nameFilters().value(2));
                // Typed into the name box, so accepting never waits on the folder view.
                if (auto *nameBox = save->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                    nameBox->setText(m_exportPath);
                QMetaObject::invokeMethod(save, "accept");
            });
    }

    static void startOnce(QWidget *window, std::function<void()> script)
    {
        if (window->property("played").toBool())
            return;
        window->setProperty("played", true);
        // Later: what the script opens runs its own modal loop, which this poll must not hold up.
        QTimer::singleShot(0, window, [window, script] {
            script();
            if (window->isVisible())
                window->close();
        });
    }

    void play(TF_sum_date *dialog)
    {
        m_seen.label = dialog->Label2->text();
        m_seen.labelBuddy = dialog->Label2->buddy();
        m_seen.fromBox = dialog->DBDateTimeEditEh1;
        // The dialog puts the focus into the from box; for a later run the user clicks into it.
        QTRY_COMPARE(QApplication::focusWidget(), dialog->DBDateTimeEditEh1);
        for (const RankingRun &run : m_runs) {
            QTRY_COMPARE(QApplication::focusWidget(), dialog->DBDateTimeEditEh1);
            typeDate(dialog->DBDateTimeEditEh1, run.from);
            formtest::pressKey(Qt::Key_Return);
            QTRY_COMPARE(QApplication::focusWidget(), dialog->DBDateTimeEditEh2);
            typeDate(dialog->DBDateTimeEditEh2, run.to);
            QTest::mouseClick(dialog->Button1, Qt::LeftButton);
            QApplication::setActiveWindow(dialog);
            QTest::mouseClick(dialog->DBDateTimeEditEh1, Qt::LeftButton, {}, QPoint(4, dialog->DBDateTimeEditEh1->height() / 2));
        }
        m_seen.statement = dialog->ADOQry1->sqlText();
        m_seen.values = dialog->ADOQry1->parameters();
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == dialog);
        formtest::pressKey(Qt::Key_Escape);
        m_seen.closedByEsc = !dialog->isVisible();
    }

    void read(TF_sum_result *result)
    {
        ResultSeen seen;
        seen.ownedByDialog = result->parent() && result->parent() == F_sum_date;
        seen.tag = result->Tag;
        seen.caption = result->windowTitle();
        seen.maximized = result->isMaximized();
        for (const GridColumn &column : result->DBGridEh1->columns())
            seen.titles << column.title;
        seen.rows = gridRows(result->DBGridEh1);
        QStringList footers;
        for (int column = 0; column < result->DBGridEh1->columnCount(); ++column)
            footers << result->DBGridEh1->footerText(column);
        seen.footers = footers.join(u'|');
        m_seen.results << seen;
        if (m_preview)
            QTest::mouseClick(result->frTBButton4, Qt::LeftButton);
        if (!m_exportPath.isEmpty())
            QTest::mouseClick(result->frTBButton5, Qt::LeftButton);
        if (m_inResult)
            m_inResult(result);
        QTest::mouseClick(result->frTBButton2, Qt::LeftButton);
    }

    QList<RankingRun> m_runs;
    bool m_preview;
    QString m_exportPath;
    std::function<void(TF_sum_result *)> m_inResult;
    ModalAnswerer m_answerer;
    SessionSeen m_seen;
};

// A list window held by its form variable, as its opener makes it.
template <class Form>
RegisterListBase *makeList(Form *&variable)
{
    variable = new Form;
    variable->bindFormVariable(variable);
    return variable;
}

} // namespace

class RankingTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<formtest::Database> m_db;
    QTemporaryDir m_currentDir; // the lists keep their column layout files here
    QWidget m_list; // stands for the list window that opens the ranking

    void addClient(const char *day, const char *who, bool closed, const char *kind)
    {
        m_db->execute(QStringLiteral("insert into will_client (ddesign_date, coperator, bsucces, crentbuy) values (?,?,?,?)"),
                      {day, who, closed, kind});
    }
    void addHouse(const char *day, const char *who, bool closed, const char *kind)
    {
        m_db->execute(QStringLiteral("insert into house_data (ddesign_date, coperator, bsucces, crentsell) values (?,?,?,?)"),
                      {day, who, closed, kind});
    }
    void addViewing(const char *moment, const char *who, const char *kind)
    {
        m_db->execute(QStringLiteral("insert into see_house (dsee_date, coperator, crentbuy) values (?,?,?)"), {moment, who, kind});
    }
    void addRental(const char *day, const char *who, const char *state, const QVariant &fee, const QVariant &commission)
    {
        m_db->execute(QStringLiteral("insert into rent_house (ddesign_date, coperator, cstat, iagent_money, ioperator_money) "
                                     "values (?,?,?,?,?)"),
                      {day, who, state, fee, commission});
    }
    void addSale(const char *day, const char *who, double price, qlonglong fee, qlonglong commission)
    {
        m_db->execute(QStringLiteral("insert into sell_house (ddesign_bar_date, coperator, ftot_price, iagent_money, "
                                     "ioperator_money) values (?,?,?,?,?)"),
                      {day, who, price, fee, commission});
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<formtest::Database>();
        QVERIFY2(m_db->ok(), "no data module on a fresh Data folder");
        QVERIFY(m_currentDir.isValid() && QDir::setCurrent(m_currentDir.path()));
        addClient("2024-03-01", "张明", true, "求租");
        addClient("2024-03-05", "张明", false, "求租");
        addClient("2024-03-09", "张明", false, "求租");
        addClient("2024-03-05", "李华", true, "求租");
        addClient("2024-02-20", "王芳", false, "求租");
        addClient("2024-03-02", "李华", false, "求购");
        addClient("2024-03-03", "李华", true, "求购");
        addClient("2024-03-04", "王芳", false, "求购");
        addHouse("2024-03-01", "李华", true, "出租");
        addHouse("2024-03-02", "李华", true, "出租");
        addHouse("2024-03-05", "张明", false, "出租");
        addHouse("2024-03-06", "王芳", false, "出售");
        addViewing("2024-03-05 14:00:00", "张明", "看出租房");
        addViewing("2024-03-04 09:30:00", "张明", "看出租房");
        addViewing("2024-03-06 10:00:00", "李华", "看出租房");
        addViewing("2024-03-05 08:00:00", "王芳", "看出售房");
        addViewing("2024-03-01 16:00:00", "王芳", "看出售房");
        addViewing("2024-03-02 11:00:00", "张明", "看出售房");
        // The leader's rentals carry no fees: the first row's sums are empty.
        addRental("2024-03-01", "张明", "正在出租", {}, {});
        addRental("2024-03-03", "张明", "历史", {}, {});
        addRental("2024-03-04", "李华", "正在出租", 800, 160);
        addSale("2024-03-02", "王芳", 120.5, 2000, 400);
        addSale("2024-03-08", "王芳", 80.25, 1500, 300);
        addSale("2024-03-05", "李华", 95, 1800, 360);
    }

    // Each mode ranks its own rows per salesperson, most first, with a total
    // under every count and sum; the day bounds are bound values, the to day
    // included whole.
    void ranksEachList_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("titles");
        QTest::addColumn<QStringList>("rows"); // any order among equal counts
        QTest::addColumn<QString>("footers");
        const QString clients = "业务员|接待客户数|已成交数|未成交数", houses = "业务员|接待房源数|已成交数|未成交数";
        const QString viewings = "业务员|看房次数", rentals = "业务员|出租套数|中介费|业务员佣金";
        const QString sales = "业务员|出售套数|成交总价|中介费|业务员佣金";
        QTest::newRow("1 renting clients, no bounds") << 1 << "" << "" << clients
            << QStringList{"张明|3|1|2", "李华|1|1|0", "王芳|1|0|1"} << "|5|2|3";
        QTest::newRow("1 renting clients, one day") << 1 << "20240305" << "20240305" << clients
            << QStringList{"张明|1|0|1", "李华|1|1|0"} << "|2|1|1";
        QTest::newRow("2 buying clients") << 2 << "" << "" << clients << QStringList{"李华|2|1|1", "王芳|1|0|1"} << "|3|1|2";
        QTest::newRow("3 houses for rent") << 3 << "" << "" << houses << QStringList{"李华|2|2|0", "张明|1|0|1"} << "|3|2|1";
        QTest::newRow("3 houses for rent, to day included") << 3 << "" << "20240305" << houses
            << QStringList{"李华|2|2|0", "张明|1|0|1"} << "|3|2|1";
        QTest::newRow("3 houses for rent, none in range") << 3 << "20250101" << "" << houses << QStringList{} << "|0|0|0";
        QTest::newRow("4 houses for sale") << 4 << "" << "" << houses << QStringList{"王芳|1|0|1"} << "|1|0|1";
        QTest::newRow("5 rent viewings, to day counts a 14:00 viewing") << 5 << "" << "20240305" << viewings
            << QStringList{"张明|2"} << "|2";
        QTest::newRow("5 rent viewings, from a day") << 5 << "20240305" << "" << viewings
            << QStringList{"张明|1", "李华|1"} << "|2";
        QTest::newRow("6 sale viewings") << 6 << "" << "" << viewings << QStringList{"王芳|2", "张明|1"} << "|3";
        QTest::newRow("7 rentals, history counted, empty sums") << 7 << "" << "" << rentals
            << QStringList{"张明|2||", "李华|1|800|160"} << "|3|800|160";
        QTest::newRow("7 rentals, only history in range") << 7 << "20240302" << "20240303" << rentals
            << QStringList{"张明|1||"} << "|1|0|0";
        QTest::newRow("8 sales") << 8 << "" << "" << sales
            << QStringList{"王芳|2|200.75|3500|700", "李华|1|95|1800|360"} << "|3|295.75|5300|1060";
        QTest::newRow("8 sales, signed in range") << 8 << "20240301" << "20240305" << sales
            << QStringList{"王芳|1|120.5|2000|400", "李华|1|95|1800|360"} << "|2|215.5|3800|760";
        QTest::newRow("8 sales, none in range") << 8 << "20240310" << "20240309" << sales << QStringList{} << "|0|0|0|0";
    }
    void ranksEachList()
    {
        QFETCH(int, mode);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, titles);
        QFETCH(QStringList, rows);
        QFETCH(QString, footers);
        RankingSession session({{from, to}});
        const SessionSeen seen = session.runFrom(&m_list, mode);
        QVERIFY(seen.closedByEsc);
        QCOMPARE(F_sum_date, nullptr);
        QCOMPARE(seen.results.size(), 1);
        const ResultSeen &result = seen.results.first();
        QCOMPARE(result.tag, mode);
        QCOMPARE(result.caption, QStringLiteral("统计结果"));
        QVERIFY(!result.maximized);
        QCOMPARE(result.titles.join(u'|'), titles);
        QCOMPARE(result.footers, footers);
        QStringList shown = result.rows, expected = rows;
        shown.sort();
        expected.sort();
        QCOMPARE(shown, expected);
        // Most first; ties in any order.
        for (int row = 1; row < result.rows.size(); ++row)
            QVERIFY(result.rows[row - 1].section(u'|', 1, 1).toInt() >= result.rows[row].section(u'|', 1, 1).toInt());
        // Closed and open add up to the count.
        if (mode <= 4)
            for (const QString &row : result.rows)
                QCOMPARE(row.section(u'|', 2, 2).toInt() + row.section(u'|', 3, 3).toInt(), row.section(u'|', 1, 1).toInt());
        // The days are bound values, never part of the text.
        QVERIFY(!seen.statement.contains(QStringLiteral("2024")) && !seen.statement.contains(QStringLiteral("2025")));
        QCOMPARE(seen.values.size(), int(!from.isEmpty()) + int(!to.isEmpty()));
    }

    // The dialog stays open after a result: other dates give another ranking,
    // and a title click in the result sorts by that column.
    void runsAgainWithOtherDates()
    {
        RankingSession session({{"", ""}, {"20240309", ""}});
        const SessionSeen seen = session.runFrom(&m_list, RankingMode::RentingClients);
        QCOMPARE(seen.results.size(), 2);
        QCOMPARE(seen.results[0].rows.size(), 3);
        QCOMPARE(seen.results[1].rows, QStringList{"张明|1|0|1"});
        QVERIFY(seen.results[0].ownedByDialog && seen.results[1].ownedByDialog);
        QCOMPARE(F_sum_result, nullptr);
    }

    void titleClickSortsTheResult()
    {
        ModalAnswerer answerer;
        QStringList before, after;
        answerer.setDialogHandler([&](QWidget *modal) {
            if (auto *dialog = qobject_cast<TF_sum_date *>(modal)) {
                if (!dialog->property("run").toBool()) {
                    dialog->setProperty("run", true);
                    QTimer::singleShot(0, dialog, [dialog] {
                        QTest::mouseClick(dialog->Button1, Qt::LeftButton);
                        dialog->close();
                    });
                }
            } else if (auto *result = qobject_cast<TF_sum_result *>(modal)) {
                DataGrid *grid = result->DBGridEh1;
                before = gridRows(grid);
                QHeaderView *titles = grid->horizontalHeader();
                QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                                  QPoint(titles->sectionViewportPosition(1) + 5, titles->height() / 2));
                after = gridRows(grid);
                result->close();
            }
        });
        OpenRankingDialog(&m_list, RankingMode::Sales);
        QCOMPARE(before, (QStringList{"王芳|2|200.75|3500|700", "李华|1|95|1800|360"}));
        QCOMPARE(after, (QStringList{"李华|1|95|1800|360", "王芳|2|200.75|3500|700"}));
    }

    // 导出 writes the ranking as the grid shows it; another program reads it back.
    void exportWritesTheRanking()
    {
        const QString path = QDir(m_currentDir.path()).filePath(QStringLiteral("排名.csv"));
        RankingSession session(QList<RankingRun>{{"", ""}});
        session.exportTo(path);
        const SessionSeen seen = session.runFrom(&m_list, RankingMode::Sales);
        QCOMPARE(seen.results.size(), 1);
        QVERIFY(seen.results.first().exportOwned);
        QProcess reader;
        reader.start(QStringLiteral("python3"),
                     {QStringLiteral("-c"),
                      QStringLiteral("import csv,sys\nfor r in csv.reader(open(sys.argv[1], encoding='utf-8-sig')): print('|'.join(r))"),
                      path});
        QVERIFY(reader.waitForFinished(30000));
        const QStringList lines = QString::fromUtf8(reader.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines, QStringList{"业务员|出售套数|成交总价|中介费|业务员佣金"} + seen.results.first().rows);
    }

    // An ordinary year of sales runs to hundreds of millions. The result opens
    // with every figure and total whole; a column the user narrows shows "###"
    // with the whole figure as its tooltip, never a part of it; the printed
    // list holds every figure whole in its own cell, before and after.
    void largeSumsAreNeverCut()
    {
        addSale("2025-01-02", "张明", 108875506.48, 3200000, 640000);
        addSale("2025-01-03", "李华", 2997044975686.55, 4500000000, 900000000);
        const auto removeSales = qScopeGuard(
            [this] { m_db->execute(QStringLiteral("delete from sell_house where ddesign_bar_date >= '2025-01-01'")); });
        const int price = 2; // 成交总价

        struct Column
        {
            QString title;
            int width = 0;
            int needed = 0; // its title, widest value and total, in the grid's font, with the cell's margins
        };
        QList<Column> columns;
        QStringList shownAtOpening; // every value and total, as the data set holds them
        QList<PaintedText> paintedAtOpening, paintedNarrowed;
        QStringList priceFigures, cellTips;
        QString footerTip;
        RankingSession session(QList<RankingRun>{{"20250101", ""}});
        session.inResult([&](TF_sum_result *result) {
            DataGrid *grid = result->DBGridEh1;
            const QFontMetrics metrics(grid->font());
            for (int column = 0; column < grid->columnCount(); ++column) {
                QStringList texts{grid->column(column).title, grid->footerText(column)};
                for (int row = 0; row < grid->rowCount(); ++row)
                    texts << grid->cellText(row, column);
                shownAtOpening << texts.mid(1);
                int widest = 0;
                for (const QString &text : std::as_const(texts))
                    widest = std::max(widest, metrics.horizontalAdvance(text));
                columns.append({grid->column(column).title, grid->columnWidth(column),
                                widest + 2 * DataGrid::CellTextMargin + 1});
            }
            paintedAtOpening = paintedTexts(grid);
            const QString shots = qEnvironmentVariable("DAIJI_SHOT_DIR");
            if (!shots.isEmpty())
                result->grab().save(shots + QStringLiteral("/ranking-opened.png"));
            QTest::mouseClick(result->frTBButton4, Qt::LeftButton);

            // The user drags the right edge of the price title to the left.
            QHeaderView *titles = grid->horizontalHeader();
            const int edge = titles->sectionViewportPosition(price) + titles->sectionSize(price) - 1;
            const int middle = titles->height() / 2;
            QTest::mousePress(titles->viewport(), Qt::LeftButton, {}, QPoint(edge, middle));
            QTest::mouseMove(titles->viewport(), QPoint(edge - 60, middle));
            QTest::mouseRelease(titles->viewport(), Qt::LeftButton, {}, QPoint(edge - 60, middle));
            paintedNarrowed = paintedTexts(grid);
            if (!shots.isEmpty())
                result->grab().save(shots + QStringLiteral("/ranking-narrowed.png"));
            for (int row = 0; row < grid->rowCount(); ++row) {
                priceFigures << grid->cellText(row, price);
                cellTips << toolTipAt(grid->viewport(), grid->cellRect(row, price).center());
            }
            priceFigures << grid->footerText(price);
            const QPoint inFooter(grid->cellRect(0, price).center().x() + grid->viewport()->x(),
                                  grid->viewport()->geometry().bottom() + 4);
            if (QWidget *footer = grid->childAt(inFooter))
                footerTip = toolTipAt(footer, footer->mapFrom(grid, inFooter));
            QTest::mouseClick(result->frTBButton4, Qt::LeftButton);
        });
        const SessionSeen seen = session.runFrom(&m_list, RankingMode::Sales);
        QCOMPARE(seen.results.size(), 1);
        const ResultSeen &result = seen.results.first();
        QCOMPARE(result.footers, QStringLiteral("|2|2997153851193.03|4503200000|900640000"));

        QCOMPARE(columns.size(), 5);
        for (const Column &column : std::as_const(columns))
            QVERIFY2(column.width >= column.needed,
                     qPrintable(QStringLiteral("%1: %2 < %3").arg(column.title).arg(column.width).arg(column.needed)));
        const QList<PaintedText> everyPainted = paintedAtOpening + paintedNarrowed;
        QVERIFY(!paintedNarrowed.isEmpty());
        for (const PaintedText &text : everyPainted)
            QVERIFY2(!text.isCut(), qPrintable(text.text));
        QStringList painted;
        for (const PaintedText &text : std::as_const(paintedAtOpening))
            painted << text.text;
        for (const QString &text : std::as_const(shownAtOpening))
            QVERIFY2(text.isEmpty() || painted.contains(text), qPrintable(text));

        // Narrowed: the price column's figures and total are marked, each whole in its tooltip.
        QCOMPARE(priceFigures.size(), 3);
        painted.clear();
        for (const PaintedText &text : std::as_const(paintedNarrowed))
            painted << text.text;
        for (const QString &figure : std::as_const(priceFigures))
            QVERIFY2(!painted.contains(figure), qPrintable(figure));
        QVERIFY(painted.indexOf(QRegularExpression(QStringLiteral("^###+$"))) >= 0);
        QCOMPARE(cellTips, priceFigures.mid(0, 2));
        QCOMPARE(footerTip, QStringLiteral("2997153851193.03"));

        // On paper: at the opening widths every figure whole; narrowed, none cut.
        QCOMPARE(result.previews.size(), 2);
        const QList<PrintedWord> opening = printedWords(result.previews[0]);
        QVERIFY2(!opening.isEmpty(), "pdftotext (poppler-utils) reads the printed list");
        QStringList printed;
        for (const PrintedWord &word : opening)
            printed << word.text;
        for (const QString &figure : QStringList{"108875506.48", "2997044975686.55", "2997153851193.03", "4500000000", "4503200000"})
            QVERIFY2(printed.contains(figure), qPrintable(figure + QStringLiteral(" not in ") + printed.join(u' ')));
        for (const ReportDocument &preview : result.previews) {
            const QString misprinted = misprintedFigure(preview, printedWords(preview));
            QVERIFY2(misprinted.isEmpty(), qPrintable(misprinted));
        }
    }

    // 预览 prints the grid under the dates as the boxes show them, "至" and the mode's suffix.
    void previewTitle_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("title");
        QTest::newRow("both filled") << 7 << "20240301" << "20240331" << "2024-03-01至2024-03-31 出租房屋排名";
        QTest::newRow("both empty") << 5 << "" << "" << "    -  -  至    -  -   看出租房次数排名";
        QTest::newRow("only from") << 2 << "20240101" << "" << "2024-01-01至    -  -   接待求购客户数排名";
    }
    void previewTitle()
    {
        QFETCH(int, mode);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, title);
        RankingSession session({{from, to}}, true);
        const SessionSeen seen = session.runFrom(&m_list, mode);
        QCOMPARE(seen.results.size(), 1);
        QVERIFY2(seen.results.first().printed.contains(title), qPrintable(seen.results.first().printed.join(u'/')));
        // The salesperson of the first row stands in the report too.
        QVERIFY(seen.results.first().printed.contains(seen.results.first().rows.value(0).section(u'|', 0, 0)));
    }

    // A mode no list sets runs nothing; a box that holds no possible day is
    // refused before anything runs. The dialog stays open either way.
    void refusedRuns_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("warnings");
        QTest::newRow("mode 0") << 0 << "" << "" << QStringList{};
        QTest::newRow("mode 9") << 9 << "20240101" << "" << QStringList{};
        QTest::newRow("half-typed to") << 3 << "" << "2024" << QStringList{"请输入正确的日期!"};
        QTest::newRow("impossible from") << 8 << "20240231" << "" << QStringList{"请输入正确的日期!"};
    }
    void refusedRuns()
    {
        QFETCH(int, mode);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, warnings);
        RankingSession session({{from, to}});
        const SessionSeen seen = session.runFrom(&m_list, mode);
        QVERIFY(seen.results.isEmpty());
        QCOMPARE(seen.warnings, warnings);
        QVERIFY(seen.statement.isEmpty());
        QVERIFY(seen.closedByEsc);
    }

    // "业绩排名" of each list opens the dialog it owns with its mode; the
    // label beside the from box names the date the mode compares. A viewing
    // list of no kind opens it with no mode.
    void listsOpenTheirRanking_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("label");
        const QString registered = "登记日期：", signedOn = "签订日期";
        QTest::newRow("renting clients") << 0 << 0 << int(RankingMode::RentingClients) << registered;
        QTest::newRow("buying clients") << 1 << 0 << int(RankingMode::BuyingClients) << registered;
        QTest::newRow("houses for rent") << 2 << 0 << int(RankingMode::RentHouses) << registered;
        QTest::newRow("houses for sale") << 3 << 0 << int(RankingMode::SaleHouses) << registered;
        QTest::newRow("viewings of houses for rent") << 4 << 1 << int(RankingMode::RentViewings) << registered;
        QTest::newRow("viewings of houses for sale") << 4 << 2 << int(RankingMode::SaleViewings) << registered;
        QTest::newRow("viewings of no kind") << 4 << 0 << 0 << registered;
        QTest::newRow("rentals") << 5 << 0 << int(RankingMode::Rentals) << signedOn;
        QTest::newRow("sales") << 6 << 0 << int(RankingMode::Sales) << signedOn;
    }
    void listsOpenTheirRanking()
    {
        QFETCH(int, list);
        QFETCH(int, tag);
        QFETCH(int, mode);
        QFETCH(QString, label);
        RegisterListBase *window = nullptr;
        switch (list) {
        case 0: window = makeList(F_rent_client); break;
        case 1: window = makeList(F_buy_client); break;
        case 2: window = makeList(F_rent_house); break;
        case 3: window = makeList(F_sell_house); break;
        case 4: window = makeList(F_see_house); break;
        case 5: window = makeList(F_rentHouse); break;
        default: window = makeList(F_sellHouse); break;
        }
        window->Tag = tag;
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        if (mode != 0)
            QTRY_VERIFY(window->ADOQry1->isActive());
        ModalAnswerer answerer;
        int seenTag = -1;
        QObject *owner = nullptr;
        QString seenLabel;
        QWidget *buddy = nullptr, *fromBox = nullptr;
        answerer.setDialogHandler([&](QWidget *modal) {
            auto *dialog = qobject_cast<TF_sum_date *>(modal);
            if (!dialog)
                return;
            seenTag = dialog->Tag;
            owner = dialog->parent();
            seenLabel = dialog->Label2->text();
            buddy = dialog->Label2->buddy();
            fromBox = dialog->DBDateTimeEditEh1;
            QTest::mouseClick(dialog->Button2, Qt::LeftButton);
        });
        QTest::mouseClick(window->frTBButton10, Qt::LeftButton);
        QCOMPARE(seenTag, mode);
        QCOMPARE(owner, window);
        QCOMPARE(seenLabel, label);
        QCOMPARE(buddy, fromBox);
        QCOMPARE(F_sum_date, nullptr);
        window->close();
    }
};

DAIJI_TEST_MAIN(RankingTest)
#include "tst_ranking.moc"
