#include "platform/report/ReportExport.h"
#include "platform/export/ExportCells.h"
#include "platform/export/GridWriters.h"
#include "platform/export/TableSource.h"
#include "platform/files/FileSaving.h"
#include "platform/report/ReportRenderer.h"
#include "platform/widgets/FittedText.h"
#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QMap>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

namespace {

QString cannotWrite(const QString &path, const QString &reason)
{
    return QStringLiteral("无法写入文件: %1\n%2").arg(path, reason);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    if (const auto failure = saveWholeFile(path, bytes))
        throw ReportError(cannotWrite(path, *failure));
}

// The text objects of a page that stand on one line: those whose tops agree,
// left to right. Text, CSV and RTF exports work line by line.
struct TextLine
{
    double top = 0;
    double bottom = 0;
    QList<ReportText> texts;
};

QList<TextLine> linesOf(const ReportPage &page)
{
    constexpr double SameLine = 1.0;
    QList<ReportText> texts = page.texts();
    std::stable_sort(texts.begin(), texts.end(),
                     [](const ReportText &a, const ReportText &b) { return a.rect.top() < b.rect.top(); });
    QList<TextLine> lines;
    for (const ReportText &text : texts) {
        if (lines.isEmpty() || text.rect.top() - lines.last().top > SameLine)
            lines.append({text.rect.top(), text.rect.bottom(), {}});
        lines.last().texts << text;
        lines.last().bottom = std::max(lines.last().bottom, text.rect.bottom());
    }
    for (TextLine &line : lines) {
        std::stable_sort(line.texts.begin(), line.texts.end(),
                         [](const ReportText &a, const ReportText &b) { return a.rect.left() < b.rect.left(); });
    }
    return lines;
}

// The number a text object holds for a data file: set only for a number
// cell of the list whose text (the designer may have changed it) still reads
// as a number. Data files hold every other text exactly as it stands, a
// footer's sum too, though it is a figure on paper.
std::optional<double> numberOf(const ReportText &text, const ReportDocument &document)
{
    if (!document.styles.at(text.style).number)
        return std::nullopt;
    bool isNumber = false;
    const double number = text.text.toDouble(&isNumber);
    return isNumber ? std::optional(number) : std::nullopt;
}

bool isNumber(const ReportText &text, const ReportDocument &document) { return numberOf(text, document).has_value(); }

// --- text -------------------------------------------------------------------

// One text column is half the width of a 10-point CJK character.
constexpr double UnitsPerTextColumn = 10 * ReportUnitsPerPoint / 2;

// Characters beyond the BMP come as surrogate pairs; the pair counts once, as wide.
bool isWide(char16_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3)
        || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60)
        || (c >= 0xFFE0 && c <= 0xFFE6) || QChar::isHighSurrogate(c);
}

int columnsOf(QStringView text)
{
    int columns = 0;
    for (QChar c : text)
        columns += isWide(c.unicode()) ? 2 : c.isLowSurrogate() ? 0 : 1;
    return columns;
}

int textColumnAt(double units) { return int(std::lround(std::max(0.0, units) / UnitsPerTextColumn)); }

// A text file has no paper width: every value is written whole, on one line.
// The framed cells stand in columns (the cells sharing a left edge), each as
// wide as its widest text over the whole report, one blank apart, so that
// the columns stay aligned on every page.
class TextColumns
{
public:
    explicit TextColumns(const ReportDocument &document)
    {
        for (const ReportPage &page : document.pages) {
            for (int i = 0; i < page.count(); ++i) {
                const ReportText text = page.text(i);
                if (document.styles.at(text.style).framed) {
                    int &width = m_columns[text.rect.left()].width;
                    width = std::max(width, columnsOf(oneLineText(text.text)));
                }
            }
        }
        int end = 0;
        for (auto it = m_columns.begin(); it != m_columns.end(); ++it) {
            it->start = std::max(textColumnAt(it.key()), end > 0 ? end + 1 : 0);
            end = it->start + it->width;
        }
    }
    // The first text column of the framed cells whose left edge is `left`, and their width.
    std::pair<int, int> place(double left) const
    {
        const Column column = m_columns.value(left);
        return {column.start, column.width};
    }

private:
    struct Column
    {
        int start = 0;
        int width = 0;
    };
    QMap<double, Column> m_columns;   // by left edge
};

