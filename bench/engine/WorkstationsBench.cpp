// Several workstations on one server database with the program's schema and
// generated persons: processes of their own, each with its engine and
// connection, sending the program's commands for a while: pupil searches by
// surname prefix, by a broad prefix ("NOW") and by PESEL (the search
// dialog's whole command for the first page of its result list), record
// reads (OSOBA_DANE, KLIENT_DANE), the pupil dialog's save naming the change
// counters it read, and status changes (KLIENT_ZMIEN_STATUS), every write
// under a write key as the client sends it. Median and 99th percentile per
// kind, refused writes (another workstation's save, busy) and lost writes
// (acknowledged but absent afterwards).
//
//   bench_workstations [WORKSTATIONS,...] [SECONDS] [PERSONS]
//
// The persons are generated into a SQLite database by
// scripts/generate-test-persons.py (kept in the temp folder's
// szk-workstations-bench for later runs) and copied into a fresh server
// database made by the engine with libpq COPY (the generated tables only;
// the server's own triggers fill what follows from them). Before the load,
// the surname-prefix search alone on the server next to the same search on
// the SQLite file. With SZK_BENCH_MAIL=N each run is made twice, the second
// time with one more workstation sending a group e-mail to N addresses
// through the tests' SMTP stand-in answering each message's data after
// SZK_BENCH_MAIL_DELAY seconds (2 by default): the other workstations'
// writes against the same run without the send (goal p99 within 1.2x).
#include "GeneratedPersons.h"
#include "ServerBench.h"
#include "ServerCopy.h"

#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <vector>

using namespace bench;

extern char** environ;

