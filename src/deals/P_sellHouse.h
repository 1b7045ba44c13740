#pragma once
#include "deals/DealListBase.h"

// Lists the sale deals with their houses and clients.
class TF_sellHouse : public DealListBase
{
    Q_OBJECT
public:
    explicit TF_sellHouse(QWidget *owner = nullptr);
};

extern TF_sellHouse *F_sellHouse;
