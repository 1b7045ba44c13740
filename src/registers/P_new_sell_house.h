#pragma once
#include "registers/EntryFormBase.h"

// Registers, edits and shows a house offered for sale.
class TF_new_sell_house : public EntryFormBase
{
    Q_OBJECT
public:
    explicit TF_new_sell_house(QWidget *owner = nullptr);
};

extern TF_new_sell_house *F_new_sell_house;
