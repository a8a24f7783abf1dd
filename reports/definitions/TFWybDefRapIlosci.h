// Chooser of a quantity-report definition: the definitions list with "Ok"
// and "Anuluj"; the definitions are also kept here.
#pragma once
#include <wx/dialog.h>

namespace szk
{
class TFDefRapIlosciLista;

class TFWybDefRapIlosci : public wxDialog
{
public:
    TFWybDefRapIlosci(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    // Shows the chooser modally; the chosen definition's id, 0 when none was
    // chosen or the list did not load.
    static long SelectDefinition(wxWindow* parent);

    bool LoadList();
    long GetSelectedId() const;
    TFDefRapIlosciLista* GetPanel() const { return panel; }

private:
    void OnOk(wxCommandEvent& event);

    TFDefRapIlosciLista* panel = nullptr;
};
} // namespace szk
