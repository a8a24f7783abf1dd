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

// A few rounds, the two taken in turn (each side first every other round)
// so that both meet the same load of the machine.
template <typename Bare> szk::bench::Sides Compare(const fs::path& bareFolder, Bare bare)
{
    szk::bench::Sides sides;
    for (int run = 0; run < kRuns; ++run)
    {
        double ours = 0, base = 0;
        const std::string target = (bareFolder / ("bare" + std::to_string(run) + ".bac")).string();
        if (run % 2)
        {
            ours = Ours(run);
            base = bare(target);
        }
        else
        {
            base = bare(target);
            ours = Ours(run);
        }
        sides.add(ours, base);
    }
    return sides;
}

// The administrator made with the database, logged in for real.
void LogIn()
{
    bench::Check(
        Akcja(("<SESJA_LOGIN USER_NAME=\"admin\" HASLO=\"" + std::string(Md5Digest("x")) + "\"/>").c_str()));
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
    LogIn();
    fs::create_directories(dir / "ours");
    fs::create_directories(dir / "bare");
    SaveFolder(dir / "ours");
    const szk::bench::Sides c =
        Compare(dir / "bare", [&](const std::string& target) { return BareSqlite(path, target); });
    const std::string what = "backup of a file, " + std::to_string(persons) + " persons (" +
                             std::to_string(fs::file_size(path) / 1000000) + " MB)";
    c.print(what.c_str(), "ours (BAZA_BACKUP through Akcja)", "sqlite3 backup API", "s");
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
    LogIn();
    fs::create_directories(dir / "ours");
    fs::create_directories(dir / "bare");
    SaveFolder(dir / "ours");
    const szk::bench::Sides t =
        Compare(dir / "bare", [&](const std::string& target) { return BarePgDump(database, target); });
    const std::string what = "backup of a server database, " + std::to_string(persons) + " persons";
    t.print(what.c_str(), "ours (BAZA_BACKUP through Akcja)", "pg_dump", "s");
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
