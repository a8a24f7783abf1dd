// The pupil register book of a school unit: the pupils of the unit's branch
// admitted within the span, by their number in the book; the unit's checks
// and the span's.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

// Sets up two units with a branch each and pupils who differ in number, admission day, status and
// branch, then reads the printed book as one HTML page. The first test checks who is in the book,
// in what order, and the marks around the heading and signature. The second adds pupils with few
// particulars to see how the parts are joined, and the third goes through the refusals. A book is
// requested with both the unit and its branch, and the two have to agree.
class RegisterBookTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        branch_ = AddGroup("1", "Liceum");
        group_ = AddGroup(branch_, "1A");
        const std::string group = group_;
        const std::string outside = AddGroup("1", "Technikum");
        // The complete unit: PARINT2 carries the school type, and the angle brackets in the name
        // serve the escaping check.
        Reply unit = Send("<TRANSAKCJA TYP=\"JEDNOSTKA\"><TYP_EDYCJI WARTOSC=\"0\" DATA=\"\" />"
                          "<FIRMA_NOWA SKROT=\"LO1\" NAZWA1=\"Liceum &lt;Nr 1&gt;\" A_MIEJSCOWOSC=\"Radom\"/>"
                          "<KLIENT_NOWY ID_KATEGORIA=\"" +
                          branch_ + "\" PARINT1=\"0\" PARINT2=\"50\" SKROT=\"LO1\" /></TRANSAKCJA>");
        ASSERT_TRUE(unit.ok()) << unit.raw;
        unit_ = std::to_string(unit.id());
        // The same with PARINT2 at 0, a unit with no school type, for which the book is refused.
        Reply bare = Send("<TRANSAKCJA TYP=\"JEDNOSTKA\"><TYP_EDYCJI WARTOSC=\"0\" DATA=\"\" />"
                          "<FIRMA_NOWA SKROT=\"T\" NAZWA1=\"Technikum\"/><KLIENT_NOWY ID_KATEGORIA=\"" +
                          outside + "\" PARINT1=\"0\" PARINT2=\"0\" SKROT=\"T\" /></TRANSAKCJA>");
        ASSERT_TRUE(bare.ok()) << bare.raw;
        untyped_ = std::to_string(bare.id());
        // Numbered in the new database's book as the pupil window writes it.
        AddPupil("Kowalski", "Księga uczniów_12", group, "1", "01-09-2021");
        // The stored number is the book's name, an underscore and the number. Status 4 is the one
        // the page words as "Skreślony z listy".
        AddPupil("Nowak", "Księga uczniów_3", group, "4", "2022-09-01");
        // A bare number without a book; the admission in 2019 is what keeps this pupil out of the
        // span.
        AddPupil("Lis", "7", group, "1", "01-09-2019");
        AddPupil("Obcy", "1", outside, "1", "01-09-2021");
        // Candidates with a planned day, never admitted.
        AddPupil("Kandydat", "", group, "11", "01-09-2021");
        AddPupil("Rezygnacja", "", group, "13", "01-09-2021");
    }

    void AddPupil(const std::string& surname, const std::string& number, const std::string& group,
                  const std::string& status, const std::string& admitted)
    {
        Reply r = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"" + surname +
                       "\" IMIE=\"Jan\" IMIE_OJCA=\"Adam\" IMIE_MATKI=\"Ewa\"/><KLIENT_NOWY ID_KATEGORIA=\"" +
                       group + "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"" + status + "\" INDEKS3=\"" + number +
                       "\" DATA1=\"" + admitted + "\"/></TRANSAKCJA>");
        // Fatal in the helper alone: it returns from here and SetUp carries on, but the test body
        // is then not run.
        ASSERT_TRUE(r.ok()) << r.raw;
    }

    Reply Book(const std::string& unit, const std::string& branch, const std::string& from,
               const std::string& to)
    {
        return Send("<PELNE_DANE TYP_AKCJI=\"KSIEGA_UCZNIOW\" ID_KATEGORIA=\"" + branch +
                    "\" ID_JEDNOSTKA=\"" + unit + "\" DATA_STARTU=\"" + from + "\" DATA_KONCA=\"" + to +
                    "\" BEZ_ANALIZY_BLEDOW=\"0\"/>");
    }

    std::string branch_, group_, unit_, untyped_;
};

TEST_F(RegisterBookTest, PupilsOfTheBranchAdmittedWithinTheSpanByTheirNumber)
{
    Reply r = Book(unit_, branch_, "01-09-2020", "31-08-2023");
    ASSERT_TRUE(r.ok()) << r.raw;
    const std::string page = r.data().child_value();
    const std::size_t nowak = page.find("Nowak"), kowalski = page.find("Kowalski");
    // Both must be found before their places are compared: a missing name gives the largest
    // possible position, and the comparison below could pass on it.
    ASSERT_NE(nowak, std::string::npos) << page;
    ASSERT_NE(kowalski, std::string::npos) << page;
    // By value, 3 comes before 12; as text "12" would come first. Kowalski is also first by
    // alphabet and by entry, so neither of those orders can pass here.
    EXPECT_LT(nowak, kowalski) << "number 3 before number 12";
    // The number and its book apart, never the stored text.
    EXPECT_NE(page.find("<th>Nr</th><th>Księga</th>"), std::string::npos) << page;
    // "Księga uczniów_12" is split at the underscore into the two cells.
    EXPECT_NE(page.find("<tr><td>12</td><td>Księga uczniów</td><td>Kowalski</td>"), std::string::npos)
        << page;
    EXPECT_EQ(page.find("uczniów_"), std::string::npos) << page;
    EXPECT_EQ(page.find("Lis"), std::string::npos) << "admitted before the span";
    EXPECT_EQ(page.find("Obcy"), std::string::npos) << "another branch";
    EXPECT_EQ(page.find("Kandydat"), std::string::npos) << "never admitted";
    EXPECT_EQ(page.find("Rezygnacja"), std::string::npos) << "never admitted";
    EXPECT_NE(page.find("Liceum &lt;Nr 1&gt;"), std::string::npos) << "the unit's name escaped";
    EXPECT_NE(page.find("Skreślony z listy"), std::string::npos) << page;
    EXPECT_NE(page.find("Adam, Ewa"), std::string::npos) << page;

    // The unit's heading and the signature are marked for the printout.
    const std::size_t heading = page.find("<!--$"), table = page.find("<table");
    ASSERT_NE(heading, std::string::npos) << page;
    EXPECT_LT(heading, page.find("Radom")) << page;
    // The heading's closing mark must come before the table; a missing mark gives the largest
    // position and fails.
    EXPECT_LT(page.find("$-->"), table) << page;
    // Searched from the end, so this is the last opening mark. Lying after the table, it cannot be
    // the heading's.
    const std::size_t signature = page.rfind("<!--$");
    EXPECT_GT(signature, table);
    EXPECT_LT(signature, page.find("podpis dyrektora"));
    EXPECT_NE(page.find("$-->", signature), std::string::npos) << page;
}

