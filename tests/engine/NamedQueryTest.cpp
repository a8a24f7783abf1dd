// Named queries: command form -> parameterised SQL -> answer shape.
#include "EngineFixture.h"

namespace szk::engine::test
{

namespace
{

// A null second field answers a request without TYP_AKCJI. $WARUNEK and $KOLEJNOSC are replaced by
// the filter and order from the request, so each list query has a WHERE for the filter to join, if
// need be the neutral 1 = 1. The first row also names a table and its key, and the second does
// not, which changes the columns a filter may use.
const NamedQuery kQueries[] = {
    {"TEST_PROBA_LISTA", nullptr, Shape::Table,
     "SELECT ID_PROBA AS ID, NAZWISKO, WIEK FROM PROBA WHERE (:STATUS IS NULL OR STATUS = :STATUS) $WARUNEK "
     "$KOLEJNOSC",
     kRead | AnyOperator(), nullptr, "PROBA", "ID_PROBA"},
    {"TEST_PROBA_LISTA", "WYNIK", Shape::Table,
     "SELECT * FROM (SELECT NAZWISKO AS OSOBA, WIEK FROM PROBA) AS p WHERE 1 = 1 $WARUNEK $KOLEJNOSC",
     kRead | AnyOperator(), nullptr},
    {"TEST_PROBA", "DANE", Shape::Record, "SELECT NAZWISKO, IMIE FROM PROBA WHERE ID_PROBA = :ID_PROBA",
     kRead | AnyOperator(), "PROBA"},
    {"TEST_PROBA", "ILE", Shape::Id, "SELECT count(*) FROM PROBA WHERE NAZWISKO LIKE :WZOR",
     kRead | AnyOperator(), nullptr},
    {"TEST_PROBA", "STRONA", Shape::Html, "SELECT NAZWISKO FROM PROBA ORDER BY NAZWISKO COLLATE PL",
     kRead | AnyOperator(), "Lista próbna"},
    {"TEST_PROBA", "TEKST", Shape::Text, "SELECT group_concat(NAZWISKO, ';') FROM PROBA",
     kRead | AnyOperator(), nullptr},
    {"TEST_PROBA", "POSTARZ", Shape::Status,
     "UPDATE PROBA SET WIEK = WIEK + 1 WHERE ID_PROBA = :ID_PROBA; "
     "UPDATE PROBA SET UWAGI = 'zmienił ' || :_OPERATOR WHERE ID_PROBA = :ID_PROBA",
     kWrite | RightOf(1), nullptr},
};
// Registers the queries during static initialisation, before the tests run. It has to stay below
// the table, since objects in one source file are initialised in order of definition.
const Registrar kRegistrar(kQueries);

// A row loader reading its columns by name: POLE names the column it asks for.
Answer ReadByName(Context& ctx, const Request& req)
{
    // NAZWISKO is selected under the alias OSOBA, so the result has no column called NAZWISKO,
    // which the failure test uses.
    Query q(ctx, "SELECT WIEK, NAZWISKO AS OSOBA FROM PROBA WHERE ID_PROBA = 1");
    if (!q.step())
        throw EngineError("Brak wiersza");
    // The column name comes from the request, so a test can ask for one that is missing and see
    // the error in the reply.
    return Answer::Record({{"WARTOSC", q.text(req.attr("POLE"))}, {"OSOBA", q.text("OSOBA")}}, "WIERSZ");
}

const Handler kHandlers[] = {{"TEST_KOLUMNA", nullptr, &ReadByName, kRead | AnyOperator()}};
const Registrar kHandlerRegistrar(kHandlers);

} // namespace

// Starts each test with three rows, numbered 1 to 3, aged 20, 30 and 40. The names go in against
// Polish alphabetical order, so a sorted result cannot be mistaken for insertion order.
class NamedQueryTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the Send calls below need the engine it
        // prepares.
        EngineFixture::SetUp();
        Send("<PROBA_NOWY NAZWISKO=\"Żak\" IMIE=\"Ala\" WIEK=\"20\"/>");
        Send("<PROBA_NOWY NAZWISKO=\"Zając\" WIEK=\"30\" STATUS=\"2\"/>");
        Send("<PROBA_NOWY NAZWISKO=\"Ćwik\" WIEK=\"40\"/>");
    }
};

