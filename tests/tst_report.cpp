#include "support/FakeTableSource.h"
#include "support/PaintedText.h"
#include "support/PrintedWords.h"
#include "support/SpreadsheetReader.h"
#include "platform/report/ListReport.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportPrinting.h"
#include "platform/report/ReportRenderer.h"
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QXmlStreamReader>
#include <QtTest>
#include <bit>

Q_DECLARE_METATYPE(TableSource::CellKind)

namespace {

const QDate PrintDate(2024, 5, 6);

ReportDocument houseReport(int rows, const ReportPageSetup &setup = {})
{
    return buildListReport(FakeTableSource::houses(rows), {QStringLiteral("出租房源列表"), {}, PrintDate}, setup);
}

struct Line
{
    double top = 0;
    QList<ReportText> texts;
    QStringList strings() const
    {
        QStringList result;
        for (const ReportText &t : texts)
            result << t.text;
        return result;
    }
};

// The framed lines of a page (header, rows, footer), top to bottom, each left to right.
QList<Line> framedLines(const ReportDocument &document, int page)
{
    QMap<double, Line> byTop;
    for (const ReportText &text : document.pages.at(size_t(page)).texts()) {
        if (!document.styles.at(text.style).framed)
            continue;
        Line &line = byTop[text.rect.top()];
        line.top = text.rect.top();
        line.texts << text;
    }
    QList<Line> lines = byTop.values();
    for (Line &line : lines)
        std::sort(line.texts.begin(), line.texts.end(),
                  [](const ReportText &a, const ReportText &b) { return a.rect.left() < b.rect.left(); });
    return lines;
}

QList<ReportText> textsOf(const ReportDocument &document, int page, const QString &text)
{
    QList<ReportText> found;
    for (const ReportText &t : document.pages.at(size_t(page)).texts()) {
        if (t.text == text)
            found << t;
    }
    return found;
}

// Places are stored in single precision.
bool near(double a, double b) { return qAbs(a - b) < 0.01; }

QString pageText(int page, int count) { return QStringLiteral("第%1页(共%2页)").arg(page).arg(count); }

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("<failed: %1>").arg(QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

QList<QStringList> parseCsv(const QString &text, QChar delimiter)
{
    QList<QStringList> records{{}};
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == delimiter) {
            records.last() << field;
            field.clear();
        } else if (c == u'\n') {
            records.last() << field;
            field.clear();
            records.append(QStringList());
        } else if (c != u'\r') {
            field += c;
        }
    }
    if (records.last().isEmpty() && field.isEmpty())
        records.removeLast();
    return records;
}

// A list of realistic large values: sale prices to hundreds of millions in
// a number column, a telephone with leading zeros in a text column, notes
// with line breaks (CR LF and LF) and the price column's sum in the footer.
FakeTableSource largeValues()
{
    using Kind = TableSource::CellKind;
    FakeTableSource source;
    source.columns = {{QStringLiteral("房号"), 40, QStringLiteral("共3条")},
                      {QStringLiteral("电话"), 60, {}},
                      {QStringLiteral("成交价"), 64, QStringLiteral("904502248156.77"), Kind::Number},
                      {QStringLiteral("备注"), 80, {}}};
    source.rows = {{"A-1", "00861013912345678", "4502124700", QStringLiteral("第一行\r\n第二行")},
                   {"A-2", "13800001111", "899999999999.99", QStringLiteral("幸福路\n12号")},
                   {"A-3", "", "123456.78", QStringLiteral("东城区")}};
    return source;
}

// largeValues() with a column the right edge of A4 paper crosses, its cells
// narrower on the paper than their values, and one wholly beyond the edge.
FakeTableSource valuesAtThePageEdge()
{
    using Kind = TableSource::CellKind;
    FakeTableSource source = largeValues();
    source.columns << FakeTableSource::Column{QStringLiteral("地址"), 470, {}}
                   << FakeTableSource::Column{QStringLiteral("门牌号"), 120, QStringLiteral("123469134"), Kind::Number}
                   << FakeTableSource::Column{QStringLiteral("费用"), 60, QStringLiteral("1350"), Kind::Number};
    const QStringList numbers{"123456789", "12345", "1000"};
    for (int row = 0; row < source.rows.size(); ++row)
        source.rows[row] << QStringLiteral("幸福路") << numbers[row] << QStringLiteral("450");
    return source;
}

// The list of valuesAtThePageEdge() as printed.
ReportDocument pageEdgeList()
{
    return buildListReport(valuesAtThePageEdge(), {QStringLiteral("成交列表"), {}, PrintDate});
}

// Sums of money texts, to the cent, as the grid's footer shows them: with
// thousands separators.
QString moneySum(const QStringList &amounts)
{
    qint64 cents = 0;
    for (const QString &amount : amounts)
        cents += std::llround(amount.toDouble() * 100);
    QString digits = QString::number(std::abs(cents) / 100);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, u',');
    return QStringLiteral("%1%2.%3").arg(cents < 0 ? "-" : "").arg(digits).arg(std::abs(cents) % 100, 2, 10, QLatin1Char('0'));
}

// A deal list of 120 rows, three pages, with values a browser has to wrap
// to keep them in their columns: 200-character addresses, e-mails and
// URL-like codes without a blank in narrow columns, money from
// -999999999.99 to 899999999999.99 with its sums, a column the paper's
// right edge crosses and one wholly beyond it.
FakeTableSource valuesToWrap()
{
    using Kind = TableSource::CellKind;
    FakeTableSource source;
    source.columns = {{QStringLiteral("编号"), 50, QStringLiteral("共120条")},
                      {QStringLiteral("地址"), 200, {}},
                      {QStringLiteral("电子邮件"), 64, {}},
                      {QStringLiteral("链接"), 56, {}},
                      {QStringLiteral("月租金"), 80, {}, Kind::Number},
                      {QStringLiteral("中介费"), 70, {}, Kind::Number},
                      {QStringLiteral("签订日期"), 74, {}, Kind::Date},
                      {QStringLiteral("业务员"), 170, {}},
                      {QStringLiteral("备注"), 110, {}}};
    const QString longAddress = QStringLiteral("朝阳区建国路八十八现代城三期东区").repeated(13).left(200);
    const QStringList rents{"-999999999.99", "899999999999.99", "3500", "0.01", "-1", "123456789.5"};
    const QStringList fees{"-1", "1250.5", "-999999999.99", "35000", "0"};
    QStringList rentColumn, feeColumn;
    for (int i = 0; i < 120; ++i) {
        const QString rent = rents[i % rents.size()];
        const QString fee = fees[i % fees.size()];
        rentColumn << rent;
        feeColumn << fee;
        source.rows << QStringList{
            QStringLiteral("HX%1").arg(i + 1, 4, 10, QLatin1Char('0')),
            i % 17 == 3 ? longAddress : QStringLiteral("幸福路%1弄%2室").arg(i % 97 + 1).arg(i % 7 + 101),
            i % 5 == 1 ? QStringLiteral("zhang.wei.%1@fangchan-example.com.cn").arg(i) : QStringLiteral("w%1@a.cn").arg(i),
            i % 4 == 2 ? QStringLiteral("https://fang.example.cn/h/%1?from=list&page=2").arg(i, 6, 10, QLatin1Char('0'))
                       : QStringLiteral("K-%1").arg(i),
            rent, fee,
            QStringLiteral("2024-%1-%2").arg(i % 12 + 1, 2, 10, QLatin1Char('0')).arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
            i % 3 ? QStringLiteral("王芳") : QStringLiteral("李娜 (东城店)"),
            i % 6 ? QStringLiteral("南向") : QStringLiteral("Room 12 B, 押一付三")};
    }
    source.columns[4].footer = moneySum(rentColumn);
    source.columns[5].footer = moneySum(feeColumn);
    return source;
}

// A text as a one-line cell holds it: each line break (CR LF too) one blank.
QString onOneLine(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ');
}

