#pragma once
// The staff ranking as data: for each list that opens it, the grouped query
// that counts its rows per salesperson, the date column its bounds compare,
// the caption beside the from box and the print title's suffix.
#include "platform/db/Query.h"
#include <QDate>
#include <QString>
#include <QVariantList>
#include <span>

// The Tag of the ranking dialog and its result window: which list opened them.
struct RankingMode
{
    enum : int {
        RentingClients = 1, // TF_rent_client
        BuyingClients = 2,  // TF_buy_client
        RentHouses = 3,     // TF_rent_house
        SaleHouses = 4,     // TF_sell_house
        RentViewings = 5,   // TF_see_house showing viewings of houses for rent
        SaleViewings = 6,   // TF_see_house showing viewings of houses for sale
        Rentals = 7,        // TF_rentHouse, every state
        Sales = 8,          // TF_sellHouse
    };
};

// A count or sum column of a ranking: the database declares no type for it,
// so the kind it holds is given here for a result without rows.
struct RankingTotal
{
    const char *alias;
    FieldKind kind;
};

struct RankingModeSpec
{
    int mode;
    const char *baseText;   // line 1 of the query before the date terms
    const char *dateColumn;
    const char *fromLabel;  // the caption beside the from box
    const char *titleSuffix;
    std::span<const RankingTotal> totals;
};

// The mode's row of the table; null for any value no list sets.
const RankingModeSpec *FindRankingMode(int mode);

// The second line of every ranking.
inline const QString RankingGroupLine = QStringLiteral("group by coperator order by count(*) desc");

// The two lines of a ranking and the values of their `?` marks. A null day
// adds no bound; a day given includes the whole of it, also on a column that
// holds a time of day.
struct RankingStatement
{
    QString line1;
    QString line2;
    QVariantList values;
};
RankingStatement BuildRankingStatement(const RankingModeSpec &mode, const QDate &from, const QDate &to);

// Tells the query the kinds of the mode's count and sum columns.
void DeclareRankingTotals(Query *query, const RankingModeSpec &mode);

// The print title: the from box's text, "至", the to box's text and the
// mode's suffix; empty for a mode no list sets.
QString RankingPrintTitle(int mode, const QString &fromText, const QString &toText);
