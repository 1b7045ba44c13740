#pragma once
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>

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

// fittedText for the many cells of a grid in one font. Measuring a text
// (shaping it) is the dearest part of painting a cell, and a list repeats
// its values, so each text is measured once.
class TextFitter
{
public:
    explicit TextFitter(const QFont &font = QFont());
    QString fitted(const QString &text, qreal width, bool figure) const;

private:
    qreal advance(const QString &line) const;

    QFontMetricsF m_metrics;
    mutable QHash<QString, qreal> m_advances;
};
