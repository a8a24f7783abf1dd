#include "forms/DefinitionFileExport.h"

#include "core/TEngineQuery.h"

#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

namespace szk
{
bool ExportDefinitionFile(wxWindow* parent, const wxString& command)
{
    TEngineQuery query;
    if (!query.Execute(command, true, true))
        return false;
    wxFileDialog dialog(parent, _(L"Zapisz jako..."), wxString(), wxString(), _(L"plik XML (*.xml)|*.xml"),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    wxFFile file(dialog.GetPath(), "wb");
    if (!file.IsOpened() || !file.Write(query.GetText(), wxConvUTF8) || !file.Close())
    {
        wxMessageBox(_(L"Nie można zapisać pliku ") + dialog.GetPath(), _(L"Błąd"), wxOK | wxICON_EXCLAMATION,
                     parent);
        return false;
    }
    return true;
}
} // namespace szk
