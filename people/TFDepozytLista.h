// The documents a person deposited: added, changed, removed and given back
// under the operator's rights; every acceptance and every return prints its
// receipt.
#pragma once
#include "lists/ILista.h"

namespace szk
{
class TFDepozytLista : public ILista
{
public:
    TFDepozytLista(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    // Keeps the person and loads the list; false when the load failed.
    bool SetPerson(long clientId);
    // Tool 1749: the selected document goes back to the person.
    void ReleaseDocument();

protected:
    void BuildListCommand() override;
    void GetColumns() override;
    void Add() override;
    void Edit() override;
    void Delete() override;
    void BuildPrintCommand() override;
    bool CheckSelection() override;

private:
    long personId = 0;
    bool selectedReleased = false;
};
} // namespace szk
