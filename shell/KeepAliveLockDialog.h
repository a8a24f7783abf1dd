// The access-lock window of the keep-alive: the operator gives the password
// again (checked by the engine) or ends the work.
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
    int GetFailedAttempts() const { return failedAttempts; }
    wxTextCtrl* GetPasswordField() const { return passwordField; }

private:
    void OnOk(wxCommandEvent& event);
    void OnEndWork(wxCommandEvent& event);
    void Finish(int code);

    int reason = 1;
    int failedAttempts = 0;
    wxDateTime* loginTime = nullptr;
    wxStaticText* reasonText = nullptr;
    wxTextCtrl* passwordField = nullptr;
};

// Largest number of wrong passwords ("BezpIloscBlednychLogowan"; 0: 3).
int KeepAliveLockDialogAttemptLimit();
} // namespace szk
