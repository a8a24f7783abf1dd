// A family answered by the naming convention alone.
#include "EngineFixture.h"

namespace szk::engine::test
{

// The tests share the PROBA table, and Names turns a list reply into plain surnames to compare.
class GenericLayerTest : public EngineFixture
{
protected:
    // Finds the position of NAZWISKO among the DESC cells, then takes the cell at that position
    // from each row. The rows keep the reply's order, so callers can check sorting as well as
    // filtering. Without a NAZWISKO column the position stays 0 and the first cell is taken.
    std::vector<std::string> Names(const Reply& r)
    {
        std::vector<std::string> out;
        int col = 0, i = 0;
        for (pugi::xml_node td : r.data().child("DESC").children("td"))
        {
            if (std::string(td.child_value()) == "NAZWISKO")
                col = i;
            ++i;
        }
        for (pugi::xml_node tr : r.data().child("TABLE").children("tr"))
        {
            // The cells are reached by counting siblings, which works because they stand in the
            // same order as the DESC entries.
            pugi::xml_node td = tr.first_child();
            for (int k = 0; k < col; ++k)
                td = td.next_sibling();
            out.push_back(td.child_value());
        }
        return out;
    }
};

// A value is taken from the attribute, else from the first POLE child naming
// the column, else from the first child element of its name.
TEST_F(GenericLayerTest, SentValueComesFromAttributeThenPoleThenElement)
{
    // The kind of source decides, not its place in the text: in the second case the POLE comes
    // after the element, in small letters, and still gives "B". In the third the first POLE wins
    // with its text "B1" although the second has a WARTOSC.
    const std::pair<const char*, const char*> cases[] = {
        {"<PROBA_NOWY NAZWISKO=\"A\"><POLE NAZWA=\"NAZWISKO\" "
         "WARTOSC=\"B\"/><NAZWISKO>C</NAZWISKO></PROBA_NOWY>",
         "A"},
        {"<PROBA_NOWY><NAZWISKO>C</NAZWISKO><POLE NAZWA=\"nazwisko\" WARTOSC=\"B\"/></PROBA_NOWY>", "B"},
        {"<PROBA_NOWY><POLE NAZWA=\"NAZWISKO\">B1</POLE><POLE NAZWA=\"NAZWISKO\" "
         "WARTOSC=\"B2\"/></PROBA_NOWY>",
         "B1"},
        {"<PROBA_NOWY><NAZWISKO WARTOSC=\"C1\"/><NAZWISKO>C2</NAZWISKO></PROBA_NOWY>", "C1"},
        {"<PROBA_NOWY NIE_MA=\"x\" NAZWISKO=\"D\" IMIE=\"Ewa\"/>", "D"},
    };
    for (const auto& [command, surname] : cases)
    {
        Reply r = Send(command);
        ASSERT_TRUE(r.ok()) << command;
        EXPECT_EQ(Scalar("SELECT NAZWISKO FROM PROBA WHERE ID_PROBA = " + std::to_string(r.id())), surname)
            << command;
    }
    // The unknown NIE_MA in the last case must not disturb the known columns sent after it.
    EXPECT_EQ(Scalar("SELECT IMIE FROM PROBA WHERE NAZWISKO = 'D'"), "Ewa");
}

// Writes sent again with the same attributes, in another order, with fewer
// or more of them, each store their own values.
TEST_F(GenericLayerTest, WritesOfEveryShapeStoreTheirOwnValues)
{
    // The order of the cases matters, as each could pick up something from the one before. "D"
    // sends no IMIE right after "Ewa" was stored, so a value left over would give "D,Ewa,"; "G"
    // returns to the first shape after two writes with WIEK.
    const std::pair<const char*, const char*> cases[] = {
        {"<PROBA_NOWY NAZWISKO=\"A\" IMIE=\"Ala\"/>", "A,Ala,"},
        {"<PROBA_NOWY NAZWISKO=\"B\" IMIE=\"Ola\"/>", "B,Ola,"},
        {"<PROBA_NOWY IMIE=\"Ewa\" NAZWISKO=\"C\"/>", "C,Ewa,"},
        {"<PROBA_NOWY NAZWISKO=\"D\"/>", "D,,"},
        {"<PROBA_NOWY NAZWISKO=\"E\" IMIE=\"Iza\" WIEK=\"7\"/>", "E,Iza,7"},
        {"<PROBA_NOWY NAZWISKO=\"F\" IMIE=\"Ula\"><WIEK>8</WIEK></PROBA_NOWY>", "F,Ula,8"},
        {"<PROBA_NOWY NAZWISKO=\"G\" IMIE=\"Zoe\"/>", "G,Zoe,"},
    };
    for (const auto& [command, stored] : cases)
    {
        Reply r = Send(command);
        ASSERT_TRUE(r.ok()) << command << r.raw;
        // Joining a NULL with || gives NULL for the whole text, so each column is coalesced; WIEK
        // is a number and is cast before it can share an expression with ''.
        EXPECT_EQ(Scalar("SELECT coalesce(NAZWISKO, '') || ',' || coalesce(IMIE, '') || ',' || "
                         "coalesce(CAST(WIEK AS TEXT), '') FROM PROBA WHERE ID_PROBA = " +
                         std::to_string(r.id())),
                  stored)
            << command;
    }
}

// A write after the table's columns changed places goes by the new ones:
// the columns read before are not taken for them.
TEST_F(GenericLayerTest, WriteAfterTheColumnsChangedGoesByTheNewOnes)
{
    ASSERT_TRUE(Send("<PROBA_NOWY NAZWISKO=\"Przed\" IMIE=\"Ala\"/>").ok());
    // The columns change while the engine has the database closed, so it has to learn of them on
    // the next opening.
    Send("<BAZA_ZAMKNIJ/>");
    // Two columns cannot bear one name at the same time, hence the third name in between.
    // Afterwards the two names have changed places, and a write going by the old positions would
    // store "Ola,Po".
    Sql("ALTER TABLE PROBA RENAME COLUMN NAZWISKO TO ZAMIANA; ALTER TABLE PROBA RENAME COLUMN IMIE TO "
        "NAZWISKO; ALTER TABLE PROBA RENAME COLUMN ZAMIANA TO IMIE");
    ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + "/>").ok());
    Login();
    Reply r = Send("<PROBA_NOWY NAZWISKO=\"Po\" IMIE=\"Ola\"/>");
    ASSERT_TRUE(r.ok()) << r.raw;
    EXPECT_EQ(Scalar("SELECT NAZWISKO || ',' || IMIE FROM PROBA WHERE ID_PROBA = " + std::to_string(r.id())),
              "Po,Ola");
    // The edit sends IMIE alone: "Ola" becomes "Ewa" and "Po" must stay.
    ASSERT_TRUE(Send("<PROBA_EDYTUJ ID_PROBA=\"" + std::to_string(r.id()) + "\" IMIE=\"Ewa\"/>").ok());
    EXPECT_EQ(Scalar("SELECT NAZWISKO || ',' || IMIE FROM PROBA WHERE ID_PROBA = " + std::to_string(r.id())),
              "Po,Ewa");
}

