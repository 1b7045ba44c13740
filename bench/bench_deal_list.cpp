// The rental list window over 100,000 rentals joined with their houses and
// clients: opening the list (the join run, every field read into the list,
// the first paint; then every field read again as text), one title-click sort and a search by client name, each beside the
// sqlite3 command-line tool running the same join to /dev/null.
#include "BenchData.h"
#include "deals/DealTables.h"
#include "deals/P_rentHouse.h"
#include "deals/P_query_rent.h"
#include "platform/db/Query.h"
#include "platform/grid/DataGrid.h"
#include "registers/FilterLine.h"
#include "shell/GridServices.h"
#include "shell/P_DataModule.h"
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

// One rental on house i and client i for every pair of the generated data.
void addRentals(const QString &database, int rows)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(database).constData(), &db);
    benchdata::exec(db, "BEGIN");
    sqlite3_stmt *r = nullptr;
    sqlite3_prepare_v2(db,
        "insert into rent_house (crent_no,ddesign_date,cstat,drent_from,drent_end,ihouse_id,iclient_id,coperator,"
        "irent_month,iagent_money,ioperator_money,cmemo) values (?,?,?,?,?,?,?,?,?,?,?,NULL)", -1, &r, nullptr);
    const char *ops[] = {"张明", "李华", "王芳"};
    for (int i = 0; i < rows; ++i) {
        const QByteArray no = "HT" + QByteArray::number(i);
        const QByteArray from = QStringLiteral("20%1-%2-01").arg(15 + i % 10).arg(1 + i % 12, 2, 10, QLatin1Char('0')).toUtf8();
        const QByteArray end = QStringLiteral("20%1-%2-01").arg(16 + i % 10).arg(1 + i % 12, 2, 10, QLatin1Char('0')).toUtf8();
        sqlite3_bind_text(r, 1, no.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(r, 2, from.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(r, 3, i % 4 ? "正在出租" : "历史", -1, SQLITE_STATIC);
        sqlite3_bind_text(r, 4, from.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(r, 5, end.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(r, 6, i + 1);
        sqlite3_bind_int(r, 7, i + 1);
        sqlite3_bind_text(r, 8, ops[i % 3], -1, SQLITE_STATIC);
        sqlite3_bind_int(r, 9, 1000 + i % 3000);
        sqlite3_bind_int(r, 10, 500 + i % 500);
        sqlite3_bind_int(r, 11, 100 + i % 100);
        sqlite3_step(r);
        sqlite3_reset(r);
    }
    sqlite3_finalize(r);
    benchdata::exec(db, "COMMIT");
    sqlite3_close(db);
}

double seconds(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e9;
}

// Every field of every row as text, without moving the list's current row.
size_t walkEveryField(Query *query)
{
    size_t chars = 0;
    for (int row = 0; row < query->recordCount(); ++row)
        for (int f = 0; f < query->fieldCount(); ++f)
            chars += query->valueAt(row, f).toString().size();
    return chars;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? atoi(argv[1]) : 100000;
    QTemporaryDir dir;
    QDir::setCurrent(dir.path()); // the list's layout file
    const QString programDir = dir.path() + "/prog";
    benchdata::generate(programDir, rows);
    const QString database = programDir + "/Data/lv.abc";
    addRentals(database, rows);
    TF_DataModule module(programDir, nullptr);

    auto *list = new TF_rentHouse;
    list->resize(1280, 800);
    list->show();
    for (QElapsedTimer wait; !wait.isValid() || wait.elapsed() < 300;) { // the window's own first load
        if (!wait.isValid())
            wait.start();
        app.processEvents();
    }
    Query *query = list->ADOQry1;

    // Open: 所有 runs the join; every field walked; the grid's first paint.
    const double cliOpen = benchdata::sqliteCliSeconds(database, DealListSql::Rentals, "/dev/null");
    QElapsedTimer timer;
    timer.start();
    list->frTBButton7Click(); // the statement runs; every field of every row is read into the list
    const double run = seconds(timer);
    list->DBGridEh1->grab();
    const double open = seconds(timer);
    timer.restart();
    const size_t chars = walkEveryField(query);
    const double walk = seconds(timer);
    const int listed = query->recordCount();

    // A title click on the client name: the in-memory sort and the repaint.
    timer.restart();
    SortGridByTitle(list->DBGridEh1, list->DBGridEh1->columnOfField("cclient_name"));
    list->DBGridEh1->grab();
    const double sort = seconds(timer);

    // A search by client name through the rental dialog's filter line.
    const QString name = QStringLiteral("客户1234");
    TF_query_rent dialog;
    dialog.control<QLineEdit>("Edit4")->setText(name);
    const FilterLine filter = dialog.filterLine();
    const double cliSearch = benchdata::sqliteCliSeconds(
        database, DealListSql::Rentals + " AND (c.cclient_name LIKE '%" + name + "%' ESCAPE '\\')", "/dev/null");
    timer.restart();
    ApplyFilterLine(query, filter);
    walkEveryField(query);
    list->DBGridEh1->grab();
    const double search = seconds(timer);
    const int found = query->recordCount();

    std::printf("rentals listed: %d of %d, %zu chars walked; search found %d\n", listed, rows, chars, found);
    std::printf("%-28s %7.3f s   sqlite3 %7.3f s   ratio %5.2f   (target <= 1.5)\n", "open + first paint", open,
                cliOpen, open / cliOpen);
    std::printf("%-28s of which query %.3f s, paint %.3f s\n", "", run, open - run);
    std::printf("%-28s %7.3f s   with the open: ratio %5.2f\n", "every field again as text", walk, (open + walk) / cliOpen);
    std::printf("%-28s %7.3f s                                (target <= 0.3 s)\n", "title-click sort", sort);
    std::printf("%-28s %7.3f s   sqlite3 %7.3f s   ratio %5.2f   (target <= 2)\n", "search by client name", search,
                cliSearch, search / cliSearch);
    list->close();
    return 0;
}