QString textLine(const TextLine &line, const ReportDocument &document, const TextColumns &columns)
{
    QString out;
    int used = 0;
    for (const ReportText &text : line.texts) {
        // Free texts keep their places on the paper, in the coarser text columns.
        const ReportStyle &style = document.styles.at(text.style);
        const QString oneLine = oneLineText(text.text);
        const int length = columnsOf(oneLine);
        const auto [place, span] = style.framed ? columns.place(text.rect.left())
                                                : std::pair(textColumnAt(text.rect.left()),
                                                            int(text.rect.width() / UnitsPerTextColumn) - 1);
        const int start = std::max(used, place);
        const int free = std::max(0, span - length);
        const Qt::Alignment alignment = style.alignment;
        const int indent = alignment & Qt::AlignHCenter ? free / 2 : alignment & Qt::AlignRight ? free : 0;
        out += QString(start - used + indent, QLatin1Char(' ')) + oneLine;
        used = start + indent + length;
    }
    while (out.endsWith(QLatin1Char(' ')))
        out.chop(1);
    return out;
}

// --- HTML -------------------------------------------------------------------

// Two decimals, appended without the locale machinery of QString::number,
// which costs more than the rest of a positioned text's box.
void appendCssNumber(QString &out, double value)
{
    char digits[32];
    const char *end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2).ptr;
    out += QLatin1String(digits, end - digits);
}

QString cssNumber(double value)
{
    QString number;
    appendCssNumber(number, value);
    return number;
}

QString htmlStyleRule(int index, const ReportStyle &style)
{
    const Qt::Alignment a = style.alignment;
    const QString justify = a & Qt::AlignHCenter ? QStringLiteral("center") : a & Qt::AlignRight ? QStringLiteral("right") : QStringLiteral("left");
    QString rule = QStringLiteral(".s%1{font-family:\"%2\",\"SimSun\",\"WenQuanYi Zen Hei\",serif;font-size:%3pt;text-align:%4;")
                       .arg(index).arg(style.fontFamily.toHtmlEscaped()).arg(style.fontSize).arg(justify);
    rule += style.bold ? QStringLiteral("font-weight:bold;") : QString();
    rule += style.underline ? QStringLiteral("text-decoration:underline;") : QString();
    // The frame's line takes a pixel of the padding, so the text has the room it has on paper.
    rule += style.framed ? QStringLiteral("border:1px solid #000;padding:0 %1px;").arg(ReportTextPadding - 1) : QString();
    rule += style.wordWrap ? QStringLiteral("white-space:pre-wrap;") : QStringLiteral("white-space:pre;");
    return rule + QLatin1Char('}');
}

// --- RTF --------------------------------------------------------------------

constexpr double TwipsPerUnit = 1440.0 / 25.4 / ReportUnitsPerMm;

int twips(double units) { return int(std::lround(units * TwipsPerUnit)); }

// Word knows the Chinese system fonts by their English names too.
QByteArray rtfFontName(const QString &family)
{
    if (family == QStringLiteral("宋体"))
        return "SimSun";
    if (family == QStringLiteral("黑体"))
        return "SimHei";
    return rtfText(family);
}

constexpr char RtfCellBorders[] =
    "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10";

// An RTF document as it is written: each piece goes straight onto its end, a
// number as its digits, so that a long list costs no string of its own for
// each control word.
class RtfOut
{
public:
    RtfOut &operator<<(QByteArrayView text)
    {
        m_bytes.append(text);
        return *this;
    }
    RtfOut &operator<<(const QByteArray &text) { return *this << QByteArrayView(text); }
    RtfOut &operator<<(const char *text) { return *this << QByteArrayView(text); }
    RtfOut &operator<<(char c)
    {
        m_bytes.append(c);
        return *this;
    }
    RtfOut &operator<<(int number)
    {
        char digits[12];
        return *this << QByteArrayView(digits, std::to_chars(digits, digits + sizeof digits, number).ptr - digits);
    }
    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// The lines of a value, CR LF, LF and CR each ending one, each passed to `use`.
template <class Use> void forEachValueLine(QStringView text, Use &&use)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\n' && text[i] != u'\r')
            continue;
        use(text.sliced(start, i - start));
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    use(text.sliced(start));
}

