#pragma once
#include "platform/report/ReportDocument.h"
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPointF>
#include <optional>
#include <vector>

class QPainter;

// The gap between a text object's left and right edges and its text.
inline constexpr double ReportTextPadding = 2.0;

// A figure cell of the list (a number column's number or sum) whose text
// (the designer may have changed it) still reads as a figure.
bool isReportFigure(const ReportText &text, const ReportStyle &style);

// Where a text object stands on the paper, in units: the object the paper's
// right edge crosses ends at that edge, as a narrow cell would; an object
// wholly beyond it keeps its place off the paper.
QRectF reportObjectRect(const ReportDocument &document, const ReportText &text);

// What a one-line object `width` wide (inside its padding, in the units of
// `metrics`) shows of `text`: the text on one line, narrowed by `narrowing`
// when it is too wide; where narrowing would make it unreadable, a figure
// marked "###" and another text cut with an elision mark. The page and every
// file that places texts as the page does decide it here.
struct ShownLine
{
    QString text;
    double narrowing = 1.0;   // the horizontal scale to draw it at
};
ShownLine shownLine(const QString &text, bool figure, const QFontMetricsF &metrics, double width);

// The font of a style at `scale` device pixels per report unit. "宋体" is
// rarely installed outside its home system; a CJK font that is stands in.
QFont reportFont(const ReportStyle &style, double scale);

// Draws the text objects of one page with `scale` device pixels per unit and
// the paper's top-left corner at `origin`. The paper itself is the caller's.
void drawReportPage(QPainter &painter, const ReportDocument &document, int page, double scale,
                    QPointF origin = {});

// The size in units that `text` needs in `style`, padding included; a style
// that wraps is wrapped at `width`.
QSizeF measureReportText(const QString &text, const ReportStyle &style, double width);

// Measures texts of one style in units, free of the rounding of fonts to
// whole device pixels, for the files that lay texts out as the page does.
class ReportTextMeasure
{
public:
    explicit ReportTextMeasure(const ReportStyle &style);
    // The width from the characters' own advances, which shaping may change a
    // little (kerning), at a fraction of its cost.
    double roughWidth(QStringView text) const;
    // What the page shows of `text` in an object `width` units wide, padding included.
    ShownLine shown(const QString &text, bool figure, double width) const;
    // The same, for a file that a word processor sets in its own rounding
    // anyway: the characters' own advances settle a text they show whole
    // (shaping only takes a little off them), narrowed at least as far as the
    // page narrows it; any other text is shaped as the page shapes it.
    ShownLine roughlyShown(const QString &text, bool figure, double width) const;

private:
    // Whether the characters' own advances settle that `text` fits in `width`, without shaping it.
    bool fitsUnshaped(const QString &text, double width) const;
    // The width in pixels from the advances of the characters one by one,
    // which kerning may take a little off; none when a character lies beyond
    // the basic plane.
    std::optional<double> charactersWidth(QStringView text) const;

    QFontMetricsF m_metrics;
    double m_scale;   // pixels of m_metrics per unit
    // Each basic-plane character's advance, measured on first use; negative until then.
    mutable std::vector<float> m_advances;
};

// One page on white paper.
QImage reportPageImage(const ReportDocument &document, int page, double scale = 1.0);
