// The data groupings of one quantity-report definition: "Dodaj", "Edytuj"
// and "Usuń" on its list, each grouping edited in TFDefRapIlosciPoz.
#pragma once
#include "lists/ILista.h"

namespace szk
{
class TFDefRapIlosciGrupowanie : public ILista
{
public:
    TFDefRapIlosciGrupowanie(wxWindow* parent, wxWindowID id, const wxString& title,
                             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                             long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    // Reads the definition's name into the title and lists its groupings;
    // false when either fails (the engine's message has been shown).
    bool SetDefinition(long definitionId);
    long GetDefinitionId() const { return definitionId; }

    void Add() override;
    void Edit() override;
    void Delete() override;

protected:
    void BuildListCommand() override;
    void GetColumns() override;

private:
    long definitionId = 0;
};
} // namespace szk
