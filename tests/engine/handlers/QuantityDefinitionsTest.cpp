// Quantity-report definitions (parameters of DEF_RAP_IL) and their data
// groupings (texts of kind 6) as the chooser and the groupings dialog send
// them: names kept as typed, a rename keeping the own number, groupings
// read back whole, malformed definitions refused, a removed definition
// taking its groupings, and the right of the comparison-of-counts dialog.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

// Sends XML commands to the engine and checks the replies, for report definitions stored as
// parameters and for groupings stored as texts that point at a definition by its id. The static
// helpers of the fixture build the commands by joining strings, so whatever they are given must
// already be escaped for the place it lands in. Changes follow a read-then-save order: a record's
// change counter is read, sent back with the edit, and refused once another save has used it. The
// tests cover the life of a definition, malformed groupings, and the rights of two operators.
constexpr const char* kNoRight = "Brak uprawnień do wykonania tej operacji";

class QuantityDefinitionsTest : public HandlerFixture
{
protected:
    // The typed name travels in WARTOSC_TEKST, while NAZWA is the same for each definition. The
    // name is pasted into an attribute unescaped, so callers pass entities for quotes, ampersands
    // and angle brackets.
    static Reply AddDefinition(const std::string& name)
    {
        return Send("<PARAMETR_NOWY GRUPA=\"DEF_RAP_IL\" NAZWA=\"el_listy\" WARTOSC_TEKST=\"" + name +
                    "\"/>");
    }
    // The element argument is an opened tag without its closing bracket, so it may already carry
    // attributes. With a text's read command, ID_TEKST and 5, the helper appends ID_TEKST="5",
    // closes the tag and returns the counter from the reply.
    static std::string Counter(const std::string& element, const std::string& key, const std::string& id)
    {
        return Send(element + " " + key + "=\"" + id + "\"/>").field("ZMIANA_NR");
    }
    // Reads the record first and sends its counter and own number back, so the name is what
    // changes. As the counter is always fresh, this helper cannot produce a stale save; the test
    // of that case builds its command by hand.
    static Reply Rename(const std::string& id, const std::string& name)
    {
        Reply read = Send("<PARAMETR_DANE ID_PARAMETR=\"" + id + "\"/>");
        return Send("<PARAMETR_EDYTUJ ID_PARAMETR=\"" + id + "\" ZMIANA_NR=\"" + read.field("ZMIANA_NR") +
                    "\" GRUPA=\"DEF_RAP_IL\" NAZWA=\"el_listy\" ID_WLASNE=\"" + read.field("ID_WLASNE") +
                    "\" WARTOSC_TEKST=\"" + name + "\"/>");
    }
    // The grouping text as the dialog builds it, wrapped as its save does.
    static std::string Definition(const std::string& first, const std::string& notFirst = "")
    {
        // Ten sections come out whatever is passed: five ZAWIERA, then five NIE_ZAWIERA, with a
        // line break after each. Only number 1 of either kind is filled, so Definition("3A") has
        // 3A in ZAWIERA1 and nine empty sections. The test compares this text exactly with what is
        // read back, so the line breaks count.
        std::string t = "<DEFINICJA>";
        for (int i = 1; i <= 5; ++i)
            t += "<ZAWIERA" + std::to_string(i) + ">" + (i == 1 ? first : "") + "</ZAWIERA" +
                 std::to_string(i) + ">\n";
        for (int i = 1; i <= 5; ++i)
            t += "<NIE_ZAWIERA" + std::to_string(i) + ">" + (i == 1 ? notFirst : "") + "</NIE_ZAWIERA" +
                 std::to_string(i) + ">\n";
        return t + "</DEFINICJA>";
    }
    // The definition's id goes into ID_ELEMENT as the owner. The text sits in a CDATA section,
    // where markup stays plain characters, but a literal section end inside it would cut it short.
    // The name is an attribute and needs entities.
    static Reply AddGrouping(const std::string& definition, const std::string& name, const std::string& text)
    {
        return Send("<TEKST TYP_AKCJI=\"ZAPIS\"><TEKST_NOWY ID_ELEMENT=\"" + definition +
                    "\" TYP=\"6\" OPIS=\"" + name + "\"><TEKST><![CDATA[" + text +
                    "]]></TEKST></TEKST_NOWY></TEKST>");
    }
    // With withCounter false the ZMIANA_NR attribute is left out altogether, not sent empty, which
    // is how a save without a counter is tested. Otherwise the counter is read immediately before
    // the save.
    static Reply EditGrouping(const std::string& id, const std::string& definition, const std::string& name,
                              const std::string& text, bool withCounter = true)
    {
        const std::string counter =
            withCounter ? " ZMIANA_NR=\"" + Counter("<TEKST TYP_AKCJI=\"DANE\"", "ID_TEKST", id) + "\"" : "";
        return Send("<TEKST TYP_AKCJI=\"ZAPIS\"><TEKST_EDYTUJ ID_TEKST=\"" + id + "\" ID_ELEMENT=\"" +
                    definition + "\" TYP=\"6\" OPIS=\"" + name + "\" STATUS=\"1\"" + counter +
                    "><TEKST><![CDATA[" + text + "]]></TEKST></TEKST_EDYTUJ></TEKST>");
    }
    // Returns the names in the order the engine lists them; the tests rely on that being the order
    // of adding.
    static std::vector<std::string> Groupings(const std::string& definition)
    {
        return Column(
            Send("<TEKST TYP_AKCJI=\"LISTA\" STATUS=\"1\" TYP=\"6\" ID_ELEMENT=\"" + definition + "\"/>"),
            "OPIS");
    }
};

