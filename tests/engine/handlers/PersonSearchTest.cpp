// Person and firm searches answered from the person tables: criteria,
// statuses, groups, list kinds and the links of the result pages.
#include "BuildPaths.h"
#include "HandlerFixture.h"

#include <algorithm>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

namespace szk::engine::test
{
namespace
{

// Saves one fixed set of groups, recruitment periods, persons and firms through engine commands,
// then sends search commands and compares the client ids in the answers with the ids kept in the
// fields. SetUp runs before each test, so the tests may edit persons freely. HTML answers are read
// with LinkIds, which takes the ids out of the links in page order; table answers are read with
// the Column helper by column name. Student builds the pupil search that most cases vary.
class PersonSearchTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        // School > Technikum > 1A and School > Liceum, the boarding house's
        // Pokój 5, two recruitment periods. Learners, a ward, a guardian and
        // a resident saved by their record windows (Jan Kowalski a listener
        // and a student), a teacher serving 1A by the teachers' import, an
        // employer and a contractor by the company window.
        technikum_ = AddGroup("1", "Technikum");
        g1A_ = AddGroup(technikum_, "1A");
        liceum_ = AddGroup("1", "Liceum");
        // The room hangs under group 3 in the ZAKWATER space, apart from the school's groups under
        // 1. The resident search later asks for group 3 and must still find Olga, whose own group
        // is this room.
        Reply room =
            Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"3\" NAZWA=\"Pokój 5\" PRZESTRZEN=\"ZAKWATER\"/>");
        ASSERT_TRUE(room.ok()) << room.raw;
        room_ = std::to_string(room.id());
        period1_ = AddRecruitment("Nabór 2020");
        period2_ = AddRecruitment("Nabór 2021");

        // Ewa alone carries index numbers, a maiden name, an e-mail, a phone and a note, so a
        // criterion on one of those fields must return exactly her. AddPerson gives two ids: the
        // client id, which searches return, and the person id, which OSOBA_EDYTUJ takes.
        const Added ewa =
            AddPerson("UCZEN", "Łukasik", "Ewa",
                      "TYP=\"3\" STATUS=\"1\" ID_KATEGORIA=\"" + g1A_ + "\" ID_OKRES=\"" + period1_ +
                          "\" INDEKS1=\"A/17\" INDEKS3=\"123\" DATA1=\"2020-09-01\" "
                          "OPIS=\"przeniesiona z innej szkoły\"",
                      "",
                      "PESEL=\"02270803628\" DATA_URODZENIA=\"2002-07-08\" A_MIEJSCOWOSC=\"Kraków\" "
                      "A_ULICA=\"Długa 1\" NAZWISKO_PANIENSKIE=\"Wójcik\" EMAIL=\"ewa@example.pl\" "
                      "TELEFON=\"600 100 200\"");
        ewa_ = ewa.client;
        ewaPerson_ = ewa.person;
        // Jan is put straight into Technikum while Ewa is in 1A below it, so a search by Technikum
        // has to cover both the group itself and its subtree. His status 4 also sets him apart
        // from those with status 1.
        const Added jan =
            AddPerson("SLUCHACZ", "Kowalski", "Jan",
                      "TYP=\"6\" STATUS=\"4\" ID_KATEGORIA=\"" + technikum_ + "\" DATA1=\"2019-09-01\"", "",
                      "PESEL=\"01210112345\" DATA_URODZENIA=\"2001-01-01\" A_MIEJSCOWOSC=\"Tarnów\" "
                      "A_ULICA=\"Krótka 2\"");
        jan_ = jan.client;
        janPerson_ = jan.person;
        // Anna shares the city with Ewa but differs in group, status and period, so each of those
        // criteria can separate the two.
        const Added anna = AddPerson(
            "UCZEN", "Kowalska", "Anna",
            "TYP=\"3\" STATUS=\"11\" ID_KATEGORIA=\"" + liceum_ + "\" ID_OKRES=\"" + period2_ + "\"", "",
            "PESEL=\"05311554321\" DATA_URODZENIA=\"2005-11-15\" "
            "A_MIEJSCOWOSC=\"Kraków\" A_ULICA=\"Polna 3\"");
        anna_ = anna.client;
        annaPerson_ = anna.person;
        piotr_ = AddPerson("WYCHOWANEK", "Żak", "Piotr", "TYP=\"10\" STATUS=\"1\" ID_KATEGORIA=\"0\"", "",
                           "PESEL=\"10241512341\" DATA_URODZENIA=\"2010-04-15\" A_MIEJSCOWOSC=\"Bochnia\"")
                     .client;
        adam_ = AddPerson("OPIEKUN", "Nowak", "Adam", "TYP=\"11\" STATUS=\"1\"", "",
                          "PESEL=\"80010112345\" DATA_URODZENIA=\"1980-01-01\" A_MIEJSCOWOSC=\"Kraków\"")
                    .client;
        olga_ = AddPerson("MIESZKANIEC", "Zięba", "Olga",
                          "TYP=\"16\" STATUS=\"1\" ID_KATEGORIA=\"" + room_ + "\"", "",
                          "PESEL=\"99010112345\" DATA_URODZENIA=\"1999-01-01\" A_MIEJSCOWOSC=\"Wieliczka\"")
                    .client;
        // ID_DANE ties this new client to Jan's existing person record: one PESEL now has two
        // clients, type 6 and type 4. Searches have to tell them apart by type, status and group.
        Reply student = Send("<TRANSAKCJA TYP=\"STUDENT\"><KLIENT_NOWY ID_DANE=\"" + janPerson_ +
                             "\" TYP=\"4\" STATUS=\"1\" ID_KATEGORIA=\"" + g1A_ + "\"/></TRANSAKCJA>");
        ASSERT_TRUE(student.ok()) << student.raw;
        janStudent_ = std::to_string(student.id());

