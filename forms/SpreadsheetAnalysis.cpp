/*
 * Takes the operator through one modal round trip: pick a workbook, read it whole, wrap it in an
 * XML command, execute that, then show or save the reply. A cancelled dialog or a failed step ends
 * the trip early, and the disk is written to only in the last step. The two helpers open no
 * windows: one builds the command, the other settles the name of the result.
 */
#include "forms/SpreadsheetAnalysis.h"

#include "controls/SaveFileChoice.h"
#include "core/CommandText.h"
#include "core/MainWindowHost.h"
#include "core/TEngineQuery.h"
#include "core/TextHelpers.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>

namespace szk
{
wxString SpreadsheetAnalysisCommand(const wxString& head, const wxString& extension, const std::string& bytes)
{
    // The head is the caller's own fixed text; the extension is escaped.
    return "<" + head + FormatCommand(" EXT=\"%s\">", extension) + "<DANE><![CDATA[" + Base64Encode(bytes) +
           "]]></DANE></RAPORT>";
}

wxString SpreadsheetResultPath(const wxString& chosen)
{
    // The comparison ignores case: "wynik.XLSX" stays as typed, while "wynik.xls" and plain
    // "wynik" both become "wynik.xlsx".
    wxFileName name(chosen);
    if (name.GetExt().Upper() != "XLSX")
        name.SetExt("xlsx");
    return name.GetFullPath();
}

void AnalyseSpreadsheetFile(MainWindowHost& host, const wxString& head, bool saveAsFile)
{
    wxWindow* parent = host.GetHostWindow();
    const wxString documents = wxStandardPaths::Get().GetDocumentsDir();
    wxFileDialog open(parent, _(L"Wybierz plik zawierający dane do analizy"), documents, wxString(),
                      _(L"Pliki Excel (*.xls)|*.xls|Pliki Excel (*.xlsx)|*.xlsx"),
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (open.ShowModal() != wxID_OK)
        return;
    const std::string bytes = ReadFileToString(open.GetPath());
    // An existing but empty file is refused here too, with the same message.
    if (bytes.empty())
    {
        wxMessageBox(_(L"Nie można odczytać pliku ") + open.GetPath(), _(L"Błąd"), wxOK | wxICON_EXCLAMATION,
                     parent);
        return;
    }
    TEngineQuery query;
    if (!query.Execute(SpreadsheetAnalysisCommand(head, wxFileName(open.GetPath()).GetExt(), bytes), true,
                       true))
        return;
    // The reply text is taken as HTML in one mode and as Base64 in the other, so the head must ask
    // the engine for the form that saveAsFile expects.
    if (!saveAsFile)
    {
        host.ShowHtml(query.GetText());
        return;
    }
    wxFileDialog save(parent, _(L"Zapisz wynik jako skoroszyt programu Excel *.xlsx"), documents, wxString(),
                      _(L"Skoroszyt programu Excel (*.xlsx)|*.xlsx"), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (save.ShowModal() != wxID_OK)
        return;
    // The dialog asked about the name as chosen, not about the workbook's.
    const wxString path = SpreadsheetResultPath(save.GetPath());
    if (!MayReplaceFile(parent, save.GetPath(), path))
        return;
    if (!WriteStringToFile(path, Base64Decode(query.GetText())))
        wxMessageBox(_(L"Nie można zapisać pliku ") + path, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
}
} // namespace szk
