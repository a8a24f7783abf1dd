// Masked entry of a time of day ("hh:nn:ss").
#pragma once
#include "controls/wxMaskedTextCtrl.h"
#include <wx/datetime.h>

namespace szk
{
class wxTimePickerCtrl : public wxMaskedTextCtrl
{
public:
    wxTimePickerCtrl(wxWindow* parent, wxWindowID id);

    // Today at the entered time; invalid when nothing is entered or the
    // entry is not a valid time.
    wxDateTime GetTime();
    // The hour, minute and second of the value, two digits each.
    void SetTime(const wxDateTime& time);
};
} // namespace szk
