/*
 * Sums numbers exactly as pairs of a 128-bit mantissa and a decimal scale, and keeps a double sum
 * alongside. add() first requires the text to read as a double. It then parses the text into a
 * mantissa and a scale, and aligns the sum and the new value to the larger scale before adding.
 * The first parse or overflow failure switches the sum to the double for good. text() prints the
 * exact sum with its point placed by the scale and its trailing zeros removed.
 */
#include "DecimalSum.h"
#include <limits>

namespace {

// shiftLeft refuses to multiply a value beyond this bound, since that value times ten would
// overflow.
constexpr __int128 Max = std::numeric_limits<__int128>::max() / 10;
// At most 36 digits after the point; parse refuses a larger scale.
constexpr int MaxScale = 36;

// Multiplies by 10^times, false on overflow.
bool shiftLeft(__int128 &value, int times)
{
    for (; times > 0; --times) {
        if (value > Max || value < -Max)
            return false;
        value *= 10;
    }
    return true;
}

struct Decimal
{
    __int128 mantissa = 0;
    int scale = 0;
};

// Reads [-+]digits[.digits][e[-+]digits]; false for anything else.
bool parse(QStringView text, Decimal &out)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    int digits = 0, fraction = 0;
    bool inFraction = false, overflow = false;
    __int128 mantissa = 0;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'.' && !inFraction) {
            inFraction = true;
        } else if (c.isDigit() && c.unicode() < 128) {
            ++digits;
            if (mantissa > Max)
                overflow = true;
            else
                mantissa = mantissa * 10 + (c.unicode() - '0');
            // Counts the digits after the point: "12.50" gives mantissa 1250 and fraction 2.
            fraction += inFraction;
        } else {
            break;
        }
    }
    // Text without digits, such as "." or "-", fails, and so does a mantissa too long for 128
    // bits.
    if (digits == 0 || overflow)
        return false;
    int exponent = 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == u'-' || text[i] == u'+'))
            negativeExponent = text[i++] == u'-';
        // An 'e' followed by nothing, or only by a sign, is refused.
        if (i == n)
            return false;
        // An exponent above 400 fails at once, before the int could overflow.
        for (; i < n && text[i].isDigit() && text[i].unicode() < 128; ++i)
            if ((exponent = exponent * 10 + (text[i].unicode() - '0')) > 400)
                return false;
        exponent = negativeExponent ? -exponent : exponent;
    }
    // Any trailing character, as in "12a" or "1e5x", makes the whole text fail.
    if (i != n)
        return false;
    // The scale is the count of digits after the point minus the exponent. "1.5e-05" gives
    // fraction 1, exponent -5, scale 6 and mantissa 15, which is 0.000015. "2.5e3" gives scale -2,
    // so the mantissa becomes 2500 with scale 0.
    int scale = fraction - exponent;
    if (scale < 0) {
        if (!shiftLeft(mantissa, -scale))
            return false;
        scale = 0;
    }
    if (scale > MaxScale)
        return false;
    out = {negative ? -mantissa : mantissa, scale};
    return true;
}

} // namespace

bool DecimalSum::add(QStringView shown)
{
    bool ok = false;
    const double value = shown.toDouble(&ok);
    if (!ok)
        return false;
    m_approximate += value;
    Decimal d;
    // Once m_exact is false it stays false, and later adds only grow the double sum.
    if (m_exact)
        m_exact = parse(shown, d) && addExact(d.mantissa, d.scale);
    return true;
}

bool DecimalSum::addExact(__int128 mantissa, int scale)
{
    // Aligns to the larger scale: adding 1.25 (125, scale 2) to a sum of 3.5 (35, scale 1) shifts
    // the sum to 350 with scale 2. That gives 475, which is 4.75.
    if (scale > m_scale) {
        if (!shiftLeft(m_mantissa, scale - m_scale))
            return false;
        m_scale = scale;
    } else if (!shiftLeft(mantissa, m_scale - scale)) {
        return false;
    }
    // The addition is checked against the 128-bit limits before it is done, since signed overflow
    // cannot be detected afterwards.
    if ((mantissa > 0 && m_mantissa > std::numeric_limits<__int128>::max() - mantissa)
        || (mantissa < 0 && m_mantissa < std::numeric_limits<__int128>::min() - mantissa))
        return false;
    m_mantissa += mantissa;
    return true;
}

QString DecimalSum::text() const
{
    // After an overflow, the double sum is printed with 15 significant digits.
    if (!m_exact)
        return QString::number(m_approximate, 'g', 15);
    // The magnitude is taken as unsigned, so even the most negative mantissa can be negated.
    unsigned __int128 magnitude = m_mantissa < 0 ? -static_cast<unsigned __int128>(m_mantissa)
                                                 : static_cast<unsigned __int128>(m_mantissa);
    QString digits;
    do {
        digits.prepend(QChar(u'0' + int(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    if (m_scale > 0) {
        // With no more digits than the scale, zeros are put in front so that one stays before the
        // point: mantissa 5 with scale 3 becomes "0005", then "0.005".
        if (digits.size() <= m_scale)
            digits.prepend(QString(m_scale - digits.size() + 1, u'0'));
        digits.insert(digits.size() - m_scale, u'.');
        // Trailing zeros and then a bare point are dropped: 4750 with scale 3 prints "4.75", 500
        // with scale 2 prints "5", and 0 prints "0".
        while (digits.endsWith(u'0'))
            digits.chop(1);
        if (digits.endsWith(u'.'))
            digits.chop(1);
    }
    if (m_mantissa < 0)
        digits.prepend(u'-');
    return digits;
}
