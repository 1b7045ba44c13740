#pragma once
#include "registers/RegisterListBase.h"

// Lists the houses offered for rent.
class TF_rent_house : public RegisterListBase
{
    Q_OBJECT
public:
    explicit TF_rent_house(QWidget *owner = nullptr);
};

extern TF_rent_house *F_rent_house;
