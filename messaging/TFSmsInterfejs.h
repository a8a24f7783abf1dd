// One SMS gateway: its description, sender name, log-in at the provider,
// the address its form is posted to with the names of the form's fields,
// and the sending through the application. The stored password is never
// shown: a typed one replaces it; the file of the certificates it is trusted
// by is its own. "Testuj" tries the typed values and, like the save, tells
// when no send goes through the gateway (not assigned).
#pragma once
#include <map>
#include <wx/dialog.h>

class wxCheckBox;
class wxStaticText;
class wxTextCtrl;

namespace szk
{
class TFSmsInterfejs : public wxDialog
{
public:
    explicit TFSmsInterfejs(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                            long style = wxDEFAULT_DIALOG_STYLE);

    // False when the gateway cannot be read: the dialog is not shown then.
    bool Load(long id);
    bool Validate() override;
    // Writes the gateway; false leaves the dialog open.
    bool Save();
    void Test();
    static wxString NotAssignedText();

    wxTextCtrl* GetField(const wxString& name) const { return fields.at(name); }
    wxCheckBox* GetApplication() const { return application; }

    enum
    {
        ID_TEST = 1,
    };

private:
    wxString Attributes() const;

    long gatewayId = 0;
    wxString counter;
    bool passwordStored = false;
    bool assigned = false;
    std::map<wxString, wxTextCtrl*> fields;
    wxCheckBox* application;
    wxStaticText* passwordState;
};
} // namespace szk
