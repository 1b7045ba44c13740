// The rent-house list in the data grid with 100,000 rows: opening it,
// title-click sorts and a CSV export, each beside the sqlite3 command-line
// tool writing the same rows as CSV to a file; and the painting of the grid
// page by page as it scrolls.
#include "BenchData.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/grid/DataGrid.h"
#include "shell/GridServices.h"
#include "shell/P_DataModule.h"
#include <QApplication>
#include <QFileInfo>
#include <QScrollBar>
#include <QTemporaryDir>
#include <ctime>

namespace {

// The columns of the rent-house list window.
QList<GridColumn> rentHouseColumns()
{
    const char *columns[][2] = {
        {"ihouse_id", "房屋编号"}, {"ddesign_date", "登记日期"}, {"coperator", "接待业务员"}, {"bsucces", "是否已成交"},
        {"chouse_addr", "房屋座落"}, {"cend_year", "竣工年限"}, {"cuse", "房屋用途"}, {"chouse_mode", "房屋户型"},
        {"farea", "建筑面积"}, {"cstruct", "房屋结构"}, {"cfloor", "房屋楼层"}, {"ctop_floor", "最高层数"},
        {"cexpose", "朝向"}, {"cfitment_deg", "装修程度"}, {"cequip", "设备"}, {"cstair", "房屋梯位"},
        {"chouse_no", "房号"}, {"cround", "周边设施 "}, {"bhas_key", "是否有钥匙"}, {"frent_month", "月租金"},
        {"cowner", "房东"}, {"csex", "性别"}, {"cowner_tel", "联系电话"}, {"cowner_addr", "房东住址"},
        {"csee_house", "方便看房时间"}};
    QList<GridColumn> result;
    for (const auto &[field, title] : columns)
        result << GridColumn(QString::fromUtf8(field), QString::fromUtf8(title), 90);
    result[0].footer = textFooter(QStringLiteral("房屋套数"));
    result[1].footer = countFooter();
    result[19].footer = sumFooter();
    return result;
}

double seconds(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e9;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + now.tv_nsec / 1e9;
}

// CPU time of painting one page of rows, as scrolling down page by page
// repaints the whole viewport each time. Kept out of line so that a profiler
// can count it alone (valgrind --toggle-collect).
[[gnu::noinline]] double paintSecondsPerPage(DataGrid &grid, int pages)
{
    QScrollBar *bar = grid.verticalScrollBar();
    const double start = threadCpuSeconds();
    for (int page = 0; page < pages; ++page) {
        bar->setValue((page + 1) * bar->pageStep());
        grid.viewport()->repaint();
    }
    return (threadCpuSeconds() - start) / pages;
}

void line(const char *what, double ours, double cli, const char *target)
{
    std::printf("%-22s grid %7.3f s   sqlite3 -csv %7.3f s   ratio %5.2f   (%s)\n", what, ours, cli, ours / cli, target);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? atoi(argv[1]) : 100000;
    QTemporaryDir dir;
    const QString programDir = dir.path() + "/prog";
    benchdata::generate(programDir, rows * 2); // half of the houses are for rent
    TF_DataModule module(programDir, nullptr);
    const QString database = programDir + "/Data/lv.abc";
    const QString sql = QStringLiteral("select * from house_data where crentsell='出租'");
    const QString sortField = QStringLiteral("chouse_addr");

    DataGrid grid;
    grid.setDesignColumns(rentHouseColumns());
    grid.setFooterVisible(true);
    grid.setOnDrawColumnCell([&grid](GridCellCanvas &cell) { DrawGridCell(&grid, cell); });
    grid.resize(1280, 800);
    grid.show();
    Query query;
    query.setConnection(module.ADOCon);
    DataSource source;
    source.setDataSet(&query);
    grid.setDataSource(&source);
    app.processEvents();

    // Open: the statement runs, the grid takes the rows and paints its first page.
    const double cliOpen = benchdata::sqliteCliSeconds(database, sql, dir.path() + "/cli_open.csv", "-csv");
    QElapsedTimer timer;
    timer.start();
    query.setSqlLines({sql, QString()});
    query.open();
    const double queryOpen = seconds(timer);
    grid.grab(); // every part painted: titles, cells, footer row
    const double open = seconds(timer);

    // One title click: an in-memory sort and the repaint of the visible page.
    const int sortColumn = grid.columnOfField(sortField);
    const double cliSort = benchdata::sqliteCliSeconds(database, sql + " order by " + sortField, dir.path() + "/cli_sort.csv", "-csv");
    timer.restart();
    SortGridByTitle(&grid, sortColumn);
    grid.grab(); // every part painted: titles, cells, footer row
    const double sort = seconds(timer);

    // Text sorts in the Chinese order; the owner column's texts all differ, so
    // every row needs a collation key of its own.
    timer.restart();
    SortGridByTitle(&grid, grid.columnOfField(QStringLiteral("cowner")));
    grid.grab();
    const double sortDistinct = seconds(timer);

    const int pages = std::min(400, grid.rowCount() / grid.verticalScrollBar()->pageStep() - 1);
    const double paintPerPage = paintSecondsPerPage(grid, pages);

    // Export of every row in the sorted order, in turn with sqlite3 writing
    // the same rows: the median of several runs of each, as the machine's
    // load comes and goes.
    const QString exportPath = dir.path() + "/grid.csv";
    const int exportRuns = 5;
    QList<double> exportRunSeconds, cliRunSeconds;
    for (int run = 0; run < exportRuns; ++run) {
        timer.restart();
        ExportGridToFile(&grid, {exportPath, 3});
        exportRunSeconds << seconds(timer);
        cliRunSeconds << benchdata::sqliteCliSeconds(database, sql + " order by " + sortField, dir.path() + "/cli_sort.csv", "-csv");
    }
    const double exportSeconds = median(exportRunSeconds);
    const double cliExport = median(cliRunSeconds);

    std::printf("rows in the grid: %d, columns: %d visible, footer count %s, rent sum %s\n", grid.rowCount(),
                int(grid.visibleColumns().size()), qPrintable(grid.footerText(1)), qPrintable(grid.footerText(19)));
    line("open + first paint", open, cliOpen, "target ratio <= 2");
    std::printf("%-22s of which query open %.3f s, grid %.3f s\n", "", queryOpen, open - queryOpen);
    line("title-click sort", sort, cliSort, "target <= 0.5 s");
    std::printf("%-22s grid %7.3f s   (every text distinct; target <= 0.5 s)\n", "title-click sort", sortDistinct);
    line("CSV export", exportSeconds, cliExport, "target ratio <= 1.25");
    std::printf("%-22s median of %d runs each\n", "", exportRuns);
    std::printf("painting while scrolling: %.3f ms CPU per page (%d rows a page, %d pages)\n", paintPerPage * 1e3,
                grid.verticalScrollBar()->pageStep(), pages);
    std::printf("CSV sizes: grid %.1f MB (25 of 31 columns, Chinese titles), sqlite3 %.1f MB\n",
                QFileInfo(exportPath).size() / 1048576.0, QFileInfo(dir.path() + "/cli_sort.csv").size() / 1048576.0);
    return 0;
}