// Columns a text takes in a fixed-width text file: CJK characters two.
int textColumns(QStringView text)
{
    int columns = 0;
    for (QChar c : text)
        columns += c.unicode() >= 0x2E80 && c.unicode() < 0xFF61 ? 2 : 1;
    return columns;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The words a word processor prints of `document` saved as file type `type`;
// on failure none, with the reason in *error. Several tests look at the same
// file: each file is printed once, as printing is the slow part of them.
QList<PrintedWord> wordProcessorWordsOfSaved(const ReportDocument &document, int type, QString *error)
{
    static QHash<QByteArray, QList<PrintedWord>> printed;   // by the file's bytes
    QTemporaryDir dir;
    const QString path = saveReportAs(document, type, dir.filePath(QStringLiteral("list")));
    const QByteArray bytes = fileBytes(path);
    if (const auto known = printed.constFind(bytes); known != printed.constEnd())
        return *known;
    const QList<PrintedWord> words = wordProcessorWords(path, error);
    if (error->isEmpty())
        printed.insert(bytes, words);
    return words;
}

// The cells of each table row of an RTF file as unrtf reads them, their texts; on failure none.
QList<QStringList> rtfTableRows(const QString &path)
{
    const QString html = run(QStringLiteral("unrtf"), {QStringLiteral("--html"), path});
    static const QRegularExpression row(QStringLiteral("<tr>(.*?)</tr>"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cell(QStringLiteral("<td>(.*?)</td>"), QRegularExpression::DotMatchesEverythingOption);
    QList<QStringList> rows;
    for (const QRegularExpressionMatch &r : row.globalMatch(html)) {
        QStringList cells;
        for (const QRegularExpressionMatch &c : cell.globalMatch(r.captured(1)))
            cells << QTextDocumentFragment::fromHtml(c.captured(1)).toPlainText().trimmed();
        rows << cells;
    }
    return rows;
}

bool darkPixelIn(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

// A rent list whose rows a word processor grows: every fifth of them holds a
// 200-character address and an e-mail in narrow columns. Thirty rows fill
// one page of the report, 120 three.
FakeTableSource grownRows(int count)
{
    using Kind = TableSource::CellKind;
    FakeTableSource source;
    source.columns = {{QStringLiteral("房号"), 50, QStringLiteral("共%1条").arg(count)},
                      {QStringLiteral("地址"), 180, {}},
                      {QStringLiteral("电子邮件"), 70, {}},
                      {QStringLiteral("月租金"), 70, {}, Kind::Number}};
    const QString longAddress = QStringLiteral("北京市朝阳区幸福路十二号院三单元").repeated(13).left(200);
    qint64 sum = 0;
    for (int i = 0; i < count; ++i) {
        const bool grown = i % 5 == 2;
        const int rent = 2000 + i * 10;
        sum += rent;
        source.rows << QStringList{QString::number(500001 + i),
                                   grown ? longAddress : QStringLiteral("幸福路%1号").arg(i + 1),
                                   grown ? QStringLiteral("zhangwei.agent%1@example.com").arg(i) : QString(),
                                   QString::number(rent)};
    }
    source.columns[3].footer = QString::number(sum);
    return source;
}

// The words of one page, in reading order, run together.
QString pageWords(const QList<PrintedWord> &words, int page)
{
    QString text;
    for (const PrintedWord &word : words) {
        if (word.page == page)
            text += word.text;
    }
    return text;
}

int pagesOf(const QList<PrintedWord> &words)
{
    int pages = 0;
    for (const PrintedWord &word : words)
        pages = std::max(pages, word.page + 1);
    return pages;
}

// A sale list of 360 deals, several pages, whose texts mix Chinese with digits
// and Latin letters, in columns that narrow, cut or mark some of them on the
// page: an address at its default 120 px, a stair that fits, a telephone the
// page narrows to 60 %, a price it narrows in 40 px, mobiles and e-mails it
// cuts, a heading it narrows.
FakeTableSource mixedScripts()
{
    using Kind = TableSource::CellKind;
    FakeTableSource source;
    source.columns = {{QStringLiteral("编号"), 50, QStringLiteral("共360条")},
                      {QStringLiteral("房屋座落"), 120, {}},
                      {QStringLiteral("梯位"), 48, {}},
                      {QStringLiteral("联系电话"), 96, {}},
                      {QStringLiteral("手机"), 56, {}},
                      {QStringLiteral("客户"), 60, {}},
                      {QStringLiteral("成交总价(万)"), 40, {}, Kind::Number},
                      {QStringLiteral("房东住址"), 48, {}}};
    const QStringList addresses{QStringLiteral("城东新区3号楼1203室B座"), QStringLiteral("第一行"), QStringLiteral("幸福路12号")};
    const QStringList prices{"350.5", "-0.01", "0", "99999.99", "12.3", ""};
    for (int i = 0; i < 360; ++i)
        source.rows << QStringList{QStringLiteral("S%1").arg(i + 1, 4, 10, QLatin1Char('0')), addresses[i % addresses.size()],
                                   QStringLiteral("%1梯%2户").arg(i % 3 + 1).arg(i % 4 + 2),
                                   i % 2 ? QStringLiteral("0571-87654321 转 8001") : QStringLiteral("138%1").arg(i, 8, 10, QLatin1Char('0')),
                                   QStringLiteral("138%1").arg(i, 8, 10, QLatin1Char('0')),
                                   QStringLiteral("zhangwei.agent%1").arg(i), prices[i % prices.size()], QStringLiteral("幸福路%1号").arg(i % 50)};
    return source;
}

// The words read inside each text object on the paper, run together, page by page.
QStringList wordsInEachObject(const ReportDocument &document, const QList<PrintedWord> &words)
{
    QStringList read;
    for (int page = 0; page < document.pageCount(); ++page) {
        for (const ReportText &text : document.pages.at(size_t(page)).texts()) {
            const QRectF place = reportObjectRect(document, text);
            if (place.left() >= document.pageSize.width())
                continue;
            QString inside;
            for (const PrintedWord &word : words) {
                if (word.page == page && place.contains(word.box.center()))
                    inside += word.text;
            }
            read << QStringLiteral("page %1, %2: \"%3\"").arg(page + 1).arg(text.text, inside);
        }
    }
    return read;
}

} // namespace

class TestReport : public QObject
{
    Q_OBJECT

private slots:
    void columnsFollowTheSource_data();
    void columnsFollowTheSource();
    void bandsOnEveryPage_data();
    void bandsOnEveryPage();
    void titleDateAndListerTexts();
    void longTitleWrapsAndPushesTheHeaderDown();
    void columnsPastThePaperRunOffItsEdge();
    void pageSetupMovesAndResizesTheLayout();
    void twoBuildsAreIdentical();

    void savedReportReopensIdentical();
    void damagedReportFilesAreRefused_data();
    void damagedReportFilesAreRefused();
    void reportsOfEarlierFileVersionsOpen_data();
    void reportsOfEarlierFileVersionsOpen();
    void unwritablePlacesAreReported();

    void pdfExportIsReadByPoppler();
    void printingHonoursThePageRange();
    void textExportPlacesCellsOnTheirColumns();
    void textExportWritesEveryValueWholeInAlignedColumns();
    void csvExportUsesSemicolons();
    void csvWritesPlainSumsAsTheyStand();
    void htmlExportIsWellFormed();
    void htmlBoxesShowWhatThePageShows();
    void rtfExportIsReadByUnrtf();
    void imageExportWritesEveryPage_data();
    void imageExportWritesEveryPage();
    void saveAddsTheExtension_data();
    void saveAddsTheExtension();
    void pageImagesShowFramesAndFooter();
    void lineBreakInACellIsDrawnOnOneLine();
    void paperNeverShowsACutText_data();
    void paperNeverShowsACutText();
    void titleAndPageNumberAreCentredOnThePaperUsed_data();
    void titleAndPageNumberAreCentredOnThePaperUsed();
    void previewOffersEveryFileType();
    void xlsExportIsReadByXlrd();
    void htmlTablesExportIsWellFormed();
    void browserShowsEveryValueUnderItsHeading();
    void browserKeepsAValueOfOneLineOnOneLine();
    void framedRtfExportIsReadByUnrtf();
    void wordProcessorShowsEveryValueWhole_data();
    void wordProcessorShowsEveryValueWhole();
    void pageEdgeEndsTheColumnItCrosses();
    void wordProcessorCutsNoFigureAtThePageEdge_data();
    void wordProcessorCutsNoFigureAtThePageEdge();
    void wordProcessorDrawsNoValueOverAnother_data();
    void wordProcessorDrawsNoValueOverAnother();
    void rtfTableHasOneCellForEachColumn();
    void wordProcessorKeepsAWordOnOneLine_data();
    void wordProcessorKeepsAWordOnOneLine();
    void framedRtfKeepsEveryRowInItsPlace_data();
    void framedRtfKeepsEveryRowInItsPlace();
    void framedRtfShowsWhatThePageShows();
    void flowingRtfNumbersEveryPageItMakes_data();
    void flowingRtfNumbersEveryPageItMakes();
    void flowingRtfLeavesOffColumnsBeyondThePaper_data();
    void flowingRtfLeavesOffColumnsBeyondThePaper();
    void flowingRtfSetsNothingTooSmall();
    void flowingRtfNarrowsAWordAsThePageDoes();
    void abiWordShowsTheColumnTitlesOnceAtTheTopOfEachPage_data();
    void abiWordShowsTheColumnTitlesOnceAtTheTopOfEachPage();
};

void TestReport::columnsFollowTheSource_data()
{
    QTest::addColumn<QList<int>>("widths");
    QTest::newRow("one column") << QList<int>{100};
    QTest::newRow("grid widths") << QList<int>{50, 70, 220, 60, 70};
    QTest::newRow("narrow and zero") << QList<int>{0, 5, 300};
}

void TestReport::columnsFollowTheSource()
{
    QFETCH(QList<int>, widths);
    FakeTableSource source;
    for (int i = 0; i < widths.size(); ++i)
        source.columns << FakeTableSource::Column{QStringLiteral("列%1").arg(i), widths[i], {}};
    source.rows << QStringList(QList<QString>(widths.size(), QStringLiteral("x")));
    const ReportDocument document = buildListReport(source, {QStringLiteral("t"), {}, PrintDate});

    const QList<Line> lines = framedLines(document, 0);
    QCOMPARE(lines.size(), 3);   // header, the row, footer
    double left = 10 + 2;        // left margin, then the first column's place in its band
    for (int i = 0; i < widths.size(); ++i) {
        const ReportText &header = lines[0].texts.at(i);
        QCOMPARE(header.text, source.columns[i].title);
        QCOMPARE(header.rect.left(), left);
        QCOMPARE(header.rect.width(), double(widths[i]));
        QCOMPARE(header.rect.height(), 20.0);
        for (const Line &line : lines)
            QCOMPARE(line.texts.at(i).rect.left(), left);
        left += widths[i];
    }
    QCOMPARE(document.styles.at(lines[0].texts[0].style).alignment & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(document.styles.at(lines[1].texts[0].style).alignment & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

void TestReport::bandsOnEveryPage_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("no rows") << 0;
    QTest::newRow("one row") << 1;
    QTest::newRow("first page nearly full") << 44;
    QTest::newRow("first page full") << 45;
    QTest::newRow("footer pushed over") << 46;
    QTest::newRow("several pages") << 300;
}

void TestReport::bandsOnEveryPage()
{
    QFETCH(int, rows);
    const FakeTableSource source = FakeTableSource::houses(rows);
    const ReportDocument document = buildListReport(source, {QStringLiteral("列表"), {}, PrintDate});
    const int pages = document.pageCount();
    QVERIFY(pages >= 1);
    QStringList titles, footers;
    for (const auto &column : source.columns) {
        titles << column.title;
        footers << column.footer;
    }

    QList<QStringList> printedRows;
    for (int page = 0; page < pages; ++page) {
        const QList<Line> lines = framedLines(document, page);
        QVERIFY2(!lines.isEmpty(), "every page starts with the column titles");
        QCOMPARE(lines.first().strings(), titles);
        const bool last = page == pages - 1;
        if (last)
            QCOMPARE(lines.last().strings(), footers);
        for (qsizetype i = 1; i < lines.size() - (last ? 1 : 0); ++i)
            printedRows << lines[i].strings();

        // The page footer: each page names itself and the total, below every framed line.
        const QList<ReportText> pageLine = textsOf(document, page, pageText(page + 1, pages));
        QCOMPARE(pageLine.size(), 1);
        QCOMPARE(textsOf(document, page, QStringLiteral("【岱霁房屋中介软件】")).size(), 1);
        const QList<ReportText> lister = textsOf(document, page, QStringLiteral("制表人:"));
        QCOMPARE(lister.size(), 1);
        const double footerTop = lister.first().rect.top() - 8;
        QVERIFY(lines.last().top + 20 <= footerTop + 1e-6);
        QVERIFY(pageLine.first().rect.bottom() <= document.pageSize.height() - 10 + 1e-6);
        // A page other than the last is full: one more row would not have fitted.
        if (!last)
            QVERIFY(lines.last().top + 40 > footerTop);
    }
    QCOMPARE(printedRows, source.rows);
}

void TestReport::titleDateAndListerTexts()
{
    FakeTableSource source = FakeTableSource::houses(200);
    const ReportDocument withLister =
        buildListReport(source, {QStringLiteral("出售房源列表"), QStringLiteral("张三"), PrintDate});
    QVERIFY(withLister.pageCount() > 1);
    QCOMPARE(textsOf(withLister, 0, QStringLiteral("出售房源列表")).size(), 1);
    const QList<ReportText> date = textsOf(withLister, 0, QStringLiteral("制表日期：2024-05-06"));
    QCOMPARE(date.size(), 1);
    // The date's box follows its text, so it is never cut.
    QVERIFY(date.first().rect.width() >= measureReportText(date.first().text, withLister.styles[date.first().style], 1e6).width() - 0.01);
    const ReportStyle &title = withLister.styles[textsOf(withLister, 0, QStringLiteral("出售房源列表")).first().style];
    QVERIFY(title.underline);
    QCOMPARE(title.fontSize, 11.0);
    for (int page = 1; page < withLister.pageCount(); ++page) {
        QVERIFY2(textsOf(withLister, page, QStringLiteral("出售房源列表")).isEmpty(), "the title is printed once");
        QVERIFY(textsOf(withLister, page, QStringLiteral("制表日期：2024-05-06")).isEmpty());
    }
    for (int page = 0; page < withLister.pageCount(); ++page)
        QCOMPARE(textsOf(withLister, page, QStringLiteral("制表人:张三")).size(), 1);
}

void TestReport::longTitleWrapsAndPushesTheHeaderDown()
{
    const FakeTableSource source = FakeTableSource::houses(3);
    const ReportDocument shortTitle = buildListReport(source, {QStringLiteral("短标题"), {}, PrintDate});
    const QString long_ = QString(QStringLiteral("很长的标题")).repeated(30);
    const ReportDocument longTitle = buildListReport(source, {long_, {}, PrintDate});
    const ReportText title = textsOf(longTitle, 0, long_).first();
    QVERIFY(title.rect.height() > 40);
    QVERIFY(title.rect.width() <= 688);
    const double growth = title.rect.height() - 20;
    QVERIFY(near(framedLines(longTitle, 0).first().top, framedLines(shortTitle, 0).first().top + growth));
}

void TestReport::columnsPastThePaperRunOffItsEdge()
{
    FakeTableSource source;
    for (int i = 0; i < 8; ++i)
        source.columns << FakeTableSource::Column{QStringLiteral("列%1").arg(i), 200, {}};
    source.rows << QStringList(QList<QString>(8, QStringLiteral("值")));
    const ReportDocument document = buildListReport(source, {QStringLiteral("宽表"), {}, PrintDate});
    const QList<Line> lines = framedLines(document, 0);
    QCOMPARE(lines[0].texts.size(), 8);
    QCOMPARE(lines[0].texts.last().rect.right(), 12.0 + 8 * 200);
    QVERIFY(lines[0].texts.last().rect.left() > document.pageSize.width());
    QImage page = reportPageImage(document, 0);
    QCOMPARE(page.size(), document.pageSize.toSize());
}

void TestReport::pageSetupMovesAndResizesTheLayout()
{
    const ReportDocument portrait = houseReport(200);
    QCOMPARE(portrait.pageSize, QSizeF(210.2 * 3.6, 297.0 * 3.6));

    const ReportPageSetup landscape{QSizeF(297, 210), QMarginsF(5, 4, 3, 6)};
    const ReportDocument turned = houseReport(200, landscape);
    QCOMPARE(turned.pageSize, QSizeF(297 * 3.6, 210 * 3.6));
    QVERIFY(turned.pageCount() > portrait.pageCount());
    const Line header = framedLines(turned, 0).first();
    QVERIFY(near(header.texts.first().rect.left(), 5 * 3.6 + 10 + 2));
    QVERIFY(near(header.top, 4 * 3.6 + 10 + 68));
    const ReportText pageLine = textsOf(turned, 0, pageText(1, turned.pageCount())).first();
    QVERIFY(near(pageLine.rect.bottom(), 210 * 3.6 - 6 * 3.6 - 10 - 53 + 25 + 20));
}

void TestReport::twoBuildsAreIdentical()
{
    const FakeTableSource source = FakeTableSource::houses(120);
    const ListReportTexts texts{QStringLiteral("列表"), {}, PrintDate};
    const ReportDocument first = buildListReport(source, texts);
    const ReportDocument second = buildListReport(source, texts);
    QVERIFY(first == second);
    QCOMPARE(framedLines(second, 0).first().texts.size(), source.columns.size());
}

void TestReport::savedReportReopensIdentical()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("报表.djr"));
    ReportDocument document = houseReport(150);
    ReportStyle odd;
    odd.fontFamily = QStringLiteral("黑体");
    odd.fontSize = 13.5;
    odd.bold = odd.underline = odd.wordWrap = odd.figure = true;   // a figure files keep as text
    odd.alignment = Qt::AlignRight | Qt::AlignBottom;
    document.pages[1].append({QRectF(-3.25, 1000.125, 0.5, 77), QStringLiteral("补充\n说明 \"引号\""), document.styleIndex(odd)});
    document.pages[1].append({QRectF(1, 2, 3, 4), QString(), 0});

    document.save(path);
    const ReportDocument reopened = ReportDocument::load(path);
    QVERIFY(reopened == document);
    QCOMPARE(reopened.pages[1].count(), document.pages[1].count());
    QCOMPARE(reopened.styles.last(), odd);
}

void TestReport::damagedReportFilesAreRefused_data()
{
    QTest::addColumn<int>("cut");        // bytes kept of a good file; -1 keeps all
    QTest::addColumn<QByteArray>("patch"); // written over the start
    QTest::newRow("empty") << 0 << QByteArray();
    QTest::newRow("magic only") << 4 << QByteArray();
    QTest::newRow("cut in the styles") << 40 << QByteArray();
    QTest::newRow("cut in the pages") << 600 << QByteArray();
    QTest::newRow("one byte short") << -2 << QByteArray();
    QTest::newRow("another format") << -1 << QByteArray("%PDF");
    QTest::newRow("a later version") << -1 << QByteArray("DJRP\x00\x04", 6);
}

void TestReport::damagedReportFilesAreRefused()
{
    QFETCH(int, cut);
    QFETCH(QByteArray, patch);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.djr"));
    houseReport(60).save(path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    if (cut == -2)
        bytes.chop(1);
    else if (cut >= 0)
        bytes.truncate(cut);
    bytes.replace(0, patch.size(), patch);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    QVERIFY_THROWS_EXCEPTION(ReportError, ReportDocument::load(path));
}

void TestReport::reportsOfEarlierFileVersionsOpen_data()
{
    QTest::addColumn<quint16>("version");
    QTest::addColumn<bool>("number");
    QTest::newRow("first: no number mark") << quint16(1) << false;
    QTest::newRow("second: its numbers are its figures") << quint16(2) << true;
}

// A report saved before styles carried their number or figure marks still
// opens: a number then was the only figure, and a first-version report's
// texts are plain texts.
void TestReport::reportsOfEarlierFileVersionsOpen()
{
    QFETCH(quint16, version);
    QFETCH(bool, number);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.djr"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QDataStream out(&file);
    out << quint32(0x444A5250) << version;
    out.setVersion(QDataStream::Qt_6_0);
    out << 700.0 << 1000.0 << qint32(1);
    // font, size, bold, underline, alignment, framed, word wrap, then from the second version the number mark
    out << QStringLiteral("宋体") << 10.0 << false << true << qint32((Qt::AlignLeft | Qt::AlignVCenter).toInt()) << true << false;
    if (version >= 2)
        out << number;
    out << qint32(1) << qint32(1) << QStringLiteral("1500");   // one page with one text
    for (float v : {10.0f, 20.0f, 80.0f, 20.0f})
        out << std::bit_cast<quint32>(v);
    out << quint32(0) << quint32(4) << qint32(0);
    file.close();

    const ReportDocument document = ReportDocument::load(path);
    QCOMPARE(document.styles.size(), 1);
    QVERIFY(document.styles[0].underline && document.styles[0].framed);
    QCOMPARE(document.styles[0].number, number);
    QCOMPARE(document.styles[0].figure, number);
    QCOMPARE(document.pages.size(), size_t(1));
    QVERIFY(document.pages[0].text(0) == (ReportText{QRectF(10, 20, 80, 20), QStringLiteral("1500"), 0}));
}

void TestReport::unwritablePlacesAreReported()
{
    const QString missing = QDir::tempPath() + QStringLiteral("/no-such-folder-%1/r").arg(QCoreApplication::applicationPid());
    const ReportDocument document = houseReport(3);
    QVERIFY_THROWS_EXCEPTION(ReportError, ReportDocument::load(missing + QStringLiteral(".djr")));
    for (int type = 0; type < reportFileTypes().size(); ++type) {
        try {
            saveReportAs(document, type, missing);
            QFAIL(qPrintable(QStringLiteral("no error for %1").arg(reportFileTypes()[type].filter)));
        } catch (const ReportError &error) {
            QVERIFY(error.message().contains(QStringLiteral("no-such-folder")));
        }
    }
}

void TestReport::pdfExportIsReadByPoppler()
{
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "pdftotext and pdfinfo (Debian package poppler-utils) read the PDF back");
    QTemporaryDir dir;
    const ReportDocument document = houseReport(100);
    const QString path = saveReportAs(document, 1, dir.filePath(QStringLiteral("list")));
    QCOMPARE(path, dir.filePath(QStringLiteral("list.pdf")));

    const QString info = run(QStringLiteral("pdfinfo"), {path});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(document.pageCount()))), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+59[56](\\.[0-9]+)? x 84[12](\\.[0-9]+)? pts"))), qPrintable(info));
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    for (int page = 1; page <= document.pageCount(); ++page)
        QVERIFY2(text.contains(pageText(page, document.pageCount())), qPrintable(text.left(2000)));
    QVERIFY(text.contains(QStringLiteral("出租房源列表")));
    QVERIFY(text.contains(QStringLiteral("幸福路1号1单元")));
    QVERIFY(text.contains(QStringLiteral("共100条")));
}

void TestReport::printingHonoursThePageRange()
{
    QTemporaryDir dir;
    const ReportDocument document = houseReport(200);
    QVERIFY(document.pageCount() >= 4);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
    configurePrinter(printer, {document.paperMm(), {}});
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    printReport(document, printer);

    const QString info = run(QStringLiteral("pdfinfo"), {printer.outputFileName()});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))), qPrintable(info));
    const QString text = run(QStringLiteral("pdftotext"), {printer.outputFileName(), QStringLiteral("-")});
    QVERIFY(!text.contains(pageText(1, document.pageCount())));
    QVERIFY(text.contains(pageText(2, document.pageCount())));
    QVERIFY(text.contains(pageText(3, document.pageCount())));
    QVERIFY(!text.contains(pageText(4, document.pageCount())));

    QCOMPARE(pageSetupOf(printer).paperMm.toSize(), QSize(210, 297));
}

