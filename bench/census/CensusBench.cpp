// Every window of the window census (tests/windows: the menu's commands, the
// side tree's items, the pages' links, one level of their tools and the
// windows behind them) as the user meets it, logged in for real on a
// database of generated persons with a class of 35: from the user's event to
// the last paint on the screen, ÷ one start of the minimal frame
// (bench_minimal_frame, launch to its last paint) of the same round (the
// median of the starts taken between the walk's steps, one every twentieth
// step, the rounds alternating which side of it goes first). Printed per
// size, slowest first: each window's median ratio with its spread, those over 1×
// flagged, and whether the window shown was made ahead (before the event)
// or at it; then the first round's opening of each window made ahead later
// (the session's first). Each window is closed as the user closes it, and
// the round's line counts those the walk had to end or destroy.
//
//   bench_census [RUNS] [PERSONS ...]     (10 runs; 10k, 100k and 300k persons by default)
//
// SZK_CENSUS_ONLY=menu:ID,tree:ID,... walks only the steps of those menu
// commands and side-tree items (with the windows behind them), 20 times a
// round in turn (SZK_CENSUS_REPEAT times when set), instead of the whole
// census. SZK_CENSUS_TRACE=1 prints each window as it is timed, with the
// top-level windows there (the toolkit's own count too) and its step's span
// on the monotonic clock (for `perf record -k mono` and `perf report --time`).
//
// Each size has its database in the temp folder's szk-census-bench (persons
// by scripts/generate-test-persons.py, made once and reused; the class made
// anew by the commands its windows send). Needs a display with the DAMAGE
// extension (Xvfb has it, 1280x800 as the census) and nothing else painting.
#include "bench/support/GuiBenchSupport.h"
#include "bench/support/LastPaint.h"
#include "controls/WindowFit.h"
#include "controls/wxCheckedListCtrl.h"
#include "core/DateFormat.h"
#include "core/Dictionaries.h"
#include "core/EngineLibrary.h"
#include "core/TEngineQuery.h"
#include "school/TFAktywneMiasto.h"
#include "shell/TMain.h"
#include "shell/TMainFrame.h"
#include "tests/support/WindowWalker.h"

#include <atomic>
#include <gtk/gtk.h>
#include <map>
#include <mutex>
#include <sqlite3.h>
#include <utility>
#include <wx/caret.h>
#include <wx/config.h>
#include <wx/display.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/tokenzr.h>

namespace
{
namespace SZK_LOCAL
{
constexpr int kClassPupils = 35;
constexpr int kMinimalEvery = 20;
// The census walks hundreds of windows: a step is over when the screen has
// been still for this long (the windows' own benchmarks wait longer), and a
// window still painting after kTimeoutMs is taken at that time.
constexpr int kQuietMs = 150;
constexpr int kTimeoutMs = 10000;

// The engine's statements timed by SQLite's profile on every connection the
// process opens: the time of the current step, and the slow ones kept.
class StatementProfile
{
public:
    struct Slow
    {
        double ms = 0;
        int count = 0;
        wxString window;
    };

