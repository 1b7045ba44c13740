/*
 * Groups a page's text objects into lines, tells framed lines and number cells apart, and saves a
 * report's bytes. linesOf sorts texts by top, starts a new line when a top lies more than SameLine
 * below the current line's first top, then orders each line left to right. writeReportFile turns
 * any save failure into a ReportError carrying the path and the reason.
 */
#include "platform/report/ReportLines.h"
#include "platform/files/FileSaving.h"
#include <algorithm>

QString cannotWriteReport(const QString &path, const QString &reason)
{
    return QStringLiteral("无法写入文件: %1\n%2").arg(path, reason);
}

void writeReportFile(const QString &path, const QByteArray &bytes)
{
    // A set result holds the reason the save failed; an empty one means the file was saved.
    if (const auto failure = saveWholeFile(path, bytes))
        throw ReportError(cannotWriteReport(path, *failure));
}

QList<TextLine> linesOf(const ReportPage &page)
{
    // This is measured against the line's first top, which never moves: tops 100, 100.6 and 101.2
    // give two lines, because 101.2 − 100 = 1.2 exceeds 1.
    constexpr double SameLine = 1.0;
    QList<ReportText> texts = page.texts();
    // Stable, so texts with equal tops keep the page's order, and so does their order once they
    // are sorted by left.
    std::stable_sort(texts.begin(), texts.end(),
                     [](const ReportText &a, const ReportText &b) { return a.rect.top() < b.rect.top(); });
    QList<TextLine> lines;
    for (const ReportText &text : texts) {
        if (lines.isEmpty() || text.rect.top() - lines.last().top > SameLine)
            lines.append({text.rect.top(), text.rect.bottom(), {}});
        lines.last().texts << text;
        // A line's bottom is the lowest bottom among its texts, even though its top stays the
        // first text's top.
        lines.last().bottom = std::max(lines.last().bottom, text.rect.bottom());
    }
    for (TextLine &line : lines) {
        std::stable_sort(line.texts.begin(), line.texts.end(),
                         [](const ReportText &a, const ReportText &b) { return a.rect.left() < b.rect.left(); });
    }
    return lines;
}

bool isFramedLine(const TextLine &line, const ReportDocument &document)
{
    // One unframed text is enough to make the whole line unframed.
    return std::all_of(line.texts.begin(), line.texts.end(),
                       [&](const ReportText &text) { return document.styles.at(text.style).framed; });
}

std::optional<double> reportNumberOf(const ReportText &text, const ReportDocument &document)
{
    // Only a style marked as a number qualifies, and its text must still parse: "12.5" gives 12.5,
    // while "12元" gives no number.
    if (!document.styles.at(text.style).number)
        return std::nullopt;
    bool isNumber = false;
    const double number = text.text.toDouble(&isNumber);
    return isNumber ? std::optional(number) : std::nullopt;
}
