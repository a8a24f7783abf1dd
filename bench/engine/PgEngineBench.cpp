// Commands through Akcja on a PostgreSQL server, logged in for real as an
// ordinary operator, next to the same work through bare libpq on the same
// server (statements prepared before the timing, the same transactions at
// the same isolation, sent as a bare client sends them best: a write's
// BEGIN, statement and COMMIT in one pipeline), in the same run; batches of
// the two sides take turns in going first, and ours ÷ baseline is the
// median of the batches' ratios with their spread.
#include "ServerBench.h"
#include "bench/support/BenchCommon.h"
#include "core/Engine.h"
#include "core/EngineCore.h"

#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <vector>

using namespace bench;

namespace
{

// The benchmark's own tables go through the generic layer like any other.
const szk::engine::FamilyRule kBenchFamilies[] = {
    {"BENCH", szk::engine::AnyOperator(), szk::engine::AnyOperator()},
    {"BENCH2", szk::engine::AnyOperator(), szk::engine::AnyOperator()},
};
const szk::engine::Registrar kBenchRegistrar(kBenchFamilies);

// Reads every value of a result as text, as an answer does.
std::size_t ReadAll(PGresult* r)
{
    std::size_t bytes = 0;
    for (int i = 0, n = PQntuples(r); i < n; ++i)
        for (int c = 0, m = PQnfields(r); c < m; ++c)
            bytes += static_cast<std::size_t>(PQgetlength(r, i, c)) + (PQgetvalue(r, i, c)[0] != 0);
    return bytes;
}

PGresult* Run(PGconn* c, const char* name, std::initializer_list<std::string> values)
{
    std::vector<const char*> p;
    for (const std::string& v : values)
        p.push_back(v.c_str());
    PGresult* r = PQexecPrepared(c, name, static_cast<int>(p.size()), p.data(), nullptr, nullptr, 0);
    ExecStatusType st = PQresultStatus(r);
    if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK)
    {
        std::fprintf(stderr, "%s", PQerrorMessage(c));
        std::exit(1);
    }
    return r;
}

// One write through bare libpq as the engine's write is made: BEGIN at
// SERIALIZABLE, the prepared statement and COMMIT, in one pipeline (one
// round trip); the statement's result read.
std::size_t PipelinedWrite(PGconn* c, const char* name, std::initializer_list<std::string> values)
{
    std::vector<const char*> p;
    for (const std::string& v : values)
        p.push_back(v.c_str());
    bool sent =
        PQenterPipelineMode(c) == 1 &&
        PQsendQueryParams(c, "BEGIN ISOLATION LEVEL SERIALIZABLE", 0, nullptr, nullptr, nullptr, nullptr,
                          0) == 1 &&
        PQsendQueryPrepared(c, name, static_cast<int>(p.size()), p.data(), nullptr, nullptr, 0) == 1 &&
        PQsendQueryParams(c, "COMMIT", 0, nullptr, nullptr, nullptr, nullptr, 0) == 1 &&
        PQpipelineSync(c) == 1;
    std::size_t bytes = 0;
    for (int command = 0; sent && command < 3; ++command)
    {
        while (PGresult* r = PQgetResult(c))
        {
            const ExecStatusType st = PQresultStatus(r);
            if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
                sent = false;
            else if (command == 1)
                bytes += ReadAll(r);
            PQclear(r);
        }
    }
    PGresult* sync = sent ? PQgetResult(c) : nullptr;
    sent = sent && PQresultStatus(sync) == PGRES_PIPELINE_SYNC;
    PQclear(sync);
    if (!sent || PQexitPipelineMode(c) != 1)
    {
        std::fprintf(stderr, "pipelined write: %s", PQerrorMessage(c));
        std::exit(1);
    }
    return bytes;
}

using szk::bench::Median;

