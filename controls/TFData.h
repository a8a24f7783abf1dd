// Dialog asking for one date: a masked date field in the operator's date
// format and a calendar folded out beside a ">>" button.
#pragma once
#include <wx/calctrl.h>
#include <wx/datetime.h>
#include <wx/dialog.h>

class wxButton;
class wxCalendarEvent;
class wxStaticText;

namespace szk
{
class wxMaskedTextCtrl;

class TFData : public wxDialog
{
public:
    TFData(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
           long style = wxDEFAULT_DIALOG_STYLE);

    // The entered text; empty when nothing has been entered.
    wxString GetDate() const;
    void SetDate(const wxDateTime& date);
    void SetToday();

    enum
    {
        ID_CALENDAR_BUTTON = 1,
        ID_CALENDAR = 2
    };

protected:
    void OnCalendarButton(wxCommandEvent& event);
    void OnCalendarChanged(wxCalendarEvent& event);
    void OnCalendarDoubleClick(wxCalendarEvent& event);

    wxStaticText* label = nullptr;
    wxMaskedTextCtrl* dateField = nullptr;
    wxButton* calendarButton = nullptr;
    wxCalendarCtrl* calendar = nullptr;

private:
    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
