#pragma once
#include "registers/PickerBase.h"

class QComboBox;

// Chooses the house of a viewing or deal: the open houses for rent or for sale.
class TF_house_select : public PickerBase
{
    Q_OBJECT
public:
    explicit TF_house_select(QWidget *owner = nullptr);

    // The chosen house's columns and the display edits of the opener that show them.
    static std::span<const PickerDisplay> displays();

    QComboBox *ComboBox1; // address
};

extern TF_house_select *F_house_select;
