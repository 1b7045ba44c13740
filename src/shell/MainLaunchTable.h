#pragma once
// What a click on each function label of the main window opens. A window
// joins the main window by filling in the action of its row here.
#include "platform/widgets/FormBase.h"
#include "shell/P_Main.h"
#include <functional>
#include <vector>

using LaunchAction = std::function<void(TF_Main &)>;

struct LaunchEntry
{
    const char *label;   // the function label, "Label11"
    const char *handler; // its click handler; on page "6" it carries the next label's number
    LaunchAction open;   // empty while the window is not part of the program yet: the click does nothing
};

// The opener every window gets: created while its form variable is empty,
// owned by the main window, its Tag and entry buttons set, shown modally.
// Its result is not used.
template <class Form>
LaunchAction Opens(Form *&variable, int tag = 0, EntryButtons buttons = EntryButtons::Unchanged,
                   std::function<void(Form &)> configure = {})
{
    return [&variable, tag, buttons, configure](TF_Main &main) {
        ShowModalForm(variable, &main, tag, buttons, configure);
    };
}

// One row per function label, in page order.
const std::vector<LaunchEntry> &MainLaunchTable();
