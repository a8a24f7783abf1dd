// The record of one account of the chart of accounts: number, description,
// kind, synthetic flag and the accounting schemes of payments into and out
// of it. The status is shown, never changed here.
#pragma once
#include <wx/dialog.h>

class wxCheckBox;
class wxChoice;
class wxNotebook;
class wxTextCtrl;

namespace szk
{
class wxXmlCheckBox;
class wxXmlMaskedTextCtrl;
class wxXmlTextCtrl;

class TFKonto : public wxDialog
{
public:
    enum
    {
        PayInSchemeButtonId = 101,
        PayInClearButtonId = 102,
        PayOutSchemeButtonId = 103,
        PayOutClearButtonId = 104,
    };

    explicit TFKonto(wxWindow* parent);

    // The account and the names of its schemes; false (after the engine's
    // message) when one could not be read.
    bool LoadAccount(long accountId);
    // Sends the account; ends the dialog with OK when the engine took it (a
    // new account then has its id).
    void SaveAccount();
    // The command SaveAccount sends.
    wxString SaveCommand() const;

    long GetAccountId() const { return accountId; }
    long GetPayInScheme() const { return payInScheme; }
    long GetPayOutScheme() const { return payOutScheme; }
    wxXmlMaskedTextCtrl* GetNumber() const { return number; }
    wxXmlTextCtrl* GetDescription() const { return description; }
    wxChoice* GetKind() const { return kind; }
    wxXmlCheckBox* GetSynthetic() const { return synthetic; }
    wxCheckBox* GetInactive() const { return inactive; }
    wxTextCtrl* GetPayInName() const { return payInName; }
    wxTextCtrl* GetPayOutName() const { return payOutName; }

private:
    bool Validate() override;
    // The scheme's name into the field; false after the engine's message.
    bool LoadSchemeName(long scheme, wxTextCtrl* field);
    // An active scheme chosen from the list: its id and name; false when
    // nothing was chosen.
    bool ChooseScheme(long& scheme, wxString& name);
    void OnChooseScheme(long& scheme, wxTextCtrl* field);

    long accountId = 0;
    // The change counter read with the account, sent back with its edit.
    wxString changeCounter;
    long payInScheme = 0;
    long payOutScheme = 0;
    wxNotebook* notebook;
    wxXmlMaskedTextCtrl* number;
    wxCheckBox* inactive;
    wxXmlTextCtrl* description;
    wxChoice* kind;
    wxXmlCheckBox* synthetic;
    wxTextCtrl* payInName;
    wxTextCtrl* payOutName;
};
} // namespace szk
