/*
 * Describes the rental, sale and viewing list windows as DealListSpec tables for DealListBase: the
 * grid columns, the kinds with their queries, open modes and form openers, and each window's
 * search dialog hook. Each spec is a function-local static returned by reference, which matters
 * because DealListBase keeps that reference for its lifetime. The rental and sale lists have one
 * kind each, so their Tag is ignored. The viewing list has two kinds and picks one by Tag.
 */
#include "deals/DealLists.h"
#include "deals/DealTables.h"
#include "deals/P_new_rentHouse.h"
#include "deals/P_new_see_house.h"
#include "deals/P_new_sellHouse.h"
#include "deals/P_query_rent.h"
#include "deals/P_query_see_house.h"
#include "deals/P_query_sell.h"
#include "registers/EntryFormBase.h"
#include "registers/P_new_buy_client.h"
#include "registers/P_new_rent_client.h"
#include "registers/P_new_rent_house.h"
#include "registers/P_new_sell_house.h"
#include "tools/P_sum_date.h"
#include "tools/RankingModes.h"

namespace {

using T = ListTwins;

// Each list has a table of its own: the twins order their columns differently.
constexpr ListColumn RentalColumns[] = {
    {"irent_id", "出租编号", 64, T::Both},
    {"crent_no", "合同号", 80, T::Both},
    {"ddesign_date", "签订日期", 80, T::Both},
    {"cstat", "状态", 64, T::Both},
    {"drent_from", "出租起始日期", 88, T::Both},
    {"drent_end", "终止日期", 80, T::Both},
    {"ihouse_id", "房屋编号", 64, T::Both},
    {"chouse_addr", "房屋座落", 120, T::Both},
    {"cstair", "梯位", 48, T::Both},
    {"cfloor", "房屋楼层", 64, T::Both},
    {"cuse", "房屋用途", 64, T::Both},
    {"chouse_no", "房号", 56, T::Both},
    {"iclient_id", "客户编号", 64, T::Both},
    {"cclient_name", "客户名称", 72, T::Both},
    {"csex", "性别", 40, T::Both},
    {"ctel", "电话", 96, T::Both},
    {"coperator", "业务员", 64, T::Both},
    {"irent_month", "月租金", 64, T::Both},
    {"iagent_money", "中介费", 64, T::Both, true},
    {"ioperator_money", "业务员佣金", 72, T::Both, true},
};

// Column fields name the query's own columns (alias a) or the house and client columns that
// DealListSql adds, such as chouse_addr or ctel.
constexpr ListColumn SaleColumns[] = {
    {"isell_house", "出售编号", 64, T::Both},
    {"cbar_no", "合同号", 80, T::Both},
    {"coperator", "业务员 ", 64, T::Both},
    {"ddesign_bar_date", "签订日期", 80, T::Both},
    {"iagent_money", "中介费", 64, T::Both, true},
    {"ioperator_money", "业务员佣金", 72, T::Both, true},
    {"ihouse_id", "房屋编号", 64, T::Both},
    {"chouse_addr", "房屋座落", 120, T::Both},
    {"cuse", "房屋用途", 64, T::Both},
    {"cfloor", "房屋楼层", 64, T::Both},
    {"cstair", "房屋梯位", 64, T::Both},
    {"chouse_no", "房号", 56, T::Both},
    {"iclient_id", "客户编号", 64, T::Both},
    {"cclient_name", "客户名称", 72, T::Both},
    {"csex", "性别", 40, T::Both},
    {"ctel", "电话", 96, T::Both},
    {"isell_price", "成交单价(/m2)", 96, T::Both},
    {"ftot_price", "成交总价(万)", 88, T::Both, true},
};

// The viewing list shows cresult where the deal lists show contract and money columns.
constexpr ListColumn ViewingColumns[] = {
    {"isee_house_id", "看房编号", 64, T::Both},
    {"dsee_date", "看房日期", 128, T::Both},
    {"ihouse_id", "房屋编号", 64, T::Both},
    {"chouse_addr", "房屋座落", 120, T::Both},
    {"cfloor", "房屋楼层", 64, T::Both},
    {"cstair", "梯位", 48, T::Both},
    {"chouse_no", "房号", 56, T::Both},
    {"iclient_id", "客户编号", 64, T::Both},
    {"cclient_name", "客户名称", 72, T::Both},
    {"csex", "性别", 40, T::Both},
    {"ctel", "联系电话", 96, T::Both},
    {"coperator", "看房业务员", 72, T::Both},
    {"cresult", "看房结果", 120, T::Both},
};

using DealMode = DealEntryMode;
using ViewingMode = ViewingEntryMode;

// The form's global pointer is passed by reference, so OpenEntryForm works on that global itself.
template <class Form>
void openForm(Form *&variable, QWidget *list, int mode, DataSource *listSource)
{
    OpenEntryForm(variable, list, mode, listSource);
}

// Each opener fits DealFormOpener and binds one form's global. The house and client forms differ
// between rent and sale.
void openRentHouse(QWidget *list, int mode, DataSource *source) { openForm(F_new_rent_house, list, mode, source); }
void openSellHouse(QWidget *list, int mode, DataSource *source) { openForm(F_new_sell_house, list, mode, source); }
void openRentClient(QWidget *list, int mode, DataSource *source) { openForm(F_new_rent_client, list, mode, source); }
void openBuyClient(QWidget *list, int mode, DataSource *source) { openForm(F_new_buy_client, list, mode, source); }
void openRental(QWidget *list, int mode, DataSource *source) { openForm(F_new_rentHouse, list, mode, source); }
void openSale(QWidget *list, int mode, DataSource *source) { openForm(F_new_sellHouse, list, mode, source); }
void openViewing(QWidget *list, int mode, DataSource *source) { openForm(F_new_see_house, list, mode, source); }

// One element, so kind() uses it for any Tag. Both deal kinds open their entry form in DealMode's
// list modes and their details in ViewDealRow.
const DealListKind RentalKind[] = {
    {&DealListSql::Rentals, "房屋出租列表", DealMode::NewIntoList, DealMode::EditListRow, EntryMode::ViewDealRow, openRental, openRentHouse, openRentClient,
     RankingMode::Rentals},
};
// A sale pairs the sell-house form with the buy-client form, as the rental pairs the rent forms.
const DealListKind SaleKind[] = {
    {&DealListSql::Sales, "房屋出售列表", DealMode::NewIntoList, DealMode::EditListRow, EntryMode::ViewDealRow, openSale, openSellHouse, openBuyClient,
     RankingMode::Sales},
};
// Indexed by ViewingListKind from 1.
const DealListKind ViewingKinds[] = {
    {&DealListSql::RentViewings, "看出租房屋列表", ViewingMode::NewRentIntoList, ViewingMode::EditRentListRow, EntryMode::ViewViewingRow, openViewing, openRentHouse, openRentClient,
     RankingMode::RentViewings},
    {&DealListSql::SaleViewings, "看出售房屋列表", ViewingMode::NewSaleIntoList, ViewingMode::EditSaleListRow, EntryMode::ViewViewingRow, openViewing, openSellHouse, openBuyClient,
     RankingMode::SaleViewings},
};

} // namespace

