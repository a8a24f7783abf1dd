// First start on a database that does not exist yet: the user name and the
// password (typed twice) of its first administrator.
#pragma once
#include <wx/dialog.h>

class wxStaticText;
class wxTextCtrl;

namespace szk
{
class TFFirstAdmin : public wxDialog
{
public:
    TFFirstAdmin(wxWindow* parent, wxWindowID id, const wxString& title = wxString(),
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxDEFAULT_DIALOG_STYLE);

    void SetDatabase(const wxString& description);
    void SetUserName(const wxString& name);
    wxString GetUserName() const;
    wxString GetPassword() const;

    // Empty when the entries may be accepted, else the reason.
    static wxString CheckEntries(const wxString& name, const wxString& password, const wxString& repeated);

    wxTextCtrl* GetUserField() const { return userField; }
    wxTextCtrl* GetPasswordField() const { return passwordField; }
    wxTextCtrl* GetRepeatField() const { return repeatField; }

private:
    void OnOk(wxCommandEvent& event);

    wxStaticText* info = nullptr;
    wxTextCtrl* userField = nullptr;
    wxTextCtrl* passwordField = nullptr;
    wxTextCtrl* repeatField = nullptr;
};
} // namespace szk
