// Grid exports, each read back by a reader other than our own writer:
// xlrd for .xls, Python's csv module for .txt and .csv, Python's HTML parser
// for .htm, and unrtf (into HTML, then the same parser) for .rtf. What a
// spreadsheet makes of the text files is asked of LibreOffice itself.
#include "platform/export/GridWriters.h"
#include "platform/export/TableSource.h"
#include "support/SpreadsheetReader.h"

#include <QtTest>

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <numeric>
#include <stdexcept>

namespace {

using Kind = TableSource::CellKind;

QString displayText(Kind kind, const QVariant& value)
{
    if (value.isNull())
        return {};
    switch (kind) {
    case Kind::Date:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case Kind::Number:
        return value.typeId() == QMetaType::Double ? QString::number(value.toDouble(), 'g', 15)
                                                   : QString::number(value.toLongLong());
    case Kind::Text:
        break;
    }
    return value.toString();
}

struct Column
{
    QString title;
    Kind kind;
    int width;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

// A table whose cells come from a function, so that long tables cost no memory.
class FunctionTable : public TableSource
{
public:
    FunctionTable(QList<Column> columns, int rows, std::function<QVariant(int, int)> cellAt)
        : m_columns(std::move(columns)), m_rows(rows), m_cellAt(std::move(cellAt))
    {
    }

    int columnCount() const override { return int(m_columns.size()); }
    int rowCount() const override { return m_rows; }
    QString columnTitle(int column) const override { return m_columns[column].title; }
    int columnWidth(int column) const override { return m_columns[column].width; }
    Qt::Alignment columnAlignment(int column) const override { return m_columns[column].alignment; }
    CellKind cellKind(int column) const override { return m_columns[column].kind; }
    QVariant cell(int row, int column) const override { return m_cellAt(row, column); }
    QString cellText(int row, int column) const override
    {
        return displayText(m_columns[column].kind, cell(row, column));
    }

private:
    QList<Column> m_columns;
    int m_rows;
    std::function<QVariant(int, int)> m_cellAt;
};

const QList<Column> kSampleColumns = {
    {QStringLiteral("房号"), Kind::Text, 60},
    {QStringLiteral("小区名称"), Kind::Text, 120},
    {QStringLiteral("面积(㎡)"), Kind::Number, 70, Qt::AlignRight | Qt::AlignVCenter},
    {QStringLiteral("价格"), Kind::Number, 90, Qt::AlignRight | Qt::AlignVCenter},
    {QStringLiteral("登记日期"), Kind::Date, 80, Qt::AlignHCenter | Qt::AlignVCenter},
    {QStringLiteral("已售"), Kind::Text, 40},
    {QStringLiteral("备注"), Kind::Text, 200},
    {QString(), Kind::Text, 30}, // a column without a title
};

// Chinese text, the characters each format must escape, empty cells, and
// texts long enough to run over a BIFF record.
const QList<QVariantList> kSampleRows = {
    {QStringLiteral("A-101"), QStringLiteral("阳光花园"), 89.5, 1200000LL, QDate(2024, 3, 5),
     QStringLiteral("是"), QStringLiteral("他说\"好的\"，然后走了"), QStringLiteral("x")},
    {QStringLiteral("B,202"), QStringLiteral("Tab\there"), -3.25, 0LL, QDate(1999, 12, 31),
     QStringLiteral("否"), QStringLiteral("第一行\n第二行"), QString()},
    {QStringLiteral("<b>&amp;</b>"), QStringLiteral("Windows\r\nline"), QVariant(), QVariant(), QVariant(),
     QString(), QString(), QString()},
    {QStringLiteral("{braces} \\back\\"), QStringLiteral("Emoji 😀 und Grüße"), 0.125, 123456789LL,
     QDate(2024, 2, 29), QStringLiteral("是"), QString(6000, QChar(0x957F)), QString(9000, u'x')},
    {QStringLiteral("  spaces  "), QStringLiteral("=1+1"), 1e-7, -42LL, QDate(2000, 1, 1),
     QStringLiteral("否"), QStringLiteral("'单引号' ; semicolon"), QStringLiteral("\"")},
};

FunctionTable sampleTable(bool empty)
{
    return FunctionTable(kSampleColumns, empty ? 0 : int(kSampleRows.size()),
                         [](int r, int c) { return kSampleRows[r][c]; });
}

const char* kXlsReader = R"(
import io, json, sys, xlrd
log = io.StringIO()
book = xlrd.open_workbook(sys.argv[1], logfile=log, verbosity=0)
def cells(sheet, r):
    row = [[c.ctype, c.value] for c in sheet.row(r)]
    while row and row[-1][0] == xlrd.XL_CELL_EMPTY:  # xlrd ends a row at its last cell
        row.pop()
    return row
sheets = [{"name": s.name, "rows": [cells(s, r) for r in range(s.nrows)]} for s in book.sheets()]
print(json.dumps({"log": log.getvalue(), "sheets": sheets}, ensure_ascii=False))
)";

const char* kDelimitedReader = R"(
import csv, json, sys
with open(sys.argv[1], encoding="utf-8-sig", newline="") as f:
    rows = list(csv.reader(f, delimiter=sys.argv[2], strict=True))
print(json.dumps({"rows": rows}, ensure_ascii=False))
)";

