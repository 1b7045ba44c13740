#include "platform/jpeg/JpegDecoder.h"

#include <QFile>

#include <csetjmp>
#include <cstdio>
#include "platform/jpeg/JpegErrors.h"

namespace {

// Warnings (level -1) are how libjpeg announces data it had to make up;
// trace messages (level >= 0) are ignored.
void failOnWarning(j_common_ptr cinfo, int level)
{
    if (level < 0)
        jpegFailWithMessage(cinfo);
}

// Everything libjpeg may jump out of lives behind this pointer, so no
// object with a destructor is skipped and nothing depends on register
// contents after the jump.
struct Decoding
{
    jpeg_decompress_struct cinfo;
    JpegErrorManager err;
    QImage image;
};

QImage::Format formatFor(J_COLOR_SPACE space, J_COLOR_SPACE *outSpace)
{
    switch (space) {
    case JCS_GRAYSCALE:
        *outSpace = JCS_GRAYSCALE;
        return QImage::Format_Grayscale8;
    case JCS_YCbCr:
    case JCS_RGB:
        *outSpace = JCS_RGB;
        return QImage::Format_RGB888;
    default:
        return QImage::Format_Invalid;
    }
}

// Returns false with d->err.message filled in on any failure.
bool decodeInto(Decoding *d, const QByteArray *bytes)
{
    if (setjmp(d->err.escape))
        return false;

    jpeg_create_decompress(&d->cinfo);
    jpeg_mem_src(&d->cinfo, reinterpret_cast<const unsigned char *>(bytes->constData()),
                 static_cast<unsigned long>(bytes->size()));
    jpeg_read_header(&d->cinfo, TRUE);

    J_COLOR_SPACE outSpace = JCS_UNKNOWN;
    const QImage::Format format = formatFor(d->cinfo.jpeg_color_space, &outSpace);
    if (format == QImage::Format_Invalid) {
        std::snprintf(d->err.message, sizeof d->err.message,
                      "Unsupported JPEG colour space (%d components)", d->cinfo.num_components);
        return false;
    }
    d->cinfo.out_color_space = outSpace;
    jpeg_start_decompress(&d->cinfo);

    d->image = QImage(static_cast<int>(d->cinfo.output_width),
                      static_cast<int>(d->cinfo.output_height), format);
    if (d->image.isNull()) {
        std::snprintf(d->err.message, sizeof d->err.message,
                      "JPEG picture too large (%u x %u)", d->cinfo.output_width, d->cinfo.output_height);
        return false;
    }
    while (d->cinfo.output_scanline < d->cinfo.output_height) {
        JSAMPROW row = d->image.scanLine(static_cast<int>(d->cinfo.output_scanline));
        jpeg_read_scanlines(&d->cinfo, &row, 1);
    }
    jpeg_finish_decompress(&d->cinfo);
    return true;
}

} // namespace

JpegResult JpegDecoder::decode(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {QImage(), QStringLiteral("No JPEG data (empty input)")};

    // Zeroed so that destroying is safe even if creating failed.
    Decoding d{};
    d.cinfo.err = jpeg_std_error(&d.err.pub);
    d.err.pub.error_exit = jpegFailWithMessage;
    d.err.pub.emit_message = failOnWarning;

    const bool ok = decodeInto(&d, &bytes);
    jpeg_destroy_decompress(&d.cinfo);
    if (!ok)
        return {QImage(), QString::fromLocal8Bit(d.err.message)};
    return {d.image, QString()};
}

JpegResult JpegDecoder::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QImage(), QStringLiteral("Cannot open %1: %2").arg(path, file.errorString())};
    JpegResult result = decode(file.readAll());
    if (!result.ok())
        result.error = QStringLiteral("%1: %2").arg(path, result.error);
    return result;
}
