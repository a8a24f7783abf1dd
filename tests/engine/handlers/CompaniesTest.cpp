// Company records: the NIP check, a school unit written by its transaction
// with its dates and read back, dated versions of its company data, and
// the refusals (bad NIP, current version purged, rights, another client).
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

// Tests company records: commands go out as XML through the fixture, and the Reply or an SQL query
// shows the result. SetUp leaves a group path and a school type, whose ids NewUnit and Edit put
// into unit transactions. A transaction that saves a client answers with the client's id;
// KLIENT_DANE or the KLIENT table then gives the company data's id, which edits and the version
// list need. Contractors follow the same path with a city list added. The last test closes the
// base, plants an older table and opens it again.
class CompaniesTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        // The fixture's own set-up comes first, because AddGroup and Send below work through it.
        HandlerFixture::SetUp();
        // A branch of its own, Warszawa, with the group Liceum, as the group
        // tree adds them; a school type as its dialog adds it.
        city_ = AddGroup("0", "Warszawa");
        group_ = AddGroup(city_, "Liceum");
        Reply type = Send("<PARAMETR_NOWY GRUPA=\"SZKOLA_TYP\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"Liceum "
                          "ogólnokształcące\" WARTOSC_INT=\"2\"/>");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with an
        // empty type_.
        ASSERT_TRUE(type.ok()) << type.raw;
        type_ = std::to_string(type.id());
    }

    // Ids kept as text, since they are spliced into XML attributes. group_ lies under city_, which
    // gives the path "Warszawa/Liceum" that the unit list is checked for.
    std::string city_, group_, type_;

    // The new client has no id yet, so the date rows carry ID_ELEMENT1="0"; the test later finds
    // them under the id the transaction gave. The two dates are written in different forms on
    // purpose, and the name holds escaped angle brackets that must read back as plain ones. nip
    // goes in as given, so a caller can pass a bad one.
    std::string NewUnit(const std::string& nip = "5260250274") const
    {
        return "<TRANSAKCJA TYP=\"JEDNOSTKA\"><TYP_EDYCJI WARTOSC=\"0\" DATA=\"\" />"
               "<FIRMA_NOWA SKROT=\"LO1\" NAZWA1=\"Liceum &lt;Nr 1&gt;\" NIP=\"" +
               nip +
               "\" A_MIEJSCOWOSC=\"Warszawa\" A_ULICA=\"Prosta 1\"/>"
               "<KLIENT_NOWY ID_KATEGORIA=\"" +
               group_ + "\" PARINT1=\"0\" PARINT2=\"" + type_ +
               "\" PARTXT1=\"E-12\" SKROT=\"LO1\" />"
               "<POLACZENIE TYP_AKCJI=\"ZAPIS\">"
               "<DODAJ ID_ELEMENT1=\"0\" ID_ELEMENT2=\"1\" TYP=\"6\" CZAS1=\"01-09-2020\" CZAS2=\"\" />"
               "<DODAJ ID_ELEMENT1=\"0\" ID_ELEMENT2=\"2\" TYP=\"6\" CZAS1=\"2021-09-01\" CZAS2=\"\" />"
               "</POLACZENIE></TRANSAKCJA>";
    }

    // editKind 1 is sent with an empty day and corrects the record in place; 2 is sent with a day
    // and starts a new version from it. The date block holds SKASUJ_LISTE with no DODAJ after it,
    // so an edit made with this text also clears the unit's dates of TYP 6.
    std::string Edit(const std::string& client, const std::string& data, int editKind, const std::string& day,
                     const std::string& name) const
    {
        return "<TRANSAKCJA TYP=\"JEDNOSTKA\"><TYP_EDYCJI WARTOSC=\"" + std::to_string(editKind) +
               "\" DATA=\"" + day + "\" /><FIRMA_EDYTUJ ID_DANE=\"" + data + "\" SKROT=\"LO1\" NAZWA1=\"" +
               name + "\" A_MIEJSCOWOSC=\"Warszawa\" A_ULICA=\"Prosta 1\"/><KLIENT_EDYTUJ ID_KLIENT=\"" +
               client + "\" ID_DANE=\"" + data + "\" ID_KATEGORIA=\"" + group_ + "\" PARINT2=\"" + type_ +
               "\" /><POLACZENIE TYP_AKCJI=\"ZAPIS\"><SKASUJ_LISTE "
               "ID_ELEMENT1=\"" +
               client + "\" TYP=\"6\"/></POLACZENIE></TRANSAKCJA>";
    }
};

