// Contracts of a learner: the shipped field templates, a contract saved,
// read back, edited, printed and cancelled, the refusals of malformed ones
// and the rights of the contract items.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

class ContractsTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        Reply group =
            Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"1A\" PRZESTRZEN=\"GRUPA\" ></GRUPA>");
        ASSERT_TRUE(group.ok()) << group.raw;
        Reply pupil =
            Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Kowalski\" IMIE=\"Jan\" "
                 "A_ULICA=\"Lipowa\" A_NR_DOMU=\"3\" A_KOD=\"00-001\" A_MIEJSCOWOSC=\"Warszawa\"/>"
                 "<KLIENT_NOWY ID_KATEGORIA=\"" +
                 std::to_string(group.id()) + "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
        ASSERT_TRUE(pupil.ok()) << pupil.raw;
        pupilId = std::to_string(pupil.id());
        Reply company = Send(
            "<TRANSAKCJA TYP=\"FIRMA\"><FIRMA_NOWA SKROT=\"BUD\" NAZWA1=\"Budowa &amp; Remont\" "
            "NIP=\"526-025-02-74\" A_MIEJSCOWOSC=\"Kraków\" A_ULICA=\"Prosta 2\" BEZ_KONTROLI_ADRESU=\"0\" "
            "BEZ_KONTROLI=\"1\" TYP=\"2\"/><KLIENT_NOWY PODTYP=\"2\" /></TRANSAKCJA>");
        ASSERT_TRUE(company.ok()) << company.raw;
        companyId = std::to_string(company.id());
    }

    std::string Record(const std::string& head, const std::string& kind = "PRACA",
                       const std::string& concluded = "01-09-2024", const std::string& second = "") const
    {
        return "<" + head + " DATA_ZAWARCIA=\"" + concluded +
               "\" ZAWARTA_W=\"Warszawa\" DATA_OD=\"01-09-2024\" DATA_DO=\"\" OPIS=\"Nauka\" ID_KLIENT1=\"" +
               pupilId + "\" ID_KLIENT2=\"" + (second.empty() ? companyId : second) + "\" WZORZEC=\"" + kind +
               "\" WERSJA=\"" + (kind == "PRACA" ? "1" : "") + "\"/>";
    }

    static std::string Command(const std::string& action, const std::string& record,
                               const std::string& fields)
    {
        return "<UMOWA TYP_AKCJI=\"" + action + "\">" + record + fields + "</UMOWA>";
    }

    static std::string Field(const std::string& name, const std::string& value)
    {
        return "<POLE NAZWA=\"" + name + "\" WARTOSC=\"" + value + "\"/>";
    }

    static std::string Payload(const Reply& r) { return r.data().text().get(); }

    std::string pupilId, companyId;
};

TEST_F(ContractsTest, ShippedFieldTemplatesAreAnsweredByNameAndVersion)
{
    const char* kinds[] = {"PRACA",
                           "PRAKTYKA",
                           "ZAJECIA_PRAKTYCZNE",
                           "SKIEROWANIE",
                           "SKIEROWANIE_BADANIA",
                           "OSWIADCZENIE_BHP",
                           "POROZUMIENIE_OHP",
                           "UMOWA_DLA_SKIEROWAN",
                           "UMOWA_DLA_PRAKTYK",
                           "UMOWA_ZAJECIA_PRAKTYCZNE"};
    for (const char* kind : kinds)
    {
        Reply r = Send(std::string("<UMOWA TYP_AKCJI=\"WZORZEC_POL\"><WZORZEC NAZWA=\"") + kind +
                       "\" WERSJA=\"\"/></UMOWA>");
        ASSERT_TRUE(r.ok()) << kind << r.raw;
        pugi::xml_node pola = r.data().first_child();
        EXPECT_STREQ(pola.name(), "POLA") << kind;
        EXPECT_TRUE(pola.child("POLE").child("NAZWA")) << kind;
    }
    // The files are windows-1250: their Polish letters arrive intact.
    Reply safety =
        Send("<UMOWA TYP_AKCJI=\"WZORZEC_POL\"><WZORZEC NAZWA=\"OSWIADCZENIE_BHP\" WERSJA=\"\"/></UMOWA>");
    EXPECT_NE(safety.raw.find("Szkolenie prowadził"), std::string::npos) << safety.raw;

    Reply work = Send("<UMOWA TYP_AKCJI=\"WZORZEC_POL\"><WZORZEC NAZWA=\"PRACA\" WERSJA=\"1\"/></UMOWA>");
    ASSERT_TRUE(work.ok()) << work.raw;
    EXPECT_STREQ(work.data().child("POLA").child("POLE").child_value("NAZWA"), "ZAWOD");
    EXPECT_FALSE(
        Send("<UMOWA TYP_AKCJI=\"WZORZEC_POL\"><WZORZEC NAZWA=\"PRACA\" WERSJA=\"7\"/></UMOWA>").ok());
    EXPECT_FALSE(Send("<UMOWA TYP_AKCJI=\"WZORZEC_POL\"><WZORZEC NAZWA=\"BRAK\" WERSJA=\"\"/></UMOWA>").ok());
}

