// Options saved and read again, the forms of the parameter list, saving a
// parameter and the parameter lists of owners.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

// Runs the engine's commands for options, parameters, the parameter lists of owners and
// recruitment periods, sending XML through Send. Each test first writes its own data, with the
// commands themselves or with the fixture's helpers, and puts the ids it gets back into later
// commands. Lists are compared as whole columns of the reply, so the order and number of rows are
// checked along with the values. Direct SQL serves only to count rows and to set a state that no
// command here produces.
class OptionsParametersTest : public HandlerFixture
{
};

TEST_F(OptionsParametersTest, OperatorOptionsSaveAndReadBack)
{
    long long id = AddOperator("jnowak", "haslo1");
    std::string own = std::to_string(id);
    ASSERT_TRUE(LogIn("jnowak", "haslo1").ok());
    // The counter stands on the first element alone and covers the options in both, as they form
    // one set.
    Reply saved = Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"" + own + "\"><ZACHOWANIE ZMIANA_NR=\"" +
                       OptionsCounter(own) +
                       "\" PokazPodpowiedzi=\"1\"/><USTAWIENIA KlawiszWyszukiwanieOsob=\"342\" "
                       "StatusDlaWyszukiwaniaOsob=\"2\" FormatDat=\"2\" /></OPCJE>");
    ASSERT_TRUE(saved.ok()) << saved.raw;
    Reply mine = Send("<OPCJE TYP_AKCJI=\"DANE\" ID_OPERATOR=\"" + own + "\" />");
    EXPECT_EQ(mine.field("FormatDat"), "2");
    EXPECT_EQ(mine.field("KlawiszWyszukiwanieOsob"), "342");
    EXPECT_EQ(mine.field("PokazPodpowiedzi"), "1");
    EXPECT_EQ(mine.field("Rok_szkolny"), "0") << "defaults stay for options not saved";
    // Other operators' options are not this one's to read or change.
    EXPECT_EQ(Send("<OPCJE TYP_AKCJI=\"DANE\" ID_OPERATOR=\"1\" />").desc(),
              "Brak uprawnień do wykonania tej operacji");
    // A single option needs no counter, so its absence is not what is tested here; the operator
    // addressed is.
    EXPECT_FALSE(
        Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><USTAWIENIA FormatDat=\"2\"/></OPCJE>").ok());

    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    // NowaOpcja is a made-up name: options need not be known beforehand. Its value is sent as
    // x&amp;y and must come back as x&y, neither escaped twice nor cut at the ampersand.
    Reply system =
        Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE ZMIANA_NR=\"" + OptionsCounter() +
             "\" BezpCzasBezczynnosci=\"30\" "
             "BezpKontrolaPraw=\"1\" NowaOpcja=\"x&amp;y\"/></OPCJE>");
    ASSERT_TRUE(system.ok()) << system.raw;
    Reply read = Send("<OPCJE TYP_AKCJI=\"DANE_SYSTEM\" ID_OPERATOR=\"1\" />");
    EXPECT_EQ(read.field("BezpCzasBezczynnosci"), "30");
    EXPECT_EQ(read.field("BezpKontrolaPraw"), "1");
    EXPECT_EQ(read.field("NowaOpcja"), "x&y");
    // Not named in the save above, so this is its default.
    EXPECT_EQ(read.field("BezpDlugoscSesji"), "0");
}