    // Before the engine opens its database.
    static void Install()
    {
        if (const char* slow = std::getenv("SZK_BENCH_SLOW_SQL_MS"); slow && *slow)
            SlowMs() = std::atof(slow);
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&OnOpen));
    }
    // The statements' time since the last call.
    static double TakeStepMs() { return StepNs().exchange(0) / 1e6; }
    // The slow statements since the last step, kept under the window's name.
    static void NameStep(const wxString& window)
    {
        std::lock_guard lock(Mutex());
        for (auto& [sql, ms] : Pending())
        {
            Slow& slow = Kept()[sql];
            ++slow.count;
            if (ms > slow.ms)
                slow = {ms, slow.count, window};
        }
        Pending().clear();
    }
    static void Print(long persons)
    {
        std::lock_guard lock(Mutex());
        if (SlowMs() <= 0)
            return;
        std::vector<std::pair<std::string, Slow>> sorted(Kept().begin(), Kept().end());
        std::sort(sorted.begin(), sorted.end(),
                  [](const auto& a, const auto& b) { return a.second.ms > b.second.ms; });
        std::printf("-- %ld persons: statements over %.1f ms (slowest, times seen, its window)\n", persons,
                    SlowMs());
        for (const auto& [sql, slow] : sorted)
            std::printf("  %8.1f ms %4dx  %s\n      %s\n", slow.ms, slow.count, slow.window.utf8_str().data(),
                        sql.c_str());
        Kept().clear();
    }

private:
    static int OnProfile(unsigned type, void*, void* statement, void* ns)
    {
        if (type != SQLITE_TRACE_PROFILE)
            return 0;
        const auto took = *static_cast<sqlite3_int64*>(ns);
        StepNs() += took;
        if (SlowMs() > 0 && took / 1e6 >= SlowMs())
        {
            const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
            std::lock_guard lock(Mutex());
            Pending().emplace_back(sql ? sql : "", took / 1e6);
        }
        return 0;
    }
    static int OnOpen(sqlite3* db, const char**, const sqlite3_api_routines*)
    {
        sqlite3_trace_v2(db, SQLITE_TRACE_PROFILE, &OnProfile, nullptr);
        return SQLITE_OK;
    }
    static std::atomic<std::int64_t>& StepNs()
    {
        static std::atomic<std::int64_t> ns{0};
        return ns;
    }
    static double& SlowMs()
    {
        static double ms = 0;
        return ms;
    }
    static std::mutex& Mutex()
    {
        static std::mutex mutex;
        return mutex;
    }
    static std::vector<std::pair<std::string, double>>& Pending()
    {
        static std::vector<std::pair<std::string, double>> pending;
        return pending;
    }
    static std::map<std::string, Slow>& Kept()
    {
        static std::map<std::string, Slow> kept;
        return kept;
    }
};

long NewId(const wxString& command)
{
    szk::TEngineQuery q;
    long id = 0;
    return q.SetId(command, id, false) ? id : 0;
}

struct Class
{
    long group = 0, first = 0, last = 0;
};

// A class of 35 pupils under a branch of its own; the first pupil is the
// one made a leaver, the last the one walked.
Class MakeClass(long persons)
{
    Class made;
    const long branch =
        NewId(szk::FormatCommand("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"0\" NAZWA=\"%s\" PRZESTRZEN=\"GRUPA\"/>",
                                 wxString::Format("Szkoła spisu %ld", persons)));
    made.group = branch ? NewId(szk::FormatCommand("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"%ld\" "
                                                   "NAZWA=\"1a\" PRZESTRZEN=\"GRUPA\"/>",
                                                   branch))
                        : 0;
    for (int i = 1; made.group && i <= kClassPupils; ++i)
    {
        const long pupil = NewId(szk::FormatCommand(
            "<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"%s\" IMIE=\"Anna\" "
            "E_MAIL=\"u%d@szkola.example\" "
            "WYS_MAIL=\"1\"/><KLIENT_NOWY ID_KATEGORIA=\"%ld\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/>"
            "</TRANSAKCJA>",
            wxString::Format("Uczennica%02d", i), i, made.group));
        if (!pupil)
            return {};
        (i == 1 ? made.first : made.last) = pupil;
    }
    return made;
}

// The walk's visitor: each step's event to its last paint, and a start of
// the minimal frame between steps.
class Timing : public szk::test::WindowWalkVisitor
{
public:
    using Clock = szk::bench::PaintWatch::Clock;
    Timing(const szk::bench::PaintWatch& watch, bool minimalFirst) : watch(watch), minimalFirst(minimalFirst)
    {
    }

