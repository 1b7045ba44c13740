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

QString cssNumber(double value) { return QString::number(value, 'f', 2); }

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

QByteArray rtfBorders()
{
    return "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10";
}

// The lines of a value: CR LF, LF and CR each end one.
QStringList valueLines(const QString &text)
{
    if (!text.contains(u'\n') && !text.contains(u'\r'))
        return {text};
    return QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n').split(u'\n');
}

// What both RTF writers share: the document's fonts and the characters' format of each text.
class RtfFormats
{
public:
    explicit RtfFormats(const ReportDocument &document) : m_document(document)
    {
        for (const ReportStyle &style : document.styles) {
            if (!m_fonts.contains(style.fontFamily))
                m_fonts << style.fontFamily;
            m_measures.emplace_back(style);
        }
    }

    // The document's start: its font table and paper.
    QByteArray header() const
    {
        QByteArray out = "{\\rtf1\\ansi\\ansicpg936\\deff0\\uc1\n{\\fonttbl";
        for (int i = 0; i < m_fonts.size(); ++i)
            out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset134 " + rtfFontName(m_fonts.at(i)) + ";}";
        return out + "}\n\\paperw" + QByteArray::number(twips(m_document.pageSize.width())) + "\\paperh"
            + QByteArray::number(twips(m_document.pageSize.height())) + "\\margl0\\margr0\\margt0\\margb0\n";
    }

    // A text's alignment and its characters in a group of their own.
    QByteArray text(const ReportText &text) const
    {
        const ReportStyle &style = m_document.styles.at(text.style);
        const Qt::Alignment a = style.alignment;
        return QByteArray(a & Qt::AlignHCenter ? "\\qc" : a & Qt::AlignRight ? "\\qr" : "\\ql") + "{\\f"
            + QByteArray::number(m_fonts.indexOf(style.fontFamily)) + "\\fs"
            + QByteArray::number(halfPoints(text, isReportFigure(text, style)))
            + (style.bold ? "\\b" : "") + (style.underline ? "\\ul" : "") + ' ' + rtfText(text.text) + '}';
    }

    // How much taller than designed a word processor makes a text's frame:
    // each line of the value stands on a line of its own, a text wider than
    // its room wraps, a figure keeps to one line (its size fits it).
    double growth(const ReportText &text) const
    {
        constexpr double LineSpacing = 1.4;   // of the font size, as word processors set CJK text
        constexpr double UnitsPerPaperPoint = 25.4 / 72 * ReportUnitsPerMm;
        const ReportTextMeasure &measure = m_measures[size_t(text.style)];
        const bool figure = isReportFigure(text, m_document.styles.at(text.style));
        int lines = 0;
        for (const QString &line : valueLines(text.text))
            lines += figure ? 1 : std::max(1, int(std::ceil(measure.roughWidth(line) / room(text))));
        return std::max(0.0, lines * halfPoints(text, figure) / 2.0 * LineSpacing * UnitsPerPaperPoint - text.rect.height());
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

    // The size of a text in half points. A word processor breaks a figure
    // wider than its cell across lines, where it reads as two numbers: such
    // a figure is set in the size that fits it, as the page narrows it.
    int halfPoints(const ReportText &text, bool figure) const
    {
        const ReportStyle &style = m_document.styles.at(text.style);
        const int designed = int(std::lround(style.fontSize * 2));
        if (!figure)
            return designed;
        const ReportTextMeasure &measure = m_measures[size_t(text.style)];
        if (measure.fits(text.text, room(text)))
            return designed;
        const double natural = measure.width(text.text);
        return std::clamp(int(std::floor(style.fontSize * 2 * room(text) / natural)), 1, designed);
    }

    const ReportDocument &m_document;
    QStringList m_fonts;
    std::vector<ReportTextMeasure> m_measures;
};

// The texts of a line as the paper holds them: the column the paper's right
// edge crosses ends there, so a word processor fits its figures to what is
// on the paper instead of cutting them at the edge.
QList<ReportText> onPaper(const TextLine &line, const ReportDocument &document)
{
    QList<ReportText> texts = line.texts;
    for (ReportText &text : texts)
        text.rect = reportObjectRect(document, text);
    return texts;
}

// A paragraph of exactly `height` twips that holds nothing, to keep the
// vertical places of the lines.
QByteArray rtfSpacer(int height, bool pageBreakBefore)
{
    return "{\\pard\\plain" + QByteArray(pageBreakBefore ? "\\pagebb" : "") + "\\sl-"
        + QByteArray::number(std::max(height, 1)) + "\\slmult0\\fs2\\par}\n";
}

// A line of text objects as a table row of its designed height at least: a
// value that needs more lines makes it taller. Cells keep the padding they
// have on paper.
QByteArray rtfRow(const TextLine &line, const ReportDocument &document, const RtfFormats &formats)
{
    const QByteArray padding = QByteArray::number(twips(ReportTextPadding));
    QByteArray definition = "\\trowd\\trgaph0\\trleft" + QByteArray::number(twips(line.texts.first().rect.left()))
        + "\\trrh" + QByteArray::number(twips(line.bottom - line.top)) + "\\trpaddl" + padding + "\\trpaddr" + padding
        + "\\trpaddfl3\\trpaddfr3";
    QByteArray cells;
    double right = line.texts.first().rect.left();
    for (const ReportText &text : onPaper(line, document)) {
        if (text.rect.left() > right + 0.5) {   // an empty cell keeps the gap before this text
            definition += "\\cellx" + QByteArray::number(twips(text.rect.left()));
            cells += "\\pard\\intbl\\cell";
        }
        const ReportStyle &style = document.styles.at(text.style);
        right = std::max(text.rect.right(), right + 1);
        definition += (style.framed ? rtfBorders() : QByteArray()) + "\\clvertalc\\cellx"
            + QByteArray::number(twips(right));
        cells += "\\pard\\intbl" + formats.text(text) + "\\cell";
    }
    return definition + '\n' + cells + "\\row\n";
}