namespace
{

enum Kind
{
    kSurname,
    kBroad,
    kPesel,
    kPerson,
    kClient,
    kEdit,
    kStatus,
    kKinds
};
const char* const kKindNames[kKinds] = {"search surname", "search NOW", "search PESEL", "OSOBA_DANE",
                                        "KLIENT_DANE",    "pupil save", "status change"};
bool IsWrite(int k)
{
    return k == kEdit || k == kStatus;
}

// What the workstations pick from, read from the server after the load.
struct Samples
{
    std::vector<std::string> prefixes, pesels, persons, clients;
    std::vector<std::string> hot;      // pupils' clients that several workstations edit
    std::vector<std::string> statuses; // active pupils' clients, shared out for status changes
};

const char* const kLearnerKinds = "<TYPY><TYP WARTOSC=\"3\"/><TYP WARTOSC=\"6\"/><TYP WARTOSC=\"9\"/>"
                                  "<TYP WARTOSC=\"12\"/><TYP WARTOSC=\"13\"/><TYP WARTOSC=\"14\"/></TYPY>";

// The search dialog's command for the first page of its result list, as
// the dialog sends it: every criterion field (one filled in), the learner
// kinds, active ones (the operator's option).
std::string Search(const char* field, const std::string& value)
{
    std::string criteria;
    for (const char* f : {"NAZWISKO", "PESEL", "INDEKS1", "INDEKS3", "DATA1", "DATA_URODZENIA", "A_ULICA",
                          "A_MIEJSCOWOSC", "NAZWISKO_PANIENSKIE", "STAT_OPIS", "EMAIL", "TELEFON"})
        criteria += std::string("<") + f + " WARTOSC=\"" + (std::strcmp(f, field) == 0 ? value : "") + "\"/>";
    return "<TRANSAKCJA TYP=\"STUDENT_LISTA\" RODZAJ_LISTY=\"7\" STRONA=\"60\">" + criteria + kLearnerKinds +
           "<STATUSY><STATUS WARTOSC=\"1\"/></STATUSY></TRANSAKCJA>";
}

bool Ok(const char* a)
{
    return std::strstr(a, "<STATUS>OK</STATUS>") != nullptr;
}

// A field of a record answer ("<NAME>value</NAME>").
std::string Field(const char* answer, const std::string& name)
{
    const std::string open = "<" + name + ">";
    const char* at = std::strstr(answer, open.c_str());
    if (!at)
        return {};
    at += open.size();
    const char* end = std::strchr(at, '<');
    return end ? std::string(at, end) : std::string();
}

// An acknowledged write: which record, the counter the save named, the mark
// it left (a pupil save), or the status it set (a status change).
struct Written
{
    int kind;
    std::string id;
    long counter;
    std::string value;
};

void LogIn(const std::string& database)
{
    if (!Ok(Akcja(("<BAZA_OTWORZ " + Where(database) + "/>").c_str())) ||
        !Ok(Akcja(
            ("<SESJA_LOGIN USER_NAME=\"admin\" HASLO=\"" + std::string(Md5Digest("x")) + "\"/>").c_str())))
    {
        std::fprintf(stderr, "log-in failed\n");
        ::_exit(1);
    }
}

// One workstation: its own engine (this process) and its own connection.
void Workstation(const std::string& database, int number, int count, double seconds, const Samples& s,
                 const std::string& out)
{
    LogIn(database);
    std::mt19937 rnd(1234u + static_cast<unsigned>(number));
    auto pick = [&rnd](const std::vector<std::string>& v) -> const std::string&
    { return v[std::uniform_int_distribution<std::size_t>(0, v.size() - 1)(rnd)]; };
    std::uniform_int_distribution<int> percent(0, 99);
    // The status-change clients of this workstation, each with the status it set last.
    std::vector<std::pair<std::string, int>> mine;
    for (std::size_t i = number; i < s.statuses.size(); i += count)
        mine.emplace_back(s.statuses[i], 1);
    std::vector<double> latencies[kKinds];
    long counterRefused = 0, busy = 0, errors = 0, keys = 0;
    std::vector<Written> written;
    // The pupil dialog open: its client, person, the counters read and the
    // commands sent since (the operator typing).
    struct Open
    {
        std::string client, person, name, first, pesel;
        long personCounter = -1, clientCounter = -1;
        int since = 0;
    };
    std::optional<Open> dialog;
    auto timed = [&](int kind, const std::string& cmd)
    {
        auto t = Clock::now();
        const char* a = Akcja(cmd.c_str());
        latencies[kind].push_back(Seconds(t) * 1000);
        return a;
    };
    // Unique to the run: the key of an earlier run is answered from the store.
    const std::string keyHead = "w" + std::to_string(::getpid()) + "-" + std::to_string(number) + "k";
    auto key = [&] { return keyHead + std::to_string(++keys); };
    auto refusal = [&](const char* a)
    {
        if (std::strstr(a, "zmienione przez innego operatora"))
            ++counterRefused;
        else if (std::strstr(a, "jest zaj"))
            ++busy;
        else if (errors++ < 3)
            std::fprintf(stderr, "%.300s\n", a);
    };
    auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end)
    {
        const int p = percent(rnd);
        if (dialog && ++dialog->since > 4)
        {
            // The save as the pupil dialog sends it, a mark in the flat number.
            Open d = *dialog;
            dialog.reset();
            const std::string mark = "w" + std::to_string(number) + "n" + std::to_string(keys + 1);
            const std::string cmd = "<TRANSAKCJA TYP=\"UCZEN\" KLUCZ_ZAPISU=\"" + key() +
                                    "\"><TYP_EDYCJI WARTOSC=\"1\" DATA=\"\"/><OSOBA_EDYTUJ ID_OSOBA=\"" +
                                    d.person + "\" NAZWISKO=\"" + d.name + "\" IMIE=\"" + d.first +
                                    "\" PESEL=\"" + d.pesel + "\" A_NR_LOKALU=\"" + mark + "\" ZMIANA_NR=\"" +
                                    std::to_string(d.personCounter) + "\"/><KLIENT_EDYTUJ ID_KLIENT=\"" +
                                    d.client + "\" ID_DANE=\"" + d.person + "\" ZMIANA_NR=\"" +
                                    std::to_string(d.clientCounter) + "\"/></TRANSAKCJA>";
            const char* a = timed(kEdit, cmd);
            if (Ok(a))
                written.push_back({kEdit, d.person, d.personCounter, mark});
            else
                refusal(a);
        }
        else if (p < 5)
            timed(kBroad, Search("NAZWISKO", "NOW"));
        else if (p < 30)
        {
            const std::string& prefix = pick(s.prefixes);
            timed(kSurname, Search("NAZWISKO", prefix));
        }
        else if (p < 40)
            timed(kPesel, Search("PESEL", pick(s.pesels)));
        else if (p < 60)
            timed(kPerson, "<OSOBA_DANE ID_OSOBA=\"" + pick(s.persons) + "\"/>");
        else if (p < 80)
            timed(kClient, "<KLIENT_DANE ID_KLIENT=\"" + pick(s.clients) + "\"/>");
        else if (p < 90 && !dialog)
        {
            // The pupil dialog opens: its client and person read.
            Open d;
            d.client = pick(s.hot);
            const char* c = timed(kClient, "<KLIENT_DANE ID_KLIENT=\"" + d.client + "\"/>");
            d.person = Field(c, "ID_DANE");
            d.clientCounter = std::atol(Field(c, "ZMIANA_NR").c_str());
            const char* o = timed(kPerson, "<OSOBA_DANE ID_OSOBA=\"" + d.person + "\"/>");
            d.name = Field(o, "NAZWISKO");
            d.first = Field(o, "IMIE");
            d.pesel = Field(o, "PESEL");
            d.personCounter = std::atol(Field(o, "ZMIANA_NR").c_str());
            dialog = d;
        }
        else if (!mine.empty())
        {
            auto& [client, status] =
                mine[std::uniform_int_distribution<std::size_t>(0, mine.size() - 1)(rnd)];
            const int next = status == 1 ? 10 : 1; // active and on leave in turn
            const std::string cmd = "<KLIENT_ZMIEN_STATUS KLUCZ_ZAPISU=\"" + key() + "\" ID_KLIENT=\"" +
                                    client + "\" STATUS=\"" + std::to_string(next) +
                                    "\" DATA2=\"2026-09-01\"/>";
            const char* a = timed(kStatus, cmd);
            if (Ok(a))
            {
                status = next;
                written.push_back({kStatus, client, 0, std::to_string(next)});
            }
            else
                refusal(a);
        }
    }
    Akcja("<BAZA_ZAMKNIJ/>");
    std::ofstream file(out);
    file << counterRefused << ' ' << busy << ' ' << errors << ' ' << written.size() << '\n';
    for (const Written& w : written)
        file << w.kind << ' ' << w.id << ' ' << w.counter << ' ' << w.value << '\n';
    for (int k = 0; k < kKinds; ++k)
    {
        file << latencies[k].size();
        for (double l : latencies[k])
            file << ' ' << l;
        file << '\n';
    }
    file.close();
    ::_exit(0);
}

