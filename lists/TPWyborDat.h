// Date-range panel ("Zakres dat", "Od" and "Do"); the owner validates the
// range and reads both dates as texts in the operator's date format.
#pragma once
#include <wx/datetime.h>
#include <wx/panel.h>

namespace szk
{
class SessionDatePicker;
class TPWyborDat : public wxPanel
{
public:
    TPWyborDat(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = 0);

    // False (after a message) when the end is earlier than the start.
    bool ValidateDateRange();
    wxString GetDateFrom() const;
    wxString GetDateTo() const;
    void SetDateFrom(const wxDateTime& date);
    void SetDateTo(const wxDateTime& date);

private:
    SessionDatePicker* from;
    SessionDatePicker* to;
};
} // namespace szk
