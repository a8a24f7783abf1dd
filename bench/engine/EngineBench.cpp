// Commands per second through Akcja next to the same work done with the
// sqlite3 C API on the same file, in the same run.
#include "EngineApi.h"
#include "bench/support/BenchCommon.h"
#include "core/Engine.h"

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
using szk::engine::Engine;

namespace
{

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

// Reads every column of the current row as text, as an answer does.
std::size_t ReadRow(sqlite3_stmt* s)
{
    std::size_t bytes = 0;
    for (int c = 0, n = sqlite3_column_count(s); c < n; ++c)
    {
        sqlite3_column_text(s, c);
        bytes += static_cast<std::size_t>(sqlite3_column_bytes(s, c));
    }
    return bytes;
}

double CpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

using szk::bench::Median;

long MinorFaults()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

// Times of ours and of the baseline, and ours ÷ baseline (below 1: ours
// was faster).
void Report(const std::string& what, double ours, double bare, const char* unit)
{
    std::printf("%-44s ours %10.2f %-3s bare sqlite %10.2f %-3s ours/bare %.2f\n", what.c_str(), ours, unit,
                bare, unit, ours / bare);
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
    Engine::instance().session().operatorId = 1;

    // _DANE by id: batches of the engine and of bare SQLite in turn, timed
    // by this thread's processor time (a busy machine takes the processor
    // away from either); the median batch of each.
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
    constexpr int kBatch = 1000;
    std::vector<double> engineBatches, bareBatches, ratios;
    for (int done = 0; done < reads; done += kBatch)
    {
        double t0 = CpuSeconds();
        for (int i = done; i < done + kBatch; ++i)
        {
            std::string cmd = "<BENCH_DANE ID_BENCH=\"" + std::to_string(1 + i * 7919 % listRows) + "\"/>";
            Check(Akcja(cmd.c_str()));
        }
        double t1 = CpuSeconds();
        for (int i = done; i < done + kBatch; ++i)
        {
            sqlite3_bind_int64(sel, 1, 1 + i * 7919 % listRows);
            while (sqlite3_step(sel) == SQLITE_ROW)
                sink += ReadRow(sel);
            sqlite3_reset(sel);
        }
        double t2 = CpuSeconds();
        engineBatches.push_back((t1 - t0) / kBatch * 1e6);
        bareBatches.push_back((t2 - t1) / kBatch * 1e6);
        ratios.push_back((t1 - t0) / (t2 - t1));
    }
    sqlite3_finalize(sel);
    Report("_DANE by id, per command (median batch)", Median(engineBatches), Median(bareBatches), "us");
    std::printf("  (median of the batches' ratios %.2f)\n", Median(ratios));

    // _NOWY insert, each its own transaction on both sides; batches in turn.
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO BENCH2 (NAZWISKO, IMIE, MIASTO, KWOTA, STATUS) VALUES (?, ?, ?, ?, ?)",
                       -1, &ins, nullptr);
    std::vector<double> engineInserts, bareInserts;
    constexpr int kInsertBatch = 250;
    for (int done = 0; done < inserts; done += kInsertBatch)
    {
        auto t = Clock::now();
        for (int i = 0; i < kInsertBatch; ++i)
            Check(Akcja("<BENCH2_NOWY NAZWISKO=\"Kowalski\" IMIE=\"Jan\" MIASTO=\"Łódź\" KWOTA=\"12,50\" "
                        "STATUS=\"1\"/>"));
        engineInserts.push_back(Seconds(t) / kInsertBatch * 1e6);
        t = Clock::now();
        for (int i = 0; i < kInsertBatch; ++i)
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
        }
        bareInserts.push_back(Seconds(t) / kInsertBatch * 1e6);
    }
    sqlite3_finalize(ins);
    for (sqlite3_stmt* s : {beginWrite, commit})
        sqlite3_finalize(s);
    Report("_NOWY insert, per command (median batch)", Median(engineInserts), Median(bareInserts), "us");

    // _LISTA of every row, node form and text-row form: the first call of
    // the process (fresh memory) and the median of five after it.
    sqlite3_stmt* all = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM BENCH ORDER BY ID_BENCH", -1, &all, nullptr);
    for (const char* form : {"", " FORMAT=\"XMLSTR\""})
    {
        std::string cmd = std::string("<BENCH_LISTA") + form + "/>";
        std::vector<double> engineTimes, bareTimes;
        for (int run = 0; run < 6; ++run)
        {
            long faults = MinorFaults();
            auto t = Clock::now();
            const char* answer = Akcja(cmd.c_str());
            engineTimes.push_back(Seconds(t) * 1000);
            if (run == 0)
                std::printf("  (first %s call: %ld page faults)\n", *form ? "text" : "node",
                            MinorFaults() - faults);
            Check(answer);
            sink += std::strlen(answer);
            t = Clock::now();
            while (sqlite3_step(all) == SQLITE_ROW)
                sink += ReadRow(all);
            sqlite3_reset(all);
            bareTimes.push_back(Seconds(t) * 1000);
        }
        std::string what = "_LISTA " + std::to_string(listRows) + (*form ? " rows, text" : " rows, node");
        Report(what + ", first", engineTimes[0], bareTimes[0], "ms");
        engineTimes.erase(engineTimes.begin());
        bareTimes.erase(bareTimes.begin());
        Report(what + ", median", Median(engineTimes), Median(bareTimes), "ms");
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
