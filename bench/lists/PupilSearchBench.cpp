// Pupil search over a generated database of persons: the time from pressing
// "Wyszukaj" to the result page shown (the dialog's search through the real
// engine, then the page set into an HTML window and painted), next to the
// same query run directly on the same file through the SQLite C API.
//
//   bench_pupil_search [--dir DIR] [--count N[,N...]] [--runs R] [--case TEXT] [--cold 1]
//
// --case runs only the cases whose name holds TEXT (for profiling); --cold 1
// empties the page's kept word extents before each page (a search whose words
// were never shown before).
// Each size (10k, 100k and 300k persons by default) has its database, made
// once in DIR (default: the temp folder's szk-pupil-search-bench) by
// scripts/generate-test-persons.py and reused by later runs. Needs a display
// (see pupil-search-bench.sh).
#include "bench/support/GuiBenchSupport.h"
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

// One search: what the operator types, and the same filter written as SQL.
struct PupilBenchCase
{
    const char* name = "";
    wxString surname{}, pesel{}, city{};
    bool group = false;               // the sample's group
    bool activeOnly = false;          // "Aktywny" in place of "Wszyscy"
    std::string where{};              // SQL after the kind (and status) filter
    std::vector<std::string> binds{}; // of where
    std::string surnameHead{};        // the engine reads the surname index for it
    std::string indexWhere{};         // in place of where in the engine's plan
    std::vector<std::string> indexBinds{};
};

// The ranges of the surname index the engine reads for a surname prefix:
// its first letters in every letter case.
std::string PupilBenchSurnameRanges(const std::string& head, std::vector<std::string>& binds)
{
    std::vector<std::string> starts{std::string()};
    for (char c : head)
    {
        std::vector<std::string> next;
        for (const std::string& s : starts)
        {
            next.push_back(s + c);
            next.push_back(s + char(c - 'A' + 'a'));
        }
        starts = std::move(next);
    }
    std::string out;
    for (const std::string& from : starts)
    {
        std::string to = from;
        ++to.back();
        binds.push_back(from);
        binds.push_back(to);
        out += std::string(out.empty() ? "AND (" : " OR ") + "(o.NAZWISKO >= ? AND o.NAZWISKO < ?)";
    }
    return out + ") ";
}

// The columns, joins and order of the engine's person search.
const char* const kPupilBenchSelect =
    "SELECT k.ID_KLIENT, o.NAZWISKO, o.IMIE, o.ID_OSOBA, o.PESEL, o.DATA_URODZENIA, o.A_KOD, "
    "o.A_MIEJSCOWOSC, o.A_ULICA, o.A_NR_DOMU, coalesce(g.NAZWA, ''), k.STATUS, k.TYP, k.INDEKS1, "
    "k.INDEKS3, o.NAZWISKO_PANIENSKIE, k.OPIS, o.EMAIL, o.TELEFON ";

// The direct query, prepared once before the timing, with its values bound.
// In the engine's plan the kind and status filters are kept off their index
// ("+"), and a surname prefix or a PESEL reads its index with the persons
// walked first; otherwise the plan is the planner's own.
sqlite3_stmt* PupilBenchPrepare(sqlite3* db, const PupilBenchCase& c, bool enginePlan)
{
    const std::string plus = enginePlan ? "+" : "";
    const bool byIndex = enginePlan && (!c.indexWhere.empty() || !c.surnameHead.empty());
    std::vector<std::string> binds = enginePlan && !c.indexWhere.empty() ? c.indexBinds : c.binds;
    std::string sql = kPupilBenchSelect;
    sql += byIndex ? "FROM OSOBA o CROSS JOIN KLIENT k ON o.ID_OSOBA = k.ID_DANE "
                   : "FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE ";
    sql += "LEFT JOIN KATEGORIA g ON g.ID_KATEGORIA = k.ID_KATEGORIA ";
    sql += "WHERE " + plus + "k.TYP IN (3, 6, 9, 12, 13, 14) ";
    if (c.activeOnly)
        sql += "AND " + plus + "k.STATUS IN (1) ";
    sql += (enginePlan && !c.indexWhere.empty() ? c.indexWhere : c.where) + " ";
    if (enginePlan && !c.surnameHead.empty())
        sql += PupilBenchSurnameRanges(c.surnameHead, binds);
    // The engine orders by its own collation, which the surname index does
    // not follow; so does this query in the engine's plan.
    sql += enginePlan ? "ORDER BY o.NAZWISKO COLLATE NOCASE, o.IMIE COLLATE NOCASE, k.ID_KLIENT"
                      : "ORDER BY o.NAZWISKO, o.IMIE, k.ID_KLIENT";
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
    {
        std::fprintf(stderr, "%s: %s\n", sqlite3_errmsg(db), sql.c_str());
        return nullptr;
    }
    for (std::size_t i = 0; i < binds.size(); ++i)
        sqlite3_bind_text(s, int(i + 1), binds[i].c_str(), -1, SQLITE_TRANSIENT);
    return s;
}

