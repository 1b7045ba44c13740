/*
 * Builds, on first use, the table that ties each function label of the main window to its handler
 * name and the action run on a click. Most actions come from Opens, which binds the form's global
 * pointer so an existing window is reused. The reminder check and the two database handlers are
 * written as lambdas that call straight into their own code. TF_Main looks each row's label up by
 * object name and installs the action as that label's click handler. A label string that names no
 * label trips an assertion there.
 */
#include "shell/MainLaunchTable.h"
#include "deals/DealLists.h"
#include "deals/P_new_rentHouse.h"
#include "deals/P_new_see_house.h"
#include "deals/P_new_sellHouse.h"
#include "deals/P_rentHouse.h"
#include "deals/P_see_house.h"
#include "deals/P_sellHouse.h"
#include "registers/P_buy_client.h"
#include "registers/P_new_buy_client.h"
#include "registers/P_new_rent_client.h"
#include "registers/P_new_rent_house.h"
#include "registers/P_new_sell_house.h"
#include "registers/P_rent_client.h"
#include "registers/P_rent_house.h"
#include "registers/P_sell_house.h"
#include "shell/DatabaseBackup.h"
#include "shell/P_change_password.h"
#include "tools/P_note_book.h"
#include "tools/P_note_day.h"
#include "tools/P_pay_query.h"
#include "tools/ReminderCheck.h"

// A row without an action says in its comment what it is to open and with
// which settings, so wiring a window is a one-line change.
const std::vector<LaunchEntry> &MainLaunchTable()
{
    // A function-local static: built on the first call and returned by reference afterwards, so
    // every caller sees the same rows.
    static const std::vector<LaunchEntry> table = {
        // 客户管理
        {"Label11", "Label11Click", Opens(F_new_rent_client, EntryMode::NewStandAlone, EntryButtons::Register)},
        {"Label12", "Label12Click", Opens(F_rent_client)},
        {"Label13", "Label13Click", Opens(F_new_buy_client, EntryMode::NewStandAlone, EntryButtons::Register)},
        {"Label14", "Label14Click", Opens(F_buy_client)},
        // 房源管理
        {"Label21", "Label21Click", Opens(F_new_rent_house, EntryMode::NewStandAlone, EntryButtons::Register)},
        {"Label22", "Label22Click", Opens(F_rent_house)},
        {"Label23", "Label23Click", Opens(F_new_sell_house, EntryMode::NewStandAlone, EntryButtons::Register)},
        {"Label24", "Label24Click", Opens(F_sell_house)},
        // 看房管理: one entry form and one list, told apart by their Tag
        {"Label31", "Label31Click", Opens(F_new_see_house, ViewingEntryMode::NewRentStandAlone, EntryButtons::Register)},
        {"Label32", "Label32Click", Opens(F_see_house, ViewingListKind::Rent)},
        {"Label33", "Label33Click", Opens(F_new_see_house, ViewingEntryMode::NewSaleStandAlone, EntryButtons::Register)},
        {"Label34", "Label34Click", Opens(F_see_house, ViewingListKind::Sale)},
        // 房屋出租
        {"Label41", "Label41Click", Opens(F_new_rentHouse, DealEntryMode::NewStandAlone, EntryButtons::Register)},
        {"Label42", "Label42Click", Opens(F_rentHouse)},
        // 房屋出售
        {"Label51", "Label51Click", Opens(F_new_sellHouse, DealEntryMode::NewStandAlone, EntryButtons::Register)},
        {"Label52", "Label52Click", Opens(F_sellHouse)},
        // 常用工具
        {"Label61", "Label61Click", Opens(F_pay_query)},
        // the reminder check on demand: always shows the due-items window
        {"Label62", "Label63Click", [](TF_Main &main) { main.Reminders->CheckReminders(ReminderCheckForm::OnDemand); }},
        {"Label63", "Label64Click", Opens(F_note_book)},
        {"Label64", "Label65Click", Opens(F_note_day)},
        // 系统管理
        {"Label71", "Label71Click", Opens(F_change_password)},
        {"Label72", "Label72Click", [](TF_Main &main) { Label72Click(&main); }},
        {"Label73", "Label73Click", [](TF_Main &main) { Label73Click(&main); }},
    };
    return table;
}
