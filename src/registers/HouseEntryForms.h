#pragma once
// The house entry forms: one table for the rent and the sale form.
#include "registers/EntryFormBase.h"

namespace HouseEntryForms {
const EntryFormSpec &rent();
const EntryFormSpec &sale();
} // namespace HouseEntryForms