// A word of digits, Latin letters and signs without a blank (a telephone, a
// date, a code): a word processor breaks it anywhere once it is wider than
// its cell, and each piece would read as a value of its own.
bool isOneWord(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 0x7F ? c.unicode() > u' ' : c.isLetter() && c.script() == QChar::Script_Latin;
    });
}

// A figure or a one-line text that is one word keeps to one line in a word
// processor, in a smaller size where it is wider than its cell. Chinese
// text and text with blanks or line breaks wraps between its words.
bool keepsToOneLine(const ReportText &text, const ReportStyle &style)
{
    return (!style.wordWrap && isOneWord(text.text)) || isReportFigure(text, style);
}

// How a word processor is to set a text: its size, and whether it keeps to one line.
struct RtfSetting
{
    int halfPoints = 0;
    bool oneLine = false;
};

// What both RTF writers share: the document's fonts and the characters' format of each text.
class RtfFormats
{
public:
    explicit RtfFormats(const ReportDocument &document) : m_document(document)
    {
        for (const ReportStyle &style : document.styles) {
            if (!m_fonts.contains(style.fontFamily))
                m_fonts << style.fontFamily;
            m_fontOfStyle.push_back(int(m_fonts.indexOf(style.fontFamily)));
            m_measures.emplace_back(style);
        }
    }

    // The document's start: its font table and paper.
    void header(RtfOut &out) const
    {
        out << "{\\rtf1\\ansi\\ansicpg936\\deff0\\uc1\n{\\fonttbl";
        for (int i = 0; i < m_fonts.size(); ++i)
            out << "{\\f" << i << "\\fnil\\fcharset134 " << rtfFontName(m_fonts.at(i)) << ";}";
        out << "}\n\\paperw" << twips(m_document.pageSize.width()) << "\\paperh" << twips(m_document.pageSize.height())
            << "\\margl0\\margr0\\margt0\\margb0\n";
    }

    // How `text` is set: a text that keeps to one line and is wider than its
    // room in the size that fits it, as the page narrows it; any other in
    // its designed size.
    RtfSetting setting(const ReportText &text) const
    {
        const ReportStyle &style = m_document.styles.at(text.style);
        const int designed = int(std::lround(style.fontSize * 2));
        if (!keepsToOneLine(text, style))
            return {designed, false};
        // The characters' own advances: shaping only ever takes a little off
        // them (kerning), so a size that fits them fits the text.
        const double natural = m_measures[size_t(text.style)].roughWidth(text.text);
        if (natural <= room(text))
            return {designed, true};
        return {std::clamp(int(std::floor(style.fontSize * 2 * room(text) / natural)), 1, designed), true};
    }

    // A text's alignment and its characters as `setting` has them, in a group of their own.
    void text(RtfOut &out, const ReportText &text, const RtfSetting &setting) const
    {
        const ReportStyle &style = m_document.styles.at(text.style);
        const Qt::Alignment a = style.alignment;
        out << (a & Qt::AlignHCenter ? "\\qc" : a & Qt::AlignRight ? "\\qr" : "\\ql") << "{\\f"
            << m_fontOfStyle[size_t(text.style)] << "\\fs" << setting.halfPoints << (style.bold ? "\\b" : "")
            << (style.underline ? "\\ul" : "") << ' ' << rtfText(text.text) << '}';
    }

    // How much taller than designed a word processor makes a text's frame:
    // each line of the value stands on a line of its own, a text wider than
    // its room wraps.
    double growth(const ReportText &text, const RtfSetting &setting) const
    {
        constexpr double LineSpacing = 1.4;   // of the font size, as word processors set CJK text
        constexpr double UnitsPerPaperPoint = 25.4 / 72 * ReportUnitsPerMm;
        int lines = 0;
        if (setting.oneLine) {
            lines = 1;
        } else {
            const ReportTextMeasure &measure = m_measures[size_t(text.style)];
            forEachValueLine(text.text, [&](QStringView line) {
                lines += std::max(1, int(std::ceil(measure.roughWidth(line) / room(text))));
            });
        }
        return std::max(0.0, lines * setting.halfPoints / 2.0 * LineSpacing * UnitsPerPaperPoint - text.rect.height());
    }

private:
    // The width a text has in its object. The word processor may have no
    // "宋体" and set the text in a wider font of its own (a tenth wider in
    // common ones): that much is kept free.
    double room(const ReportText &text) const
    {
        constexpr double RoomForAWiderFont = 0.9;
        return std::max(1.0, (text.rect.width() - 2 * ReportTextPadding) * RoomForAWiderFont);
    }

