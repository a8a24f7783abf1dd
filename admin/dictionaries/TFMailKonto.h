// One outgoing-mail account: the sender's address and name, the server,
// its port, security and log-in, the copies of every message and the
// signature. The stored password is never shown: a typed one replaces it,
// and it is typed again when the server, port, encryption or user change.
// A save refused because another workstation changed the account since it
// was read offers to read it again.
#pragma once
#include "controls/IDialog.h"

class wxStaticText;
class wxTextCtrl;

namespace szk
{
class TRichEditField;
class wxXmlComboBox;
class wxXmlMaskedTextCtrl;
class wxXmlTextCtrl;

class TFMailKonto : public IDialog
{
public:
    TFMailKonto(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    // Validates and writes the record; false leaves the dialog open.
    bool Save();

    // A new account is assigned to this operator in the same write.
    void SetAssignedOperator(long operatorId) { assignedOperator = operatorId; }
    // "Test": the engine tries the server with the entered settings.
    void Test();

    wxXmlTextCtrl* GetField(const wxString& name) const;
    wxXmlMaskedTextCtrl* GetPortField() const { return port; }
    wxXmlComboBox* GetSecurityChoice() const { return security; }
    wxTextCtrl* GetPasswordField() const { return password; }
    wxStaticText* GetPasswordState() const { return passwordState; }
    TRichEditField* GetSignature() const { return signature; }

protected:
    void BuildInsertCommand() override;
    void BuildUpdateCommand() override;
    wxString GetRecordAttributes() override;
    bool Validate() override;
    void BuildReadCommand(long id) override;
    bool AfterLoad() override;
    void InitControls() override;

private:
    wxString SignatureElement();
    // The server, port, encryption and user as shown.
    wxString LogInShown() const;

    long assignedOperator = 0;
    bool passwordStored = false;
    wxString counter;
    wxString logInRead;
    wxArrayString securityChoices;
    wxXmlMaskedTextCtrl* port = nullptr;
    wxXmlComboBox* security = nullptr;
    wxTextCtrl* password = nullptr;
    wxStaticText* passwordState = nullptr;
    TRichEditField* signature = nullptr;
};
} // namespace szk
