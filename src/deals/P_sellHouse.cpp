/*
 * Defines the global pointer, null until set, and builds the list from DealLists::sellHouse().
 */
#include "deals/P_sellHouse.h"
#include "deals/DealLists.h"

TF_sellHouse *F_sellHouse = nullptr;

TF_sellHouse::TF_sellHouse(QWidget *owner) : DealListBase(DealLists::sellHouse(), owner) {}
