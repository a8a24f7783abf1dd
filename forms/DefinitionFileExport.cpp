/*
 * Runs a command and writes the text it answers to a file the user chooses. The command comes
 * first, so a failed one ends the export before a file name is asked for.
 */
#include "forms/DefinitionFileExport.h"

#include "controls/SaveFileChoice.h"
#include "core/TEngineQuery.h"

#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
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
    const wxString path = DefinitionFilePath(dialog.GetPath());
    // The dialog asked only about the name as typed.
    if (!MayReplaceFile(parent, dialog.GetPath(), path))
        return false;
    wxFFile file(path, "wb");
    // The tests run in order, so nothing is written to a file that did not open. Close is tested
    // as well, since buffered text may fail only when it is flushed.
    if (!file.IsOpened() || !file.Write(query.GetText(), wxConvUTF8) || !file.Close())
    {
        wxMessageBox(_(L"Nie można zapisać pliku ") + path, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
        return false;
    }
    return true;
}

wxString DefinitionFilePath(const wxString& chosen)
{
    // "plan" becomes "plan.xml", while "plan.txt" keeps its own extension.
    wxFileName name(chosen);
    if (!name.HasExt())
        name.SetExt("xml");
    return name.GetFullPath();
}
} // namespace szk
