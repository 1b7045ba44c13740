/*
 * Stores report documents in a binary file and keeps each page's texts compactly. A ReportPage
 * holds fixed-size items whose start and length point into one character buffer; append and
 * setTexts build them, and text and texts turn them back into ReportText values. save writes a
 * header, the page size, the styles and the pages into memory, then hands the bytes to
 * saveWholeFile. load reads the same order, checks each count against the bytes left and each item
 * against its buffer and the style table, rejects leftover bytes, and throws ReportError on any
 * failure.
 */
#include "platform/report/ReportDocument.h"
#include "platform/files/FileSaving.h"
#include <QDataStream>
#include <QFile>
#include <bit>

namespace {

constexpr quint32 FileMagic = 0x444A5250; // "DJRP"
// Version 1 had no number mark on its styles, version 2 no figure mark: its
// numbers were its only figures.
constexpr quint16 FileVersion = 3;
constexpr QDataStream::Version StreamVersion = QDataStream::Qt_6_0;
// Four floats and three 32-bit integers at 4 bytes each, as ReportPage::write puts them out.
constexpr qint64 StoredItemBytes = 7 * 4;

// Floats go out as their bit patterns so that a reopened report is identical,
// whatever precision the stream uses for doubles.
void writeFloat(QDataStream &out, float value) { out << std::bit_cast<quint32>(value); }
float readFloat(QDataStream &in)
{
    quint32 bits = 0;
    in >> bits;
    return std::bit_cast<float>(bits);
}

// A count read from a file is trusted only as far as the bytes left can hold it.
bool plausibleCount(QDataStream &in, qint32 count, qint64 bytesEach)
{
    // Dividing, not multiplying, cannot overflow; for example, 100 bytes left allow at most 3
    // items of 28.
    return count >= 0 && count <= in.device()->bytesAvailable() / bytesEach;
}

void writeStyle(QDataStream &out, const ReportStyle &style)
{
    out << style.fontFamily << style.fontSize << style.bold << style.underline
        << qint32(style.alignment.toInt()) << style.framed << style.wordWrap << style.number << style.figure;
}

// Fields a file version lacks keep ReportStyle's defaults, except figure, which is taken from
// number.
ReportStyle readStyle(QDataStream &in, quint16 version)
{
    ReportStyle style;
    qint32 alignment = 0;
    in >> style.fontFamily >> style.fontSize >> style.bold >> style.underline >> alignment
        >> style.framed >> style.wordWrap;
    if (version >= 2)
        in >> style.number;
    if (version >= 3)
        in >> style.figure;
    else
        style.figure = style.number;
    style.alignment = Qt::Alignment::fromInt(alignment);
    return style;
}

QString notAReport(const QString &path)
{
    return QStringLiteral("不是有效的报表文件: %1").arg(path);
}

} // namespace

ReportText ReportPage::text(int index) const
{
    const Item &item = m_items.at(size_t(index));
    return {QRectF(item.x, item.y, item.width, item.height),
            m_chars.mid(qsizetype(item.start), qsizetype(item.length)), item.style};
}

QList<ReportText> ReportPage::texts() const
{
    QList<ReportText> result;
    result.reserve(count());
    for (int i = 0; i < count(); ++i)
        result << text(i);
    return result;
}

// Appending "AB" and then "C" gives items (start 0, length 2) and (start 2, length 1) over the
// buffer "ABC".
void ReportPage::append(const ReportText &text)
{
    m_items.push_back({float(text.rect.x()), float(text.rect.y()), float(text.rect.width()),
                       float(text.rect.height()), quint32(m_chars.size()), quint32(text.text.size()),
                       qint32(text.style)});
    m_chars += text.text;
}

void ReportPage::setTexts(const QList<ReportText> &texts)
{
    m_items.clear();
    m_chars.clear();
    for (const ReportText &text : texts)
        append(text);
    squeeze();
}

void ReportPage::squeeze()
{
    m_items.shrink_to_fit();
    m_chars.squeeze();
}

