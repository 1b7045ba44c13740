#include "platform/report/ReportExport.h"
#include "platform/export/ExportCells.h"
#include "platform/export/GridWriters.h"
#include "platform/export/TableSource.h"
#include "platform/report/ReportLines.h"
#include <algorithm>
#include <cmath>

namespace {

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
                    cells.append({text.text, reportNumberOf(text, document)});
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

// Goes out as it stands: a number of a number column, or a count or a sum
// that reads as a plain number ("-1" stays "-1", with no apostrophe to show).
bool isCsvNumber(const ReportText &text, const ReportDocument &document)
{
    return isReportNumber(text, document) || (document.styles.at(text.style).figure && isPlainNumber(text.text));
}

} // namespace

void writeReportCsv(const ReportDocument &document, const QString &path)
{
    // The byte order mark lets spreadsheet programs read the Chinese texts as UTF-8.
    QString out = QStringLiteral("\xFEFF");
    for (const ReportPage &page : document.pages) {
        for (const TextLine &line : linesOf(page)) {
            QStringList fields;
            for (const ReportText &text : line.texts)
                fields << delimitedField(text.text, isCsvNumber(text, document), QLatin1Char(';'));
            out += fields.join(QLatin1Char(';')) + QLatin1String("\r\n");
        }
    }
    writeReportFile(path, out.toUtf8());
}

void writeReportXls(const ReportDocument &document, const QString &path)
{
    try {
        writeXls(ReportLinesTable(document), path);
    } catch (const std::runtime_error &error) {
        throw ReportError(QString::fromStdString(error.what()));
    }
}