// Reads the cells of the table and the declared charset of an HTML file, or
// of what unrtf makes of an RTF file. unrtf lays out its HTML with line
// breaks of its own, writes a tab as a run of non-breaking spaces ending in a
// line break, and a character beyond the BMP as two references to its
// surrogate halves (as RTF stores it); all three are undone for the RTF case.
const char* kHtmlReader = R"(
import json, re, subprocess, sys
from html.parser import HTMLParser

class Table(HTMLParser):
    def __init__(self, layout_newlines):
        super().__init__(convert_charrefs=True)
        self.layout_newlines = layout_newlines
        self.rows, self.cell, self.charset = [], None, None
    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == "meta":
            if "charset" in a:
                self.charset = a["charset"]
            elif a.get("http-equiv", "").lower() == "content-type":
                self.charset = a.get("content", "").partition("charset=")[2]
        elif tag == "tr":
            self.rows.append([])
        elif tag in ("td", "th"):
            self.cell = []
        elif tag == "br" and self.cell is not None:
            self.cell.append("\n")
    def handle_endtag(self, tag):
        if tag in ("td", "th") and self.cell is not None:
            self.rows[-1].append("".join(self.cell))
            self.cell = None
    def handle_data(self, data):
        if self.cell is not None:
            if self.layout_newlines:
                data = re.sub("\u00a0+\n", "\t", data).replace("\n", "")
            self.cell.append(data)

def join_surrogates(match):
    high, low = int(match[1]), int(match[2])
    if 0xD800 <= high < 0xDC00 and 0xDC00 <= low < 0xE000:
        return chr(0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00))
    return match[0]

mode, path = sys.argv[1], sys.argv[2]
if mode == "rtf":
    text = subprocess.run(["unrtf", "--html", path], capture_output=True, check=True).stdout.decode("utf-8")
    text = re.sub(r"&#(\d+);&#(\d+);", join_surrogates, text)
else:
    text = open(path, encoding="utf-8").read()
table = Table(mode == "rtf")
table.feed(text)
table.close()
print(json.dumps({"rows": table.rows, "charset": table.charset}, ensure_ascii=False))
)";

