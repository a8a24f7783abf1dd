// The promotion of a school (2,000 pupils in 80 groups) on databases of
// 10,000, 100,000 and 300,000 persons through the engine, next to the same
// updates done by bare SQL in one transaction, its statements prepared
// before the timing and the engine's cache settings, on a copy of the same
// file. Each round promotes fresh
// copies, the two sides in turn; ours ÷ baseline is the median of the
// rounds' ratios.
//   bench_promotion [ROUNDS] [PERSONS ...]
#include "EngineApi.h"
#include "bench/support/BenchCommon.h"
#include "core/Engine.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using Clock = std::chrono::steady_clock;

namespace
{

// Builds one school database per size, then in each round copies it twice and times the same
// promotion on both copies, once through the engine's text commands and once through sqlite3
// directly. MakeSchool writes the source file; two lambdas in main each open a copy, run the timed
// part and store their seconds, and the pair goes to Sides, which prints the summary for that
// size. Opening, logging in, preparing and closing stay outside both clocks. Exec and Check end
// the process on a failure instead of letting a round go on with half the work.
void Exec(sqlite3* db, const std::string& sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK)
    {
        std::fprintf(stderr, "%s\n", err ? err : "sql");
        std::exit(1);
    }
}

void Check(const char* answer)
{
    // Success is read from the status element in the answer's text; a failing answer is cut to 300
    // characters on stderr.
    if (!std::strstr(answer, "<STATUS>OK</STATUS>"))
    {
        std::fprintf(stderr, "%.300s\n", answer);
        std::exit(1);
    }
}

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// The bare promotion: every statement prepared on opening, stepped in one
// transaction by Run.
class BarePromotion
{
public:
    explicit BarePromotion(const std::string& path)
    {
        // A negative cache_size counts KiB, so -65536 is 64 MiB; the mmap limit of 268435456 bytes
        // is 256 MiB.
        sqlite3_open(path.c_str(), &db_);
        // The engine's settings of a database file.
        Exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA cache_size=-65536; "
                  "PRAGMA mmap_size=268435456");
        // The order matters. SZK_PROMOCJA takes a pupil's present group as the source, so it is
        // filled before the UPDATE moves KLIENT to the target; SZK_KLIENT_KTG is copied before
        // that update and read again after it for HISTORIA_PO. A pupil in group 1000 gets a row
        // with source 1000 and target 2000, and then moves to 2000.
        for (const char* sql :
             {"BEGIN",
              "INSERT INTO SZK_PROMOCJA (ID_KLIENT, ID_OKRES, ID_KATEGORIA_ZRODLO, ID_KATEGORIA, "
              "DATA_PROMOCJI, DATA_WPISU, WPISAL) SELECT k.ID_KLIENT, 2026, k.ID_KATEGORIA, "
              "p.ID_KATEGORIA_DOCELOWA, date('now'), datetime('now'), 1 FROM KLIENT k JOIN "
              "PROMOCJA_PRZEJSCIE p ON p.ID_KATEGORIA = k.ID_KATEGORIA WHERE k.STATUS = 1 AND k.TYP = 3",
              "INSERT INTO SZK_PROMOCJA_KTG (ID_SZK_PROMOCJA, ID_OKRES, ID_KATEGORIA, STATUS, DATA_OD, "
              "DATA_WPISU, WPISAL) SELECT s.ID_SZK_PROMOCJA, h.ID_OKRES, h.ID_KATEGORIA, h.STATUS, "
              "h.DATA_OD, h.DATA_WPISU, h.WPISAL FROM SZK_PROMOCJA s JOIN SZK_KLIENT_KTG h ON "
              "h.ID_KLIENT = s.ID_KLIENT",
              "UPDATE KLIENT SET ID_KATEGORIA = (SELECT ID_KATEGORIA_DOCELOWA FROM PROMOCJA_PRZEJSCIE p "
              "WHERE p.ID_KATEGORIA = KLIENT.ID_KATEGORIA) WHERE STATUS = 1 AND TYP = 3 AND ID_KATEGORIA "
              "IN (SELECT ID_KATEGORIA FROM PROMOCJA_PRZEJSCIE)",
              "UPDATE SZK_PROMOCJA SET HISTORIA_PO = (SELECT group_concat(ID_OKRES || '|' || "
              "ID_KATEGORIA || '|' || STATUS || '|' || DATA_OD, ';') FROM SZK_KLIENT_KTG h WHERE "
              "h.ID_KLIENT = SZK_PROMOCJA.ID_KLIENT)",
              "COMMIT"})
        {
            sqlite3_stmt* s = nullptr;
            if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK)
            {
                std::fprintf(stderr, "%s\n", sqlite3_errmsg(db_));
                std::exit(1);
            }
            statements_.push_back(s);
        }
    }
    ~BarePromotion()
    {
        // Statements go before the connection: sqlite3_close refuses with SQLITE_BUSY while one is
        // still unfinalized.
        for (sqlite3_stmt* s : statements_)
            sqlite3_finalize(s);
        sqlite3_close(db_);
    }
    void Run()
    {
        // None of the six returns rows, so a single step carries each to SQLITE_DONE. The last one
        // is COMMIT, which puts the synchronous write to disk inside the measured time.
        for (sqlite3_stmt* s : statements_)
        {
            if (sqlite3_step(s) != SQLITE_DONE)
            {
                std::fprintf(stderr, "%s\n", sqlite3_errmsg(db_));
                std::exit(1);
            }
            sqlite3_reset(s);
        }
    }

