/*
 * Saves a list under a name the user picks, in a format derived from that name. SaveListToFile
 * asks for the path and reports a failure; WriteListFile builds the whole text, converts it to
 * Windows-1250 and writes it.
 */
#include "admin/server/ServerListFile.h"

#include "controls/ListExports.h"
#include "controls/ListModelExports.h"
#include "core/TextHelpers.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include <fstream>

namespace szk
{
ListFileFormat ListFileFormatOf(const wxString& path, bool xmlOffered)
{
    const wxString name = wxFileName(path).GetFullName();
    // No dot is required and case matters: "lista.txt" and "mytxt" give text, "LISTA.TXT" gives
    // HTML. Names under three characters also fall through to HTML.
    const wxString end = name.length() >= 3 ? name.Right(3) : wxString();
    if (end == "txt")
        return ListFileFormat::Text;
    if (xmlOffered && end == "xml")
        return ListFileFormat::Xml;
    return ListFileFormat::Html;
}

bool WriteListFile(const wxString& path, const TListModel& model, bool xmlOffered)
{
    wxString text;
    switch (ListFileFormatOf(path, xmlOffered))
    {
    case ListFileFormat::Text:
        text = ListModelCsv(model);
        break;
    case ListFileFormat::Xml:
        text = ListModelSqlResultXml(model);
        break;
    case ListFileFormat::Html:
        // Opened in a spreadsheet as often as in a browser: its cells marked.
        text = ListExportSpreadsheetPage(ListModelHtmlPage(model));
        break;
    }
    // Binary mode writes the converted bytes unchanged, line ends included.
    std::ofstream out(path.fn_str(), std::ios::binary | std::ios::trunc);
    const std::string bytes = ToWindows1250(text);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed opening or write leaves the stream in error, and flushing brings out errors of
    // buffered bytes, so this one test covers all three.
    return bool(out.flush());
}

bool SaveListToFile(wxWindow* parent, const TListModel& model, bool xmlOffered)
{
    const wxString wildcard =
        xmlOffered ? _(L"plik HTML (*.html)|*.html|plik tekstowy (*.txt)|*.txt|plik XML "
                       L"(*.xml)|*.xml|wszystkie pliki (*)|*")
                   : _(L"plik HTML (*.html)|*.html|plik tekstowy (*.txt)|*.txt|wszystkie pliki (*)|*");
    // The filter chosen in the dialog is not read back; only the returned name decides the format.
    wxFileDialog dialog(parent, _(L"Zapisz listę jako..."), wxEmptyString, wxEmptyString, wildcard,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    if (WriteListFile(dialog.GetPath(), model, xmlOffered))
        return true;
    wxMessageBox(wxString::Format(_("Nie można zapisać pliku %s"), dialog.GetPath()), _("Błąd"),
                 wxOK | wxICON_EXCLAMATION, parent);
    return false;
}
} // namespace szk
