#include "platform/report/ReportExport.h"
#include "platform/export/ExportCells.h"
#include "platform/report/ReportHtmlStyles.h"
#include "platform/report/ReportLines.h"
#include "platform/report/ReportRenderer.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Edges closer than this are one: places are stored in single precision.
constexpr double SameEdge = 0.5;

// Framed lines that touch one another (column titles, rows, a footer row)
// make one block, one table whose columns a browser keeps in line; every
// other line is a block of its own.
QList<QList<TextLine>> blocksOf(const QList<TextLine> &lines, const ReportDocument &document)
{
    QList<QList<TextLine>> blocks;
    bool lastFramed = false;
    for (const TextLine &line : lines) {
        const bool framed = isFramedLine(line, document);
        if (framed && lastFramed && std::abs(line.top - blocks.last().last().bottom) <= SameEdge)
            blocks.last() << line;
        else
            blocks.append({line});
        lastFramed = framed;
    }
    return blocks;
}

// The column edges of a block: every left and right edge of its texts and
// the page's left edge, rounded as the file writes them, so that the columns'
// widths add up to the table's exactly.
QList<double> columnEdges(const QList<TextLine> &block)
{
    QList<double> edges{0};
    for (const TextLine &line : block) {
        for (const ReportText &text : line.texts)
            edges << std::round(text.rect.left() * 100) / 100 << std::round(text.rect.right() * 100) / 100;
    }
    std::sort(edges.begin(), edges.end());
    QList<double> merged;
    for (double edge : std::as_const(edges)) {
        if (edge >= 0 && (merged.isEmpty() || edge - merged.last() > SameEdge))
            merged << edge;
    }
    return merged;
}

// The index of the edge nearest to x.
qsizetype nearestEdge(const QList<double> &edges, double x)
{
    const auto after = std::lower_bound(edges.begin(), edges.end(), x);
    if (after == edges.begin())
        return 0;
    if (after == edges.end() || x - *(after - 1) < *after - x)
        return after - edges.begin() - 1;
    return after - edges.begin();
}

// A narrowed text is narrowed a little further than on the page, for a
// browser that sets it wider, in another font or rounding. Chromium sets the
// page's font no wider than the page measures it, in a cell a pixel wider
// than the page's (half of each collapsed frame line): a text that fits the
// page fits there as it is.
constexpr double BrowserRoom = 1.02;

// What a cell holds: its text, and whether the text wraps inside its column.
struct CellContent
{
    QString html;
    bool wraps = false;
};

// A row's cell keeps on one line a text that the page shows whole on one
// line, narrowed where the page narrows it; a text that the page wraps, cuts
// or marks wraps inside its column, whole.
CellContent rowCellContent(const ReportText &text, const ReportStyle &style, const ReportTextMeasure &measure)
{
    if (style.wordWrap)
        return {htmlText(text.text), true};
    const double inner = std::max(0.0, text.rect.width() - 2 * ReportTextPadding);
    // The characters' own advances settle most texts without shaping them.
    const double natural = measure.roughWidth(text.text);
    if (natural <= inner)
        return {htmlText(text.text), false};
    if (measure.shown(text.text, isReportFigure(text, style), text.rect.width()).text != text.text)
        return {htmlText(text.text), true};
    // Rounded down, so that the narrowed text never overflows its cell.
    const double narrowing = std::floor(inner / (natural * BrowserRoom) * 10000) / 10000;
    return {QStringLiteral("<span class=\"n\" style=\"transform:scaleX(%1)\">%2</span>")
                .arg(QString::number(narrowing, 'f', 4), htmlText(text.text)),
            false};
}

QString emptyCells(qsizetype columns)
{
    if (columns <= 0)
        return {};
    return columns == 1 ? QStringLiteral("<td></td>") : QStringLiteral("<td colspan=\"%1\"></td>").arg(columns);
}

// A text's cell, spanning `columns` columns, with `size` as its style.
QString textCell(const ReportText &text, const CellContent &content, qsizetype columns, const QString &size,
                 const ReportDocument &document)
{
    const QString span = columns > 1 ? QStringLiteral(" colspan=\"%1\"").arg(columns) : QString();
    return QStringLiteral("<td class=\"s%1%2\"%3%4>%5</td>")
        .arg(text.style)
        .arg(content.wraps ? QStringLiteral(" w") : QString(), span,
             htmlCellAttributes(isReportNumber(text, document), size), content.html);
}

