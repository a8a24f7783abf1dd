/*
 * Sends the data rows of a chosen spreadsheet to the engine one at a time, each with the header
 * row and the group that its cost centre resolves to. Run checks that a path is set and calls the
 * virtual ImportFile, which reads the file, finds the group (or has the user assign one) and hands
 * the row to the virtual ImportLine. SendLine then passes the finished command to the result list,
 * so a derived dialog can replace the reading and the command and keep the window. lineNumber must
 * be set before ImportLine, because SendLine reports the outcome under it.
 */
#include "people/TFNauczycielImport_kadry.h"

#include "controls/wxImportListCtrl.h"
#include "core/CommandText.h"
#include "core/ImportFiles.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"
#include "lists/TListaToolBarBase.h"
#include "people/TFStanowiskoKosztowe.h"
#include "people/TFStanowiskoKosztoweLista.h"

#include <wx/busyinfo.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int ChooseFileTool = 43;
constexpr int RunButton = 44;
constexpr int CostCentre = 1;
const char* const CostCentreColumn = "NAZWA_STANOWISKA_KOSZTOWEGO";

// Trims a copy of each cell at both ends, so cells holding only spaces count as empty; a row with
// no cells is blank too.
bool BlankRow(const std::vector<wxString>& cells)
{
    for (const wxString& cell : cells)
        if (!wxString(cell).Trim().Trim(false).empty())
            return false;
    return true;
}
} // namespace SZK_LOCAL
} // namespace

TFNauczycielImport_kadry::TFNauczycielImport_kadry(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    SetTitle(_("Import nauczycieli - dane kadrowe"));
    toolbar = new TListaToolBarBase(this);
    toolbar->ShowTool(true, SZK_LOCAL::ChooseFileTool, "pics\\fileopen.png", _(L"Wybór pliku"));
    toolbar->ShowAdminTool(true, _("Ustawienia"));
    toolbar->Realize();
    pathField =
        new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    pathField->SetMinSize(wxSize(400, -1));
    logBox = new wxCheckBox(this, wxID_ANY, _("Zapisuj log importu"));
    results = new wxImportListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(700, 400),
                                   wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxSUNKEN_BORDER);
    results->SetColumnWidth(1, 200);
    results->SetColumnWidth(3, 300);

    auto* fileRow = new wxBoxSizer(wxHORIZONTAL);
    fileRow->Add(pathField, 1, wxALL | wxEXPAND, 5);
    fileRow->Add(logBox, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, SZK_LOCAL::RunButton, _("Uruchom")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Zamknij")), 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(toolbar, 0, wxEXPAND);
    top->Add(fileRow, 0, wxEXPAND);
    top->Add(results, 1, wxALL | wxEXPAND, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(top);
    Centre(wxBOTH);

    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { ChooseFile(); }, SZK_LOCAL::ChooseFileTool);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { EditCostCentres(); }, ListToolAdmin);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Run(); }, SZK_LOCAL::RunButton);
}

void TFNauczycielImport_kadry::ChooseFile()
{
    wxFileDialog dialog(this, _(L"Wybierz plik zawierający dane do importu"), wxEmptyString, wxEmptyString,
                        _("Pliki Excel (*.xls)|*.xls|Pliki Excel (*.xlsx)|*.xlsx"),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() == wxID_OK)
        SetFile(dialog.GetPath());
}

// The log lies beside the source file and shares its base name: staff.xls gives staff.log in the
// same folder.
void TFNauczycielImport_kadry::SetFile(const wxString& path)
{
    pathField->SetValue(path);
    const wxFileName name(path);
    logPath = name.GetPathWithSep() + name.GetName() + ".log";
}

void TFNauczycielImport_kadry::EditCostCentres()
{
    TFStanowiskoKosztoweLista* list = nullptr;
    bool loaded = false;
    {
        // The inner block ends the busy message before the list is shown; the list pointer and the
        // result therefore live outside it.
        wxBusyInfo busy(_("Pobieranie danych ..."), this);
        list = new TFStanowiskoKosztoweLista(this);
        loaded = list->Requery();
    }
    if (loaded)
        list->ShowModal();
    // The list is on the heap and is destroyed on both paths, also when loading failed and it was
    // never shown.
    list->Destroy();
}

bool TFNauczycielImport_kadry::Refuse(const wxString& message)
{
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
    return false;
}