TEST_F(NamedQueryTest, ShapesAndParameters)
{
    // Without STATUS the parameter is null and the first half of the condition lets all three rows
    // through. With 1 the second row, stored with status 2, drops out.
    EXPECT_EQ(Send("<TEST_PROBA_LISTA/>").rows(), 3);
    EXPECT_EQ(Send("<TEST_PROBA_LISTA STATUS=\"1\"/>").rows(), 2);
    // The filter leaves ages 30 and 40, and sorting by name puts the later row first. The
    // comparison sign is escaped because the condition travels in an XML attribute.
    Reply ordered = Send("<TEST_PROBA_LISTA KOLEJNOSC=\"NAZWISKO\" WARUNEK_SQL=\"WIEK &gt;= 30\"/>");
    ASSERT_TRUE(ordered.ok()) << ordered.raw;
    pugi::xml_node first = ordered.data().child("TABLE").first_child();
    // The first cell is the ID, so the name is in its next sibling.
    EXPECT_STREQ(first.first_child().next_sibling().child_value(), "Ćwik");
    EXPECT_STREQ(first.next_sibling().first_child().next_sibling().child_value(), "Zając");
    // Without a table the result's own columns may be named.
    EXPECT_EQ(Send("<TEST_PROBA_LISTA TYP_AKCJI=\"WYNIK\" WARUNEK_SQL=\"OSOBA LIKE 'Z%'\"/>").rows(), 1);
    // STATUS exists in PROBA but not among the columns of this result, so the filter is refused
    // before it can reach the database.
    EXPECT_EQ(Send("<TEST_PROBA_LISTA TYP_AKCJI=\"WYNIK\" WARUNEK_SQL=\"STATUS = 1\"/>").desc(),
              "Niedozwolony warunek: nieznana kolumna STATUS");

    Reply rec = Send("<TEST_PROBA TYP_AKCJI=\"DANE\" ID_PROBA=\"1\"/>");
    EXPECT_EQ(rec.field("NAZWISKO"), "Żak");
    EXPECT_EQ(Send("<TEST_PROBA TYP_AKCJI=\"DANE\" ID_PROBA=\"9\"/>").desc(), "Nie znaleziono danych");
    EXPECT_EQ(Send("<TEST_PROBA TYP_AKCJI=\"ILE\" WZOR=\"Z%\"/>").id(), 1);
    // The text is bound as a value, so its quote and OR are just characters of a pattern that
    // matches no name: 0, not 3.
    EXPECT_EQ(Send("<TEST_PROBA TYP_AKCJI=\"ILE\" WZOR=\"' OR 1=1 --\"/>").id(), 0);
    Reply page = Send("<TEST_PROBA TYP_AKCJI=\"STRONA\"/>");
    EXPECT_NE(page.raw.find("<title>Lista próbna</title>"), std::string::npos);
    // Comparing by bytes would put Ć after Z, so this order shows that the PL collation is
    // applied.
    EXPECT_LT(page.raw.find("Ćwik"), page.raw.find("Zając"));
    EXPECT_LT(page.raw.find("Zając"), page.raw.find("Żak"));
    EXPECT_NE(Send("<TEST_PROBA TYP_AKCJI=\"TEKST\"/>").raw.find("<![CDATA[Żak;Zając;Ćwik]]>"),
              std::string::npos);

    ASSERT_TRUE(Send("<TEST_PROBA TYP_AKCJI=\"POSTARZ\" ID_PROBA=\"3\"/>").ok());
    // Age 40 became 41 in the first statement and the note was written by the second, so both ran
    // with the same ID_PROBA. The request sent no operator, so the 1 was supplied by the engine.
    EXPECT_EQ(Scalar("SELECT WIEK || ',' || UWAGI FROM PROBA WHERE ID_PROBA = 3"), "41,zmienił 1");
    Send("<BAZA_BLOKUJ_ZAPIS/>");
    // The same request succeeded a moment ago, so the refusal comes from the write block and not
    // from rights or parameters.
    EXPECT_EQ(Send("<TEST_PROBA TYP_AKCJI=\"POSTARZ\" ID_PROBA=\"3\"/>").desc(), kMsgWriteBlocked);
}

TEST_F(NamedQueryTest, RowLoadersReadColumnsByNameOrFail)
{
    // The loader reads row 1, hence age 20 and the first name stored by SetUp.
    Reply row = Send("<TEST_KOLUMNA POLE=\"WIEK\"/>");
    ASSERT_TRUE(row.ok()) << row.raw;
    EXPECT_EQ(row.field("WARTOSC"), "20");
    EXPECT_EQ(row.field("OSOBA"), "Żak");
    // A column the result does not carry (or carries only under its alias)
    // is an error, never another column's value.
    EXPECT_EQ(Send("<TEST_KOLUMNA POLE=\"NAZWISKO\"/>").desc(), "Brak kolumny NAZWISKO w wyniku zapytania");
    EXPECT_EQ(Send("<TEST_KOLUMNA POLE=\"\"/>").desc(), "Brak kolumny  w wyniku zapytania");
}

} // namespace szk::engine::test
