/*
 * Runs the save dialog and turns the typed name into the path to write. The dialog's own prompt
 * covers the name as typed; when the chosen type then adds an extension, the completed path is
 * checked again for an existing file. An empty result tells the caller that nothing was chosen.
 */
#include "controls/SaveFileChoice.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/tokenzr.h>

namespace szk
{
wxString PathWithTypeExtension(const wxString& path, const wxString& wildcard, int index)
{
    wxFileName file(path);
    if (file.HasExt() || index < 0)
        return path;
    const wxArrayString parts = wxStringTokenize(wildcard, "|", wxTOKEN_RET_EMPTY_ALL);
    // Descriptions and patterns alternate, and empty parts are kept so that the places hold: type
    // 0 has its pattern at 1, type 2 at 5.
    const size_t at = 2 * static_cast<size_t>(index) + 1;
    if (at >= parts.size())
        return path;
    // "*.html" or "*.html;*.htm": the first pattern names the extension.
    const wxString pattern = parts[at].BeforeFirst(';').Trim().Trim(false);
    if (!pattern.StartsWith("*."))
        return path;
    const wxString extension = pattern.Mid(2);
    // "*.*" leaves "*", which is a wildcard and cannot be put on a file name.
    if (extension.empty() || extension.find_first_of("*?") != wxString::npos)
        return path;
    file.SetExt(extension);
    return file.GetFullPath();
}

wxString AskSaveFilePath(wxWindow* parent, const wxString& wildcard)
{
    wxFileDialog dialog(parent, _(L"Zapisz jako..."), wxString(), wxString(), wildcard,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    const wxString typed = dialog.GetPath();
    const wxString path = PathWithTypeExtension(typed, wildcard, dialog.GetFilterIndex());
    // The dialog asked about the name as typed, not about the completed one.
    return MayReplaceFile(parent, typed, path) ? path : wxString();
}

bool MayReplaceFile(wxWindow* parent, const wxString& asked, const wxString& path)
{
    return path == asked || !wxFileName::FileExists(path) ||
           wxMessageBox(wxString::Format(_(L"Plik %s już istnieje. Czy zastąpić go?"), path), _(L"Pytanie"),
                        wxYES_NO | wxICON_QUESTION, parent) == wxYES;
}
} // namespace szk
