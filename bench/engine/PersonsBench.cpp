// Person reads and searches (whole lists and first pages) through Akcja,
// logged in, next to the same reads with the sqlite3 C API on the same file,
// statements prepared once before the timing, in the same run: medians of
// alternated rounds at each size of a generated database (10k, 100k and
// 300k persons by default). A pupil's insert goes next to the bare inserts
// of its two rows, on a copy.
//
//   bench_persons [PERSONS ...]     (BENCH_CASE=TEXT: only the cases whose name holds it;
//                                    BENCH_ROUNDS=N: N counted rounds, 15 by default)
//
// The databases are made once in the temp folder's szk-persons-bench by
// scripts/generate-test-persons.py and kept for later runs (the pupil-search
// benchmark takes the same ones with --dir).
#include "EngineApi.h"
#include "GeneratedPersons.h"
#include "bench/support/BenchCommon.h"
#include "bench/support/CaughtStatements.h"
#include "core/Engine.h"
#include "core/PolishCollation.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

double CpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

void Check(const char* answer)
{
    if (!std::strstr(answer, "<STATUS>OK</STATUS>"))
    {
        std::fprintf(stderr, "%.300s\n", answer);
        std::exit(1);
    }
}

sqlite3_stmt* Prepare(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
    {
        std::fprintf(stderr, "%s: %s\n", sqlite3_errmsg(db), sql.c_str());
        std::exit(1);
    }
    return s;
}

// The engine's Polish order, for the bare side's pages.
int BenchCollatePl(void*, int la, const void* a, int lb, const void* b)
{
    return szk::engine::PolishCompare(std::string_view(static_cast<const char*>(a), la),
                                      std::string_view(static_cast<const char*>(b), lb));
}

// Steps the statement to its end reading every value in its own type (a
// number as a number, a text as its bytes) and copying it out, as a bare
// client that keeps its rows does; the rows.
long ReadAll(sqlite3_stmt* s, std::size_t& bytes)
{
    long rows = 0;
    std::string& out = szk::bench::CaughtStatements::Out();
    out.clear();
    while (sqlite3_step(s) == SQLITE_ROW)
    {
        ++rows;
        for (int c = 0, n = sqlite3_column_count(s); c < n; ++c)
            szk::bench::CaughtStatements::CopyValue(s, c, out);
    }
    sqlite3_reset(s);
    bytes += out.size();
    return rows;
}

std::vector<std::string> Column(sqlite3* db, const std::string& sql)
{
    std::vector<std::string> out;
    sqlite3_stmt* s = Prepare(db, sql);
    while (sqlite3_step(s) == SQLITE_ROW)
        out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    return out;
}

// The columns, joins and kinds of the engine's learner search (the kinds in
// pairs, as the engine writes a longer list for SQLite).
const char* const kSelect =
    "SELECT k.ID_KLIENT, o.NAZWISKO, o.IMIE, o.ID_OSOBA, o.PESEL, o.DATA_URODZENIA, o.A_KOD, "
    "o.A_MIEJSCOWOSC, o.A_ULICA, o.A_NR_DOMU, coalesce(g.NAZWA, ''), k.STATUS, k.TYP, k.INDEKS1, "
    "k.INDEKS3, o.NAZWISKO_PANIENSKIE, k.OPIS, o.EMAIL, o.TELEFON "
    "FROM OSOBA o CROSS JOIN KLIENT k ON o.ID_OSOBA = k.ID_DANE "
    "LEFT JOIN KATEGORIA g ON g.ID_KATEGORIA = k.ID_KATEGORIA "
    "WHERE (+k.TYP IN (3,6) OR +k.TYP IN (9,12) OR +k.TYP IN (13,14)) ";
const char* const kKinds = "<TYPY><TYP WARTOSC=\"3\"/><TYP WARTOSC=\"6\"/><TYP WARTOSC=\"9\"/>"
                           "<TYP WARTOSC=\"12\"/><TYP WARTOSC=\"13\"/><TYP WARTOSC=\"14\"/></TYPY>";

// One case: the engine's command for sample i, and the bare side's work for
// the same sample.
struct Case
{
    const char* name;
    int perRound; // calls in a round
    std::function<std::string(int)> command;
    std::function<void(int, std::size_t&)> bare;
    // A read: its command's own statements, caught from the engine, are run
    // bare as a second baseline, and with its transaction's statements (its
    // BEGIN, the data version the rights are checked under, its COMMIT) as
    // a third.
    bool read = true;
};

