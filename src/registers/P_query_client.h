#pragma once
#include "registers/SearchDialogBase.h"

// Which client list a window works on, where it is told as a number: the
// client search dialog's Tag, the ranking's mode.
struct ClientKind
{
    enum : int {
        Renting = 1, // crentbuy "求租"
        Buying = 2,  // crentbuy "求购"
    };
};

// Narrows a client list (F_rent_client or F_buy_client) through its filter
// line; its Tag says which kind of client the list holds.
class TF_query_client : public SearchDialogBase
{
    Q_OBJECT
public:
    explicit TF_query_client(QWidget *owner = nullptr);

protected:
    // Opened with any other Tag, the search changes no list.
    Query *targetQuery() const override;
};

extern TF_query_client *F_query_client;