    void Started() override
    {
        // Still since the last step's wait, or let what it left run and
        // paint, as the user's next click comes after it. After a close
        // this is the user's pause: the idle moments in which a window
        // makes the next one ahead (the pupil's dialog, the new adult
        // learner, a list's record dialog) come here, before the step's
        // clock starts, so that work is no window's time (a user reading
        // the screen between two clicks does not wait for it).
        if (std::exchange(closed, false) || wxTheApp->HasPendingEvents() || watch.LastPaint() >= quietAt)
            watch.UntilQuiet(Clock::now(), kQuietMs, kTimeoutMs);
        if (steps++ % kMinimalEvery == (minimalFirst ? 0 : kMinimalEvery - 1))
            if (const double ms = szk::bench::MinimalFrameStartMs(watch); ms > 0)
                minimal.push_back(ms);
        // What the engine ran after the last window's step (its rows filled
        // in after its last paint, or the pause's work) is kept with it.
        const double after = StatementProfile::TakeStepMs();
        if (!windows.empty())
            windows.back().afterMs += after;
        StatementProfile::NameStep(windows.empty() ? wxString("(before the walk)")
                                                   : "(after) " + windows.back().name);
        starts.push_back(Clock::now());
    }
    void Settle() override
    {
        // Asked between steps (a window the walk shows before it presses
        // its tools, as the leavers' window): what it shows is painted
        // first, as the user sees it before the click, and is no step's.
        if (starts.empty())
            watch.UntilQuiet(Clock::now(), kQuietMs, kTimeoutMs);
        settled = starts.empty() ? -1 : watch.UntilQuiet(starts.back(), kQuietMs, kTimeoutMs);
        quietAt = Clock::now();
    }
    void Visit(wxWindow*, const wxString& name, bool madeAhead) override
    {
        // A name met twice in a round is told apart by its count.
        const int seen = ++counts[name];
        windows.push_back({seen == 1 ? name : wxString::Format("%s (#%d)", name, seen), settled,
                           StatementProfile::TakeStepMs(), 0, madeAhead});
        StatementProfile::NameStep(windows.back().name);
        if (std::getenv("SZK_CENSUS_TRACE"))
        {
            GList* gtkTops = gtk_window_list_toplevels();
            const auto secs = [](Clock::time_point t)
            { return std::chrono::duration<double>(t.time_since_epoch()).count(); };
            std::fprintf(stderr, "TRACE %7.1f ms tops %zu gtk %u from %.6f to %.6f %s\n", settled,
                         wxTopLevelWindows.size(), g_list_length(gtkTops),
                         starts.empty() ? 0.0 : secs(starts.back()), secs(Clock::now()),
                         windows.back().name.utf8_str().data());
            g_list_free(gtkTops);
        }
        if (settled > 2000 || settled < 0)
            std::fprintf(stderr, "%.0f ms: %s\n", settled, windows.back().name.utf8_str().data());
        if (windows.size() % 50 == 0)
            std::fprintf(stderr, "%zu windows\n", windows.size());
    }
    void Ended() override
    {
        if (!starts.empty())
            starts.pop_back();
    }
    void Closed() override { closed = true; }
    void Problem(const wxString& what) override
    {
        std::fprintf(stderr, "walk: %s\n", what.utf8_str().data());
    }

    struct Opened
    {
        wxString name;
        double ms;
        // The engine's statements in the step, and after it until the next.
        double sqlMs;
        double afterMs = 0;
        // The window was made before the user's event (made ahead).
        bool madeAhead;
    };
    std::vector<Opened> windows;
    std::vector<double> minimal;

private:
    const szk::bench::PaintWatch& watch;
    const bool minimalFirst;
    std::vector<Clock::time_point> starts;
    std::map<wxString, int> counts;
    Clock::time_point quietAt;
    double settled = -1;
    long steps = 0;
    bool closed = false;
};

