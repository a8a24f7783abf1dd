// The cost of the rights check per command: an operator who is no
// administrator sends the same reads with rights control on (every command
// checks his rights) and off (the baseline), logged in for real, in
// alternated rounds on a copy of a generated database (10k, 100k and 300k
// persons by default). Prints on ÷ off as the median of the rounds' ratios
// with their spread.
//
//   bench_rights_check [PERSONS ...]
#include "EngineApi.h"
#include "GeneratedPersons.h"
#include "bench/support/BenchCommon.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{

using szk::bench::Median;

// Measures what a rights check adds to a read by timing the same commands with the option switched
// on and off. RunSize prepares a private copy of a generated database, picks the ids to ask for,
// creates the operator and his rights through the engine, and then alternates the two settings for
// each case. RightsControl has to come before each timed batch, since it both saves the option and
// leaves the restricted operator logged in. The clock counts the calling thread's processor time,
// so waiting for the disk and work on other threads stay out of the figures.
double CpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

std::string Run(const std::string& command)
{
    const char* answer = Akcja(command.c_str());
    if (!std::strstr(answer, "<STATUS>OK</STATUS>"))
    {
        std::fprintf(stderr, "%.300s\n%.200s\n", command.c_str(), answer);
        std::exit(1);
    }
    // The answer is copied into a string of the caller's own.
    return answer;
}

void LogIn(const char* user, const char* password)
{
    Run(std::string("<SESJA_LOGIN USER_NAME=\"") + user + "\" HASLO=\"" + Md5Digest(password) + "\"/>");
}

void RightsControl(bool on)
{
    // Saving the option is done as bench, and the login as ola then makes the timed reads run
    // under her rights. Both settings go through the same two logins, so they start from a like
    // session.
    LogIn("bench", "bench");
    Run(std::string("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE BezpKontrolaPraw=\"") +
        (on ? "1" : "0") + "\"/></OPCJE>");
    LogIn("ola", "ola1");
}

// Reads the first column as text over a read-only connection of its own, apart from the engine's.
// The column must not be NULL, because the string is built straight from the returned pointer; the
// PESEL query's length test keeps NULLs out.
std::vector<std::string> Column(const std::filesystem::path& file, const char* sql)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    std::vector<std::string> out;
    while (sqlite3_step(s) == SQLITE_ROW)
        out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return out;
}

struct Case
{
    const char* name;
    int perRound;
    // Builds the command for a running index, which the cases use to choose the person asked for.
    std::function<std::string(int)> command;
};

