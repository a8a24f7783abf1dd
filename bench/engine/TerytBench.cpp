// The territorial register's SIMC import through the engine (the file read
// as a stream, one transaction) next to a bare batched insert of the same
// rows on the same database in the same run: the sqlite3 C API, and with
// SZK_PG_HOST set (scripts/pg-server.sh start) libpq on a server database
// too. The bare statements are prepared once, outside the timed parts; the
// two sides are timed several times in turn, and ours ÷ baseline is the
// median of the rounds' ratios. expat/bare:
// the file parsed by expat alone (doing nothing with it) against the bare
// insert, the floor of any streamed import.
//   bench_teryt [ROWS ...]   (default 10000 100000 300000)
#include "EngineApi.h"
#include "ServerBench.h"
#include "bench/support/BenchCommon.h"
#include "core/Engine.h"

#include <expat.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

using namespace bench;
using szk::engine::Engine;

namespace
{
// Odd, so the turns are uneven: our side goes first in rounds 0, 2 and 4, the bare side in rounds
// 1 and 3.
constexpr int kRounds = 5;
// Rows a bare server statement inserts at once.
constexpr int kServerBatch = 64;

// Runs every statement in `sql` in order and stops at the first that fails, ending the whole
// program, so callers have no result to test. It also carries BEGIN, DELETE and COMMIT inside the
// timed bare import.
void SqliteExec(sqlite3* db, const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK)
    {
        std::fprintf(stderr, "%s\n", err ? err : "sql");
        std::exit(1);
    }
}

// The values are kept as text because both bare sides bind text. Those sides pass pointers into
// these strings rather than copies, so a vector of rows must stay alive and unchanged while
// statements run on it.
struct Row
{
    std::string woj, pow, gmi, name, sym;
};

// The rows depend on n alone, so every run and both databases get the same data. Row i = 17 gets
// woj 2 + 17 % 16 = 3, pow 17, gmi 17 and sym 900017; sym is the only code that differs in every
// row.
std::vector<Row> MakeRows(int n)
{
    std::vector<Row> rows;
    rows.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        rows.push_back({std::to_string(2 + i % 16), std::to_string(i % 40), std::to_string(i % 300),
                        "Miejscowość Żółta " + std::to_string(i), std::to_string(900000 + i)});
    return rows;
}