// A text object in a frame of its own, fixed on the page where the preview
// shows it (`down` units lower), of its designed height (`growth` units more)
// at least: a value that needs more lines makes it taller still.
QByteArray rtfFrame(const ReportText &text, double down, double growth, const ReportDocument &document,
                    const RtfFormats &formats)
{
    const ReportStyle &style = document.styles.at(text.style);
    QByteArray frame = "{\\pard\\plain\\phpg\\posx" + QByteArray::number(twips(std::max(0.0, text.rect.left())))
        + "\\pvpg\\posy" + QByteArray::number(twips(text.rect.top() + down)) + "\\absw"
        + QByteArray::number(std::max(1, twips(text.rect.width()))) + "\\absh"
        + QByteArray::number(std::max(1, twips(text.rect.height() + growth))) + "\\nowrap";
    if (style.framed)
        frame += "\\brdrt\\brdrs\\brdrw10\\brdrl\\brdrs\\brdrw10\\brdrb\\brdrs\\brdrw10\\brdrr\\brdrs\\brdrw10";
    return frame + formats.text(text) + "\\par}\n";
}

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
    QString out = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\"/>\n<title>报表</title>\n<style>\n"
                                 "body{background:#808080;margin:0;padding:10px}\n"
                                 ".page{position:relative;overflow:hidden;background:#fff;margin:0 auto 10px auto;width:%1px;height:%2px}\n"
                                 ".t{position:absolute;box-sizing:border-box;overflow:hidden;padding:0 %3px;display:flex;flex-direction:column;justify-content:center}\n"
                                 // A narrowed text: its natural width, squeezed from the left to its box's.
                                 ".n{width:max-content;transform-origin:0 50%}\n")
                      .arg(cssNumber(page.width()), cssNumber(page.height()), cssNumber(ReportTextPadding));
    std::vector<ReportTextMeasure> measures;
    for (int i = 0; i < document.styles.size(); ++i) {
        out += htmlStyleRule(i, document.styles.at(i)) + QLatin1Char('\n');
        measures.emplace_back(document.styles.at(i));
    }
    out += QLatin1String("</style>\n</head>\n<body>\n");
    for (const ReportPage &texts : document.pages) {
        out += QLatin1String("<div class=\"page\">\n");
        for (int i = 0; i < texts.count(); ++i) {
            const ReportText text = texts.text(i);
            const QRectF rect = reportObjectRect(document, text);
            const QString place = QStringLiteral("left:%1px;top:%2px;width:%3px;height:%4px")
                                      .arg(cssNumber(rect.left()), cssNumber(rect.top()),
                                           cssNumber(rect.width()), cssNumber(rect.height()));
            const auto [content, title] =
                htmlBoxContent(text, document.styles.at(text.style), rect.width(), measures[size_t(text.style)]);
            out += QStringLiteral("<div class=\"t s%1\"%2%3>%4</div>\n")
                       .arg(text.style)
                       .arg(htmlCellAttributes(isNumber(text, document), place), title, content);
        }
        out += QLatin1String("</div>\n");
    }
    out += QLatin1String("</body>\n</html>\n");
    writeFile(path, out.toUtf8());
}

void writeReportRtf(const ReportDocument &document, const QString &path)
{
    const RtfFormats formats(document);
    QByteArray out = formats.header();
    for (int page = 0; page < document.pageCount(); ++page) {
        double bottom = 0;
        bool firstOnPage = true;
        for (const TextLine &line : linesOf(document.pages[size_t(page)])) {
            // A little is held back from each gap so that rounding never pushes
            // the page footer onto a page of its own.
            const int gap = int((line.top - bottom) * TwipsPerUnit * 0.98);
            if (firstOnPage || gap > 0)
                out += rtfSpacer(gap, firstOnPage && page > 0);
            out += rtfRow(line, document, formats);
            bottom = line.bottom;
            firstOnPage = false;
        }
    }
    out += "}\n";
    writeFile(path, out);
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
    QByteArray out = formats.header();
    for (int page = 0; page < document.pageCount(); ++page) {
        if (page > 0)
            out += "{\\pard\\plain\\fs2\\page\\par}\n";
        // A cell that grows with its value would cover the lines below it:
        // its line's cells grow alike and the lines below move down as much.
        // Free texts are laid out to their texts already.
        double down = 0;
        for (const TextLine &line : linesOf(document.pages[size_t(page)])) {
            const QList<ReportText> texts = onPaper(line, document);
            double growth = 0;
            for (const ReportText &text : texts) {
                if (document.styles.at(text.style).framed)
                    growth = std::max(growth, formats.growth(text));
            }
            for (const ReportText &text : texts)
                out += rtfFrame(text, down, growth, document, formats);
            down += growth;
        }
    }
    out += "}\n";
    writeFile(path, out);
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