TEST_F(ContractsTest, PartyReadGivesNameAndAddress)
{
    Reply pupil = Send("<KLIENT_DANE ID_KLIENT=\"" + pupilId + "\"/>");
    ASSERT_TRUE(pupil.ok()) << pupil.raw;
    EXPECT_EQ(pupil.field("NAZWA"), "Jan Kowalski");
    EXPECT_EQ(pupil.field("ADRES"), "Lipowa 3, 00-001 Warszawa");
    EXPECT_EQ(pupil.field("TYP"), "3");
    Reply company = Send("<KLIENT_DANE ID_KLIENT=\"" + companyId + "\"/>");
    EXPECT_EQ(company.field("NAZWA"), "Budowa & Remont");
    EXPECT_EQ(company.field("TYP"), "2");
    EXPECT_FALSE(Send("<KLIENT_DANE ID_KLIENT=\"999999\"/>").ok());
}

TEST_F(ContractsTest, ContractIsSavedReadEditedPrintedAndCancelled)
{
    Reply saved = Send(Command("ZAPIS", Record("UMOWA_NOWA"),
                               Field("ZAWOD", "Murarz &amp; tynkarz") + Field("WYNAGRODZENIE", "1250.50")));
    ASSERT_TRUE(saved.ok()) << saved.raw;
    const std::string id = std::to_string(saved.id());

    Reply data = Send("<UMOWA TYP_AKCJI=\"DANE\" ID_UMOWA=\"" + id + "\"/>");
    ASSERT_TRUE(data.ok()) << data.raw;
    EXPECT_EQ(data.field("WZORZEC"), "PRACA");
    EXPECT_EQ(data.field("WERSJA"), "1");
    EXPECT_EQ(data.field("ID_KLIENT1"), pupilId);
    EXPECT_EQ(data.field("ID_KLIENT2"), companyId);
    EXPECT_EQ(data.field("DATA_ZAWARCIA"), "01-09-2024");
    EXPECT_EQ(data.field("DATA_DO"), "");
    EXPECT_EQ(data.field("ZAWOD"), "Murarz & tynkarz");
    EXPECT_EQ(data.field("WYNAGRODZENIE"), "1250.50");

    // Edited: the field set is replaced, the id stays.
    Reply edited =
        SendEdit(Command("ZAPIS", Record("UMOWA_EDYTUJ ID_UMOWA=\"" + id + "\"", "PRACA", "02-09-2024"),
                         Field("ZAWOD", "Cieśla &lt;b&gt;")));
    ASSERT_TRUE(edited.ok()) << edited.raw;
    EXPECT_EQ(std::to_string(edited.id()), id);
    data = Send("<UMOWA TYP_AKCJI=\"DANE\" ID_UMOWA=\"" + id + "\"/>");
    EXPECT_EQ(data.field("ZAWOD"), "Cieśla <b>");
    EXPECT_EQ(data.field("WYNAGRODZENIE"), "");
    EXPECT_EQ(data.field("DATA_ZAWARCIA"), "02-09-2024");

    // The stored document holds the parties and the fields, escaped.
    const std::string page = Payload(Send("<UMOWA TYP_AKCJI=\"HDANE\" ID_UMOWA=\"" + id + "\"/>"));
    EXPECT_NE(page.find("Jan Kowalski"), std::string::npos) << page;
    EXPECT_NE(page.find("Budowa &amp; Remont"), std::string::npos) << page;
    EXPECT_NE(page.find("Cieśla &lt;b&gt;"), std::string::npos) << page;
    EXPECT_NE(page.find("02-09-2024"), std::string::npos) << page;

    // A printout of what is typed stores nothing.
    const std::string before = Scalar("SELECT count(*) FROM SZK_UMOWA");
    Reply text = Send(Command("TEKST", Record("UMOWA_NOWA", "PRACA"), Field("ZAWOD", "Stolarz")));
    ASSERT_TRUE(text.ok()) << text.raw;
    EXPECT_NE(Payload(text).find("Stolarz"), std::string::npos);
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_UMOWA"), before);

    // Listed for choosing (links carry the id) and as a page of previews.
    const std::string list = "<UMOWA TYP_AKCJI=\"HLISTA\" ID_KLIENT1=\"" + pupilId + "\" WZORZEC=\"PRACA\"";
    EXPECT_NE(
        Payload(Send(list + "                   STATUS=\"1\" NR_SZABLONU=\"3\"/>")).find("ID_UMOWA?ID=" + id),
        std::string::npos);
    EXPECT_NE(Payload(Send(list + " STATUS=\"1\"/>")).find("UMOWA_DANE?ID=" + id), std::string::npos);
    EXPECT_EQ(Payload(Send("<UMOWA TYP_AKCJI=\"HLISTA\" ID_KLIENT1=\"" + pupilId +
                           "\" WZORZEC=\"PRAKTYKA\" STATUS=\"1\"/>"))
                  .find("?ID="),
              std::string::npos);

    // Cancelled: gone from the list of active ones, no longer editable.
    ASSERT_TRUE(Send("<UMOWA TYP_AKCJI=\"ZAPIS\"><UMOWA_USUN ID_UMOWA=\"" + id + "\"/></UMOWA>").ok());
    EXPECT_EQ(Payload(Send(list + " STATUS=\"1\"/>")).find("?ID=" + id), std::string::npos);
    Reply again = SendEdit(Command("ZAPIS", Record("UMOWA_EDYTUJ ID_UMOWA=\"" + id + "\""), ""));
    EXPECT_EQ(again.desc(), "Umowa została anulowana");
}

