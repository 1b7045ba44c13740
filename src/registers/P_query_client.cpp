/*
 * Creates the client search dialog, which narrows the renting or buying client list depending on
 * its Tag.
 */
#include "registers/P_query_client.h"
#include "registers/SearchDialogs.h"

TF_query_client *F_query_client = nullptr;

TF_query_client::TF_query_client(QWidget *owner) : SearchDialogBase(SearchDialogs::client(), owner) {}

Query *TF_query_client::targetQuery() const
{
    return Tag == ClientKind::Renting || Tag == ClientKind::Buying ? listQuery() : nullptr;
}
