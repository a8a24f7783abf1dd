// The console, the activity lists, ending a process and the log review as
// an administrator and an ordinary operator send them; on a server, another
// workstation's running query ended by its process id.
#include "BuildPaths.h"
#include "HandlerFixture.h"

#include "core/Engine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <thread>

namespace szk::engine::test
{
namespace
{

class ServerToolsActivityTest : public HandlerFixture
{
protected:
    static Reply Console(const std::string& command)
    {
        return Send("<KONSOLA POLECENIE=\"" + command + "\"/>");
    }
    static std::string Text(const Reply& r) { return r.data().child_value(); }
};

TEST_F(ServerToolsActivityTest, ConsoleAnswersOnlyItsFixedCommands)
{
    for (const char* known : {"POMOC", "wersja", " czas ", "BAZA", "sesje"})
    {
        Reply r = Console(known);
        ASSERT_TRUE(r.ok()) << known << r.raw;
        EXPECT_FALSE(Text(r).empty()) << known;
        EXPECT_EQ('\n', Text(r).back()) << known;
    }
    EXPECT_EQ(0u, Text(Console("sesje")).find("Otwarte sesje: 1"));
    for (const char* outside :
         {"", "ls", "POMOC; ls", "czas &amp;&amp; id", "$(id)", "select 1", "BAZA_UPDATE"})
        EXPECT_FALSE(Console(outside).ok()) << outside;

    AddOperator("jan", "haslo1");
    ASSERT_TRUE(LogIn("jan", "haslo1").ok());
    EXPECT_FALSE(Console("czas").ok());
}

TEST_F(ServerToolsActivityTest, ActivityListsAndEndingAProcess)
{
    for (const char* action : {"LOG_OPERACJI", "OPERACJE_AKTYWNE", "LISTA_POLACZEN"})
    {
        Reply r = Send(std::string("<SERWER AKCJA=\"") + action + "\"/>");
        ASSERT_TRUE(r.ok()) << action << r.raw;
        for (const char* column : {"OPERATOR", "TYP_AKCJI", "AKCJA", "CZAS_START", "PROCES", "STATUS"})
            EXPECT_NE(r.raw.find(std::string(">") + column + "<"), std::string::npos) << action << column;
    }
    EXPECT_EQ(Column(Send("<SERWER AKCJA=\"LOG_OPERACJI\"/>"), "TYP_AKCJI"),
              std::vector<std::string>{"Logowanie"});
    // This connection's own command is no operation to end, nor is an
    // unknown process; on a file there is none to end at all.
    const std::string own = std::to_string(Send("<SERWER AKCJA=\"THREAD_ID\"/>").id());
    for (const std::string& id : {own, std::string("999999"), std::string("0")})
        EXPECT_FALSE(Send("<SERWER AKCJA=\"ZAKONCZ_PROCES\" ID=\"" + id + "\"/>").ok()) << id;

    AddOperator("jan", "haslo1");
    ASSERT_TRUE(LogIn("jan", "haslo1").ok());
    for (const char* action : {"LOG_OPERACJI", "OPERACJE_AKTYWNE", "LISTA_POLACZEN", "ZAKONCZ_PROCES"})
        EXPECT_FALSE(Send(std::string("<SERWER AKCJA=\"") + action + "\" ID=\"1\"/>").ok()) << action;
    EXPECT_FALSE(Send("<LOG_OPERACJI TYP_AKCJI=\"PRZEGLAD\" OPERATOR=\"admin\" DATA_OD=\"2000-01-01\" "
                      "DATA_DO=\"2100-01-01\" />")
                     .ok());
}

TEST_F(ServerToolsActivityTest, LogReviewTakesOneOperatorAndItsDays)
{
    AddOperator("jan", "haslo1");
    ASSERT_TRUE(LogIn("jan", "haslo1").ok());
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    const std::string today = Scalar("SELECT substr(max(DATA_OD), 1, 10) FROM SESJA");
    const std::string dayFirst = today.substr(8, 2) + "-" + today.substr(5, 2) + "-" + today.substr(0, 4);
    struct
    {
        std::string user, from, to;
        std::size_t rows; // npos: refused
    } cases[] = {
        {"jan", today, today, 1},
        {"admin", dayFirst, dayFirst, 2},
        {"admin", "2000-01-01", "2000-01-02", 0},
        {"nikt", today, today, 0},
        {"jan", "2100-01-01", today, std::string::npos},
        {"jan", "32-13-2024", today, std::string::npos},
    };
    for (const auto& c : cases)
    {
        Reply r = Send("<LOG_OPERACJI TYP_AKCJI=\"PRZEGLAD\" OPERATOR=\"" + c.user + "\" DATA_OD=\"" +
                       c.from + "\" DATA_DO=\"" + c.to + "\" />");
        SCOPED_TRACE(c.user + " " + c.from + " " + c.to);
        if (c.rows == std::string::npos)
        {
            EXPECT_FALSE(r.ok()) << r.raw;
            continue;
        }
        ASSERT_TRUE(r.ok()) << r.raw;
        const std::vector<std::string> kinds = Column(r, "TYP_AKCJI");
        EXPECT_EQ(static_cast<std::size_t>(std::count(kinds.begin(), kinds.end(), "Logowanie")), c.rows);
    }
    // The administrator's write made jan: in his review, jan's are not.
    const std::string review = "<LOG_OPERACJI TYP_AKCJI=\"PRZEGLAD\" OPERATOR=\"%s\" DATA_OD=\"" + today +
                               "\" DATA_DO=\"" + today + "\" />";
    auto reviewOf = [&](const std::string& user)
    { return Column(Send(std::string(review).replace(review.find("%s"), 2, user)), "TYP_AKCJI"); };
    const std::vector<std::string> admin = reviewOf("admin");
    EXPECT_NE(std::find(admin.begin(), admin.end(), "OPERATOR_NOWY"), admin.end());
    EXPECT_EQ(reviewOf("jan"), std::vector<std::string>{"Logowanie"});
}

// Each write of an operator is one row of the log, with its session as the
// process; reads and refused writes leave none. Quitting (SESJA_KONIEC, BAZA_ZAMKNIJ)
// ends the session on record.
TEST_F(ServerToolsActivityTest, LogHoldsWritesAndTheEndOfASession)
{
    auto logged = [this] { return std::stoll(Scalar("SELECT COUNT(*) FROM SZK_LOG_OPERACJI")); };
    const long long before = logged();
    const long long jan = AddOperator("jan", "haslo1");
    ASSERT_EQ(logged(), before + 1);
    ASSERT_TRUE(Send("<OPERATOR_DANE ID_OPERATOR=\"" + std::to_string(jan) + "\"/>").ok());
    ASSERT_TRUE(Send("<SERWER AKCJA=\"LOG_OPERACJI\"/>").ok());
    EXPECT_EQ(logged(), before + 1) << "reads are not logged";
    EXPECT_FALSE(Send("<OPERATOR_NOWY USER_NAME=\"jan\" HASLO=\"x\" STATUS=\"1\"/>").ok());
    EXPECT_EQ(logged(), before + 1) << "a refused write leaves no row";

    Reply r = Send("<SERWER AKCJA=\"LOG_OPERACJI\"/>");
    ASSERT_TRUE(r.ok()) << r.raw;
    const std::vector<std::string> kinds = Column(r, "TYP_AKCJI"), process = Column(r, "PROCES"),
                                   status = Column(r, "STATUS"), span = Column(r, "CZAS_TRWANIA");
    ASSERT_FALSE(kinds.empty());
    EXPECT_EQ(kinds.front(), "OPERATOR_NOWY") << "the latest first";
    EXPECT_EQ(status.front(), "Wykonana");
    EXPECT_EQ(span.front().size(), 12u) << span.front();
    const std::string session = Scalar("SELECT max(ID_SESJI) FROM SESJA");
    EXPECT_EQ(process.front(), session);
    const auto login = std::find(kinds.begin(), kinds.end(), "Logowanie");
    ASSERT_NE(login, kinds.end());
    EXPECT_EQ(status[login - kinds.begin()], "Otwarta");

    // The program's quitting closes the session (SESJA_KONIEC, and again
    // BAZA_ZAMKNIJ for one that did not send it); the next log-in shows it ended.
    ASSERT_TRUE(Send("<SESJA_KONIEC/>").ok());
    const std::string ended = Scalar("SELECT coalesce(DATA_DO, '') FROM SESJA WHERE ID_SESJI = " + session);
    EXPECT_FALSE(ended.empty());
    Send("<BAZA_ZAMKNIJ/>");
    EXPECT_EQ(ended, Scalar("SELECT DATA_DO FROM SESJA WHERE ID_SESJI = " + session)) << "closed once";
    ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + "/>").ok());
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    const std::string second = Scalar("SELECT max(ID_SESJI) FROM SESJA");
    Send("<BAZA_ZAMKNIJ/>");
    EXPECT_FALSE(Scalar("SELECT coalesce(DATA_DO, '') FROM SESJA WHERE ID_SESJI = " + second).empty());
    EXPECT_FALSE(Scalar("SELECT coalesce(DATA_DO, '') FROM SESJA WHERE ID_SESJI = " + session).empty());
    ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + "/>").ok());
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    r = Send("<SERWER AKCJA=\"LOG_OPERACJI\"/>");
    const std::vector<std::string> after = Column(r, "PROCES"), afterStatus = Column(r, "STATUS"),
                                   afterKinds = Column(r, "TYP_AKCJI");
    for (std::size_t i = 0; i < after.size(); ++i)
        if (after[i] == session && afterKinds[i] == "Logowanie")
            EXPECT_EQ(afterStatus[i], "Zakończona");
}

