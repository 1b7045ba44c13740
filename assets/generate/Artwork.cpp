/*
 * Paints the main window's artwork into an 800 x 560 image: gradient body, top banner, optional
 * logo, side menu with ten rows and an exit button, notebook panel and, for a chosen page, its
 * picture and function icon tiles. paintMainWindow calls these painters in a fixed order, and
 * later ones cover earlier ones. All positions come from MainLayout, and inWindow shifts
 * page-relative rectangles into window coordinates, so drawn rows and icons fall where the window
 * places its labels. The colour constants and the kIcons and kPages tables are read-only data
 * shared by the painters, and glyphs and tiles come from drawGlyph and drawIconTile.
 */
#include "Artwork.h"
#include "Glyphs.h"
#include "assets/MainWindowLayout.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Every piece of text goes through font(), so this family sets all captions in the artwork.
const QString kFontFamily = QStringLiteral("WenQuanYi Zen Hei");

const QColor kDeepBlue(0x1b, 0x4f, 0x8e);
const QColor kBlue(0x2f, 0x7b, 0xd0);
const QColor kRent(0x17, 0x9f, 0x96);   // everything about renting
const QColor kSale(0xef, 0x8a, 0x1f);   // everything about selling and buying
const QColor kRed(0xe0, 0x4f, 0x4a);
const QColor kPurple(0x8b, 0x5c, 0xc8);
const QColor kSlate(0x4f, 0x6f, 0x95);
const QColor kIndigo(0x4a, 0x5f, 0xc1);
const QColor kGreen(0x2f, 0xa8, 0x5a);
const QColor kPanelBorder(0xc7, 0xd7, 0xea);
const QColor kGold(0xf6, 0xa9, 0x3b);

