// The promotion of a school (2,000 pupils in 80 groups) on a database of
// 100,000 persons through the engine, next to the same updates done by bare
// SQL in one transaction on a copy of the same file, in the same run.
#include "Engine.h"
#include "EngineApi.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

using Clock = std::chrono::steady_clock;

namespace
{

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
    if (!std::strstr(answer, "<STATUS>OK</STATUS>"))
    {
        std::fprintf(stderr, "%.300s\n", answer);
        std::exit(1);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const int persons = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int groups = 80, perGroup = 25;
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "szkengine-promotion-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "bench.fdb").string(), copy = (dir / "bare.fdb").string();

    Check(Akcja(("<BAZA_UTWORZ PLIK_BAZY=\"" + path + "\" ADMIN_USER=\"admin\" ADMIN_HASLO=\"" +
                 std::string(Md5Digest("x")) + "\"/>")
                    .c_str()));
    Check(Akcja("<BAZA_ZAMKNIJ/>"));

    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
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
    Exec(
        db,
        "INSERT INTO OSOBA (ID_OSOBA, NAZWISKO, IMIE) SELECT x, 'Nazwisko' || x, 'Imię' FROM (WITH RECURSIVE "
        "c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < " +
            std::to_string(persons) + ") SELECT x FROM c)");
    const std::string pupils = std::to_string(groups * perGroup);
    Exec(db, "INSERT INTO KLIENT (ID_KLIENT, ID_DANE, TYP, STATUS, ID_KATEGORIA, DATA1) SELECT ID_OSOBA, "
             "ID_OSOBA, "
             "3, CASE WHEN ID_OSOBA <= " +
                 pupils + " THEN 1 ELSE 8 END, CASE WHEN ID_OSOBA <= " + pupils +
                 " THEN 1000 + (ID_OSOBA - 1) / " + std::to_string(perGroup) +
                 " ELSE 3000 END, '2023-09-01' FROM OSOBA");
    Exec(db, "COMMIT");
    sqlite3_close(db);
    std::filesystem::copy_file(path, copy);

    Check(Akcja(("<BAZA_OTWORZ PLIK_BAZY=\"" + path + "\"/>").c_str()));
    szk::engine::Engine::instance().session().operatorId = 1;
    auto t = Clock::now();
    Check(Akcja("<PROMOCJA TYP_AKCJI=\"ZAPIS\" ID_KATEGORIA=\"0\"/>"));
    const double engine = std::chrono::duration<double>(Clock::now() - t).count();
    Akcja("<BAZA_ZAMKNIJ/>");

    sqlite3_open(copy.c_str(), &db);
    t = Clock::now();
    Exec(
        db,
        "BEGIN;"
        "INSERT INTO SZK_PROMOCJA (ID_KLIENT, ID_OKRES, ID_KATEGORIA_ZRODLO, ID_KATEGORIA, DATA_PROMOCJI, "
        "DATA_WPISU, WPISAL) SELECT k.ID_KLIENT, 2026, k.ID_KATEGORIA, p.ID_KATEGORIA_DOCELOWA, "
        "date('now'), datetime('now'), 1 FROM KLIENT k JOIN PROMOCJA_PRZEJSCIE p ON p.ID_KATEGORIA = "
        "k.ID_KATEGORIA WHERE k.STATUS = 1 AND k.TYP = 3;"
        "INSERT INTO SZK_PROMOCJA_KTG (ID_SZK_PROMOCJA, ID_OKRES, ID_KATEGORIA, STATUS, DATA_OD, DATA_WPISU, "
        "WPISAL) SELECT s.ID_SZK_PROMOCJA, h.ID_OKRES, h.ID_KATEGORIA, h.STATUS, h.DATA_OD, h.DATA_WPISU, "
        "h.WPISAL FROM SZK_PROMOCJA s JOIN SZK_KLIENT_KTG h ON h.ID_KLIENT = s.ID_KLIENT;"
        "UPDATE KLIENT SET ID_KATEGORIA = (SELECT ID_KATEGORIA_DOCELOWA FROM PROMOCJA_PRZEJSCIE p WHERE "
        "p.ID_KATEGORIA = KLIENT.ID_KATEGORIA) WHERE STATUS = 1 AND TYP = 3 AND ID_KATEGORIA IN (SELECT "
        "ID_KATEGORIA FROM PROMOCJA_PRZEJSCIE);"
        "UPDATE SZK_PROMOCJA SET HISTORIA_PO = (SELECT group_concat(ID_OKRES || '|' || ID_KATEGORIA || '|' "
        "|| "
        "STATUS || '|' || DATA_OD, ';') FROM SZK_KLIENT_KTG h WHERE h.ID_KLIENT = SZK_PROMOCJA.ID_KLIENT);"
        "COMMIT");
    const double bare = std::chrono::duration<double>(Clock::now() - t).count();
    sqlite3_close(db);

    std::printf(
        "promotion of %d pupils in %d groups, %d persons: engine %.3f s, bare SQL %.3f s, ratio %.2f\n",
        groups * perGroup, groups, persons, engine, bare, engine / bare);
    std::filesystem::remove_all(dir);
    return 0;
}
