#pragma once
#include "registers/EntryFormBase.h"

// Registers, edits and shows a house offered for rent.
class TF_new_rent_house : public EntryFormBase
{
    Q_OBJECT
public:
    explicit TF_new_rent_house(QWidget *owner = nullptr);
};

extern TF_new_rent_house *F_new_rent_house;