// Sizes are in pixels, not points, so text measures the same whatever the screen's resolution;
// letter spacing is in absolute pixels and is set only when non-zero.
QFont font(int pixelSize, bool bold = false, qreal spacing = 0)
{
    QFont f(kFontFamily);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    if (spacing != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// One function icon: the glyph, corner badge and tile colour for Label<label>, whose tens digit is
// its page; drawFunctionIcons picks a page's entries by that digit.
struct IconDesign
{
    int label;
    Glyph glyph;
    Badge badge;
    QColor colour;
};

// Rent-side functions use kRent and sale-side ones kSale. A label in MainLayout::functionEntries
// with no entry here would keep its place in the window but get no icon; both tables list the same
// 23 labels.
const IconDesign kIcons[] = {
    {11, Glyph::Person, Badge::Plus, kRent},       {12, Glyph::People, Badge::List, kRent},
    {13, Glyph::Person, Badge::Plus, kSale},       {14, Glyph::People, Badge::List, kSale},
    {21, Glyph::House, Badge::Plus, kRent},        {22, Glyph::House, Badge::List, kRent},
    {23, Glyph::House, Badge::Plus, kSale},        {24, Glyph::House, Badge::List, kSale},
    {31, Glyph::HouseSearch, Badge::Plus, kRent},  {32, Glyph::HouseSearch, Badge::List, kRent},
    {33, Glyph::HouseSearch, Badge::Plus, kSale},  {34, Glyph::HouseSearch, Badge::List, kSale},
    {41, Glyph::Key, Badge::Plus, kRent},          {42, Glyph::Key, Badge::List, kRent},
    {51, Glyph::Contract, Badge::Plus, kSale},     {52, Glyph::Contract, Badge::List, kSale},
    {61, Glyph::Calculator, Badge::None, kBlue},   {62, Glyph::Bell, Badge::None, kRed},
    {63, Glyph::Checklist, Badge::None, kPurple},  {64, Glyph::Calendar, Badge::Gear, kSlate},
    {71, Glyph::Lock, Badge::Pencil, kIndigo},     {72, Glyph::Database, Badge::ArrowUp, kGreen},
    {73, Glyph::Database, Badge::ArrowBack, kSale},
};

struct PageDesign
{
    QString heading;
    QString line;
};

// drawPagePicture reads kPages[page - 1], so row n - 1 must describe page n.
const PageDesign kPages[] = {
    {QStringLiteral("客户管理"), QStringLiteral("求租、求购客户的登记与管理")},
    {QStringLiteral("房源管理"), QStringLiteral("出租、出售房源的登记与管理")},
    {QStringLiteral("看房管理"), QStringLiteral("客户看房的登记与管理")},
    {QStringLiteral("房屋出租"), QStringLiteral("出租成交的登记与管理")},
    {QStringLiteral("房屋出售"), QStringLiteral("出售成交的登记与管理")},
    {QStringLiteral("常用工具"), QStringLiteral("按揭计算与待办事情提醒")},
    {QStringLiteral("系统管理"), QStringLiteral("修改密码、备份与恢复数据")},
};

// Page rectangles are relative to the notebook; adding its top-left (200, 104) gives window
// coordinates, so pagePicture {4, 4, 578, 146} becomes {204, 108, 578, 146}.
QRectF inWindow(const QRect &pageRect)
{
    return QRectF(pageRect.translated(MainLayout::notebook.topLeft()));
}

// Layers go from widest (k = layers) to narrowest at one faint alpha, so overlaps darken toward
// the shape. Each layer is moved down 1.5 px and grows 0.9 px per k downward but only 0.5 upward,
// so the shadow falls below the shape; with four layers the outer one grows 2.8 px sideways, 2 up
// and 3.6 down. The painter is left with no pen and the shadow brush, so callers set both
// afterwards.
void softShadow(QPainter &p, const QRectF &r, qreal radius, int layers, int alpha)
{
    p.setPen(Qt::NoPen);
    for (int k = layers; k >= 1; --k) {
        p.setBrush(QColor(20, 50, 90, alpha));
        p.drawRoundedRect(r.translated(0, 1.5).adjusted(-k * 0.7, -k * 0.5, k * 0.7, k * 0.9),
                          radius + k * 0.7, radius + k * 0.7);
    }
}

// A row of house and tower outlines along the banner's foot.
void drawSkyline(QPainter &p, qreal left, qreal right, qreal ground)
{
    QPainterPath city;
    const struct { qreal w, h; bool roof; } blocks[] = {
        {34, 26, true}, {22, 44, false}, {40, 30, true}, {26, 58, false}, {18, 36, false},
        {44, 24, true}, {30, 50, false}, {36, 32, true}, {20, 40, false}, {42, 28, true},
        {28, 54, false}, {34, 22, true},
    };
    qreal x = left;
    for (const auto &b : blocks) {
        // Blocks are laid from the left with 3 px gaps, and the loop stops only at a block that
        // would start at or past right, so the last one drawn may overhang. From 470 the starts
        // run 470, 507, 532 and on up to 767; the next would be 812, so ten of the twelve blocks
        // are drawn and the one at 767, 42 wide, runs off the image at 800.
        if (x >= right)
            break;
        if (b.roof) {
            QPolygonF house;
            house << QPointF(x, ground) << QPointF(x, ground - b.h * 0.6) << QPointF(x + b.w / 2, ground - b.h)
                  << QPointF(x + b.w, ground - b.h * 0.6) << QPointF(x + b.w, ground);
            city.addPolygon(house);
            city.closeSubpath();
        } else {
            city.addRect(x + 2, ground - b.h, b.w - 4, b.h);
        }
        x += b.w + 3;
    }
    city.setFillRule(Qt::WindingFill);
    p.fillPath(city, QColor(255, 255, 255, 26));
}

void drawBanner(QPainter &p)
{
    const QRectF banner(0, 0, MainLayout::windowSize.width(), 88);
    QLinearGradient sky(banner.topLeft(), banner.bottomLeft());
    sky.setColorAt(0, QColor(0x30, 0x76, 0xc6));
    sky.setColorAt(1, QColor(0x18, 0x4c, 0x8a));
    p.fillRect(banner, sky);

    QRadialGradient glow(QPointF(640, -60), 420);
    glow.setColorAt(0, QColor(255, 255, 255, 60));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(banner, glow);

    QPainterPath wave;
    wave.moveTo(0, 70);
    wave.cubicTo(220, 52, 420, 92, 800, 58);
    wave.lineTo(800, 88);
    wave.lineTo(0, 88);
    wave.closeSubpath();
    p.fillPath(wave, QColor(255, 255, 255, 14));
    drawSkyline(p, 470, 800, 88);

    p.setFont(font(31, true, 3));
    p.setPen(QColor(0, 20, 60, 90));
    p.drawText(QPointF(99, 49), QStringLiteral("岱霁房屋中介软件"));
    p.setPen(Qt::white);
    p.drawText(QPointF(97, 47), QStringLiteral("岱霁房屋中介软件"));

    p.setFont(font(12, false, 1.2));
    p.setPen(QColor(0xcf, 0xe3, 0xfa));
    p.drawText(QPointF(99, 70), QStringLiteral("REAL ESTATE AGENCY MANAGEMENT SYSTEM"));

    QLinearGradient accent(0, 0, MainLayout::windowSize.width(), 0);
    accent.setColorAt(0, kGold);
    accent.setColorAt(1, QColor(0xef, 0x7f, 0x1a));
    p.fillRect(QRectF(0, 88, MainLayout::windowSize.width(), 3), accent);
}

// The face is the logo space shrunk by 4 px on each side, {22, 16, 56, 56}; a house fills most of
// it and a 26 px key is laid over its lower right corner.
void drawLogo(QPainter &p)
{
    const QRectF r = QRectF(MainLayout::logo).adjusted(4, 4, -4, -4);
    softShadow(p, r, 12, 4, 18);
    QLinearGradient face(r.topLeft(), r.bottomLeft());
    face.setColorAt(0, Qt::white);
    face.setColorAt(1, QColor(0xdd, 0xea, 0xf8));
    p.setPen(QPen(QColor(255, 255, 255, 200), 1));
    p.setBrush(face);
    p.drawRoundedRect(r, 12, 12);
    drawGlyph(p, Glyph::House, r.adjusted(8, 6, -8, -10), kBlue);
    drawGlyph(p, Glyph::Key, QRectF(r.right() - 30, r.bottom() - 28, 26, 26), kSale);
}

QPainterPath roundedPath(const QRectF &r, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// The border is drawn on a rectangle inset by half a pixel, so the 1 px line sits on pixel centres
// and stays sharp under antialiasing instead of spreading over two rows.
void drawPanel(QPainter &p, const QRectF &r)
{
    softShadow(p, r, 8, 5, 10);
    p.setPen(QPen(kPanelBorder, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

// Marked and unmarked rows share the same rectangle, so a highlight picture cut from a marked
// rendering covers the unmarked row exactly. The gold edge is clipped to the rounded outline so it
// follows the corners.
void drawMenuRow(QPainter &p, const QRectF &row, bool marked)
{
    QLinearGradient face(row.topLeft(), row.bottomLeft());
    if (marked) {
        face.setColorAt(0, QColor(0x45, 0x8f, 0xe2));
        face.setColorAt(1, QColor(0x1f, 0x5c, 0xab));
        p.setPen(QPen(QColor(0x1a, 0x4c, 0x8c), 1));
    } else {
        face.setColorAt(0, Qt::white);
        face.setColorAt(1, QColor(0xe8, 0xf0, 0xf9));
        p.setPen(QPen(QColor(0xd2, 0xdf, 0xee), 1));
    }
    const QRectF edge = row.adjusted(0.5, 0.5, -0.5, -0.5);
    p.setBrush(face);
    p.drawRoundedRect(edge, 4, 4);

    const qreal cy = row.center().y();
    if (marked) {
        p.save();
        p.setClipPath(roundedPath(edge, 4));
        p.fillRect(QRectF(row.left(), row.top(), 4, row.height()), kGold);
        p.restore();
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF{QPointF(row.left() + 13, cy - 5), QPointF(row.left() + 18, cy),
                                 QPointF(row.left() + 13, cy + 5)});
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x86, 0xb4, 0xe8));
        p.drawRoundedRect(QRectF(row.left() + 12, cy - 3, 6, 6), 1.5, 1.5);
    }
}

// The gradient's centre sits 0.3r left and 0.4r up, so the ball looks lit from the upper left. The
// arc, given in sixteenths of a degree, starts at 120 degrees and sweeps 300 anticlockwise to 60,
// which leaves a 60 degree gap at the top for the vertical stroke; for r 11 the pen is 1.87 px
// wide.
void drawPowerButton(QPainter &p, QPointF centre, qreal r)
{
    QRadialGradient ball(centre - QPointF(r * 0.3, r * 0.4), r * 1.4);
    ball.setColorAt(0, QColor(0xf2, 0x7a, 0x72));
    ball.setColorAt(1, QColor(0xc6, 0x3a, 0x34));
    p.setPen(Qt::NoPen);
    p.setBrush(ball);
    p.drawEllipse(centre, r, r);
    p.setPen(QPen(Qt::white, r * 0.17, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const QRectF ring(centre.x() - r * 0.5, centre.y() - r * 0.45, r, r);
    p.drawArc(ring, 120 * 16, 300 * 16);
    p.drawLine(centre + QPointF(0, -r * 0.62), centre + QPointF(0, -r * 0.05));
}

void drawSideMenu(QPainter &p, bool rowsHighlighted)
{
    const QRectF panel(MainLayout::sidePanel);
    drawPanel(p, panel);

    const QRectF header(panel.left() + 1, panel.top() + 1, panel.width() - 2, 33);
    p.save();
    // The clip is the panel inset by 1 px with radius 7, one below the panel's 8, so the 33 px
    // header fill (y 101 to 134) follows the inside of the panel's rounded top corners.
    p.setClipPath(roundedPath(panel.adjusted(1, 1, -1, -1), 7));
    QLinearGradient headerFace(header.topLeft(), header.bottomLeft());
    headerFace.setColorAt(0, QColor(0xf4, 0xf8, 0xfe));
    headerFace.setColorAt(1, QColor(0xdc, 0xe9, 0xf8));
    p.fillRect(header, headerFace);
    p.restore();
    p.fillRect(QRectF(panel.left() + 1, header.bottom(), panel.width() - 2, 1), kPanelBorder);

    // Four small squares: the usual sign for a menu of functions.
    for (int i = 0; i < 4; ++i)
        p.fillRect(QRectF(header.left() + 14 + (i % 2) * 8, header.top() + 10 + (i / 2) * 8, 6, 6),
                   i == 1 ? kGold : kBlue);
    p.setFont(font(14, true, 2));
    p.setPen(kDeepBlue);
    p.drawText(QRectF(header.left() + 36, header.top(), 120, header.height()), Qt::AlignVCenter,
               QStringLiteral("功能导航"));

    for (int n = 1; n <= MainLayout::menuRowCount; ++n)
        drawMenuRow(p, QRectF(MainLayout::menuRow(n)), rowsHighlighted);

    // Halfway between the last row and the exit button: menuRow(10).bottom() is 477, because
    // QRect::bottom is y + height - 1, and exitButton.top() is 500, which gives y 488.5.
    const qreal lineY = (MainLayout::menuRow(MainLayout::menuRowCount).bottom() + MainLayout::exitButton.top()) / 2.0;
    p.setPen(QPen(kPanelBorder, 1, Qt::DashLine));
    p.drawLine(QPointF(panel.left() + 12, lineY), QPointF(panel.right() - 12, lineY));

    const QRectF exit(MainLayout::exitButton);
    QLinearGradient face(exit.topLeft(), exit.bottomLeft());
    face.setColorAt(0, Qt::white);
    face.setColorAt(1, QColor(0xe6, 0xed, 0xf6));
    p.setPen(QPen(QColor(0xc4, 0xd2, 0xe3), 1));
    p.setBrush(face);
    p.drawRoundedRect(exit.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    drawPowerButton(p, QPointF(exit.left() + 30, exit.center().y()), 11);
    p.setFont(font(15, true, 2));
    p.setPen(QColor(0x2c, 0x3e, 0x57));
    p.drawText(exit.adjusted(50, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("退出系统"));
}

// A glyph with a thin white outline, for the page pictures' scenes.
void glyphWithHalo(QPainter &p, Glyph glyph, const QRectF &box, const QColor &ink)
{
    // Eight white copies 2 px off in each direction, with the ink glyph drawn over them, leave a
    // white rim about 2 px wide around it against the picture.
    for (int dx = -2; dx <= 2; dx += 2)
        for (int dy = -2; dy <= 2; dy += 2)
            if (dx != 0 || dy != 0)
                drawGlyph(p, glyph, box.translated(dx, dy), Qt::white);
    drawGlyph(p, glyph, box, ink);
}

// A circular radial gradient is squashed vertically about its centre by ry / rx, giving a soft
// ellipse with half-axes rx and ry; for 110 and 10 the vertical scale is 1/11.
void groundShadow(QPainter &p, QPointF centre, qreal rx, qreal ry)
{
    QRadialGradient g(centre, rx);
    g.setColorAt(0, QColor(30, 70, 120, 50));
    g.setColorAt(1, QColor(30, 70, 120, 0));
    p.save();
    p.translate(centre);
    p.scale(1, ry / rx);
    p.translate(-centre);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, rx, rx);
    p.restore();
}

// The trunk is 0.1 h wide and 0.35 h tall; the crown's centre is 0.62 h up with a vertical radius
// of 0.38 h, so the tree is exactly h tall.
void tree(QPainter &p, QPointF foot, qreal h, const QColor &leaf)
{
    p.fillRect(QRectF(foot.x() - h * 0.05, foot.y() - h * 0.35, h * 0.1, h * 0.35), QColor(0x8d, 0x6e, 0x53));
    p.setPen(Qt::NoPen);
    p.setBrush(leaf);
    p.drawEllipse(QPointF(foot.x(), foot.y() - h * 0.62), h * 0.3, h * 0.38);
}

void signBoard(QPainter &p, QPointF foot, const QString &character, const QColor &colour)
{
    p.fillRect(QRectF(foot.x() - 2, foot.y() - 58, 4, 58), QColor(0x8d, 0x6e, 0x53));
    const QRectF board(foot.x() - 24, foot.y() - 70, 48, 36);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(colour);
    p.drawRoundedRect(board, 5, 5);
    p.setFont(font(22, true));
    p.setPen(Qt::white);
    p.drawText(board, Qt::AlignCenter, character);
}

// The scene on the right of each page picture, in a box about 230 x 130.
void drawPageScene(QPainter &p, int page, const QRectF &box)
{
    // The ground line is 12 px above the box's bottom, and at() gives a square of side size at
    // offset (x, y) from the box's left and top. Each case draws its shadow first, and later
    // glyphs cover earlier ones, as the large centre person does on page 1; a page outside 1 to 7
    // draws no scene.
    const qreal gx = box.left(), gy = box.bottom() - 12; // ground line
    auto at = [&](qreal x, qreal y, qreal size) { return QRectF(gx + x, box.top() + y, size, size); };
    switch (page) {
    case 1:
        groundShadow(p, {gx + 120, gy}, 110, 10);
        glyphWithHalo(p, Glyph::Person, at(20, 42, 70), kRent);
        glyphWithHalo(p, Glyph::Person, at(148, 42, 70), kSale);
        glyphWithHalo(p, Glyph::Person, at(74, 18, 94), kBlue);
        break;
    case 2:
        groundShadow(p, {gx + 120, gy}, 120, 10);
        tree(p, {gx + 12, gy}, 56, QColor(0x6c, 0xc0, 0x7a));
        glyphWithHalo(p, Glyph::House, at(24, 50, 66), kRent);
        glyphWithHalo(p, Glyph::House, at(150, 50, 66), kSale);
        glyphWithHalo(p, Glyph::House, at(74, 14, 102), kBlue);
        tree(p, {gx + 226, gy}, 48, QColor(0x58, 0xb0, 0x6a));
        break;
    case 3:
        groundShadow(p, {gx + 110, gy}, 110, 10);
        glyphWithHalo(p, Glyph::Person, at(12, 46, 66), kRent);
        glyphWithHalo(p, Glyph::HouseSearch, at(80, 8, 112), kBlue);
        break;
    case 4:
        groundShadow(p, {gx + 110, gy}, 110, 10);
        tree(p, {gx + 20, gy}, 60, QColor(0x6c, 0xc0, 0x7a));
        glyphWithHalo(p, Glyph::House, at(40, 12, 104), kRent);
        glyphWithHalo(p, Glyph::Key, at(132, 40, 78), kSale);
        break;
    case 5:
        groundShadow(p, {gx + 110, gy}, 110, 10);
        glyphWithHalo(p, Glyph::House, at(24, 12, 104), kSale);
        signBoard(p, {gx + 160, gy}, QStringLiteral("售"), kRed);
        glyphWithHalo(p, Glyph::Contract, at(182, 58, 58), kBlue);
        break;
    case 6:
        groundShadow(p, {gx + 120, gy}, 120, 10);
        glyphWithHalo(p, Glyph::Calendar, at(14, 42, 70), kPurple);
        glyphWithHalo(p, Glyph::Calculator, at(82, 12, 100), kBlue);
        glyphWithHalo(p, Glyph::Bell, at(170, 46, 62), kRed);
        break;
    case 7:
        groundShadow(p, {gx + 120, gy}, 110, 10);
        glyphWithHalo(p, Glyph::Database, at(24, 36, 76), kGreen);
        glyphWithHalo(p, Glyph::Lock, at(110, 14, 98), kIndigo);
        break;
    default:
        break;
    }
}

void drawPagePicture(QPainter &p, int page)
{
    const QRectF r = inWindow(MainLayout::pagePicture).adjusted(2, 2, -2, -2);
    QLinearGradient face(r.topLeft(), r.topRight());
    face.setColorAt(0, QColor(0xf1, 0xf7, 0xfe));
    face.setColorAt(1, QColor(0xd9, 0xe9, 0xfa));
    p.setPen(QPen(QColor(0xd6, 0xe4, 0xf3), 1));
    p.setBrush(face);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);

    p.save();
    p.setClipPath(roundedPath(r, 7));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 110));
    p.drawEllipse(QPointF(r.right() - 120, r.center().y()), 96, 96);
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawEllipse(QPointF(r.right() - 8, r.top() + 10), 52, 52);
    p.drawEllipse(QPointF(r.left() + 280, r.bottom() + 30), 70, 70);
    p.restore();

    const PageDesign &design = kPages[page - 1];
    p.fillRect(QRectF(r.left() + 22, r.top() + 42, 5, 30), kGold);
    p.setFont(font(26, true, 3));
    p.setPen(kDeepBlue);
    p.drawText(QPointF(r.left() + 38, r.top() + 68), design.heading);
    p.setFont(font(14, false, 1));
    p.setPen(QColor(0x5a, 0x71, 0x90));
    p.drawText(QPointF(r.left() + 40, r.top() + 100), design.line);

    drawPageScene(p, page, QRectF(r.right() - 250, r.top() + 6, 236, r.height() - 10));
}

// Each tile fills MainLayout::functionIcon of its label, moved into the window. For label 11: page
// 1 has four labels, so there are two columns at a 240 pitch and two rows. The area below the
// picture starts at 150 and is 292 tall, so the label's centre x is 293 - 120 = 173 and its top is
// 150 + (292 - 124 - 104) / 2 = 182. The icon is then {137, 184, 72, 72}, and {337, 288, 72, 72}
// in the window.
void drawFunctionIcons(QPainter &p, int page)
{
    for (const IconDesign &icon : kIcons)
        if (icon.label / 10 == page)
            drawIconTile(p, inWindow(MainLayout::functionIcon(icon.label)), icon.colour, icon.glyph, icon.badge);
}

} // namespace

// The image has no alpha channel. Order matters: the body gradient fills everything, the banner
// covers its top 88 px, the panels follow, and the page picture and icons come last so they lie on
// the notebook panel. Page 0 leaves that panel empty; any other page must be 1 to 7, since kPages
// is read at page - 1.
QImage paintMainWindow(const Scene &scene)
{
    QImage image(MainLayout::windowSize, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);

    QLinearGradient body(0, 88, 0, image.height());
    body.setColorAt(0, QColor(0xe6, 0xef, 0xf9));
    body.setColorAt(1, QColor(0xf3, 0xf7, 0xfc));
    p.fillRect(image.rect(), body);

    drawBanner(p);
    if (scene.withLogo)
        drawLogo(p);
    drawSideMenu(p, scene.rowsHighlighted);
    drawPanel(p, QRectF(MainLayout::notebookPanel));
    if (scene.page > 0) {
        drawPagePicture(p, scene.page);
        drawFunctionIcons(p, scene.page);
    }
    return image;
}
