// Dialog asking for a date range; each end may be left empty.
#pragma once
#include <wx/dialog.h>

namespace szk
{
class wxMaskedTextCtrl;

class TFDaty : public wxDialog
{
public:
    // Default dialog style whatever style is given; the title is "Zakres dat".
    TFDaty(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& caption = wxEmptyString,
           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
           long style = wxDEFAULT_DIALOG_STYLE);

    // The entered texts in the operator's date format, empty when not entered.
    wxString GetStartDate() const;
    wxString GetEndDate() const;

protected:
    void OnOk(wxCommandEvent& event);

    wxMaskedTextCtrl* startField = nullptr;
    wxMaskedTextCtrl* endField = nullptr;

private:
    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
