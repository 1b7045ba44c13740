/*
 * Builds the renting-client list window from its shared register-list table.
 */
#include "registers/P_rent_client.h"
#include "registers/RegisterLists.h"

TF_rent_client *F_rent_client = nullptr;

TF_rent_client::TF_rent_client(QWidget *owner) : RegisterListBase(RegisterLists::rentClient(), owner) {}