private:
    sqlite3* db_ = nullptr;
    std::vector<sqlite3_stmt*> statements_;
};

// A database of the persons, 80 groups of 25 pupils with their promotion
// targets, and the other persons in a group of their own.
void MakeSchool(const std::string& path, int persons, int groups, int perGroup)
{
    Check(Akcja(("<BAZA_UTWORZ PLIK_BAZY=\"" + path + "\" ADMIN_USER=\"admin\" ADMIN_HASLO=\"" +
                 std::string(Md5Digest("x")) + "\"/>")
                    .c_str()));
    // The engine lets go of the file before the bare connection below fills it.
    Check(Akcja("<BAZA_ZAMKNIJ/>"));
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // One transaction for all the rows; otherwise each insert would commit on its own.
    Exec(db, "BEGIN");
    // Groups 1000.. promoted into 2000..; the other persons in group 3000.
    for (int g = 0; g < groups; ++g)
        Exec(db, "INSERT INTO KATEGORIA (ID_KATEGORIA, WYZEJ, GALAZ, POZIOM, PRZESTRZEN, NAZWA) VALUES (" +
                     std::to_string(1000 + g) + ", 1, 1, 2, 'GRUPA', 'G" + std::to_string(g) + "'), (" +
                     std::to_string(2000 + g) + ", 1, 1, 2, 'GRUPA', 'H" + std::to_string(g) + "');" +
                     "INSERT INTO PROMOCJA_PRZEJSCIE (ID_KATEGORIA, ID_KATEGORIA_DOCELOWA) VALUES (" +
                     std::to_string(1000 + g) + ", " + std::to_string(2000 + g) + ")");
    Exec(db, "INSERT INTO KATEGORIA (ID_KATEGORIA, WYZEJ, GALAZ, POZIOM, PRZESTRZEN, NAZWA) VALUES "
             "(3000, 1, 1, 2, 'GRUPA', 'Inni')");
    // The recursive query counts x from 1 to persons, so person numbers run without gaps and the
    // group arithmetic below can rely on them.
    Exec(
        db,
        "INSERT INTO OSOBA (ID_OSOBA, NAZWISKO, IMIE) SELECT x, 'Nazwisko' || x, 'Imię' FROM (WITH RECURSIVE "
        "c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < " +
            std::to_string(persons) + ") SELECT x FROM c)");
    const std::string pupils = std::to_string(groups * perGroup);
    // Integer division fills the groups in order: with 25 per group, persons 1 to 25 give 1000,
    // person 26 gives 1001 and person 2000 gives 1000 + 1999 / 25 = 1079. From 2001 on they get
    // status 8 and group 3000, which has no promotion target. There must be at least groups *
    // perGroup persons for the groups to be full.
    Exec(db, "INSERT INTO KLIENT (ID_KLIENT, ID_DANE, TYP, STATUS, ID_KATEGORIA, DATA1) SELECT ID_OSOBA, "
             "ID_OSOBA, "
             "3, CASE WHEN ID_OSOBA <= " +
                 pupils + " THEN 1 ELSE 8 END, CASE WHEN ID_OSOBA <= " + pupils +
                 " THEN 1000 + (ID_OSOBA - 1) / " + std::to_string(perGroup) +
                 " ELSE 3000 END, '2023-09-01' FROM OSOBA");
    Exec(db, "COMMIT");
    // main copies the main database file alone, so the connection has to be closed by then.
    sqlite3_close(db);
}

} // namespace

