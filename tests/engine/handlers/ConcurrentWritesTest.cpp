// Several workstations writing at once, each a process with its own engine
// and connection: saves of one record with one counter, new records behind a
// read-then-insert check, and a write that lost a conflict on the server
// running again under its write key.
#include "HandlerFixture.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace szk::engine::test
{
namespace
{

constexpr const char* kChanged = "zmienione przez innego operatora";

class ConcurrentWritesTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        const GroupPupil p = AddGroupWithPupil("DATA1=\"2024-09-01\"");
        ASSERT_FALSE(HasFailure());
        group = p.group;
        client = p.client;
        person = p.person;
    }

    // What a workstation's command answered.
    enum Outcome
    {
        kOk = 0,
        kRefused = 1, // the refusal the test expects a user to see
        kOther = 2,
    };

    // Runs `count` workstations, each logged in on its own connection, that
    // all send their command at once (command(i) of workstation i; refused:
    // the text of the expected refusal); the outcomes in order. meanwhile
    // runs here once they have been let go.
    std::vector<int> AtOnce(int count, const std::function<std::string(int)>& command, const char* refused,
                            const std::function<void()>& meanwhile = {})
    {
        Send("<BAZA_ZAMKNIJ/>");
        int ready[2], go[2];
        EXPECT_EQ(::pipe(ready), 0);
        EXPECT_EQ(::pipe(go), 0);
        std::vector<pid_t> pids;
        for (int i = 0; i < count; ++i)
        {
            const pid_t pid = ::fork();
            if (pid == 0)
            {
                ::close(ready[0]);
                ::close(go[1]);
                const bool in = Send("<BAZA_OTWORZ " + Where() + "/>").ok() && LogIn("admin", "tajne").ok();
                char c = in ? 1 : 0;
                (void)!::write(ready[1], &c, 1);
                (void)!::read(go[0], &c, 1); // until the test closes its end
                Reply r = Send(command(i));
                Send("<BAZA_ZAMKNIJ/>");
                if (!r.ok() && r.desc().find(refused) == std::string::npos)
                    std::fprintf(stderr, "workstation %d: %s\n", i, r.raw.c_str());
                ::_exit(!in                                           ? kOther
                        : r.ok()                                      ? kOk
                        : r.desc().find(refused) != std::string::npos ? kRefused
                                                                      : kOther);
            }
            pids.push_back(pid);
        }
        ::close(ready[1]);
        ::close(go[0]);
        for (int i = 0; i < count; ++i)
        {
            char c = 0;
            EXPECT_EQ(::read(ready[0], &c, 1), 1);
        }
        ::close(go[1]);
        ::close(ready[0]);
        if (meanwhile)
            meanwhile();
        std::vector<int> outcomes;
        for (pid_t pid : pids)
        {
            int status = 0;
            ::waitpid(pid, &status, 0);
            outcomes.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : kOther);
        }
        EXPECT_TRUE(Send("<BAZA_OTWORZ " + Where() + "/>").ok());
        EXPECT_TRUE(LogIn("admin", "tajne").ok());
        return outcomes;
    }

    static int CountOf(const std::vector<int>& outcomes, int outcome)
    {
        return static_cast<int>(std::count(outcomes.begin(), outcomes.end(), outcome));
    }

    std::string group, client, person;
};

TEST_F(ConcurrentWritesTest, OneSaveOfTheSameCounterWinsAndTheOthersAreRefusedAsChanged)
{
    constexpr int kWorkstations = 6;
    for (int round = 0; round < 3; ++round)
    {
        const std::string personCounter =
            Send("<OSOBA_DANE ID_OSOBA=\"" + person + "\"/>").field("ZMIANA_NR");
        const std::string clientCounter =
            Send("<KLIENT_DANE ID_KLIENT=\"" + client + "\"/>").field("ZMIANA_NR");
        const std::string prefix = "R" + std::to_string(round) + "-";
        const std::vector<int> outcomes = AtOnce(
            kWorkstations,
            [&](int i)
            {
                return "<TRANSAKCJA TYP=\"UCZEN\"><TYP_EDYCJI WARTOSC=\"1\" DATA=\"\"/><OSOBA_EDYTUJ "
                       "ID_OSOBA=\"" +
                       person + "\" NAZWISKO=\"Kowalski\" IMIE=\"Jan\" A_ULICA=\"" + prefix +
                       std::to_string(i) + "\" ZMIANA_NR=\"" + personCounter +
                       "\"/><KLIENT_EDYTUJ ID_KLIENT=\"" + client + "\" ID_DANE=\"" + person + "\" OPIS=\"" +
                       prefix + std::to_string(i) + "\" ZMIANA_NR=\"" + clientCounter + "\"/></TRANSAKCJA>";
            },
            kChanged);
        ASSERT_EQ(CountOf(outcomes, kOk), 1) << "round " << round;
        ASSERT_EQ(CountOf(outcomes, kRefused), kWorkstations - 1) << "round " << round;
        // The winner's values, both records of one save, each counter moved once.
        const std::string winner =
            prefix + std::to_string(std::find(outcomes.begin(), outcomes.end(), kOk) - outcomes.begin());
        Reply o = Send("<OSOBA_DANE ID_OSOBA=\"" + person + "\"/>");
        Reply k = Send("<KLIENT_DANE ID_KLIENT=\"" + client + "\"/>");
        EXPECT_EQ(o.field("A_ULICA"), winner);
        EXPECT_EQ(k.field("OPIS"), winner);
        EXPECT_EQ(std::stoll(o.field("ZMIANA_NR")), std::stoll(personCounter) + 1);
    }
}

