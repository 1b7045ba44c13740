#pragma once
#include "registers/RegisterListBase.h"

// Lists the clients who want to rent.
class TF_rent_client : public RegisterListBase
{
    Q_OBJECT
public:
    explicit TF_rent_client(QWidget *owner = nullptr);
};

extern TF_rent_client *F_rent_client;
