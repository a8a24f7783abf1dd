// One historical record of a person's data: a past version of the chain
// added or corrected with its date of validity.
#pragma once
#include "controls/TUnsavedInputGuard.h"

#include <wx/dialog.h>

namespace szk
{
class SessionDatePicker;
class TFOsoba;

class TFDaneHist : public wxDialog
{
public:
    TFDaneHist(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = wxDEFAULT_DIALOG_STYLE);

    // Shown with what was loaded as its unchanged input: Cancel asks before
    // it drops anything typed since.
    int ShowModal() override;

    // An existing historical record, for correction.
    bool LoadRecord(long personId);
    // A new historical record of the chain, starting from a copy of its current data.
    bool InitNew(long chainId);

    TFOsoba* GetPersonPanel() const { return personPanel; }
    SessionDatePicker* GetDateField() const { return dateField; }
    // The command OK sends.
    wxString BuildSaveCommand() const;

private:
    void OnOk(wxCommandEvent& event);

    SessionDatePicker* dateField = nullptr;
    TFOsoba* personPanel = nullptr;
    long recordId = 0;
    long chainId = 0;
    TUnsavedInputGuard unsavedInput{this};
};
} // namespace szk
