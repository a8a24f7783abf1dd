// A curriculum of 40 subjects: its editor made and loaded, and its save; a
// group's subject list of the same 40 subjects: opened in its editor, and a
// move (a save of its order and the list read again); each timed next to the
// engine commands they send, run alone.
//
//   bench_curricula [RUNS]
//
// Works on a fresh database in the temp folder; needs a display.
#include "bench/support/GuiBenchSupport.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/EngineExecute.h"
#include "core/Reconnect.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "grades/curricula/CurriculumCommands.h"
#include "grades/curricula/TFPlanNauczania.h"
#include "grades/subjectlists/TFPrzedmiotLista.h"
#include <wx/app.h>
#include <wx/textctrl.h>

namespace
{
using CurriculumBenchClock = std::chrono::steady_clock;
constexpr int kCurriculumBenchSubjects = 40;

double CurriculumBenchMs(CurriculumBenchClock::time_point a, CurriculumBenchClock::time_point b)
{
    // Takes the earlier point first; the result keeps fractions of a millisecond. The steady clock
    // is not moved by changes of the system time.
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// The first child's text of an answer's DATA read as an id, 0 when none.
long CurriculumBenchNewId(const wxString& command)
{
    std::unique_ptr<wxXmlNode> answer;
    wxString text;
    wxString sent = command;
    long id = 0;
    if (szk::MainEngineAdapter->Execute(sent, answer, text, false, false))
        szk::ReadAnswerId(answer.get(), id);
    return id;
}

int CurriculumBenchMain(int argc, char** argv)
{
    // Text that is not a number reads as 0 and is raised to 1; without an argument there are 20
    // runs.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    if (!szk::LoadEngineLibrary(SZK_ENGINE_LIBRARY))
    {
        std::fprintf(stderr, "engine library not loaded: %s\n", SZK_ENGINE_LIBRARY);
        return 2;
    }
    szk::WritesAllowed = true;
    szk::ReconnectWaitSeconds = -1;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "szk-curricula-bench";
    // The folder is emptied first, so the database is created anew and holds no curricula of an
    // earlier run, on which the search for the plan's id below relies.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const wxString path = wxString::FromUTF8((dir / "curricula.fdb").string());
    // Each command needs the one before it, and the first failure skips the rest. Creation and
    // login send the same digest.
    if (!szk::bench::RunCommand(szk::FormatCommand("<BAZA_OTWORZ PLIK_BAZY=\"%s\"/>", path)) ||
        !szk::bench::RunCommand(
            szk::FormatCommand("<BAZA_UTWORZ PLIK_BAZY=\"%s\" ADMIN_USER=\"%s\" ADMIN_HASLO=\"%s\"/>", path,
                               szk::bench::kBenchUser, szk::EngineMd5Digest(szk::bench::kBenchUser))) ||
        !szk::bench::RunCommand(
            szk::FormatCommand("<SESJA_LOGIN USER_NAME=\"%s\" HASLO=\"%s\" KONTROLER=\"\" "
                               "NUMER_MAC=\"\" NUMER_IP_WEWN=\"\" KOMP_NAZWA=\"bench\"/>",
                               szk::bench::kBenchUser, szk::EngineMd5Digest(szk::bench::kBenchUser))))
        return 2;

    // 40 subjects and a curriculum of all of them, with hours.
    wxString rows;
    // Subject 1 is named Przedmiot 01 and gets 10 hours, subject 40 gets 400. The rows are
    // gathered into one text, so the curriculum is saved by a single command after the subjects
    // exist.
    for (int i = 1; i <= kCurriculumBenchSubjects; ++i)
    {
        const long subject = CurriculumBenchNewId(
            szk::FormatCommand("<PRZEDMIOT_NOWY WYZEJ=\"0\" NAZWA=\"%s\" PRZESTRZEN=\"PRZEDMIOT\"/>",
                               wxString::Format("Przedmiot %02d", i)));
        if (subject == 0)
            return 2;
        rows += szk::CurriculumRowElement(wxString::Format("%ld", subject), wxString::Format("%d", i * 10));
    }
    // The id 0 and the empty counter are those of a curriculum not stored yet; the save timed
    // below passes the stored id and a counter read from the editor.
    if (!szk::bench::RunCommand(szk::CurriculumSaveCommand(0, wxString(), "Plan", rows)))
        return 2;
    std::unique_ptr<wxXmlNode> answer;
    wxString text;
    wxString listCommand = szk::CurriculumListCommand(szk::SubjectListCurriculum);
    if (!szk::MainEngineAdapter->Execute(listCommand, answer, text, false, false))
        return 2;
    szk::TEngineRecordset curricula;
    // The recordset gets a bare pointer, so answer keeps ownership of the tree and has to stay
    // unchanged while the record is read.
    curricula.Attach(answer.get());
    curricula.First();
    // The plan's id is taken from the first record of the list, which holds while the curriculum
    // saved above comes first in this fresh database. A field that is no number reads as 0 and
    // ends the program.
    const long plan = std::atol(curricula.GetField("ID_PRZEDM_LISTA").utf8_str());
    if (plan == 0)
        return 2;

    // Reading changes nothing, so these commands are made once; the save carries a change counter
    // and is made again in each round.
    const std::vector<wxString> openCommands = {szk::CurriculumHeaderCommand(plan),
                                                szk::CurriculumRowsInStoredOrderCommand(plan)};
    wxString saveCommand;
    // The window's side and the engine's side take turns in going first.
    szk::bench::Sides openSides, saveSides;
    for (int i = 0; i < runs; ++i)
    {
        double open = -1, save = -1, openEngine = -1, saveEngine = -1;
        const auto window = [&]
        {
            // The editor is made and the pending events are handled before the clock starts, so
            // the time of opening covers Load alone.
            szk::TFPlanNauczania editor(nullptr);
            wxTheApp->Yield(true);
            const auto t0 = CurriculumBenchClock::now();
            if (!editor.Load(plan))
                return false;
            // One reading ends the load and starts the save, so nothing between them goes untimed.
            const auto t1 = CurriculumBenchClock::now();
            if (!editor.Save())
                return false;
            const auto t2 = CurriculumBenchClock::now();
            open = CurriculumBenchMs(t0, t1);
            save = CurriculumBenchMs(t1, t2);
            return true;
        };
        const auto alone = [&]
        {
            // The same save at the counter as read now, made before its timing.
            {
                // This editor serves to read the counter and the rows, and is gone before the
                // timing starts. A command kept from an earlier round would carry an old counter,
                // since the window saves the same curriculum in between.
                szk::TFPlanNauczania editor(nullptr);
                if (!editor.Load(plan))
                    return false;
                saveCommand = szk::CurriculumSaveCommand(
                    plan, editor.GetChangeCounter(), editor.GetDescription()->GetValue(),
                    szk::CurriculumRowElements(*editor.GetList()->GetRecordset()));
            }
            openEngine = szk::bench::TimeCommands(openCommands);
            saveEngine = szk::bench::TimeCommands({saveCommand});
            // Both times are taken before either is checked; a negative one marks a failed
            // command.
            return openEngine >= 0 && saveEngine >= 0;
        };
        // Even rounds start with the window, odd ones with the engine. The && skips the second
        // side when the first has failed.
        if (!(i % 2 ? alone() && window() : window() && alone()))
            return 2;
        openSides.add(open, openEngine);
        saveSides.add(save, saveEngine);
    }
    // The group's list, taken over from the curriculum.
    constexpr long period = 102025;
    // The group is created with the plan's id, then the import below copies the curriculum into
    // its list for the period.
    const long group = CurriculumBenchNewId(
        wxString::Format("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"1A\" PRZESTRZEN=\"GRUPA\" "
                         "PARINT2=\"%ld\" ></GRUPA>",
                         plan));
    if (group == 0 || !szk::bench::RunCommand(wxString::Format(
                          "<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><PRZEDM_LISTA_IMPORT ID_GRUPA=\"%ld\" "
                          "ID_PRZEDM_LISTA_IMPORTOWANA=\"%ld\" TYP=\"3\" ID_OKRES=\"%ld\"/></PRZEDM_LISTA>",
                          group, plan, period)))
        return 2;
    // The list's own id is asked for by group, type and period; the header command and the move
    // need it.
    const long groupList = CurriculumBenchNewId(wxString::Format(
        "<PRZEDM_LISTA TYP_AKCJI=\"ID\" ID_KLIENT=\"%ld\" TYP=\"3\" ID_OKRES=\"%ld\" STATUS=\"1\"/>", group,
        period));
    // The list of subjects has to stay last: the engine's side runs groupOpenCommands.back() again
    // after its move.
    const std::vector<wxString> groupOpenCommands = {
        wxString::Format("<PRZEDM_LISTA TYP_AKCJI=\"ID\" ID_KLIENT=\"%ld\" TYP=\"3\" ID_OKRES=\"%ld\" "
                         "STATUS=\"1\"/>",
                         group, period),
        wxString::Format("<PRZEDM_LISTA TYP_AKCJI=\"DANE\" ID_PRZEDM_LISTA=\"%ld\"/>", groupList),
        wxString::Format("<PRZEDM_LISTA TYP_AKCJI=\"LISTA_PRZEDMIOTOW\" ID_KLIENT=\"%ld\" TYP=\"3\" "
                         "ID_OKRES=\"%ld\" STATUS=\"1\"/>",
                         group, period)};
    szk::bench::Sides groupOpenSides, moveSides;
    for (int i = 0; i < runs; ++i)
    {
        // The ids of the top two rows, shared by the two lambdas and reset in each round.
        // Whichever side goes first fills them.
        long first = 0, second = 0;
        double groupOpen = -1, move = -1, groupOpenEngine = -1, moveEngine = -1;
        const auto window = [&]
        {
            szk::TFPrzedmiotLista editor(nullptr);
            wxTheApp->Yield(true);
            const auto t0 = CurriculumBenchClock::now();
            if (!editor.OpenGroupList(group, period, 3))
                return false;
            const auto t1 = CurriculumBenchClock::now();
            // Selecting the row and reading the ids fall between t1 and t2, so they count neither
            // as opening nor as moving. The ids must be read before MoveDown changes the order.
            editor.GetList()->SelectRow(0);
            first = editor.GetList()->GetIdAt(0);
            second = editor.GetList()->GetIdAt(1);
            const auto t2 = CurriculumBenchClock::now();
            editor.MoveDown();
            const auto t3 = CurriculumBenchClock::now();
            groupOpen = CurriculumBenchMs(t0, t1);
            move = CurriculumBenchMs(t2, t3);
            return true;
        };
        const auto alone = [&]
        {
            // Still 0 when the engine goes first, in odd rounds. An editor is then opened to read
            // the ids, before any clock starts.
            if (first == 0)
            {
                szk::TFPrzedmiotLista editor(nullptr);
                if (!editor.OpenGroupList(group, period, 3))
                    return false;
                first = editor.GetList()->GetIdAt(0);
                second = editor.GetList()->GetIdAt(1);
            }
            // The same move at the list's counter as read now.
            szk::TEngineQuery header;
            // The counter is read just before the move is made into a command, because the
            // window's move in the same round saves the same list.
            if (!header.Execute(
                    wxString::Format("<PRZEDM_LISTA TYP_AKCJI=\"DANE\" ID_PRZEDM_LISTA=\"%ld\"/>", groupList),
                    true, false))
                return false;
            // After the window has moved A below B, the order is B, A, and the command names the
            // two as they now stand: second, then first.
            const wxString moveCommand = wxString::Format(
                "<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\" ID_PRZEDM_LISTA=\"%ld\" ZMIANA_NR=\"%s\"><ZMIEN_KOLEJNOSC "
                "ID_PRZEDMIOT1=\"%ld\" ID_PRZEDMIOT2=\"%ld\"/></PRZEDM_LISTA>",
                groupList, header.GetField("ZMIANA_NR"), second, first);
            auto t0 = CurriculumBenchClock::now();
            for (const wxString& command : groupOpenCommands)
                if (!szk::bench::RunCommand(command))
                    return false;
            const auto t1 = CurriculumBenchClock::now();
            // The move is timed together with reading the subjects again, to match what the
            // editor's move does on the window's side.
            if (!szk::bench::RunCommand(moveCommand) || !szk::bench::RunCommand(groupOpenCommands.back()))
                return false;
            groupOpenEngine = CurriculumBenchMs(t0, t1);
            moveEngine = CurriculumBenchMs(t1, CurriculumBenchClock::now());
            return true;
        };
        if (!(i % 2 ? alone() && window() : window() && alone()))
            return 2;
        // Reached when both sides succeeded, so the -1 given at the start of the round is not
        // added.
        groupOpenSides.add(groupOpen, groupOpenEngine);
        moveSides.add(move, moveEngine);
    }
    const std::string subjects = std::to_string(kCurriculumBenchSubjects) + " subjects";
    // The texts joined here live until the call ends, so the pointers from c_str() are valid
    // during print but must not be kept after it.
    openSides.print(("curriculum of " + subjects + " opened").c_str(), "editor loaded",
                    "its engine commands alone");
    saveSides.print(("curriculum of " + subjects + " saved").c_str(), "editor's save",
                    "its engine command alone");
    groupOpenSides.print(("group's subject list of " + subjects + " opened").c_str(), "editor loaded",
                         "its engine commands alone");
    moveSides.print("a move saved and the list read again", "editor's move", "its engine commands alone");
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    return szk::bench::RunGuiBench(argc, argv, CurriculumBenchMain);
}