        Reply teacher = Send("<IMPORT TYP=\"NAUCZYCIEL\"><NAGLOWEK>NAZWISKO;IMIE;PESEL;MIEJSCOWOSC</NAGLOWEK>"
                             "<LINIA>Kowal;Marek;75010112346;Kraków</LINIA><GRUPA>" +
                             g1A_ + "</GRUPA><DATA_PRZYJECIA>2024-09-01</DATA_PRZYJECIA></IMPORT>");
        ASSERT_EQ(teacher.field("WYNIK"), "OK") << teacher.raw;
        // The import's answer is checked for WYNIK alone, so Marek's client id is fetched by a
        // teacher search. If that finds nobody, at(0) throws and the set-up fails here instead of
        // leaving an empty id for the tests.
        marek_ =
            Column(Send("<TRANSAKCJA TYP=\"NAUCZYCIEL_LISTA\" NAZWISKO=\"Kowal\" _PESEL=\"\" STATUS=\"1\" "
                        "ID_KATEGORIA=\"0\" RODZAJ_LISTY=\"3\"/>"),
                   "ID_KLIENT")
                .at(0);

        // The two firms differ in subtype, city and the way the NIP is written, here with hyphens
        // and below as bare digits. The second also has an ampersand in its name and a Polish
        // first letter.
        bud_ = AddCompany("1", "SKROT=\"BUD-MAR\" NAZWA1=\"Przedsiębiorstwo Budowlane Marek\" "
                               "NIP=\"677-00-65-406\" A_MIEJSCOWOSC=\"Kraków\"");
        sciana_ =
            AddCompany("2", "SKROT=\"Ściana\" NAZWA1=\"Ściany &amp; Dachy sp. z o.o.\" NIP=\"1234563218\" "
                            "A_MIEJSCOWOSC=\"Tarnów\"");
    }

    // A company and its client of that subtype as the company window saves
    // them; the client's id.
    static std::string AddCompany(const std::string& subtype, const std::string& company)
    {
        // EXPECT is used because gtest's ASSERT macros return without a value, which does not
        // compile in a function that returns a string.
        Reply r = Send("<TRANSAKCJA TYP=\"FIRMA\"><FIRMA_NOWA " + company +
                       " TYP=\"2\" BEZ_KONTROLI_ADRESU=\"1\" BEZ_KONTROLI=\"1\"/><KLIENT_NOWY PODTYP=\"" +
                       subtype + "\"/></TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    }

    std::string technikum_, g1A_, liceum_, room_, period1_, period2_;
    // A bare name holds a client id and the Person suffix a person id. janPerson_ belongs to both
    // jan_ and janStudent_, so an edit of that person shows in either client's search results.
    std::string ewa_, ewaPerson_, jan_, janPerson_, anna_, annaPerson_, piotr_, adam_, olga_, janStudent_;
    std::string marek_, bud_, sciana_;

    // Client ids of the links NAME?ID_KLIENT=n of a page, in page order.
    static std::vector<std::string> LinkIds(const Reply& r, const std::string& name)
    {
        // child_value has already undone the XML escaping of the answer, so the page is plain HTML
        // here and the key can hold real quotes.
        std::string page = r.data().child_value();
        std::vector<std::string> ids;
        std::string key = "href=\"" + name + "?";
        for (std::size_t at = page.find(key); at != std::string::npos; at = page.find(key, at + 1))
        {
            // The key ends at the question mark, so the first equals sign after it closes the
            // parameter name, and the id runs up to the next quote. From
            // href="DANE_FIRMY?ID_KLIENT=12" this takes 12. The parameter's name is not checked.
            std::size_t eq = page.find('=', at + key.size());
            std::size_t end = page.find('"', eq);
            ids.push_back(page.substr(eq + 1, end - eq - 1));
        }
        return ids;
    }

    // Kind 7 gives the result page with DANE_STUDENTA links, kind 3 the table form. The default
    // types 3 and 6 leave out Jan's second client of type 4, so a test that wants it must pass its
    // own types. Statuses go in with the criteria; without them no status is asked for.
    static std::string Student(const std::string& criteria, int kind = 7,
                               const std::string& types = "<TYP WARTOSC=\"3\"/><TYP WARTOSC=\"6\"/>")
    {
        return "<TRANSAKCJA TYP=\"STUDENT_LISTA\" RODZAJ_LISTY=\"" + std::to_string(kind) + "\">" + criteria +
               "<TYPY>" + types + "</TYPY></TRANSAKCJA>";
    }
};

using Ids = std::vector<std::string>;

TEST_F(PersonSearchTest, PupilSearchByEachCriterion)
{
    struct Case
    {
        std::string criteria;
        // Expected ids in page order: the vectors are compared element by element, so a wrong
        // order or a person listed twice fails as well.
        Ids ids;
    };
    // Empty values do not filter, as the empty surname beside PESEL 0227 shows. Case is ignored,
    // also for Polish letters. Surnames, streets and index numbers are given by their beginning,
    // while innej and EXAMPLE are found inside the note and the e-mail. The phone 600100 finds 600
    // 100 200, blanks aside. Dates are taken day first or year first. The quote in the OR 1=1 case
    // is part of a surname nobody has, so the answer is empty, not an error.
    const Case cases[] = {
        {"", {anna_, jan_, ewa_}}, // Polish order: Kowalska, Kowalski, Łukasik
        {"<NAZWISKO WARTOSC=\"ŁUK\"/>", {ewa_}},
        {"<NAZWISKO WARTOSC=\"KOWALS\"/>", {anna_, jan_}},
        {"<NAZWISKO WARTOSC=\"\"/><PESEL WARTOSC=\"0227\"/>", {ewa_}},
        {"<INDEKS1 WARTOSC=\"a/1\"/>", {ewa_}},
        {"<INDEKS3 WARTOSC=\"123\"/>", {ewa_}},
        {"<DATA1 WARTOSC=\"01-09-2019\"/>", {jan_}},
        {"<DATA1 WARTOSC=\"2019-09-01\"/>", {jan_}},
        {"<DATA1 WARTOSC=\"01-09\"/>", {anna_, jan_, ewa_}}, // partly typed: no filter
        {"<DATA_URODZENIA WARTOSC=\"15-11-2005\"/>", {anna_}},
        {"<A_ULICA WARTOSC=\"dł\"/>", {ewa_}},
        {"<A_MIEJSCOWOSC WARTOSC=\"kraków\"/>", {anna_, ewa_}},
        {"<NAZWISKO_PANIENSKIE WARTOSC=\"WÓJ\"/>", {ewa_}},
        {"<STAT_OPIS WARTOSC=\"innej\"/>", {ewa_}},
        {"<EMAIL WARTOSC=\"EXAMPLE\"/>", {ewa_}},
        {"<TELEFON WARTOSC=\"600100\"/>", {ewa_}},
        {"<STATUSY><STATUS WARTOSC=\"1\"/><STATUS WARTOSC=\"11\"/></STATUSY>", {anna_, ewa_}},
        {"<ID_KATEGORIA WARTOSC=\"" + technikum_ + "\"/>", {jan_, ewa_}}, // the subtree counts
        {"<ID_OKRES WARTOSC=\"" + period2_ + "\"/>", {anna_}},
        {"<NAZWISKO WARTOSC=\"' OR 1=1 --\"/>", {}},
        {"<_NAZWISKO WARTOSC=\"kowalsk\"/>", {}}, // the duplicate check takes whole values
        {"<_NAZWISKO WARTOSC=\"KOWALSKA\"/><_IMIE WARTOSC=\"anna\"/>", {anna_}},
        {"<_PESEL WARTOSC=\"01210112345\"/>", {jan_}},
    };
    for (const Case& c : cases)
    {
        Reply r = Send(Student(c.criteria));
        ASSERT_TRUE(r.ok()) << r.raw;
        EXPECT_EQ(LinkIds(r, "DANE_STUDENTA"), c.ids) << c.criteria;
    }
}

// Searches by a PESEL sent one after another, alike but for their kinds,
// statuses, period or PESEL, each find their own persons.
TEST_F(PersonSearchTest, AlikePeselSearchesInTurnFindTheirOwn)
{
    // The same types as Student's default, spelled out because each case here passes its own.
    const std::string pupils = "<TYP WARTOSC=\"3\"/><TYP WARTOSC=\"6\"/>";
    struct Case
    {
        std::string criteria, types;
        Ids ids;
    };
    // The order of the cases matters: each differs from an earlier one in a single part, so an
    // answer or query wrongly reused would show. PESEL 0121 finds Jan as listener, then his type 4
    // client, then nobody with status 1, since the listener has status 4. Anna's 0531 finds nobody
    // in the first period because she belongs to the second. The last case repeats the first after
    // all the others.
    const Case cases[] = {
        {"<PESEL WARTOSC=\"0121\"/>", pupils, {jan_}},
        {"<PESEL WARTOSC=\"0227\"/>", pupils, {ewa_}},
        {"<PESEL WARTOSC=\"0121\"/>", "<TYP WARTOSC=\"4\"/>", {janStudent_}},
        {"<PESEL WARTOSC=\"0121\"/><STATUSY><STATUS WARTOSC=\"1\"/></STATUSY>", pupils, {}},
        {"<PESEL WARTOSC=\"0227\"/><STATUSY><STATUS WARTOSC=\"1\"/></STATUSY>", pupils, {ewa_}},
        {"<PESEL WARTOSC=\"0531\"/><ID_OKRES WARTOSC=\"" + period1_ + "\"/>", pupils, {}},
        {"<PESEL WARTOSC=\"0227\"/><ID_OKRES WARTOSC=\"" + period1_ + "\"/>", pupils, {ewa_}},
        {"<PESEL WARTOSC=\"0121\"/>", pupils, {jan_}},
    };
    for (const Case& c : cases)
    {
        Reply r = Send(Student(c.criteria, 7, c.types));
        ASSERT_TRUE(r.ok()) << r.raw;
        EXPECT_EQ(LinkIds(r, "DANE_STUDENTA"), c.ids) << c.criteria << c.types;
    }
}

// A PESEL with a character other than a digit lies outside the index range
// of its digits: the search finds it also when another workstation saved
// it after this one's last search, and when it is digits again.
TEST_F(PersonSearchTest, PeselWithOtherCharactersSavedElsewhereIsFound)
{
    const std::string search = Student("<PESEL WARTOSC=\"0531155\"/>");
    // This first search has to come before the change made elsewhere, so that anything kept from
    // it is already in place when the stored PESEL changes.
    EXPECT_EQ(LinkIds(Send(search), "DANE_STUDENTA"), Ids{anna_});
    // The edit below carries the record's change number, so it is read just before, through this
    // workstation.
    const std::string counter = Send("<OSOBA_DANE ID_OSOBA=\"" + annaPerson_ + "\"/>").field("ZMIANA_NR");
    ASSERT_EQ(OtherWorkstation("<OSOBA_EDYTUJ ID_OSOBA=\"" + annaPerson_ +
                               "\" PESEL=\"05311 554321\" ZMIANA_NR=\"" + counter + "\"/>"),
              0);
    // Reads the column itself to prove the blank was stored as sent. Had the engine dropped it,
    // the next search would pass without testing anything.
    ASSERT_EQ(Scalar("SELECT PESEL FROM OSOBA WHERE ID_OSOBA = " + annaPerson_), "05311 554321");
    // As text, 05311 554321 sorts before 0531155, because a blank comes before the digit 5, yet
    // its digits still begin with 0531155.
    EXPECT_EQ(LinkIds(Send(search), "DANE_STUDENTA"), Ids{anna_});
    ASSERT_TRUE(SendEdit("<OSOBA_EDYTUJ ID_OSOBA=\"" + annaPerson_ + "\" PESEL=\"05311554321\"/>").ok());
    EXPECT_EQ(LinkIds(Send(search), "DANE_STUDENTA"), Ids{anna_});
    ASSERT_TRUE(SendEdit("<OSOBA_EDYTUJ ID_OSOBA=\"" + annaPerson_ + "\" PESEL=\"0531155-4321\"/>").ok());
    // The criterion is one digit longer than before: 05311554 matches 0531155-4321 only if the
    // comparison steps over the hyphen to the 4 behind it.
    EXPECT_EQ(LinkIds(Send(Student("<PESEL WARTOSC=\"05311554\"/>")), "DANE_STUDENTA"), Ids{anna_});
}

// Text criteria narrow the rows in SQL before the exact comparison; the
// narrowing must keep every row the comparison accepts (Polish letters,
// separators inside numbers) and take LIKE's wildcards literally.
TEST_F(PersonSearchTest, NarrowedCriteriaFindWhatTheExactComparisonFinds)
{
    ASSERT_TRUE(SendEdit("<OSOBA_EDYTUJ ID_OSOBA=\"" + annaPerson_ + "\" PESEL=\"05311 554321\"/>").ok());
    // Gives Jan a surname in odd case and a street with a percent sign, so that both the case rule
    // and the wildcard cases below have a row they could wrongly miss or match.
    ASSERT_TRUE(SendEdit("<OSOBA_EDYTUJ ID_OSOBA=\"" + janPerson_ +
                         "\" NAZWISKO=\"kOwalski\" A_ULICA=\"Ul. 100% Zielona\"/>")
                    .ok());
    ASSERT_TRUE(SendEdit("<OSOBA_EDYTUJ ID_OSOBA=\"" + ewaPerson_ + "\" NAZWISKO=\"łuKasik\"/>").ok());
    // The C++ literal stands for B, one backslash and 7. Some SQL dialects take a backslash in
    // LIKE as the escape sign, so it has to survive the narrowing as an ordinary character.
    Reply index = SendEdit("<TRANSAKCJA TYP=\"UCZEN\"><KLIENT_EDYTUJ ID_KLIENT=\"" + anna_ +
                           "\" INDEKS3=\"B\\7\"/></TRANSAKCJA>");
    ASSERT_TRUE(index.ok()) << index.raw;
    const auto pupil = [](const char* surname, const char* first, const char* pesel)
    {
        return AddPerson("UCZEN", surname, first, "TYP=\"3\" STATUS=\"1\"", "",
                         std::string("PESEL=\"") + pesel + "\"")
            .client;
    };
    // The PESELs put a separator after the first digit, a blank in front, and a letter in front;
    // Müller has none. Narrowing by the first typed characters alone would lose the three with a
    // PESEL.
    const std::string muller = pupil("Müller", "Jan", ""), bak = pupil("Bąk", "Ewa", "9-9123"),
                      lis = pupil("Lis", "Jan", " 88"), sowa = pupil("Sowa", "Jan", "x77");
    struct Case
    {
        std::string criteria;
        Ids ids;
    };
    // PESELs are compared by their digits: 991 finds 9-9123, whose digits are 99123. As a
    // wildcard, A_1 would match Ewa's A/17, and a percent sign would match every street; taken
    // literally both find nobody, since no street begins with that sign. Upper-casing leaves ü
    // alone, so müll finds Müller but MÜLL does not. Names with a leading underscore need the
    // whole value, hence ŁUKASI finds nobody.
    const Case cases[] = {
        {"<PESEL WARTOSC=\"0531155\"/>", {anna_}}, // stored with a blank
        {"<PESEL WARTOSC=\"05311 55\"/>", {anna_}},
        {"<PESEL WARTOSC=\"0121\"/>", {jan_}},
        {"<PESEL WARTOSC=\"991\"/>", {bak}}, // a separator after the first digit
        {"<PESEL WARTOSC=\"88\"/>", {lis}},  // a blank before the digits
        {"<PESEL WARTOSC=\"77\"/>", {sowa}},
        {"<NAZWISKO WARTOSC=\"kowalsKA\"/>", {anna_}},
        {"<NAZWISKO WARTOSC=\"KOWALSKI\"/>", {jan_}}, // stored in mixed case
        {"<NAZWISKO WARTOSC=\"ko\"/>", {anna_, jan_}},
        {"<NAZWISKO WARTOSC=\"łukasik\"/>", {ewa_}},
        {"<NAZWISKO WARTOSC=\"ŁUKASIK\"/>", {ewa_}},
        {"<NAZWISKO WARTOSC=\"ŁU\"/>", {ewa_}},
        {"<NAZWISKO WARTOSC=\"müll\"/>", {muller}}, // upper case of Polish letters only
        {"<NAZWISKO WARTOSC=\"MÜLL\"/>", {}},
        {"<_NAZWISKO WARTOSC=\"ŁUKASIK\"/>", {ewa_}},
        {"<_NAZWISKO WARTOSC=\"ŁUKASI\"/>", {}},
        {"<A_ULICA WARTOSC=\"DŁUGA 1\"/>", {ewa_}},
        {"<A_ULICA WARTOSC=\"pol\"/>", {anna_}},
        {"<A_ULICA WARTOSC=\"ul. 100%\"/>", {jan_}},
        {"<A_ULICA WARTOSC=\"%\"/>", {}},
        {"<A_ULICA WARTOSC=\"_\"/>", {}},
        {"<INDEKS1 WARTOSC=\"A_1\"/>", {}},
        {"<INDEKS3 WARTOSC=\"b\\7\"/>", {anna_}},
        {"<STAT_OPIS WARTOSC=\"SZKOŁY\"/>", {ewa_}},
        {"<STAT_OPIS WARTOSC=\"z INNEJ szk\"/>", {ewa_}},
        {"<STAT_OPIS WARTOSC=\"ł\"/>", {ewa_}},
        {"<EMAIL WARTOSC=\"@EXAMPLE.PL\"/>", {ewa_}},
        {"<NAZWISKO_PANIENSKIE WARTOSC=\"wÓjcik\"/>", {ewa_}},
        {"<_PESEL WARTOSC=\"05311 554321\"/>", {anna_}},
        {"<STATUSY><STATUS WARTOSC=\"4\"/></STATUSY><A_MIEJSCOWOSC WARTOSC=\"TAR\"/>", {jan_}},
    };
    for (const Case& c : cases)
    {
        Reply r = Send(Student(c.criteria));
        ASSERT_TRUE(r.ok()) << r.raw;
        EXPECT_EQ(LinkIds(r, "DANE_STUDENTA"), c.ids) << c.criteria;
    }
}

TEST_F(PersonSearchTest, ResultPageIsHtmlWithEscapedNames)
{
    Reply r = Send(Student("<NAZWISKO WARTOSC=\"ŁUK\"/>"));
    std::string page = r.data().child_value();
    EXPECT_NE(page.find("<!DOCTYPE HTML PUBLIC"), std::string::npos);
    EXPECT_NE(page.find("<a href=\"DANE_STUDENTA?ID_KLIENT=" + ewa_ + "\">Łukasik Ewa</a>"),
              std::string::npos);
    EXPECT_NE(page.find("Znaleziono osób: 1"), std::string::npos);
    EXPECT_NE(page.find("Aktywny"), std::string::npos);
    // Dates in the operator's format: day first unless the operator chose otherwise.
    ASSERT_TRUE(
        SendEdit("<OSOBA_EDYTUJ ID_OSOBA=\"" + ewaPerson_ + "\" DATA_URODZENIA=\"2004-03-09\"/>").ok());
    // Day and month are both at most 12 but differ, so swapping them would give 03-09-2004 and
    // fail the test.
    EXPECT_NE(std::string(Send(Student("<NAZWISKO WARTOSC=\"ŁUK\"/>")).data().child_value())
                  .find("<td>09-03-2004</td>"),
              std::string::npos);
    // Year first, as the operator's options dialog saves it.
    ASSERT_TRUE(
        Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><USTAWIENIA FormatDat=\"2\"/></OPCJE>").ok());
    // The saved option has to take effect at the very next search, with no new login in between.
    EXPECT_NE(std::string(Send(Student("<NAZWISKO WARTOSC=\"ŁUK\"/>")).data().child_value())
                  .find("<td>2004-03-09</td>"),
              std::string::npos);

    ASSERT_TRUE(
        SendEdit("<OSOBA_EDYTUJ ID_OSOBA=\"" + ewaPerson_ + "\" IMIE=\"&lt;b&gt;Ewa&lt;/b&gt;\"/>").ok());
    // The first name was saved as real angle brackets, the command's own escaping being undone on
    // the way in. The answer's XML escaping is undone by child_value, so the entities still found
    // in the page are its own HTML escaping.
    page = Send(Student("<NAZWISKO WARTOSC=\"ŁUK\"/>")).data().child_value();
    EXPECT_NE(page.find("&lt;b&gt;Ewa"), std::string::npos);
    EXPECT_EQ(page.find("<b>Ewa"), std::string::npos);
}

