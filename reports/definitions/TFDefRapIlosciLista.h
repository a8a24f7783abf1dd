// The list of quantity-report definitions inside their chooser: "Dodaj"
// asks a name and opens the new definition's groupings, "Edytuj" opens the
// selected one's, "Usuń" removes it, the extra tool renames it.
#pragma once
#include "lists/IPLista.h"

namespace szk
{
class TFDefRapIlosciLista : public IPLista
{
public:
    TFDefRapIlosciLista(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                        const wxString& name = "panel");

    void Add() override;
    void Edit() override;
    void Delete() override;
    void ExtraAction() override;

protected:
    void BuildListCommand() override;
    void GetColumns() override;
    void OnActivate() override {}

private:
    // Opens the groupings of the definition; true when they ended saved.
    bool OpenGroupings(long definitionId);
};
} // namespace szk
