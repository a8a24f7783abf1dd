// Hostile and broken command texts: ERR with a clear text, nothing changed.
#include "EngineFixture.h"

namespace szk::engine::test
{

class BadInputTest : public EngineFixture
{
protected:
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
    const Case cases[] = {
        {"", "Niepoprawny format polecenia"},
        {"<PROBA_LISTA", "Niepoprawny format polecenia"},
        {"<A/><B/>", "Niepoprawny format polecenia"},
        {"tekst", "Niepoprawny format polecenia"},
        {"<A x='1' x='2'/>", "Niepoprawny format polecenia"},
        {"<@_CMD>", "Niepoprawny format polecenia"},
        {"<NIEZNANE/>", "Nieznane polecenie: NIEZNANE"},
        {"<PROBA TYP_AKCJI=\"COS\"/>", "Nieznane polecenie: PROBA"},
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
    };
    std::string before = Snapshot();
    for (const Case& c : cases)
    {
        Reply r = Send(c.command);
        EXPECT_EQ(r.status(), "ERR") << c.command << "\n" << r.raw;
        EXPECT_EQ(r.desc().rfind(c.descStart, 0), 0u) << c.command << "\n" << r.desc();
        EXPECT_EQ(Snapshot(), before) << c.command;
    }
}

TEST_F(BadInputTest, QuotesAndSqlInValuesAreStoredAsText)
{
    const std::string hostile = "O'Brien\"); DROP TABLE PROBA; --";
    const std::string name = "NAZWISKO=\"O'Brien&quot;); DROP TABLE PROBA; --\"";
    Reply r = Send("<PROBA_NOWY " + name + " WIEK=\"1 OR 1=1\"/>");
    if (OnServer())
    {
        // The server's integer column takes no text: refused, nothing stored.
        EXPECT_EQ(r.desc(), "Niepoprawna wartość pola");
        EXPECT_EQ(Scalar("SELECT count(*) FROM PROBA"), "2");
        r = Send("<PROBA_NOWY " + name + "/>");
    }
    ASSERT_TRUE(r.ok()) << r.raw;
    Reply back = Send("<PROBA_DANE ID_PROBA=\"" + std::to_string(r.id()) + "\"/>");
    EXPECT_EQ(back.field("NAZWISKO"), hostile);
    EXPECT_EQ(back.field("WIEK"), OnServer() ? "" : "1 OR 1=1");
    EXPECT_EQ(Send("<PROBA_LISTA NAZWISKO=\"' OR '1'='1\"/>").rows(), 0);
    EXPECT_EQ(
        Send("<PROBA_LISTA WARUNEK_SQL=\"NAZWISKO = 'O''Brien&quot;); DROP TABLE PROBA; --'\"/>").rows(), 1);
    EXPECT_EQ(Scalar("SELECT count(*) FROM PROBA"), "3");
}

TEST_F(BadInputTest, WindowsBytesWithoutCharacterAndDeepNesting)
{
    // 0x98 has no character in windows-1250.
    std::string raw = "<PROBA_NOWY NAZWISKO=\"a\x98z\"/>";
    std::string wire = Akcja(raw.c_str());
    EXPECT_NE(wire.find("<STATUS>OK</STATUS>"), std::string::npos) << wire;
    EXPECT_EQ(Scalar("SELECT NAZWISKO FROM PROBA ORDER BY ID_PROBA DESC LIMIT 1"), "a?z");

    std::string deep(100000, '<');
    EXPECT_NE(std::string(Akcja(deep.c_str())).find("<STATUS>ERR</STATUS>"), std::string::npos);
    std::string nested =
        "<PROBA_LISTA WARUNEK_SQL=\"" + std::string(500, '(') + "ID_PROBA=1" + std::string(500, ')') + "\"/>";
    EXPECT_EQ(Send(nested).status(), "ERR");
}

} // namespace szk::engine::test
