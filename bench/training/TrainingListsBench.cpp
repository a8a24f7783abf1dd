// The practical-training list page filtered over 20,000 items, from the
// filter's OK to the filled list, and the employer list of 5,000 companies,
// from opening to the filled list, each next to the engine command the
// window sends run alone through the engine API, and to the SQL that
// command runs, prepared once, through the SQLite C API on the same file.
// The command is also timed through the client's query, read on the worker
// thread as the windows read it, and each window in its steps. The sides
// take turns in going first (a first run warms the caches and is not
// counted); ours ÷ baseline is the median of the runs' ratios with their
// spread (min–max).
//
//   bench_training [RUNS] [PERSONS ...]     (5 runs and 10,000 persons by default)
//
// Each size has its database, made once in the temp folder's
// szk-training-bench (persons by scripts/generate-test-persons.py, the
// companies and items through the commands the windows send) and reused.
// Needs a display (xvfb-run -a).
#include "bench/support/GuiBenchSupport.h"
#include "controls/MyDatePicker.h"
#include "controls/wxXmlListCtrl.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/EngineExecute.h"
#include "core/TEngineQuery.h"
#include "core/TextHelpers.h"
#include "training/TFPracodawcy.h"
#include "training/TFPraktykaFiltr.h"
#include "training/TPPraktyki.h"

#include <unicode/ucol.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/utils.h>

namespace
{
using TrainingBenchClock = std::chrono::steady_clock;
// TrainingBenchAt compares the items in a kept file with this number, so changing it makes the
// next run build the file afresh.
constexpr int kTrainingBenchItems = 20000;
// The number shares no factor with 7919, the step used in TrainingBenchFill, which is what makes
// the employers' names all different. A kept file is not rebuilt when only this changes.
constexpr int kTrainingBenchEmployers = 5000;
constexpr int kTrainingBenchDays = 120;     // the items start over this many days
// The items run through the 120 days in turn, so each of the first 80 days gets 167 of the 20,000
// and the others 166. The range of 60 days therefore holds 60 × 167 = 10,020 items, about half of
// them.
constexpr int kTrainingBenchShownDays = 60; // the filter's start range
// STATUS and PODTYP here are the two values bound to kEmployerListSql, and TYP is written into its
// text; the three have to agree for the timings to be comparable.
const char* const kEmployerListCommand =
    "<KLIENT_LISTA_FIRM STATUS=\"1\" TYP=\"2\"  PODTYP=\"1\" ID_KTG_DLA_LISTY=\"-1\"/>";

double TrainingBenchMs(TrainingBenchClock::time_point since)
{
    return std::chrono::duration<double, std::milli>(TrainingBenchClock::now() - since).count();
}

// Returns the exit code 2 so that a caller can report and leave in one statement. The engine's
// last message is added, whether or not the failed step was an engine command.
int TrainingBenchFailed(const char* what)
{
    std::fprintf(stderr, "failed: %s: %s\n", what, szk::LastEngineMessage.utf8_str().data());
    return 2;
}

// Gives 0 both when the command fails and when its answer brings no id, so callers test for 0
// alone.
long TrainingBenchNewId(const wxString& command)
{
    std::unique_ptr<wxXmlNode> answer;
    wxString text;
    wxString sent = command;
    long id = 0;
    if (szk::MainEngineAdapter->Execute(sent, answer, text, false, false))
        szk::ReadAnswerId(answer.get(), id);
    return id;
}

// One number of a read-only look at the file; -1 when it cannot be read.
long TrainingBenchCount(const std::string& path, const char* sql)
{
    if (!std::filesystem::exists(path))
        return -1;
    sqlite3* db = nullptr;
    sqlite3_stmt* s = nullptr;
    long n = -1;
    // Each call runs only if the one before it succeeded, and n stays -1 otherwise. The cleanup
    // below runs in all cases: finalizing a null statement does nothing, and SQLite usually hands
    // out a connection to close even when opening fails.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        n = long(sqlite3_column_int64(s, 0));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return n;
}

// Reads straight from the file, not through the engine. A failure to open or prepare gives an
// empty list, which TrainingBenchFill reports as no pupils; the fixed order deals the items out
// the same way for the same file.
std::vector<long> TrainingBenchPupils(const std::string& path)
{
    std::vector<long> ids;
    sqlite3* db = nullptr;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT ID_KLIENT FROM KLIENT WHERE TYP = 3 ORDER BY ID_KLIENT", -1, &s,
                           nullptr) == SQLITE_OK)
        while (sqlite3_step(s) == SQLITE_ROW)
            ids.push_back(long(sqlite3_column_int64(s, 0)));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return ids;
}