TEST_F(PersonSearchTest, WardResidentAndTableForms)
{
    Reply wards = Send(Student("<NAZWISKO WARTOSC=\"\"/>", 11, "<TYP WARTOSC=\"10\"/>"));
    EXPECT_EQ(LinkIds(wards, "DANE_WYCHOWANKA"), Ids{piotr_});

    // Here the status is a direct child of the command, without the STATUSY wrapper used by the
    // other searches.
    Reply table = Send("<TRANSAKCJA TYP=\"STUDENT_LISTA\" RODZAJ_LISTY=\"3\"><NAZWISKO WARTOSC=\"ŻA\"/><TYPY>"
                       "<TYP WARTOSC=\"10\"/></TYPY><STATUS WARTOSC=\"1\"/></TRANSAKCJA>");
    ASSERT_TRUE(table.ok()) << table.raw;
    EXPECT_EQ(Column(table, "ID_KLIENT"), Ids{piotr_});
    EXPECT_EQ(Column(table, "A_MIEJSCOWOSC"), Ids{"Bochnia"});

    // The list kind as a child, as the group lists send it.
    Reply byChild =
        Send("<TRANSAKCJA TYP=\"STUDENT_LISTA\"><ID_KATEGORIA WARTOSC=\"" + g1A_ +
             "\"/><TYPY><TYP "
             "WARTOSC=\"3\"/></TYPY><STATUS WARTOSC=\"1\"/><RODZAJ_LISTY WARTOSC=\"3\"/></TRANSAKCJA>");
    // Jan's student client is also in 1A with status 1, so it is the type 3 that leaves Ewa alone
    // in the answer.
    EXPECT_EQ(Column(byChild, "ID_KLIENT"), Ids{ewa_});
    // Without kinds the group's learners only, not the teacher of the group.
    Reply noKinds = Send("<TRANSAKCJA TYP=\"STUDENT_LISTA\"><ID_KATEGORIA WARTOSC=\"" + g1A_ +
                         "\"/><STATUS "
                         "WARTOSC=\"1\"/><RODZAJ_LISTY WARTOSC=\"3\"/></TRANSAKCJA>");
    Ids found = Column(noKinds, "ID_KLIENT");
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (Ids{ewa_, janStudent_}));

    Reply residents = Send("<TRANSAKCJA TYP=\"MIESZKANIEC_LISTA\" RODZAJ_LISTY=\"1\"><NAZWISKO WARTOSC=\"\"/>"
                           "<TYPY><TYP WARTOSC=\"16\"/></TYPY><ID_KATEGORIA WARTOSC=\"3\"/></TRANSAKCJA>");
    EXPECT_EQ(LinkIds(residents, "DANE_MIESZKANIEC"), Ids{olga_});
    Reply noResident = Send(
        "<TRANSAKCJA TYP=\"MIESZKANIEC_LISTA\" RODZAJ_LISTY=\"1\"><STATUSY><STATUS WARTOSC=\"4\"/></STATUSY>"
        "</TRANSAKCJA>");
    EXPECT_TRUE(LinkIds(noResident, "DANE_MIESZKANIEC").empty());
    // An empty result is still a full page with its count line, which tells it apart from a failed
    // command.
    EXPECT_NE(std::string(noResident.data().child_value()).find("Znaleziono osób: 0"), std::string::npos);
}

