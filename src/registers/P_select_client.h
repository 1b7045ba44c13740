#pragma once
#include "registers/PickerBase.h"

// Chooses the client of a viewing or deal: the open clients renting or buying.
class TF_select_client : public PickerBase
{
    Q_OBJECT
public:
    explicit TF_select_client(QWidget *owner = nullptr);

    // The chosen client's columns and the display edits of the opener that show them.
    static std::span<const PickerDisplay> displays();

    QLineEdit *Edit1; // name
    QLineEdit *Edit2; // telephone
};

extern TF_select_client *F_select_client;
