// Password change: the new password typed twice, checked by the system's
// password rules and, when asked, refused when it is the current one.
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
    // The new password may not be the operator's current one.
    void ForbidCurrentPassword(long id);
    // The password accepted by the last "OK".
    wxString GetNewPassword() const { return newPassword; }

    // False (after its message) when the engine says the password is the
    // current one or cannot say.
    bool IsNotCurrentPassword(const wxString& password);

    wxTextCtrl* GetPasswordField() const { return passwordField; }
    wxTextCtrl* GetRepeatField() const { return repeatField; }

private:
    void OnOk(wxCommandEvent& event);

    wxString newPassword;
    bool forbidCurrent = false;
    long operatorId = 0;
    wxTextCtrl* passwordField = nullptr;
    wxTextCtrl* repeatField = nullptr;
};
} // namespace szk
