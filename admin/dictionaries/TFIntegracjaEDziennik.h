// Settings of the outside electronic register's web service: its address,
// the user name, a new password (the stored one is never shown) and the
// check of grades when a register list is deleted.
#pragma once
#include "controls/IDialog.h"

class wxCheckBox;
class wxStaticText;
class wxTextCtrl;

namespace szk
{
class TFIntegracjaEDziennik : public IDialog
{
public:
    TFIntegracjaEDziennik(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                          long style = wxDEFAULT_DIALOG_STYLE);

    // Validates and writes the record; false leaves the dialog open.
    bool Save();

    // Fills the controls from the database; false (its error shown) when the
    // read failed.
    bool LoadSettings();

    wxTextCtrl* GetAddressField() const { return address; }
    wxTextCtrl* GetUserField() const { return user; }
    wxTextCtrl* GetPasswordField() const { return password; }
    wxStaticText* GetPasswordState() const { return passwordState; }
    wxCheckBox* GetGradeCheck() const { return gradeCheck; }

protected:
    void BuildInsertCommand() override;
    bool Validate() override;

private:
    wxTextCtrl* address = nullptr;
    wxTextCtrl* user = nullptr;
    wxTextCtrl* password = nullptr;
    wxStaticText* passwordState = nullptr;
    wxCheckBox* gradeCheck = nullptr;
    // The stored password goes with the address and user it was read with.
    bool passwordStored = false;
    wxString addressRead, userRead;
    // The settings' change counter as read, sent with the save.
    wxString counterRead;
};
} // namespace szk