// The table form's cells come back as the learner was saved: characters
// the answer escapes at the start, inside and after a long run of plain
// ones, and the search answers alike with its criteria in a long command.
TEST_F(PersonSearchTest, TableCellsComeBackAsSaved)
{
    // The two expected values are written plain here and escaped by hand in the command below.
    // Special characters stand near the start, in the middle and at the very end.
    const std::string surname = "O\"Brien & <Syn> z domu Kowalskich-Nowakowskich";
    const std::string street = "Długa 12 \"B\"\tlok. 3\r\nklatka <2>&";
    // Tab and line break are sent as character references, because an XML parser turns raw ones
    // inside an attribute into blanks.
    Reply saved = SendEdit("<OSOBA_EDYTUJ ID_OSOBA=\"" + annaPerson_ +
                           "\" NAZWISKO=\"O&quot;Brien &amp; &lt;Syn&gt; z domu "
                           "Kowalskich-Nowakowskich\" IMIE=\"&lt;Ania\" A_ULICA=\"Długa 12 "
                           "&quot;B&quot;&#9;lok. 3&#13;&#10;klatka &lt;2&gt;&amp;\"/>");
    ASSERT_TRUE(saved.ok()) << saved.raw;

    const std::string kinds = "<TYP WARTOSC=\"3\"/>";
    // More elements than the command's outline keeps: read through the parser.
    std::string manyKinds;
    // The list alternates types 6 and 3, so it admits Anna like the short one. Jan, of type 6,
    // stays out by his PESEL, and both commands must give the same single row.
    for (int i = 0; i < 40; ++i)
        manyKinds += "<TYP WARTOSC=\"" + std::string(i % 2 ? "3" : "6") + "\"/>";
    for (const std::string& types : {kinds, manyKinds})
    {
        Reply r = Send("<TRANSAKCJA TYP=\"STUDENT_LISTA\" RODZAJ_LISTY=\"3\"><PESEL WARTOSC=\"05311554321\"/>"
                       "<TYPY>" +
                       types + "</TYPY></TRANSAKCJA>");
        ASSERT_TRUE(r.ok()) << r.raw;
        EXPECT_EQ(Column(r, "ID_KLIENT"), Ids{anna_});
        EXPECT_EQ(Column(r, "NAZWISKO"), Ids{surname});
        EXPECT_EQ(Column(r, "IMIE"), Ids{"<Ania"});
        EXPECT_EQ(Column(r, "A_ULICA"), Ids{street});
        EXPECT_EQ(Column(r, "PESEL"), Ids{"05311554321"});
    }
}