    const ReportDocument &m_document;
    QStringList m_fonts;
    std::vector<int> m_fontOfStyle;   // the index in m_fonts of each style's font
    std::vector<ReportTextMeasure> m_measures;
};

// A paragraph of exactly `height` twips that holds nothing, to keep the
// vertical places of the lines.
void rtfSpacer(RtfOut &out, int height, bool pageBreakBefore)
{
    out << "{\\pard\\plain" << (pageBreakBefore ? "\\pagebb" : "") << "\\sl-" << std::max(height, 1)
        << "\\slmult0\\fs2\\par}\n";
}

// A line of text objects as a table row of its designed height at least: a
// value that needs more lines makes it taller. Cells keep the padding they
// have on paper. Each text is a cell of its own, and an empty cell stands
// for a gap only where the line has one: the part of a column the paper's
// edge cuts off is no cell of its own. Returns how much taller than designed
// a word processor makes the row.
double rtfRow(RtfOut &out, const TextLine &line, const ReportDocument &document, const RtfFormats &formats)
{
    const int padding = twips(ReportTextPadding);
    out << "\\trowd\\trgaph0\\trleft" << twips(line.texts.first().rect.left()) << "\\trrh"
        << twips(line.bottom - line.top) << "\\trpaddl" << padding << "\\trpaddr" << padding << "\\trpaddfl3\\trpaddfr3";
    constexpr int Gap = -1;
    QList<ReportText> cells;   // the texts where the paper holds them, one of style Gap for each gap
    double right = line.texts.first().rect.left();
    double designedRight = right;
    for (const ReportText &designed : line.texts) {
        const ReportText text{reportObjectRect(document, designed), designed.text, designed.style};
        if (designed.rect.left() > designedRight + 0.5) {   // an empty cell keeps the gap before this text
            out << "\\cellx" << twips(text.rect.left());
            cells.append({{}, {}, Gap});
        }
        designedRight = std::max(designedRight, designed.rect.right());
        right = std::max(text.rect.right(), right + 1);
        out << (document.styles.at(text.style).framed ? RtfCellBorders : "") << "\\clvertalc\\cellx" << twips(right);
        cells.append(text);
    }
    out << '\n';
    double growth = 0;
    for (const ReportText &text : std::as_const(cells)) {
        out << "\\pard\\intbl";
        if (text.style != Gap) {
            const RtfSetting setting = formats.setting(text);
            formats.text(out, text, setting);
            growth = std::max(growth, formats.growth(text, setting));
        }
        out << "\\cell";
    }
    out << "\\row\n";
    return growth;
}

// The texts of a line that the advanced RTF frames, where the paper holds
// them. Its frames stand on the paper as the page does, which leaves off
// what lies wholly beyond its right edge: a word processor would move such
// a frame back onto the page, over the columns there.
QList<ReportText> framedOnPaper(const TextLine &line, const ReportDocument &document)
{
    QList<ReportText> texts;
    for (const ReportText &text : line.texts) {
        if (text.rect.left() < document.pageSize.width())
            texts.append({reportObjectRect(document, text), text.text, text.style});
    }
    return texts;
}

// A text object in a frame of its own, fixed on the page where the preview
// shows it (`down` units lower), of its designed height (`growth` units more)
// at least: a value that needs more lines makes it taller still.
void rtfFrame(RtfOut &out, const ReportText &text, const RtfSetting &setting, double down, double growth,
              const ReportDocument &document, const RtfFormats &formats)
{
    out << "{\\pard\\plain\\phpg\\posx" << twips(std::max(0.0, text.rect.left())) << "\\pvpg\\posy"
        << twips(text.rect.top() + down) << "\\absw" << std::max(1, twips(text.rect.width())) << "\\absh"
        << std::max(1, twips(text.rect.height() + growth)) << "\\nowrap";
    if (document.styles.at(text.style).framed)
        out << "\\brdrt\\brdrs\\brdrw10\\brdrl\\brdrs\\brdrw10\\brdrb\\brdrs\\brdrw10\\brdrr\\brdrs\\brdrw10";
    formats.text(out, text, setting);
    out << "\\par}\n";
}

