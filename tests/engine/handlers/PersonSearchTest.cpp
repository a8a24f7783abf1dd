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

class PersonSearchTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        // Szkoła(1) > Technikum(11) > 1A(12); Internat(3) > Pokój 5(40)
        Sql("INSERT INTO KATEGORIA (ID_KATEGORIA, WYZEJ, GALAZ, POZIOM, PRZESTRZEN, NAZWA) VALUES "
            "(11, 1, 1, 2, 'GRUPA', 'Technikum'), (12, 11, 1, 3, 'GRUPA', '1A'),"
            "(13, 1, 1, 2, 'GRUPA', 'Liceum'), (40, 3, 3, 2, 'ZAKWATER', 'Pokój 5');"
            "INSERT INTO OSOBA (ID_OSOBA, NAZWISKO, IMIE, PESEL, DATA_URODZENIA, A_MIEJSCOWOSC, A_ULICA, "
            "NAZWISKO_PANIENSKIE, EMAIL, TELEFON) VALUES "
            "(1, 'Łukasik', 'Ewa', '02270803628', '2002-07-08', 'Kraków', 'Długa 1', 'Wójcik', "
            "'ewa@example.pl', '600 100 200'),"
            "(2, 'Kowalski', 'Jan', '01210112345', '2001-01-01', 'Tarnów', 'Krótka 2', '', '', ''),"
            "(3, 'Kowalska', 'Anna', '05311554321', '2005-11-15', 'Kraków', 'Polna 3', '', '', ''),"
            "(4, 'Żak', 'Piotr', '10241512341', '2010-04-15', 'Bochnia', '', '', '', ''),"
            "(5, 'Nowak', 'Adam', '80010112345', '1980-01-01', 'Kraków', '', '', '', ''),"
            "(6, 'Zięba', 'Olga', '99010112345', '1999-01-01', 'Wieliczka', '', '', '', ''),"
            "(7, 'Kowal', 'Marek', '75010112345', '1975-01-01', 'Kraków', '', '', '', '');"
            "INSERT INTO KLIENT (ID_KLIENT, ID_DANE, TYP, STATUS, ID_KATEGORIA, ID_OKRES, INDEKS1, INDEKS3, "
            "DATA1, OPIS) VALUES "
            "(101, 1, 3, 1, 12, 5, 'A/17', '123', '2020-09-01', 'przeniesiona z innej szkoły'),"
            "(102, 2, 6, 4, 11, 0, '', '', '2019-09-01', ''),"
            "(103, 3, 3, 11, 13, 6, '', '', '', ''),"
            "(104, 4, 10, 1, 0, 0, '', '', '', ''),"
            "(105, 5, 11, 1, 0, 0, '', '', '', ''),"
            "(106, 6, 16, 1, 40, 0, '', '', '', ''),"
            "(107, 7, 0, 1, 0, 0, '', '', '', ''),"
            "(108, 2, 4, 1, 12, 0, '', '', '', '');"
            "INSERT INTO NAUCZYCIEL (ID_KLIENT) VALUES (107);"
            "INSERT INTO KLIENT_GRUPA (ID_KLIENT, ID_KATEGORIA) VALUES (107, 12);"
            "INSERT INTO DANE_FIRMA (ID_DANE_FIRMA, TYP, SKROT, NAZWA1, NIP, A_MIEJSCOWOSC) VALUES "
            "(51, 2, 'BUD-MAR', 'Przedsiębiorstwo Budowlane Marek', '677-00-65-406', 'Kraków'),"
            "(52, 2, 'Ściana', 'Ściany & Dachy sp. z o.o.', '1234563218', 'Tarnów');"
            "INSERT INTO KLIENT (ID_KLIENT, ID_DANE, TYP, PODTYP, STATUS) VALUES (201, 51, 2, 1, 1), "
            "(202, 52, 2, 2, 1)");
    }

    // Client ids of the links NAME?ID_KLIENT=n of a page, in page order.
    static std::vector<std::string> LinkIds(const Reply& r, const std::string& name)
    {
        std::string page = r.data().child_value();
        std::vector<std::string> ids;
        std::string key = "href=\"" + name + "?";
        for (std::size_t at = page.find(key); at != std::string::npos; at = page.find(key, at + 1))
        {
            std::size_t eq = page.find('=', at + key.size());
            std::size_t end = page.find('"', eq);
            ids.push_back(page.substr(eq + 1, end - eq - 1));
        }
        return ids;
    }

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
        const char* criteria;
        Ids ids;
    };
    const Case cases[] = {
        {"", {"103", "102", "101"}}, // Polish order: Kowalska, Kowalski, Łukasik
        {"<NAZWISKO WARTOSC=\"ŁUK\"/>", {"101"}},
        {"<NAZWISKO WARTOSC=\"KOWALS\"/>", {"103", "102"}},
        {"<NAZWISKO WARTOSC=\"\"/><PESEL WARTOSC=\"0227\"/>", {"101"}},
        {"<INDEKS1 WARTOSC=\"a/1\"/>", {"101"}},
        {"<INDEKS3 WARTOSC=\"123\"/>", {"101"}},
        {"<DATA1 WARTOSC=\"01-09-2019\"/>", {"102"}},
        {"<DATA1 WARTOSC=\"2019-09-01\"/>", {"102"}},
        {"<DATA1 WARTOSC=\"01-09\"/>", {"103", "102", "101"}}, // partly typed: no filter
        {"<DATA_URODZENIA WARTOSC=\"15-11-2005\"/>", {"103"}},
        {"<A_ULICA WARTOSC=\"dł\"/>", {"101"}},
        {"<A_MIEJSCOWOSC WARTOSC=\"kraków\"/>", {"103", "101"}},
        {"<NAZWISKO_PANIENSKIE WARTOSC=\"WÓJ\"/>", {"101"}},
        {"<STAT_OPIS WARTOSC=\"innej\"/>", {"101"}},
        {"<EMAIL WARTOSC=\"EXAMPLE\"/>", {"101"}},
        {"<TELEFON WARTOSC=\"600100\"/>", {"101"}},
        {"<STATUSY><STATUS WARTOSC=\"1\"/><STATUS WARTOSC=\"11\"/></STATUSY>", {"103", "101"}},
        {"<ID_KATEGORIA WARTOSC=\"11\"/>", {"102", "101"}}, // the subtree counts
        {"<ID_OKRES WARTOSC=\"6\"/>", {"103"}},
        {"<NAZWISKO WARTOSC=\"' OR 1=1 --\"/>", {}},
        {"<_NAZWISKO WARTOSC=\"kowalsk\"/>", {}}, // the duplicate check takes whole values
        {"<_NAZWISKO WARTOSC=\"KOWALSKA\"/><_IMIE WARTOSC=\"anna\"/>", {"103"}},
        {"<_PESEL WARTOSC=\"01210112345\"/>", {"102"}},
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
    const std::string pupils = "<TYP WARTOSC=\"3\"/><TYP WARTOSC=\"6\"/>";
    struct Case
    {
        std::string criteria, types;
        Ids ids;
    };
    const Case cases[] = {
        {"<PESEL WARTOSC=\"0121\"/>", pupils, {"102"}},
        {"<PESEL WARTOSC=\"0227\"/>", pupils, {"101"}},
        {"<PESEL WARTOSC=\"0121\"/>", "<TYP WARTOSC=\"4\"/>", {"108"}},
        {"<PESEL WARTOSC=\"0121\"/><STATUSY><STATUS WARTOSC=\"1\"/></STATUSY>", pupils, {}},
        {"<PESEL WARTOSC=\"0227\"/><STATUSY><STATUS WARTOSC=\"1\"/></STATUSY>", pupils, {"101"}},
        {"<PESEL WARTOSC=\"0531\"/><ID_OKRES WARTOSC=\"5\"/>", pupils, {}},
        {"<PESEL WARTOSC=\"0227\"/><ID_OKRES WARTOSC=\"5\"/>", pupils, {"101"}},
        {"<PESEL WARTOSC=\"0121\"/>", pupils, {"102"}},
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
    EXPECT_EQ(LinkIds(Send(search), "DANE_STUDENTA"), Ids{"103"});
    const std::string counter = Send("<OSOBA_DANE ID_OSOBA=\"3\"/>").field("ZMIANA_NR");
    ASSERT_EQ(OtherWorkstation("<OSOBA_EDYTUJ ID_OSOBA=\"3\" PESEL=\"05311 554321\" ZMIANA_NR=\"" + counter +
                               "\"/>"),
              0);
    ASSERT_EQ(Scalar("SELECT PESEL FROM OSOBA WHERE ID_OSOBA = 3"), "05311 554321");
    EXPECT_EQ(LinkIds(Send(search), "DANE_STUDENTA"), Ids{"103"});
    ASSERT_TRUE(SendEdit("<OSOBA_EDYTUJ ID_OSOBA=\"3\" PESEL=\"05311554321\"/>").ok());
    EXPECT_EQ(LinkIds(Send(search), "DANE_STUDENTA"), Ids{"103"});
    ASSERT_TRUE(SendEdit("<OSOBA_EDYTUJ ID_OSOBA=\"3\" PESEL=\"0531155-4321\"/>").ok());
    EXPECT_EQ(LinkIds(Send(Student("<PESEL WARTOSC=\"05311554\"/>")), "DANE_STUDENTA"), Ids{"103"});
}

// Text criteria narrow the rows in SQL before the exact comparison; the
// narrowing must keep every row the comparison accepts (Polish letters,
// separators inside numbers) and take LIKE's wildcards literally.
TEST_F(PersonSearchTest, NarrowedCriteriaFindWhatTheExactComparisonFinds)
{
    Sql("UPDATE OSOBA SET PESEL = '05311 554321' WHERE ID_OSOBA = 3;"
        "UPDATE OSOBA SET A_ULICA = 'Ul. 100% Zielona' WHERE ID_OSOBA = 2;"
        "UPDATE KLIENT SET INDEKS3 = 'B\\7' WHERE ID_KLIENT = 103;"
        "UPDATE OSOBA SET NAZWISKO = 'kOwalski' WHERE ID_OSOBA = 2;"
        "UPDATE OSOBA SET NAZWISKO = 'łuKasik' WHERE ID_OSOBA = 1;"
        "INSERT INTO OSOBA (ID_OSOBA, NAZWISKO, IMIE, PESEL) VALUES (8, 'Müller', 'Jan', ''), "
        "(9, 'Bąk', 'Ewa', '9-9123'), (10, 'Lis', 'Jan', ' 88'), (11, 'Sowa', 'Jan', 'x77');"
        "INSERT INTO KLIENT (ID_KLIENT, ID_DANE, TYP, STATUS) VALUES (109, 8, 3, 1), (110, 9, 3, 1), "
        "(111, 10, 3, 1), (112, 11, 3, 1)");
    struct Case
    {
        const char* criteria;
        Ids ids;
    };
    const Case cases[] = {
        {"<PESEL WARTOSC=\"0531155\"/>", {"103"}}, // stored with a blank
        {"<PESEL WARTOSC=\"05311 55\"/>", {"103"}},
        {"<PESEL WARTOSC=\"0121\"/>", {"102"}},
        {"<PESEL WARTOSC=\"991\"/>", {"110"}}, // a separator after the first digit
        {"<PESEL WARTOSC=\"88\"/>", {"111"}},  // a blank before the digits
        {"<PESEL WARTOSC=\"77\"/>", {"112"}},
        {"<NAZWISKO WARTOSC=\"kowalsKA\"/>", {"103"}},
        {"<NAZWISKO WARTOSC=\"KOWALSKI\"/>", {"102"}}, // stored in mixed case
        {"<NAZWISKO WARTOSC=\"ko\"/>", {"103", "102"}},
        {"<NAZWISKO WARTOSC=\"łukasik\"/>", {"101"}},
        {"<NAZWISKO WARTOSC=\"ŁUKASIK\"/>", {"101"}},
        {"<NAZWISKO WARTOSC=\"ŁU\"/>", {"101"}},
        {"<NAZWISKO WARTOSC=\"müll\"/>", {"109"}}, // upper case of Polish letters only
        {"<NAZWISKO WARTOSC=\"MÜLL\"/>", {}},
        {"<_NAZWISKO WARTOSC=\"ŁUKASIK\"/>", {"101"}},
        {"<_NAZWISKO WARTOSC=\"ŁUKASI\"/>", {}},
        {"<A_ULICA WARTOSC=\"DŁUGA 1\"/>", {"101"}},
        {"<A_ULICA WARTOSC=\"pol\"/>", {"103"}},
        {"<A_ULICA WARTOSC=\"ul. 100%\"/>", {"102"}},
        {"<A_ULICA WARTOSC=\"%\"/>", {}},
        {"<A_ULICA WARTOSC=\"_\"/>", {}},
        {"<INDEKS1 WARTOSC=\"A_1\"/>", {}},
        {"<INDEKS3 WARTOSC=\"b\\7\"/>", {"103"}},
        {"<STAT_OPIS WARTOSC=\"SZKOŁY\"/>", {"101"}},
        {"<STAT_OPIS WARTOSC=\"z INNEJ szk\"/>", {"101"}},
        {"<STAT_OPIS WARTOSC=\"ł\"/>", {"101"}},
        {"<EMAIL WARTOSC=\"@EXAMPLE.PL\"/>", {"101"}},
        {"<NAZWISKO_PANIENSKIE WARTOSC=\"wÓjcik\"/>", {"101"}},
        {"<_PESEL WARTOSC=\"05311 554321\"/>", {"103"}},
        {"<STATUSY><STATUS WARTOSC=\"4\"/></STATUSY><A_MIEJSCOWOSC WARTOSC=\"TAR\"/>", {"102"}},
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
    EXPECT_NE(page.find("<a href=\"DANE_STUDENTA?ID_KLIENT=101\">Łukasik Ewa</a>"), std::string::npos);
    EXPECT_NE(page.find("Znaleziono osób: 1"), std::string::npos);
    EXPECT_NE(page.find("Aktywny"), std::string::npos);
    // Dates in the operator's format: day first unless the operator chose otherwise.
    ASSERT_TRUE(SendEdit("<OSOBA_EDYTUJ ID_OSOBA=\"1\" DATA_URODZENIA=\"2004-03-09\"/>").ok());
    EXPECT_NE(std::string(Send(Student("<NAZWISKO WARTOSC=\"ŁUK\"/>")).data().child_value())
                  .find("<td>09-03-2004</td>"),
              std::string::npos);
    // Year first, as the operator's options dialog saves it.
    ASSERT_TRUE(
        Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><USTAWIENIA FormatDat=\"2\"/></OPCJE>").ok());
    EXPECT_NE(std::string(Send(Student("<NAZWISKO WARTOSC=\"ŁUK\"/>")).data().child_value())
                  .find("<td>2004-03-09</td>"),
              std::string::npos);

    ASSERT_TRUE(SendEdit("<OSOBA_EDYTUJ ID_OSOBA=\"1\" IMIE=\"&lt;b&gt;Ewa&lt;/b&gt;\"/>").ok());
    page = Send(Student("<NAZWISKO WARTOSC=\"ŁUK\"/>")).data().child_value();
    EXPECT_NE(page.find("&lt;b&gt;Ewa"), std::string::npos);
    EXPECT_EQ(page.find("<b>Ewa"), std::string::npos);
}

TEST_F(PersonSearchTest, WardResidentAndTableForms)
{
    Reply wards = Send(Student("<NAZWISKO WARTOSC=\"\"/>", 11, "<TYP WARTOSC=\"10\"/>"));
    EXPECT_EQ(LinkIds(wards, "DANE_WYCHOWANKA"), Ids{"104"});

    Reply table = Send("<TRANSAKCJA TYP=\"STUDENT_LISTA\" RODZAJ_LISTY=\"3\"><NAZWISKO WARTOSC=\"ŻA\"/><TYPY>"
                       "<TYP WARTOSC=\"10\"/></TYPY><STATUS WARTOSC=\"1\"/></TRANSAKCJA>");
    ASSERT_TRUE(table.ok()) << table.raw;
    EXPECT_EQ(Column(table, "ID_KLIENT"), Ids{"104"});
    EXPECT_EQ(Column(table, "A_MIEJSCOWOSC"), Ids{"Bochnia"});

    // The list kind as a child, as the group lists send it.
    Reply byChild =
        Send("<TRANSAKCJA TYP=\"STUDENT_LISTA\"><ID_KATEGORIA WARTOSC=\"12\"/><TYPY><TYP "
             "WARTOSC=\"3\"/></TYPY><STATUS WARTOSC=\"1\"/><RODZAJ_LISTY WARTOSC=\"3\"/></TRANSAKCJA>");
    EXPECT_EQ(Column(byChild, "ID_KLIENT"), Ids{"101"});
    // Without kinds the group's learners only, not the teacher of the group.
    Reply noKinds = Send("<TRANSAKCJA TYP=\"STUDENT_LISTA\"><ID_KATEGORIA WARTOSC=\"12\"/><STATUS "
                         "WARTOSC=\"1\"/><RODZAJ_LISTY WARTOSC=\"3\"/></TRANSAKCJA>");
    Ids found = Column(noKinds, "ID_KLIENT");
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (Ids{"101", "108"}));

    Reply residents = Send("<TRANSAKCJA TYP=\"MIESZKANIEC_LISTA\" RODZAJ_LISTY=\"1\"><NAZWISKO WARTOSC=\"\"/>"
                           "<TYPY><TYP WARTOSC=\"16\"/></TYPY><ID_KATEGORIA WARTOSC=\"3\"/></TRANSAKCJA>");
    EXPECT_EQ(LinkIds(residents, "DANE_MIESZKANIEC"), Ids{"106"});
    Reply noResident = Send(
        "<TRANSAKCJA TYP=\"MIESZKANIEC_LISTA\" RODZAJ_LISTY=\"1\"><STATUSY><STATUS WARTOSC=\"4\"/></STATUSY>"
        "</TRANSAKCJA>");
    EXPECT_TRUE(LinkIds(noResident, "DANE_MIESZKANIEC").empty());
    EXPECT_NE(std::string(noResident.data().child_value()).find("Znaleziono osób: 0"), std::string::npos);
}

