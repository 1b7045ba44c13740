/*
 * The eight staff rankings as a table, with lookups over it. Each mode gives a grouped select that
 * counts rows per salesperson, the date column its bounds compare, the caption beside the from
 * box, the print title's suffix and the kinds of its total columns. The dialog finds a mode by
 * Tag, builds the date terms, declares the total kinds on its query and later asks for the print
 * title.
 */
#include "tools/RankingModes.h"
#include "registers/FilterLine.h"

namespace {

using K = FieldKind;

// Each alias must equal an "as" alias in its mode's select, because DeclareRankingTotals sets
// kinds by name; e.g. "已成交数" names the column sum(iif(bsucces,1,0)).
constexpr RankingTotal ClientTotals[] = {{"接待客户数", K::Integer}, {"已成交数", K::Integer}, {"未成交数", K::Integer}};
constexpr RankingTotal HouseTotals[] = {{"接待房源数", K::Integer}, {"已成交数", K::Integer}, {"未成交数", K::Integer}};
constexpr RankingTotal ViewingTotals[] = {{"看房次数", K::Integer}};
constexpr RankingTotal RentalTotals[] = {{"出租套数", K::Integer}, {"中介费", K::Integer}, {"业务员佣金", K::Integer}};
// 成交总价 is Float and sums ftot_price; the other totals are Integer.
constexpr RankingTotal SaleTotals[] = {
    {"出售套数", K::Integer}, {"成交总价", K::Float}, {"中介费", K::Integer}, {"业务员佣金", K::Integer}};

// Registered is also the from caption the dialog starts with; the two deal lists use Signed.
constexpr const char *Registered = "登记日期：";
constexpr const char *Signed = "签订日期";

// Each mode value equals a RankingMode member. Both iif sums test the same bsucces, so each row
// adds 1 to exactly one of 已成交数 and 未成交数. The "where 1=1" gives the two deal tables a where clause
// like the other modes have.
constexpr RankingModeSpec Modes[] = {
    {RankingMode::RentingClients,
     "select coperator as 业务员,count(*) as 接待客户数,sum(iif(bsucces,1,0)) as 已成交数,sum(iif(bsucces,0,1)) as 未成交数 "
     "from will_client where crentbuy='求租'",
     "ddesign_date", Registered, " 接待求租客户数排名", ClientTotals},
    {RankingMode::BuyingClients,
     "select coperator as 业务员,count(*) as 接待客户数,sum(iif(bsucces,1,0)) as 已成交数,sum(iif(bsucces,0,1)) as 未成交数 "
     "from will_client where crentbuy='求购'",
     "ddesign_date", Registered, " 接待求购客户数排名", ClientTotals},
    {RankingMode::RentHouses,
     "select coperator as 业务员,count(*) as 接待房源数,sum(iif(bsucces,1,0)) as 已成交数,sum(iif(bsucces,0,1)) as 未成交数 "
     "from house_data where crentsell='出租'",
     "ddesign_date", Registered, " 接待出租房源数排名", HouseTotals},
    {RankingMode::SaleHouses,
     "select coperator as 业务员,count(*) as 接待房源数,sum(iif(bsucces,1,0)) as 已成交数,sum(iif(bsucces,0,1)) as 未成交数 "
     "from house_data where crentsell='出售'",
     "ddesign_date", Registered, " 接待出售房源数排名", HouseTotals},
    {RankingMode::RentViewings, "select coperator as 业务员,count(*) as 看房次数 from see_house where crentbuy='看出租房'",
     "dsee_date", Registered, " 看出租房次数排名", ViewingTotals},
    {RankingMode::SaleViewings, "select coperator as 业务员,count(*) as 看房次数 from see_house where crentbuy='看出售房'",
     "dsee_date", Registered, " 看出售房次数排名", ViewingTotals},
    {RankingMode::Rentals,
     "select coperator as 业务员,count(*) as 出租套数,sum(iagent_money) as 中介费,sum(ioperator_money) as 业务员佣金 "
     "from rent_house where 1=1",
     "ddesign_date", Signed, " 出租房屋排名", RentalTotals},
    {RankingMode::Sales,
     "select coperator as 业务员,count(*) as 出售套数,sum(ftot_price) as 成交总价,sum(iagent_money) as 中介费,"
     "sum(ioperator_money) as 业务员佣金 from sell_house where 1=1",
     "ddesign_bar_date", Signed, " 出售房屋排名", SaleTotals},
};

} // namespace

// A linear search that returns the first entry with a matching mode; any value outside 1 to 8
// returns null.
const RankingModeSpec *FindRankingMode(int mode)
{
    for (const RankingModeSpec &spec : Modes)
        if (spec.mode == mode)
            return &spec;
    return nullptr;
}

RankingStatement BuildRankingStatement(const RankingModeSpec &mode, const QDate &from, const QDate &to)
{
    // The bounds are the search dialogs' date terms: bound days compared with
    // the day of the stored value, so a viewing late on the to day counts.
    const QString column = QString::fromUtf8(mode.dateColumn);
    // Both bounds compare the same column, the mode's date column; Sales uses ddesign_bar_date.
    const FilterLine terms = BuildFilterLine({{column, TermShape::DateFrom, from}, {column, TermShape::DateTo, to}});
    return {QString::fromUtf8(mode.baseText) + terms.text, RankingGroupLine, terms.values};
}

void DeclareRankingTotals(Query *query, const RankingModeSpec &mode)
{
    // The loop walks the mode's span, whose length is fixed by its table, e.g. three totals for a
    // client mode.
    for (const RankingTotal &total : mode.totals)
        query->setExpressionKind(QString::fromUtf8(total.alias), total.kind);
}

QString RankingPrintTitle(int mode, const QString &fromText, const QString &toText)
{
    const RankingModeSpec *spec = FindRankingMode(mode);
    if (!spec)
        return {};
    // For example, with the from text A, the to text B and Sales, the title is "A至B 出售房屋排名"; every
    // suffix starts with a space.
    return fromText + QStringLiteral("至") + toText + QString::fromUtf8(spec->titleSuffix);
}