TEST_F(QuantityDefinitionsTest, DefinitionsAndGroupingsAreKeptAsTyped)
{
    // Decoded by the XML parser, this name is Klasy "A" & <B>, which is the form the list must
    // give back.
    Reply added = AddDefinition("Klasy &quot;A&quot; &amp; &lt;B&gt;");
    ASSERT_TRUE(added.ok()) << added.raw;
    const std::string id = std::to_string(added.id());
    ASSERT_TRUE(AddDefinition("Druga").ok());
    Reply list = Send("<PARAMETR_LISTA STATUS=\"1\" GRUPA=\"DEF_RAP_IL\"/>");
    // The first one added comes first, although Druga would precede Klasy in the alphabet.
    EXPECT_EQ(Column(list, "WARTOSC_TEKST"), (std::vector<std::string>{"Klasy \"A\" & <B>", "Druga"}));
    const std::string own = Send("<PARAMETR_DANE ID_PARAMETR=\"" + id + "\"/>").field("ID_WLASNE");

    // A rename keeps the own number and needs the counter read with it.
    ASSERT_TRUE(Rename(id, "Nowa nazwa").ok());
    Reply read = Send("<PARAMETR_DANE ID_PARAMETR=\"" + id + "\"/>");
    EXPECT_EQ(read.field("WARTOSC_TEKST"), "Nowa nazwa");
    EXPECT_EQ(read.field("ID_WLASNE"), own);
    EXPECT_EQ(read.field("NAZWA"), "el_listy");
    EXPECT_EQ(Send("<PARAMETR_EDYTUJ ID_PARAMETR=\"" + id + "\" WARTOSC_TEKST=\"x\"/>").desc(),
              kMsgNoChangeCounter);
    // A rename from a copy read before another workstation's rename is refused.
    const std::string stale = Counter("<PARAMETR_DANE", "ID_PARAMETR", id);
    // Rename reads its own counter here, so this save succeeds and leaves the one held in stale
    // out of date.
    SaveOnAnotherWorkstation([&] { return Rename(id, "Z drugiego stanowiska").ok(); });
    // The own number, group and name are all valid, so the old counter is the one thing left to
    // refuse.
    EXPECT_EQ(Send("<PARAMETR_EDYTUJ ID_PARAMETR=\"" + id + "\" ZMIANA_NR=\"" + stale +
                   "\" GRUPA=\"DEF_RAP_IL\" NAZWA=\"el_listy\" ID_WLASNE=\"" + own +
                   "\" WARTOSC_TEKST=\"Nieaktualna\"/>")
                  .desc(),
              kMsgChangedByAnother);
    EXPECT_EQ(Send("<PARAMETR_DANE ID_PARAMETR=\"" + id + "\"/>").field("WARTOSC_TEKST"),
              "Z drugiego stanowiska");
    ASSERT_TRUE(Rename(id, "Nowa nazwa").ok());
    // A name of two spaces counts as no name, on adding as an empty one does on renaming below.
    EXPECT_EQ(AddDefinition("  ").desc(), "Podaj nazwę definicji raportu");
    EXPECT_EQ(Rename(id, "").desc(), "Podaj nazwę definicji raportu");
    // This save command is refused for the group even with a filled name; definitions go through
    // the separate add and edit commands.
    EXPECT_FALSE(Send("<PARAMETR_ZAPISZ GRUPA=\"DEF_RAP_IL\" NAZWA=\"el_listy\" WARTOSC_TEKST=\"x\"/>").ok());

    // Groupings: any number per definition, the texts back as typed.
    // The dialog escapes each condition, so no section end reaches the text.
    const std::string tricky = "kl. &lt;1&gt; &amp; \"2\" ]]&gt;";
    Reply g1 = AddGrouping(id, "Pierwsza &amp; &quot;ta&quot;", Definition(tricky, "zaoczne"));
    ASSERT_TRUE(g1.ok()) << g1.raw;
    const std::string first = std::to_string(g1.id());
    // Ten empty conditions still make a valid grouping; it is the name that must not be empty.
    Reply g2 = AddGrouping(id, "Puste", Definition(""));
    ASSERT_TRUE(g2.ok()) << g2.raw;
    EXPECT_EQ(Groupings(id), (std::vector<std::string>{"Pierwsza & \"ta\"", "Puste"}));
    Reply one = Send("<TEKST TYP_AKCJI=\"DANE\" ID_TEKST=\"" + first + "\"/>");
    EXPECT_EQ(one.field("ID_ELEMENT"), id);
    // The conditions come back with their entities intact, because the CDATA section kept them
    // from being decoded. The grouping's name, sent as an attribute, was decoded once.
    EXPECT_EQ(one.field("TEKST"), Definition(tricky, "zaoczne"));

    // An edit names its counter; a stale one is refused.
    EXPECT_EQ(EditGrouping(first, id, "Bez numeru", Definition("x"), false).desc(), kMsgNoChangeCounter);
    ASSERT_TRUE(EditGrouping(first, id, "Zmieniona", Definition("3A")).ok());
    // The edited grouping keeps its place ahead of the later one.
    EXPECT_EQ(Groupings(id), (std::vector<std::string>{"Zmieniona", "Puste"}));

    // Removing the definition takes its groupings.
    ASSERT_TRUE(Send("<PARAMETR_USUN ID_PARAMETR=\"" + id + "\"/>").ok());
    EXPECT_TRUE(Groupings(id).empty());
    EXPECT_EQ(Column(Send("<PARAMETR_LISTA STATUS=\"1\" GRUPA=\"DEF_RAP_IL\"/>"), "WARTOSC_TEKST"),
              (std::vector<std::string>{"Druga"}));
    // The id was valid earlier in this test, so the refusal shows that the owner is looked up at
    // the time of the save.
    EXPECT_EQ(AddGrouping(id, "Za późno", Definition("")).desc(), "Definicja raportu nie istnieje");
}

