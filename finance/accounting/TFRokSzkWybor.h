// The choice of a school year of a settlement account's states, or of the
// current state ("Bieżący"), given back as the states' period key. No
// window opens it yet.
#pragma once
#include <wx/arrstr.h>
#include <wx/dialog.h>

class wxFlexGridSizer;
class wxRadioBox;

namespace szk
{
class TFRokSzkWybor : public wxDialog
{
public:
    TFRokSzkWybor(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    // "Bieżący" and one item per state of the account (in answer order);
    // only "Bieżący" when the read fails.
    void FillFromAccountStates(long holderId, const wxString& accountNumber);
    // "Bieżący" and the school years from the current one down to 2005/2006.
    void FillFixedYears();
    // "" for "Bieżący", "2005" or "2005_2"; call after a fill.
    wxString GetSelectedYearKey() const;

    wxRadioBox* GetChoice() const { return choice; }

private:
    void Fill(const wxArrayString& items);
    void OnOk(wxCommandEvent& event);

    wxFlexGridSizer* top = nullptr;
    wxRadioBox* choice = nullptr;
};
} // namespace szk