// The frames of a line, `down` units lower than designed. A cell that grows
// with its value would cover the line below it: the line's framed cells grow
// alike, by the returned units. Free texts are laid out to their texts already.
double rtfLineFrames(RtfOut &out, const TextLine &line, double down, const ReportDocument &document,
                     const RtfFormats &formats)
{
    const QList<ReportText> texts = framedOnPaper(line, document);
    std::vector<RtfSetting> settings;
    settings.reserve(size_t(texts.size()));
    double growth = 0;
    for (const ReportText &text : texts) {
        settings.push_back(formats.setting(text));
        if (document.styles.at(text.style).framed)
            growth = std::max(growth, formats.growth(text, settings.back()));
    }
    for (qsizetype i = 0; i < texts.size(); ++i)
        rtfFrame(out, texts.at(i), settings[size_t(i)], down, growth, document, formats);
    return growth;
}

// The lines of a page in fixed frames, top to bottom: a line that grew
// pushes down the lines it reaches into. The room free above a line takes
// the growth first, so that the page footer keeps its place at the paper's
// foot, its lines one under another, while the rows leave it room.
class GrowingLines
{
public:
    // How far the lines above push `line` down.
    double down(const TextLine &line)
    {
        std::erase_if(m_above, [&](const Written &above) { return above.bottom <= line.top; });
        double down = 0;
        for (const Written &above : m_above)   // lines designed to overlap may keep doing so
            down = std::max(down, above.bottom - std::max(line.top, above.designedBottom));
        return down;
    }
    // `line` as written: `down` units lower and `growth` units taller than designed.
    void grow(const TextLine &line, double down, double growth)
    {
        m_above.push_back({line.bottom, line.bottom + down + growth});
    }

private:
    struct Written
    {
        double designedBottom;
        double bottom;
    };
    std::vector<Written> m_above;   // the lines written that may reach into the next
};

// --- Excel ------------------------------------------------------------------

// The report's lines as a worksheet, as the CSV export has them: one row per
// line of text objects, its texts in the cells from the left. The first line,
// the title, heads the sheet; a column is as wide as its widest framed cell.
class ReportLinesTable : public TableSource
{
public:
    explicit ReportLinesTable(const ReportDocument &document)
    {
        for (const ReportPage &page : document.pages) {
            for (const TextLine &line : linesOf(page)) {
                QList<Cell> cells;
                for (int i = 0; i < line.texts.size(); ++i) {
                    const ReportText &text = line.texts.at(i);
                    cells.append({text.text, numberOf(text, document)});
                    if (m_widths.size() <= i)
                        m_widths.append(0);
                    if (document.styles.at(text.style).framed)
                        m_widths[i] = std::max(m_widths[i], int(std::lround(text.rect.width())));
                }
                m_lines << cells;
            }
        }
    }
    int columnCount() const override { return int(m_widths.size()); }
    int rowCount() const override { return std::max(0, int(m_lines.size()) - 1); }
    QString columnTitle(int column) const override { return m_lines.isEmpty() ? QString() : m_lines.first().value(column).text; }
    int columnWidth(int column) const override { return m_widths.at(column) > 0 ? m_widths.at(column) : 64; }
    CellKind cellKind(int) const override { return CellKind::Text; }
    QVariant cell(int row, int column) const override { return cellText(row, column); }
    QString cellText(int row, int column) const override { return m_lines.at(row + 1).value(column).text; }
    // The list report marked its number cells by TableSource::cellNumber; this reads the mark back.
    std::optional<double> cellNumber(int row, int column) const override { return m_lines.at(row + 1).value(column).number; }

private:
    struct Cell
    {
        QString text;
        std::optional<double> number;
    };
    QList<QList<Cell>> m_lines;
    QList<int> m_widths;
};

} // namespace