TEST_F(CompaniesTest, NipChecksumFollowsTheOfficialRule)
{
    // The first nine digits are weighted 6, 5, 7, 2, 3, 4, 5, 6, 7 and the sum modulo 11 must
    // equal the tenth. For 5260250274 the sum is 169, and 169 mod 11 is 4, the last digit. For
    // 1234567890 it is 230, which leaves 10; no digit can match that, so the number is bad
    // although it ends in 0. Dashes are skipped, but a letter, a country prefix or a wrong length
    // fails.
    const struct
    {
        const char* nip;
        const char* valid;
    } cases[] = {
        {"5260250274", "1"}, {"526-025-02-74", "1"}, {"1111111111", "1"},
        {"7770000005", "1"}, {"5260250275", "0"},    {"1234567890", "0"},
        {"526025027", "0"},  {"52602502740", "0"},   {"52602502x4", "0"},
        {"", "0"},           {"PL5260250274", "0"},
    };
    for (const auto& c : cases)
    {
        // A bad number is a normal answer here, not an error: the reply is ok and its id carries
        // the verdict, 1 or 0.
        Reply r = Send(std::string("<NIP_SPRAWDZ NIP=\"") + c.nip + "\"/>");
        ASSERT_TRUE(r.ok()) << r.raw;
        EXPECT_EQ(std::to_string(r.id()), c.valid) << c.nip;
    }
}

TEST_F(CompaniesTest, CompanyDataRefusesABadNipAndKeepsItsKind)
{
    EXPECT_EQ(Send("<DANE_FIRMA_NOWE TYP=\"1\" SKROT=\"A\" NIP=\"5260250275\"/>").desc(),
              "Niepoprawny numer NIP");
    // The refusal must come before the insert, or a row would be left behind.
    EXPECT_EQ(Scalar("SELECT count(*) FROM DANE_FIRMA"), "0");
    // The school's own record is made by its first save.
    Reply first = Send("<DANE_FIRMA_EDYTUJ ID_DANE_FIRMA=\"1\" TYP=\"1\" SKROT=\"ZS\" NIP=\"5260250274\" "
                       "A_WOJEWODZTWO=\"7\" AK_MIEJSCOWOSC=\"Radom\" ZMIANA_NR=\"0\"/>");
    ASSERT_TRUE(first.ok()) << first.raw;
    EXPECT_EQ(first.id(), 1);
    // This edit sends TYP 7 and leaves out the province and the mailing town. The query at the end
    // expects TYP 1 still, and both left-out values as the first save wrote them.
    Reply again = SendEdit("<DANE_FIRMA_EDYTUJ ID_DANE_FIRMA=\"1\" TYP=\"7\" SKROT=\"ZS2\"/>");
    ASSERT_TRUE(again.ok()) << again.raw;
    Reply other = Send("<DANE_FIRMA_NOWE TYP=\"3\" SKROT=\"B\"/>");
    ASSERT_TRUE(other.ok()) << other.raw;
    // Id 1 belongs to the school, so the next company gets 2.
    EXPECT_EQ(other.id(), 2);
    EXPECT_EQ(Send("<DANE_FIRMA_USUN ID_DANE_FIRMA=\"1\"/>").desc(), "Danych szkoły nie można usunąć");
    EXPECT_TRUE(Send("<DANE_FIRMA_USUN ID_DANE_FIRMA=\"2\"/>").ok());
    // The fields are joined into one text so that a single comparison covers them. In SQL a NULL
    // joined with || makes the whole result NULL, so a column lost to NULL fails the check too.
    EXPECT_EQ(Scalar("SELECT TYP || '|' || SKROT || '|' || A_WOJEWODZTWO || '|' || AK_MIEJSCOWOSC FROM "
                     "DANE_FIRMA WHERE ID_DANE_FIRMA = 1"),
              "1|ZS2|7|Radom");
}

