#include "school/TransferExportOpeners.h"

#include "core/TEngineQuery.h"
#include "school/TFEksport_ZRQ.h"

#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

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
    TEngineQuery query;
    if (!query.Execute("<RAPORT TYP=\"EKSPORT_GRUPY\"/>", true, true))
        return;
    wxFileDialog dialog(parent, _(L"Zapisz jako..."), wxString(), wxString(), _(L"plik XML (*.xml)|*.xml"),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return;
    wxFFile file(dialog.GetPath(), "wb");
    if (!file.IsOpened() || !file.Write(query.GetText(), wxConvUTF8) || !file.Close())
        wxMessageBox(_(L"Nie można zapisać pliku ") + dialog.GetPath(), _(L"Błąd"), wxOK | wxICON_EXCLAMATION,
                     parent);
}
} // namespace szk
