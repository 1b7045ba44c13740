// The staff ranking of each list over 100,000 rows of its kind: from the
// "统计" click until the result window is painted, beside the sqlite3
// command-line tool running the same grouped query with the same bound days.
#include "BenchData.h"
#include "platform/db/Query.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/DBDateTimeEdit.h"
#include "shell/P_DataModule.h"
#include "tools/P_sum_date.h"
#include "tools/P_sum_result.h"
#include "tools/RankingModes.h"
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>

namespace {

constexpr int Repeats = 5; // the best of each, on a machine shared with others

// The sqlite3 tool's text for binding the ranking's days to its `?` marks.
QStringList parameterCommands(const QVariantList &values)
{
    QStringList commands;
    for (int i = 0; i < values.size(); ++i)
        commands << QStringLiteral(".param set ?%1 \"'%2'\"").arg(i + 1).arg(values[i].toString());
    return commands;
}

// One "统计": the query runs, the result window opens and is painted.
double rankingSeconds(TF_sum_date &dialog, QString *footer)
{
    QElapsedTimer timer;
    double seconds = 0;
    QTimer::singleShot(0, [&] {
        F_sum_result->DBGridEh1->grab(); // titles, cells and the footer row painted
        seconds = timer.nsecsElapsed() / 1e9;
        *footer = F_sum_result->DBGridEh1->footerText(1);
        F_sum_result->close();
    });
    timer.start();
    dialog.Button1Click();
    return seconds;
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
    std::printf("generating %d rows of each kind...\n", rows);
    benchdata::generate(programDir, rows * 2); // half of the houses and clients of each kind
    benchdata::generateDeals(programDir, rows);
    TF_DataModule module(programDir, nullptr);
    const QString database = programDir + "/Data/lv.abc";
    const QDate from(2011, 1, 1), to(2024, 12, 31); // most rows fall inside

    std::printf("%-4s %8s %12s %12s %7s   %s\n", "mode", "counted", "ranking s", "sqlite3 s", "ratio",
                "(best of 5 each; target ratio <= 1.5)");
    double worst = 0;
    for (int mode = RankingMode::RentingClients; mode <= RankingMode::Sales; ++mode) {
        TF_sum_date dialog;
        dialog.Tag = mode;
        dialog.DBDateTimeEditEh1->setDate(from);
        dialog.DBDateTimeEditEh2->setDate(to);
        dialog.show();
        app.processEvents();
        const RankingStatement statement = BuildRankingStatement(*FindRankingMode(mode), from, to);
        const QString sql = statement.line1 + "\n" + statement.line2;
        double ours = 1e9, cli = 1e9, firstOurs = 0, firstCli = 0;
        QString counted;
        for (int i = 0; i < Repeats; ++i) {
            const double cliRun = benchdata::sqliteCliSeconds(database, sql, dir.path() + "/cli.txt", "-list",
                                                              parameterCommands(statement.values));
            const double ourRun = rankingSeconds(dialog, &counted);
            if (i == 0) {
                firstCli = cliRun;
                firstOurs = ourRun;
            }
            cli = std::min(cli, cliRun);
            ours = std::min(ours, ourRun);
        }
        worst = std::max(worst, ours / cli);
        std::printf("%-4d %8s %12.4f %12.4f %7.2f   first run: %.4f s / %.4f s\n", mode, qPrintable(counted), ours, cli,
                    ours / cli, firstOurs, firstCli);
    }
    std::printf("worst ratio %.2f (target <= 1.5)\n", worst);
    return worst <= 1.5 ? 0 : 1;
}
