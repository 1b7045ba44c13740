#include "platform/export/GridWriters.h"

#include "platform/export/ExportCells.h"
#include "platform/export/ExportFile.h"
#include "platform/export/TableSource.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>

namespace {

// Writes the title row and then every data row. The formats differ only in
// how they open and close the table, a row and a cell.
class TextTableWriter
{
public:
    virtual ~TextTableWriter() = default;

    void write(const TableSource& source, const QString& path)
    {
        ExportFile out(path);
        const int columns = source.columnCount();
        begin(out, source, path);
        beginRow(out, true);
        for (int c = 0; c < columns; ++c)
            cell(out, source.columnTitle(c), c, true, false);
        endRow(out);
        const int rows = source.rowCount();
        for (int r = 0; r < rows; ++r) {
            beginRow(out, false);
            for (int c = 0; c < columns; ++c)
                dataCell(out, source, r, c);
            endRow(out);
        }
        end(out);
        out.commit();
    }

protected:
    virtual void begin(ExportFile& out, const TableSource& source, const QString& path) = 0;
    virtual void beginRow(ExportFile& out, bool titleRow) = 0;
    virtual void cell(ExportFile& out, const QString& text, int column, bool titleRow, bool isNumber) = 0;
    // A data cell, read from the source as far as the format needs it.
    virtual void dataCell(ExportFile& out, const TableSource& source, int row, int column)
    {
        cell(out, source.cellText(row, column), column, false, source.cellNumber(row, column).has_value());
    }
    virtual void endRow(ExportFile& out) = 0;
    virtual void end(ExportFile& out) = 0;
};

// Tab- or comma-separated. UTF-8 with a byte-order mark, without which
// spreadsheet programs take the file for the local code page.
class DelimitedWriter : public TextTableWriter
{
public:
    explicit DelimitedWriter(char16_t delimiter) : m_delimiter(delimiter) {}

protected:
    void begin(ExportFile& out, const TableSource&, const QString&) override { out.write("\xEF\xBB\xBF"); }
    void beginRow(ExportFile&, bool) override {}
    void endRow(ExportFile& out) override { out.write("\r\n"); }
    void end(ExportFile&) override {}

    void cell(ExportFile& out, const QString& text, int column, bool, bool isNumber) override
    {
        if (column > 0)
            out.write(char(m_delimiter));
        out.writeUtf8(delimitedField(text, isNumber, m_delimiter));
    }

    // Whether a cell is a number changes a field only when its text reads as
    // a formula, so only then is the source asked: each cell is read once.
    void dataCell(ExportFile& out, const TableSource& source, int row, int column) override
    {
        const QString text = source.cellText(row, column);
        cell(out, text, column, false, readsAsFormula(text) && source.cellNumber(row, column).has_value());
    }

private:
    const char16_t m_delimiter;
};

const char* alignmentName(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignRight)
        return "right";
    if (alignment & Qt::AlignHCenter)
        return "center";
    return "left";
}

class HtmlWriter : public TextTableWriter
{
protected:
    void begin(ExportFile& out, const TableSource& source, const QString& path) override
    {
        // The http-equiv form of the charset is the one older spreadsheet
        // programs understand as well as browsers.
        out.write("<!DOCTYPE html>\n<html>\n<head>\n"
                  "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n<title>");
        out.writeUtf8(htmlText(QFileInfo(path).completeBaseName()));
        // pre-wrap keeps tabs and runs of spaces inside cells as the grid shows them.
        out.write("</title>\n<style>th, td { white-space: pre-wrap; }</style>\n</head>\n<body>\n"
                  "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\n");
        m_alignments.clear();
        for (int c = 0; c < source.columnCount(); ++c)
            m_alignments.append(alignmentName(source.columnAlignment(c)));
    }

    void beginRow(ExportFile& out, bool) override { out.write("<tr>"); }

    void cell(ExportFile& out, const QString& text, int column, bool titleRow, bool isNumber) override
    {
        if (titleRow) {
            out.write("<th");
        } else {
            out.write("<td align=\"");
            out.write(QByteArrayView(m_alignments[column]));
            out.write("\"");
        }
        out.writeUtf8(htmlCellAttributes(isNumber));
        out.write('>');
        out.writeUtf8(htmlText(text));
        out.write(titleRow ? "</th>" : "</td>");
    }