bool ReportPage::operator==(const ReportPage &other) const
{
    // Compared text by text: two pages with equal objects may share their buffer differently.
    if (count() != other.count())
        return false;
    for (int i = 0; i < count(); ++i) {
        if (text(i) != other.text(i))
            return false;
    }
    return true;
}

// The buffer goes before the items, because read needs it to check each item's range.
void ReportPage::write(QDataStream &out) const
{
    out << qint32(m_items.size()) << m_chars;
    for (const Item &item : m_items) {
        writeFloat(out, item.x);
        writeFloat(out, item.y);
        writeFloat(out, item.width);
        writeFloat(out, item.height);
        out << item.start << item.length << item.style;
    }
}

// start and length are summed in 64 bits so they cannot wrap past the check; the style must index
// one of the styleCount styles.
bool ReportPage::read(QDataStream &in, int styleCount)
{
    qint32 itemCount = 0;
    in >> itemCount >> m_chars;
    if (in.status() != QDataStream::Ok || !plausibleCount(in, itemCount, StoredItemBytes))
        return false;
    m_items.clear();
    m_items.reserve(size_t(itemCount));
    for (qint32 i = 0; i < itemCount; ++i) {
        Item item{};
        item.x = readFloat(in);
        item.y = readFloat(in);
        item.width = readFloat(in);
        item.height = readFloat(in);
        in >> item.start >> item.length >> item.style;
        const bool inBuffer = quint64(item.start) + item.length <= quint64(m_chars.size());
        if (in.status() != QDataStream::Ok || !inBuffer || item.style < 0 || item.style >= styleCount)
            return false;
        m_items.push_back(item);
    }
    return true;
}

// A linear search by value, so equal styles share one index.
int ReportDocument::styleIndex(const ReportStyle &style)
{
    const qsizetype found = styles.indexOf(style);
    if (found >= 0)
        return int(found);
    styles << style;
    return int(styles.size() - 1);
}

void ReportDocument::save(const QString &path) const
{
    // Put together in memory: the stream writes field by field, and the file is written unbuffered.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The header is written before the stream version is set, and load reads it the same way.
    out << FileMagic << FileVersion;
    out.setVersion(StreamVersion);
    out << pageSize.width() << pageSize.height() << qint32(styles.size());
    for (const ReportStyle &style : styles)
        writeStyle(out, style);
    out << qint32(pages.size());
    for (const ReportPage &page : pages)
        page.write(out);
    if (const auto failure = saveWholeFile(path, bytes))
        throw ReportError(QStringLiteral("无法写入文件: %1\n%2").arg(path, *failure));
}

ReportDocument ReportDocument::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("无法打开文件: %1\n%2").arg(path, file.errorString()));
    QDataStream in(&file);
    quint32 magic = 0;
    quint16 version = 0;
    in >> magic >> version;
    // readStyle fills in what older versions lack.
    if (magic != FileMagic || version < 1 || version > FileVersion)
        throw ReportError(notAReport(path));
    in.setVersion(StreamVersion);

    ReportDocument document;
    double width = 0, height = 0;
    qint32 styleCount = 0;
    in >> width >> height >> styleCount;
    // The negated test also rejects NaN sizes.
    if (in.status() != QDataStream::Ok || !(width > 0 && height > 0) || !plausibleCount(in, styleCount, 8))
        throw ReportError(notAReport(path));
    document.pageSize = QSizeF(width, height);
    for (qint32 i = 0; i < styleCount; ++i)
        document.styles << readStyle(in, version);

    qint32 pageCount = 0;
    in >> pageCount;
    if (in.status() != QDataStream::Ok || !plausibleCount(in, pageCount, 8))
        throw ReportError(notAReport(path));
    document.pages.resize(size_t(pageCount));
    for (ReportPage &page : document.pages) {
        if (!page.read(in, styleCount))
            throw ReportError(notAReport(path));
    }
    // Bytes left after the last page make the file invalid.
    if (!in.atEnd())
        throw ReportError(notAReport(path));
    return document;
}
