// Commands through Akcja, logged in for real as an ordinary operator, next
// to the same work done with the sqlite3 C API on the same file (statements
// prepared before the timing, the same transactions and durability), in the
// same run; batches of the two sides take turns in going first, and ours ÷
// baseline is the median of the batches' ratios with their spread.
#include "EngineApi.h"
#include "bench/support/BenchCommon.h"
#include "core/Engine.h"
#include "core/EngineCore.h"

#include <sqlite3.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

using Clock = std::chrono::steady_clock;

namespace
{

// The benchmark's own tables go through the generic layer like any other,
// open to every operator.
const szk::engine::FamilyRule kBenchFamilies[] = {
    {"BENCH", szk::engine::AnyOperator(), szk::engine::AnyOperator()},
    {"BENCH2", szk::engine::AnyOperator(), szk::engine::AnyOperator()},
};
const szk::engine::Registrar kBenchRegistrar(kBenchFamilies);

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

void Exec(sqlite3* db, const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK)
    {
        std::fprintf(stderr, "%s\n", err ? err : "sql");
        std::exit(1);
    }
}

void Check(const char* answer)
{
    if (!std::strstr(answer, "<STATUS>OK</STATUS>"))
    {
        std::fprintf(stderr, "%.300s\n", answer);
        std::exit(1);
    }
}

// Reads every value of the current row in its own type (a number as a
// number, a text as its bytes), as a bare client does.
std::size_t ReadRow(sqlite3_stmt* s)
{
    std::size_t bytes = 0;
    for (int c = 0, n = sqlite3_column_count(s); c < n; ++c)
        switch (sqlite3_column_type(s, c))
        {
        case SQLITE_INTEGER:
            bytes += static_cast<std::size_t>(sqlite3_column_int64(s, c) & 1);
            break;
        case SQLITE_FLOAT:
            bytes += sqlite3_column_double(s, c) > 0;
            break;
        case SQLITE_NULL:
            break;
        default:
            sqlite3_column_text(s, c);
            bytes += static_cast<std::size_t>(sqlite3_column_bytes(s, c));
        }
    return bytes;
}

long MinorFaults()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

// Batches of ours and of the bare side in turn (each side first every
// other batch), per call in microseconds; ours ÷ baseline the median of the
// batches' ratios with their spread.
template <class Ours, class Bare> void Alternate(const char* what, int calls, int batch, Ours ours, Bare bare)
{
    szk::bench::Sides sides;
    for (int done = 0; done < calls; done += batch)
    {
        double o = 0, b = 0;
        const auto timeOurs = [&]
        {
            const auto t = Clock::now();
            for (int i = done; i < done + batch; ++i)
                ours(i);
            o = Seconds(t) / batch * 1e6;
        };
        const auto timeBare = [&]
        {
            const auto t = Clock::now();
            for (int i = done; i < done + batch; ++i)
                bare(i);
            b = Seconds(t) / batch * 1e6;
        };
        if (done / batch % 2 == 0)
        {
            timeOurs();
            timeBare();
        }
        else
        {
            timeBare();
            timeOurs();
        }
        sides.add(o, b);
    }
    sides.print(what, "ours (Akcja), per call", "bare sqlite3, prepared once, per call", "us");
}

std::vector<int> Sizes(int argc, char** argv)
{
    std::vector<int> sizes = szk::bench::SizesFromArguments<int>(argc, argv);
    return sizes;
}

