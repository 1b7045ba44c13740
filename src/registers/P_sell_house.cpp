/*
 * Builds the list window of houses for sale from its shared table.
 */
#include "registers/P_sell_house.h"
#include "registers/RegisterLists.h"

TF_sell_house *F_sell_house = nullptr;

TF_sell_house::TF_sell_house(QWidget *owner) : RegisterListBase(RegisterLists::sellHouse(), owner) {}
