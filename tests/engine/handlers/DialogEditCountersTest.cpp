// The edits of the newer record dialogs (scheduled task, SMS gateway,
// marketing item, recruitment period, training item, quantity-report
// grouping, pupil-number statement, tabular template) declare their change
// counter in their registry rows; an edit sent without it is refused and
// the record stays as it was.
#include "HandlerFixture.h"

#include "core/Registry.h"

namespace szk::engine::test
{
namespace
{

// Checks the change counter from two sides: the first test reads the rule that the registry holds
// for each edit command, the second sends real edits without a counter and looks at the stored
// value. It adds nothing to the fixture but a name of its own for the tests.
class DialogEditCountersTest : public HandlerFixture
{
};

// Nothing is executed here: each command is only looked up, so the records it would edit need not
// exist.
TEST_F(DialogEditCountersTest, EveryEditDeclaresItsCounter)
{
    // The variant is the command's TYP_AKCJI, null for a command found by its element name alone;
    // the table is the one whose counter the rule must name.
    const struct
    {
        const char* command;
        const char* variant;
        const char* table;
    } rows[] = {
        {"HARMONOGRAM", "ZAPIS", "HARMONOGRAM"},  {"SMS", "INTERFEJS_EDYTUJ", "SMS_INTF"},
        {"PARAMETR_EDYTUJ", nullptr, "PARAMETR"}, {"OKRES", "ZAPIS", "NABOR"},
        {"PRAKTYKA", "ZAPIS", "PRAKTYKA"},        {"TEKST", "ZAPIS", "SZK_TEKST"},
        {"WZORZEC", "ZAPIS", "WZORZEC"},
    };
    for (const auto& r : rows)
    {
        // Gives, for example, <OKRES TYP_AKCJI="ZAPIS"/> or plain <PARAMETR_EDYTUJ/>. No other
        // attribute is needed to find the entry.
        const std::string text = std::string("<") + r.command +
                                 (r.variant ? std::string(" TYP_AKCJI=\"") + r.variant + "\"" : "") + "/>";
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(text.c_str()));
        const RegistryEntry* e = Registry::instance().find(Request(doc.document_element()));
        ASSERT_NE(e, nullptr) << text;
        // The rule's table may be null. It is then compared as an empty text, which equals none of
        // the expected names, so a rule without a counter fails the check.
        EXPECT_STREQ(e->rule().counted ? e->rule().counted : "", r.table) << text;
    }
}

TEST_F(DialogEditCountersTest, AnEditWithoutItsCounterIsRefused)
{
    // An SMS gateway, a marketing item of a type and a training item.
    Reply gateway =
        Send("<SMS TYP_AKCJI=\"INTERFEJS_NOWY\" NAZWA=\"Bramka\" NADAWCA=\"Szkola\" "
             "UZYTKOWNIK=\"u\" HASLO=\"p\" WYS_APLIKACJA=\"0\" ADRES=\"https://127.0.0.1/sms\"/>");
    ASSERT_TRUE(gateway.ok()) << gateway.raw;
    ASSERT_TRUE(Send("<PARAMETR_NOWY GRUPA=\"FORMA_R_TYP\" NAZWA=\"el_listy\" WARTOSC_TEKST=\"Typ\" "
                     "OPIS=\"Typ?\" OPCJE=\"0\"/>")
                    .ok());
    // The type was just added, so the highest id in its group is its own. The marketing item below
    // names its type by this id in WARTOSC_INT.
    const std::string type = Scalar("SELECT max(ID_PARAMETR) FROM PARAMETR WHERE GRUPA = 'FORMA_R_TYP'");
    ASSERT_TRUE(Send("<PARAMETR_NOWY GRUPA=\"FORMA_REKLAM\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"Ulotka\" "
                     "WARTOSC_INT=\"" +
                     type + "\" OPCJE=\"0\"/>")
                    .ok());
    const std::string item = Scalar("SELECT max(ID_PARAMETR) FROM PARAMETR WHERE GRUPA = 'FORMA_REKLAM'");
    const GroupPupil pupil = AddGroupWithPupil();
    Reply employer = Send("<TRANSAKCJA TYP=\"FIRMA\"><FIRMA_NOWA SKROT=\"Warsztat\" NAZWA1=\"Warsztat\" "
                          "NAZWA2=\"\" NAZWA3=\"\" A_KOD=\"00-950\" A_MIEJSCOWOSC=\"Radom\" A_ULICA=\"\" "
                          "TYP=\"2\" BEZ_KONTROLI_ADRESU=\"1\"/><KLIENT_NOWY PARINT1=\"1\" PODTYP=\"1\" />"
                          "</TRANSAKCJA>");
    ASSERT_TRUE(employer.ok()) << employer.raw;
    // Shared by the adding and the edit, so that the two differ in the hours alone. The pupil and
    // the employer must exist by now, as their ids go into it.
    const std::string training =
        "ID_OKRES=\"102025\" LICZBA_GODZIN=\"40\" SEMESTR=\"\" OCENA=\"101\" "
        "ARKUSZ_POZYCJA=\"0\" TYP=\"2\" DATA_OD=\"01-09-2025\" DATA_DO=\"30-09-2025\" "
        "ID_UCZEN=\"" +
        pupil.client + "\" ID_PRACODAWCA=\"" + std::to_string(employer.id()) + "\"";
    Reply added = Send("<PRAKTYKA TYP_AKCJI=\"ZAPIS\"><PRAKTYKA_NOWA " + training + "/></PRAKTYKA>");
    ASSERT_TRUE(added.ok()) << added.raw;
    const std::string trainingId = Scalar("SELECT max(ID_PRAKTYKA) FROM PRAKTYKA");
    // The search includes the quotes, so it meets the value of LICZBA_GODZIN and no digits inside
    // another value; four characters, "40" with its quotes, give way to "80".
    std::string longer = training;
    longer.replace(longer.find("\"40\""), 4, "\"80\"");

    // Each edit names an existing record and changes one value, and stored reads that value back:
    // Bramka must not become Zmieniona, nor 40 hours 80.
    const struct
    {
        const char* what;
        std::string edit;
        std::string stored;
        const char* expected;
    } cases[] = {
        {"SMS gateway",
         "<SMS TYP_AKCJI=\"INTERFEJS_EDYTUJ\" ID_SMS_INTF=\"" + std::to_string(gateway.id()) +
             "\" NAZWA=\"Zmieniona\" NADAWCA=\"Szkola\" UZYTKOWNIK=\"u\" ADRES=\"https://127.0.0.1/sms\"/>",
         "SELECT NAZWA FROM SMS_INTF", "Bramka"},
        {"marketing item",
         "<PARAMETR_EDYTUJ ID_PARAMETR=\"" + item +
             "\" GRUPA=\"FORMA_REKLAM\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"Plakat\" WARTOSC_INT=\"" + type +
             "\" OPCJE=\"0\"/>",
         "SELECT WARTOSC_TEKST FROM PARAMETR WHERE ID_PARAMETR = " + item, "Ulotka"},
        {"training item",
         "<PRAKTYKA TYP_AKCJI=\"ZAPIS\"><PRAKTYKA_EDYTUJ ID_PRAKTYKA=\"" + trainingId + "\" " + longer +
             "/></PRAKTYKA>",
         "SELECT LICZBA_GODZIN FROM PRAKTYKA", "40"},
    };
    for (const auto& c : cases)
    {
        // The exact message is compared, so an edit refused for some other reason fails the test.
        EXPECT_EQ(Send(c.edit).desc(), kMsgNoChangeCounter) << c.what;
        EXPECT_EQ(Scalar(c.stored), c.expected) << c.what;
    }
}

} // namespace
} // namespace szk::engine::test
