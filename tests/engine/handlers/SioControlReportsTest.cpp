// The control reports before the state reports, of the school or a group's
// tree: what the SIO report misses of a learner, the learners without the
// last promotion, the learners by their groups' Kestrio profession, and the
// other records of the persons of a group; a teacher's data removed, and a
// learner's "Laptop" entries.
#include "HandlerFixture.h"
#include "core/HandlerSupport.h"

namespace szk::engine::test
{
namespace
{
// Sends XML commands to the engine and checks the replies, largely by looking for pieces of text
// in the raw answer. Tests that need a tree build it with Group and then place learners in it with
// Learner, whose person markup may come from Person; the ids returned go as text into the next
// commands, so a group has to exist before its learners. Page runs a report that has to succeed
// and hands the reply to Has or to searches by position. Expected rows and totals follow from the
// records a test adds, so one more learner shifts them.
class SioControlReportsTest : public HandlerFixture
{
protected:
    // Returns the new group's id as text, ready to be put into later commands. Id 1 is the root,
    // which pages show as "Szkoła" at the start of a group's path. The name and the extra
    // attributes go into the command unescaped, so a caller whose name holds markup has to pass it
    // escaped already.
    std::string Group(const char* name, const std::string& above, const std::string& more = "")
    {
        Reply g = Send(std::string("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"") + above + "\" NAZWA=\"" + name +
                       "\" PRZESTRZEN=\"GRUPA\" " + more + "/>");
        // EXPECT and not ASSERT: an ASSERT returns without a value, which does not compile in a
        // function that returns one. After a refusal the helper therefore goes on and still
        // returns an id.
        EXPECT_TRUE(g.ok()) << g.raw;
        return std::to_string(g.id());
    }
    // Person and client are made in one transaction, and the client's ID_DANE of 0 becomes the new
    // person's id. The id returned is the client's: it fits ID_KLIENT as it is, while a change of
    // the person's row has to find the person through KLIENT.ID_DANE first.
    std::string Learner(const char* surname, const std::string& group, const std::string& person = "")
    {
        Reply r = Send("<TRANSAKCJA TYP=\"UCZEN\">" + person + "<KLIENT_NOWY ID_KATEGORIA=\"" + group +
                       "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        (void)surname;
        return std::to_string(r.id());
    }
    // Without further attributes the person has no PESEL, day of birth or sex, so a learner made
    // from it is incomplete for the SIO check.
    static std::string Person(const char* surname, const char* more = "")
    {
        return std::string("<OSOBA_NOWA NAZWISKO=\"") + surname + "\" IMIE=\"Jan\" " + more + "/>";
    }
    // Returns the whole reply with its envelope, not the HTML alone, so searches and prefix
    // comparisons cover the envelope too. A refusal fails the test but does not stop it.
    static std::string Page(const std::string& command)
    {
        Reply r = Send(command);
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.raw;
    }
    static bool Has(const std::string& page, const std::string& text)
    {
        return page.find(text) != std::string::npos;
    }
};

TEST_F(SioControlReportsTest, IncompleteDataAndMissingPromotionOfTheSchoolOrAGroup)
{
    // The level is set on "Klasa 1" only; 1A below it has none of its own. Asking for the year's
    // report therefore also shows that learners one level down are reached.
    const std::string year = Group("Klasa 1", "1", "ROK_SEMESTR=\"1\"");
    const std::string a = Group("1A", year);
    const std::string other = Group("Kurs", "1");
    const std::string plec =
        Scalar("SELECT ID_PARAMETR FROM PARAMETR WHERE GRUPA = 'PLEC' AND ID_WLASNE = 1");
    // PESEL, day of birth and sex are given but no residence, so even this learner belongs on the
    // SIO list. It stands for a learner missing one item, Brakpesel for one missing four.
    Learner("Pelny", a,
            Person("Pelny",
                   ("PESEL=\"44051401359\" DATA_URODZENIA=\"1944-05-14\" PLEC=\"" + plec + "\"").c_str()));
    Learner("Brakpesel", a, Person("Brakpesel"));
    // Outside the branch of "Klasa 1": the school's report has to list this learner and the year's
    // report has to leave it out.
    Learner("Innagrupa", other, Person("Innagrupa"));

    const std::string school = Page("<RAPORT TYP=\"PROSTY\" RODZAJ=\"KONTROLA_SIO\" ID_GRUPA=\"0\"/>");
    EXPECT_TRUE(Has(school, "Niepełne dane dla raportu SIO")) << school;
    EXPECT_TRUE(Has(school, "Brakpesel"));
    EXPECT_TRUE(Has(school, "Innagrupa"));
    // Every active learner has a residence missing, those of the course the class's year.
    EXPECT_TRUE(Has(school, "rok/semestr nauki grupy"));
    const std::string group =
        Page("<RAPORT TYP=\"PROSTY\" RODZAJ=\"KONTROLA_SIO\" ID_GRUPA=\"" + year + "\"/>");
    EXPECT_TRUE(Has(group, "Brakpesel")) << group;
    EXPECT_TRUE(Has(group, "PESEL, data urodzenia, płeć, miejsce zamieszkania"));
    EXPECT_TRUE(Has(group, "Pelny"));
    EXPECT_FALSE(Has(group, "Innagrupa"));
    // A group that does not exist is refused, not answered with an empty list.
    EXPECT_FALSE(Send("<RAPORT TYP=\"PROSTY\" RODZAJ=\"KONTROLA_SIO\" ID_GRUPA=\"99999\"/>").ok());

    // No promotion has been recorded for anyone here, so both learners of 1A are listed whatever
    // their personal data, which gives the total of 2.
    const std::string promotion = Page("<RAPORT TYP=\"SIO_BRAK_INFO_PROMOCJA\" ID_GRUPA=\"" + year + "\"/>");
    EXPECT_TRUE(Has(promotion, "Nie zapisano jeszcze żadnej promocji.")) << promotion;
    EXPECT_TRUE(Has(promotion, "Pelny"));
    EXPECT_TRUE(Has(promotion, "Razem: 2"));
    EXPECT_FALSE(Has(promotion, "Innagrupa"));
}

// Each learner is listed once with all it misses, in the Polish order of
// the names; a learner missing nothing is left out, whatever form its day
// of birth has.
TEST_F(SioControlReportsTest, IncompleteLearnersAreListedInOrderWithAllTheyMiss)
{
    // Learners of 1A have their level through "Klasa 1". "Kurs" and the root above it are given
    // none, so a learner there misses the level even when its own data is complete.
    const std::string year = Group("Klasa 1", "1", "ROK_SEMESTR=\"1\"");
    const std::string a = Group("1A", year);
    const std::string course = Group("Kurs", "1");
    const std::string woman =
        Scalar("SELECT ID_PARAMETR FROM PARAMETR WHERE GRUPA = 'PLEC' AND ID_WLASNE = 1");
    // The rows differ in what is missing. Zając's 29 February 2012 is a real leap day and Łoś's
    // day is written day first; both count as present. The 30 February 2010 of Cis and the 31
    // December 1899 of Bąk count as missing although the column is filled.
    const struct
    {
        const char* surname;
        const char* pesel;
        const char* born;
        bool sex, residence, inClass;
        // Rows that end before this value get the null pointer, which skips the direct update
        // below.
        const char* olderBorn = nullptr;
    } learners[] = {
        {"Żak", "44051401359", "2010-05-14", true, true, true},
        {"Zając", "44051401359", "2012-02-29", true, true, true},
        {"Łoś", "44051401359", "14-05-2010", true, true, true},
        {"Ćma", "", "2010-05-14", true, true, true},
        {"Cis", "44051401359", "2010-05-14", true, true, true, "2010-02-30"},
        {"Bąk", "44051401359", "2010-05-14", true, true, true, "1899-12-31"},
        {"Bak", "44051401359", "2010-05-14", false, true, true},
        {"Ąbel", "44051401359", "2010-05-14", true, false, true},
        {"Abel", "44051401359", "2010-05-14", true, true, false},
        {"Ęcki", "", "", false, false, false},
    };
    for (const auto& l : learners)
    {
        // An absent PESEL or day of birth is sent as an empty attribute, while an absent sex is
        // not sent at all.
        std::string person = std::string("<OSOBA_NOWA NAZWISKO=\"") + l.surname + "\" IMIE=\"Jan\" PESEL=\"" +
                             l.pesel + "\" DATA_URODZENIA=\"" + l.born + "\"" +
                             (l.sex ? " PLEC=\"" + woman + "\"" : std::string()) + "/>";
        const std::string client = Learner(l.surname, l.inClass ? a : course, person);
        // A day no write stores any more: one an older database holds.
        if (l.olderBorn)
            Sql(std::string("UPDATE OSOBA SET DATA_URODZENIA = '") + l.olderBorn +
                "' WHERE ID_OSOBA = " + Scalar("SELECT ID_DANE FROM KLIENT WHERE ID_KLIENT = " + client));
        if (!l.residence)
            continue;
        // The residence is saved for a client by a command of its own, so it can only follow the
        // transaction that made the client.
        ASSERT_TRUE(Send("<DANE_DOD_NOWE ID_KLIENT=\"" + client + "\" STATUS=\"1\" ZAMIESZKANIE=\"" +
                         Scalar("SELECT min(ID_PARAMETR) FROM PARAMETR WHERE GRUPA = 'ZAMIESZKANIE'") +
                         "\"/>")
                        .ok());
    }
    const std::string page = Page("<RAPORT TYP=\"PROSTY\" RODZAJ=\"KONTROLA_SIO\" ID_GRUPA=\"0\"/>");
    // A marked letter comes right after its plain one: Abel, Ąbel, Bak, Bąk, Cis, Ćma. Plain byte
    // order would put Ąbel behind Cis. A missing PESEL shows as a cell with a hard space, and
    // several missing items share one cell, as in the row of Ęcki.
    const std::vector<std::string> expected = {
        "<td>Abel</td><td>Jan</td><td>44051401359</td><td>Szkoła/Kurs</td><td>rok/semestr nauki grupy</td>",
        "<td>Ąbel</td><td>Jan</td><td>44051401359</td><td>Szkoła/Klasa 1/1A</td><td>miejsce "
        "zamieszkania</td>",
        "<td>Bak</td><td>Jan</td><td>44051401359</td><td>Szkoła/Klasa 1/1A</td><td>płeć</td>",
        "<td>Bąk</td><td>Jan</td><td>44051401359</td><td>Szkoła/Klasa 1/1A</td><td>data urodzenia</td>",
        "<td>Cis</td><td>Jan</td><td>44051401359</td><td>Szkoła/Klasa 1/1A</td><td>data urodzenia</td>",
        "<td>Ćma</td><td>Jan</td><td>&nbsp;</td><td>Szkoła/Klasa 1/1A</td><td>PESEL</td>",
        "<td>Ęcki</td><td>Jan</td><td>&nbsp;</td><td>Szkoła/Kurs</td><td>PESEL, data urodzenia, płeć, "
        "miejsce "
        "zamieszkania, rok/semestr nauki grupy</td>",
    };
    ASSERT_NE(ExpectInOrder(page, expected), std::string::npos);
    // Ten learners less the three complete ones.
    EXPECT_TRUE(Has(page, "Razem: 7")) << page;
    for (const char* complete : {"Żak", "Zając", "Łoś"})
        EXPECT_FALSE(Has(page, std::string("<td>") + complete + "</td>")) << complete;
}

// Surnames first, then first names, in the Polish order; names that differ
// in case only in byte order; the same names in the order of their records.
TEST_F(SioControlReportsTest, IncompleteLearnersOfLikeNamesGoByNameThenRecord)
{
    const std::string a = Group("1A", Group("Klasa 1", "1", "ROK_SEMESTR=\"1\""));
    // The two called Nowak Adam differ in PESEL only, which lets the test tell them apart: the one
    // with a number was entered first and has to come first. No one has a day of birth or a sex,
    // so all five are listed.
    const struct
    {
        const char* surname;
        const char* name;
        const char* pesel;
    } learners[] = {{"Nowak", "Piotr", ""},
                    {"nowak", "Adam", ""},
                    {"Nowak", "Adam", "44051401359"},
                    {"Nowak", "Adam", ""},
                    {"Nowacki", "Zenon", ""}};
    for (const auto& l : learners)
        Learner(l.surname, a,
                std::string("<OSOBA_NOWA NAZWISKO=\"") + l.surname + "\" IMIE=\"" + l.name + "\" PESEL=\"" +
                    l.pesel + "\"/>");
    const std::string page = Page("<RAPORT TYP=\"PROSTY\" RODZAJ=\"KONTROLA_SIO\" ID_GRUPA=\"0\"/>");
    std::size_t at = 0;
    for (const char* row :
         {"<td>Nowacki</td><td>Zenon</td>", "<td>Nowak</td><td>Adam</td><td>44051401359</td>",
          "<td>Nowak</td><td>Adam</td><td>&nbsp;</td>", "<td>Nowak</td><td>Piotr</td>",
          "<td>nowak</td><td>Adam</td>"})
    {
        // Each search starts where the row before was found, so a row that stands too early on the
        // page is not found and the test stops there. "nowak" with a small letter is expected
        // after both first names of "Nowak".
        const std::size_t found = page.find(row, at);
        ASSERT_NE(found, std::string::npos) << row << "\n" << page;
        at = found;
    }
    EXPECT_TRUE(Has(page, "Razem: 5")) << page;
}

// A first page holds the whole list's first rows, byte for byte, and says
// when more follow; one as long as the list is the whole page. Surnames
// alike but for their case go together, persons that are no learners, the
// complete and the inactive are passed over, whether the page is cut from
// the whole list or its surnames are walked (a page short beside the list).
// Names holding markup stay text in the whole page and in a first page, and
// nothing in them ends the answer's section early.
TEST_F(SioControlReportsTest, MarkupInNamesIsShownAsText)
{
    // Written escaped because Group puts the name into the command as it is; the group's stored
    // name holds the real characters.
    const std::string group = Group("Klasa &lt;i&gt; &amp; B", "1");
    // The name contains the three characters that close a CDATA section. It also sorts before Zet,
    // so the first page of one row is sure to show it.
    Learner("x", group, Person("A&lt;b&gt;&amp;&quot;]]&gt;"));
    Learner("y", group, Person("Zet"));
    const std::string command = "<RAPORT TYP=\"PROSTY\" RODZAJ=\"KONTROLA_SIO\" ID_GRUPA=\"0\"";
    for (const std::string& page : {Page(command + "/>"), Page(command + " PIERWSZE=\"1\"/>")})
    {
        EXPECT_TRUE(Has(page,
                        "<td>A&lt;b&gt;&amp;&quot;]]&gt;</td><td>Jan</td><td>&nbsp;</td><td>Szkoła/Klasa "
                        "&lt;i&gt; &amp; B</td>"))
            << page;
        // The first and the last place of the section's end mark are the same only if the reply
        // holds no second one, such as one coming from the name.
        EXPECT_EQ(page.find("]]>"), page.rfind("]]>")) << page;
    }
}

TEST_F(SioControlReportsTest, AFirstPageIsTheWholeListsBeginning)
{
    const std::string a = Group("1A", Group("Klasa 1", "1", "ROK_SEMESTR=\"1\""));
    // Aaron, like Aaberg below, would sort ahead of Abel, so a teacher or an inactive learner let
    // in by mistake would already show on the shortest pages.
    Reply teacher =
        Send("<TRANSAKCJA TYP=\"NAUCZYCIEL\"><OSOBA_NOWA NAZWISKO=\"Aaron\" IMIE=\"Anna\" STATUS=\"1\"/>"
             "<KLIENT_NOWY/><NAUCZYCIEL_NOWY ID_KLIENT=\"0\"/></TRANSAKCJA>");
    ASSERT_TRUE(teacher.ok()) << teacher.raw;
    const std::string woman =
        Scalar("SELECT ID_PARAMETR FROM PARAMETR WHERE GRUPA = 'PLEC' AND ID_WLASNE = 1");
    const std::string residence =
        Scalar("SELECT min(ID_PARAMETR) FROM PARAMETR WHERE GRUPA = 'ZAMIESZKANIE'");
    // Abel Jan is here twice, once complete and once not, so a page that decided by name instead
    // of by record would drop or add a row. Abel and abel, Nowak and nowak check that surnames
    // differing in case are not split or lost at a page's end.
    const struct
    {
        const char* surname;
        const char* name;
        bool complete;
    } learners[] = {{"Żak", "Ewa", false},    {"Nowak", "Piotr", false}, {"nowak", "Adam", false},
                    {"Nowak", "Adam", false}, {"Abel", "Jan", true},     {"Nowacki", "Zenon", false},
                    {"Ąbel", "Ola", false},   {"Abel", "Jan", false},    {"Bąk", "Ida", false},
                    {"Bak", "Iza", false},    {"Łoś", "Jan", false},     {"Lis", "Jan", false},
                    {"Ćma", "Jan", false},    {"Cis", "Jan", false},     {"Abel", "Piotr", false},
                    {"abel", "Adam", false}};
    for (const auto& l : learners)
    {
        const std::string more =
            l.complete ? "PESEL=\"44051401359\" DATA_URODZENIA=\"1944-05-14\" PLEC=\"" + woman + "\"" : "";
        const std::string client = Learner(l.surname, a,
                                           std::string("<OSOBA_NOWA NAZWISKO=\"") + l.surname + "\" IMIE=\"" +
                                               l.name + "\" " + more + "/>");
        if (l.complete)
            ASSERT_TRUE(Send("<DANE_DOD_NOWE ID_KLIENT=\"" + client + "\" STATUS=\"1\" ZAMIESZKANIE=\"" +
                             residence + "\"/>")
                            .ok());
    }
    // Aalto is in another group and is the first row of the school's list. It is also the row by
    // which the school's list of 16 exceeds the group's of 15.
    Learner("Aalto", Group("Kurs", "1"), Person("Aalto"));
    const std::string gone = Learner("Aaberg", a, Person("Aaberg"));
    // A change of status takes the learner off the list; its record stays in the same group.
    ASSERT_TRUE(Send("<KLIENT_ZMIEN_STATUS ID_KLIENT=\"" + gone +
                     "\" STATUS=\"4\" DATA2=\"2024-06-30\" "
                     "STAT_OPIS=\"0\"/>")
                    .ok());
    const std::string command = "<RAPORT TYP=\"PROSTY\" RODZAJ=\"KONTROLA_SIO\" ID_GRUPA=\"0\"";
    const std::string whole = Page(command + "/>");
    // Sixteen learners in the table less the complete one make 15, and Aalto makes 16. The sizes
    // tried below are set around this number.
    ASSERT_TRUE(Has(whole, "Razem: 16")) << whole;
    // Where the page's n-th row ends (the table's head is its first).
    const auto rowEnd = [](const std::string& page, int n)
    {
        // Counting starts at the data, and the result is npos when the page has fewer rows than
        // asked for.
        std::size_t at = page.find("<DATA>");
        // Runs n + 1 times because of the table's head: for n = 1 it passes the head's end and
        // stops after the first learner's row.
        for (int i = 0; i <= n && at != std::string::npos; ++i)
        {
            if ((at = page.find("</tr>", at)) != std::string::npos)
                at += 5;
        }
        return at;
    };
    // The part before the data is left out of the comparison, since a first page carries "DALEJ"
    // in its envelope and the whole page does not.
    const auto rows = [](const std::string& page, std::size_t end)
    {
        const std::size_t from = page.find("<DATA>");
        return page.substr(from, end - from);
    };
    // The sizes lie at both ends of the list: 15 still leaves one row to follow, 16 is exactly the
    // list, and 17 and 1000 go beyond it.
    for (int first : {1, 2, 3, 4, 15, 16, 17, 1000})
    {
        Reply page = Send(command + " PIERWSZE=\"" + std::to_string(first) + "\"/>");
        ASSERT_TRUE(page.ok()) << page.raw;
        if (first >= 16)
        {
            EXPECT_EQ(page.raw, Send(command + "/>").raw) << first;
            EXPECT_EQ(page.desc(), "") << first;
            continue;
        }
        EXPECT_EQ(page.desc(), "DALEJ") << first;
        const std::size_t end = rowEnd(page.raw, first);
        ASSERT_NE(end, std::string::npos) << first << page.raw;
        EXPECT_EQ(rows(page.raw, end), rows(whole, rowEnd(whole, first))) << first;
        // There is no row past those asked for: with 3, the head and three rows end, and a fifth
        // row end is not found.
        EXPECT_EQ(rowEnd(page.raw, first + 1), std::string::npos) << first << page.raw;
        EXPECT_FALSE(Has(page.raw, "Razem")) << first;
        EXPECT_TRUE(Has(page.raw, "Dalsze wiersze wczytują się")) << first;
    }
    // A group's first page likewise, without the learners of other groups.
    const std::string ofGroup = "<RAPORT TYP=\"PROSTY\" RODZAJ=\"KONTROLA_SIO\" ID_GRUPA=\"" + a + "\"";
    const std::string groupWhole = Page(ofGroup + "/>");
    EXPECT_FALSE(Has(groupWhole, "Aalto"));
    // The group has 15 rows, so even 10 leaves more to follow and "DALEJ" is expected every time.
    for (int first : {1, 2, 3, 10})
    {
        Reply groupFirst = Send(ofGroup + " PIERWSZE=\"" + std::to_string(first) + "\"/>");
        EXPECT_EQ(groupFirst.desc(), "DALEJ") << first;
        EXPECT_EQ(rows(groupFirst.raw, rowEnd(groupFirst.raw, first)),
                  rows(groupWhole, rowEnd(groupWhole, first)))
            << first;
    }
}

// The heading alone (shown while the rows are made) is the page up to its
// rows, of the school and of a group, with no learner on it.
TEST_F(SioControlReportsTest, TheChecksGiveTheirHeadingAloneAsThePageBeforeItsRows)
{
    const std::string year = Group("Klasa 1", "1", "ROK_SEMESTR=\"1\"");
    const std::string a = Group("1A", year);
    // Two active records with one PESEL put the name on the page of repeated occurrences, and the
    // missing data puts it on the SIO page, so one pair serves all four commands.
    for (int i = 0; i < 2; ++i)
        Learner("Dwukrotny", a, Person("Dwukrotny", "PESEL=\"44051401359\""));
    const struct
    {
        std::string command;
        const char* heading;
    } checks[] = {
        {"<RAPORT TYP=\"PROSTY\" RODZAJ=\"KONTROLA_SIO\" ID_GRUPA=\"0\"", "<p>Grupa: cała szkoła</p>"},
        {"<RAPORT TYP=\"PROSTY\" RODZAJ=\"KONTROLA_SIO\" ID_GRUPA=\"" + year + "\"",
         "<p>Grupa: Szkoła/Klasa 1</p>"},
        {"<RAPORT TYP=\"KONTROLA_WYSTAPIEN\" ID_GRUPA=\"0\"",
         "<h1>Wielokrotne wystąpienia aktywnych uczniów</h1>"},
        {"<RAPORT TYP=\"KONTROLA_WYSTAPIEN\" ID_GRUPA=\"" + year + "\"",
         "<h1>Wielokrotne wystąpienia aktywnych uczniów</h1>"},
    };
    for (const auto& check : checks)
    {
        const std::string frame = Page(check.command + " NAGLOWEK=\"1\"/>");
        const std::string page = Page(check.command + "/>");
        EXPECT_TRUE(Has(page, "Dwukrotny")) << page;
        EXPECT_FALSE(Has(frame, "Dwukrotny")) << frame;
        EXPECT_FALSE(Has(frame, "<table")) << frame;
        // The heading's reply is cut before its closing body tag, because the full page goes on
        // with its rows there. What is left has to be the beginning of the full reply, envelope
        // included.
        const std::string head = frame.substr(0, frame.find("\r\n</body>"));
        EXPECT_TRUE(Has(head, check.heading)) << frame;
        EXPECT_EQ(page.compare(0, head.size(), head), 0) << frame << "\n" << page;
    }
    // The group is checked for the heading too, so an unknown one is refused before any rows are
    // asked for.
    EXPECT_FALSE(
        Send("<RAPORT TYP=\"PROSTY\" RODZAJ=\"KONTROLA_SIO\" ID_GRUPA=\"99999\" NAGLOWEK=\"1\"/>").ok());
}

TEST_F(SioControlReportsTest, KestrioListsTheLearnersOfGroupsWithAProfession)
{
    const std::string cook =
        Scalar("SELECT ID_PARAMETR FROM PARAMETR WHERE GRUPA = 'OHP_ZAW' AND WARTOSC_TEKST = 'Kucharz'");
    // The profession is set on the upper group only. The learner is added to 1B below it, so
    // finding "Kucharz" shows that the group above is taken into account.
    const std::string trade = Group("Branżowa", "1", "PARINT4=\"" + cook + "\"");
    const std::string b = Group("1B", trade);
    const std::string plain = Group("Liceum", "1");
    Learner("Gotujacy", b, Person("Gotujacy", "PESEL=\"44051401359\""));
    Learner("Licealista", plain, Person("Licealista"));
    // With the XML format the reply carries both the page, in its HTML field, and the learners as
    // data, so each is checked separately.
    Reply r = Send("<RAPORT TYP=\"KESTRIO\" ID_GRUPA=\"0\" FORMAT=\"XML\"/>");
    ASSERT_TRUE(r.ok()) << r.raw;
    const std::string page = r.field("HTML");
    EXPECT_TRUE(Has(page, "<title>_kestrio</title>")) << page;
    EXPECT_TRUE(Has(page, "Kucharz"));
    EXPECT_TRUE(Has(page, "Gotujacy"));
    EXPECT_FALSE(Has(page, "Licealista"));
    EXPECT_TRUE(Has(page, "pominięci): 1"));
    EXPECT_TRUE(Has(r.raw, "<UCZNIOWIE>")) << r.raw;
    EXPECT_TRUE(Has(r.raw, "44051401359"));
}

TEST_F(SioControlReportsTest, OccurrenceAnalysisListsEveryRecordOfThePersonsOfTheGroup)
{
    const std::string a = Group("1A", "1");
    const std::string b = Group("2B", "1");
    // The two records share name and PESEL but come from separate transactions in different
    // groups.
    const std::string twice = Learner("Dwukrotny", a, Person("Dwukrotny", "PESEL=\"44051401359\""));
    Learner("Dwukrotny", b, Person("Dwukrotny", "PESEL=\"44051401359\""));
    Learner("Jeden", a, Person("Jeden"));
    // The group chooses whose persons are looked at, not where their records may lie: asked for
    // 1A, the page has to show the record in 2B. Jeden has one record only and is left out.
    const std::string page = Page(
        "<RAPORT TYP=\"ANALIZA_WYSTAPIEN\" FORMAT=\"HTML\"><STATUS WARTOSC=\"1\"/><ID_KATEGORIA WARTOSC=\"" +
        a + "\"/></RAPORT>");
    EXPECT_TRUE(Has(page, "Analiza wystąpień")) << page;
    EXPECT_TRUE(Has(page, "Szkoła/2B")) << page;
    EXPECT_FALSE(Has(page, "Jeden"));
    (void)twice;
}

// An operator without the rights the reports and the teacher's data
// removal name is refused every one of them.
TEST_F(SioControlReportsTest, EachCommandIsRefusedWithoutItsRight)
{
    // Made before the new operator logs in, because every command after the login runs with that
    // operator's rights.
    Reply t =
        Send("<TRANSAKCJA TYP=\"NAUCZYCIEL\"><OSOBA_NOWA NAZWISKO=\"Kowal\" IMIE=\"Anna\" STATUS=\"1\"/>"
             "<KLIENT_NOWY/><NAUCZYCIEL_NOWY ID_KLIENT=\"0\"/></TRANSAKCJA>");
    ASSERT_TRUE(t.ok()) << t.raw;
    const std::string teacher = std::to_string(t.id());
    // The operator gets one right, 1259, which covers none of the commands below. The control is
    // switched on and the rights are saved before the login.
    const long long op = AddOperator("sekretarka", "haslo");
    SwitchRightsControlOn();
    SaveOwnRights(op, {1259});
    ASSERT_TRUE(LogIn("sekretarka", "haslo").ok());
    // The heading alone is tried as well as the full report, so the short form cannot be had
    // without the right.
    for (const std::string& command :
         {std::string("<RAPORT TYP=\"PROSTY\" RODZAJ=\"KONTROLA_SIO\" ID_GRUPA=\"0\"/>"),
          std::string("<RAPORT TYP=\"PROSTY\" RODZAJ=\"KONTROLA_SIO\" ID_GRUPA=\"0\" NAGLOWEK=\"1\"/>"),
          std::string("<RAPORT TYP=\"SIO_BRAK_INFO_PROMOCJA\" ID_GRUPA=\"0\"/>"),
          std::string("<RAPORT TYP=\"KESTRIO\" ID_GRUPA=\"0\"/>"),
          std::string("<RAPORT TYP=\"ANALIZA_WYSTAPIEN\" ID_GRUPA=\"0\" STATUS=\"1\"/>"),
          "<KLIENT_USUN_DANE ID_KLIENT=\"" + teacher + "\"/>"})
        EXPECT_EQ(Send(command).desc(), kMsgNoRight) << command;
    // Read straight from the database: the removal was refused before it changed anything.
    EXPECT_EQ(Scalar("SELECT count(*) FROM KLIENT WHERE ID_KLIENT = " + teacher), "1");
}

TEST_F(SioControlReportsTest, TeachersDataGoesAndNoOtherPersonsDoes)
{
    Reply t =
        Send("<TRANSAKCJA TYP=\"NAUCZYCIEL\"><OSOBA_NOWA NAZWISKO=\"Kowal\" IMIE=\"Anna\" STATUS=\"1\"/>"
             "<KLIENT_NOWY/><NAUCZYCIEL_NOWY ID_KLIENT=\"0\"/></TRANSAKCJA>");
    ASSERT_TRUE(t.ok()) << t.raw;
    const std::string teacher = std::to_string(t.id());
    // A learner to set against the teacher: the same command has to be refused for this client and
    // leave its record in place.
    const GroupPupil p = AddGroupWithPupil();
    EXPECT_FALSE(Send("<KLIENT_USUN_DANE ID_KLIENT=\"" + p.client + "\"/>").ok());
    Reply gone = Send("<KLIENT_USUN_DANE ID_KLIENT=\"" + teacher + "\"/>");
    ASSERT_TRUE(gone.ok()) << gone.raw;
    // The removal has to clear the client, the teacher's own record and the person, so three
    // tables are checked.
    EXPECT_EQ(Scalar("SELECT count(*) FROM KLIENT WHERE ID_KLIENT = " + teacher), "0");
    EXPECT_EQ(Scalar("SELECT count(*) FROM NAUCZYCIEL WHERE ID_KLIENT = " + teacher), "0");
    EXPECT_EQ(Scalar("SELECT count(*) FROM OSOBA WHERE NAZWISKO = 'Kowal'"), "0");
    EXPECT_EQ(Scalar("SELECT count(*) FROM KLIENT WHERE ID_KLIENT = " + p.client), "1");

    // The learner's "Laptop" entries: a table, or a page.
    Reply friendOne =
        Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Sowa\" IMIE=\"Ewa\"/><KLIENT_NOWY "
             "ID_KATEGORIA=\"" +
             p.group + "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
    // The entry ties two clients: Sowa goes in as the first and the fixture's learner as the
    // second. Both have to exist already.
    ASSERT_TRUE(Send("<AKCJA_PROMOCYJNA TYP_AKCJI=\"ZAPIS\"><UMOWA_NOWA ID_KLIENT1=\"" +
                     std::to_string(friendOne.id()) + "\" ID_KLIENT2=\"" + p.client +
                     "\"/></AKCJA_PROMOCYJNA>")
                    .ok());
    // Asked for by the second client of the entry, the list gives the first one's surname.
    Reply list = Send("<AKCJA_PROMOCYJNA TYP_AKCJI=\"LISTA_UCZEN\" ID_UCZEN=\"" + p.client + "\"/>");
    EXPECT_EQ(Column(list, "NAZWISKO1"), (std::vector<std::string>{"Sowa"}));
    EXPECT_TRUE(
        Send("<AKCJA_PROMOCYJNA TYP_AKCJI=\"LISTA_UCZEN_ZNAJOMI\" ID_UCZEN=\"" + p.client + "\"/>").ok());
}
} // namespace
} // namespace szk::engine::test
