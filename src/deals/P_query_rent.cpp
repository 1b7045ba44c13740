/*
 * Defines the global pointer, null until set, and builds the dialog from
 * DealSearchDialogs::rent().
 */
#include "deals/P_query_rent.h"
#include "deals/DealSearchDialogs.h"

TF_query_rent *F_query_rent = nullptr;

TF_query_rent::TF_query_rent(QWidget *owner) : SearchDialogBase(DealSearchDialogs::rent(), owner) {}
