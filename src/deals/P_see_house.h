#pragma once
#include "deals/DealListBase.h"

// Lists the viewings of one kind (its Tag, a ViewingListKind) with their
// houses and clients.
class TF_see_house : public DealListBase
{
    Q_OBJECT
public:
    explicit TF_see_house(QWidget *owner = nullptr);
};

extern TF_see_house *F_see_house;
