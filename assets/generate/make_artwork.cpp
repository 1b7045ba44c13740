// Paints the main window's pictures and writes them as baseline JPEGs, with
// the resource list that embeds them; or composes a preview of the window
// from the written pictures, as the main window shows them.
//
//   make_artwork write <assets-dir>
//   make_artwork preview <assets-dir> <page 1..7> <marked row 1..10> <out.png>

#include "Artwork.h"
#include "JpegWriter.h"
#include "assets/MainWindowLayout.h"
#include "platform/jpeg/JpegDecoder.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QTextStream>

#include <cstdio>
#include <map>

namespace {

// Page rectangles are relative to the notebook; this shifts them into window coordinates.
QRect inWindow(const QRect &pageRect) { return pageRect.translated(MainLayout::notebook.topLeft()); }

// Resource path ":/assets/x.jpg" -> file name "x.jpg".
QString fileName(const QString &resourcePath) { return resourcePath.section(QLatin1Char('/'), -1); }

// One output file: its resource path and the pixels cut from a full-window painting.
struct Picture
{
    QString resourcePath;
    QImage image;
};

// Every picture is cropped from a whole-window painting, so each piece matches the window pixel
// for pixel. The vector's order is also the order of the file entries in assets.qrc.
std::vector<Picture> paintPictures()
{
    std::vector<Picture> pictures;
    pictures.push_back({MainLayout::backgroundPath(), paintMainWindow({})});

    // The logo is cut from a painting of its own, with only the logo switched on.
    const QImage withLogo = paintMainWindow({.withLogo = true});
    pictures.push_back({MainLayout::logoPath(), withLogo.copy(MainLayout::logo)});

    // One painting with every menu row highlighted; each row's picture is a crop of it.
    const QImage marked = paintMainWindow({.rowsHighlighted = true});
    for (int n = 1; n <= MainLayout::menuRowCount; ++n)
        pictures.push_back({MainLayout::highlightPath(n), marked.copy(MainLayout::menuRow(n))});

    // Each page gets a fresh painting, its page picture and only the icons whose entry belongs to
    // that page.
    for (int page = 1; page <= 7; ++page) {
        const QImage scene = paintMainWindow({.page = page});
        pictures.push_back({MainLayout::pagePicturePath(page), scene.copy(inWindow(MainLayout::pagePicture))});
        for (const auto &entry : MainLayout::functionEntries)
            if (entry.page == page)
                pictures.push_back({MainLayout::iconPath(entry.label),
                                    scene.copy(inWindow(MainLayout::functionIcon(entry.label)))});
    }
    return pictures;
}

// Lists bare file names under the "/assets" prefix, so each resource path is ":/assets/" plus the
// file name. Returns false only when the file cannot be opened.
bool writeQrc(const QDir &dir, const std::vector<Picture> &pictures)
{
    QFile qrc(dir.filePath(QStringLiteral("assets.qrc")));
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&qrc);
    out << "<RCC>\n  <qresource prefix=\"/assets\">\n";
    for (const Picture &picture : pictures)
        out << "    <file>" << fileName(picture.resourcePath) << "</file>\n";
    out << "  </qresource>\n</RCC>\n";
    return true;
}

// Stops at the first picture that fails, and writes assets.qrc only after all pictures are
// written. Returns 0 on success, 1 on any failure.
int writeAll(const QDir &dir)
{
    const std::vector<Picture> pictures = paintPictures();
    for (const Picture &picture : pictures) {
        // The large background compresses well enough a notch lower.
        const int quality = picture.resourcePath == MainLayout::backgroundPath() ? 92 : 95;
        const QString error = writeBaselineJpeg(picture.image, dir.filePath(fileName(picture.resourcePath)), quality);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(picture.resourcePath), qPrintable(error));
            return 1;
        }
    }
    if (!writeQrc(dir, pictures)) {
        std::fprintf(stderr, "cannot write assets.qrc in %s\n", qPrintable(dir.path()));
        return 1;
    }
    std::printf("%zu pictures written to %s\n", pictures.size(), qPrintable(dir.path()));
    return 0;
}

// --- preview ---------------------------------------------------------------

const char *const kMenuCaptions[] = {"客户管理", "房源管理", "看房管理", "房屋出租", "房屋出售", "常用工具", "系统管理"};

// Reports a load error on stderr but still returns the result's image, which the caller may get as
// null.
QImage loadPicture(const QDir &dir, const QString &resourcePath)
{
    const JpegResult result = JpegDecoder::load(dir.filePath(fileName(resourcePath)));
    if (!result.ok())
        std::fprintf(stderr, "%s\n", qPrintable(result.error));
    return result.image;
}

// Stacks the pictures in the window's order: background, logo, the marked row's highlight, menu
// captions, then the page picture with its icons and labels.
int preview(const QDir &dir, int page, int markedRow, const QString &out)
{
    // A null background means nothing to paint on, so the preview exits with 1.
    QImage window = loadPicture(dir, MainLayout::backgroundPath()).convertToFormat(QImage::Format_RGB32);
    if (window.isNull())
        return 1;
    QPainter p(&window);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.drawImage(MainLayout::logo.topLeft(), loadPicture(dir, MainLayout::logoPath()));
    p.drawImage(MainLayout::menuRow(markedRow).topLeft(), loadPicture(dir, MainLayout::highlightPath(markedRow)));

    QFont menuFont(QStringLiteral("WenQuanYi Zen Hei"));
    menuFont.setPixelSize(14);
    p.setFont(menuFont);
    // Seven captions; the marked row is drawn in yellow over its highlight, the others in black.
    for (int n = 1; n <= 7; ++n) {
        p.setPen(n == markedRow ? QColor(Qt::yellow) : QColor(Qt::black));
        // Right-aligned, 18 px in from the row's right edge.
        p.drawText(MainLayout::menuRow(n).adjusted(0, 0, -18, 0), Qt::AlignRight | Qt::AlignVCenter,
                   QString::fromUtf8(kMenuCaptions[n - 1]));
    }

    p.drawImage(inWindow(MainLayout::pagePicture).topLeft(), loadPicture(dir, MainLayout::pagePicturePath(page)));
    QFont labelFont(menuFont);
    labelFont.setPixelSize(12);
    p.setFont(labelFont);
    p.setPen(Qt::black);
    for (const auto &entry : MainLayout::functionEntries) {
        if (entry.page != page)
            continue;
        p.drawImage(inWindow(MainLayout::functionIcon(entry.label)).topLeft(),
                    loadPicture(dir, MainLayout::iconPath(entry.label)));
        // Captions sit at the bottom centre of each function's label rectangle.
        p.drawText(inWindow(MainLayout::functionLabel(entry.label)), Qt::AlignHCenter | Qt::AlignBottom,
                   QString::fromUtf8(entry.caption));
    }
    // Ends painting before saving the image the painter was drawing on.
    p.end();
    return window.save(out) ? 0 : 1;
}

} // namespace

// A GUI application object is needed before painting text with fonts. Wrong argument counts or
// commands print usage and return 2; non-numeric page or row arguments become 0 via toInt.
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("write"))
        return writeAll(QDir(args[2]));
    if (args.size() == 6 && args[1] == QLatin1String("preview"))
        return preview(QDir(args[2]), args[3].toInt(), args[4].toInt(), args[5]);
    std::fprintf(stderr, "usage: make_artwork write <assets-dir>\n"
                         "       make_artwork preview <assets-dir> <page> <marked-row> <out.png>\n");
    return 2;
}
