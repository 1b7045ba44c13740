#pragma once
#include "registers/EntryFormBase.h"

// Registers, edits and shows a client who wants to rent.
class TF_new_rent_client : public EntryFormBase
{
    Q_OBJECT
public:
    explicit TF_new_rent_client(QWidget *owner = nullptr);
};

extern TF_new_rent_client *F_new_rent_client;
