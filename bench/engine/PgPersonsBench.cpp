// Person reads on a PostgreSQL server next to the same statements through
// bare libpq, prepared once before the timing, in the same run: the PESEL
// search of the pupil search window, OSOBA_DANE and KLIENT_DANE by id, at
// each size of generated persons (10k, 100k and 300k by default) copied into
// a fresh server database. The baseline is the engine's own SQL as it goes
// to the server for an ordinary operator: the check of the rights version it
// read the rights under and the read, in one round trip (a pipeline); the
// read alone is shown beside it. Then a group's page (KATEGORIA_HDANE) of a class
// and of the group above it with its subgroups, and the count of a group's
// learners (GRUPA ILOSC_UCZNIOW), on the server and on the generated file:
// their time per call at each size, which follows the group, not the
// database, and its ratio to the first size's.
//
//   bench_persons_pg [PERSONS ...]   (BENCH_CASE=TEXT: only the cases whose name holds it)
//
// Wall time per call and the client's processor time per call (this
// process's own work: the server's is left out), medians of batches in
// which the sides take turns call by call; the server named by SZK_PG_HOST,
// SZK_PG_PORT and SZK_PG_USER.
#include "GeneratedPersons.h"
#include "ServerBench.h"
#include "ServerCopy.h"
#include "bench/support/BenchCommon.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <map>
#include <vector>

using namespace bench;

