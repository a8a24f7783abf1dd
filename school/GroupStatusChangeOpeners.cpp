/*
 * Loads a group into a status change dialog and shows it; the result comes from HasRun, not from
 * the button that closed the dialog.
 */
#include "school/GroupStatusChangeOpeners.h"
#include "school/TFPGrupaZmStatus.h"

namespace szk
{
bool ShowGroupStatusChange(wxWindow* parent, long groupId)
{
    TFGrupaZmStatus dialog(parent, wxID_ANY, wxEmptyString);
    dialog.LoadGroup(groupId);
    dialog.ShowModal();
    return dialog.HasRun();
}

bool ShowWardGroupStatusChange(wxWindow* parent, long groupId)
{
    TFPGrupaZmStatus dialog(parent, wxID_ANY, wxEmptyString);
    dialog.LoadGroup(groupId);
    dialog.ShowModal();
    return dialog.HasRun();
}
} // namespace szk