// Both reviews by time (everybody's last 30 days, one operator's days) seek
// the log by its time: on a server its one index, in a file the range of
// ids of those times (a file numbers its log in time order). An older
// database (on a server with the two earlier indexes, in a file with its
// rows numbered as they came and the time indexed apart) is brought to it
// on opening and keeps its rows, later writes coming after them.
TEST_F(ServerToolsActivityTest, LogReviewsSeekTheLogByTime)
{
    AddOperator("jan", "haslo1");
    auto indexes = [this]
    {
        return OnServer()
                   ? Scalar("SELECT string_agg(upper(indexname), ',' ORDER BY indexname) FROM pg_indexes "
                            "WHERE tablename = 'szk_log_operacji' AND indexname NOT LIKE '%pkey'")
                   : Scalar("SELECT coalesce(group_concat(name, ','), '') FROM (SELECT name FROM "
                            "sqlite_master WHERE type = 'index' AND tbl_name = 'SZK_LOG_OPERACJI' ORDER BY "
                            "name)");
    };
    auto plan = [](const std::string& where, const std::vector<Value>& binds)
    {
        Storage& db = *Engine::instance().storage();
        const std::string sql = "SELECT l.ID_LOG FROM SZK_LOG_OPERACJI l LEFT JOIN OPERATOR o ON "
                                "o.ID_OPERATOR = l.ID_OPERATOR WHERE " +
                                where;
        std::string text;
        if (OnServer())
            db.execScript("SET enable_seqscan = off");
        Query q(db, (OnServer() ? "EXPLAIN " : "EXPLAIN QUERY PLAN ") + sql);
        q.bindAll(binds);
        while (q.step())
            text += q.text(OnServer() ? 0 : 3) + "\n";
        if (OnServer())
            db.execScript("SET enable_seqscan = on");
        return text;
    };
    const std::string review =
        "<LOG_OPERACJI TYP_AKCJI=\"PRZEGLAD\" OPERATOR=\"admin\" DATA_OD=\"2000-01-01\" "
        "DATA_DO=\"2100-01-01\" />";
    // The writes of a review, latest first: each its kind and its record.
    auto writes = [](const Reply& r)
    {
        const std::vector<std::string> kinds = Column(r, "TYP_AKCJI"), actions = Column(r, "AKCJA");
        std::vector<std::string> out;
        for (std::size_t i = 0; i < kinds.size(); ++i)
            if (kinds[i] != "Logowanie")
                out.push_back(kinds[i] + " " + actions[i]);
        return out;
    };
    ASSERT_EQ(writes(Send("<SERWER AKCJA=\"LOG_OPERACJI\"/>")).size(), 1u);

    // A database made by the engine before the log was kept in time order:
    // its rows (written above by the commands) stay, only the table's layout
    // and schema version are those that engine gave it.
    Send("<BAZA_ZAMKNIJ/>");
    if (OnServer())
        Sql("DROP INDEX SZK_LOG_OPERACJI_CZAS;"
            "CREATE INDEX SZK_LOG_OPERACJI_START ON SZK_LOG_OPERACJI (CZAS_START);"
            "CREATE INDEX SZK_LOG_OPERACJI_OPERATOR ON SZK_LOG_OPERACJI (ID_OPERATOR, CZAS_START);"
            "COMMENT ON TABLE SZK_SCHEMAT IS '1'");
    else
        Sql("CREATE TABLE SZK_LOG_BY_ID (ID_LOG INTEGER PRIMARY KEY, ID_SESJI INTEGER NOT NULL DEFAULT 0, "
            "ID_OPERATOR INTEGER NOT NULL DEFAULT 0, TYP_AKCJI TEXT NOT NULL DEFAULT '', AKCJA TEXT NOT NULL "
            "DEFAULT '', CZAS_START TEXT NOT NULL DEFAULT '', CZAS_MS INTEGER NOT NULL DEFAULT 0);"
            "INSERT INTO SZK_LOG_BY_ID (ID_SESJI, ID_OPERATOR, TYP_AKCJI, AKCJA, CZAS_START, CZAS_MS) "
            "SELECT ID_SESJI, ID_OPERATOR, TYP_AKCJI, AKCJA, CZAS_START, CZAS_MS FROM SZK_LOG_OPERACJI "
            "ORDER BY ID_LOG;"
            "DROP TABLE SZK_LOG_OPERACJI; ALTER TABLE SZK_LOG_BY_ID RENAME TO SZK_LOG_OPERACJI;"
            "CREATE INDEX SZK_LOG_OPERACJI_CZAS ON SZK_LOG_OPERACJI (CZAS_START, ID_OPERATOR);"
            "PRAGMA user_version=1");
    ASSERT_EQ(indexes(),
              OnServer() ? "SZK_LOG_OPERACJI_OPERATOR,SZK_LOG_OPERACJI_START" : "SZK_LOG_OPERACJI_CZAS");
    ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + "/>").ok());
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    EXPECT_EQ(indexes(), OnServer() ? "SZK_LOG_OPERACJI_CZAS" : "");
    EXPECT_EQ(writes(Send("<SERWER AKCJA=\"LOG_OPERACJI\"/>")).size(), 1u);
    EXPECT_EQ(writes(Send(review)).size(), 1u);

    // Writes after the old rows (most in the same second) come after them,
    // in the order they ran.
    const std::string jan = Scalar("SELECT ID_OPERATOR FROM OPERATOR WHERE USER_NAME = 'jan'");
    auto rename = [](const std::string& id, const std::string& name)
    {
        const std::string counter = Send("<OPERATOR_DANE ID_OPERATOR=\"" + id + "\"/>").field("ZMIANA_NR");
        Reply r = Send("<OPERATOR_EDYTUJ ID_OPERATOR=\"" + id + "\" IMIE=\"" + name + "\" ZMIANA_NR=\"" +
                       counter + "\"/>");
        EXPECT_TRUE(r.ok()) << r.raw;
    };
    rename(jan, "Janusz");
    const std::string ewa = std::to_string(AddOperator("ewa", "haslo2"));
    rename(ewa, "Ewa");
    const std::vector<std::string> expected{"OPERATOR_EDYTUJ ID_OPERATOR=" + ewa, "OPERATOR_NOWY 0",
                                            "OPERATOR_EDYTUJ ID_OPERATOR=" + jan, "OPERATOR_NOWY 0"};
    EXPECT_EQ(writes(Send(review)), expected);
    EXPECT_EQ(writes(Send("<SERWER AKCJA=\"LOG_OPERACJI\"/>")), expected);

    // The reviews' statements as the engine sends them (a file's with the
    // range of ids first).
    const std::string ids = OnServer() ? "" : "l.ID_LOG >= ? AND l.ID_LOG < ? AND ";
    std::vector<Value> since, ofOne;
    if (!OnServer())
    {
        since = {Value(LogKeyOf("2000-01-01")), Value(std::numeric_limits<std::int64_t>::max())};
        ofOne = {Value(LogKeyOf("2000-01-01")), Value(LogKeyOf("2100-01-01 99") + kLogWritesPerSecond)};
    }
    since.emplace_back(std::string("2000-01-01"));
    for (const char* v : {"admin", "2000-01-01", "2100-01-01 99"})
        ofOne.emplace_back(std::string(v));
    for (const auto& [where, binds] :
         {std::pair{ids + "l.CZAS_START >= ?", since},
          std::pair{ids + "o.USER_NAME = ? AND l.CZAS_START >= ? AND l.CZAS_START < ?", ofOne}})
    {
        const std::string p = plan(where, binds);
        if (OnServer())
        {
            EXPECT_NE(p.find("szk_log_operacji_czas"), std::string::npos) << where << "\n" << p;
            EXPECT_EQ(p.find("Seq Scan on szk_log_operacji"), std::string::npos) << where << "\n" << p;
        }
        else
        {
            EXPECT_NE(p.find("SEARCH l USING INTEGER PRIMARY KEY (rowid>? AND rowid<?)"), std::string::npos)
                << where << "\n"
                << p;
            EXPECT_EQ(p.find("SCAN l"), std::string::npos) << where << "\n" << p;
        }
    }
}

