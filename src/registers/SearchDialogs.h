#pragma once
// The three register search dialogs as tables: houses for rent, houses for
// sale, and clients of either kind.
#include "registers/SearchDialogBase.h"

namespace SearchDialogs {
const SearchDialogSpec &rentHouse();
const SearchDialogSpec &sellHouse();
const SearchDialogSpec &client();
} // namespace SearchDialogs