const QList<ReportFileType> &reportFileTypes()
{
    static const QList<ReportFileType> types{
        {QStringLiteral("报表文件 (*.djr)"), {QStringLiteral("djr")},
         [](const ReportDocument &d, const QString &p) { d.save(p); }},
        {QStringLiteral("PDF 文件 (*.pdf)"), {QStringLiteral("pdf")}, writeReportPdf},
        {QStringLiteral("文本文件 (*.txt)"), {QStringLiteral("txt")}, writeReportText},
        {QStringLiteral("CSV 文件 (*.csv)"), {QStringLiteral("csv")}, writeReportCsv},
        {QStringLiteral("HTML 文件 (*.htm)"), {QStringLiteral("htm"), QStringLiteral("html")}, writeReportHtml},
        {QStringLiteral("RTF 文件 (*.rtf)"), {QStringLiteral("rtf")}, writeReportRtf},
        {QStringLiteral("BMP 图像 (*.bmp)"), {QStringLiteral("bmp")},
         [](const ReportDocument &d, const QString &p) { writeReportImages(d, p, "bmp"); }},
        {QStringLiteral("JPEG 图像 (*.jpg)"), {QStringLiteral("jpg"), QStringLiteral("jpeg")},
         [](const ReportDocument &d, const QString &p) { writeReportImages(d, p, "jpeg"); }},
        {QStringLiteral("TIFF 图像 (*.tif)"), {QStringLiteral("tif"), QStringLiteral("tiff")},
         [](const ReportDocument &d, const QString &p) { writeReportImages(d, p, "tiff"); }},
        {QStringLiteral("Excel 文档 (*.xls)"), {QStringLiteral("xls")}, writeReportXls},
        {QStringLiteral("HTML 表格文件 (*.htm)"), {QStringLiteral("htm"), QStringLiteral("html")}, writeReportHtmlTables},
        {QStringLiteral("高级 RTF 文件 (*.rtf)"), {QStringLiteral("rtf")}, writeReportRtfFrames},
    };
    return types;
}

QStringList reportFileFilters()
{
    QStringList filters;
    for (const ReportFileType &type : reportFileTypes())
        filters << type.filter;
    return filters;
}

QString saveReportAs(const ReportDocument &document, int type, const QString &path)
{
    const ReportFileType &fileType = reportFileTypes().at(type);
    const QString suffix = QFileInfo(path).suffix();
    const bool hasExtension = std::any_of(fileType.extensions.begin(), fileType.extensions.end(),
                                          [&](const QString &e) { return suffix.compare(e, Qt::CaseInsensitive) == 0; });
    const QString target = hasExtension ? path : path + QLatin1Char('.') + fileType.extensions.first();
    fileType.write(document, target);
    return target;
}

void writeReportPdf(const ReportDocument &document, const QString &path)
{
    // Made in memory and saved in one piece: the PDF writer goes on past a
    // failed write and would leave a file without its end.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setCreator(QStringLiteral("岱霁房屋中介软件"));
    writer.setPageLayout(QPageLayout(QPageSize(document.paperMm(), QPageSize::Millimeter, QString(),
                                               QPageSize::ExactMatch),
                                     QPageLayout::Portrait, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&writer))
        throw ReportError(cannotWrite(path, QStringLiteral("PDF")));
    const double scale = writer.resolution() / 25.4 / ReportUnitsPerMm;
    for (int page = 0; page < document.pageCount(); ++page) {
        if (page > 0)
            writer.newPage();
        drawReportPage(painter, document, page, scale);
    }
    if (!painter.end())
        throw ReportError(cannotWrite(path, QStringLiteral("PDF")));
    writeFile(path, pdf.data());
}

void writeReportText(const ReportDocument &document, const QString &path)
{
    const TextColumns columns(document);
    QString out;
    for (int page = 0; page < document.pageCount(); ++page) {
        if (page > 0)
            out += QLatin1String("\f\n");
        double previousBottom = -1;
        for (const TextLine &line : linesOf(document.pages[size_t(page)])) {
            if (previousBottom >= 0 && line.top - previousBottom >= 20)
                out += QLatin1Char('\n');
            out += textLine(line, document, columns) + QLatin1Char('\n');
            previousBottom = line.bottom;
        }
    }
    writeFile(path, out.toUtf8());
}

void writeReportCsv(const ReportDocument &document, const QString &path)
{
    // The byte order mark lets spreadsheet programs read the Chinese texts as UTF-8.
    QString out = QStringLiteral("\xFEFF");
    for (const ReportPage &page : document.pages) {
        for (const TextLine &line : linesOf(page)) {
            QStringList fields;
            for (const ReportText &text : line.texts)
                fields << delimitedField(text.text, isNumber(text, document), QLatin1Char(';'));
            out += fields.join(QLatin1Char(';')) + QLatin1String("\r\n");
        }
    }
    writeFile(path, out.toUtf8());
}

