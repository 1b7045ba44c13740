/*
 * Builds the viewing entry form on EntryFormBase from one EntryFormSpec: the field table, the six
 * open modes read from Tag, the layout and focus targets, and the shared house and client pickers.
 * Two overrides add what the table cannot state. The viewing date must be a real day before the
 * table's own checks run. A new row's crentbuy is set from the mode.
 */
#include "deals/P_new_see_house.h"
#include "deals/DealTables.h"
#include "deals/EntryPickers.h"
#include "platform/db/Query.h"
#include "platform/widgets/DBDateTimeEdit.h"
#include "shell/P_SystemModal.h"

TF_new_see_house *F_new_see_house = nullptr;

namespace {
using K = ControlKind;

// The left column, then the right one, then the memo and the buttons; the
// keyboard follows the same way. The viewing date has its own test.
constexpr EntryField Fields[] = {
    // label           component            field            kind           list      check message         {order}  hint
    {"看房编号：",    "DBEdit1",           "isee_house_id", K::Number,     "",       0, "",                   {1, 0}},
    {"看房业务员：",  "DBComboBox2",       "coperator",     K::DictCombo,  "业务员", 1, "看房业务员不能为空", {2, 0}},
    {"房屋编号：",    "DBEdit11",          "ihouse_id",     K::Number,     "",       2, "房屋编号不能为空!",  {3, 0},  "请选择房屋"},
    {"...",           "SpeedButton1",      "",              K::PickButton, "",       0, "",                   {4, 0},  "选择房屋"},
    {"房屋座落：",    "Edit1",             "",              K::Display,    "",       0, "",                   {5, 0}},
    {"房屋楼层：",    "Edit2",             "",              K::Display,    "",       0, "",                   {6, 0}},
    {"房屋梯位：",    "Edit3",             "",              K::Display,    "",       0, "",                   {7, 0}},
    {"房号：",        "Edit4",             "",              K::Display,    "",       0, "",                   {8, 0}},
    {"看房日期：",    "DBDateTimeEditEh1", "dsee_date",     K::DateTime,   "",       0, "",                   {9, 0}},
    {"客户编号：",    "DBEdit10",          "iclient_id",    K::Number,     "",       3, "客户编号不能为空!",  {10, 0}, "请选择客户"},
    {"...",           "SpeedButton2",      "",              K::PickButton, "",       0, "",                   {11, 0}, "选择客户"},
    {"客户名称：",    "Edit7",             "",              K::Display,    "",       0, "",                   {12, 0}},
    {"性别：",        "Edit5",             "",              K::Display,    "",       0, "",                   {13, 0}},
    {"联系电话：",    "Edit6",             "",              K::Display,    "",       0, "",                   {14, 0}},
    {"看房结果：",    "DBEdit9",           "cresult",       K::Edit,       "",       0, "",                   {15, 0}},
    {"备注",          "DBMemo1",           "cmemo",         K::Memo,       "",       0, "",                   {16, 0}},
    {"登记",          "Button1",           "",              K::Button,     "",       0, "",                   {17, 0}},
    {"保存",          "Button3",           "",              K::Button,     "",       0, "",                   {19, 0}},
    {"取消",          "Button2",           "",              K::Button,     "",       0, "",                   {18, 0}},
};

using S = EntryModeRule::Source;
using A = EntryModeRule::Action;
// One rule per ViewingEntryMode. The stand-alone modes take S::Own and the others the opener's
// source; only EditRentListRow and EditSaleListRow edit the current row instead of adding one.
const EntryModeRule Modes[] = {
    {ViewingEntryMode::NewRentStandAlone, S::Own, A::NewRow},
    {ViewingEntryMode::NewRentIntoList, S::Opener, A::NewRow},
    {ViewingEntryMode::EditRentListRow, S::Opener, A::EditRow},
    {ViewingEntryMode::NewSaleStandAlone, S::Own, A::NewRow},
    {ViewingEntryMode::NewSaleIntoList, S::Opener, A::NewRow},
    {ViewingEntryMode::EditSaleListRow, S::Opener, A::EditRow},
};

const EntryFormSpec &spec()
{
    // newRowValues stays empty because crentbuy depends on Tag and is set in presetNewRow. In
    // Fields, 取消 has order 18 and 保存 has 19, so the keyboard reaches 取消 first although 保存 is
    // listed before it.
    static const EntryFormSpec spec{
        .objectName = "F_new_see_house",
        .caption = "看房登记",
        .viewCaption = "看房登记",
        .table = "see_house",
        .keyField = "isee_house_id",
        .twin = 0,
        .fields = Fields,
        .newRowValues = {},
        .modes = Modes,
        .fieldColumns = 2,
        .fillColumnsFirst = true,
        .setUpFocus = "DBDateTimeEditEh1",
        .registerFocus = "DBComboBox2",
        .pickPurposeBase = PickPurpose::forViewing(0),
        .pickers = HouseAndClientPickers(),
    };
    return spec;
}

// Only a day after 2000-01-01 passes; a viewing without a date reads as the
// zero of the date scale and fails with it.
bool isViewingDate(const QDateTime &moment)
{
    // The text comparison works because yyyy-MM-dd is fixed width and zero-padded, so it orders
    // like the dates themselves: the cut-off day fails and the day after passes.
    return moment.toString(QStringLiteral("yyyy-MM-dd")) > QStringLiteral("2000-01-01");
}
} // namespace

TF_new_see_house::TF_new_see_house(QWidget *owner) : EntryFormBase(spec(), owner) {}

void TF_new_see_house::runChecks()
{
    Query *row = modeQuery();
    // With no mode query, or one that is not open, the date counts as missing and the check fails.
    const bool dated = row && row->isActive() && isViewingDate(row->fieldByName(QStringLiteral("dsee_date")).asDateTime());
    if (!dated)
        FailCheck(DBDateTimeEditEh1, QStringLiteral("请输入正确的看房日期!"));
    // The date test runs before the table's checks, so its failure comes ahead of theirs.
    EntryFormBase::runChecks();
}

void TF_new_see_house::presetNewRow(Query *query)
{
    // Tags 1 to 3 are rent modes and 4 to 6 are sale modes. So Tag 2 (NewRentIntoList) gives
    // ViewingKind::Rent and Tag 5 gives ViewingKind::Sale.
    const bool ofRentHouse = Tag < ViewingEntryMode::NewSaleStandAlone;
    query->fieldByName(QStringLiteral("crentbuy")).setValue(ofRentHouse ? ViewingKind::Rent : ViewingKind::Sale);
}
