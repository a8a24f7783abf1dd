// The text filter over a list: a criterion (a field) chosen in a combo and a
// value typed, that the field's text starts with.
#pragma once
#include <functional>
#include <wx/string.h>

class wxControlWithItems;
class wxTextCtrl;
class wxWindow;

namespace szk
{
// The row filter "<field>:<value>*" of the chosen criterion (fieldAt gives
// the field of a criterion's place) and the typed value; empty, after the
// refusal with the control to fill focused, when either is missing.
wxString ChosenTextFilter(wxWindow* parent, wxControlWithItems* criterion, wxTextCtrl* value,
                          const std::function<wxString(int at)>& fieldAt);
} // namespace szk
