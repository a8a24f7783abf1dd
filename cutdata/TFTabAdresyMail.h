// "Adresy e-mail": the machine-data module's outgoing addresses (group
// MAIL), added, changed and deleted through "Wyjściowy adres e-mail".
#pragma once
#include "lists/ILista.h"

namespace szk
{
class TFTabAdresyMail : public ILista
{
public:
    explicit TFTabAdresyMail(wxWindow* parent, wxWindowID id = wxID_ANY);

    bool LoadList() { return Requery(); }

protected:
    void BuildListCommand() override;
    void GetColumns() override;
    void Add() override;
    void Edit() override;
    void Delete() override;
    bool CheckSelection() override;
};

void ShowCutDataMailAddresses(wxWindow* parent);
} // namespace szk
