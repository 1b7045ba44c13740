#include "platform/report/ReportExport.h"
#include "platform/report/ReportLines.h"
#include "platform/widgets/FittedText.h"
#include <QMap>
#include <algorithm>
#include <cmath>

namespace {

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

} // namespace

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
    writeReportFile(path, out.toUtf8());
}
