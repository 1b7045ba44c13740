#pragma once
// The mortgage calculator's arithmetic, apart from its window. Every value
// but the monthly rate, used uncut, is an amount with four decimals; the steps
// between stores are worked in extended precision (long double, a 64-bit
// mantissa on this platform).
#include <QString>
#include <QtGlobal>
#include <optional>
#include <stdexcept>

// A fixed-point amount: a signed count of ten-thousandths.
struct Amount
{
    qint64 count = 0;

    static constexpr qint64 Scale = 10000;
    // Stores a value, rounded to the nearest ten-thousandth, an exact half to
    // the even neighbour. Throws AmountOverflow when it does not fit.
    static Amount fromExtended(long double value);
    long double toExtended() const { return static_cast<long double>(count) / Scale; }

    friend bool operator==(Amount, Amount) = default;
    friend Amount operator-(Amount a, Amount b) { return {a.count - b.count}; }
};

// A value too large for an amount; shown by the application's error box.
class AmountOverflow : public std::overflow_error
{
public:
    AmountOverflow();
};

// Digits with at most one point, the characters the input boxes let through,
// read as a decimal number and stored as an amount; nothing when the text is
// anything else (empty, signed, with an exponent) or does not fit.
std::optional<Amount> ParseAmount(const QString &text);

// Rounded to hundredths, an exact half away from zero, grouped by thousands
// with "," and "." before the decimals: "1,234.50", "0.00", "-3,000.00".
QString FormatAmount(Amount amount);

// The annual rate by the loan's term: 4.77% up to 5 years, 5.04% from 6.
Amount AnnualRate(int years);

struct MortgageResult
{
    Amount totalPrice;     // 房款总额
    Amount loan;           // 贷款总额
    Amount downPayment;    // 首期付款
    Amount monthlyPayment; // 月均还款
    Amount totalRepayment; // 还款总额
    Amount interest;       // 支付息款
};

// A loan of `shareTenths` tenths (0 to 10) of price x area, rounded half up
// to whole ten thousands but never above the price, repaid in equal monthly
// instalments over `years` years at a twelfth of the annual rate. Price and
// area are not negative. Throws AmountOverflow when a value does not fit an
// amount.
MortgageResult ComputeMortgage(Amount unitPrice, Amount area, int shareTenths, int years);