void Measure(const Case& c, int rounds)
{
    szk::bench::Sides sides, own, ownTransaction;
    std::size_t sink = 0;
    // The engine's own statements of each call, caught (and prepared on its
    // connection) before the timing.
    std::vector<std::unique_ptr<szk::bench::CaughtStatements>> caught;
    if (c.read)
        for (int i = 0; i < (rounds + 1) * c.perRound; ++i)
        {
            caught.push_back(std::make_unique<szk::bench::CaughtStatements>());
            const std::string cmd = c.command(i);
            if (!caught.back()->Catch([&] { return std::strstr(Akcja(cmd.c_str()), "<STATUS>OK</STATUS>"); }))
            {
                std::fprintf(stderr, "%s: the engine's statements not caught\n", c.name);
                std::exit(1);
            }
        }
    // The first round warms the sides and is not counted; the side that
    // goes first turns round.
    for (int round = 0; round <= rounds; ++round)
    {
        double oursTime = 0, bareTime = 0, ownTime = 0, ownTransactionTime = 0;
        auto runOurs = [&]
        {
            const double t0 = CpuSeconds();
            for (int i = 0; i < c.perRound; ++i)
            {
                const std::string cmd = c.command(round * c.perRound + i);
                Check(Akcja(cmd.c_str()));
            }
            oursTime = CpuSeconds() - t0;
        };
        auto runBare = [&]
        {
            const double t0 = CpuSeconds();
            for (int i = 0; i < c.perRound; ++i)
                c.bare(round * c.perRound + i, sink);
            bareTime = CpuSeconds() - t0;
        };
        auto runOwn = [&]
        {
            if (!c.read)
                return;
            const double t0 = CpuSeconds();
            for (int i = 0; i < c.perRound; ++i)
                caught[std::size_t(round * c.perRound + i)]->Run(sink);
            ownTime = CpuSeconds() - t0;
        };
        auto runOwnTransaction = [&]
        {
            if (!c.read)
                return;
            const double t0 = CpuSeconds();
            for (int i = 0; i < c.perRound; ++i)
                caught[std::size_t(round * c.perRound + i)]->Run(sink, true);
            ownTransactionTime = CpuSeconds() - t0;
        };
        const std::function<void()> sidesInTurn[] = {runOurs, runBare, runOwn, runOwnTransaction};
        for (int k = 0; k < 4; ++k)
            sidesInTurn[(round + k) % 4]();
        if (round == 0)
            continue;
        sides.add(oursTime / c.perRound * 1e6, bareTime / c.perRound * 1e6);
        if (c.read)
        {
            own.add(oursTime / c.perRound * 1e6, ownTime / c.perRound * 1e6);
            ownTransaction.add(oursTime / c.perRound * 1e6, ownTransactionTime / c.perRound * 1e6);
        }
    }
    sides.print(c.name, "ours (Akcja), processor time per call", "bare sqlite3, prepared once, per call",
                "us");
    if (c.read)
    {
        own.print((std::string(c.name) + ", against the engine's own SQL").c_str(),
                  "ours (Akcja), processor time per call", "the engine's statements of the call, run bare",
                  "us");
        ownTransaction.print(
            (std::string(c.name) + ", against the engine's own SQL in its transaction").c_str(),
            "ours (Akcja), processor time per call", "the same with BEGIN, PRAGMA data_version, COMMIT",
            "us");
    }
}

