/*
 * Runs the transfer export as a modal dialog, its initial state loaded first, and passes a fixed
 * report command to the shared definition export.
 */
#include "school/TransferExportOpeners.h"

#include "forms/DefinitionFileExport.h"
#include "school/TFEksport_ZRQ.h"

namespace szk
{
void OpenZrqExport(wxWindow* parent)
{
    TFEksport_ZRQ dialog(parent);
    dialog.LoadInitialState();
    dialog.ShowModal();
}

void ExportGroupTreeDefinition(wxWindow* parent)
{
    ExportDefinitionFile(parent, "<RAPORT TYP=\"EKSPORT_GRUPY\"/>");
}
} // namespace szk