// The tests' SMTP stand-in, answering slowly: its port; stopped when its
// input closes.
struct SlowMailServer
{
    pid_t pid = 0;
    int input = -1;
    std::string port, folder;
    explicit SlowMailServer(double delay)
    {
        folder = "/tmp/szk-ws-mail-" + std::to_string(::getpid());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<std::string> args = {
            "/usr/bin/python3", "-W", "ignore", SZK_SMTP_STANDIN, folder, "--delay", std::to_string(delay)};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        input = in[1];
        for (char c; ::read(out[0], &c, 1) == 1 && c != '\n';)
            port += c;
        ::close(out[0]);
    }
    ~SlowMailServer()
    {
        ::close(input);
        int status = 0;
        if (pid > 0)
            ::waitpid(pid, &status, 0);
        std::filesystem::remove_all(folder);
    }
    long accepted() const
    {
        long n = 0;
        for (const auto& e : std::filesystem::directory_iterator(folder))
            n += e.path().extension() == ".eml";
        return n;
    }
};

// The workstation sending a group e-mail to `recipients` addresses through
// the server (an account of its own on it); killed when the run ends.
void Mailer(const std::string& database, const std::string& port, int recipients, int round)
{
    LogIn(database);
    const char* made = Akcja(("<MAIL_KONTO TYP_AKCJI=\"DODAJ\" ADRES_E_MAIL=\"sekretariat@szkola.example\" "
                              "NAZWA_KONTA=\"Sekretariat\" ADRES_SERWERA=\"127.0.0.1\" PORT=\"" +
                              port +
                              "\" SZYFROWANIE=\"0\" UZYTKOWNIK=\"szkola\" HASLO=\"x\" DO_WIADOMOSCI=\"\" "
                              "DO_WIADOMOSCI_UKRYTE=\"\"><PODPIS></PODPIS></MAIL_KONTO>")
                                 .c_str());
    const std::string account = Field(made, "DATA");
    std::string list;
    for (int i = 1; i <= recipients; ++i)
        list += (i > 1 ? "; " : "") + std::string("rodzic") + std::to_string(i) + "@dom.example";
    const std::string send = "<MAIL TYP_AKCJI=\"WYSLIJ\" KLUCZ_ZAPISU=\"mail" + std::to_string(round) +
                             "\" ID_MAIL_KONTO=\"" + account + "\"><DO_WIADOMOSCI_UKRYTE>" + list +
                             "</DO_WIADOMOSCI_UKRYTE><TEMAT>Zebranie</TEMAT><TRESC_TXT>Zebranie "
                             "rodziców</TRESC_TXT></MAIL>";
    const char* a = Akcja(send.c_str());
    if (!Ok(a))
        std::fprintf(stderr, "mail: %.300s\n", a);
    ::_exit(0);
}

double Percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::size_t at = std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())));
    std::nth_element(v.begin(), v.begin() + static_cast<long>(at), v.end());
    return v[at];
}

double Median(std::vector<double> v)
{
    return Percentile(std::move(v), 0.5);
}

// ---------------------------------------------------------------- the persons

void LoadPersons(const std::filesystem::path& file, PGconn* db)
{
    sqlite3* from = nullptr;
    sqlite3_open_v2(file.c_str(), &from, SQLITE_OPEN_READONLY, nullptr);
    auto t = Clock::now();
    for (auto [table, key] : {std::pair{"KATEGORIA", "ID_KATEGORIA"},
                              {"OSOBA", "ID_OSOBA"},
                              {"DANE_FIRMA", "ID_DANE_FIRMA"},
                              {"KLIENT", "ID_KLIENT"},
                              {"KLIENT_GRUPA", "ID_KLIENT_GRUPA"},
                              {"NAUCZYCIEL", "ID_NAUCZYCIEL"}})
        std::printf("  %-14s %8ld rows\n", table, CopyTable(from, db, table, key));
    sqlite3_close(from);
    Exec(db, "ANALYZE");
    std::printf("  copied with COPY in %.1f s\n", Seconds(t));
}

Samples Sample(PGconn* db)
{
    Samples s;
    // Surname prefixes of three to six letters of the surnames present.
    std::vector<std::string> surnames =
        Column(db, "SELECT DISTINCT NAZWISKO FROM OSOBA WHERE NAZWISKO <> ''");
    std::mt19937 rnd(7);
    for (int i = 0; i < 400; ++i)
    {
        const std::string& n = surnames[rnd() % surnames.size()];
        // Whole letters only: a UTF-8 continuation byte never ends a prefix.
        std::size_t length = 3 + rnd() % 4, at = 0;
        for (std::size_t letters = 0; at < n.size() && letters < length; ++letters)
            for (++at; at < n.size() && (static_cast<unsigned char>(n[at]) & 0xC0) == 0x80;)
                ++at;
        s.prefixes.push_back(n.substr(0, at));
    }
    s.pesels =
        Column(db, "SELECT o.PESEL FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE WHERE k.TYP = 3 "
                   "AND k.STATUS = 1 AND length(o.PESEL) = 11 ORDER BY k.ID_KLIENT % 997, k.ID_KLIENT "
                   "LIMIT 2000");
    s.persons = Column(db, "SELECT ID_OSOBA FROM OSOBA ORDER BY ID_OSOBA % 997, ID_OSOBA LIMIT 5000");
    s.clients = Column(db, "SELECT ID_KLIENT FROM KLIENT ORDER BY ID_KLIENT % 997, ID_KLIENT LIMIT 5000");
    std::vector<std::string> pupils = Column(
        db, "SELECT k.ID_KLIENT FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE WHERE k.TYP = 3 AND "
            "k.STATUS = 1 AND length(o.PESEL) = 11 ORDER BY k.ID_KLIENT % 991, k.ID_KLIENT LIMIT 3000");
    // A few hundred pupils that the workstations edit now and then, and
    // others whose status they change.
    s.hot.assign(pupils.begin(), pupils.begin() + std::min<std::size_t>(300, pupils.size()));
    s.statuses.assign(pupils.begin() + std::min<std::size_t>(300, pupils.size()), pupils.end());
    return s;
}

