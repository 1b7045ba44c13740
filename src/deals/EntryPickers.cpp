/*
 * Pairs each "..." button's component name with the function that opens its picker and with the
 * picker's display list. The table is a function-local static, so the returned span stays valid
 * for the whole program.
 */
#include "deals/EntryPickers.h"
#include "registers/P_house_select.h"
#include "registers/P_select_client.h"

namespace {
void openHousePicker(QWidget *owner, int purpose, const PickTarget &target)
{
    OpenPicker(F_house_select, owner, purpose, target);
}

void openClientPicker(QWidget *owner, int purpose, const PickTarget &target)
{
    OpenPicker(F_select_client, owner, purpose, target);
}
} // namespace

std::span<const EntryPicker> HouseAndClientPickers()
{
    static const EntryPicker pickers[] = {
        {"SpeedButton1", openHousePicker, TF_house_select::displays()},
        {"SpeedButton2", openClientPicker, TF_select_client::displays()},
    };
    return pickers;
}
