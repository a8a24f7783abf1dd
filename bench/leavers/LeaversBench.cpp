// The leavers window ("Obsługa odchodzących słuchaczy") over a generated
// database, logged in for real:
//  - over 20,000 leavers, its first load (window made, cities, statuses and
//    the server view's WIDOK INIT, the list attached) next to the same WIDOK
//    INIT alone as a raw engine call;
//  - a tick merging 50 changed rows into the open window (the view's WIDOK
//    ZMIANY, the merge and the list refilled) next to the same WIDOK ZMIANY
//    alone, and a tick with nothing changed next to its WIDOK ZMIANY;
//  - over 40,000 leavers, WIDOK ZMIANY for 50 changed ones as a raw call
//    next to the reads the engine runs for it (caught by SQLite's statement
//    trace with their values, prepared once on the engine's own connection
//    and run bare through the C API, every value read).
// The 50 changes are next-contact days saved as the window saves them. The
// sides take turns in going first (a first round warms both and is not
// counted); ours ÷ baseline is the median of the rounds' ratios with their
// spread (min–max).
//
//   bench_leavers [RUNS] [PERSONS ...]     (5 runs; 10k, 100k and 300k persons by default)
//
// Each size has two databases in the temp folder's szk-leavers-bench (the
// persons by scripts/generate-test-persons.py; the leavers' pupils added and
// struck off by the commands their windows send), made once and reused.
// Needs a display (xvfb-run -a).
#include "bench/support/CaughtStatements.h"
#include "bench/support/GuiBenchSupport.h"
#include "controls/TServerView.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/DateFormat.h"
#include "core/TEngineQuery.h"
#include "leavers/LeaverRules.h"
#include "leavers/TFObsluga_odchodzacych.h"

#include <wx/frame.h>
#include <wx/utils.h>

namespace
{
using LeaversBenchClock = std::chrono::steady_clock;
constexpr long kLeaversShown = 20000;
constexpr long kLeaversAll = 40000;
constexpr int kChanged = 50;

double LeaversBenchMs(LeaversBenchClock::time_point since)
{
    return std::chrono::duration<double, std::milli>(LeaversBenchClock::now() - since).count();
}

int LeaversBenchFailed(const char* what)
{
    std::fprintf(stderr, "failed: %s: %s\n", what, szk::LastEngineMessage.utf8_str().data());
    return 2;
}

// A column of a read-only look at the file.
std::vector<std::string> LeaversBenchColumn(const std::string& path, const std::string& sql)
{
    std::vector<std::string> out;
    sqlite3* db = nullptr;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK)
        while (sqlite3_step(s) == SQLITE_ROW)
            out.emplace_back(
                sqlite3_column_text(s, 0) ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : "");
    sqlite3_finalize(s);
    sqlite3_close(db);
    return out;
}

long LeaversBenchCount(const std::string& path)
{
    const std::vector<std::string> n = LeaversBenchColumn(path, "SELECT count(*) FROM ODCHODZACY");
    return n.empty() ? -1 : std::atol(n[0].c_str());
}