TEST_F(ConcurrentWritesTest, NewRecordsBehindOneCheckAreWrittenOnce)
{
    constexpr int kWorkstations = 6;
    // A unique key behind the check: one declension of a nominative.
    std::vector<int> words = AtOnce(
        kWorkstations,
        [](int i)
        {
            return "<ODMIANA TYP_AKCJI=\"ZAPIS\"><ODMIANA_DODAJ MIANOWNIK=\"szkoła\" DOPELNIACZ=\"szkoły" +
                   std::to_string(i) + "\"/></ODMIANA>";
        },
        "już istnieje");
    EXPECT_EQ(CountOf(words, kOk), 1);
    EXPECT_EQ(CountOf(words, kRefused), kWorkstations - 1);
    EXPECT_EQ(Scalar("SELECT count(*) FROM ODMIANA WHERE MIANOWNIK = 'szkoła'"), "1");

    // No key behind it: one entry of a learner's group history per day.
    std::vector<int> entries = AtOnce(
        kWorkstations,
        [&](int)
        {
            return "<KLIENT_KTG TYP_AKCJI=\"ZAPIS\"><KLIENT_KTG AKCJA=\"DODAJ\" DATA=\"2025-02-01\" "
                   "ID_KLIENT=\"" +
                   client + "\" ID_KATEGORIA=\"" + group + "\" STATUS=\"1\"/></KLIENT_KTG>";
        },
        "już istnieje");
    EXPECT_EQ(CountOf(entries, kOk), 1);
    EXPECT_EQ(CountOf(entries, kRefused), kWorkstations - 1);
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_KLIENT_KTG WHERE ID_KLIENT = " + client +
                     " AND DATA_OD = '2025-02-01'"),
              "1");
}

// Learners moved at once into a recruitment period whose group holds one
// more: the limit's count and the move are one step, so one goes in.
TEST_F(ConcurrentWritesTest, MovesIntoAGroupAtItsLimitLetOneIn)
{
    constexpr int kWorkstations = 4;
    const auto period = [&](const char* name)
    {
        EXPECT_TRUE(Send(std::string("<OKRES TYP_AKCJI=\"ZAPIS\"><OKRES_NOWY DATA1=\"2026-03-01\" "
                                     "DATA2=\"2026-08-31\" OPIS=\"") +
                         name + "\" BIEZACY=\"0\" TYP=\"4\"/></OKRES>")
                        .ok());
        return Scalar("SELECT max(ID_OKRES) FROM NABOR");
    };
    const std::string spring = period("Wiosna"), autumn = period("Jesień");
    std::vector<std::string> learners;
    for (int i = 0; i < kWorkstations; ++i)
    {
        Reply r = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Nowak" + std::to_string(i) +
                       "\" IMIE=\"Jan\"/><KLIENT_NOWY ID_KATEGORIA=\"" + group +
                       "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\" ID_OKRES=\"" + spring + "\"/></TRANSAKCJA>");
        ASSERT_TRUE(r.ok()) << r.raw;
        learners.push_back(std::to_string(r.id()));
    }
    ASSERT_TRUE(Send("<PARAMETR_NOWY GRUPA=\"MAX_IL_UCZ\" NAZWA=\"el_listy\" WARTOSC_TEKST=\"*\" "
                     "WARTOSC_INT=\"1\" OPIS=\"\"/>")
                    .ok());
    ASSERT_TRUE(Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"0\"><SYSTEM_OPCJE "
                     "KontrolaIlosciKandydatow=\"1\"/></OPCJE>")
                    .ok());
    const std::vector<int> outcomes = AtOnce(
        kWorkstations,
        [&](int i)
        { return "<KLIENT_ZMIEN_OKRES ID_KLIENT=\"" + learners[i] + "\" ID_OKRES=\"" + autumn + "\"/>"; },
        "Maksymalna ilość: 1");
    EXPECT_EQ(CountOf(outcomes, kOk), 1);
    EXPECT_EQ(CountOf(outcomes, kRefused), kWorkstations - 1);
    EXPECT_EQ(Scalar("SELECT count(*) FROM KLIENT WHERE ID_OKRES = " + autumn), "1");
}