// A pupil saved with only the fields the pupil window requires, and one with
// her mother's name alone: the book joins only the parts a pupil has.
TEST_F(RegisterBookTest, EmptyPartsLeaveNoSeparators)
{
    // Each row has a person's attributes and the cells they should give. A field with nothing in
    // it becomes a non-breaking space. The address grows from "Radom, Lipowa" to "26-600 Radom,
    // Lipowa 5/2" as parts are added, and a mother alone gives "Ewa" with no comma before it.
    const struct
    {
        const char* person;
        const char* row;
    } cases[] = {
        {"NAZWISKO=\"Pusty\" IMIE=\"Jan\" A_ULICA=\"Lipowa\" A_MIEJSCOWOSC=\"Radom\"",
         "<td>Pusty</td><td>Jan</td><td>&nbsp;</td><td>&nbsp;</td><td>Radom, Lipowa</td><td>&nbsp;</td>"},
        {"NAZWISKO=\"Matka\" IMIE=\"Jan\" IMIE_MATKI=\"Ewa\" A_KOD=\"26-600\" A_MIEJSCOWOSC=\"Radom\" "
         "A_ULICA=\"Lipowa\" A_NR_DOMU=\"5\" A_NR_LOKALU=\"2\" MIEJSCE_URODZENIA=\"Kielce\"",
         "<td>Matka</td><td>Jan</td><td>Kielce</td><td>&nbsp;</td><td>26-600 Radom, Lipowa "
         "5/2</td><td>Ewa</td>"},
    };
    // 9 and 10 are used, clear of the 3, 7 and 12 that SetUp gives out in this branch.
    int number = 9; // each her own number in the book
    for (const auto& c : cases)
    {
        Reply r = Send(std::string("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA ") + c.person +
                       "/><KLIENT_NOWY ID_KATEGORIA=\"" + group_ +
                       "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\" INDEKS3=\"" + std::to_string(number++) +
                       "\" DATA1=\"01-09-2021\"/></TRANSAKCJA>");
        ASSERT_TRUE(r.ok()) << r.raw;
    }
    Reply r = Book(unit_, branch_, "01-09-2020", "31-08-2023");
    ASSERT_TRUE(r.ok()) << r.raw;
    const std::string page = r.data().child_value();
    for (const auto& c : cases)
        EXPECT_NE(page.find(c.row), std::string::npos) << c.row << "\n" << page;
    // The unit has a town and no street: no comma after the town.
    EXPECT_NE(page.find("Radom</p>$-->"), std::string::npos) << page;
}

TEST_F(RegisterBookTest, UnitAndSpanAreChecked)
{
    // An empty branch stands for the unit's own, looked up in the loop, since the fixture does not
    // keep the second branch's id. A null message stands for the missing school type. Branch "1"
    // is the parent of the unit's branch and is still refused: the match must be exact.
    // "1-09-2020" fails for its one-digit day, "31-02-2023" because there is no such day.
    const struct
    {
        std::string unit, branch, from, to;
        const char* message;
    } cases[] = {
        {"0", branch_, "01-09-2020", "31-08-2023", "Jednostka nie została wybrana"},
        {unit_, "1", "01-09-2020", "31-08-2023",
         "Jednostka nie posiada przypisanej gałęzi drzewa kierunków i grup"},
        {untyped_, "", "01-09-2020", "31-08-2023", nullptr},
        {unit_, branch_, "01-09-2023", "31-08-2020",
         "Data końcowa musi być późniejsza lub taka sama jak data początkowa"},
        {unit_, branch_, "1-09-2020", "31-08-2023", "Niepoprawna data rozpoczęcia"},
        {unit_, branch_, "01-09-2020", "31-02-2023", "Niepoprawna data zakończenia"},
    };
    for (const auto& c : cases)
    {
        const std::string branch = c.branch.empty()
                                       ? Scalar("SELECT ID_KATEGORIA FROM KLIENT WHERE ID_KLIENT = " + c.unit)
                                       : c.branch;
        Reply r = Book(c.unit, branch, c.from, c.to);
        EXPECT_FALSE(r.ok()) << c.unit << " " << c.from;
        // The whole message is compared, so a request refused for some other reason than the row's
        // fails here.
        EXPECT_EQ(r.desc(), c.message ? c.message : "Jednostka nie posiada określonego typu szkoły");
    }
}

} // namespace
} // namespace szk::engine::test
