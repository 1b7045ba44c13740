#include "platform/widgets/FittedText.h"
#include <QFontMetricsF>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

bool isFigureText(const QString &text)
{
    static const QRegularExpression figure(
        QStringLiteral("^\\s*[+-]?(\\d[\\d,]*(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?%?\\s*$"));
    return figure.match(text).hasMatch();
}

QString oneLineText(const QString &text)
{
    const auto isBreak = [](QChar c) { return c == u'\n' || c == u'\r'; };
    if (std::none_of(text.begin(), text.end(), isBreak))
        return text;
    QString line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue;   // CR LF is one line break
        line += isBreak(text[i]) ? QChar(u' ') : text[i];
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
