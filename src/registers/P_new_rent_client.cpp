/*
 * Defines the renting-client entry form, built and run by EntryFormBase from
 * ClientEntryForms::renting().
 */
#include "registers/P_new_rent_client.h"
#include "registers/ClientEntryForms.h"

TF_new_rent_client *F_new_rent_client = nullptr;

TF_new_rent_client::TF_new_rent_client(QWidget *owner) : EntryFormBase(ClientEntryForms::renting(), owner) {}
