// The comparison of admissions (periods side by side, only new persons),
// the comparison of counts (a quantity-report definition at dates, its
// groupings' path rules) and the occurrences report (persons' learner
// records counted, condition rows on the counts bound, never spliced).
#include "HandlerFixture.h"

#include "reports/QuantityGroupings.h"

namespace szk::engine::test
{
namespace
{

// Tests three reports by saving learner records, asking for a report and searching the returned
// HTML page for exact table cells. The base fixture builds one direction with two groups and
// offers Learner, which saves a record and hands back the person's id so that a second record can
// join the same person. OccurrencesReportTest extends it with a fixed set of persons and with
// helpers for filters and condition rows. The grouping rules are tested directly, without the
// engine. Refused requests are recognised by a part of the reply's description.
class ComparisonReportsTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        // The two groups hang under this one, so a report asked for direction covers both and
        // leaves out what lies beside it.
        direction = AddGroup("1", "Technikum");
        groupA = AddGroup(direction, "1A");
        // The name looks like markup, so the page must show it escaped; a raw <b> in a cell would
        // fail the searches.
        groupB = AddGroup(direction, "1B <b>");
    }

    // Hides the AddGroup that HandlerFixture.h offers. Just the one name with markup is escaped
    // here, so another name holding & or < would need the same care. It checks with EXPECT because
    // GoogleTest's ASSERT macros cannot be used in a function that returns a value.
    std::string AddGroup(const std::string& parent, const std::string& name)
    {
        Reply g = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"" + parent + "\" NAZWA=\"" +
                       (name == "1B <b>" ? std::string("1B &lt;b>") : name) + "\" PRZESTRZEN=\"GRUPA\"/>");
        EXPECT_TRUE(g.ok()) << g.raw;
        return std::to_string(g.id());
    }

    // A learner record of a new person (person empty) or of the person
    // given; the person's id.
    std::string Learner(const std::string& person, const std::string& surname, const std::string& group,
                        const std::string& status, const std::string& admitted,
                        const std::string& statusDay = "")
    {
        // With person empty the transaction first creates the person, and ID_DANE 0 ties the
        // record to it. With a person given, no OSOBA_NOWA is sent and surname is ignored, which
        // is why callers pass an empty one.
        Reply r = Send(
            "<TRANSAKCJA TYP=\"UCZEN\">" +
            (person.empty() ? "<OSOBA_NOWA NAZWISKO=\"" + surname + "\" IMIE=\"Jan\"/>" : std::string()) +
            "<KLIENT_NOWY ID_KATEGORIA=\"" + group + "\" TYP=\"3\" ID_DANE=\"" +
            (person.empty() ? "0" : person) + "\" STATUS=\"" + status + "\" DATA1=\"" + admitted +
            "\" DATA2=\"" + statusDay + "\"/></TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        // The transaction answers with the id of the client record, so the person's id is read
        // back through KLIENT_DANE. After a failed save it asks for client 0 and does not reuse
        // the failed reply's id.
        return Send("<KLIENT_DANE ID_KLIENT=\"" + std::to_string(r.ok() ? r.id() : 0) + "\"/>")
            .field("ID_DANE");
    }

    // The page is the text of the reply's data element. It is copied into a string, so it can be
    // kept after a temporary Reply is gone.
    static std::string Page(const Reply& r) { return r.data().child_value(); }

    std::string direction, groupA, groupB;
};

