// The bring-a-friend participant's statement for the cash reward: the tax
// office, NIP, amount, bank account and consent; the engine keeps it and
// lays it out for printing.
#pragma once
#include "controls/IDialog.h"

class wxComboBox;

namespace szk
{
class wxMoneyCtrl;
class wxXmlBoolComboBox;
class wxXmlMaskedTextCtrl;
class wxXmlTextCtrl;

class TFPromZnajomiOswiadczenie : public IDialog
{
public:
    TFPromZnajomiOswiadczenie(wxWindow* parent, wxWindowID id = wxID_ANY,
                              const wxString& title = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                              const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);

    bool SetPerson(long clientId);
    bool Validate() override;
    // "Ok": checked, sent as a write; true when the dialog may end.
    bool Save();

    wxXmlTextCtrl* officeField = nullptr;
    wxXmlMaskedTextCtrl* nipField = nullptr;
    wxMoneyCtrl* amountField = nullptr;
    wxXmlMaskedTextCtrl* accountField = nullptr;
    wxXmlBoolComboBox* consentChoice = nullptr;

protected:
    void BuildInsertCommand() override;

private:
    long clientId = 0;
};
} // namespace szk
