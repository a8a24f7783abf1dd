// Windows of the main window as the user meets them, logged in for real:
// from the user's event (the side-tree item, the group's click, the
// dialog's OK) to the last paint on the screen, next to one start of the
// minimal frame (bench_minimal_frame, launch to its last paint) in the same
// round; the rounds alternate which side goes first. The windows: "Dane
// ucznia" of a pupil of a class of 35, the definable report's dialog and its
// report of 15 columns (from OK, to the last paint and to its page's first
// paint), the SIO pupils' report's dialog and its report (from OK, the
// school's and the class's), the SIO teachers' report of the school (from
// the side tree's click, to its last and its page's first paint; its engine
// command alone beside them), the group e-mail dialog of the class opened
// for the first time (the kept dialog made anew), the class's group page,
// the pupil search ("Wybór osoby" of the menu: its dialog, and from
// "Wyszukaj" with a surname's start or a city typed to the last paint of the
// result page); the employer's dialog of a new one and of one with a trade
// and a direction, and "Edytuj" of the employers' list on that one; the
// contractor's of a new one (as its list's "Nowy" opens it) and "Edytuj" of
// the contractors' list on one with a city (each "Edytuj" also pressed at
// once as the list opened, before it idled and made its record dialog
// ahead, and as the dialog of its "Dodaj" closed); the group data dialog of the
// class and of its school, the leaver's overview ("Przegląd" of the leavers'
// window on the class's pupil made a leaver: made ahead once the window
// painted, again once the first closed, and opened as the settings change),
// the print template editor of a
// new user template, certificate, grade sheet and ZUS certificate, "Dodaj"
// of "Plany nauczania" and of "Plany nauczania-szkoły branżowe" (their
// editors), the person chooser of the
// practical-training filter (its first and second opening in one filter),
// the web import's search, the class's practical-training page (its side
// tree's item), the new adult learner's window, the new
// resident's, guardian's, ward's and teacher's dialogs (the teacher's also by
// the side tree's "Nowy nauczyciel" and "Edycja" of a teacher of the class),
// the leavers' handling window by its two menu commands (made ahead once the
// one before has closed, and opened as the settings change) and
// "Dodaj" of the pupil's historical data records; the school's SIO data
// check and its check of learners in several records, shown in the current
// page (from the side tree's click to the last paint and to the first, and
// the engine command alone; the SIO check also to the whole page's last
// paint, and from the whole page's answer to that paint).
//
//   bench_windows [RUNS] [PERSONS ...]     (10 runs; 10k, 100k and 300k persons by default)
//
// SZK_BENCH_WINDOWS=TEXT[,TEXT...] times only the windows whose row names
// contain one of the texts (none: none of them); SZK_BENCH_OPEN=menu:ID,tree:ID,... times also
// the windows that the menu's commands and the side tree's items of those ids
// open (a dialog cancelled once painted). "Dane ucznia" is timed as made
// ahead while the program idled, with none made ahead (as at its first
// opening in a session), after a settings change (the one made ahead is
// stale) and opened by the event that changes the settings, before the
// program idles; its first opening in the run is printed apart (one round,
// the caches of the toolkit still cold; the one made ahead once the pupil's
// page was shown, as a user reaches it), and so is the definable report's
// dialog's (the one made ahead once the reports' branch was shown). The new
// adult learner's window is
// closed as its "Anuluj" closes it and timed as made ahead and opened by the
// event that changes the settings (made then); its first opening apart;
// the new resident's, guardian's, ward's and teacher's dialogs likewise
// (the teacher's also by the side tree's "Nowy nauczyciel" and "Edycja"),
// each ended as its "Anuluj" ends it. "Dodaj" of the "Jednostki" and the
// "Miejsca zakwaterowania" pages is timed as its first in the page (none of
// its own made ahead), made ahead and opened as the settings change.
//
// Each size has its database in the temp folder's szk-windows-bench (persons
// by scripts/generate-test-persons.py, made once and reused; the class made
// anew by the commands its windows send). SZK_BENCH_SERVER=1 copies the
// generated persons into a fresh database of the server named by
// SZK_PG_HOST, SZK_PG_PORT and SZK_PG_USER (scripts/pg-server.sh start),
// which the windows then use. Needs a display with the DAMAGE
// extension (Xvfb has it) and no other program painting on it.
#include "bench/engine/ServerCopy.h"
#include "bench/support/DefinableReportFill.h"
#include "bench/support/GuiBenchSupport.h"
#include "bench/support/LastPaint.h"
#include "controls/WindowFit.h"
#include "controls/wxComboBoxId.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlCheckBox.h"
#include "controls/wxXmlListCtrl.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandIds.h"
#include "core/DateFormat.h"
#include "core/Dictionaries.h"
#include "core/EngineLibrary.h"
#include "core/SchoolPeriod.h"
#include "core/SettingsGeneration.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include "enrolment/LearnerRecordInstance.h"
#include "enrolment/NewPupilOpeners.h"
#include "enrolment/TFStudent.h"
#include "forms/CompanyRecordDialog.h"
#include "forms/TFDaneHistLista.h"
#include "forms/TPDaneFirma.h"
#include "grades/curricula/TFPlanyNauczania.h"
#include "leavers/TFObsluga_odchodzacych.h"
#include "lists/TFWyborStudenta.h"
#include "lists/TListaToolBarBase.h"
#include "messaging/TFMailGrupa.h"
#include "people/TFKontrahenci.h"
#include "people/TFKontrahent.h"
#include "people/TFNauczyciel.h"
#include "reports/definable/TFRaportDef.h"
#include "reports/definable/TPRapFiltr.h"
#include "reports/definable/TPRapKolumny.h"
#include "shell/TMain.h"
#include "shell/wxHtmlWindow1.h"
#include "templates/editor/TFWzorzec.h"
#include "training/TFPracodawca.h"
#include "training/TFPracodawcy.h"
#include "training/TFPraktykaFiltr.h"

#include <cstring>
#include <gtk/gtk.h>
#include <map>
#include <thread>
#include <unistd.h>
#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>