void TestReport::textExportPlacesCellsOnTheirColumns()
{
    QTemporaryDir dir;
    const ReportDocument document = houseReport(60);
    const QString path = saveReportAs(document, 2, dir.filePath(QStringLiteral("list.TXT")));
    QCOMPARE(path, dir.filePath(QStringLiteral("list.TXT")));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    const QStringList pages = text.split(QLatin1Char('\f'));
    QCOMPARE(pages.size(), document.pageCount());

    const QStringList lines = pages.first().split(QLatin1Char('\n'));
    const QString row = lines.value(int(lines.indexOf(QRegularExpression(QStringLiteral("^ *1 .*")))));
    QVERIFY2(row.contains(QRegularExpression(QStringLiteral("^ *1 +东城区 +幸福路1号1单元 +50 +1500$"))), qPrintable(text.left(1500)));
    // Every row is laid out on the same columns: the district starts where the header's column does.
    const QString second = lines.value(int(lines.indexOf(QRegularExpression(QStringLiteral("^ *2 .*")))));
    QCOMPARE(second.indexOf(QStringLiteral("东城区")), row.indexOf(QStringLiteral("东城区")));
    QVERIFY(pages.last().contains(pageText(document.pageCount(), document.pageCount())));
    QVERIFY(pages.last().contains(QStringLiteral("共60条")));
}

// A text file has no paper width: every value whole on one line, each
// column as wide as its widest value, title or footer, so that every row's
// values start where the others' do.
void TestReport::textExportWritesEveryValueWholeInAlignedColumns()
{
    QTemporaryDir dir;
    const FakeTableSource source = largeValues();
    const ReportDocument document = buildListReport(source, {QStringLiteral("成交列表"), {}, PrintDate});
    const QString path = saveReportAs(document, 2, dir.filePath(QStringLiteral("list")));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY2(!text.contains(u'\r'), "a line break in a value is one blank, not a bare CR");
    const QStringList lines = text.split(u'\n');

    // The data rows and the footer, each as its non-empty values.
    QList<QStringList> records;
    for (const QStringList &row : source.rows)
        records << row;
    QStringList footers;
    for (const auto &column : source.columns)
        footers << column.footer;
    records << footers;

    QList<int> starts(source.columns.size(), -1);
    for (const QStringList &record : std::as_const(records)) {
        const QString line = lines.value(int(lines.indexOf(QRegularExpression(
            QStringLiteral("^ *") + QRegularExpression::escape(record.first()) + QStringLiteral(" .*")))));
        qsizetype from = 0;
        for (int column = 0; column < record.size(); ++column) {
            if (record[column].isEmpty())
                continue;
            const QString value = onOneLine(record[column]);
            const qsizetype at = line.indexOf(value, from);
            QVERIFY2(at >= 0, qPrintable(value + QStringLiteral(" is not whole in: ") + line));
            const int start = textColumns(QStringView(line).left(at));
            if (starts[column] < 0)
                starts[column] = start;
            QVERIFY2(start == starts[column], qPrintable(QStringLiteral("%1 starts at %2, its column at %3:\n%4")
                                                             .arg(value).arg(start).arg(starts[column]).arg(text)));
            from = at + value.size();
        }
    }
    // Each column ends before the next begins.
    for (int column = 0; column + 1 < source.columns.size(); ++column) {
        int widest = textColumns(source.columns[column].title);
        for (const QStringList &record : std::as_const(records))
            widest = std::max(widest, textColumns(onOneLine(record[column])));
        QVERIFY2(starts[column] + widest < starts[column + 1], qPrintable(text));
    }
}

void TestReport::csvExportUsesSemicolons()
{
    QTemporaryDir dir;
    FakeTableSource source = FakeTableSource::houses(3);
    source.rows[1][2] = QStringLiteral("A;B \"C\"");
    const ReportDocument document = buildListReport(source, {QStringLiteral("列表"), {}, PrintDate});
    const QString path = saveReportAs(document, 3, dir.filePath(QStringLiteral("list")));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY2(bytes.startsWith("\xEF\xBB\xBF"), "a byte order mark tells spreadsheets the file is UTF-8");
    const QList<QStringList> records = parseCsv(QString::fromUtf8(bytes.mid(3)), QLatin1Char(';'));
    QVERIFY(records.contains(QStringList{QStringLiteral("房号"), QStringLiteral("区域"), QStringLiteral("地址"),
                                         QStringLiteral("面积"), QStringLiteral("租金")}));
    QVERIFY(records.contains(source.rows[0]));
    QVERIFY(records.contains(source.rows[1]));
    QVERIFY(records.contains(QStringList{QStringLiteral("共3条"), {}, {}, QStringLiteral("合计"), QStringLiteral("4500")}));
    QVERIFY(records.contains(QStringList{QStringLiteral("【岱霁房屋中介软件】"), pageText(1, 1)}));
}

