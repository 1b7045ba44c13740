/*
 * Packs a query's rows into byte blocks and reads them back. Writer appends tagged cells to the
 * block that blockWithRoom picks, and each row is recorded as a block/offset Position. Reading
 * cell(row, column) starts at that position and steps over the earlier cells with skipCell.
 * Integers are zigzag-encoded and then written as 7-bit varints, reals as their 8 raw bytes, and
 * text as a varint length followed by UTF-8. replaceRow writes a fresh copy of the row and
 * repoints its position, so the old bytes stay in their block.
 */
#include "platform/db/RowStore.h"
#include <cstring>

namespace {
// Low 7 bits go first, and every byte but the last has its high bit set; for example, 300 is
// written as 0xAC 0x02.
void putVarint(std::vector<char> &out, uint64_t v)
{
    while (v >= 0x80) {
        out.push_back(char(uint8_t(v) | 0x80));
        v >>= 7;
    }
    out.push_back(char(uint8_t(v)));
}

// Reads putVarint's format and leaves p just past the first byte whose high bit is clear.
uint64_t getVarint(const char *&p)
{
    uint64_t v = 0;
    int shift = 0;
    for (;;) {
        const uint8_t b = uint8_t(*p++);
        v |= uint64_t(b & 0x7f) << shift;
        if (!(b & 0x80))
            return v;
        shift += 7;
    }
}

// Returns the start of the next cell; Null and unknown tags carry no payload.
const char *skipCell(const char *p)
{
    switch (uint8_t(*p++)) {
    case RowStore::Int: getVarint(p); return p;
    case RowStore::Real: return p + 8;
    case RowStore::Text: { const uint64_t n = getVarint(p); return p + n; }
    default: return p;
    }
}
} // namespace

void RowStore::Writer::addInt(int64_t value)
{
    m_out.push_back(char(Int));
    putVarint(m_out, (uint64_t(value) << 1) ^ uint64_t(value >> 63));
}

// The double's bytes are kept in host order, and value() copies them back the same way.
void RowStore::Writer::addReal(double value)
{
    m_out.push_back(char(Real));
    char bytes[8];
    std::memcpy(bytes, &value, 8);
    m_out.insert(m_out.end(), bytes, bytes + 8);
}

void RowStore::Writer::addText(const char *utf8, size_t length)
{
    m_out.push_back(char(Text));
    putVarint(m_out, length);
    m_out.insert(m_out.end(), utf8, utf8 + length);
}

// Bool is written as Int 0/1, so it reads back as qlonglong; dates and any other type go through
// toString and read back as text.
void RowStore::Writer::addVariant(const QVariant &value)
{
    if (value.isNull() || !value.isValid()) {
        addNull();
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        addInt(value.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        addReal(value.toDouble());
        return;
    default: {
        const QByteArray utf8 = value.toString().toUtf8();
        addText(utf8.constData(), size_t(utf8.size()));
    }
    }
}

// A new block starts when the last one has less than RowRoom (64 KiB) of reserved room left. The
// first block reserves 2×RowRoom so that small results stay small; later blocks reserve BlockSize
// (4 MiB).
std::vector<char> &RowStore::blockWithRoom()
{
    if (m_blocks.empty() || m_blocks.back().capacity() - m_blocks.back().size() < RowRoom) {
        m_blocks.emplace_back();
        m_blocks.back().reserve(m_blocks.size() == 1 ? RowRoom * 2 : BlockSize);
    }
    return m_blocks.back();
}

// Counts reserved capacity rather than bytes written, so unused room and the bytes of replaced
// rows are included.
size_t RowStore::bytes() const
{
    size_t total = m_rows.capacity() * sizeof(Position);
    for (const auto &block : m_blocks)
        total += block.capacity();
    return total;
}

// The cost grows with the column: reaching column 3 walks over the cells of columns 0 to 2.
const char *RowStore::cell(int row, int column) const
{
    const Position pos = m_rows[size_t(row)];
    const char *p = m_blocks[pos.block].data() + pos.offset;
    for (int c = 0; c < column; ++c)
        p = skipCell(p);
    return p;
}

// Undoes addInt's zigzag: z=3 gives (1) XOR (-1) = -2.
QVariant RowStore::value(int row, int column) const
{
    const char *p = cell(row, column);
    switch (uint8_t(*p++)) {
    case Int: {
        const uint64_t z = getVarint(p);
        return QVariant(qlonglong(int64_t(z >> 1) ^ -int64_t(z & 1)));
    }
    case Real: {
        double d;
        std::memcpy(&d, p, 8);
        return QVariant(d);
    }
    case Text: {
        const uint64_t n = getVarint(p);
        return QVariant(QString::fromUtf8(p, qsizetype(n)));
    }
    default:
        return QVariant();
    }
}

std::vector<QVariant> RowStore::values(int row, int columnCount) const
{
    std::vector<QVariant> out;
    out.reserve(size_t(columnCount));
    for (int c = 0; c < columnCount; ++c)
        out.push_back(value(row, c));
    return out;
}

int RowStore::appendValues(const std::vector<QVariant> &values)
{
    return appendRow([&](Writer &w) {
        for (const QVariant &v : values)
            w.addVariant(v);
    });
}

// The new bytes go at the end of a block with room instead of over the old ones, since the new row
// may be longer than the old.
void RowStore::replaceRow(int row, const std::vector<QVariant> &values)
{
    std::vector<char> &block = blockWithRoom();
    m_rows[size_t(row)] = {uint32_t(m_blocks.size() - 1), uint32_t(block.size())};
    Writer w(block);
    for (const QVariant &v : values)
        w.addVariant(v);
}
