// The mail accounts on the first page of the e-mail settings; an account
// still assigned to a group or an operator is not deleted.
#pragma once
#include "lists/IPLista.h"

namespace szk
{
class TFMailUst;

class TPMailKonto : public IPLista
{
public:
    TPMailKonto(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                const wxString& name = "panel");

    // The settings window whose assignment pages follow an edited account.
    void SetOwnerWindow(TFMailUst* owner) { this->owner = owner; }

protected:
    void BuildListCommand() override;
    void GetColumns() override;
    void Add() override;
    void Edit() override;
    void Delete() override;

private:
    TFMailUst* owner = nullptr;
};
} // namespace szk