    void endRow(ExportFile& out) override { out.write("</tr>\n"); }
    void end(ExportFile& out) override { out.write("</table>\n</body>\n</html>\n"); }

private:
    QList<const char*> m_alignments;
};

// A table in landscape A4 with the grid's column widths, narrowed to the page
// when the list is wider.
class RtfWriter : public TextTableWriter
{
protected:
    void begin(ExportFile& out, const TableSource& source, const QString&) override
    {
        out.write("{\\rtf1\\ansi\\ansicpg936\\deff0\\uc1\n"
                  "{\\fonttbl{\\f0\\fnil\\fcharset134 SimSun;}}\n"
                  "\\paperw16838\\paperh11906\\landscape\\margl720\\margr720\\margt720\\margb720\n");
        QByteArray cells;
        m_alignments.clear();
        // Columns keep the grid's proportions; a list wider than the page is narrowed to fit it.
        double total = 0;
        for (int c = 0; c < source.columnCount(); ++c)
            total += columnTwips(source, c);
        const double scale = total > kPageTextWidth ? kPageTextWidth / total : 1.0;
        double edge = 0;
        for (int c = 0; c < source.columnCount(); ++c) {
            edge += columnTwips(source, c) * scale;
            const int right = int(std::floor(edge));
            cells += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10"
                     "\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\cellx"
                     + QByteArray::number(right);
            const Qt::Alignment a = source.columnAlignment(c);
            m_alignments.append(a & Qt::AlignRight ? "\\qr" : a & Qt::AlignHCenter ? "\\qc" : "\\ql");
        }
        // The title row repeats at the top of every printed page.
        m_titleRowDefinition = "\\trowd\\trgaph60\\trleft0\\trhdr" + cells + "\n";
        m_rowDefinition = "\\trowd\\trgaph60\\trleft0" + cells + "\n";
    }

    void beginRow(ExportFile& out, bool titleRow) override
    {
        out.write(titleRow ? m_titleRowDefinition : m_rowDefinition);
    }

    void cell(ExportFile& out, const QString& text, int column, bool titleRow, bool) override
    {
        out.write("\\pard\\intbl");
        out.write(QByteArrayView(m_alignments[column]));
        out.write(titleRow ? "{\\f0\\fs20\\b " : "{\\f0\\fs20 ");
        out.write(rtfText(text));
        out.write("}\\cell");
    }

    void endRow(ExportFile& out) override { out.write("\\row\n"); }
    void end(ExportFile& out) override { out.write("\\pard\n}\n"); }

private:
    // The width between the margins of the page that begin() writes, in twips.
    static constexpr double kPageTextWidth = 16838 - 2 * 720;

    static double columnTwips(const TableSource& source, int column)
    {
        return std::max(source.columnWidth(column), 20) * 15.0; // pixels to twips
    }

    QByteArray m_titleRowDefinition;
    QByteArray m_rowDefinition;
    QList<const char*> m_alignments;
};

struct FormatEntry
{
    ExportFormat format;
    const char* extension;
    void (*write)(const TableSource&, const QString&);
};

constexpr FormatEntry kFormats[] = {
    {ExportFormat::Xls, "xls", writeXls},
    {ExportFormat::Text, "txt", writeText},
    {ExportFormat::Csv, "csv", writeCsv},
    {ExportFormat::Html, "htm", writeHtml},
    {ExportFormat::Rtf, "rtf", writeRtf},
};

const FormatEntry& entryFor(ExportFormat format)
{
    const auto found = std::find_if(std::begin(kFormats), std::end(kFormats),
                                    [format](const FormatEntry& e) { return e.format == format; });
    if (found == std::end(kFormats))
        throw std::invalid_argument("unknown export format");
    return *found;
}

} // namespace

QString exportExtension(ExportFormat format)
{
    return QString::fromLatin1(entryFor(format).extension);
}

void writeText(const TableSource& source, const QString& path)
{
    DelimitedWriter(u'\t').write(source, path);
}

void writeCsv(const TableSource& source, const QString& path)
{
    DelimitedWriter(u',').write(source, path);
}

void writeHtml(const TableSource& source, const QString& path)
{
    HtmlWriter().write(source, path);
}

void writeRtf(const TableSource& source, const QString& path)
{
    RtfWriter().write(source, path);
}

void writeTable(const TableSource& source, const QString& path, ExportFormat format)
{
    entryFor(format).write(source, path);
}