TEST_F(ContractsTest, MalformedContractsAreRefusedWithNothingStored)
{
    const std::string id = std::to_string(Send(Command("ZAPIS", Record("UMOWA_NOWA"), "")).id());
    const struct
    {
        std::string command;
        const char* desc;
    } cases[] = {
        {Command("ZAPIS", Record("UMOWA_NOWA", "PRACA", ""), ""), "Niepoprawna data: Data zawarcia umowy"},
        {Command("ZAPIS", Record("UMOWA_NOWA", "PRACA", "31-02-2024"), ""),
         "Niepoprawna data: Data zawarcia umowy"},
        {Command("ZAPIS", Record("UMOWA_NOWA"), Field("A B", "x")), "Niepoprawna nazwa pola umowy: A B"},
        {Command("ZAPIS", Record("UMOWA_NOWA"), Field("STATUS", "2")),
         "Niepoprawna nazwa pola umowy: STATUS"},
        {Command("ZAPIS", Record("UMOWA_NOWA"), Field("X", "1") + Field("X", "2")),
         "Pole umowy podane dwa razy: X"},
        {Command("ZAPIS", Record("UMOWA_NOWA", "PRACA", "01-09-2024", "999999"), ""),
         "Nie znaleziono strony umowy: druga strona"},
        {Command("ZAPIS", Record("UMOWA_NOWA", "NIEZNANY"), ""), "Nie znaleziono wzorca pól umowy: NIEZNANY"},
        {Command("ZAPIS", Record("UMOWA_EDYTUJ ID_UMOWA=\"" + id + "\"", "PRAKTYKA"), ""),
         "Nie można zmienić rodzaju umowy"},
        {Command("ZAPIS", Record("UMOWA_EDYTUJ ID_UMOWA=\"999999\" ZMIANA_NR=\"0\""), ""),
         "Nie znaleziono umowy"},
    };
    const std::string before =
        Scalar("SELECT count(*) FROM SZK_UMOWA") + "/" + Scalar("SELECT count(*) FROM SZK_UMOWA_POLE");
    for (const auto& c : cases)
    {
        Reply r = SendEdit(c.command);
        EXPECT_FALSE(r.ok()) << c.command;
        EXPECT_EQ(r.desc(), c.desc) << c.command;
    }
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_UMOWA") + "/" + Scalar("SELECT count(*) FROM SZK_UMOWA_POLE"),
              before);
}