// This thread's processor time: the client's own work, without the
// server's and without waiting.
double CpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// Batches of ours and of the baseline in turn (each side first every other
// batch), statements prepared before; the median time per call of each, in
// microseconds, and the median and range of the batches' ratios.
template <class Ours, class Bare>
void Alternate(const std::string& what, int calls, int batch, Ours ours, Bare bare)
{
    if (const char* only = std::getenv("BENCH_CASE"); only && what.find(only) == std::string::npos)
        return;
    std::vector<double> o, b, oCpu, bCpu;
    for (int done = 0; done < calls; done += batch)
    {
        auto timeOurs = [&]
        {
            auto t = Clock::now();
            const double cpu = CpuSeconds();
            for (int i = done; i < done + batch; ++i)
                ours(i);
            oCpu.push_back((CpuSeconds() - cpu) / batch * 1e6);
            o.push_back(Seconds(t) / batch * 1e6);
        };
        auto timeBare = [&]
        {
            auto t = Clock::now();
            const double cpu = CpuSeconds();
            for (int i = done; i < done + batch; ++i)
                bare(i);
            bCpu.push_back((CpuSeconds() - cpu) / batch * 1e6);
            b.push_back(Seconds(t) / batch * 1e6);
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
    }
    szk::bench::Sides sides;
    for (std::size_t i = 0; i < o.size(); ++i)
        sides.add(o[i], b[i]);
    sides.print(what.c_str(), "ours (Akcja), per call", "bare libpq, prepared once, per call", "us");
    std::printf("    client CPU per call: ours %.2f us, bare libpq %.2f us\n", Median(oCpu), Median(bCpu));
}

void RunSize(int listRows)
{
    std::printf("-- %d rows\n", listRows);
    const int reads = 20000, inserts = 6000, searches = 200;
    const std::string database = "szk_bench_" + std::to_string(::getpid());
    CreateDatabase(database);
    PGconn* db = Connect(database);
    Exec(db,
         "CREATE TABLE BENCH (ID_BENCH BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,"
         " NAZWISKO TEXT NOT NULL DEFAULT '', IMIE TEXT NOT NULL DEFAULT '', MIASTO TEXT NOT NULL DEFAULT '',"
         " KWOTA NUMERIC, STATUS BIGINT);"
         "CREATE TABLE BENCH2 (LIKE BENCH INCLUDING ALL);"
         "INSERT INTO BENCH (NAZWISKO, IMIE, MIASTO, KWOTA, STATUS) SELECT 'Nazwisko' || i, 'Łucja', "
         "'Kraków', i * 1.5, 1 FROM generate_series(0, " +
             std::to_string(listRows - 1) + ") i; ANALYZE BENCH");
    Check(Akcja(("<BAZA_OTWORZ " + Where(database) + "/>").c_str()));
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
    std::size_t sink = 0;
    PQclear(PQprepare(db, "dane", "SELECT * FROM BENCH WHERE ID_BENCH = $1 LIMIT 1", 0, nullptr));
    PQclear(
        PQprepare(db, "nowy",
                  "INSERT INTO BENCH2 (NAZWISKO, IMIE, MIASTO, KWOTA, STATUS) VALUES ($1, $2, $3, $4, $5) "
                  "RETURNING ID_BENCH",
                  0, nullptr));
    PQclear(PQprepare(db, "szukaj", "SELECT * FROM BENCH WHERE NAZWISKO ILIKE $1", 0, nullptr));
    PQclear(PQprepare(db, "lista", "SELECT * FROM BENCH ORDER BY ID_BENCH", 0, nullptr));

    const std::string size = ", " + std::to_string(listRows) + " rows";
    Alternate(
        "_DANE by id, per command" + size, reads, 1000,
        [&](int i) {
            Check(Akcja(
                ("<BENCH_DANE ID_BENCH=\"" + std::to_string(1 + i * 7919 % listRows) + "\"/>").c_str()));
        },
        [&](int i)
        {
            PGresult* r = Run(db, "dane", {std::to_string(1 + i * 7919 % listRows)});
            sink += ReadAll(r);
            PQclear(r);
        });

    // Each insert its own durable transaction at SERIALIZABLE on both sides.
    Alternate(
        "_NOWY insert, per command" + size, inserts, 250,
        [&](int)
        {
            Check(Akcja("<BENCH2_NOWY NAZWISKO=\"Kowalski\" IMIE=\"Jan\" MIASTO=\"Lodz\" KWOTA=\"12,50\" "
                        "STATUS=\"1\"/>"));
        },
        [&](int) {
            sink += PipelinedWrite(db, "nowy", {"Kowalski", "Jan", "Lodz", "12.5", "1"});
        });

    // A search by the start of a name (LIKE folds letter case on the server).
    Alternate(
        "_LISTA search by name start, per command" + size, searches, 20,
        [&](int i)
        {
            Check(Akcja(("<BENCH_LISTA WARUNEK_SQL=\"NAZWISKO LIKE 'nazwisko" +
                         std::to_string(i * 37 % 1000) + "%'\"/>")
                            .c_str()));
        },
        [&](int i)
        {
            PGresult* r = Run(db, "szukaj", {"nazwisko" + std::to_string(i * 37 % 1000) + "%"});
            sink += ReadAll(r);
            PQclear(r);
        });

    // _LISTA of every row, node and text-row forms, per list.
    for (const char* form : {"", " FORMAT=\"XMLSTR\""})
    {
        const std::string cmd = std::string("<BENCH_LISTA") + form + "/>";
        Alternate(
            std::string("_LISTA of every row, ") + (*form ? "text" : "node") + ", per list" + size, 10, 1,
            [&](int)
            {
                const char* answer = Akcja(cmd.c_str());
                Check(answer);
                sink += std::strlen(answer);
            },
            [&](int)
            {
                PGresult* r = Run(db, "lista", {});
                sink += ReadAll(r);
                PQclear(r);
            });
    }
    std::printf("(%zu bytes read)\n", sink);
    Akcja("<BAZA_ZAMKNIJ/>");
    PQfinish(db);
    DropDatabase(database);
}

} // namespace

// bench_engine_pg [ROWS ...]: each size in turn (10k, 100k and 300k by
// default); BENCH_CASE=TEXT runs only the cases whose name holds it.
int main(int argc, char** argv)
{
    std::vector<int> sizes = szk::bench::SizesFromArguments<int>(argc, argv);
    for (int rows : sizes)
        RunSize(rows);
    return 0;
}
