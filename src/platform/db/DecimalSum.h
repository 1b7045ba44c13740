#pragma once
#include <QString>
#include <QStringView>

// Adds numbers as the decimals they are shown as, so that a column of
// 350.5, -0.01 and 99999.99 sums to 100350.48 and not to its nearest binary
// neighbour. Falls back to floating point only past 38 significant digits.
class DecimalSum
{
public:
    // Adds a shown number ("12.3", "-0.01", "1.5e-05"); false for any other text.
    bool add(QStringView shown);
    // The sum as a plain decimal without trailing zeros ("6021766.8", "0").
    QString text() const;

private:
    bool addExact(__int128 mantissa, int scale);

    __int128 m_mantissa = 0; // the sum is m_mantissa / 10^m_scale
    int m_scale = 0;
    bool m_exact = true;
    double m_approximate = 0; // kept alongside, for when the exact sum overflows
};
