/*
 * Describes the rental and sale deal entry forms as data for EntryFormBase, with one field table
 * serving both forms. Each field row carries a pair of positions, one per form; rows meant for
 * only one form have 0 in the other slot. dealSpec assembles an EntryFormSpec from the table name,
 * key field, twin index, default values for new rows and pick purpose base. rental and sale each
 * build their spec once in a function-local static and return a reference to it. DealEntryForm
 * adds a start-before-end date check after the base checks and stores each row through the
 * deal-closed transaction.
 */
#include "deals/DealEntryForms.h"
#include "deals/DealTables.h"
#include "deals/DealTransaction.h"
#include "deals/EntryPickers.h"
#include "platform/db/Query.h"
#include "platform/widgets/DBDateTimeEdit.h"
#include "shell/P_SystemModal.h"

namespace {
using K = ControlKind;

// The left column, then the right one, then the memo and the buttons; the
// keyboard follows the same way. The sale form checks the house after the
// amounts, so its house number has a row of its own; only the order of the
// check places matters.
constexpr EntryField Fields[] = {
    // label              component             field               kind           list      check message                {rent, sale}  hint
    {"出租编号：",       "DBEdit1",            "irent_id",         K::Number,     "",       0,  "",                     {1, 0}},
    {"出售编号：",       "DBEdit1",            "isell_house",      K::Number,     "",       0,  "",                     {0, 1}},
    {"出租业务员：",     "DBComboBox2",        "coperator",        K::DictCombo,  "业务员", 2,  "出租业务员不能为空",   {2, 0}},
    {"出售业务员：",     "DBComboBox2",        "coperator",        K::DictCombo,  "业务员", 2,  "出售业务员不能为空",   {0, 2}},
    {"起始日期：",       "DBDateTimeEditEh2",  "drent_from",       K::Date,       "",       3,  "",                     {3, 0}},
    {"月租金：",         "DBEdit3",            "irent_month",      K::Edit,       "",       5,  "月租金不能为空!",      {4, 0}},
    {"成交单价(/m2)：",  "DBEdit6",            "isell_price",      K::Edit,       "",       0,  "",                     {0, 3}},
    {"中介费：",         "DBEdit4",            "iagent_money",     K::Edit,       "",       5,  "中介费不能为空!",      {0, 4}},
    {"房屋编号：",       "DBEdit11",           "ihouse_id",        K::Number,     "",       6,  "房屋编号不能为空!",    {5, 0},   "请选择房屋"},
    {"房屋编号：",       "DBEdit11",           "ihouse_id",        K::Number,     "",       9,  "房屋编号不能为空!",    {0, 5},   "请选择房屋"},
    {"...",              "SpeedButton1",       "",                 K::PickButton, "",       0,  "",                     {6, 6},   "选择房屋"},
    {"房屋座落：",       "Edit1",              "",                 K::Display,    "",       0,  "",                     {7, 7}},
    {"房屋楼层：",       "Edit2",              "",                 K::Display,    "",       0,  "",                     {8, 8}},
    {"房屋梯位：",       "Edit3",              "",                 K::Display,    "",       0,  "",                     {9, 9}},
    {"房号：",           "Edit4",              "",                 K::Display,    "",       0,  "",                     {10, 10}},
    {"签订日期：",       "DBDateTimeEditEh1",  "ddesign_date",     K::Date,       "",       1,  "",                     {11, 0}},
    {"签订日期：",       "DBDateTimeEditEh1",  "ddesign_bar_date", K::Date,       "",       1,  "",                     {0, 11}},
    {"合同号：",         "DBEdit2",            "crent_no",         K::Edit,       "",       0,  "",                     {12, 0}},
    {"合同号：",         "DBEdit2",            "cbar_no",          K::Edit,       "",       3,  "合同号不能为空!",      {0, 12}},
    {"终止日期：",       "DBDateTimeEditEh3",  "drent_end",        K::Date,       "",       4,  "",                     {13, 0}},
    {"成交总价(万)：",   "DBEdit7",            "ftot_price",       K::Edit,       "",       4,  "成交总价不能为空!",    {0, 13}},
    {"中介费：",         "DBEdit4",            "iagent_money",     K::Edit,       "",       7,  "中介费不能为空!",      {14, 0}},
    {"业务员佣金：",     "DBEdit5",            "ioperator_money",  K::Edit,       "",       8,  "业务员佣金不能为空!",  {15, 14}},
    {"客户编号：",       "DBEdit10",           "iclient_id",       K::Number,     "",       10, "客户编号不能为空!",    {16, 15}, "请选择客户"},
    {"...",              "SpeedButton2",       "",                 K::PickButton, "",       0,  "",                     {17, 16}, "选择客户"},
    {"客户名称：",       "Edit7",              "",                 K::Display,    "",       0,  "",                     {18, 17}},
    {"性别：",           "Edit5",              "",                 K::Display,    "",       0,  "",                     {19, 18}},
    {"联系电话：",       "Edit6",              "",                 K::Display,    "",       0,  "",                     {20, 19}},
    {"备注",             "DBMemo1",            "cmemo",            K::Memo,       "",       0,  "",                     {22, 20}},
    {"登记",             "Button1",            "",                 K::Button,     "",       0,  "",                     {21, 21}},
    {"保存",             "Button3",            "",                 K::Button,     "",       0,  "",                     {24, 22}},
    {"取消",             "Button2",            "",                 K::Button,     "",       0,  "",                     {23, 23}},
};

// These values are passed as .twin, and 0 and 1 follow the order of the {rent, sale} position pair
// in Fields.
constexpr int RentalTwin = 0;
constexpr int SaleTwin = 1;

// The three open modes of DealEntryMode. The two new-row modes differ only in whether the row
// lives in the form's own query or the opener's, while EditListRow edits the opener's current row.
std::span<const EntryModeRule> dealModes()
{
    using S = EntryModeRule::Source;
    using A = EntryModeRule::Action;
    static const EntryModeRule rules[] = {
        {DealEntryMode::NewStandAlone, S::Own, A::NewRow},
        {DealEntryMode::NewIntoList, S::Opener, A::NewRow},
        {DealEntryMode::EditListRow, S::Opener, A::EditRow, false},
    };
    // The array is static, so the returned span stays valid after the function returns.
    return rules;
}

// Both forms share every setting except those passed in. newRowValues is moved into the spec, and
// the rental gives a state while the sale gives none.
EntryFormSpec dealSpec(const char *objectName, const char *caption, const char *table, const char *keyField, int twin,
                       std::vector<std::pair<const char *, QVariant>> newRowValues, int pickPurposeBase)
{
    // Designated initializers must follow EntryFormSpec's declaration order, so a new member has
    // to be inserted in the same position here.
    return EntryFormSpec{
        .objectName = objectName,
        .caption = caption,
        .viewCaption = caption,
        .table = table,
        .keyField = keyField,
        .twin = twin,
        .fields = Fields,
        .newRowValues = std::move(newRowValues),
        .modes = dealModes(),
        .fieldColumns = 2,
        .fillColumnsFirst = true,
        .setUpFocus = nullptr,
        .registerFocus = "DBDateTimeEditEh1",
        .pickPurposeBase = pickPurposeBase,
        .pickers = HouseAndClientPickers(),
    };
}
} // namespace

