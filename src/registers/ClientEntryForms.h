#pragma once
// The client entry forms: one table for the renting and the buying form.
#include "registers/EntryFormBase.h"

namespace ClientEntryForms {
const EntryFormSpec &renting();
const EntryFormSpec &buying();
} // namespace ClientEntryForms
