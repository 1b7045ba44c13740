/*
 * Defines the house picker for PickerBase, gathered in Spec. Spec holds tables of the search boxes
 * and grid columns, the display edits that show a chosen house, and the two statements listing the
 * open houses for rent and for sale. The two opener functions let the picker open the rent or the
 * sale entry form on its own data source.
 */
#include "registers/P_house_select.h"
#include "registers/P_new_rent_house.h"
#include "registers/P_new_sell_house.h"
#include <QComboBox>

TF_house_select *F_house_select = nullptr;

namespace {
// Each search box's caption, component name, column, match kind and dictionary list; ComboBox1 is
// filled from the 房屋座落 list.
const PickerSearchBox SearchBoxes[] = {
    {"房屋编号：", "EditID", "ihouse_id", SearchMatch::Number, ""},
    {"房屋座落：", "ComboBox1", "chouse_addr", SearchMatch::Contains, "房屋座落"},
};

const PickerColumn Columns[] = {
    {"ihouse_id", "房屋编号", 64},
    {"chouse_addr", "房屋座落", 150},
    {"cuse", "房屋用途", 70},
    {"chouse_mode", "户型", 80},
    {"cstair", "梯位", 50},
    {"cfloor", "楼层", 50},
    {"chouse_no", "房号", 60},
};

const PickerDisplay Displays[] = {
    {"chouse_addr", "Edit1"},
    {"cfloor", "Edit2"},
    {"cstair", "Edit3"},
    {"chouse_no", "Edit4"},
};

void openRentHouse(QWidget *owner, int mode, DataSource *source)
{
    OpenEntryForm(F_new_rent_house, owner, mode, source);
}

void openSellHouse(QWidget *owner, int mode, DataSource *source)
{
    OpenEntryForm(F_new_sell_house, owner, mode, source);
}

// The statements and the openers are each listed rent first, then sale.
const PickerSpec Spec{
    "F_house_select",
    "选择房屋",
    {"select * from house_data where bsucces=false and crentsell='出租'",
     "select * from house_data where bsucces=false and crentsell='出售'"},
    SearchBoxes,
    "ihouse_id",
    Displays,
    Columns,
    "所有房屋",
    "新增房屋",
    "房屋信息",
    {openRentHouse, openSellHouse},
    "F_house_select.txt",
};
} // namespace

std::span<const PickerDisplay> TF_house_select::displays()
{
    return Displays;
}

TF_house_select::TF_house_select(QWidget *owner) : PickerBase(Spec, owner)
{
    // Looked up by the component name that SearchBoxes gives the address box; renaming one without
    // the other leaves this null.
    ComboBox1 = control<QComboBox>(QStringLiteral("ComboBox1"));
}
