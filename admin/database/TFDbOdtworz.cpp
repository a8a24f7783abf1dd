/*
 * Has the engine restore a backup file into a new database file in the folder for additional
 * databases. The constructor lays out the basic and advanced pages and gives the target folder box
 * to the base dialog. ShowDatabaseRestore opens the dialog only after LoadDefaults succeeds.
 * RunRestore then checks the two typed names and sends them with the options and the consent to
 * replace.
 */
#include "admin/database/TFDbOdtworz.h"

#include "admin/database/DatabaseFolders.h"
#include "core/CommandText.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
TFDbOdtworz::TFDbOdtworz(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                         const wxSize& size, long style)
    : DatabaseCopyDialog(parent, id, _("Odtworzenie bazy danych"), pos, size, style, "FOLDER_BAZ_DOD")
{
    auto* grid = new wxFlexGridSizer(3, 5, 5);
    // Adds one row of three cells to the grid. The fixed 20 by 20 spacer fills the third column;
    // without it the next row's caption would slip into that column and shift everything after it.
    const auto row = [&](wxWindow* left, wxTextCtrl* field)
    {
        field->SetMinSize(wxSize(300, -1));
        grid->Add(left, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        grid->Add(field, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
        grid->Add(20, 20);
    };
    auto* backupButton = new wxButton(dataPage, 1, _("Plik kopii"));
    backupButton->Disable();
    // Paths stay in the engine's folders: the name is typed, never browsed.
    backupButton->SetToolTip(_(L"Wpisz nazwę pliku kopii z folderu kopii ustawionego w: Administracja → "
                               L"Ustawienia systemowe → Baza danych"));
    backupButton->SetName("PLIK_KOPII_WYBOR");
    backupFile = new wxTextCtrl(dataPage, wxID_ANY);
    row(backupButton, backupFile);
    auto* folderButton = new wxButton(dataPage, 2, _("Folder docelowy"));
    folderButton->SetName("FOLDER_DOCELOWY_WYBOR");
    folderButton->Disable();
    targetFolder = new wxTextCtrl(dataPage, wxID_ANY);
    targetFolder->Disable();
    // The base dialog got the setting name FOLDER_BAZ_DOD and reaches the target folder box
    // through this pointer; RunRestore reads the folder back from the same box.
    folderField = targetFolder;
    row(folderButton, targetFolder);
    targetName = new wxTextCtrl(dataPage, wxID_ANY);
    row(new wxStaticText(dataPage, wxID_ANY, _("Nazwa pliku odtworzonej bazy")), targetName);
    grid->AddGrowableCol(1);

    auto* advancedSizer = new wxFlexGridSizer(2, 5, 5);
    advancedSizer->Add(optionsLabel, 0, wxALIGN_CENTER_VERTICAL);
    advancedSizer->Add(options, 1, wxEXPAND);
    // Fills the caption column of the second row, so that the check box stands under the options
    // field.
    advancedSizer->AddSpacer(0);
    replace = new wxCheckBox(advancedPage, wxID_ANY, _(L"Zastąp istniejący plik"));
    advancedSizer->Add(replace);
    auto* advancedBox = new wxBoxSizer(wxVERTICAL);
    advancedBox->Add(advancedSizer, 0, wxALL | wxEXPAND, 5);
    LayOut(grid,
           _(L"Podaj nazwę pliku, do którego zostanie odtworzona baza danych z kopii.\n\n"
             L"Plik wynikowy zapisywany w wybranym folderze. Plik o takiej samej nazwie\n"
             L"jest zastępowany tylko po zaznaczeniu \"Zastąp istniejący plik\" i tylko\n"
             L"wtedy, gdy utworzyło go wcześniejsze odtworzenie tej bazy danych."),
           advancedBox);
}

// Both names must be given before anything is sent; the first empty one stops the restore with its
// own message and returns false.
bool TFDbOdtworz::RunRestore()
{
    if (backupFile->GetValue().empty())
    {
        Refuse(this, _(L"Podaj nazwę pliku wejściowego"));
        return false;
    }
    if (targetName->GetValue().empty())
    {
        Refuse(this, _(L"Podaj nazwę pliku wyjściowego"));
        return false;
    }
    // The two files travel differently: the backup goes as the bare name typed, while the target
    // name is first joined to the target folder. NADPISZ is 1 only with the box ticked, otherwise
    // 0.
    return RunCommand(FormatCommand(
        "<BAZA_ODTWORZ PLIK_KOPII=\"%s\" PLIK_BAZY=\"%s\" OPCJE=\"%s\" NADPISZ=\"%d\"/>",
        backupFile->GetValue(), JoinServerPath(targetFolder->GetValue(), targetName->GetValue()),
        options->GetValue(), replace->GetValue() ? 1 : 0));
}

void ShowDatabaseRestore(wxWindow* parent)
{
    TFDbOdtworz dialog(parent);
    if (dialog.LoadDefaults())
        dialog.ShowModal();
}
} // namespace szk
