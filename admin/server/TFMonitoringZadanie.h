// One monitored task's definition: symbol, name, longest idle time and the
// time by which the task must have finished.
#pragma once
#include "controls/IDialog.h"

namespace szk
{
class wxMaskedTextCtrl;
class wxXmlMaskedTextCtrl;
class wxXmlTextCtrl;
class TPMailKontoWybor;
class TPTabMailAdresaci;

class TFMonitoringZadanie : public IDialog
{
public:
    explicit TFMonitoringZadanie(wxWindow* parent, wxWindowID id = wxID_ANY,
                                 const wxString& title = wxEmptyString);

    wxXmlTextCtrl* GetSymbol() const { return symbol; }
    wxXmlTextCtrl* GetTaskName() const { return name; }
    wxMaskedTextCtrl* GetIdleTime() const { return idle; }
    wxXmlMaskedTextCtrl* GetCheckTime() const { return checkTime; }
    TPTabMailAdresaci* GetRecipients() const { return recipients; }
    TPMailKontoWybor* GetAccount() const { return account; }

protected:
    void BuildReadCommand(long id) override;
    bool AfterLoad() override;
    bool Validate() override;
    wxString GetRecordAttributes() override;
    void BuildInsertCommand() override;
    void BuildUpdateCommand() override;

private:
    wxXmlTextCtrl* symbol;
    wxXmlTextCtrl* name;
    wxMaskedTextCtrl* idle;
    wxXmlMaskedTextCtrl* checkTime;
    TPTabMailAdresaci* recipients;
    TPMailKontoWybor* account;
    // The definition's change counter as read, sent with the edit.
    wxString counterRead;
};
} // namespace szk
