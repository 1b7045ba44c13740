/*
 * Describes the three register search dialogs as SearchField tables plus the drop-downs to fill,
 * which SearchDialogBase turns into windows. A table's row order is the order of terms in the
 * filter line. Side and row place each box, and tab sets the keyboard order, so these three orders
 * can differ. Each spec is a function-local static returned by reference, which SearchDialogBase
 * keeps as m_spec. None sets fillWhileShowing, so every dialog fills from Timer1.
 */
#include "registers/SearchDialogs.h"

namespace {
using S = TermShape;

// Rows in term order: the order in which the terms stand in the filter line.
constexpr SearchField RentHouseFields[] = {
    // label          component             column          shape        list        place    tab
    {"房屋编号：",    "EditID",             "ihouse_id",    S::Number,   "",         'L', 1, 0},
    {"接待业务员：",  "ComboBoxOper",       "coperator",    S::Text,     "业务员",   'R', 1, 13},
    {"竣工年限：",    "ComboBox5",          "cend_year",    S::Text,     "竣工年限", 'L', 2, 1},
    {"房屋座落：",    "ComboBoxadd",        "chouse_addr",  S::Text,     "房屋座落", 'R', 2, 8},
    {"登记日期：",    "DBDateTimeEditEh1",  "ddesign_date", S::DateFrom, "",         'L', 3, 2},
    {"到：",          "DBDateTimeEditEh2",  "ddesign_date", S::DateTo,   "",         'R', 3, 3},
    {"月租金：",      "Edit3",              "frent_month",  S::AtLeast,  "",         'L', 4, 4},
    {"到：",          "Edit4",              "frent_month",  S::AtMost,   "",         'R', 4, 9},
    {"装修程度：",    "ComboBox4",          "cfitment_deg", S::Text,     "装修程度", 'L', 5, 5},
    {"设备：",        "Edit1",              "cequip",       S::Text,     "",         'R', 5, 10},
    {"房屋楼层：",    "ComboBox6",          "cfloor",       S::Text,     "楼层",     'L', 6, 6},
    {"朝向：",        "ComboBox3",          "cexpose",      S::Text,     "朝向",     'R', 6, 11},
    {"户型：",        "ComboBox1",          "chouse_mode",  S::Text,     "户型",     'L', 7, 7},
    {"是否已成交：",  "CheckBox1",          "bsucces",      S::Flag,     "",         'R', 7, 12},
};
// Names all seven drop-downs of the table above, in an order of their own. A Text field with a
// list that was missing here would stay empty apart from typed text.
constexpr const char *RentHouseFill[] = {"ComboBoxOper", "ComboBox5", "ComboBox4", "ComboBox6",
                                         "ComboBox1", "ComboBoxadd", "ComboBox3"};

// Ten rows in two columns. Tab runs down the whole left column 0 to 9, then the right column top
// to bottom 10 to 19. In the table, each range's upper bound follows its lower bound, so each pair
// stays together in the filter line. The other right-column boxes come last.
constexpr SearchField SellHouseFields[] = {
    // label          component             column          shape        list        place    tab
    {"房屋编号：",    "EditID",             "ihouse_id",    S::Number,   "",         'L', 1, 0},
    {"竣工年限：",    "ComboBox5",          "cend_year",    S::Text,     "竣工年限", 'L', 2, 1},
    {"登记日期：",    "DBDateTimeEditEh1",  "ddesign_date", S::DateFrom, "",         'L', 3, 2},
    {"到：",          "DBDateTimeEditEh2",  "ddesign_date", S::DateTo,   "",         'R', 3, 12},
    {"单价(/m2)：",   "Edit3",              "fprice_m",     S::AtLeast,  "",         'L', 4, 3},
    {"到：",          "Edit4",              "fprice_m",     S::AtMost,   "",         'R', 4, 13},
    {"总价(万)：",    "Edit2",              "ftot_price",   S::AtLeast,  "",         'L', 5, 4},
    {"到：",          "Edit5",              "ftot_price",   S::AtMost,   "",         'R', 5, 14},
    {"建筑面积：",    "Edit6",              "farea",        S::AtLeast,  "",         'L', 6, 5},
    {"到：",          "Edit7",              "farea",        S::AtMost,   "",         'R', 6, 15},
    {"房屋用途：",    "ComboBox2",          "cuse",         S::Text,     "房屋用途", 'L', 7, 6},
    {"装修程度：",    "ComboBox4",          "cfitment_deg", S::Text,     "装修程度", 'L', 8, 7},
    {"房屋楼层：",    "ComboBox6",          "cfloor",       S::Text,     "楼层",     'L', 9, 8},
    {"户型：",        "ComboBox1",          "chouse_mode",  S::Text,     "户型",     'L', 10, 9},
    {"接待业务员：",  "ComboBoxOper",       "coperator",    S::Text,     "业务员",   'R', 1, 10},
    {"房屋座落：",    "ComboBoxadd",        "chouse_addr",  S::Text,     "房屋座落", 'R', 2, 11},
    {"是否已办产权：","CheckBox2",          "bhas_right",   S::Flag,     "",         'R', 7, 16},
    {"设备：",        "Edit1",              "cequip",       S::Text,     "",         'R', 8, 17},
    {"朝向：",        "ComboBox3",          "cexpose",      S::Text,     "朝向",     'R', 9, 18},
    {"是否已成交：",  "CheckBox1",          "bsucces",      S::Flag,     "",         'R', 10, 19},
};
// All eight dictionary drop-downs of the sale table.
constexpr const char *SellHouseFill[] = {"ComboBoxOper", "ComboBox5", "ComboBox2", "ComboBox4",
                                         "ComboBox6", "ComboBox1", "ComboBoxadd", "ComboBox3"};

// Serves both client lists. The kind is not a term here: the list query's first line already
// restricts rows to 求租 or 求购, and the search replaces only the filter line. Tab runs down the left
// column 0 to 3, then the right 4 to 7.
constexpr SearchField ClientFields[] = {
    // label            component             column          shape        list        place    tab
    {"客户编号：",      "EditID",             "iclient_id",   S::Number,   "",         'L', 1, 0},
    {"客户名称：",      "EditClientName",     "cclient_name", S::Text,     "",         'L', 2, 1},
    {"登记日期：",      "DBDateTimeEditEh1",  "ddesign_date", S::DateFrom, "",         'L', 3, 2},
    {"到：",            "DBDateTimeEditEh2",  "ddesign_date", S::DateTo,   "",         'R', 3, 6},
    {"联系电话：",      "EditTEL",            "ctel",         S::Text,     "",         'L', 4, 3},
    {"接待业务员：",    "ComboBoxOper",       "coperator",    S::Text,     "业务员",   'R', 1, 4},
    {"意向房屋座落：",  "ComboBoxadd",        "chouse_addr",  S::Text,     "房屋座落", 'R', 2, 5},
    {"是否成交：",      "CheckBox1",          "bsucces",      S::Flag,     "",         'R', 4, 7},
};
// The only two dictionary drop-downs of the client table.
constexpr const char *ClientFill[] = {"ComboBoxOper", "ComboBoxadd"};
} // namespace

namespace SearchDialogs {
const SearchDialogSpec &rentHouse()
{
    // Both house dialogs share this caption and differ by object name. Four initialisers leave
    // fillWhileShowing false.
    static const SearchDialogSpec spec{"F_query_rent_house", "查询房屋", RentHouseFields, RentHouseFill};
    return spec;
}

const SearchDialogSpec &sellHouse()
{
    static const SearchDialogSpec spec{"F_query_sell_house", "查询房屋", SellHouseFields, SellHouseFill};
    return spec;
}

const SearchDialogSpec &client()
{
    static const SearchDialogSpec spec{"F_query_client", "查询客户", ClientFields, ClientFill};
    return spec;
}
} // namespace SearchDialogs
