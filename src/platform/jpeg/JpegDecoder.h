#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>

// Decodes JPEG pictures with libjpeg, independently of Qt's image plugins.
//
// Failure is a value, never an exception or an exit: a JpegResult whose image
// is null and whose error says what went wrong ("Not a JPEG file: ...",
// "Premature end of JPEG file", the path that could not be opened).
// Data that libjpeg would patch up and show half grey (a truncated file,
// corrupt entropy data) is refused as well, so a damaged picture never
// passes for a good one.
//
// Grayscale pictures come back as QImage::Format_Grayscale8, colour ones
// (YCbCr or RGB) as QImage::Format_RGB888; CMYK pictures are refused.
struct JpegResult
{
    QImage image;
    QString error;

    bool ok() const { return !image.isNull(); }
};

class JpegDecoder
{
public:
    static JpegResult decode(const QByteArray &bytes);
    // A file path or a resource path such as ":/assets/logo.jpg".
    static JpegResult load(const QString &path);
};
