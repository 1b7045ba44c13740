/*
 * Describes the client picker as a PickerSpec table that PickerBase turns into a dialog. The table
 * gives three search boxes (number, name, telephone), four grid columns and three display edits
 * that are filled when a client is chosen. Each two-entry row of the table, the load queries and
 * the entry openers, is ordered rent first and sale second, matching the PickKind indices.
 */
#include "registers/P_select_client.h"
#include "registers/P_new_buy_client.h"
#include "registers/P_new_rent_client.h"
#include <QLineEdit>

TF_select_client *F_select_client = nullptr;

namespace {
// Every box has an empty dictionary list, so each becomes a plain edit. "EditID" must be present,
// or PickerBase's constructor throws.
const PickerSearchBox SearchBoxes[] = {
    {"客户编号：", "EditID", "iclient_id", SearchMatch::Number, ""},
    {"客户名称：", "Edit1", "cclient_name", SearchMatch::Contains, ""},
    {"联系电话：", "Edit2", "ctel", SearchMatch::Contains, ""},
};

const PickerColumn Columns[] = {
    {"iclient_id", "客户编号", 64},
    {"cclient_name", "客户名称", 100},
    {"csex", "性别", 50},
    {"ctel", "联系电话", 140},
};

const PickerDisplay Displays[] = {
    {"cclient_name", "Edit7"},
    {"csex", "Edit5"},
    {"ctel", "Edit6"},
};

void openRentClient(QWidget *owner, int mode, DataSource *source)
{
    OpenEntryForm(F_new_rent_client, owner, mode, source);
}

void openBuyClient(QWidget *owner, int mode, DataSource *source)
{
    OpenEntryForm(F_new_buy_client, owner, mode, source);
}

const PickerSpec Spec{
    "F_select_client",
    "选择客户",
    {"select * from will_client where bsucces=false and crentbuy='求租'",
     "select * from will_client where bsucces=false and crentbuy='求购'"},
    SearchBoxes,
    "iclient_id",
    Displays,
    Columns,
    "所有客户",
    "新增客户",
    "客户信息",
    {openRentClient, openBuyClient},
    "F_select_client.txt",
};
} // namespace

std::span<const PickerDisplay> TF_select_client::displays()
{
    return Displays;
}

TF_select_client::TF_select_client(QWidget *owner) : PickerBase(Spec, owner)
{
    // PickerBase creates these boxes from the search-box table, so they can only be looked up by
    // name after the base constructor has run.
    Edit1 = control<QLineEdit>(QStringLiteral("Edit1"));
    Edit2 = control<QLineEdit>(QStringLiteral("Edit2"));
}
