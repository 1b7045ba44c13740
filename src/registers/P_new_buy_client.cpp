/*
 * Defines the buying-client entry form, built and run by EntryFormBase from
 * ClientEntryForms::buying().
 */
#include "registers/P_new_buy_client.h"
#include "registers/ClientEntryForms.h"

TF_new_buy_client *F_new_buy_client = nullptr;

TF_new_buy_client::TF_new_buy_client(QWidget *owner) : EntryFormBase(ClientEntryForms::buying(), owner) {}
