// Password re-entry: the logged-in operator proves to be present by typing
// the own password again before an operation on operators' accounts.
#pragma once
#include <wx/dialog.h>

class wxTextCtrl;

namespace szk
{
class TFHaslo : public wxDialog
{
public:
    TFHaslo(wxWindow* parent, wxWindowID id, const wxString& title = wxString(),
            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
            long style = wxDEFAULT_DIALOG_STYLE);

    // Modal; true when the engine accepted the typed password of the operator.
    static bool Confirm(long operatorId);

    void SetOperatorId(long id) { operatorId = id; }
    wxTextCtrl* GetPasswordField() const { return passwordField; }

private:
    void OnOk(wxCommandEvent& event);

    long operatorId = 0;
    wxTextCtrl* passwordField = nullptr;
};
} // namespace szk