// The table form's cells come back as the learner was saved: characters
// the answer escapes at the start, inside and after a long run of plain
// ones, and the search answers alike with its criteria in a long command.
TEST_F(PersonSearchTest, TableCellsComeBackAsSaved)
{
    const std::string surname = "O\"Brien & <Syn> z domu Kowalskich-Nowakowskich";
    const std::string street = "Długa 12 \"B\"\tlok. 3\r\nklatka <2>&";
    Reply saved = SendEdit("<OSOBA_EDYTUJ ID_OSOBA=\"3\" NAZWISKO=\"O&quot;Brien &amp; &lt;Syn&gt; z domu "
                           "Kowalskich-Nowakowskich\" IMIE=\"&lt;Ania\" A_ULICA=\"Długa 12 "
                           "&quot;B&quot;&#9;lok. 3&#13;&#10;klatka &lt;2&gt;&amp;\"/>");
    ASSERT_TRUE(saved.ok()) << saved.raw;

    const std::string kinds = "<TYP WARTOSC=\"3\"/>";
    // More elements than the command's outline keeps: read through the parser.
    std::string manyKinds;
    for (int i = 0; i < 40; ++i)
        manyKinds += "<TYP WARTOSC=\"" + std::string(i % 2 ? "3" : "6") + "\"/>";
    for (const std::string& types : {kinds, manyKinds})
    {
        Reply r = Send("<TRANSAKCJA TYP=\"STUDENT_LISTA\" RODZAJ_LISTY=\"3\"><PESEL WARTOSC=\"05311554321\"/>"
                       "<TYPY>" +
                       types + "</TYPY></TRANSAKCJA>");
        ASSERT_TRUE(r.ok()) << r.raw;
        EXPECT_EQ(Column(r, "ID_KLIENT"), Ids{"103"});
        EXPECT_EQ(Column(r, "NAZWISKO"), Ids{surname});
        EXPECT_EQ(Column(r, "IMIE"), Ids{"<Ania"});
        EXPECT_EQ(Column(r, "A_ULICA"), Ids{street});
        EXPECT_EQ(Column(r, "PESEL"), Ids{"05311554321"});
    }
}