// A server whose lock table is full (the predicate locks of many
// serializable transactions at once) refuses a statement and rolls its
// transaction back: the write runs again like one that lost a conflict, and
// is refused as the server's overload when the table stays full. A
// transaction in another database on the server fills the table here, on a
// server of the test's own short of lock room (engine_postgres_overloaded).
TEST_F(ConcurrentWritesTest, WritesOnAServerOutOfLockRoomRunAgainOrAreRefused)
{
    // The lock table's room: so many locks a transaction for each of the
    // server's processes.
    const auto setting = [](const char* name)
    { return std::stoi("0" + ServerSql("postgres", "SHOW " + std::string(name))); };
    const int room = !OnServer() ? 0
                                 : setting("max_pred_locks_per_transaction") *
                                       (setting("max_connections") + setting("autovacuum_max_workers") + 1 +
                                        setting("max_worker_processes") + setting("max_wal_senders"));
    if (room == 0 || room > 2000)
        GTEST_SKIP() << "a server short of lock room (SZK_PG_OPTIONS of scripts/pg-server.sh)";
    // Another school's database on the server, with a table for each lock.
    WhereOther("inna");
    const std::string busy = database_ + "_inna";
    ASSERT_EQ(ServerSql(busy, "DO $$ BEGIN FOR i IN 1.." + std::to_string(room + 50) +
                                  " LOOP EXECUTE format('CREATE TABLE t%s (id int)', i); END LOOP; END $$"),
              "");
    const std::string conninfo = std::string("host='") + TestEnv("SZK_PG_HOST") + "' port='" +
                                 TestEnv("SZK_PG_PORT") + "' user='" + TestEnv("SZK_PG_USER") + "' dbname='" +
                                 busy + "'";
    PGconn* other = PQconnectdb(conninfo.c_str());
    ASSERT_EQ(PQstatus(other), CONNECTION_OK);
    auto exec = [other](const char* sql)
    {
        PGresult* r = PQexec(other, sql);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        PQclear(r);
        return ok;
    };
    // Its serializable transaction reads every table, each a lock of its
    // own, until the lock table is full.
    auto fill = [&]
    {
        return exec("BEGIN ISOLATION LEVEL SERIALIZABLE") &&
               exec("DO $$ DECLARE t record; BEGIN FOR t IN SELECT c.oid::regclass AS r FROM pg_class c "
                    "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = current_schema() AND "
                    "c.relkind = 'r' LOOP BEGIN EXECUTE format('SELECT count(*) FROM %s', t.r); "
                    "EXCEPTION WHEN out_of_memory THEN EXIT; END; END LOOP; END $$");
    };
    const auto pupil = [&](int i)
    {
        return "<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Nowicka" + std::to_string(i) +
               "\" IMIE=\"Anna\" STATUS=\"1\"/><KLIENT_NOWY ID_KATEGORIA=\"" + group +
               "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\" DATA1=\"2024-09-01\"/></TRANSAKCJA>";
    };
    const auto written = [&](int i)
    {
        return Scalar(
            "SELECT count(*) FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE WHERE o.NAZWISKO = "
            "'Nowicka" +
            std::to_string(i) + "'");
    };
    const std::string log = (dir_ / "engine.log").string();
    ::setenv("SZK_ENGINE_LOG", log.c_str(), 1);
    struct Unset
    {
        ~Unset() { ::unsetenv("SZK_ENGINE_LOG"); }
    } unset;
    constexpr int kWorkstations = 4;

    // Full while they run: each is refused with the overload, nothing written.
    ASSERT_TRUE(fill());
    const std::vector<int> held = AtOnce(kWorkstations, pupil, "przeciążony");
    for (int i = 0; i < kWorkstations; ++i)
    {
        EXPECT_EQ(held[i], kRefused) << "workstation " << i;
        EXPECT_EQ(written(i), "0") << "workstation " << i;
    }
    EXPECT_TRUE(exec("ROLLBACK"));
    std::ifstream first(log);
    const std::string refusals((std::istreambuf_iterator<char>(first)), std::istreambuf_iterator<char>());
    EXPECT_NE(refusals.find("PostgreSQL 53200"), std::string::npos) << refusals;
    std::filesystem::remove(log);

    // Emptied while they run again: each written once.
    ASSERT_TRUE(fill());
    const std::vector<int> released = AtOnce(
        kWorkstations, [&](int i) { return pupil(kWorkstations + i); }, "przeciążony",
        [&]
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            EXPECT_TRUE(exec("ROLLBACK"));
        });
    PQfinish(other);
    for (int i = 0; i < kWorkstations; ++i)
    {
        EXPECT_EQ(released[i], kOk) << "workstation " << i;
        EXPECT_EQ(written(kWorkstations + i), "1") << "workstation " << i;
    }
    std::ifstream second(log);
    const std::string reruns((std::istreambuf_iterator<char>(second)), std::istreambuf_iterator<char>());
    EXPECT_NE(reruns.find("PostgreSQL 53200"), std::string::npos) << reruns;
}

