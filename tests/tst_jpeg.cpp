/*
 * Tests the JPEG decoder through its two entry points: JpegDecoder::load for a path and
 * JpegDecoder::decode for bytes, each returning a JpegResult with an image and an error text.
 * Every artwork file the main window layout names must decode to RGB888 at the size of its layout
 * slot, and sampled pixels of some artwork must have the expected hues. A pattern written by Qt's
 * own JPEG writer must decode to within 2 levels per channel of what Qt reads back. Damaged,
 * foreign or missing input must give a null image and an error that names the cause.
 */
#include "assets/MainWindowLayout.h"
#include "platform/jpeg/JpegDecoder.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QtTest>

namespace {

// Gives an empty array when the file cannot be opened, so a caller sees that failure only as a
// short size.
QByteArray readResource(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A picture with smooth gradients and flat colour blocks: JPEG keeps both
// close, so a decoder that mixes up channels or rows shows at once.
QImage testPattern(QImage::Format format)
{
    // The pattern is drawn in RGB32 whatever format is asked for and converted only at the end, so
    // the grayscale variant is the same picture. Red runs from 0 to 255 across the 96 columns (x =
    // 95 gives 95*255/95 = 255), green runs from 0 to 255 down the 64 rows, and blue stays at 128.
    QImage image(96, 64, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 255 / 95, y * 255 / 63, 128));
    image.setPixel(0, 0, qRgb(0, 0, 0));
    // The block covers columns and rows 8 to 31, so all its sharp edges lie left of column 40,
    // where the comparison with the source starts.
    QPainter(&image).fillRect(QRect(8, 8, 24, 24), QColor(220, 40, 30));
    return image.convertToFormat(format);
}

QByteArray encodeWithQt(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    // Quality 95 keeps the loss small enough for the 10-level tolerance against the drawn source.
    writer.setQuality(95);
    // An empty result means the write failed, and the caller checks for that.
    return writer.write(image) ? bytes : QByteArray();
}

// Both images are converted to RGB32, so an RGB888 or grayscale result compares channel by channel
// with any format. It walks only a's dimensions and reads b at the same coordinates. For example,
// pixels (10,20,30) and (12,19,35) give a difference of 5.
int largestChannelDifference(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    int worst = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

// Blue must beat red by more than 60 and exceed 120. (40,90,180) passes, while (100,100,150) fails
// because 150 is not above 160.
bool isBluish(QRgb c) { return qBlue(c) > qRed(c) + 60 && qBlue(c) > 120; }
bool isNearWhite(QRgb c) { return qRed(c) > 240 && qGreen(c) > 240 && qBlue(c) > 240; }

} // namespace

// QTest runs each private slot as a test. A slot ending in _data supplies the rows for the slot of
// the same name.
class TestJpeg : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first test.
    void initTestCase() { registerArtwork(); }

    // Every picture the main window places exists and has the size of the
    // place it is drawn for.
    void artworkMatchesLayout_data();
    void artworkMatchesLayout();
    void artworkColoursArePlausible();

    void agreesWithAnotherDecoder_data();
    void agreesWithAnotherDecoder();

    void brokenDataIsRefused_data();
    void brokenDataIsRefused();
    void missingFileNamesThePath();
};

// Adds one row per placed picture: the background at the window size, the logo, one highlight per
// menu row counted from 1, seven page pictures that all share pagePicture's size, and one icon per
// function entry, keyed by its label.
void TestJpeg::artworkMatchesLayout_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::newRow("background") << MainLayout::backgroundPath() << MainLayout::windowSize;
    QTest::newRow("logo") << MainLayout::logoPath() << MainLayout::logo.size();
    for (int n = 1; n <= MainLayout::menuRowCount; ++n)
        QTest::addRow("highlight %d", n) << MainLayout::highlightPath(n) << MainLayout::menuRow(n).size();
    for (int page = 1; page <= 7; ++page)
        QTest::addRow("page %d", page) << MainLayout::pagePicturePath(page) << MainLayout::pagePicture.size();
    for (const auto &entry : MainLayout::functionEntries)
        QTest::addRow("icon %d", entry.label) << MainLayout::iconPath(entry.label) << MainLayout::iconSize;
}

void TestJpeg::artworkMatchesLayout()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    // A good result must have both ok() and an empty error. On failure, the decoder's error text
    // is printed.
    const JpegResult result = JpegDecoder::load(path);
    QVERIFY2(result.ok(), qPrintable(result.error));
    QVERIFY(result.error.isEmpty());
    QCOMPARE(result.image.size(), size);
    QCOMPARE(result.image.format(), QImage::Format_RGB888);
}

