#pragma once
#include "registers/RegisterListBase.h"

// Lists the clients who want to buy.
class TF_buy_client : public RegisterListBase
{
    Q_OBJECT
public:
    explicit TF_buy_client(QWidget *owner = nullptr);
};

extern TF_buy_client *F_buy_client;
