#pragma once
#include <QString>
#include <functional>

class ExportFile;

// Writes a compound document (the container of .xls files) that holds one
// stream. writeStream must write exactly streamSize bytes to the file.
// Streams shorter than 4096 bytes are padded with zeros up to that size so
// that every stream lives in regular sectors and no mini stream is needed;
// the stream's own format must tolerate trailing zeros (BIFF does: readers
// stop at the last EOF record).
void writeCompoundFile(ExportFile& out, const QString& streamName, quint32 streamSize,
                       const std::function<void(ExportFile&)>& writeStream);
