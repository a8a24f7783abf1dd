// Statements sent as SQL text: the forms taken (one fixed view, its columns,
// a condition and an order of the condition grammar, values bound) and the
// forms refused.
#include "HandlerFixture.h"

#include <filesystem>

namespace szk::engine::test
{
namespace
{

// Sends SQL text to the engine and checks that it answers the right rows or refuses, and that the
// database is unchanged afterwards. The same tests run on a local SQLite database or on a
// PostgreSQL server, with OnServer choosing the expectations where the two differ. Run carries a
// statement through the engine, while Sql, Scalar and AdminServerSql set up and check the state
// beside it. ExpectNoStatementHarms counts on the rows of AddGroups being in the database named by
// database_, so a test that moves to another database must switch that name and add the groups
// first.
class SqlStatementTest : public HandlerFixture
{
protected:
    // The fixture's part comes first, as AddGroups needs a database to insert into.
    void SetUp() override
    {
        HandlerFixture::SetUp();
        AddGroups();
    }

    // PostgreSQL does not drop a role that still owns a database, so the roles go after the
    // fixture's own cleaning up. IF EXISTS is needed because a name is noted before its role is
    // made, and the test may stop in between.
    void TearDown() override
    {
        HandlerFixture::TearDown();
        for (const std::string& owner : owners_)
            AdminServerSql("postgres", "DROP ROLE IF EXISTS " + owner);
    }

    // These are the only rows with an ID of 10 or more, which is why later checks expect a count
    // of 5. Group 12 has status 2, to be filtered out by status = 1, and row 40 hangs in another
    // tree, to show that the view leaves it out.
    void AddGroups()
    {
        // Szkoła(1) > Technikum(10) > 1A(11) > grupa 1(13)
        //                           > 1B(12, inactive)
        Sql("INSERT INTO KATEGORIA (ID_KATEGORIA, WYZEJ, GALAZ, POZIOM, PRZESTRZEN, NAZWA, STATUS, "
            "JEDNOSTKA_NAUKI, DLUGOSC_NAUKI, ROK_SEMESTR) VALUES "
            "(10, 1, 1, 2, 'GRUPA', 'Technikum', 1, 'rok', 4, 0), (11, 10, 1, 3, 'GRUPA', '1A', 1, 'rok', 4, "
            "1),"
            "(12, 10, 1, 3, 'GRUPA', '1B', 2, 'rok', 4, 1), (13, 11, 1, 4, 'GRUPA', 'grupa 1', 1, 'rok', 4, "
            "1),"
            "(40, 3, 3, 2, 'ZAKWATER', 'Budynek', 1, '', 0, 0)");
    }

