// Read-only combo control holding a date and time, chosen in a popup with a
// calendar and a time entry.
#pragma once
#include <wx/combo.h>
#include <wx/datetime.h>

namespace szk
{
// The toolkit's default date-time format, or the translation of
// "Invalid date and/or time" for an invalid value.
wxString FormatPickerDateTime(const wxDateTime& value);

class wxCustomDateTimePicker : public wxComboCtrl
{
public:
    wxCustomDateTimePicker(wxWindow* parent, wxWindowID id, const wxDateTime& value);

    void SetDateTime(const wxDateTime& dateTime);
    wxDateTime GetDateTime() const { return value; }

private:
    wxDateTime value;
};
} // namespace szk
