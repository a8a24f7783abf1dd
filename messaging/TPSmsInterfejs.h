// The SMS gateways on the first page of the SMS settings: "Dodaj",
// "Edytuj", "Usuń".
#pragma once
#include "lists/IPLista.h"

namespace szk
{
class TPSmsInterfejs : public IPLista
{
public:
    TPSmsInterfejs(wxWindow* parent, wxWindowID id = wxID_ANY);

protected:
    void BuildListCommand() override;
    void GetColumns() override;
    void Add() override;
    void Edit() override;
    void Delete() override;
};
} // namespace szk