// Rows of the prepared direct query, every column of every row read as text.
long PupilBenchDirect(sqlite3_stmt* s, std::size_t& bytes)
{
    if (!s)
        return -1;
    long rows = 0;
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
    return rows;
}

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

// The count the result page states.
long PupilBenchPageHits(const wxString& page)
{
    const wxString mark = wxString::FromUTF8("Znaleziono osób: ");
    const int at = page.Find(mark);
    long n = -1;
    if (at == wxNOT_FOUND || !page.Mid(at + mark.length()).BeforeFirst('<').ToLong(&n))
        return -1;
    return n;
}

struct PupilBenchResult
{
    long hits = -1, directHits = -1;
    // Medians, ms: the library call alone, the dialog's search, the whole
    // page set and painted, the search to the first screenful shown, the
    // search to the whole page shown, the direct query with the engine's plan
    // and with the planner's own; the shown page painted again (as when the
    // window is scrolled or uncovered).
    double engine = 0, search = 0, page = 0, total = 0, whole = 0, direct = 0, plain = 0, repaint = 0;
    // Medians of each round's ratios (both sides measured in the same round):
    // total over the direct query with the engine's plan and with the
    // planner's own, the library call over the former, whole over engine.
    double totalDirect = 0, totalPlain = 0, engineDirect = 0, wholeEngine = 0;
};

