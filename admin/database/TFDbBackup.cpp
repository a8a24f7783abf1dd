/*
 * Lets the operator name a backup file and has the engine write it into the configured backup
 * folder. The constructor builds the two fields, hands the folder box to the base dialog and
 * proposes a file name. ShowDatabaseBackup shows the dialog only after LoadDefaults succeeds, and
 * RunBackup then joins both fields into one path for the engine's command.
 */
#include "admin/database/TFDbBackup.h"

#include "admin/database/DatabaseFolders.h"
#include "core/CommandText.h"
#include "core/LocalConfig.h"

#include <wx/button.h>
#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/panel.h>
#include <wx/sizer.h>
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
    : DatabaseCopyDialog(parent, id, _("Kopia bazy danych"), pos, size, style, "FOLDER_KOPII")
{
    auto* grid = new wxFlexGridSizer(2, 5, 5);
    auto* folderButton = new wxButton(dataPage, 1, _("Folder kopii"));
    folderButton->Disable();
    folder = new wxTextCtrl(dataPage, wxID_ANY);
    folder->SetMinSize(wxSize(300, -1));
    folder->Disable();
    // The base dialog got the setting name FOLDER_KOPII in its constructor and reaches the box
    // through this pointer. The operator cannot type in the disabled box.
    folderField = folder;
    grid->Add(folderButton, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(folder, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(dataPage, wxID_ANY, _(L"Nazwa pliku wyjściowego")), 0,
              wxTOP | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL, 20);
    fileName = new wxTextCtrl(dataPage, wxID_ANY);
    fileName->SetMinSize(wxSize(300, -1));
    fileName->SetMaxLength(SZK_LOCAL::MaxNameLength);
    grid->Add(fileName, 1, wxTOP | wxEXPAND, 20);
    grid->AddGrowableCol(1);
    auto* advancedSizer = new wxBoxSizer(wxHORIZONTAL);
    advancedSizer->Add(optionsLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    advancedSizer->Add(options, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    LayOut(grid,
           _(L"Podaj nazwę pliku, w którym zostanie zapisana kopia danych.\n\nKopia bazy "
             L"danych zapisana zostanie w wybranym folderze"),
           advancedSizer);
    // The time in the proposed name is that of opening the dialog, and it is not renewed while the
    // dialog stays open.
    fileName->ChangeValue(DefaultFileName(LocalSettings.dbFile, wxDateTime::Now()));
}

wxString TFDbBackup::DefaultFileName(const wxString& databaseFile, const wxDateTime& when)
{
    // Only the bare name of the database is used: "dane/szkola.db" gives "szkola", without folder
    // and extension.
    wxString name =
        wxFileName(databaseFile).GetName() + "_" + when.FormatISODate() + "_" + when.FormatISOTime() + ".bac";
    // A colon is not allowed in Windows file names, so the time 14:07:09 ends up as 140709.
    name.Replace(":", "");
    return name;
}

bool TFDbBackup::RunBackup()
{
    if (fileName->GetValue().empty())
    {
        Refuse(this, _(L"Podaj nazwę pliku wyjściowego"));
        return false;
    }
    // The folder box is disabled, so the message sends the operator to the system settings instead
    // of asking for input here.
    if (folder->GetValue().empty())
    {
        Refuse(this, _(L"Określ folder kopii w Administracja, Ustawienia systemowe, Baza danych"));
        return false;
    }
    return RunCommand(FormatCommand("<BAZA_BACKUP PLIK=\"%s\" OPCJE=\"%s\"/>",
                                    JoinServerPath(folder->GetValue(), fileName->GetValue()),
                                    options->GetValue()));
}

void ShowDatabaseBackup(wxWindow* parent)
{
    TFDbBackup dialog(parent);
    if (dialog.LoadDefaults())
        dialog.ShowModal();
}
} // namespace szk
