/*
 * Builds the CSS rule for one report style and writes CSS numbers with exactly two decimals.
 * htmlStyleRule maps the style's alignment, font, frame and wrapping onto declarations.
 * appendCssNumber formats through std::to_chars, which ignores the locale, so a decimal comma
 * never reaches the CSS.
 */
#include "platform/report/ReportHtmlStyles.h"
#include "platform/report/ReportRenderer.h"
#include <charconv>

void appendCssNumber(QString &out, double value)
{
    char digits[32];
    // Fixed notation with precision 2 always writes two decimals: 3.5 becomes "3.50" and 0 becomes
    // "0.00".
    const char *end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2).ptr;
    out += QLatin1String(digits, end - digits);
}

QString cssNumber(double value)
{
    QString number;
    appendCssNumber(number, value);
    return number;
}

QString htmlStyleRule(int index, const ReportStyle &style)
{
    const Qt::Alignment a = style.alignment;
    // HCenter is tested first, and any alignment with neither flag falls to left:
    // AlignRight|AlignVCenter gives "right", and AlignJustify gives "left".
    const QString justify = a & Qt::AlignHCenter ? QStringLiteral("center") : a & Qt::AlignRight ? QStringLiteral("right") : QStringLiteral("left");
    QString rule = QStringLiteral(".s%1{font-family:\"%2\",\"SimSun\",\"WenQuanYi Zen Hei\",serif;font-size:%3pt;text-align:%4;")
                       .arg(index).arg(style.fontFamily.toHtmlEscaped()).arg(style.fontSize).arg(justify);
    rule += style.bold ? QStringLiteral("font-weight:bold;") : QString();
    rule += style.underline ? QStringLiteral("text-decoration:underline;") : QString();
    // The frame's line takes a pixel of the padding, so the text has the room it has on paper.
    rule += style.framed ? QStringLiteral("border:1px solid #000;padding:0 %1px;").arg(ReportTextPadding - 1) : QString();
    // "pre" keeps the text's blanks and line breaks but never wraps it; "pre-wrap" also lets it
    // wrap.
    rule += style.wordWrap ? QStringLiteral("white-space:pre-wrap;") : QStringLiteral("white-space:pre;");
    return rule + QLatin1Char('}');
}
