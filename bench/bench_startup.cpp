// Start-up over a database of 1,000,000 houses and as many clients: from the
// start of the process until the login box is up, and the data module's
// opening within it; beside it the same start with a full check of the file
// (PRAGMA quick_check) after the opening, which would find damage the
// opening does not read.
//
//   bench_startup [rows] [folder]   the folder keeps the generated data between runs
#include "BenchData.h"
#include "platform/app/Application.h"
#include "platform/db/Connection.h"
#include "platform/db/Sqlite.h"
#include "shell/P_DataModule.h"
#include "shell/P_Main.h"
#include "shell/P_pass_Login.h"
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <unistd.h>

namespace {

constexpr int Repeats = 9; // on a machine shared with others

// The program's start up to the login box; prints the milliseconds of the
// data module's opening (with the check when asked) and ends there.
int runChild(const QString &programDir, bool check, int argc, char **argv)
{
    Application app(argc, argv);
    Application::setApplicationName(QStringLiteral("岱霁房屋中介软件"));
    QElapsedTimer opening;
    opening.start();
    F_DataModule = new TF_DataModule(programDir, &app);
    if (!F_DataModule->connected())
        return 1;
    if (check) {
        sqlitex::Statement quickCheck(F_DataModule->ADOCon->handle(), QStringLiteral("PRAGMA quick_check"));
        if (!quickCheck.step() || QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(quickCheck.get(), 0))) != "ok")
            return 1;
    }
    const double openMs = opening.nsecsElapsed() / 1e6;
    auto *poll = new QTimer(&app);
    QObject::connect(poll, &QTimer::timeout, [openMs] {
        if (qobject_cast<TF_pass_login *>(QApplication::activeModalWidget())) {
            std::printf("%.1f\n", openMs);
            std::fflush(stdout);
            _exit(0);
        }
    });
    poll->start(0);
    new TF_Main;
    return 1;
}

struct Start
{
    double totalMs; // process start to the login box
    double openMs;  // the data module's opening
};

Start startOnce(const QString &self, const QString &programDir, bool check)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    child.start(self, {QStringLiteral("--child"), programDir, check ? QStringLiteral("check") : QStringLiteral("plain")});
    child.waitForFinished(-1);
    const double totalMs = t.nsecsElapsed() / 1e6;
    if (child.exitCode() != 0) {
        std::fprintf(stderr, "the start failed\n");
        std::exit(1);
    }
    return {totalMs, child.readAllStandardOutput().trimmed().toDouble()};
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 4 && qstrcmp(argv[1], "--child") == 0)
        return runChild(QString::fromLocal8Bit(argv[2]), qstrcmp(argv[3], "check") == 0, argc, argv);

    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? atoi(argv[1]) : 1000000;
    QTemporaryDir scratch;
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : scratch.path();
    const QString programDir = folder + "/prog";
    if (!QFileInfo::exists(programDir + "/Data/lv.abc")) {
        QElapsedTimer t;
        t.start();
        benchdata::generate(programDir, rows);
        std::printf("generated %d houses and %d clients in %.1f s\n", rows, rows, t.nsecsElapsed() / 1e9);
    }
    std::printf("database: %.1f MB\n", QFileInfo(programDir + "/Data/lv.abc").size() / 1048576.0);

    const QString self = QCoreApplication::applicationFilePath();
    startOnce(self, programDir, false); // the file in the page cache, as for every start after the first
    // The two starts in turn, so that both meet the same load of the machine.
    QList<double> totals[2], opens[2];
    for (int i = 0; i < Repeats; ++i) {
        for (const bool check : {false, true}) {
            const Start start = startOnce(self, programDir, check);
            totals[check] << start.totalMs;
            opens[check] << start.openMs;
        }
    }
    for (const bool check : {false, true})
        std::printf("%-26s process start to login box %.0f ms (best %.0f), data module opening %.0f ms (best %.0f)\n",
                    check ? "with PRAGMA quick_check:" : "as the program starts:", median(totals[check]),
                    *std::min_element(totals[check].begin(), totals[check].end()), median(opens[check]),
                    *std::min_element(opens[check].begin(), opens[check].end()));
    std::printf("medians and bests of %d starts each\n", Repeats);
    return 0;
}
