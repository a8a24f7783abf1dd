// Openers of the bulk status change of a group, called from the side tree.
#pragma once

class wxWindow;

namespace szk
{
// The group's active pupils (TFGrupaZmStatus), shown modally.
void ShowGroupStatusChange(wxWindow* parent, long groupId);
// The group's kindergarten wards (TFPGrupaZmStatus), shown modally.
void ShowWardGroupStatusChange(wxWindow* parent, long groupId);
} // namespace szk
