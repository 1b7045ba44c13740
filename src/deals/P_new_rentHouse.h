#pragma once
#include "deals/DealEntryForms.h"

// Registers a rental deal and edits one from the rental list.
class TF_new_rentHouse : public DealEntryForm
{
    Q_OBJECT
public:
    explicit TF_new_rentHouse(QWidget *owner = nullptr);
};

extern TF_new_rentHouse *F_new_rentHouse;