TEST_F(CompaniesTest, UnitIsBuiltWithItsDatesAndVersionsAreReadBack)
{
    Reply made = Send(NewUnit());
    ASSERT_TRUE(made.ok()) << made.raw;
    std::string client = std::to_string(made.id());
    Reply unit = Send("<KLIENT_DANE ID_KLIENT=\"" + client + "\"/>");
    ASSERT_TRUE(unit.ok()) << unit.raw;
    // The client and its company data have separate ids. KLIENT commands take the first, FIRMA and
    // DANE_FIRMA commands the second; the rest of the test needs both.
    std::string data = unit.field("ID_DANE");
    // NewUnit sends no TYP with the client, so the 7 is set by the JEDNOSTKA transaction itself.
    EXPECT_EQ(unit.field("TYP"), "7");
    EXPECT_EQ(unit.field("ID_KATEGORIA"), group_);
    EXPECT_EQ(unit.field("PARTXT1"), "E-12");
    // A unit's party is its company record, never a person of the same id.
    EXPECT_EQ(unit.field("NAZWA"), "Liceum <Nr 1>");
    EXPECT_EQ(unit.field("ADRES"), "Prosta 1, Warszawa");

    Reply list = Send("<JEDNOSTKA_LISTA STATUS=\"1\" TYP=\"7\"/>");
    EXPECT_EQ(Column(list, "NAZWA1"), std::vector<std::string>{"Liceum <Nr 1>"});
    EXPECT_EQ(Column(list, "GRUPA_SCIEZKA"), std::vector<std::string>{"Warszawa/Liceum"});
    // The client stores just the id of the school type in PARINT2; the list resolves it to the
    // text that SetUp saved.
    EXPECT_EQ(Column(list, "TYP_SZKOLY"), std::vector<std::string>{"Liceum ogólnokształcące"});
    Reply dates =
        Send("<POLACZENIE TYP_AKCJI=\"LISTA\" TYP=\"6\" ID_ELEMENT1=\"" + client + "\" STATUS=\"1\"/>");
    // One day was sent as 01-09-2020 and the other as 2021-09-01. Both come back year first, so
    // the form sent does not decide the form read.
    EXPECT_EQ(Column(dates, "CZAS1"), (std::vector<std::string>{"2020-09-01", "2021-09-01"}));

    // A correction changes the record alone; a dated change keeps the old version.
    ASSERT_TRUE(SendEdit(Edit(client, data, 1, "", "Liceum A")).ok());
    // The current version keeps its id and takes the new name, while "Liceum A" moves to a
    // historical record of its own. That is why data still names the current version in the steps
    // below.
    Reply changed = SendEdit(Edit(client, data, 2, "01-02-2024", "Liceum B"));
    ASSERT_TRUE(changed.ok()) << changed.raw;
    EXPECT_EQ(std::to_string(changed.id()), client);
    // Both edits carried SKASUJ_LISTE, so the two dates saved with the unit are gone.
    EXPECT_EQ(Scalar("SELECT count(*) FROM POLACZENIE WHERE ID_ELEMENT1 = " + client), "0");

    // A historical version added by hand, then the list of versions.
    Reply hist = Send("<TRANSAKCJA TYP=\"JEDNOSTKA\"><FIRMA_NOWA SKROT=\"LO\" NAZWA1=\"Liceum dawne\" "
                      "A_MIEJSCOWOSC=\"Warszawa\" A_ULICA=\"Krzywa\" ID_DANE_HIST=\"" +
                      data + "\" STATUS=\"-1\" DATA_AKT=\"01-09-1990\"/></TRANSAKCJA>");
    ASSERT_TRUE(hist.ok()) << hist.raw;
    Reply versions = Send("<DANE_FIRMA_LISTA ID_DANE_HIST=\"" + data + "\" />");
    // The current version leads, then the historical ones. "Liceum <Nr 1>" is missing because the
    // correction overwrote it without keeping a version. "Liceum A" had no day of its own and
    // comes after the version dated 1990.
    EXPECT_EQ(Column(versions, "NAZWA1"), (std::vector<std::string>{"Liceum B", "Liceum dawne", "Liceum A"}));
    EXPECT_EQ(Column(versions, "STATUS"), (std::vector<std::string>{"1", "-1", "-1"}));
    EXPECT_EQ(Column(versions, "DATA_AKT")[0], "01-02-2024");
    // Days read in the operator's date format, whichever form they were kept in.
    ASSERT_TRUE(Send("<OPCJE TYP_AKCJI=\"ZAPIS\"><USTAWIENIA FormatDat=\"2\"/></OPCJE>").ok());
    Reply yearFirst = Send("<DANE_FIRMA_LISTA ID_DANE_HIST=\"" + data + "\" />");
    // The same three rows in the other format: 01-02-2024 now reads 2024-02-01, and the version
    // without a day stays empty instead of turning into some default date.
    EXPECT_EQ(Column(yearFirst, "DATA_AKT"), (std::vector<std::string>{"2024-02-01", "1990-09-01", ""}));
    ASSERT_TRUE(Send("<OPCJE TYP_AKCJI=\"ZAPIS\"><USTAWIENIA FormatDat=\"1\"/></OPCJE>").ok());

    // The current version is neither purged nor edited as a historical one.
    EXPECT_EQ(Send("<DANE_FIRMA_SKASUJ ID_DANE_FIRMA=\"" + data + "\"/>").desc(),
              "Usunięcie bieżącego rekordu danych nie jest możliwe");
    // The record is named as its own historical version here, with STATUS -1; accepting that would
    // leave the unit without a current version.
    EXPECT_FALSE(SendEdit("<TRANSAKCJA TYP=\"JEDNOSTKA\"><FIRMA_EDYTUJ ID_DANE=\"" + data +
                          "\" SKROT=\"X\" ID_DANE_HIST=\"" + data +
                          "\" STATUS=\"-1\" DATA_AKT=\"\"/></TRANSAKCJA>")
                     .ok());
    // The id that the historical insert answered with is the version's own, so it can be purged
    // directly. Three versions less this one leaves two.
    EXPECT_TRUE(Send("<DANE_FIRMA_SKASUJ ID_DANE_FIRMA=\"" + std::to_string(hist.id()) + "\"/>").ok());
    EXPECT_EQ(Column(Send("<DANE_FIRMA_LISTA ID_DANE_HIST=\"" + data + "\" />"), "NAZWA1").size(), 2u);
}

