/*
 * Shows a date in a read-only combo box with its own popup; SetDateTime stores the value and
 * rewrites the text together, so the two agree.
 */
#include "controls/wxCustomDateTimePicker.h"
#include "controls/wxCustomDateTimePickerPopup.h"
#include <wx/intl.h>

namespace szk
{
wxString FormatPickerDateTime(const wxDateTime& value)
{
    if (!value.IsValid())
        return _("Invalid date and/or time");
    return value.Format();
}

wxCustomDateTimePicker::wxCustomDateTimePicker(wxWindow* parent, wxWindowID id, const wxDateTime& value)
    : wxComboCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxCB_READONLY,
                  wxDefaultValidator, wxASCII_STR(wxComboBoxNameStr)),
      value(value)
{
    // Must come before SetPopupControl.
    UseAltPopupWindow(true);
    SetPopupControl(new wxCustomDateTimePickerPopup);
    SetDateTime(this->value);
    // Sized once, for the initial text plus a space at either side; later dates do not widen it.
    const int width = GetTextExtent(" " + FormatPickerDateTime(this->value) + " ").GetWidth();
    SetClientSize(width, GetClientSize().GetHeight());
}

void wxCustomDateTimePicker::SetDateTime(const wxDateTime& dateTime)
{
    value = dateTime;
    SetValue(FormatPickerDateTime(value));
}
} // namespace szk
