#include "tools/Mortgage.h"
#include <QRegularExpression>
#include <cmath>
#include <cstdlib>
#include <limits>

AmountOverflow::AmountOverflow() : std::overflow_error("数值超出金额的范围") {}

Amount Amount::fromExtended(long double value)
{
    // nearbyintl rounds in the default mode: to nearest, an exact half to even.
    const long double scaled = std::nearbyintl(value * Scale);
    // Both bounds are exact in a 64-bit mantissa; NaN fails the test too.
    constexpr auto low = static_cast<long double>(std::numeric_limits<qint64>::min());
    constexpr auto high = static_cast<long double>(std::numeric_limits<qint64>::max());
    if (!(scaled >= low && scaled <= high))
        throw AmountOverflow();
    return {static_cast<qint64>(scaled)};
}

std::optional<Amount> ParseAmount(const QString &text)
{
    static const QRegularExpression number(QStringLiteral(R"(^(\d+(\.\d*)?|\.\d+)$)"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    const QByteArray latin = text.toLatin1();
    try {
        return Amount::fromExtended(std::strtold(latin.constData(), nullptr));
    } catch (const AmountOverflow &) {
        return std::nullopt;
    }
}

QString FormatAmount(Amount amount)
{
    const quint64 magnitude = amount.count < 0 ? 0 - quint64(amount.count) : quint64(amount.count);
    const quint64 cents = (magnitude + 50) / 100;
    QString whole = QString::number(cents / 100);
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
        whole.insert(at, QLatin1Char(','));
    const QString sign = amount.count < 0 && cents != 0 ? QStringLiteral("-") : QString();
    return sign + whole + QLatin1Char('.') + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
}

Amount AnnualRate(int years)
{
    return Amount::fromExtended(years >= 6 ? 0.0504L : 0.0477L);
}

MortgageResult ComputeMortgage(Amount unitPrice, Amount area, int shareTenths, int years)
{
    Q_ASSERT(unitPrice.count >= 0 && area.count >= 0 && shareTenths >= 0 && shareTenths <= 10);
    const int months = 12 * years;
    const long double rate = AnnualRate(years).toExtended() / 12;

    MortgageResult result;
    result.totalPrice = Amount::fromExtended(unitPrice.toExtended() * area.toExtended());
    // The loan in ten thousands is price x share / divisor, worked in whole
    // numbers so that an exact half is seen as one and goes up; split so that
    // price x share cannot overflow.
    constexpr qint64 tenThousandYuan = 10000 * Amount::Scale;
    constexpr qint64 divisor = 10 * tenThousandYuan;
    const qint64 price = result.totalPrice.count;
    const qint64 tenThousands = price / divisor * shareTenths + (price % divisor * shareTenths + divisor / 2) / divisor;
    // Never more than the price; compared before multiplying, which could overflow.
    result.loan = {tenThousands > price / tenThousandYuan ? price : tenThousands * tenThousandYuan};
    result.downPayment = result.totalPrice - result.loan;

    long double growth = 1; // (1 + rate) ^ months
    for (int month = 0; month < months; ++month)
        growth *= 1 + rate;
    result.monthlyPayment = Amount::fromExtended(rate / (1 - 1 / growth) * result.loan.toExtended());
    result.totalRepayment = Amount::fromExtended(result.monthlyPayment.toExtended() * months);
    result.interest = result.totalRepayment - result.loan;
    return result;
}