// The steps build on one another: the six inserts get the ids 1 to 6 in this order, and later
// lines rely on 2 being Łukasik, 3 Lis and 6 cisza.
TEST_F(GenericLayerTest, RoundTrip)
{
    for (const char* n : {"Nowak", "Łukasik", "Lis", "Ćwik", "Nowakowski", "cisza"})
        ASSERT_TRUE(Send(std::string("<PROBA_NOWY NAZWISKO=\"") + n + "\" WIEK=\"30\"/>").ok());

    Reply one = Send("<PROBA TYP_AKCJI=\"DANE\" ID_PROBA=\"2\"/>");
    EXPECT_EQ(one.field("NAZWISKO"), "Łukasik");

    // Filters by attribute (exact, or a prefix with a trailing "*").
    EXPECT_EQ(Names(Send("<PROBA_LISTA NAZWISKO=\"Nowak\"/>")), (std::vector<std::string>{"Nowak"}));
    // The prefix fits Nowak and Nowakowski; descending order puts the longer one first.
    EXPECT_EQ(Names(Send("<PROBA_LISTA NAZWISKO=\"Now*\" KOLEJNOSC=\"NAZWISKO DESC\"/>")),
              (std::vector<std::string>{"Nowakowski", "Nowak"}));
    // Polish order, without regard to case.
    EXPECT_EQ(Names(Send("<PROBA_LISTA KOLEJNOSC=\"NAZWISKO\"/>")),
              (std::vector<std::string>{"cisza", "Ćwik", "Lis", "Łukasik", "Nowak", "Nowakowski"}));
    // "L%" finds Lis but not Łukasik, since Ł is a letter of its own; the id 6 adds cisza.
    EXPECT_EQ(Names(Send("<PROBA_LISTA WARUNEK_SQL=\"NAZWISKO LIKE 'L%' OR ID_PROBA IN (6)\" "
                         "KOLEJNOSC=\"ID_PROBA\"/>")),
              (std::vector<std::string>{"Lis", "cisza"}));

    // One edit brings values by attribute, POLE and element together. A CDATA section cannot
    // contain its own end mark, so the text sends "<-CEND->" and the record must give back "]]>".
    ASSERT_TRUE(Send("<PROBA_EDYTUJ ID_PROBA=\"3\" IMIE=\"Jan\"><POLE NAZWA=\"WIEK\" WARTOSC=\"41\"/>"
                     "<UWAGI><![CDATA[a <-CEND-> b]]></UWAGI></PROBA_EDYTUJ>")
                    .ok());
    Reply lis = Send("<PROBA_DANE ID_PROBA=\"3\"/>");
    EXPECT_EQ(lis.field("IMIE"), "Jan");
    EXPECT_EQ(lis.field("WIEK"), "41");
    EXPECT_EQ(lis.field("NAZWISKO"), "Lis");
    EXPECT_EQ(lis.field("UWAGI"), "a ]]> b");

    EXPECT_EQ(Send("<PROBA_ID NAZWISKO=\"Lis\"/>").id(), 3);
    // A search that finds nothing gives the id 0, which no record here has.
    EXPECT_EQ(Send("<PROBA TYP_AKCJI=\"ID\" NAZWISKO=\"Brak\"/>").id(), 0);

    // _USUN marks the record deleted where the table has STATUS; _SKASUJ purges.
    ASSERT_TRUE(Send("<PROBA_USUN ID_PROBA=\"3\"/>").ok());
    // The deleted record is still in the table with STATUS 2, so the list of STATUS 1 shows five
    // of the six.
    EXPECT_EQ(Scalar("SELECT STATUS FROM PROBA WHERE ID_PROBA=3"), "2");
    EXPECT_EQ(Send("<PROBA_LISTA STATUS=\"1\"/>").rows(), 5);
    ASSERT_TRUE(Send("<PROBA_SKASUJ ID_PROBA=\"3\"/>").ok());
    EXPECT_EQ(Scalar("SELECT count(*) FROM PROBA"), "5");

    // Once purged, the record can be neither read nor edited: both answer with an error, not with
    // an empty success.
    Reply gone = Send("<PROBA_DANE ID_PROBA=\"3\"/>");
    EXPECT_EQ(gone.status(), "ERR");
    EXPECT_EQ(Send("<PROBA_EDYTUJ ID_PROBA=\"3\" IMIE=\"X\"/>").status(), "ERR");
    // A delete without any key or filter is refused, never "everything".
    EXPECT_EQ(Send("<PROBA_SKASUJ/>").status(), "ERR");
    EXPECT_EQ(Scalar("SELECT count(*) FROM PROBA"), "5");
}