PupilBenchResult PupilBenchMeasure(szk::TFWyborStudenta& dialog, szk::wxHtmlWindow1& html, sqlite3* db,
                                   const PupilBenchCase& c, long group, int runs, bool cold)
{
    PupilBenchSetCriteria(dialog, c, group);
    const wxString request = szk::MainEngineAdapter->GetDeclaration() + dialog.BuildCommand();
    std::vector<double> engine, search, page, total, whole, direct, plain, repaint;
    std::vector<double> totalDirect, totalPlain, engineDirect, wholeEngine;
    PupilBenchResult r;
    // Prepared outside the timing, as a program that runs the query often would.
    sqlite3_stmt* hintedQuery = PupilBenchPrepare(db, c, true);
    sqlite3_stmt* ownQuery = PupilBenchPrepare(db, c, false);
    struct Finalize
    {
        sqlite3_stmt* a;
        sqlite3_stmt* b;
        ~Finalize()
        {
            sqlite3_finalize(a);
            sqlite3_finalize(b);
        }
    } finalize{hintedQuery, ownQuery};
    // The first round warms the caches and is not counted.
    for (int run = 0; run <= runs; ++run)
    {
        if (cold)
        {
            html.GetCachingParser().ClearCache();
            html.GetShapedWords().Clear();
        }
        const auto t0 = PupilBenchClock::now();
        if (!dialog.Search())
            return r;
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
        const auto t2 = PupilBenchClock::now();
        std::size_t bytes = 0;
        const long hinted = PupilBenchDirect(hintedQuery, bytes);
        const auto t3 = PupilBenchClock::now();
        const long own = PupilBenchDirect(ownQuery, bytes);
        const auto t4 = PupilBenchClock::now();
        // The library call, text conversions included.
        szk::MainEngineAdapter->CallCommand(request);
        const auto t5 = PupilBenchClock::now();
        html.Refresh();
        html.Update();
        const auto t6 = PupilBenchClock::now();
        // The operator reads the page: the window is idle before the next search.
        wxTheApp->ProcessIdle();
        // The dialog's list comes in pages: the count is the whole list's.
        if (const auto rows = dialog.GetResultRows())
        {
            rows->ReadAll();
            r.hits = rows->RowCount();
        }
        else
            r.hits = PupilBenchPageHits(dialog.GetResultPage());
        r.directHits = hinted == own ? hinted : -1;
        if (run == 0)
            continue;
        search.push_back(PupilBenchMs(t0, t1));
        page.push_back(PupilBenchMs(t1, t2));
        total.push_back(PupilBenchMs(t0, first));
        whole.push_back(PupilBenchMs(t0, t2));
        direct.push_back(PupilBenchMs(t2, t3));
        plain.push_back(PupilBenchMs(t3, t4));
        engine.push_back(PupilBenchMs(t4, t5));
        repaint.push_back(PupilBenchMs(t5, t6));
        totalDirect.push_back(total.back() / direct.back());
        totalPlain.push_back(total.back() / plain.back());
        engineDirect.push_back(engine.back() / direct.back());
        wholeEngine.push_back(whole.back() / engine.back());
    }
    r.engine = szk::bench::Median(engine);
    r.search = szk::bench::Median(search);
    r.page = szk::bench::Median(page);
    r.total = szk::bench::Median(total);
    r.whole = szk::bench::Median(whole);
    r.direct = szk::bench::Median(direct);
    r.plain = szk::bench::Median(plain);
    r.repaint = szk::bench::Median(repaint);
    r.totalDirect = szk::bench::Median(totalDirect);
    r.totalPlain = szk::bench::Median(totalPlain);
    r.engineDirect = szk::bench::Median(engineDirect);
    r.wholeEngine = szk::bench::Median(wholeEngine);
    return r;
}