// The content of a positioned text's box and its title attribute: a one-line
// text shows what the page shows, and its whole text when that is less.
std::pair<QString, QString> htmlBoxContent(const ReportText &text, const ReportStyle &style, double width,
                                           const ReportTextMeasure &measure)
{
    if (style.wordWrap || text.text.isEmpty())
        return {htmlText(text.text), {}};
    const ShownLine shown = measure.shown(text.text, isReportFigure(text, style), width);
    if (shown.narrowing >= 1.0 && shown.text == text.text)
        return {htmlText(shown.text), {}};
    const QString title = QStringLiteral(" title=\"%1\"").arg(htmlAttributeText(text.text));
    if (shown.narrowing >= 1.0)
        return {htmlText(shown.text), title};
    // Rounded down, so that the narrowed text never overflows its box.
    const double narrowing = std::floor(shown.narrowing * 10000) / 10000;
    return {QStringLiteral("<span class=\"n\" style=\"transform:scaleX(%1)\">%2</span>")
                .arg(QString::number(narrowing, 'f', 4), htmlText(shown.text)),
            title};
}

void writeReportHtml(const ReportDocument &document, const QString &path)
{
    const QSizeF page = document.pageSize;
    QString head = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\"/>\n<title>报表</title>\n<style>\n"
                                 "body{background:#808080;margin:0;padding:10px}\n"
                                 ".page{position:relative;overflow:hidden;background:#fff;margin:0 auto 10px auto;width:%1px;height:%2px}\n"
                                 ".t{position:absolute;box-sizing:border-box;overflow:hidden;padding:0 %3px;display:flex;flex-direction:column;justify-content:center}\n"
                                 // A narrowed text: its natural width, squeezed from the left to its box's.
                                 ".n{width:max-content;transform-origin:0 50%}\n")
                      .arg(cssNumber(page.width()), cssNumber(page.height()), cssNumber(ReportTextPadding));
    std::vector<ReportTextMeasure> measures;
    for (int i = 0; i < document.styles.size(); ++i) {
        head += htmlStyleRule(i, document.styles.at(i)) + QLatin1Char('\n');
        measures.emplace_back(document.styles.at(i));
    }
    head += QLatin1String("</style>\n</head>\n<body>\n");
    // Written as UTF-8 from the start: the whole page in UTF-16 first would be twice its size.
    QByteArray out = head.toUtf8();
    for (const ReportPage &texts : document.pages) {
        out += "<div class=\"page\">\n";
        for (int i = 0; i < texts.count(); ++i) {
            const ReportText text = texts.text(i);
            const QRectF rect = reportObjectRect(document, text);
            QString place = QStringLiteral("left:");
            appendCssNumber(place, rect.left());
            place += QLatin1String("px;top:");
            appendCssNumber(place, rect.top());
            place += QLatin1String("px;width:");
            appendCssNumber(place, rect.width());
            place += QLatin1String("px;height:");
            appendCssNumber(place, rect.height());
            place += QLatin1String("px");
            const auto [content, title] =
                htmlBoxContent(text, document.styles.at(text.style), rect.width(), measures[size_t(text.style)]);
            out += "<div class=\"t s";
            out += QByteArray::number(text.style);
            out += '"';
            out += htmlCellAttributes(isNumber(text, document), place).toUtf8();
            out += title.toUtf8();
            out += '>';
            out += content.toUtf8();
            out += "</div>\n";
        }
        out += "</div>\n";
    }
    out += "</body>\n</html>\n";
    writeFile(path, out);
}

void writeReportRtf(const ReportDocument &document, const QString &path)
{
    const RtfFormats formats(document);
    RtfOut out;
    formats.header(out);
    for (int page = 0; page < document.pageCount(); ++page) {
        double end = 0;   // where the rows written so far end, with what they grew
        bool firstOnPage = true;
        for (const TextLine &line : linesOf(document.pages[size_t(page)])) {
            // The gap up to a line takes up what the rows above grew, so that
            // the page footer keeps to its page. A little is held back so that
            // rounding never pushes it onto a page of its own.
            const int gap = int(std::max(0.0, line.top - end) * TwipsPerUnit * 0.98);
            if (firstOnPage || gap > 0)
                rtfSpacer(out, gap, firstOnPage && page > 0);
            end = std::max(end, line.top) + (line.bottom - line.top) + rtfRow(out, line, document, formats);
            firstOnPage = false;
        }
    }
    out << "}\n";
    writeFile(path, out.bytes());
}