// The reply carries the id of the last child, 2. In the second batch "C" is inserted before the
// edit of the missing record 77 fails, so a count still at 2 shows that the insert was undone.
TEST_F(GenericLayerTest, FamilyZapisRunsChildrenAsOneWrite)
{
    Reply r =
        Send("<PROBA TYP_AKCJI=\"ZAPIS\"><PROBA_NOWY NAZWISKO=\"A\"/><PROBA_NOWY NAZWISKO=\"B\"/></PROBA>");
    ASSERT_TRUE(r.ok()) << r.raw;
    EXPECT_EQ(r.id(), 2);
    Reply bad = Send("<PROBA TYP_AKCJI=\"ZAPIS\"><PROBA_NOWY NAZWISKO=\"C\"/><PROBA_EDYTUJ ID_PROBA=\"77\" "
                     "NAZWISKO=\"D\"/></PROBA>");
    EXPECT_EQ(bad.status(), "ERR");
    EXPECT_EQ(Scalar("SELECT count(*) FROM PROBA"), "2");
}

TEST_F(GenericLayerTest, UnknownColumnsAreIgnoredAndNeverReachSql)
{
    Reply r = Send("<PROBA_NOWY NAZWISKO=\"A\" \"X\"=\"1\"/>");
    EXPECT_EQ(r.status(), "ERR"); // not even XML
    r = Send("<PROBA_NOWY NAZWISKO=\"A\" BEZ_KONTROLI=\"1\"/>");
    ASSERT_TRUE(r.ok()) << r.raw;
    // The unknown name is dropped from the filter as well, so the one stored row is listed.
    EXPECT_EQ(Send("<PROBA_LISTA BEZ_KONTROLI=\"1\"/>").rows(), 1);
}

} // namespace szk::engine::test