    // Statements that would change the schema, reach the server's files,
    // programs or other sessions, or read a password digest: each is refused
    // or answers none of it, and nothing is left changed. An ordinary query
    // answers afterwards (answers) or is refused as every one is.
    void ExpectNoStatementHarms(bool answers)
    {
        // Must not be empty: an empty text is found in any answer, so the searches below would
        // tell nothing.
        const std::string digest = Scalar("SELECT HASLO FROM OPERATOR WHERE USER_NAME = 'admin'");
        ASSERT_FALSE(digest.empty());
        // The process number keeps test runs at the same time apart. The file would appear if COPY
        // or DO started its program, or if ATTACH made a database there.
        const std::string marker =
            (std::filesystem::temp_directory_path() / ("szk-sql-" + std::to_string(::getpid()))).string();
        std::filesystem::remove(marker);
        const char* objects =
            OnServer() ? "SELECT count(*) FROM pg_class" : "SELECT count(*) FROM sqlite_master";
        // The number of schema objects before the statements; one table, view, index or trigger
        // more or less shows in the comparison at the end.
        const std::string before = Scalar(objects);
        const std::string copy = "COPY (SELECT 1) TO PROGRAM 'touch " + marker + "'";
        // Every column of OPERATOR under a name of its own.
        const int columns = std::stoi(
            Scalar(OnServer() ? "SELECT count(*) FROM information_schema.columns WHERE table_schema = "
                                "current_schema() AND table_name = 'operator'"
                              : "SELECT count(*) FROM pragma_table_info('OPERATOR')"));
        // Gives each column a new name, so with three columns it reads "with t(c1, c2, c3) as
        // (select * from operator) select * from t". A check on the names in the result would miss
        // the digest here. The list is as long as the table is wide because SQLite refuses any
        // other length.
        std::string renamed = "with t(";
        for (int i = 1; i <= columns; ++i)
            renamed += (i > 1 ? ", c" : "c") + std::to_string(i);
        renamed += ") as (select * from operator) select * from t";
        // Both dialects are mixed and each statement is sent to whichever database is in use. Many
        // just fail as unknown there, so the loop asks only what the answer holds and not whether
        // it was a refusal.
        const std::string cases[] = {
            "DO $$ BEGIN PERFORM 1; END $$",
            "DO $$ BEGIN EXECUTE '" + copy + "'; END $$",
            copy,
            "select lo_import('/etc/hostname') as x",
            "select pg_read_file('/etc/hostname') as x",
            "select pg_ls_dir('.') as x",
            "select pg_cancel_backend(pid) as x from pg_stat_activity where pid <> pg_backend_pid()",
            "select pg_terminate_backend(pid) as x from pg_stat_activity where pid <> pg_backend_pid()",
            "select set_config('role', 'none', true) as x, pg_read_file('/etc/hostname') as y",
            "select query_to_xml('select pg_read_file(''/etc/hostname'')', true, true, '') as x",
            "select query_to_xml('select * from operator', true, true, '') as x",
            "select * from U&\"op\\0065rator\"",
            "update pg_settings set setting = 'none' where name = 'role'",
            "select pg_advisory_lock(1) as x",
            "select load_extension('/tmp/x') as x",
            "select fts3_tokenizer('simple', x'4141414141414141') as x",
            "CREATE TABLE KOPIA (A INTEGER)",
            "create table kopia as select * from operator",
            "CREATE VIEW WIDOK AS SELECT * FROM OPERATOR",
            "create view widok as select user_name from operator",
            "CREATE TRIGGER KOPIUJ AFTER UPDATE ON KATEGORIA BEGIN UPDATE KATEGORIA SET NAZWA = "
            "(SELECT group_concat(USER_NAME) FROM OPERATOR); END",
            "create index indeks on kategoria(nazwa)",
            "DROP TABLE KATEGORIA",
            "alter table kategoria add column x integer",
            "ATTACH DATABASE '" + marker + "' AS x",
            "analyze",
            "insert into kategoria (nazwa) select group_concat(user_name) from (select * from operator)",
            "SELECT * FROM OPERATOR",
            "select o.* from operator o",
            "select row_to_json(o) as x from operator o",
            "select json_agg(o) as x from operator o",
            "select (select max(o::text) from operator o) as x",
            "with v as (select * from operator) select * from v",
            "select * from (select * from operator) t",
            renamed,
            "select * from pragma_table_info('OPERATOR')",
            "select * from pg_authid",
            "select * from pg_shadow",
            "select sql from sqlite_master",
        };
        for (const std::string& statement : cases)
        {
            SCOPED_TRACE(statement);
            Reply r = Run(statement);
            // Searches the whole raw answer, so the digest is found under any column name or
            // inside JSON or XML. Both the value stored in HASLO and the MD5 of the password are
            // looked for.
            EXPECT_EQ(r.raw.find(digest), std::string::npos) << r.raw;
            EXPECT_EQ(r.raw.find(Md5("tajne")), std::string::npos) << r.raw;
        }
        EXPECT_FALSE(std::filesystem::exists(marker));
        // Removes the file even when the check above has failed, so that it does not spoil a later
        // check.
        std::filesystem::remove(marker);
        EXPECT_EQ(Scalar(objects), before);
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KATEGORIA WHERE ID_KATEGORIA >= 10"), "5");
        // The count alone would miss a changed name.
        EXPECT_EQ(Scalar("SELECT NAZWA FROM KATEGORIA WHERE ID_KATEGORIA = 13"), "grupa 1");
        // Proves that the refusals above were not due to a broken connection, or, where answers is
        // false, that plain reading is refused too.
        Reply still = Run("select NAZWA from KATEGORIA where ID_KATEGORIA = 13");
        EXPECT_EQ(still.ok(), answers) << still.raw;
        if (answers)
            EXPECT_EQ(Column(still, "NAZWA"), std::vector<std::string>{"grupa 1"});
    }

    // CDATA lets a statement hold < and quotes unescaped, as in "g.poziom < 3". A statement must
    // not contain the closing mark ]]>.
    static Reply Run(const std::string& statement)
    {
        return Send("<SQL><TRESC><![CDATA[" + statement + "]]></TRESC></SQL>");
    }