void TestJpeg::artworkColoursArePlausible()
{
    // The sampled points are layout coordinates, so moving a layout rect away from the artwork's
    // white areas also fails here.
    const QImage background = JpegDecoder::load(MainLayout::backgroundPath()).image;
    QVERIFY(!background.isNull());
    QVERIFY(isBluish(background.pixel(400, 10)));            // title banner
    QVERIFY(isNearWhite(background.pixel(MainLayout::notebook.center())));
    QVERIFY(isNearWhite(background.pixel(MainLayout::menuRow(5).center())));

    const QImage highlight = JpegDecoder::load(MainLayout::highlightPath(1)).image;
    QVERIFY(isBluish(highlight.pixel(highlight.width() / 2, highlight.height() / 2)));

    // Renting is drawn in teal: green and blue well above red.
    const QImage rentIcon = JpegDecoder::load(MainLayout::iconPath(11)).image;
    // A point inside the icon's coloured tile. On failure, the colour's name is printed.
    const QRgb tile = rentIcon.pixel(12, 40);
    QVERIFY2(qGreen(tile) > qRed(tile) + 60 && qBlue(tile) > qRed(tile) + 40,
             qPrintable(QColor(tile).name()));
    QVERIFY(isNearWhite(rentIcon.pixel(0, 0)));              // sits on the white page
}

// A colour source must decode to RGB888, and a grayscale source must stay Grayscale8.
void TestJpeg::agreesWithAnotherDecoder_data()
{
    QTest::addColumn<QImage::Format>("sourceFormat");
    QTest::addColumn<QImage::Format>("decodedFormat");
    QTest::newRow("colour") << QImage::Format_RGB32 << QImage::Format_RGB888;
    QTest::newRow("grayscale") << QImage::Format_Grayscale8 << QImage::Format_Grayscale8;
}

// Qt's own JPEG plugin writes the file and reads it back for comparison;
// ours must give the same picture.
void TestJpeg::agreesWithAnotherDecoder()
{
    QFETCH(QImage::Format, sourceFormat);
    QFETCH(QImage::Format, decodedFormat);
    // The test is skipped rather than failed, because both the encoder and the reference decoder
    // come from this plugin.
    if (!QImageWriter::supportedImageFormats().contains("jpeg"))
        QSKIP("Qt's JPEG plugin is not installed");

    const QImage source = testPattern(sourceFormat);
    const QByteArray bytes = encodeWithQt(source);
    QVERIFY(!bytes.isEmpty());

    const JpegResult result = JpegDecoder::decode(bytes);
    QVERIFY2(result.ok(), qPrintable(result.error));
    QCOMPARE(result.image.format(), decodedFormat);
    QCOMPARE(result.image.size(), source.size());

    QImage theirs;
    QVERIFY(theirs.loadFromData(bytes, "jpeg"));
    // Two levels leave room for rounding differences between two independent decoders.
    QVERIFY(largestChannelDifference(result.image, theirs) <= 2);
    // And close to what was drawn, away from the sharp block edges.
    QVERIFY(largestChannelDifference(result.image.copy(40, 0, 56, 64), source.copy(40, 0, 56, 64)) <= 10);
}

void TestJpeg::brokenDataIsRefused_data()
{
    // Each row pairs input bytes with a fragment that the error must contain, ignoring case.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    const QByteArray asset = readResource(MainLayout::backgroundPath());
    QVERIFY(asset.size() > 1000);

    QByteArray noise(4096, Qt::Uninitialized);
    // Seeded, so every run feeds the decoder the same 4096 bytes.
    QRandomGenerator random(20240601);
    for (char &c : noise)
        c = static_cast<char>(random.bounded(256));
    noise[0] = 'x'; // whatever the seed, not a JPEG start marker

    QByteArray scrambled = asset;
    // Restart markers where none belong, in the middle of the coded data.
    for (qsizetype i = asset.size() / 2; i < asset.size() / 2 + 64; i += 2) {
        scrambled[i] = '\xFF';
        scrambled[i + 1] = '\xD3';
    }

    QTest::newRow("empty") << QByteArray() << "empty";
    QTest::newRow("random bytes") << noise << "Not a JPEG file";
    QTest::newRow("PNG signature") << QByteArray("\x89PNG\r\n\x1a\n", 8) << "Not a JPEG file";
    QTest::newRow("start and end markers only") << QByteArray("\xFF\xD8\xFF\xD9", 4) << "no image";
    QTest::newRow("cut inside the header") << asset.left(300) << "Premature end";
    QTest::newRow("cut at half") << asset.left(asset.size() / 2) << "Premature end";
    // Dropping only the final byte must already count as a premature end.
    QTest::newRow("last byte missing") << asset.chopped(1) << "Premature end";
    QTest::newRow("corrupt coded data") << scrambled << "Corrupt JPEG data";
}

void TestJpeg::brokenDataIsRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const JpegResult result = JpegDecoder::decode(bytes);
    QVERIFY(!result.ok());
    // A refused input must carry no partial image.
    QVERIFY(result.image.isNull());
    QVERIFY2(result.error.contains(reason, Qt::CaseInsensitive), qPrintable(result.error));
}

void TestJpeg::missingFileNamesThePath()
{
    // The folder does not exist, so the open fails. The error must quote the full path.
    const QString path = QDir::temp().filePath(QStringLiteral("no such folder/picture.jpg"));
    const JpegResult result = JpegDecoder::load(path);
    QVERIFY(!result.ok());
    QVERIFY2(result.error.contains(path), qPrintable(result.error));
}

QTEST_MAIN(TestJpeg)
#include "tst_jpeg.moc"
