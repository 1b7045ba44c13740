#include "platform/report/ReportRenderer.h"
#include "platform/widgets/FittedText.h"
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QRegularExpression>
#include <cmath>
#include <optional>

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

void drawOneLine(QPainter &painter, const QRectF &area, int flags, const ShownLine &shown)
{
    if (shown.narrowing >= 1.0) {
        painter.drawText(area, flags, shown.text);
        return;
    }
    // Narrowed, the text fills its area: drawn at its natural width, squeezed from the left.
    painter.save();
    painter.translate(area.left(), 0);
    painter.scale(shown.narrowing, 1);
    painter.drawText(QRectF(0, area.top(), area.width() / shown.narrowing, area.height()), flags, shown.text);
    painter.restore();
}

} // namespace

bool isReportFigure(const ReportText &text, const ReportStyle &style)
{
    // A figure cell's text may have been changed in the designer: it stays a
    // figure while it reads as one (digits, sign, separators, decimals).
    static const QRegularExpression figure(
        QStringLiteral("^\\s*[+-]?(\\d[\\d,]*(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?%?\\s*$"));
    return style.figure && figure.match(text.text).hasMatch();
}

QRectF reportObjectRect(const ReportDocument &document, const ReportText &text)
{
    const double edge = document.pageSize.width();
    QRectF rect = text.rect;
    if (rect.left() < edge && rect.right() > edge)
        rect.setRight(edge);
    return rect;
}

namespace {

// shownLine for a line already measured `natural` wide.
ShownLine shownMeasuredLine(const QString &line, double natural, bool figure, const QFontMetricsF &metrics, double width)
{
    // A small tolerance: a text measured exactly at the width fits.
    if (natural <= width + 0.01)
        return {line, 1.0};
    if (width >= natural * MinSqueeze)
        return {line, width / natural};
    return {fittedText(line, metrics, width, figure), 1.0};
}

} // namespace

ShownLine shownLine(const QString &text, bool figure, const QFontMetricsF &metrics, double width)
{
    const QString line = oneLineText(text);
    return shownMeasuredLine(line, metrics.horizontalAdvance(line), figure, metrics, width);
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
    std::optional<QFontMetricsF> metrics;
    for (int i = 0; i < texts.count(); ++i) {
        const ReportText text = texts.text(i);
        const ReportStyle &style = document.styles.at(text.style);
        const QRectF place = reportObjectRect(document, text);
        const QRectF rect(origin + place.topLeft() * scale, place.size() * scale);
        if (text.style != currentStyle) {
            painter.setFont(reportFont(style, scale));
            metrics.emplace(painter.font(), painter.device());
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
                drawOneLine(painter, area, textFlags(style),
                            shownLine(text.text, isReportFigure(text, style), *metrics, area.width()));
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

ReportTextMeasure::ReportTextMeasure(const ReportStyle &style)
    : m_metrics(reportFont(style, MeasureScale)),
      // The font's pixels per unit as rounded to whole pixels, not as asked.
      m_scale(style.fontSize > 0 ? reportFont(style, MeasureScale).pixelSize() / (style.fontSize * ReportUnitsPerPoint)
                                 : MeasureScale),
      m_advances(0x10000, -1.0f)
{
}

std::optional<double> ReportTextMeasure::charactersWidth(QStringView text) const
{
    double width = 0;
    for (QChar c : text) {
        if (c.isSurrogate())
            return std::nullopt;
        float &advance = m_advances[c.unicode()];
        if (advance < 0)
            advance = float(m_metrics.horizontalAdvance(c));
        width += advance;
    }
    return width;
}

double ReportTextMeasure::roughWidth(QStringView text) const
{
    const std::optional<double> estimate = charactersWidth(text);
    return (estimate ? *estimate : m_metrics.horizontalAdvance(text.toString())) / m_scale;
}

bool ReportTextMeasure::fitsUnshaped(const QString &text, double width) const
{
    // Shaping a text costs far more than adding up its characters, which
    // settles most texts; kerning never adds this much to them.
    constexpr double KerningSlack = 1.02;
    const std::optional<double> estimate = charactersWidth(text);
    return estimate && *estimate * KerningSlack <= width * m_scale;
}

ShownLine ReportTextMeasure::shown(const QString &text, bool figure, double width) const
{
    const double inner = std::max(0.0, width - 2 * ReportTextPadding);
    const QString line = oneLineText(text);
    if (fitsUnshaped(line, inner))
        return {line, 1.0};
    return shownMeasuredLine(line, m_metrics.horizontalAdvance(line), figure, m_metrics, inner * m_scale);
}

ShownLine ReportTextMeasure::roughlyShown(const QString &text, bool figure, double width) const
{
    const double inner = std::max(0.0, width - 2 * ReportTextPadding);
    const QString line = oneLineText(text);
    const std::optional<double> estimate = charactersWidth(line);
    if (estimate && *estimate * MinSqueeze <= inner * m_scale)
        return {line, std::min(1.0, inner * m_scale / std::max(*estimate, 1e-9))};
    return shown(text, figure, width);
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
