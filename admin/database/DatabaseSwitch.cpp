#include "admin/database/DatabaseSwitch.h"

#include "admin/database/DatabaseFolders.h"
#include "core/CommandText.h"
#include "core/DllCom.h"
#include "core/LocalConfig.h"
#include "core/MainWindowHost.h"
#include "core/Reconnect.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"

#include <algorithm>
#include <vector>
#include <wx/choicdlg.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The same opening command with the switch's mark.
wxString AsSwitch(wxString command)
{
    if (command.EndsWith("/>"))
        command.insert(command.length() - 2, " ZMIANA_BAZY=\"1\"");
    return command;
}

// True while an additional database is open in place of the main one.
bool OnAdditional = false;

bool Send(const wxString& command)
{
    TEngineQuery query;
    return query.Execute(command);
}

// The main window shows the database now open (its description in the
// status bar) and nothing of the one before.
void ShowOpenDatabase(MainWindowHost& host, const wxString& additional)
{
    AdditionalDatabaseDescription = additional;
    host.ShowAnotherDatabase();
}
// The choice's list as tall as its rows (up to ten): the toolkit's own
// shows two and a half.
void ShowEveryRow(wxSingleChoiceDialog& choice, size_t rows)
{
    for (wxWindow* child : choice.GetChildren())
        if (auto* list = dynamic_cast<wxListBox*>(child))
        {
            const int shown = int(std::min<size_t>(rows, 10));
            const int row = list->GetCharHeight() * 3 / 2 + 2;
            list->SetMinSize(wxSize(std::max(list->GetBestSize().x, 300), shown * row + 8));
        }
    if (choice.GetSizer())
        choice.GetSizer()->SetSizeHints(&choice);
    choice.CentreOnParent();
}

// The record of the additional database the operator picks; 0 when none
// is defined or he picks none.
long ChooseAdditional(wxWindow* parent)
{
    TEngineQuery list;
    if (!list.Execute(FormatCommand("<PARAMETR_LISTA GRUPA=\"BAZY_DODAT\" STATUS=\"%d\"/>", 1)))
        return 0;
    TEngineRecordset rows;
    rows.AttachQuery(list);
    wxArrayString captions;
    std::vector<long> ids;
    for (rows.First(); !rows.Eof(); rows.Next())
    {
        captions.Add(rows.GetField("OPIS"));
        ids.push_back(wxAtol(rows.GetField("ID_PARAMETR")));
    }
    if (ids.empty())
    {
        wxMessageBox(_(L"Bazy dodatkowe nie są zdefiniowane.\nDodaje się je w: Administracja → Baza danych → "
                       L"Dodatkowe bazy."),
                     _("Informacja"), wxOK | wxICON_INFORMATION, parent);
        return 0;
    }
    wxSingleChoiceDialog choice(parent, _(L"Wybierz bazę danych"), _("Zmiana bazy danych"), captions);
    ShowEveryRow(choice, captions.size());
    if (choice.ShowModal() != wxID_OK)
        return 0;
    return ids[size_t(choice.GetSelection())];
}

void SayChanged(wxWindow* parent)
{
    wxMessageBox(_(L"Baza danych została zmieniona"), _("Informacja"), wxOK | wxICON_INFORMATION, parent);
}
} // namespace SZK_LOCAL
} // namespace

wxString AdditionalDatabaseOpenCommand(const wxString& folder, const wxString& file)
{
    const TLocalSettings& s = LocalSettings;
    if (!s.dbServer.empty())
    {
        wxString database = file.AfterLast('\\').AfterLast('/');
        if (database.EndsWith(".fdb"))
            database.RemoveLast(4);
        return FormatCommand("<BAZA_OTWORZ PLIK_BAZY=\"%s\" SERWER=\"%s\" PORT=\"%s\"%s ZMIANA_BAZY=\"1\"/>",
                             database, s.dbServer, s.dbPort, XmlFragment{ServerCredentials()});
    }
    wxString name = file;
    name.Replace("\\", "/");
    wxString dir = folder;
    dir.Replace("\\", "/");
    if (!dir.empty() && !name.StartsWith("/"))
        name = (dir.EndsWith("/") ? dir : dir + "/") + name;
    return FormatCommand("<BAZA_OTWORZ PLIK_BAZY=\"%s\" ZMIANA_BAZY=\"1\"/>", name);
}

void ChangeDatabase(MainWindowHost& host)
{
    wxWindow* parent = host.GetHostWindow();
    // From an additional database only the way back is offered.
    if (SZK_LOCAL::OnAdditional)
    {
        if (wxMessageBox(_(L"Czy chcesz wrócić do bazy głównej?"), _("Pytanie"), wxYES_NO | wxICON_QUESTION,
                         parent) != wxYES)
            return;
        if (!SZK_LOCAL::Send(SZK_LOCAL::AsSwitch(BuildOpenDatabaseCommand())))
            return;
        SZK_LOCAL::OnAdditional = false;
        SetOpenDatabaseCommand(wxString());
        // Writes are on again before the main database's lists are read
        // (the dictionaries handed to the second engine are writes there).
        if (SZK_LOCAL::Send("<BAZA_ODBLOKUJ_ZAPIS/>"))
            WritesAllowed = true;
        SZK_LOCAL::ShowOpenDatabase(host, wxString());
        SZK_LOCAL::SayChanged(parent);
        return;
    }
    const long id = SZK_LOCAL::ChooseAdditional(parent);
    if (id == 0)
        return;
    TEngineQuery record;
    if (!record.Execute(FormatCommand("<PARAMETR_DANE ID_PARAMETR=\"%ld\"/>", id)))
        return;
    const bool writable = record.GetFieldLongOrZero("WARTOSC_INT") != 0;
    wxString folder;
    if (!ReadDatabaseFolder("FOLDER_BAZ_DOD", folder))
        return;
    const wxString open = AdditionalDatabaseOpenCommand(folder, record.GetField("WARTOSC_TEKST"));
    if (!SZK_LOCAL::Send(open))
        return;
    SZK_LOCAL::OnAdditional = true;
    // A lost connection is made again to this database, not the log-in's.
    SetOpenDatabaseCommand(open);
    // The status bar and the menu name the database open, by its file
    // when it has no description.
    const wxString description = record.GetField("OPIS");
    SZK_LOCAL::ShowOpenDatabase(host, description.empty() ? record.GetField("WARTOSC_TEKST") : description);
    if (writable)
    {
        if (SZK_LOCAL::Send("<BAZA_ODBLOKUJ_ZAPIS/>"))
            WritesAllowed = true;
    }
    else if (SZK_LOCAL::Send("<BAZA_BLOKUJ_ZAPIS/>"))
        WritesAllowed = false;
    SZK_LOCAL::SayChanged(parent);
}
} // namespace szk
