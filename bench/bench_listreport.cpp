// Lays out the list report of a house list of 10,000 and 100,000 rows and
// reports time, pages and the memory the laid-out pages hold, then the cost
// of saving, reopening, drawing one page and exporting to each kind of data file.
// Usage: bench_listreport [rows ...] [--pdf]
#include "BenchData.h"
#include "platform/export/TableSource.h"
#include "platform/report/ListReport.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportRenderer.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Cells are made on request, so the memory measured is the report's alone.
class HouseList : public TableSource
{
public:
    // Holds only the row count; every cell is computed from its row index on each call, so no
    // table data sits in memory beside the report being measured.
    explicit HouseList(int rows) : m_rows(rows) {}
    int columnCount() const override { return int(Columns.size()); }
    int rowCount() const override { return m_rows; }
    // Each Columns entry pairs a title with a width, and both are returned by the same index.
    QString columnTitle(int column) const override { return Columns[column].first; }
    int columnWidth(int column) const override { return Columns[column].second; }
    QString columnFooter(int column) const override
    {
        // Only the first column has a footer, which puts the row count into the text; 10,000 rows
        // fill in "10000". Every other column returns an empty string.
        return column == 0 ? QStringLiteral("共%1条").arg(m_rows) : QString();
    }
    // Area and rent are number columns, as in the program's lists.
    CellKind cellKind(int column) const override
    {
        return column == 4 || column == 6 ? CellKind::Number : CellKind::Text;
    }
    QVariant cell(int row, int column) const override
    {
        // Number columns hand back the text converted to a double, and the others hand back the
        // text itself. Either way, cell and cellText describe the same value.
        return cellKind(column) == CellKind::Number ? QVariant(cellText(row, column).toDouble()) : QVariant(cellText(row, column));
    }
    QString cellText(int row, int column) const override
    {
        // Every value cycles through a modulo of the row, so any row index yields a full row. For
        // row 5, the district index is 5 % 4 = 1, the area is 55 and the rent is 1005.
        switch (column) {
        case 0: return QString::number(row + 1);
        case 1: return Districts[row % Districts.size()];
        case 2: return QStringLiteral("幸福路%1号%2栋%3室").arg(row % 300 + 1).arg(row % 12 + 1).arg(row % 40 + 101);
        case 3: return Modes[row % Modes.size()];
        case 4: return QString::number(50 + row % 100);
        case 5: return QStringLiteral("%1/18").arg(row % 18 + 1);
        case 6: return QString::number(1000 + row % 3000);
        case 7: return QStringLiteral("业主%1").arg(row);
        case 8: return QStringLiteral("1390000%1").arg(1000 + row % 9000);
        // The date case gives a year of 10 to 25 after "20", and a month and day zero-padded to
        // two digits. Row 0 gives "2010-01-01" and row 13 gives "2023-02-14".
        default: return QStringLiteral("20%1-%2-%3").arg(10 + row % 16).arg(1 + row % 12, 2, 10, QLatin1Char('0')).arg(1 + row % 28, 2, 10, QLatin1Char('0'));
        }
    }

private:
    inline static const QList<QPair<QString, int>> Columns{
        {QStringLiteral("房号"), 50}, {QStringLiteral("区域"), 64}, {QStringLiteral("地址"), 160},
        {QStringLiteral("户型"), 70}, {QStringLiteral("面积"), 44}, {QStringLiteral("楼层"), 44},
        {QStringLiteral("月租"), 54}, {QStringLiteral("业主"), 80}, {QStringLiteral("电话"), 96},
        {QStringLiteral("登记日期"), 76}};
    inline static const QStringList Districts{QStringLiteral("城东新区"), QStringLiteral("城西花园"),
                                              QStringLiteral("市中心"), QStringLiteral("江滨路")};
    inline static const QStringList Modes{QStringLiteral("一室一厅"), QStringLiteral("两室一厅"),
                                          QStringLiteral("三室两厅")};
    int m_rows;
};

// Converts the timer's nanosecond count to seconds as a double.
double seconds(const QElapsedTimer &timer) { return timer.nsecsElapsed() / 1e9; }