// The school period of today and the first day of the items (in it).
struct TrainingBenchPeriod
{
    long id = 0;
    wxDateTime first;
};

// Asks the engine for the period and works out the first day from its year and semester: ROK 2024
// gives 1 September 2024, or 15 February 2025 when SEMESTR is 2. An id of 0 counts as failure.
bool TrainingBenchReadPeriod(TrainingBenchPeriod& period)
{
    szk::TEngineQuery query;
    if (!query.Execute("<OKRES TYP_AKCJI=\"Z_DATY\" ID_KATEGORIA=\"0\"/>", false, false))
        return false;
    period.id = szk::StrToLongOrZero(query.GetField("ID_OKRES"));
    const int year = int(szk::StrToLongOrZero(query.GetField("ROK")));
    period.first = query.GetField("SEMESTR") == "2" ? wxDateTime(15, wxDateTime::Feb, year + 1)
                                                    : wxDateTime(1, wxDateTime::Sep, year);
    return period.id != 0;
}

// Year first and zero-padded, so comparing the dates as text, as the bare SQL does with DATA_OD,
// gives the order of the calendar.
wxString TrainingBenchIso(const wxDateTime& day)
{
    return day.Format("%Y-%m-%d");
}

// The employers and items, each written by the command its window sends.
int TrainingBenchFill(const std::string& path, const TrainingBenchPeriod& period)
{
    static const char* const kCities[] = {"Radom", "Kielce", "Lublin", "Łódź", "Żory", "Opole"};
    std::vector<long> employers;
    const auto t0 = TrainingBenchClock::now();
    for (int i = 0; i < kTrainingBenchEmployers; ++i)
    {
        // Stepping by 7919 modulo 5000 visits each number once but out of order: 0, 2919, 838 and
        // so on. The companies are thus stored in another order than their names sort in, and the
        // list has real sorting to do.
        const wxString name = wxString::Format("Zakład %04d", (i * 7919) % kTrainingBenchEmployers);
        const long id = TrainingBenchNewId(szk::FormatCommand(
            "<TRANSAKCJA TYP=\"FIRMA\"><FIRMA_NOWA SKROT=\"%s\" NAZWA1=\"%s sp. z o.o.\" NAZWA2=\"\" "
            "NAZWA3=\"\" A_KOD=\"00-950\" A_MIEJSCOWOSC=\"%s\" A_ULICA=\"Polna %d\" TYP=\"2\" "
            "BEZ_KONTROLI_ADRESU=\"1\"/><KLIENT_NOWY PARINT1=\"0\" PODTYP=\"1\" /></TRANSAKCJA>",
            wxString::Format("Z%04d", (i * 7919) % kTrainingBenchEmployers), name,
            wxString::FromUTF8(kCities[i % 6]), i % 90 + 1));
        // An employer without an id would leave the items below pointing at nothing, so the
        // filling stops at the first failure.
        if (id == 0)
            return TrainingBenchFailed("employer");
        employers.push_back(id);
    }
    std::printf("%d employers in %.1f s\n", kTrainingBenchEmployers, TrainingBenchMs(t0) / 1000);
    const std::vector<long> pupils = TrainingBenchPupils(path);
    // The items are dealt out modulo the number of pupils, so an empty list has to be caught
    // before the loop.
    if (pupils.empty())
        return TrainingBenchFailed("no pupils");
    const auto t1 = TrainingBenchClock::now();
    for (int i = 0; i < kTrainingBenchItems; ++i)
    {
        // Item 0 starts on the first day, item 119 on the last and item 120 on the first again;
        // each lasts 14 days more.
        const wxDateTime from = period.first + wxDateSpan::Days(i % kTrainingBenchDays);
        const wxDateTime to = from + wxDateSpan::Days(14);
        // The other values cycle too: kinds 1 to 3, hours 20 to 79, and the pupils in turn. Since
        // 31 and 5000 share no factor, the step of 31 reaches each employer, and each gets 4 of
        // the 20,000 items.
        if (!szk::bench::RunCommand(szk::FormatCommand(
                "<PRAKTYKA TYP_AKCJI=\"ZAPIS\"><PRAKTYKA_NOWA TYP=\"%d\" DATA_OD=\"%s\" DATA_DO=\"%s\" "
                "ID_OKRES=\"%ld\" LICZBA_GODZIN=\"%d\" SEMESTR=\"\" OCENA=\"\" ARKUSZ_POZYCJA=\"0\" "
                "ID_UCZEN=\"%ld\" ID_PRACODAWCA=\"%ld\" /></PRAKTYKA>",
                i % 3 + 1, TrainingBenchIso(from), TrainingBenchIso(to), period.id, 20 + i % 60,
                pupils[std::size_t(i) % pupils.size()], employers[std::size_t(i * 31) % employers.size()])))
            return TrainingBenchFailed("item");
    }
    std::printf("%d items in %.1f s\n", kTrainingBenchItems, TrainingBenchMs(t1) / 1000);
    return 0;
}

