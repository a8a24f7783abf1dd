#include "admin/database/TFDbOdtworz.h"

#include "admin/database/DatabaseFolders.h"
#include "controls/TFDLog.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
TFDbOdtworz::TFDbOdtworz(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                         const wxSize& size, long style)
    : wxDialog(parent, id, _("Odtworzenie bazy danych"), pos, size, style)
{
    auto* book = new wxNotebook(this, wxID_ANY);
    auto* data = new wxPanel(book);
    auto* grid = new wxFlexGridSizer(3, 5, 5);
    const auto row = [&](wxWindow* left, wxTextCtrl* field)
    {
        field->SetMinSize(wxSize(300, -1));
        grid->Add(left, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        grid->Add(field, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
        grid->Add(20, 20);
    };
    auto* backupButton = new wxButton(data, 1, _("Plik kopii"));
    backupButton->SetMinSize(wxSize(100, -1));
    backupButton->Disable();
    // Paths stay in the engine's folders: the name is typed, never browsed.
    backupButton->SetToolTip(_(L"Wpisz nazwę pliku kopii z folderu kopii ustawionego w: Administracja → "
                               L"Ustawienia systemowe → Baza danych"));
    backupButton->SetName("PLIK_KOPII_WYBOR");
    backupFile = new wxTextCtrl(data, wxID_ANY);
    row(backupButton, backupFile);
    auto* folderButton = new wxButton(data, 2, _("Folder docelowy"));
    folderButton->SetMinSize(wxSize(100, -1));
    folderButton->Disable();
    targetFolder = new wxTextCtrl(data, wxID_ANY);
    targetFolder->Disable();
    row(folderButton, targetFolder);
    targetName = new wxTextCtrl(data, wxID_ANY);
    row(new wxStaticText(data, wxID_ANY, _("Nazwa pliku odtworzonej bazy")), targetName);
    grid->AddGrowableCol(1);
    auto* help = new wxStaticBoxSizer(wxVERTICAL, data, wxEmptyString);
    help->Add(new wxStaticText(help->GetStaticBox(), wxID_ANY,
                               _(L"Podaj nazwę pliku, do którego zostanie odtworzona baza danych z kopii.\n\n"
                                 L"Plik wynikowy zapisywany w wybranym folderze. Plik o takiej samej nazwie\n"
                                 L"jest zastępowany tylko po zaznaczeniu \"Zastąp istniejący plik\" i tylko\n"
                                 L"wtedy, gdy utworzyło go wcześniejsze odtworzenie tej bazy danych.")),
              0, wxALL, 5);
    auto* dataSizer = new wxBoxSizer(wxVERTICAL);
    dataSizer->Add(grid, 0, wxALL | wxEXPAND, 5);
    dataSizer->Add(help, 0, wxALL | wxEXPAND, 5);
    data->SetSizer(dataSizer);
    book->AddPage(data, _("Dane"), true);

    auto* advanced = new wxPanel(book);
    auto* advancedSizer = new wxFlexGridSizer(2, 5, 5);
    advancedSizer->Add(new wxStaticText(advanced, wxID_ANY, _("Opcje")), 0, wxALIGN_CENTER_VERTICAL);
    options = new wxTextCtrl(advanced, wxID_ANY);
    options->SetMinSize(wxSize(200, -1));
    advancedSizer->Add(options, 1, wxEXPAND);
    advancedSizer->AddSpacer(0);
    replace = new wxCheckBox(advanced, wxID_ANY, _(L"Zastąp istniejący plik"));
    advancedSizer->Add(replace);
    auto* advancedBox = new wxBoxSizer(wxVERTICAL);
    advancedBox->Add(advancedSizer, 0, wxALL | wxEXPAND, 5);
    advanced->SetSizer(advancedBox);
    book->AddPage(advanced, _("Zaawansowane"));

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(book, 1, wxALL | wxEXPAND, 5);
    top->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    SetSizerAndFit(top);
    Centre(wxBOTH);
    Bind(wxEVT_BUTTON, &TFDbOdtworz::OnOk, this, wxID_OK);
}

bool TFDbOdtworz::LoadDefaults()
{
    wxString value;
    if (!ReadDatabaseFolder("FOLDER_BAZ_DOD", value))
        return false;
    targetFolder->ChangeValue(value);
    return true;
}

bool TFDbOdtworz::RunRestore()
{
    if (backupFile->GetValue().empty())
    {
        wxMessageBox(_(L"Podaj nazwę pliku wejściowego"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    if (targetName->GetValue().empty())
    {
        wxMessageBox(_(L"Podaj nazwę pliku wyjściowego"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    TEngineQuery query;
    if (!query.ExecuteWrite(
            FormatCommand("<BAZA_ODTWORZ PLIK_KOPII=\"%s\" PLIK_BAZY=\"%s\" OPCJE=\"%s\" NADPISZ=\"%d\"/>",
                          backupFile->GetValue(),
                          JoinServerPath(targetFolder->GetValue(), targetName->GetValue()),
                          options->GetValue(), replace->GetValue() ? 1 : 0),
            true, true))
        return false;
    TFDLog log(this, wxID_ANY, _("Log"));
    log.AppendMessages(query.GetText());
    log.ShowModal();
    return true;
}

void TFDbOdtworz::OnOk(wxCommandEvent&)
{
    if (RunRestore())
        EndModal(wxID_OK);
}

void ShowDatabaseRestore(wxWindow* parent)
{
    TFDbOdtworz dialog(parent);
    if (dialog.LoadDefaults())
        dialog.ShowModal();
}
} // namespace szk
