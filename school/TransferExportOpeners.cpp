#include "school/TransferExportOpeners.h"

#include "school/TFEksport_ZRQ.h"

namespace szk
{
void OpenZrqExport(wxWindow* parent)
{
    TFEksport_ZRQ dialog(parent);
    dialog.LoadInitialState();
    dialog.ShowModal();
}
} // namespace szk
