#pragma once
// The rental and sale deal entry forms: one table for the twins, and storing
// through the deal-closed transaction.
#include "registers/EntryFormBase.h"

// The open mode an opener stores in a deal entry form's Tag.
struct DealEntryMode
{
    enum : int {
        NewStandAlone = 1, // a new deal in the form's own query (main window)
        NewIntoList = 2,   // a new deal in the deal list's query
        EditListRow = 3,   // the deal list's current row; its house and client stay
    };
};

namespace DealEntryForms {
const EntryFormSpec &rental();
const EntryFormSpec &sale();
} // namespace DealEntryForms

class DealEntryForm : public EntryFormBase
{
    Q_OBJECT
public:
    DealEntryForm(const EntryFormSpec &spec, QWidget *owner);

protected:
    // After the table's checks, a rental ends no earlier than it starts.
    void runChecks() override;
    // The deal and the closed-deal flags of its house and client, together.
    bool storeRow(Query *query) override;
};
