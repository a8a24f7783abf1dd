#include "admin/database/TFDbBackup.h"

#include "admin/database/DatabaseFolders.h"
#include "controls/TFDLog.h"
#include "core/CommandText.h"
#include "core/LocalConfig.h"
#include "core/TEngineQuery.h"

#include <wx/button.h>
#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int MaxNameLength = 100;
} // namespace SZK_LOCAL
} // namespace

TFDbBackup::TFDbBackup(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                       const wxSize& size, long style)
    : wxDialog(parent, id, _("Kopia bazy danych"), pos, size, style)
{
    auto* book = new wxNotebook(this, wxID_ANY);
    auto* data = new wxPanel(book);
    auto* grid = new wxFlexGridSizer(2, 5, 5);
    auto* folderButton = new wxButton(data, 1, _("Folder kopii"));
    folderButton->Disable();
    folder = new wxTextCtrl(data, wxID_ANY);
    folder->SetMinSize(wxSize(300, -1));
    folder->Disable();
    grid->Add(folderButton, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(folder, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(data, wxID_ANY, _(L"Nazwa pliku wyjściowego")), 0,
              wxTOP | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL, 20);
    fileName = new wxTextCtrl(data, wxID_ANY);
    fileName->SetMinSize(wxSize(300, -1));
    fileName->SetMaxLength(SZK_LOCAL::MaxNameLength);
    grid->Add(fileName, 1, wxTOP | wxEXPAND, 20);
    grid->AddGrowableCol(1);
    auto* help = new wxStaticBoxSizer(wxVERTICAL, data, wxEmptyString);
    help->Add(new wxStaticText(help->GetStaticBox(), wxID_ANY,
                               _(L"Podaj nazwę pliku, w którym zostanie zapisana kopia danych.\n\nKopia bazy "
                                 L"danych zapisana zostanie w wybranym folderze")),
              0, wxALL, 5);
    auto* dataSizer = new wxBoxSizer(wxVERTICAL);
    dataSizer->Add(grid, 0, wxALL | wxEXPAND, 5);
    dataSizer->Add(help, 0, wxALL | wxEXPAND, 5);
    data->SetSizer(dataSizer);
    book->AddPage(data, _("Dane"), true);

    auto* advanced = new wxPanel(book);
    auto* advancedSizer = new wxBoxSizer(wxHORIZONTAL);
    advancedSizer->Add(new wxStaticText(advanced, wxID_ANY, _("Opcje")), 0, wxALL | wxALIGN_CENTER_VERTICAL,
                       5);
    options = new wxTextCtrl(advanced, wxID_ANY);
    options->SetMinSize(wxSize(200, -1));
    advancedSizer->Add(options, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    advanced->SetSizer(advancedSizer);
    book->AddPage(advanced, _("Zaawansowane"));

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(book, 1, wxALL | wxEXPAND, 5);
    top->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    SetSizerAndFit(top);
    Centre(wxBOTH);
    fileName->ChangeValue(DefaultFileName(LocalSettings.dbFile, wxDateTime::Now()));
    Bind(wxEVT_BUTTON, &TFDbBackup::OnOk, this, wxID_OK);
}

wxString TFDbBackup::DefaultFileName(const wxString& databaseFile, const wxDateTime& when)
{
    wxString name =
        wxFileName(databaseFile).GetName() + "_" + when.FormatISODate() + "_" + when.FormatISOTime() + ".bac";
    name.Replace(":", "");
    return name;
}

bool TFDbBackup::LoadDefaults()
{
    wxString value;
    if (!ReadDatabaseFolder("FOLDER_KOPII", value))
        return false;
    folder->ChangeValue(value);
    return true;
}

bool TFDbBackup::RunBackup()
{
    if (fileName->GetValue().empty())
    {
        wxMessageBox(_(L"Podaj nazwę pliku wyjściowego"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    if (folder->GetValue().empty())
    {
        wxMessageBox(_(L"Określ folder kopii w Administracja, Ustawienia systemowe, Baza danych"), _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    TEngineQuery query;
    if (!query.ExecuteWrite(FormatCommand("<BAZA_BACKUP PLIK=\"%s\" OPCJE=\"%s\"/>",
                                          JoinServerPath(folder->GetValue(), fileName->GetValue()),
                                          options->GetValue()),
                            true, true))
        return false;
    TFDLog log(this, wxID_ANY, _("Log"));
    log.AppendMessages(query.GetText());
    log.ShowModal();
    return true;
}

void TFDbBackup::OnOk(wxCommandEvent&)
{
    if (RunBackup())
        EndModal(wxID_OK);
}

void ShowDatabaseBackup(wxWindow* parent)
{
    TFDbBackup dialog(parent);
    if (dialog.LoadDefaults())
        dialog.ShowModal();
}
} // namespace szk
