/*
 * Exports a report as one HTML file: a stylesheet with one class per document style, then each
 * page as a white box of absolutely placed divs at each text's rectangle. htmlBoxContent decides
 * what a one-line text shows, measuring it with a ReportTextMeasure built for its style, and adds
 * the whole text as a title when less is shown. The output is built directly as UTF-8 bytes and
 * written with writeReportFile.
 */
#include "platform/report/ReportExport.h"
#include "platform/export/ExportCells.h"
#include "platform/report/ReportHtmlStyles.h"
#include "platform/report/ReportLines.h"
#include "platform/report/ReportRenderer.h"
#include <cmath>
#include <vector>

namespace {


// The content of a positioned text's box and its title attribute: a one-line
// text shows what the page shows, and its whole text when that is less.
std::pair<QString, QString> htmlBoxContent(const ReportText &text, const ReportStyle &style, double width,
                                           const ReportTextMeasure &measure)
{
    // A wrapped text is left for the browser to lay out, and an empty one has nothing to cut.
    if (style.wordWrap || text.text.isEmpty())
        return {htmlText(text.text), {}};
    const ShownLine shown = measure.shown(text.text, isReportFigure(text, style), width);
    // The text fits as it is, so no title is needed.
    if (shown.narrowing >= 1.0 && shown.text == text.text)
        return {htmlText(shown.text), {}};
    const QString title = QStringLiteral(" title=\"%1\"").arg(htmlAttributeText(text.text));
    // Cut but not narrowed: the shown part, with the whole text as its title.
    if (shown.narrowing >= 1.0)
        return {htmlText(shown.text), title};
    // Rounded down, so that the narrowed text never overflows its box.
    const double narrowing = std::floor(shown.narrowing * 10000) / 10000;
    // The .n rule keeps the span at its natural width and scales it from the left edge. For
    // example, a narrowing of 0.98765 is written as 0.9876.
    return {QStringLiteral("<span class=\"n\" style=\"transform:scaleX(%1)\">%2</span>")
                .arg(QString::number(narrowing, 'f', 4), htmlText(shown.text)),
            title};
}

} // namespace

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
    // measures is filled in style order, so measures[i] belongs to style i and to the class s<i>
    // that each text's div names.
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
            // Each div carries the shared box rule t and its style's own rule s<N>.
            out += "<div class=\"t s";
            out += QByteArray::number(text.style);
            out += '"';
            out += htmlCellAttributes(isReportNumber(text, document), place).toUtf8();
            out += title.toUtf8();
            out += '>';
            out += content.toUtf8();
            out += "</div>\n";
        }
        out += "</div>\n";
    }
    out += "</body>\n</html>\n";
    writeReportFile(path, out);
}