namespace DealEntryForms {
const EntryFormSpec &rental()
{
    // Built once on first call and reused for the program's life. New rental rows start with cstat
    // set to RentalState::InForce.
    static const EntryFormSpec spec = dealSpec("F_new_rentHouse", "出租登记", "rent_house", "irent_id", RentalTwin,
                                               {{"cstat", RentalState::InForce}}, PickPurpose::forRentalDeal(0));
    return spec;
}

const EntryFormSpec &sale()
{
    // The sale spec gives no default values for new rows, and its pick purposes start from the
    // sale deal's base.
    static const EntryFormSpec spec = dealSpec("F_new_sellHouse", "出售登记", "sell_house", "isell_house", SaleTwin, {},
                                               PickPurpose::forSaleDeal(0));
    return spec;
}
} // namespace DealEntryForms

DealEntryForm::DealEntryForm(const EntryFormSpec &spec, QWidget *owner) : EntryFormBase(spec, owner) {}

void DealEntryForm::runChecks()
{
    // The table's own checks run first, so their failures are handled before the date order is
    // checked.
    EntryFormBase::runChecks();
    // Only the rental has an end; its reminders take a rental past its end as ended.
    auto *end = control<DBDateTimeEdit>(QStringLiteral("DBDateTimeEditEh3"));
    Query *row = modeQuery();
    // With no end-date control or no query for the current mode, the date order is not checked.
    // This is the case on a form without DBDateTimeEditEh3.
    if (!end || !row)
        return;
    // Compares the stored field values rather than the widget text, and equal dates pass. A start
    // of 2024-03-01 with an end of 2024-02-28 fails, and the message is shown on the end control.
    if (row->fieldByName(QStringLiteral("drent_end")).asDate() < row->fieldByName(QStringLiteral("drent_from")).asDate())
        FailCheck(end, QStringLiteral("终止日期不能早于起始日期!"));
}

bool DealEntryForm::storeRow(Query *query)
{
    // The post is passed as a lambda so that it runs inside the transaction, and the transaction's
    // result is returned as the store's outcome.
    return RunDealClosedTransaction(query, true, [query] { query->post(); });
}