TEST_F(PersonSearchTest, TeacherAndGuardianSearches)
{
    Reply teachers = Send("<TRANSAKCJA TYP=\"NAUCZYCIEL_LISTA\" NAZWISKO=\"kow\" _PESEL=\"\"  STATUS=\"1\" "
                          "ID_KATEGORIA=\"0\" RODZAJ_LISTY=\"7\"/>");
    ASSERT_TRUE(teachers.ok()) << teachers.raw;
    EXPECT_EQ(LinkIds(teachers, "DANE_NAUCZYCIELA"), Ids{"107"});
    // A teacher's group through the membership table.
    EXPECT_EQ(
        LinkIds(Send("<TRANSAKCJA TYP=\"NAUCZYCIEL_LISTA\" NAZWISKO=\"\" _PESEL=\"750101\" STATUS=\"1\" "
                     "ID_KATEGORIA=\"11\" RODZAJ_LISTY=\"7\"/>"),
                "DANE_NAUCZYCIELA"),
        Ids{"107"});
    EXPECT_TRUE(LinkIds(Send("<TRANSAKCJA TYP=\"NAUCZYCIEL_LISTA\" NAZWISKO=\"\" _PESEL=\"\" STATUS=\"1\" "
                             "ID_KATEGORIA=\"13\" RODZAJ_LISTY=\"7\"/>"),
                        "DANE_NAUCZYCIELA")
                    .empty());

    Reply guardians = Send("<TRANSAKCJA TYP=\"OPIEKUN_LISTA\" NAZWISKO=\"\" STATUS=\"1\" ID_KATEGORIA=\"0\" "
                           "RODZAJ_LISTY=\"1\"/>");
    EXPECT_EQ(LinkIds(guardians, "DANE_OPIEKUNA"), Ids{"105"});
    Reply chooser =
        Send("<TRANSAKCJA TYP=\"OPIEKUN_LISTA\" NAZWISKO=\"NOW\" STATUS=\"1\" RODZAJ_LISTY=\"3\"/>");
    EXPECT_EQ(Column(chooser, "ID_KLIENT"), Ids{"105"});
}

