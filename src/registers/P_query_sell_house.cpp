/*
 * Creates the search dialog for houses offered for sale from its shared dialog table.
 */
#include "registers/P_query_sell_house.h"
#include "registers/SearchDialogs.h"

TF_query_sell_house *F_query_sell_house = nullptr;

TF_query_sell_house::TF_query_sell_house(QWidget *owner) : SearchDialogBase(SearchDialogs::sellHouse(), owner) {}