bool TFNauczycielImport_kadry::Run()
{
    if (pathField->GetValue().empty())
        return Refuse(_("Wybierz plik z danymi do importu"));
    return ImportFile();
}

bool TFNauczycielImport_kadry::ImportFile()
{
    SheetRows rows;
    wxString error;
    if (!ReadSpreadsheetFile(pathField->GetValue(), rows, error))
        return Refuse(error);
    // An empty file is turned away here as well, so rows[0] exists from here on.
    if (rows.size() < 2)
        return Refuse(_(L"Plik nie jest poprawny, zawiera tylko jedną linię (nagłówek)"));
    // The column may stand anywhere in the header; case and surrounding blanks in its name are
    // ignored.
    const auto column =
        std::find_if(rows[0].begin(), rows[0].end(),
                     [](const wxString& name)
                     { return name.Strip(wxString::both).IsSameAs(SZK_LOCAL::CostCentreColumn, false); });
    if (column == rows[0].end())
        return Refuse(wxString::Format(_("Plik nie zawiera kolumny %s"), SZK_LOCAL::CostCentreColumn));
    const size_t costCentre = size_t(column - rows[0].begin());
    const wxString header = JoinImportFields(rows[0]);
    results->DeleteAllItems();
    for (size_t i = 1; i < rows.size(); ++i)
    {
        // Skipped before the look-up, so an empty row at the end of a sheet does not make the user
        // assign a group to an empty name.
        if (SZK_LOCAL::BlankRow(rows[i]))
            continue;
        const wxString name = rows[i][costCentre];
        long group = GroupForCostCentre(name);
        // A positive id ends the loop, -1 (the look-up failed) stops the import, and 0 (nothing
        // chosen) offers another try, which repeats the look-up too. Rows are sent as soon as
        // their group is known, so those ahead of a refusal have already gone out.
        while (group < 1)
        {
            if (group < 0)
                return Refuse(_(L"Wystąpił błąd, import danych zostanie przerwany"));
            if (wxMessageBox(_(L"Grupa nie została wybrana. Czy chcesz powtórzyć wybór?"), _("Pytanie"),
                             wxYES_NO | wxICON_QUESTION, this) != wxYES)
                return Refuse(_(L"Grupa nie została wybrana. Import danych zostanie przerwany"));
            group = GroupForCostCentre(name);
        }
        lineNumber = long(i + 1);
        ImportLine(header, JoinImportFields(rows[i]), group);
    }
    wxMessageBox(_(L"Import danych z pliku zakończony"), wxMessageBoxCaptionStr, wxOK | wxCENTRE, this);
    return true;
}

// Asks the engine for the name first and opens the dialog only when the answer has no row;
// cancelling the dialog gives 0.
long TFNauczycielImport_kadry::GroupForCostCentre(const wxString& name)
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<TEKST_ID TYP_AKCJI=\"LISTA\" TEKST=\"%s\" TYP=\"%d\" />", name,
                                     SZK_LOCAL::CostCentre)))
        return -1;
    TEngineRecordset found;
    found.AttachQuery(query);
    found.First();
    if (!found.Eof())
        return StrToLongOrZero(found.GetField("ID_ELEMENT"));
    // Made at the first unknown cost centre and kept for the later ones, so the groups are loaded
    // once; only the name changes between uses. As a child of this window it is destroyed along
    // with it.
    if (!costCentreDialog)
    {
        costCentreDialog = new TFStanowiskoKosztowe(this);
        costCentreDialog->ReloadGroups();
    }
    costCentreDialog->SetNewName(name);
    return costCentreDialog->ShowModal() == wxID_OK ? costCentreDialog->GetGroupId() : 0;
}

void TFNauczycielImport_kadry::ImportLine(const wxString& header, const wxString& line, long groupId)
{
    // Trim works on a copy, so a line that is sent keeps its trailing blanks.
    if (wxString(line).Trim().empty())
        return;
    SendLine(FormatCommand("<IMPORT TYP=\"NAUCZYCIEL_KADRY\"><NAGLOWEK>%s</NAGLOWEK><LINIA>%s</LINIA>"
                           "<GRUPA>%ld</GRUPA></IMPORT>",
                           header, line, groupId));
}

void TFNauczycielImport_kadry::SendLine(const wxString& command)
{
    // With the box unticked the list gets an empty path in place of the log's.
    results->ImportLine(command, lineNumber, logBox->GetValue() ? logPath : wxString());
}
} // namespace szk