TEST_F(CompaniesTest, UnitTransactionIsRefusedWholeAndOnlyForUnits)
{
    // A bad NIP leaves nothing behind.
    EXPECT_EQ(Send(NewUnit("1234567890")).desc(), "Niepoprawny numer NIP");
    // Scalar returns text, so + joins the two counts: "00" means that each table is empty, not a
    // sum.
    EXPECT_EQ(Scalar("SELECT count(*) FROM KLIENT") + Scalar("SELECT count(*) FROM DANE_FIRMA"), "00");

    // A pupil's client record is not changed through a unit's transaction,
    // not even with a unit's company data.
    Reply other = Send(NewUnit("7770000005"));
    ASSERT_TRUE(other.ok()) << other.raw;
    const std::string data =
        Send("<KLIENT_DANE ID_KLIENT=\"" + std::to_string(other.id()) + "\"/>").field("ID_DANE");
    const std::string pupil = AddPerson("UCZEN", "Nowak", "Ewa", "TYP=\"3\" STATUS=\"1\"").client;
    // The client is a pupil of TYP 3 while the company data is a real unit's. The two queries
    // below check both halves, since a refusal after the company was written would leave the name
    // "X".
    EXPECT_FALSE(SendEdit(Edit(pupil, data, 1, "", "X")).ok());
    EXPECT_EQ(Scalar("SELECT TYP FROM KLIENT WHERE ID_KLIENT = " + pupil), "3");
    EXPECT_EQ(Scalar("SELECT NAZWA1 FROM DANE_FIRMA WHERE ID_DANE_FIRMA = " + data), "Liceum <Nr 1>");

    // With rights control on, adding a unit needs the right 15001 (of the
    // window "Jednostki", 18).
    long long op = AddOperator("sekretarka", "haslo");
    SwitchRightsControlOn();
    SaveOwnRights(op, {});
    ASSERT_TRUE(LogIn("sekretarka", "haslo").ok());
    EXPECT_EQ(Send(NewUnit()).desc(), "Brak uprawnień do wykonania tej operacji");
    SaveOwnRights(op, {18, 15001});
    // She logs in again after the rights are saved, so the test shows the new right at work in a
    // fresh session.
    ASSERT_TRUE(LogIn("sekretarka", "haslo").ok());
    EXPECT_TRUE(Send(NewUnit()).ok());
}

