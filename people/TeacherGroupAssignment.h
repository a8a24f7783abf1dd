// A teacher not on any group the operator serves, added to one of the
// operator's groups chosen in the group picker.
#pragma once

class wxWindow;

namespace szk
{
// The teacher's client id after the group was added; 0 when cancelled,
// refused or failed.
long AssignTeacherToOwnGroup(wxWindow* parent, long personId);
} // namespace szk
