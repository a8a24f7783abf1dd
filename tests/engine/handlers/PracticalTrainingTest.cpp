// Employers with their trades and served directions, and the pupils'
// practical training: saved, listed for a pupil and through the filter,
// reordered, and refused when printed, without a pupil or without rights.
#include "HandlerFixture.h"
#include "core/HandlerSupport.h"
#include "training/PracticalTrainingRules.h"

#include <pugixml.hpp>

namespace szk::engine::test
{
namespace
{
// Drives employers and pupils' practical training through the commands their windows send, and
// checks the replies, the lists and, where no command shows the value, the database rows. Static
// helpers build the command texts; an employer comes first, because a training item names both a
// pupil and an employer by client id. Printing the grade sheet marks the items saved so far, and
// from then on they are fixed. The rights tests prepare records and operators first and send this
// option last, since afterwards each operator is held to his own rights.
const std::string kRightsControlOn =
    "<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE BezpKontrolaPraw=\"1\"/></OPCJE>";

class PracticalTrainingTest : public HandlerFixture
{
protected:
    // Runs before every test, so each starts with its own three parameters and no employer.
    void SetUp() override
    {
        HandlerFixture::SetUp();
        // Two trades of the trade lists and a school type, as their list editors add them.
        mechanic = AddChoice("OHP_ZAW", "Mechanik");
        cook = AddChoice("ZAWOD", "Kucharz");
        lyceum = AddChoice("SZKOLA_TYP", "Liceum");
    }
    // An item of a trade list as the employer window sends it.
    static std::string Trade(const std::string& id) { return "<PARAMETR ID=\"" + id + "\"/>"; }
    // Parameter ids. The two trades come from different groups and are still accepted together in
    // one trade list; the school type serves as a parameter that exists but is no trade.
    std::string mechanic, cook, lyceum;

    // Builds the command without sending it, so a test can alter the text first. Trades and
    // directions are ready item elements; an empty string sends a list with no items. The result
    // is always subtype 1 with PARINT1 set to 1.
    static std::string Employer(const std::string& name, const std::string& trades,
                                const std::string& directions)
    {
        return "<TRANSAKCJA TYP=\"FIRMA\"><FIRMA_NOWA SKROT=\"" + name + "\" NAZWA1=\"" + name +
               " sp. z o.o.\" NAZWA2=\"\" NAZWA3=\"\" A_KOD=\"00-950\" A_MIEJSCOWOSC=\"Radom\" A_ULICA=\"\" "
               "TYP=\"2\" BEZ_KONTROLI_ADRESU=\"1\"/><KLIENT_NOWY PARINT1=\"1\" PODTYP=\"1\" />"
               "<PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_NOWA TYP=\"1\"/>" +
               trades + "</PARAM_LISTA><FIRMA_KTG_LISTA TYP_AKCJI=\"ZAPIS\"><KTG_LISTA_NOWA TYP=\"5\"/>" +
               directions + "</FIRMA_KTG_LISTA></TRANSAKCJA>";
    }

    // The last argument replaces the type and both dates together, so a caller who changes one
    // must give all three. The command always adds a new item; tests that edit swap the inner
    // element's name.
    static std::string
    Item(const std::string& pupil, const std::string& employer,
         const std::string& more = "TYP=\"2\" DATA_OD=\"01-09-2025\" DATA_DO=\"30-09-2025\"")
    {
        return "<PRAKTYKA TYP_AKCJI=\"ZAPIS\"><PRAKTYKA_NOWA " + more +
               " ID_OKRES=\"102025\" LICZBA_GODZIN=\"40\" SEMESTR=\"\" OCENA=\"101\" ARKUSZ_POZYCJA=\"0\" "
               "ID_UCZEN=\"" +
               pupil + "\" ID_PRACODAWCA=\"" + employer + "\" /></PRAKTYKA>";
    }

