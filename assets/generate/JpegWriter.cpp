/*
 * Encodes an image with libjpeg into a memory buffer, then writes those bytes to a file.
 * writeBaselineJpeg converts the image to RGB888, routes libjpeg's fatal errors to
 * jpegFailWithMessage, and passes one Encoding to encodeInto, whose setjmp marks where a failed
 * encode lands. The compressor and its buffer are released on both paths before the outcome is
 * checked.
 */
#include "JpegWriter.h"

#include <QFile>

#include <csetjmp>
#include <cstdlib>
#include <cstdio>
#include "platform/jpeg/JpegErrors.h"

namespace {

// Lives in the caller's frame, so its fields keep defined values after a longjmp back into
// encodeInto.
struct Encoding
{
    jpeg_compress_struct cinfo;
    JpegErrorManager err;
    unsigned char *buffer;
    unsigned long size;
};

bool encodeInto(Encoding *e, const QImage *rgb, int quality)
{
    if (setjmp(e->err.escape))
        return false;
    jpeg_create_compress(&e->cinfo);
    jpeg_mem_dest(&e->cinfo, &e->buffer, &e->size);
    e->cinfo.image_width = static_cast<JDIMENSION>(rgb->width());
    e->cinfo.image_height = static_cast<JDIMENSION>(rgb->height());
    e->cinfo.input_components = 3;
    e->cinfo.in_color_space = JCS_RGB;
    // Must follow in_color_space, since the defaults are chosen from it.
    jpeg_set_defaults(&e->cinfo);
    jpeg_set_quality(&e->cinfo, quality, TRUE);
    e->cinfo.optimize_coding = TRUE;
    // Factors of 1 on every component override the defaults' halved chroma, giving 4:4:4.
    for (int c = 0; c < e->cinfo.num_components; ++c) {
        e->cinfo.comp_info[c].h_samp_factor = 1;
        e->cinfo.comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(&e->cinfo, TRUE);
    while (e->cinfo.next_scanline < e->cinfo.image_height) {
        // libjpeg's row type is non-const; the image is only passed as input rows.
        auto row = const_cast<JSAMPROW>(rgb->constScanLine(static_cast<int>(e->cinfo.next_scanline)));
        jpeg_write_scanlines(&e->cinfo, &row, 1);
    }
    jpeg_finish_compress(&e->cinfo);
    return true;
}

} // namespace

QString writeBaselineJpeg(const QImage &image, const QString &path, int quality)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    Encoding e{};
    e.cinfo.err = jpeg_std_error(&e.err.pub);
    e.err.pub.error_exit = jpegFailWithMessage;
    const bool ok = encodeInto(&e, &rgb, quality);
    // Copied before the buffer is freed; unused when the encode failed.
    const QByteArray bytes(reinterpret_cast<const char *>(e.buffer), static_cast<qsizetype>(e.size));
    jpeg_destroy_compress(&e.cinfo);
    std::free(e.buffer);
    if (!ok)
        return QString::fromLocal8Bit(e.err.message);

    QFile file(path);
    // A short write counts as a failure.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    return {};
}
