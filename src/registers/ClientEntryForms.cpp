/*
 * One table of rows serves both client entry forms, the renting one and the buying one, and each
 * form's spec picks its own column of keyboard places from it. The spec returned by renting() or
 * buying() carries the window's names, the table and key column, the shared rows and the values
 * every new row starts with; EntryFormBase builds its controls, layout, checks and keyboard order
 * from these. The two specs differ only in their names, in which column of places they use and in
 * the value written to crentbuy.
 */
#include "registers/ClientEntryForms.h"

namespace {
using K = ControlKind;

// Rows in the order the form shows them. Wanted prices are free text, so the
// price boxes are plain edits bound to text columns.
constexpr EntryField Fields[] = {
    // label              component              field              kind          list        check message           {renting, buying}
    {"客户编号：",       "DBEdit1",             "iclient_id",      K::Number,    "",         0, "",                 {1, 1}},
    {"登记日期：",       "DBDateTimeEditEh1",   "ddesign_date",    K::Date,      "",         1, "",                 {2, 2}},
    {"接待业务员：",     "DBComboBox2",         "coperator",       K::DictCombo, "业务员",   2, "接待业务员不能为空", {3, 3}},
    {"客户名称：",       "DBEdit4",             "cclient_name",    K::Edit,      "",         3, "客户名称不能为空!", {4, 4}},
    {"性别：",           "DBComboBox1",         "csex",            K::SexCombo,  "",         4, "性别不能为空",     {5, 5}},
    {"联系电话：",       "DBEdit5",             "ctel",            K::Edit,      "",         5, "联系电话不能为空!", {6, 6}},
    {"住址：",           "DBEdit6",             "caddr",           K::Edit,      "",         0, "",                 {7, 7}},
    {"看房方便时间：",   "DBEdit7",             "csee_house",      K::Edit,      "",         0, "",                 {8, 8}},
    {"籍贯：",           "DBEdit8",             "cnation",         K::Edit,      "",         0, "",                 {9, 9}},
    {"意向房屋座落：",   "DBComboBox8",         "chouse_addr",     K::DictCombo, "房屋座落", 6, "意向房屋落不能为空", {10, 10}},
    {"意向竣工年限：",   "DBComboBox3",         "chouse_end_year", K::DictCombo, "竣工年限", 0, "",                 {11, 11}},
    {"意向楼层：",       "DBComboBox4",         "cfloor",          K::DictCombo, "楼层",     0, "",                 {12, 12}},
    {"意向户型：",       "DBComboBox5",         "chouse_mode",     K::DictCombo, "户型",     0, "",                 {13, 13}},
    {"意向建筑面积：",   "DBEdit3",             "carea",           K::Edit,      "",         0, "",                 {14, 14}},
    {"意向朝向：",       "DBComboBox6",         "cexpose",         K::DictCombo, "朝向",     0, "",                 {15, 15}},
    {"意向装修程度：",   "DBComboBox7",         "cfitment_deg",    K::DictCombo, "装修程度", 0, "",                 {16, 16}},
    {"意向房屋设备：",   "DBEdit15",            "cequip",          K::Edit,      "",         0, "",                 {17, 17}},
    {"意向月租：",       "DBEdit16",            "crent_month",     K::Edit,      "",         0, "",                 {18, 0}},
    {"意向单价(/m2)：",  "DBEdit16",            "cprice_m",        K::Edit,      "",         0, "",                 {0, 18}},
    {"意向总价(万)：",   "DBEdit2",             "ctot_price",      K::Edit,      "",         0, "",                 {0, 19}},
    {"备注",             "DBMemo1",             "cmemo",           K::Memo,      "",         0, "",                 {19, 20}},
    {"登记",             "Button1",             "",                K::Button,    "",         0, "",                 {20, 21}},
    {"取消",             "Button2",             "",                K::Button,    "",         0, "",                 {21, 22}},
    {"保存",             "Button3",             "",                K::Button,    "",         0, "",                 {22, 23}},
};

// Index into each row's {renting, buying} pair. inKeyboardOrder reads tabOrder[twin], so the
// renting form follows the first number and the buying form the second.
constexpr int RentingTwin = 0;
// With this index, the monthly rent row (place 0 here) stays out of the buying form's keyboard
// order, because orderedBy keeps only places above 0, while the unit price and total price rows
// get places 18 and 19. Both the monthly rent row and the unit price row name the component
// DBEdit16, and each form's keyboard order takes only one of them.
constexpr int BuyingTwin = 1;
} // namespace

namespace ClientEntryForms {
// Built on the first call only, as a function-local static. The reference it returns stays valid
// for the life of the program, and the forms keep it in m_spec. Members that are not given here
// keep their defaults.
const EntryFormSpec &renting()
{
    // Every appended row gets bsucces false and crentbuy set to this form's own word, through
    // presetNewRow. The check column orders runChecks: the date first (1), then the operator (2),
    // name, sex, telephone and house location (6). Rows with a 0 there are not checked.
    static const EntryFormSpec spec{"F_new_rent_client", "求租客户登记", "客户信息", "will_client", "iclient_id",
                                    RentingTwin, Fields, {{"bsucces", false}, {"crentbuy", QStringLiteral("求租")}}};
    return spec;
}

// Built once in the same way as renting(), over the same Fields table.
const EntryFormSpec &buying()
{
    // The same spec with the buying twin, so its keyboard order comes from the second number of
    // each pair. New rows start with crentbuy set to the buying word.
    static const EntryFormSpec spec{"F_new_buy_client", "求购客户登记", "客户信息", "will_client", "iclient_id",
                                    BuyingTwin, Fields, {{"bsucces", false}, {"crentbuy", QStringLiteral("求购")}}};
    return spec;
}
} // namespace ClientEntryForms