namespace
{

using szk::bench::Median;

constexpr int kBatches = 24;

double CpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

PGresult* Run(PGconn* c, const char* name, const std::string& value)
{
    const char* p[] = {value.c_str()};
    PGresult* r = PQexecPrepared(c, name, 1, p, nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK)
    {
        std::fprintf(stderr, "%s", PQerrorMessage(c));
        std::exit(1);
    }
    return r;
}

// Reads every value of a result as text, as an answer does.
std::size_t ReadAll(PGresult* r)
{
    std::size_t bytes = 0;
    for (int i = 0, n = PQntuples(r); i < n; ++i)
        for (int c = 0, m = PQnfields(r); c < m; ++c)
            bytes += static_cast<std::size_t>(PQgetlength(r, i, c)) + (PQgetvalue(r, i, c)[0] != 0);
    PQclear(r);
    return bytes;
}

// The engine's check of the rights version (see assumeLater) and a read,
// sent in one pipeline as the engine sends them: every value of the read's
// rows read.
std::size_t RunChecked(PGconn* c, const std::string& version, const char* name, int count,
                       const char* const* values)
{
    const char* v[] = {version.c_str()};
    if (PQenterPipelineMode(c) != 1 || PQsendQueryPrepared(c, "rights", 1, v, nullptr, nullptr, 0) != 1 ||
        PQsendQueryPrepared(c, name, count, values, nullptr, nullptr, 0) != 1 || PQpipelineSync(c) != 1)
    {
        std::fprintf(stderr, "%s", PQerrorMessage(c));
        std::exit(1);
    }
    std::size_t bytes = 0;
    for (int k = 0; k < 2; ++k)
    {
        PGresult* r = PQgetResult(c);
        if (PQresultStatus(r) != PGRES_TUPLES_OK)
        {
            std::fprintf(stderr, "%s", PQerrorMessage(c));
            std::exit(1);
        }
        bytes += ReadAll(r);
        PQclear(PQgetResult(c)); // the end of the statement's results
    }
    PQclear(PQgetResult(c)); // the pipeline's synchronisation
    PQexitPipelineMode(c);
    return bytes;
}

struct Case
{
    const char* name;
    int perBatch;
    std::function<std::string(int)> command;
    // The read alone, and the engine's statements in its one round trip.
    std::function<std::size_t(int)> bare, own;
};

// The sides call by call in turn (the one that goes first turning round),
// so that the load of a shared machine falls on them alike; each side's
// time summed over its calls of a batch.
void Measure(const Case& c, int batches)
{
    szk::bench::Sides wall, wallOne, cpu;
    std::size_t sink = 0;
    for (int b = 0; b <= batches; ++b)
    {
        // Ours, the engine's statements, the read alone.
        double time[3] = {}, processor[3] = {};
        for (int i = 0; i < c.perBatch; ++i)
        {
            const int sample = b * c.perBatch + i;
            const std::string command = c.command(sample);
            for (int k = 0; k < 3; ++k)
            {
                const int side = (b + i + k) % 3;
                const auto t = Clock::now();
                const double p = CpuSeconds();
                if (side == 0)
                    Check(Akcja(command.c_str()));
                else
                    sink += side == 1 ? c.own(sample) : c.bare(sample);
                processor[side] += CpuSeconds() - p;
                time[side] += Seconds(t);
            }
        }
        // The first batch warms the sides and is not counted.
        if (b == 0)
            continue;
        const double us = 1e6 / c.perBatch;
        wall.add(time[0] * us, time[1] * us);
        wallOne.add(time[0] * us, time[2] * us);
        cpu.add(processor[0] * us, processor[1] * us);
    }
    wall.print(c.name, "ours (Akcja), wall time per call", "the engine's statements in one round trip", "us");
    cpu.print((std::string(c.name) + ", client processor time").c_str(), "ours (Akcja), per call",
              "the engine's statements in one round trip", "us");
    wallOne.print((std::string(c.name) + ", against the read alone").c_str(),
                  "ours (Akcja), wall time per call", "the read's statement alone through libpq", "us");
}

// The id an answer of a new record carries.
std::string NewId(const char* answer)
{
    Check(answer);
    const char* at = std::strstr(answer, "<DATA>");
    return at ? std::string(at + 6, std::strcspn(at + 6, "<")) : std::string();
}

// A group of the school's tree with two classes of 35 pupils, made as the
// windows make them (the group dialog's save, the new pupil's); the first
// class and the group.
std::pair<std::string, std::string> MakeClasses()
{
    auto group = [](const std::string& parent, const char* name)
    {
        return NewId(Akcja(("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"" + parent + "\" NAZWA=\"" + name +
                            "\" PRZESTRZEN=\"GRUPA\" TWORZY_NAZWE=\"0\" SYMBOL=\"\" TYP_POWIAZANIA=\"0\" "
                            "POWIAZANA=\"0\" OPIS=\"\" TYP=\"0\" ILOSC=\"0\"></GRUPA>")
                               .c_str()));
    };
    const std::string parent = group("1", "Grupa benchmarku");
    std::string first;
    for (const char* name : {"1B", "2B"})
    {
        const std::string id = group(parent, name);
        if (first.empty())
            first = id;
        for (int i = 0; i < 35; ++i)
        {
            char pesel[16];
            std::snprintf(pesel, sizeof pesel, "%011d", 95000000 + i + (first == id ? 0 : 100));
            Check(Akcja(("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Nowak\" IMIE=\"Anna\" PESEL=\"" +
                         std::string(pesel) + "\"/><KLIENT_NOWY ID_KATEGORIA=\"" + id +
                         "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>")
                            .c_str()));
        }
    }
    return {first, parent};
}

// The group pages' commands on the open database, after MakeClasses:
// milliseconds per call, the median of rounds.
void GroupPages(const char* where)
{
    const auto [group, parent] = MakeClasses();
    const std::string commands[][2] = {
        {"group page of a class of 35", "<KATEGORIA_HDANE ID_KATEGORIA=\"" + group + "\"/>"},
        {"group page, 2 classes below", "<KATEGORIA_HDANE ID_KATEGORIA=\"" + parent + "\"/>"},
        {"group panel of the class", "<KATEGORIA_HDANE ID_KATEGORIA=\"" + group + "\" NR_SZABLONU=\"1\"/>"},
        {"group learners counted, class", "<GRUPA TYP_AKCJI=\"ILOSC_UCZNIOW\" ID_KATEGORIA=\"" + group +
                                              "\" ID_OKRES=\"0\"><STATUS WARTOSC=\"1\"/></GRUPA>"},
        {"group learners counted, 2 classes", "<GRUPA TYP_AKCJI=\"ILOSC_UCZNIOW\" ID_KATEGORIA=\"" + parent +
                                                  "\" ID_OKRES=\"0\"><STATUS WARTOSC=\"1\"/></GRUPA>"},
        {"group tree with counts", "<KATEGORIA_LISTA_ILOSCI WYZEJ=\"" + parent + "\"/>"},
    };
    const char* only = std::getenv("BENCH_CASE");
    for (const auto& [name, command] : commands)
    {
        if (only && !std::strstr(name.c_str(), only))
            continue;
        std::vector<double> times;
        for (int round = 0; round <= 9; ++round)
        {
            const auto t = Clock::now();
            for (int i = 0; i < 10; ++i)
                Check(Akcja(command.c_str()));
            if (round > 0)
                times.push_back(Seconds(t) / 10 * 1e3);
        }
        // The first size's time for the case: a page that follows the group
        // stays near 1x of it at every size.
        static std::map<std::string, double> firstSize;
        const double ms = Median(times);
        const double first = firstSize.emplace(std::string(where) + name, ms).first->second;
        std::printf("  %-7s %-36s %8.3f ms per call, %5.2fx the first size's\n", where, name.c_str(), ms,
                    ms / first);
    }
}

void RunSize(long persons)
{
    const std::filesystem::path file = GeneratedPersons("szk-persons-bench", persons);
    {
        // The classes go into a copy of this run's own.
        const std::filesystem::path copy = file.parent_path() / ("groups-" + std::to_string(persons) + "-" +
                                                                 std::to_string(getpid()) + ".fdb");
        std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing);
        Check(Akcja(("<BAZA_OTWORZ PLIK_BAZY=\"" + copy.string() + "\"/>").c_str()));
        LogInOrdinaryOperator("bench", "bench");
        std::printf("-- %ld persons\n", persons);
        GroupPages("file");
        Akcja("<BAZA_ZAMKNIJ/>");
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(copy.string() + suffix);
    }
    if (Env("SZK_PG_HOST").empty())
        return;
    const std::string database = "szk_bench_persons_" + std::to_string(::getpid());
    CreateDatabase(database);
    PGconn* db = Connect(database);
    {
        sqlite3* from = nullptr;
        sqlite3_open_v2(file.c_str(), &from, SQLITE_OPEN_READONLY, nullptr);
        for (auto [table, key] : {std::pair{"KATEGORIA", "ID_KATEGORIA"},
                                  {"OSOBA", "ID_OSOBA"},
                                  {"DANE_FIRMA", "ID_DANE_FIRMA"},
                                  {"KLIENT", "ID_KLIENT"},
                                  {"KLIENT_GRUPA", "ID_KLIENT_GRUPA"},
                                  {"NAUCZYCIEL", "ID_NAUCZYCIEL"}})
            CopyTable(from, db, table, key);
        sqlite3_close(from);
        Exec(db, "ANALYZE");
    }
    Check(Akcja(("<BAZA_OTWORZ " + Where(database) + "/>").c_str()));
    LogInOrdinaryOperator("admin", "x");

