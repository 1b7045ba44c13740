#include "platform/report/ReportExport.h"
#include "platform/export/ExportCells.h"
#include "platform/report/ReportHtmlStyles.h"
#include "platform/report/ReportLines.h"
#include <algorithm>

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
                           .arg(htmlCellAttributes(isReportNumber(text, document), size), htmlText(text.text));
                right = std::max(right, text.rect.right());
            }
            out += QLatin1String("</tr></table>\n");
            bottom = line.bottom;
        }
        out += QLatin1String("</div>\n");
    }
    out += QLatin1String("</body>\n</html>\n");
    writeReportFile(path, out.toUtf8());
}
