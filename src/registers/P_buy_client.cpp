/*
 * Builds the buy-client list window from RegisterLists::buyClient() through RegisterListBase.
 */
#include "registers/P_buy_client.h"
#include "registers/RegisterLists.h"

TF_buy_client *F_buy_client = nullptr;

TF_buy_client::TF_buy_client(QWidget *owner) : RegisterListBase(RegisterLists::buyClient(), owner) {}
