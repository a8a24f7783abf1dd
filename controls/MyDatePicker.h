// Date picker that starts without a date and reads and writes its date as
// text in the operator's date format.
#pragma once
#include "controls/SessionDatePicker.h"

namespace szk
{
class MyDatePicker : public SessionDatePicker
{
public:
    // Created always without a date, with the default validator and the
    // name "datectrl"; the date, validator and name given are not used.
    MyDatePicker(wxWindow* parent, wxWindowID id, const wxDateTime& date = wxDefaultDateTime,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxDP_DEFAULT | wxDP_SHOWCENTURY,
                 const wxValidator& validator = wxDefaultValidator, const wxString& name = "datectrl");

    // The text read in the session date format; a text that is no date
    // clears a picker that allows no date (others keep their date).
    void SetValueText(const wxString& text);
    // "" without a date, otherwise the date in the session date format.
    wxString GetValueText() const;
    wxDateTime GetDateTime() const { return GetValue(); }
};
} // namespace szk
