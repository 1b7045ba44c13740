/*
 * Defines the rent house entry form, built and run by EntryFormBase from HouseEntryForms::rent().
 */
#include "registers/P_new_rent_house.h"
#include "registers/HouseEntryForms.h"

TF_new_rent_house *F_new_rent_house = nullptr;

TF_new_rent_house::TF_new_rent_house(QWidget *owner) : EntryFormBase(HouseEntryForms::rent(), owner) {}