// A count or a sum that is a plain number goes into the CSV file as it
// stands, as the rows' figures do: a spreadsheet shows the sum "-1" as the
// number -1, not as the text "'-1". A footer text a spreadsheet would run as
// a formula still goes after an apostrophe.
void TestReport::csvWritesPlainSumsAsTheyStand()
{
    struct Case
    {
        QString footer;
        bool plain;
    };
    const QList<Case> cases{{"-1", true},       {"+5", true},      {"-12.50", true},    {"-1,234.50", true},
                            {"12", true},       {"=1+1", false},   {"-1+2", false},     {"@SUM(A1)", false},
                            {"-A1", false},     {"+", false},      {"-1,23", false},    {"-1.", false}};
    FakeTableSource source;
    QStringList titles, expectedFooters;
    for (qsizetype i = 0; i < cases.size(); ++i) {
        titles << QStringLiteral("金额%1").arg(i + 1);
        source.columns << FakeTableSource::Column{titles.last(), 40, cases[i].footer, TableSource::CellKind::Number};
        expectedFooters << (cases[i].plain ? cases[i].footer : u'\'' + cases[i].footer);
    }
    source.rows << QStringList(cases.size(), QStringLiteral("1"));
    const ReportDocument document = buildListReport(source, {QStringLiteral("列表"), {}, PrintDate});
    QTemporaryDir dir;
    const QString path = saveReportAs(document, 3, dir.filePath(QStringLiteral("list")));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QStringList> records = parseCsv(QString::fromUtf8(file.readAll().mid(3)), QLatin1Char(';'));
    const qsizetype header = records.indexOf(titles);
    QVERIFY2(header >= 0, "no column titles in the CSV file");
    QCOMPARE(records.value(header + 2), expectedFooters);

    // As Calc shows the footer row, two lines below the column titles.
    QString error;
    const QJsonArray rows = spreadsheetCells(path, CalcSemicolonFilter, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const auto titleRow = std::find_if(rows.begin(), rows.end(),
                                       [&](const QJsonValue &row) { return row.toArray().at(0).toArray().at(3).toString() == titles[0]; });
    QVERIFY2(titleRow != rows.end() && rows.end() - titleRow > 2, qPrintable(QString::fromUtf8(QJsonDocument(rows).toJson())));
    const QJsonArray footers = (titleRow + 2)->toArray();
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const QJsonArray cell = footers.at(i).toArray();
        const QString context = cases[i].footer + QStringLiteral(" reads as ") + QString::fromUtf8(QJsonDocument(cell).toJson(QJsonDocument::Compact));
        QVERIFY2(cell.at(1).toString().isEmpty(), qPrintable(context));   // never a formula
        if (cases[i].plain) {
            QVERIFY2(cell.at(0).toString() == u"float", qPrintable(context));
            QCOMPARE(cell.at(2).toString().toDouble(), QString(cases[i].footer).remove(u',').toDouble());
        } else {
            QVERIFY2(cell.at(0).toString() == u"string" && cell.at(3).toString() == expectedFooters[i], qPrintable(context));
        }
    }
}

void TestReport::htmlExportIsWellFormed()
{
    QTemporaryDir dir;
    FakeTableSource source = FakeTableSource::houses(70);
    source.rows[0][2] = QStringLiteral("<b>&amp; \"路\"</b>");
    const ReportDocument document = buildListReport(source, {QStringLiteral("列表"), {}, PrintDate});
    const QString path = saveReportAs(document, 4, dir.filePath(QStringLiteral("list.html")));
    QCOMPARE(path, dir.filePath(QStringLiteral("list.html")));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    int pages = 0;
    QStringList texts;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"div") {
            const QString kind = xml.attributes().value(QStringLiteral("class")).toString();
            if (kind == u"page")
                ++pages;
            else if (kind.startsWith(u"t "))
                texts << xml.readElementText();
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(pages, document.pageCount());
    QStringList expected;
    for (const ReportPage &page : document.pages)
        for (const ReportText &text : page.texts())
            expected << text.text;
    QCOMPARE(texts, expected);
}

// Each box of the positioned HTML shows what the painted page shows for its
// text: whole, narrowed to fit (a horizontal scale), a figure marked "###" or
// a text ending with "…"; where that is less than the value, the box's title
// holds it whole. Measured in the font the style sheet names.
void TestReport::htmlBoxesShowWhatThePageShows()
{
    QTemporaryDir dir;
    const ReportDocument document = pageEdgeList();
    const QString path = saveReportAs(document, 4, dir.filePath(QStringLiteral("list.htm")));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());

    // The style sheet: every box's padding, and each style's font and frame.
    const auto cssValue = [&](const QString &rule, const QString &property) {
        const QRegularExpression pattern(QRegularExpression::escape(rule) + QStringLiteral("\\{(?:[^}]*;)?")
                                         + property + QStringLiteral(":([^;}]*)"));
        return pattern.match(html).captured(1);
    };
    const double boxPadding = cssValue(QStringLiteral(".t"), QStringLiteral("padding")).section(u' ', 1).chopped(2).toDouble();
    const double pageWidth = cssValue(QStringLiteral(".page"), QStringLiteral("width")).chopped(2).toDouble();
    QVERIFY(boxPadding > 0 && pageWidth > 700);

    struct Box
    {
        QString style, text, title;
        double left = 0, width = 0, narrowing = 1;
    };
    QList<Box> boxes;
    QXmlStreamReader xml(html);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != u"div" || !xml.attributes().value(QStringLiteral("class")).startsWith(u"t "))
            continue;
        Box box;
        box.style = xml.attributes().value(QStringLiteral("class")).toString().section(u' ', 1);
        box.title = xml.attributes().value(QStringLiteral("title")).toString();
        const QString place = xml.attributes().value(QStringLiteral("style")).toString();
        box.left = QRegularExpression(QStringLiteral("left:([-\\d.]+)px")).match(place).captured(1).toDouble();
        box.width = QRegularExpression(QStringLiteral("width:([\\d.]+)px")).match(place).captured(1).toDouble();
        while (!(xml.isEndElement() && xml.name() == u"div") && !xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"span") {
                const QString scale = xml.attributes().value(QStringLiteral("style")).toString();
                box.narrowing = QRegularExpression(QStringLiteral("scaleX\\(([\\d.]+)\\)")).match(scale).captured(1).toDouble();
            } else if (xml.isCharacters()) {
                box.text += xml.text();
            }
        }
        boxes << box;
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));

    const QList<ReportText> texts = document.pages[0].texts();
    QCOMPARE(boxes.size(), texts.size());
    int narrowed = 0, marked = 0, elided = 0;
    for (int i = 0; i < boxes.size(); ++i) {
        const Box &box = boxes[i];
        const QString value = texts[i].text;
        const QString rule = QLatin1Char('.') + box.style;
        if (value.isEmpty() || cssValue(rule, QStringLiteral("white-space")) != u"pre")
            continue;   // texts that wrap (the title) and empty cells
        const QString where = QStringLiteral("%1 shown as \"%2\" (title \"%3\")").arg(value, box.text, box.title);
        if (box.left >= pageWidth)
            continue;   // a column wholly beyond the paper runs off it
        QVERIFY2(box.left + box.width <= pageWidth + 0.01, qPrintable(where + QStringLiteral(" runs past the paper")));

        QFont font;
        font.setFamilies(cssValue(rule, QStringLiteral("font-family")).remove(u'"').split(u','));
        const double pixels = cssValue(rule, QStringLiteral("font-size")).chopped(2).toDouble() * 96 / 72;
        font.setPixelSize(qRound(pixels * 100));   // measured large, so no rounding to whole pixels shows
        const double textWidth = QFontMetricsF(font).horizontalAdvance(box.text) / 100 * box.narrowing;
        const bool framed = !cssValue(rule, QStringLiteral("border")).isEmpty();
        const double padding = framed ? cssValue(rule, QStringLiteral("padding")).section(u' ', 1).chopped(2).toDouble() + 1 : boxPadding;
        QVERIFY2(textWidth <= box.width - 2 * padding + 0.05,
                 qPrintable(where + QStringLiteral(": %1 px in a box of %2").arg(textWidth).arg(box.width - 2 * padding)));

        const QString line = onOneLine(value);
        if (box.text == line && box.narrowing == 1 && line == value) {
            QVERIFY2(box.title.isEmpty(), qPrintable(where));
            continue;
        }
        QCOMPARE(box.title, value);
        if (box.text == line) {
            narrowed += box.narrowing < 1;
        } else if (box.text.count(u'#') == box.text.size()) {
            bool number = false;
            value.toDouble(&number);
            QVERIFY2(number, qPrintable(where));   // the price column's, the house number column's and their sums
            ++marked;
        } else {
            QVERIFY2(box.text.endsWith(u'…') && line.startsWith(box.text.chopped(1)), qPrintable(where));
            ++elided;
        }
    }
    QVERIFY2(narrowed > 0 && marked > 0 && elided > 0, qPrintable(QStringLiteral("%1 %2 %3").arg(narrowed).arg(marked).arg(elided)));
    // A telephone is a text of digits: elided, never marked as a figure.
    for (int i = 0; i < boxes.size(); ++i) {
        if (texts[i].text == u"00861013912345678")
            QVERIFY2(boxes[i].text.endsWith(u'…'), qPrintable(boxes[i].text));
    }
}

void TestReport::rtfExportIsReadByUnrtf()
{
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("unrtf")).isEmpty(), "unrtf (Debian package unrtf) reads the RTF back");
    QTemporaryDir dir;
    FakeTableSource source = FakeTableSource::houses(60);
    source.rows[0][2] = QStringLiteral("{路}\\5");
    const ReportDocument document = buildListReport(source, {QStringLiteral("列表"), {}, PrintDate});
    const QString path = saveReportAs(document, 5, dir.filePath(QStringLiteral("list")));
    // unrtf's text output has no Chinese; its HTML output carries the characters as entities.
    const QString html = run(QStringLiteral("unrtf"), {QStringLiteral("--html"), path});
    QVERIFY2(!html.startsWith(QStringLiteral("<failed")), qPrintable(html));
    const QString text = QTextDocumentFragment::fromHtml(html).toPlainText();
    for (const QString &expected : {QStringLiteral("{路}\\5"), QStringLiteral("幸福路2号2单元"), QStringLiteral("共60条")})
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" missing in\n") + text.left(3000)));
    // One flowing table: the column titles once, the page footer in the document's own (which unrtf leaves out).
    QCOMPARE(text.count(QStringLiteral("房号")), 1);
    QCOMPARE(text.count(QStringLiteral("第")), 0);
}

void TestReport::imageExportWritesEveryPage_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("bmp") << 6 << "bmp" << QByteArray("bmp");
    QTest::newRow("jpeg") << 7 << "jpg" << QByteArray("jpeg");
    QTest::newRow("tiff") << 8 << "tif" << QByteArray("tiff");
}

void TestReport::imageExportWritesEveryPage()
{
    QFETCH(int, type);
    QFETCH(QString, extension);
    QFETCH(QByteArray, format);
    QVERIFY2(QImageReader::supportedImageFormats().contains(format),
             "TIFF needs the Qt image format plugins (Debian package qt6-image-formats-plugins)");
    QTemporaryDir dir;
    const ReportDocument document = houseReport(100);
    const QString path = saveReportAs(document, type, dir.filePath(QStringLiteral("list")));
    QCOMPARE(path, dir.filePath(QStringLiteral("list.") + extension));
    QCOMPARE(int(QDir(dir.path()).entryList(QDir::Files).size()), document.pageCount());
    for (int page = 0; page < document.pageCount(); ++page) {
        QImageReader reader(reportPageImagePath(path, page));
        QCOMPARE(reader.format(), format);
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(image.size(), document.pageSize.toSize());
        // The lister line of the page footer is printed.
        const ReportText lister = textsOf(document, page, QStringLiteral("制表人:")).first();
        QVERIFY(darkPixelIn(image, lister.rect.toRect()));
    }
    QCOMPARE(reportPageImagePath(path, 2), dir.filePath(QStringLiteral("list_3.") + extension));
}

void TestReport::saveAddsTheExtension_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");
    QTest::newRow("own format") << 0 << "r" << "r.djr";
    QTest::newRow("pdf kept") << 1 << "r.PDF" << "r.PDF";
    QTest::newRow("other extension") << 2 << "r.csv" << "r.csv.txt";
    QTest::newRow("no dot") << 2 << "rtxt" << "rtxt.txt";
    QTest::newRow("html long form") << 4 << "r.html" << "r.html";
    QTest::newRow("jpeg long form") << 7 << "r.jpeg" << "r.jpeg";
    QTest::newRow("excel") << 9 << "r" << "r.xls";
    QTest::newRow("html tables long form") << 10 << "r.html" << "r.html";
    QTest::newRow("framed rtf") << 11 << "r.doc" << "r.doc.rtf";
}

void TestReport::saveAddsTheExtension()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(QString, written);
    QTemporaryDir dir;
    const QString path = saveReportAs(houseReport(2), type, dir.filePath(name));
    QCOMPARE(path, dir.filePath(written));
    QVERIFY(QFile::exists(path));
}

