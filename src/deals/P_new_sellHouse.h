#pragma once
#include "deals/DealEntryForms.h"

// Registers a sale deal and edits one from the sale list.
class TF_new_sellHouse : public DealEntryForm
{
    Q_OBJECT
public:
    explicit TF_new_sellHouse(QWidget *owner = nullptr);
};

extern TF_new_sellHouse *F_new_sellHouse;
