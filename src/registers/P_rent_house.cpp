/*
 * Builds the list window of houses for rent from its shared table.
 */
#include "registers/P_rent_house.h"
#include "registers/RegisterLists.h"

TF_rent_house *F_rent_house = nullptr;

TF_rent_house::TF_rent_house(QWidget *owner) : RegisterListBase(RegisterLists::rentHouse(), owner) {}
