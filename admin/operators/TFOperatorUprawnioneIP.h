// One IP address an operator may log in from, with its period of validity
// and a description.
#pragma once
#include "controls/IDialog.h"

namespace szk
{
class wxMaskedTextCtrl;
class wxXmlDatePickerCtrl;
class wxXmlTextCtrl;

class TFOperatorUprawnioneIP : public IDialog
{
public:
    TFOperatorUprawnioneIP(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                           long style = wxDEFAULT_DIALOG_STYLE);

    void SetOperatorId(long id) { operatorId = id; }
    // Ends a modal run; otherwise only keeps the code.
    void EndModal(int code) override;
    long GetOperatorId() const { return operatorId; }

    wxMaskedTextCtrl* address = nullptr;
    wxXmlDatePickerCtrl* activeFrom = nullptr;
    wxXmlDatePickerCtrl* activeTo = nullptr;
    wxXmlTextCtrl* description = nullptr;

protected:
    void BuildInsertCommand() override;
    void BuildUpdateCommand() override;
    wxString GetRecordAttributes() override;
    bool Validate() override;
    void BuildReadCommand(long id) override;
    bool AfterLoad() override;
    void InitControls() override;

private:
    long operatorId = 0;
    // The address's change counter as read, sent with an edit.
    wxString counterRead;
};
} // namespace szk