void TestReport::pageImagesShowFramesAndFooter()
{
    const ReportDocument document = houseReport(100);
    const int last = document.pageCount() - 1;
    for (int page : {0, last}) {
        const QImage image = reportPageImage(document, page, 2.0);
        if (!qEnvironmentVariableIsEmpty("DAIJI_SHOT_DIR"))
            image.save(QStringLiteral("%1/report-page-%2.png").arg(qEnvironmentVariable("DAIJI_SHOT_DIR")).arg(page + 1));
        const QList<Line> lines = framedLines(document, page);
        for (const Line &line : lines) {
            for (const ReportText &cell : line.texts) {
                // The left frame line of each cell, half-way down.
                const QPoint onFrame = (QPointF(cell.rect.left(), cell.rect.center().y()) * 2).toPoint();
                QVERIFY(darkPixelIn(image, QRect(onFrame - QPoint(1, 0), QSize(3, 1))));
            }
        }
        // Between the framed lines and the page footer the paper is blank.
        const double below = lines.last().top + 20;
        const double footer = textsOf(document, page, QStringLiteral("制表人:")).first().rect.top();
        if (footer - below > 4)
            QVERIFY(!darkPixelIn(image, QRectF(QPointF(0, below + 2) * 2, QPointF(document.pageSize.width(), footer - 1) * 2).toRect()));
        const ReportText number = textsOf(document, page, pageText(page + 1, last + 1)).first();
        QVERIFY(darkPixelIn(image, QRectF(number.rect.topLeft() * 2, number.rect.size() * 2).toRect()));
    }
}

// The grid draws a value holding a line break on its one line; so do the
// preview, the PDF and the printout (one painter). The data files keep the
// line break (tst_listreport).
void TestReport::lineBreakInACellIsDrawnOnOneLine()
{
    FakeTableSource broken = FakeTableSource::houses(3);
    FakeTableSource blank = broken;
    broken.rows[1][2] = QStringLiteral("幸福路\n2号\r\n3单元");
    blank.rows[1][2] = QStringLiteral("幸福路 2号 3单元");
    const ReportDocument withBreak = buildListReport(broken, {QStringLiteral("列表"), {}, PrintDate});
    const ReportDocument withBlank = buildListReport(blank, {QStringLiteral("列表"), {}, PrintDate});
    QVERIFY(reportPageImage(withBreak, 0, 2.0) == reportPageImage(withBlank, 0, 2.0));
}

void TestReport::titleAndPageNumberAreCentredOnThePaperUsed_data()
{
    QTest::addColumn<QSizeF>("paperMm");
    QTest::addColumn<QMarginsF>("unprintableMm");
    QTest::newRow("A4 portrait") << QSizeF(210.2, 297) << QMarginsF();
    QTest::newRow("A4 landscape") << QSizeF(297, 210) << QMarginsF(5, 4, 3, 6);
    QTest::newRow("A3 landscape") << QSizeF(420, 297) << QMarginsF(4, 4, 4, 4);
}

void TestReport::titleAndPageNumberAreCentredOnThePaperUsed()
{
    QFETCH(QSizeF, paperMm);
    QFETCH(QMarginsF, unprintableMm);
    const ReportDocument document = houseReport(120, {paperMm, unprintableMm});
    // The report's left margin of 10 units lies inside the printable area; its right one is 0.
    const double usedLeft = unprintableMm.left() * 3.6 + 10;
    const double usedRight = (paperMm.width() - unprintableMm.right()) * 3.6;
    const double centre = (usedLeft + usedRight) / 2;
    const ReportText title = textsOf(document, 0, QStringLiteral("出租房源列表")).first();
    QVERIFY2(near(title.rect.center().x(), centre), qPrintable(QStringLiteral("%1 vs %2").arg(title.rect.center().x()).arg(centre)));
    QCOMPARE(title.rect.width(), 688.0);
    for (int page = 0; page < document.pageCount(); ++page) {
        const ReportText number = textsOf(document, page, pageText(page + 1, document.pageCount())).first();
        QVERIFY(near(number.rect.center().x(), centre));
    }
}

void TestReport::previewOffersEveryFileType()
{
    QCOMPARE(reportFileFilters(),
             (QStringList{"报表文件 (*.djr)", "PDF 文件 (*.pdf)", "文本文件 (*.txt)", "CSV 文件 (*.csv)", "HTML 文件 (*.htm)",
                          "RTF 文件 (*.rtf)", "BMP 图像 (*.bmp)", "JPEG 图像 (*.jpg)", "TIFF 图像 (*.tif)",
                          "Excel 文档 (*.xls)", "HTML 表格文件 (*.htm)", "高级 RTF 文件 (*.rtf)"}));
}

// The lines of the report, row by row as the CSV export has them, in a workbook xlrd reads.
void TestReport::xlsExportIsReadByXlrd()
{
    QTemporaryDir dir;
    const ReportDocument document = houseReport(70);
    const QString path = saveReportAs(document, 9, dir.filePath(QStringLiteral("list")));
    QCOMPARE(path, dir.filePath(QStringLiteral("list.xls")));
    // The Debian python3-xlrd is installed for the system's own Python.
    const QString json = run(QStringLiteral("/usr/bin/python3"),
                             {QStringLiteral("-c"), QStringLiteral("import sys, json, xlrd\n"
                                                                   "sheet = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                                                                   "print(json.dumps([[str(c.value) for c in sheet.row(r)] for r in range(sheet.nrows)]))"),
                              path});
    QVERIFY2(!json.startsWith(QStringLiteral("<failed")), qPrintable(json));
    QList<QStringList> rows;
    for (const QJsonValue &row : QJsonDocument::fromJson(json.toUtf8()).array()) {
        QStringList cells;
        for (const QJsonValue &cell : row.toArray())
            cells << cell.toString();
        while (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
        rows << cells;
    }
    int lines = 0;
    for (int page = 0; page < document.pageCount(); ++page) {
        QSet<double> tops;
        for (const ReportText &text : document.pages[size_t(page)].texts())
            tops.insert(text.rect.top());
        lines += int(tops.size());
    }
    QCOMPARE(rows.size(), lines);
    QCOMPARE(rows.first(), QStringList{QStringLiteral("出租房源列表")});
    QCOMPARE(rows.value(1), QStringList{QStringLiteral("制表日期：2024-05-06")});
    const FakeTableSource source = FakeTableSource::houses(70);
    QVERIFY(rows.contains(source.rows[0]));
    QVERIFY(rows.contains(source.rows[69]));
    QVERIFY(rows.contains(QStringList{QStringLiteral("共70条"), {}, {}, QStringLiteral("合计"), QStringLiteral("105000")}));
    QVERIFY(rows.contains(QStringList{QStringLiteral("【岱霁房屋中介软件】"), pageText(2, 2)}));
}

void TestReport::htmlTablesExportIsWellFormed()
{
    QTemporaryDir dir;
    FakeTableSource source = FakeTableSource::houses(70);
    source.rows[0][2] = QStringLiteral("<b>&amp; \"路\"</b>");
    const ReportDocument document = buildListReport(source, {QStringLiteral("列表"), {}, PrintDate});
    const QString path = saveReportAs(document, 10, dir.filePath(QStringLiteral("list")));
    QCOMPARE(path, dir.filePath(QStringLiteral("list.htm")));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    int pages = 0;
    QStringList texts;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"div" && xml.attributes().value(QStringLiteral("class")) == u"page")
            ++pages;
        else if (xml.isStartElement() && xml.name() == u"td" && xml.attributes().hasAttribute(QStringLiteral("class")))
            texts << xml.readElementText();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(pages, document.pageCount());
    // Line by line from the top, each left to right.
    QStringList expected;
    for (const ReportPage &page : document.pages) {
        QList<ReportText> ordered = page.texts();
        std::stable_sort(ordered.begin(), ordered.end(), [](const ReportText &a, const ReportText &b) {
            return a.rect.top() != b.rect.top() ? a.rect.top() < b.rect.top() : a.rect.left() < b.rect.left();
        });
        for (const ReportText &text : ordered)
            expected << text.text;
    }
    QCOMPARE(texts, expected);
}

namespace {

// The HTML table file of `document` as Chromium prints it, column by column:
// the columns as wide as the layout's (each heading at the middle of its
// column, whatever the browser's scale), every word inside the column whose
// printed edges hold it, each column read as lines from the top, page by page,
// each line its words left to right. The title, date and page footer aside.
struct BrowserColumns
{
    QList<ReportText> headings;
    QList<QStringList> lines;   // of each column
    QList<PrintedWord> words;
    QString error;              // why the columns do not read as the layout has them
};

BrowserColumns browserColumns(const ReportDocument &document)
{
    BrowserColumns result;
    QTemporaryDir dir;
    result.words = browserWords(saveReportAs(document, 10, dir.filePath(QStringLiteral("list"))), &result.error);
    if (!result.error.isEmpty())
        return result;
    result.headings = framedLines(document, 0).first().texts;
    const QList<ReportText> &headings = result.headings;

    // The browser's scale and offset, from where it centres the headings.
    QList<QPointF> centres;   // layout x, printed x
    for (const PrintedWord &word : std::as_const(result.words))
        for (const ReportText &heading : headings)
            if (word.text == heading.text)
                centres << QPointF(heading.rect.center().x(), word.box.center().x());
    if (centres.size() < headings.size()) {
        result.error = QStringLiteral("the column titles are not read as words of their own");
        return result;
    }
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const QPointF &c : std::as_const(centres)) {
        sx += c.x(); sy += c.y(); sxx += c.x() * c.x(); sxy += c.x() * c.y();
    }
    const double n = centres.size();
    const double scale = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    const double offset = (sy - scale * sx) / n;
    const auto printedX = [&](double x) { return scale * x + offset; };
    for (const QPointF &c : std::as_const(centres)) {
        if (qAbs(printedX(c.x()) - c.y()) >= 2) {
            result.error = QStringLiteral("a heading at %1 where the layout's widths put it at %2").arg(c.y()).arg(printedX(c.x()));
            return result;
        }
    }

    QSet<QString> freeTexts;
    for (const ReportPage &page : document.pages)
        for (const ReportText &text : page.texts())
            if (!document.styles.at(text.style).framed)
                for (const QString &word : text.text.split(u' ', Qt::SkipEmptyParts))
                    freeTexts << word;
    constexpr double Slack = 1.5;   // glyph boxes, half a frame line
    QList<QList<PrintedWord>> inColumn(headings.size());
    for (const PrintedWord &word : std::as_const(result.words)) {
        if (freeTexts.contains(word.text))
            continue;
        qsizetype column = -1;
        for (qsizetype c = 0; c < headings.size(); ++c) {
            if (word.box.left() >= printedX(headings[c].rect.left()) - Slack
                && word.box.right() <= printedX(headings[c].rect.right()) + Slack)
                column = c;
        }
        if (column < 0) {
            result.error = QStringLiteral("\"%1\" on page %2 from %3 to %4 stands under no heading's column alone")
                               .arg(word.text).arg(word.page + 1).arg(word.box.left()).arg(word.box.right());
            return result;
        }
        inColumn[column] << word;
    }
    for (QList<PrintedWord> &column : inColumn) {
        std::sort(column.begin(), column.end(), [](const PrintedWord &a, const PrintedWord &b) {
            return a.page != b.page ? a.page < b.page : a.box.center().y() < b.box.center().y();
        });
        QStringList lines;
        for (qsizetype first = 0; first < column.size();) {
            qsizetype end = first + 1;
            while (end < column.size() && column[end].page == column[first].page
                   && column[end].box.center().y() - column[first].box.center().y() < 3)
                ++end;
            std::sort(column.begin() + first, column.begin() + end,
                      [](const PrintedWord &a, const PrintedWord &b) { return a.box.left() < b.box.left(); });
            QString line;
            for (qsizetype i = first; i < end; ++i)
                line += column[i].text;
            lines << line;
            first = end;
        }
        result.lines << lines;
    }
    return result;
}

// The texts of each heading's column in the layout, page by page from the
// top, the empty ones aside: its heading, values and footer.
QList<QStringList> layoutColumns(const ReportDocument &document, const QList<ReportText> &headings)
{
    QList<QStringList> columns(headings.size());
    for (int page = 0; page < document.pageCount(); ++page)
        for (const Line &line : framedLines(document, page))
            for (const ReportText &text : line.texts)
                for (qsizetype c = 0; c < headings.size(); ++c)
                    if (near(text.rect.left(), headings[c].rect.left()) && !text.text.isEmpty())
                        columns[c] << text.text;
    return columns;
}

} // namespace

