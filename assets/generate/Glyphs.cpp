/*
 * Draws the icon glyphs and corner badges and builds them into rounded icon tiles. Each glyph is
 * designed in a 100 x 100 box: drawGlyph paints it on a transparent layer of its own, scaled onto
 * the target rectangle by a DesignBox, and then draws that layer onto the caller's painter. The
 * layer's painter replaces pixels, and the glyph painters draw their details in a transparent cut
 * colour, so those details clear the ink and become holes. drawIconTile paints a shadowed, glossy
 * tile, then a white glyph and a badge at its lower right.
 */
#include "Glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

// Maps the 100 x 100 design box onto `box` for the lifetime of the object.
class DesignBox
{
public:
    // Saves the painter on construction and restores it on destruction, so the scale lasts exactly
    // as long as the object; a 72 x 72 box scales by 0.72.
    DesignBox(QPainter &p, const QRectF &box) : p(p)
    {
        p.save();
        p.translate(box.topLeft());
        p.scale(box.width() / 100.0, box.height() / 100.0);
    }
    ~DesignBox() { p.restore(); }

private:
    QPainter &p;
};

// Obeys the painter's composition mode: on a glyph layer, filling with the transparent cut colour
// clears pixels rather than leaving them as they were.
void fill(QPainter &p, const QPainterPath &path, const QColor &c)
{
    p.fillPath(path, c);
}

void strokeLine(QPainter &p, QPointF a, QPointF b, const QColor &c, qreal width)
{
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(a, b);
}

QPainterPath personPath()
{
    QPainterPath path;
    path.addEllipse(QPointF(50, 30), 17, 17);
    path.moveTo(16, 92);
    path.cubicTo(16, 64, 32, 54, 50, 54);
    path.cubicTo(68, 54, 84, 64, 84, 92);
    path.closeSubpath();
    return path;
}

// The chimney rectangle reaches below the roof line, and united() merges it with the body into one
// outline, so it is filled as a single shape.
QPainterPath housePath()
{
    QPainterPath path;
    path.addRect(64, 14, 11, 24); // chimney, joined by the roof below
    QPolygonF outline;
    outline << QPointF(50, 8) << QPointF(95, 48) << QPointF(84, 48) << QPointF(84, 92)
            << QPointF(16, 92) << QPointF(16, 48) << QPointF(5, 48);
    QPainterPath body;
    body.addPolygon(outline);
    body.closeSubpath();
    return path.united(body);
}

void drawPerson(QPainter &p, const QColor &ink) { fill(p, personPath(), ink); }

// The back figure is moved right 30, shrunk to 0.78 and drawn at 80% of the ink's alpha. The front
// figure is moved and shrunk to 0.88, then stroked with a 9-unit transparent pen that clears a
// band around it through the back figure, then filled, so a gap separates the two.
void drawPeople(QPainter &p, const QColor &ink, const QColor &cut)
{
    {
        p.save();
        p.translate(30, 0);
        p.scale(0.78, 0.78);
        QColor back = ink;
        back.setAlphaF(ink.alphaF() * 0.8);
        fill(p, personPath(), back);
        p.restore();
    }
    p.save();
    p.translate(-6, 12);
    p.scale(0.88, 0.88);
    p.setPen(QPen(cut, 9));
    p.setBrush(Qt::NoBrush);
    p.drawPath(personPath());
    fill(p, personPath(), ink);
    p.restore();
}

void drawHouse(QPainter &p, const QColor &ink, const QColor &cut)
{
    fill(p, housePath(), ink);
    p.fillRect(QRectF(43, 64, 15, 28), cut);
    p.fillRect(QRectF(24, 58, 12, 11), cut);
    p.fillRect(QRectF(65, 58, 12, 11), cut);
}

