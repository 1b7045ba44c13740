#pragma once
#include "registers/SearchDialogBase.h"

// Narrows the viewing list (F_see_house) through its filter line.
class TF_query_see_house : public SearchDialogBase
{
    Q_OBJECT
public:
    explicit TF_query_see_house(QWidget *owner = nullptr);
};

extern TF_query_see_house *F_query_see_house;
