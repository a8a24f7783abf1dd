// Date of the next operation day for the day closing: only a date later than
// the booking date, confirmed by the operator.
#pragma once
#include "controls/TFData.h"

class wxInitDialogEvent;

namespace szk
{
class TFDataZamkniecia : public TFData
{
public:
    TFDataZamkniecia(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxDEFAULT_DIALOG_STYLE);

protected:
    void OnInit(wxInitDialogEvent& event);
    void OnConfirm(wxCommandEvent& event);
    void OnCalendarConfirm(wxCalendarEvent& event);
    // The entered date is later than the booking date (messages otherwise).
    bool CheckDate();

private:
    wxDECLARE_EVENT_TABLE();
};

// Shows the dialog; the confirmed date, or empty when cancelled.
wxString AskDayClosingDate(wxWindow* parent);
// Puts AskDayClosingDate into the day closing's date hook.
void RegisterDayClosingDateDialog();
} // namespace szk