// Pupils of a city's group, added and struck off as their windows do,
// until the database holds count leavers.
bool LeaversBenchAdd(const std::string& path, long count)
{
    const long have = LeaversBenchCount(path);
    if (have >= count)
        return true;
    szk::TEngineQuery query;
    long city = 0, group = 0;
    const wxString name = wxString::Format(wxString::FromUTF8("Miasto %ld"), have / kLeaversShown + 1);
    if (!query.GetId(szk::FormatCommand("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"0\" NAZWA=\"%s\" "
                                        "PRZESTRZEN=\"GRUPA\"/>",
                                        name),
                     city, false) ||
        !query.GetId(szk::FormatCommand("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"%ld\" NAZWA=\"LO 1\" "
                                        "PRZESTRZEN=\"GRUPA\"/>",
                                        city),
                     group, false))
        return false;
    const wxString today = szk::FormatDate(wxDateTime::Today());
    const auto t0 = LeaversBenchClock::now();
    for (long i = have; i < count; ++i)
    {
        long pupil = 0;
        if (!query.GetId(szk::FormatCommand(
                             "<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"%s\" IMIE=\"Jan\" "
                             "E_MAIL=\"o%ld@dom.example\" "
                             "TELEFON2=\"600%06ld\" WYS_SMS=\"1\" WYS_TELEFON=\"1\"/><KLIENT_NOWY "
                             "ID_KATEGORIA=\"%ld\" "
                             "TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>",
                             wxString::Format(wxString::FromUTF8("Odchodzący%05ld"), (i * 7919) % 100000), i,
                             i, group),
                         pupil, false) ||
            !query.ExecuteWrite(szk::FormatCommand("<KLIENT_ZMIEN_STATUS ID_KLIENT=\"%ld\" STATUS=\"4\" "
                                                   "DATA2=\"%s\" STAT_OPIS=\"0\"/>",
                                                   pupil, today),
                                false))
            return false;
    }
    std::printf("%ld leavers made in %.1f s\n", count - have, LeaversBenchMs(t0) / 1000);
    return LeaversBenchCount(path) == count;
}

// 50 next-contact days saved in one save, as the window's dialog saves one,
// each with the record's change counter.
bool LeaversBenchChange(const std::string& path, const std::vector<std::string>& ids, int round)
{
    const wxString day = szk::FormatDate(wxDateTime::Today() + wxDateSpan::Days(1 + round % 20));
    wxString command = "<ODCHODZACY TYP_AKCJI=\"ZAPIS\">";
    for (int i = 0; i < kChanged; ++i)
    {
        const std::string& id = ids[(round * kChanged + i) % ids.size()];
        const std::vector<std::string> counter =
            LeaversBenchColumn(path, "SELECT ZMIANA_NR FROM ODCHODZACY WHERE ID_HISTORIA = " + id);
        command +=
            szk::FormatCommand("<DATA_NAST_KONTAKT ID_HISTORIA=\"%s\" WARTOSC=\"%s\" ZMIANA_NR=\"%s\" />",
                               wxString(id), day, wxString(counter.empty() ? "" : counter[0]));
    }
    return szk::TEngineQuery().ExecuteWrite(command + "</ODCHODZACY>", false);
}

using szk::bench::Sides;

// WIDOK ZMIANY as the view sends it: the condition in a CDATA section.
wxString ChangesCommand(const wxString& since, wxString condition)
{
    condition.Replace("]]>", "<-CEND->");
    return szk::FormatCommand(
        "<WIDOK TYP_AKCJI=\"ZMIANY\" NAZWA=\"SKRESLENI\" MODTIME=\"%s\"><PAR>%s</PAR></WIDOK>", since,
        szk::XmlFragment{"<![CDATA[" + condition + "]]>"});
}

// The view's newest modification time.
std::string LeaversBenchNewest(const std::string& path)
{
    const std::vector<std::string> t = LeaversBenchColumn(path, "SELECT max(MODTIME) FROM ODCHODZACY");
    return t.empty() ? std::string() : t[0];
}

