#pragma once
#include "deals/DealListBase.h"

// Lists the rental deals with their houses and clients.
class TF_rentHouse : public DealListBase
{
    Q_OBJECT
public:
    explicit TF_rentHouse(QWidget *owner = nullptr);
};

extern TF_rentHouse *F_rentHouse;