int main(int argc, char** argv)
{
    // At least one round is run; text that is not a number reads as 0 and becomes 1.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::vector<int> sizes = szk::bench::SizesFromArguments<int>(argc, argv, 2);
    const int groups = 80, perGroup = 25;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "szkengine-promotion-bench";
    for (int persons : sizes)
    {
        // Each size starts from an empty directory, as the school is created anew under the same
        // name.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        const std::string school = (dir / "school.fdb").string(), ours = (dir / "ours.fdb").string(),
                          bare = (dir / "bare.fdb").string();
        MakeSchool(school, persons, groups, perGroup);
        szk::bench::Sides sides;
        for (int round = 0; round < rounds; ++round)
        {
            // A promotion uses its file up: the pupils end in groups 2000 to 2079, which have no
            // row in PROMOCJA_PRZEJSCIE, so a second bare run on the same file would find nobody
            // to promote.
            for (const std::string& copy : {ours, bare})
                std::filesystem::copy_file(school, copy, std::filesystem::copy_options::overwrite_existing);
            double oursSeconds = 0, bareSeconds = 0;
            const auto runOurs = [&]
            {
                Check(Akcja(("<BAZA_OTWORZ PLIK_BAZY=\"" + ours + "\"/>").c_str()));
                // The administrator made with the database, logged in for real.
                Check(
                    Akcja(("<SESJA_LOGIN USER_NAME=\"admin\" HASLO=\"" + std::string(Md5Digest("x")) + "\"/>")
                              .c_str()));
                // The clock covers the one command that does the promotion; the opening and the
                // login are already done, and the closing comes after the time is taken.
                const auto t = Clock::now();
                Check(Akcja("<PROMOCJA TYP_AKCJI=\"ZAPIS\" ID_KATEGORIA=\"0\"/>"));
                oursSeconds = Seconds(t);
                Akcja("<BAZA_ZAMKNIJ/>");
            };
            const auto runBare = [&]
            {
                // The constructor opens and prepares before the clock starts, and the destructor
                // closes after bareSeconds is stored.
                BarePromotion promotion(bare);
                const auto t = Clock::now();
                promotion.Run();
                bareSeconds = Seconds(t);
            };
            // Even rounds start with the engine and odd ones with bare SQL, so what the first run
            // leaves in the system's caches does not favour one side throughout. With the default
            // 5 rounds the engine goes first in 0, 2 and 4.
            if (round % 2)
            {
                runBare();
                runOurs();
            }
            else
            {
                runOurs();
                runBare();
            }
            // The engine's time goes first and the baseline's second, matching the labels given to
            // print.
            sides.add(oursSeconds, bareSeconds);
        }
        const std::string what = "promotion of " + std::to_string(groups * perGroup) + " pupils in " +
                                 std::to_string(groups) + " groups, " + std::to_string(persons) + " persons";
        sides.print(what.c_str(), "ours (PROMOCJA through Akcja)", "bare SQL, prepared once", "s");
    }
    std::filesystem::remove_all(dir);
    return 0;
}
