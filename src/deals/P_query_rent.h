#pragma once
#include "registers/SearchDialogBase.h"

// Narrows the rental list (F_rentHouse) through its filter line.
class TF_query_rent : public SearchDialogBase
{
    Q_OBJECT
public:
    explicit TF_query_rent(QWidget *owner = nullptr);
};

extern TF_query_rent *F_query_rent;
