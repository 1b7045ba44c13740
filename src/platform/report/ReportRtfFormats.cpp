#include "platform/report/ReportRtfFormats.h"
#include "platform/export/ExportCells.h"
#include "platform/widgets/FittedText.h"
#include <QFontInfo>
#include <algorithm>

namespace {

// Word knows the Chinese system fonts by their English names too.
QByteArray rtfFontName(const QString &family)
{
    if (family == QStringLiteral("宋体"))
        return "SimSun";
    if (family == QStringLiteral("黑体"))
        return "SimHei";
    return rtfText(family);
}

// A word of digits, Latin letters and signs without a blank (a telephone, a
// date, a code): a word processor breaks it anywhere once it is wider than
// its cell, and each piece would read as a value of its own.
bool isOneWord(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 0x7F ? c.unicode() > u' ' : c.isLetter() && c.script() == QChar::Script_Latin;
    });
}

// Smaller than this a text is a hairline on paper.
constexpr int SmallestHalfPoints = 12;

// The word processor sets a text in the font the page is drawn in, but
// rounds its own way: a little of a text's room is kept free.
constexpr double RoomForRounding = 0.97;

// Writer sets a gap of a fifth of the font's size between a Chinese
// character and a Latin letter or digit next to it, whatever the paragraph's
// \aspalpha0\aspnum0 say, in the text's designed size however narrowed.
constexpr double AsianLatinGap = 0.2;

bool isAsian(QChar c) { return c.unicode() >= 0x2E80 && c.unicode() < 0xFF61; }
bool isLatinOrDigit(QChar c) { return c.unicode() < 0x7F && c.isLetterOrNumber(); }

int asianLatinGaps(QStringView text)
{
    int gaps = 0;
    for (qsizetype i = 1; i < text.size(); ++i) {
        const QChar a = text[i - 1], b = text[i];
        gaps += (isAsian(a) && isLatinOrDigit(b)) || (isLatinOrDigit(a) && isAsian(b));
    }
    return gaps;
}

// The family the page draws a style in: the font table names it, so that
// the word processor sets each text in the font it was measured in.
QString drawnFamily(const ReportStyle &style)
{
    return QFontInfo(reportFont(style, 1.0)).family();
}

} // namespace

QList<ReportText> textsOnPaper(const TextLine &line, const ReportDocument &document)
{
    QList<ReportText> texts;
    for (const ReportText &text : line.texts) {
        if (text.rect.left() < document.pageSize.width())
            texts.append({reportObjectRect(document, text), text.text, text.style});
    }
    return texts;
}

RtfFormats::RtfFormats(const ReportDocument &document) : m_document(document)
{
    for (const ReportStyle &style : document.styles) {
        const QString family = drawnFamily(style);
        if (!m_fonts.contains(family))
            m_fonts << family;
        m_fontOfStyle.push_back(int(m_fonts.indexOf(family)));
        m_measures.emplace_back(style);
    }
}

void RtfFormats::header(RtfOut &out) const
{
    out << "{\\rtf1\\ansi\\ansicpg936\\deff0\\uc1\n{\\fonttbl";
    for (int i = 0; i < m_fonts.size(); ++i)
        out << "{\\f" << i << "\\fnil\\fcharset134 " << rtfFontName(m_fonts.at(i)) << ";}";
    out << "}\n\\paperw" << twips(m_document.pageSize.width()) << "\\paperh" << twips(m_document.pageSize.height())
        << '\n';
}

int RtfFormats::designedHalfPoints(const ReportText &text) const
{
    return int(std::lround(m_document.styles.at(text.style).fontSize * 2));
}

RtfSetting RtfFormats::flowing(const ReportText &text) const
{
    const ReportStyle &style = m_document.styles.at(text.style);
    const int designed = designedHalfPoints(text);
    // Whether the text is a figure is asked only where it matters: reading
    // it costs more than the rest of a cell.
    const bool oneWord = !style.wordWrap && isOneWord(text.text);
    if (!oneWord && !isReportFigure(text, style))
        return {rtfText(text.text), designed};
    // The characters' own advances: shaping only ever takes a little off
    // them (kerning), so a size that fits them fits the text.
    const ReportTextMeasure &measure = m_measures[size_t(text.style)];
    const double room = std::max(1.0, (text.rect.width() - 2 * ReportTextPadding) * RoomForRounding);
    const double natural = measure.roughWidth(text.text);
    if (natural <= room)
        return {rtfText(text.text), designed};
    const int fitting = int(std::floor(designed * room / natural));
    if (fitting >= SmallestHalfPoints)
        return {rtfText(text.text), std::min(fitting, designed)};
    // Too wide even then: in its designed size, as the page shows it. What
    // the page narrows is narrowed as far, and a figure it marks is marked;
    // a word it cuts stays whole and wraps between its characters.
    const bool figure = isReportFigure(text, style);
    if (measure.shown(text.text, figure, text.rect.width()).text == text.text)
        return {rtfText(text.text), designed, std::clamp(int(std::floor(100 * room / natural)), 1, 100)};
    if (!figure)
        return {rtfText(text.text), designed};
    return {rtfText(measure.shown(text.text, true, room + 2 * ReportTextPadding).text), designed};
}

RtfSetting RtfFormats::asOnPage(const ReportText &text) const
{
    const ReportStyle &style = m_document.styles.at(text.style);
    const int designed = designedHalfPoints(text);
    if (style.wordWrap)
        return {rtfText(text.text), designed};
    // Decided as the page decides it, at the object's own width. A figure is
    // shown otherwise than a text only where it does not fit.
    const ReportTextMeasure &measure = m_measures[size_t(text.style)];
    ShownLine shown = measure.roughlyShown(text.text, false, text.rect.width());
    if (shown.narrowing >= 1.0 && shown.text.size() < oneLineText(text.text).size())
        shown = measure.roughlyShown(text.text, isReportFigure(text, style), text.rect.width());
    // The frame holds the page's padding too, which is the word processor's
    // room for its own rounding; the gaps it adds between Chinese and Latin
    // characters come out of the text's room.
    const double room = (text.rect.width() - 2 * ReportTextPadding) * RoomForRounding
        - asianLatinGaps(shown.text) * style.fontSize * ReportUnitsPerPoint * AsianLatinGap;
    const double fitting = std::max(0.0, room) / std::max(1e-9, measure.roughWidth(shown.text));
    // Rounded down, so that the narrowed text never overflows its frame.
    return {rtfText(shown.text), designed, std::clamp(int(std::floor(std::min(shown.narrowing, fitting) * 100)), 1, 100)};
}

void RtfFormats::text(RtfOut &out, const ReportText &text, const RtfSetting &setting) const
{
    const Qt::Alignment a = m_document.styles.at(text.style).alignment;
    out << (a & Qt::AlignHCenter ? "\\qc" : a & Qt::AlignRight ? "\\qr" : "\\ql");
    run(out, text, setting);
}

void RtfFormats::run(RtfOut &out, const ReportText &text, const RtfSetting &setting) const
{
    const ReportStyle &style = m_document.styles.at(text.style);
    out << "{\\f" << m_fontOfStyle[size_t(text.style)] << "\\fs" << setting.halfPoints << (style.bold ? "\\b" : "")
        << (style.underline ? "\\ul" : "");
    if (setting.scalePercent != 100)
        out << "\\charscalex" << setting.scalePercent;
    out << ' ' << setting.characters << '}';
}
