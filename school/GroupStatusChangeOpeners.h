// Openers of the bulk status change of a group, called from the side tree.
#pragma once

class wxWindow;

namespace szk
{
// The group's active pupils (TFGrupaZmStatus), shown modally; true when a
// run changed their statuses.
bool ShowGroupStatusChange(wxWindow* parent, long groupId);
// The group's kindergarten wards (TFPGrupaZmStatus), shown modally; true
// when a run changed their statuses.
bool ShowWardGroupStatusChange(wxWindow* parent, long groupId);
} // namespace szk
