/*
 * Defines the sale house entry form, built and run by EntryFormBase from HouseEntryForms::sale().
 */
#include "registers/P_new_sell_house.h"
#include "registers/HouseEntryForms.h"

TF_new_sell_house *F_new_sell_house = nullptr;

TF_new_sell_house::TF_new_sell_house(QWidget *owner) : EntryFormBase(HouseEntryForms::sale(), owner) {}
