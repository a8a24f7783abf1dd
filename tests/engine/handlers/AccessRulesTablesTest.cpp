// Commands of the generic layer under rights control: an operator without
// the right of the windows that use a table is refused, one holding it is
// not (the answer may still fail for missing data), the administrator
// always passes; tables only an administrator reads or writes refuse every
// other operator.
#include "HandlerFixture.h"

#include "core/Registry.h"
#include "core/RightNumbers.h"

namespace szk::engine::test
{
namespace
{

constexpr const char* kNoRight = "Brak uprawnień do wykonania tej operacji";
constexpr long kAdministratorOnly = 0;
// A command of a handler whose row names the rights of its windows: the
// operator holding one of them is left to that row's own test.
constexpr long kRowsOwnRights = -1;
constexpr int kSection = 512;

struct Case
{
    const char* what;
    std::string command;
    long right; // kAdministratorOnly: no right is enough
};

class AccessRulesTablesTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        // The operator without rights holds "Plik" only.
        const std::string none = Profile("Bez praw", kAlwaysHeldRights[0]);
        ASSERT_FALSE(none.empty());
        AddOperator("bez", "haslo", 0, "PROFIL_PRAW=\"" + none + "\"");
        ASSERT_TRUE(Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE BezpKontrolaPraw=\"1\"/>"
                         "</OPCJE>")
                        .ok());
    }

    // The id of a profile holding one right (made once per name).
    std::string Profile(const std::string& name, long right)
    {
        std::string id = Scalar("SELECT max(ID_PRAWA) FROM PRAWA WHERE OPIS = '" + name + "'");
        if (!id.empty())
            return id;
        Reply r = Send("<PRAWA TYP_AKCJI=\"ZAPIS\"><PRAWA_LISTA_NOWA TYP=\"2\" OPIS=\"" + name +
                       "\" POZIOM_ADM=\"1\"/><PRAWO ID=\"" + std::to_string(right) + "\" WARTOSC=\"" +
                       std::to_string(kSection | 1) + "\"/></PRAWA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return Scalar("SELECT max(ID_PRAWA) FROM PRAWA WHERE OPIS = '" + name + "'");
    }

    // Each command sent by the operator without rights, by one holding the
    // case's right and by the administrator.
    void Check(const std::vector<Case>& cases)
    {
        int n = 0;
        for (const Case& c : cases)
        {
            pugi::xml_document doc;
            ASSERT_TRUE(doc.load_string(c.command.c_str())) << c.command;
            const RegistryEntry* row = Registry::instance().find(Request(doc.first_child()));
            EXPECT_EQ(row != nullptr, c.right == kRowsOwnRights) << c.what << ": a handler's command";
            if (row && row->rule().who == Who::Unset)
                GTEST_SKIP() << c.what << ": its row names no rule yet";
            const std::string user = "op" + std::to_string(++n);
            const long held = c.right > 0 ? c.right : kRightSystemOptions;
            ASSERT_TRUE(LogIn("admin", "tajne").ok());
            AddOperator(user, "haslo", 0,
                        "PROFIL_PRAW=\"" + Profile("Prawo " + std::to_string(held), held) + "\"");

            ASSERT_TRUE(LogIn("bez", "haslo").ok());
            Reply refused = Send(c.command);
            EXPECT_EQ(refused.desc(), kNoRight) << c.what << " without the right: " << refused.raw;

            ASSERT_TRUE(LogIn(user, "haslo").ok());
            Reply holder = Send(c.command);
            if (c.right == kAdministratorOnly)
                EXPECT_EQ(holder.desc(), kNoRight) << c.what << " by an operator: " << holder.raw;
            else if (c.right != kRowsOwnRights)
                EXPECT_NE(holder.desc(), kNoRight) << c.what << " with the right: " << holder.raw;

            ASSERT_TRUE(LogIn("admin", "tajne").ok());
            Reply admin = Send(c.command);
            EXPECT_NE(admin.desc(), kNoRight) << c.what << " by the administrator: " << admin.raw;
        }
    }
};

