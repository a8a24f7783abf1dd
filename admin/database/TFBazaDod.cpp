/*
 * Edits one additional database in a dialog and stores it as a parameter of the group BAZY_DODAT.
 * ChooseFile fills the file field from a file dialog; SaveRecord first runs Validate, which has
 * the engine check the file, and then sends the fields as a new or a changed record.
 * ChangeDatabase later reads the stored columns: WARTOSC_TEKST as the file to open, WARTOSC_INT as
 * the leave to write, OPIS as the name to show.
 */
#include "admin/database/TFBazaDod.h"

#include "admin/database/DatabaseFolders.h"

#include "controls/FormWalkers.h"
#include "controls/TFDLog.h"
#include "controls/wxXmlCheckBox.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/DllCom.h"
#include "core/LocalConfig.h"
#include "core/TEngineQuery.h"
#include "forms/ConflictReload.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int MaxTextLength = 100;
} // namespace SZK_LOCAL
} // namespace

TFBazaDod::TFBazaDod(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos, const wxSize& size,
                     long style)
    : ListParameterDialog(parent, id, _("Dodatkowa baza danych"), pos, size, style)
{
    auto* fileButton = new wxButton(this, 1, _("Plik bazy"));
    fileButton->SetName("PLIK_BAZY_WYBOR");
    // An empty dbServer means that databases are opened by file path, otherwise by name on that
    // server; AdditionalDatabaseOpenCommand makes the same choice.
    if (LocalSettings.dbServer.empty())
    {
        fileButton->SetToolTip(_(L"Wskaż plik bazy w folderze baz dodatkowych ustawionym w: Administracja → "
                                 L"Ustawienia systemowe → Baza danych"));
        fileButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseFile(); });
    }
    else
    {
        // A server's additional database is one of its databases: named, not browsed.
        fileButton->Disable();
        fileButton->SetToolTip(_(L"Wpisz nazwę bazy danych serwera"));
    }
    file = new wxXmlTextCtrl(this, wxID_ANY);
    file->SetName("WARTOSC_TEKST");
    file->SetMinSize(wxSize(300, -1));
    file->SetMaxLength(SZK_LOCAL::MaxTextLength);
    description = new wxXmlTextCtrl(this, wxID_ANY);
    description->SetName("OPIS");
    description->SetMinSize(wxSize(300, -1));
    description->SetMaxLength(SZK_LOCAL::MaxTextLength);
    writable = new wxXmlCheckBox(this, wxID_ANY, wxEmptyString);
    // A ticked box is what later unlocks writes: after opening the database, ChangeDatabase sends
    // BAZA_ODBLOKUJ_ZAPIS for a value other than 0 and BAZA_BLOKUJ_ZAPIS for 0.
    writable->SetName("WARTOSC_INT");

    auto* grid = new wxFlexGridSizer(2, 5, 5);
    grid->Add(fileButton, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    grid->Add(file, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(this, wxID_ANY, _("Opis")), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    grid->Add(description, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(this, wxID_ANY, _(L"Możliwy zapis danych")), 0,
              wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    grid->Add(writable, 0, wxALIGN_CENTER_VERTICAL);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK, _("Ok"));
    // Return in a field presses "Ok".
    ok->SetDefault();
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALL, 10);
    top->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    Finish(top);
}

void TFBazaDod::ChooseFile()
{
    wxString folder;
    if (!ReadDatabaseFolder("FOLDER_BAZ_DOD", folder))
        return;
    folder.Replace("\\", "/");
    wxFileName dir = wxFileName::DirName(folder);
    // An empty folder turns into the working directory here, which is why folder itself, not dir,
    // is tested for emptiness below.
    dir.MakeAbsolute();
    wxFileDialog dialog(this, _(L"Wskaż plik bazy danych"), folder.empty() ? wxString() : dir.GetPath(),
                        wxEmptyString, _("Pliki bazy danych (*.fdb)|*.fdb"), wxFD_OPEN);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // A file of the folder is kept by its name, as the engine takes it.
    wxFileName chosen(dialog.GetPath());
    chosen.MakeAbsolute();
    // With the folder C:/dane/bazy, the file C:/dane/bazy/rok.fdb is entered as rok.fdb; a file in
    // a subfolder has another path and is entered in full.
    const bool inFolder = !folder.empty() && chosen.GetPath() == dir.GetPath();
    file->ChangeValue(inFolder ? chosen.GetFullName() : chosen.GetFullPath());
}

bool TFBazaDod::Validate()
{
    if (file->GetValue().empty())
    {
        wxMessageBox(_(L"Określ plik bazy danych"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    if (description->GetValue().empty())
    {
        wxMessageBox(_("Brak opisu bazy danych"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    TEngineQuery check;
    // The engine is asked after the tests for empty fields, so an incomplete form costs no
    // command.
    if (check.ExecuteWrite(FormatCommand("<BAZA_DOD_SPRAWDZ PLIK=\"%s\"/>", file->GetValue()), true, true))
        return true;
    // The details of the refusal come from a second command; whether or not it yields a report,
    // the record stays refused.
    TEngineQuery report;
    if (report.Execute("<DODATKOWY_OPIS/>"))
    {
        TFDLog log(this, wxID_ANY, _("Log"));
        log.AppendMessages(report.GetText());
        log.ShowModal();
    }
    return false;
}

bool TFBazaDod::SaveRecord()
{
    if (!Validate())
        return false;
    const XmlFragment fields{FormToXml(this, false)};
    // A record id of 0 picks PARAMETR_NOWY; an edit also sends the change counter and the own id
    // along with the fields.
    const wxString command =
        recordId != 0
            ? FormatCommand("<PARAMETR_EDYTUJ ID_PARAMETR=\"%ld\" ZMIANA_NR=\"%ld\" GRUPA=\"BAZY_DODAT\" "
                            "NAZWA=\"el_listy\" ID_WLASNE=\"%s\" %s/>",
                            recordId, changeCounter, ownId, fields)
            : FormatCommand("<PARAMETR_NOWY GRUPA=\"BAZY_DODAT\" NAZWA=\"el_listy\" %s/>", fields);
    return SendRecord(command, _("Parametr został zmieniony"), _(L"Parametr został dodany"));
}
} // namespace szk