// One table in the block's columns, each text spanning the columns between
// its edges; a row as tall as its line at least, taller where a value wraps.
QString blockTable(const QList<TextLine> &block, double gapAbove, const ReportDocument &document,
                   const std::vector<ReportTextMeasure> &measures)
{
    const QList<double> edges = columnEdges(block);
    const qsizetype columns = edges.size() - 1;
    QString out = QStringLiteral("<table class=\"rows\" style=\"margin-top:%1px;width:%2px\">\n<colgroup>")
                      .arg(cssNumber(gapAbove), cssNumber(edges.last()));
    for (qsizetype i = 0; i < columns; ++i)
        out += QStringLiteral("<col style=\"width:%1px\"/>").arg(cssNumber(edges[i + 1] - edges[i]));
    out += QLatin1String("</colgroup>\n");
    for (const TextLine &line : block) {
        out += QLatin1String("<tr>");
        const QString height = QStringLiteral("height:%1px").arg(cssNumber(line.bottom - line.top));
        qsizetype column = 0;
        for (const ReportText &text : line.texts) {
            const qsizetype first = std::max(column, nearestEdge(edges, text.rect.left()));
            const qsizetype last = std::max(first + 1, nearestEdge(edges, text.rect.right()));
            const CellContent content =
                rowCellContent(text, document.styles.at(text.style), measures[size_t(text.style)]);
            out += emptyCells(first - column) + textCell(text, content, last - first, height, document);
            column = last;
        }
        out += emptyCells(columns - column) + QLatin1String("</tr>\n");
    }
    return out + QLatin1String("</table>\n");
}

// A line that is no part of a table's columns, at its place: the gaps before
// and between its texts are empty cells.
QString lineTable(const TextLine &line, double gapAbove, const ReportDocument &document)
{
    QString out = QStringLiteral("<table style=\"margin-top:%1px\"><tr>").arg(cssNumber(gapAbove));
    double right = 0;
    for (const ReportText &text : line.texts) {
        if (text.rect.left() > right + SameEdge)
            out += QStringLiteral("<td style=\"width:%1px\"></td>").arg(cssNumber(text.rect.left() - right));
        const QString size = QStringLiteral("width:%1px;height:%2px")
                                 .arg(cssNumber(text.rect.width()), cssNumber(text.rect.height()));
        out += textCell(text, {htmlText(text.text)}, 1, size, document);
        right = std::max(right, text.rect.right());
    }
    return out + QLatin1String("</tr></table>\n");
}

} // namespace

void writeReportHtmlTables(const ReportDocument &document, const QString &path)
{
    QString out = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\"/>\n<title>报表</title>\n<style>\n"
                                 ".page{page-break-after:always;margin-bottom:2em}\n"
                                 "table{border-collapse:collapse;table-layout:fixed}\n"
                                 "td{box-sizing:border-box;overflow:hidden;padding:0 2px;vertical-align:middle}\n");
    std::vector<ReportTextMeasure> measures;
    for (int i = 0; i < document.styles.size(); ++i) {
        out += htmlStyleRule(i, document.styles.at(i)) + QLatin1Char('\n');
        measures.emplace_back(document.styles.at(i));
    }
    // Over the styles' white-space: a value that wraps does so inside its
    // column, between any two characters where it has no blank, and its row
    // grows. A narrowed text: its natural width, squeezed from the left.
    out += QLatin1String(".rows td{overflow:visible}\n"
                         ".rows td.w{white-space:pre-wrap;overflow-wrap:anywhere}\n"
                         ".n{display:inline-block;width:max-content;transform-origin:0 50%}\n"
                         "</style>\n</head>\n<body>\n");
    for (const ReportPage &page : document.pages) {
        out += QLatin1String("<div class=\"page\">\n");
        double bottom = 0;
        for (const QList<TextLine> &block : blocksOf(linesOf(page), document)) {
            const double gapAbove = std::max(0.0, block.first().top - bottom);
            out += block.size() > 1 || isFramedLine(block.first(), document) ? blockTable(block, gapAbove, document, measures)
                                                                         : lineTable(block.first(), gapAbove, document);
            bottom = block.last().bottom;
        }
        out += QLatin1String("</div>\n");
    }
    out += QLatin1String("</body>\n</html>\n");
    writeReportFile(path, out.toUtf8());
}
