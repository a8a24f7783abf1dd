// The access-lock window of the keep-alive: the operator gives the password
// again or ends the work. The engine checks the password and ends the
// session past the allowed number of wrong ones.
#pragma once
#include <wx/datetime.h>
#include <wx/dialog.h>

class wxStaticText;
class wxTextCtrl;

namespace szk
{
class KeepAliveLockDialog : public wxDialog
{
public:
    KeepAliveLockDialog(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxString(),
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        long style = wxDEFAULT_DIALOG_STYLE);

    // 1 idle time, 2 session length.
    void SetReason(int reason);
    // Set to now after a session-length unlock; may be null.
    void SetLoginTime(wxDateTime* time) { loginTime = time; }

    // One password attempt: true (dialog ended with OK) when the engine accepts it.
    bool TryPassword(const wxString& password);
    int GetAttempts() const { return attempts; }
    wxTextCtrl* GetPasswordField() const { return passwordField; }

private:
    void OnOk(wxCommandEvent& event);
    void Finish(int code);

    int reason = 1;
    int attempts = 0;
    wxDateTime* loginTime = nullptr;
    wxStaticText* reasonText = nullptr;
    wxTextCtrl* passwordField = nullptr;
};
} // namespace szk
