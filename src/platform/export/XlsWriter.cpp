// Excel 97-2003 workbook: BIFF8 records in the "Workbook" stream of a
// compound document.
//
// The workbook is written in two passes over the source. The first collects
// every text into the shared string table (which must precede the sheets)
// and sizes each sheet, so the second can write the compound document front
// to back without holding the cell records in memory.
#include "platform/export/CompoundFile.h"
#include "platform/export/ExportFile.h"
#include "platform/export/GridWriters.h"
#include "platform/export/TableSource.h"

#include <QHash>
#include <QList>
#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

namespace RecordId {
enum : quint16 {
    Bof = 0x0809,
    Eof = 0x000A,
    Codepage = 0x0042,
    Window1 = 0x003D,
    Font = 0x0031,
    Xf = 0x00E0,
    Style = 0x0293,
    BoundSheet = 0x0085,
    Sst = 0x00FC,
    Continue = 0x003C,
    ExtSst = 0x00FF,
    ColInfo = 0x007D,
    Dimensions = 0x0200,
    LabelSst = 0x00FD,
    Number = 0x0203,
    Window2 = 0x023E,
};
}

constexpr qsizetype kMaxRecordData = 8224;
constexpr int kMaxDataRowsPerSheet = 65536 - 1; // the title row takes the first of 65536
constexpr int kMaxColumns = 256;
constexpr qsizetype kMaxCellChars = 32767;
constexpr qint64 kMaxStreamSize = 0x7FFFFFFF;

// Index 4 is never used for fonts, so the fifth FONT record is font 5.
constexpr quint16 kBoldFont = 5;
constexpr quint16 kCellXf = 15;  // the default cell format follows the 15 style formats
constexpr quint16 kTitleXf = 16; // a cell format with the bold font

constexpr quint32 kEmptyCell = 0xFFFFFFFF;
constexpr quint32 kNumberCell = 0xFFFFFFFE;
constexpr qsizetype kLabelSstRecordSize = 4 + 10;
constexpr qsizetype kNumberRecordSize = 4 + 14;

// Writes a record header and fills in the length once the body is complete.
class Record
{
public:
    Record(ByteBuilder& bytes, quint16 id) : m_bytes(bytes), m_lengthAt(bytes.size() + 2)
    {
        bytes.u16(id);
        bytes.u16(0);
    }
    ~Record() { m_bytes.patchU16(m_lengthAt, quint16(m_bytes.size() - m_lengthAt - 2)); }
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;

private:
    ByteBuilder& m_bytes;
    qsizetype m_lengthAt;
};

bool needsWideChars(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xFF; });
}

void appendChars(ByteBuilder& bytes, QStringView text, bool wide)
{
    for (QChar c : text) {
        if (wide)
            bytes.u16(c.unicode());
        else
            bytes.u8(quint8(c.unicode()));
    }
}

// A string with an 8-bit length, as in sheet and font names.
void appendShortString(ByteBuilder& bytes, QStringView text)
{
    const bool wide = needsWideChars(text);
    bytes.u8(quint8(text.size()));
    bytes.u8(wide ? 1 : 0);
    appendChars(bytes, text, wide);
}

// The shared string table, grown as texts are first met. A string may run on
// from the SST record into CONTINUE records; the position of every eighth
// string is kept for the EXTSST index that Excel reads to find strings fast.
class SharedStrings
{
public:
    SharedStrings()
    {
        startRecord(RecordId::Sst);
        m_bytes.zeros(8); // total references and unique count, filled in at the end
    }

    // Index of text in the table; every call counts as one reference.
    quint32 add(const QString& text)
    {
        ++m_references;
        const auto found = m_index.constFind(text);
        if (found != m_index.cend())
            return *found;
        const quint32 index = quint32(m_index.size());
        m_index.insert(text, index);
        appendString(QStringView(text).left(kMaxCellChars), index);
        return index;
    }