// The owner exists and the name is filled in all cases but the last, so each refusal comes from
// the one flaw named in the row. The last row reverses this: sound text, empty name.
TEST_F(QuantityDefinitionsTest, MalformedGroupingsAreRefusedAndNothingStored)
{
    Reply added = AddDefinition("Definicja");
    ASSERT_TRUE(added.ok()) << added.raw;
    const std::string id = std::to_string(added.id());
    // A condition of 256 characters is refused.
    const std::string longText(256, 'x');
    const struct
    {
        const char* what;
        std::string name, text;
    } cases[] = {
        {"not XML", "a", "<DEFINICJA><ZAWIERA1>"},
        {"another root", "a", "<SQL>DROP TABLE KLIENT</SQL>"},
        {"an unknown condition", "a", "<DEFINICJA><ZAWIERA6>x</ZAWIERA6></DEFINICJA>"},
        {"a nested element", "a", "<DEFINICJA><ZAWIERA1><X/></ZAWIERA1></DEFINICJA>"},
        {"a document type", "a",
         "<!DOCTYPE d [<!ENTITY e \"x\">]><DEFINICJA><ZAWIERA1>&e;</ZAWIERA1></DEFINICJA>"},
        {"a text too long", "a", "<DEFINICJA><ZAWIERA1>" + longText + "</ZAWIERA1></DEFINICJA>"},
        {"no name", "", Definition("x")},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(AddGrouping(id, c.name, c.text).ok()) << c.what;
    EXPECT_TRUE(Groupings(id).empty());
    // Only a definition owns groupings.
    EXPECT_EQ(AddGrouping("999999", "a", Definition("")).desc(), "Definicja raportu nie istnieje");
    // Unlike 999999, this parameter exists but belongs to another group, so checking merely that
    // the id is known would let it through.
    const std::string pesel =
        std::to_string(Send("<PARAMETR_NOWY GRUPA=\"PESEL\" NAZWA=\"44051401359\" OPIS=\"\"/>").id());
    EXPECT_EQ(AddGrouping(pesel, "a", Definition("")).desc(), "Definicja raportu nie istnieje");
    // The counter is fresh, so what is refused is moving a parameter of another group in among the
    // definitions by an edit.
    EXPECT_FALSE(Send("<PARAMETR_EDYTUJ ID_PARAMETR=\"" + pesel + "\" ZMIANA_NR=\"" +
                      Counter("<PARAMETR_DANE", "ID_PARAMETR", pesel) +
                      "\" GRUPA=\"DEF_RAP_IL\" WARTOSC_TEKST=\"x\"/>")
                     .ok());
}

// The definition, both operators and their rights are made before rights control is switched on;
// from then on the replies depend on who is logged in. The two operators hold one right each, 1718
// and 1245, so the difference in replies comes from that number.
TEST_F(QuantityDefinitionsTest, OnlyTheComparisonDialogsRightKeepsThem)
{
    Reply added = AddDefinition("Definicja");
    ASSERT_TRUE(added.ok()) << added.raw;
    const std::string id = std::to_string(added.id());
    const long long holder = AddOperator("porownanie", "haslo");
    const long long other = AddOperator("wzorce", "haslo");
    SaveOwnRights(holder, {1718});
    SaveOwnRights(other, {1245});
    SwitchRightsControlOn();

    ASSERT_TRUE(LogIn("wzorce", "haslo").ok());
    EXPECT_EQ(AddDefinition("Cudza").desc(), kNoRight);
    // The read inside Rename is open to this operator, so a correct counter is sent and the
    // missing right is what stops the edit.
    EXPECT_EQ(Rename(id, "Cudza").desc(), kNoRight);
    EXPECT_EQ(AddGrouping(id, "Cudza", Definition("")).desc(), kNoRight);
    EXPECT_EQ(Send("<PARAMETR_USUN ID_PARAMETR=\"" + id + "\"/>").desc(), kNoRight);
    // The list and the reads stay open: the chooser only names them.
    EXPECT_EQ(Column(Send("<PARAMETR_LISTA STATUS=\"1\" GRUPA=\"DEF_RAP_IL\"/>"), "WARTOSC_TEKST"),
              (std::vector<std::string>{"Definicja"}));

    ASSERT_TRUE(LogIn("porownanie", "haslo").ok());
    Reply own = AddDefinition("Własna");
    ASSERT_TRUE(own.ok()) << own.raw;
    // This definition was made by someone else: the right covers the whole group, not just the
    // operator's own entries.
    EXPECT_TRUE(Rename(id, "Zmieniona").ok());
    Reply g = AddGrouping(id, "Grupa", Definition("1A"));
    ASSERT_TRUE(g.ok()) << g.raw;
    EXPECT_TRUE(EditGrouping(std::to_string(g.id()), id, "Grupa 2", Definition("2A")).ok());
    // Other parameter groups stay closed to this right.
    EXPECT_EQ(Send("<PARAMETR_NOWY GRUPA=\"ZZ_TEST\" NAZWA=\"a\"/>").desc(), kNoRight);
    // The command is the one that adds a grouping, but the text is of kind 7, so the right must be
    // tied to the kind and not to the command.
    EXPECT_EQ(Send("<TEKST TYP_AKCJI=\"ZAPIS\"><TEKST_NOWY ID_ELEMENT=\"1\" TYP=\"7\"><TEKST>x</TEKST>"
                   "</TEKST_NOWY></TEKST>")
                  .desc(),
              kNoRight);
    EXPECT_TRUE(Send("<PARAMETR_USUN ID_PARAMETR=\"" + std::to_string(own.id()) + "\"/>").ok());
}

} // namespace
} // namespace szk::engine::test