// Values go into the XML unescaped, which holds because MakeRows yields only digits, letters and
// spaces. The fixed columns (1, 01, 1, 2024-01-01) must match the literals in the bare INSERT
// statements, or the two sides would store different rows. The stream closes on return, so the
// file is complete before it is timed.
void WriteFile(const std::string& path, const std::vector<Row>& rows)
{
    std::ofstream out(path, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<teryt><catalog name=\"SIMC\">\n";
    for (const Row& r : rows)
        out << "<row><col name=\"WOJ\">" << r.woj << "</col><col name=\"POW\">" << r.pow
            << "</col><col name=\"GMI\">" << r.gmi
            << "</col><col name=\"RODZ_GMI\">1</col><col name=\"RM\">01</col><col name=\"MZ\">1</col>"
            << "<col name=\"NAZWA\">" << r.name << "</col><col name=\"SYM\">" << r.sym
            << "</col><col name=\"SYMPOD\">" << r.sym
            << "</col><col name=\"STAN_NA\">2024-01-01</col></row>\n";
    out << "</catalog></teryt>\n";
}

// The file through expat alone, with handlers that do nothing: the least
// any import of it can take.
void ParseOnly(const std::string& path)
{
    XML_Parser parser = XML_ParserCreate("UTF-8");
    XML_SetElementHandler(
        parser, [](void*, const XML_Char*, const XML_Char**) {}, [](void*, const XML_Char*) {});
    XML_SetCharacterDataHandler(parser, [](void*, const XML_Char*, int) {});
    FILE* file = std::fopen(path.c_str(), "rb");
    for (;;)
    {
        // The buffer belongs to the parser, so fread fills it without a further copy; it has to be
        // asked for again before each XML_ParseBuffer.
        void* buffer = XML_GetBuffer(parser, 1 << 20);
        const std::size_t n = std::fread(buffer, 1, 1 << 20, file);
        // The read that returns 0 bytes is still passed on, with the final flag set, so that expat
        // finishes the document before the loop ends.
        XML_ParseBuffer(parser, static_cast<int>(n), n == 0);
        if (n == 0)
            break;
    }
    std::fclose(file);
    XML_ParserFree(parser);
}

using szk::bench::Median;

// kRounds of the two sides taken in turn (each first every other round).
szk::bench::Sides Rounds(const std::function<void()>& ours, const std::function<void()>& bare)
{
    szk::bench::Sides sides;
    for (int i = 0; i < kRounds; ++i)
    {
        // Filled by the two lambdas through their references, in milliseconds, whichever of them
        // runs first.
        double o = 0, b = 0;
        const auto timeOurs = [&]
        {
            const auto t = Clock::now();
            ours();
            o = Seconds(t) * 1000;
        };
        const auto timeBare = [&]
        {
            const auto t = Clock::now();
            bare();
            b = Seconds(t) * 1000;
        };
        if (i % 2)
        {
            timeBare();
            timeOurs();
        }
        else
        {
            timeOurs();
            timeBare();
        }
        // Both times of a round are added together, so that a round's ratio compares runs made
        // right after one another.
        sides.add(o, b);
    }
    return sides;
}

void Print(const char* side, int n, const szk::bench::Sides& t, const szk::bench::Sides& parse)
{
    const std::string what = std::string("SIMC import of ") + std::to_string(n) + " rows, " + side;
    t.print(what.c_str(), "ours (GUS_TERYT SIMC_IMPORT_PLIK through Akcja)",
            "bare batched insert, prepared once");
    // Only the `ours` half of `parse` is used: its other side was timed on an empty function.
    std::printf("    of which the file's parsing alone (expat) %.3f ms\n", Median(parse.ours));
}

// The administrator made with the database, logged in for real.
void LogIn()
{
    // Needs an open database. The digest must be of the same password the administrator was
    // created with, here "x".
    Check(
        Akcja(("<SESJA_LOGIN USER_NAME=\"admin\" HASLO=\"" + std::string(Md5Digest("x")) + "\"/>").c_str()));
}

// The engine creates the database first, because the bare table copies its columns from
// TERYT_SIMC. The engine then closes it while the bare connection sets up its table and statement,
// and reopens it for the rounds.
void SqliteSide(const std::filesystem::path& dir, const std::vector<int>& counts)
{
    const std::string path = (dir / "bench.fdb").string();
    Check(Akcja(("<BAZA_UTWORZ PLIK_BAZY=\"" + path + "\" ADMIN_USER=\"admin\" ADMIN_HASLO=\"" +
                 std::string(Md5Digest("x")) + "\"/>")
                    .c_str()));
    Check(Akcja("<BAZA_ZAMKNIJ/>"));
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // The WAL mode stays with the file, while synchronous applies to this connection only. WHERE 0
    // copies the columns without rows, and CREATE TABLE AS brings no indexes or constraints along.
    SqliteExec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                   "CREATE TABLE BARE_SIMC AS SELECT * FROM TERYT_SIMC WHERE 0");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO BARE_SIMC (WOJ, POW, GMI, RODZ_GMI, RM, MZ, NAZWA, SYM, SYMPOD, STAN_NA) "
                       "VALUES (?, ?, ?, '1', '01', '1', ?, ?, ?, '2024-01-01')",
                       -1, &insert, nullptr);
    Check(Akcja(("<BAZA_OTWORZ PLIK_BAZY=\"" + path + "\"/>").c_str()));
    LogIn();

    for (int n : counts)
    {
        const std::vector<Row> rows = MakeRows(n);
        const std::string file = (dir / ("simc-" + std::to_string(n) + ".xml")).string();
        WriteFile(file, rows);
        const std::string command = "<GUS_TERYT TYP_AKCJI=\"SIMC_IMPORT_PLIK\" PLIK=\"" + file + "\"/>";
        // The empty second function merely satisfies Rounds; its times are ignored.
        const szk::bench::Sides parse = Rounds([&] { ParseOnly(file); }, [] {});
        Print("sqlite", n,
              Rounds([&] { Check(Akcja(command.c_str())); },
                     [&]
                     {
                         // Emptying the table inside the transaction makes each round insert into
                         // an empty table, and the cost of the delete counts towards the bare
                         // time.
                         SqliteExec(db, "BEGIN; DELETE FROM BARE_SIMC");
                         for (const Row& r : rows)
                         {
                             // SQLITE_STATIC makes sqlite keep the pointer without copying; `rows`
                             // outlives the step that reads it.
                             sqlite3_bind_text(insert, 1, r.woj.c_str(), -1, SQLITE_STATIC);
                             sqlite3_bind_text(insert, 2, r.pow.c_str(), -1, SQLITE_STATIC);
                             sqlite3_bind_text(insert, 3, r.gmi.c_str(), -1, SQLITE_STATIC);
                             sqlite3_bind_text(insert, 4, r.name.c_str(), -1, SQLITE_STATIC);
                             sqlite3_bind_text(insert, 5, r.sym.c_str(), -1, SQLITE_STATIC);
                             sqlite3_bind_text(insert, 6, r.sym.c_str(), -1, SQLITE_STATIC);
                             sqlite3_step(insert);
                             // Without the reset, the next row's binds would be refused on a
                             // statement already stepped.
                             sqlite3_reset(insert);
                         }
                         SqliteExec(db, "COMMIT");
                     }),
              parse);
        std::filesystem::remove(file);
    }
    // The statement goes before its connection, since sqlite3_close refuses to close while one is
    // left.
    sqlite3_finalize(insert);
    sqlite3_close(db);
    Check(Akcja("<BAZA_ZAMKNIJ/>"));
}

