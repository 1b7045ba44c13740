#pragma once
#include "platform/report/ReportDocument.h"
#include <QFont>
#include <QImage>
#include <QPointF>

class QPainter;

// The gap between a text object's left and right edges and its text.
inline constexpr double ReportTextPadding = 2.0;

// A number cell of the list whose text (the designer may have changed it)
// still reads as a number: the one kind of text that is a figure on paper
// and a number in data files.
bool isReportFigure(const ReportText &text, const ReportStyle &style);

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

// One page on white paper.
QImage reportPageImage(const ReportDocument &document, int page, double scale = 1.0);