void RunSize(long persons, int rounds)
{
    const std::filesystem::path source = bench::GeneratedPersons("szk-persons-bench", persons);
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("szk-rights-bench-" + std::to_string(persons) + ".fdb");
    // The runs add an operator and change options, so they work on a copy and leave the generated
    // file as it was for later use.
    std::filesystem::copy_file(source, file, std::filesystem::copy_options::overwrite_existing);
    // Sorting by the remainder of 997 puts ids such as 5, 1002 and 1999 side by side, so
    // successive reads fall on distant rows instead of walking through neighbours.
    const std::vector<std::string> ids =
        Column(file, "SELECT o.ID_OSOBA FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE WHERE k.TYP = 3 "
                     "ORDER BY o.ID_OSOBA % 997, o.ID_OSOBA LIMIT 512");
    const std::vector<std::string> pesels =
        Column(file, "SELECT o.PESEL FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE WHERE k.TYP = 3 "
                     "AND length(o.PESEL) = 11 ORDER BY k.ID_KLIENT % 997, k.ID_KLIENT LIMIT 512");
    const std::vector<std::string> guardians = Column(
        file, "SELECT ID_KLIENT FROM KLIENT WHERE TYP = 11 ORDER BY ID_KLIENT % 997, ID_KLIENT LIMIT 512");
    Run("<BAZA_OTWORZ PLIK_BAZY=\"" + file.string() + "\"/>");
    LogIn("bench", "bench");
    // An operator holding the pupils' chooser and its record page and the
    // guardians' window, as a secretary's profile would.
    Run(std::string("<OPERATOR_NOWY USER_NAME=\"ola\" HASLO=\"") + Md5Digest("ola1") +
        "\" IMIE=\"Ola\" NAZWISKO=\"Nowak\" TYP=\"0\" STATUS=\"1\"/>");
    // The rights below need the new operator's id, so it is read back from the file; at(0) throws
    // if there is no such row.
    const std::string ola = Column(file, "SELECT ID_OPERATOR FROM OPERATOR WHERE USER_NAME = 'ola'").at(0);
    Run("<PRAWA TYP_AKCJI=\"ZAPIS\"><PRAWA_LISTA_NOWA ID_OPERATOR=\"" + ola +
        "\" TYP=\"1\" POZIOM_ADM=\"0\"/><PRAWO ID=\"2\" WARTOSC=\"257\"/><PRAWO ID=\"1001\" "
        "WARTOSC=\"513\"/><PRAWO ID=\"76\" WARTOSC=\"513\"/></PRAWA>");
    std::printf("-- %ld persons\n", persons);
    // The index wraps round the list: with 512 ids, 1200 gives element 176. The list must not be
    // empty.
    auto at = [](const std::vector<std::string>& v, int i) -> const std::string& { return v[i % v.size()]; };
    const char* kinds = "<TYPY><TYP WARTOSC=\"3\"/></TYPY>";
    const Case cases[] = {
        {"OSOBA_DANE by id", 400, [&](int i) { return "<OSOBA_DANE ID_OSOBA=\"" + at(ids, i) + "\"/>"; }},
        {"PESEL exact, learner search", 200,
         [&](int i)
         {
             return "<TRANSAKCJA TYP=\"STUDENT_LISTA\" RODZAJ_LISTY=\"3\"><PESEL WARTOSC=\"" + at(pesels, i) +
                    "\"/>" + kinds + "</TRANSAKCJA>";
         }},
        {"KLIENT_DANE of a guardian", 400,
         [&](int i) { return "<KLIENT_DANE ID_KLIENT=\"" + at(guardians, i) + "\"/>"; }},
    };
    for (const Case& c : cases)
    {
        szk::bench::Sides sides;
        auto time = [&](bool control, int round)
        {
            // The switch and its logins come before the clock is read, so their cost is left out.
            RightsControl(control);
            const double t0 = CpuSeconds();
            // Both settings of a round ask for the same items, and the next round moves on: at 400
            // calls, round 1 uses indexes 400 to 799.
            for (int i = 0; i < c.perRound; ++i)
                Run(c.command(round * c.perRound + i));
            // Seconds per batch become microseconds per call: 0.02 s over 400 calls is 50.
            return (CpuSeconds() - t0) / c.perRound * 1e6;
        };
        // The first round warms both sides and is not counted; the side
        // that goes first alternates.
        for (int round = 0; round <= rounds; ++round)
        {
            const bool onFirst = round % 2 == 0;
            const double a = time(onFirst, round);
            const double b = time(!onFirst, round);
            if (round == 0)
                continue;
            // a belongs to whichever setting ran first, so the pair is put back as on, off. In
            // round 1 off runs first, and b is the time with control on.
            sides.add(onFirst ? a : b, onFirst ? b : a);
        }
        sides.print(c.name, "rights control on, per call", "rights control off, per call", "us");
    }
    Akcja("<BAZA_ZAMKNIJ/>");
    std::filesystem::remove(file);
    // SQLite's side files may be gone already after the closing; remove takes a missing file
    // without an error.
    for (const char* suffix : {"-wal", "-shm"})
        std::filesystem::remove(file.string() + suffix);
}

} // namespace

int main(int argc, char** argv)
{
    std::printf("an operator's reads with rights control on against off; per call, processor time,\n"
                "median of the ratios of 15 alternated rounds\n");
    // The 15 is also written in the heading printed above, and the two have to agree.
    for (long n : szk::bench::SizesFromArguments(argc, argv))
        RunSize(n, 15);
    return 0;
}
