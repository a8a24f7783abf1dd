// Hostile and broken command texts: ERR with a clear text, nothing changed.
#include "EngineFixture.h"

namespace szk::engine::test
{

class BadInputTest : public EngineFixture
{
protected:
    // The base class sets up first, before any command is sent. The two rows give a refused
    // command something to change, and the row counts of 2 and 3 further down rest on them.
    void SetUp() override
    {
        EngineFixture::SetUp();
        Send("<PROBA_NOWY NAZWISKO=\"Nowak\" IMIE=\"Jan\"/>");
        Send("<PROBA_NOWY NAZWISKO=\"Kowal\" IMIE=\"Ewa\"/>");
    }
};

TEST_F(BadInputTest, RefusedWithTheDatabaseUnchanged)
{
    struct Case
    {
        const char* command;
        const char* descStart;
    };
    // The groups are broken XML, unknown commands, two actions that contradict each other,
    // conditions, sort orders and record ids. An id of 0 counts as missing, like no id at all,
    // while "1abc" or "2.0" is malformed and gets another text, even though both start with a
    // number.
    const Case cases[] = {
        {"", "Niepoprawny format polecenia"},
        {"<PROBA_LISTA", "Niepoprawny format polecenia"},
        {"<A/><B/>", "Niepoprawny format polecenia"},
        {"tekst", "Niepoprawny format polecenia"},
        {"<A x='1' x='2'/>", "Niepoprawny format polecenia"},
        {"<@_CMD>", "Niepoprawny format polecenia"},
        {"<NIEZNANE/>", "Nieznane polecenie: NIEZNANE"},
        {"<PROBA TYP_AKCJI=\"COS\"/>", "Nieznane polecenie: PROBA"},
        {"<PROBA TYP_AKCJI=\"NOWY\" AKCJA=\"USUN\" NAZWISKO=\"X\"/>",
         "Niepoprawny format polecenia: atrybuty akcji"},
        {"<SQLITE_MASTER_LISTA/>", "Nieznane polecenie"},
        {"<PROBA_LISTA WARUNEK_SQL=\"1=1; DROP TABLE PROBA\"/>", "Niedozwolony warunek"},
        {"<PROBA_LISTA WARUNEK_SQL=\"NAZWISKO='a' -- \"/>", "Niedozwolony warunek"},
        {"<PROBA_LISTA WARUNEK_SQL=\"NAZWISKO='x' OR 1=1) UNION SELECT * FROM OPERATOR --\"/>",
         "Niedozwolony warunek"},
        {"<PROBA_LISTA WARUNEK_SQL=\"HASLO IS NOT NULL\"/>", "Niedozwolony warunek: nieznana kolumna HASLO"},
        {"<PROBA_LISTA WARUNEK_SQL=\"ID_PROBA IN (SELECT ID_OPERATOR FROM OPERATOR)\"/>",
         "Niedozwolony warunek"},
        {"<PROBA_LISTA WARUNEK_SQL=\"NAZWISKO = &quot;Nowak&quot;\"/>", "Niedozwolony warunek"},
        {"<PROBA_LISTA KOLEJNOSC=\"NAZWISKO; DELETE FROM PROBA\"/>", "Niedozwolony warunek"},
        {"<PROBA_LISTA KOLEJNOSC=\"(SELECT 1)\"/>", "Niedozwolony warunek"},
        {"<PROBA_LISTA KOLEJNOSC=\"1\"/>", "Niedozwolony warunek"},
        {"<PROBA_LISTA KOLEJNOSC=\"NAZWISKO COLLATE NOCASE\"/>", "Niedozwolony warunek"},
        {"<PROBA_SKASUJ ID_PROBA=\"0\"/>", "Brak identyfikatora"},
        {"<PROBA_DANE/>", "Brak identyfikatora"},
        // A record id is digits alone, never their start.
        {"<PROBA_SKASUJ ID_PROBA=\"1; DROP TABLE PROBA\"/>",
         "Niepoprawny identyfikator rekordu w atrybucie ID_PROBA"},
        {"<PROBA_DANE ID_PROBA=\"1abc\"/>", "Niepoprawny identyfikator rekordu"},
        {"<PROBA_EDYTUJ ID_PROBA=\"2 OR 1=1\" IMIE=\"X\"/>", "Niepoprawny identyfikator rekordu"},
        {"<PROBA_EDYTUJ ID_PROBA=\"0x2\" IMIE=\"X\"/>", "Niepoprawny identyfikator rekordu"},
        {"<PROBA_EDYTUJ ID_PROBA=\"2.0\" IMIE=\"X\"/>", "Niepoprawny identyfikator rekordu"},
    };
    std::string before = Snapshot();
    for (const Case& c : cases)
    {
        Reply r = Send(c.command);
        EXPECT_EQ(r.status(), "ERR") << c.command << "\n" << r.raw;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // starts-with check; the rest of the description may differ.
        EXPECT_EQ(r.desc().rfind(c.descStart, 0), 0u) << c.command << "\n" << r.desc();
        EXPECT_EQ(Snapshot(), before) << c.command;
    }
}

TEST_F(BadInputTest, CharactersXmlForbidsAreRefusedInEveryPlace)
{
    // References come in decimal, hexadecimal and zero-padded form: 65535 is U+FFFF, D800 a
    // surrogate, 110000 one past the last code point, and 99999999999999 does not fit in 32 bits.
    // Raw bytes stand in attributes, CDATA and a comment after the root. The CDATA literal is
    // split because the "a" of "ak" would otherwise be read as a digit of \x02.
    const std::string refused[] = {
        "<PROBA_NOWY NAZWISKO=\"Kowal&#0;ski\"/>",
        "<PROBA_NOWY NAZWISKO=\"Kowal&#x0;ski\"/>",
        "<PROBA_NOWY NAZWISKO=\"Kowal&#0000;ski\"/>",
        "<PROBA_NOWY NAZWISKO=\"a\" IMIE=\"&#1;\"/>",
        "<PROBA_NOWY NAZWISKO=\"&#x1F;\"/>",
        "<PROBA_NOWY NAZWISKO=\"&#xD800;\"/>",
        "<PROBA_NOWY NAZWISKO=\"&#xFFFE;\"/>",
        "<PROBA_NOWY NAZWISKO=\"&#65535;\"/>",
        "<PROBA_NOWY NAZWISKO=\"&#x110000;\"/>",
        "<PROBA_NOWY NAZWISKO=\"&#99999999999999;\"/>",
        "<PROBA_NOWY NAZWISKO=\"Kowal\x01ski\"/>",
        "<PROBA_NOWY NAZWISKO=\"a\x1b[2J\"/>",
        "<PROBA_LISTA><NAZWISKO>Now&#0;ak</NAZWISKO></PROBA_LISTA>",
        "<PROBA_LISTA><NAZWISKO><![CDATA[Now\x02"
        "ak]]></NAZWISKO></PROBA_LISTA>",
        "<PROBA_LISTA/><!-- \x07 -->",
        "<PLIK AKCJA=\"WYSLIJ\" PLIK_KLIENT=\"/tmp/a.png&#0;.sh\" PLIK_SERWER=\"a.png\"/>",
    };
    const std::string before = Snapshot();
    for (const std::string& command : refused)
    {
        Reply r = Send(command);
        EXPECT_EQ(r.status(), "ERR") << command;
        EXPECT_EQ(r.desc().rfind("Niepoprawny format polecenia: niedozwolony znak", 0), 0u) << command << "\n"
                                                                                            << r.desc();
        EXPECT_EQ(Snapshot(), before) << command;
    }

    // Tab, line feed and return stand, as characters or references; a
    // reference inside CDATA is text.
    Reply kept = Send("<PROBA_NOWY NAZWISKO=\"a&#9;b&#10;c&#x0D;d\" IMIE=\"x\ty\"/>");
    ASSERT_TRUE(kept.ok()) << kept.raw;
    // All three references must reach the column as the characters themselves. XML turns a literal
    // tab in an attribute into a space but keeps one written as a reference, hence the references
    // in the checked value.
    EXPECT_EQ(Scalar("SELECT NAZWISKO FROM PROBA WHERE ID_PROBA = " + std::to_string(kept.id())),
              "a\tb\nc\rd");
    EXPECT_TRUE(Send("<PROBA_LISTA><NAZWISKO><![CDATA[&#0;]]></NAZWISKO></PROBA_LISTA>").ok());
}

// The text is looked at eight bytes at a time: a control character is found
// in every place of such a word, beside letters of two bytes and more.
TEST_F(BadInputTest, ControlCharacterIsFoundWhereverItStands)
{
    const std::string before = Snapshot();
    // The fixed beginning takes 13 bytes in UTF-8: four letters of two, the euro sign of three,
    // and "ab". Adding 0 to 16 letters moves the control character through 17 neighbouring places,
    // so it meets each of the eight positions in a word at least twice.
    for (std::size_t at = 0; at < 17; ++at)
    {
        std::string value = "Żółć€ab" + std::string(at, 'x');
        const std::string command = "<PROBA_NOWY NAZWISKO=\"" + value + "\x1f\" IMIE=\"ę\"/>";
        Reply r = Send(command);
        EXPECT_EQ(r.desc().rfind("Niepoprawny format polecenia: niedozwolony znak o kodzie 31", 0), 0u)
            << at << ": " << r.raw;
        Reply kept = Send("<PROBA_LISTA NAZWISKO=\"" + value + "\"/>");
        EXPECT_TRUE(kept.ok()) << at << ": " << kept.raw;
    }
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(BadInputTest, QuotesAndSqlInValuesAreStoredAsText)
{
    // The same value twice: as it must come back, and as an attribute, where only the double quote
    // needs a reference; the apostrophe may stand in a double-quoted attribute.
    const std::string hostile = "O'Brien\"); DROP TABLE PROBA; --";
    const std::string name = "NAZWISKO=\"O'Brien&quot;); DROP TABLE PROBA; --\"";
    // An integer column takes no text: refused, nothing stored.
    Reply r = Send("<PROBA_NOWY " + name + " WIEK=\"1 OR 1=1\"/>");
    EXPECT_EQ(r.desc(), "Niepoprawna liczba w polu „Wiek”: podaj liczbę całkowitą");
    EXPECT_EQ(Scalar("SELECT count(*) FROM PROBA"), "2");
    r = Send("<PROBA_NOWY " + name + "/>");
    ASSERT_TRUE(r.ok()) << r.raw;
    Reply back = Send("<PROBA_DANE ID_PROBA=\"" + std::to_string(r.id()) + "\"/>");
    EXPECT_EQ(back.field("NAZWISKO"), hostile);
    EXPECT_EQ(back.field("WIEK"), "");
    // Pasted into SQL unescaped, this value would make the condition true for every row; compared
    // as a plain name it matches none.
    EXPECT_EQ(Send("<PROBA_LISTA NAZWISKO=\"' OR '1'='1\"/>").rows(), 0);
    // Inside an SQL string the doubled apostrophe is one character, and the semicolon and dashes
    // are only text, so this condition is accepted although the same signs outside a string are
    // refused above.
    EXPECT_EQ(
        Send("<PROBA_LISTA WARUNEK_SQL=\"NAZWISKO = 'O''Brien&quot;); DROP TABLE PROBA; --'\"/>").rows(), 1);
    EXPECT_EQ(Scalar("SELECT count(*) FROM PROBA"), "3");
}

TEST_F(BadInputTest, WindowsBytesWithoutCharacterAndDeepNesting)
{
    // 0x98 has no character in windows-1250.
    std::string raw = "<PROBA_NOWY NAZWISKO=\"a\x98z\"/>";
    // Akcja is called directly because the text is already in windows-1250 bytes. The byte without
    // a character does not fail the command; it is stored as a question mark.
    std::string wire = Akcja(raw.c_str());
    EXPECT_NE(wire.find("<STATUS>OK</STATUS>"), std::string::npos) << wire;
    EXPECT_EQ(Scalar("SELECT NAZWISKO FROM PROBA ORDER BY ID_PROBA DESC LIMIT 1"), "a?z");

    std::string deep(100000, '<');
    EXPECT_NE(std::string(Akcja(deep.c_str())).find("<STATUS>ERR</STATUS>"), std::string::npos);
    // 500 balanced pairs of brackets around a simple comparison: the answer must be an ERR and not
    // an exhausted stack.
    std::string nested =
        "<PROBA_LISTA WARUNEK_SQL=\"" + std::string(500, '(') + "ID_PROBA=1" + std::string(500, ')') + "\"/>";
    EXPECT_EQ(Send(nested).status(), "ERR");
}

} // namespace szk::engine::test