void RunSize(long persons, int rounds)
{
    const std::filesystem::path file = bench::GeneratedPersons("szk-persons-bench", persons);
    // The run reads and writes a copy of its own (runs side by side do not
    // share it; the operator and the inserts go into it): the generated file
    // stays as it was made, and no log left by a run that was stopped is read
    // with the new copy.
    const std::filesystem::path copy =
        file.parent_path() / ("inserts-" + std::to_string(persons) + "-" + std::to_string(getpid()) + ".fdb");
    for (const char* suffix : {"-wal", "-shm"})
        std::filesystem::remove(copy.string() + suffix);
    std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing);
    // Both sides read the file the engine opened (and brought up to its
    // schema's indexes).
    const std::filesystem::path& opened = copy;
    Check(Akcja(("<BAZA_OTWORZ PLIK_BAZY=\"" + opened.string() + "\"/>").c_str()));
    bench::LogInOrdinaryOperator("bench", "bench");
    sqlite3* db = nullptr;
    sqlite3_open_v2(opened.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    // The page cache and map the engine gives a database file.
    sqlite3_exec(db, "PRAGMA cache_size=-65536; PRAGMA mmap_size=268435456", nullptr, nullptr, nullptr);
    sqlite3_create_collation_v2(db, "PL", SQLITE_UTF8, nullptr, &BenchCollatePl, nullptr);

    // Samples spread over the tables.
    const std::vector<std::string> pesels =
        Column(db, "SELECT o.PESEL FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE WHERE k.TYP = 3 "
                   "AND length(o.PESEL) = 11 ORDER BY k.ID_KLIENT % 997, k.ID_KLIENT LIMIT 512");
    const std::vector<std::string> persons_ =
        Column(db, "SELECT ID_OSOBA FROM OSOBA ORDER BY ID_OSOBA % 997, ID_OSOBA LIMIT 512");
    const std::vector<std::string> clients =
        Column(db, "SELECT ID_KLIENT FROM KLIENT ORDER BY ID_KLIENT % 997, ID_KLIENT LIMIT 512");
    const std::vector<std::string> groups =
        Column(db, "SELECT ID_KATEGORIA FROM KLIENT WHERE TYP = 3 AND STATUS = 1 AND ID_KATEGORIA <> 0 "
                   "GROUP BY ID_KATEGORIA ORDER BY ID_KATEGORIA LIMIT 16");
    std::printf("-- %ld persons (%s)\n", persons, file.c_str());

    sqlite3_stmt* byPesel =
        Prepare(db, std::string(kSelect) + "AND o.PESEL = ?1 ORDER BY o.NAZWISKO, o.IMIE, "
                                           "k.ID_KLIENT");
    sqlite3_stmt* person = Prepare(db, "SELECT * FROM OSOBA WHERE ID_OSOBA = ?1");
    // The client's row with its person's or its company's name and address,
    // as the engine reads them for NAZWA and ADRES.
    sqlite3_stmt* client =
        Prepare(db, "SELECT k.*, o.IMIE, o.NAZWISKO, o.A_ULICA, o.A_NR_DOMU, o.A_NR_LOKALU, o.A_KOD, "
                    "o.A_MIEJSCOWOSC, f.NAZWA1, f.NAZWA2, f.NAZWA3, f.A_ULICA, f.A_KOD, f.A_MIEJSCOWOSC "
                    "FROM KLIENT k LEFT JOIN OSOBA o ON k.TYP NOT IN (2, 7, 15) AND o.ID_OSOBA = k.ID_DANE "
                    "LEFT JOIN DANE_FIRMA f ON k.TYP IN (2, 7, 15) AND f.ID_DANE_FIRMA = k.ID_DANE "
                    "WHERE k.ID_KLIENT = ?1");
    // The engine's SQL for a surname prefix of three letters and more: the
    // index ranges of its first three letters in every letter case.
    std::string ranges;
    for (const char* from : {"KOW", "KOw", "KoW", "Kow", "kOW", "kOw", "koW", "kow"})
    {
        std::string to = from;
        ++to.back();
        ranges += std::string(ranges.empty() ? "AND ((" : " OR (") + "o.NAZWISKO >= '" + from +
                  "' AND o.NAZWISKO < '" + to + "')";
    }
    sqlite3_stmt* surname =
        Prepare(db, std::string(kSelect) + ranges +
                        ") AND o.NAZWISKO LIKE 'KOWALS%' ORDER BY o.NAZWISKO COLLATE NOCASE, o.IMIE COLLATE "
                        "NOCASE, k.ID_KLIENT");
    const std::string subtree = "(WITH RECURSIVE sub(ID) AS (SELECT ?1 UNION SELECT c.ID_KATEGORIA FROM "
                                "KATEGORIA c JOIN sub ON c.WYZEJ = sub.ID) SELECT ID FROM sub)";
    std::string groupSql = kSelect;
    groupSql.replace(groupSql.find("FROM OSOBA o CROSS JOIN KLIENT k"), 32, "FROM KLIENT k JOIN OSOBA o");
    sqlite3_stmt* group = Prepare(
        db, groupSql + "AND +k.STATUS IN (1) AND k.ID_KLIENT IN (SELECT c.ID_KLIENT FROM KLIENT c WHERE " +
                "c.ID_KATEGORIA IN " + subtree +
                " UNION SELECT m.ID_KLIENT FROM KLIENT_GRUPA m WHERE m.DATA_DO = '' AND m.ID_KATEGORIA IN " +
                subtree + ") ORDER BY o.NAZWISKO COLLATE NOCASE, o.IMIE COLLATE NOCASE, k.ID_KLIENT");

    // The first page (100 rows and the one that says another follows) of
    // the window's search: a group's active learners from the group's
    // clients, a place's learners from the place's index, sorted in the
    // list's order.
    const char* const pageOrder = " ORDER BY o.NAZWISKO COLLATE PL, o.IMIE COLLATE PL, k.ID_KLIENT LIMIT 101";
    std::string groupPageSql = kSelect;
    groupPageSql.replace(
        groupPageSql.find("FROM OSOBA o CROSS JOIN KLIENT k ON o.ID_OSOBA = k.ID_DANE"), 58,
        "FROM (SELECT c.ID_KLIENT FROM KLIENT c WHERE c.ID_KATEGORIA IN (?1) UNION SELECT "
        "m.ID_KLIENT FROM KLIENT_GRUPA m WHERE m.DATA_DO = '' AND m.ID_KATEGORIA IN (?1)) grp "
        "CROSS JOIN KLIENT k ON k.ID_KLIENT = grp.ID_KLIENT CROSS JOIN OSOBA o ON o.ID_OSOBA = "
        "k.ID_DANE");
    sqlite3_stmt* groupPage = Prepare(db, groupPageSql + "AND +k.STATUS IN (1)" + pageOrder);
    std::string placeRanges;
    for (const char* from : {"KRA", "KRa", "KrA", "Kra", "kRA", "kRa", "krA", "kra"})
    {
        std::string to = from;
        ++to.back();
        placeRanges += std::string(placeRanges.empty() ? "AND ((" : " OR (") + "o.A_MIEJSCOWOSC >= '" + from +
                       "' AND o.A_MIEJSCOWOSC < '" + to + "')";
    }
    sqlite3_stmt* placePage = Prepare(db, std::string(kSelect) + placeRanges +
                                              ") AND o.A_MIEJSCOWOSC LIKE 'KRAK_W%' ESCAPE '\\'" + pageOrder);

    // A pupil as the new-pupil window saves one (its person, then its
    // client in a group), next to the bare inserts of the same two rows in
    // one write transaction on a connection as the engine's (WAL, every
    // commit on the disk).
    sqlite3* writer = nullptr;
    sqlite3_open_v2(copy.c_str(), &writer, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(writer, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA cache_size=-65536",
                 nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(writer, 5000);
    sqlite3_stmt* beginWrite = Prepare(writer, "BEGIN IMMEDIATE");
    sqlite3_stmt* commit = Prepare(writer, "COMMIT");
    sqlite3_stmt* newPerson = Prepare(
        writer, "INSERT INTO OSOBA (NAZWISKO, IMIE, PESEL, STATUS, ID_OSOBA_HIST) VALUES (?1, ?2, ?3, 1, 0)");
    sqlite3_stmt* newClient =
        Prepare(writer, "INSERT INTO KLIENT (ID_DANE, ID_KATEGORIA, TYP, STATUS) VALUES (?1, ?2, 3, 1)");
    auto once = [](sqlite3_stmt* st)
    {
        sqlite3_step(st);
        sqlite3_reset(st);
    };
    auto pesel = [](int i)
    {
        char text[16];
        std::snprintf(text, sizeof text, "%011d", 90000000 + i);
        return std::string(text);
    };
    auto at = [](const std::vector<std::string>& v, int i) -> const std::string& { return v[i % v.size()]; };
    auto bareText = [&](sqlite3_stmt* s, const std::string& value, std::size_t& sink)
    {
        sqlite3_bind_text(s, 1, value.c_str(), -1, SQLITE_TRANSIENT);
        ReadAll(s, sink);
    };
    auto bareInt = [&](sqlite3_stmt* s, const std::string& value, std::size_t& sink)
    {
        sqlite3_bind_int64(s, 1, std::atoll(value.c_str()));
        ReadAll(s, sink);
    };
    const Case cases[] = {
        {"PESEL exact, learner search", 200,
         [&](int i)
         {
             return "<TRANSAKCJA TYP=\"STUDENT_LISTA\" RODZAJ_LISTY=\"3\"><PESEL WARTOSC=\"" + at(pesels, i) +
                    "\"/>" + kKinds + "</TRANSAKCJA>";
         },
         [&](int i, std::size_t& sink) { bareText(byPesel, at(pesels, i), sink); }},
        {"OSOBA_DANE by id", 500, [&](int i) { return "<OSOBA_DANE ID_OSOBA=\"" + at(persons_, i) + "\"/>"; },
         [&](int i, std::size_t& sink) { bareInt(person, at(persons_, i), sink); }},
        {"KLIENT_DANE by id", 500,
         [&](int i) { return "<KLIENT_DANE ID_KLIENT=\"" + at(clients, i) + "\"/>"; },
         [&](int i, std::size_t& sink) { bareInt(client, at(clients, i), sink); }},
        {"surname list KOWALS", 3,
         [&](int)
         {
             return std::string("<TRANSAKCJA TYP=\"STUDENT_LISTA\" RODZAJ_LISTY=\"3\"><NAZWISKO "
                                "WARTOSC=\"KOWALS\"/>") +
                    kKinds + "</TRANSAKCJA>";
         },
         [&](int, std::size_t& sink) { ReadAll(surname, sink); }},
        {"group list, active", 3,
         [&](int i)
         {
             return "<TRANSAKCJA TYP=\"STUDENT_LISTA\" RODZAJ_LISTY=\"3\"><ID_KATEGORIA WARTOSC=\"" +
                    at(groups, i) + "\"/>" + kKinds +
                    "<STATUSY><STATUS WARTOSC=\"1\"/></STATUSY></TRANSAKCJA>";
         },
         [&](int i, std::size_t& sink) { bareInt(group, at(groups, i), sink); }},
        {"group page, active", 10,
         [&](int i)
         {
             return "<TRANSAKCJA TYP=\"STUDENT_LISTA\" RODZAJ_LISTY=\"3\" STRONA=\"100\"><ID_KATEGORIA "
                    "WARTOSC=\"" +
                    at(groups, i) + "\"/>" + kKinds +
                    "<STATUSY><STATUS WARTOSC=\"1\"/></STATUSY></TRANSAKCJA>";
         },
         [&](int i, std::size_t& sink) { bareInt(groupPage, at(groups, i), sink); }},
        {"place page Kraków", 10,
         [&](int)
         {
             return std::string("<TRANSAKCJA TYP=\"STUDENT_LISTA\" RODZAJ_LISTY=\"3\" STRONA=\"100\">"
                                "<A_MIEJSCOWOSC WARTOSC=\"Krak\xF3w\"/>") +
                    kKinds + "</TRANSAKCJA>";
         },
         [&](int, std::size_t& sink) { ReadAll(placePage, sink); }},
        {"insert a pupil", 100,
         [&](int i)
         {
             return "<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Nowak\" IMIE=\"Anna\" PESEL=\"" +
                    pesel(i) + "\"/><KLIENT_NOWY ID_KATEGORIA=\"" + at(groups, i) +
                    "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>";
         },
         [&](int i, std::size_t&)
         {
             once(beginWrite);
             const std::string p = pesel(5000000 + i);
             sqlite3_bind_text(newPerson, 1, "Nowak", -1, SQLITE_STATIC);
             sqlite3_bind_text(newPerson, 2, "Anna", -1, SQLITE_STATIC);
             sqlite3_bind_text(newPerson, 3, p.c_str(), -1, SQLITE_TRANSIENT);
             once(newPerson);
             sqlite3_bind_int64(newClient, 1, sqlite3_last_insert_rowid(writer));
             sqlite3_bind_int64(newClient, 2, std::atoll(at(groups, i).c_str()));
             once(newClient);
             once(commit);
         },
         false},
    };
    const char* only = std::getenv("BENCH_CASE"); // a part of a case's name
    for (const Case& c : cases)
        if (!only || std::strstr(c.name, only))
            Measure(c, rounds);
    for (sqlite3_stmt* s : {byPesel, person, client, surname, group, groupPage, placePage, beginWrite, commit,
                            newPerson, newClient})
        sqlite3_finalize(s);
    sqlite3_close(db);
    sqlite3_close(writer);
    Akcja("<BAZA_ZAMKNIJ/>");
    std::filesystem::remove(copy);
    for (const char* suffix : {"-wal", "-shm"})
        std::filesystem::remove(copy.string() + suffix);
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<long> sizes = szk::bench::SizesFromArguments(argc, argv);
    szk::bench::CaughtStatements::Install();
    // BENCH_ROUNDS: counted rounds of each case (15 by default).
    const char* roundsText = std::getenv("BENCH_ROUNDS");
    const int rounds = roundsText && std::atoi(roundsText) > 0 ? std::atoi(roundsText) : 15;
    std::printf("ours: the command through Akcja, an ordinary operator logged in; bare: the same rows read\n"
                "(or written) with sqlite3, prepared once, and copied out; per call, processor time, median\n"
                "of %d alternated rounds\n",
                rounds);
    for (long n : sizes)
        RunSize(n, rounds);
    return 0;
}