int LeaversBenchWindow(wxFrame* frame, const std::string& path, int runs)
{
    const std::vector<std::string> ids = LeaversBenchColumn(
        path, "SELECT ID_HISTORIA FROM ODCHODZACY ORDER BY ID_HISTORIA % 977, ID_HISTORIA");
    Sides load, tick;
    std::vector<double> merges;
    long shown = 0;
    for (int round = 0; round <= runs; ++round)
    {
        const bool oursFirst = round % 2 == 0;
        double ours = 0, alone = 0;
        wxString command;
        for (int side = 0; side < 2; ++side)
        {
            if ((side == 0) == oursFirst)
            {
                const auto t0 = LeaversBenchClock::now();
                auto* window = new szk::TFObsluga_odchodzacych(frame, 1, false);
                const bool ok = window->Init();
                ours = LeaversBenchMs(t0);
                shown = window->GetList()->GetItemCount();
                command = window->GetView().GetCommand();
                window->Destroy();
                wxYield();
                if (!ok)
                    return LeaversBenchFailed("the window's first load");
            }
            else
            {
                if (command.empty())
                {
                    // The window's command, as it makes it, before the first timing.
                    auto* window = new szk::TFObsluga_odchodzacych(frame, 1, false);
                    window->Init();
                    command = window->GetView().GetCommand();
                    window->Destroy();
                    wxYield();
                }
                if ((alone = szk::bench::TimeCommands({command})) < 0)
                    return LeaversBenchFailed("WIDOK INIT");
            }
        }
        if (round > 0)
            load.add(ours, alone);
    }

    auto* window = new szk::TFObsluga_odchodzacych(frame, 1, false);
    if (!window->Init())
        return LeaversBenchFailed("the window");
    window->Show();
    // One tick of the window against its command alone, taking turns; with
    // changes, 50 rows are changed before each round.
    const auto ticks = [&](bool changed, Sides& sides) -> int
    {
        for (int round = 0; round <= runs; ++round)
        {
            szk::TServerView& view = window->GetView();
            const wxString changes = ChangesCommand(view.GetModTime(), window->BuildCondition());
            if (changed && !LeaversBenchChange(path, ids, round))
                return LeaversBenchFailed("50 changes");
            const bool oursFirst = round % 2 == 0;
            double ours = 0, alone = 0;
            for (int side = 0; side < 2; ++side)
            {
                if ((side == 0) == oursFirst)
                {
                    const auto t0 = LeaversBenchClock::now();
                    if (!view.Requery())
                        return LeaversBenchFailed(changed ? "the tick" : "the quiet tick");
                    const double merged = LeaversBenchMs(t0);
                    window->GetList()->Update();
                    ours = LeaversBenchMs(t0);
                    if (changed && round > 0)
                        merges.push_back(merged);
                }
                else if ((alone = szk::bench::TimeCommands({changes})) < 0)
                    return LeaversBenchFailed("WIDOK ZMIANY");
            }
            if (round > 0)
                sides.add(ours, alone);
        }
        return 0;
    };
    if (const int failed = ticks(true, tick))
        return failed;
    // Ticks with nothing changed, as most of the main window's ticks are.
    Sides quiet;
    if (const int failed = ticks(false, quiet))
        return failed;
    window->Destroy();
    wxYield();
    std::printf("  the window lists %ld leavers\n", shown);
    load.print("first load over 20,000 leavers (target within 1.5x)", "window made, Init (list attached)",
               "WIDOK INIT alone (raw call)");
    tick.print("a tick merging 50 changed rows (target within 1.5x)", "view's Requery, list refilled",
               "WIDOK ZMIANY alone (raw call)");
    std::printf(
        "    of which the view's Requery (command, merge, list refilled) %.2f ms; the rest repaints\n",
        szk::bench::Median(merges));
    quiet.print("a tick with nothing changed (target within 1.5x)", "view's Requery, list updated",
                "WIDOK ZMIANY alone (raw call)");
    return 0;
}