TEST_F(ComparisonReportsTest, AdmissionsOfPeriodsSideBySide)
{
    // Kowalski: admitted 2023 and again 2024 (not new in 2024); Nowak and
    // Żak in 2024, Lis in 2023.
    const std::string kowalski = Learner("", "Kowalski", groupA, "6", "2023-09-01", "2024-01-10");
    // The day is written day first here and year first in the other records; both forms must fall
    // into the same period.
    Learner(kowalski, "", groupB, "1", "02-09-2024");
    Learner("", "Nowak", groupA, "1", "2024-09-15");
    Learner("", "Żak", groupB, "11", "2024-08-20");
    Learner("", "Lis", groupB, "1", "2023-09-01");
    const auto report = [this](const std::string& onlyNew, const std::string& periods)
    {
        return Send("<RAPORT TYP=\"PRZYJECIA_ILOSCI\" POZIOM=\"1\" ID_KATEGORIA=\"" + direction +
                    "\" TYLKO_NOWE_OSOBY=\"" + onlyNew + "\">" + periods + "</RAPORT>");
    };
    // The first period is the base one and gives the first column; the order sent is the order
    // shown, although the second period is the earlier.
    const std::string periods = "<POROWNAJ DATA_OD=\"01-08-2024\" DATA_DO=\"30-09-2024\"/>"
                                "<POROWNAJ DATA_OD=\"2023-08-01\" DATA_DO=\"2023-09-30\"/>";
    Reply all = report("0", periods);
    ASSERT_TRUE(all.ok()) << all.raw;
    std::string page = Page(all);
    // In 1A Nowak counts for 2024 and Kowalski for 2023. In 1B Kowalski and Żak give 2 for 2024,
    // and Lis 1 for 2023. The totals are therefore 3 and 2. Kowalski's first record counts
    // although he later resigned: the admission day decides, not the status.
    EXPECT_NE(page.find("1A</td><td align=\"right\">1</td><td align=\"right\">1</td>"), std::string::npos)
        << page;
    EXPECT_NE(page.find("1B &lt;b&gt;</td><td align=\"right\">2</td><td align=\"right\">1</td>"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("<b>Razem</b></td><td align=\"right\"><b>3</b></td><td align=\"right\"><b>2</b>"),
              std::string::npos)
        << page;
    // The heading shows the days in the operator's format.
    EXPECT_NE(page.find("01-08-2024 - 30-09-2024"), std::string::npos) << page;

    // Only persons whose first contact lies in the period: Kowalski's 2024
    // record no longer counts.
    page = Page(report("1", periods));
    EXPECT_NE(page.find("1B &lt;b&gt;</td><td align=\"right\">1</td><td align=\"right\">1</td>"),
              std::string::npos)
        << page;

    // The cases break one thing each: no period, an end before the start, a start without its
    // year, an empty end, and good dates under an element name the report does not know.
    const struct
    {
        const char* periods;
        const char* message;
    } refused[] = {
        {"", "Nie podano okresu bazowego"},
        {"<POROWNAJ DATA_OD=\"01-10-2024\" DATA_DO=\"30-09-2024\"/>", "Data końcowa musi być"},
        {"<POROWNAJ DATA_OD=\"01-10\" DATA_DO=\"30-09-2024\"/>", "Niepoprawna data początkowa"},
        {"<POROWNAJ DATA_OD=\"01-10-2024\" DATA_DO=\"\"/>", "Niepoprawna data końcowa"},
        {"<OKRES DATA_OD=\"01-10-2024\" DATA_DO=\"30-10-2024\"/>", "Niepoprawne parametry"},
    };
    // The messages are matched in part, so wording that follows the quoted words may change
    // without breaking the test.
    for (const auto& c : refused)
        EXPECT_NE(report("0", c.periods).desc().find(c.message), std::string::npos) << c.periods;
}

TEST(QuantityGroupingTest, PathRulesOfAGrouping)
{
    // The empty ZAWIERA2 must set no condition, and NIE_ZAWIERA3 must work although there is no
    // NIE_ZAWIERA2.
    const std::optional<QuantityGrouping> g = ParseQuantityGrouping(
        "<DEFINICJA><ZAWIERA1>technikum</ZAWIERA1>\n<ZAWIERA2></ZAWIERA2>\n"
        "<NIE_ZAWIERA1>Zaoczne</NIE_ZAWIERA1>\n<NIE_ZAWIERA3>żak</NIE_ZAWIERA3>\n</DEFINICJA>");
    ASSERT_TRUE(g);
    // A text may match at any level of the path, whatever the case, Polish letters included.
    // "TECHNIKUM zaoczne" has the wanted text but also the barred one, and the bar wins. "ŻAKI"
    // contains "żak" and is dropped, while "Żółw" shares just the first letter and stays.
    const struct
    {
        const char* path;
        bool matches;
    } cases[] = {
        {"Szkoła/Technikum/1A", true}, {"Szkoła/TECHNIKUM zaoczne/1A", false},
        {"Szkoła/Liceum/1A", false},   {"Technikum/ŻAKI", false},
        {"Technikum/Żółw", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GroupingMatches(*g, c.path), c.matches) << c.path;
    // No texts: every path.
    EXPECT_TRUE(GroupingMatches(*ParseQuantityGrouping("<DEFINICJA/>"), "cokolwiek"));
    // Broken XML and a foreign root element both give an empty optional, so a caller must test the
    // result before using it.
    EXPECT_FALSE(ParseQuantityGrouping("<DEFINICJA><ZAWIERA1>a</DEFINICJA>"));
    EXPECT_FALSE(ParseQuantityGrouping("<INNY/>"));
}

TEST_F(ComparisonReportsTest, CountsOfADefinitionAtDates)
{
    Learner("", "Kowalski", groupA, "1", "2024-09-01");
    // As the definitions' list adds it.
    Reply def = Send(
        "<PARAMETR_NOWY GRUPA=\"DEF_RAP_IL\" NAZWA=\"el_listy\" WARTOSC_TEKST=\"Technikum &amp; inne\"/>");
    ASSERT_TRUE(def.ok()) << def.raw;
    // The definition just added has the highest id in its group, which makes it the one to report
    // on.
    const std::string id = Scalar("SELECT max(ID_PARAMETR) FROM PARAMETR WHERE GRUPA = 'DEF_RAP_IL'");
    const auto report = [this](const std::string& definition, const std::string& dates)
    {
        return Send("<RAPORT TYP=\"POROWNANIE_ILOSCI\" DEFINICJA=\"" + definition + "\"  >" + dates +
                    "</RAPORT>");
    };
    // No groupings were added to this definition, so the test looks at the title and the column
    // headings. The two dates come in different forms and both must be shown day first, in the
    // order sent.
    Reply r = report(id, "<POROWNAJ DATA=\"01-10-2024\"/><POROWNAJ DATA=\"2023-10-01\"/>");
    ASSERT_TRUE(r.ok()) << r.raw;
    const std::string page = Page(r);
    EXPECT_NE(page.find("Definicja raportu: Technikum &amp; inne"), std::string::npos) << page;
    EXPECT_NE(page.find("<th>01-10-2024</th><th>01-10-2023</th>"), std::string::npos) << page;

    EXPECT_NE(report("0", "<POROWNAJ DATA=\"01-10-2024\"/>").desc().find("nie została wybrana"),
              std::string::npos);
    // direction is the id of a group, so the number is a real one but names no definition. The 0
    // above stands for no choice at all and gets a message of its own.
    EXPECT_NE(report(direction, "<POROWNAJ DATA=\"01-10-2024\"/>").desc().find("Nie znaleziono definicji"),
              std::string::npos);
    EXPECT_NE(report(id, "").desc().find("Nie podano daty bazowej"), std::string::npos);
    // A year of two digits is refused, not completed by a guess.
    EXPECT_NE(report(id, "<POROWNAJ DATA=\"01-10-20\"/>").desc().find("Niepełna"), std::string::npos);
}

// Each date counts a learner in the group and with the status it had that
// day: one moved today counts in its former group at an earlier date, in
// its new one at a later.
TEST_F(ComparisonReportsTest, CountsOfADefinitionFollowTheGroupHistory)
{
    // Sent directly and not through Learner, because the move below needs the id of the client
    // record and Learner returns the person's.
    Reply added =
        Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Sowa\" IMIE=\"Jan\"/><KLIENT_NOWY "
             "ID_KATEGORIA=\"" +
             groupA + "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\" DATA1=\"2024-09-01\"/></TRANSAKCJA>");
    ASSERT_TRUE(added.ok()) << added.raw;
    // As the move of pupils sends it.
    Reply moved =
        Send("<TRANSAKCJA TYP=\"KLIENT_ZMIANA_KATEGORII\"><KLIENT_ZMIANA_KATEGORII ID_KLIENT=\"" +
             std::to_string(added.id()) + "\" ID_KATEGORIA=\"" + groupB + "\" PROMUJ=\"0\"/></TRANSAKCJA>");
    ASSERT_TRUE(moved.ok()) << moved.raw;
    // As the definitions' list and the grouping dialog add them.
    ASSERT_TRUE(
        Send("<PARAMETR_NOWY GRUPA=\"DEF_RAP_IL\" NAZWA=\"el_listy\" WARTOSC_TEKST=\"Klasy\"/>").ok());
    const std::string id = Scalar("SELECT max(ID_PARAMETR) FROM PARAMETR WHERE GRUPA = 'DEF_RAP_IL'");
    // The definition is XML carried as text inside the command, hence the CDATA. Its rule looks
    // for the name within the group path, so "1B" also finds the group "1B <b>"; the report row is
    // titled with OPIS, the plain "1B".
    for (const char* name : {"1A", "1B"})
    {
        Reply grouping = Send("<TEKST TYP_AKCJI=\"ZAPIS\"><TEKST_NOWY ID_ELEMENT=\"" + id +
                              "\" TYP=\"6\" OPIS=\"" + name + "\"><TEKST><![CDATA[<DEFINICJA><ZAWIERA1>" +
                              name + "</ZAWIERA1></DEFINICJA>]]></TEKST></TEKST_NOWY></TEKST>");
        ASSERT_TRUE(grouping.ok()) << grouping.raw;
    }
    // The move is dated on the day the test runs, which has to lie between the two dates. In 2099
    // the learner is in 1B, so the rows read 0 and 1; at the start of 2025 he was still in 1A, so
    // they read 1 and 0.
    Reply r = Send("<RAPORT TYP=\"POROWNANIE_ILOSCI\" DEFINICJA=\"" + id +
                   "\"><POROWNAJ DATA=\"2099-01-01\"/><POROWNAJ DATA=\"2025-01-01\"/></RAPORT>");
    ASSERT_TRUE(r.ok()) << r.raw;
    const std::string page = Page(r);
    EXPECT_NE(page.find("<td>1A</td><td align=\"right\">0</td><td align=\"right\">1</td>"), std::string::npos)
        << page;
    EXPECT_NE(page.find("<td>1B</td><td align=\"right\">1</td><td align=\"right\">0</td>"), std::string::npos)
        << page;
}

// Adds persons on top of the base groups. GoogleTest ties a test to the fixture it names, so the
// tests of the base class are not run again for this one.
class OccurrencesReportTest : public ComparisonReportsTest
{
protected:
    void SetUp() override
    {
        // Must run first: the records below need the group ids it sets.
        ComparisonReportsTest::SetUp();
        // Kowalski: three records (resigned, candidate, active); Nowak one;
        // Żak two outside the tree but one inside.
        const std::string other = AddGroup("1", "Liceum");
        const std::string kowalski = Learner("", "Kowalski", groupA, "6", "2022-09-01", "2023-01-10");
        Learner(kowalski, "", groupA, "11", "2023-08-01");
        Learner(kowalski, "", groupB, "1", "2023-09-01");
        Learner("", "Nowak", groupB, "1", "2024-09-01");
        // By the records saved here Żak has one outside the reported tree, in other, and the next
        // one inside it. The inner record brings him into the report; the outer one shows whether
        // his whole history is counted.
        const std::string zak = Learner("", "Żak", other, "7", "2020-09-01", "2023-06-20");
        Learner(zak, "", groupA, "13", "2024-08-01");
    }

    // filter lands inside FILTR next to the category, rows inside WARUNKI. Both are XML pasted in
    // as given, so callers can also send elements the report must refuse.
    Reply Report(const std::string& filter, const std::string& rows)
    {
        return Send("<RAPORT TYP=\"RAPORT_WYSTAPIEN\" FORMAT=\"HTML\" GEN_ETAPAMI=\"1\"><FILTR><ID_KATEGORIA "
                    "WARTOSC=\"" +
                    direction + "\"/>" + filter + "</FILTR><WARUNKI>" + rows + "</WARUNKI></RAPORT>");
    }

    // The joiner, "i" for and or "lub" for or, links a row to the row before it. Values are not
    // escaped here, so a quote has to be passed as &quot;.
    static std::string Row(const std::string& field, const std::string& op, const std::string& value,
                           const std::string& joiner = "i")
    {
        return "<WIERSZ POLE=\"" + field + "\" OPERATOR=\"" + op + "\" WARTOSC=\"" + value + "\" LACZNIK=\"" +
               joiner + "\"/>";
    }

    // The surnames the page lists, in order.
    static std::string Persons(const std::string& page)
    {
        std::string out;
        // The names are tried in this fixed order, so the result tells who is on the page, not how
        // the page sorts them. Searching for the whole cell avoids a match on a part of some other
        // text.
        for (const char* name : {"Kowalski", "Nowak", "Żak"})
            if (page.find("<td>" + std::string(name) + "</td>") != std::string::npos)
                out += std::string(out.empty() ? "" : ",") + name;
        return out;
    }
};

TEST_F(OccurrencesReportTest, PersonsWithTheirRecordsCounted)
{
    // An empty STATUSY sets no limit, so persons of all statuses appear.
    Reply r = Report("<STATUSY></STATUSY>", "");
    ASSERT_TRUE(r.ok()) << r.raw;
    const std::string page = Page(r);
    EXPECT_EQ(Persons(page), "Kowalski,Nowak,Żak");
    // Kowalski: 3 in total, 1 active, 0 struck off, 1 resigned, 0, 0, 1 candidate, 0.
    EXPECT_NE(
        page.find(
            "<td>Kowalski</td><td>Jan</td><td>&nbsp;</td><td>01-09-2022</td><td>3</td><td>1</td><td>0</td>"
            "<td>1</td><td>0</td><td>0</td><td>1</td><td>0</td>"),
        std::string::npos)
        << page;
    // Żak's record outside the tree counts too.
    EXPECT_NE(page.find("<td>Żak</td><td>Jan</td><td>&nbsp;</td><td>01-09-2020</td><td>2</td>"),
              std::string::npos)
        << page;
    // Persons are counted here, not records, of which there are six.
    EXPECT_NE(page.find("Ilość osób: 3"), std::string::npos) << page;
}

TEST_F(OccurrencesReportTest, FilterAndConditionRows)
{
    // Totals are Kowalski 3, Nowak 1 and Żak 2, and Żak alone has a graduate record. So ">= 3 lub
    // graduates <> 0" takes Kowalski by the first row and Żak by the second. A row without a field
    // is skipped together with its joiner: its "lub" must not loosen the "i" that follows. First
    // contact is the earliest record of a person, and both ends of the range are inclusive:
    // Kowalski's 2022-09-01 passes "up to 2022-09-01".
    const struct
    {
        const char* what;
        std::string filter, rows, persons;
    } cases[] = {
        {"total above 1", "", Row("ILOSC_WYSTAPIEN_LACZNA", ">", "1"), "Kowalski,Żak"},
        {"empty value is 0", "", Row("ILOSC_WYSTAPIEN_ABSOLWENT", "=", ""), "Kowalski,Nowak"},
        {"rows joined by lub", "",
         Row("ILOSC_WYSTAPIEN_LACZNA", ">=", "3") + Row("ILOSC_WYSTAPIEN_ABSOLWENT", "<>", "0", "lub"),
         "Kowalski,Żak"},
        {"rows joined by i", "",
         Row("ILOSC_WYSTAPIEN_LACZNA", ">", "1") + Row("", "=", "zzz", "lub") +
             Row("ILOSC_WYSTAPIEN_KANDYDAT", "=", "1", "i"),
         "Kowalski"},
        {"statuses of the tree's records", "<STATUSY><STATUS WARTOSC=\"13\"/></STATUSY>", "", "Żak"},
        {"first contact from", "<OSOBA_DATA_WPISU_OD WARTOSC=\"01-01-2021\"/>", "", "Kowalski,Nowak"},
        {"first contact up to", "<OSOBA_DATA_WPISU_DO WARTOSC=\"2022-09-01\"/>", "", "Kowalski,Żak"},
        {"same day both ends",
         "<OSOBA_DATA_WPISU_OD WARTOSC=\"01-09-2024\"/><OSOBA_DATA_WPISU_DO WARTOSC=\"01-09-2024\"/>", "",
         "Nowak"},
    };
    for (const auto& c : cases)
    {
        Reply r = Report(c.filter, c.rows);
        ASSERT_TRUE(r.ok()) << c.what << ": " << r.raw;
        EXPECT_EQ(Persons(Page(r)), c.persons) << c.what;
    }

    // Fields, operators and joiners must be known words, and a value must be a plain number, so
    // nothing sent becomes part of the query's text. Rows without a field still count towards the
    // limit: one real row and four empty ones are too many, while three rows passed above.
    const struct
    {
        std::string filter, rows, message;
    } refused[] = {
        {"", Row("ILOSC_WYSTAPIEN_LACZNA", ">", "X&quot; OR 1=1 OR &quot;"), "Niepoprawna liczba"},
        {"", Row("ILOSC_WYSTAPIEN_LACZNA", ">", "1) OR (1=1"), "Niepoprawna liczba"},
        {"", Row("ILOSC_WYSTAPIEN_LACZNA", "zgodne z", "1*"), "tylko jako liczbę"},
        {"", Row("o.NAZWISKO", "=", "1"), "Nieznane pole"},
        {"", Row("ILOSC_WYSTAPIEN_LACZNA", ";", "1"), "Nieznany operator"},
        {"", Row("ILOSC_WYSTAPIEN_LACZNA", ">", "1") + Row("ILOSC_WYSTAPIEN_LACZNA", ">", "1", "OR"),
         "Nieznane słowo"},
        {"",
         Row("ILOSC_WYSTAPIEN_LACZNA", ">", "1") + Row("", "=", "") + Row("", "=", "") + Row("", "=", "") +
             Row("", "=", ""),
         "Zbyt wiele wierszy"},
        {"<OSOBA_DATA_WPISU_OD WARTOSC=\"02-09-2024\"/><OSOBA_DATA_WPISU_DO WARTOSC=\"01-09-2024\"/>", "",
         "Nieprawidłowy zakres"},
        {"<OSOBA_DATA_WPISU_OD WARTOSC=\"02-09\"/>", "", "Niepełna"},
        {"<STATUSY><STATUS WARTOSC=\"1 OR 1=1\"/></STATUSY>", "", "Niepoprawny status"},
    };
    for (const auto& c : refused)
    {
        Reply r = Report(c.filter, c.rows);
        EXPECT_NE(r.desc().find(c.message), std::string::npos) << c.rows << c.filter << ": " << r.raw;
    }
    // A condition text of the client's own is refused.
    Reply text = Send("<RAPORT TYP=\"RAPORT_WYSTAPIEN\"><FILTR><ID_KATEGORIA WARTOSC=\"0\"/></FILTR>"
                      "<WARUNEK WARTOSC=\"(1 = 1)\"/></RAPORT>");
    EXPECT_NE(text.desc().find("Niepoprawne parametry raportu"), std::string::npos) << text.raw;
    // The same refusal for a condition placed inside the filter; the one above stood beside it.
    text = Report("<WARUNEK_SQL WARTOSC=\"1 = 1\"/>", "");
    EXPECT_NE(text.desc().find("Niepoprawne parametry raportu"), std::string::npos) << text.raw;
}

} // namespace
} // namespace szk::engine::test
