#pragma once
#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <QStringView>
#include <memory>

// Little-endian byte builder for binary records assembled in memory.
class ByteBuilder
{
public:
    void u8(quint8 v) { m_bytes.append(char(v)); }
    void u16(quint16 v);
    void u32(quint32 v);
    void f64(double v);
    void zeros(qsizetype count) { m_bytes.append(count, '\0'); }
    void append(QByteArrayView bytes) { m_bytes.append(bytes); }
    // Overwrites bytes already written, for sizes and offsets known only later.
    void patchU16(qsizetype at, quint16 v);
    void patchU32(qsizetype at, quint32 v);

    qsizetype size() const { return m_bytes.size(); }
    const QByteArray& bytes() const { return m_bytes; }
    void clear() { m_bytes.resize(0); }

private:
    QByteArray m_bytes;
};

// An export target written front to back through a buffer. The old file is
// replaced only by commit(), so a failed export never leaves half a file
// behind. Every failure throws std::runtime_error with a message for the user.
class ExportFile
{
public:
    explicit ExportFile(const QString& path);
    ~ExportFile();
    ExportFile(const ExportFile&) = delete;
    ExportFile& operator=(const ExportFile&) = delete;

    void write(const char* data, qsizetype size);
    void write(QByteArrayView bytes) { write(bytes.data(), bytes.size()); }
    void write(char c)
    {
        if (m_used == kCapacity)
            flushBuffer();
        m_buffer[m_used++] = c;
    }
    void writeZeros(qint64 count);
    void writeUtf8(QStringView text);

    // Bytes written so far, buffered ones included.
    qint64 position() const { return m_flushed + m_used; }
    void commit();

private:
    static constexpr qsizetype kCapacity = 1 << 16;

    void flushBuffer();
    [[noreturn]] void fail();

    QString m_path;
    QSaveFile m_file;
    std::unique_ptr<char[]> m_buffer;
    qsizetype m_used = 0;
    qint64 m_flushed = 0;
};