// A statement prepared once on its own connection to the file, with the
// engine's cache settings and its collation PL; Run steps every row and
// reads every column, as the engine does, and gives the row count.
class TrainingBenchBareSql
{
public:
    // The collation has to be registered before the statement is prepared, as SQLite rejects an
    // ORDER BY that names a collation it does not know. A statement that cannot be prepared ends
    // the program with code 2.
    TrainingBenchBareSql(const std::string& path, const char* sql)
    {
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_exec(db_, "PRAGMA cache_size=-65536; PRAGMA mmap_size=268435456", nullptr, nullptr, nullptr);
        UErrorCode status = U_ZERO_ERROR;
        collator_ = ucol_open("pl", &status);
        // At secondary strength the accents count but upper and lower case compare as equal.
        ucol_setStrength(collator_, UCOL_SECONDARY);
        // SQLite only keeps the pointer to the collator and gets no function to free it, so the
        // class has to close it itself.
        sqlite3_create_collation_v2(db_, "PL", SQLITE_UTF8, collator_, &Compare, nullptr);
        if (sqlite3_prepare_v2(db_, sql, -1, &statement_, nullptr) != SQLITE_OK)
        {
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(db_));
            std::exit(2);
        }
    }
    // The order matters: the statement must be gone before the connection closes, and the collator
    // must outlive the connection whose collation uses it.
    ~TrainingBenchBareSql()
    {
        sqlite3_finalize(statement_);
        sqlite3_close(db_);
        ucol_close(collator_);
    }
    // Meant for binding the parameters. sqlite3_reset leaves bindings in place, so values bound
    // once hold for each later Run.
    sqlite3_stmt* Statement() const { return statement_; }
    // Gives -1 when no text at all was read, so an empty result looks like a failure to the
    // callers and not like zero rows.
    long Run()
    {
        long rows = 0;
        std::size_t bytes = 0;
        const int columns = sqlite3_column_count(statement_);
        while (sqlite3_step(statement_) == SQLITE_ROW)
        {
            ++rows;
            for (int c = 0; c < columns; ++c)
            {
                // The text is asked for first because it converts the value to UTF-8; the byte
                // count that follows is then the length of that text.
                sqlite3_column_text(statement_, c);
                bytes += std::size_t(sqlite3_column_bytes(statement_, c));
            }
        }
        // Puts the statement back at its start, so that the next Run goes through all the rows
        // again.
        sqlite3_reset(statement_);
        return bytes > 0 ? rows : -1;
    }

private:
    // The lengths are passed on because SQLite does not end these strings with a zero. ICU's less,
    // equal and greater are -1, 0 and 1, the signs SQLite expects.
    static int Compare(void* collator, int la, const void* a, int lb, const void* b)
    {
        UErrorCode status = U_ZERO_ERROR;
        return ucol_strcollUTF8(static_cast<UCollator*>(collator), static_cast<const char*>(a), la,
                                static_cast<const char*>(b), lb, &status);
    }
    sqlite3* db_ = nullptr;
    UCollator* collator_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
};