namespace
{
namespace SZK_LOCAL
{
constexpr int kClassPupils = 35;

long NewId(const wxString& command)
{
    szk::TEngineQuery q;
    long id = 0;
    return q.SetId(command, id, false) ? id : 0;
}

// A class of 35 pupils with e-mail addresses under a branch of its own;
// the class's id and one pupil's, 0 when a command failed.
std::pair<long, long> MakeClass(long persons)
{
    const long branch =
        NewId(szk::FormatCommand("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"0\" NAZWA=\"%s\" PRZESTRZEN=\"GRUPA\"/>",
                                 wxString::Format("Szkoła pomiaru %ld", persons)));
    const long group = branch ? NewId(szk::FormatCommand("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"%ld\" "
                                                         "NAZWA=\"1a\" PRZESTRZEN=\"GRUPA\"/>",
                                                         branch))
                              : 0;
    long pupil = 0;
    for (int i = 1; group && i <= kClassPupils; ++i)
    {
        pupil = NewId(szk::FormatCommand(
            "<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"%s\" IMIE=\"Anna\" "
            "E_MAIL=\"u%d@szkola.example\" "
            "WYS_MAIL=\"1\"/><KLIENT_NOWY ID_KATEGORIA=\"%ld\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/>"
            "</TRANSAKCJA>",
            wxString::Format("Uczennica%02d", i), i, group));
        if (!pupil)
            return {0, 0};
    }
    return {group, pupil};
}

// The element above a group of the tree, 0 when it cannot be read.
long ParentOf(long group)
{
    szk::TEngineQuery q;
    return q.Execute(szk::FormatCommand("<KATEGORIA_DANE ID_KATEGORIA=\"%ld\"/>", group), false, false)
               ? q.GetFieldLongOrZero("WYZEJ")
               : 0;
}

// An employer with a trade and the class's branch as its direction, saved
// through its dialog; its client id, 0 when it was not saved.
long NewEmployer(long group)
{
    szk::TFPracodawca dialog(nullptr);
    dialog.SetCompanyKind(2);
    dialog.AddBranchDirection(group);
    dialog.GetCompanyPage()->GetShortNameCtrl()->SetValue("Piekarnia");
    dialog.GetCompanyPage()->GetNameCtrl()->SetValue("Piekarnia");
    dialog.GetPredefinedTrades()->SetSelection(0);
    return dialog.AddTrade(dialog.GetPredefinedTrades()) && dialog.Save() ? dialog.GetClientId() : 0;
}

// A teacher with an e-mail address teaching in the class, saved through its
// dialog; its client id, 0 when it was not saved.
long NewTeacher(long group)
{
    szk::TFNauczyciel dialog(nullptr);
    for (const auto& [field, value] : {std::pair{"NAZWISKO", "Nauczycielska"},
                                       {"IMIE", "Ewa"},
                                       {"A_ULICA", "Polna"},
                                       {"A_MIEJSCOWOSC", "Opole"}})
        if (auto* text = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName(field, &dialog)))
            text->ChangeValue(value);
    dialog.GetEmailField()->ChangeValue("ewa@szkola.example");
    dialog.AddEntry(dialog.GetSchoolList(), group, "1a", wxEmptyString);
    return dialog.Save() ? dialog.GetClientId() : 0;
}

// A contractor with a city list of its own, saved through its dialog; its
// client id, 0 when it was not saved.
long NewContractor(long group)
{
    // One saved by an earlier run (its NIP would be asked about).
    szk::TEngineQuery found;
    if (found.Execute("<KLIENT_LISTA_FIRM STATUS=\"1\" TYP=\"2\" PODTYP=\"2\" NIP=\"5260250274\"/>", false,
                      false))
    {
        szk::TEngineRecordset rows;
        rows.AttachQuery(found);
        rows.First();
        if (!rows.Eof())
            return szk::StrToLongOrZero(rows.GetField("ID_KLIENT"));
    }
    szk::TFKontrahent dialog(nullptr);
    dialog.SetCompanyKind(2);
    dialog.PresetCity(group);
    szk::TPDaneFirma* company = dialog.GetCompanyPage();
    company->GetShortNameCtrl()->SetValue("Budpol");
    company->GetNameCtrl()->SetValue("Budpol");
    company->GetNipCtrl()->SetValue("5260250274");
    company->GetSeatTownCtrl()->SetValue(wxString::FromUTF8("Kraków"));
    company->GetSeatStreetCtrl()->SetValue(wxString::FromUTF8("Długa 1"));
    return dialog.Save() ? dialog.GetClientId() : 0;
}

// The list shown and settled with the client's row selected.
void ShowWithClientSelected(szk::bench::PaintWatch& watch, szk::TFFirmyLista& list, long client)
{
    list.Show();
    watch.Settle();
    szk::wxXmlListCtrl* rows = list.GetList();
    for (long row = 0; row < rows->GetItemCount(); ++row)
        if (rows->GetIdAt(row) == client)
        {
            rows->SelectRow(row);
            break;
        }
    watch.Settle();
}

// "Edytuj" of a company list (shown as its menu command shows it) on the
// client's row: from the tool's press to the last paint of its dialog. At
// once: pressed before the list idled, as by a user whose press comes with
// the list's opening, so that no record dialog is made ahead (the one made
// is dropped and the windows' idle work held back until the press).
double TimeListEdit(szk::bench::LastPaintDialogHook& hook, szk::bench::PaintWatch& watch,
                    szk::TFFirmyLista& list, long client, bool atOnce = false)
{
    ShowWithClientSelected(watch, list, client);
    if (atOnce)
    {
        wxIdleEvent::SetMode(wxIDLE_PROCESS_SPECIFIED);
        for (wxWindow* window : std::vector<wxWindow*>(wxTopLevelWindows.begin(), wxTopLevelWindows.end()))
            if (dynamic_cast<szk::CompanyRecordDialog*>(window) && window->GetParent() == &list &&
                !window->IsShown())
                window->Destroy();
        wxTheApp->ProcessIdle();
        watch.Settle();
    }
    const double ms = hook.Time(
        [&]
        {
            wxIdleEvent::SetMode(wxIDLE_PROCESS_ALL);
            wxCommandEvent press(wxEVT_MENU, szk::ListToolEdit);
            list.ProcessWindowEvent(press);
        });
    list.Hide();
    return ms;
}

// "Edytuj" of a company list pressed as the dialog of its "Dodaj" closes
// (opened and cancelled once painted), before the list idles again, as the
// census presses them one after the other. Both timed: "Dodaj", "Edytuj".
std::pair<double, double> TimeEditAfterAdd(szk::bench::LastPaintDialogHook& hook,
                                           szk::bench::PaintWatch& watch, szk::TFFirmyLista& list,
                                           long client)
{
    ShowWithClientSelected(watch, list, client);
    const double added = hook.Time(
        [&]
        {
            wxCommandEvent add(wxEVT_MENU, szk::ListToolAdd);
            list.ProcessWindowEvent(add);
            wxIdleEvent::SetMode(wxIDLE_PROCESS_SPECIFIED);
        });
    const double edited = hook.Time(
        [&]
        {
            wxIdleEvent::SetMode(wxIDLE_PROCESS_ALL);
            wxCommandEvent press(wxEVT_MENU, szk::ListToolEdit);
            list.ProcessWindowEvent(press);
        });
    list.Hide();
    return {added, edited};
}

// The definable report's dialog as the user leaves it before OK.
void FillDefinableReport(wxDialog& shown)
{
    if (auto* dialog = dynamic_cast<szk::TFRaportDef*>(&shown))
        szk::bench::FillDefinableReportDialog(*dialog);
}

// The pupil search's criteria as the user types them: all statuses.
std::function<void(wxDialog&)> TypeSearch(const wxString& surname, const wxString& city)
{
    return [surname, city](wxDialog& shown)
    {
        auto* dialog = dynamic_cast<szk::TFWyborStudenta*>(&shown);
        if (!dialog)
            return;
        dialog->ClearCriteria();
        dialog->surnameField->SetValue(surname);
        dialog->cityField->SetValue(city);
        for (const auto& s : dialog->statusBoxes)
            s.box->SetValue(s.code == 0);
    };
}

// The pages a window opened closed, as "Zamknij okno" closes them.
void ClosePagesAfter(szk::TMain& main, size_t keep)
{
    while (main.GetNotebook()->GetPageCount() > keep)
    {
        const size_t before = main.GetNotebook()->GetPageCount();
        main.GetNotebook()->SetSelection(before - 1);
        wxCommandEvent close(wxEVT_MENU, szk::CmdCloseWindow);
        main.ProcessWindowEvent(close);
        wxTheApp->ProcessIdle();
        if (main.GetNotebook()->GetPageCount() == before)
            break;
    }
}

// The kept group e-mail dialog destroyed: the next opening makes it anew.
void ForgetKeptMailDialog()
{
    for (wxWindow* window : std::vector<wxWindow*>(wxTopLevelWindows.begin(), wxTopLevelWindows.end()))
        if (dynamic_cast<szk::TFMailGrupa*>(window))
            window->Destroy();
    wxTheApp->ProcessIdle();
}

// The definable report's dialog made ahead destroyed: the next opening
// makes it, as the session's first does.
void ForgetDefinableReportMadeAhead()
{
    for (wxWindow* window : std::vector<wxWindow*>(wxTopLevelWindows.begin(), wxTopLevelWindows.end()))
        if (dynamic_cast<szk::TFRaportDef*>(window) && !window->IsShown())
            window->Destroy();
    wxTheApp->ProcessIdle();
}

// The pupil's record dialog made ahead destroyed: the next opening makes it.
void ForgetRecordMadeAhead()
{
    for (wxWindow* window : std::vector<wxWindow*>(wxTopLevelWindows.begin(), wxTopLevelWindows.end()))
        if (dynamic_cast<szk::TFStudent*>(window) && !window->IsShown())
            window->Destroy();
    wxTheApp->ProcessIdle();
}

// The window's button of that caption, null when there is none.
wxButton* FindButton(wxWindow* window, const wxString& caption)
{
    if (auto* button = dynamic_cast<wxButton*>(window); button && button->GetLabel() == caption)
        return button;
    for (wxWindow* child : window->GetChildren())
        if (wxButton* found = FindButton(child, caption))
            return found;
    return nullptr;
}

// The person record dialogs timed by their menu's "Nowy" or a side tree's
// item (the teacher's "Edycja" on the class's teacher).
struct RecordDialogRow
{
    const char* name;
    const char* caption;
    long command;
    bool fromTree = false;
};
constexpr RecordDialogRow kRecordDialogRows[] = {
    {"new resident", "Mieszkaniec", szk::CmdResidentNew},
    {"new guardian", "Dane opiekuna", szk::CmdGuardianNew},
    {"new ward", "Dane wychowanka", szk::CmdWardNew},
    {"new teacher", "Dane nauczyciela", szk::CmdTeacherNew},
    {"new teacher by the side tree", "Nowy nauczyciel", szk::TreeTeacherNewShort, true},
    {"teacher's Edycja", "Dane nauczyciela", szk::TreeTeacherEdit, true},
};

// Whether the rows named so are timed (SZK_BENCH_WINDOWS, texts split by
// commas).
bool Wanted(const char* name)
{
    const char* only = std::getenv("SZK_BENCH_WINDOWS");
    if (!only)
        return true;
    for (wxStringTokenizer texts(only, ","); texts.HasMoreTokens();)
        if (std::strstr(name, texts.GetNextToken().utf8_str().data()))
            return true;
    return false;
}

// The run's server database of a size.
std::string ServerDatabase(long persons)
{
    return "szk_windows_" + std::to_string(persons) + "_" + std::to_string(::getpid());
}

// The generated persons of the file copied into a fresh server database,
// opened and logged in to; false when a step failed.
bool OpenOnServer(const std::filesystem::path& file, long persons)
{
    if (bench::Env("SZK_PG_HOST").empty())
    {
        std::fprintf(stderr, "SZK_BENCH_SERVER: no server, eval \"$(scripts/pg-server.sh start)\" first\n");
        return false;
    }
    const std::string database = ServerDatabase(persons);
    bench::DropDatabase(database);
    {
        PGconn* admin = bench::Connect("postgres");
        bench::Exec(admin, "CREATE DATABASE " + database);
        PQfinish(admin);
    }
    const wxString where = szk::FormatCommand(
        "PLIK_BAZY=\"%s\" SERWER=\"%s\" PORT=\"%s\" SERWER_USER=\"%s\"", wxString::FromUTF8(database),
        wxString::FromUTF8(bench::Env("SZK_PG_HOST")), wxString::FromUTF8(bench::Env("SZK_PG_PORT")),
        wxString::FromUTF8(bench::Env("SZK_PG_USER")));
    const wxString digest = szk::EngineMd5Digest(szk::bench::kBenchUser);
    if (!szk::bench::RunCommand("<BAZA_ZAMKNIJ/>") ||
        !szk::bench::RunCommand(
            "<BAZA_UTWORZ " + where +
            szk::FormatCommand(" ADMIN_USER=\"%s\" ADMIN_HASLO=\"%s\"/>", szk::bench::kBenchUser, digest)) ||
        !szk::bench::RunCommand("<BAZA_ZAMKNIJ/>"))
        return false;
    PGconn* db = bench::Connect(database);
    sqlite3* from = nullptr;
    sqlite3_open_v2(file.c_str(), &from, SQLITE_OPEN_READONLY, nullptr);
    for (auto [table, key] : {std::pair{"KATEGORIA", "ID_KATEGORIA"},
                              {"OSOBA", "ID_OSOBA"},
                              {"DANE_FIRMA", "ID_DANE_FIRMA"},
                              {"KLIENT", "ID_KLIENT"},
                              {"KLIENT_GRUPA", "ID_KLIENT_GRUPA"},
                              {"NAUCZYCIEL", "ID_NAUCZYCIEL"},
                              {"DANE_DOD", "ID_DANE_DOD"}})
        bench::CopyTable(from, db, table, key);
    sqlite3_close(from);
    bench::Exec(db, "ANALYZE");
    PQfinish(db);
    return szk::bench::RunCommand("<BAZA_OTWORZ " + where + "/>") &&
           szk::bench::RunCommand(
               szk::FormatCommand("<SESJA_LOGIN USER_NAME=\"%s\" HASLO=\"%s\" KONTROLER=\"\" "
                                  "NUMER_MAC=\"\" NUMER_IP_WEWN=\"\" KOMP_NAZWA=\"bench\"/>",
                                  szk::bench::kBenchUser, digest));
}

int At(long persons, int runs)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "szk-windows-bench" /
                                       ("persons-" + std::to_string(persons) + ".fdb");
    if (!szk::bench::OpenBenchDatabase(file, persons, 7))
        return 2;
    const bool server = bench::Env("SZK_BENCH_SERVER") == "1";
    if (server && !OpenOnServer(file, persons))
        return 2;
    szk::BookingDate = szk::FormatDate(wxDateTime::Today());
    if (!szk::LoadDictionaries())
        return 2;
    const auto [group, pupil] = MakeClass(persons);
    if (!group)
        return 2;
    // The leaver of the leaver's overview.
    if ((Wanted("leaver's overview") || Wanted("leavers' handling window")) &&
        !szk::bench::RunCommand(szk::FormatCommand(
            "<KLIENT_ZMIEN_STATUS ID_KLIENT=\"%ld\" STATUS=\"4\" DATA2=\"%s\" STAT_OPIS=\"0\"/>", pupil,
            wxDateTime::Today().FormatISODate())))
        return 2;