// One size of the generated database: every case measured; false when a
// search failed or the two sides found different rows.
bool PupilBenchSize(szk::TFWyborStudenta* dialog, szk::wxHtmlWindow1* html, const std::filesystem::path& dir,
                    long count, int runs, bool cold, const std::string& only)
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
    if (sample.pesel.empty())
    {
        std::fprintf(stderr, "no active pupil in %s\n", file.c_str());
        return false;
    }

    // The dialog types upper case; the stored names are mixed case, which
    // SQLite's LIKE matches for ASCII letters only, so the SQL side is given
    // the Polish letters as stored.
    const std::string subtree = "(WITH RECURSIVE sub(ID) AS (SELECT ?1 UNION SELECT c.ID_KATEGORIA FROM "
                                "KATEGORIA c JOIN sub ON c.WYZEJ = sub.ID) SELECT ID FROM sub)";
    const PupilBenchCase cases[] = {
        {.name = "surname prefix KOWALS",
         .surname = "kowals",
         .where = "AND o.NAZWISKO LIKE ?",
         .binds = {"KOWALS%"},
         .surnameHead = "KOW"},
        {.name = "surname WIŚNIEWSKA",
         .surname = wxString::FromUTF8("Wiśniewska"),
         .where = "AND o.NAZWISKO LIKE ?",
         .binds = {"WIśNIEWSKA%"},
         .surnameHead = "WI"},
        {.name = "PESEL",
         .pesel = wxString::FromUTF8(sample.pesel),
         .where = "AND o.PESEL LIKE ?",
         .binds = {sample.pesel + "%"},
         .indexWhere = "AND o.PESEL >= ? AND o.PESEL < ?",
         .indexBinds = {sample.pesel, sample.pesel + "\x7f"}},
        {.name = "city Kraków",
         .city = wxString::FromUTF8("Kraków"),
         .where = "AND o.A_MIEJSCOWOSC LIKE ?",
         .binds = {"KRAKóW%"}},
        {.name = "group, active",
         .group = true,
         .activeOnly = true,
         .where =
             "AND (k.ID_KATEGORIA IN " + subtree +
             " OR EXISTS (SELECT 1 FROM KLIENT_GRUPA m WHERE m.ID_KLIENT = k.ID_KLIENT AND m.DATA_DO = '' "
             "AND m.ID_KATEGORIA IN " +
             subtree + "))",
         .binds = {std::to_string(sample.group)}},
        {.name = "NOWAK% in Kraków, active",
         .surname = "nowak",
         .city = wxString::FromUTF8("Kraków"),
         .activeOnly = true,
         .where = "AND o.NAZWISKO LIKE ? AND o.A_MIEJSCOWOSC LIKE ?",
         .binds = {"NOWAK%", "KRAKóW%"},
         .surnameHead = "NOW"},
    };

    // The page cache and map the engine gives a database file.
    sqlite3_exec(db, "PRAGMA cache_size=-65536; PRAGMA mmap_size=268435456", nullptr, nullptr, nullptr);
    std::printf("%ld persons in %s; median of %d runs, ms%s\n"
                "engine: the library call alone; search: the dialog's search; page: the whole result page\n"
                "set and painted; total: search to the first screenful shown; whole: search to the whole\n"
                "page shown; sqlite: the same query straight on the file with the engine's plan; plain:\n"
                "with the planner's own plan; x: total (engine) over those; w/e: whole over engine (each\n"
                "ratio the median of the rounds' ratios);\n"
                "repaint: the whole page painted again\n",
                szk::bench::PersonCount(file.string()), file.c_str(), runs,
                cold ? "; words measured and shaped anew for each page" : "");
    std::printf("%-28s %5s %7s %7s %7s %7s %7s %7s %7s %7s %7s %7s %7s %7s\n", "case", "hits", "engine",
                "search", "page", "total", "sqlite", "x", "(eng)", "plain", "x", "whole", "w/e", "repaint");
    int within = 0, withinPlain = 0, measured = 0, pages = 0, pagesWithin = 0;
    bool failed = false;
    for (const PupilBenchCase& c : cases)
    {
        if (std::string_view(c.name).find(only) == std::string_view::npos)
            continue;
        const PupilBenchResult r = PupilBenchMeasure(*dialog, *html, db, c, sample.group, runs, cold);
        if (r.hits < 0)
        {
            std::printf("%-28s search failed\n", c.name);
            failed = true;
            continue;
        }
        const double ratio = r.totalDirect, engineRatio = r.engineDirect, plainRatio = r.totalPlain;
        ++measured;
        within += ratio <= 3;
        withinPlain += plainRatio <= 3;
        // The page's floor holds for lists of ten rows or more.
        if (r.hits >= 10)
        {
            ++pages;
            pagesWithin += r.wholeEngine <= 3;
        }
        std::printf(
            "%-28s %5ld %7.1f %7.1f %7.1f %7.1f %7.1f %6.2fx %6.2fx %7.1f %6.2fx %7.1f %6.2fx %7.1f\n",
            c.name, r.hits, r.engine, r.search, r.page, r.total, r.direct, ratio, engineRatio, r.plain,
            plainRatio, r.whole, r.wholeEngine, r.repaint);
        if (r.hits != r.directHits)
        {
            std::printf("  the direct queries found %ld rows\n", r.directHits);
            failed = true;
        }
    }
    std::printf("within 3x of the direct query: %d of %d cases with the engine's plan, %d with the "
                "planner's own\n",
                within, measured, withinPlain);
    std::printf("whole page within 3x of the library call: %d of %d cases of ten rows or more\n", pagesWithin,
                pages);
    std::fflush(stdout);
    sqlite3_close(db);
    szk::bench::RunCommand("<BAZA_ZAMKNIJ/>");
    return !failed;
}

int PupilBenchMain(int argc, char** argv)
{
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "szk-pupil-search-bench";
    std::vector<long> counts{10000, 100000, 300000};
    int runs = 5;
    bool cold = false;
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
        else if (!std::strcmp(argv[i], "--cold"))
            cold = std::atoi(argv[i + 1]) != 0;
    }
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
        ok = PupilBenchSize(dialog, html, dir, count, runs, cold, only) && ok;
    return ok ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    return szk::bench::RunGuiBench(argc, argv, PupilBenchMain);
}
