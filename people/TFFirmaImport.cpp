/*
 * Imports employers from a text file, one engine command for each data line. The operator picks or
 * types a path, Run checks it and reads the file, and ImportLine sends a line together with the
 * header and adds the engine's answer to the result list. Lines are sent separately, so a failed
 * one does not stop the rest.
 */
#include "people/TFFirmaImport.h"

#include "controls/wxImportListCtrl.h"
#include "core/CommandText.h"
#include "core/ImportFiles.h"
#include "core/TEngineQuery.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
enum
{
    ChooseFileButton = 1,
    RunButton = 2,
};
} // namespace

TFFirmaImport::TFFirmaImport(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                             const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    SetTitle(_("Import firm"));
    pathField = new wxTextCtrl(this, wxID_ANY);
    pathField->SetMinSize(wxSize(400, -1));
    auto* fileButton = new wxButton(this, ChooseFileButton, _("Plik"));
    results = new wxImportListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(700, 400),
                                   wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxSUNKEN_BORDER);
    wxListItem heading;
    heading.SetMask(wxLIST_MASK_TEXT);
    heading.SetText(_("Firma"));
    results->SetColumn(1, heading);
    results->SetColumnWidth(1, 200);
    results->SetColumnWidth(3, 300);
    auto* runButton = new wxButton(this, RunButton, _("Uruchom"));
    auto* closeButton = new wxButton(this, wxID_CANCEL, _("Zamknij"));
    // Escape acts as the Zamknij button, whose wxID_CANCEL the dialog handles by itself, so no
    // handler is bound for it.
    SetEscapeId(wxID_CANCEL);

    auto* grid = new wxFlexGridSizer(3, 2, 5, 5);
    // The path column and the results row take the extra room when the window grows.
    grid->AddGrowableCol(0);
    grid->AddGrowableRow(1);
    grid->Add(pathField, 1, wxEXPAND);
    grid->Add(fileButton);
    grid->Add(results, 1, wxEXPAND);
    // Fills the cell beside the results, so the buttons start the third row.
    grid->AddSpacer(0);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(runButton);
    buttons->AddSpacer(10);
    buttons->Add(closeButton);
    grid->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxALL | wxEXPAND, 5);
    SetSizerAndFit(top);
    Centre(wxBOTH);

    Bind(wxEVT_BUTTON, &TFFirmaImport::ChooseFile, this, ChooseFileButton);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Run(); }, RunButton);
}

void TFFirmaImport::ChooseFile(wxCommandEvent&)
{
    wxFileDialog dialog(this, _(L"Wybierz plik zawierający dane do importu"), wxEmptyString, wxEmptyString,
                        _("Pliki tekstowe (*.txt)|*.txt|Pliki CSV (*csv)|*.csv"), wxFD_OPEN);
    // A cancelled choice keeps the path already in the field.
    if (dialog.ShowModal() == wxID_OK)
        pathField->SetValue(dialog.GetPath());
}

bool TFFirmaImport::Run()
{
    // Shows the message and returns false, so a failed check can end Run in one statement.
    const auto refuse = [this](const wxString& message)
    {
        wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    };
    const wxString path = pathField->GetValue();
    if (path.empty())
        return refuse(_("Wybierz plik z danymi do importu"));
    if (!wxFileName::FileExists(path))
        return refuse(_("Podany plik nie istnieje"));
    std::vector<wxString> lines;
    wxString error;
    if (!ReadImportTextFile(path, lines, error))
        return refuse(_("Podany plik nie istnieje"));
    // The first line is the header, so at least one more is needed to import anything.
    if (lines.size() < 2)
        return refuse(_(L"Plik nie jest poprawny, zawiera tylko jedną linię (nagłówek)"));
    // Cleared only after the checks pass, so a refused file leaves the earlier results in view.
    results->DeleteAllItems();
    // Starts after the header: a file of 4 lines gives 3 commands, each carrying lines[0].
    for (size_t i = 1; i < lines.size(); ++i)
        ImportLine(lines[0], lines[i]);
    wxMessageBox(_(L"Import danych z pliku zakończony"));
    return true;
}

void TFFirmaImport::ImportLine(const wxString& header, const wxString& line)
{
    // A write like every other: refused while writes to the database are off.
    TEngineQuery query;
    // A failed write adds no row, and Run goes on with the next line.
    if (!query.ExecuteWrite(FormatCommand(
            "<IMPORT TYP=\"FIRMA\"><NAGLOWEK>%s</NAGLOWEK><LINIA>%s</LINIA></IMPORT>", header, line)))
        return;
    results->AddResultRow(query.GetField("DANE"), query.GetField("WYNIK"), query.GetField("OPIS"));
}
} // namespace szk
