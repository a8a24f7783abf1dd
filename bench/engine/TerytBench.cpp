// The territorial register's SIMC import through the engine (the file read
// as a stream, one transaction) next to a bare batched insert of the same
// rows with the sqlite3 C API on the same database, in the same run: rows
// per second of each and ours / baseline.
//   bench_teryt [ROWS ...]   (default 10000 100000)
#include "Engine.h"
#include "EngineApi.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using Clock = std::chrono::steady_clock;
using szk::engine::Engine;

namespace
{
double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

void Check(const char* answer)
{
    if (!std::strstr(answer, "<STATUS>OK</STATUS>"))
    {
        std::fprintf(stderr, "%.300s\n", answer);
        std::exit(1);
    }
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

struct Row
{
    std::string woj, pow, gmi, name, sym;
};

std::vector<Row> MakeRows(int n)
{
    std::vector<Row> rows;
    rows.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        rows.push_back({std::to_string(2 + i % 16), std::to_string(i % 40), std::to_string(i % 300),
                        "Miejscowość Żółta " + std::to_string(i), std::to_string(900000 + i)});
    return rows;
}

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
} // namespace

int main(int argc, char** argv)
{
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i)
        counts.push_back(std::atoi(argv[i]));
    if (counts.empty())
        counts = {10000, 100000};

    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "szk-bench-teryt";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "bench.fdb").string();
    Check(Akcja(("<BAZA_UTWORZ PLIK_BAZY=\"" + path + "\" ADMIN_USER=\"admin\" ADMIN_HASLO=\"" +
                 std::string(Md5Digest("x")) + "\"/>")
                    .c_str()));
    Check(Akcja("<BAZA_ZAMKNIJ/>"));
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    Exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
             "CREATE TABLE BARE_SIMC AS SELECT * FROM TERYT_SIMC WHERE 0");
    Check(Akcja(("<BAZA_OTWORZ PLIK_BAZY=\"" + path + "\"/>").c_str()));
    Engine::instance().session().operatorId = 1;

    std::printf("%10s %14s %14s %10s\n", "rows", "ours rows/s", "bare rows/s", "ours/bare");
    for (int n : counts)
    {
        // Prepared once, outside the timed parts.
        const std::vector<Row> rows = MakeRows(n);
        const std::string file = (dir / ("simc-" + std::to_string(n) + ".xml")).string();
        WriteFile(file, rows);
        const std::string command = "<GUS_TERYT TYP_AKCJI=\"SIMC_IMPORT_PLIK\" PLIK=\"" + file + "\"/>";
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(
            db,
            "INSERT INTO BARE_SIMC (WOJ, POW, GMI, RODZ_GMI, RM, MZ, NAZWA, SYM, SYMPOD, STAN_NA) "
            "VALUES (?, ?, ?, '1', '01', '1', ?, ?, ?, '2024-01-01')",
            -1, &insert, nullptr);

        Clock::time_point start = Clock::now();
        Check(Akcja(command.c_str()));
        const double ours = Seconds(start);

        start = Clock::now();
        Exec(db, "BEGIN; DELETE FROM BARE_SIMC");
        for (const Row& r : rows)
        {
            sqlite3_bind_text(insert, 1, r.woj.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 2, r.pow.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 3, r.gmi.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 4, r.name.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 5, r.sym.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 6, r.sym.c_str(), -1, SQLITE_STATIC);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        Exec(db, "COMMIT");
        const double bare = Seconds(start);
        sqlite3_finalize(insert);
        std::printf("%10d %14.0f %14.0f %10.2f\n", n, n / ours, n / bare, ours / bare);
    }
    sqlite3_close(db);
    Check(Akcja("<BAZA_ZAMKNIJ/>"));
    std::filesystem::remove_all(dir);
    return 0;
}