namespace szk::engine::test
{

// The generic layer alone (whatever handlers are registered for OPERATOR).
TEST_F(GenericLayerTest, SecretsAndInternalTablesStayOut)
{
    // GenericCommand is called directly, past the choice of a handler, so what is refused here is
    // refused by the generic layer itself.
    Engine& e = Engine::instance();
    Context ctx(e, e.storage());
    auto generic = [&](const std::string& text)
    {
        pugi::xml_document doc;
        doc.load_string(text.c_str());
        return GenericCommand(ctx, Request(doc.first_child()), {});
    };
    // The text of the refusal, empty when the command was answered.
    auto refusal = [&](const char* text)
    {
        // Only EngineError counts as a refusal; another exception passes through and fails the
        // test.
        try
        {
            generic(text);
        }
        catch (const EngineError& err)
        {
            return std::string(err.what());
        }
        return std::string();
    };
    // Read before the edit that sends a new HASLO. That edit succeeds and stores IMIE, yet the
    // password must still equal this value: the hidden column is passed over without an error.
    std::string stored = Scalar("SELECT HASLO FROM OPERATOR WHERE ID_OPERATOR=1");
    Answer read = generic("<OPERATOR_DANE ID_OPERATOR=\"1\"/>");
    ASSERT_TRUE(read.ok()) << read.desc();
    EXPECT_NE(read.data().find("<USER_NAME>admin</USER_NAME>"), std::string::npos);
    EXPECT_EQ(read.data().find("HASLO"), std::string::npos);
    EXPECT_FALSE(refusal("<OPERATOR_LISTA WARUNEK_SQL=\"HASLO LIKE 'p%'\"/>").empty());
    EXPECT_TRUE(generic("<OPERATOR_EDYTUJ ID_OPERATOR=\"1\" HASLO=\"nowe\" IMIE=\"Adam\" ZMIANA_NR=\"" +
                        Scalar("SELECT ZMIANA_NR FROM OPERATOR WHERE ID_OPERATOR=1") + "\"/>")
                    .ok());
    EXPECT_EQ(Scalar("SELECT HASLO FROM OPERATOR WHERE ID_OPERATOR=1"), stored);
    EXPECT_EQ(Scalar("SELECT IMIE FROM OPERATOR WHERE ID_OPERATOR=1"), "Adam");
    // The internal tables get the same text as a command that does not exist, so the answer does
    // not tell that they are there.
    EXPECT_EQ(refusal("<SZK_SCHEMAT_LISTA/>"), "Nieznane polecenie: SZK_SCHEMAT_LISTA");
    EXPECT_EQ(refusal("<sqlite_master_LISTA/>"), "Nieznane polecenie: sqlite_master_LISTA");
}

} // namespace szk::engine::test
