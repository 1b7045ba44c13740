/*
 * Defines the global pointer, null until set, and builds the dialog from
 * DealSearchDialogs::sell().
 */
#include "deals/P_query_sell.h"
#include "deals/DealSearchDialogs.h"

TF_query_sell *F_query_sell = nullptr;

TF_query_sell::TF_query_sell(QWidget *owner) : SearchDialogBase(DealSearchDialogs::sell(), owner) {}