// Debian's own packages (python3-xlrd) install for /usr/bin/python3, which
// may not be the first python3 on the PATH.
QString pythonWith(const QString& module)
{
    QStringList candidates{QStringLiteral("/usr/bin/python3"), QStandardPaths::findExecutable("python3")};
    for (const QString& program : candidates) {
        if (program.isEmpty() || !QFileInfo(program).isExecutable())
            continue;
        QProcess probe;
        probe.start(program, {"-c", "import " + module});
        if (probe.waitForFinished(60000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
            return program;
    }
    return {};
}

bool pythonInstalled()
{
    return QFileInfo::exists("/usr/bin/python3") || !QStandardPaths::findExecutable("python3").isEmpty();
}

// Runs a reader script; on failure returns an empty object and says why.
QJsonObject runReader(const QString& python, const char* script, const QStringList& args, QString* error)
{
    QProcess process;
    process.start(python, QStringList{"-c", QString::fromUtf8(script)} + args);
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        *error = "reader failed: " + QString::fromUtf8(process.readAllStandardError());
        return {};
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(process.readAllStandardOutput(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        *error = "reader output is not JSON: " + parseError.errorString();
    return doc.object();
}

// The text files put an apostrophe before a text a spreadsheet would take
// for a formula.
QString writtenText(const TableSource& source, ExportFormat format, int row, int column)
{
    const QString text = source.cellText(row, column);
    const bool delimited = format == ExportFormat::Csv || format == ExportFormat::Text;
    const bool formulaLike = !text.isEmpty() && QStringLiteral("=+-@").contains(text.front());
    if (delimited && source.cellKind(column) == Kind::Text && formulaLike)
        return u'\'' + text;
    return text;
}

// The cells a reader should find: the title row, then the data rows. Text
// formats give the grid's text; the workbook gives [type, value] pairs as
// xlrd reports them (0 empty, 1 text, 2 number), without empty cells at the
// end of a row.
QJsonArray expectedRows(const TableSource& source, ExportFormat format, int firstRow, int rowCount)
{
    auto textCell = [format](const QString& text) -> QJsonValue {
        if (format == ExportFormat::Xls)
            return text.isEmpty() ? QJsonArray{0, ""} : QJsonArray{1, text};
        // HTML and RTF have line breaks, not line-end characters.
        if (format == ExportFormat::Html)
            return QString(text).replace("\r\n", "\n");
        // unrtf also makes one space of a run of spaces.
        if (format == ExportFormat::Rtf)
            return QString(text).replace("\r\n", "\n").replace(QRegularExpression(" {2,}"), " ");
        return text;
    };
    auto trimmed = [format](QJsonArray row) {
        while (format == ExportFormat::Xls && !row.isEmpty() && row.last() == QJsonArray{0, ""})
            row.removeLast();
        return row;
    };
    QJsonArray rows;
    QJsonArray titles;
    for (int c = 0; c < source.columnCount(); ++c)
        titles.append(textCell(source.columnTitle(c)));
    rows.append(trimmed(titles));
    for (int r = firstRow; r < firstRow + rowCount; ++r) {
        QJsonArray row;
        for (int c = 0; c < source.columnCount(); ++c) {
            const QVariant value = source.cell(r, c);
            if (format == ExportFormat::Xls && source.cellKind(c) == Kind::Number && !value.isNull())
                row.append(QJsonArray{2, value.toDouble()});
            else
                row.append(textCell(writtenText(source, format, r, c)));
        }
        rows.append(trimmed(row));
    }
    return rows;
}

// Describes the first difference, or returns an empty text.
QString firstMismatch(const QJsonArray& actual, const QJsonArray& expected)
{
    for (qsizetype r = 0; r < std::max(actual.size(), expected.size()); ++r) {
        const QJsonArray a = actual.at(r).toArray();
        const QJsonArray e = expected.at(r).toArray();
        if (r >= actual.size() || r >= expected.size() || a.size() != e.size())
            return QStringLiteral("row %1: %2 cells read, %3 expected (rows: %4 read, %5 expected)")
                .arg(r).arg(a.size()).arg(e.size()).arg(actual.size()).arg(expected.size());
        for (qsizetype c = 0; c < e.size(); ++c) {
            if (a.at(c) != e.at(c)) {
                auto show = [](const QJsonValue& v) {
                    return QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact)).left(200);
                };
                return QStringLiteral("row %1 column %2: read %3, expected %4").arg(r).arg(c).arg(show(a.at(c)), show(e.at(c)));
            }
        }
    }
    return {};
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

quint32 headerU32(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

} // namespace

class TestExport : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void workbookContinuesOnFurtherSheets();
    void failedExportKeepsOldFile_data();
    void failedExportKeepsOldFile();
    void spreadsheetShowsFormulaTextAsText_data();
    void spreadsheetShowsFormulaTextAsText();
    void rtfTableFitsThePageWidth_data();
    void rtfTableFitsThePageWidth();

private:
    QTemporaryDir m_dir;
};

void TestExport::roundTrip_data()
{
    QTest::addColumn<ExportFormat>("format");
    QTest::addColumn<bool>("empty");
    const struct { const char* name; ExportFormat format; } formats[] = {
        {"xls", ExportFormat::Xls}, {"txt", ExportFormat::Text}, {"csv", ExportFormat::Csv},
        {"htm", ExportFormat::Html}, {"rtf", ExportFormat::Rtf},
    };
    for (const auto& f : formats) {
        QTest::addRow("%s", f.name) << f.format << false;
        QTest::addRow("%s, no rows", f.name) << f.format << true;
    }
}

// Every cell comes back as written, in a file that replaced a longer one.
void TestExport::roundTrip()
{
    QFETCH(ExportFormat, format);
    QFETCH(bool, empty);
    if (!pythonInstalled())
        QSKIP("python3 is not installed");

    const FunctionTable table = sampleTable(empty);
    const QString path = m_dir.filePath(QStringLiteral("列表%1.%2").arg(empty).arg(exportExtension(format)));
    writeFile(path, QByteArray(1 << 20, 'J'));
    writeTable(table, path, format);
    const QByteArray bytes = readAll(path);
    QVERIFY(bytes.size() < (1 << 20));

    QString error;
    QJsonObject result;
    switch (format) {
    case ExportFormat::Xls: {
        const QString python = pythonWith("xlrd");
        QVERIFY2(!python.isEmpty(), "python3 cannot import xlrd: install the Debian package python3-xlrd");
        result = runReader(python, kXlsReader, {path}, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(result["log"].toString(), QString()); // xlrd reports structural faults here
        const QJsonArray sheets = result["sheets"].toArray();
        QCOMPARE(sheets.size(), 1);
        result = sheets[0].toObject();
        break;
    }
    case ExportFormat::Text:
    case ExportFormat::Csv:
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        result = runReader(pythonWith("csv"), kDelimitedReader,
                           {path, format == ExportFormat::Csv ? "," : "\t"}, &error);
        break;
    case ExportFormat::Html:
        result = runReader(pythonWith("html.parser"), kHtmlReader, {"htm", path}, &error);
        QCOMPARE(result["charset"].toString().toLower(), QStringLiteral("utf-8"));
        break;
    case ExportFormat::Rtf:
        QVERIFY2(!QStandardPaths::findExecutable("unrtf").isEmpty(), "unrtf is missing: install the Debian package unrtf");
        QVERIFY2(std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; }),
                 "text beyond ASCII must be written as \\u escapes");
        result = runReader(pythonWith("html.parser"), kHtmlReader, {"rtf", path}, &error);
        break;
    }
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QString mismatch = firstMismatch(result["rows"].toArray(), expectedRows(table, format, 0, table.rowCount()));
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

// A list longer than an Excel 97-2003 sheet goes on in a second sheet, and a
// workbook large enough needs the compound document's extended FAT index.
void TestExport::workbookContinuesOnFurtherSheets()
{
    if (!pythonInstalled())
        QSKIP("python3 is not installed");
    const QString python = pythonWith("xlrd");
    QVERIFY2(!python.isEmpty(), "python3 cannot import xlrd: install the Debian package python3-xlrd");

    const int rows = 70000;
    const FunctionTable table(
        {{"序号", Kind::Number, 50}, {"地址", Kind::Text, 300}, {"日期", Kind::Date, 80}}, rows,
        [](int r, int c) -> QVariant {
            switch (c) {
            case 0: return r + 1;
            case 1: return QStringLiteral("第%1号，临江花园东区高层住宅，南北通透，采光充足，交通便利，近地铁站").arg(r);
            default: return QDate(2000, 1, 1).addDays(r % 3000);
            }
        });
    const QString path = m_dir.filePath("long.xls");
    writeXls(table, path);

    const QByteArray header = readAll(path).left(512);
    QVERIFY2(headerU32(header, 0x2C) > 109 && headerU32(header, 0x48) > 0,
             "the workbook should be large enough to need DIFAT sectors");

    QString error;
    const QJsonObject result = runReader(python, kXlsReader, {path}, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(result["log"].toString(), QString());
    const QJsonArray sheets = result["sheets"].toArray();
    QCOMPARE(sheets.size(), 2);
    const int firstSheetRows = 65535;
    QCOMPARE(sheets[0]["name"].toString(), QStringLiteral("Sheet1"));
    QCOMPARE(sheets[1]["name"].toString(), QStringLiteral("Sheet2"));
    QString mismatch = firstMismatch(sheets[0]["rows"].toArray(),
                                     expectedRows(table, ExportFormat::Xls, 0, firstSheetRows));
    QVERIFY2(mismatch.isEmpty(), qPrintable("Sheet1 " + mismatch));
    mismatch = firstMismatch(sheets[1]["rows"].toArray(),
                             expectedRows(table, ExportFormat::Xls, firstSheetRows, rows - firstSheetRows));
    QVERIFY2(mismatch.isEmpty(), qPrintable("Sheet2 " + mismatch));
}

void TestExport::failedExportKeepsOldFile_data()
{
    QTest::addColumn<ExportFormat>("format");
    QTest::newRow("xls") << ExportFormat::Xls;
    QTest::newRow("txt") << ExportFormat::Text;
    QTest::newRow("csv") << ExportFormat::Csv;
    QTest::newRow("htm") << ExportFormat::Html;
    QTest::newRow("rtf") << ExportFormat::Rtf;
}

// A file that cannot be created is reported by name; an export that breaks
// off half way (the data failed) leaves the previous file as it was.
void TestExport::failedExportKeepsOldFile()
{
    QFETCH(ExportFormat, format);
    const FunctionTable table = sampleTable(false);

    const QString unreachable = m_dir.filePath("no such folder/列表." + exportExtension(format));
    try {
        writeTable(table, unreachable, format);
        QFAIL("writing into a missing folder must fail");
    } catch (const std::runtime_error& e) {
        const QString message = QString::fromStdString(e.what());
        QVERIFY2(message.contains(QDir::toNativeSeparators(unreachable)) && message.contains("无法写入文件"),
                 qPrintable(message));
    }

    QTemporaryDir folder;
    const QString path = folder.filePath("列表." + exportExtension(format));
    writeFile(path, "previous export");
    const FunctionTable failing(kSampleColumns, 1000, [](int r, int c) -> QVariant {
        if (r == 700)
            throw std::runtime_error("database gone");
        return kSampleRows[r % kSampleRows.size()][c];
    });
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, writeTable(failing, path, format));
    QCOMPARE(readAll(path), QByteArray("previous export"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"列表." + exportExtension(format)});
}

void TestExport::spreadsheetShowsFormulaTextAsText_data()
{
    QTest::addColumn<ExportFormat>("format");
    QTest::addColumn<QString>("infilter");
    QTest::newRow("csv") << ExportFormat::Csv << CalcCsvFilter;
    QTest::newRow("txt") << ExportFormat::Text << CalcTabFilter;
    QTest::newRow("htm") << ExportFormat::Html << CalcHtmlFilter;
}

// Opened in a spreadsheet, a text that starts like a formula is a text cell
// (the text files show it after an apostrophe), never a formula; numbers,
// negative ones included, are number cells. HTML says of every text cell that
// it is text, so texts made of digits keep their leading zeros and a floor
// such as "3/6" stays the text it is; the text files carry no types.
void TestExport::spreadsheetShowsFormulaTextAsText()
{
    QFETCH(ExportFormat, format);
    QFETCH(QString, infilter);

    QList<QVariantList> rows = {
        {QStringLiteral("=SUM(A1:A3)"), -5LL},
        {QStringLiteral("+1+1"), 12.5},
        {QStringLiteral("-2+3"), QVariant()},
        {QStringLiteral("@SUM(1;2)"), 0LL},
        {QStringLiteral("=HYPERLINK(\"http://x\",\"点这里\")"), -0.25},
        {QStringLiteral("-5"), 7LL},
        {QStringLiteral("a=b"), -1234567LL},
        {QStringLiteral("普通文字"), 1LL},
    };
    if (format == ExportFormat::Html)
        rows << QVariantList{QStringLiteral("06536861564"), 2LL} << QVariantList{QStringLiteral("3/6"), 3LL}
             << QVariantList{QStringLiteral("2024-03-05"), 4LL} << QVariantList{QStringLiteral("1e5"), 5LL};
    const FunctionTable table({{QStringLiteral("备注"), Kind::Text, 200}, {QStringLiteral("价格"), Kind::Number, 80}},
                              int(rows.size()), [&rows](int r, int c) { return rows[r][c]; });
    QTemporaryDir folder;
    const QString path = folder.filePath("list." + exportExtension(format));
    writeTable(table, path, format);

    QString error;
    const QJsonArray read = spreadsheetCells(path, infilter, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(read.size(), rows.size() + 1);
    for (int r = 0; r < rows.size(); ++r) {
        const QJsonArray cells = read[r + 1].toArray();
        const QJsonArray text = cells.at(0).toArray();
        const QString context = QStringLiteral("row %1: %2").arg(r).arg(QString::fromUtf8(QJsonDocument(cells).toJson(QJsonDocument::Compact)));
        QVERIFY2(text.at(0).toString() == "string" && text.at(1).toString().isEmpty(), qPrintable(context));
        QVERIFY2(text.at(3).toString() == writtenText(table, format, r, 0), qPrintable(context));
        const QJsonArray number = cells.at(1).toArray();
        if (rows[r][1].isNull()) {
            QVERIFY2(number.isEmpty() || number.at(0).toString().isEmpty(), qPrintable(context));
        } else {
            QVERIFY2(number.at(0).toString() == "float", qPrintable(context));
            QCOMPARE(number.at(2).toString().toDouble(), rows[r][1].toDouble());
        }
    }
}

void TestExport::rtfTableFitsThePageWidth_data()
{
    QTest::addColumn<QList<int>>("widths"); // the grid's, in pixels
    QTest::newRow("narrow list") << QList<int>{100, 200, 50};
    QTest::newRow("as wide as the page") << QList<int>{500, 526};
    QTest::newRow("wide list") << QList<int>(25, 90);
    QTest::newRow("one very wide column") << QList<int>{40, 3000, 60};
}

// The table's cells end within the page's text width; a list that fits keeps
// the grid's widths (15 twips to the pixel), a wider one its proportions.
void TestExport::rtfTableFitsThePageWidth()
{
    QFETCH(QList<int>, widths);
    QList<Column> columns;
    for (int width : widths)
        columns.append({QStringLiteral("列%1").arg(columns.size()), Kind::Text, width});
    const FunctionTable table(columns, 2, [](int r, int c) -> QVariant { return QStringLiteral("值%1-%2").arg(r).arg(c); });
    const QString path = m_dir.filePath("fit.rtf");
    writeRtf(table, path);
    const QString rtf = QString::fromLatin1(readAll(path));
    const auto number = [&rtf](const QString &word) {
        return QRegularExpression(QStringLiteral("\\\\%1(\\d+)").arg(word)).match(rtf).captured(1).toInt();
    };
    const int textWidth = number("paperw") - number("margl") - number("margr");
    QVERIFY(textWidth > 10000);
    QList<int> edges;
    const QString firstRow = rtf.section(QStringLiteral("\\trowd"), 1, 1);
    for (const QRegularExpressionMatch &m : QRegularExpression(QStringLiteral("\\\\cellx(\\d+)")).globalMatch(firstRow))
        edges << m.captured(1).toInt();
    QCOMPARE(edges.size(), widths.size());

    const int total = std::accumulate(widths.begin(), widths.end(), 0) * 15;
    const double scale = std::min(1.0, double(textWidth) / total);
    QVERIFY2(edges.last() <= textWidth, qPrintable(QStringLiteral("%1 > %2").arg(edges.last()).arg(textWidth)));
    int left = 0;
    for (qsizetype i = 0; i < widths.size(); ++i) {
        QVERIFY2(qAbs((edges[i] - left) - widths[i] * 15 * scale) <= 1.0, qPrintable(QStringLiteral("cell %1").arg(i)));
        left = edges[i];
    }
    if (total > textWidth)
        QVERIFY(edges.last() >= textWidth - 1);
}

QTEST_MAIN(TestExport)
#include "tst_export.moc"
