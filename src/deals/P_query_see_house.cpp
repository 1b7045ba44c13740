/*
 * Defines the global pointer, null until set, and builds the dialog from
 * DealSearchDialogs::seeHouse().
 */
#include "deals/P_query_see_house.h"
#include "deals/DealSearchDialogs.h"

TF_query_see_house *F_query_see_house = nullptr;

TF_query_see_house::TF_query_see_house(QWidget *owner) : SearchDialogBase(DealSearchDialogs::seeHouse(), owner) {}
