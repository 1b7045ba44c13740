#pragma once
#include "registers/EntryFormBase.h"

// The open mode an opener stores in the viewing entry form's Tag. It is also
// the purpose the form passes to the house and client pickers.
struct ViewingEntryMode
{
    enum : int {
        NewRentStandAlone = 1, // a new viewing of a house for rent (main window)
        NewRentIntoList = 2,   // a new one into the list of rent viewings
        EditRentListRow = 3,   // the current rent viewing of the list
        NewSaleStandAlone = 4, // the same three for houses for sale
        NewSaleIntoList = 5,
        EditSaleListRow = 6,
    };
};

// Records that a salesperson showed a house to a client; edits a viewing
// from the viewing list. A plain post: no flag of the house or client changes.
class TF_new_see_house : public EntryFormBase
{
    Q_OBJECT
public:
    explicit TF_new_see_house(QWidget *owner = nullptr);

protected:
    // The viewing date first, then the table's checks.
    void runChecks() override;
    // The kind of a new viewing follows the mode; an edit keeps it.
    void presetNewRow(Query *query) override;
};

extern TF_new_see_house *F_new_see_house;
