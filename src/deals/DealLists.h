#pragma once
// The rental, sale and viewing list windows as tables.
#include "deals/DealListBase.h"

// The viewing list's Tag: which viewings it lists.
struct ViewingListKind
{
    enum : int {
        Rent = 1, // of houses for rent
        Sale = 2, // of houses for sale
    };
};

namespace DealLists {
const DealListSpec &rentHouse();
const DealListSpec &sellHouse();
const DealListSpec &seeHouse();
} // namespace DealLists
