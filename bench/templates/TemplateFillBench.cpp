// One template filled for the 500 pupils of a group: the filling alone (the
// records in memory, the template parsed once) next to a plain loop joining
// the same fields with the same escaping, and the whole printout command
// (WZORZEC WYDRUK through the engine) next to bare SQLite reading the same
// rows and joining them, on databases of 10k, 100k and 300k persons.
#include "EngineApi.h"
#include "bench/support/BenchCommon.h"
#include "templates/TemplateFill.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using Clock = std::chrono::steady_clock;
namespace tpl = szk::engine::tpl;

namespace
{

// The count serves twice: FillingAlone makes this many records, and WholeCommand puts persons with
// an id up to it into the printed group. A size below 500 persons would leave that group short,
// and the row check at the end of WholeCommand would stop the program.
constexpr int kPupils = 500;
constexpr int kRuns = 20;
// The order is shared by position: the row built in FillingAlone, r[0] to r[6] in PlainJoin and
// the columns of the baseline SELECT all follow it, so a field moved here has to move in those
// places too.
const char* kFields[] = {"IMIE", "NAZWISKO", "PESEL", "A_ULICA", "A_NR_DOMU", "A_KOD", "A_MIEJSCOWOSC"};
// PlainJoin writes this same markup by hand and the two outputs are compared byte for byte, so
// even the spaces and the newline must stay in step. The text is also spliced into an SQL literal
// in WholeCommand, so it must hold no single quote.
const char* kText =
    "{{#lista UCZNIOWIE}}<tr><td>{{LP}}</td><td>{{IMIE}}</td><td>{{NAZWISKO}}</td><td>{{PESEL}}"
    "</td><td>{{A_ULICA}} {{A_NR_DOMU}}</td><td>{{A_KOD}} {{A_MIEJSCOWOSC}}</td></tr>\n{{/lista}}";

// A failed statement ends the program with code 1, so the callers go on without checking anything.
void Exec(sqlite3* db, const std::string& sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK)
    {
        std::fprintf(stderr, "%s\n", err ? err : "sql");
        std::exit(1);
    }
}

// Success is recognised by the status tag anywhere in the answer; any other answer is printed up
// to its first 300 bytes and ends the program. The answer comes back as a copy in a std::string.
std::string Check(const char* answer)
{
    if (!std::strstr(answer, "<STATUS>OK</STATUS>"))
    {
        std::fprintf(stderr, "%.300s\n", answer);
        std::exit(1);
    }
    return answer;
}