// The SQL of PRAKTYKA LISTA_ROZW for the filter of the period, the start
// range and the three kinds.
const char* const kTrainingListSql =
    "SELECT p.ID_PRAKTYKA AS ID_PRAKTYKA, p.TYP AS TYP, p.ARKUSZ_WYDRUKOWANA AS ARKUSZ_WYDRUKOWANA, "
    "p.DATA_OD AS DATA_OD, p.DATA_DO AS DATA_DO, "
    "trim(COALESCE(f.NAZWA1, '') || ' ' || COALESCE(f.NAZWA2, '') || ' ' || COALESCE(f.NAZWA3, '')) AS "
    "NAZWA, "
    "p.LICZBA_GODZIN AS LICZBA_GODZIN, p.ID_OKRES AS ID_OKRES, COALESCE(o.NAZWISKO, '') AS NAZWISKO, "
    "COALESCE(o.IMIE, '') AS IMIE, COALESCE(o.A_MIEJSCOWOSC, '') AS A_MIEJSCOWOSC, "
    "COALESCE(o.A_ULICA, '') AS A_ULICA, COALESCE(f.A_MIEJSCOWOSC, '') AS P_MIEJSCOWOSC, p.OCENA AS OCENA, "
    "COALESCE(k.ID_KATEGORIA, 0) AS ID_KATEGORIA "
    "FROM PRAKTYKA p LEFT JOIN KLIENT k ON k.ID_KLIENT = p.ID_UCZEN "
    "LEFT JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE LEFT JOIN KLIENT e ON e.ID_KLIENT = p.ID_PRACODAWCA "
    "LEFT JOIN DANE_FIRMA f ON f.ID_DANE_FIRMA = e.ID_DANE WHERE 1 = 1 AND p.ID_OKRES = ?1 "
    "AND p.DATA_OD >= ?2 AND p.DATA_OD <= ?3 AND p.TYP IN (?4, ?5, ?6) "
    "ORDER BY o.NAZWISKO, o.IMIE, p.ID_UCZEN, p.KOLEJNOSC, p.ID_PRAKTYKA";

// The SQL of KLIENT_LISTA_FIRM for the employers of every category.
const char* const kEmployerListSql =
    "SELECT k.ID_KLIENT AS ID_KLIENT, f.SKROT AS SKROT, f.NAZWA1 AS NAZWA1, "
    "f.NAZWA2 AS NAZWA2, f.NAZWA3 AS NAZWA3, f.NIP AS NIP, f.A_MIEJSCOWOSC AS A_MIEJSCOWOSC, "
    "f.A_ULICA AS A_ULICA, trim(f.NAZWA1 || ' ' || f.NAZWA2 || ' ' || f.NAZWA3) AS NAZWA "
    "FROM KLIENT k JOIN DANE_FIRMA f ON f.ID_DANE_FIRMA = k.ID_DANE WHERE k.TYP = 2 AND k.STATUS = ?1 "
    "AND k.PODTYP = ?2 ORDER BY f.SKROT COLLATE PL, k.ID_KLIENT";

// A side's timings; a window's also in its three steps.
struct TrainingBenchSide
{
    // The window sides fill both fields through Add; the other sides push their total straight
    // into ms and leave steps empty.
    std::vector<double> ms;
    std::vector<double> steps[3];
    // Takes the four moments around the three steps. With t0 to t3 at 0, 10, 12 and 30 ms, the
    // total is 30 and the steps are 10, 2 and 18. Run 0 is the warm-up and is dropped here.
    void Add(int run, TrainingBenchClock::time_point t0, TrainingBenchClock::time_point t1,
             TrainingBenchClock::time_point t2, TrainingBenchClock::time_point t3)
    {
        if (run == 0)
            return;
        ms.push_back(std::chrono::duration<double, std::milli>(t3 - t0).count());
        const TrainingBenchClock::time_point at[] = {t0, t1, t2, t3};
        for (int i = 0; i < 3; ++i)
            steps[i].push_back(std::chrono::duration<double, std::milli>(at[i + 1] - at[i]).count());
    }
};

// The timings are paired by position, so entry i of both lists must come from the same run; each
// side therefore adds exactly one value per counted run. Entries without a partner are left out.
void TrainingBenchPrintRatio(const char* what, const char* oursName, const std::vector<double>& ours,
                             const char* baseName, const std::vector<double>& baseline)
{
    szk::bench::Sides sides;
    for (std::size_t i = 0; i < ours.size() && i < baseline.size(); ++i)
        sides.add(ours[i], baseline[i]);
    sides.print(what, oursName, baseName);
}