TEST_F(AccessRulesTablesTest, ProtectedTablesAreReadWithTheirWindowsRights)
{
    Check({
        {"bookings of cash and cost documents", "<DEKRET_LISTA/>", kRightCostDocumentList},
        {"bookings in a cash desk", "<DEKRET_HLISTA/>", kRightCashDeskState},
        {"settlement accounts", "<RACHUNEK_LISTA/>", kRightAccountStateView},
        {"account states", "<STAN_HLISTA/>", kRightPupilAccountCard},
        {"payment schedules", "<TERMINARZ_HLISTA/>", kRightAccountStateEdit},
        {"chart of accounts", "<KONTO_HLISTA/>", kRightChartOfAccounts},
        {"templates", "<WZORZEC_HLISTA/>", kRightPrintTemplates},
        // No window lists persons' tables: a record is read by its key.
        {"a learner's additional data", "<DANE_DOD_LISTA/>", kAdministratorOnly},
        {"clients", "<KLIENT_LISTA/>", kAdministratorOnly},
        {"persons", "<OSOBA_HLISTA/>", kAdministratorOnly},
        {"operators", "<OPERATOR_ID USER_NAME=\"admin\"/>", kRightOperatorDataView},
        {"database settings", "<PARAMETR_HLISTA GRUPA=\"BAZA_DANYCH\"/>", kRightDatabaseSettings},
        {"default options", "<OPCJA_DOMYSLNA_LISTA/>", kRightSystemOptions},
        {"mail accounts", "<MAIL_KONTO_LISTA/>", kRightMailAccountList},
        {"cases", "<SPRAWA_LISTA/>", kRightCaseReport},
        {"monitored tasks", "<MONITORING_HLISTA/>", kRightTaskMonitoring},
        {"group memberships", "<KLIENT_GRUPA_LISTA/>", kRightGroupOperations},
        {"a group membership", "<KLIENT_GRUPA_DANE ID_KLIENT_GRUPA=\"1\"/>", kRightAccommodationOperations},
        {"alternative groups", "<GRUPA_ALTERNATYWNA_HLISTA/>", kRightKindergartenGroupOperations},
        {"options", "<OPCJA_LISTA/>", kAdministratorOnly},
        {"rights", "<PRAWO_LISTA/>", kAdministratorOnly},
        {"rights lists", "<PRAWA_HLISTA/>", kAdministratorOnly},
        {"sessions", "<SESJA_LISTA/>", kAdministratorOnly},
        {"import logs", "<LOG_ZAPIS_LISTA/>", kAdministratorOnly},
        {"links of every kind", "<POLACZENIE_LISTA/>", kAdministratorOnly},
        {"a link", "<POLACZENIE_HDANE ID_POLACZENIE=\"1\"/>", kAdministratorOnly},
    });
}

TEST_F(AccessRulesTablesTest, TablesAreWrittenOnlyByTheWindowsThatWriteThem)
{
    Check({
        {"a contractor deleted", "<KLIENT_SKASUJ ID_KLIENT=\"999999\"/>", kRightContractorList},
        // The table's spellings reach the teacher record's own save.
        {"a teacher's data", "<NAUCZYCIEL_NOWY ID_KLIENT=\"999999\"/>", kRowsOwnRights},
        {"a printout history entry",
         "<HISTORIA_NOWY TABELA=\"WZORZEC\" ID_ELEMENT=\"1\" OPIS=\"Wydruk\" TEKST=\"x\"/>",
         kAdministratorOnly},
        {"a link batch",
         "<POLACZENIE TYP_AKCJI=\"ZAPIS\"><POLACZENIE_NOWY TYP=\"6\" ID_ELEMENT1=\"1\" ID_ELEMENT2=\"1\"/>"
         "</POLACZENIE>",
         kAdministratorOnly},
        {"a category", "<KATEGORIA_NOWA NAZWA=\"Obca\" WYZEJ=\"0\"/>", kAdministratorOnly},
        {"a parameter list", "<PARAM_LISTA_NOWA TYP=\"6\" ID_KLIENT=\"1\"/>", kAdministratorOnly},
        {"a subject list", "<PRZEDM_LISTA_NOWA TYP=\"4\" OPIS=\"Obca\"/>", kAdministratorOnly},
        {"a booking", "<DEKRET_NOWY KWOTA=\"1\"/>", kAdministratorOnly},
        {"an account state", "<STAN_NOWY KONTO=\"200\"/>", kAdministratorOnly},
        {"a right", "<PRAWO_NOWE ID_PRAWA=\"999999\" ID_PRAWO=\"1246\" WARTOSC=\"513\"/>",
         kAdministratorOnly},
        {"an option", "<OPCJA_NOWA ID_OPERATOR=\"1\" NAZWA=\"x\" WARTOSC=\"1\"/>", kAdministratorOnly},
        {"a version", "<WERSJA_NOWA PROGRAM=\"X\" SYMBOL=\"9.9\"/>", kAdministratorOnly},
    });
}

// The writes of a subsystem's handlers that reach tables of the generic
// layer's kind: a register list's batch and a new subject.
TEST_F(AccessRulesTablesTest, HandlerWritesOfTheSameTablesNeedTheirRights)
{
    Check({
        {"a register list",
         "<KL_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA_NOWA ID_KATEGORIA=\"1\" TYP=\"1\" ID_OKRES=\"1\"/>"
         "</KL_LISTA>",
         kRowsOwnRights},
        {"a subject", "<PRZEDMIOT_NOWY WYZEJ=\"0\" NAZWA=\"Obcy\" PRZESTRZEN=\"PRZEDMIOT\"/>",
         kRowsOwnRights},
    });
}