// The result is in seconds; the callers multiply by 1000, as the two sides are recorded in
// milliseconds.
double Seconds(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// The same escaping the filler does for HTML.
void Escaped(std::string& out, const std::string& v)
{
    // Going byte by byte is enough for UTF-8: the bytes of letters such as those in "Łódź" are all
    // above the ASCII range, so they reach the default branch and pass unchanged.
    for (char c : v)
        switch (c)
        {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
}

// Rows are numbered from 1 in the order given, which stands for {{LP}} in the template. Each row
// must have at least seven fields, as they are read by fixed index.
std::string PlainJoin(const std::vector<std::vector<std::string>>& rows)
{
    std::string out;
    int lp = 0;
    for (const std::vector<std::string>& r : rows)
    {
        out += "<tr><td>" + std::to_string(++lp) + "</td><td>";
        Escaped(out, r[0]);
        out += "</td><td>";
        Escaped(out, r[1]);
        out += "</td><td>";
        Escaped(out, r[2]);
        out += "</td><td>";
        Escaped(out, r[3]);
        out += " ";
        Escaped(out, r[4]);
        out += "</td><td>";
        Escaped(out, r[5]);
        out += " ";
        Escaped(out, r[6]);
        out += "</td></tr>\n";
    }
    return out;
}

// Builds the same 500 pupils in two forms, as template records and as plain rows, proves that both
// ways give the same text, and only then times them.
void FillingAlone()
{
    std::vector<std::vector<std::string>> rows;
    tpl::Record group;
    // This is a reference to the list inside group, so the pupils pushed below become part of the
    // record that fill receives.
    std::vector<tpl::Record>& pupils = group.list("UCZNIOWIE");
    for (int i = 0; i < kPupils; ++i)
    {
        // The ampersand in the surname gives the escaping something to do in each row: "Nazwisko &
        // syn 3" must come out as "Nazwisko &amp; syn 3" on both sides.
        std::vector<std::string> row = {"Imię" + std::to_string(i),
                                        "Nazwisko & syn " + std::to_string(i),
                                        "0123456789" + std::to_string(i % 10),
                                        "Długa",
                                        std::to_string(i),
                                        "00-001",
                                        "Łódź"};
        tpl::Record r;
        for (std::size_t f = 0; f < row.size(); ++f)
            r.set(kFields[f], row[f]);
        // Both moves come last, after the loop above has copied the row's fields into the record.
        pupils.push_back(std::move(r));
        rows.push_back(std::move(row));
    }
    const tpl::Template t = tpl::Template::Parse(kText);
    // Timing means something only if both sides do the same work, so a single differing byte ends
    // the run before any round is measured.
    if (t.fill(group, tpl::Output::Html) != PlainJoin(rows))
    {
        std::fprintf(stderr, "the filled text differs from the plain join\n");
        std::exit(1);
    }
    // The sizes are summed and a digit of the sum is printed in the title, so the results count as
    // used and the work cannot be optimised away.
    std::size_t sink = 0;
    // Rounds of the two sides in turn, each first every other round.
    szk::bench::Sides sides;
    // Filling is short next to the whole command, so it gets ten times the rounds: 200 instead of
    // 20.
    for (int run = 0; run < kRuns * 10; ++run)
    {
        double ours = 0, base = 0;
        const auto fill = [&]
        {
            const auto start = Clock::now();
            sink += t.fill(group, tpl::Output::Html).size();
            ours = Seconds(start) * 1000;
        };
        const auto join = [&]
        {
            const auto start = Clock::now();
            sink += PlainJoin(rows).size();
            base = Seconds(start) * 1000;
        };
        if (run % 2)
        {
            join();
            fill();
        }
        else
        {
            fill();
            join();
        }
        sides.add(ours, base);
    }
    const std::string what =
        "filling " + std::to_string(kPupils) + " pupils (" + std::to_string(sink % 10) + ")";
    sides.print(what.c_str(), "the template filled", "a plain join of the same fields");
}

void WholeCommand(int persons)
{
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "szkengine-template-bench";
    // Clearing the folder first means the engine creates its database where no file of an earlier
    // run lies.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "bench.fdb").string();
    Check(Akcja(("<BAZA_UTWORZ PLIK_BAZY=\"" + path + "\" ADMIN_USER=\"admin\" ADMIN_HASLO=\"" +
                 std::string(Md5Digest("x")) + "\"/>")
                    .c_str()));
    // The engine lets go of the file before the rows are written through a direct SQLite
    // connection; it is opened again only after the COMMIT.
    Check(Akcja("<BAZA_ZAMKNIJ/>"));
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    Exec(db, "BEGIN");
    Exec(db, "INSERT INTO KATEGORIA (ID_KATEGORIA, WYZEJ, GALAZ, POZIOM, PRZESTRZEN, NAZWA) VALUES "
             "(1000, 1, 1, 2, 'GRUPA', 'Klasa'), (3000, 1, 1, 2, 'GRUPA', 'Inni')");
    // The recursive query counts from 1 to persons, and each number becomes the id, the end of the
    // surname and the house number, so person 7 is "Nazwisko7" at house 7.
    Exec(
        db,
        "INSERT INTO OSOBA (ID_OSOBA, NAZWISKO, IMIE, PESEL, A_ULICA, A_NR_DOMU, A_KOD, A_MIEJSCOWOSC) "
        "SELECT x, 'Nazwisko' || x, 'Imię', '01234567890', 'Długa', x, '00-001', 'Łódź' FROM (WITH RECURSIVE "
        "c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < " +
            std::to_string(persons) + ") SELECT x FROM c)");
    // Each client has the id of its person. With 10,000 persons, ids 1 to 500 go to group 1000 and
    // the other 9,500 to group 3000, so the printout has to pick its pupils out of a larger table.
    Exec(
        db,
        "INSERT INTO KLIENT (ID_KLIENT, ID_DANE, TYP, STATUS, ID_KATEGORIA) SELECT ID_OSOBA, ID_OSOBA, 3, 1, "
        "CASE WHEN ID_OSOBA <= " +
            std::to_string(kPupils) + " THEN 1000 ELSE 3000 END FROM OSOBA");
    Exec(db, "INSERT INTO WZORZEC (ID_WZORZEC, NAZWA, OPIS, FORMAT, TEKST, STATUS) VALUES (900, 'u.grupa', "
             "'Lista', "
             "1, '" +
                 std::string(kText) + "', 1)");
    Exec(db, "COMMIT");
    Check(Akcja(("<BAZA_OTWORZ PLIK_BAZY=\"" + path + "\"/>").c_str()));
    Check(
        Akcja(("<SESJA_LOGIN USER_NAME=\"admin\" HASLO=\"" + std::string(Md5Digest("x")) + "\"/>").c_str()));
    // The ids are those inserted above: template 900 and group 1000.
    const std::string command =
        "<WZORZEC TYP_AKCJI=\"WYDRUK\" ID_WZORZEC=\"900\" ID_ELEMENT=\"1000\" SEKCJA=\"\">"
        "<POLA/></WZORZEC>";
    // One printout before the rounds shows that the command works and keeps the first run's extra
    // cost out of the timings.
    Check(Akcja(command.c_str()));

    // Baseline: the same rows read by a prepared statement and joined.
    sqlite3_stmt* s = nullptr;
    // The statement is prepared once, outside the timings, on the connection that wrote the rows;
    // each round only binds, steps and resets it.
    const int prepared = sqlite3_prepare_v2(
        db,
        "SELECT o.IMIE, o.NAZWISKO, o.PESEL, o.A_ULICA, o.A_NR_DOMU, o.A_KOD, o.A_MIEJSCOWOSC "
        "FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE WHERE k.ID_KATEGORIA = ? AND "
        "k.STATUS = 1 ORDER BY o.NAZWISKO, o.IMIE",
        -1, &s, nullptr);
    if (prepared != SQLITE_OK)
    {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
    std::size_t sink = 0, rowsRead = 0;
    szk::bench::Sides sides;
    for (int run = 0; run < kRuns; ++run)
    {
        double ours = 0, base = 0;
        const auto engine = [&]
        {
            const auto start = Clock::now();
            Check(Akcja(command.c_str()));
            ours = Seconds(start) * 1000;
        };
        const auto bare = [&]
        {
            const auto start = Clock::now();
            sqlite3_bind_int(s, 1, 1000);
            std::vector<std::vector<std::string>> rows;
            while (sqlite3_step(s) == SQLITE_ROW)
            {
                std::vector<std::string> row;
                // sqlite3_column_text gives a null pointer for NULL, which a std::string cannot be
                // built from; the INSERT above fills all seven columns, so none is NULL here.
                for (int c = 0; c < 7; ++c)
                    row.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, c)));
                rows.push_back(std::move(row));
            }
            // Without the reset the next round could not bind the parameter again.
            sqlite3_reset(s);
            rowsRead = rows.size();
            sink += PlainJoin(rows).size();
            base = Seconds(start) * 1000;
        };
        if (run % 2)
        {
            bare();
            engine();
        }
        else
        {
            engine();
            bare();
        }
        sides.add(ours, base);
    }
    // The last round must have read exactly the group's 500 pupils, otherwise the baseline did a
    // different job and its times are not printed.
    if (rowsRead != std::size_t(kPupils))
    {
        std::fprintf(stderr, "the baseline read %zu rows\n", rowsRead);
        std::exit(1);
    }
    // The statement goes first, because sqlite3_close refuses a connection that still has one.
    sqlite3_finalize(s);
    sqlite3_close(db);
    Akcja("<BAZA_ZAMKNIJ/>");
    const std::string what = std::to_string(persons) + " persons: WZORZEC WYDRUK for " +
                             std::to_string(kPupils) + " pupils (" + std::to_string(sink % 10) + ")";
    sides.print(what.c_str(), "ours (through Akcja)", "bare SQLite, prepared once, and a join");
    std::filesystem::remove_all(dir);
}

} // namespace

int main(int argc, char** argv)
{
    FillingAlone();
    std::vector<int> sizes = szk::bench::SizesFromArguments<int>(argc, argv);
    for (int persons : sizes)
        WholeCommand(persons);
    return 0;
}