// Prints the medians first, then three ratios that split the cost: the window over its command,
// the command over its SQL, and the window over the SQL. The client's query has a median but no
// ratio.
void TrainingBenchPrint(const char* title, long rows, const char* command, const char* const (&steps)[3],
                        const TrainingBenchSide& window, const TrainingBenchSide& engine,
                        const TrainingBenchSide& query, const TrainingBenchSide& bare)
{
    std::printf("%s, %ld rows: window %.1f ms, %s alone %.1f ms, bare SQL %.1f ms (medians)\n", title, rows,
                szk::bench::Median(window.ms), command, szk::bench::Median(engine.ms),
                szk::bench::Median(bare.ms));
    std::printf("  the window's steps: %s %.1f ms, %s %.1f ms, %s %.1f ms\n", steps[0],
                szk::bench::Median(window.steps[0]), steps[1], szk::bench::Median(window.steps[1]), steps[2],
                szk::bench::Median(window.steps[2]));
    std::printf("  the command through the client's query on the worker thread: %.1f ms\n",
                szk::bench::Median(query.ms));
    const std::string alone = std::string(command) + " alone";
    TrainingBenchPrintRatio((std::string(title) + ": window against its command").c_str(), "window",
                            window.ms, alone.c_str(), engine.ms);
    TrainingBenchPrintRatio((std::string(title) + ": the command against its SQL").c_str(), alone.c_str(),
                            engine.ms, "bare SQL, prepared once", bare.ms);
    TrainingBenchPrintRatio((std::string(title) + ": window against the SQL").c_str(), "window", window.ms,
                            "bare SQL, prepared once", bare.ms);
}

