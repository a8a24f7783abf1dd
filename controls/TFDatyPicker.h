// Dialog asking for a date range with two drop-down date pickers.
#pragma once
#include <wx/datetime.h>
#include <wx/dialog.h>

namespace szk
{
class SessionDatePicker;
class TFDatyPicker : public wxDialog
{
public:
    // Always a caption, system menu and close box; the title is "Zakres dat".
    TFDatyPicker(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxDEFAULT_DIALOG_STYLE);

    // A text that is no date (either format) leaves the picker as it is.
    void SetStartDateText(const wxString& text);
    void SetEndDateText(const wxString& text);
    // An invalid date leaves the picker as it is.
    void SetStartDate(const wxDateTime& date);
    void SetEndDate(const wxDateTime& date);
    // The dates in the operator's date format.
    wxString GetStartDate() const;
    wxString GetEndDate() const;

protected:
    void OnOk(wxCommandEvent& event);
    // The start date is not later than the end date (message otherwise).
    bool CheckRange();

    SessionDatePicker* startPicker = nullptr;
    SessionDatePicker* endPicker = nullptr;

private:
    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
