/*
 * Adapts the session date picker to text: SetValueText parses into the control and GetValueText
 * formats what it holds.
 */
#include "controls/MyDatePicker.h"

#include "core/DateFormat.h"

namespace szk
{
MyDatePicker::MyDatePicker(wxWindow* parent, wxWindowID id, const wxDateTime&, const wxPoint& pos,
                           const wxSize& size, long style, const wxValidator&, const wxString&)
    : SessionDatePicker(parent, id, wxInvalidDateTime, pos, size, style, wxDefaultValidator, "datectrl")
{
    // The generic picker starts on today even without a date given.
    if (HasFlag(wxDP_ALLOWNONE))
        SetValue(wxInvalidDateTime);
}

void MyDatePicker::SetValueText(const wxString& text)
{
    wxDateTime date;
    // Reset so that a failed parse counts as no date, whatever was left in the variable.
    if (!ParseSessionDate(date, text))
        date = wxInvalidDateTime;
    // Without wxDP_ALLOWNONE an invalid date is not passed on.
    if (date.IsValid() || HasFlag(wxDP_ALLOWNONE))
        SetValue(date);
}

wxString MyDatePicker::GetValueText() const
{
    const wxDateTime date = GetValue();
    return date.IsValid() ? FormatDate(date) : wxString();
}
} // namespace szk
