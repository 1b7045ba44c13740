#pragma once
#include "registers/SearchDialogBase.h"

// Narrows the list of houses for sale (F_sell_house) through its filter line.
class TF_query_sell_house : public SearchDialogBase
{
    Q_OBJECT
public:
    explicit TF_query_sell_house(QWidget *owner = nullptr);
};

extern TF_query_sell_house *F_query_sell_house;