// The bare side inserts kServerBatch rows a statement (the rest one by one).
void ServerSide(const std::filesystem::path& dir, const std::vector<int>& counts)
{
    // The process id keeps runs at the same time on one server apart.
    const std::string database = "szk_bench_teryt_" + std::to_string(::getpid());
    CreateDatabase(database);
    PGconn* db = Connect(database);
    // Unlike the SQLite copy, this one takes over indexes, constraints and defaults too.
    Exec(db, "CREATE TABLE BARE_SIMC (LIKE TERYT_SIMC INCLUDING ALL)");
    const auto values = [](int rows)
    {
        std::string sql =
            "INSERT INTO BARE_SIMC (WOJ, POW, GMI, RODZ_GMI, RM, MZ, NAZWA, SYM, SYMPOD, STAN_NA) "
            "VALUES ";
        for (int i = 0; i < rows; ++i)
        {
            // Six parameters a row: the second row (i = 1) uses $7 to $12, and a full batch of 64
            // ends at $384.
            const int p = i * 6;
            sql += (i ? ", " : "") +
                   ("($" + std::to_string(p + 1) + ", $" + std::to_string(p + 2) + ", $" +
                    std::to_string(p + 3) + ", '1', '01', '1', $" + std::to_string(p + 4) + ", $" +
                    std::to_string(p + 5) + ", $" + std::to_string(p + 6) + ", '2024-01-01')");
        }
        return sql;
    };
    // Both names live as long as this connection; a parameter count of 0 leaves the types to the
    // server.
    PQclear(PQprepare(db, "many", values(kServerBatch).c_str(), 0, nullptr));
    PQclear(PQprepare(db, "one", values(1).c_str(), 0, nullptr));
    Check(Akcja(("<BAZA_OTWORZ " + Where(database) + "/>").c_str()));
    LogIn();

    for (int n : counts)
    {
        const std::vector<Row> rows = MakeRows(n);
        const std::string file = (dir / ("simc-" + std::to_string(n) + ".xml")).string();
        WriteFile(file, rows);
        const std::string command = "<GUS_TERYT TYP_AKCJI=\"SIMC_IMPORT_PLIK\" PLIK=\"" + file + "\"/>";
        std::vector<const char*> params;
        const szk::bench::Sides parse = Rounds([&] { ParseOnly(file); }, [] {});
        Print("postgresql", n,
              Rounds([&] { Check(Akcja(command.c_str())); },
                     [&]
                     {
                         Exec(db, "BEGIN; DELETE FROM BARE_SIMC");
                         for (std::size_t i = 0; i < rows.size();)
                         {
                             // With 10000 rows, 156 full batches cover 9984 and the last 16 go
                             // singly, since only the sizes 64 and 1 are prepared.
                             const std::size_t take = rows.size() - i >= kServerBatch ? kServerBatch : 1;
                             params.clear();
                             // The order must follow the placeholders; sym goes in twice, for SYM
                             // and SYMPOD.
                             for (std::size_t k = i; k < i + take; ++k)
                                 params.insert(params.end(), {rows[k].woj.c_str(), rows[k].pow.c_str(),
                                                              rows[k].gmi.c_str(), rows[k].name.c_str(),
                                                              rows[k].sym.c_str(), rows[k].sym.c_str()});
                             // Null lengths and formats mean that every parameter is a
                             // null-terminated text.
                             PGresult* r = PQexecPrepared(db, take == 1 ? "one" : "many",
                                                          static_cast<int>(params.size()), params.data(),
                                                          nullptr, nullptr, 0);
                             if (PQresultStatus(r) != PGRES_COMMAND_OK)
                             {
                                 std::fprintf(stderr, "%s", PQerrorMessage(db));
                                 std::exit(1);
                             }
                             PQclear(r);
                             i += take;
                         }
                         Exec(db, "COMMIT");
                     }),
              parse);
        std::filesystem::remove(file);
    }
    PQfinish(db);
    Check(Akcja("<BAZA_ZAMKNIJ/>"));
    // Comes after both connections are closed, as PostgreSQL does not normally drop a database
    // still in use.
    DropDatabase(database);
}
} // namespace

int main(int argc, char** argv)
{
    std::vector<int> counts = szk::bench::SizesFromArguments<int>(argc, argv);

    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "szk-bench-teryt";
    // Clears what an interrupted run left, so that bench.fdb is created anew.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    SqliteSide(dir, counts);
    if (!Env("SZK_PG_HOST").empty())
        ServerSide(dir, counts);
    std::filesystem::remove_all(dir);
    return 0;
}
