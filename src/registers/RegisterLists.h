#pragma once
// The four register list windows: one table of columns for the two house
// lists and one for the two client lists.
#include "registers/RegisterListBase.h"

namespace RegisterLists {
const RegisterListSpec &rentHouse();
const RegisterListSpec &sellHouse();
const RegisterListSpec &rentClient();
const RegisterListSpec &buyClient();
} // namespace RegisterLists
