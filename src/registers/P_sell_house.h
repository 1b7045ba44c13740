#pragma once
#include "registers/RegisterListBase.h"

// Lists the houses offered for sale.
class TF_sell_house : public RegisterListBase
{
    Q_OBJECT
public:
    explicit TF_sell_house(QWidget *owner = nullptr);
};

extern TF_sell_house *F_sell_house;
