// Statements sent as SQL text: the forms taken (one fixed view, its columns,
// a condition and an order of the condition grammar, values bound) and the
// forms refused.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

class SqlStatementTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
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

    static Reply Run(const std::string& statement)
    {
        return Send("<SQL><TRESC><![CDATA[" + statement + "]]></TRESC></SQL>");
    }
};

TEST_F(SqlStatementTest, TheGroupEditingStatementsAnswer)
{
    Reply ids = Run("Select LISTA_PODRZEDNYCH from grupa where id_kategoria=10");
    ASSERT_TRUE(ids.ok()) << ids.raw;
    EXPECT_EQ(Column(ids, "LISTA_PODRZEDNYCH"), std::vector<std::string>{"11,12,13"});

    Reply list =
        Run("Select g.id_kategoria,k.nazwa,g.sciezka,g.jednostka_nauki,g.dlugosc_nauki,g.rok_semestr,"
            "k.ma_potomka from grupa g join ktgoria k on k.id_kategoria=g.id_kategoria where "
            "k.id_kategoria in (11,12,13) and k.status=1 order by k.poziom,k.wyzej,k.nazwa");
    ASSERT_TRUE(list.ok()) << list.raw;
    EXPECT_EQ(Column(list, "ID_KATEGORIA"), (std::vector<std::string>{"11", "13"}));
    EXPECT_EQ(Column(list, "SCIEZKA"),
              (std::vector<std::string>{"Szkoła/Technikum/1A", "Szkoła/Technikum/1A/grupa 1"}));
    EXPECT_EQ(Column(list, "MA_POTOMKA"), (std::vector<std::string>{"1", "0"}));
    EXPECT_EQ(Column(list, "DLUGOSC_NAUKI"), (std::vector<std::string>{"4", "4"}));
}

TEST_F(SqlStatementTest, OnlyTheViewsColumnsAndTheConditionGrammarAreTaken)
{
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
            EXPECT_FALSE(r.ok()) << r.raw;
            continue;
        }
        ASSERT_TRUE(r.ok()) << r.raw;
        std::string names;
        for (const std::string& n : Column(r, "NAZWA"))
            names += (names.empty() ? "" : "|") + n;
        EXPECT_EQ(names, c.names);
    }
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KATEGORIA WHERE ID_KATEGORIA >= 10"), "5");
    for (const char* free :
         {"select 1 as x", "select nazwa from kategoria", "update kategoria set status = 2"})
        EXPECT_FALSE(Run(free).ok()) << free;
}

TEST_F(SqlStatementTest, AnAdministratorsQueryRunsReadOnlyWhateverItHolds)
{
    Reply rows =
        Run(" \n\tselect NAZWA, STATUS from KATEGORIA where ID_KATEGORIA in (11, 12) order by NAZWA");
    ASSERT_TRUE(rows.ok()) << rows.raw;
    EXPECT_EQ(Column(rows, "NAZWA"), (std::vector<std::string>{"1A", "1B"}));
    EXPECT_EQ(Column(rows, "STATUS"), (std::vector<std::string>{"1", "2"}));

    // Digests and the engine's own tables are never answered.
    Reply operators = Run("select * from operator");
    ASSERT_TRUE(operators.ok()) << operators.raw;
    EXPECT_FALSE(Column(operators, "USER_NAME").empty());
    EXPECT_TRUE(Column(operators, "HASLO").empty());
    if (!OnServer())
    {
        // Renamed by a table expression, a digest still reads as nothing.
        std::string names;
        const std::size_t count = operators.data().child("DESC").select_nodes("td").size() + 1;
        for (std::size_t i = 1; i <= count; ++i)
            names += (i > 1 ? ", c" : "c") + std::to_string(i);
        Reply renamed = Run("with t(" + names + ") as (select * from operator) select * from t");
        ASSERT_TRUE(renamed.ok()) << renamed.raw;
        const std::string digest = Scalar("SELECT HASLO FROM OPERATOR WHERE USER_NAME = 'admin'");
        ASSERT_FALSE(digest.empty());
        EXPECT_EQ(renamed.raw.find(digest), std::string::npos);
    }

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
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KATEGORIA WHERE ID_KATEGORIA >= 10"), "5");
    EXPECT_EQ(Scalar("SELECT NAZWA FROM KATEGORIA WHERE ID_KATEGORIA = 13"), "grupa 1");
}

TEST_F(SqlStatementTest, AnAdministratorsChangeRunsOnlyWhileWritesAreAllowed)
{
    Reply changed = Run("update KATEGORIA set NAZWA = 'grupa A' where ID_KATEGORIA = 13");
    ASSERT_TRUE(changed.ok()) << changed.raw;
    EXPECT_NE(changed.raw.find("zmienione wiersze: 1"), std::string::npos) << changed.raw;
    EXPECT_EQ(Scalar("SELECT NAZWA FROM KATEGORIA WHERE ID_KATEGORIA = 13"), "grupa A");

    ASSERT_TRUE(Send("<BAZA_BLOKUJ_ZAPIS/>").ok());
    EXPECT_FALSE(Run("update KATEGORIA set NAZWA = 'grupa B' where ID_KATEGORIA = 13").ok());
    EXPECT_TRUE(Run("select NAZWA from KATEGORIA where ID_KATEGORIA = 13").ok());
    ASSERT_TRUE(Send("<BAZA_ODBLOKUJ_ZAPIS/>").ok());
    EXPECT_EQ(Scalar("SELECT NAZWA FROM KATEGORIA WHERE ID_KATEGORIA = 13"), "grupa A");
}

} // namespace
} // namespace szk::engine::test
