#pragma once
// What both HTML files of a report share: their numbers and the CSS rule of each style.
#include "platform/report/ReportDocument.h"
#include <QString>

// Two decimals, appended without the locale machinery of QString::number,
// which costs more than the rest of a positioned text's box.
void appendCssNumber(QString &out, double value);
QString cssNumber(double value);

// The rule of class "s<index>": the style's font, alignment, frame and wrapping.
QString htmlStyleRule(int index, const ReportStyle &style);
