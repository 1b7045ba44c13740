// Opens the rent-house list through the query layer and walks every field,
// beside the sqlite3 command-line tool running the same statement.
#include "BenchData.h"
#include "platform/db/Query.h"
#include "shell/P_DataModule.h"
#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The number of generated houses comes from the first argument and defaults to 100,000.
    const int rows = argc > 1 ? atoi(argv[1]) : 100000;
    QTemporaryDir dir;
    const QString programDir = dir.path() + "/prog";
    benchdata::generate(programDir, rows);
    TF_DataModule module(programDir, nullptr);
    const QString sql = QStringLiteral("select * from house_data where crentsell='出租'");

    // The sqlite3 tool's time is the reference for the query layer. Its output goes to /dev/null
    // so that writing the output costs little.
    const double cli = benchdata::sqliteCliSeconds(programDir + "/Data/lv.abc", sql, "/dev/null");
    // A second tool run writes the rows as CSV. The file's size in MB becomes the divisor of the
    // memory ratio printed at the end.
    const double csvMb = [&] {
        const QString csv = dir.path() + "/rows.csv";
        benchdata::sqliteCliSeconds(programDir + "/Data/lv.abc", sql, csv, "-csv");
        return QFileInfo(csv).size() / 1048576.0;
    }();

    // Memory is read around open only, so the growth is what the opened query holds before any
    // field is read.
    const long before = benchdata::residentKb();
    QElapsedTimer t;
    t.start();
    Query q;
    q.setConnection(module.ADOCon);
    q.setSqlLines({sql, QString()});
    q.open();
    const double openSeconds = t.nsecsElapsed() / 1e9;
    const long after = benchdata::residentKb();
    size_t chars = 0;
    // Every field of every row is converted to a string. The character total is printed, so the
    // walk's result is used.
    for (q.first(); !q.eof(); q.next())
        for (int f = 0; f < q.fieldCount(); ++f)
            chars += q.field(f).asString().size();
    const double totalSeconds = t.nsecsElapsed() / 1e9;

    std::printf("rows: %d (of %d houses)\n", q.recordCount(), rows);
    std::printf("sqlite3 CLI:        %.3f s\n", cli);
    std::printf("query open:         %.3f s\n", openSeconds);
    std::printf("open + walk fields: %.3f s (%zu chars)\n", totalSeconds, chars);
    // A ratio at or below 2 meets the printed target. For example, 0.5 s for open against 0.3 s
    // for the tool gives 1.67.
    std::printf("ratio open/CLI:     %.2f (target <= 2)\n", openSeconds / cli);
    std::printf("resident growth:    %.1f MB, row storage %.1f MB, CSV %.1f MB, ratio %.2f (target <= 5)\n",
                (after - before) / 1024.0, q.storageBytes() / 1048576.0, csvMb, (after - before) / 1024.0 / csvMb);
    return 0;
}