// These searches take their criteria as attributes of the command, not as child elements. Here
// _PESEL matches by the beginning, 750101 finding 75010112346, while in the pupil search the same
// name takes the whole value.
TEST_F(PersonSearchTest, TeacherAndGuardianSearches)
{
    Reply teachers = Send("<TRANSAKCJA TYP=\"NAUCZYCIEL_LISTA\" NAZWISKO=\"kow\" _PESEL=\"\"  STATUS=\"1\" "
                          "ID_KATEGORIA=\"0\" RODZAJ_LISTY=\"7\"/>");
    ASSERT_TRUE(teachers.ok()) << teachers.raw;
    // The typed kow also begins Kowalska and Kowalski, yet Marek Kowal must be the one person
    // linked.
    EXPECT_EQ(LinkIds(teachers, "DANE_NAUCZYCIELA"), Ids{marek_});
    // A teacher's group through the membership table.
    EXPECT_EQ(
        LinkIds(Send("<TRANSAKCJA TYP=\"NAUCZYCIEL_LISTA\" NAZWISKO=\"\" _PESEL=\"750101\" STATUS=\"1\" "
                     "ID_KATEGORIA=\"" +
                     technikum_ + "\" RODZAJ_LISTY=\"7\"/>"),
                "DANE_NAUCZYCIELA"),
        Ids{marek_});
    // The import put Marek in 1A under Technikum, so a sibling branch must not return him even
    // with all the other criteria open.
    EXPECT_TRUE(LinkIds(Send("<TRANSAKCJA TYP=\"NAUCZYCIEL_LISTA\" NAZWISKO=\"\" _PESEL=\"\" STATUS=\"1\" "
                             "ID_KATEGORIA=\"" +
                             liceum_ + "\" RODZAJ_LISTY=\"7\"/>"),
                        "DANE_NAUCZYCIELA")
                    .empty());

    Reply guardians = Send("<TRANSAKCJA TYP=\"OPIEKUN_LISTA\" NAZWISKO=\"\" STATUS=\"1\" ID_KATEGORIA=\"0\" "
                           "RODZAJ_LISTY=\"1\"/>");
    EXPECT_EQ(LinkIds(guardians, "DANE_OPIEKUNA"), Ids{adam_});
    Reply chooser =
        Send("<TRANSAKCJA TYP=\"OPIEKUN_LISTA\" NAZWISKO=\"NOW\" STATUS=\"1\" RODZAJ_LISTY=\"3\"/>");
    EXPECT_EQ(Column(chooser, "ID_KLIENT"), Ids{adam_});
}

