// Pupil search over a generated database of persons: the time from pressing
// "Wyszukaj" to the last paint of the result page on the screen (the dialog's
// search through the real engine, the page set into an HTML window and
// painted, the display server's damage reports read on a thread of their
// own), next to the engine library's call of the page's own command and to
// the engine's own SQL of that command run bare on the engine's connection;
// with the steps inside it (search, page set, first screenful, whole page).
// The page is shown in a frame of its own; the same search as the user
// makes it from the main window's menu (its dialog closed, the result in the
// main window's page) is a case of bench_windows.
//
//   bench_pupil_search [--dir DIR] [--count N[,N...]] [--runs R] [--case TEXT]
//
// --case runs only the cases whose name holds TEXT (for profiling). Each page
// is measured warm (its words measured and shaped for pages before) and cold
// (the window's kept word extents and shapes emptied first: words never shown
// before, in fonts the window has shown before), in the same rounds, which
// alternate the page's side and the baselines' side going first.
// Each size (10k, 100k and 300k persons by default) has its database, made
// once in DIR (default: the temp folder's szk-pupil-search-bench) by
// scripts/generate-test-persons.py and reused by later runs. Needs a display
// (see pupil-search-bench.sh).
#include "bench/support/GuiBenchSupport.h"
#include "bench/support/LastPaint.h"
#include "controls/CachingHtmlParser.h"
#include "controls/KeptDefaultAttributes.h"
#include "controls/wxMaskedTextCtrl.h"
#include "core/CommandText.h"
#include "core/DllCom.h"
#include "core/EngineLibrary.h"
#include "core/Reconnect.h"
#include "lists/PagedSearchResult.h"
#include "lists/TFWyborStudenta.h"
#include "shell/wxHtmlWindow1.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gdk/gdk.h>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <vector>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/xml/xml.h>

namespace
{
using PupilBenchClock = std::chrono::steady_clock;

double PupilBenchMs(PupilBenchClock::time_point a, PupilBenchClock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// A learner of the generated data whose PESEL and group the cases search by.
struct PupilBenchSample
{
    std::string pesel;
    long group = 0;
};

PupilBenchSample PupilBenchPick(sqlite3* db)
{
    PupilBenchSample p;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT o.PESEL, k.ID_KATEGORIA FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = "
                           "k.ID_DANE WHERE k.TYP = 3 AND k.STATUS = 1 AND k.ID_KATEGORIA <> 0 "
                           "ORDER BY k.ID_KLIENT LIMIT 1 OFFSET (SELECT count(*) / 23 FROM KLIENT)",
                           -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
    {
        p.pesel = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        p.group = long(sqlite3_column_int64(s, 1));
    }
    sqlite3_finalize(s);
    return p;
}

// One search: what the operator types.
struct PupilBenchCase
{
    const char* name = "";
    wxString surname{}, pesel{}, city{};
    bool group = false;      // the sample's group
    bool activeOnly = false; // "Aktywny" in place of "Wszyscy"
};

// The statements of the engine's person search, caught with their values
// as the engine runs them on its own connection (SQLite's statement trace,
// installed on every connection the process opens).
struct PupilBenchCaught
{
    sqlite3* db = nullptr;
    std::string sql;
};
bool pupilBenchCatching = false;
std::vector<PupilBenchCaught> pupilBenchCaught;

int PupilBenchTrace(unsigned type, void*, void* statement, void*)
{
    if (type != SQLITE_TRACE_STMT || !pupilBenchCatching)
        return 0;
    auto* s = static_cast<sqlite3_stmt*>(statement);
    const char* sql = sqlite3_sql(s);
    // The person search reads the persons with their clients (a group's
    // page from the group's clients).
    if (!sql ||
        (!std::strstr(sql, "FROM OSOBA o CROSS JOIN KLIENT k") &&
         !std::strstr(sql, "FROM KLIENT k JOIN OSOBA o") && !std::strstr(sql, "grp CROSS JOIN KLIENT k")))
        return 0;
    char* expanded = sqlite3_expanded_sql(s);
    pupilBenchCaught.push_back({sqlite3_db_handle(s), expanded ? expanded : sql});
    sqlite3_free(expanded);
    return 0;
}

int PupilBenchOnOpen(sqlite3* db, const char**, const sqlite3_api_routines*)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &PupilBenchTrace, nullptr);
    return SQLITE_OK;
}

