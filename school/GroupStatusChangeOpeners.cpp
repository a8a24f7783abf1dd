#include "school/GroupStatusChangeOpeners.h"
#include "school/TFPGrupaZmStatus.h"

namespace szk
{
void ShowGroupStatusChange(wxWindow* parent, long groupId)
{
    TFGrupaZmStatus dialog(parent, wxID_ANY, wxEmptyString);
    dialog.LoadGroup(groupId);
    dialog.ShowModal();
}

void ShowWardGroupStatusChange(wxWindow* parent, long groupId)
{
    TFPGrupaZmStatus dialog(parent, wxID_ANY, wxEmptyString);
    dialog.LoadGroup(groupId);
    dialog.ShowModal();
}
} // namespace szk