// Chromium prints the HTML table file with every value under its own
// heading: every word of a value inside its heading's column (a value wider
// than it wrapped there, its row grown), the words of each column reading its
// values in order, none missing, none over another.
void TestReport::browserShowsEveryValueUnderItsHeading()
{
    const ReportDocument document = buildListReport(valuesToWrap(), {QStringLiteral("成交列表"), {}, PrintDate});
    QCOMPARE(document.pageCount(), 3);
    const BrowserColumns printed = browserColumns(document);
    QVERIFY2(printed.error.isEmpty(), qPrintable(printed.error));

    const QList<QStringList> columns = layoutColumns(document, printed.headings);
    for (qsizetype c = 0; c < printed.headings.size(); ++c) {
        // What the column reads, blanks aside.
        const QString expected = columns[c].join(QString()).remove(QRegularExpression(QStringLiteral("\\s")));
        const QString read = printed.lines[c].join(QString());
        qsizetype same = 0;
        while (same < read.size() && same < expected.size() && read[same] == expected[same])
            ++same;
        QVERIFY2(read == expected, qPrintable(QStringLiteral("column %1 reads \"…%2\" where it should read \"…%3\"")
                                                  .arg(printed.headings[c].text, read.mid(std::max(same - 20, qsizetype(0)), 60), expected.mid(std::max(same - 20, qsizetype(0)), 60))));
    }
    const QString overlap = overlappingWords(printed.words);
    QVERIFY2(overlap.isEmpty(), qPrintable(overlap));
}

// Chromium shows every value that the page narrows to fit its column on one
// line too, whole, under its heading, over none of its neighbours: telephone
// numbers in their usual column and figures in narrow ones.
void TestReport::browserKeepsAValueOfOneLineOnOneLine()
{
    using Kind = TableSource::CellKind;
    FakeTableSource source;
    source.columns = {{QStringLiteral("联系电话"), 80, {}},
                      {QStringLiteral("证件号"), 64, {}},
                      {QStringLiteral("差额"), 56, {}, Kind::Number}};
    for (int i = 0; i < 273; ++i)
        source.rows << QStringList{QStringLiteral("137000000%1").arg(i % 100, 2, 10, QLatin1Char('0')),
                                   QStringLiteral("99999999999"), QStringLiteral("-123456789")};
    const ReportDocument document = buildListReport(source, {QStringLiteral("联系人列表"), {}, PrintDate});
    // On the page each is whole on one line, narrowed.
    const QList<Line> lines = framedLines(document, 0);
    for (const ReportText &text : lines.at(1).texts) {
        const ReportStyle &style = document.styles.at(text.style);
        const ShownLine shown = ReportTextMeasure(style).shown(text.text, isReportFigure(text, style), text.rect.width());
        QCOMPARE(shown.text, text.text);
        QVERIFY(shown.narrowing < 1);
    }

    const BrowserColumns printed = browserColumns(document);
    QVERIFY2(printed.error.isEmpty(), qPrintable(printed.error));
    const QList<QStringList> columns = layoutColumns(document, printed.headings);
    for (qsizetype c = 0; c < printed.headings.size(); ++c) {
        const QStringList &read = printed.lines[c];
        for (qsizetype i = 0; i < std::max(read.size(), columns[c].size()); ++i)
            QVERIFY2(read.value(i) == columns[c].value(i),
                     qPrintable(QStringLiteral("line %1 of column %2 reads \"%3\" where it should read \"%4\"")
                                    .arg(i + 1).arg(printed.headings[c].text, read.value(i), columns[c].value(i))));
    }
    const QString overlap = overlappingWords(printed.words);
    QVERIFY2(overlap.isEmpty(), qPrintable(overlap));
}

void TestReport::framedRtfExportIsReadByUnrtf()
{
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("unrtf")).isEmpty(), "unrtf (Debian package unrtf) reads the RTF back");
    QTemporaryDir dir;
    FakeTableSource source = FakeTableSource::houses(60);
    source.rows[0][2] = QStringLiteral("{路}\\5");
    const ReportDocument document = buildListReport(source, {QStringLiteral("列表"), {}, PrintDate});
    const QString path = saveReportAs(document, 11, dir.filePath(QStringLiteral("list")));
    QCOMPARE(path, dir.filePath(QStringLiteral("list.rtf")));
    const QString html = run(QStringLiteral("unrtf"), {QStringLiteral("--html"), path});
    QVERIFY2(!html.startsWith(QStringLiteral("<failed")), qPrintable(html));
    const QString text = QTextDocumentFragment::fromHtml(html).toPlainText();
    for (const QString &expected : {QStringLiteral("{路}\\5"), QStringLiteral("幸福路2号2单元"), QStringLiteral("共60条"),
                                    QStringLiteral("【岱霁房屋中介软件】"), pageText(1, 2), pageText(2, 2)})
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" missing in\n") + text.left(3000)));
    QCOMPARE(text.count(QStringLiteral("第")), document.pageCount());
    // Every text object stands in a frame of its own at its place on the page.
    const QByteArray rtf = fileBytes(path);
    int objects = 0;
    for (const ReportPage &page : document.pages)
        objects += page.count();
    QCOMPARE(int(rtf.count("\\phpg\\posx")), objects);
}

void TestReport::wordProcessorShowsEveryValueWhole_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("RTF 文件") << 5;
}

// Both RTF file types, as rows of a test's data.
void bothRtfTypes()
{
    QTest::addColumn<int>("type");
    QTest::newRow("RTF 文件") << 5;
    QTest::newRow("高级 RTF 文件") << 11;
}

// A word processor shows every value of the flowing RTF whole: a figure on
// one line in its cell (in a smaller size where it is wider than the cell),
// both lines of a value holding a line break, rows at least as tall as designed.
void TestReport::wordProcessorShowsEveryValueWhole()
{
    QFETCH(int, type);
    FakeTableSource source = largeValues();
    source.columns[2].width = 80;   // room for its figures at the smallest readable size
    const ReportDocument document = buildListReport(source, {QStringLiteral("成交列表"), {}, PrintDate});
    QString error;
    const QList<PrintedWord> words = wordProcessorWordsOfSaved(document, type, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const auto wordsReading = [&](const QString &text) {
        QList<PrintedWord> found;
        for (const PrintedWord &word : words) {
            if (word.text == text)
                found << word;
        }
        return found;
    };
    QStringList read;
    for (const PrintedWord &word : words)
        read << word.text;

    // Each figure of the price column is one word no wider than its cell.
    const double cellWidth = source.columns[2].width;
    for (const QStringList &row : source.rows) {
        const QList<PrintedWord> figure = wordsReading(row[2]);
        QVERIFY2(figure.size() == 1, qPrintable(row[2] + QStringLiteral(" not whole in: ") + read.join(u' ')));
        QVERIFY2(figure[0].box.width() <= cellWidth, qPrintable(QStringLiteral("%1: %2").arg(row[2]).arg(figure[0].box.width())));
    }
    QCOMPARE(wordsReading(source.columns[2].footer).size(), 1);

    // Both lines of a value with a line break, one under the other.
    const QList<PrintedWord> first = wordsReading(QStringLiteral("第一行"));
    const QList<PrintedWord> second = wordsReading(QStringLiteral("第二行"));
    QVERIFY2(first.size() == 1 && second.size() == 1, qPrintable(read.join(u' ')));
    QVERIFY(second[0].box.top() >= first[0].box.bottom() - 1);

    // The second line is not covered by the row below: that row starts under it.
    const QList<PrintedWord> below = wordsReading(QStringLiteral("幸福路"));
    QVERIFY2(below.size() == 1 && below[0].box.top() >= second[0].box.bottom() - 1,
             qPrintable(QStringLiteral("幸福路 at %1, 第二行 ends at %2").arg(below[0].box.top()).arg(second[0].box.bottom())));

    // Rows at least as tall as designed: each row's house number a row's height below the last.
    for (int row = 1; row < source.rows.size(); ++row) {
        const double above = wordsReading(source.rows[row - 1][0]).value(0).box.top();
        const double top = wordsReading(source.rows[row][0]).value(0).box.top();
        QVERIFY2(top - above >= 20 - 1, qPrintable(QStringLiteral("%1 %2 below the row above").arg(source.rows[row][0]).arg(top - above)));
    }
}

void TestReport::pageEdgeEndsTheColumnItCrosses()
{
    const ReportDocument document = pageEdgeList();
    const double edge = document.pageSize.width();

    // Drawn for the preview and the images: no text of the crossed column runs past the paper.
    TextRecorder recorder((document.pageSize * 2).toSize());
    {
        QPainter painter(&recorder);
        drawReportPage(painter, document, 0, 2.0);
    }
    const ReportText house = textsOf(document, 0, QStringLiteral("123456789")).value(0);
    QVERIFY(house.rect.left() < edge && house.rect.right() > edge);
    int inCrossedColumn = 0;
    for (const PaintedText &painted : std::as_const(recorder.texts)) {
        if (painted.onDevice.left() >= edge * 2)
            continue;   // a column wholly beyond the paper runs off it
        QVERIFY2(painted.onDevice.right() <= edge * 2 + 0.5, qPrintable(painted.text + QStringLiteral(" runs past the paper")));
        inCrossedColumn += painted.onDevice.left() >= house.rect.left() * 2;
    }
    QCOMPARE(inCrossedColumn, 5);   // its title, its three numbers and its footer's sum

    // Printed, read back by poppler: every figure whole, on the paper, in its cell.
    const QList<PrintedWord> words = printedWords(document);
    QVERIFY2(!words.isEmpty(), "pdftotext (poppler-utils) reads the printed list");
    const QString misprinted = misprintedFigure(document, words);
    QVERIFY2(misprinted.isEmpty(), qPrintable(misprinted));
}

void TestReport::wordProcessorCutsNoFigureAtThePageEdge_data()
{
    bothRtfTypes();
}

// The paper's right edge crosses a column of figures: a word processor shows
// each of them whole on the paper (set small enough to fit what is left of the
// cell) or marked as the page marks it, never the part of it left of the edge.
void TestReport::wordProcessorCutsNoFigureAtThePageEdge()
{
    QFETCH(int, type);
    const ReportDocument document = pageEdgeList();
    QString error;
    const QList<PrintedWord> words = wordProcessorWordsOfSaved(document, type, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    // The words in the crossed column, the one at the page edge.
    const double crossedLeft = textsOf(document, 0, QStringLiteral("123456789")).value(0).rect.left();
    QVERIFY(crossedLeft < document.pageSize.width());
    QStringList onPaper;
    for (const PrintedWord &word : words) {
        const bool marked = word.text.count(u'#') == word.text.size();
        if (word.page != 0 || word.box.left() < crossedLeft - 1 || !(isFigureWord(word.text) || marked))
            continue;
        QVERIFY2(marked || !textsOf(document, 0, word.text).isEmpty(), qPrintable(word.text + QStringLiteral(" is no value of the list")));
        QVERIFY2(word.box.right() <= document.pageSize.width() + 1, qPrintable(word.text + QStringLiteral(" runs past the paper")));
        onPaper << word.text;
    }
    QVERIFY2(onPaper.contains(QStringLiteral("12345")) && onPaper.contains(QStringLiteral("1000")), qPrintable(onPaper.join(u' ')));
    QVERIFY2(onPaper.size() >= 4, qPrintable(onPaper.join(u' ')));   // its three rows and the footer's sum
}

void TestReport::wordProcessorDrawsNoValueOverAnother_data()
{
    bothRtfTypes();
}

// A column wholly beyond the paper lands on no other value in a word
// processor: both RTF files leave it off, as the page does. The page
// footer's texts keep their own lines on the report's page. Every word on
// the paper stands in its own cell.
void TestReport::wordProcessorDrawsNoValueOverAnother()
{
    QFETCH(int, type);
    const ReportDocument document = pageEdgeList();
    QString error;
    const QList<PrintedWord> words = wordProcessorWordsOfSaved(document, type, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    const QString overlap = overlappingWords(words);
    QVERIFY2(overlap.isEmpty(), qPrintable(overlap));
    const QString stray = strayWord(document, words);
    QVERIFY2(stray.isEmpty(), qPrintable(stray));
    QStringList read;
    for (const PrintedWord &word : words) {
        read << word.text;
        // The rows' growth is taken up above the page footer, which stays on its page.
        QVERIFY2(word.page < document.pageCount(), qPrintable(word.text + QStringLiteral(" printed on a page of its own")));
    }
    const QStringList wholeWords{QStringLiteral("A-1"), QStringLiteral("4502124700"), QStringLiteral("幸福路"),
                                 QStringLiteral("制表人:"), QStringLiteral("【岱霁房屋中介软件】")};
    for (const QString &word : wholeWords)
        QVERIFY2(read.contains(word), qPrintable(word + QStringLiteral(" not whole in: ") + read.join(u' ')));
}

// A table pasted from the RTF into a spreadsheet has a column for each of the
// list's, the one the paper's edge crosses too, and none empty between them.
void TestReport::rtfTableHasOneCellForEachColumn()
{
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("unrtf")).isEmpty(), "unrtf (Debian package unrtf) reads the RTF back");
    const FakeTableSource source = valuesAtThePageEdge();
    const ReportDocument document = buildListReport(source, {QStringLiteral("成交列表"), {}, PrintDate});
    QTemporaryDir dir;
    const QList<QStringList> rows = rtfTableRows(saveReportAs(document, 5, dir.filePath(QStringLiteral("list"))));
    QStringList expected;   // the columns on the paper: the last lies wholly beyond it
    for (const FakeTableSource::Column &column : source.columns.first(source.columns.size() - 1))
        expected << column.title;
    const auto header = std::find_if(rows.begin(), rows.end(), [](const QStringList &cells) { return cells.value(0) == QStringLiteral("房号"); });
    QVERIFY2(header != rows.end(), "no column titles in the RTF table");
    QCOMPARE(*header, expected);
    for (const QStringList &values : source.rows) {
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const QStringList &cells) { return cells.value(0) == values[0]; });
        QVERIFY2(row != rows.end(), qPrintable(values[0]));
        QCOMPARE(row->size(), expected.size());
        QCOMPARE(row->value(4), values[4]);
    }
}