// The surname-prefix search alone on the server and on the SQLite file the
// persons came from, each database open all the while in a process of its
// own (this one for the file), rounds in turn: the median per call of each.
void CompareSearch(const std::string& database, const std::filesystem::path& file, const Samples& s)
{
    const int rounds = 9, calls = 20;
    auto run = [&](int round)
    {
        auto t = Clock::now();
        for (int i = 0; i < calls; ++i)
            Check(Akcja(Search("NAZWISKO", s.prefixes[(round * calls + i) % s.prefixes.size()]).c_str()));
        return Seconds(t) / calls * 1000;
    };
    int ask[2], tell[2];
    if (::pipe(ask) != 0 || ::pipe(tell) != 0)
        std::exit(1);
    pid_t server = ::fork();
    if (server == 0)
    {
        LogIn(database);
        for (int round; ::read(ask[0], &round, sizeof round) == sizeof round && round >= 0;)
        {
            const double ms = run(round);
            if (::write(tell[1], &ms, sizeof ms) != sizeof ms)
                break;
        }
        Akcja("<BAZA_ZAMKNIJ/>");
        ::_exit(0);
    }
    Check(Akcja(("<BAZA_OTWORZ PLIK_BAZY=\"" + file.string() + "\"/>").c_str()));
    Check(Akcja(
        ("<SESJA_LOGIN USER_NAME=\"bench\" HASLO=\"" + std::string(Md5Digest("bench")) + "\"/>").c_str()));
    std::vector<double> onServer, onFile, ratios;
    for (int round = 0; round <= rounds; ++round)
    {
        double remote = 0;
        if (::write(ask[1], &round, sizeof round) != sizeof round ||
            ::read(tell[0], &remote, sizeof remote) != sizeof remote)
            std::exit(1);
        const double local = run(round);
        if (round == 0)
            continue; // warming both
        onServer.push_back(remote);
        onFile.push_back(local);
        ratios.push_back(remote / local);
    }
    const int stop = -1;
    if (::write(ask[1], &stop, sizeof stop) != sizeof stop)
        std::exit(1);
    ::waitpid(server, nullptr, 0);
    Akcja("<BAZA_ZAMKNIJ/>");
    std::printf(
        "surname-prefix search alone (the search dialog's first page, %d prefixes of 3-6 letters):\n"
        "  server %.2f ms  SQLite %.2f ms per call  server/SQLite %.2f (median of %d round ratios %.2f)\n",
        rounds * calls, Median(onServer), Median(onFile), Median(onServer) / Median(onFile), rounds,
        Median(ratios));
}

// Every acknowledged write still there afterwards: a pupil's person carries
// the mark of the last save that succeeded on it, and its counter moved
// once per save; a client has one status change per one acknowledged, and
// the status of the last. The writes missing.
long Lost(PGconn* db, const std::vector<Written>& written, long perSave)
{
    std::map<std::string, std::vector<const Written*>> saves, changes;
    for (const Written& w : written)
        (w.kind == kEdit ? saves : changes)[w.id].push_back(&w);
    long lost = 0;
    for (auto& [person, list] : saves)
    {
        std::sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->counter < b->counter; });
        PGresult* r =
            PQexec(db, ("SELECT A_NR_LOKALU, ZMIANA_NR FROM OSOBA WHERE ID_OSOBA = " + person).c_str());
        const std::string mark = PQntuples(r) ? PQgetvalue(r, 0, 0) : "";
        const long counter = PQntuples(r) ? std::atol(PQgetvalue(r, 0, 1)) : -1;
        PQclear(r);
        const long kept = (counter - list.front()->counter) / perSave;
        long missing = std::max(0L, static_cast<long>(list.size()) - kept);
        if (missing == 0 && mark != list.back()->value)
            missing = 1;
        lost += missing;
    }
    for (auto& [client, list] : changes)
    {
        PGresult* r =
            PQexec(db, ("SELECT (SELECT count(*) FROM SZK_ZMIANA_STATUSU WHERE ID_KLIENT = " + client +
                        "), (SELECT STATUS FROM KLIENT WHERE ID_KLIENT = " + client + ")")
                           .c_str());
        const long rows = std::atol(PQgetvalue(r, 0, 0));
        const std::string status = PQgetvalue(r, 0, 1);
        PQclear(r);
        long missing = std::max(0L, static_cast<long>(list.size()) - rows);
        if (missing == 0 && status != list.back()->value)
            missing = 1;
        lost += missing;
    }
    return lost;
}