    // Appends the SST with its CONTINUE records and the EXTSST record.
    void appendTo(ByteBuilder& globals)
    {
        closeRecord();
        m_bytes.patchU32(4, m_references);
        m_bytes.patchU32(8, quint32(m_index.size()));
        const qsizetype sstOffset = globals.size();
        globals.append(m_bytes.bytes());

        const quint32 anchorStep = std::max<quint32>(1, (quint32(m_anchors.size()) + 127) / 128);
        Record extSst(globals, RecordId::ExtSst);
        globals.u16(quint16(8 * anchorStep)); // strings per bucket
        for (qsizetype i = 0; i < m_anchors.size(); i += anchorStep) {
            globals.u32(quint32(sstOffset + m_anchors[i].position));
            globals.u16(m_anchors[i].offsetInRecord);
            globals.u16(0);
        }
    }

private:
    struct Anchor
    {
        qsizetype position;       // from the start of the SST record
        quint16 offsetInRecord;   // from the header of the record the string starts in
    };

    qsizetype room() const { return kMaxRecordData - (m_bytes.size() - m_recordStart - 4); }

    void closeRecord() { m_bytes.patchU16(m_recordStart + 2, quint16(m_bytes.size() - m_recordStart - 4)); }

    void startRecord(quint16 id)
    {
        if (m_bytes.size() > 0)
            closeRecord();
        m_recordStart = m_bytes.size();
        m_bytes.u16(id);
        m_bytes.u16(0);
    }

    void appendString(QStringView text, quint32 index)
    {
        const bool wide = needsWideChars(text);
        const qsizetype charSize = wide ? 2 : 1;
        // The length and flags may not be split from the first character.
        if (room() < 3 + charSize)
            startRecord(RecordId::Continue);
        if (index % 8 == 0)
            m_anchors.append({m_bytes.size(), quint16(m_bytes.size() - m_recordStart)});
        m_bytes.u16(quint16(text.size()));
        m_bytes.u8(wide ? 1 : 0);
        while (!text.isEmpty()) {
            const qsizetype fits = std::min(text.size(), room() / charSize);
            if (fits == 0) {
                // The rest continues in a new record, which repeats the flags.
                startRecord(RecordId::Continue);
                m_bytes.u8(wide ? 1 : 0);
                continue;
            }
            appendChars(m_bytes, text.left(fits), wide);
            text = text.mid(fits);
        }
    }

    ByteBuilder m_bytes;
    qsizetype m_recordStart = 0;
    QHash<QString, quint32> m_index;
    quint32 m_references = 0;
    QList<Anchor> m_anchors;
};

void appendBof(ByteBuilder& bytes, quint16 substream)
{
    Record r(bytes, RecordId::Bof);
    bytes.u16(0x0600); // BIFF8
    bytes.u16(substream);
    bytes.u16(0x0DBB); // build and year of the application that wrote the file
    bytes.u16(0x07CC);
    bytes.u32(0);      // file history
    bytes.u32(0x06);   // lowest BIFF version that can read it
}

void appendEof(ByteBuilder& bytes)
{
    Record r(bytes, RecordId::Eof);
}

void appendFont(ByteBuilder& bytes, bool bold)
{
    Record r(bytes, RecordId::Font);
    bytes.u16(240);    // 12 pt in twips
    bytes.u16(0);      // no italic, strike-out, ...
    bytes.u16(0x7FFF); // automatic colour
    bytes.u16(bold ? 700 : 400);
    bytes.u16(0);      // no super- or subscript
    bytes.u8(0);       // no underline
    bytes.u8(0);       // family
    bytes.u8(134);     // character set GB2312
    bytes.u8(0);
    appendShortString(bytes, u"宋体");
}

// usedAttributes: in a style format the groups it leaves open, in a cell
// format the groups it sets itself rather than taking from its style.
void appendXf(ByteBuilder& bytes, quint16 font, bool isStyle, quint8 usedAttributes)
{
    Record r(bytes, RecordId::Xf);
    bytes.u16(font);
    bytes.u16(0);                           // number format General
    bytes.u16(isStyle ? 0xFFF5 : 0x0001);   // locked; styles have no parent, cells the Normal style
    bytes.u8(0x20);                         // bottom aligned, general horizontal alignment
    bytes.u8(0);                            // no rotation
    bytes.u8(0);                            // no indent
    bytes.u8(usedAttributes);
    bytes.u32(0);                           // no borders
    bytes.u32(0);
    bytes.u16(0x20C0);                      // automatic pattern colours (64 and 65)
}