TEST_F(ConcurrentWritesTest, AWriteThatLostAConflictRunsAgainAndItsKeyIsKeptOnce)
{
    if (!OnServer())
        GTEST_SKIP() << "one writer at a time on a database file";
    // Another workstation's save of the pupil's record, still running: its
    // transaction holds the record.
    const std::string conninfo = std::string("host='") + TestEnv("SZK_PG_HOST") + "' port='" +
                                 TestEnv("SZK_PG_PORT") + "' user='" + TestEnv("SZK_PG_USER") + "' dbname='" +
                                 database_ + "'";
    PGconn* other = PQconnectdb(conninfo.c_str());
    ASSERT_EQ(PQstatus(other), CONNECTION_OK);
    auto exec = [other](const std::string& sql)
    {
        PGresult* r = PQexec(other, sql.c_str());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        PQclear(r);
        return ok;
    };
    ASSERT_TRUE(exec("BEGIN"));
    ASSERT_TRUE(exec("UPDATE KLIENT SET INDEKS1 = 'drugie stanowisko' WHERE ID_KLIENT = " + client));

    const std::string change = "<KLIENT_ZMIEN_STATUS KLUCZ_ZAPISU=\"st-1\" ID_KLIENT=\"" + client +
                               "\" STATUS=\"10\" DATA2=\"2025-03-01\"/>";
    const std::string log = (dir_ / "engine.log").string();
    Send("<BAZA_ZAMKNIJ/>");
    int answers[2];
    ASSERT_EQ(::pipe(answers), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0)
    {
        ::close(answers[0]);
        ::setenv("SZK_ENGINE_LOG", log.c_str(), 1);
        bool ok = Send("<BAZA_OTWORZ " + Where() + "/>").ok() && LogIn("admin", "tajne").ok();
        Reply first = Send(change);
        // The same key again (the answer lost on the way): answered from the key.
        Reply again = Send(change);
        Send("<BAZA_ZAMKNIJ/>");
        const std::string text = first.raw + "\n" + again.raw;
        (void)!::write(answers[1], text.data(), text.size());
        ::_exit(ok && first.ok() && again.ok() ? 0 : 1);
    }
    ::close(answers[1]);
    // The status change waits for the record; the other save then commits.
    bool waiting = false;
    for (int i = 0; i < 200 && !waiting; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        waiting =
            ServerSql(database_, "SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                                 "AND wait_event_type = 'Lock'") == "1";
    }
    EXPECT_TRUE(waiting);
    EXPECT_TRUE(exec("COMMIT"));
    PQfinish(other);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(answers[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(answers[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text;
    ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + "/>").ok());
    ASSERT_TRUE(LogIn("admin", "tajne").ok());

    // It lost to the other save (the server said so) and was answered OK.
    std::ifstream logFile(log);
    const std::string logged((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
    EXPECT_NE(logged.find("40001"), std::string::npos) << logged;
    // Both writes stand: the other save's text and the status change once.
    EXPECT_EQ(Scalar("SELECT INDEKS1 FROM KLIENT WHERE ID_KLIENT = " + client), "drugie stanowisko");
    EXPECT_EQ(Send("<KLIENT_DANE ID_KLIENT=\"" + client + "\"/>").field("STATUS"), "10");
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_KLUCZ_ZAPISU WHERE KLUCZ = 'st-1'"), "1");
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_KLIENT_KTG WHERE ID_KLIENT = " + client + " AND STATUS = 10"),
              "1");
}

} // namespace
} // namespace szk::engine::test
