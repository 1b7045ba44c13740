#include "platform/report/ReportRenderer.h"
#include "platform/widgets/FittedText.h"
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <cmath>

namespace {

// Texts are measured at a large size so that rounding the font to whole
// pixels does not show in the result.
constexpr double MeasureScale = 16.0;

int textFlags(const ReportStyle &style)
{
    // An object that does not wrap keeps to one line, its line breaks shown
    // as blanks, as the grid shows them.
    return int(style.alignment.toInt()) | (style.wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine);
}

// A text may be narrowed this far to fit its object; below that it is marked.
constexpr double MinSqueeze = 0.6;

// A one-line text that does not fit its object is never cut: it is narrowed
// to fit; where that would make it unreadable a figure is marked "###" and
// another text ends with an elision mark.
void drawOneLine(QPainter &painter, const QRectF &area, int flags, const QString &line, bool figure)
{
    const QFontMetricsF metrics(painter.font(), painter.device());
    const double natural = metrics.horizontalAdvance(line);
    if (natural <= area.width() + 0.01) {
        painter.drawText(area, flags, line);
    } else if (area.width() >= natural * MinSqueeze) {
        const double factor = area.width() / natural;
        painter.save();
        painter.translate(area.left(), 0);
        painter.scale(factor, 1);
        painter.drawText(QRectF(0, area.top(), natural, area.height()), flags, line);
        painter.restore();
    } else {
        painter.drawText(area, flags, fittedText(line, metrics, area.width(), figure));
    }
}

} // namespace

bool isReportFigure(const ReportText &text, const ReportStyle &style)
{
    if (!style.number)
        return false;
    bool isNumber = false;
    text.text.toDouble(&isNumber);
    return isNumber;
}

QFont reportFont(const ReportStyle &style, double scale)
{
    QFont font;
    font.setFamilies({style.fontFamily, QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Zen Hei")});
    font.setPixelSize(std::max(1, int(std::lround(style.fontSize * ReportUnitsPerPoint * scale))));
    font.setBold(style.bold);
    font.setUnderline(style.underline);
    return font;
}

void drawReportPage(QPainter &painter, const ReportDocument &document, int page, double scale,
                    QPointF origin)
{
    const ReportPage &texts = document.pages.at(size_t(page));
    QPen framePen(Qt::black);
    framePen.setWidthF(std::max(1.0, 0.5 * scale));
    painter.save();
    painter.setBrush(Qt::NoBrush);
    int currentStyle = -1;
    for (int i = 0; i < texts.count(); ++i) {
        const ReportText text = texts.text(i);
        const ReportStyle &style = document.styles.at(text.style);
        const QRectF rect(origin + text.rect.topLeft() * scale, text.rect.size() * scale);
        if (text.style != currentStyle) {
            painter.setFont(reportFont(style, scale));
            currentStyle = text.style;
        }
        if (style.framed) {
            painter.setPen(framePen);
            painter.drawRect(rect);
        }
        if (!text.text.isEmpty()) {
            painter.setPen(Qt::black);
            const double pad = ReportTextPadding * scale;
            const QRectF area = rect.adjusted(pad, 0, -pad, 0);
            if (style.wordWrap)
                painter.drawText(area, textFlags(style), text.text);
            else
                drawOneLine(painter, area, textFlags(style), oneLineText(text.text), isReportFigure(text, style));
        }
    }
    painter.restore();
}

QSizeF measureReportText(const QString &text, const ReportStyle &style, double width)
{
    const QFontMetricsF metrics(reportFont(style, MeasureScale));
    const double innerWidth = std::max(1.0, width - 2 * ReportTextPadding) * MeasureScale;
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, innerWidth, 1e6), textFlags(style), text);
    return {bounds.width() / MeasureScale + 2 * ReportTextPadding, bounds.height() / MeasureScale};
}

QImage reportPageImage(const ReportDocument &document, int page, double scale)
{
    const QSize size = (document.pageSize * scale).toSize();
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    const double dotsPerMetre = scale * ReportUnitsPerMm * 1000.0;
    image.setDotsPerMeterX(int(std::lround(dotsPerMetre)));
    image.setDotsPerMeterY(int(std::lround(dotsPerMetre)));
    QPainter painter(&image);
    drawReportPage(painter, document, page, scale);
    return image;
}
