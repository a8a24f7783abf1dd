// The SMS gateways assigned to groups: "Dodaj", "Usuń".
#pragma once
#include "lists/IPLista.h"

namespace szk
{
class TPSmsIntfGrupy : public IPLista
{
public:
    TPSmsIntfGrupy(wxWindow* parent, wxWindowID id = wxID_ANY);

protected:
    void BuildListCommand() override;
    void GetColumns() override;
    void Add() override;
    void Delete() override;
};
} // namespace szk
