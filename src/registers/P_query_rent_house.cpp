/*
 * Creates the search dialog for houses offered for rent from its shared dialog table.
 */
#include "registers/P_query_rent_house.h"
#include "registers/SearchDialogs.h"

TF_query_rent_house *F_query_rent_house = nullptr;

TF_query_rent_house::TF_query_rent_house(QWidget *owner) : SearchDialogBase(SearchDialogs::rentHouse(), owner) {}
