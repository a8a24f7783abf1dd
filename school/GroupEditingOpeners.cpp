#include "school/GroupEditingOpeners.h"

#include "school/TFGrupyEdycja.h"

namespace szk
{
void OpenGroupEditingList(wxWindow* parent, long groupId)
{
    TFGrupyEdycja dialog(parent);
    // Shown even when the load failed: its message has been shown.
    dialog.Load(groupId);
    dialog.ShowModal();
}
} // namespace szk
