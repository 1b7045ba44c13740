#pragma once
#include <QImage>
#include <QString>

// Writes a baseline JPEG with full-resolution colour (4:4:4), so thin
// coloured lines and text in the artwork keep their edges.
// Returns an empty string on success, else the reason it failed.
QString writeBaselineJpeg(const QImage &image, const QString &path, int quality);