QString reportPageImagePath(const QString &path, int page)
{
    if (page == 0)
        return path;
    const QFileInfo info(path);
    const QString base = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("_%1").arg(page + 1);
    return info.suffix().isEmpty() ? base : base + QLatin1Char('.') + info.suffix();
}

void writeReportImages(const ReportDocument &document, const QString &path, const char *format)
{
    if (!QImageWriter::supportedImageFormats().contains(format))
        throw ReportError(cannotWrite(path, QStringLiteral("不支持的图像格式: %1").arg(QLatin1String(format))));
    // All pages or none: each page waits under its temporary name until every
    // page is written, so a failure leaves neither new pages nor damaged old ones.
    std::vector<std::unique_ptr<QSaveFile>> pages;
    for (int page = 0; page < document.pageCount(); ++page) {
        const QString pagePath = reportPageImagePath(path, page);
        QBuffer image;
        image.open(QIODevice::WriteOnly);
        QImageWriter writer(&image, format);
        writer.setQuality(90);
        if (!writer.write(reportPageImage(document, page)))
            throw ReportError(cannotWrite(pagePath, writer.errorString()));
        auto file = std::make_unique<QSaveFile>(pagePath);
        if (!openForSaving(*file) || !writeAll(*file, image.data()))
            throw ReportError(cannotWrite(pagePath, writeFailureReason(*file)));
        pages.push_back(std::move(file));
    }
    for (const auto &file : pages) {
        if (!file->commit())
            throw ReportError(cannotWrite(file->fileName(), writeFailureReason(*file)));
    }
}

void writeReportRtfFrames(const ReportDocument &document, const QString &path)
{
    const RtfFormats formats(document);
    RtfOut out;
    formats.header(out);
    for (int page = 0; page < document.pageCount(); ++page) {
        if (page > 0)
            out << "{\\pard\\plain\\fs2\\page\\par}\n";
        GrowingLines lines;
        for (const TextLine &line : linesOf(document.pages[size_t(page)])) {
            const double down = lines.down(line);
            lines.grow(line, down, rtfLineFrames(out, line, down, document, formats));
        }
    }
    out << "}\n";
    writeFile(path, out.bytes());
}

void writeReportHtmlTables(const ReportDocument &document, const QString &path)
{
    QString out = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\"/>\n<title>报表</title>\n<style>\n"
                                 ".page{page-break-after:always;margin-bottom:2em}\n"
                                 "table{border-collapse:collapse;table-layout:fixed}\n"
                                 "td{box-sizing:border-box;overflow:hidden;padding:0 2px;vertical-align:middle}\n");
    for (int i = 0; i < document.styles.size(); ++i)
        out += htmlStyleRule(i, document.styles.at(i)) + QLatin1Char('\n');
    out += QLatin1String("</style>\n</head>\n<body>\n");
    for (const ReportPage &page : document.pages) {
        out += QLatin1String("<div class=\"page\">\n");
        double bottom = 0;
        for (const TextLine &line : linesOf(page)) {
            // Each line a table of its own at its place: the gaps before and between its texts are empty cells.
            out += QStringLiteral("<table style=\"margin-top:%1px\"><tr>").arg(cssNumber(std::max(0.0, line.top - bottom)));
            double right = 0;
            for (const ReportText &text : line.texts) {
                if (text.rect.left() > right + 0.5)
                    out += QStringLiteral("<td style=\"width:%1px\"></td>").arg(cssNumber(text.rect.left() - right));
                const QString size = QStringLiteral("width:%1px;height:%2px")
                                         .arg(cssNumber(text.rect.width()), cssNumber(text.rect.height()));
                out += QStringLiteral("<td class=\"s%1\"%2>%3</td>")
                           .arg(text.style)
                           .arg(htmlCellAttributes(isNumber(text, document), size), htmlText(text.text));
                right = std::max(right, text.rect.right());
            }
            out += QLatin1String("</tr></table>\n");
            bottom = line.bottom;
        }
        out += QLatin1String("</div>\n");
    }
    out += QLatin1String("</body>\n</html>\n");
    writeFile(path, out.toUtf8());
}

void writeReportXls(const ReportDocument &document, const QString &path)
{
    try {
        writeXls(ReportLinesTable(document), path);
    } catch (const std::runtime_error &error) {
        throw ReportError(QString::fromStdString(error.what()));
    }
}
