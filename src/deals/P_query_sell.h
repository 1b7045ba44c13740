#pragma once
#include "registers/SearchDialogBase.h"

// Narrows the sale list (F_sellHouse) through its filter line.
class TF_query_sell : public SearchDialogBase
{
    Q_OBJECT
public:
    explicit TF_query_sell(QWidget *owner = nullptr);
};

extern TF_query_sell *F_query_sell;
