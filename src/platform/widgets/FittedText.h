#pragma once
#include <QString>

class QFontMetricsF;

// A figure: digits with an optional sign, thousands separators, decimals,
// exponent or per cent sign. Cutting one off would show another figure.
bool isFigureText(const QString &text);

// The text on one line: each line break (CR LF, LF or CR) shown as one
// blank, as a one-line cell or report object shows it.
QString oneLineText(const QString &text);

// What a one-line cell `width` wide shows of `text`: the text when it fits;
// a figure that does not fit as "#" marks across the cell, as spreadsheets
// do; any other text cut at the end with an elision mark. Line breaks show
// as blanks. Never a part of a figure. Whether the text is a figure is the
// caller's to say, from what the cell holds (a number column's number), not
// from how it looks: a telephone of digits is a text.
QString fittedText(const QString &text, const QFontMetricsF &metrics, qreal width, bool figure);
