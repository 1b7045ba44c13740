/*
 * Defines the global pointer, null until set, and builds the list from DealLists::seeHouse().
 */
#include "deals/P_see_house.h"
#include "deals/DealLists.h"

TF_see_house *F_see_house = nullptr;

TF_see_house::TF_see_house(QWidget *owner) : DealListBase(DealLists::seeHouse(), owner) {}
