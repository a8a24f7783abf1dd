// A backup of a database of 10,000, 100,000 and 300,000 persons through the
// engine (BAZA_BACKUP: copy, check, sync, rename), next to the bare copy
// tool of the back end in the same run: SQLite's online backup of the same
// file as the sqlite3 shell's .backup makes it, and, with a server named
// (scripts/pg-server.sh start), pg_dump in custom format of the same server
// database. Both sync their file. Ours ÷ baseline: the median of the
// ratios of rounds taken in turn.
//   bench_backup [PERSONS ...]
#include "EngineApi.h"
#include "ServerBench.h"
#include "bench/support/BenchCommon.h"
#include "core/Engine.h"

#include <sqlite3.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

constexpr int kRuns = 5;

void SqliteExec(sqlite3* db, const std::string& sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK)
    {
        std::fprintf(stderr, "%s\n", err ? err : "sql");
        std::exit(1);
    }
}

std::string PersonsSql(int persons)
{
    return "INSERT INTO OSOBA (ID_OSOBA, NAZWISKO, IMIE, PESEL, A_MIEJSCOWOSC, A_ULICA, EMAIL) SELECT x, "
           "'Nazwisko' || x, 'Imię' || (x % 97), substr('0000000000' || x, -11), 'Miasto' || (x % 311), "
           "'Ulica ' || (x % 1000), 'osoba' || x || '@example.pl' FROM (WITH RECURSIVE c(x) AS (SELECT 1 "
           "UNION ALL SELECT x + 1 FROM c WHERE x < " +
           std::to_string(persons) + ") SELECT x FROM c)";
}

void SaveFolder(const fs::path& folder)
{
    bench::Check(Akcja(("<PARAMETRY_ZAPISZ><PARAMETR_ZAPISZ GRUPA=\"BAZA_DANYCH\" NAZWA=\"FOLDER_KOPII\" "
                        "WARTOSC_TEKST=\"" +
                        folder.string() + "\"/></PARAMETRY_ZAPISZ>")
                           .c_str()));
}

// One engine backup into a fresh name.
double Ours(int run)
{
    const std::string command = "<BAZA_BACKUP PLIK=\"ours" + std::to_string(run) + ".bac\" OPCJE=\"\"/>";
    auto t = bench::Clock::now();
    bench::Check(Akcja(command.c_str()));
    return bench::Seconds(t);
}