    static szk::bench::PaintWatch watch;
    if (!watch.IsWatching())
    {
        std::fprintf(stderr, "the display has no DAMAGE extension\n");
        return 2;
    }
    szk::bench::LastPaintDialogHook hook(watch);
    hook.Register();
    auto* mainWindow = new szk::TMain(nullptr, wxID_ANY);
    mainWindow->SetSize(wxSize(1280, 1000));
    // A school whose "Nowy" opens the adult learner's window (the run reads
    // no other option).
    if (Wanted("new adult learner") && !szk::SystemOptions.GetAnswer() &&
        !szk::SystemOptions.LoadFromText("<OPCJE><NowyUczenUproszczone>1</NowyUczenUproszczone></OPCJE>"))
        return 2;
    mainWindow->Show();
    watch.Settle();
    // As a user opens "Dane ucznia": from the pupil's page, which makes the
    // record windows ahead while the program idles.
    if (Wanted("Dane ucznia") || Wanted("new adult learner"))
    {
        mainWindow->ShowPupil(pupil);
        watch.Settle();
    }
    const size_t pages = mainWindow->GetNotebook()->GetPageCount();
    // A report's page frame: the first paint after its page is chosen.
    mainWindow->GetNotebook()->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED,
                                    [](wxAuiNotebookEvent& event)
                                    {
                                        event.Skip();
                                        watch.WatchFirstPaint(szk::bench::PaintWatch::Clock::now());
                                    });
    // The class's teacher, of the teacher's "Edycja".
    const long teacher = Wanted("teacher's Edycja") ? NewTeacher(group) : 0;
    if (Wanted("teacher's Edycja") && !teacher)
        return 2;
    const auto tree = [mainWindow, group, pupil, teacher](long id)
    {
        mainWindow->currentGroupId = group;
        mainWindow->currentClientId = pupil;
        mainWindow->currentTeacherId = teacher;
        mainWindow->currentOperatorId = szk::SessionOperator.id;
        mainWindow->GetSideTreeDispatcher().Dispatch(id);
    };
    long employer = 0, contractor = 0;
    std::map<std::string, szk::bench::Sides> sides;
    // The run's first opening of "Dane ucznia" and the minimal frame's start
    // of its round.
    std::pair<double, double> coldRecord{-1, -1};
    std::pair<double, double> coldLearner{-1, -1};
    // The run's first opening of each person record dialog and the minimal
    // frame's start of its round.
    std::vector<std::pair<std::string, std::pair<double, double>>> coldDialogs;
    std::vector<std::string> order;
    const auto add = [&](const std::string& name, double ms, double minimal)
    {
        if (!sides.count(name))
            order.push_back(name);
        if (ms > 0)
            sides[name].add(ms, minimal);
    };
    for (int round = 0; round <= runs; ++round)
    {
        double minimal = -1;
        if (round % 2 == 1 && (minimal = szk::bench::MinimalFrameStartMs(watch)) < 0)
            return 2;
        std::vector<std::pair<std::string, double>> times;
        if (Wanted("Dane ucznia"))
        {
            const auto record = [&] { return hook.Time([&] { tree(szk::TreePupilEdit); }); };
            if (round == 0)
                coldRecord = {record(), minimal};
            else
                times.emplace_back("Dane ucznia (pupil's record), made ahead", record());
            ForgetRecordMadeAhead();
            watch.Settle();
            times.emplace_back("Dane ucznia, none made ahead", record());
            szk::CountSettingsChange();
            times.emplace_back("Dane ucznia, after a settings change", record());
            times.emplace_back("Dane ucznia, opened as the settings change (no idle time between)",
                               hook.Time(
                                   [&]
                                   {
                                       szk::CountSettingsChange();
                                       tree(szk::TreePupilEdit);
                                   }));
        }
        if (Wanted("definable report"))
        {
            // As a user reaches it: from the reports' branch ("Raporty"),
            // which makes the dialog ahead while the program idles.
            if (round == 0)
            {
                wxCommandEvent reports(wxEVT_MENU, szk::CmdReportOperations);
                mainWindow->ProcessWindowEvent(reports);
                watch.Settle();
            }
            const auto report = hook.TimeOk([&] { tree(szk::TreeDefinableReport); }, &FillDefinableReport);
            // The run's first: made with the toolkit's caches still cold.
            if (round == 0)
                coldDialogs.emplace_back("definable report's dialog", std::pair{report.opened, minimal});
            times.emplace_back("definable report's dialog", report.opened);
            times.emplace_back("definable report, 15 columns, from OK", report.ok);
            times.emplace_back("definable report, from OK to its page's first paint", report.okFirst);
            ClosePagesAfter(*mainWindow, pages);
            ForgetDefinableReportMadeAhead();
            watch.Settle();
            times.emplace_back("definable report's dialog, none made ahead",
                               hook.Time([&] { tree(szk::TreeDefinableReport); }));
            ForgetDefinableReportMadeAhead();
        }
        if (Wanted("SIO pupils' report"))
        {
            const auto sio = hook.TimeOk([&] { tree(szk::TreeSioPupilsReport); }, [](wxDialog&) {});
            times.emplace_back("SIO pupils' report's dialog", sio.opened);
            times.emplace_back("SIO pupils' report, from OK", sio.ok);
            times.emplace_back("SIO pupils' report, from OK to its page's first paint", sio.okFirst);
            ClosePagesAfter(*mainWindow, pages);
            const auto sioClass = hook.TimeOk([&] { tree(szk::TreeGroupSioPupilsReport); }, [](wxDialog&) {});
            times.emplace_back("SIO pupils' report of the class, from OK", sioClass.ok);
            ClosePagesAfter(*mainWindow, pages);
        }
        if (Wanted("SIO teachers' report"))
        {
            // No dialog: from the side tree's click to the last paint and to
            // the page's first. The quiet is waited for from the event's
            // return (a page made while the event runs paints after it).
            using Clock = szk::bench::PaintWatch::Clock;
            watch.Settle();
            const auto t0 = Clock::now();
            tree(szk::TreeSioTeachersReport);
            watch.UntilQuiet(Clock::now());
            times.emplace_back("SIO teachers' report",
                               watch.LastPaint() > t0
                                   ? std::chrono::duration<double, std::milli>(watch.LastPaint() - t0).count()
                                   : -1);
            times.emplace_back("SIO teachers' report, to its page's first paint", watch.FirstPaintSince(t0));
            times.emplace_back("SIO teachers' report, its engine command alone (raw call)",
                               szk::bench::TimeCommands({"<RAPORT TYP=\"SIO_NAUCZYCIELE\" ID_GRUPA=\"0\" "
                                                         "HTML=\"0\" FORMAT=\"XML\"/>"}));
            watch.Settle();
            ClosePagesAfter(*mainWindow, pages);
        }
        // The school's checks shown in the current page: from the side tree's
        // click to the last paint before the screen is still (a long SIO
        // check: of its first rows, while its whole page is made), to the
        // first paint (the page's frame) and to the last paint of the whole
        // page, and the engine command alone (the SIO check's first rows'
        // command too).
        const struct
        {
            const char* name;
            long item;
            const char* command;
            const char* firstCommand;
        } checks[] = {
            {"SIO data check of the school", szk::TreeSioDataCheck,
             "<RAPORT TYP=\"PROSTY\" RODZAJ=\"KONTROLA_SIO\" ID_GRUPA=\"0\"/>",
             "<RAPORT TYP=\"PROSTY\" RODZAJ=\"KONTROLA_SIO\" ID_GRUPA=\"0\" PIERWSZE=\"100\"/>"},
            {"learners active in several records, the school", szk::TreeRepeatedActivePupils,
             "<RAPORT TYP=\"KONTROLA_WYSTAPIEN\" ID_GRUPA=\"0\"/>", nullptr},
        };
        for (const auto& check : checks)
        {
            if (!Wanted(check.name))
                continue;
            using Clock = szk::bench::PaintWatch::Clock;
            watch.Settle();
            const auto t0 = Clock::now();
            watch.WatchFirstPaint(t0);
            tree(check.item);
            watch.UntilQuiet(Clock::now());
            times.emplace_back(check.name,
                               watch.LastPaint() > t0
                                   ? std::chrono::duration<double, std::milli>(watch.LastPaint() - t0).count()
                                   : -1);
            times.emplace_back(std::string(check.name) + ", to its first paint", watch.FirstPaintSince(t0));
            // The whole page: once the page waits for no whole page (asked
            // of the page, whose text a long page's copy would add).
            const auto whole = [&]
            {
                const auto* page = dynamic_cast<szk::wxHtmlWindow1*>(mainWindow->GetCurrentPageWindow());
                return page && !page->GetWholeAhead();
            };
            // When the whole page's answer has come: waited for with no
            // event handled (the page takes it at the first turn after).
            Clock::time_point answered = Clock::time_point::min();
            if (check.firstCommand && !whole() && szk::MainEngineAdapter &&
                szk::MainEngineAdapter->HasAhead() &&
                szk::MainEngineAdapter->AheadAnswered(std::chrono::seconds(30)))
                answered = Clock::now();
            for (const auto deadline = Clock::now() + std::chrono::seconds(30);
                 !whole() && Clock::now() < deadline;)
            {
                wxTheApp->ProcessPendingEvents();
                while (gtk_events_pending())
                    gtk_main_iteration_do(FALSE);
                wxTheApp->ProcessIdle();
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            watch.UntilQuiet(Clock::now());
            times.emplace_back(std::string(check.name) + ", to the whole page's last paint",
                               whole() && watch.LastPaint() > t0
                                   ? std::chrono::duration<double, std::milli>(watch.LastPaint() - t0).count()
                                   : -1);
            if (check.firstCommand)
                times.emplace_back(
                    std::string(check.name) + ", the whole page's answer to its last paint",
                    whole() && answered != Clock::time_point::min() && watch.LastPaint() > answered
                        ? std::chrono::duration<double, std::milli>(watch.LastPaint() - answered).count()
                        : -1);
            times.emplace_back(std::string(check.name) + ", its engine command alone (raw call)",
                               szk::bench::TimeCommands({check.command}));
            if (check.firstCommand)
                times.emplace_back(std::string(check.name) + ", its first rows' command alone (raw call)",
                                   szk::bench::TimeCommands({check.firstCommand}));
            watch.WatchFirstPaint(Clock::time_point::max());
            // The next check starts from an empty first page.
            mainWindow->ShowHtml(wxString());
            watch.Settle();
        }
        if (Wanted("group e-mail dialog, first opening"))
        {
            ForgetKeptMailDialog();
            watch.Settle();
            times.emplace_back("group e-mail dialog, first opening",
                               hook.Time([&] { tree(szk::TreeGroupMail); }));
        }
        if (Wanted("group page of a class of 35"))
        {
            times.emplace_back("group page of a class of 35",
                               hook.Time([&] { mainWindow->ShowGroup(group, false); }));
            ClosePagesAfter(*mainWindow, pages);
        }
        if (Wanted("practical training of the class"))
        {
            // The class branch's side-tree page "Zajęcia praktyczne".
            times.emplace_back("practical training of the class, its side-tree page",
                               hook.Time([&] { tree(szk::TreeGroupWithSubgroupsPracticalTraining); }));
            ClosePagesAfter(*mainWindow, pages);
        }
        const auto menu = [&](long id)
        {
            wxCommandEvent event(wxEVT_MENU, id);
            mainWindow->ProcessWindowEvent(event);
        };
        // SZK_BENCH_OPEN: the windows of menu commands and side-tree items.
        if (const char* open = std::getenv("SZK_BENCH_OPEN"))
            for (wxStringTokenizer items(open, ","); items.HasMoreTokens();)
            {
                const wxString item = items.GetNextToken();
                long id = 0;
                if (!item.AfterFirst(':').ToLong(&id))
                    continue;
                const bool fromMenu = item.StartsWith("menu:");
                times.emplace_back(item.ToStdString(), hook.Time([&] { fromMenu ? menu(id) : tree(id); }));
                ClosePagesAfter(*mainWindow, pages);
            }
        if (Wanted("pupil search"))
        {
            const auto bySurname =
                hook.TimeOk([&] { menu(szk::CmdPupilOperations); }, TypeSearch("kowals", wxString()));
            times.emplace_back("pupil search's dialog", bySurname.opened);
            times.emplace_back("pupil search KOWALS, Wyszukaj to the page", bySurname.ok);
            const auto byCity = hook.TimeOk([&] { menu(szk::CmdPupilOperations); },
                                            TypeSearch(wxString(), wxString::FromUTF8("Kraków")));
            times.emplace_back("pupil search city Kraków, Wyszukaj to the page", byCity.ok);
        }
        if (Wanted("employer's dialog"))
        {
            times.emplace_back("employer's dialog, a new one",
                               hook.Time([&] { tree(szk::TreeEmployerNew); }));
            if (employer == 0)
                employer = NewEmployer(group);
            times.emplace_back("employer's dialog, one with a trade and a direction",
                               hook.Time([&] { szk::OpenEmployer(mainWindow, employer); }));
        }
        if (Wanted("employer's dialog"))
        {
            szk::TFPracodawcy list(mainWindow);
            if (list.Load(-1, 0))
            {
                times.emplace_back("employer's dialog, Edytuj of the employers' list",
                                   TimeListEdit(hook, watch, list, employer));
                times.emplace_back("employer's dialog, Edytuj at once as the employers' list opened",
                                   TimeListEdit(hook, watch, list, employer, true));
                const auto [added, edited] = TimeEditAfterAdd(hook, watch, list, employer);
                times.emplace_back("employer's dialog, Dodaj of the employers' list", added);
                times.emplace_back("employer's dialog, Edytuj as the dialog of Dodaj closed", edited);
            }
        }
        if (Wanted("contractor's dialog"))
        {
            times.emplace_back("contractor's dialog, a new one",
                               hook.Time([&] { szk::OpenContractor(mainWindow, 0); }));
            if (contractor == 0)
                contractor = NewContractor(group);
            szk::TFKontrahenci list(mainWindow);
            if (contractor != 0 && list.Load(-1, 0))
            {
                times.emplace_back("contractor's dialog, Edytuj of the contractors' list",
                                   TimeListEdit(hook, watch, list, contractor));
                times.emplace_back("contractor's dialog, Edytuj at once as the contractors' list opened",
                                   TimeListEdit(hook, watch, list, contractor, true));
                const auto [added, edited] = TimeEditAfterAdd(hook, watch, list, contractor);
                times.emplace_back("contractor's dialog, Dodaj of the contractors' list", added);
                times.emplace_back("contractor's dialog, Edytuj as the dialog of Dodaj closed", edited);
            }
        }
        if (Wanted("group data dialog"))
        {
            times.emplace_back("group data dialog of the class",
                               hook.Time([&] { tree(szk::TreeGroupEdit); }));
            // The class's school, a main branch beside every other one.
            const long school = ParentOf(group);
            times.emplace_back("group data dialog of the class's school",
                               hook.Time(
                                   [&]
                                   {
                                       mainWindow->currentGroupId = school;
                                       mainWindow->GetSideTreeDispatcher().Dispatch(
                                           szk::TreeGroupWithSubgroupsEdit);
                                   }));
        }
        if (Wanted("leaver's overview"))
        {
            // "Przegląd" of the leavers' window on its first row (the pupil
            // made a leaver).
            menu(szk::CmdLeavingStudents);
            if (auto* leavers = wxDynamicCast(wxWindow::FindWindowById(szk::TFObsluga_odchodzacych::WindowId),
                                              szk::TFObsluga_odchodzacych))
            {
                leavers->Show();
                watch.Settle();
                if (leavers->GetList()->GetItemCount() > 0)
                {
                    leavers->GetList()->SelectRow(0);
                    wxTheApp->ProcessIdle();
                    watch.Settle();
                    const auto overview = [&](bool settingsChange)
                    {
                        const double ms = hook.Time(
                            [&]
                            {
                                if (settingsChange)
                                    szk::CountSettingsChange();
                                wxCommandEvent press(wxEVT_MENU, szk::TFObsluga_odchodzacych::OverviewId);
                                leavers->ProcessWindowEvent(press);
                            });
                        wxTheApp->ProcessIdle();
                        watch.Settle();
                        return ms;
                    };
                    // Made ahead once the window painted, again once the
                    // first has closed and the program idled, and opened as
                    // the settings change (none ahead).
                    times.emplace_back("leaver's overview, Przegląd of the leavers' window, made ahead",
                                       overview(false));
                    times.emplace_back("leaver's overview, Przegląd again in the same window, made ahead",
                                       overview(false));
                    times.emplace_back("leaver's overview, opened as the settings change (none ahead)",
                                       overview(true));
                }
                leavers->Close();
                wxTheApp->ProcessIdle();
                watch.Settle();
            }
        }
        if (Wanted("leavers' handling window"))
            // The window by its two menu commands, each closed as its close
            // box closes it once painted: made ahead while the program idled
            // after the one before closed, and opened as the settings change
            // (none ahead).
            for (const auto& [command, window, row] :
                 {std::tuple{szk::CmdLeavingStudents, int(szk::TFObsluga_odchodzacych::WindowId),
                             "leavers' handling window, its menu command"},
                  std::tuple{szk::CmdLeavingStudentsCheck, int(szk::TFObsluga_odchodzacych::ControlWindowId),
                             "leavers' handling window, the control form's menu command"}})
            {
                const auto open = [&, command = command, window = window](bool settingsChange)
                {
                    const double ms = hook.Time(
                        [&]
                        {
                            if (settingsChange)
                                szk::CountSettingsChange();
                            menu(command);
                        });
                    if (wxWindow* shown = wxWindow::FindWindowById(window))
                        shown->Close();
                    wxTheApp->ProcessIdle();
                    watch.Settle();
                    return ms;
                };
                times.emplace_back(std::string(row) + ", made ahead", open(false));
                times.emplace_back(std::string(row) + ", opened as the settings change (none ahead)",
                                   open(true));
            }
        // "Dodaj" of a list window shown and settled, timed as that row.
        const auto timeAdd = [&](wxWindow& list, const std::string& row)
        {
            list.Show();
            watch.Settle();
            times.emplace_back(row, hook.Time(
                                        [&]
                                        {
                                            wxCommandEvent press(wxEVT_MENU, szk::ListToolAdd);
                                            list.ProcessWindowEvent(press);
                                        }));
            list.Hide();
            watch.Settle();
        };
        if (Wanted("historical data"))
        {
            // "Dodaj" of the pupil's "Zapisy historyczne".
            szk::TFDaneHistLista list(mainWindow);
            if (list.LoadList(pupil))
                timeAdd(list, "historical data, Dodaj of Zapisy historyczne");
            else
                watch.Settle();
        }
        if (Wanted("curriculum editor"))
            for (const bool trade : {false, true})
            {
                // "Dodaj" of "Plany nauczania" (menu 88) and of "Plany
                // nauczania-szkoły branżowe" (menu 89).
                szk::TFPlanyNauczania list(mainWindow);
                if (trade)
                    list.SetTradeSchoolMode();
                if (!list.LoadList())
                    continue;
                timeAdd(list, trade ? "curriculum editor, Dodaj of Plany nauczania-szkoły branżowe"
                                    : "curriculum editor, Dodaj of Plany nauczania");
            }
        if (Wanted("print template editor"))
            for (const auto& [kind, caption, row] :
                 {std::tuple{29, "Wzorce / Wzorce użytkownika / Uczeń", "a new user template"},
                  std::tuple{37, "Wzorce / Wydruki / Świadectwa", "a new certificate"},
                  std::tuple{38, "Wzorce / Wydruki / Arkusz ocen", "a new grade sheet"},
                  std::tuple{3, "Wzorce / Zaświadczenia / Zaświadczenie ZUS", "a new ZUS certificate"}})
            {
                szk::TFWzorzec* editor = nullptr;
                times.emplace_back(std::string("print template editor, ") + row,
                                   hook.Time(
                                       [&, kind = kind, caption = caption]
                                       {
                                           editor = new szk::TFWzorzec(mainWindow);
                                           editor->SetKind(kind, wxString::FromUTF8(caption));
                                           editor = editor->LoadAndShow(0);
                                       }));
                if (editor)
                    editor->Destroy();
                wxTheApp->ProcessIdle();
            }
        if (Wanted("person chooser"))
        {
            // "Wybór" of the practical-training filter's pupil, twice in the
            // same filter, as the census presses it once.
            auto* filter = new szk::TFPraktykaFiltr(mainWindow);
            filter->Show();
            watch.Settle();
            wxButton* choose = FindButton(filter, _(L"Wybór"));
            const auto press = [choose]
            {
                wxCommandEvent click(wxEVT_BUTTON, choose->GetId());
                click.SetEventObject(choose);
                choose->ProcessWindowEvent(click);
            };
            if (choose)
            {
                times.emplace_back("person chooser of the practical-training filter, first opening",
                                   hook.Time(press));
                times.emplace_back("person chooser of the practical-training filter, second opening",
                                   hook.Time(press));
            }
            filter->Destroy();
            wxTheApp->ProcessIdle();
            watch.Settle();
        }
        if (Wanted("web import's search"))
            times.emplace_back("web import's search", hook.Time([&] { menu(szk::CmdPupilWebImport); }));
        if (Wanted("new adult learner"))
        {
            // "Nowy" of a school working with the second engine: a frame
            // beside the main window, closed as its "Anuluj" closes it once
            // painted (the next one is made ahead while the program idles).
            const auto learner = [&](bool settingsChange)
            {
                const double ms = hook.Time(
                    [&]
                    {
                        if (settingsChange)
                            szk::CountSettingsChange();
                        szk::OpenAdultLearnerWindow(mainWindow);
                    });
                if (wxWindow* open = wxWindow::FindWindowByName(szk::NewLearnerWindowName))
                    open->Close();
                wxTheApp->ProcessIdle();
                watch.Settle();
                return ms;
            };
            if (round == 0)
                coldLearner = {learner(false), minimal};
            else
                times.emplace_back("new adult learner's window (Nowy słuchacz), made ahead", learner(false));
            times.emplace_back("new adult learner's window, opened as the settings change (none ahead)",
                               learner(true));
        }
        // The person record dialogs of "Nowy", each ended as its "Anuluj"
        // ends it once painted (the next one is made ahead while the
        // program idles).
        for (const RecordDialogRow& row : kRecordDialogRows)
        {
            if (!Wanted(row.name))
                continue;
            const auto open = [&](bool settingsChange)
            {
                const double ms = hook.Time(
                    [&]
                    {
                        if (settingsChange)
                            szk::CountSettingsChange();
                        row.fromTree ? tree(row.command) : menu(row.command);
                    });
                wxTheApp->ProcessIdle();
                watch.Settle();
                return ms;
            };
            const std::string name = std::string(row.name) + " (" + row.caption + ")";
            if (round == 0)
                coldDialogs.emplace_back(name, std::pair{open(false), minimal});
            else
                times.emplace_back(name + ", made ahead", open(false));
            times.emplace_back(std::string(row.name) + ", opened as the settings change (none ahead)",
                               open(true));
        }
        // Two dialogs of the menu opened with the windows made ahead above
        // waiting hidden: "Listy wyboru" and "Dodaj" of the "Jednostki" page.
        if (Wanted("Listy wyboru"))
            times.emplace_back("Listy wyboru (parameter lists), windows made ahead waiting",
                               hook.Time([&] { menu(szk::CmdParameterLists); }));
        // "Dodaj" of the company list pages: "Jednostki" and "Miejsca
        // zakwaterowania".
        for (const auto& [command, idBase, row] :
             {std::tuple{szk::CmdUnits, 15000, "Jednostki"},
              std::tuple{szk::CmdAccommodationPlaces, 15600, "Miejsca zakwaterowania"}})
        {
            if (!Wanted(row))
                continue;
            menu(command);
            watch.Settle();
            wxWindow* page = mainWindow->GetNotebook()->GetCurrentPage();
            // The page is opened anew in each round: its first "Dodaj" has
            // none of its own made ahead; the next one has (made while the
            // program idled after the first closed), and one opened as the
            // settings change has none.
            const auto add = [&, idBase = idBase](bool settingsChange)
            {
                const double ms = hook.Time(
                    [&]
                    {
                        if (settingsChange)
                            szk::CountSettingsChange();
                        wxCommandEvent press(wxEVT_MENU, idBase + szk::ListToolAdd);
                        page->ProcessWindowEvent(press);
                    });
                wxTheApp->ProcessIdle();
                watch.Settle();
                return ms;
            };
            if (mainWindow->GetNotebook()->GetPageCount() > pages && page)
            {
                const std::string name = std::string(row) + ", Dodaj of the page";
                times.emplace_back(name + ", windows made ahead waiting", add(false));
                times.emplace_back(name + ", made ahead", add(false));
                times.emplace_back(name + ", opened as the settings change (none ahead)", add(true));
            }
            ClosePagesAfter(*mainWindow, pages);
            watch.Settle();
        }
        if (round % 2 == 0 && (minimal = szk::bench::MinimalFrameStartMs(watch)) < 0)
            return 2;
        if (round == 0)
        {
            coldRecord.second = coldLearner.second = minimal;
            for (auto& cold : coldDialogs)
                cold.second.second = minimal;
        }
        // The first round warms both sides and is not counted.
        if (round == 0)
            continue;
        for (const auto& [name, ms] : times)
            add(name, ms, minimal);
    }
    std::printf("-- %ld persons (class of %d; minimal frame started from its launch to its last paint)\n",
                persons, kClassPupils);
    if (coldRecord.first > 0 && coldRecord.second > 0)
        std::printf("  Dane ucznia, the run's first opening (one round)\n    %-48s %10.3f ms\n    %-48s "
                    "%10.3f ms\n    ours / baseline %.2f\n",
                    "user's event to the last paint", coldRecord.first, "bench_minimal_frame start",
                    coldRecord.second, coldRecord.first / coldRecord.second);
    if (coldLearner.first > 0 && coldLearner.second > 0)
        std::printf("  new adult learner's window, the run's first opening (one round)\n    %-48s %10.3f ms\n"
                    "    %-48s %10.3f ms\n    ours / baseline %.2f\n",
                    "user's event to the last paint", coldLearner.first, "bench_minimal_frame start",
                    coldLearner.second, coldLearner.first / coldLearner.second);
    for (const auto& [name, cold] : coldDialogs)
        if (cold.first > 0 && cold.second > 0)
            std::printf("  %s, the run's first opening (one round)\n    %-48s %10.3f ms\n"
                        "    %-48s %10.3f ms\n    ours / baseline %.2f\n",
                        name.c_str(), "user's event to the last paint", cold.first,
                        "bench_minimal_frame start", cold.second, cold.first / cold.second);
    for (const std::string& name : order)
        if (sides[name].ratios.empty())
            std::printf("  %s: not painted\n", name.c_str());
        else
            sides[name].print(name.c_str(), "user's event to the last paint", "bench_minimal_frame start");
    std::fflush(stdout);
    hook.Unregister();
    mainWindow->Destroy();
    wxTheApp->ProcessIdle();
    watch.Settle();
    const bool closed = szk::bench::RunCommand("<BAZA_ZAMKNIJ/>");
    if (server)
        bench::DropDatabase(ServerDatabase(persons));
    return closed ? 0 : 2;
}

int Main(int argc, char** argv)
{
    // The windows keep their sizes in a settings store of the run's own.
    const wxString store = wxFileName::CreateTempFileName("szk-windows-bench");
    delete wxConfigBase::Set(
        new wxFileConfig("szkola", wxString(), store, wxString(), wxCONFIG_USE_LOCAL_FILE));
    szk::InstallWindowFit();
    // The leavers' windows run on the second engine library.
    if (!szk::LoadSecondEngineLibrary())
    {
        std::fprintf(stderr, "the second engine library is not loaded\n");
        return 2;
    }
    std::printf("windows, user's event to the last paint ÷ one start of the minimal frame, same rounds;\n"
                "sides alternate, the first round not counted; wall time\n");
    const int rc = szk::bench::RunAtSizes(argc, argv, &At);
    wxRemoveFile(store);
    return rc;
}
} // namespace SZK_LOCAL
} // namespace

int main(int argc, char** argv)
{
    return szk::bench::RunGuiBench(argc, argv, &SZK_LOCAL::Main, false);
}
