// A backup of a database of 10,000, 100,000 and 300,000 persons through the
// engine (BAZA_BACKUP: copy, integrity check, rename), next to the bare copy
// tool of the back end in the same run: SQLite's online backup of the same
// file in one step, and, with a server named (scripts/pg-server.sh start),
// pg_dump in custom format of the same server database. Ours ÷ baseline.
//   bench_backup [PERSONS ...]
#include "Engine.h"
#include "EngineApi.h"
#include "ServerBench.h"

#include <sqlite3.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

constexpr int kRuns = 3;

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

// The best of a few engine backups into fresh names.
double Ours()
{
    double best = 1e9;
    for (int run = 0; run < kRuns; ++run)
    {
        auto t = bench::Clock::now();
        bench::Check(
            Akcja(("<BAZA_BACKUP PLIK=\"ours" + std::to_string(run) + ".bac\" OPCJE=\"\"/>").c_str()));
        best = std::min(best, bench::Seconds(t));
    }
    return best;
}

double BareSqlite(const std::string& path, const fs::path& folder)
{
    double best = 1e9;
    for (int run = 0; run < kRuns; ++run)
    {
        std::string target = (folder / ("bare" + std::to_string(run) + ".bac")).string();
        auto t = bench::Clock::now();
        sqlite3 *from = nullptr, *to = nullptr;
        sqlite3_open_v2(path.c_str(), &from, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_open(target.c_str(), &to);
        sqlite3_backup* b = sqlite3_backup_init(to, "main", from, "main");
        sqlite3_backup_step(b, -1);
        sqlite3_backup_finish(b);
        sqlite3_close(to);
        sqlite3_close(from);
        best = std::min(best, bench::Seconds(t));
    }
    return best;
}

double BarePgDump(const std::string& database, const fs::path& folder)
{
    double best = 1e9;
    for (int run = 0; run < kRuns; ++run)
    {
        std::string target = (folder / ("bare" + std::to_string(run) + ".bac")).string();
        auto t = bench::Clock::now();
        pid_t pid = ::fork();
        if (pid == 0)
        {
            ::execlp("pg_dump", "pg_dump", "--no-password", ("--host=" + bench::Env("SZK_PG_HOST")).c_str(),
                     ("--port=" + bench::Env("SZK_PG_PORT")).c_str(),
                     ("--username=" + bench::Env("SZK_PG_USER")).c_str(), "--format=custom",
                     ("--file=" + target).c_str(), database.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            std::exit(1);
        best = std::min(best, bench::Seconds(t));
    }
    return best;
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
    const double bare = BareSqlite(path, dir / "bare");
    const double ours = Ours();
    std::printf("file   %7d persons (%6.1f MB): ours %.3f s, sqlite3 backup %.3f s, ours / baseline %.2f\n",
                persons, fs::file_size(path) / 1e6, ours, bare, ours / bare);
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
    const double bare = BarePgDump(database, dir / "bare");
    const double ours = Ours();
    std::printf("server %7d persons: ours %.3f s, pg_dump %.3f s, ours / baseline %.2f\n", persons, ours,
                bare, ours / bare);
    Akcja("<BAZA_ZAMKNIJ/>");
    bench::Exec(admin, "DROP DATABASE IF EXISTS " + database + " WITH (FORCE)");
    PQfinish(admin);
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {10000, 100000, 300000};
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
