// Opener of the school calendar of a direction or group, for the group data
// dialog and the other windows that edit groups.
#pragma once

class wxWindow;

namespace szk
{
// Shows the calendar of the group (its own or the one it inherits) and
// saves the group's own dates on OK; a group not saved yet (0) has none.
void OpenSchoolCalendar(wxWindow* parent, long groupId);
} // namespace szk
