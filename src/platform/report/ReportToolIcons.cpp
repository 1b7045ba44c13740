/*
 * Draws each toolbar picture with QPainter into a 24-unit square and packs it into a QIcon, so the
 * toolbar does not depend on the desktop's icon theme. `draw` picks the picture: the four
 * navigation icons share `drawNavigation`, and page setup and print share the folded sheet of
 * `drawPaper`. `reportToolIcon` draws the same picture twice, at device pixel ratios 1 and 2, so
 * the icon stays sharp on high-density screens.
 */
#include "platform/report/ReportToolIcons.h"
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int Size = 24;
const QColor Ink(40, 60, 110);

// The triangle is 8 wide and runs from y 5 to 19 with its point at y 12; pointing left puts the
// point at x, otherwise at x + 8.
QPolygonF triangle(bool pointsLeft, double x)
{
    return pointsLeft ? QPolygonF{{x + 8, 5}, {x + 8, 19}, {x, 12}} : QPolygonF{{x, 5}, {x, 19}, {x + 8, 12}};
}

void drawNavigation(QPainter &p, bool left, bool toEnd)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    // A plain arrow spans x 8 to 16, centred in the 24 square. To the end left, the triangle spans
    // 10 to 18 and the bar 6 to 8.5. To the end right, the triangle spans 6 to 14 and the bar 15.5
    // to 18.
    p.drawPolygon(triangle(left, toEnd ? (left ? 10 : 6) : 8));
    if (toEnd)
        p.drawRect(left ? QRectF(6, 5, 2.5, 14) : QRectF(15.5, 5, 2.5, 14));
}

void drawPaper(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(Ink, 1.2));
    p.setBrush(Qt::white);
    QPainterPath sheet;
    sheet.moveTo(r.topLeft());
    // The top edge stops 5 short of the right side, and the next segment cuts diagonally down 5,
    // drawing a folded corner.
    sheet.lineTo(r.right() - 5, r.top());
    sheet.lineTo(r.right(), r.top() + 5);
    sheet.lineTo(r.bottomRight());
    sheet.lineTo(r.bottomLeft());
    sheet.closeSubpath();
    p.drawPath(sheet);
}

void draw(QPainter &p, ReportToolIcon icon)
{
    switch (icon) {
    case ReportToolIcon::First: drawNavigation(p, true, true); break;
    case ReportToolIcon::Previous: drawNavigation(p, true, false); break;
    case ReportToolIcon::Next: drawNavigation(p, false, false); break;
    case ReportToolIcon::Last: drawNavigation(p, false, true); break;
    case ReportToolIcon::Open:
        p.setPen(QPen(QColor(150, 110, 20), 1.2));
        p.setBrush(QColor(240, 200, 80));
        p.drawPolygon(QPolygonF{{3, 6}, {9, 6}, {11, 8}, {20, 8}, {20, 19}, {3, 19}});
        p.setBrush(QColor(250, 220, 120));
        p.drawPolygon(QPolygonF{{3, 19}, {6, 11}, {22, 11}, {20, 19}});
        break;
    case ReportToolIcon::Save:
        p.setPen(QPen(Ink, 1.2));
        p.setBrush(QColor(70, 110, 190));
        p.drawRoundedRect(QRectF(4, 4, 16, 16), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 4, 10, 6));
        p.setBrush(QColor(200, 210, 230));
        p.drawRect(QRectF(7, 13, 10, 7));
        break;
    case ReportToolIcon::PageSetup:
        drawPaper(p, QRectF(5, 3, 14, 18));
        p.setPen(QPen(QColor(200, 60, 60), 1, Qt::DashLine));
        p.drawRect(QRectF(8, 7, 8, 11));
        break;
    case ReportToolIcon::Print:
        drawPaper(p, QRectF(7, 2, 10, 8));
        p.setPen(QPen(Ink, 1.2));
        p.setBrush(QColor(170, 180, 200));
        p.drawRoundedRect(QRectF(3, 9, 18, 9), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 15, 10, 6));
        p.setPen(QPen(QColor(60, 180, 60), 2));
        p.drawPoint(QPointF(18, 12));
        break;
    case ReportToolIcon::Exit:
        p.setPen(QPen(Ink, 1.2));
        p.setBrush(QColor(170, 120, 70));
        p.drawRect(QRectF(4, 3, 10, 18));
        p.setPen(QPen(QColor(200, 40, 40), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(12, 12), QPointF(21, 12));
        p.drawPolyline(QPolygonF{{18, 9}, {21, 12}, {18, 15}});
        break;
    }
}

} // namespace

QIcon reportToolIcon(ReportToolIcon icon)
{
    QIcon result;
    // The pixmap has 24 * scale pixels but a device pixel ratio of scale, so the painter scales
    // and every coordinate in `draw` stays in the 24-unit square at both sizes.
    for (int scale : {1, 2}) {
        QPixmap pixmap(Size * scale, Size * scale);
        pixmap.setDevicePixelRatio(scale);
        // A new QPixmap's pixels are undefined, so it is cleared to transparent before drawing.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter, icon);
        // The painter is ended before the icon takes the pixmap, so all the drawing is in it.
        painter.end();
        result.addPixmap(pixmap);
    }
    return result;
}