// SMS: the gateways only through their administrator's commands, the sends,
// lists and reports with the rights of their windows.
TEST_F(AccessRulesTablesTest, SmsGatewaysSendsAndReportsNeedTheirRights)
{
    Check({
        {"gateways read generically", "<SMS_INTF_LISTA/>", kAdministratorOnly},
        {"sent messages read generically", "<SMS_WYSLANY_LISTA/>", kAdministratorOnly},
        {"a gateway written generically", "<SMS_INTF_NOWY NAZWA=\"x\"/>", kAdministratorOnly},
        {"a new gateway", "<SMS TYP_AKCJI=\"INTERFEJS_NOWY\" NAZWA=\"x\"/>", kRowsOwnRights},
        {"a school's gateway", "<SMS TYP_AKCJI=\"PRZYPISANIE_NOWE\" ID_KATEGORIA=\"0\" ID_SMS_INTF=\"1\"/>",
         kRowsOwnRights},
        {"the gateways", "<SMS TYP_AKCJI=\"INTERFEJS_LISTA\" STATUS=\"1\"/>", kRowsOwnRights},
        {"a group's persons", "<SMS TYP_AKCJI=\"ODBIORCY_GRUPY\" ID_KATEGORIA=\"1\"/>", kRowsOwnRights},
        {"a send", "<SMS TYP_AKCJI=\"WYSLIJ\"><TRESC>x</TRESC><LISTA/></SMS>", kRowsOwnRights},
        {"a send's recipients", "<SMS TYP_AKCJI=\"ODBIORCY\"><LISTA/></SMS>", kRowsOwnRights},
        {"the history", "<SMS TYP_AKCJI=\"HISTORIA\"/>", kRowsOwnRights},
        {"the summing report", "<SMS TYP_AKCJI=\"RAPORT_SUMY\" POZIOM_ROZW=\"1\"/>", kRowsOwnRights},
        {"the application settings",
         "<PARAMETRY_ZAPISZ><PARAMETR_ZAPISZ GRUPA=\"SMS_APP\" NAZWA=\"UCZEN\" WARTOSC_INT=\"1\"/>"
         "</PARAMETRY_ZAPISZ>",
         kRowsOwnRights},
    });
}

// An operator changes the harmless fields of his own record through the
// generic layer; another record, or his own type, only an administrator.
TEST_F(AccessRulesTablesTest, AnOperatorWritesOnlyHisOwnOperatorRecord)
{
    const std::string admin = Scalar("SELECT IMIE || TYP FROM OPERATOR WHERE ID_OPERATOR = 1");
    ASSERT_TRUE(LogIn("bez", "haslo").ok());
    const std::string self = Scalar("SELECT ID_OPERATOR FROM OPERATOR WHERE USER_NAME = 'bez'");
    // An edit carrying the record's current change counter.
    auto edit = [this](const std::string& id, const std::string& fields)
    {
        return "<OPERATOR TYP_AKCJI=\"EDYTUJ\" ID_OPERATOR=\"" + id + "\" ZMIANA_NR=\"" +
               Scalar("SELECT ZMIANA_NR FROM OPERATOR WHERE ID_OPERATOR = " + id) + "\" " + fields + "/>";
    };
    // The table's spelling of the edit reaches the record's own save.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(edit(self, "").c_str()));
    ASSERT_TRUE(Registry::instance().find(Request(doc.first_child())));

    Reply own = Send(edit(self, "IMIE=\"Ewa\""));
    EXPECT_TRUE(own.ok()) << own.raw;
    EXPECT_EQ(Send(edit(self, "TYP=\"2\"")).desc(), kNoRight);
    EXPECT_EQ(Send(edit("1", "IMIE=\"Ewa\"")).desc(), kNoRight);
    EXPECT_EQ(Send(edit("1", "TYP=\"0\"")).desc(), kNoRight);
    EXPECT_EQ(Scalar("SELECT IMIE || TYP FROM OPERATOR WHERE USER_NAME = 'bez'"), "Ewa0");
    EXPECT_EQ(Scalar("SELECT IMIE || TYP FROM OPERATOR WHERE ID_OPERATOR = 1"), admin);
}

TEST_F(AccessRulesTablesTest, DictionariesAreReadByEveryOperator)
{
    for (const char* command : {"<KATEGORIA_HLISTA/>", "<TERYT_SIMC_LISTA/>", "<DANE_FIRMA_HLISTA/>",
                                "<PRZEDM_LISTA_HLISTA/>", "<WYDRUK_UST_LISTA/>"})
    {
        ASSERT_TRUE(LogIn("bez", "haslo").ok());
        Reply r = Send(command);
        EXPECT_TRUE(r.ok()) << command << ": " << r.raw;
    }
}

} // namespace
} // namespace szk::engine::test
