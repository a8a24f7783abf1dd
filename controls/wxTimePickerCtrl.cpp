/*
 * A masked entry fixed to hours, minutes and seconds; the base class does all the parsing,
 * formatting and checking of keys.
 */
#include "controls/wxTimePickerCtrl.h"

namespace szk
{
wxTimePickerCtrl::wxTimePickerCtrl(wxWindow* parent, wxWindowID id)
    : wxMaskedTextCtrl(parent, id, wxEmptyString, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0)
{
    SetMask("hh:nn:ss");
}

wxDateTime wxTimePickerCtrl::GetTime()
{
    return GetDateTimeValue();
}

void wxTimePickerCtrl::SetTime(const wxDateTime& time)
{
    SetDateTimeValue(time);
}
} // namespace szk