namespace DealLists {

// rent_house is the written table. Both flags are set, so a delete resets the house and client,
// and the 转为历史 button and red end dates appear.
const DealListSpec &rentHouse()
{
    static const DealListSpec spec{
        {"F_rentHouse", "出租管理", "", "所有", "", "F_rentHouse.txt", RentalColumns, 0, "出租套数", QColor(), "",
         "irent_id", "", "", nullptr,
         [](QWidget *list, Query *query) { OpenSearchDialog(F_query_rent, list, query); }, 0, OpenRankingDialog},
        "rent_house", true, true, RentalKind,
    };
    return spec;
}

// Reopens on delete like the rental list, but keeps no rental state, so it has no 转为历史 button and
// no red dates.
const DealListSpec &sellHouse()
{
    static const DealListSpec spec{
        {"F_sellHouse", "出售管理", "", "所有", "", "F_sellHouse.txt", SaleColumns, 0, "出售套数", QColor(), "",
         "isell_house", "", "", nullptr,
         [](QWidget *list, Query *query) { OpenSearchDialog(F_query_sell, list, query); }, 0, OpenRankingDialog},
        "sell_house", true, false, SaleKind,
    };
    return spec;
}

// Neither flag is set, so a viewing delete removes only the see_house row.
const DealListSpec &seeHouse()
{
    static const DealListSpec spec{
        {"F_see_house", "看房管理", "", "所有", "", "F_see_house.txt", ViewingColumns, 0, "看房次数", QColor(), "",
         "isee_house_id", "", "", nullptr,
         // The dialog is told the list's kind; the kind itself stays in the list's line 1.
         [](QWidget *list, Query *query) {
             // The cast relies on the list widget being a FormBase, whose Tag holds a
             // ViewingListKind value.
             OpenSearchDialog(F_query_see_house, list, query, static_cast<FormBase *>(list)->Tag);
         },
         0, OpenRankingDialog},
        "see_house", false, false, ViewingKinds,
    };
    return spec;
}

} // namespace DealLists