// The engine's statements of one page, prepared once on its connection.
class PupilBenchDirectQuery
{
public:
    ~PupilBenchDirectQuery()
    {
        for (sqlite3_stmt* s : statements)
            sqlite3_finalize(s);
    }
    bool Prepare(const std::vector<PupilBenchCaught>& caught)
    {
        for (const PupilBenchCaught& c : caught)
        {
            sqlite3_stmt* s = nullptr;
            if (sqlite3_prepare_v2(c.db, c.sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
            {
                std::fprintf(stderr, "%s: %s\n", sqlite3_errmsg(c.db), c.sql.c_str());
                return false;
            }
            statements.push_back(s);
        }
        return !statements.empty();
    }
    // Rows of the statements, every column of every row read as text.
    long Run(std::size_t& bytes)
    {
        long rows = 0;
        for (sqlite3_stmt* s : statements)
        {
            const int n = sqlite3_column_count(s);
            while (sqlite3_step(s) == SQLITE_ROW)
            {
                ++rows;
                for (int i = 0; i < n; ++i)
                {
                    sqlite3_column_text(s, i);
                    bytes += std::size_t(sqlite3_column_bytes(s, i));
                }
            }
            sqlite3_reset(s);
        }
        return rows;
    }
    std::size_t Count() const { return statements.size(); }

private:
    std::vector<sqlite3_stmt*> statements;
};

void PupilBenchSetCriteria(szk::TFWyborStudenta& dialog, const PupilBenchCase& c, long group)
{
    dialog.ClearCriteria();
    dialog.surnameField->SetValue(c.surname);
    dialog.peselField->SetValue(c.pesel);
    dialog.cityField->SetValue(c.city);
    for (const auto& s : dialog.statusBoxes)
        s.box->SetValue(c.activeOnly ? s.code == 1 : s.code == 0);
    dialog.SetSelectedGroupId(c.group ? group : 0);
}

struct PupilBenchResult
{
    long hits = -1, directRows = -1;
    std::size_t statements = 0;
    // Medians, ms: the engine's SQL run bare, the library call of the page's
    // command, the dialog's search, the page set, painted and the one before
    // freed, search to the first screenful shown, search to the whole page
    // shown and the page before freed (warm and cold); the shown page
    // painted again (as when the window is scrolled or uncovered), and the
    // display server's drawing of that paint after its last request went.
    double direct = 0, engine = 0, search = 0, page = 0, first = 0, whole = 0, cold = 0, repaint = 0,
           drawn = 0, painted = 0, coldPainted = 0;
    // Medians of each round's ratios (both sides measured in the same round):
    // the library call over the bare SQL, whole (warm and cold) over the
    // library call.
    double engineDirect = 0, wholeEngine = 0, coldEngine = 0;
    // Search to the last paint (warm and cold) over the library call and
    // over the bare SQL, with the spread of the first.
    szk::bench::Sides paintedEngine, coldPaintedEngine, paintedDirect;
};

// One page shown as the operator sees it: search to the first screenful
// (first) and to the whole page shown with the page before it freed.
struct PupilBenchPageTimes
{
    double search = 0, page = 0, first = 0, whole = 0, painted = -1;
};

szk::bench::PaintWatch& PupilBenchWatch()
{
    static szk::bench::PaintWatch watch;
    return watch;
}

bool PupilBenchShowPage(szk::TFWyborStudenta& dialog, szk::wxHtmlWindow1& html, PupilBenchPageTimes& times)
{
    // What the screen was painting before is done.
    PupilBenchWatch().Settle();
    const auto t0 = PupilBenchClock::now();
    if (!dialog.Search())
        return false;
    const auto t1 = PupilBenchClock::now();
    // Setting a page marks the window for painting: Update paints what is
    // not painted yet (a page set in steps has painted its first rows).
    html.SetPage(dialog.GetResultPage());
    html.Update();
    const auto first = PupilBenchClock::now();
    // The rest of a long page comes with the queued events.
    for (int i = 0; i < 1000 && !html.IsPageComplete(); ++i)
        wxTheApp->ProcessPendingEvents();
    html.Update();
    // The page before is freed when the window is idle.
    wxTheApp->ProcessIdle();
    const auto t2 = PupilBenchClock::now();
    times = {PupilBenchMs(t0, t1), PupilBenchMs(t1, t2), PupilBenchMs(t0, first), PupilBenchMs(t0, t2)};
    // What the user waits for: the last paint on the screen.
    times.painted = PupilBenchWatch().UntilStill(t0, true);
    return times.painted >= 0;
}

PupilBenchResult PupilBenchMeasure(szk::TFWyborStudenta& dialog, szk::wxHtmlWindow1& html,
                                   const PupilBenchCase& c, long group, int runs)
{
    PupilBenchSetCriteria(dialog, c, group);
    PupilBenchResult r;
    // The page's own command, and the engine's statements for it, caught
    // once outside the timing.
    const wxString command = szk::MainEngineAdapter->GetDeclaration() +
                             szk::PagedSearchResult(dialog.BuildCommand()).PageCommand();
    pupilBenchCaught.clear();
    pupilBenchCatching = true;
    const bool searched = dialog.Search();
    pupilBenchCatching = false;
    PupilBenchDirectQuery direct;
    if (!searched || !direct.Prepare(pupilBenchCaught))
        return r;
    r.statements = direct.Count();
    std::vector<double> engine, directMs, search, page, first, whole, cold, repaint, drawn;
    std::vector<double> engineDirect, wholeEngine, coldEngine;
    // The first round warms the caches and is not counted.
    for (int run = 0; run <= runs; ++run)
    {
        double engineRun = 0, directRun = 0;
        std::size_t bytes = 0;
        const auto baselines = [&]
        {
            const auto t0 = PupilBenchClock::now();
            r.directRows = direct.Run(bytes);
            directRun = PupilBenchMs(t0, PupilBenchClock::now());
            // The library call of the prepared text.
            engineRun = szk::bench::TimeCommands({command});
        };
        if (run % 2 == 0)
            baselines();
        PupilBenchPageTimes warm, coldPage;
        if (!PupilBenchShowPage(dialog, html, warm))
            return r;
        // Words never shown before; what the window learnt of its fonts
        // stays, as it does in the program while its screen stays.
        html.GetCachingParser().ClearCache();
        html.GetShapedWords().ForgetWords();
        if (!PupilBenchShowPage(dialog, html, coldPage))
            return r;
        const auto t5 = PupilBenchClock::now();
        html.Refresh();
        html.Update();
        const auto t6 = PupilBenchClock::now();
        const double repaintRun = PupilBenchMs(t5, t6);
        // The paint's requests are sent: the answer to a round trip comes
        // once the display server has drawn them.
        gdk_display_sync(gdk_display_get_default());
        const double drawnRun = PupilBenchMs(t6, PupilBenchClock::now());
        if (run % 2 == 1)
            baselines();
        if (engineRun < 0)
            return r;
        // The dialog's list comes in pages: the count is the whole list's,
        // read once.
        if (const auto rows = dialog.GetResultRows(); rows && run == runs)
        {
            rows->ReadAll();
            r.hits = rows->RowCount();
        }
        if (run == 0)
            continue;
        directMs.push_back(directRun);
        engine.push_back(engineRun);
        search.push_back(warm.search);
        page.push_back(warm.page);
        first.push_back(warm.first);
        whole.push_back(warm.whole);
        cold.push_back(coldPage.whole);
        repaint.push_back(repaintRun);
        drawn.push_back(drawnRun);
        r.paintedEngine.add(warm.painted, engineRun);
        r.coldPaintedEngine.add(coldPage.painted, engineRun);
        r.paintedDirect.add(warm.painted, directRun);
        engineDirect.push_back(engineRun / directRun);
        wholeEngine.push_back(warm.whole / engineRun);
        coldEngine.push_back(coldPage.whole / engineRun);
    }
    using szk::bench::Median;
    r.direct = Median(directMs);
    r.engine = Median(engine);
    r.search = Median(search);
    r.page = Median(page);
    r.first = Median(first);
    r.whole = Median(whole);
    r.cold = Median(cold);
    r.repaint = Median(repaint);
    r.drawn = Median(drawn);
    r.painted = Median(r.paintedEngine.ours);
    r.coldPainted = Median(r.coldPaintedEngine.ours);
    r.engineDirect = Median(engineDirect);
    r.wholeEngine = Median(wholeEngine);
    r.coldEngine = Median(coldEngine);
    return r;
}

// One size of the generated database: every case measured; false when a
// search failed or its statements were not caught.
bool PupilBenchSize(szk::TFWyborStudenta* dialog, szk::wxHtmlWindow1* html, const std::filesystem::path& dir,
                    long count, int runs, const std::string& only)
{
    const std::filesystem::path file = dir / ("persons-" + std::to_string(count) + ".fdb");
    if (!szk::bench::OpenBenchDatabase(file, count, 7))
        return false;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
    {
        std::fprintf(stderr, "cannot open %s\n", file.c_str());
        return false;
    }
    const PupilBenchSample sample = PupilBenchPick(db);
    sqlite3_close(db);
    if (sample.pesel.empty())
    {
        std::fprintf(stderr, "no active pupil in %s\n", file.c_str());
        return false;
    }

    const PupilBenchCase cases[] = {
        {.name = "surname prefix KOWALS", .surname = "kowals"},
        {.name = "surname WIŚNIEWSKA", .surname = wxString::FromUTF8("Wiśniewska")},
        {.name = "PESEL", .pesel = wxString::FromUTF8(sample.pesel)},
        {.name = "city Kraków", .city = wxString::FromUTF8("Kraków")},
        {.name = "group, active", .group = true, .activeOnly = true},
        {.name = "NOWAK% in Kraków, active",
         .surname = "nowak",
         .city = wxString::FromUTF8("Kraków"),
         .activeOnly = true},
    };

    std::printf("%ld persons in %s; median of %d runs, ms\n"
                "sqlite: the engine's own statements of the page run bare on its connection (stmts: how\n"
                "many); engine: the library call of the page's command; e/s: engine over sqlite; search:\n"
                "the dialog's search; page: the page set, painted and the one before freed; first: search\n"
                "to the first screenful shown; whole: search to the whole page shown and the one before\n"
                "freed, words shown before (warm); cold: the same with words never shown before; w/e,\n"
                "c/e: whole and cold over engine (each ratio the median of the rounds' ratios); repaint:\n"
                "the whole page painted again; drawn: the display server's drawing of that paint after\n"
                "its last request was sent (part of whole, where the next round trip waits for it);\n"
                "painted: search to the last paint on the screen (what the user waits for), warm, with\n"
                "p/e its ratio to engine (median, spread) and p/s to sqlite; cpaint: the same cold\n",
                szk::bench::PersonCount(file.string()), file.c_str(), runs);
    std::printf("%-26s %5s %5s %7s %7s %6s %7s %7s %7s %7s %6s %7s %6s %7s %6s %7s %18s %7s %7s %7s\n",
                "case", "hits", "stmts", "sqlite", "engine", "e/s", "search", "page", "first", "whole", "w/e",
                "cold", "c/e", "repaint", "drawn", "painted", "p/e (spread)", "p/s", "cpaint", "cp/e");
    int pages = 0, warmWithin = 0, coldWithin = 0;
    bool failed = false;
    for (const PupilBenchCase& c : cases)
    {
        if (std::string_view(c.name).find(only) == std::string_view::npos)
            continue;
        const PupilBenchResult r = PupilBenchMeasure(*dialog, *html, c, sample.group, runs);
        if (r.hits < 0)
        {
            std::printf("%-26s search failed or its statements not caught\n", c.name);
            failed = true;
            continue;
        }
        // The page's goal holds for lists of ten rows or more.
        if (r.hits >= 10)
        {
            ++pages;
            warmWithin += r.wholeEngine <= 2;
            coldWithin += r.coldEngine <= 2;
        }
        std::vector<double> spread = r.paintedEngine.ratios;
        std::sort(spread.begin(), spread.end());
        const std::string pe =
            wxString::Format("%.2fx (%.2f-%.2f)", r.paintedEngine.ratio(), spread.front(), spread.back())
                .utf8_string();
        std::printf(
            "%-26s %5ld %5zu %7.2f %7.2f %5.2fx %7.2f %7.2f %7.2f %7.2f %5.2fx %7.2f %5.2fx %7.2f %6.2f "
            "%7.2f %18s %6.1fx %7.2f %6.2fx\n",
            c.name, r.hits, r.statements, r.direct, r.engine, r.engineDirect, r.search, r.page, r.first,
            r.whole, r.wholeEngine, r.cold, r.coldEngine, r.repaint, r.drawn, r.painted, pe.c_str(),
            r.paintedDirect.ratio(), r.coldPainted, r.coldPaintedEngine.ratio());
    }
    std::printf(
        "whole page within 2x of the library call, cases of ten rows or more: %d of %d warm, %d of %d "
        "cold\n",
        warmWithin, pages, coldWithin, pages);
    std::fflush(stdout);
    szk::bench::RunCommand("<BAZA_ZAMKNIJ/>");
    return !failed;
}

int PupilBenchMain(int argc, char** argv)
{
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "szk-pupil-search-bench";
    std::vector<long> counts{10000, 100000, 300000};
    int runs = 5;
    std::string only;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        if (!std::strcmp(argv[i], "--dir"))
            dir = argv[i + 1];
        else if (!std::strcmp(argv[i], "--count"))
        {
            counts.clear();
            for (const char* at = argv[i + 1]; *at;)
            {
                char* end = nullptr;
                counts.push_back(std::strtol(at, &end, 10));
                at = *end == ',' ? end + 1 : end;
                if (end == at && *at)
                    break;
            }
        }
        else if (!std::strcmp(argv[i], "--runs"))
            runs = std::max(1, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--case"))
            only = argv[i + 1];
    }
    // Before the engine opens its database.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&PupilBenchOnOpen));
    if (!szk::LoadEngineLibrary(SZK_ENGINE_LIBRARY))
    {
        std::fprintf(stderr, "engine library not loaded: %s\n", SZK_ENGINE_LIBRARY);
        return 2;
    }
    szk::WritesAllowed = true;
    szk::ReconnectWaitSeconds = -1;
    // Kept attributes as in the main window.
    auto* frame = new szk::KeptDefaultAttributes<wxFrame>(nullptr, wxID_ANY, "Wyniki", wxDefaultPosition,
                                                          wxSize(1000, 700));
    auto* html = new szk::wxHtmlWindow1(frame);
    frame->Show();
    auto* dialog = new szk::TFWyborStudenta(frame);
    wxTheApp->Yield();

    bool ok = true;
    for (long count : counts)
        ok = PupilBenchSize(dialog, html, dir, count, runs, only) && ok;
    return ok ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    return szk::bench::RunGuiBench(argc, argv, PupilBenchMain);
}
