// The grammar of condition and order texts sent by the client.
#include "core/EngineCore.h"

#include <gtest/gtest.h>

namespace szk::engine
{

namespace
{

ColumnSet Columns()
{
    ColumnSet c;
    // The third argument marks a column for the collation suffix in ParseOrder: GRUPA comes out
    // with COLLATE PL in the order test, ID_KLIENT without it.
    c.add("GRUPA", {}, true);
    c.add("OPCJE");
    c.add("WARTOSC_INT");
    c.add("ID_KLIENT");
    c.add("NAZWISKO", {}, true);
    // The second argument replaces the name together with its prefix: STATUS and x.STATUS both
    // become k.STATUS, although X is not a qualifier added below.
    c.add("STATUS", "k.STATUS");
    // Columns without such a replacement take just these prefixes, in either case: p.ID_KLIENT
    // becomes P.ID_KLIENT, while Q.GRUPA is refused.
    for (const char* q : {"P", "A", "W"})
        c.addQualifier(q);
    return c;
}

} // namespace

TEST(ConditionTest, AcceptedTexts)
{
    struct Case
    {
        const char* text;
        const char* sql;
        // Equals the number of question marks in sql: IN (1, 2,3) gives three, while IS NULL or a
        // comparison of two columns gives none.
        std::size_t binds;
    };
    const Case cases[] = {
        {"OPCJE=0", "OPCJE = ?", 1},
        {"opcje <> 1", "OPCJE <> ?", 1},
        {"OPCJE=0 and WARTOSC_INT=1", "OPCJE = ? AND WARTOSC_INT = ?", 2},
        {"(GRUPA <> 'OPCJE' and GRUPA <> 'FORMA_REKLAM')", "(GRUPA <> ? AND GRUPA <> ?)", 2},
        {"p.ID_KLIENT=15", "P.ID_KLIENT = ?", 1},
        {"STATUS != -1", "k.STATUS <> ?", 1},
        {"x.STATUS = 1", "k.STATUS = ?", 1},
        {"NOT (OPCJE >= 2 OR OPCJE <= -3.5)", "NOT (OPCJE >= ? OR OPCJE <= ?)", 2},
        {"upper(NAZWISKO) LIKE 'KOW%'", "UPPER(NAZWISKO) LIKE ?", 1},
        {"NAZWISKO NOT LIKE '%''%'", "NAZWISKO NOT LIKE ?", 1},
        {"ID_KLIENT IN (1, 2,3)", "ID_KLIENT IN (?, ?, ?)", 3},
        {"ID_KLIENT NOT IN ('a')", "ID_KLIENT NOT IN (?)", 1},
        {"GRUPA IS NULL or GRUPA is not null", "GRUPA IS NULL OR GRUPA IS NOT NULL", 0},
        {"OPCJE = WARTOSC_INT", "OPCJE = WARTOSC_INT", 0},
    };
    for (const Case& c : cases)
    {
        SqlFragment f = ParseCondition(c.text, Columns());
        EXPECT_EQ(f.sql, c.sql) << c.text;
        EXPECT_EQ(f.binds.size(), c.binds) << c.text;
    }
    SqlFragment q = ParseCondition("NAZWISKO = 'O''Brien' AND OPCJE = 007", Columns());
    // Ends the test on a wrong count, before the indexing below could run past the end.
    ASSERT_EQ(q.binds.size(), 2u);
    EXPECT_EQ(std::get<std::string>(q.binds[0]), "O'Brien");
    // A number is bound as the text it was written in, so its leading zeros survive.
    EXPECT_EQ(std::get<std::string>(q.binds[1]), "007");
}

TEST(ConditionTest, RefusedTexts)
{
    // A placeholder in the client's text is refused like a subquery or comment: passed through, it
    // would leave the SQL with more parameters than binds.
    const char* cases[] = {
        "",
        "OPCJE",
        "OPCJE =",
        "OPCJE = 1;",
        "OPCJE = 1 -- x",
        "OPCJE = 1 /* x */",
        "HASLO = 'a'",
        "OPCJE = (SELECT 1)",
        "OPCJE IN (SELECT OPCJE FROM PARAMETR)",
        "OPCJE IN ()",
        "OPCJE = \"a\"",
        "OPCJE = 'abc",
        "OPCJE = 1 UNION SELECT 1",
        "OPCJE = 1)",
        "(OPCJE = 1",
        "OPCJE = 1 OR",
        "length(GRUPA) = 1",
        "OPCJE = 1 || 2",
        "GRUPA COLLATE NOCASE = 'a'",
        "OPCJE = 1e5",
        "OPCJE = ?",
        "OPCJE = :x",
        "a.b.OPCJE = 1",
        "OPCJE IS 1",
        "and = 1",
    };
    for (const char* text : cases)
        EXPECT_THROW(ParseCondition(text, Columns()), EngineError) << text;
}

TEST(ConditionTest, OrderTexts)
{
    EXPECT_EQ(ParseOrder("GRUPA,ID_KLIENT", Columns(), " COLLATE PL"), "GRUPA COLLATE PL, ID_KLIENT");
    // The collation has to stand between the column and its direction; A.OPCJE gets none because
    // OPCJE was added without the flag.
    EXPECT_EQ(ParseOrder("nazwisko desc, a.OPCJE ASC", Columns(), " COLLATE PL"),
              "NAZWISKO COLLATE PL DESC, A.OPCJE ASC");
    EXPECT_EQ(ParseOrder("upper(w.NAZWISKO)", Columns(), " COLLATE PL"), "UPPER(W.NAZWISKO) COLLATE PL");
    // A bare 1 would mean a result column's position in SQL, and brackets are taken around the
    // argument of upper but not around a plain column.
    for (const char* bad :
         {"", "1", "GRUPA;", "GRUPA DESC DESC", "HASLO", "random()", "GRUPA,", "(GRUPA)", "Q.GRUPA"})
        EXPECT_THROW(ParseOrder(bad, Columns(), " COLLATE PL"), EngineError) << bad;
}

} // namespace szk::engine
