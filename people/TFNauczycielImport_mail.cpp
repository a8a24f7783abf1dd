#include "people/TFNauczycielImport_mail.h"

#include "controls/wxImportListCtrl.h"
#include "core/CommandText.h"
#include "core/DllCom.h"
#include "core/ImportFiles.h"
#include "core/LogRecords.h"
#include "core/TEngineQuery.h"
#include "lists/TListaToolBarBase.h"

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

wxString Quoted(wxString text)
{
    text.Replace("\"", "\"\"");
    return "\"" + text + "\"";
}
} // namespace SZK_LOCAL
} // namespace

TFNauczycielImport_mail::TFNauczycielImport_mail(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    SetTitle(_(L"Import nauczycieli - służbowy adres e-mail"));
    toolbar = new TListaToolBarBase(this);
    toolbar->ShowTool(true, SZK_LOCAL::ChooseFileTool, "pics\\fileopen.png", _(L"Wybór pliku"));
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
        wxEVT_BUTTON, [this](wxCommandEvent&) { Run(); }, SZK_LOCAL::RunButton);
}

void TFNauczycielImport_mail::ChooseFile()
{
    wxFileDialog dialog(this, _(L"Wybierz plik zawierający dane do importu"), wxEmptyString, wxEmptyString,
                        _("Pliki Excel (*.xls;*.xlsx)|*.xls;*.xlsx|Pliki tekstowe (*.txt;*.csv)|*.txt;*.csv"),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() == wxID_OK)
        SetFile(dialog.GetPath());
}

void TFNauczycielImport_mail::SetFile(const wxString& path)
{
    pathField->SetValue(path);
    const wxFileName name(path);
    logPath = name.GetPathWithSep() + name.GetName() + ".log";
}

bool TFNauczycielImport_mail::Run()
{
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
    if (IsSpreadsheetFile(path))
    {
        SheetRows rows;
        if (!ReadSpreadsheetFile(path, rows, error))
            return refuse(error);
        for (const auto& row : rows)
            lines.push_back(JoinImportFields(row));
    }
    else if (!ReadImportTextFile(path, lines, error))
        return refuse(error);
    if (lines.size() < 2)
        return refuse(_(L"Plik nie jest poprawny, zawiera tylko jedną linię (nagłówek)"));
    results->DeleteAllItems();
    for (size_t i = 1; i < lines.size(); ++i)
        ImportLine(lines[0], lines[i], long(i + 1));
    wxMessageBox(_(L"Import danych z pliku zakończony"), wxMessageBoxCaptionStr, wxOK | wxCENTRE, this);
    return true;
}

void TFNauczycielImport_mail::ImportLine(const wxString& header, const wxString& line, long lineNumber)
{
    if (wxString(line).Trim().empty())
        return;
    TEngineQuery query;
    wxString person, result, description;
    if (query.ExecuteWrite(FormatCommand("<IMPORT TYP=\"NAUCZYCIEL_MAIL\"><NAGLOWEK>%s</NAGLOWEK><LINIA>%s"
                                         "</LINIA></IMPORT>",
                                         header, line),
                           false))
    {
        person = query.GetField("DANE");
        result = query.GetField("WYNIK");
        description = query.GetField("OPIS");
    }
    else
    {
        result = _(L"BŁĄD");
        description = LastEngineMessage;
    }
    if (result != "OK")
        description = wxString::Format(_("Linia %ld: %s"), lineNumber, description);
    results->AddResultRow(person, result, description);
    if (logBox->GetValue())
        WriteLogRecord(logPath, SZK_LOCAL::Quoted(person), SZK_LOCAL::Quoted(result),
                       SZK_LOCAL::Quoted(description), wxEmptyString);
}
} // namespace szk