TEST_F(OptionsParametersTest, ParameterListForms)
{
    // The limits as their window adds them, the second moved up; an old one
    // removed; a web diary setting and an entry of another group.
    auto limit = [](const char* mask, const char* maximum)
    {
        // The mask goes into WARTOSC_TEKST and the maximum into WARTOSC_INT; the id in the reply
        // is what the exchange and the removal below work with.
        Reply r =
            Send(std::string("<PARAMETR_NOWY GRUPA=\"MAX_IL_UCZ\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"") +
                 mask + "\" WARTOSC_INT=\"" + maximum + "\"/>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    };
    const std::string technik = limit("*TECHNIK*", "30");
    const std::string liceum = limit("*LICEUM*", "0");
    const std::string old = limit("stary", "5");
    // The technik limit was added first, so it would lead by ID_WLASNE; after the exchange liceum
    // does, as the first case expects.
    ASSERT_TRUE(Send("<PARAMETR_ZMIEN_KOLEJNOSC ID_PARAMETR1=\"" + liceum + "\" ID_PARAMETR2=\"" + technik +
                     "\"" + ExchangeCounters("PARAMETR", liceum, technik) + "/>")
                    .ok());
    // A removed parameter keeps its row: it is missing from lists asked for with STATUS 1 and
    // still appears in those without.
    ASSERT_TRUE(Send("<PARAMETR_USUN ID_PARAMETR=\"" + old + "\"/>").ok());
    ASSERT_TRUE(Send("<PARAMETR_ZAPISZ GRUPA=\"INT_E_DZN\" NAZWA=\"AdresUslugi\" "
                     "WARTOSC_TEKST=\"https://dziennik.example\"/>")
                    .ok());
    // Gives the condition on GRUPA further down a row to leave out; without one, finding none of
    // that group would prove nothing.
    ASSERT_FALSE(AddChoice("OPCJE", "ukryte").empty());
    // The texts are in the order expected. With three limits stored, STATUS 1 drops "stary", and
    // the added condition WARTOSC_INT > 0 also drops *LICEUM*, whose maximum is 0, leaving
    // *TECHNIK* with 30. With no KOLEJNOSC the exchanged order still holds, while DESC on the text
    // puts "stary" first.
    struct Case
    {
        std::string command;
        std::vector<std::string> texts;
    } cases[] = {
        {"<PARAMETR_LISTA STATUS=\"1\" GRUPA=\"MAX_IL_UCZ\" KOLEJNOSC=\"ID_WLASNE\"/>",
         {"*LICEUM*", "*TECHNIK*"}},
        {"<PARAMETR_LISTA GRUPA=\"MAX_IL_UCZ\"/>", {"*LICEUM*", "*TECHNIK*", "stary"}},
        {"<PARAMETR_LISTA GRUPA=\"MAX_IL_UCZ\" KOLEJNOSC=\"wartosc_tekst DESC\"/>",
         {"stary", "*TECHNIK*", "*LICEUM*"}},
        {"<PARAMETR_LISTA GRUPA=\"INT_E_DZN\"/>", {"https://dziennik.example"}},
        {"<PARAMETR_LISTA GRUPA=\"MAX_IL_UCZ\" STATUS=\"1\" WARUNEK_SQL=\"WARTOSC_INT &gt; 0\"/>",
         {"*TECHNIK*"}},
        {"<PARAMETR_LISTA GRUPA=\"PLEC\" STATUS=\"1\" KOLEJNOSC=\"WARTOSC_TEKST\"/>",
         {"Kobieta", "Mężczyzna"}},
    };
    for (const Case& c : cases)
    {
        Reply r = Send(c.command);
        ASSERT_TRUE(r.ok()) << c.command << r.raw;
        EXPECT_EQ(Column(r, "WARTOSC_TEKST"), c.texts) << c.command;
        // Every row has to carry these columns too, whatever the filter or order asked for.
        for (const char* col : {"GRUPA", "NAZWA", "ID_PARAMETR", "ID_WLASNE", "WARTOSC_INT"})
            EXPECT_EQ(Column(r, col).size(), c.texts.size()) << col;
    }
    Reply all = Send("<PARAMETR_LISTA STATUS=\"1\" KOLEJNOSC=\"GRUPA,ID_WLASNE\" "
                     "WARUNEK_SQL=\"(GRUPA &lt;&gt; 'OPCJE' and GRUPA &lt;&gt; 'FORMA_REKLAM')\"/>");
    std::vector<std::string> groups = Column(all, "GRUPA");
    EXPECT_EQ(std::count(groups.begin(), groups.end(), "OPCJE"), 0);
    // Two and not three, since the removed limit does not pass STATUS 1.
    EXPECT_EQ(std::count(groups.begin(), groups.end(), "MAX_IL_UCZ"), 2);

    // The condition text is checked, never pasted into SQL.
    for (const char* bad : {"1=1; DELETE FROM PARAMETR", "GRUPA = 'x' UNION SELECT HASLO FROM OPERATOR",
                            "NIEMA = 1", "(SELECT 1) = 1"})
    {
        // The texts try a second statement, a UNION, an unknown column and a subselect; all must
        // come back as errors, not as an empty list.
        Reply r = Send(std::string("<PARAMETR_LISTA WARUNEK_SQL=\"") + bad + "\"/>");
        EXPECT_FALSE(r.ok()) << bad;
    }
    // The sort order is text from the command as well and is held to the same rule.
    EXPECT_FALSE(Send("<PARAMETR_LISTA KOLEJNOSC=\"GRUPA; DROP TABLE PARAMETR\"/>").ok());
    // Rows left in PARAMETR show that neither the DELETE nor the DROP was run.
    EXPECT_NE(Scalar("SELECT count(*) FROM PARAMETR"), "0");
}

TEST_F(OptionsParametersTest, SingleParameterAndSaving)
{
    Reply year = Send("<PARAMETR_DANE GRUPA=\"GLOBAL\" NAZWA=\"Rok_szkolny\"/>");
    ASSERT_TRUE(year.ok()) << year.raw;
    // Found by group and name first, then by this id; both ways must lead to the same parameter.
    std::string id = year.field("ID_PARAMETR");
    EXPECT_EQ(Send("<PARAMETR_DANE ID_PARAMETR=\"" + id + "\"/>").field("NAZWA"), "Rok_szkolny");
    // An unknown name is an error, not an empty reply.
    EXPECT_FALSE(Send("<PARAMETR_DANE GRUPA=\"GLOBAL\" NAZWA=\"Brak\"/>").ok());

    ASSERT_TRUE(
        Send("<PARAMETR_ZAPISZ GRUPA=\"GLOBAL\" NAZWA=\"Rozliczenia_semestr\" WARTOSC_INT=\"1\"/>").ok());
    Reply saved = Send("<PARAMETR_DANE GRUPA=\"GLOBAL\" NAZWA=\"Rozliczenia_semestr\"/>");
    EXPECT_EQ(saved.field("WARTOSC_INT"), "1");
    EXPECT_EQ(saved.field("OPIS"), "Rozliczenia semestralne") << "values not given stay";
    // The same command also takes a name that is new to the group and adds it.
    ASSERT_TRUE(Send("<PARAMETR_ZAPISZ GRUPA=\"GLOBAL\" NAZWA=\"Nowy\" WARTOSC_TEKST=\"abc\"/>").ok());
    EXPECT_EQ(Send("<PARAMETR_DANE GRUPA=\"GLOBAL\" NAZWA=\"Nowy\"/>").field("WARTOSC_TEKST"), "abc");
    // One row means the save changed the existing parameter and did not put a second one beside
    // it.
    EXPECT_EQ(
        Scalar("SELECT count(*) FROM PARAMETR WHERE GRUPA = 'GLOBAL' AND NAZWA = 'Rozliczenia_semestr'"),
        "1");
}

TEST_F(OptionsParametersTest, ParameterListsOfOwners)
{
    // The administrator's books in the operator window, a city's
    // professions in "Zawody dla miasta".
    const std::string bookB = AddChoice("KS_UCZN", "Księga B");
    // Added after book B, and the list below is saved in the order B, A too, so getting A before B
    // can only come from the sorting by WARTOSC_TEKST.
    const std::string bookA = AddChoice("KS_UCZN", "Księga A");
    const std::string trade = AddChoice("ZAWOD", "Technik logistyk");
    const std::string city = AddGroup("0", "Kraków");
    ASSERT_TRUE(
        Send("<PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_NOWA TYP=\"2\" ID_KLIENT=\"1\"/><PARAMETR ID=\"" +
             bookB + "\"/><PARAMETR ID=\"" + bookA + "\"/></PARAM_LISTA>")
            .ok());
    // PAR_WARTOSC_INT is given with the entry of this city's list, not when the profession itself
    // is added; the 5 is read back through the list.
    ASSERT_TRUE(Send("<PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_NOWA TYP=\"8\" ID_KLIENT=\"" + city +
                     "\"/><PARAMETR ID=\"" + trade + "\" PAR_WARTOSC_INT=\"5\"/></PARAM_LISTA>")
                    .ok());
    const long long books =
        Send("<PARAM_LISTA TYP_AKCJI=\"ID\" ID_KLIENT=\"1\" TYP=\"2\" STATUS=\"1\"/>").id();
    // An id of 0 would mean that no list was found for this owner and type.
    ASSERT_NE(books, 0);
    Reply listed = Send("<PARAM_LISTA TYP_AKCJI=\"LISTA_PARAMETROW\" ID_PARAM_LISTA=\"" +
                        std::to_string(books) + "\" KOLEJNOSC=\"WARTOSC_TEKST\"/>");
    ASSERT_TRUE(listed.ok()) << listed.raw;
    EXPECT_EQ(Column(listed, "WARTOSC_TEKST"), (std::vector<std::string>{"Księga A", "Księga B"}));
    EXPECT_EQ(Column(listed, "ID_PARAMETR"), (std::vector<std::string>{bookA, bookB}));
    // Addressed by owner and type here, where the books were addressed by the id of their list;
    // both forms give the entries.
    Reply trades = Send("<PARAM_LISTA TYP_AKCJI=\"LISTA_PARAMETROW\" ID_KLIENT=\"" + city + "\" TYP=\"8\"/>");
    ASSERT_TRUE(trades.ok()) << trades.raw;
    EXPECT_EQ(Column(trades, "WARTOSC_TEKST"), std::vector<std::string>{"Technik logistyk"});
    EXPECT_EQ(Column(trades, "PAR_WARTOSC_INT"), std::vector<std::string>{"5"});
}

TEST_F(OptionsParametersTest, RecruitmentPeriods)
{
    const std::string closed = AddRecruitment("Nabór 2025", "2025-03-01", "2025-08-31");
    const std::string main = AddRecruitment("Nabór 2026", "2026-03-01", "2026-08-31", 1);
    // Overlaps the main period in August and ends on the same day, so the end date cannot decide
    // which of the two is listed first.
    const std::string extra = AddRecruitment("Nabór uzupełniający", "2026-08-01", "2026-08-31", 2);
    // No window of this build closes a period: one closed by an older build.
    Sql("UPDATE NABOR SET AKTYWNY = 0 WHERE ID_OKRES = " + closed);
    Reply active = Send("<TRANSAKCJA TYP=\"NABORY\" AKTYWNE=\"1\"/>");
    ASSERT_TRUE(active.ok()) << active.raw;
    // The additional period, which starts later and was added last, comes before the main one; the
    // closed period is left out.
    EXPECT_EQ(Column(active, "ID_OKRES"), (std::vector<std::string>{extra, main}));
    // The last argument given to AddRecruitment, 2 and 1, comes back as BIEZACY in the same order.
    EXPECT_EQ(Column(active, "BIEZACY"), (std::vector<std::string>{"2", "1"}));
    EXPECT_EQ(Column(Send("<TRANSAKCJA TYP=\"NABORY\" AKTYWNE=\"0\"/>"), "OPIS"),
              std::vector<std::string>{"Nabór 2025"});
}

} // namespace
} // namespace szk::engine::test