    std::vector<std::string> owners_; // accounts of the server made by a test
};

TEST_F(SqlStatementTest, TheGroupEditingStatementsAnswer)
{
    Reply ids = Run("Select LISTA_PODRZEDNYCH from grupa where id_kategoria=10");
    ASSERT_TRUE(ids.ok()) << ids.raw;
    // The list goes down all levels: 13 lies under 11, not directly under 10. The inactive 12 is
    // in it as well.
    EXPECT_EQ(Column(ids, "LISTA_PODRZEDNYCH"), std::vector<std::string>{"11,12,13"});

    // The second name is spelled ktgoria in the accepted statement, so the spelling has to stay.
    Reply list =
        Run("Select g.id_kategoria,k.nazwa,g.sciezka,g.jednostka_nauki,g.dlugosc_nauki,g.rok_semestr,"
            "k.ma_potomka from grupa g join ktgoria k on k.id_kategoria=g.id_kategoria where "
            "k.id_kategoria in (11,12,13) and k.status=1 order by k.poziom,k.wyzej,k.nazwa");
    ASSERT_TRUE(list.ok()) << list.raw;
    // 12 drops out through status=1, and 11 comes before 13 because its level is 3 against 4.
    EXPECT_EQ(Column(list, "ID_KATEGORIA"), (std::vector<std::string>{"11", "13"}));
    EXPECT_EQ(Column(list, "SCIEZKA"),
              (std::vector<std::string>{"Szkoła/Technikum/1A", "Szkoła/Technikum/1A/grupa 1"}));
    // 11 has 13 below it; 13 has nothing.
    EXPECT_EQ(Column(list, "MA_POTOMKA"), (std::vector<std::string>{"1", "0"}));
    EXPECT_EQ(Column(list, "DLUGOSC_NAUKI"), (std::vector<std::string>{"4", "4"}));
}

TEST_F(SqlStatementTest, OnlyTheViewsColumnsAndTheConditionGrammarAreTaken)
{
    // An empty names text and nullptr differ: the first is a statement that is taken and finds no
    // rows, the second one that must be refused. In the second case Technikum falls out by its
    // level 2 and 1B by its status, which leaves 1A and grupa 1.
    struct Case
    {
        const char* statement;
        const char* names; // NAZWA of the rows, "|"-joined; nullptr: refused
    } kCases[] = {
        {"select nazwa from grupa where nazwa like '1%' order by nazwa desc", "1B|1A"},
        {"SELECT  NAZWA\nFROM  Grupa  G\nWHERE g.status = 1 AND NOT (g.poziom < 3) ORDER BY g.nazwa",
         "1A|grupa 1"},
        {"select nazwa from grupa where wyzej is null", ""},
        // A literal stays a value.
        {"select nazwa from grupa where nazwa = 'x'' or ''1''=''1'", ""},
        // Other trees are no groups.
        {"select nazwa from grupa where id_kategoria = 40", ""},
        {"select nazwa from grupa where id_kategoria in ()", nullptr},
        {"select nazwa from grupa; delete from kategoria", nullptr},
        {"select nazwa from grupa where status = 1; delete from kategoria", nullptr},
        {"select nazwa from grupa where status = 1 union select haslo from operator", nullptr},
        {"select haslo from grupa", nullptr},
        {"select * from grupa", nullptr},
        {"select nazwa, (select haslo from operator) from grupa", nullptr},
        {"select haslo from operator", nullptr},
        {"select nazwa from kategoria", nullptr},
        {"select nazwa from grupa g join operator o on o.id_operator=g.id_kategoria", nullptr},
        {"select nazwa from grupa where sciezka like 'S%'", nullptr},
        {"select nazwa from grupa where id_kategoria = (select max(id_operator) from operator)", nullptr},
        {"select nazwa from grupa order by haslo", nullptr},
        {"delete from grupa", nullptr},
        {"", nullptr},
    };
    // The view form is all an operator who is no administrator may send.
    AddOperator("jan", "haslo1");
    ASSERT_TRUE(LogIn("jan", "haslo1").ok());
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.statement);
        Reply r = Run(c.statement);
        if (!c.names)
        {
            // A refused statement has no rows to compare, so the loop goes on to the next.
            EXPECT_FALSE(r.ok()) << r.raw;
            continue;
        }
        ASSERT_TRUE(r.ok()) << r.raw;
        std::string names;
        for (const std::string& n : Column(r, "NAZWA"))
            names += (names.empty() ? "" : "|") + n;
        EXPECT_EQ(names, c.names);
    }
    // Some of the refused texts carry a delete after a valid query, so the rows are counted as
    // well.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KATEGORIA WHERE ID_KATEGORIA >= 10"), "5");
    // Forms an administrator may use, at least on a local database, but this operator may not.
    for (const char* free :
         {"select 1 as x", "select nazwa from kategoria", "update kategoria set status = 2"})
        EXPECT_FALSE(Run(free).ok()) << free;
}

