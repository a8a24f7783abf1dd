// Password change: the new password typed twice.
#pragma once
#include <wx/dialog.h>

class wxTextCtrl;

namespace szk
{
class TFZmianaHasla : public wxDialog
{
public:
    TFZmianaHasla(wxWindow* parent, wxWindowID id, const wxString& title = wxString(),
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxDEFAULT_DIALOG_STYLE);

    void SetOperator(long id) { operatorId = id; }
    long GetOperator() const { return operatorId; }
    wxString GetNewPassword() const;

    wxTextCtrl* GetPasswordField() const { return passwordField; }
    wxTextCtrl* GetRepeatField() const { return repeatField; }

private:
    void OnOk(wxCommandEvent& event);

    long operatorId = 0;
    wxTextCtrl* passwordField = nullptr;
    wxTextCtrl* repeatField = nullptr;
};
} // namespace szk