// A file whose log holds a row of a later time (a clock that was set ahead)
// still numbers each new write in the range of its own second, the writes
// of one second in the order they ran.
TEST_F(ServerToolsActivityTest, LogNumbersWritesInTheirSecondPastALaterRow)
{
    if (OnServer())
        GTEST_SKIP() << "the server numbers its log as the rows come";
    const std::string jan = std::to_string(AddOperator("jan", "haslo1"));
    const auto edit = [&](const std::string& name)
    {
        const std::string counter = Send("<OPERATOR_DANE ID_OPERATOR=\"" + jan + "\"/>").field("ZMIANA_NR");
        return "<OPERATOR_EDYTUJ ID_OPERATOR=\"" + jan + "\" IMIE=\"" + name + "\" ZMIANA_NR=\"" + counter +
               "\"/>";
    };
    // Another workstation whose clock shows fourteen hours later than this
    // one's: its log row is numbered in a later second than the writes here.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const long ahead = local.tm_gmtoff + 14 * 3600;
    char zone[32];
    std::snprintf(zone, sizeof zone, "TZ=<AHEAD>%c%ld:%02ld", ahead >= 0 ? '-' : '+', std::labs(ahead) / 3600,
                  std::labs(ahead) % 3600 / 60);
    ASSERT_EQ(OtherWorkstation(edit("Janusz"), {zone}), 0);
    for (const char* name : {"Jan", "Janek", "Janko"})
        ASSERT_TRUE(Send(edit(name)).ok());
    Storage& db = *Engine::instance().storage();
    Query q(db, "SELECT ID_LOG, CZAS_START, TYP_AKCJI FROM SZK_LOG_OPERACJI ORDER BY ID_LOG");
    std::vector<std::string> stamps, kinds;
    while (q.step())
    {
        const std::int64_t key = LogKeyOf(q.text(1));
        EXPECT_GE(q.integer(0), key) << q.text(1);
        EXPECT_LT(q.integer(0), key + kLogWritesPerSecond) << q.text(1);
        stamps.push_back(q.text(1));
        kinds.push_back(q.text(2));
    }
    // In time order: the writes here, then the one from ahead.
    EXPECT_TRUE(std::is_sorted(stamps.begin(), stamps.end()));
    const std::vector<std::string> expected{"OPERATOR_NOWY", "OPERATOR_EDYTUJ", "OPERATOR_EDYTUJ",
                                            "OPERATOR_EDYTUJ", "OPERATOR_EDYTUJ"};
    EXPECT_EQ(kinds, expected);
}

} // namespace
} // namespace szk::engine::test