// A wide transparent pen and disc first clear the lens and a margin around ring and handle, and
// the ink ring and thicker handle go on top. For radius 16 the clearing pen is 15.2 wide, the ring
// 6.72 and the handle 9.6, and the handle runs from 11.52 to 24.8 units off the centre in both x
// and y.
void drawMagnifier(QPainter &p, QPointF centre, qreal radius, const QColor &ink, const QColor &cut)
{
    const QPointF handleStart = centre + QPointF(radius * 0.72, radius * 0.72);
    const QPointF handleEnd = centre + QPointF(radius * 1.55, radius * 1.55);
    p.setPen(QPen(cut, radius * 0.95, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(cut);
    p.drawEllipse(centre, radius, radius);
    p.setBrush(Qt::NoBrush);
    p.drawLine(handleStart, handleEnd);
    p.setPen(QPen(ink, radius * 0.42, Qt::SolidLine, Qt::RoundCap));
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(ink, radius * 0.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(handleStart, handleEnd);
}

void drawHouseSearch(QPainter &p, const QColor &ink, const QColor &cut)
{
    p.save();
    p.scale(0.82, 0.82);
    drawHouse(p, ink, cut);
    p.restore();
    drawMagnifier(p, QPointF(66, 66), 16, ink, cut);
    // A faint glass in the lens so it reads over the house.
    QColor glass = ink;
    glass.setAlphaF(ink.alphaF() * 0.3);
    p.setPen(Qt::NoPen);
    p.setBrush(glass);
    // The radius 16 - 16 × 0.21 = 12.64 is the ring's inner edge, since the ring pen is 0.42 × 16
    // = 6.72 wide, so this glass at 30% of the ink's alpha fills the cleared lens without covering
    // the ring.
    p.drawEllipse(QPointF(66, 66), 16 - 16 * 0.21, 16 - 16 * 0.21);
}

// The key is turned 40 degrees anticlockwise about the design centre (50, 50). Bow, shaft and two
// teeth overlap; winding fill and simplified() merge them into one outline before the fill, and a
// hole of radius 8 is then cleared in the bow.
void drawKey(QPainter &p, const QColor &ink, const QColor &cut)
{
    p.save();
    p.translate(50, 50);
    p.rotate(-40);
    p.translate(-50, -50);
    QPainterPath key;
    key.addEllipse(QPointF(26, 50), 22, 22);
    key.addRect(44, 44, 50, 12);
    key.addRect(74, 54, 9, 15);
    key.addRect(86, 54, 8, 11);
    key.setFillRule(Qt::WindingFill);
    fill(p, key.simplified(), ink);
    p.setPen(Qt::NoPen);
    p.setBrush(cut);
    p.drawEllipse(QPointF(20, 50), 8, 8);
    p.restore();
}

// The sheet's upper right corner is cut on a slant, and filling the triangle below the slant with
// the cut colour empties that whole 18-unit corner square. The first text line ends at 56, shorter
// than the two at 71.
void drawContract(QPainter &p, const QColor &ink, const QColor &cut)
{
    QPainterPath sheet;
    sheet.moveTo(18, 6);
    sheet.lineTo(64, 6);
    sheet.lineTo(82, 24);
    sheet.lineTo(82, 94);
    sheet.lineTo(18, 94);
    sheet.closeSubpath();
    fill(p, sheet, ink);
    QPainterPath fold;
    fold.moveTo(64, 6);
    fold.lineTo(64, 24);
    fold.lineTo(82, 24);
    fold.closeSubpath();
    fill(p, fold, cut);
    for (qreal y : {36.0, 49.0, 62.0})
        strokeLine(p, {29, y}, {y == 36.0 ? 56.0 : 71.0, y}, cut, 6);
    // A round seal at the foot, as a signed agreement carries.
    p.setPen(QPen(cut, 5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(62, 79), 8, 8);
    strokeLine(p, {29, 80}, {45, 80}, cut, 6);
}

void drawCalculator(QPainter &p, const QColor &ink, const QColor &cut)
{
    QPainterPath body;
    body.addRoundedRect(QRectF(18, 4, 64, 92), 9, 9);
    fill(p, body, ink);
    p.fillRect(QRectF(27, 13, 46, 20), cut);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col)
            p.fillRect(QRectF(27 + col * 16.5, 42 + row * 13.5, 12, 9), cut);
}

// Knob and body overlap between y 19 and 20, and winding fill keeps that overlap filled. The
// clapper hangs below the rim at y 80; the two arcs span 120 to 240 degrees on the left and -60 to
// 60 on the right.
void drawBell(QPainter &p, const QColor &ink, const QColor &cut)
{
    QPainterPath bell;
    bell.addEllipse(QPointF(50, 13), 7, 7);
    bell.moveTo(24, 72);
    bell.cubicTo(30, 62, 28, 50, 30, 40);
    bell.cubicTo(32, 27, 40, 19, 50, 19);
    bell.cubicTo(60, 19, 68, 27, 70, 40);
    bell.cubicTo(72, 50, 70, 62, 76, 72);
    bell.lineTo(84, 80);
    bell.lineTo(16, 80);
    bell.closeSubpath();
    bell.setFillRule(Qt::WindingFill);
    fill(p, bell, ink);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(QPointF(50, 88), 9, 9);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, 5, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(2, 22, 26, 40), 120 * 16, 120 * 16);
    p.drawArc(QRectF(72, 22, 26, 40), -60 * 16, 120 * 16);
    Q_UNUSED(cut);
}

// The clip overlaps the board between y 10 and 19; its 4-unit transparent outline clears a border,
// so the clip stands apart from the board.
void drawChecklist(QPainter &p, const QColor &ink, const QColor &cut)
{
    QPainterPath board;
    board.addRoundedRect(QRectF(16, 10, 68, 88), 8, 8);
    fill(p, board, ink);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(34, 3, 32, 16), 5, 5);
    p.setPen(QPen(cut, 4));
    p.setBrush(ink);
    p.drawPath(clip);
    for (qreal y : {36.0, 56.0, 76.0}) {
        p.setPen(QPen(cut, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        QPolygonF tick;
        tick << QPointF(26, y) << QPointF(31, y + 5) << QPointF(40, y - 5);
        p.drawPolyline(tick);
        strokeLine(p, {48, y}, {74, y}, cut, 6);
    }
}

void drawCalendar(QPainter &p, const QColor &ink, const QColor &cut)
{
    QPainterPath body;
    body.addRoundedRect(QRectF(10, 16, 80, 78), 9, 9);
    fill(p, body, ink);
    p.fillRect(QRectF(10, 36, 80, 4), cut);
    for (qreal x : {30.0, 62.0}) {
        QPainterPath ring;
        ring.addRoundedRect(QRectF(x, 6, 9, 22), 4, 4);
        p.setPen(QPen(cut, 4));
        p.setBrush(ink);
        p.drawPath(ring);
    }
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            p.fillRect(QRectF(19 + col * 17, 48 + row * 14, 11, 8), cut);
}

// The shackle is stroked with flat ends: up the left to y 34, over the top in a clockwise half
// ellipse from 180 degrees, and down the right to y 50. The body, drawn after it, covers those
// ends from y 44, and the keyhole's round head and slot are then cleared in the body.
void drawLock(QPainter &p, const QColor &ink, const QColor &cut)
{
    QPainterPath shackle;
    shackle.moveTo(31, 50);
    shackle.lineTo(31, 34);
    shackle.arcTo(QRectF(31, 12, 38, 42), 180, -180);
    shackle.lineTo(69, 50);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, 10, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(shackle);
    QPainterPath body;
    body.addRoundedRect(QRectF(16, 44, 68, 52), 9, 9);
    fill(p, body, ink);
    p.setPen(Qt::NoPen);
    p.setBrush(cut);
    p.drawEllipse(QPointF(50, 64), 8, 8);
    p.drawRect(QRectF(46.5, 66, 7, 17));
}

// The rectangle and the top and bottom ellipses merge into one cylinder outline. The three
// transparent arcs start at 180 degrees and sweep 180 anticlockwise, so they are lower
// half-ellipses: the lid's rim and two bands down the side.
void drawDatabase(QPainter &p, const QColor &ink, const QColor &cut)
{
    QPainterPath can;
    can.addRect(16, 18, 68, 66);
    can.addEllipse(QRectF(16, 6, 68, 24));
    can.addEllipse(QRectF(16, 72, 68, 24));
    can.setFillRule(Qt::WindingFill);
    fill(p, can.simplified(), ink);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(cut, 4));
    for (qreal y : {6.0, 30.0, 52.0})
        p.drawArc(QRectF(16, y, 68, 24), 180 * 16, 180 * 16);
}

} // namespace

// The layer is drawn at the box's whole-pixel top-left, and the fractional rest, inside, offsets
// the design box within it, so sub-pixel placement is kept without resampling. The layer is one
// pixel larger than the rounded-up size: a 40 x 40 box at (10.6, 20.3) gives origin (10, 20),
// inside (0.6, 0.3) and a 42 x 42 layer.
void drawGlyph(QPainter &p, Glyph glyph, const QRectF &box, const QColor &ink)
{
    // Drawn on a layer of its own with replacing paint, so that holes are
    // real holes whatever the glyph is later put on.
    const QPoint origin(qFloor(box.left()), qFloor(box.top()));
    const QPointF inside = box.topLeft() - origin;
    QImage layer(qCeil(box.width() + inside.x()) + 1, qCeil(box.height() + inside.y()) + 1,
                 QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter lp(&layer);
        lp.setRenderHint(QPainter::Antialiasing);
        lp.setCompositionMode(QPainter::CompositionMode_Source);
        DesignBox design(lp, QRectF(inside, box.size()));
        const QColor cut(Qt::transparent);
        switch (glyph) {
        case Glyph::Person: drawPerson(lp, ink); break;
        case Glyph::People: drawPeople(lp, ink, cut); break;
        case Glyph::House: drawHouse(lp, ink, cut); break;
        case Glyph::HouseSearch: drawHouseSearch(lp, ink, cut); break;
        case Glyph::Key: drawKey(lp, ink, cut); break;
        case Glyph::Contract: drawContract(lp, ink, cut); break;
        case Glyph::Calculator: drawCalculator(lp, ink, cut); break;
        case Glyph::Bell: drawBell(lp, ink, cut); break;
        case Glyph::Checklist: drawChecklist(lp, ink, cut); break;
        case Glyph::Calendar: drawCalendar(lp, ink, cut); break;
        case Glyph::Lock: drawLock(lp, ink, cut); break;
        case Glyph::Database: drawDatabase(lp, ink, cut); break;
        }
    }
    p.drawImage(origin, layer);
}

// Badge::None draws nothing, not even the white disc. Pen widths scale with the radius: a tile
// from a 72 px cell gives radius 10.67 and a main pen of 3.2.
void drawBadge(QPainter &p, Badge badge, const QPointF &centre, qreal radius, const QColor &ink)
{
    if (badge == Badge::None)
        return;
    p.save();
    p.setPen(QPen(ink.darker(115), 1.5));
    p.setBrush(Qt::white);
    p.drawEllipse(centre, radius, radius);

    const qreal r = radius, w = radius * 0.3;
    const qreal x = centre.x(), y = centre.y();
    QPen pen(ink, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (badge) {
    case Badge::None:
        break;
    case Badge::Plus:
        p.drawLine(QPointF(x - r * 0.5, y), QPointF(x + r * 0.5, y));
        p.drawLine(QPointF(x, y - r * 0.5), QPointF(x, y + r * 0.5));
        break;
    case Badge::List:
        pen.setWidthF(w * 0.75);
        p.setPen(pen);
        for (qreal dy : {-0.42, 0.0, 0.42})
            p.drawLine(QPointF(x - r * 0.45, y + dy * r), QPointF(x + r * 0.45, y + dy * r));
        break;
    // The hub (radius 0.42r) and eight teeth, set at 45 degree steps and reaching from 0.32r to
    // 0.62r, overlap and merge into one outline; a white centre of radius 0.18r is drawn over it.
    case Badge::Gear: {
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        QPainterPath gear;
        gear.addEllipse(centre, r * 0.42, r * 0.42);
        for (int i = 0; i < 8; ++i) {
            QTransform t;
            t.translate(x, y);
            t.rotate(i * 45);
            QPainterPath tooth;
            tooth.addRect(QRectF(-r * 0.12, -r * 0.62, r * 0.24, r * 0.3));
            gear.addPath(t.map(tooth));
        }
        gear.setFillRule(Qt::WindingFill);
        p.drawPath(gear.simplified());
        p.setBrush(Qt::white);
        p.drawEllipse(centre, r * 0.18, r * 0.18);
        break;
    }
    case Badge::Pencil: {
        p.translate(centre);
        p.rotate(45);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawRect(QRectF(-r * 0.16, -r * 0.6, r * 0.32, r * 0.85));
        QPolygonF tip;
        tip << QPointF(-r * 0.16, r * 0.3) << QPointF(r * 0.16, r * 0.3) << QPointF(0, r * 0.62);
        p.drawPolygon(tip);
        break;
    }
    case Badge::ArrowUp:
        p.drawLine(QPointF(x, y + r * 0.5), QPointF(x, y - r * 0.45));
        p.drawPolyline(QPolygonF{QPointF(x - r * 0.4, y - r * 0.05), QPointF(x, y - r * 0.48),
                                 QPointF(x + r * 0.4, y - r * 0.05)});
        break;
    // Starting at 90 degrees and sweeping 262 ends the arc at 352, just short of the right-hand
    // point, where the arrowhead sits at (x + R, y).
    case Badge::ArrowBack: {
        // Round from the top, anticlockwise, ending at the right pointing up.
        pen.setWidthF(w * 0.8);
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        const qreal R = r * 0.46;
        p.drawArc(QRectF(x - R, y - R, 2 * R, 2 * R), 90 * 16, 262 * 16);
        const QPointF end(x + R, y);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPolygon(QPolygonF{end + QPointF(0, -r * 0.42), end + QPointF(-r * 0.3, r * 0.02),
                                end + QPointF(r * 0.3, r * 0.02)});
        break;
    }
    }
    p.restore();
}

// Only the cell's width sets the tile's size: the side is 78% of it, centred and then moved left
// by 4% of the width, and the top is 5% of the height down. A 72 x 72 cell gives a 56.16 side that
// starts 5.04 px in and 3.6 px down, with a corner radius of 13.48.
void drawIconTile(QPainter &p, const QRectF &cell, const QColor &base, Glyph glyph, Badge badge)
{
    const qreal side = cell.width() * 0.78;
    const QRectF tile(cell.left() + (cell.width() - side) / 2 - cell.width() * 0.04,
                      cell.top() + cell.height() * 0.05, side, side);
    const qreal radius = side * 0.24;

    p.save();
    p.setPen(Qt::NoPen);
    // Soft shadow: a few widening, fading layers under the tile.
    for (int k = 6; k >= 1; --k) {
        QColor shade(20, 40, 70, 9);
        p.setBrush(shade);
        p.drawRoundedRect(tile.translated(0, 2.5).adjusted(-k * 0.5, -k * 0.3, k * 0.5, k * 0.7),
                          radius + k * 0.5, radius + k * 0.5);
    }
    QLinearGradient face(tile.topLeft(), tile.bottomLeft());
    face.setColorAt(0, base.lighter(128));
    face.setColorAt(1, base.darker(108));
    p.setBrush(face);
    p.drawRoundedRect(tile, radius, radius);

    // Gloss over the top half.
    QPainterPath gloss;
    gloss.addRoundedRect(tile.adjusted(1.5, 1.5, -1.5, -side * 0.5), radius * 0.8, radius * 0.8);
    QLinearGradient shine(tile.topLeft(), QPointF(tile.left(), tile.center().y()));
    shine.setColorAt(0, QColor(255, 255, 255, 70));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillPath(gloss, shine);

    // Nudged up and left, away from the badge.
    const qreal g = side * 0.64;
    const qreal nudge = badge == Badge::None ? 0 : side * 0.03;
    const QRectF glyphBox(tile.center().x() - g / 2 - nudge, tile.center().y() - g / 2 - nudge, g, g);
    drawGlyph(p, glyph, glyphBox, Qt::white);
    drawBadge(p, badge, tile.bottomRight() - QPointF(side * 0.08, side * 0.08), side * 0.19, base.darker(112));
    p.restore();
}