int TrainingBenchAt(wxFrame* frame, long persons, int runs)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "szk-training-bench" /
                                       ("praktyki-" + std::to_string(persons) + ".fdb");
    const std::string path = file.string();
    // A file left unfilled by a run that stopped is made again.
    const bool filled = TrainingBenchCount(path, "SELECT count(*) FROM PRAKTYKA") == kTrainingBenchItems;
    // Removing a file that does not exist is no error, so this also covers the first run for a
    // size.
    if (!filled)
        std::filesystem::remove(file);
    if (!szk::bench::OpenBenchDatabase(file, persons, 7))
        return TrainingBenchFailed("database");
    TrainingBenchPeriod period;
    if (!TrainingBenchReadPeriod(period))
        return TrainingBenchFailed("period");
    // Runs after the database is open and the period known, since the commands need the engine and
    // the items need the period's id and first day.
    if (!filled)
        if (const int rc = TrainingBenchFill(path, period); rc != 0)
            return rc;
    std::printf("%ld persons, %d items, %d employers\n", persons, kTrainingBenchItems,
                kTrainingBenchEmployers);

    // Both ends of the range are included, so 60 days end on day 59 counted from the first.
    const wxDateTime shownTo = period.first + wxDateSpan::Days(kTrainingBenchShownDays - 1);
    TrainingBenchBareSql trainingSql(path, kTrainingListSql);
    sqlite3_bind_int64(trainingSql.Statement(), 1, period.id);
    const std::string fromIso = TrainingBenchIso(period.first).ToStdString(),
                      toIso = TrainingBenchIso(shownTo).ToStdString();
    // SQLITE_TRANSIENT makes SQLite copy the text, so the binding does not depend on how long the
    // string lives.
    sqlite3_bind_text(trainingSql.Statement(), 2, fromIso.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(trainingSql.Statement(), 3, toIso.c_str(), -1, SQLITE_TRANSIENT);
    // Kinds 1, 2 and 3 go to parameters 4, 5 and 6, the places in the statement's IN list.
    for (int kind = 1; kind <= 3; ++kind)
        sqlite3_bind_int64(trainingSql.Statement(), 3 + kind, kind);
    TrainingBenchBareSql employerSql(path, kEmployerListSql);
    sqlite3_bind_int64(employerSql.Statement(), 1, 1);
    sqlite3_bind_int64(employerSql.Statement(), 2, 1);
    // These counts become the yardstick: in each round the windows and the bare SQL must show or
    // read just as many rows.
    const long trainingRows = trainingSql.Run(), employerRows = employerSql.Run();
    // The -1 of an empty Run fails both tests. More employers than the 5,000 are accepted, as the
    // file may hold other companies of the same kind.
    if (trainingRows <= 0 || employerRows < kTrainingBenchEmployers)
        return TrainingBenchFailed("bare SQL");

    TrainingBenchSide trainingWindow, trainingEngine, trainingQuery, trainingBare, employerWindow,
        employerEngine, employerQuery, employerBare;
    wxString trainingCommand;
    // Goes from 0 to runs inclusive, so 5 runs mean 6 rounds, of which the first is not counted.
    for (int run = 0; run <= runs; ++run)
    {
        // The filter as the operator leaves it before OK: the period of
        // today, every kind, the start range over the first days.
        auto* filter = new szk::TFPraktykaFiltr(frame);
        if (!filter->SetGroupAndPeriod(0))
            return TrainingBenchFailed("filter");
        filter->GetStartBox()->SetValue(true);
        filter->GetStartFrom()->SetValue(period.first);
        filter->GetStartTo()->SetValue(shownTo);
        // The filter keeps a plain pointer to the answer, while the window side later moves its
        // ownership to the page. Moving a unique_ptr leaves the object where it is, so the pointer
        // stays good.
        auto answer = std::make_unique<szk::TEngineQuery>();
        filter->SetTarget(answer.get());
        // The command is taken from the filter itself, so the engine and client sides send what
        // this filter builds. It is built here, outside the timings.
        trainingCommand = filter->BuildCommand();

        // Works once per round only, because it moves the answer into the page; that is why the
        // filter and the answer are made anew at the top of the loop.
        auto window = [&]() -> int
        {
            const auto t0 = TrainingBenchClock::now();
            if (!filter->Run())
                return TrainingBenchFailed("training filter");
            const auto t1 = TrainingBenchClock::now();
            auto* page = new szk::TPPraktyki(frame, filter, std::move(answer));
            page->SetSize(frame->GetClientSize());
            const auto t2 = TrainingBenchClock::now();
            if (!page->ShowAnswer())
                return TrainingBenchFailed("training page");
            page->Layout();
            // Update paints at once, so the painting falls inside the third step and is not left
            // for the event loop.
            page->GetList()->Update();
            const auto t3 = TrainingBenchClock::now();
            // The check comes after the last clock reading and costs the window nothing. A list
            // with the wrong number of rows ends the benchmark, as its time would not compare with
            // the other sides.
            if (page->GetList()->GetItemCount() != trainingRows)
            {
                std::fprintf(stderr, "page shows %d rows of %ld\n", page->GetList()->GetItemCount(),
                             trainingRows);
                return 2;
            }
            page->Destroy();
            trainingWindow.Add(run, t0, t1, t2, t3);
            return 0;
        };
        // The steps are cut differently from the training page: the dialog is made first, then
        // Load reads and fills it, then it is shown and painted.
        auto employers = [&]() -> int
        {
            const auto t0 = TrainingBenchClock::now();
            auto* list = new szk::TFPracodawcy(frame);
            const auto t1 = TrainingBenchClock::now();
            if (!list->Load(-1, 0))
                return TrainingBenchFailed("employer list");
            const auto t2 = TrainingBenchClock::now();
            list->Show();
            list->GetList()->Update();
            const auto t3 = TrainingBenchClock::now();
            if (list->GetList()->GetItemCount() != employerRows)
            {
                std::fprintf(stderr, "employer list shows %d rows of %ld\n", list->GetList()->GetItemCount(),
                             employerRows);
                return 2;
            }
            list->Destroy();
            employerWindow.Add(run, t0, t1, t2, t3);
            return 0;
        };
        // A negative time from TimeCommands means that the command failed, so it is tested before
        // the value can reach the medians.
        auto timed = [&](TrainingBenchSide& side, const wxString& command) -> int
        {
            const double ms = szk::bench::TimeCommands({command});
            if (ms < 0)
                return TrainingBenchFailed("command alone");
            if (run > 0)
                side.ms.push_back(ms);
            return 0;
        };
        // The same command through the client's query, read on the worker
        // thread as the windows read it.
        auto queried = [&](TrainingBenchSide& side, const wxString& command) -> int
        {
            // The clock starts before the query object is made, so its construction is counted
            // along with the reading.
            const auto t0 = TrainingBenchClock::now();
            szk::TEngineQuery query;
            if (!query.Execute(command, false, true))
                return TrainingBenchFailed("client query");
            if (run > 0)
                side.ms.push_back(TrainingBenchMs(t0));
            return 0;
        };
        auto bare = [&](TrainingBenchSide& side, TrainingBenchBareSql& sql, long rows) -> int
        {
            const auto t0 = TrainingBenchClock::now();
            if (sql.Run() != rows)
                return TrainingBenchFailed("bare SQL rows");
            if (run > 0)
                side.ms.push_back(TrainingBenchMs(t0));
            return 0;
        };
        // Run 0 warms the caches and is not counted; the sides then take
        // turns in going first.
        std::vector<std::function<int()>> sides = {
            window,
            [&] { return timed(trainingEngine, trainingCommand); },
            [&] { return queried(trainingQuery, trainingCommand); },
            [&] { return bare(trainingBare, trainingSql, trainingRows); },
            employers,
            [&] { return timed(employerEngine, kEmployerListCommand); },
            [&] { return queried(employerQuery, kEmployerListCommand); },
            [&] { return bare(employerBare, employerSql, employerRows); },
        };
        // Each half is reversed on its own, so in odd rounds the training sides run as bare SQL,
        // query, command, window, and the employer sides likewise after them. The 4 is the number
        // of training sides and must change if one is added.
        if (run % 2 == 1)
        {
            std::reverse(sides.begin(), sides.begin() + 4);
            std::reverse(sides.begin() + 4, sides.end());
        }
        // The first side that fails ends the whole benchmark with its code.
        for (const auto& side : sides)
            if (const int rc = side(); rc != 0)
                return rc;
        // Destroy may leave a top-level window to be deleted at idle time; an idle pass here lets
        // that happen between the rounds, outside the timings.
        wxTheApp->ProcessIdle();
    }
    std::printf("\n%ld persons, %d runs (ours ÷ baseline: median (min–max) of the runs)\n", persons, runs);
    TrainingBenchPrint("training page filtered", trainingRows, "PRAKTYKA LISTA_ROZW",
                       {"list read (OK)", "page made", "rows shown and painted"}, trainingWindow,
                       trainingEngine, trainingQuery, trainingBare);
    TrainingBenchPrint("employer list", employerRows, "KLIENT_LISTA_FIRM",
                       {"dialog made", "list read and filled", "shown and painted"}, employerWindow,
                       employerEngine, employerQuery, employerBare);
    // The results of one size are written out before the next size begins, which may take long to
    // fill.
    std::fflush(stdout);
    // The engine has to let go of this database before the next size opens its own; a failed close
    // counts as a failure of the run.
    return szk::bench::RunCommand("<BAZA_ZAMKNIJ/>") ? 0 : TrainingBenchFailed("close");
}

