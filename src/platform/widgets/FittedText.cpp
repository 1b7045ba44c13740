#include "platform/widgets/FittedText.h"
#include <QFontMetricsF>
#include <QRegularExpression>
#include <cmath>

bool isFigureText(const QString &text)
{
    static const QRegularExpression figure(
        QStringLiteral("^\\s*[+-]?(\\d[\\d,]*(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?%?\\s*$"));
    return figure.match(text).hasMatch();
}

QString oneLineText(const QString &text)
{
    QString line = text;
    for (QChar &c : line) {
        if (c == u'\n' || c == u'\r')
            c = u' ';
    }
    return line;
}

QString fittedText(const QString &text, const QFontMetricsF &metrics, qreal width, bool figure)
{
    const QString oneLine = oneLineText(text);
    if (!figure)
        return metrics.elidedText(oneLine, Qt::ElideRight, width);
    // A small tolerance: a text measured exactly at the width fits.
    if (metrics.horizontalAdvance(oneLine) <= width + 0.01)
        return oneLine;
    const qreal mark = metrics.horizontalAdvance(u'#');
    return QString(std::max(0, int(std::floor(width / mark))), u'#');
}
