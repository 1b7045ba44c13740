/*
 * Describes the rent and the sale house entry forms with one shared control table and two specs,
 * which differ in object name, caption, twin and starting values. Each row of Fields gives a
 * control's caption, object name, bound column, kind, dictionary list, place among the required
 * checks with its message, and its place in each twin's keyboard order, where 0 leaves the control
 * out of that twin. 月租金 and 单价 both use DBEdit12, but each twin has only one of them, so no form
 * holds two controls with that name. EntryFormBase builds the window and runs the modes from the
 * spec that these functions return.
 */
#include "registers/HouseEntryForms.h"

namespace {
using K = ControlKind;

// Rows in the order the form shows them. The keyboard order differs between
// the twins: the sale form has its own controls and keeps 最高层数 last.
constexpr EntryField Fields[] = {
    // label              component              field           kind          list        check message           {rent, sale}
    {"房屋编号：",       "DBEdit1",             "ihouse_id",    K::Number,    "",         0, "",                 {1, 1}},
    {"登记日期：",       "DBDateTimeEditEh1",   "ddesign_date", K::Date,      "",         1, "",                 {2, 2}},
    {"接待业务员：",     "DBComboBox2",         "coperator",    K::DictCombo, "业务员",   2, "接待业务员不能为空", {3, 3}},
    {"房屋座落：",       "DBComboBox9",         "chouse_addr",  K::DictCombo, "房屋座落", 3, "房屋落不能为空",   {4, 4}},
    {"竣工年限：",       "DBComboBox1",         "cend_year",    K::DictCombo, "竣工年限", 4, "竣工年限不能为空", {5, 5}},
    {"房屋用途：",       "DBComboBox10",        "cuse",         K::DictCombo, "房屋用途", 5, "房屋用途不能为空", {6, 6}},
    {"房屋户型：",       "DBComboBox11",        "chouse_mode",  K::DictCombo, "户型",     6, "房屋户型不能为空", {7, 7}},
    {"建筑面积：",       "DBEdit7",             "farea",        K::Edit,      "",         0, "",                 {8, 8}},
    {"房屋结构：",       "DBComboBox12",        "cstruct",      K::DictCombo, "房屋结构", 0, "",                 {9, 9}},
    {"房屋楼层：",       "DBComboBox13",        "cfloor",       K::DictCombo, "楼层",     7, "房屋楼层不能为空", {10, 10}},
    {"最高层数：",       "DBEdit9",             "ctop_floor",   K::Edit,      "",         0, "",                 {11, 31}},
    {"朝向：",           "DBComboBox14",        "cexpose",      K::DictCombo, "朝向",     0, "",                 {12, 11}},
    {"挑高：",           "DBEdit10",            "cheight",      K::Edit,      "",         0, "",                 {0, 12}},
    {"装修程度：",       "DBComboBox8",         "cfitment_deg", K::DictCombo, "装修程度", 0, "",                 {13, 13}},
    {"设备：",           "DBEdit2",             "cequip",       K::Edit,      "",         0, "",                 {14, 14}},
    {"房屋梯位：",       "DBEdit4",             "cstair",       K::Edit,      "",         0, "",                 {15, 15}},
    {"房号：",           "DBEdit5",             "chouse_no",    K::Edit,      "",         8, "房号不能为空!",    {16, 16}},
    {"周边设施：",       "DBEdit3",             "cround",       K::Edit,      "",         0, "",                 {17, 17}},
    {"是否有钥匙：",     "DBCheckBox1",         "bhas_key",     K::Check,     "",         0, "",                 {18, 18}},
    {"是否已办产权：",   "DBCheckBox2",         "bhas_right",   K::Check,     "",         0, "",                 {0, 19}},
    {"月租金：",         "DBEdit12",            "frent_month",  K::Edit,      "",         0, "",                 {19, 0}},
    {"单价(/m2)：",      "DBEdit12",            "fprice_m",     K::Edit,      "",         0, "",                 {0, 20}},
    {"总价(万)：",       "DBEdit8",             "ftot_price",   K::Edit,      "",         0, "",                 {0, 21}},
    {"房东：",           "DBEdit13",            "cowner",       K::Edit,      "",         0, "",                 {20, 22}},
    {"性别：",           "DBComboBox3",         "csex",         K::SexCombo,  "",         0, "",                 {21, 23}},
    {"联系电话：",       "DBEdit6",             "cowner_tel",   K::Edit,      "",         0, "",                 {22, 24}},
    {"房东住址：",       "DBEdit15",            "cowner_addr",  K::Edit,      "",         0, "",                 {23, 25}},
    {"方便看房时间：",   "DBEdit16",            "csee_house",   K::Edit,      "",         0, "",                 {24, 26}},
    {"备注",             "DBMemo1",             "cmemo",        K::Memo,      "",         0, "",                 {25, 27}},
    {"登记",             "Button1",             "",             K::Button,    "",         0, "",                 {26, 28}},
    {"取消",             "Button2",             "",             K::Button,    "",         0, "",                 {27, 29}},
    {"保存",             "Button3",             "",             K::Button,    "",         0, "",                 {28, 30}},
};

// These index the tabOrder pairs: the rent form reads the first column of Fields, the sale form
// the second.
constexpr int RentTwin = 0;
constexpr int SaleTwin = 1;
} // namespace

namespace HouseEntryForms {
const EntryFormSpec &rent()
{
    // Built once on the first call and returned by reference, which EntryFormBase keeps as m_spec,
    // so it outlives every form. New rows get bsucces false, bhas_key true and crentsell 出租, in
    // that order; the default modes, three columns and focus on the date box apply.
    static const EntryFormSpec spec{
        "F_new_rent_house", "出租房屋登记", "房屋信息", "house_data", "ihouse_id", RentTwin, Fields,
        {{"bsucces", false}, {"bhas_key", true}, {"crentsell", QStringLiteral("出租")}}};
    return spec;
}

const EntryFormSpec &sale()
{
    // Besides its names and twin, this differs from rent by presetting bhas_right true (a control
    // only the sale twin has) and crentsell 出售.
    static const EntryFormSpec spec{
        "F_new_sell_house", "出售房屋登记", "房屋信息", "house_data", "ihouse_id", SaleTwin, Fields,
        {{"bsucces", false}, {"bhas_key", true}, {"bhas_right", true}, {"crentsell", QStringLiteral("出售")}}};
    return spec;
}
} // namespace HouseEntryForms
