// One deposited document of a person: its type, the day it was taken in, the
// day it was given back and a description; kept as a link of kind 3 between
// the client and the document type.
#pragma once
#include "controls/IDialog.h"
#include <wx/arrstr.h>

namespace szk
{
class wxXmlComboBox;
class wxXmlDatePickerCtrl;
class wxXmlTextCtrl;

class TFDepozyt : public IDialog
{
public:
    TFDepozyt(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long style = wxDEFAULT_DIALOG_STYLE);

    // The person of a new deposit.
    void SetPersonId(long clientId) { personId = clientId; }
    long GetPersonId() const { return personId; }
    bool Validate() override;
    // Checks and writes the deposit; its id is then the record id.
    bool Save();

    wxXmlComboBox* typeChoice = nullptr;
    wxXmlDatePickerCtrl* takenPicker = nullptr;
    wxXmlDatePickerCtrl* returnedPicker = nullptr;
    wxXmlTextCtrl* descriptionField = nullptr;

protected:
    void BuildInsertCommand() override;
    void BuildUpdateCommand() override;
    void BuildReadCommand(long id) override;
    bool AfterLoad() override;
    void InitControls() override;

private:
    long personId = 0;
    // The deposit's change counter as read, sent with an edit.
    wxString counterRead;
    wxArrayString typeItems;
};
} // namespace szk