    // The ids come back in the order of the list, and the reordering test depends on that.
    static std::vector<std::string> PupilItems(const std::string& pupil)
    {
        return Column(Send("<PRAKTYKA TYP_AKCJI=\"LISTA_ROZW\" ID_UCZEN=\"" + pupil + "\" />"),
                      "ID_PRAKTYKA");
    }

    // The grade sheet's title page printed for the pupil, as its window stores it.
    void PrintGradeSheet(const std::string& pupil)
    {
        // Two saves: the template, then a printout that refers to it by its new id. The section
        // has the same name in both. An ASSERT that fails here leaves only this helper, and the
        // calling test goes on.
        Reply t =
            Send("<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_NOWY NAZWA=\"u.arkusz_ocen\" OPIS=\"Arkusz\" "
                 "ID_KATEGORIA=\"0\" ID_OPERATOR=\"0\" FORMAT=\"4\" HISTORIA=\"0\" KOPERTA=\"0\" "
                 "PARINT1=\"0\" ID_WZORZEC_SER=\"0\"/><TEKST><![CDATA[{{#sekcja StronaTytulowa}}<RAPORT/>"
                 "{{/sekcja}}]]></TEKST></WZORZEC>");
        ASSERT_TRUE(t.ok()) << t.raw;
        Reply r = Send(
            "<ARKUSZ_OCEN TYP_AKCJI=\"ZAPIS\"><ELEMENT_NOWY ID_WZORZEC=\"" + std::to_string(t.id()) +
            "\" SEKCJA=\"StronaTytulowa\" OPIS=\"Opis\" DATA_WYDRUKU=\"2026-12-15\" ID_UCZEN=\"" + pupil +
            "\" STRONA=\"1\" ID_OKRES=\"0\" ILOSC_STRON=\"0\"/><TEKST><![CDATA[<RAPORT/>]]>"
            "</TEKST></ARKUSZ_OCEN>");
        ASSERT_TRUE(r.ok()) << r.raw;
    }

    // Not static, because it uses the mechanic trade made in SetUp. It returns a value, so it
    // cannot use ASSERT; after a failed save it gives "0", an id that training saves refuse as no
    // employer.
    std::string AddEmployer(const std::string& name = "Warsztat")
    {
        Reply r = Send(Employer(name, Trade(mechanic), ""));
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? std::to_string(r.id()) : "0";
    }
};

TEST_F(PracticalTrainingTest, EmployerIsSavedWithTradesAndDirectionsInOneWrite)
{
    const GroupPupil pupil = AddGroupWithPupil();
    // Two trades and one direction go in a single transaction, so the checks below cover the
    // company, the client and both lists from one reply id.
    Reply made =
        Send(Employer("Warsztat", Trade(mechanic) + Trade(cook), "<KATEGORIA ID=\"" + pupil.group + "\"/>"));
    ASSERT_TRUE(made.ok()) << made.raw;
    const std::string client = std::to_string(made.id());
    EXPECT_EQ(Scalar("SELECT TYP || '/' || PODTYP || '/' || PARINT1 FROM KLIENT WHERE ID_KLIENT = " + client),
              "2/1/1");
    // The trade list has an id of its own, found by client and list type. The later edits need it
    // too, to name the existing list.
    Reply tradesId = Send("<PARAM_LISTA TYP_AKCJI=\"ID\" ID_KLIENT=\"" + client + "\" TYP=\"1\"/>");
    ASSERT_TRUE(tradesId.ok()) << tradesId.raw;
    Reply trades = Send("<PARAM_LISTA TYP_AKCJI=\"LISTA_PARAMETROW\" ID_PARAM_LISTA=\"" +
                        std::to_string(tradesId.id()) + "\" />");
    // The vectors are compared in order, so the trades must be listed in the order they were sent.
    EXPECT_EQ(Column(trades, "WARTOSC_TEKST"), (std::vector<std::string>{"Mechanik", "Kucharz"}));
    Reply directions =
        Send("<KTG_LISTA TYP_AKCJI=\"LISTA_KATEGORII\" ID_ELEMENT=\"" + client + "\" TYP=\"5\"/>");
    EXPECT_EQ(Column(directions, "ID_KATEGORIA"), std::vector<std::string>{pupil.group});
    // Listed for the pupil's group (with one serving all directions, not with
    // one serving another branch), never as a contractor.
    std::string all = Employer("Wszystkie", "", "");
    // The 11 characters replaced are the whole of PARINT1="1", which occurs once in the command.
    // With 0 there and no directions sent, this employer must be listed for any group.
    all.replace(all.find("PARINT1=\"1\""), 11, "PARINT1=\"0\"");
    const std::string everywhere = std::to_string(Send(all).id());
    // A second group beside the pupil's. The employer tied to it keeps PARINT1 at 1, so its single
    // direction must keep it out of the list below.
    const std::string other = std::to_string(
        Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"3C\" PRZESTRZEN=\"GRUPA\"/>").id());
    ASSERT_TRUE(Send(Employer("Obok", "", "<KATEGORIA ID=\"" + other + "\"/>")).ok());
    Reply employers = Send("<KLIENT_LISTA_FIRM STATUS=\"1\" TYP=\"2\"  PODTYP=\"1\" ID_KTG_DLA_LISTY=\"" +
                           pupil.group + "\"/>");
    EXPECT_EQ(Column(employers, "ID_KLIENT"), (std::vector<std::string>{client, everywhere}));
    // Same client type but the other subtype: none of the three employers may appear.
    EXPECT_TRUE(
        Column(Send("<KLIENT_LISTA_FIRM STATUS=\"1\" TYP=\"2\" PODTYP=\"2\" ID_KTG_DLA_LISTY=\"-1\"/>"),
               "ID_KLIENT")
            .empty());

