#include "platform/export/CompoundFile.h"

#include "platform/export/ExportFile.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr quint32 kSectorSize = 512;
constexpr quint32 kIdsPerSector = kSectorSize / 4;
constexpr quint32 kHeaderDifatSlots = 109;
constexpr quint32 kMiniStreamCutoff = 4096;

constexpr quint32 kFreeSect = 0xFFFFFFFF;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFatSect = 0xFFFFFFFD;
constexpr quint32 kDifSect = 0xFFFFFFFC;
constexpr quint32 kNoStream = 0xFFFFFFFF;

quint32 sectorsFor(quint64 bytes) { return quint32((bytes + kSectorSize - 1) / kSectorSize); }
quint32 ceilDiv(quint32 a, quint32 b) { return (a + b - 1) / b; }

// File order: header, stream, directory, FAT, DIFAT. Sector numbers count
// from the first sector after the header.
struct Layout
{
    quint32 streamSectors = 0;
    quint32 fatSectors = 0;
    quint32 difatSectors = 0;

    quint32 directorySector() const { return streamSectors; }
    quint32 firstFatSector() const { return streamSectors + 1; }
    quint32 firstDifatSector() const { return firstFatSector() + fatSectors; }
    quint32 totalSectors() const { return firstDifatSector() + difatSectors; }
};

Layout layoutFor(quint32 streamBytes)
{
    Layout layout;
    layout.streamSectors = sectorsFor(streamBytes);
    // The FAT also maps its own sectors and the DIFAT's, so grow both until
    // they cover everything.
    for (;;) {
        const quint32 fat = ceilDiv(layout.totalSectors(), kIdsPerSector);
        const quint32 difat = fat > kHeaderDifatSlots ? ceilDiv(fat - kHeaderDifatSlots, kIdsPerSector - 1) : 0;
        if (fat == layout.fatSectors && difat == layout.difatSectors)
            return layout;
        layout.fatSectors = fat;
        layout.difatSectors = difat;
    }
}

void writeHeader(ExportFile& out, const Layout& layout)
{
    ByteBuilder h;
    h.append(QByteArrayView("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    h.zeros(16);                 // class id
    h.u16(0x003E);               // minor version
    h.u16(0x0003);               // major version: 512-byte sectors
    h.u16(0xFFFE);               // little-endian
    h.u16(9);                    // sector size 2^9
    h.u16(6);                    // mini sector size 2^6
    h.zeros(6);
    h.u32(0);                    // directory sectors (always 0 in version 3)
    h.u32(layout.fatSectors);
    h.u32(layout.directorySector());
    h.u32(0);                    // transaction signature
    h.u32(kMiniStreamCutoff);
    h.u32(kEndOfChain);          // no mini FAT
    h.u32(0);
    h.u32(layout.difatSectors ? layout.firstDifatSector() : kEndOfChain);
    h.u32(layout.difatSectors);
    for (quint32 i = 0; i < kHeaderDifatSlots; ++i)
        h.u32(i < layout.fatSectors ? layout.firstFatSector() + i : kFreeSect);
    out.write(h.bytes());
}

void writeDirectoryEntry(ByteBuilder& d, const QString& name, quint8 type, quint32 child,
                         quint32 startSector, quint32 size)
{
    const qsizetype start = d.size();
    for (QChar c : name)
        d.u16(c.unicode());
    d.zeros(64 - 2 * name.size());
    d.u16(name.isEmpty() ? 0 : quint16(2 * (name.size() + 1))); // length with the terminator
    d.u8(type);
    d.u8(1);                     // black: a one-node tree is trivially balanced
    d.u32(kNoStream);            // left sibling
    d.u32(kNoStream);            // right sibling
    d.u32(child);
    d.zeros(16 + 4 + 8 + 8);     // class id, state bits, creation and modification times
    d.u32(startSector);
    d.u32(size);
    d.u32(0);                    // high half of the size
    Q_ASSERT(d.size() - start == 128);
}

void writeDirectory(ExportFile& out, const QString& streamName, quint32 streamBytes)
{
    ByteBuilder d;
    writeDirectoryEntry(d, QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0);
    writeDirectoryEntry(d, streamName, 2, kNoStream, 0, streamBytes);
    writeDirectoryEntry(d, {}, 0, kNoStream, 0, 0);
    writeDirectoryEntry(d, {}, 0, kNoStream, 0, 0);
    out.write(d.bytes());
}

void writeFat(ExportFile& out, const Layout& layout)
{
    ByteBuilder sector;
    quint32 written = 0;
    auto put = [&](quint32 id) {
        sector.u32(id);
        if (++written % kIdsPerSector == 0) {
            out.write(sector.bytes());
            sector.clear();
        }
    };
    for (quint32 i = 0; i < layout.streamSectors; ++i)
        put(i + 1 < layout.streamSectors ? i + 1 : kEndOfChain);
    put(kEndOfChain); // the directory's single sector
    for (quint32 i = 0; i < layout.fatSectors; ++i)
        put(kFatSect);
    for (quint32 i = 0; i < layout.difatSectors; ++i)
        put(kDifSect);
    while (written % kIdsPerSector != 0)
        put(kFreeSect);
}

// FAT sectors beyond the header's 109 slots are listed in a chain of DIFAT
// sectors, 127 per sector plus the number of the next one.
void writeDifat(ExportFile& out, const Layout& layout)
{
    quint32 fatIndex = kHeaderDifatSlots;
    for (quint32 s = 0; s < layout.difatSectors; ++s) {
        ByteBuilder sector;
        for (quint32 i = 0; i < kIdsPerSector - 1; ++i, ++fatIndex)
            sector.u32(fatIndex < layout.fatSectors ? layout.firstFatSector() + fatIndex : kFreeSect);
        sector.u32(s + 1 < layout.difatSectors ? layout.firstDifatSector() + s + 1 : kEndOfChain);
        out.write(sector.bytes());
    }
}

} // namespace

void writeCompoundFile(ExportFile& out, const QString& streamName, quint32 streamSize,
                       const std::function<void(ExportFile&)>& writeStream)
{
    const quint32 storedSize = std::max(streamSize, kMiniStreamCutoff);
    const Layout layout = layoutFor(storedSize);

    writeHeader(out, layout);
    const qint64 streamStart = out.position();
    writeStream(out);
    if (out.position() - streamStart != streamSize)
        throw std::logic_error("compound file stream size differs from its announced size");
    out.writeZeros(qint64(layout.streamSectors) * kSectorSize - streamSize);
    writeDirectory(out, streamName, storedSize);
    writeFat(out, layout);
    writeDifat(out, layout);
}
