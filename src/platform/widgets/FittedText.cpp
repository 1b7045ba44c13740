#include "platform/widgets/FittedText.h"
#include <algorithm>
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
