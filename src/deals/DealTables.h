#pragma once
// The viewing and deal tables as the windows see them: the words stored in
// their kind and state columns, and the joins through which the lists read
// them. The one place these texts are written.
#include <QString>

// see_house.crentbuy
namespace ViewingKind {
inline const QString Rent = QStringLiteral("看出租房");
inline const QString Sale = QStringLiteral("看出售房");
} // namespace ViewingKind

// rent_house.cstat; compared trimmed.
namespace RentalState {
inline const QString InForce = QStringLiteral("正在出租");
inline const QString History = QStringLiteral("历史");
} // namespace RentalState

// The first line of each list's two-line query; the second is its filter line.
// Every row holds its own table's columns (alias a) and five of its house (b)
// and three of its client (c).
namespace DealListSql {
inline const QString Rentals = QStringLiteral(
    "select a.*,b.chouse_addr,b.cuse,b.cfloor,b.cstair,b.chouse_no,c.cclient_name,c.csex,c.ctel "
    "from rent_house a,house_data b,will_client c where a.ihouse_id=b.ihouse_id and a.iclient_id=c.iclient_id");
inline const QString Sales = QStringLiteral(
    "select a.*,b.chouse_addr,b.cuse,b.cfloor,b.cstair,b.chouse_no,c.cclient_name,c.csex,c.ctel "
    "from sell_house a,house_data b,will_client c where a.ihouse_id=b.ihouse_id and a.iclient_id=c.iclient_id");
inline const QString RentViewings = QStringLiteral(
    "select a.*,b.chouse_addr,b.cuse,b.cfloor,b.cstair,b.chouse_no,c.cclient_name,c.csex,c.ctel "
    "from see_house a,house_data b,will_client c where a.ihouse_id=b.ihouse_id and a.iclient_id=c.iclient_id "
    "and a.crentbuy='看出租房'");
inline const QString SaleViewings = QStringLiteral(
    "select a.*,b.chouse_addr,b.cuse,b.cfloor,b.cstair,b.chouse_no,c.cclient_name,c.csex,c.ctel "
    "from see_house a,house_data b,will_client c where a.ihouse_id=b.ihouse_id and a.iclient_id=c.iclient_id "
    "and a.crentbuy='看出售房'");
} // namespace DealListSql
