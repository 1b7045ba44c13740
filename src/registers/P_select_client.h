#pragma once
#include "registers/PickerBase.h"

// Chooses the client of a viewing or deal: the open clients renting or buying.
class TF_select_client : public PickerBase
{
    Q_OBJECT
public:
    explicit TF_select_client(QWidget *owner = nullptr);

    QLineEdit *Edit1; // name
    QLineEdit *Edit2; // telephone
};

extern TF_select_client *F_select_client;
