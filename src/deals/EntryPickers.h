#pragma once
// The "..." buttons of the viewing and deal entry forms: SpeedButton1 opens
// the house picker, SpeedButton2 the client picker.
#include "registers/EntryFormBase.h"

std::span<const EntryPicker> HouseAndClientPickers();