    const std::vector<std::string> pesels =
        Column(db, "SELECT o.PESEL FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE WHERE k.TYP = 3 "
                   "AND length(o.PESEL) = 11 ORDER BY k.ID_KLIENT % 997, k.ID_KLIENT LIMIT 512");
    const std::vector<std::string> ids =
        Column(db, "SELECT ID_OSOBA FROM OSOBA ORDER BY ID_OSOBA % 997, ID_OSOBA LIMIT 512");
    const std::vector<std::string> clients =
        Column(db, "SELECT ID_KLIENT FROM KLIENT ORDER BY ID_KLIENT % 997, ID_KLIENT LIMIT 512");
    auto at = [](const std::vector<std::string>& v, int i) -> const std::string& { return v[i % v.size()]; };

    // The engine's statements as it sends them to the server.
    PQclear(PQprepare(
        db, "pesel",
        "SELECT k.ID_KLIENT AS ID_KLIENT, o.NAZWISKO AS NAZWISKO, o.IMIE AS IMIE, o.ID_OSOBA AS ID_OSOBA, "
        "o.PESEL AS PESEL, o.DATA_URODZENIA AS DATA_URODZENIA, o.A_KOD AS A_KOD, o.A_MIEJSCOWOSC AS "
        "A_MIEJSCOWOSC, o.A_ULICA AS A_ULICA, o.A_NR_DOMU AS A_NR_DOMU, coalesce(g.NAZWA, '') AS KTG_NAZWA, "
        "k.STATUS AS STATUS, k.TYP AS TYP, k.INDEKS1 AS INDEKS1, k.INDEKS3 AS INDEKS3, o.NAZWISKO_PANIENSKIE "
        "AS NAZWISKO_PANIENSKIE, k.OPIS AS STAT_OPIS, o.EMAIL AS EMAIL, o.TELEFON AS TELEFON FROM OSOBA o "
        "INNER JOIN KLIENT k ON o.ID_OSOBA = k.ID_DANE LEFT JOIN KATEGORIA g ON g.ID_KATEGORIA = "
        "k.ID_KATEGORIA WHERE 1 = 1 AND +k.TYP IN ($1::bigint, $2::bigint, $3::bigint, $4::bigint, "
        "$5::bigint, $6::bigint) AND ((o.PESEL COLLATE \"C\" >= $7::text AND o.PESEL COLLATE \"C\" < "
        "$8::text) OR o.PESEL ~ '[^0-9]') ORDER BY o.NAZWISKO COLLATE PL, o.IMIE COLLATE PL, k.ID_KLIENT",
        0, nullptr));
    PQclear(PQprepare(db, "osoba", "SELECT * FROM OSOBA WHERE ID_OSOBA = $1::bigint", 0, nullptr));
    // The rights version the operator's rights were read under, checked
    // ahead of each read of his.
    PQclear(
        PQprepare(db, "rights",
                  "SELECT 1 / (CASE WHEN coalesce((SELECT WERSJA FROM SZK_WERSJA_PRAW WHERE ID_WERSJA_PRAW "
                  "= 1), 0) = $1::bigint THEN 1 ELSE 0 END)",
                  0, nullptr));
    const std::string version =
        Column(db, "SELECT coalesce((SELECT WERSJA FROM SZK_WERSJA_PRAW WHERE ID_WERSJA_PRAW = 1), 0)").at(0);
    PQclear(PQprepare(
        db, "klient",
        "SELECT k.*, o.IMIE, o.NAZWISKO, o.A_ULICA, o.A_NR_DOMU, o.A_NR_LOKALU, o.A_KOD, o.A_MIEJSCOWOSC, "
        "f.NAZWA1, f.NAZWA2, f.NAZWA3, f.A_ULICA, f.A_KOD, f.A_MIEJSCOWOSC FROM KLIENT k LEFT JOIN OSOBA o "
        "ON k.TYP NOT IN (2, 7, 15) AND o.ID_OSOBA = k.ID_DANE LEFT JOIN DANE_FIRMA f ON k.TYP IN (2, 7, "
        "15) AND f.ID_DANE_FIRMA = k.ID_DANE WHERE k.ID_KLIENT = $1::bigint",
        0, nullptr));
    const Case cases[] = {
        {"PESEL exact, learner search", 100,
         [&](int i)
         {
             return "<TRANSAKCJA TYP=\"STUDENT_LISTA\" RODZAJ_LISTY=\"3\"><PESEL WARTOSC=\"" + at(pesels, i) +
                    "\"/><TYPY><TYP WARTOSC=\"3\"/><TYP WARTOSC=\"6\"/><TYP WARTOSC=\"9\"/><TYP "
                    "WARTOSC=\"12\"/><TYP WARTOSC=\"13\"/><TYP WARTOSC=\"14\"/></TYPY></TRANSAKCJA>";
         },
         [&](int i)
         {
             std::string to = at(pesels, i);
             ++to.back();
             const char* p[] = {"3", "6", "9", "12", "13", "14", at(pesels, i).c_str(), to.c_str()};
             return ReadAll(PQexecPrepared(db, "pesel", 8, p, nullptr, nullptr, 0));
         },
         [&](int i)
         {
             std::string to = at(pesels, i);
             ++to.back();
             const char* p[] = {"3", "6", "9", "12", "13", "14", at(pesels, i).c_str(), to.c_str()};
             return RunChecked(db, version, "pesel", 8, p);
         }},
        {"OSOBA_DANE by id", 200, [&](int i) { return "<OSOBA_DANE ID_OSOBA=\"" + at(ids, i) + "\"/>"; },
         [&](int i) { return ReadAll(Run(db, "osoba", at(ids, i))); },
         [&](int i)
         {
             const char* p[] = {at(ids, i).c_str()};
             return RunChecked(db, version, "osoba", 1, p);
         }},
        {"KLIENT_DANE by id", 200,
         [&](int i) { return "<KLIENT_DANE ID_KLIENT=\"" + at(clients, i) + "\"/>"; },
         [&](int i) { return ReadAll(Run(db, "klient", at(clients, i))); },
         [&](int i)
         {
             const char* p[] = {at(clients, i).c_str()};
             return RunChecked(db, version, "klient", 1, p);
         }},
    };
    const char* only = std::getenv("BENCH_CASE");
    for (const Case& c : cases)
        if (!only || std::strstr(c.name, only))
            Measure(c, kBatches);
    GroupPages("server");
    Akcja("<BAZA_ZAMKNIJ/>");
    PQfinish(db);
    // SZK_BENCH_KEEP=1 keeps the database for a look at its plans.
    if (Env("SZK_BENCH_KEEP").empty())
        DropDatabase(database);
    else
        std::printf("  (kept: %s)\n", database.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    std::printf(
        "ours: the command through Akcja; baseline: the engine's statements through libpq, prepared\n"
        "once, in the one round trip the engine sends them in (the rights version's check and the read),\n"
        "and the read alone; per call, medians of %d batches, the sides taking turns call by call\n"
        "(the server's cases without SZK_PG_HOST left out); an ordinary operator logged in\n",
        kBatches);
    for (long n : szk::bench::SizesFromArguments(argc, argv))
        RunSize(n);
    return 0;
}
