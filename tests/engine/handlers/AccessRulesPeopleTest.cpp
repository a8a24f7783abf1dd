// Who may send the commands of persons, companies and enrolment under rights
// control: refused without the right of the window that sends it, not
// refused for rights with it (the answer may still fail for missing data),
// the administrator always.
#include "HandlerFixture.h"
#include "core/HandlerSupport.h"

#include <map>

namespace szk::engine::test
{
namespace
{
// Sent after the operators and records of a test are in place, because from then on what a session
// may read or write depends on its rights.
const std::string kRightsControlOn =
    "<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE BezpKontrolaPraw=\"1\"/></OPCJE>";

// One command with one right that opens it. A command sent by several windows has several rows, as
// KLIENT_ZMIEN_STATUS has for 1026 and 1363.
struct Case
{
    // Sent as it stands in three sessions, and also printed when a check fails, since these rows
    // carry no separate label.
    const char* command;
    // Must be neither 0 nor 41: Holder(0) stands for the operator without the right and its
    // profile holds 41.
    long right;
};

// The rows only settle whether the right opens the command at all. Which persons it then reaches
// is the matter of the tests further down, so ids here are mostly 0 or 999 and an answer about
// lacking data is accepted.
const Case kCases[] = {
    // Searches and record reads of persons (a record's read names id 0: a
    // missing record is refused to an operator who reads not every kind).
    {"<TRANSAKCJA TYP=\"STUDENT_LISTA\"><STATUS WARTOSC=\"1\"/></TRANSAKCJA>", 2},
    {"<TRANSAKCJA TYP=\"STUDENT_LISTA\"><STATUS WARTOSC=\"1\"/></TRANSAKCJA>", 28},
    {"<TRANSAKCJA TYP=\"KLIENT_LISTA\"><NAZWISKO WARTOSC=\"A\"/></TRANSAKCJA>", 11},
    {"<TRANSAKCJA TYP=\"MIESZKANIEC_LISTA\"/>", 103},
    {"<TRANSAKCJA TYP=\"OPIEKUN_LISTA\"/>", 76},
    {"<KLIENT_HDANE ID_KLIENT=\"0\"/>", 2},
    {"<KLIENT_HDANE_P ID_KLIENT=\"0\"/>", 8},
    {"<OSOBA_DANE ID_OSOBA=\"0\"/>", 73},
    {"<PELNE_DANE TYP_AKCJI=\"DANE\" ID_KLIENT=\"0\"/>", 11},
    {"<PELNE_DANE TYP_AKCJI=\"DANE_WIDOK\" ID_KLIENT=\"0\"/>", 1479},
    {"<DANE_DOD_HDANE ID_DANE_DOD=\"0\"/>", 2},
    {"<KLIENT_ZDJECIE ID_KLIENT=\"0\"/>", 2},
    {"<KL_POLACZENIE TYP_AKCJI=\"LISTA\" ID_KLIENT=\"1\"/>", 76},
    {"<OSOBA_LISTA ID_OSOBA=\"1\"/>", 1462},
    {"<OSOBA_LISTA ID_OSOBA=\"1\"/>", 1845},
    {"<KLIENT_LISTA_FIRM/>", 85},
    {"<OPERATOR_HLISTA/>", 4},
    {"<OPERATOR_HDANE ID_OPERATOR=\"1\"/>", 1161},
    {"<KATEGORIA_HDANE ID_KATEGORIA=\"1\"/>", 11},
    {"<KLIENT_KTG TYP_AKCJI=\"LISTA_ROZW\" ID_KLIENT=\"1\"/>", 11},
    // Teachers.
    {"<TRANSAKCJA TYP=\"NAUCZYCIEL_LISTA_PELNA\"/>", 8},
    // The teachers' search answers their PESEL, birth day and address.
    {"<TRANSAKCJA TYP=\"NAUCZYCIEL_LISTA\" RODZAJ_LISTY=\"3\"/>", 8},
    {"<NAUCZYCIEL_DANE ID_KLIENT=\"1\"/>", 1098},
    {"<NAUCZYCIEL_PLAN TYP_AKCJI=\"LISTA\" ID_KL_NAUCZYCIEL=\"1\"/>", 1694},
    {"<NAUCZYCIEL_PELNE_DANE TYP_AKCJI=\"RAPORT\"/>", 100},
    {"<TRANSAKCJA TYP=\"NAUCZYCIEL\"/>", 7},
    // Writes of persons and their records.
    {"<KLIENT_NOWY TYP=\"1\"/>", 1},
    {"<KLIENT_EDYTUJ ID_KLIENT=\"999\" ZMIANA_NR=\"1\"/>", 103},
    {"<OSOBA_NOWA NAZWISKO=\"Nowak\"/>", 76},
    {"<OSOBA_EDYTUJ ID_OSOBA=\"999\" ZMIANA_NR=\"1\"/>", 2},
    {"<OSOBA_SKASUJ ID_OSOBA=\"999\"/>", 1462},
    {"<OSOBA_SKASUJ ID_OSOBA=\"999\"/>", 1845},
    {"<DANE_DOD_NOWE ID_KLIENT=\"999\"/>", 1009},
    {"<KL_POLACZENIE TYP_AKCJI=\"DODAJ\" ID_KLIENT=\"999\"/>", 1601},
    {"<HISTORIA_EDYTUJ ID_HISTORIA=\"999\" OPIS_D1=\"x\" ZMIANA_NR=\"0\"/>", 4},
    {"<KLIENT_KTG TYP_AKCJI=\"ZAPIS\" ID_KLIENT=\"999\"/>", 1780},
    {"<PARAMETR_NOWY GRUPA=\"ZAWOD\" NAZWA=\"a\"/>", 16},
    // Status changes and the runs of enrolment.
    {"<KLIENT_ZMIEN_STATUS ID_KLIENT=\"999\" STATUS=\"2\"/>", 1026},
    {"<KLIENT_ZMIEN_STATUS ID_KLIENT=\"999\" STATUS=\"2\"/>", 1363},
    {"<MIESZKANIEC_ZMIEN_STATUS ID_KLIENT=\"999\" STATUS=\"2\"/>", 1864},
    {"<KLIENT_COFNIJ_ZMIEN_STATUS ID_KLIENT=\"999\"/>", 1864},
    {"<TRANSAKCJA TYP=\"PRZYJECIE_UCZNIA\"/>", 1372},
    {"<TRANSAKCJA TYP=\"ZM_KS_UCZNIOW\"/>", 1347},
    {"<TRANSAKCJA TYP=\"USUN_DANYCH_UCZNIOW\"/>", 1358},
    {"<TRANSAKCJA TYP=\"SCAL_DANE\"/>", 1479},
    {"<TRANSAKCJA TYP=\"MIESZKANIEC_PRZYJECIE\"/>", 1815},
    {"<TRANSAKCJA TYP=\"PRZYPISZ_PLEC\"/>", 1376},
    {"<IMPORT TYP_AKCJI=\"UCZEN\"/>", 27},
    {"<IMPORT TYP_AKCJI=\"FIRMA\"/>", 29},
    {"<SPRAWA_NOWA ID_KLIENT=\"999\"/>", 1085},
    {"<SPRAWA TYP_AKCJI=\"HLISTA\" ID_KLIENT=\"999\"/>", 1087},
    // Leavers: their window (list and control form), status list and
    // notification options.
    {"<WIDOK TYP_AKCJI=\"INIT\" NAZWA=\"SKRESLENI\"><PAR><![CDATA[STATUS=0]]></PAR></WIDOK>", 86},
    {"<WIDOK TYP_AKCJI=\"KONTROLA\" NAZWA=\"SKRESLENI\"><PAR><STATUS>0</STATUS></PAR></WIDOK>", 92},
    {"<ODCHODZACY TYP_AKCJI=\"DANE\" ID_HISTORIA=\"999\"/>", 86},
    {"<ODCHODZACY TYP_AKCJI=\"DANE\" ID_HISTORIA=\"999\"/>", 92},
    {"<ODCHODZACY TYP_AKCJI=\"ZAPIS\"><STATUS ID_HISTORIA=\"999\" STATUS=\"1\"/></ODCHODZACY>", 86},
    {"<ODCHODZACY TYP_AKCJI=\"STATUS_ILOSC\" STATUS=\"1\"/>", 1510},
    {"<SMS TYP_AKCJI=\"WYSLIJ\"><TRESC>x</TRESC><LISTA><ODCHODZACY ID=\"999\"/></LISTA></SMS>", 86},
    {"<HISTORIA_DODAJ TABELA=\"ODCHODZACY\" ID_ELEMENT=\"999\" OPIS=\"Komentarz\"/>", 86},
    {"<PARAMETR_NOWY GRUPA=\"ODCH_STAT\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"Nowy\"/>", 1510},
    {"<PARAMETRY_ZAPISZ><PARAMETR_ZAPISZ GRUPA=\"WWW_OPCJE\" NAZWA=\"PowiadamianieAktywne\" "
     "WARTOSC_INT=\"0\"/></PARAMETRY_ZAPISZ>",
     1703},
    // The quick notifications of web enrolments, enquiries and leavers:
    // options and the operators told per city.
    {"<PARAMETRY_ZAPISZ><PARAMETR_ZAPISZ GRUPA=\"WWW_OPCJE\" NAZWA=\"PowiadamianieAktywne\" "
     "WARTOSC_INT=\"0\"/></PARAMETRY_ZAPISZ>",
     1776},
    {"<PARAMETRY_ZAPISZ><PARAMETR_ZAPISZ GRUPA=\"KONTAKT_OPC\" NAZWA=\"PowiadamianieAktywne\" "
     "WARTOSC_INT=\"0\"/></PARAMETRY_ZAPISZ>",
     1790},
    {"<OPERATOR_KTG TYP_AKCJI=\"LISTA\" ID_KATEGORIA=\"1\" TYP=\"1\"/>", 1703},
    {"<OPERATOR_KTG TYP_AKCJI=\"LISTA\" ID_KATEGORIA=\"1\" TYP=\"5\"/>", 1703},
    {"<OPERATOR_KTG TYP_AKCJI=\"LISTA\" ID_KATEGORIA=\"1\" TYP=\"6\"/>", 1789},
    {"<OPERATOR_KTG TYP_AKCJI=\"DODAJ\" ID_OPERATOR=\"1\" ID_KATEGORIA=\"1\" TYP=\"6\"/>", 1789},
    {"<OPERATOR_KTG TYP_AKCJI=\"SKASUJ\" ID_OPERATOR_KTG=\"999\"/>", 1703},
    {"<OPERATOR_LISTA STATUS=\"1\"/>", 1789},
    // Pupil limits per group path, a learner's recruitment period and
    // bring-a-friend entries.
    {"<PARAMETR_NOWY GRUPA=\"MAX_IL_UCZ\" NAZWA=\"el_listy\" WARTOSC_TEKST=\"*\" WARTOSC_INT=\"5\"/>", 1870},
    {"<KLIENT_ZMIEN_OKRES ID_KLIENT=\"999\" ID_OKRES=\"999\"/>", 1425},
    {"<AKCJA_PROMOCYJNA TYP_AKCJI=\"LISTA_UCZEN_ZNAJOMI\" ID_UCZEN=\"999\" FORMAT=\"3\"/>", 1779},
    {"<AKCJA_PROMOCYJNA TYP_AKCJI=\"WYDRUK\" ID_UMOWA=\"999\"/>", 1779},
    {"<AKCJA_PROMOCYJNA TYP_AKCJI=\"ZAPIS_ZNAJOMI\"><SKASUJ_DANE ID_UMOWA=\"999\"/></AKCJA_PROMOCYJNA>",
     1779},
    // Companies and contracts.
    {"<FIRMA_NOWA TYP=\"4\" NAZWA=\"Firma\"/>", 85},
    {"<DANE_FIRMA_EDYTUJ ID_DANE_FIRMA=\"999\" ZMIANA_NR=\"1\"/>", 18},
    {"<TRANSAKCJA TYP=\"MIEJSCE_ZAKW\"/>", 1872},
    {"<UMOWA TYP_AKCJI=\"DANE\" ID_UMOWA=\"999\"/>", 1018},
};

// Reads every operator may send: dictionaries and checks.
const char* const kOpenReads[] = {
    "<PESEL_SPRAWDZ PESEL=\"44051401359\"/>",
    "<JEDNOSTKA_LISTA/>",
    "<DANE_FIRMA_LISTA/>",
    "<HISTORIA_LISTA TABELA=\"GRUPA\" ID_ELEMENT=\"1\"/>",
};
} // namespace

// Supplies the operators and the two persons that the tests share. Operators with several rights
// are not made here: the tests build those with AddOperator and SaveOwnRights, while a Holder has
// a profile with a single right.
class AccessRulesPeopleTest : public HandlerFixture
{
protected:
    // An operator whose profile holds the one right (0: right 41 only, held by every list).
    std::string Holder(long right)
    {
        // The login depends on the right alone, so it can be returned on later calls without any
        // lookup in the database. The password is "haslo" for each of them.
        const std::string user = "op" + std::to_string(right);
        // Creates on the first call only. A test calls Holder for each right it needs before
        // turning control on; later calls from its loops then just return the name and do not send
        // a profile save in a restricted session.
        if (!holders_.count(right))
        {
            const std::string name = "Profil " + std::to_string(right);
            // Right 41 opens none of the commands in the table, so the operator is a valid one
            // with a profile and yet lacks whatever a row asks for.
            const long granted = right == 0 ? 41 : right;
            Reply r = Send("<PRAWA TYP_AKCJI=\"ZAPIS\"><PRAWA_LISTA_NOWA TYP=\"2\" OPIS=\"" + name +
                           "\" POZIOM_ADM=\"0\"/><PRAWO ID=\"" + std::to_string(granted) +
                           "\" WARTOSC=\"513\"/></PRAWA>");
            EXPECT_TRUE(r.ok()) << r.raw;
            // The description, such as "Profil 1026", is the key by which the new profile's id is
            // found, and the highest id wins if it was saved twice.
            const std::string profile = Scalar("SELECT max(ID_PRAWA) FROM PRAWA WHERE OPIS = '" + name + "'");
            // Keeps the operator's own id, not the name, because one test needs it to ask for the
            // operator's own record.
            holders_[right] = AddOperator(user, "haslo", 0, "PROFIL_PRAW=\"" + profile + "\"");
        }
        return user;
    }
    // A learner Jan Kowalski and a resident Ewa Lis, added as their windows
    // add them; their clients' ids.
    std::pair<std::string, std::string> PupilAndResident()
    {
        // Person and client are saved in one transaction. ID_DANE is 0 since the person has no id
        // yet when the text is written; tests that need it read it afterwards from the client's
        // ID_DANE field. The kinds are told by TYP: 3 for the learner, 16 for the resident below.
        Reply pupil = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Kowalski\" IMIE=\"Jan\"/>"
                           "<KLIENT_NOWY TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
        EXPECT_TRUE(pupil.ok()) << pupil.raw;
        Reply resident = Send("<TRANSAKCJA TYP=\"MIESZKANIEC\"><OSOBA_NOWA NAZWISKO=\"Lis\" IMIE=\"Ewa\"/>"
                              "<KLIENT_NOWY TYP=\"16\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
        EXPECT_TRUE(resident.ok()) << resident.raw;
        // Client ids, the learner's first. Callers unpack the pair by position, so swapping the
        // two would turn their checks round.
        return {std::to_string(pupil.id()), std::to_string(resident.id())};
    }
    // From the right asked for to the operator's id. Reading it with square brackets before Holder
    // has run for that right would insert a 0.
    std::map<long, long long> holders_;
};

// Rows sharing a right share an operator, which is why all are made ahead. For each row the same
// text is sent without the right, with it and as the administrator, so a difference between the
// answers can only come from the session or from what the earlier sends changed.
TEST_F(AccessRulesPeopleTest, CommandsNeedTheRightOfTheirWindow)
{
    Holder(0);
    for (const Case& c : kCases)
        Holder(c.right);
    ASSERT_TRUE(Send(kRightsControlOn).ok());
    for (const Case& c : kCases)
    {
        ASSERT_TRUE(LogIn(Holder(0), "haslo").ok());
        // This is the check that fails when a command has no rule at all, or when its rule also
        // accepts right 41.
        EXPECT_EQ(Send(c.command).desc(), kMsgNoRight) << "without " << c.right << ": " << c.command;
        ASSERT_TRUE(LogIn(Holder(c.right), "haslo").ok());
        Reply held = Send(c.command);
        // An error other than the refusal passes. TRANSAKCJA rows without any content, such as
        // PRZYJECIE_UCZNIA, rely on this.
        EXPECT_NE(held.desc(), kMsgNoRight) << "with " << c.right << ": " << c.command;
        ASSERT_TRUE(LogIn("admin", "tajne").ok());
        EXPECT_NE(Send(c.command).desc(), kMsgNoRight) << "administrator: " << c.command;
    }
}

TEST_F(AccessRulesPeopleTest, DictionariesAndTheOwnRecordAreOpen)
{
    const std::string none = Holder(0);
    // Has to come after Holder(0), which fills the entry.
    const long long own = holders_[0];
    ASSERT_TRUE(Send(kRightsControlOn).ok());
    ASSERT_TRUE(LogIn(none, "haslo").ok());
    for (const char* command : kOpenReads)
        EXPECT_NE(Send(command).desc(), kMsgNoRight) << command;
    // The same command is refused one step later for operator 1, so what opens it here is the id
    // matching the session's own operator and not a right.
    EXPECT_TRUE(Send("<OPERATOR_HDANE ID_OPERATOR=\"" + std::to_string(own) + "\"/>").ok());
    EXPECT_EQ(Send("<OPERATOR_HDANE ID_OPERATOR=\"1\"/>").desc(), kMsgNoRight);
}

// A client's record is open to every operator, a learner's needs a pupil list;
// another person's (a guardian's, a resident's, a teacher's) follows the
// windows of her kind and the roads that cross kinds, and is refused as a
// missing id is to an operator who reads not every kind.
TEST_F(AccessRulesPeopleTest, AClientsRecordIsReadByTheWindowsOfItsPersonsKind)
{
    // Gives each person the same street, town and note, so one expected address, "Polna, Opole",
    // fits all allowed reads and the street's absence can be looked for in all refused ones. A
    // teacher needs the NAUCZYCIEL_NOWY element in the same transaction. The lambda returns the
    // client's id.
    const auto add = [](const char* transaction, const char* surname)
    {
        Reply r =
            Send(std::string("<TRANSAKCJA TYP=\"") + transaction + "\"><OSOBA_NOWA NAZWISKO=\"" + surname +
                 "\" IMIE=\"Ewa\" A_ULICA=\"Polna\" A_MIEJSCOWOSC=\"Opole\"/><KLIENT_NOWY ID_DANE=\"0\" "
                 "STATUS=\"1\" OPIS=\"Uwaga\"/>" +
                 (std::string(transaction) == "NAUCZYCIEL" ? "<NAUCZYCIEL_NOWY ID_KLIENT=\"0\"/>" : "") +
                 "</TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    };
    // Two guardians on purpose: one stays without a ward, the other is linked to the pupil below.
    // Comparing them shows what the link adds to a right.
    const std::string pupil = add("UCZEN", "Uczennica"), guardian = add("OPIEKUN", "Matka"),
                      linked = add("OPIEKUN", "Ciotka"), resident = add("MIESZKANIEC", "Lokatorka"),
                      teacher = add("NAUCZYCIEL", "Belferka");
    ASSERT_TRUE(Send("<KL_POLACZENIE TYP_AKCJI=\"DODAJ\" ID_KLIENT1=\"" + pupil + "\" ID_KLIENT2=\"" +
                     linked + "\" TYP=\"1\" WARTOSC=\"2\"/>")
                    .ok());
    // Lies 1000 above the client added last, to name a client that does not exist.
    const std::string missing = std::to_string(std::stoll(teacher) + 1000);
    const std::string none = Holder(0), groups = Holder(11), guardians = Holder(76), residents = Holder(103),
                      teachers = Holder(8), contracts = Holder(1018), every = "wszyscy";
    // One operator with a right for each kind: 2 for pupils, 76 for guardians, 103 for residents
    // and 8 for teachers. Only such a reader is told that a record is not there.
    SaveOwnRights(AddOperator(every, "haslo"), {2, 76, 103, 8});
    ASSERT_TRUE(Send(kRightsControlOn).ok());
    const auto read = [](const std::string& client)
    { return Send("<KLIENT_DANE ID_KLIENT=\"" + client + "\"/>"); };
    // The expected access by user. Right 11 opens the pupil and, through the link, "linked", but
    // not the guardian without a ward. Right 76 opens both guardians and the pupil linked to one
    // of them. Right 1018, for contracts, opens nobody. A client named in neither list is not
    // checked for that user, as "linked" is not for the residents' reader.
    const struct
    {
        std::string user;
        std::vector<std::string> named, refused;
    } cases[] = {
        {none, {}, {pupil, guardian, linked, resident, teacher, missing}},
        {groups, {pupil, linked}, {guardian, resident, teacher, missing}},
        {guardians, {pupil, guardian, linked}, {resident, teacher, missing}},
        {residents, {resident}, {pupil, guardian, teacher, missing}},
        {teachers, {teacher}, {pupil, guardian, resident, missing}},
        {contracts, {}, {pupil, guardian, resident, teacher, missing}},
        {every, {pupil, guardian, linked, resident, teacher}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.user);
        ASSERT_TRUE(LogIn(c.user, "haslo").ok());
        for (const std::string& client : c.named)
        {
            const Reply r = read(client);
            // Checks the fields and not just success, so an answer that came back with its data
            // blanked would fail as well.
            EXPECT_EQ(r.field("ADRES"), "Polna, Opole") << client << " " << r.raw;
            EXPECT_EQ(r.field("OPIS"), "Uwaga") << client;
        }
        for (const std::string& client : c.refused)
        {
            const Reply r = read(client);
            EXPECT_EQ(r.desc(), kMsgNoRight) << client;
            // Looks through the whole answer, because a refusal that still carried the address in
            // another element would have the right description.
            EXPECT_EQ(r.raw.find("Polna"), std::string::npos) << client;
        }
    }
    ASSERT_TRUE(LogIn(every, "haslo").ok());
    // The same id is refused for rights to the six other users above. The two messages differ only
    // for someone who could have read a record of any kind.
    EXPECT_EQ(read(missing).desc(), kMsgNotFound) << "a reader of every kind";
}

// A group's page lists its pupils with their PESEL: the right of the active
// main branches' list and that of the group tree's editor, neither of which
// shows a group page, read none.
TEST_F(AccessRulesPeopleTest, AGroupsPageIsReadOnlyThroughTheWindowsThatShowIt)
{
    // The group comes with a learner whose surname, Kowalski, is then the mark looked for in the
    // page. The boarding house added next is a node of another tree, ZAKWATER, read through the
    // same command.
    const GroupPupil p = AddGroupWithPupil();
    Reply house = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"3\" NAZWA=\"Dom A\" PRZESTRZEN=\"ZAKWATER\"/>");
    ASSERT_TRUE(house.ok()) << house.raw;
    const std::string groups = Holder(11), houses = Holder(110);
    // Both are made now so that the loop below finds them ready; 110 is made already as "houses".
    for (long right : {82L, 14L})
        Holder(right);
    ASSERT_TRUE(Send(kRightsControlOn).ok());
    const std::string page = "<KATEGORIA_HDANE ID_KATEGORIA=\"" + p.group + "\"/>";
    // Each tree's page is its own window's: the boarding house's item
    // shows no school group and its learners, the groups' no house.
    const std::string housePage = "<KATEGORIA_HDANE ID_KATEGORIA=\"" + std::to_string(house.id()) + "\"/>";
    ASSERT_TRUE(LogIn(houses, "haslo").ok());
    // Shows that 110 does open KATEGORIA_HDANE for its own tree. The refusal of the same right on
    // the group's page in the loop therefore comes from the tree and not from the command.
    EXPECT_NE(Send(housePage).raw.find("Dom A"), std::string::npos);
    ASSERT_TRUE(LogIn(groups, "haslo").ok());
    EXPECT_EQ(Send(housePage).desc(), kMsgNoRight);
    // Three rights with a claim to groups or trees, none of which may show the learners. The
    // surname is looked for as well, in case a refusal came with the page.
    for (long right : {82L, 14L, 110L})
    {
        ASSERT_TRUE(LogIn(Holder(right), "haslo").ok());
        Reply refused = Send(page);
        EXPECT_EQ(refused.desc(), kMsgNoRight) << right;
        EXPECT_EQ(refused.raw.find("Kowalski"), std::string::npos) << right;
    }
    ASSERT_TRUE(LogIn(groups, "haslo").ok());
    // The control for the searches above: the surname does stand on the page for someone allowed
    // to read it, so its absence from the refusals means something.
    EXPECT_NE(Send(page).raw.find("Kowalski"), std::string::npos);
}

// A status right changes the status of its own kind of person: a learner's
// right no resident's, the boarding house's no learner's, by any command.
TEST_F(AccessRulesPeopleTest, AStatusRightChangesItsOwnKindOfPersonOnly)
{
    const auto [pupil, resident] = PupilAndResident();
    // The command can be given, with KLIENT_ZMIEN_STATUS as the default, and the rest of the text
    // stays the same for both persons, so the person's kind is the only difference between a
    // refused and an accepted call.
    const auto change = [](const std::string& client, const char* command = "KLIENT_ZMIEN_STATUS")
    {
        return Send(std::string("<") + command + " ID_KLIENT=\"" + client +
                    "\" STATUS=\"2\" DATA2=\"2024-09-05\"/>");
    };
    const std::string learners = Holder(1026), boarding = Holder(1814);
    ASSERT_TRUE(Send(kRightsControlOn).ok());
    ASSERT_TRUE(LogIn(learners, "haslo").ok());
    EXPECT_EQ(change(resident).desc(), kMsgNoRight);
    // Undoing is tried too, since a right bounded only for the change itself would still alter a
    // resident's status by the way back.
    EXPECT_EQ(Send("<KLIENT_COFNIJ_ZMIEN_STATUS ID_KLIENT=\"" + resident + "\"/>").desc(), kMsgNoRight);
    ASSERT_TRUE(LogIn(boarding, "haslo").ok());
    EXPECT_EQ(change(pupil).desc(), kMsgNoRight);
    EXPECT_EQ(Scalar("SELECT STATUS FROM KLIENT WHERE ID_KLIENT IN (" + pupil + ", " + resident + ")"), "1");
    // The permitted changes come after the refused ones. Both persons start with status 1 and each
    // is sent to 2, so an early success would hide whether a refused command had written anything.
    EXPECT_TRUE(change(resident).ok());
    ASSERT_TRUE(LogIn(learners, "haslo").ok());
    EXPECT_TRUE(change(pupil).ok());
}

// A person's record is written by the windows of her kind: the guardians'
// write no learner's, the learners' no guardian's; "resident from pupil"
// writes the learner it makes a resident.
TEST_F(AccessRulesPeopleTest, APersonIsWrittenByTheWindowsOfHerKind)
{
    // Returns the client's id. The person behind it has an id of its own, read by the next lambda,
    // because the test writes both records: the person by OSOBA_EDYTUJ and the client by
    // KLIENT_EDYTUJ.
    const auto add = [](const char* transaction, const char* surname)
    {
        Reply r = Send(std::string("<TRANSAKCJA TYP=\"") + transaction + "\"><OSOBA_NOWA NAZWISKO=\"" +
                       surname + "\" IMIE=\"Jan\"/><KLIENT_NOWY ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    };
    const std::string pupil = add("UCZEN", "Kowalski"), guardian = add("OPIEKUN", "Nowak");
    const auto person = [](const std::string& client)
    { return Send("<KLIENT_DANE ID_KLIENT=\"" + client + "\"/>").field("ID_DANE"); };
    const std::string pupilPerson = person(pupil), guardianPerson = person(guardian);
    const std::string learners = Holder(2), guardians = Holder(76), fromPupil = "zucznia";
    // Two rights together, 103 and 104, stand for the window that makes a resident of a learner.
    // That pair is expected to write the learner but not the guardian.
    SaveOwnRights(AddOperator(fromPupil, "haslo"), {103, 104});
    // Each save as its window sends it, with the counter read just before.
    const auto savePerson = [](const std::string& user, const std::string& id)
    {
        EXPECT_TRUE(LogIn("admin", "tajne").ok());
        const std::string counter = Send("<OSOBA_DANE ID_OSOBA=\"" + id + "\"/>").field("ZMIANA_NR");
        EXPECT_TRUE(LogIn(user, "haslo").ok());
        return Send("<OSOBA_EDYTUJ ID_OSOBA=\"" + id + "\" ZMIANA_NR=\"" + counter + "\" NAZWISKO=\"" + user +
                    "\"/>");
    };
    // Does the same for the client record, with the user's name in OPIS. The last argument adds
    // attributes to the element, which the attempt to change the client's kind uses further down.
    const auto saveClient = [](const std::string& user, const std::string& id, const std::string& more = "")
    {
        EXPECT_TRUE(LogIn("admin", "tajne").ok());
        const std::string counter = Send("<KLIENT_DANE ID_KLIENT=\"" + id + "\"/>").field("ZMIANA_NR");
        EXPECT_TRUE(LogIn(user, "haslo").ok());
        return Send("<KLIENT_EDYTUJ ID_KLIENT=\"" + id + "\" ZMIANA_NR=\"" + counter + "\" OPIS=\"" + user +
                    "\"" + more + "/>");
    };
    ASSERT_TRUE(Send(kRightsControlOn).ok());
    // Refused saves come first and the permitted ones overwrite each other. The pupil's surname
    // becomes "op2" by the learners' save and then "zucznia" by the last row.
    const struct
    {
        std::string user, person, client;
        bool allowed;
    } cases[] = {
        {guardians, pupilPerson, pupil, false},       {learners, guardianPerson, guardian, false},
        {fromPupil, guardianPerson, guardian, false}, {guardians, guardianPerson, guardian, true},
        {learners, pupilPerson, pupil, true},         {fromPupil, pupilPerson, pupil, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.user + " " + c.client);
        Reply p = savePerson(c.user, c.person);
        EXPECT_EQ(p.ok(), c.allowed) << p.raw;
        Reply k = saveClient(c.user, c.client);
        EXPECT_EQ(k.ok(), c.allowed) << k.raw;
        ASSERT_TRUE(LogIn("admin", "tajne").ok());
        // Holds for both outcomes: the stored name equals this user's exactly when the save was
        // allowed. As the names differ between users, the result of an earlier row can't be taken
        // for this one's.
        EXPECT_EQ(Send("<OSOBA_DANE ID_OSOBA=\"" + c.person + "\"/>").field("NAZWISKO") == c.user, c.allowed);
        EXPECT_EQ(Send("<KLIENT_DANE ID_KLIENT=\"" + c.client + "\"/>").field("OPIS") == c.user, c.allowed);
    }
    // Nor does a window make a client of another kind, turn one into it or
    // write another kind's history.
    ASSERT_TRUE(LogIn(guardians, "haslo").ok());
    // History goes through a command of its own, so it is tried apart from the saves of the person
    // and the client. The guardians' session accepts it for the guardian and must refuse it for
    // the pupil.
    const auto entry = [](const std::string& client)
    {
        return Send("<HISTORIA_DODAJ TABELA=\"KLIENT\" ID_ELEMENT=\"" + client +
                    "\" OPIS=\"Rozmowa\" OPIS_D=\"\"/>");
    };
    EXPECT_EQ(entry(pupil).desc(), kMsgNoRight);
    EXPECT_TRUE(entry(guardian).ok());
    EXPECT_EQ(Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Obcy\" IMIE=\"Jan\"/><KLIENT_NOWY "
                   "ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>")
                  .desc(),
              kMsgNoRight);
    // The guardians may edit this client, as the loop has shown. What is refused is the new TYP 3,
    // which would make a learner of her.
    EXPECT_EQ(saveClient(guardians, guardian, " TYP=\"3\"").desc(), kMsgNoRight);
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    // The stored kind is read back: 11, the guardian's, so the refused edit changed nothing.
    EXPECT_EQ(Send("<KLIENT_DANE ID_KLIENT=\"" + guardian + "\"/>").field("TYP"), "11");
}

// An entry's comment is written by the windows of its person's kind: the
// guardians' window with the pupils' history in view comments no learner's.
TEST_F(AccessRulesPeopleTest, AnEntrysCommentIsWrittenByTheWindowsOfItsPersonsKind)
{
    // Returns the id of the history entry, not of the client. The client is only needed to give
    // the entry a person of the wanted kind.
    const auto add = [](const char* transaction)
    {
        Reply r = Send(std::string("<TRANSAKCJA TYP=\"") + transaction +
                       "\"><OSOBA_NOWA NAZWISKO=\"Lis\" IMIE=\"Jan\"/><KLIENT_NOWY ID_DANE=\"0\" "
                       "STATUS=\"1\"/></TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        Reply entry = Send("<HISTORIA_DODAJ TABELA=\"KLIENT\" ID_ELEMENT=\"" + std::to_string(r.id()) +
                           "\" OPIS=\"Rozmowa\" OPIS_D=\"przed\"/>");
        EXPECT_TRUE(entry.ok()) << entry.raw;
        return std::to_string(entry.id());
    };
    const std::string pupils = add("UCZEN"), guardians = add("OPIEKUN");
    // Reads the counter and sends the edit in the same session, as a window would.
    const auto comment = [](const std::string& entry)
    {
        const std::string counter = Send("<HISTORIA_DANE ID_HISTORIA=\"" + entry + "\"/>").field("ZMIANA_NR");
        return Send("<HISTORIA_EDYTUJ ID_HISTORIA=\"" + entry + "\" OPIS_D1=\"po\" ZMIANA_NR=\"" + counter +
                    "\"/>");
    };
    const std::string user = "opiekunowie";
    // Holding several rights at once is the point: 76 opens the guardians' window, and the others
    // concern history and comments. Together they must still not add up to writing on a learner's
    // entry.
    SaveOwnRights(AddOperator(user, "haslo"), {76, 1576, 1010});
    ASSERT_TRUE(Send(kRightsControlOn).ok());
    ASSERT_TRUE(LogIn(user, "haslo").ok());
    EXPECT_EQ(comment(pupils).desc(), kMsgNoRight);
    EXPECT_TRUE(comment(guardians).ok());
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    // The text given as OPIS_D when the entry was added comes back as OPIS_D1, the field that the
    // edit writes. "przed" is the text from before and "po" the edited one, so the two reads tell
    // which edit was stored.
    EXPECT_EQ(Send("<HISTORIA_DANE ID_HISTORIA=\"" + pupils + "\"/>").field("OPIS_D1"), "przed");
    EXPECT_EQ(Send("<HISTORIA_DANE ID_HISTORIA=\"" + guardians + "\"/>").field("OPIS_D1"), "po");
}

// A guardian link is written under the rights of its ward's kind: the
// boarding house's windows link no learner, the learners' no resident.
TEST_F(AccessRulesPeopleTest, AGuardianLinkIsWrittenUnderTheRightsOfItsWardsKind)
{
    // The kind is passed explicitly here: 3 for the learner, 16 for the resident, 11 for the
    // guardian.
    const auto add = [](const char* transaction, const char* kind)
    {
        Reply r = Send(std::string("<TRANSAKCJA TYP=\"") + transaction +
                       "\"><OSOBA_NOWA NAZWISKO=\"Lis\" IMIE=\"Ewa\"/><KLIENT_NOWY TYP=\"" + kind +
                       "\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    };
    const std::string pupil = add("UCZEN", "3"), resident = add("MIESZKANIEC", "16"),
                      guardian = add("OPIEKUN", "11");
    // The ward goes first, as ID_KLIENT1, and the guardian second. One guardian serves both wards,
    // so only the ward's kind can decide between refusal and success.
    const auto link = [&guardian](const std::string& ward)
    {
        return Send("<KL_POLACZENIE TYP_AKCJI=\"DODAJ\" ID_KLIENT1=\"" + ward + "\" ID_KLIENT2=\"" +
                    guardian + "\" TYP=\"1\" WARTOSC=\"1\"/>");
    };
    // Lists the guardian's links with STATUS 1 from her side. The checks at the end depend on the
    // order of this list, which follows the order in which the links were made.
    const auto links = [&guardian]()
    {
        return Column(
            Send("<KL_POLACZENIE TYP_AKCJI=\"LISTA\" ID_KLIENT2=\"" + guardian + "\" STATUS=\"1\"/>"),
            "ID_KL_POLACZENIE");
    };
    const auto unlink = [](const std::string& id)
    { return Send("<KL_POLACZENIE TYP_AKCJI=\"USUN\" ID_KL_POLACZENIE=\"" + id + "\"/>"); };
    // A trial run without rights control: both links can be made and both removed. It leaves the
    // guardian with none, so the two counted later are those made by the restricted operators.
    ASSERT_TRUE(link(pupil).ok());
    ASSERT_TRUE(link(resident).ok());
    const std::vector<std::string> made = links();
    // Asserted because the next lines index both elements.
    ASSERT_EQ(made.size(), 2u);
    ASSERT_TRUE(unlink(made[0]).ok());
    ASSERT_TRUE(unlink(made[1]).ok());

    const std::string learners = Holder(1008), boarding = Holder(1848);
    ASSERT_TRUE(Send(kRightsControlOn).ok());
    ASSERT_TRUE(LogIn(boarding, "haslo").ok());
    EXPECT_EQ(link(pupil).desc(), kMsgNoRight);
    // The resident is linked before the pupil. That order makes her link the first in the list
    // read below and the pupil's the second.
    EXPECT_TRUE(link(resident).ok());
    ASSERT_TRUE(LogIn(learners, "haslo").ok());
    EXPECT_EQ(link(resident).desc(), kMsgNoRight);
    EXPECT_TRUE(link(pupil).ok());
    // The list is read as the administrator, who sees both links. Either restricted operator might
    // not get the other's.
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    const std::vector<std::string> now = links();
    ASSERT_EQ(now.size(), 2u) << "the resident's and the pupil's, each by its own";
    ASSERT_TRUE(LogIn(learners, "haslo").ok());
    // Removal names only the link's id, so the rule has to find the ward's kind from the stored
    // link. Each operator tries the other's link before the boarding house removes its own.
    EXPECT_EQ(unlink(now[0]).desc(), kMsgNoRight) << "the resident's";
    ASSERT_TRUE(LogIn(boarding, "haslo").ok());
    EXPECT_EQ(unlink(now[1]).desc(), kMsgNoRight) << "the pupil's";
    EXPECT_TRUE(unlink(now[0]).ok());
}

// A person's record is read by the windows of her kind: a teachers'-only
// operator reads no pupil's PESEL or address by any of the record's reads.
// The roads that cross kinds stay: a ward's guardian and a guardian's ward
// (linked), the operator's own linked client, a person taken over by what
// was typed (PESEL, card, name with birth day or address), and the names the link dialogs show.
TEST_F(AccessRulesPeopleTest, APersonsRecordIsReadByTheWindowsOfHerKindAndTheRoadsThatCross)
{
    // Each person lives in the street "Tajna", the mark looked for in refused answers. The last
    // argument adds attributes to the person, used to give the pupil a PESEL.
    const auto add = [](const char* transaction, const char* surname, const char* more = "")
    {
        Reply r =
            Send(std::string("<TRANSAKCJA TYP=\"") + transaction + "\"><OSOBA_NOWA NAZWISKO=\"" + surname +
                 "\" IMIE=\"Jan\" A_ULICA=\"Tajna\" " + more + "/><KLIENT_NOWY ID_DANE=\"0\" STATUS=\"1\"/>" +
                 (std::string(transaction) == "NAUCZYCIEL" ? "<NAUCZYCIEL_NOWY ID_KLIENT=\"0\"/>" : "") +
                 "</TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    };
    // There are pairs for the comparisons: a guardian with a ward and one without, and a teacher
    // whom an operator will be tied to beside a colleague.
    const std::string pupil = add("UCZEN", "Uczniak", "PESEL=\"44051401359\""),
                      guardian = add("OPIEKUN", "Opiekunka"), stranger = add("OPIEKUN", "Obca"),
                      resident = add("MIESZKANIEC", "Mieszkanka"), teacher = add("NAUCZYCIEL", "Belfer"),
                      colleague = add("NAUCZYCIEL", "Kolega");
    ASSERT_TRUE(Send("<KL_POLACZENIE TYP_AKCJI=\"DODAJ\" ID_KLIENT1=\"" + pupil + "\" ID_KLIENT2=\"" +
                     guardian + "\" TYP=\"1\" WARTOSC=\"2\"/>")
                    .ok());
    ASSERT_TRUE(Send("<DANE_DOD_NOWE ID_KLIENT=\"" + pupil + "\" O_IMIE=\"Adam\" STATUS=\"1\"/>").ok());
    const auto person = [](const std::string& client)
    { return Send("<KLIENT_DANE ID_KLIENT=\"" + client + "\"/>").field("ID_DANE"); };
    // From a client's id to the person's id, filled before rights control starts. OSOBA_DANE needs
    // the person's id, and the restricted users could not look it up for those they may not read.
    std::map<std::string, std::string> persons;
    for (const std::string& c : {pupil, guardian, stranger, resident, teacher, colleague})
        persons[c] = person(c);
    const std::string teachers = Holder(8), pupils = Holder(2), guardians = Holder(76),
                      residents = Holder(103), linkers = Holder(1008), own = "belfer";
    // A guardians' operator whose record links him to his teacher's client.
    ASSERT_NO_FATAL_FAILURE(
        SaveOwnRights(AddOperator(own, "haslo", 0, "ID_KLIENT=\"" + teacher + "\""), {76}));
    ASSERT_TRUE(Send(kRightsControlOn).ok());
    // The commands that can show a person's data, built for one client. A rule present in some of
    // them and lacking in another would show as a failure for that read alone.
    const auto reads = [&persons](const std::string& c)
    {
        const std::string k = "ID_KLIENT=\"" + c + "\"";
        return std::vector<std::string>{
            "<KLIENT_HDANE " + k + "/>",
            "<KLIENT_HDANE_P " + k + "/>",
            "<PELNE_DANE TYP_AKCJI=\"DANE\" " + k + "/>",
            "<OSOBA_DANE ID_OSOBA=\"" + persons[c] + "\"/>",
            "<KLIENT_ZDJECIE " + k + "/>",
            "<KL_POLACZENIE TYP_AKCJI=\"LISTA\" ID_KLIENT1=\"" + c + "\"/>",
        };
    };
    // Each permission across kinds has its counterpart. The pupils' right reads the linked
    // guardian but not the stranger; the guardians' right reads the linked pupil but not the
    // resident; the operator tied to a teacher reads that teacher but not the colleague.
    const struct
    {
        std::string user, client;
        bool allowed;
    } cases[] = {
        {teachers, pupil, false},    {teachers, teacher, true},    {pupils, pupil, true},
        {pupils, guardian, true},    {pupils, stranger, false},    {pupils, teacher, false},
        {guardians, pupil, true},    {guardians, resident, false}, {residents, pupil, false},
        {residents, resident, true}, {own, teacher, true},         {own, colleague, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.user + " reads " + c.client);
        ASSERT_TRUE(LogIn(c.user, "haslo").ok());
        for (const std::string& read : reads(c.client))
        {
            Reply r = Send(read);
            if (c.allowed)
                EXPECT_TRUE(r.ok()) << read << " " << r.raw;
            else
            {
                EXPECT_EQ(r.desc(), kMsgNoRight) << read;
                // The street is searched for on top of the message, so a refusal can't carry the
                // address along.
                EXPECT_EQ(r.raw.find("Tajna"), std::string::npos) << read;
            }
        }
    }
    // Additional data hang on the learner's client and follow the same roads: refused to the
    // residents' reader, open to the guardians' one because of the pupil's linked guardian.
    const std::string additional = "<DANE_DOD_HDANE ID_KLIENT=\"" + pupil + "\"/>";
    ASSERT_TRUE(LogIn(residents, "haslo").ok());
    EXPECT_EQ(Send(additional).desc(), kMsgNoRight);
    ASSERT_TRUE(LogIn(guardians, "haslo").ok());
    EXPECT_TRUE(Send(additional).ok());

    // The uniqueness search's take-over names the PESEL typed.
    ASSERT_TRUE(LogIn(teachers, "haslo").ok());
    // Left without its closing, so that each check below appends what was typed and then ends the
    // element. The session is the teachers', whose plain read of this person was refused in the
    // table above.
    const std::string pupilPerson = "<OSOBA_DANE ID_OSOBA=\"" + persons[pupil] + "\" ";
    // One digit away from the stored number, 8 for 9 at the end. The number has to match as a
    // whole.
    EXPECT_EQ(Send(pupilPerson + "PESEL=\"44051401358\"/>").desc(), kMsgNoRight);
    // The pupil was saved without an identity card. An empty card must not count as equal to that
    // empty field, or the read would be open for anyone without a card.
    EXPECT_EQ(Send(pupilPerson + "DOWOD_OSOBISTY=\"\"/>").desc(), kMsgNoRight);
    EXPECT_EQ(Send(pupilPerson + "PESEL=\"44051401359\"/>").field("A_ULICA"), "Tajna");
    // ... or the name with the birth day or the address, as the name search found her.
    EXPECT_EQ(Send(pupilPerson + "NAZWISKO=\"uczniak\" IMIE=\" JAN\" A_ULICA=\"tajna\"/>").field("A_ULICA"),
              "Tajna");
    // Everything typed has to fit. Here the street is wrong; next the street fits but a house
    // number is given that the record lacks; after that a birth day is given that she does not
    // have. One detail that fails spoils those that match.
    EXPECT_EQ(Send(pupilPerson + "NAZWISKO=\"Uczniak\" IMIE=\"Jan\" A_ULICA=\"Inna\"/>").desc(), kMsgNoRight);
    EXPECT_EQ(
        Send(pupilPerson + "NAZWISKO=\"Uczniak\" IMIE=\"Jan\" A_ULICA=\"Tajna\" A_NR_DOMU=\"7\"/>").desc(),
        kMsgNoRight);
    EXPECT_EQ(Send(pupilPerson +
                   "NAZWISKO=\"Uczniak\" IMIE=\"Jan\" DATA_URODZENIA=\"2001-01-01\" A_ULICA=\"Tajna\"/>")
                  .desc(),
              kMsgNoRight);
    // Empty names do not match either, even with the right street, since the names are what the
    // person was searched by.
    EXPECT_EQ(Send(pupilPerson + "NAZWISKO=\"\" IMIE=\"\" A_ULICA=\"Tajna\"/>").desc(), kMsgNoRight);
    // The link dialogs read the names of a person not yet linked.
    const auto names = [](const std::string& c)
    { return Send("<PELNE_DANE TYP_AKCJI=\"NAZWISKO_IMIE\" ID_KLIENT=\"" + c + "\"/>"); };
    // The teachers' right does not open even the names of a pupil. The right to link, 1008, opens
    // them for the guardian without a ward, who must be shown before a link can exist.
    EXPECT_EQ(names(pupil).desc(), kMsgNoRight);
    ASSERT_TRUE(LogIn(linkers, "haslo").ok());
    Reply name = names(stranger);
    EXPECT_EQ(name.field("NAZWISKO"), "Obca") << name.raw;
    // The names come without the address, so this way in is narrower than a read of the whole
    // record.
    EXPECT_EQ(name.raw.find("Tajna"), std::string::npos);
    EXPECT_EQ(names(colleague).desc(), kMsgNoRight);
    // The answer for an id of no client equals the one for the teacher just before, so the two
    // can't be told apart.
    EXPECT_EQ(names("90000").desc(), kMsgNoRight) << "a missing one as a teacher's";
}

// A record the operator may not read by its kind and an id of no record
// answer alike, so that no read tells which ids exist; an operator who reads
// every kind is told that a record is missing.
TEST_F(AccessRulesPeopleTest, AnUnreadableRecordAndAMissingOneAnswerAlike)
{
    Reply r = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Ukryty\" IMIE=\"Jan\"/><KLIENT_NOWY "
                   "ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
    ASSERT_TRUE(r.ok()) << r.raw;
    const std::string pupil = std::to_string(r.id());
    ASSERT_TRUE(Send("<DANE_DOD_NOWE ID_KLIENT=\"" + pupil + "\" O_IMIE=\"Adam\" STATUS=\"1\"/>").ok());
    const std::string person = Send("<KLIENT_DANE ID_KLIENT=\"" + pupil + "\"/>").field("ID_DANE");
    const std::string record = Send("<DANE_DOD_DANE ID_KLIENT=\"" + pupil + "\"/>").field("ID_DANE_DOD");
    // Takes the client, person and record ids separately because the commands name different ones.
    // The parameters hide the outer variables of the same names, and the lambda is called once
    // with real ids and once with ids of nothing.
    const auto reads = [](const std::string& client, const std::string& person, const std::string& record)
    {
        const std::string k = "ID_KLIENT=\"" + client + "\"";
        return std::vector<std::string>{
            "<KLIENT_DANE " + k + "/>",
            "<KLIENT_HDANE " + k + "/>",
            "<PELNE_DANE TYP_AKCJI=\"DANE\" " + k + "/>",
            "<PELNE_DANE TYP_AKCJI=\"DANE_WIDOK\" " + k + "/>",
            "<KLIENT_ZDJECIE " + k + "/>",
            "<KL_POLACZENIE TYP_AKCJI=\"LISTA\" ID_KLIENT1=\"" + client + "\"/>",
            "<DANE_DOD_HDANE " + k + "/>",
            "<DANE_DOD_HDANE ID_DANE_DOD=\"" + record + "\"/>",
            "<OSOBA_DANE ID_OSOBA=\"" + person + "\"/>",
        };
    };
    // The two lists run in parallel: the same index is the same command, once for the stored pupil
    // and once for 90000. The loops compare them pair by pair, so the order has to come from the
    // one lambda.
    const std::vector<std::string> stored = reads(pupil, person, record);
    const std::vector<std::string> missing = reads("90000", "90000", "90000");
    const std::string teachers = Holder(8), every = "wszyscy";
    // Beside the four rights of the kinds this operator needs 1479, the right that the table of
    // commands names for PELNE_DANE with DANE_WIDOK.
    ASSERT_NO_FATAL_FAILURE(SaveOwnRights(AddOperator(every, "haslo"), {2, 76, 103, 8, 1479}));
    ASSERT_TRUE(Send(kRightsControlOn).ok());
    ASSERT_TRUE(LogIn(teachers, "haslo").ok());
    for (std::size_t i = 0; i < stored.size(); ++i)
    {
        const Reply refused = Send(stored[i]);
        EXPECT_EQ(refused.desc(), kMsgNoRight) << stored[i];
        // Compared with the answer just received and not only with the constant, which states the
        // rule directly: both ids get the same description.
        EXPECT_EQ(Send(missing[i]).desc(), refused.desc()) << missing[i];
    }
    ASSERT_TRUE(LogIn(every, "haslo").ok());
    for (std::size_t i = 0; i < stored.size(); ++i)
    {
        EXPECT_TRUE(Send(stored[i]).ok()) << stored[i];
        // What exactly is answered for a lacking record is left open, since the reads differ. It
        // only must not be the refusal for rights.
        EXPECT_NE(Send(missing[i]).desc(), kMsgNoRight) << missing[i];
    }
}

// A command for one kind of person answers a client of another kind as an
// id of no client to an operator who reads not every kind; the
// administrator is told the kind is wrong.
TEST_F(AccessRulesPeopleTest, ACommandOfOneKindAnswersAnotherKindAsAMissingId)
{
    // A teacher is a client that none of the three commands below is meant for, so one record
    // serves as the wrong kind in each case.
    Reply r =
        Send("<TRANSAKCJA TYP=\"NAUCZYCIEL\"><OSOBA_NOWA NAZWISKO=\"Belfer\" IMIE=\"Jan\"/><KLIENT_NOWY "
             "ID_DANE=\"0\" STATUS=\"1\"/><NAUCZYCIEL_NOWY ID_KLIENT=\"0\"/></TRANSAKCJA>");
    ASSERT_TRUE(r.ok()) << r.raw;
    const std::string teacher = std::to_string(r.id());
    // The command is kept in two halves round the client's id. Joining them with the teacher's id
    // and with 90000 gives texts that differ in the id alone.
    const struct
    {
        long right;
        std::string before, after;
    } cases[] = {
        {1372, "<TRANSAKCJA TYP=\"PRZYJECIE_UCZNIA\" ID_KLIENT=\"", "\" DATA2=\"2024-09-01\"/>"},
        {1815, "<TRANSAKCJA TYP=\"MIESZKANIEC_PRZYJECIE\" ID_KLIENT=\"", "\" DATA2=\"2024-09-01\"/>"},
        {1026, "<KLIENT_ZMIEN_STATUS ID_KLIENT=\"", "\" STATUS=\"2\" DATA2=\"2024-09-05\"/>"},
    };
    for (const auto& c : cases)
        Holder(c.right);
    ASSERT_TRUE(Send(kRightsControlOn).ok());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.before);
        ASSERT_TRUE(LogIn(Holder(c.right), "haslo").ok());
        const Reply other = Send(c.before + teacher + c.after);
        EXPECT_FALSE(other.ok());
        // Equality with the answer for 90000 is the rule here. The message itself is not fixed, as
        // each command may word its error in its own way.
        EXPECT_EQ(other.desc(), Send(c.before + "90000" + c.after).desc());
        ASSERT_TRUE(LogIn("admin", "tajne").ok());
        const Reply told = Send(c.before + teacher + c.after);
        EXPECT_FALSE(told.ok());
        // The administrator reads every kind, so for him the two answers have to differ: one
        // speaks of the wrong kind of person, the other of an id without a client.
        EXPECT_NE(told.desc(), Send(c.before + "90000" + c.after).desc());
    }
}

// An envelope is addressed to the persons the operator reads by their kind:
// a teacher's left out of a list and refused alone, as a missing id is.
TEST_F(AccessRulesPeopleTest, AnEnvelopeGoesToThePersonsOfTheKindsTheOperatorReads)
{
    // The persons share one name, so the street is what tells whose address an answer holds:
    // "Szkolna" is the pupil's and "Tajna" the teacher's.
    const auto add = [](const char* transaction, const char* street)
    {
        Reply r =
            Send(std::string("<TRANSAKCJA TYP=\"") + transaction + "\"><OSOBA_NOWA NAZWISKO=\"Lis\" " +
                 "IMIE=\"Ewa\" A_ULICA=\"" + street + "\"/><KLIENT_NOWY ID_DANE=\"0\" STATUS=\"1\"/>" +
                 (std::string(transaction) == "NAUCZYCIEL" ? "<NAUCZYCIEL_NOWY ID_KLIENT=\"0\"/>" : "") +
                 "</TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    };
    const std::string pupil = add("UCZEN", "Szkolna"), teacher = add("NAUCZYCIEL", "Tajna");
    const std::string user = "koperty";
    // Right 1051 goes with the envelope and right 2 decides for whom. The operator has no right to
    // teachers.
    ASSERT_NO_FATAL_FAILURE(SaveOwnRights(AddOperator(user, "haslo"), {2, 1051}));
    ASSERT_TRUE(Send(kRightsControlOn).ok());
    ASSERT_TRUE(LogIn(user, "haslo").ok());
    const auto envelope = [](const std::string& client)
    { return Send("<KLIENT_KOPERTA TYP=\"5\" ID_KLIENT=\"" + client + "\"/>"); };
    EXPECT_NE(envelope(pupil).raw.find("Szkolna"), std::string::npos);
    const Reply refused = envelope(teacher);
    // The teacher alone answers exactly as a client that does not exist, and without the street.
    EXPECT_EQ(refused.desc(), envelope("90000").desc());
    EXPECT_EQ(refused.raw.find("Tajna"), std::string::npos);
    // In a list the teacher is dropped without spoiling the whole: the pupil's address is still
    // printed. The operator learns nothing of the teacher from the printout.
    const Reply both = Send("<KLIENT_KOPERTA TYP=\"5\"><LISTA><KLIENT ID_KLIENT=\"" + pupil +
                            "\"/><KLIENT ID_KLIENT=\"" + teacher + "\"/></LISTA></KLIENT_KOPERTA>");
    EXPECT_NE(both.raw.find("Szkolna"), std::string::npos) << both.raw;
    EXPECT_EQ(both.raw.find("Tajna"), std::string::npos);
}

// The uniqueness search tells an operator of a person he may not read by
// her kind only that she is there and what he typed: enough to offer her
// take-over, nothing more; a search that names her not whole (her id, her
// surname, her names alone) finds none, and its exclusions are whole
// values, never patterns that could probe.
TEST_F(AccessRulesPeopleTest, TheUniquenessSearchTellsOfAnotherKindOnlyWhatWasTyped)
{
    // The record holds more than a search will name, such as the postal code 45-001. Those extra
    // values are what the later checks expect to find blank.
    Reply r = Send(
        "<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Uczniak\" IMIE=\"Jan\" "
        "PESEL=\"44051401359\" DATA_URODZENIA=\"14-05-1944\" A_ULICA=\"Tajna\" "
        "A_MIEJSCOWOSC=\"Opole\" A_KOD=\"45-001\"/><KLIENT_NOWY ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
    ASSERT_TRUE(r.ok()) << r.raw;
    const std::string person =
        Send("<KLIENT_DANE ID_KLIENT=\"" + std::to_string(r.id()) + "\"/>").field("ID_DANE");
    // Imitates the uniqueness search, in which DANE_GRUPY is 1 and the filter ends with WSZYSCY.
    // The criteria come from the caller and are placed before it.
    const auto search = [](const std::string& criteria)
    {
        return Send("<TRANSAKCJA TYP=\"KLIENT_LISTA\" DANE_GRUPY=\"1\"><FILTR>" + criteria +
                    "<WSZYSCY WARTOSC=\"1\"/></FILTR><POLA/><WARUNEK WARTOSC=\"\"/></TRANSAKCJA>");
    };
    // The three ways that name a person whole: names with the birth day, names with the address,
    // and the PESEL alone. The address set sends the second name and the house number empty,
    // matching a person who has neither.
    const std::string byName = "<_NAZWISKO WARTOSC=\"Uczniak\"/><_IMIE WARTOSC=\"Jan\"/>",
                      byBirth = byName + "<DATA_URODZENIA WARTOSC=\"14-05-1944\"/>",
                      byAddress = byName + "<_IMIE2 WARTOSC=\"\"/><_A_MIEJSCOWOSC WARTOSC=\"Opole\"/>"
                                           "<_A_ULICA WARTOSC=\"Tajna\"/><_A_NR_DOMU WARTOSC=\"\"/>",
                      byPesel = "<PESEL WARTOSC=\"44051401359\"/>";
    const std::string teachers = Holder(8), pupils = Holder(2);
    ASSERT_TRUE(Send(kRightsControlOn).ok());
    ASSERT_TRUE(LogIn(teachers, "haslo").ok());
    // Each row expects back only what it typed. The search by birth day answers the surname and
    // 14-05-1944 but an empty PESEL and street; the search by PESEL answers the number but an
    // empty surname.
    const struct
    {
        std::string criteria;
        const char *surname, *pesel, *born, *street;
    } cases[] = {
        {byBirth, "Uczniak", "", "14-05-1944", ""},
        {byAddress, "Uczniak", "", "", "Tajna"},
        {byPesel, "", "44051401359", "", ""},
    };
    for (const auto& c : cases)
    {
        const Reply found = search(c.criteria);
        ASSERT_TRUE(found.ok()) << found.raw;
        // Comparing with a list of one value also proves that a single row came back, which an
        // empty or longer answer would not satisfy.
        EXPECT_EQ(Column(found, "ID_OSOBA"), std::vector<std::string>{person}) << c.criteria;
        EXPECT_EQ(Column(found, "NAZWISKO"), std::vector<std::string>{c.surname}) << c.criteria;
        EXPECT_EQ(Column(found, "PESEL"), std::vector<std::string>{c.pesel}) << c.criteria;
        EXPECT_EQ(Column(found, "DATA_URODZENIA"), std::vector<std::string>{c.born}) << c.criteria;
        EXPECT_EQ(Column(found, "A_ULICA"), std::vector<std::string>{c.street}) << c.criteria;
        // None of the three searches types these, so they are blank each time. The person has a
        // postal code stored, which makes its blank a real omission.
        for (const char* hidden : {"RODZAJ", "STATUS_SL", "A_KOD"})
            EXPECT_EQ(Column(found, hidden), std::vector<std::string>{""}) << hidden << " " << c.criteria;
    }
    // Searches that fall short: the id alone, the surname alone, both names alone, the names with
    // PESEL and birth day sent empty, and the names with a street but no town. An empty criterion
    // counts as not typed, so it can't complete the set.
    for (const std::string& probe :
         {"<ID_OSOBA WARTOSC=\"" + person + "\"/>", std::string("<_NAZWISKO WARTOSC=\"Uczniak\"/>"), byName,
          "<PESEL WARTOSC=\"\"/>" + byName + "<DATA_URODZENIA WARTOSC=\"\"/>",
          byName + "<_A_ULICA WARTOSC=\"Tajna\"/>"})
    {
        const Reply none = search(probe);
        EXPECT_TRUE(Column(none, "ID_OSOBA").empty()) << probe << " " << none.raw;
        EXPECT_EQ(none.raw.find("Uczniak"), std::string::npos) << probe;
    }
    // The panels' exclusions pass; a pattern or a range is refused.
    const auto excluding = [&](const std::string& condition)
    { return search(byBirth + "<WARUNEK_SQL WARTOSC=\"" + condition + "\"/>"); };
    // Whole values that are not hers, so she stays in the result: 44051401358 differs from her
    // number in the last digit. The escaped signs stand for the "not equal" operator, as the
    // condition travels inside an XML attribute.
    for (const char* kept : {"o.PESEL NOT LIKE '44051401358'", "o.DOWOD_OSOBISTY NOT LIKE 'ABC123456'",
                             "o.ID_OSOBA &lt;&gt; 0", "k.ID_KLIENT &lt;&gt; 0"})
        EXPECT_EQ(Column(excluding(kept), "ID_OSOBA"), std::vector<std::string>{person}) << kept;
    // Conditions that speak of part of a value. Whether she stays in the result under NOT LIKE
    // '4%' would tell the first digit of a PESEL that was not typed, so the search fails as a
    // whole instead of running.
    for (const char* probe : {"o.PESEL NOT LIKE '4%'", "o.PESEL NOT LIKE '4405140135_'", "o.PESEL &lt; '5'",
                              "o.PESEL NOT LIKE '1' OR o.PESEL LIKE '4%'"})
    {
        const Reply refused = excluding(probe);
        EXPECT_FALSE(refused.ok()) << probe;
        EXPECT_EQ(refused.raw.find("Uczniak"), std::string::npos) << probe;
    }
    // The lists of a filter (a group's, persons by id, the merge's search by
    // name and birth day) list no one else he may not read.
    const auto listed = [](const std::string& attributes, const std::string& criteria)
    {
        return Send("<TRANSAKCJA TYP=\"KLIENT_LISTA\" " + attributes + "><FILTR>" + criteria +
                    "</FILTR><POLA/><WARUNEK WARTOSC=\"\"/></TRANSAKCJA>");
    };
    // By id, by id as HTML, from a view, and with conditions beside the names and birth day. The
    // fifth row shows that a criterion on status, which she may well meet, takes away the match
    // that the names and birth day alone give in the search for a merge.
    for (const auto& [attributes, criteria] : std::vector<std::pair<std::string, std::string>>{
             {"DANE_GRUPY=\"1\"", "<ID_OSOBA_LISTA WARTOSC=\"" + person + "\"/>"},
             {"DANE_GRUPY=\"1\" FORMAT=\"HTML\"", "<ID_OSOBA_LISTA WARTOSC=\"" + person + "\"/>"},
             {"Z_WIDOKU=\"1\"", "<ID_OSOBA WARTOSC=\"" + person + "\"/>"},
             {"Z_WIDOKU=\"1\"", byBirth + "<WARUNEK_SQL WARTOSC=\"o.PESEL LIKE '4%'\"/>"},
             {"Z_WIDOKU=\"1\"", byBirth + "<STATUS WARTOSC=\"1\"/>"},
             {"Z_WIDOKU=\"1\"", "<_NAZWISKO WARTOSC=\"Uczniak\"/>"},
         })
    {
        const Reply none = listed(attributes, criteria);
        EXPECT_EQ(none.raw.find("Uczniak"), std::string::npos) << attributes << criteria << " " << none.raw;
        // The PESEL is looked for separately, since an answer without the surname could still hold
        // the number.
        EXPECT_EQ(none.raw.find("44051401359"), std::string::npos) << attributes << criteria;
    }
    // Both attributes together, with names and birth day, make the one list here that finds her.
    // It keeps to the same limit: the surname typed is answered, while PESEL, status and street
    // are not.
    const Reply merge = listed("Z_WIDOKU=\"1\" DANE_GRUPY=\"1\"", byBirth);
    EXPECT_EQ(Column(merge, "NAZWISKO"), std::vector<std::string>{"Uczniak"}) << merge.raw;
    EXPECT_EQ(Column(merge, "PESEL"), std::vector<std::string>{""});
    EXPECT_EQ(Column(merge, "STATUS_SL"), std::vector<std::string>{""});
    EXPECT_EQ(merge.raw.find("Tajna"), std::string::npos);
    // The pupils' windows read her whole.
    ASSERT_TRUE(LogIn(pupils, "haslo").ok());
    // The names alone, which found nobody for the teachers' session, are enough here and bring the
    // fields that were blank before. It shows that the values are stored and that the right
    // decides what is seen.
    const Reply whole = search(byName);
    EXPECT_EQ(Column(whole, "PESEL"), std::vector<std::string>{"44051401359"});
    EXPECT_EQ(Column(whole, "A_ULICA"), std::vector<std::string>{"Tajna"});
    EXPECT_EQ(Column(whole, "A_KOD"), std::vector<std::string>{"45-001"});
}

// The generic reads of persons' tables list nothing and read a record by its
// key under its person's kind, a handler's handing on too: the boarding
// house's data item reads a resident's additional data as her window sends
// it, nothing of a pupil's.
TEST_F(AccessRulesPeopleTest, PersonsTablesAreReadByTheirKeyUnderThePersonsKind)
{
    // Both persons get additional data with the same text, "Poufne". A refused read must not
    // contain it and the resident's permitted one must, so the single mark serves both checks.
    const auto [pupil, resident] = PupilAndResident();
    for (const std::string& c : {pupil, resident})
        ASSERT_TRUE(Send("<DANE_DOD_NOWE ID_KLIENT=\"" + c + "\" O_IMIE=\"Poufne\" STATUS=\"1\"/>").ok());
    // The ids of the person and of the record are read before control starts, as the boarding
    // house's operator could not obtain them for the pupil.
    const std::string person = Send("<KLIENT_DANE ID_KLIENT=\"" + pupil + "\"/>").field("ID_DANE");
    const std::string record = Send("<DANE_DOD_DANE ID_KLIENT=\"" + pupil + "\"/>").field("ID_DANE_DOD");
    const std::string boarding = Holder(1842);
    ASSERT_TRUE(Send(kRightsControlOn).ok());
    ASSERT_TRUE(LogIn(boarding, "haslo").ok());
    // Mixes lists without a key, reads by the person's, client's and record's ids, and commands
    // that pass through the general KLIENT handler or carry an extra TYP. A pupil's data must not
    // come out by whichever of these forms is used.
    for (const std::string& read : std::vector<std::string>{
             "<OSOBA TYP_AKCJI=\"LISTA\" NAZWISKO=\"Kowalski\"/>",
             "<OSOBA_HDANE ID_OSOBA=\"" + person + "\"/>",
             "<OSOBA_HLISTA/>",
             "<DANE_DOD_DANE ID_DANE_DOD=\"" + record + "\"/>",
             "<DANE_DOD_DANE ID_KLIENT=\"" + pupil + "\"/>",
             "<DANE_DOD_LISTA ID_KLIENT=\"" + pupil + "\"/>",
             "<KLIENT_LISTA TYP=\"3\"/>",
             "<KLIENT TYP_AKCJI=\"DANE\" ID_KLIENT=\"" + pupil + "\"/>",
             "<KLIENT_DANE ID_KLIENT=\"" + pupil + "\" TYP=\"3\"/>",
         })
    {
        Reply r = Send(read);
        EXPECT_EQ(r.desc(), kMsgNoRight) << read;
        // The two marks cover different tables: the surname belongs to the person and "Poufne" to
        // the additional data.
        EXPECT_EQ(r.raw.find("Kowalski"), std::string::npos) << read;
        EXPECT_EQ(r.raw.find("Poufne"), std::string::npos) << read;
    }
    // The command refused above for the pupil is answered here for the resident, so the right does
    // open it and only the person's kind made the difference.
    EXPECT_EQ(Send("<DANE_DOD_DANE ID_KLIENT=\"" + resident + "\"/>").field("O_IMIE"), "Poufne");
}

// A person's additional data are written under the rights of her kind: the
// boarding house's windows write no learner's, the learners' no resident's.
TEST_F(AccessRulesPeopleTest, AdditionalDataAreWrittenUnderTheRightsOfThePersonsKind)
{
    const auto [pupil, resident] = PupilAndResident();
    // Works in whatever session is open. The first two calls come before rights control and give
    // the records that the restricted operators then try to edit.
    const auto add = [](const std::string& client, const char* name)
    { return Send("<DANE_DOD_NOWE ID_KLIENT=\"" + client + "\" O_IMIE=\"" + name + "\" STATUS=\"1\"/>"); };
    const std::string pupils = std::to_string(add(pupil, "Adam").id());
    const std::string residents = std::to_string(add(resident, "Piotr").id());
    // The counter read just before (by the administrator: another kind's
    // operator reads no record of hers).
    std::string user = "admin";
    const auto edit = [&user](const std::string& record, const std::string& more = "")
    {
        EXPECT_TRUE(LogIn("admin", "tajne").ok());
        const std::string counter =
            Send("<DANE_DOD_DANE ID_DANE_DOD=\"" + record + "\"/>").field("ZMIANA_NR");
        // The administrator has another password than the operators made here. After this the
        // session belongs to the user again, so a following add runs under his rights.
        EXPECT_TRUE(LogIn(user, user == "admin" ? "tajne" : "haslo").ok());
        return Send("<DANE_DOD_EDYTUJ ID_DANE_DOD=\"" + record + "\" ZMIANA_NR=\"" + counter +
                    "\" O_IMIE=\"Zmiana\"" + more + "/>");
    };
    const std::string learners = Holder(1009), boarding = Holder(1843);
    ASSERT_TRUE(Send(kRightsControlOn).ok());
    ASSERT_TRUE(LogIn(user = boarding, "haslo").ok());
    EXPECT_EQ(add(pupil, "Obcy").desc(), kMsgNoRight);
    EXPECT_EQ(edit(pupils).desc(), kMsgNoRight);
    // The record is a resident's, which this operator may edit, but the edit would hand it to the
    // learner. The rule therefore has to look at the new client as well as at the present one.
    EXPECT_EQ(edit(residents, " ID_KLIENT=\"" + pupil + "\"").desc(), kMsgNoRight) << "moved to a learner";
    EXPECT_TRUE(edit(residents).ok());
    ASSERT_TRUE(LogIn(user = learners, "haslo").ok());
    EXPECT_EQ(add(resident, "Obcy").desc(), kMsgNoRight);
    EXPECT_EQ(edit(residents).desc(), kMsgNoRight);
    EXPECT_TRUE(edit(pupils).ok());
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    // Each record was changed once by its own side. Both sides write the same text, so this
    // confirms the permitted edits, while the refusals are proved by the messages above.
    for (const std::string& record : {pupils, residents})
        EXPECT_EQ(Send("<DANE_DOD_DANE ID_DANE_DOD=\"" + record + "\"/>").field("O_IMIE"), "Zmiana")
            << record;
    // The boarding house's attempt to add data for the learner must not have left a second record:
    // a read by client still finds the one from the start.
    EXPECT_EQ(Send("<DANE_DOD_DANE ID_KLIENT=\"" + pupil + "\"/>").field("ID_DANE_DOD"), pupils)
        << "no other record of the learner's";
}

// A person's past versions are listed and deleted under the data history of
// her kind, and added to her chain only by her kind's windows: the
// resident's "Zapisy historyczne" reach no learner's, the pupil's no
// resident's.
TEST_F(AccessRulesPeopleTest, APersonsDataHistoryFollowsHerKind)
{
    const auto [pupil, resident] = PupilAndResident();
    // One person with a history: the client's id, the id of the version in force and the id of the
    // older version.
    struct Chain
    {
        std::string client, person, past;
    };
    // A dated change of the street, as the record window sends it, keeps the old version.
    const auto chain = [](const std::string& client, const char* transaction)
    {
        const std::string person = Send("<KLIENT_DANE ID_KLIENT=\"" + client + "\"/>").field("ID_DANE");
        EXPECT_TRUE(SendEdit(std::string("<TRANSAKCJA TYP=\"") + transaction +
                             "\"><TYP_EDYCJI WARTOSC=\"2\" DATA=\"01-09-2024\"/><OSOBA_EDYTUJ ID_OSOBA=\"" +
                             person + "\" A_ULICA=\"Nowa\"/></TRANSAKCJA>")
                        .ok());
        const std::vector<std::string> versions =
            Column(Send("<OSOBA_LISTA ID_OSOBA_HIST=\"" + person + "\"/>"), "ID_OSOBA");
        EXPECT_EQ(versions.size(), 2u);
        // The size check above does not stop the lambda, so an empty list is handled here; calling
        // back() on an empty vector would be undefined.
        return Chain{client, person, versions.empty() ? std::string() : versions.back()};
    };
    const Chain learner = chain(pupil, "UCZEN"), boarder = chain(resident, "MIESZKANIEC");
    Reply t =
        Send("<TRANSAKCJA TYP=\"NAUCZYCIEL\"><OSOBA_NOWA NAZWISKO=\"Belfer\" IMIE=\"Jan\" A_ULICA=\"Tajna\"/>"
             "<KLIENT_NOWY ID_DANE=\"0\" STATUS=\"1\"/><NAUCZYCIEL_NOWY ID_KLIENT=\"0\"/></TRANSAKCJA>");
    ASSERT_TRUE(t.ok()) << t.raw;
    // The teacher is of a kind that neither of the two history rights covers, and her street is
    // the mark for the refused lists.
    const std::string teacher =
        Send("<KLIENT_DANE ID_KLIENT=\"" + std::to_string(t.id()) + "\"/>").field("ID_DANE");
    const auto list = [](const Chain& c)
    { return Send("<OSOBA_LISTA ID_OSOBA_HIST=\"" + c.person + "\"/>"); };
    // Deletes the past version. The version in force is tried separately in the loop, with its own
    // id.
    const auto drop = [](const Chain& c) { return Send("<OSOBA_SKASUJ ID_OSOBA=\"" + c.past + "\"/>"); };
    // Adds an older version to the chain of the person named by ID_OSOBA_HIST, with STATUS -1 and
    // a date before the others. This is a new person record in form, so the rule has to go by the
    // person whose chain it joins.
    const auto addPast = [](const Chain& c)
    {
        return Send("<OSOBA_NOWA ID_OSOBA_HIST=\"" + c.person +
                    "\" STATUS=\"-1\" DATA_AKT=\"2010-05-01\" NAZWISKO=\"Obcy\"/>");
    };
    // Two rights for each kind: one for the history item, which lists and deletes, and one for the
    // window, which adds versions.
    const std::string pupilsHistory = Holder(1462), residentsHistory = Holder(1845);
    const std::string pupils = Holder(2), residents = Holder(103);
    ASSERT_TRUE(Send(kRightsControlOn).ok());
    // The rows mirror each other, so each side is tested as the owner and as the stranger. The
    // references point to the two chains above, which outlive the loop.
    const struct
    {
        std::string history, window;
        const Chain &own, &other;
    } cases[] = {{pupilsHistory, pupils, learner, boarder}, {residentsHistory, residents, boarder, learner}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.own.client);
        ASSERT_TRUE(LogIn(c.history, "haslo").ok());
        Reply refused = list(c.other);
        EXPECT_EQ(refused.desc(), kMsgNoRight);
        EXPECT_EQ(refused.raw.find("Nowa"), std::string::npos);
        EXPECT_EQ(drop(c.other).desc(), kMsgNoRight);
        // The answer for the other kind's current version is the same refusal as for a past one,
        // so it does not reveal which version is in force.
        EXPECT_EQ(Send("<OSOBA_SKASUJ ID_OSOBA=\"" + c.other.person + "\"/>").desc(), kMsgNoRight)
            << "the version in force is not told";
        // Nor a teacher's, nor whether a person is there.
        for (const std::string& person : {teacher, std::string("90000")})
        {
            refused = Send("<OSOBA_LISTA ID_OSOBA_HIST=\"" + person + "\"/>");
            EXPECT_EQ(refused.desc(), kMsgNoRight) << person;
            EXPECT_EQ(refused.raw.find("Tajna"), std::string::npos) << person;
        }
        // Ends the history operator's part with his own kind's list, to show that the refusals
        // before it were not general. The window's operator then adds to his own chain and is
        // refused on the other.
        EXPECT_TRUE(list(c.own).ok());
        ASSERT_TRUE(LogIn(c.window, "haslo").ok());
        EXPECT_EQ(addPast(c.other).desc(), kMsgNoRight);
        EXPECT_TRUE(addPast(c.own).ok());
    }
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    // Two versions came from the dated change and one from the permitted addition, so 2 + 1 = 3.
    // The count also shows that the refused deletions and additions left both chains untouched.
    for (const Chain* c : {&learner, &boarder})
        EXPECT_EQ(Column(list(*c), "NAZWISKO").size(), 3u) << "the current, the dated and the own one added";
    // The permitted deletion waits until the versions have been counted, since it would lower the
    // resident's number.
    ASSERT_TRUE(LogIn(residentsHistory, "haslo").ok());
    EXPECT_TRUE(drop(boarder).ok());
}

// A person's cases are handled by the case items of her kind: the boarding
// house's reach no learner's, a new case's right edits and deletes none,
// and every person's cases are the report's.
TEST_F(AccessRulesPeopleTest, CasesFollowTheItemsOfTheirPersonsKind)
{
    const auto [pupil, resident] = PupilAndResident();
    // Adds a case in the session that is open at the time. The same call serves the preparation
    // and, later, both a refused and an accepted attempt.
    const auto add = [](const std::string& client)
    {
        return Send("<SPRAWA TYP_AKCJI=\"ZAPIS\"><SPRAWA_NOWA ID_KLIENT=\"" + client +
                    "\" OPIS=\"Rozmowa\"/></SPRAWA>");
    };
    const std::string pupils = std::to_string(add(pupil).id()),
                      residents = std::to_string(add(resident).id());
    // Leaves the administrator logged in. It is therefore called only from edit, which logs in
    // again as the user.
    const auto counter = [](const std::string& id)
    {
        EXPECT_TRUE(LogIn("admin", "tajne").ok());
        return Send("<SPRAWA TYP_AKCJI=\"DANE\" ID_SPRAWA=\"" + id + "\"/>").field("ZMIANA_NR");
    };
    // Besides saving the case it sets the session: after the call the given user stays logged in,
    // and the steps below that send a command without a login rely on it. The counter is read
    // beforehand as the administrator, because the user may not be allowed to read the case.
    const auto edit = [&counter](const std::string& user, const std::string& id)
    {
        const std::string read = counter(id);
        EXPECT_TRUE(LogIn(user, "haslo").ok());
        return Send("<SPRAWA TYP_AKCJI=\"ZAPIS\"><SPRAWA_EDYTUJ ID_SPRAWA=\"" + id + "\" ZMIANA_NR=\"" +
                    read + "\" OPIS=\"" + user + "\"/></SPRAWA>");
    };
    const auto drop = [](const std::string& id)
    { return Send("<SPRAWA TYP_AKCJI=\"ZAPIS\"><SPRAWA_USUN ID_SPRAWA=\"" + id + "\"/></SPRAWA>"); };
    // The layout number is passed because the list with client 0 is tried with layout 2, while the
    // lists of one person use 1 and 0.
    const auto list = [](const std::string& client, const char* layout = "1")
    {
        return Send("<SPRAWA TYP_AKCJI=\"HLISTA\" ID_KLIENT=\"" + client + "\" NR_SZABLONU=\"" + layout +
                    "\"/>");
    };
    // Four single rights with separate reach: 1857 for the boarding house's cases, 1085 for
    // adding, 1087 for listing and 1086 for editing and deleting the learners' cases.
    const std::string boarding = Holder(1857), added = Holder(1085), listed = Holder(1087),
                      managing = Holder(1086);
    ASSERT_TRUE(Send(kRightsControlOn).ok());
    // From here to the edit by the managing operator the session is the boarding house's, opened
    // inside this call. It is refused for reading, listing, deleting and adding on the learner,
    // then allowed for the resident.
    EXPECT_EQ(edit(boarding, pupils).desc(), kMsgNoRight);
    Reply page = list(pupil);
    EXPECT_EQ(page.desc(), kMsgNoRight);
    EXPECT_EQ(page.raw.find("Rozmowa"), std::string::npos);
    EXPECT_EQ(Send("<SPRAWA TYP_AKCJI=\"DANE\" ID_SPRAWA=\"" + pupils + "\"/>").desc(), kMsgNoRight);
    EXPECT_EQ(Send("<SPRAWA TYP_AKCJI=\"DANE\" ID_SPRAWA=\"90000\"/>").desc(), kMsgNoRight) << "as a pupil's";
    EXPECT_EQ(drop(pupils).desc(), kMsgNoRight);
    EXPECT_EQ(add(pupil).desc(), kMsgNoRight);
    EXPECT_TRUE(list(resident).ok());
    EXPECT_TRUE(edit(boarding, residents).ok());
    // Editing learners' cases gives no access to a resident's, so the bound holds in both
    // directions.
    EXPECT_EQ(edit(managing, residents).desc(), kMsgNoRight);
    // Opens the session of the operator who may only add. He is refused the edit and the deletion,
    // and the addition that follows succeeds under the same right.
    EXPECT_EQ(edit(added, pupils).desc(), kMsgNoRight);
    EXPECT_EQ(drop(pupils).desc(), kMsgNoRight);
    EXPECT_TRUE(add(pupil).ok());
    ASSERT_TRUE(LogIn(listed, "haslo").ok());
    EXPECT_TRUE(list(pupil, "0").ok());
    // Client 0 asks for the cases of every person. The right that lists one learner's cases is not
    // enough for it, nor for the general SPRAWA_LISTA.
    EXPECT_EQ(list("0", "2").desc(), kMsgNoRight) << "every person's cases";
    Reply generic = Send("<SPRAWA_LISTA/>");
    EXPECT_EQ(generic.desc(), kMsgNoRight) << "every person's cases";
    EXPECT_EQ(generic.raw.find("Rozmowa"), std::string::npos);
    EXPECT_TRUE(edit(managing, pupils).ok());
    // The learner's case can be deleted only now, since the earlier steps needed it to be there
    // for their refusals.
    EXPECT_TRUE(drop(pupils).ok());
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    // Each edit writes its user's name into OPIS. Finding "op1857" shows that the boarding house's
    // edit was stored and that the managing operator's later one was not.
    EXPECT_EQ(Send("<SPRAWA TYP_AKCJI=\"DANE\" ID_SPRAWA=\"" + residents + "\"/>").field("OPIS"), boarding);
}

// A kind's "Historia" item shows its persons' history alone: the
// resident's none of a pupil.
TEST_F(AccessRulesPeopleTest, AKindsHistoryItemReadsItsPersonsHistory)
{
    // Each entry's text ends with its client's id, so the page of one person can't be taken for
    // the other's.
    const auto [pupil, resident] = PupilAndResident();
    for (const std::string& client : {pupil, resident})
        ASSERT_TRUE(Send("<HISTORIA_DODAJ TABELA=\"KLIENT\" ID_ELEMENT=\"" + client + "\" OPIS=\"Rozmowa " +
                         client + "\"/>")
                        .ok());
    const auto page = [](const std::string& client)
    { return Send("<HISTORIA_HLISTA TABELA=\"KLIENT\" ID_ELEMENT=\"" + client + "\"/>"); };
    const std::string history = Holder(1844);
    ASSERT_TRUE(Send(kRightsControlOn).ok());
    ASSERT_TRUE(LogIn(history, "haslo").ok());
    Reply own = page(resident);
    ASSERT_TRUE(own.ok()) << own.raw;
    // Confirms that the text does appear on a permitted page, which gives weight to its absence
    // from the refused one.
    EXPECT_NE(own.raw.find("Rozmowa " + resident), std::string::npos);
    Reply other = page(pupil);
    EXPECT_EQ(other.desc(), kMsgNoRight);
    EXPECT_EQ(other.raw.find("Rozmowa " + pupil), std::string::npos);
}

// A pupil's history entry and reminder are read only through the commands
// that check her kind: the table's own reads answer them to nobody but an
// administrator, whichever history or reminder item the operator holds.
TEST_F(AccessRulesPeopleTest, APupilsEntriesAndRemindersAreNotReadByTheirTablesReads)
{
    // Only the learner is needed here, so the resident's id is dropped.
    const std::string pupil = PupilAndResident().first;
    // The same word, "Poufne", goes into the entry and into the reminder below, so a single search
    // covers every command of the table.
    Reply entry = Send("<HISTORIA_DODAJ TABELA=\"KLIENT\" ID_ELEMENT=\"" + pupil +
                       "\" OPIS=\"Rozmowa\" OPIS_D=\"Poufne\"/>");
    ASSERT_TRUE(entry.ok()) << entry.raw;
    Reply reminder =
        Send("<INFO TYP_AKCJI=\"ZAPIS\"><INFO_NOWE TYTUL=\"\" WYSWIETLANIE=\"0\" DATA_OD=\"\" "
             "DATA_DO=\"\" ID_OPERATOR=\"0\" TYP=\"2\" ID_KLIENT=\"" +
             pupil + "\"/><TEKST>Poufne</TEKST><TEKST_HTML>&lt;p&gt;Poufne&lt;/p&gt;</TEKST_HTML></INFO>");
    ASSERT_TRUE(reminder.ok()) << reminder.raw;
    const std::string e = std::to_string(entry.id()), r = std::to_string(reminder.id());
    // Pairs a right for history or reminders with a direct read of the table: by key, as a list,
    // as a page or by a value. The reads by value, such as HISTORIA_ID with OPIS_D, matter too,
    // since finding an id by its text would confirm the text.
    const struct
    {
        long right;
        std::string command;
    } cases[] = {
        {1099, "<HISTORIA_HDANE ID_HISTORIA=\"" + e + "\"/>"},
        {1164, "<HISTORIA TYP_AKCJI=\"DANE\" ID_HISTORIA=\"" + e + "\"/>"},
        {1099, "<HISTORIA TYP_AKCJI=\"LISTA\"/>"},
        {1164, "<HISTORIA TYP_AKCJI=\"HLISTA\" TABELA=\"KLIENT\"/>"},
        {1099, "<HISTORIA_ID OPIS_D=\"Poufne\"/>"},
        {1853, "<INFO_DANE ID_INFO=\"" + r + "\"/>"},
        {33, "<INFO_HDANE ID_INFO=\"" + r + "\"/>"},
        {1854, "<INFO TYP_AKCJI=\"LISTA\"/>"},
        {1375, "<INFO_HLISTA TYP=\"2\"/>"},
        {33, "<INFO_ID TEKST=\"Poufne\"/>"},
    };
    // Several rows share 1099, 1164 or 33, and each right still gets a single operator.
    for (const auto& c : cases)
        Holder(c.right);
    ASSERT_TRUE(Send(kRightsControlOn).ok());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.command);
        ASSERT_TRUE(LogIn(Holder(c.right), "haslo").ok());
        Reply read = Send(c.command);
        EXPECT_EQ(read.desc(), kMsgNoRight) << read.raw;
        EXPECT_EQ(read.raw.find("Poufne"), std::string::npos);
        ASSERT_TRUE(LogIn("admin", "tajne").ok());
        // The same text has to succeed for the administrator. This rules out that the refusals
        // came from a command that is unknown or badly formed.
        EXPECT_TRUE(Send(c.command).ok());
    }
}

// A person window's right adds entries to a person's history, never to an
// operator's, a group's or a template's, whether rights control is on or off.
TEST_F(AccessRulesPeopleTest, HistoryOfOtherRecordsIsNotWrittenThroughAPersonsWindow)
{
    // Holds the pupils' right, which does allow entries in a person's history, so the refusals
    // below depend on the table named.
    const std::string pupils = Holder(2);
    // The pupil whose printout is recorded, saved by the new-pupil window.
    const std::string pupil = AddPerson("UCZEN", "Nowak", "Ewa", "TYP=\"3\" STATUS=\"1\"").client;
    // The second round turns control off again. Unlike the rules that only ask for a right, this
    // one must stay in force, so the expected answers are the same in both rounds.
    for (const char* control : {"1", "0"})
    {
        // Needed in the second round, when the session still belongs to the pupils' operator from
        // the first.
        ASSERT_TRUE(LogIn("admin", "tajne").ok());
        ASSERT_TRUE(Send(std::string("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE "
                                     "BezpKontrolaPraw=\"") +
                         control + "\"/></OPCJE>")
                        .ok());
        ASSERT_TRUE(LogIn(pupils, "haslo").ok());
        for (const char* table : {"OPERATOR", "GRUPA", "W00001", "DANE_DOD", "SALESMANAGO"})
            EXPECT_EQ(Send(std::string("<HISTORIA_DODAJ TABELA=\"") + table +
                           "\" ID_ELEMENT=\"1\" OPIS=\"Zmieniono hasło\"/>")
                          .desc(),
                      kMsgNoRight)
                << table;
        // The permitted counterpart: a printout noted in the person's own history passes in both
        // rounds, which shows that the command itself stays open to this operator.
        EXPECT_TRUE(
            Send("<HISTORIA_DODAJ TABELA=\"KLIENT*DRUK\" ID_ELEMENT=\"" + pupil + "\" OPIS=\"Wydanie\"/>")
                .ok());
    }
    // Five tables in two rounds make ten attempts with this text. The count is taken from the
    // database, so an entry written in spite of a refusal would be found.
    EXPECT_EQ(Scalar("SELECT count(*) FROM HISTORIA WHERE OPIS = 'Zmieniono hasło'"), "0");
}

// Uses the operator without a tested right and does not switch control on. Such an operator is
// refused STUDENT_LISTA and OPERATOR_HLISTA in the test of the whole table, so the switch is what
// changes the answer.
TEST_F(AccessRulesPeopleTest, WithoutRightsControlEveryOperatorPasses)
{
    const std::string none = Holder(0);
    ASSERT_TRUE(LogIn(none, "haslo").ok());
    for (const char* command : {"<TRANSAKCJA TYP=\"STUDENT_LISTA\"><STATUS WARTOSC=\"1\"/></TRANSAKCJA>",
                                "<KLIENT_HDANE ID_KLIENT=\"1\"/>", "<OPERATOR_HLISTA/>"})
        EXPECT_NE(Send(command).desc(), kMsgNoRight) << command;
}

} // namespace szk::engine::test