namespace szk::engine::test
{
namespace
{

class ServerToolsEndProcessTest : public HandlerFixture
{
};

// A second workstation's long query is ended by its process id.
TEST_F(ServerToolsEndProcessTest, EndsAnotherWorkstationsRunningQuery)
{
    if (!OnServer())
        GTEST_SKIP() << "a server database only";
    const std::string database = Scalar("SELECT current_database()");
    const std::string line = std::string("SZKENGINE_SERVER='") + TestEnv("SZK_PG_HOST") +
                             "' SZKENGINE_PORT='" + TestEnv("SZK_PG_PORT") + "' SZKENGINE_SERVER_USER='" +
                             TestEnv("SZK_PG_USER") + "' SZKENGINE_USER=admin SZKENGINE_PASSWORD=tajne " +
                             std::string(SZK_BUILD_DIR) + "/engine/szkengine-cli " + database +
                             " '<SQL><TRESC>select pg_sleep(60) as x</TRESC></SQL>' >/dev/null 2>&1";
    const auto start = std::chrono::steady_clock::now();
    int exitCode = -1;
    std::thread other([&] { exitCode = std::system(line.c_str()); });
    // The other workstation's log-in runs short queries first: wait for an
    // operation running a second or longer, the sleeping query.
    std::vector<std::string> processes;
    for (int i = 0; i < 400 && processes.empty(); ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        Reply active = Send("<SERWER AKCJA=\"OPERACJE_AKTYWNE\"/>");
        const std::vector<std::string> pids = Column(active, "PROCES");
        const std::vector<std::string> running = Column(active, "CZAS_TRWANIA");
        for (std::size_t row = 0; row < pids.size() && row < running.size(); ++row)
            if (!running[row].empty() && running[row] != "00:00:00")
                processes.push_back(pids[row]);
    }
    ASSERT_EQ(processes.size(), 1u);
    Reply ended = Send("<SERWER AKCJA=\"ZAKONCZ_PROCES\" ID=\"" + processes.front() + "\"/>");
    EXPECT_TRUE(ended.ok()) << ended.raw;
    other.join();
    EXPECT_NE(exitCode, 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
}

} // namespace
} // namespace szk::engine::test