void TestReport::wordProcessorKeepsAWordOnOneLine_data()
{
    wordProcessorShowsEveryValueWhole_data();
}

// A word processor breaks a value without a blank anywhere once it is wider
// than its cell, and each piece would read as a value of its own: a telephone,
// a date or a code is set small enough to stay one word in its cell. Chinese
// text and text with blanks wrap in their designed size.
void TestReport::wordProcessorKeepsAWordOnOneLine()
{
    QFETCH(int, type);
    FakeTableSource source;
    // Each word is wider than its cell, but fits it at 6 points or more.
    source.columns = {{QStringLiteral("电话"), 70, {}}, {QStringLiteral("日期"), 60, {}, TableSource::CellKind::Date},
                      {QStringLiteral("编号"), 56, {}}, {QStringLiteral("地址"), 46, {}}, {QStringLiteral("备注"), 46, {}}};
    source.rows = {{"13800001111", "2026-12-01", "HX-2024/07", QStringLiteral("幸福路幸福路幸福路"), "Room 12 B"}};
    constexpr int OneWordColumns = 3;   // the first ones; the others wrap
    const ReportDocument document = buildListReport(source, {QStringLiteral("列表"), {}, PrintDate});
    QString error;
    const QList<PrintedWord> words = wordProcessorWordsOfSaved(document, type, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QStringList read;
    for (const PrintedWord &word : words)
        read << word.text;

    const auto wordReading = [&](const QString &text) {
        const auto found = std::find_if(words.begin(), words.end(), [&](const PrintedWord &word) { return word.text == text; });
        return found == words.end() ? PrintedWord{} : *found;
    };
    for (int column = 0; column < source.columns.size(); ++column) {
        // The words in the cell under the column's title; the row below the titles may have grown.
        const QString value = source.rows[0][column];
        const PrintedWord title = wordReading(source.columns[column].title);
        QVERIFY2(!title.text.isEmpty(), qPrintable(source.columns[column].title + QStringLiteral(" missing in: ") + read.join(u' ')));
        const ReportText cell = textsOf(document, 0, value).value(0);
        QList<PrintedWord> inCell;
        for (const PrintedWord &word : words) {
            if (word.box.center().x() > cell.rect.left() && word.box.center().x() < cell.rect.right()
                && word.box.top() > title.box.bottom() - 1 && word.box.top() < title.box.bottom() + 60)
                inCell << word;
        }
        QVERIFY2(!inCell.isEmpty(), qPrintable(value + QStringLiteral(" missing in: ") + read.join(u' ')));
        if (column < OneWordColumns) {
            QVERIFY2(inCell.size() == 1 && inCell[0].text == value, qPrintable(value + QStringLiteral(" not whole in: ") + read.join(u' ')));
            QVERIFY2(inCell[0].box.left() >= cell.rect.left() - 1 && inCell[0].box.right() <= cell.rect.right() + 1,
                     qPrintable(QStringLiteral("%1 runs out of its cell").arg(value)));
        } else {
            // Wrapped, on more than one line, in the size of the column titles.
            QSet<int> lines;
            for (const PrintedWord &word : std::as_const(inCell)) {
                lines << int(std::lround(word.box.top()));
                QVERIFY2(word.box.height() >= title.box.height() - 0.5, qPrintable(word.text + QStringLiteral(" set smaller")));
            }
            QVERIFY2(lines.size() > 1, qPrintable(value + QStringLiteral(" not wrapped")));
        }
    }
}

// A text wider than its cell is never cut on paper: it is narrowed to fit
// while it stays readable, else a figure is marked "###" and another text ends
// with an elision mark. The data cell and the footer cell alike.
void TestReport::paperNeverShowsACutText_data()
{
    using Kind = TableSource::CellKind;
    QTest::addColumn<Kind>("kind");     // the column's
    QTest::addColumn<QString>("text");  // its cell's and its footer's
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("shown"); // whole, marked or elided
    QTest::newRow("figure that fits") << Kind::Number << "4500000000" << 100 << "whole";
    QTest::newRow("figure a little too wide") << Kind::Number << "4500000000" << 60 << "whole";
    QTest::newRow("figure far too wide") << Kind::Number << "2997153851193.03" << 50 << "marked";
    QTest::newRow("signed figure with separators") << Kind::Number << "-12,345.5" << 30 << "marked";
    QTest::newRow("telephone in a text column") << Kind::Text << "00861013912345678" << 60 << "elided";
    QTest::newRow("text a little too wide") << Kind::Text << "共100条" << 50 << "whole";
    QTest::newRow("text far too wide") << Kind::Text << "幸福路幸福路幸福路幸福路" << 60 << "elided";
    QTest::newRow("date") << Kind::Date << "2024-03-01" << 40 << "elided";
}

void TestReport::paperNeverShowsACutText()
{
    QFETCH(TableSource::CellKind, kind);
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, shown);
    FakeTableSource source;
    source.columns = {{QStringLiteral("值"), width, text, kind}};
    source.rows = {{text}};
    const ReportDocument document = buildListReport(source, {QStringLiteral("列表"), {}, PrintDate});

    TextRecorder recorder((document.pageSize * 2).toSize());
    {
        QPainter painter(&recorder);
        drawReportPage(painter, document, 0, 2.0);
    }
    QStringList inCells;
    for (const PaintedText &painted : std::as_const(recorder.texts)) {
        QVERIFY2(!painted.isCut(), qPrintable(painted.text));
        if (painted.text == text || painted.text.contains(u'#') || painted.text.endsWith(u'…'))
            inCells << painted.text;
    }
    QCOMPARE(inCells.size(), 2);
    for (const QString &painted : std::as_const(inCells)) {
        if (shown == QStringLiteral("whole"))
            QCOMPARE(painted, text);
        else if (shown == QStringLiteral("marked"))
            QVERIFY2(painted.count(u'#') == painted.size(), qPrintable(painted));
        else
            QVERIFY2(painted.size() > 1 && text.startsWith(painted.chopped(1)), qPrintable(painted));
    }

    const QList<PrintedWord> words = printedWords(document);
    QVERIFY2(!words.isEmpty(), "pdftotext (poppler-utils) reads the printed list");
    const QString misprinted = misprintedFigure(document, words);
    QVERIFY2(misprinted.isEmpty(), qPrintable(misprinted));
}

void TestReport::framedRtfKeepsEveryRowInItsPlace_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("one page") << 30;
    QTest::newRow("three pages") << 120;
}