// A contractor: its company data, its client and its city list in one
// transaction; found by its NIP through the contractor list; its list
// edited by id; a refused element leaves nothing.
TEST_F(CompaniesTest, ContractorIsSavedWithItsCitiesAsOneWrite)
{
    // Puts the elements in the order company, client, list. The head says whether the list is new
    // or an edited one, and cities holds its KATEGORIA entries; an empty text there means an empty
    // list.
    auto contractor = [](const std::string& company, const std::string& client, const std::string& head,
                         const std::string& cities)
    {
        return "<TRANSAKCJA TYP=\"FIRMA\">" + company + client + "<FIRMA_KTG_LISTA TYP_AKCJI=\"ZAPIS\">" +
               head + cities + "</FIRMA_KTG_LISTA></TRANSAKCJA>";
    };
    // Shared by the insert and the later edit, so the edit changes nothing but the list. The NIP
    // has dashes here, while the search below uses bare digits and must still find it.
    const std::string company = "SKROT=\"BUD\" NAZWA1=\"Budowa &amp; Remont\" NIP=\"526-025-02-74\" "
                                "A_MIEJSCOWOSC=\"Warszawa\" A_ULICA=\"Prosta 2\" BEZ_KONTROLI_ADRESU=\"0\" "
                                "BEZ_KONTROLI=\"1\" TYP=\"2\"";
    Reply added = Send(contractor("<FIRMA_NOWA " + company + "/>", "<KLIENT_NOWY PODTYP=\"2\" />",
                                  "<KTG_LISTA_NOWA TYP=\"5\"/>", "<KATEGORIA ID=\"" + city_ + "\"/>"));
    ASSERT_TRUE(added.ok()) << added.raw;
    const std::string client = std::to_string(added.id());
    const std::string data = Scalar("SELECT ID_DANE FROM KLIENT WHERE ID_KLIENT = " + client);
    // KLIENT_NOWY sent PODTYP alone; TYP 2 and STATUS 1 are filled in by the save.
    EXPECT_EQ(Scalar("SELECT TYP || '/' || PODTYP || '/' || STATUS FROM KLIENT WHERE ID_KLIENT = " + client),
              "2/2/1");
    EXPECT_EQ(Scalar("SELECT TYP FROM DANE_FIRMA WHERE ID_DANE_FIRMA = " + data), "2");

    Reply listId = Send("<KTG_LISTA TYP_AKCJI=\"ID\" ID_ELEMENT=\"" + client + "\" TYP=\"5\"/>");
    ASSERT_TRUE(listId.ok()) << listId.raw;
    Reply cities = Send("<KTG_LISTA TYP_AKCJI=\"LISTA_KATEGORII\" ID_ELEMENT=\"" + client + "\" TYP=\"5\"/>");
    EXPECT_EQ(Column(cities, "SCIEZKA"), std::vector<std::string>{"Warszawa"});

    // The text stops inside the WARUNEK_SQL attribute, and the callers add an id and the closing
    // quote. Leaving out client 0 finds the contractor; leaving out the contractor itself finds
    // none, as a search for another holder of the same NIP would.
    const std::string sameNip = "<KLIENT_LISTA_FIRM STATUS=\"1\" TYP=\"2\" PODTYP=\"2\" NIP=\"5260250274\" "
                                "WARUNEK_SQL=\"id_klient &lt;&gt; ";
    EXPECT_EQ(Column(Send(sameNip + "0\"/>"), "ID_KLIENT"), std::vector<std::string>{client});
    EXPECT_EQ(Send(sameNip + client + "\"/>").rows(), 0);

    // Edited: the stored list by its id, now empty.
    const std::string list = std::to_string(listId.id());
    // The list keeps its id and is sent without a KATEGORIA, so the stored city is dropped: saving
    // replaces the content instead of adding to it.
    Reply edited = SendEdit(
        contractor("<FIRMA_EDYTUJ ID_DANE=\"" + data + "\" " + company + "/>",
                   "<KLIENT_EDYTUJ ID_KLIENT=\"" + client + "\" ID_DANE=\"" + data + "\" PODTYP=\"2\" />",
                   "<KTG_LISTA_EDYTUJ ID_KTG_LISTA=\"" + list + "\"/>", ""));
    ASSERT_TRUE(edited.ok()) << edited.raw;
    EXPECT_EQ(edited.id(), added.id());
    EXPECT_EQ(Scalar("SELECT count(*) FROM KTG_LISTA_POZ WHERE ID_KTG_LISTA = " + list), "0");

    // Refused whole: a bad NIP, a list of another owner, a city outside the
    // group tree, a second list for a new contractor.
    const std::string before = Scalar("SELECT count(*) FROM KLIENT") + "/" +
                               Scalar("SELECT count(*) FROM DANE_FIRMA") + "/" +
                               Scalar("SELECT count(*) FROM KTG_LISTA");
    // The last three send no NIP, which is allowed, as the accepted command at the end of the test
    // shows; so each of them fails for its list. The second names the first contractor's list, the
    // third a category that is not in the tree, and the fourth a list of TYP 1 where 5 was
    // accepted.
    const std::string refused[] = {
        contractor("<FIRMA_NOWA SKROT=\"X\" NIP=\"5260250275\" TYP=\"2\"/>", "<KLIENT_NOWY PODTYP=\"2\" />",
                   "<KTG_LISTA_NOWA TYP=\"5\"/>", ""),
        contractor("<FIRMA_NOWA SKROT=\"X\" TYP=\"2\"/>", "<KLIENT_NOWY PODTYP=\"2\" />",
                   "<KTG_LISTA_EDYTUJ ID_KTG_LISTA=\"" + list + "\"/>", ""),
        contractor("<FIRMA_NOWA SKROT=\"X\" TYP=\"2\"/>", "<KLIENT_NOWY PODTYP=\"2\" />",
                   "<KTG_LISTA_NOWA TYP=\"5\"/>", "<KATEGORIA ID=\"999\"/>"),
        contractor("<FIRMA_NOWA SKROT=\"X\" TYP=\"2\"/>", "<KLIENT_NOWY PODTYP=\"2\" />",
                   "<KTG_LISTA_NOWA TYP=\"1\"/>", ""),
    };
    for (const std::string& command : refused)
        EXPECT_FALSE(Send(command).ok()) << command;
    // The slashes keep the counts apart: without them 1 and 11 would read the same as 11 and 1.
    EXPECT_EQ(Scalar("SELECT count(*) FROM KLIENT") + "/" + Scalar("SELECT count(*) FROM DANE_FIRMA") + "/" +
                  Scalar("SELECT count(*) FROM KTG_LISTA"),
              before);

    // With rights control on, saving a contractor needs the right 85.
    long long op = AddOperator("sekretarka", "haslo");
    SwitchRightsControlOn();
    SaveOwnRights(op, {});
    ASSERT_TRUE(LogIn("sekretarka", "haslo").ok());
    const std::string another = contractor("<FIRMA_NOWA SKROT=\"Y\" TYP=\"2\"/>",
                                           "<KLIENT_NOWY PODTYP=\"2\" />", "<KTG_LISTA_NOWA TYP=\"5\"/>", "");
    EXPECT_EQ(Send(another).desc(), "Brak uprawnień do wykonania tej operacji");
    SaveOwnRights(op, {85});
    ASSERT_TRUE(LogIn("sekretarka", "haslo").ok());
    EXPECT_TRUE(Send(another).ok());
}

