/*
 * Declares the three deal search dialogs as SearchDialogSpec tables for SearchDialogBase. Each row
 * ties a label and a component to a column of the list join, a term shape, a drop-down source, a
 * place on the form and a tab position. The fill arrays name the combos filled from those
 * drop-down lists. Each spec is a function-local static returned by reference.
 */
#include "deals/DealSearchDialogs.h"

namespace {
using S = TermShape;

// Rows in term order: the order in which the terms stand in the filter line.
constexpr SearchField ViewingFields[] = {
    // label          component             column            shape        list        place    tab
    {"看房编号：",    "EditID",             "a.isee_house_id", S::Number,  "",         'L', 1, 0},
    {"房屋编号：",    "Edit1",              "b.ihouse_id",    S::Number,   "",         'L', 2, 1},
    {"看房业务员：",  "ComboBoxOper",       "a.coperator",    S::Text,     "业务员",   'R', 1, 4},
    {"客户编号：",    "Edit2",              "c.iclient_id",   S::Number,   "",         'R', 2, 5},
    {"看房日期：",    "DBDateTimeEditEh1",  "a.dsee_date",    S::DateFrom, "",         'L', 3, 2},
    {"到：",          "DBDateTimeEditEh2",  "a.dsee_date",    S::DateTo,   "",         'R', 3, 6},
    {"客户名称：",    "Edit3",              "c.cclient_name", S::Text,     "",         'L', 4, 3},
    {"房屋座落：",    "ComboBox1",          "b.chouse_addr",  S::Text,     "房屋座落", 'R', 4, 7},
};
// These are the two combos whose rows name a list, 业务员 and 房屋座落.
constexpr const char *ViewingFill[] = {"ComboBoxOper", "ComboBox1"};

// Tab order runs down the left side from 0 to 4, then down the right from 5 to 9, while the rows
// keep term order. So 客户名称 precedes 合同号 in the filter, though the two sit side by side on row 5.
// Each DateFrom and DateTo pair on one column bounds a single date range.
constexpr SearchField RentalFields[] = {
    // label          component             column            shape        list        place    tab
    {"出租编号：",    "EditID",             "a.irent_id",     S::Number,   "",         'L', 1, 0},
    {"房屋编号：",    "Edit1",              "b.ihouse_id",    S::Number,   "",         'L', 2, 1},
    {"业务员：",      "ComboBoxOper",       "a.coperator",    S::Text,     "业务员",   'R', 1, 5},
    {"客户编号：",    "Edit2",              "c.iclient_id",   S::Number,   "",         'R', 2, 6},
    {"签订日期：",    "DBDateTimeEditEh1",  "a.ddesign_date", S::DateFrom, "",         'L', 3, 2},
    {"到：",          "DBDateTimeEditEh2",  "a.ddesign_date", S::DateTo,   "",         'R', 3, 7},
    {"客户名称：",    "Edit4",              "c.cclient_name", S::Text,     "",         'R', 5, 9},
    {"合同号：",      "Edit3",              "a.crent_no",     S::Text,     "",         'L', 5, 4},
    {"出租终止日期：","DBDateTimeEditEh3",  "a.drent_end",    S::DateFrom, "",         'L', 4, 3},
    {"到：",          "DBDateTimeEditEh4",  "a.drent_end",    S::DateTo,   "",         'R', 4, 8},
};

// Same layout as the rental table without the end-date rows: left tabs 0 to 3, right tabs 4 to 7.
constexpr SearchField SaleFields[] = {
    // label          component             column               shape        list      place    tab
    {"出售编号：",    "EditID",             "a.isell_house",     S::Number,   "",       'L', 1, 0},
    {"房屋编号：",    "Edit1",              "b.ihouse_id",       S::Number,   "",       'L', 2, 1},
    {"业务员：",      "ComboBoxOper",       "a.coperator",       S::Text,     "业务员", 'R', 1, 4},
    {"客户编号：",    "Edit2",              "c.iclient_id",      S::Number,   "",       'R', 2, 5},
    {"签订日期：",    "DBDateTimeEditEh1",  "a.ddesign_bar_date", S::DateFrom, "",      'L', 3, 2},
    {"到：",          "DBDateTimeEditEh2",  "a.ddesign_bar_date", S::DateTo,   "",      'R', 3, 6},
    {"客户名称：",    "Edit4",              "c.cclient_name",    S::Text,     "",       'R', 4, 7},
    {"合同号：",      "Edit3",              "a.cbar_no",         S::Text,     "",       'L', 4, 3},
};
// The rental and sale dialogs share this array; only their salesperson combo has a list.
constexpr const char *DealFill[] = {"ComboBoxOper"};
} // namespace

namespace DealSearchDialogs {
const SearchDialogSpec &seeHouse()
{
    // The viewing dialog fills its drop-downs while it shows, before it is painted.
    static const SearchDialogSpec spec{"F_query_see_house", "查询", ViewingFields, ViewingFill, true};
    return spec;
}

// The rental and sale specs differ only in name and rows; neither passes the fill-on-show flag the
// viewing spec sets.
const SearchDialogSpec &rent()
{
    static const SearchDialogSpec spec{"F_query_rent", "查询", RentalFields, DealFill};
    return spec;
}

const SearchDialogSpec &sell()
{
    static const SearchDialogSpec spec{"F_query_sell", "查询", SaleFields, DealFill};
    return spec;
}
} // namespace DealSearchDialogs
