// Opener of the editing list of the groups below one group, called from the
// side tree with the group whose branch is shown.
#pragma once

class wxWindow;

namespace szk
{
void OpenGroupEditingList(wxWindow* parent, long groupId);
} // namespace szk