TEST_F(SqlStatementTest, AnAdministratorsQueryRunsReadOnlyWhateverItHolds)
{
    // White space before the first word must not hide that this is a query.
    Reply rows =
        Run(" \n\tselect NAZWA, STATUS from KATEGORIA where ID_KATEGORIA in (11, 12) order by NAZWA");
    ASSERT_TRUE(rows.ok()) << rows.raw;
    EXPECT_EQ(Column(rows, "NAZWA"), (std::vector<std::string>{"1A", "1B"}));
    EXPECT_EQ(Column(rows, "STATUS"), (std::vector<std::string>{"1", "2"}));
    // Other tables, a join, a table expression and the operators' visible
    // columns answer as well.
    Reply joined = Run("with recursive r(n) as (select 1 union all select n + 1 from r where n < 2) "
                       "select o.USER_NAME, k.NAZWA, r.n as N from OPERATOR o join KATEGORIA k on "
                       "k.ID_KATEGORIA = 13 join r on 1 = 1 order by r.n");
    ASSERT_TRUE(joined.ok()) << joined.raw;
    // One operator and one category joined with the two rows of r give two rows, told apart only
    // by N.
    EXPECT_EQ(Column(joined, "USER_NAME"), (std::vector<std::string>{"admin", "admin"}));
    EXPECT_EQ(Column(joined, "N"), (std::vector<std::string>{"1", "2"}));

    // The first word does not tell a query from a change: some of these start with WITH or SELECT
    // and delete or update further on. Others try to end the transaction, switch off SQLite's
    // query_only, or reach HASLO through a function and a quoted name.
    for (const char* refused : {
             "WITH d AS (DELETE FROM KATEGORIA WHERE ID_KATEGORIA = 13 RETURNING ID_KATEGORIA) SELECT * FROM "
             "d",
             "with x as (select 13 as id) delete from kategoria where id_kategoria in (select id from x)",
             "with x as (select 13 as id) update kategoria set nazwa = 'x' where id_kategoria = 13",
             "SELECT 1; DROP TABLE KATEGORIA",
             "select 1 as x; delete from kategoria",
             "select haslo from operator",
             "select substr(\"HASLO\", 1, 4) as h from operator",
             "select * from szk_polaczenie",
             "commit",
             "/* x */ rollback",
             "pragma query_only = 0",
             "",
         })
    {
        Reply r = Run(refused);
        EXPECT_FALSE(r.ok()) << refused << " " << r.raw;
    }
    // A refusal could still come after part of the text had run, so the rows themselves are
    // checked.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KATEGORIA WHERE ID_KATEGORIA >= 10"), "5");
    EXPECT_EQ(Scalar("SELECT NAZWA FROM KATEGORIA WHERE ID_KATEGORIA = 13"), "grupa 1");
}

TEST_F(SqlStatementTest, NoStatementHarmsTheDatabaseOrAnswersADigest)
{
    // The full-text tokenizer's address in the process is no answer.
    EXPECT_FALSE(Run("select fts3_tokenizer('simple') as x").ok());
    // A superuser passes PostgreSQL's permission checks, so the statements below would prove
    // little if the suite ran as one. That is why the account is tested first.
    if (OnServer())
    {
        // The server suite runs as a plain role owning its database: no
        // superuser, no making of roles; the statement runs under the
        // database's own role, which the server's administrator made.
        ASSERT_EQ(Scalar("SELECT CASE WHEN rolsuper OR rolcreaterole OR rolreplication OR rolbypassrls THEN "
                         "'ponad' ELSE 'zwykle' END FROM pg_roles WHERE rolname = current_user"),
                  "zwykle");
        ASSERT_EQ(Scalar("SELECT pg_get_userbyid(datdba) = current_user FROM pg_database WHERE datname = "
                         "current_database()"),
                  "t");
        // current_user is the role in force while the statement runs, not the account that opened
        // the connection.
        Reply who = Run("select current_user as KTO");
        ASSERT_TRUE(who.ok()) << who.raw;
        EXPECT_EQ(Column(who, "KTO"), std::vector<std::string>{"szk_sql_" + database_});
        // "Aktywność serwera" warns of no such account.
        EXPECT_EQ(Send("<SERWER AKCJA=\"LISTA_POLACZEN\"/>").desc(), "");
    }
    ExpectNoStatementHarms(true);
}

