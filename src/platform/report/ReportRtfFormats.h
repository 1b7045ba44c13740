#pragma once
// What both RTF files of a report share: the document as it is written, its
// fonts and paper, and how each text is set.
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportLines.h"
#include "platform/report/ReportRenderer.h"
#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>
#include <charconv>
#include <cmath>
#include <vector>

inline constexpr double TwipsPerUnit = 1440.0 / 25.4 / ReportUnitsPerMm;

inline int twips(double units) { return int(std::lround(units * TwipsPerUnit)); }

// An RTF document as it is written: each piece goes straight onto its end, a
// number as its digits, so that a long list costs no string of its own for
// each control word.
class RtfOut
{
public:
    RtfOut &operator<<(QByteArrayView text)
    {
        m_bytes.append(text);
        return *this;
    }
    RtfOut &operator<<(const QByteArray &text) { return *this << QByteArrayView(text); }
    RtfOut &operator<<(const char *text) { return *this << QByteArrayView(text); }
    RtfOut &operator<<(char c)
    {
        m_bytes.append(c);
        return *this;
    }
    RtfOut &operator<<(int number)
    {
        char digits[12];
        return *this << QByteArrayView(digits, std::to_chars(digits, digits + sizeof digits, number).ptr - digits);
    }
    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// How a word processor is to set a text: what it shows (the RTF of its
// characters), in which size, and how far narrowed.
struct RtfSetting
{
    QByteArray characters;
    int halfPoints = 0;
    int scalePercent = 100;
};

// The texts of a line that stand on the paper, where the paper holds them:
// those wholly beyond its right edge are left off, as the page leaves them
// off, and the one the edge crosses ends there.
QList<ReportText> textsOnPaper(const TextLine &line, const ReportDocument &document);

class RtfFormats
{
public:
    explicit RtfFormats(const ReportDocument &document);

    // The document's start: its font table and paper, without margins.
    void header(RtfOut &out) const;

    bool framed(const ReportText &text) const { return m_document.styles.at(text.style).framed; }

    // A text as a flowing document sets it: whole, in its designed size. A
    // figure or a word without a blank keeps to one line, in a smaller size
    // where it is wider than its cell, but never below the smallest readable
    // size: below that it shows as the page shows it, in its designed size,
    // narrowed or a figure marked, and a word the page cuts wraps between its
    // characters.
    RtfSetting flowing(const ReportText &text) const;

    // A text as the page shows it, in its designed size: one line, narrowed,
    // cut with an elision mark or a figure marked, as the page decides.
    RtfSetting asOnPage(const ReportText &text) const;

    // A text's alignment and characters as `setting` has them, in a group of their own.
    void text(RtfOut &out, const ReportText &text, const RtfSetting &setting) const;
    // The characters alone, for a paragraph that holds more than one text.
    void run(RtfOut &out, const ReportText &text, const RtfSetting &setting) const;

private:
    int designedHalfPoints(const ReportText &text) const;

    const ReportDocument &m_document;
    QStringList m_fonts;
    std::vector<int> m_fontOfStyle;   // the index in m_fonts of each style's font
    std::vector<ReportTextMeasure> m_measures;
};
