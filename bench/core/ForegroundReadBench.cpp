// A common read of the windows (a pupil's record by id, KLIENT_DANE) sent
// through the engine adapter from the window's thread: run on the worker
// thread while this one waits (ours), next to the same read called on this
// thread (the adapter's wait switched off), in the same run, the sides taking
// turns in going first; per call and the median call of each side in a
// round, at each size of a generated database.
//
//   bench_foreground_read [ROUNDS] [PERSONS ...]
//
// The databases are kept in the temp folder's szk-foreground-bench.
#include "bench/support/GuiBenchSupport.h"
#include "core/TEngineQuery.h"

namespace
{
using ForegroundClock = std::chrono::steady_clock;
constexpr int kForegroundReads = 300;

std::vector<long> ForegroundPupils(const std::string& path)
{
    std::vector<long> ids;
    sqlite3* db = nullptr;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db,
                           "SELECT ID_KLIENT FROM KLIENT WHERE TYP = 3 ORDER BY ID_KLIENT % 997, ID_KLIENT",
                           -1, &s, nullptr) == SQLITE_OK)
        while (sqlite3_step(s) == SQLITE_ROW && ids.size() < kForegroundReads)
            ids.push_back(long(sqlite3_column_int64(s, 0)));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return ids;
}

// Microseconds of the reads of the pupils' records, on average and of the
// median read (which the machine's other work cutting into a few leaves
// alone); negative on a refusal.
struct ForegroundTimes
{
    double mean = -1, median = -1;
};

// gap: the window's own work between two reads (not timed), through which
// the worker thread waiting for the next one falls asleep.
ForegroundTimes ForegroundReads(const std::vector<long>& ids, bool watched, std::chrono::microseconds gap)
{
    szk::MainEngineAdapter->SetWaitsWatched(watched);
    std::vector<double> times;
    times.reserve(ids.size());
    double total = 0;
    for (long id : ids)
    {
        const auto start = ForegroundClock::now();
        szk::TEngineQuery read;
        if (!read.Execute(szk::FormatCommand("<KLIENT_DANE ID_KLIENT=\"%ld\"/>", id), false))
            return {};
        times.push_back(std::chrono::duration<double, std::micro>(ForegroundClock::now() - start).count());
        total += times.back();
        for (const auto until = ForegroundClock::now() + gap; ForegroundClock::now() < until;)
        {
        }
    }
    return {total / double(times.size()), szk::bench::Median(times)};
}

int ForegroundAt(long persons, int rounds)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "szk-foreground-bench" /
                                       ("persons-" + std::to_string(persons) + ".fdb");
    if (!szk::bench::OpenBenchDatabase(file, persons, 7))
        return 2;
    const std::vector<long> ids = ForegroundPupils(file.string());
    if (ids.empty())
        return 2;
    // Warm: the engine's statements prepared, the pages read.
    if (ForegroundReads(ids, true, {}).mean < 0 || ForegroundReads(ids, false, {}).mean < 0)
        return 2;
    std::printf("%ld persons, %zu reads a side a round\n", persons, ids.size());
    // One read after another, and a millisecond of the window's own work
    // between two (as a window building its controls between its reads).
    for (const std::chrono::microseconds gap :
         {std::chrono::microseconds(0), std::chrono::microseconds(1000)})
    {
        szk::bench::Sides means, medians;
        for (int round = 0; round < rounds; ++round)
        {
            ForegroundTimes ours, bare;
            if (round % 2)
            {
                bare = ForegroundReads(ids, false, gap);
                ours = ForegroundReads(ids, true, gap);
            }
            else
            {
                ours = ForegroundReads(ids, true, gap);
                bare = ForegroundReads(ids, false, gap);
            }
            if (ours.mean < 0 || bare.mean < 0)
                return 2;
            means.add(ours.mean, bare.mean);
            medians.add(ours.median, bare.median);
        }
        szk::MainEngineAdapter->SetWaitsWatched(true);
        const std::string after = gap.count() ? ", each after 1 ms of other work" : ", one after another";
        const char* ours = "on the worker thread, this one waiting";
        const char* bare = "on this thread (as called before)";
        means.print(("KLIENT_DANE of a pupil by id, per call" + after).c_str(), ours, bare, "us");
        medians.print(("KLIENT_DANE of a pupil by id, median call" + after).c_str(), ours, bare, "us");
    }
    szk::bench::RunCommand("<BAZA_ZAMKNIJ/>");
    return 0;
}

int ForegroundMain(int argc, char** argv)
{
    return szk::bench::RunAtSizes(argc, argv, ForegroundAt);
}
} // namespace

int main(int argc, char** argv)
{
    return szk::bench::RunGuiBench(argc, argv, ForegroundMain);
}