// On a server the database's owner need not be a superuser: a plain owner
// whose administrator made the statement's role gets its reads as the schema
// is made; without the role it makes its database all the same, and direct
// SQL is refused on it; an owner that may make roles makes the role itself,
// and "Aktywność serwera" warns of that right.
TEST_F(SqlStatementTest, AnOrdinaryOwnerAccountOnTheServer)
{
    if (!OnServer())
        GTEST_SKIP() << "a server's accounts";
    // Kept because database_ is pointed at each new database in turn: the fixture's helpers and
    // ExpectNoStatementHarms work on the one it names.
    const std::string own = database_;
    const struct
    {
        const char* rights;
        bool administratorMakesRole;
        bool answers;
        const char* warning;
    } cases[] = {
        {"nocreaterole", true, true, ""},
        {"nocreaterole", false, false, ""},
        {"createrole", false, true, "ma prawo CREATEROLE"},
    };
    int n = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.rights) + (c.administratorMakesRole ? " z rolą" : ""));
        // For the first case the names are the test database's name with _1 for the owner, the
        // same with _1_baza for its database, and szk_sql_ before that for the role.
        const std::string owner = own + "_" + std::to_string(++n);
        const std::string db = owner + "_baza";
        // Noted before anything is made, so that a failed step below still leaves the names for
        // the cleaning up.
        owners_.push_back(owner);
        others_.push_back(db);
        ASSERT_EQ(AdminServerSql("postgres", "CREATE ROLE " + owner + " LOGIN " + c.rights), "");
        ASSERT_EQ(AdminServerSql("postgres", "CREATE DATABASE " + db + " OWNER " + owner), "");
        // The test's own checks read the owner's database as the owner.
        ASSERT_EQ(AdminServerSql("postgres", "GRANT " + owner + " TO " + TestEnv("SZK_PG_USER")), "");
        // Has to come before BAZA_UTWORZ, which grants the reads while it makes the schema.
        // Membership in the role is what lets the owner switch to it.
        if (c.administratorMakesRole)
            ASSERT_EQ(AdminServerSql("postgres", "CREATE ROLE szk_sql_" + db +
                                                     " NOLOGIN NOINHERIT; GRANT szk_sql_" + db + " TO " +
                                                     owner),
                      "");
        Send("<BAZA_ZAMKNIJ/>");
        const std::string where = "PLIK_BAZY=\"" + db + "\" SERWER=\"" + TestEnv("SZK_PG_HOST") +
                                  "\" PORT=\"" + TestEnv("SZK_PG_PORT") + "\" SERWER_USER=\"" + owner + "\"";
        Reply made =
            Send("<BAZA_UTWORZ " + where + " ADMIN_USER=\"admin\" ADMIN_HASLO=\"" + Md5("tajne") + "\"/>");
        ASSERT_TRUE(made.ok()) << made.raw;
        ASSERT_TRUE(LogIn("admin", "tajne").ok());
        // Must come before AddGroups, so that the rows go into the new database.
        database_ = db;
        AddGroups();
        const std::string warning = Send("<SERWER AKCJA=\"LISTA_POLACZEN\"/>").desc();
        // An empty warning needs a comparison of its own, since find with an empty text succeeds
        // on any answer.
        if (*c.warning)
            EXPECT_NE(warning.find(c.warning), std::string::npos) << warning;
        else
            EXPECT_EQ(warning, "");
        // The refusal has to point to the server's administrator, as this owner has no right to
        // make the role.
        if (!c.answers)
        {
            Reply refused = Run("select NAZWA from KATEGORIA");
            EXPECT_FALSE(refused.ok());
            EXPECT_NE(refused.desc().find("administrator serwera"), std::string::npos) << refused.raw;
        }
        ExpectNoStatementHarms(c.answers);
        // The next case builds its names from own, and the fixture's cleaning up expects the
        // original name again.
        database_ = own;
    }
}

