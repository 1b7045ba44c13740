/*
 * Describes the four register list windows as RegisterListSpec values that RegisterListBase turns
 * into windows. Two column tables each serve two lists: a spec's twin index, 0 or 1, picks which
 * rows of its shared table the list shows. Both rows appear in each list, First rows only with
 * twin 0 and Second rows only with twin 1. Each accessor builds its spec once as a function-local
 * static and returns a reference. That matters because RegisterListBase keeps the spec by
 * reference (m_spec), not as a copy. The spec also carries the openers the toolbar calls for
 * entry, search and staff ranking.
 */
#include "registers/RegisterLists.h"
#include "registers/P_new_buy_client.h"
#include "registers/P_new_rent_client.h"
#include "registers/P_new_rent_house.h"
#include "registers/P_new_sell_house.h"
#include "registers/P_query_client.h"
#include "registers/P_query_rent_house.h"
#include "registers/P_query_sell_house.h"
#include "tools/P_sum_date.h"
#include "tools/RankingModes.h"

namespace {

using T = ListTwins;

// Twin First is the rent list, Second the sale list.
constexpr ListColumn HouseColumns[] = {
    {"ihouse_id", "房屋编号", 64, T::Both},
    {"ddesign_date", "登记日期", 80, T::Both},
    {"coperator", "接待业务员", 72, T::Both},
    {"bsucces", "是否已成交", 72, T::Both},
    {"chouse_addr", "房屋座落", 120, T::Both},
    {"cend_year", "竣工年限", 80, T::Both},
    {"cuse", "房屋用途", 64, T::Both},
    {"chouse_mode", "房屋户型", 72, T::Both},
    {"farea", "建筑面积", 64, T::Both},
    {"cstruct", "房屋结构", 64, T::Both},
    {"cfloor", "房屋楼层", 64, T::Both},
    {"ctop_floor", "最高层数", 64, T::Both},
    {"cheight", "挑高", 48, T::Second},
    {"cexpose", "朝向", 48, T::Both},
    {"cfitment_deg", "装修程度", 64, T::Both},
    {"cequip", "设备", 120, T::Both},
    {"cstair", "房屋梯位", 64, T::Both},
    {"chouse_no", "房号", 56, T::Both},
    {"cround", "周边设施 ", 120, T::Both},
    {"bhas_key", "是否有钥匙", 72, T::Both},
    {"frent_month", "月租金", 64, T::First},
    {"fprice_m", "单价(/m2)", 72, T::Second},
    {"ftot_price", "总价(万)", 64, T::Second},
    {"bhas_right", "是否已办产权", 84, T::Second},
    {"cowner", "房东", 64, T::Both},
    {"csex", "性别", 40, T::Both},
    {"cowner_tel", "联系电话", 96, T::Both},
    {"cowner_addr", "房东住址", 120, T::Both},
    {"csee_house", "方便看房时间", 96, T::Both},
};

// Twin First is the renting-client list, Second the buying-client list.
constexpr ListColumn ClientColumns[] = {
    {"iclient_id", "客户编号", 64, T::Both},
    {"ddesign_date", "登记日期", 80, T::Both},
    {"coperator", "接待业务员", 72, T::Both},
    {"bsucces", "是否成交", 60, T::Both},
    {"cclient_name", "客户名称", 72, T::Both},
    {"csex", "性别", 40, T::Both},
    {"ctel", "联系电话", 96, T::Both},
    {"csee_house", "方便看房时间", 96, T::Both},
    {"cnation", "籍贯", 64, T::Both},
    {"caddr", "住址", 120, T::Both},
    {"chouse_addr", "意向房屋座落", 96, T::Both},
    {"chouse_end_year", "意向竣工年限", 96, T::Both},
    {"cfloor", "意向楼层", 64, T::Both},
    {"chouse_mode", "意向户型", 72, T::Both},
    {"carea", "意向建筑面积", 96, T::Both},
    {"cexpose", "意向朝向", 64, T::Both},
    {"cfitment_deg", "意向装修程度", 96, T::Both},
    {"cequip", "意向房屋设备", 120, T::Both},
    {"crent_month", "意向月租", 72, T::First},
    {"cprice_m", "意向单价(/m2)", 96, T::Second},
    {"ctot_price", "意向总价", 72, T::Second},
};

// Only the client lists set these. The house specs pass an invalid QColor and "" in their place,
// which per the spec's fields mean the grid's text colour and the query's own date format.
const QColor ClientFooterTeal(0, 128, 128);
constexpr const char *ClientDateFormat = "yyyy-MM-dd";

// Adapts OpenEntryForm to the ListEntryOpener shape. The spec lambdas capture nothing, so each can
// convert to a plain function pointer; it names its own form variable and passes it here by
// reference.
template <class Form>
void openEntry(Form *&variable, QWidget *list, int mode, DataSource *listSource)
{
    OpenEntryForm(variable, list, mode, listSource);
}

} // namespace