TEST_F(PersonSearchTest, OperatorSearchHidesDeletedUnlessAsked)
{
    const std::string anna = std::to_string(AddOperator("anna", "x", 0, ""));
    ASSERT_TRUE(SendEdit("<OPERATOR_EDYTUJ ID_OPERATOR=\"" + anna + "\" NAZWISKO=\"Kowalska\"/>").ok());
    ASSERT_TRUE(Send("<OPERATOR_USUN ID_OPERATOR=\"" + anna + "\"/>").ok());
    Reply active = Send("<OPERATOR_HLISTA NAZWISKO=\"KOW\" STATUS=\"1\" ID_KATEGORIA=\"0\"/>");
    ASSERT_TRUE(active.ok()) << active.raw;
    EXPECT_EQ(std::string(active.data().child_value()).find("DANE_OPERATORA"), std::string::npos);
    Reply all = Send("<OPERATOR_HLISTA NAZWISKO=\"KOW\" STATUS=\"0\" ID_KATEGORIA=\"0\"/>");
    std::string page = all.data().child_value();
    EXPECT_NE(page.find("Kowalska"), std::string::npos);
    EXPECT_NE(page.find("Usunięty"), std::string::npos);
}

TEST_F(PersonSearchTest, FirmSearchesByEachCriterion)
{
    struct Case
    {
        const char* children;
        Ids ids;
    };
    const Case cases[] = {
        {"<SKROT WARTOSC=\"\"/><NAZWA WARTOSC=\"\"/><NIP WARTOSC=\"\"/><MIASTO WARTOSC=\"\"/><ID "
         "WARTOSC=\"\"/>",
         {"201", "202"}},
        {"<SKROT WARTOSC=\"ści\"/>", {"202"}},
        {"<NAZWA WARTOSC=\"budowlane\"/>", {"201"}},
        {"<NAZWA WARTOSC=\"&amp; Dachy\"/>", {"202"}},
        {"<NIP WARTOSC=\"6770065\"/>", {"201"}},
        {"<MIASTO WARTOSC=\"tar\"/>", {"202"}},
        {"<ID WARTOSC=\"201\"/>", {"201"}},
    };
    for (const Case& c : cases)
    {
        Reply r = Send(std::string("<TRANSAKCJA TYP=\"FIRMA_LISTA\">") + c.children + "</TRANSAKCJA>");
        ASSERT_TRUE(r.ok()) << r.raw;
        EXPECT_EQ(LinkIds(r, "DANE_FIRMY"), c.ids) << c.children;
    }

    Reply contractors = Send("<KLIENT_LISTA_FIRM STATUS=\"1\" TYP=\"2\" PODTYP=\"2\" SKROT=\"\" NAZWA=\"\" "
                             "NIP=\"\" MIASTO=\"\"/>");
    ASSERT_TRUE(contractors.ok()) << contractors.raw;
    EXPECT_EQ(Column(contractors, "ID_KLIENT"), Ids{"202"});
    EXPECT_EQ(Column(contractors, "NIP"), Ids{"1234563218"});
    // The main window's list: -1 is every category.
    EXPECT_EQ(Column(Send("<KLIENT_LISTA_FIRM STATUS=\"1\" TYP=\"2\" PODTYP=\"2\" ID_KTG_DLA_LISTY=\"-1\"/>"),
                     "ID_KLIENT"),
              Ids{"202"});
    // A city's list: a contractor that lists no cities serves every one.
    EXPECT_EQ(Column(Send("<KLIENT_LISTA_FIRM STATUS=\"1\" TYP=\"2\" PODTYP=\"2\" ID_KTG_DLA_LISTY=\"1\"/>"),
                     "ID_KLIENT"),
              Ids{"202"});

    // Other contractors of one NIP: the condition leaves the contractor
    // itself out and goes through the condition grammar.
    const std::string sameNip =
        "<KLIENT_LISTA_FIRM STATUS=\"1\" TYP=\"2\" PODTYP=\"2\" NIP=\"1234563218\" WARUNEK_SQL=\"";
    EXPECT_EQ(Column(Send(sameNip + "id_klient &lt;&gt; 0\"/>"), "ID_KLIENT"), Ids{"202"});
    EXPECT_EQ(Send(sameNip + "id_klient &lt;&gt; 202\"/>").rows(), 0);
    EXPECT_FALSE(Send(sameNip + "1=1) OR (1=1\"/>").ok());
    EXPECT_FALSE(Send(sameNip + "id_klient &lt;&gt; 0; DROP TABLE KLIENT\"/>").ok());
}

} // namespace
} // namespace szk::engine::test