int At(long persons, int runs)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "szk-census-bench" /
                                       ("persons-" + std::to_string(persons) + ".fdb");
    if (!szk::bench::OpenBenchDatabase(file, persons, 7))
        return 2;
    szk::BookingDate = szk::FormatDate(wxDateTime::Today());
    if (!szk::LoadDictionaries())
        return 2;
    const Class made = MakeClass(persons);
    if (!made.group)
        return 2;
    if (!szk::bench::RunCommand(szk::FormatCommand(
            "<KLIENT_ZMIEN_STATUS ID_KLIENT=\"%ld\" STATUS=\"4\" DATA2=\"%s\" STAT_OPIS=\"0\"/>", made.first,
            wxDateTime::Today().FormatISODate())))
        return 2;

    static szk::bench::PaintWatch watch;
    if (!watch.IsWatching())
    {
        std::fprintf(stderr, "the display has no DAMAGE extension\n");
        return 2;
    }
    auto* main = new szk::TMain(nullptr, wxID_ANY);
    main->SetSize(szk::WindowDisplayArea(main));
    main->Show();
    watch.Settle();
    // The branches are cities, as "Lista aktywnych gałęzi głównych" makes them.
    {
        szk::TFAktywneMiasto cities(main);
        if (!cities.LoadBranches())
            return 2;
        cities.GetList()->CheckAll(true);
        if (!cities.Save())
            return 2;
    }

    std::map<wxString, szk::bench::Sides> sides;
    std::map<wxString, std::vector<double>> sqlMs, afterMs;
    // Of each window: in how many counted rounds it was made ahead, and its
    // opening in the first round (the session's first, not counted) with
    // that round's median start.
    std::map<wxString, int> madeAhead;
    std::map<wxString, std::pair<double, bool>> first;
    double firstMinimal = 0;
    std::vector<double> minimalMedians;
    for (int round = 0; round <= runs; ++round)
    {
        const auto t0 = std::chrono::steady_clock::now();
        Timing timing(watch, round % 2 == 1);
        int forced = 0;
        {
            szk::test::WindowWalker walker(main, timing);
            const char* repeats = std::getenv("SZK_CENSUS_REPEAT");
            const int repeat = repeats && *repeats ? std::max(1, std::atoi(repeats)) : 20;
            if (const char* only = std::getenv("SZK_CENSUS_ONLY"); only && *only)
                for (int n = 0; n < repeat; ++n)
                    for (wxStringTokenizer items(only, ","); items.HasMoreTokens();)
                    {
                        const wxString item = items.GetNextToken();
                        long id = 0;
                        if (!item.AfterFirst(':').ToLong(&id))
                            continue;
                        main->currentGroupId = made.group;
                        main->currentClientId = made.last;
                        walker.Walk(item,
                                    [&]
                                    {
                                        if (item.StartsWith("menu:"))
                                        {
                                            wxCommandEvent menu(wxEVT_MENU, id);
                                            main->ProcessWindowEvent(menu);
                                        }
                                        else
                                            main->GetSideTreeDispatcher().Dispatch(id);
                                    });
                    }
            else
                walker.WalkAll(made.group, made.last, [] {});
            forced = walker.ForcedCloses();
        }
        std::printf("  round %d: %zu windows, %zu minimal-frame starts, %d not closed by the user's close, "
                    "%.0f s\n",
                    round, timing.windows.size(), timing.minimal.size(), forced,
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        std::fflush(stdout);
        if (timing.minimal.empty())
            continue;
        const double minimal = szk::bench::Median(timing.minimal);
        // The first round warms both sides and is not counted.
        if (round == 0)
        {
            firstMinimal = minimal;
            for (const auto& opened : timing.windows)
                if (opened.ms > 0)
                    first[opened.name] = {opened.ms, opened.madeAhead};
            continue;
        }
        minimalMedians.push_back(minimal);
        for (const auto& opened : timing.windows)
            if (opened.ms > 0)
            {
                sides[opened.name].add(opened.ms, minimal);
                sqlMs[opened.name].push_back(opened.sqlMs);
                afterMs[opened.name].push_back(opened.afterMs);
                madeAhead[opened.name] += opened.madeAhead;
            }
    }
    std::vector<std::pair<double, wxString>> sorted;
    for (const auto& [name, s] : sides)
        sorted.emplace_back(s.ratio(), name);
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    size_t over = 0;
    for (const auto& entry : sorted)
        over += entry.first > 1;
    std::printf("-- %ld persons: %zu windows, %zu over one minimal-frame start (median start %.1f ms)\n",
                persons, sorted.size(), over,
                minimalMedians.empty() ? 0.0 : szk::bench::Median(minimalMedians));
    // Beside each median: whether the window shown was one made ahead
    // ("ahead"), one made at the event ("fresh"), or either ("ahead N/M").
    const auto madeHow = [](int ahead, size_t of)
    {
        return ahead == 0            ? wxString("fresh")
               : size_t(ahead) == of ? wxString("ahead")
                                     : wxString::Format("ahead %d/%zu", ahead, of);
    };
    for (const auto& [ratio, name] : sorted)
    {
        std::vector<double> r = sides[name].ratios;
        std::sort(r.begin(), r.end());
        std::printf("  %s %6.2f (%.2f-%.2f) %8.1f ms %7.1f sql %7.1f after  %-10s %s\n",
                    ratio > 1 ? "!!" : "  ", ratio, r.front(), r.back(), szk::bench::Median(sides[name].ours),
                    szk::bench::Median(sqlMs[name]), szk::bench::Median(afterMs[name]),
                    madeHow(madeAhead[name], r.size()).utf8_str().data(), name.utf8_str().data());
    }
    // The session's first openings of the windows made ahead later on, from
    // the first round (one opening each, ÷ that round's median start).
    bool heading = false;
    for (const auto& [ratio, name] : sorted)
        if (const auto it = first.find(name); it != first.end() && madeAhead[name] > 0 && firstMinimal > 0)
        {
            if (!heading)
                std::printf(
                    "-- %ld persons: the session's first opening (first round, one each) of the windows "
                    "made ahead later\n",
                    persons);
            heading = true;
            const double once = it->second.first / firstMinimal;
            std::printf("  %s %6.2f %19.1f ms  %-10s %s\n", once > 1 ? "!!" : "  ", once, it->second.first,
                        it->second.second ? "ahead" : "fresh", name.utf8_str().data());
        }
    StatementProfile::Print(persons);
    std::fflush(stdout);
    main->SetCloseMode(2);
    main->Destroy();
    wxTheApp->ProcessIdle();
    watch.Settle();
    return szk::bench::RunCommand("<BAZA_ZAMKNIJ/>") ? 0 : 2;
}

int Main(int argc, char** argv)
{
    // The windows keep their sizes in a settings store of the run's own.
    const wxString store = wxFileName::CreateTempFileName("szk-census-bench");
    delete wxConfigBase::Set(
        new wxFileConfig("szkola", wxString(), store, wxString(), wxCONFIG_USE_LOCAL_FILE));
    szk::InstallWindowFit();
    // The windows run their own close roads: a toolkit assertion is named,
    // not shown in a box that waits for a click.
    wxSetAssertHandler(
        [](const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
        {
            std::fprintf(stderr, "toolkit assertion: %s %s at %s:%d in %s\n", cond.utf8_str().data(),
                         msg.utf8_str().data(), file.utf8_str().data(), line, func.utf8_str().data());
        });
    // A text editor's caret would paint for ever.
    wxCaret::SetBlinkTime(0);
    StatementProfile::Install();
    // The leavers' windows run on the second engine library.
    if (!szk::LoadSecondEngineLibrary())
    {
        std::fprintf(stderr, "the second engine library is not loaded\n");
        return 2;
    }
    std::printf("the census's windows, user's event to the last paint ÷ one start of the minimal frame, same "
                "round;\nsides alternate, the first round not counted; wall time; !! over 1x\n");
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