namespace RegisterLists {

const RegisterListSpec &rentHouse()
{
    // Aggregate initialisation, so the values must stay in the order RegisterListSpec declares its
    // fields. Twin 0 shows frent_month and hides cheight, fprice_m, ftot_price and bhas_right. The
    // empty viewingsMessage skips the viewing test on delete.
    static const RegisterListSpec spec{
        "F_rent_house", "出租房屋管理", "select * from house_data where crentsell='出租'", "所有房屋",
        "出租房屋列表", "F_rent_house.txt", HouseColumns, 0, "房屋套数", QColor(), "", "ihouse_id",
        "不能删除成交的房屋!", "",
        [](QWidget *list, int mode, DataSource *source) { openEntry(F_new_rent_house, list, mode, source); },
        [](QWidget *list, Query *query) { OpenSearchDialog(F_query_rent_house, list, query); },
        RankingMode::RentHouses, OpenRankingDialog,
    };
    return spec;
}

const RegisterListSpec &sellHouse()
{
    // Twin 1 is the reverse of the rent list: cheight, fprice_m, ftot_price and bhas_right show,
    // and frent_month is hidden.
    static const RegisterListSpec spec{
        "F_sell_house", "出售房屋管理", "select * from house_data where crentsell='出售'", "所有房屋",
        "出售房屋列表", "F_sell_house.txt", HouseColumns, 1, "房屋套数", QColor(), "", "ihouse_id",
        "不能删除成交的房屋!", "",
        [](QWidget *list, int mode, DataSource *source) { openEntry(F_new_sell_house, list, mode, source); },
        [](QWidget *list, Query *query) { OpenSearchDialog(F_query_sell_house, list, query); },
        RankingMode::SaleHouses, OpenRankingDialog,
    };
    return spec;
}

const RegisterListSpec &rentClient()
{
    // This is the only spec with a non-empty viewingsMessage, so only deleting a renting client
    // runs the viewing test. Both client lists share one search dialog; the trailing ClientKind
    // goes to OpenSearchDialog as the dialog's tag.
    static const RegisterListSpec spec{
        "F_rent_client", "求租客户管理", "select * from will_client where crentbuy='求租'", "所有客户",
        "求租客户列表", "F_rent_client.txt", ClientColumns, 0, "客户数", ClientFooterTeal, ClientDateFormat,
        "iclient_id", "不能删除成交的客户!", "不能删除看过房的客户!",
        [](QWidget *list, int mode, DataSource *source) { openEntry(F_new_rent_client, list, mode, source); },
        [](QWidget *list, Query *query) { OpenSearchDialog(F_query_client, list, query, ClientKind::Renting); },
        RankingMode::RentingClients, OpenRankingDialog,
    };
    return spec;
}

const RegisterListSpec &buyClient()
{
    // Same column table as the renting list, but twin 1 shows cprice_m and ctot_price instead of
    // crent_month. The empty viewingsMessage lets a buying client be deleted without the viewing
    // test.
    static const RegisterListSpec spec{
        "F_buy_client", "求购客户管理", "select * from will_client where crentbuy='求购'", "所有客户",
        "求购客户列表", "F_buy_client.txt", ClientColumns, 1, "客户数", ClientFooterTeal, ClientDateFormat,
        "iclient_id", "不能删除成交的客户!", "",
        [](QWidget *list, int mode, DataSource *source) { openEntry(F_new_buy_client, list, mode, source); },
        [](QWidget *list, Query *query) { OpenSearchDialog(F_query_client, list, query, ClientKind::Buying); },
        RankingMode::BuyingClients, OpenRankingDialog,
    };
    return spec;
}

} // namespace RegisterLists