TEST_F(ContractsTest, EachStepNeedsTheItemOfItsKind)
{
    const std::string id = std::to_string(Send(Command("ZAPIS", Record("UMOWA_NOWA"), "")).id());
    // As the rights window and the system options save them: the item with
    // the nodes "Umowy" and "Praca" above it.
    const long long op = AddOperator("sekretarka", "haslo");
    ASSERT_TRUE(Send("<PRAWA TYP_AKCJI=\"ZAPIS\"><PRAWA_LISTA_NOWA TYP=\"1\" ID_OPERATOR=\"" +
                     std::to_string(op) +
                     "\"/><PRAWO ID=\"1018\" WARTOSC=\"1\"/><PRAWO ID=\"1019\" WARTOSC=\"1\"/>"
                     "<PRAWO ID=\"1052\" WARTOSC=\"1\"/></PRAWA>")
                    .ok());
    ASSERT_TRUE(
        Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE BezpKontrolaPraw=\"1\"/></OPCJE>")
            .ok());
    ASSERT_TRUE(LogIn("sekretarka", "haslo").ok());
    const std::string denied = "Brak uprawnień do wykonania tej operacji";
    EXPECT_TRUE(Send(Command("ZAPIS", Record("UMOWA_NOWA"), "")).ok());
    EXPECT_EQ(Send(Command("ZAPIS", Record("UMOWA_NOWA", "PRAKTYKA"), "")).desc(), denied);
    EXPECT_EQ(SendEdit(Command("ZAPIS", Record("UMOWA_EDYTUJ ID_UMOWA=\"" + id + "\""), "")).desc(), denied);
    EXPECT_EQ(Send("<UMOWA TYP_AKCJI=\"ZAPIS\"><UMOWA_USUN ID_UMOWA=\"" + id + "\"/></UMOWA>").desc(),
              denied);
    EXPECT_EQ(
        Send("<UMOWA TYP_AKCJI=\"HLISTA\" ID_KLIENT1=\"" + pupilId + "\" WZORZEC=\"PRAKTYKA\" STATUS=\"1\"/>")
            .desc(),
        denied);
    EXPECT_TRUE(Send("<UMOWA TYP_AKCJI=\"DANE\" ID_UMOWA=\"" + id + "\"/>").ok());
}

// A contract's parties are learners and companies: a guardian or a teacher
// named as a party is refused as a missing one to an operator who may not
// read her kind, and no document gives her name or address.
TEST_F(ContractsTest, APartyOfAnotherKindIsRefusedAsAMissingOne)
{
    const auto add = [](const char* transaction, const char* surname)
    {
        Reply r =
            Send(std::string("<TRANSAKCJA TYP=\"") + transaction + "\"><OSOBA_NOWA NAZWISKO=\"" + surname +
                 "\" IMIE=\"Ewa\" A_ULICA=\"Tajna\"/><KLIENT_NOWY ID_DANE=\"0\" STATUS=\"1\"/>" +
                 (std::string(transaction) == "NAUCZYCIEL" ? "<NAUCZYCIEL_NOWY ID_KLIENT=\"0\"/>" : "") +
                 "</TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    };
    const std::string guardian = add("OPIEKUN", "Matka"), teacher = add("NAUCZYCIEL", "Belferka");
    SaveOwnRights(AddOperator("sekretarka", "haslo"), {1018, 1019, 1052});
    SwitchRightsControlOn();
    ASSERT_TRUE(LogIn("sekretarka", "haslo").ok());
    const auto print = [this](const std::string& second)
    { return Send(Command("TEKST", Record("UMOWA_NOWA", "PRACA", "01-09-2024", second), "")); };
    const std::string missing = print("90000").desc();
    EXPECT_NE(missing, "");
    for (const std::string& party : {guardian, teacher})
    {
        const Reply refused = print(party);
        EXPECT_EQ(refused.desc(), missing) << party;
        EXPECT_EQ(refused.raw.find("Tajna"), std::string::npos) << party;
        EXPECT_FALSE(Send(Command("ZAPIS", Record("UMOWA_NOWA", "PRACA", "01-09-2024", party), "")).ok());
    }
    EXPECT_TRUE(print(companyId).ok());
}

} // namespace
} // namespace szk::engine::test
