// The controls both group list dialogs share: the list type ("Łącznie" or
// split by groups) and the date the list is valid for.
#pragma once

class wxDatePickerCtrl;
class wxRadioBox;
class wxSizer;
class wxWindow;

namespace szk
{
wxRadioBox* CreateGroupListTypeBox(wxWindow* parent);
// A box with the caption and a date picker set to today.
wxSizer* CreateGroupListDateBox(wxWindow* parent, wxDatePickerCtrl*& picker);
} // namespace szk