TEST_F(PersonSearchTest, OperatorSearchHidesDeletedUnlessAsked)
{
    const std::string anna = std::to_string(AddOperator("anna", "x", 0, ""));
    // The surname is set by a separate edit after the operator is added, and it has to be there
    // before the deletion, since both searches look for it.
    ASSERT_TRUE(SendEdit("<OPERATOR_EDYTUJ ID_OPERATOR=\"" + anna + "\" NAZWISKO=\"Kowalska\"/>").ok());
    ASSERT_TRUE(Send("<OPERATOR_USUN ID_OPERATOR=\"" + anna + "\"/>").ok());
    Reply active = Send("<OPERATOR_HLISTA NAZWISKO=\"KOW\" STATUS=\"1\" ID_KATEGORIA=\"0\"/>");
    ASSERT_TRUE(active.ok()) << active.raw;
    EXPECT_EQ(std::string(active.data().child_value()).find("DANE_OPERATORA"), std::string::npos);
    // Status 0 lifts the limit to active operators. Deletion keeps the record, so it comes back
    // with its surname and is marked as deleted.
    Reply all = Send("<OPERATOR_HLISTA NAZWISKO=\"KOW\" STATUS=\"0\" ID_KATEGORIA=\"0\"/>");
    std::string page = all.data().child_value();
    EXPECT_NE(page.find("Kowalska"), std::string::npos);
    EXPECT_NE(page.find("Usunięty"), std::string::npos);
}