void run(int rows, bool pdf)
{
    const HouseList list(rows);
    // Counts the characters of every cell text before the build, as a yardstick for the memory the
    // pages hold.
    qint64 chars = 0;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < list.columnCount(); ++column)
            chars += list.cellText(row, column).size();

    // Resident memory is read immediately before building. The difference afterwards is then the
    // growth that comes with building the report and keeping its pages.
    const long before = benchdata::residentKb();
    QElapsedTimer timer;
    timer.start();
    ReportDocument document = buildListReport(list, {QStringLiteral("出租房源列表"), {}, QDate::currentDate()});
    const double build = seconds(timer);
    const long held = benchdata::residentKb() - before;
    qint64 texts = 0;
    // Sums the text objects of all pages. This total is the divisor for the per-object memory
    // below.
    for (const ReportPage &page : document.pages)
        texts += page.count();

    std::printf("%d rows: %d pages, %lld text objects, built in %.3f s\n", rows, document.pageCount(),
                texts, build);
    // chars * 2 converts characters to bytes, because QString stores two bytes per character. For
    // example, 1,000,000 characters give 1953 kB.
    std::printf("  memory held by the pages: %ld kB (%.1f kB a page, %.0f bytes a text object); "
                "the cell texts alone are %lld kB\n",
                held, double(held) / document.pageCount(), held * 1024.0 / texts, chars * 2 / 1024);

    // The temporary folder, with every file written below, is removed when dir goes out of scope
    // at the end of run.
    QTemporaryDir dir;
    timer.restart();
    document.save(dir.filePath(QStringLiteral("r.djr")));
    const double save = seconds(timer);
    timer.restart();
    const ReportDocument reopened = ReportDocument::load(dir.filePath(QStringLiteral("r.djr")));
    const double load = seconds(timer);
    // The reopened document is compared with the one in memory, and DIFFERENT is printed when the
    // save and load round trip does not reproduce it.
    std::printf("  save %.3f s, reopen %.3f s (%s), file %lld kB\n", save, load,
                reopened == document ? "identical" : "DIFFERENT",
                QFileInfo(dir.filePath(QStringLiteral("r.djr"))).size() / 1024);

    // Drawing page 0 once before the timer starts keeps font loading out of the per-page time.
    reportPageImage(document, 0, 1.0);   // fonts are loaded on first use
    timer.restart();
    // At most 20 pages are drawn, fewer when the report is shorter. The printed time is the mean
    // per page.
    const int drawn = std::min(20, document.pageCount());
    for (int page = 0; page < drawn; ++page)
        reportPageImage(document, page, 1.0);
    std::printf("  one page drawn at 100%% in %.1f ms\n", seconds(timer) * 1000 / drawn);

    // Each entry pairs a label with an exporter taking the document and a target path. All of them
    // write to the same r.out path.
    const struct
    {
        const char *name;
        void (*write)(const ReportDocument &, const QString &);
    } exports[] = {{"CSV", writeReportCsv}, {"text", writeReportText}, {"HTML", writeReportHtml},
                   {"RTF", writeReportRtf}, {"framed RTF", writeReportRtfFrames},
                   {"HTML table", writeReportHtmlTables}};
    for (const auto &type : exports) {
        timer.restart();
        type.write(document, dir.filePath(QStringLiteral("r.out")));
        std::printf("  %s export %.3f s\n", type.name, seconds(timer));
    }
    // The PDF export runs only when --pdf was given, and its file size is reported as well.
    if (pdf) {
        timer.restart();
        writeReportPdf(document, dir.filePath(QStringLiteral("r.pdf")));
        std::printf("  PDF export %.3f s, %lld kB\n", seconds(timer),
                    QFileInfo(dir.filePath(QStringLiteral("r.pdf"))).size() / 1024);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QList<int> sizes;
    bool pdf = false;
    for (int i = 1; i < argc; ++i) {
        // Any argument other than --pdf is read as a row count with atoi. A non-numeric argument
        // gives 0.
        if (QByteArray(argv[i]) == "--pdf")
            pdf = true;
        else
            sizes << atoi(argv[i]);
    }
    // With no row counts given, both default sizes run in turn.
    if (sizes.isEmpty())
        sizes = {10000, 100000};
    for (int rows : sizes)
        run(rows, pdf);
    return 0;
}