// How far one pupil save moves its person's counter (measured on a pupil no
// workstation touches).
long CounterStepPerSave(const std::string& database, PGconn* db)
{
    const std::string client =
        Scalar(db, "SELECT k.ID_KLIENT FROM KLIENT k WHERE k.TYP = 3 ORDER BY k.ID_KLIENT "
                   "DESC LIMIT 1");
    LogIn(database);
    const char* c = Akcja(("<KLIENT_DANE ID_KLIENT=\"" + client + "\"/>").c_str());
    const std::string person = Field(c, "ID_DANE"), clientCounter = Field(c, "ZMIANA_NR");
    const char* o = Akcja(("<OSOBA_DANE ID_OSOBA=\"" + person + "\"/>").c_str());
    const long before = std::atol(Field(o, "ZMIANA_NR").c_str());
    Check(Akcja(("<TRANSAKCJA TYP=\"UCZEN\" KLUCZ_ZAPISU=\"kalibracja\"><TYP_EDYCJI WARTOSC=\"1\" DATA=\"\"/>"
                 "<OSOBA_EDYTUJ ID_OSOBA=\"" +
                 person + "\" NAZWISKO=\"" + Field(o, "NAZWISKO") + "\" IMIE=\"" + Field(o, "IMIE") +
                 "\" PESEL=\"" + Field(o, "PESEL") + "\" A_NR_LOKALU=\"k\" ZMIANA_NR=\"" +
                 std::to_string(before) + "\"/><KLIENT_EDYTUJ ID_KLIENT=\"" + client + "\" ID_DANE=\"" +
                 person + "\" ZMIANA_NR=\"" + clientCounter + "\"/></TRANSAKCJA>")
                    .c_str()));
    const long after =
        std::atol(Field(Akcja(("<OSOBA_DANE ID_OSOBA=\"" + person + "\"/>").c_str()), "ZMIANA_NR").c_str());
    Akcja("<BAZA_ZAMKNIJ/>");
    return std::max(1L, after - before);
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<int> series;
    {
        std::stringstream s(argc > 1 ? argv[1] : "20");
        for (std::string n; std::getline(s, n, ',');)
            series.push_back(std::atoi(n.c_str()));
    }
    const double seconds = argc > 2 ? std::atof(argv[2]) : 60;
    const long persons = argc > 3 ? std::atol(argv[3]) : 100000;
    const std::filesystem::path file = bench::GeneratedPersons("szk-workstations-bench", persons);
    const std::string database = "szk_load_" + std::to_string(::getpid());
    CreateDatabase(database);
    PGconn* db = Connect(database);
    std::printf("%ld generated persons (%s) into the server database:\n", persons, file.c_str());
    LoadPersons(file, db);
    const Samples samples = Sample(db);
    CompareSearch(database, file, samples);
    const long perSave = CounterStepPerSave(database, db);

    std::printf(
        "%g s per run; mix: 25%% surname searches, 5%% \"NOW\", 10%% PESEL searches, 20%% OSOBA_DANE, 20%% "
        "KLIENT_DANE,\n10%% pupil dialog opened (KLIENT_DANE + OSOBA_DANE, saved with its counters after "
        "5 more commands,\n%zu pupils edited by all), 10%% status changes (%zu pupils shared out); "
        "latencies in ms\n",
        seconds, samples.hot.size(), samples.statuses.size());
    const int mailTo = std::atoi(Env("SZK_BENCH_MAIL").c_str());
    const double mailDelay =
        Env("SZK_BENCH_MAIL_DELAY").empty() ? 2 : std::atof(Env("SZK_BENCH_MAIL_DELAY").c_str());
    std::optional<SlowMailServer> mail;
    if (mailTo > 0)
        mail.emplace(mailDelay);
    int round = 0;
    // One run; the writes' p99.
    auto run = [&](int workstations, bool sending) -> double
    {
        std::vector<pid_t> children;
        std::vector<std::string> files;
        pid_t mailer = 0;
        const long acceptedBefore = sending ? mail->accepted() : 0;
        if (sending)
        {
            mailer = ::fork();
            if (mailer == 0)
                Mailer(database, mail->port, mailTo, ++round);
            ++round;
        }
        for (int p = 0; p < workstations; ++p)
        {
            files.push_back("/tmp/szk-ws-" + std::to_string(::getpid()) + "-" + std::to_string(p));
            pid_t pid = ::fork();
            if (pid == 0)
                Workstation(database, p, workstations, seconds, samples, files.back());
            children.push_back(pid);
        }
        bool allExited = true;
        for (pid_t pid : children)
        {
            int status = 0;
            ::waitpid(pid, &status, 0);
            allExited = allExited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
        if (mailer > 0)
        {
            ::kill(mailer, SIGKILL);
            int status = 0;
            ::waitpid(mailer, &status, 0);
        }
        std::vector<double> latencies[kKinds];
        std::vector<Written> written;
        long refused = 0, busy = 0, errors = 0;
        for (const std::string& f : files)
        {
            std::ifstream in(f);
            long r = 0, b = 0, e = 0;
            std::size_t n = 0;
            in >> r >> b >> e >> n;
            refused += r;
            busy += b;
            errors += e;
            for (std::size_t i = 0; i < n; ++i)
            {
                Written w;
                in >> w.kind >> w.id >> w.counter >> w.value;
                written.push_back(w);
            }
            for (auto& l : latencies)
            {
                std::size_t count = 0;
                in >> count;
                for (std::size_t i = 0; i < count; ++i)
                {
                    double v = 0;
                    in >> v;
                    l.push_back(v);
                }
            }
            std::remove(f.c_str());
        }
        std::vector<double> reads, writes;
        std::size_t commands = 0;
        std::printf(
            "-- %d workstations%s%s\n", workstations,
            sending ? (" and one sending an e-mail to " + std::to_string(mailTo) + " addresses").c_str() : "",
            allExited ? "" : " (A WORKSTATION FAILED)");
        if (sending)
            std::printf("  the mail server accepted %ld messages meanwhile\n",
                        mail->accepted() - acceptedBefore);
        std::printf("  %-16s %9s %9s %9s\n", "kind", "count", "p50", "p99");
        for (int k = 0; k < kKinds; ++k)
        {
            commands += latencies[k].size();
            (IsWrite(k) ? writes : reads)
                .insert((IsWrite(k) ? writes : reads).end(), latencies[k].begin(), latencies[k].end());
            std::printf("  %-16s %9zu %9.2f %9.2f\n", kKindNames[k], latencies[k].size(),
                        Median(latencies[k]), Percentile(latencies[k], 0.99));
        }
        std::printf("  %-16s %9zu %9.2f %9.2f   (goal p99 <= 50 ms)\n", "all reads", reads.size(),
                    Median(reads), Percentile(reads, 0.99));
        std::printf("  %-16s %9zu %9.2f %9.2f   (goal p99 <= 100 ms)\n", "all writes", writes.size(),
                    Median(writes), Percentile(writes, 0.99));
        std::printf("  %.1f commands/s; writes acknowledged %zu, refused: changed by another %ld, busy %ld; "
                    "errors %ld; lost %ld\n",
                    static_cast<double>(commands) / seconds, written.size(), refused, busy, errors,
                    Lost(db, written, perSave));
        std::fflush(stdout);
        return Percentile(writes, 0.99);
    };
    for (int workstations : series)
    {
        const double alone = run(workstations, false);
        if (mailTo > 0)
        {
            const double sending = run(workstations, true);
            std::printf(
                "  writes p99 with the send %.2f ms against %.2f ms without: %.2fx   (goal <= 1.2x)\n",
                sending, alone, alone > 0 ? sending / alone : 0);
            std::fflush(stdout);
        }
    }
    PQfinish(db);
    if (Env("SZK_BENCH_KEEP").empty())
        DropDatabase(database);
    return 0;
}