void RunSize(int listRows)
{
    std::printf("-- %d rows\n", listRows);
    const bool onlyLists = std::getenv("BENCH_ONLY_LISTS") != nullptr;
    const int reads = onlyLists ? 1000 : 50000, inserts = onlyLists ? 250 : 5000;
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "szkengine-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string path = (dir / "bench.fdb").string();

    Check(Akcja(("<BAZA_UTWORZ PLIK_BAZY=\"" + path + "\" ADMIN_USER=\"admin\" ADMIN_HASLO=\"" +
                 std::string(Md5Digest("x")) + "\"/>")
                    .c_str()));
    Check(Akcja("<BAZA_ZAMKNIJ/>"));

    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // The page cache and map the engine gives a database file.
    Exec(db, "PRAGMA cache_size=-65536; PRAGMA mmap_size=268435456");
    Exec(db,
         "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
         "CREATE TABLE BENCH (ID_BENCH INTEGER PRIMARY KEY, NAZWISKO TEXT NOT NULL DEFAULT '',"
         " IMIE TEXT NOT NULL DEFAULT '', MIASTO TEXT NOT NULL DEFAULT '', KWOTA NUMERIC, STATUS INTEGER);"
         "CREATE TABLE BENCH2 AS SELECT * FROM BENCH WHERE 0;");
    {
        Exec(db, "BEGIN");
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO BENCH (NAZWISKO, IMIE, MIASTO, KWOTA, STATUS) VALUES (?, ?, ?, ?, 1)",
                           -1, &s, nullptr);
        for (int i = 0; i < listRows; ++i)
        {
            std::string n = "Nazwisko" + std::to_string(i);
            sqlite3_bind_text(s, 1, n.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(s, 2, "Łucja", -1, SQLITE_STATIC);
            sqlite3_bind_text(s, 3, "Kraków", -1, SQLITE_STATIC);
            sqlite3_bind_double(s, 4, i * 1.5);
            sqlite3_step(s);
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
        Exec(db, "COMMIT");
    }

    Check(Akcja(("<BAZA_OTWORZ PLIK_BAZY=\"" + path + "\"/>").c_str()));
    // A real log-in of an ordinary operator (not an administrator): the
    // session's row, and its rights checked as a workstation's are.
    auto logIn = [](const char* user, const char* password)
    {
        Check(Akcja(("<SESJA_LOGIN USER_NAME=\"" + std::string(user) + "\" HASLO=\"" +
                     std::string(Md5Digest(password)) + "\"/>")
                        .c_str()));
    };
    logIn("admin", "x");
    Check(Akcja(("<OPERATOR_NOWY USER_NAME=\"ola\" HASLO=\"" + std::string(Md5Digest("ola1")) +
                 "\" IMIE=\"Ola\" NAZWISKO=\"Nowak\" TYP=\"0\" STATUS=\"1\"/>")
                    .c_str()));
    logIn("ola", "ola1");

    sqlite3_stmt* sel = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM BENCH WHERE ID_BENCH = ? LIMIT 1", -1, &sel, nullptr);
    sqlite3_stmt *beginWrite = nullptr, *commit = nullptr;
    sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &beginWrite, nullptr);
    sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
    auto once = [](sqlite3_stmt* s)
    {
        sqlite3_step(s);
        sqlite3_reset(s);
    };
    std::size_t sink = 0;
    const std::string size = std::to_string(listRows) + " rows";

    // _DANE by id, per command in us.
    Alternate(("_DANE by id, per command, " + size).c_str(), reads, 1000,
              [&](int i)
              {
                  std::string cmd =
                      "<BENCH_DANE ID_BENCH=\"" + std::to_string(1 + i * 7919 % listRows) + "\"/>";
                  Check(Akcja(cmd.c_str()));
              },
              [&](int i)
              {
                  sqlite3_bind_int64(sel, 1, 1 + i * 7919 % listRows);
                  while (sqlite3_step(sel) == SQLITE_ROW)
                      sink += ReadRow(sel);
                  sqlite3_reset(sel);
              });
    sqlite3_finalize(sel);

    // _NOWY insert, each its own durable transaction on both sides.
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO BENCH2 (NAZWISKO, IMIE, MIASTO, KWOTA, STATUS) VALUES (?, ?, ?, ?, ?)",
                       -1, &ins, nullptr);
    Alternate(("_NOWY insert, per command, " + size).c_str(), inserts, 250,
              [&](int)
              {
                  Check(Akcja("<BENCH2_NOWY NAZWISKO=\"Kowalski\" IMIE=\"Jan\" MIASTO=\"Łódź\" "
                              "KWOTA=\"12,50\" STATUS=\"1\"/>"));
              },
              [&](int)
              {
                  once(beginWrite);
                  sqlite3_bind_text(ins, 1, "Kowalski", -1, SQLITE_STATIC);
                  sqlite3_bind_text(ins, 2, "Jan", -1, SQLITE_STATIC);
                  sqlite3_bind_text(ins, 3, "Łódź", -1, SQLITE_STATIC);
                  sqlite3_bind_double(ins, 4, 12.5);
                  sqlite3_bind_int(ins, 5, 1);
                  sqlite3_step(ins);
                  sqlite3_reset(ins);
                  once(commit);
              });
    sqlite3_finalize(ins);
    for (sqlite3_stmt* s : {beginWrite, commit})
        sqlite3_finalize(s);

    // _LISTA of every row, node form and text-row form, per list: the first
    // call of the process (fresh memory) apart, then rounds taking turns.
    sqlite3_stmt* all = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM BENCH ORDER BY ID_BENCH", -1, &all, nullptr);
    for (const char* form : {"", " FORMAT=\"XMLSTR\""})
    {
        const std::string cmd = std::string("<BENCH_LISTA") + form + "/>";
        const auto ours = [&](int)
        {
            const char* answer = Akcja(cmd.c_str());
            Check(answer);
            sink += std::strlen(answer);
        };
        const auto bare = [&](int)
        {
            while (sqlite3_step(all) == SQLITE_ROW)
                sink += ReadRow(all);
            sqlite3_reset(all);
        };
        long faults = MinorFaults();
        auto t = Clock::now();
        ours(0);
        const double firstOurs = Seconds(t) * 1000;
        faults = MinorFaults() - faults;
        t = Clock::now();
        bare(0);
        std::printf("  _LISTA %s, %s, first call: ours %.2f ms (%ld page faults), bare sqlite %.2f ms\n",
                    size.c_str(), *form ? "text" : "node", firstOurs, faults, Seconds(t) * 1000);
        Alternate(
            ("_LISTA of every row, " + std::string(*form ? "text" : "node") + ", per list (us), " + size)
                .c_str(),
            10, 1, ours, bare);
    }
    sqlite3_finalize(all);
    std::printf("(%zu bytes read)\n", sink);
    sqlite3_close(db);
    Akcja("<BAZA_ZAMKNIJ/>");
    std::filesystem::remove_all(dir);
}

} // namespace

// bench_engine [ROWS ...]: each size in turn (10k, 100k and 300k by default).
int main(int argc, char** argv)
{
    for (int rows : Sizes(argc, argv))
        RunSize(rows);
    return 0;
}