// A database of the time when companies had a table of their own: its
// rows move to the company data on opening, their clients follow, a client
// already written to the company data stays, and the old table goes.
TEST_F(CompaniesTest, OlderCompanyTableMovesIntoCompanyDataOnOpening)
{
    // The move runs when a base is opened, so the older state has to be built while it is closed.
    Send("<BAZA_ZAMKNIJ/>");
    // The ids clash on purpose. Client 301 has ID_DANE 1, meaning STARA in FIRMA, yet DANE_FIRMA 1
    // is the school. Client 302 has ID_DANE 2, meaning NOWA in DANE_FIRMA, yet FIRMA 2 is DRUGA. A
    // move that copied ids unchanged would overwrite the school or give a client the wrong
    // company.
    Sql("CREATE TABLE FIRMA (ID_FIRMA INTEGER PRIMARY KEY, SKROT TEXT NOT NULL DEFAULT '', "
        "NAZWA1 TEXT NOT NULL DEFAULT '', NAZWA2 TEXT NOT NULL DEFAULT '', NAZWA3 TEXT NOT NULL DEFAULT '', "
        "NIP TEXT NOT NULL DEFAULT '', REGON TEXT NOT NULL DEFAULT '', A_KOD TEXT NOT NULL DEFAULT '', "
        "A_MIEJSCOWOSC TEXT NOT NULL DEFAULT '', A_ULICA TEXT NOT NULL DEFAULT '', "
        "TELEFON TEXT NOT NULL DEFAULT '', E_MAIL TEXT NOT NULL DEFAULT '');"
        "INSERT INTO FIRMA (ID_FIRMA, SKROT, NAZWA1, NIP, A_MIEJSCOWOSC, TELEFON) VALUES "
        "(1, 'STARA', 'Stara Firma', '7770000005', 'Kraków', '12 345 67 89'), "
        "(2, 'DRUGA', 'Druga Firma', '', 'Tarnów', '');"
        "INSERT INTO DANE_FIRMA (ID_DANE_FIRMA, TYP, SKROT, NAZWA1) VALUES (1, 1, 'SZK', 'Szkoła'), "
        "(2, 2, 'NOWA', 'Nowa Firma');"
        "INSERT INTO KLIENT (ID_KLIENT, ID_DANE, TYP, PODTYP, STATUS) VALUES (301, 1, 2, 2, 1), "
        "(302, 2, 2, 2, 1)");
    MarkOlderBuild();
    ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + "/>").ok());
    ASSERT_TRUE(LogIn("admin", "tajne").ok());

    EXPECT_EQ(Scalar("SELECT count(*) FROM pragma_table_info('FIRMA')"), "0");
    Reply all = Send("<KLIENT_LISTA_FIRM STATUS=\"1\" TYP=\"2\" PODTYP=\"2\"/>");
    ASSERT_TRUE(all.ok()) << all.raw;
    // DRUGA is absent because the list goes by clients and none points to it; its data is checked
    // further down.
    EXPECT_EQ(Column(all, "SKROT"), (std::vector<std::string>{"NOWA", "STARA"}));
    EXPECT_EQ(Column(all, "NIP"), (std::vector<std::string>{"", "7770000005"}));
    // STARA must get a new id, as 1 is taken by the school, and client 301 must be pointed to it.
    // The old TELEFON column is expected in TELEFON1.
    const std::string moved = Scalar("SELECT ID_DANE FROM KLIENT WHERE ID_KLIENT = 301");
    EXPECT_NE(moved, "1") << "the school's own record stays the school's";
    EXPECT_EQ(Scalar("SELECT TYP || '/' || TELEFON1 FROM DANE_FIRMA WHERE ID_DANE_FIRMA = " + moved),
              "2/12 345 67 89");
    EXPECT_EQ(Scalar("SELECT SKROT FROM DANE_FIRMA WHERE ID_DANE_FIRMA = 1"), "SZK");
    EXPECT_EQ(Scalar("SELECT ID_DANE FROM KLIENT WHERE ID_KLIENT = 302"), "2");
    EXPECT_EQ(Scalar("SELECT count(*) FROM DANE_FIRMA WHERE SKROT = 'DRUGA'"), "1")
        << "a company without a client keeps its data";
    // The moved company is written like any other.
    Reply edited =
        SendEdit("<TRANSAKCJA TYP=\"FIRMA\"><FIRMA_EDYTUJ ID_DANE=\"" + moved +
                 "\" SKROT=\"STARA2\" NIP=\"7770000005\" TYP=\"2\"/><KLIENT_EDYTUJ ID_KLIENT=\"301\" "
                 "ID_DANE=\"" +
                 moved + "\" PODTYP=\"2\" /></TRANSAKCJA>");
    // The transaction carries no FIRMA_KTG_LISTA block, so a contractor can be saved without
    // touching a city list.
    EXPECT_TRUE(edited.ok()) << edited.raw;
}

} // namespace
} // namespace szk::engine::test
