/*
 * Rental deal entry form, built entirely from DealEntryForms::rental().
 */
#include "deals/P_new_rentHouse.h"

TF_new_rentHouse *F_new_rentHouse = nullptr;

TF_new_rentHouse::TF_new_rentHouse(QWidget *owner) : DealEntryForm(DealEntryForms::rental(), owner) {}