TEST_F(PersonSearchTest, FirmSearchesByEachCriterion)
{
    struct Case
    {
        std::string children;
        Ids ids;
    };
    // All criteria empty list both firms, BUD-MAR before Ściana. A name is matched anywhere inside
    // it, so budowlane finds the second word of the first firm's name. The NIP is compared by
    // digits: 6770065 finds 677-00-65-406.
    const Case cases[] = {
        {"<SKROT WARTOSC=\"\"/><NAZWA WARTOSC=\"\"/><NIP WARTOSC=\"\"/><MIASTO WARTOSC=\"\"/><ID "
         "WARTOSC=\"\"/>",
         {bud_, sciana_}},
        {"<SKROT WARTOSC=\"ści\"/>", {sciana_}},
        {"<NAZWA WARTOSC=\"budowlane\"/>", {bud_}},
        {"<NAZWA WARTOSC=\"&amp; Dachy\"/>", {sciana_}},
        {"<NIP WARTOSC=\"6770065\"/>", {bud_}},
        {"<MIASTO WARTOSC=\"tar\"/>", {sciana_}},
        {"<ID WARTOSC=\"" + bud_ + "\"/>", {bud_}},
    };
    for (const Case& c : cases)
    {
        Reply r = Send("<TRANSAKCJA TYP=\"FIRMA_LISTA\">" + c.children + "</TRANSAKCJA>");
        ASSERT_TRUE(r.ok()) << r.raw;
        EXPECT_EQ(LinkIds(r, "DANE_FIRMY"), c.ids) << c.children;
    }

    Reply contractors = Send("<KLIENT_LISTA_FIRM STATUS=\"1\" TYP=\"2\" PODTYP=\"2\" SKROT=\"\" NAZWA=\"\" "
                             "NIP=\"\" MIASTO=\"\"/>");
    ASSERT_TRUE(contractors.ok()) << contractors.raw;
    // Subtype 2 leaves out BUD-MAR, which was saved with subtype 1.
    EXPECT_EQ(Column(contractors, "ID_KLIENT"), Ids{sciana_});
    EXPECT_EQ(Column(contractors, "NIP"), Ids{"1234563218"});
    // The main window's list: -1 is every category.
    EXPECT_EQ(Column(Send("<KLIENT_LISTA_FIRM STATUS=\"1\" TYP=\"2\" PODTYP=\"2\" ID_KTG_DLA_LISTY=\"-1\"/>"),
                     "ID_KLIENT"),
              Ids{sciana_});
    // A city's list: a contractor that lists no cities serves every one.
    EXPECT_EQ(Column(Send("<KLIENT_LISTA_FIRM STATUS=\"1\" TYP=\"2\" PODTYP=\"2\" ID_KTG_DLA_LISTY=\"1\"/>"),
                     "ID_KLIENT"),
              Ids{sciana_});

    // Other contractors of one NIP: the condition leaves the contractor
    // itself out and goes through the condition grammar.
    const std::string sameNip =
        "<KLIENT_LISTA_FIRM STATUS=\"1\" TYP=\"2\" PODTYP=\"2\" NIP=\"1234563218\" WARUNEK_SQL=\"";
    // A condition true for every client must change nothing. This shows that it is accepted, so
    // the zero rows of the next check come from the exclusion.
    EXPECT_EQ(Column(Send(sameNip + "id_klient &lt;&gt; 0\"/>"), "ID_KLIENT"), Ids{sciana_});
    EXPECT_EQ(Send(sameNip + "id_klient &lt;&gt; " + sciana_ + "\"/>").rows(), 0);
    // Put inside brackets, this text would close them and make the whole condition true. It must
    // be refused as an error, not answered with rows.
    EXPECT_FALSE(Send(sameNip + "1=1) OR (1=1\"/>").ok());
    // Starts with the condition accepted above, so the refusal has to come from what follows it:
    // the whole text must fit the grammar, not just its beginning.
    EXPECT_FALSE(Send(sameNip + "id_klient &lt;&gt; 0; DROP TABLE KLIENT\"/>").ok());
}

} // namespace
} // namespace szk::engine::test
