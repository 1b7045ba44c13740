/*
 * Two write paths for export files. ByteBuilder appends little-endian fields to an in-memory array
 * and can patch them later. ExportFile sends every write through a 64 KiB buffer that is flushed
 * to a QSaveFile. position() counts flushed plus buffered bytes, and commit() flushes before
 * committing. Every open, write or commit failure goes through fail(), which throws with the path
 * and the reason.
 */
#include "platform/export/ExportFile.h"
#include "platform/files/FileSaving.h"

#include <QDir>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <stdexcept>

void ByteBuilder::u16(quint16 v)
{
    char bytes[2];
    qToLittleEndian(v, bytes);
    m_bytes.append(bytes, 2);
}

void ByteBuilder::u32(quint32 v)
{
    char bytes[4];
    qToLittleEndian(v, bytes);
    m_bytes.append(bytes, 4);
}

void ByteBuilder::f64(double v)
{
    quint64 bits;
    // The bits of the double are copied with memcpy, not a pointer cast, and then byte-swapped
    // like an integer.
    std::memcpy(&bits, &v, sizeof bits);
    char bytes[8];
    qToLittleEndian(bits, bytes);
    m_bytes.append(bytes, 8);
}

void ByteBuilder::patchU16(qsizetype at, quint16 v)
{
    // No bounds check is made here: at plus the field's width must not go past size().
    qToLittleEndian(v, m_bytes.data() + at);
}

void ByteBuilder::patchU32(qsizetype at, quint32 v)
{
    qToLittleEndian(v, m_bytes.data() + at);
}

ExportFile::ExportFile(const QString& path)
    : m_path(path), m_file(path), m_buffer(new char[kCapacity])
{
    // A failed open throws from the constructor, so no ExportFile object comes to exist.
    if (!openForSaving(m_file))
        fail();
}

ExportFile::~ExportFile() = default; // an uncommitted QSaveFile discards its temporary file

void ExportFile::fail()
{
    throw std::runtime_error(QStringLiteral("无法写入文件“%1”：%2")
                                 .arg(QDir::toNativeSeparators(m_path), writeFailureReason(m_file))
                                 .toStdString());
}

void ExportFile::flushBuffer()
{
    if (m_used == 0)
        return;
    if (!writeAll(m_file, QByteArrayView(m_buffer.get(), m_used)))
        fail();
    // m_flushed advances only after writeAll succeeds, because fail() throws before this line.
    m_flushed += m_used;
    m_used = 0;
}

void ExportFile::write(const char* data, qsizetype size)
{
    while (size > 0) {
        // The buffer is flushed only when it is full. With m_used at 65530 and a size of 10, 6
        // bytes fill it, one flush follows, and 4 bytes start the next buffer.
        if (m_used == kCapacity)
            flushBuffer();
        const qsizetype chunk = std::min(size, kCapacity - m_used);
        std::memcpy(m_buffer.get() + m_used, data, size_t(chunk));
        m_used += chunk;
        data += chunk;
        size -= chunk;
    }
}

void ExportFile::writeZeros(qint64 count)
{
    while (count > 0) {
        if (m_used == kCapacity)
            flushBuffer();
        // The chunk is capped by the buffer's free room, so the narrowing cast cannot overflow.
        const qsizetype chunk = qsizetype(std::min<qint64>(count, kCapacity - m_used));
        std::memset(m_buffer.get() + m_used, 0, size_t(chunk));
        m_used += chunk;
        count -= chunk;
    }
}

void ExportFile::writeUtf8(QStringView text)
{
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    while (p < end) {
        // After this check at least 8 bytes are free, so room below is at least 2 units. With 10
        // bytes free, room is 3 units: two 3-byte units plus a pair starting on the third unit
        // fill exactly 10 bytes.
        if (kCapacity - m_used < 8)
            flushBuffer();
        // A UTF-16 unit takes at most three bytes, a surrogate pair four for
        // two units; the spare byte covers a pair that starts on the last unit.
        const qsizetype room = (kCapacity - m_used - 1) / 3;
        const char16_t* const stop = p + std::min<qsizetype>(end - p, room);
        char* out = m_buffer.get() + m_used;
        while (p < stop) {
            const char16_t c = *p++;
            if (c < 0x80) {
                *out++ = char(c);
            } else if (c < 0x800) {
                *out++ = char(0xC0 | (c >> 6));
                *out++ = char(0x80 | (c & 0x3F));
            } else if (QChar::isHighSurrogate(c) && p < end && QChar::isLowSurrogate(*p)) {
                // The low half is taken here as well, so p can pass stop by one unit but never
                // passes end.
                const char32_t u = QChar::surrogateToUcs4(c, *p++);
                *out++ = char(0xF0 | (u >> 18));
                *out++ = char(0x80 | ((u >> 12) & 0x3F));
                *out++ = char(0x80 | ((u >> 6) & 0x3F));
                *out++ = char(0x80 | (u & 0x3F));
            } else {
                // A lone surrogate has no UTF-8 form; write the replacement character.
                const char16_t u = QChar::isSurrogate(c) ? char16_t(0xFFFD) : c;
                *out++ = char(0xE0 | (u >> 12));
                *out++ = char(0x80 | ((u >> 6) & 0x3F));
                *out++ = char(0x80 | (u & 0x3F));
            }
        }
        // m_used is updated once per batch, from how far out moved.
        m_used = out - m_buffer.get();
    }
}

void ExportFile::commit()
{
    flushBuffer();
    // commit() flushes first so that the buffered tail reaches the file before the QSaveFile
    // replaces the old one.
    if (!m_file.commit())
        fail();
}
