/*
 * Reuses the staff import dialog for rows that need no group. ImportFile is replaced so that a
 * spreadsheet and a text file both end up as plain lines, and ImportLine so that the command
 * carries just the header and the line. Run, the file choice and SendLine stay those of the base
 * class.
 */
#include "people/TFNauczycielImport_mail.h"

#include "controls/wxImportListCtrl.h"
#include "core/CommandText.h"
#include "core/ImportFiles.h"
#include "lists/TListaToolBarBase.h"

#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

namespace szk
{
TFNauczycielImport_mail::TFNauczycielImport_mail(wxWindow* parent) : TFNauczycielImport_kadry(parent)
{
    SetTitle(_(L"Import nauczycieli - służbowy adres e-mail"));
    // No cost centres are involved here, so their tool goes; the toolbar is realised again to take
    // the change.
    toolbar->ShowAdminTool(false, wxEmptyString);
    toolbar->Realize();
}

bool TFNauczycielImport_mail::ImportFile()
{
    const wxString path = pathField->GetValue();
    if (!wxFileName::FileExists(path))
        return Refuse(_("Podany plik nie istnieje"));
    std::vector<wxString> lines;
    wxString error;
    if (IsSpreadsheetFile(path))
    {
        SheetRows rows;
        if (!ReadSpreadsheetFile(path, rows, error))
            return Refuse(error);
        for (const auto& row : rows)
            lines.push_back(JoinImportFields(row));
    }
    else if (!ReadImportTextFile(path, lines, error))
        return Refuse(error);
    // An empty file stops here too, so lines[0] is there to serve as the header.
    if (lines.size() < 2)
        return Refuse(_(L"Plik nie jest poprawny, zawiera tylko jedną linię (nagłówek)"));
    results->DeleteAllItems();
    for (size_t i = 1; i < lines.size(); ++i)
    {
        lineNumber = long(i + 1);
        // The group 0 only fills the inherited signature; the override below ignores it.
        ImportLine(lines[0], lines[i], 0);
    }
    wxMessageBox(_(L"Import danych z pliku zakończony"), wxMessageBoxCaptionStr, wxOK | wxCENTRE, this);
    return true;
}

void TFNauczycielImport_mail::ImportLine(const wxString& header, const wxString& line, long)
{
    if (wxString(line).Trim().empty())
        return;
    SendLine(FormatCommand(
        "<IMPORT TYP=\"NAUCZYCIEL_MAIL\"><NAGLOWEK>%s</NAGLOWEK><LINIA>%s</LINIA></IMPORT>", header, line));
}
} // namespace szk
