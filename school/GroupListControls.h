// The controls both group list dialogs share: the list type ("Łącznie" or
// split by groups) and the date the list is valid for.
#pragma once

class wxRadioBox;
class wxSizer;
class wxWindow;

namespace szk
{
class SessionDatePicker;
wxRadioBox* CreateGroupListTypeBox(wxWindow* parent);
// A box with the caption and a date picker set to today.
wxSizer* CreateGroupListDateBox(wxWindow* parent, SessionDatePicker*& picker);
} // namespace szk
