#include "platform/widgets/FittedText.h"
#include <cmath>

namespace {

// `line`, `advance` wide in the font of `metrics`, in a cell `width` wide.
QString fitLine(const QString &line, qreal advance, const QFontMetricsF &metrics, qreal width, bool figure)
{
    // A small tolerance: a text measured exactly at the width fits.
    if (advance <= width + 0.01)
        return line;
    if (!figure)
        return metrics.elidedText(line, Qt::ElideRight, width);
    const qreal mark = metrics.horizontalAdvance(u'#');
    return QString(std::max(0, int(std::floor(width / mark))), u'#');
}

} // namespace

QString oneLineText(const QString &text)
{
    if (!text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString line = text;
    for (QChar &c : line) {
        if (c == u'\n' || c == u'\r')
            c = u' ';
    }
    return line;
}

QString fittedText(const QString &text, const QFontMetricsF &metrics, qreal width, bool figure)
{
    const QString line = oneLineText(text);
    return fitLine(line, metrics.horizontalAdvance(line), metrics, width, figure);
}

TextFitter::TextFitter(const QFont &font) : m_metrics(font) {}

QString TextFitter::fitted(const QString &text, qreal width, bool figure) const
{
    const QString line = oneLineText(text);
    return fitLine(line, advance(line), m_metrics, width, figure);
}

qreal TextFitter::advance(const QString &line) const
{
    // Bounded: scrolling through a long list of distinct values starts afresh
    // now and then rather than growing without end.
    constexpr qsizetype MaxRemembered = 4096;
    if (const auto found = m_advances.constFind(line); found != m_advances.cend())
        return *found;
    if (m_advances.size() >= MaxRemembered)
        m_advances.clear();
    const qreal measured = m_metrics.horizontalAdvance(line);
    m_advances.insert(line, measured);
    return measured;
}