int LeaversBenchChanges(const std::string& path, int runs)
{
    const std::vector<std::string> ids = LeaversBenchColumn(
        path, "SELECT ID_HISTORIA FROM ODCHODZACY ORDER BY ID_HISTORIA % 977, ID_HISTORIA");
    // The window's condition over everything it lists (no city, any status).
    const wxString condition = szk::BuildLeaverCondition(wxDateTime::Today() - wxDateSpan::Month(),
                                                         wxDateTime::Today(), wxString(), 0, {});
    Sides changes;
    std::size_t statements = 0;
    for (int round = 0; round <= runs; ++round)
    {
        const std::string since = LeaversBenchNewest(path);
        if (!LeaversBenchChange(path, ids, round + 100))
            return LeaversBenchFailed("50 changes");
        const wxString command = ChangesCommand(wxString::FromUTF8(since), condition);
        // The engine's reads for this command, caught once before the timing.
        szk::bench::CaughtStatements bare;
        if (!bare.Catch([&] { return szk::bench::TimeCommands({command}) >= 0; }))
            return LeaversBenchFailed("WIDOK ZMIANY's reads not caught");
        statements = bare.Count();
        const bool oursFirst = round % 2 == 0;
        double ours = 0, base = 0;
        for (int side = 0; side < 2; ++side)
        {
            if ((side == 0) == oursFirst)
            {
                if ((ours = szk::bench::TimeCommands({command})) < 0)
                    return LeaversBenchFailed("WIDOK ZMIANY");
            }
            else
            {
                const auto t0 = LeaversBenchClock::now();
                std::size_t bytes = 0;
                const long rows = bare.Run(bytes);
                base = LeaversBenchMs(t0);
                if (rows < kChanged || bytes == 0)
                {
                    std::fprintf(stderr, "the engine's reads found %ld rows, not %d\n", rows, kChanged);
                    return 2;
                }
            }
        }
        if (round > 0)
            changes.add(ours, base);
    }
    const std::string baseName = "its " + std::to_string(statements) + " reads run bare (SQLite C API)";
    changes.print("WIDOK ZMIANY for 50 among 40,000 (target within 2x)", "WIDOK ZMIANY (raw call)",
                  baseName.c_str());
    return 0;
}

int LeaversBenchAt(wxFrame* frame, long persons, int runs)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "szk-leavers-bench";
    const std::filesystem::path shown = folder / ("leavers-20k-" + std::to_string(persons) + ".fdb");
    const std::filesystem::path all = folder / ("leavers-40k-" + std::to_string(persons) + ".fdb");
    // The 40,000 file starts as a copy of the 20,000 one.
    const bool copyLater = LeaversBenchCount(all.string()) != kLeaversAll;
    if (!szk::bench::OpenBenchDatabase(shown, persons, 7))
        return LeaversBenchFailed("database");
    if (!LeaversBenchAdd(shown.string(), kLeaversShown))
        return LeaversBenchFailed("20,000 leavers");
    std::printf("-- %ld persons\n", persons);
    if (const int rc = LeaversBenchWindow(frame, shown.string(), runs); rc != 0)
        return rc;
    if (!szk::bench::RunCommand("<BAZA_ZAMKNIJ/>"))
        return LeaversBenchFailed("close");
    // With its log: the second engine library may still hold the file open,
    // so the close leaves the log unmerged.
    if (copyLater)
    {
        const auto over = std::filesystem::copy_options::overwrite_existing;
        std::filesystem::copy_file(shown, all, over);
        std::filesystem::remove(all.string() + "-shm");
        if (std::filesystem::exists(shown.string() + "-wal"))
            std::filesystem::copy_file(shown.string() + "-wal", all.string() + "-wal", over);
        else
            std::filesystem::remove(all.string() + "-wal");
    }
    if (!szk::bench::OpenBenchDatabase(all, persons, 7))
        return LeaversBenchFailed("database");
    if (!LeaversBenchAdd(all.string(), kLeaversAll))
        return LeaversBenchFailed("40,000 leavers");
    if (const int rc = LeaversBenchChanges(all.string(), runs); rc != 0)
        return rc;
    std::fflush(stdout);
    return szk::bench::RunCommand("<BAZA_ZAMKNIJ/>") ? 0 : LeaversBenchFailed("close");
}

int LeaversBenchMain(int argc, char** argv)
{
    szk::bench::CaughtStatements::Install();
    std::printf("leavers, ours against the baseline in the same run; sides alternate, the first round\n"
                "not counted; wall time\n");
    wxFrame* frame = nullptr;
    return szk::bench::RunAtSizes(argc, argv,
                                  [&frame](long persons, int runs)
                                  {
                                      if (!frame)
                                      {
                                          frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition,
                                                              wxSize(1200, 800));
                                          frame->Show();
                                          for (int i = 0; i < 20; ++i)
                                          {
                                              wxYield();
                                              wxMilliSleep(10);
                                          }
                                      }
                                      return LeaversBenchAt(frame, persons, runs);
                                  });
}
} // namespace

int main(int argc, char** argv)
{
    return szk::bench::RunGuiBench(argc, argv, LeaversBenchMain);
}