// The sqlite3 shell's .backup: the source opened beforehand (untimed, a
// fresh connection each time, as the shell run for it has), the target
// opened with SQLite's defaults (synchronous=FULL: its commit syncs the
// file, not the folder), copied 100 pages a step.
double BareSqlite(const std::string& path, const std::string& target)
{
    sqlite3* from = nullptr;
    sqlite3_open_v2(path.c_str(), &from, SQLITE_OPEN_READONLY, nullptr);
    auto t = bench::Clock::now();
    sqlite3* to = nullptr;
    sqlite3_open(target.c_str(), &to);
    sqlite3_backup* b = sqlite3_backup_init(to, "main", from, "main");
    int rc = SQLITE_OK;
    while ((rc = sqlite3_backup_step(b, 100)) == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
    {
    }
    sqlite3_backup_finish(b);
    sqlite3_close(to);
    const double seconds = bench::Seconds(t);
    sqlite3_close(from);
    if (rc != SQLITE_DONE)
        std::exit(1);
    return seconds;
}

// pg_dump in custom format (it syncs its file by default).
double BarePgDump(const std::string& database, const std::string& target)
{
    const std::string host = "--host=" + bench::Env("SZK_PG_HOST");
    const std::string port = "--port=" + bench::Env("SZK_PG_PORT");
    const std::string user = "--username=" + bench::Env("SZK_PG_USER");
    const std::string file = "--file=" + target;
    auto t = bench::Clock::now();
    pid_t pid = ::fork();
    if (pid == 0)
    {
        ::execlp("pg_dump", "pg_dump", "--no-password", host.c_str(), port.c_str(), user.c_str(),
                 "--format=custom", file.c_str(), database.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    const double seconds = bench::Seconds(t);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::exit(1);
    return seconds;
}

using szk::bench::Median;

struct Compared
{
    double ours, bare, ratio;
};

// A few rounds, the two taken in turn so that both meet the same load of
// the machine: the medians of each and of the rounds' ratios.
template <typename Bare> Compared Compare(const fs::path& bareFolder, Bare bare)
{
    std::vector<double> ours, base, ratios;
    for (int run = 0; run < kRuns; ++run)
    {
        base.push_back(bare((bareFolder / ("bare" + std::to_string(run) + ".bac")).string()));
        ours.push_back(Ours(run));
        ratios.push_back(ours.back() / base.back());
    }
    return {Median(ours), Median(base), Median(ratios)};
}

void OnFile(int persons, const fs::path& dir)
{
    fs::create_directories(dir);
    const std::string path = (dir / "bench.fdb").string();
    bench::Check(Akcja(("<BAZA_UTWORZ PLIK_BAZY=\"" + path + "\" ADMIN_USER=\"admin\" ADMIN_HASLO=\"" +
                        std::string(Md5Digest("x")) + "\"/>")
                           .c_str()));
    bench::Check(Akcja("<BAZA_ZAMKNIJ/>"));
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    SqliteExec(db, PersonsSql(persons));
    sqlite3_close(db);
    bench::Check(Akcja(("<BAZA_OTWORZ PLIK_BAZY=\"" + path + "\"/>").c_str()));
    szk::engine::Engine::instance().session().operatorId = 1;
    fs::create_directories(dir / "ours");
    fs::create_directories(dir / "bare");
    SaveFolder(dir / "ours");
    const Compared c =
        Compare(dir / "bare", [&](const std::string& target) { return BareSqlite(path, target); });
    std::printf("file   %7d persons (%6.1f MB): ours %.3f s, sqlite3 backup %.3f s, ours / baseline %.2f\n",
                persons, fs::file_size(path) / 1e6, c.ours, c.bare, c.ratio);
    Akcja("<BAZA_ZAMKNIJ/>");
}

void OnServer(int persons, const fs::path& dir)
{
    const std::string database = "szk_backup_bench";
    PGconn* admin = bench::Connect("postgres");
    bench::Exec(admin, "DROP DATABASE IF EXISTS " + database + " WITH (FORCE)");
    bench::Exec(admin, "CREATE DATABASE " + database);
    const std::string where = "PLIK_BAZY=\"" + database + "\" SERWER=\"" + bench::Env("SZK_PG_HOST") +
                              "\" PORT=\"" + bench::Env("SZK_PG_PORT") + "\" SERWER_USER=\"" +
                              bench::Env("SZK_PG_USER") + "\"";
    bench::Check(Akcja(("<BAZA_UTWORZ " + where + " ADMIN_USER=\"admin\" ADMIN_HASLO=\"" +
                        std::string(Md5Digest("x")) + "\"/>")
                           .c_str()));
    PGconn* c = bench::Connect(database);
    bench::Exec(
        c, "INSERT INTO OSOBA (ID_OSOBA, NAZWISKO, IMIE, PESEL, A_MIEJSCOWOSC, A_ULICA, EMAIL) SELECT x, "
           "'Nazwisko' || x, 'Imię' || (x % 97), lpad(x::text, 11, '0'), 'Miasto' || (x % 311), "
           "'Ulica ' || (x % 1000), 'osoba' || x || '@example.pl' FROM generate_series(1, " +
               std::to_string(persons) + ") x");
    PQfinish(c);
    bench::Check(Akcja(("<BAZA_OTWORZ " + where + "/>").c_str()));
    szk::engine::Engine::instance().session().operatorId = 1;
    fs::create_directories(dir / "ours");
    fs::create_directories(dir / "bare");
    SaveFolder(dir / "ours");
    const Compared t =
        Compare(dir / "bare", [&](const std::string& target) { return BarePgDump(database, target); });
    std::printf("server %7d persons: ours %.3f s, pg_dump %.3f s, ours / baseline %.2f\n", persons, t.ours,
                t.bare, t.ratio);
    Akcja("<BAZA_ZAMKNIJ/>");
    bench::Exec(admin, "DROP DATABASE IF EXISTS " + database + " WITH (FORCE)");
    PQfinish(admin);
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<int> sizes = szk::bench::SizesFromArguments<int>(argc, argv);
    const fs::path root =
        fs::temp_directory_path() / ("szkengine-backup-bench-" + std::to_string(::getpid()));
    for (int persons : sizes)
    {
        fs::remove_all(root);
        fs::create_directories(root);
        OnFile(persons, root / "file");
        if (!bench::Env("SZK_PG_HOST").empty())
            OnServer(persons, root / "server");
    }
    fs::remove_all(root);
    return 0;
}