void appendWorkbookHeader(ByteBuilder& bytes)
{
    appendBof(bytes, 0x0005);
    {
        Record r(bytes, RecordId::Codepage);
        bytes.u16(1200); // strings are UTF-16
    }
    {
        Record r(bytes, RecordId::Window1);
        bytes.u16(0);
        bytes.u16(0);
        bytes.u16(0x4000); // window size in twips
        bytes.u16(0x2000);
        bytes.u16(0x0038); // scroll bars and sheet tabs shown
        bytes.u16(0);      // active sheet
        bytes.u16(0);      // first visible tab
        bytes.u16(1);      // selected sheets
        bytes.u16(600);    // tab bar width in thousandths
    }
    for (int i = 0; i < 4; ++i)
        appendFont(bytes, false);
    appendFont(bytes, true);
    appendXf(bytes, 0, true, 0x00);
    for (int i = 1; i < kCellXf; ++i)
        appendXf(bytes, 0, true, 0xF4);
    appendXf(bytes, 0, false, 0x00);
    appendXf(bytes, kBoldFont, false, 0x08); // font set here
    {
        Record r(bytes, RecordId::Style);
        bytes.u16(0x8000); // built-in style for XF 0
        bytes.u8(0);       // Normal
        bytes.u8(0xFF);
    }
}

quint16 excelColumnWidth(int pixels)
{
    // Units of 1/256 of a digit's width, about 7 pixels.
    return quint16(std::clamp(pixels * 256 / 7, 256, 255 * 256));
}

struct Sheet
{
    QString name;
    int firstRow = 0;     // of the source
    int rowCount = 0;     // data rows, the title row not counted
    ByteBuilder head;     // BOF, column widths and dimensions
    ByteBuilder tail;     // window settings and EOF
    qint64 cellBytes = 0;

    qint64 size() const { return head.size() + cellBytes + tail.size(); }
};

class Workbook
{
public:
    explicit Workbook(const TableSource& source) : m_source(source), m_columns(source.columnCount())
    {
        if (m_columns > kMaxColumns)
            throw std::runtime_error(
                QStringLiteral("列表有 %1 列，Excel 工作表最多只能有 %2 列，无法导出为 Excel 文件。")
                    .arg(m_columns)
                    .arg(kMaxColumns)
                    .toStdString());
        const int rows = source.rowCount();
        const int sheetCount = std::max(1, (rows + kMaxDataRowsPerSheet - 1) / kMaxDataRowsPerSheet);
        m_cells.reserve(size_t(rows) * size_t(m_columns));
        for (int s = 0; s < sheetCount; ++s) {
            Sheet sheet;
            sheet.name = QStringLiteral("Sheet%1").arg(s + 1);
            sheet.firstRow = s * kMaxDataRowsPerSheet;
            sheet.rowCount = std::min(kMaxDataRowsPerSheet, rows - sheet.firstRow);
            planSheet(sheet, s == 0);
            m_sheets.append(std::move(sheet));
        }
        buildGlobals();
        if (streamSize64() > kMaxStreamSize)
            throw std::runtime_error(QStringLiteral("列表太大，无法导出为 Excel 文件。").toStdString());
    }

    quint32 streamSize() const { return quint32(streamSize64()); }

    void write(ExportFile& out) const
    {
        out.write(m_globals.bytes());
        size_t cell = 0;
        size_t number = 0;
        ByteBuilder row;
        for (const Sheet& sheet : m_sheets) {
            out.write(sheet.head.bytes());
            row.clear();
            for (int c = 0; c < m_columns; ++c)
                appendCell(row, 0, c, m_titles[size_t(c)], kTitleXf, number);
            out.write(row.bytes());
            for (int r = 1; r <= sheet.rowCount; ++r) {
                row.clear();
                for (int c = 0; c < m_columns; ++c)
                    appendCell(row, quint16(r), c, m_cells[cell++], kCellXf, number);
                out.write(row.bytes());
            }
            out.write(sheet.tail.bytes());
        }
    }

private:
    qint64 streamSize64() const
    {
        qint64 size = m_globals.size();
        for (const Sheet& sheet : m_sheets)
            size += sheet.size();
        return size;
    }

    static qsizetype cellRecordSize(quint32 token)
    {
        return token == kEmptyCell ? 0 : token == kNumberCell ? kNumberRecordSize : kLabelSstRecordSize;
    }

    quint32 textToken(const QString& text)
    {
        return text.isEmpty() ? kEmptyCell : m_strings.add(text);
    }