    // A second trade list, a trade twice or a parameter that is no trade:
    // refused, and nothing of the write is kept.
    const std::string data = Scalar("SELECT ID_DANE FROM KLIENT WHERE ID_KLIENT = " + client);
    // The counters are read once and serve all four edits below. The last is expected to succeed
    // with them, after three refusals.
    const std::string counter = Scalar("SELECT ZMIANA_NR FROM KLIENT WHERE ID_KLIENT = " + client);
    const std::string dataCounter = Scalar("SELECT ZMIANA_NR FROM DANE_FIRMA WHERE ID_DANE_FIRMA = " + data);
    // Every attempt also sends a new short name, PARINT1 0 and subtype 2, so anything kept from a
    // refused write would show. The head element says whether the items go to a new list or to the
    // existing one.
    auto edit = [&](const std::string& tradesHead, const std::string& items)
    {
        return Send("<TRANSAKCJA TYP=\"FIRMA\"><FIRMA_EDYTUJ ID_DANE=\"" + data + "\" ZMIANA_NR=\"" +
                    dataCounter + "\" SKROT=\"Zmieniony\" NAZWA1=\"Zmieniony\"/><KLIENT_EDYTUJ ID_KLIENT=\"" +
                    client + "\" ID_DANE=\"" + data + "\" ZMIANA_NR=\"" + counter +
                    "\" PARINT1=\"0\" PODTYP=\"2\" /><PARAM_LISTA TYP_AKCJI=\"ZAPIS\">" + tradesHead + items +
                    "</PARAM_LISTA></TRANSAKCJA>");
    };
    const std::string own = "<PARAM_LISTA_EDYTUJ ID_PARAM_LISTA=\"" + std::to_string(tradesId.id()) + "\"/>";
    // The head asks for a new list of type 1 while the employer already has one, so it is refused
    // even with no items.
    EXPECT_EQ(edit("<PARAM_LISTA_NOWA TYP=\"1\"/>", "").desc(),
              "Pracodawca ma już zapisaną listę tego rodzaju: odczytaj dane ponownie");
    EXPECT_EQ(edit(own, Trade(cook) + Trade(cook)).desc(), "Wybrany zawód jest już na liście");
    EXPECT_EQ(edit(own, Trade(lyceum)).desc(), "Nie znaleziono zawodu");
    EXPECT_EQ(Scalar("SELECT SKROT FROM DANE_FIRMA WHERE ID_DANE_FIRMA = " + data), "Warsztat");
    // The subtype stays that of the employer.
    Reply saved = edit(own, Trade(cook));
    ASSERT_TRUE(saved.ok()) << saved.raw;
    // Subtype 2 was sent but 1 is kept, while PARINT1 does change from 1 to 0, hence "1/0".
    EXPECT_EQ(Scalar("SELECT PODTYP || '/' || PARINT1 FROM KLIENT WHERE ID_KLIENT = " + client), "1/0");
    // A saved list replaces the old one: Mechanik and Kucharz before, only Kucharz now.
    EXPECT_EQ(Column(Send("<PARAM_LISTA TYP_AKCJI=\"LISTA_PARAMETROW\" ID_PARAM_LISTA=\"" +
                          std::to_string(tradesId.id()) + "\" />"),
                     "WARTOSC_TEKST"),
              std::vector<std::string>{"Kucharz"});
}

TEST_F(PracticalTrainingTest, ItemIsSavedReadAndFoundByTheFilter)
{
    const GroupPupil pupil = AddGroupWithPupil();
    const std::string employer = AddEmployer();
    Reply saved = Send(Item(pupil.client, employer));
    ASSERT_TRUE(saved.ok()) << saved.raw;
    const std::vector<std::string> items = PupilItems(pupil.client);
    // Stops the test here if the list is empty, because items[0] is read next.
    ASSERT_EQ(items.size(), 1u);
    Reply item = Send("<PRAKTYKA TYP_AKCJI=\"DANE_ROZW\" ID_PRAKTYKA=\"" + items[0] + "\"/>");
    ASSERT_TRUE(item.ok()) << item.raw;
    EXPECT_EQ(item.field("DATA_OD"), "01-09-2025");
    EXPECT_EQ(item.field("OCENA"), "101");
    EXPECT_EQ(item.field("NAZWISKO"), "Kowalski");
    // The employer was sent with an empty street, so this one can only be the pupil's, while P_KOD
    // below holds the postal code sent for the employer.
    EXPECT_EQ(item.field("A_ULICA"), "Polna 1");
    EXPECT_EQ(item.field("NAZWA1"), "Warsztat sp. z o.o.");
    EXPECT_EQ(item.field("P_KOD"), "00-950");
    EXPECT_EQ(item.field("ID_KATEGORIA"), pupil.group);
    EXPECT_EQ(item.field("ARKUSZ_WYDRUKOWANA"), "0");

    // Dates compared as dates, empty ends open, 100 the unprinted items.
    const struct
    {
        // Each case runs against one item of type 2, dated 01-09-2025 to 30-09-2025. The range
        // from 15-08-2025 to 2025-09-01 must find it: the bounds may use either date form and the
        // upper one is inclusive. Compared as text, "01-09-2025" would come before "15-08-2025"
        // and be lost. An end date from 01-10-2025 misses the item by one day.
        std::string attributes, kinds;
        std::size_t rows;
    } cases[] = {
        {"ZAKRES_DATA_OD_START=\"\" ZAKRES_DATA_OD_KONIEC=\"\" ARKUSZ_WYDRUKOWANA=\"100\"", "1,2,3", 1},
        {"ID_PRACODAWCA=\"" + employer + "\" UCZEN_ID_GRUPA=\"" + pupil.group + "\"", "2", 1},
        {"ZAKRES_DATA_OD_START=\"15-08-2025\" ZAKRES_DATA_OD_KONIEC=\"2025-09-01\"", "2", 1},
        {"ZAKRES_DATA_DO_START=\"01-10-2025\" ZAKRES_DATA_DO_KONIEC=\"\"", "2", 0},
        {"ARKUSZ_WYDRUKOWANA=\"101\"", "2", 0},
        {"ID_OKRES=\"202025\"", "2", 0},
        {"", "1,3", 0},
        {"", "", 0},
    };
    for (const auto& c : cases)
    {
        // Each digit becomes one TYP element, so "1,3" gives two. An empty string leaves TYPY
        // empty, and that finds nothing rather than everything.
        std::string kinds = "<TYPY>";
        for (char k : c.kinds)
            if (k != ',')
                kinds += std::string("<TYP WARTOSC=\"") + k + "\"/>";
        Reply r = Send("<PRAKTYKA TYP_AKCJI=\"LISTA_ROZW\" STATUS=\"1\" " + c.attributes + ">" + kinds +
                       "</TYPY></PRAKTYKA>");
        ASSERT_TRUE(r.ok()) << c.attributes << r.raw;
        EXPECT_EQ(Column(r, "ID_PRAKTYKA").size(), c.rows) << c.attributes << " " << c.kinds;
        // Path and company name are checked only where a row is expected; an empty list has
        // neither.
        if (c.rows == 1)
        {
            EXPECT_EQ(Column(r, "SCIEZKA"), std::vector<std::string>{"Szkoła/1A"});
            EXPECT_EQ(Column(r, "NAZWA"), std::vector<std::string>{"Warsztat sp. z o.o."});
        }
    }
    // The filter takes 100 and 101, as in the cases above; the bare 1 is refused with an error
    // rather than answered with an empty list.
    EXPECT_EQ(
        Send("<PRAKTYKA TYP_AKCJI=\"LISTA_ROZW\" STATUS=\"1\" ARKUSZ_WYDRUKOWANA=\"1\"><TYPY/></PRAKTYKA>")
            .desc(),
        "Niepoprawny stan wydruku: 1");
}

TEST_F(PracticalTrainingTest, SavesRefuseWhatNoItemMayHold)
{
    const GroupPupil pupil = AddGroupWithPupil();
    const std::string employer = AddEmployer();
    // A company of the same client type as an employer but of subtype 2, so the case using it
    // shows that the subtype is checked too.
    const std::string contractor = std::to_string(Send("<TRANSAKCJA TYP=\"FIRMA\"><FIRMA_NOWA SKROT=\"K\" "
                                                       "NAZWA1=\"K\" TYP=\"2\"/><KLIENT_NOWY PODTYP=\"2\" />"
                                                       "</TRANSAKCJA>")
                                                      .id());
    // Each command differs from a valid one in a single respect. Passing the employer as the pupil
    // gives an id that exists but belongs to no pupil. The last message ends after the colon
    // because the date it quotes is empty.
    const struct
    {
        std::string command, refusal;
    } cases[] = {
        {Item("0", employer), kMsgNoPupil},
        {Item(pupil.client, "0"), kMsgNoEmployer},
        {Item(pupil.client, contractor), kMsgNoEmployer},
        {Item(employer, employer), kMsgNoPupil},
        {Item(pupil.client, employer, "TYP=\"4\" DATA_OD=\"01-09-2025\" DATA_DO=\"01-09-2025\""),
         "Niepoprawny typ zajęć"},
        {Item(pupil.client, employer, "TYP=\"1\" DATA_OD=\"02-09-2025\" DATA_DO=\"01-09-2025\""),
         "Data końcowa musi być późniejsza lub taka sama jak data początkowa"},
        {Item(pupil.client, employer, "TYP=\"1\" DATA_OD=\"\" DATA_DO=\"01-09-2025\""), "Niepoprawna data: "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Send(c.command).desc(), c.refusal) << c.command;
    // A refusal must leave no row behind, so after all seven commands the pupil still has no
    // items.
    EXPECT_TRUE(PupilItems(pupil.client).empty());
    // The rule is called directly, without a command. An empty grade is valid, while "0" is not.
    for (const char* grade : {"7", "X", "0"})
        EXPECT_FALSE(GradeCodeValid(grade)) << grade;
    for (const char* grade : {"", "1", "6", "100", "101"})
        EXPECT_TRUE(GradeCodeValid(grade)) << grade;
}

// Printed items (the grade sheet's printout marks them) stay as they are on
// every road; unprinted ones move only past each other.
TEST_F(PracticalTrainingTest, PrintedItemsAreNeitherChangedNorDeletedNorMoved)
{
    const GroupPupil pupil = AddGroupWithPupil();
    const std::string employer = AddEmployer();
    // The order matters: one item is saved, the sheet is printed, then two more are saved. Only
    // the first is marked as printed, and it stays at the head of the list as items[0].
    ASSERT_TRUE(Send(Item(pupil.client, employer)).ok());
    PrintGradeSheet(pupil.client);
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(Send(Item(pupil.client, employer)).ok());
    const std::vector<std::string> items = PupilItems(pupil.client);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(Scalar("SELECT ARKUSZ_DATA_WYDRUKU FROM PRAKTYKA WHERE ARKUSZ_WYDRUKOWANA = 1 AND "
                     "ARKUSZ_ID_OPERATOR <> 0 AND ID_PRAKTYKA = " +
                     items[0]),
              "2026-12-15");
    // The sum over the pupil's items is 1, so the printout marked exactly one of the three.
    EXPECT_EQ(Scalar("SELECT sum(ARKUSZ_WYDRUKOWANA) FROM PRAKTYKA WHERE ID_UCZEN = " + pupil.client), "1");
    // The current counter is sent, so the refusal below comes from the printout and not from a
    // stale counter.
    const std::string counter = Scalar("SELECT ZMIANA_NR FROM PRAKTYKA WHERE ID_PRAKTYKA = " + items[0]);
    std::string edit = Item(pupil.client, employer);
    // The 13 characters are the element name PRAKTYKA_NOWA. The outer PRAKTYKA does not match the
    // search, and the remaining attributes stay as they were, which turns the add command into an
    // edit.
    edit.replace(edit.find("PRAKTYKA_NOWA"), 13,
                 "PRAKTYKA_EDYTUJ ID_PRAKTYKA=\"" + items[0] + "\" ZMIANA_NR=\"" + counter + "\"");
    EXPECT_EQ(Send(edit).desc(), "Pozycja była już wydrukowana na arkuszu ocen - edycja nie jest możliwa");
    // The two texts differ only in the space before the closing bracket; both must lead to the
    // same refusal.
    for (const char* spelling : {"<PRAKTYKA TYP_AKCJI=\"ZAPIS\" >", "<PRAKTYKA TYP_AKCJI=\"ZAPIS\">"})
        EXPECT_EQ(Send(spelling + std::string("<PRAKTYKA_USUN ID_PRAKTYKA=\"") + items[0] + "\"/></PRAKTYKA>")
                      .desc(),
                  "Pozycja była już wydrukowana na arkuszu ocen - usunięcie nie jest możliwe");

    // The counters of both items are fetched anew on each call, so a swap is never refused for an
    // old counter left from an earlier step.
    auto swap = [&](const std::string& a, const std::string& b)
    {
        return Send("<PRAKTYKA TYP_AKCJI=\"ZMIEN_KOLEJNOSC\" ID_PRAKTYKA1=\"" + a + "\" ID_PRAKTYKA2=\"" + b +
                    "\"" + ExchangeCounters("PRAKTYKA", a, b) + "/>");
    };
    EXPECT_EQ(swap(items[1], items[0]).desc(),
              "Pozycja była już wydrukowana na arkuszu ocen - zmiana kolejności nie jest możliwa");
    // Listed order 0, 1, 2 becomes 0, 2, 1. The items vector is not read again, so items[1] still
    // names the same record, now the last.
    ASSERT_TRUE(swap(items[2], items[1]).ok());
    EXPECT_EQ(PupilItems(pupil.client), (std::vector<std::string>{items[0], items[2], items[1]}));
    const struct
    {
        // All four combinations of printed and unprinted: a swap is allowed only when neither item
        // is printed.
        bool first, second, allowed;
    } rule[] = {{false, false, true}, {true, false, false}, {false, true, false}, {true, true, false}};
    for (const auto& r : rule)
        EXPECT_EQ(SwapAllowed(r.first, r.second), r.allowed) << r.first << r.second;

    // An unprinted item changes with its counter, once.
    const std::string unprinted = Scalar("SELECT ZMIANA_NR FROM PRAKTYKA WHERE ID_PRAKTYKA = " + items[1]);
    // The counter was read after the swap, so it is current. The new dates are equal, which is
    // allowed: the end may fall on the day of the start.
    std::string change =
        Item(pupil.client, employer, "TYP=\"3\" DATA_OD=\"01-09-2025\" DATA_DO=\"01-09-2025\"");
    change.replace(change.find("PRAKTYKA_NOWA"), 13,
                   "PRAKTYKA_EDYTUJ ID_PRAKTYKA=\"" + items[1] + "\" ZMIANA_NR=\"" + unprinted + "\"");
    // The same text is sent twice. The first save makes its counter out of date, so the second is
    // refused as changed by someone else.
    ASSERT_TRUE(Send(change).ok()) << change;
    EXPECT_EQ(Send(change).desc(), kMsgChangedByAnother);
    EXPECT_EQ(Scalar("SELECT TYP FROM PRAKTYKA WHERE ID_PRAKTYKA = " + items[1]), "3");
}

TEST_F(PracticalTrainingTest, CompanyNamedByTrainingIsNotDeleted)
{
    const GroupPupil pupil = AddGroupWithPupil();
    const std::string employer = AddEmployer();
    ASSERT_TRUE(Send(Item(pupil.client, employer)).ok());
    EXPECT_EQ(Send("<KLIENT_USUN ID_KLIENT=\"" + employer + "\"/>").desc(),
              "Firmy nie można usunąć: jest pracodawcą w zapisanych zajęciach praktycznych uczniów");
    // Once its only training item is deleted, the same delete command for the company must go
    // through. If the list were empty, at() would throw and fail the test instead of reading past
    // the end.
    const std::string item = PupilItems(pupil.client).at(0);
    ASSERT_TRUE(
        Send("<PRAKTYKA TYP_AKCJI=\"ZAPIS\"><PRAKTYKA_USUN ID_PRAKTYKA=\"" + item + "\"/></PRAKTYKA>").ok());
    Reply removed = Send("<KLIENT_USUN ID_KLIENT=\"" + employer + "\"/>");
    EXPECT_TRUE(removed.ok()) << removed.raw;
}

// An ordinary operator sends the commands himself: each needs the right of
// the window that sends it.
TEST_F(PracticalTrainingTest, WritesNeedTheRightsOfTheirWindows)
{
    const GroupPupil pupil = AddGroupWithPupil();
    const std::string employer = AddEmployer();
    const std::string contractor = std::to_string(Send("<TRANSAKCJA TYP=\"FIRMA\"><FIRMA_NOWA SKROT=\"K\" "
                                                       "NAZWA1=\"K\" TYP=\"2\"/><KLIENT_NOWY PODTYP=\"2\" />"
                                                       "</TRANSAKCJA>")
                                                      .id());
    // Adds an operator with exactly the given rights. The log-ins below use the same password.
    auto holder = [&](const std::string& user, std::vector<long> rights)
    {
        const long long op = AddOperator(user, "haslo");
        SaveOwnRights(op, rights);
    };
    // Every operator has at least one right, so a refusal means the wrong right and not an empty
    // set. As the steps below show, 15701 saves items but does not delete them, 15703 with 1516
    // does the reverse, 85 deletes a contractor but not an employer, and 70 adds and deletes
    // employers.
    holder("nikt", {41});
    holder("dodaje", {15701});
    holder("usuwa", {15703, 1516});
    holder("kontrahenci", {85});
    holder("pracodawcy", {70});
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    // Sent once the records, operators and rights are in place; from here on each command is
    // judged by the rights of whoever is logged in.
    ASSERT_TRUE(Send(kRightsControlOn).ok());
    const std::string remove = "<KLIENT_USUN ID_KLIENT=\"" + employer + "\"/>";
    const std::string removeContractor = "<KLIENT_USUN ID_KLIENT=\"" + contractor + "\"/>";

    ASSERT_TRUE(LogIn("nikt", "haslo").ok());
    EXPECT_EQ(Send(Item(pupil.client, employer)).desc(), kMsgNoRight);
    // Reading the pupil's list is refused as well, not only writing.
    EXPECT_EQ(Send("<PRAKTYKA TYP_AKCJI=\"LISTA_ROZW\" ID_UCZEN=\"" + pupil.client + "\" />").desc(),
              kMsgNoRight);
    EXPECT_EQ(Send(remove).desc(), kMsgNoRight);
    EXPECT_EQ(Send(Employer("Nowy", "", "")).desc(), kMsgNoRight);

    ASSERT_TRUE(LogIn("dodaje", "haslo").ok());
    ASSERT_TRUE(Send(Item(pupil.client, employer)).ok());
    // Read straight from the database, so it does not depend on this operator being allowed to
    // list items. The highest id is the item just saved.
    const std::string item = Scalar("SELECT max(ID_PRAKTYKA) FROM PRAKTYKA");
    const std::string del =
        "<PRAKTYKA TYP_AKCJI=\"ZAPIS\"><PRAKTYKA_USUN ID_PRAKTYKA=\"" + item + "\"/></PRAKTYKA>";
    EXPECT_EQ(Send(del).desc(), kMsgNoRight);

    ASSERT_TRUE(LogIn("kontrahenci", "haslo").ok());
    // The item saved above still names this employer, yet the answer is about the missing right:
    // that check comes before the one for a company in use.
    EXPECT_EQ(Send(remove).desc(), kMsgNoRight);
    EXPECT_EQ(Send(Employer("Nowy", "", "")).desc(), kMsgNoRight);
    EXPECT_TRUE(Send(removeContractor).ok());

    ASSERT_TRUE(LogIn("usuwa", "haslo").ok());
    EXPECT_EQ(Send(Item(pupil.client, employer)).desc(), kMsgNoRight);
    // This must come before the employer is removed below, since a company named by a training
    // item cannot be deleted.
    EXPECT_TRUE(Send(del).ok());

    ASSERT_TRUE(LogIn("pracodawcy", "haslo").ok());
    Reply added = Send(Employer("Nowy", Trade(cook), ""));
    EXPECT_TRUE(added.ok()) << added.raw;
    EXPECT_TRUE(Send(remove).ok());
}

// The employer's page and description are read with the rights of the
// employer's side-tree items, and refused without them.
TEST_F(PracticalTrainingTest, EmployerPageNeedsARightOfTheEmployerItems)
{
    const std::string employer = AddEmployer("Stolarnia");
    const std::string page = "<KLIENT_HDANE ID_KLIENT=\"" + employer + "\"/>";
    const std::string panel = "<KLIENT_HDANE_P ID_KLIENT=\"" + employer + "\"/>";
    // The first operator holds a right that has nothing to do with employers; the second holds
    // only 1108, which alone must open both the page and the panel.
    SaveOwnRights(AddOperator("nikt", "haslo"), {41});
    SaveOwnRights(AddOperator("przeglad", "haslo"), {1108});
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    ASSERT_TRUE(Send(kRightsControlOn).ok());

    ASSERT_TRUE(LogIn("nikt", "haslo").ok());
    EXPECT_EQ(Send(page).desc(), kMsgNoRight);
    EXPECT_EQ(Send(panel).desc(), kMsgNoRight);
    ASSERT_TRUE(LogIn("przeglad", "haslo").ok());
    Reply shown = Send(page);
    ASSERT_TRUE(shown.ok()) << shown.raw;
    // A reply that is merely accepted would not be enough; the employer's name must be on the
    // page.
    EXPECT_NE(shown.raw.find("Stolarnia"), std::string::npos);
    EXPECT_TRUE(Send(panel).ok());
}

} // namespace
} // namespace szk::engine::test