int TrainingBenchMain(int argc, char** argv)
{
    // Text that is no number reads as 0 and is raised to 1, so there is at least one counted run
    // after the warm-up.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::vector<long> sizes =
        argc > 2 ? szk::bench::SizesFromArguments(argc, argv, 2) : std::vector<long>{10000};
    if (!szk::LoadEngineLibrary(SZK_ENGINE_LIBRARY))
    {
        std::fprintf(stderr, "engine library not loaded: %s\n", SZK_ENGINE_LIBRARY);
        return 2;
    }
    // These are set before the first command goes out. The date format is the one TrainingBenchIso
    // writes, so the dates in the commands match the session's.
    szk::WritesAllowed = true;
    szk::ReconnectWaitSeconds = -1;
    szk::SessionDateFormat = "yyyy-mm-dd";
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(1200, 800));
    frame->Show();
    // The frame mapped, so that what is set into it is painted at once.
    for (int i = 0; i < 20; ++i)
    {
        wxYield();
        wxMilliSleep(10);
    }
    // The sizes share the frame and run one after another; the first that fails ends the program
    // with its code, and the later ones are not tried.
    for (long persons : sizes)
        if (const int rc = TrainingBenchAt(frame, persons, runs); rc != 0)
            return rc;
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    return szk::bench::RunGuiBench(argc, argv, TrainingBenchMain);
}
