#pragma once
#include "registers/EntryFormBase.h"

// Registers, edits and shows a client who wants to buy.
class TF_new_buy_client : public EntryFormBase
{
    Q_OBJECT
public:
    explicit TF_new_buy_client(QWidget *owner = nullptr);
};

extern TF_new_buy_client *F_new_buy_client;
