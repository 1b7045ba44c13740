/*
 * Sale deal entry form, built entirely from DealEntryForms::sale().
 */
#include "deals/P_new_sellHouse.h"

TF_new_sellHouse *F_new_sellHouse = nullptr;

TF_new_sellHouse::TF_new_sellHouse(QWidget *owner) : DealEntryForm(DealEntryForms::sale(), owner) {}
