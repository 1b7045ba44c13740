/*
 * Defines the global pointer, null until set, and builds the list from DealLists::rentHouse().
 */
#include "deals/P_rentHouse.h"
#include "deals/DealLists.h"

TF_rentHouse *F_rentHouse = nullptr;

TF_rentHouse::TF_rentHouse(QWidget *owner) : DealListBase(DealLists::rentHouse(), owner) {}