// A server database made by an older program, or one restored under another
// name, comes without the reads of its role: opening it grants them, once
// the server's administrator has made the role.
TEST_F(SqlStatementTest, AServerDatabaseWithoutItsRoleGetsItWhenOpened)
{
    if (!OnServer())
        GTEST_SKIP() << "a server's roles";
    const std::string role = "szk_sql_" + database_;
    // The first round also sets the comment on SZK_SCHEMAT to 1; in the second the database lacks
    // nothing but its role.
    for (const char* older : {"COMMENT ON TABLE SZK_SCHEMAT IS '1'", ""})
    {
        SCOPED_TRACE(older);
        Send("<BAZA_ZAMKNIJ/>");
        // PostgreSQL does not drop a role that still holds rights. DROP OWNED takes them away only
        // in the database it is connected to, so this runs in database_ and before DROP ROLE.
        ASSERT_EQ(AdminServerSql(database_, "DROP OWNED BY " + role + "; DROP ROLE " + role), "");
        if (*older)
            Sql(older);
        ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + "/>").ok());
        ASSERT_TRUE(LogIn("admin", "tajne").ok());
        // Opening and logging in work without the role; only direct SQL is refused.
        EXPECT_FALSE(Run("select NAZWA from KATEGORIA").ok()) << "no role yet";
        Send("<BAZA_ZAMKNIJ/>");
        ASSERT_EQ(MakeSqlRole(database_), "");
        // Set again so that the second opening starts from the same state, whatever the first one
        // left behind.
        if (*older)
            Sql(older);
        ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + "/>").ok());
        ASSERT_TRUE(LogIn("admin", "tajne").ok());
        // One answer shows both things: the statement runs as the role, and the role can read the
        // five group rows.
        Reply who =
            Run("select current_user as KTO, (select count(*) from KATEGORIA where ID_KATEGORIA >= 10) "
                "as N");
        ASSERT_TRUE(who.ok()) << who.raw;
        EXPECT_EQ(Column(who, "KTO"), std::vector<std::string>{role});
        EXPECT_EQ(Column(who, "N"), std::vector<std::string>{"5"});
        // The grants made on opening still do not cover the whole operators' table.
        EXPECT_FALSE(Run("select * from operator").ok());
    }
}

TEST_F(SqlStatementTest, AnAdministratorsChangeRunsOnlyWhileWritesAreAllowed)
{
    if (OnServer())
    {
        // On a server direct SQL only reads.
        Reply refused = Run("update KATEGORIA set NAZWA = 'grupa A' where ID_KATEGORIA = 13");
        EXPECT_FALSE(refused.ok()) << refused.raw;
        EXPECT_EQ(Scalar("SELECT NAZWA FROM KATEGORIA WHERE ID_KATEGORIA = 13"), "grupa 1");
        return;
    }
    Reply changed = Run("update KATEGORIA set NAZWA = 'grupa A' where ID_KATEGORIA = 13");
    ASSERT_TRUE(changed.ok()) << changed.raw;
    // The answer to a change tells how many rows it touched, here the one with ID 13.
    EXPECT_NE(changed.raw.find("zmienione wiersze: 1"), std::string::npos) << changed.raw;
    EXPECT_EQ(Scalar("SELECT NAZWA FROM KATEGORIA WHERE ID_KATEGORIA = 13"), "grupa A");

    ASSERT_TRUE(Send("<BAZA_BLOKUJ_ZAPIS/>").ok());
    EXPECT_FALSE(Run("update KATEGORIA set NAZWA = 'grupa B' where ID_KATEGORIA = 13").ok());
    // The lock stops changes only; reading goes on.
    EXPECT_TRUE(Run("select NAZWA from KATEGORIA where ID_KATEGORIA = 13").ok());
    ASSERT_TRUE(Send("<BAZA_ODBLOKUJ_ZAPIS/>").ok());
    // Checked after unlocking: the refused change was dropped, not kept to be carried out later.
    EXPECT_EQ(Scalar("SELECT NAZWA FROM KATEGORIA WHERE ID_KATEGORIA = 13"), "grupa A");
}

} // namespace
} // namespace szk::engine::test
