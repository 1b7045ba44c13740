#pragma once
// The viewing, rental and sale search dialogs as tables. Their columns carry
// the aliases of the list joins: a the viewing or deal, b the house, c the client.
#include "registers/SearchDialogBase.h"

namespace DealSearchDialogs {
const SearchDialogSpec &seeHouse();
const SearchDialogSpec &rent();
const SearchDialogSpec &sell();
} // namespace DealSearchDialogs
