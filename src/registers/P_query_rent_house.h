#pragma once
#include "registers/SearchDialogBase.h"

// Narrows the list of houses for rent (F_rent_house) through its filter line.
class TF_query_rent_house : public SearchDialogBase
{
    Q_OBJECT
public:
    explicit TF_query_rent_house(QWidget *owner = nullptr);
};

extern TF_query_rent_house *F_query_rent_house;