    quint32 cellToken(int row, int column)
    {
        if (const std::optional<double> number = m_source.cellNumber(row, column)) {
            m_numbers.push_back(*number);
            return kNumberCell;
        }
        // Dates go out as the grid's "yyyy-MM-dd" text, which also sorts right.
        return textToken(m_source.cellText(row, column));
    }

    void planSheet(Sheet& sheet, bool firstSheet)
    {
        for (int c = 0; c < m_columns; ++c) {
            const quint32 token = textToken(m_source.columnTitle(c));
            if (firstSheet)
                m_titles.push_back(token);
            sheet.cellBytes += cellRecordSize(token);
        }
        for (int r = sheet.firstRow; r < sheet.firstRow + sheet.rowCount; ++r) {
            for (int c = 0; c < m_columns; ++c) {
                const quint32 token = cellToken(r, c);
                m_cells.push_back(token);
                sheet.cellBytes += cellRecordSize(token);
            }
        }

        appendBof(sheet.head, 0x0010);
        for (int c = 0; c < m_columns; ++c) {
            Record r(sheet.head, RecordId::ColInfo);
            sheet.head.u16(quint16(c));
            sheet.head.u16(quint16(c));
            sheet.head.u16(excelColumnWidth(m_source.columnWidth(c)));
            sheet.head.u16(kCellXf);
            sheet.head.u16(0); // not hidden
            sheet.head.u16(0);
        }
        {
            Record r(sheet.head, RecordId::Dimensions);
            sheet.head.u32(0);
            sheet.head.u32(quint32(sheet.rowCount + 1)); // one past the last row
            sheet.head.u16(0);
            sheet.head.u16(quint16(m_columns));          // one past the last column
            sheet.head.u16(0);
        }
        {
            Record r(sheet.tail, RecordId::Window2);
            // Grid lines, headers, zeros, automatic grid colour, outline symbols;
            // the first sheet is the selected and active one.
            sheet.tail.u16(firstSheet ? 0x06B6 : 0x00B6);
            sheet.tail.u16(0);  // top row
            sheet.tail.u16(0);  // left column
            sheet.tail.u16(64); // grid line colour
            sheet.tail.u16(0);
            sheet.tail.u16(0);  // zoom: default
            sheet.tail.u16(0);
            sheet.tail.u32(0);
        }
        appendEof(sheet.tail);
    }

    void buildGlobals()
    {
        appendWorkbookHeader(m_globals);
        QList<qsizetype> offsetFields;
        for (const Sheet& sheet : m_sheets) {
            Record r(m_globals, RecordId::BoundSheet);
            offsetFields.append(m_globals.size());
            m_globals.u32(0); // stream offset of the sheet, known once the globals are complete
            m_globals.u8(0);  // visible
            m_globals.u8(0);  // worksheet
            appendShortString(m_globals, sheet.name);
        }
        m_strings.appendTo(m_globals);
        appendEof(m_globals);

        qint64 offset = m_globals.size();
        for (qsizetype s = 0; s < m_sheets.size(); ++s) {
            m_globals.patchU32(offsetFields[s], quint32(offset));
            offset += m_sheets[s].size();
        }
    }

    void appendCell(ByteBuilder& bytes, quint16 row, int column, quint32 token, quint16 xf,
                    size_t& number) const
    {
        if (token == kEmptyCell)
            return;
        Record r(bytes, token == kNumberCell ? RecordId::Number : RecordId::LabelSst);
        bytes.u16(row);
        bytes.u16(quint16(column));
        bytes.u16(xf);
        if (token == kNumberCell)
            bytes.f64(m_numbers[number++]);
        else
            bytes.u32(token);
    }

    const TableSource& m_source;
    const int m_columns;
    SharedStrings m_strings;
    std::vector<quint32> m_titles; // tokens of the title row
    std::vector<quint32> m_cells;  // tokens of all data rows, row by row
    std::vector<double> m_numbers; // values of the number cells in cell order
    QList<Sheet> m_sheets;
    ByteBuilder m_globals;
};

} // namespace

void writeXls(const TableSource& source, const QString& path)
{
    const Workbook workbook(source);
    ExportFile out(path);
    writeCompoundFile(out, QStringLiteral("Workbook"), workbook.streamSize(),
                      [&](ExportFile& stream) { workbook.write(stream); });
    out.commit();
}