// The advanced RTF is the page as a word processor can hold it: a frame
// cannot flow onto the next page, so every frame stands where the page
// draws its text, of its size, inside the paper, and nothing grows. Each
// row keeps its place however long its values, no word lies over another,
// and the word processor makes as many pages as the report has.
void TestReport::framedRtfKeepsEveryRowInItsPlace()
{
    QFETCH(int, rows);
    const FakeTableSource source = grownRows(rows);
    const ReportDocument document = buildListReport(source, {QStringLiteral("出租房源列表"), {}, PrintDate});
    QTemporaryDir dir;
    const QString path = saveReportAs(document, 11, dir.filePath(QStringLiteral("list")));

    const QByteArray rtf = fileBytes(path);
    static const QRegularExpression paperSize(QStringLiteral("\\\\paperw(\\d+)\\\\paperh(\\d+)"));
    static const QRegularExpression frame(QStringLiteral("\\\\posx(\\d+)\\\\pvpg\\\\posy(\\d+)\\\\absw(\\d+)\\\\absh-?(\\d+)"));
    const QRegularExpressionMatch paper = paperSize.match(QString::fromLatin1(rtf));
    QVERIFY(paper.hasMatch());
    int frames = 0;
    for (const QRegularExpressionMatch &m : frame.globalMatch(QString::fromLatin1(rtf))) {
        QVERIFY2(m.captured(1).toInt() + m.captured(3).toInt() <= paper.captured(1).toInt()
                     && m.captured(2).toInt() + m.captured(4).toInt() <= paper.captured(2).toInt(),
                 qPrintable(m.captured(0) + QStringLiteral(" lies outside the paper")));
        ++frames;
    }
    QVERIFY(frames > rows * 4);

    QString error;
    const QList<PrintedWord> words = wordProcessorWords(path, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(pagesOf(words), document.pageCount());
    const QString overlap = overlappingWords(words);
    QVERIFY2(overlap.isEmpty(), qPrintable(overlap));
    // Each house number in its own cell, on its own page.
    int found = 0;
    for (int page = 0; page < document.pageCount(); ++page) {
        for (const ReportText &cell : document.pages.at(size_t(page)).texts()) {
            if (!cell.text.startsWith(QStringLiteral("5000")) && !cell.text.startsWith(QStringLiteral("5001")))
                continue;
            const bool inPlace = std::any_of(words.begin(), words.end(), [&](const PrintedWord &word) {
                return word.page == page && word.text == cell.text && cell.rect.adjusted(-1, -1, 1, 1).contains(word.box);
            });
            QVERIFY2(inPlace, qPrintable(cell.text + QStringLiteral(" not in its cell on page %1").arg(page + 1)));
            ++found;
        }
    }
    QCOMPARE(found, rows);
    for (int page = 0; page < document.pageCount(); ++page)
        QVERIFY2(pageWords(words, page).contains(pageText(page + 1, document.pageCount())), qPrintable(pageWords(words, page)));
}

// Each frame of the advanced RTF shows in a word processor exactly what the
// page shows at its place: narrowed as far as the page narrows, cut where
// it cuts, marked where it marks, however the text mixes Chinese with
// digits and Latin letters, and nothing falls onto the row below.
void TestReport::framedRtfShowsWhatThePageShows()
{
    const ReportDocument document = buildListReport(mixedScripts(), {QStringLiteral("出售房源列表"), {}, PrintDate});
    const QList<PrintedWord> page = printedWords(document);
    QVERIFY2(!page.isEmpty(), "pdftotext (poppler-utils) reads the printed list");
    QString error;
    const QList<PrintedWord> file = wordProcessorWordsOfSaved(document, 11, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    // The page shows the cases it is meant to: whole though narrowed, and cut.
    QStringList onPage;
    for (const PrintedWord &word : page)
        onPage << word.text;
    for (const QString &shown : {QStringLiteral("城东新区3号楼1203室B座"), QStringLiteral("2梯4户"), QStringLiteral("0571-87654321"), QStringLiteral("8001"),
                                 QStringLiteral("99999.99"), QStringLiteral("房东住址")})
        QVERIFY2(onPage.contains(shown), qPrintable(shown + QStringLiteral(" not whole on the page: ") + onPage.filter(shown.left(2)).mid(0, 9).join(u' ')));
    for (const QString &cut : {QStringLiteral("138"), QStringLiteral("zhang")}) {
        QVERIFY2(std::any_of(onPage.begin(), onPage.end(), [&](const QString &word) { return word.startsWith(cut) && word.endsWith(u'…'); }),
                 qPrintable(cut + QStringLiteral(" not cut on the page: ") + onPage.filter(cut).mid(0, 9).join(u' ')));
    }

    const QStringList expected = wordsInEachObject(document, page);
    const QStringList read = wordsInEachObject(document, file);
    QCOMPARE(read.size(), expected.size());
    QStringList differing;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        if (read[i] != expected[i])
            differing << expected[i] + QStringLiteral(" reads ") + read[i].mid(read[i].indexOf(u'"'));
    }
    QVERIFY2(differing.isEmpty(), qPrintable(QStringLiteral("%1 of %2 objects differ from the page: ").arg(differing.size()).arg(expected.size())
                                             + differing.first(std::min<qsizetype>(differing.size(), 12)).join(u'\n')));
    const QString overlap = overlappingWords(file);
    QVERIFY2(overlap.isEmpty(), qPrintable(overlap));
}

void TestReport::flowingRtfNumbersEveryPageItMakes_data()
{
    framedRtfKeepsEveryRowInItsPlace_data();
}

// The plain RTF is a flowing document: the word processor lays out its own
// pages, as many as the grown rows take, repeats the column titles at the
// top of each and ends each with the page footer, its page number and the
// number of pages it made. The title, every row and the list's footer stand once.
void TestReport::flowingRtfNumbersEveryPageItMakes()
{
    QFETCH(int, rows);
    const FakeTableSource source = grownRows(rows);
    const ReportDocument document = buildListReport(source, {QStringLiteral("出租房源列表"), {}, PrintDate});
    QString error;
    const QList<PrintedWord> words = wordProcessorWordsOfSaved(document, 5, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const int pages = pagesOf(words);
    QVERIFY2(pages > document.pageCount(), "the grown rows take more pages than the report");
    for (int page = 0; page < pages; ++page) {
        const QString text = pageWords(words, page);
        QStringList expected{pageText(page + 1, pages), QStringLiteral("制表人:"), QStringLiteral("【岱霁房屋中介软件】")};
        for (const FakeTableSource::Column &column : source.columns)
            expected << column.title;
        for (const QString &word : std::as_const(expected))
            QVERIFY2(text.contains(word), qPrintable(QStringLiteral("page %1 lacks %2: %3").arg(page + 1).arg(word, text)));
        QCOMPARE(text.count(QStringLiteral("第")), 1);
    }
    const auto count = [&](const QString &text) {
        return std::count_if(words.begin(), words.end(), [&](const PrintedWord &word) { return word.text == text; });
    };
    QCOMPARE(count(QStringLiteral("出租房源列表")), 1);
    QString all;
    for (int page = 0; page < pages; ++page)
        all += pageWords(words, page);
    QCOMPARE(all.count(source.columns[0].footer), 1);
    QCOMPARE(count(source.columns[3].footer), 1);
    for (const QStringList &row : source.rows)
        QVERIFY2(count(row[0]) == 1, qPrintable(row[0]));
    const QString overlap = overlappingWords(words);
    QVERIFY2(overlap.isEmpty(), qPrintable(overlap));
}

void TestReport::flowingRtfLeavesOffColumnsBeyondThePaper_data()
{
    QTest::addColumn<bool>("abiWord");
    QTest::newRow("LibreOffice Writer") << false;
    QTest::newRow("AbiWord") << true;
}

// A column wholly beyond the paper is left off the plain RTF, as the page
// leaves it off, whichever word processor lays out the table; the column
// the edge crosses ends at the edge.
void TestReport::flowingRtfLeavesOffColumnsBeyondThePaper()
{
    QFETCH(bool, abiWord);
    const ReportDocument document = pageEdgeList();
    QTemporaryDir dir;
    QString error;
    const QList<PrintedWord> words = abiWord ? abiWordWords(saveReportAs(document, 5, dir.filePath(QStringLiteral("list"))), &error)
                                             : wordProcessorWordsOfSaved(document, 5, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QStringList read;
    for (const PrintedWord &word : words) {
        read << word.text;
        QVERIFY2(word.box.right() <= document.pageSize.width() + 1, qPrintable(word.text + QStringLiteral(" runs past the paper")));
        for (const QString &beyond : {QStringLiteral("费用"), QStringLiteral("450"), QStringLiteral("1350")})
            QVERIFY2(word.text != beyond, qPrintable(word.text + QStringLiteral(" of a column beyond the paper is shown")));
    }
    QVERIFY2(read.contains(QStringLiteral("地址")), qPrintable(read.join(u' ')));
    const QString stray = strayWord(document, words);
    QVERIFY2(stray.isEmpty(), qPrintable(stray));
}

// A word too wide for its cell is set smaller only down to 6 pt, so that it
// stays readable on paper: a longer one wraps between its characters, a
// figure shows as the page shows it.
void TestReport::flowingRtfSetsNothingTooSmall()
{
    FakeTableSource source;
    const QString url = QStringLiteral("http://www.example.com/listing/2024/house-000123456789?ref=ab");
    source.columns = {{QStringLiteral("网址"), 60, {}}, {QStringLiteral("电子邮件"), 50, {}},
                      {QStringLiteral("编号"), 40, {}}, {QStringLiteral("金额"), 40, {}, TableSource::CellKind::Number},
                      {QStringLiteral("电话"), 60, {}}};
    source.rows = {{url, QStringLiteral("zhangwei.agent@example.com"), QStringLiteral("HX-2024/07-000123"),
                    QStringLiteral("899999999999.99"), QStringLiteral("13800001111")}};
    const ReportDocument document = buildListReport(source, {QStringLiteral("列表"), {}, PrintDate});
    QString error;
    const QList<PrintedWord> words = wordProcessorWordsOfSaved(document, 5, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const auto wordReading = [&](const QString &text) {
        const auto found = std::find_if(words.begin(), words.end(), [&](const PrintedWord &word) { return word.text == text; });
        return found == words.end() ? PrintedWord{} : *found;
    };
    constexpr double SmallestPoints = 6;
    const double smallest = wordReading(QStringLiteral("网址")).box.height() * SmallestPoints / 10 * 0.95;
    QVERIFY(smallest > 0);
    const double titlesBottom = wordReading(QStringLiteral("网址")).box.bottom();
    for (int column = 0; column < source.columns.size(); ++column) {
        const ReportText cell = textsOf(document, 0, source.rows[0][column]).value(0);
        QString inCell;
        for (const PrintedWord &word : words) {
            if (word.box.center().x() <= cell.rect.left() || word.box.center().x() >= cell.rect.right()
                || word.box.top() < titlesBottom || word.box.top() > titlesBottom + 200)
                continue;
            QVERIFY2(word.box.height() >= smallest, qPrintable(QStringLiteral("%1 set at %2 units high").arg(word.text).arg(word.box.height())));
            inCell += word.text;
        }
        if (column == 3)   // marked as on the page, never a part of the figure
            QVERIFY2(!inCell.isEmpty() && inCell.count(u'#') == inCell.size(), qPrintable(inCell));
        else
            QCOMPARE(inCell, source.rows[0][column]);
    }
}

// A code, a telephone, a date or a figure too wide for its cell even at
// 6 pt, which the page shows narrowed: a word processor shows it narrowed
// too, in its designed size, whole on one line in its cell, neither broken
// between its characters nor marked.
void TestReport::flowingRtfNarrowsAWordAsThePageDoes()
{
    using Kind = TableSource::CellKind;
    FakeTableSource source;
    source.columns = {{QStringLiteral("编号"), 53, {}}, {QStringLiteral("电话"), 65, {}},
                      {QStringLiteral("日期"), 48, {}, Kind::Date}, {QStringLiteral("总价"), 40, {}, Kind::Number}};
    source.rows = {{"0000000017", "0755-88889999", "2026-05-17", "99999.99"}};
    const ReportDocument document = buildListReport(source, {QStringLiteral("列表"), {}, PrintDate});
    QString error;
    const QList<PrintedWord> words = wordProcessorWordsOfSaved(document, 5, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QStringList read;
    for (const PrintedWord &word : words)
        read << word.text;
    const auto wordReading = [&](const QString &text) {
        const auto found = std::find_if(words.begin(), words.end(), [&](const PrintedWord &word) { return word.text == text; });
        return found == words.end() ? PrintedWord{} : *found;
    };
    for (int column = 0; column < source.columns.size(); ++column) {
        const QString value = source.rows[0][column];
        const ReportText cell = textsOf(document, 0, value).value(0);
        // The page narrows it further than 6 pt of its designed 10 pt (with
        // the room a word processor's rounding takes) would.
        const ReportStyle &style = document.styles.at(cell.style);
        const ShownLine onPage = ReportTextMeasure(style).shown(value, isReportFigure(cell, style), cell.rect.width());
        QVERIFY2(onPage.text == value && onPage.narrowing < 0.618,
                 qPrintable(QStringLiteral("%1 shown as %2 at %3").arg(value, onPage.text).arg(onPage.narrowing)));

        const PrintedWord title = wordReading(source.columns[column].title);
        QVERIFY2(!title.text.isEmpty(), qPrintable(source.columns[column].title + QStringLiteral(" missing in: ") + read.join(u' ')));
        QList<PrintedWord> inCell;
        for (const PrintedWord &word : words) {
            if (word.box.center().x() > cell.rect.left() && word.box.center().x() < cell.rect.right()
                && word.box.top() > title.box.bottom() - 1 && word.box.top() < title.box.bottom() + 60)
                inCell << word;
        }
        QStringList cellWords;
        for (const PrintedWord &word : std::as_const(inCell))
            cellWords << word.text;
        QVERIFY2(cellWords == QStringList{value}, qPrintable(value + QStringLiteral(" shown as: ") + cellWords.join(u'|')));
        QVERIFY2(inCell[0].box.left() >= cell.rect.left() - 1 && inCell[0].box.right() <= cell.rect.right() + 1,
                 qPrintable(QStringLiteral("%1 runs out of its cell").arg(value)));
        QVERIFY2(inCell[0].box.height() >= title.box.height() - 0.5, qPrintable(value + QStringLiteral(" set smaller")));
    }
}

void TestReport::abiWordShowsTheColumnTitlesOnceAtTheTopOfEachPage_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("one page") << 10;
    QTest::newRow("three pages") << 100;
}

// AbiWord shows a table in a page header as a part of the body: the plain
// RTF's column titles, in its page header for the pages after the first,
// stand once on each page AbiWord makes, under the report's title on the
// first and above every other word on the others.
void TestReport::abiWordShowsTheColumnTitlesOnceAtTheTopOfEachPage()
{
    QFETCH(int, rows);
    const FakeTableSource source = FakeTableSource::houses(rows);
    const ReportDocument document = buildListReport(source, {QStringLiteral("出租房源列表"), {}, PrintDate});
    QTemporaryDir dir;
    QString error;
    const QList<PrintedWord> words = abiWordWords(saveReportAs(document, 5, dir.filePath(QStringLiteral("list"))), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const int pages = pagesOf(words);
    QCOMPARE(pages > 1, document.pageCount() > 1);
    const auto isTitle = [&](const PrintedWord &word) {
        return std::any_of(source.columns.begin(), source.columns.end(),
                           [&](const FakeTableSource::Column &column) { return column.title == word.text; });
    };
    for (int page = 0; page < pages; ++page) {
        QList<PrintedWord> onPage, titles;
        for (const PrintedWord &word : words) {
            if (word.page != page)
                continue;
            onPage << word;
            if (isTitle(word))
                titles << word;
        }
        const QString text = pageWords(words, page);
        QVERIFY2(titles.size() == source.columns.size(), qPrintable(QStringLiteral("page %1: %2").arg(page + 1).arg(text)));
        const double titlesTop = titles[0].box.top();
        for (const PrintedWord &title : std::as_const(titles))
            QVERIFY2(std::abs(title.box.top() - titlesTop) < 1, qPrintable(title.text + QStringLiteral(" not on the titles' line")));
        for (const PrintedWord &word : std::as_const(onPage)) {
            const bool aboveTheTitles = word.text == QStringLiteral("出租房源列表") || word.text.startsWith(QStringLiteral("制表日期"));
            if (page == 0 && aboveTheTitles)
                QVERIFY2(word.box.bottom() <= titlesTop + 1, qPrintable(word.text + QStringLiteral(" under the column titles")));
            else if (!isTitle(word))
                QVERIFY2(word.box.top() >= titles[0].box.bottom() - 1,
                         qPrintable(QStringLiteral("page %1: %2 above the column titles").arg(page + 1).arg(word.text)));
        }
    }
}

QTEST_MAIN(TestReport)
#include "tst_report.moc"
