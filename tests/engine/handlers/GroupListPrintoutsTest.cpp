// Printed group lists of STUDENT_LISTA: who is on the list of a group at a
// day, the blocks by subgroups, the criteria, the register list's columns.
#include "HandlerFixture.h"

#include <algorithm>

namespace szk::engine::test
{
namespace
{

using Names = std::vector<std::string>;

// Sends list transactions and reads the printed page back out of the reply as rows of cells. SetUp
// builds one small school for the tests to share, and their expected lists rest on how its
// learners differ in kind, status, group and dates, so a learner added or changed there shifts the
// expected rows of several tests. List and Pupils compose the request, Page takes the HTML out of
// the reply, and Rows, Cells and Has search it.
class GroupListPrintoutsTest : public HandlerFixture
{
protected:
    // Kowalski has status 4 and belongs to Technikum itself, Kowalska is admitted only in 2027,
    // and Żak is of kind 10, so a filter by status, day or kind each has somebody to leave out. A
    // fatal failure in here keeps the test body from running.
    void SetUp() override
    {
        HandlerFixture::SetUp();
        // Szkoła > Technikum > 1A, 1B; Szkoła > Liceum, as the group tree
        // adds them; the learners saved by their record windows.
        technikum_ = AddGroup("1", "Technikum");
        // A subgroup is sent with the id returned for the group above it, so Technikum has to
        // exist first.
        g1A_ = AddGroup(technikum_, "1A");
        g1B_ = AddGroup(technikum_, "1B");
        liceum_ = AddGroup("1", "Liceum");
        ewa_ = AddPerson("UCZEN", "Łukasik", "Ewa",
                         "TYP=\"3\" STATUS=\"1\" ID_KATEGORIA=\"" + g1A_ +
                             "\" INDEKS3=\"123\" DATA1=\"2020-09-01\"",
                         "",
                         "PESEL=\"02270803628\" DATA_URODZENIA=\"2002-07-08\" MIEJSCE_URODZENIA=\"Tarnów\" "
                         "A_KOD=\"30-001\" A_MIEJSCOWOSC=\"Kraków\" A_ULICA=\"Długa\" A_NR_DOMU=\"1\" "
                         "A_NR_LOKALU=\"4\"")
                   .client;
        AddPerson("SLUCHACZ", "Kowalski", "Jan",
                  "TYP=\"6\" STATUS=\"4\" ID_KATEGORIA=\"" + technikum_ + "\" DATA1=\"2019-09-01\"", "",
                  "PESEL=\"01210112345\" DATA_URODZENIA=\"2001-01-01\" A_MIEJSCOWOSC=\"Tarnów\" "
                  "A_NR_DOMU=\"7\"");
        AddPerson("UCZEN", "Kowalska", "Anna",
                  "TYP=\"3\" STATUS=\"1\" ID_KATEGORIA=\"" + g1B_ + "\" DATA1=\"2027-01-10\"", "",
                  "PESEL=\"05311554321\" DATA_URODZENIA=\"2005-11-15\" A_MIEJSCOWOSC=\"Kraków\" "
                  "A_ULICA=\"Polna\" A_NR_DOMU=\"3\"");
        AddPerson("WYCHOWANEK", "Żak", "Piotr",
                  "TYP=\"10\" STATUS=\"1\" ID_KATEGORIA=\"" + liceum_ + "\" INDEKS3=\"W/5\"", "",
                  "PESEL=\"20241512341\" DATA_URODZENIA=\"2020-04-15\" A_MIEJSCOWOSC=\"Bochnia\"");
        const std::string nowak =
            AddPerson("UCZEN", "Nowak", "Adam", "TYP=\"3\" STATUS=\"1\" ID_KATEGORIA=\"" + liceum_ + "\"", "",
                      "PESEL=\"08010112345\" DATA_URODZENIA=\"2008-01-01\" A_MIEJSCOWOSC=\"Kraków\"")
                .client;
        // The surname is escaped for the XML of the request, so the record holds a plain quote,
        // ampersand and angle brackets. The tests expect the same entities in the page, which
        // means the printout escapes the name exactly once for HTML: a raw bracket would open a
        // tag, and a second pass would escape the ampersands again.
        AddPerson("STUDENT", "O&quot;Brien &amp; &lt;Syn&gt;", "Tom",
                  "TYP=\"4\" STATUS=\"1\" ID_KATEGORIA=\"" + g1A_ + "\"", "",
                  "PESEL=\"07010112345\" DATA_URODZENIA=\"2007-01-01\"");
        // Nowak is in 1A for the first term only: a membership no window
        // dates, sent as the administrator's insert into the table.
        ASSERT_NO_FATAL_FAILURE(JoinGroup(nowak, g1A_, "2026-09-01", "2026-12-31"));
    }

    // Empty dates leave the membership open, as the split list test uses it. The ASSERT inside
    // only returns from this helper, which is also why it must be void, so callers wrap the call
    // in ASSERT_NO_FATAL_FAILURE to stop as well.
    static void JoinGroup(const std::string& client, const std::string& group, const std::string& from = "",
                          const std::string& to = "")
    {
        Reply r = Send("<KLIENT_GRUPA_NOWY ID_KLIENT=\"" + client + "\" ID_KATEGORIA=\"" + group +
                       "\" DATA_OD=\"" + from + "\" DATA_DO=\"" + to + "\"/>");
        ASSERT_TRUE(r.ok()) << r.raw;
    }

    std::string technikum_, g1A_, g1B_, liceum_, ewa_;

    // Both arguments are pasted in as ready XML, so the caller does the escaping. A setting such
    // as RODZAJ_LISTY may go in either place: Pupils sends it as a child element, the register
    // lists as an attribute.
    static std::string List(const std::string& attributes, const std::string& children)
    {
        return "<TRANSAKCJA TYP=\"STUDENT_LISTA\" " + attributes + ">" + children + "</TRANSAKCJA>";
    }

    // Asks for kinds 3, 4 and 6 with status 1, so Żak (kind 10) and Kowalski (status 4) stay off
    // these lists whatever the day. Further criteria go into more, ahead of the fixed ones.
    static std::string Pupils(const std::string& day, int kind, const std::string& group,
                              const std::string& more = "")
    {
        return List("DATA_AKT=\"" + day + "\"",
                    more +
                        "<TYPY><TYP WARTOSC=\"3\"/><TYP WARTOSC=\"4\"/><TYP WARTOSC=\"6\"/></TYPY>"
                        "<STATUSY><STATUS WARTOSC=\"1\"/></STATUSY><ID_KATEGORIA WARTOSC=\"" +
                        group + "\"/><RODZAJ_LISTY WARTOSC=\"" + std::to_string(kind) + "\"/>");
    }

    // The reply's XML is already decoded at this point, so entities still found in the text belong
    // to the HTML page itself.
    static std::string Page(const Reply& r) { return r.data().child_value(); }

    // The cells of each table row of a page, the header rows left out.
    static std::vector<std::vector<std::string>> Rows(const std::string& page)
    {
        std::vector<std::vector<std::string>> rows;
        // Header rows open with a th cell, so searching for a row that starts directly with a td
        // passes over them.
        for (std::size_t at = page.find("<tr><td"); at != std::string::npos;
             at = page.find("<tr><td", at + 1))
        {
            const std::size_t end = page.find("</tr>", at);
            std::vector<std::string> cells;
            // A cell found past the end of this row belongs to the next one and stops the loop. So
            // does a search that finds nothing, because npos is not less than end.
            for (std::size_t c = page.find("<td", at); c < end; c = page.find("<td", c + 1))
            {
                // The cell's text starts after the closing bracket of its tag, so attributes on
                // the td do not get into the result.
                const std::size_t from = page.find('>', c) + 1;
                cells.push_back(page.substr(from, page.find("</td>", from) - from));
            }
            rows.push_back(cells);
        }
        return rows;
    }

    // Column col (0: the number) of every row.
    static Names Cells(const Reply& r, std::size_t col)
    {
        Names out;
        // A row too short for the column gives a question mark instead of being skipped, so the
        // result keeps one entry per row and the comparison fails visibly.
        for (const auto& row : Rows(Page(r)))
            out.push_back(col < row.size() ? row[col] : "?");
        return out;
    }

    static bool Has(const Reply& r, const std::string& text)
    {
        return Page(r).find(text) != std::string::npos;
    }
};

TEST_F(GroupListPrintoutsTest, TheListOfAGroupHoldsItsLearnersOnTheDay)
{
    struct Case
    {
        const char* day;
        std::string group;
        Names surnames;
    };
    // The day is accepted in both orders, day first and year first. 31-12-2026 is the last day of
    // Nowak's membership and still counts, while on 2027-02-01 he is gone from Technikum and
    // Kowalska, admitted on 2027-01-10, has come in. Group 0 takes the whole school. Łukasik
    // stands between Kowalska and Nowak, which is Polish alphabetical order; by UTF-8 bytes the Ł
    // would come after the O.
    const Case cases[] = {
        // Kowalska is admitted later; Nowak is in 1A through the first term.
        {"13-12-2026", technikum_, {"Łukasik", "Nowak", "O&quot;Brien &amp; &lt;Syn&gt;"}},
        {"2027-02-01", technikum_, {"Kowalska", "Łukasik", "O&quot;Brien &amp; &lt;Syn&gt;"}},
        {"31-12-2026", g1A_, {"Łukasik", "Nowak", "O&quot;Brien &amp; &lt;Syn&gt;"}},
        {"2027-02-01", liceum_, {"Nowak"}},
        {"2027-02-01", "0", {"Kowalska", "Łukasik", "Nowak", "O&quot;Brien &amp; &lt;Syn&gt;"}},
    };
    for (const Case& c : cases)
    {
        Reply r = Send(Pupils(c.day, 2, c.group));
        ASSERT_TRUE(r.ok()) << r.raw;
        EXPECT_EQ(Cells(r, 1), c.surnames) << c.day << " " << c.group;
        // The number column has to run 1., 2., 3. without gaps, whoever was filtered out.
        Names numbers;
        for (std::size_t i = 1; i <= c.surnames.size(); ++i)
            numbers.push_back(std::to_string(i) + ".");
        EXPECT_EQ(Cells(r, 0), numbers);
    }

    Reply r = Send(Pupils("13-12-2026", 2, technikum_));
    EXPECT_TRUE(Has(r, "<title>Lista uczniów</title>"));
    EXPECT_TRUE(Has(r, "Grupa: <b>Szkoła/Technikum</b>"));
    EXPECT_TRUE(Has(r, "Stan na dzień: <b>13-12-2026</b>"));
    // Learners of several subgroups: each one's group is named; the address in one cell.
    EXPECT_EQ(Rows(Page(r))[0], (Names{"1.", "Łukasik", "Ewa", "1A", "08-07-2002", "02270803628",
                                       "Długa 1/4, 30-001 Kraków", "123", "Aktywny"}));
    // Nowak is the second row and reads 1A although his record was saved in Liceum: the column
    // names the group that puts him on this list on that day.
    EXPECT_EQ(Cells(r, 3), (Names{"1A", "1A", "1A"}));
    // A group's own learners only: no group column.
    Reply own = Send(Pupils("2027-02-01", 2, liceum_));
    EXPECT_FALSE(Has(own, "<th>Grupa</th>"));
    // With group 0 there is no path to print, so the heading says all groups instead.
    EXPECT_TRUE(Has(Send(Pupils("2027-02-01", 2, "0")), "Grupa: <b>wszystkie grupy</b>"));
}

TEST_F(GroupListPrintoutsTest, SplitListHasOneBlockPerSubgroup)
{
    // No status is sent here, so Kowalski with status 4 is listed too. He is the one learner
    // placed directly in Technikum, which gives that block its row.
    Reply r = Send(List("DATA_AKT=\"01-02-2027\"",
                        "<TYPY><TYP WARTOSC=\"3\"/><TYP WARTOSC=\"4\"/><TYP WARTOSC=\"6\"/></TYPY>"
                        "<ID_KATEGORIA WARTOSC=\"" +
                            technikum_ + "\"/><RODZAJ_LISTY WARTOSC=\"5\"/>"));
    ASSERT_TRUE(r.ok()) << r.raw;
    const std::string page = Page(r);
    // The group itself first, then its subgroups by name; numbers start again in each.
    const std::size_t own = page.find("<h2>Technikum</h2>"), a = page.find("<h2>1A</h2>"),
                      b = page.find("<h2>1B</h2>");
    // These checks must come before the order is compared: npos is the largest value, so a missing
    // 1B heading would otherwise pass as standing after 1A.
    ASSERT_NE(own, std::string::npos);
    ASSERT_NE(a, std::string::npos);
    ASSERT_NE(b, std::string::npos);
    EXPECT_LT(own, a);
    EXPECT_LT(a, b);
    // Read by blocks: Kowalski in Technikum, Łukasik and the STUDENT in 1A, Kowalska in 1B. That
    // gives the numbers 1., then 1. and 2., then 1. again, and four persons in total.
    EXPECT_EQ(Cells(r, 1), (Names{"Kowalski", "Łukasik", "O&quot;Brien &amp; &lt;Syn&gt;", "Kowalska"}));
    EXPECT_EQ(Cells(r, 0), (Names{"1.", "1.", "2.", "1."}));
    EXPECT_FALSE(Has(r, "<th>Grupa</th>"));
    EXPECT_TRUE(Has(r, "Razem osób: 4"));

    // A learner in two subgroups at once is listed in both blocks, counted once.
    ASSERT_NO_FATAL_FAILURE(JoinGroup(ewa_, g1B_));
    Reply both =
        Send(List("DATA_AKT=\"01-02-2027\"", "<STATUS WARTOSC=\"1\"/><ID_KATEGORIA WARTOSC=\"" + technikum_ +
                                                 "\"/>"
                                                 "<RODZAJ_LISTY WARTOSC=\"5\"/>"));
    // Status 1 drops Kowalski, leaving two rows in 1A and two in 1B. Łukasik is in both, so four
    // rows make three persons. The status is sent here without the STATUSY wrapper, which works as
    // well.
    EXPECT_EQ(Cells(both, 1), (Names{"Łukasik", "O&quot;Brien &amp; &lt;Syn&gt;", "Kowalska", "Łukasik"}));
    EXPECT_TRUE(Has(both, "Razem osób: 3"));
    // The combined list shows that learner once, in the current group.
    Reply once =
        Send(List("DATA_AKT=\"01-02-2027\"", "<STATUS WARTOSC=\"1\"/><ID_KATEGORIA WARTOSC=\"" + technikum_ +
                                                 "\"/>"
                                                 "<RODZAJ_LISTY WARTOSC=\"2\"/>"));
    EXPECT_EQ(Cells(once, 1), (Names{"Kowalska", "Łukasik", "O&quot;Brien &amp; &lt;Syn&gt;"}));
    // Łukasik still reads 1A, the group her record was saved in; the added membership in 1B does
    // not replace it.
    EXPECT_EQ(Cells(once, 3), (Names{"1B", "1A", "1A"}));
}

TEST_F(GroupListPrintoutsTest, CriteriaStatusesAndKindsNarrowTheList)
{
    // Criteria sent with an empty value, as from a form left blank, must not narrow the list: the
    // second case below adds only the kinds to them and still gets Kowalska, Kowalski and Łukasik.
    const std::string empty = "<NAZWISKO WARTOSC=\"\"/><PESEL WARTOSC=\"\"/><INDEKS1 WARTOSC=\"\"/>"
                              "<INDEKS3 WARTOSC=\"\"/><DATA1 WARTOSC=\"\"/><DATA_URODZENIA WARTOSC=\"\"/>"
                              "<A_ULICA WARTOSC=\"\"/><A_MIEJSCOWOSC WARTOSC=\"\"/>"
                              "<NAZWISKO_PANIENSKIE WARTOSC=\"\"/>";
    const std::string kinds = "<TYPY><TYP WARTOSC=\"3\"/><TYP WARTOSC=\"4\"/><TYP WARTOSC=\"6\"/></TYPY>";
    struct Case
    {
        std::string children;
        Names surnames;
    };
    // Several statuses mean any of them: 4 and 6 find Kowalski, who has 4. Text criteria match
    // part of a value whatever the case, so KOW finds Kowalska and Kowalski, and pol finds the
    // street Polna. Dates match in either order, 01-09-2019 finding the stored 2019-09-01. The
    // partial 08-07 would fit Łukasik's birthday, yet she is not singled out.
    const Case cases[] = {
        {empty + kinds + "<STATUSY><STATUS WARTOSC=\"1\"/></STATUSY>", {"Kowalska", "Łukasik"}},
        {empty + kinds, {"Kowalska", "Kowalski", "Łukasik"}},
        {empty + kinds + "<STATUSY><STATUS WARTOSC=\"4\"/><STATUS WARTOSC=\"6\"/></STATUSY>", {"Kowalski"}},
        {"<NAZWISKO WARTOSC=\"KOW\"/>" + kinds, {"Kowalska", "Kowalski"}},
        {"<NAZWISKO WARTOSC=\"ŁUK\"/>" + kinds, {"Łukasik"}},
        {"<PESEL WARTOSC=\"0531\"/>" + kinds, {"Kowalska"}},
        {"<INDEKS3 WARTOSC=\"12\"/>" + kinds, {"Łukasik"}},
        {"<DATA1 WARTOSC=\"01-09-2019\"/>" + kinds, {"Kowalski"}},
        {"<DATA_URODZENIA WARTOSC=\"2002-07-08\"/>" + kinds, {"Łukasik"}},
        {"<A_ULICA WARTOSC=\"pol\"/>" + kinds, {"Kowalska"}},
        {"<A_MIEJSCOWOSC WARTOSC=\"tar\"/>" + kinds, {"Kowalski"}},
        // A date typed only in part narrows nothing.
        {"<DATA_URODZENIA WARTOSC=\"08-07\"/>" + kinds, {"Kowalska", "Kowalski", "Łukasik"}},
        {"<TYPY><TYP WARTOSC=\"6\"/></TYPY>", {"Kowalski"}},
    };
    for (const Case& c : cases)
    {
        Reply r = Send(List("DATA_AKT=\"01-02-2027\"", c.children + "<ID_KATEGORIA WARTOSC=\"" + technikum_ +
                                                           "\"/>" + "<RODZAJ_LISTY WARTOSC=\"2\"/>"));
        ASSERT_TRUE(r.ok()) << r.raw;
        Names got = Cells(r, 1);
        // The STUDENT is struck from each result before comparing, so the table says nothing about
        // whether a criterion keeps or drops him. To check that, he needs a case of his own.
        got.erase(std::remove(got.begin(), got.end(), "O&quot;Brien &amp; &lt;Syn&gt;"), got.end());
        EXPECT_EQ(got, c.surnames) << c.children;
    }
}

TEST_F(GroupListPrintoutsTest, RegisterAndWardLists)
{
    // Here the list settings come as attributes. Kinds 3 and 6 leave out the STUDENT, who is of
    // kind 4, so 1A gives a single row. The register puts surname and first name in one cell and
    // ends with the day from DATA1, in column 7.
    Reply reg = Send(List("DATA_AKT=\"01-02-2027\" REJESTROWA=\"1\" GEN_ETAPAMI=\"1\" RODZAJ_LISTY=\"2\"",
                          "<TYPY><TYP WARTOSC=\"3\"/><TYP WARTOSC=\"6\"/></TYPY><STATUS WARTOSC=\"1\"/>"
                          "<ID_KATEGORIA WARTOSC=\"" +
                              g1A_ + "\"/>"));
    ASSERT_TRUE(reg.ok()) << reg.raw;
    EXPECT_TRUE(Has(reg, "<title>Lista rejestrowa</title>"));
    EXPECT_TRUE(Has(reg, "<th>Nazwisko i imię</th><th>Data urodzenia</th><th>Miejsce urodzenia</th>"));
    EXPECT_EQ(Rows(Page(reg)),
              (std::vector<Names>{{"1.", "Łukasik Ewa", "08-07-2002", "Tarnów", "02270803628",
                                   "Długa 1/4, 30-001 Kraków", "123", "01-09-2020"}}));

    // The operator who writes the year first reads the days that way.
    ASSERT_TRUE(Send("<OPCJE TYP_AKCJI=\"ZAPIS\"><USTAWIENIA FormatDat=\"2\"/></OPCJE>").ok());
    Reply iso = Send(List("DATA_AKT=\"2027-02-01\" REJESTROWA=\"1\" GEN_ETAPAMI=\"0\" RODZAJ_LISTY=\"5\"",
                          "<TYPY><TYP WARTOSC=\"3\"/></TYPY><STATUS WARTOSC=\"1\"/><ID_KATEGORIA WARTOSC=\"" +
                              technikum_ + "\"/>"));
    ASSERT_TRUE(iso.ok()) << iso.raw;
    EXPECT_TRUE(Has(iso, "Stan na dzień: <b>2027-02-01</b>"));
    EXPECT_TRUE(Has(iso, "<h2>1A</h2>"));
    // Two blocks with one learner each: Łukasik in 1A, then Kowalska in 1B, their admission days
    // now with the year first.
    EXPECT_EQ(Cells(iso, 7), (Names{"2020-09-01", "2027-01-10"}));

    Reply wards = Send(List("DATA_AKT=\"01-02-2027\"", "<TYPY><TYP WARTOSC=\"10\"/></TYPY><STATUSY><STATUS "
                                                       "WARTOSC=\"1\"/></STATUSY><ID_KATEGORIA WARTOSC=\"" +
                                                           liceum_ +
                                                           "\"/>"
                                                           "<RODZAJ_LISTY WARTOSC=\"2\"/>"));
    EXPECT_TRUE(Has(wards, "<title>Lista wychowanków</title>"));
    EXPECT_TRUE(Has(wards, "<th>Nr w księdze wychowanków</th>"));
    // Nowak is in Liceum as well but is of kind 3, so he is not among the wards.
    EXPECT_EQ(Cells(wards, 1), Names{"Żak"});
    // Without the group column the address is in column 5, not 6 as in the pupils' list of
    // Technikum. An address of a town alone prints just the town, with no stray commas.
    EXPECT_EQ(Cells(wards, 5), Names{"Bochnia"});
    EXPECT_EQ(Cells(wards, 6), Names{"W/5"});
}

TEST_F(GroupListPrintoutsTest, FormsEmptyListsAndBadDays)
{
    // The printed list kinds without a day are lists of today.
    for (const char* kind : {"2", "5", "6"})
    {
        Reply r =
            Send(List("", std::string("<STATUS WARTOSC=\"1\"/><ID_KATEGORIA WARTOSC=\"" + liceum_ + "\"/>") +
                              "<RODZAJ_LISTY WARTOSC=\"" + kind + "\"/>"));
        ASSERT_TRUE(r.ok()) << r.raw;
        EXPECT_TRUE(Has(r, "Stan na dzień:")) << kind;
    }
    // The search forms stay searches.
    Reply search = Send(List("RODZAJ_LISTY=\"7\"", "<ID_KATEGORIA WARTOSC=\"" + liceum_ + "\"/>"));
    EXPECT_TRUE(Has(search, "Znaleziono osób:"));

    Reply none = Send(Pupils("01-02-2027", 2, technikum_, "<NAZWISKO WARTOSC=\"XYZ\"/>"));
    ASSERT_TRUE(none.ok()) << none.raw;
    // Nobody matching is a valid answer, not an error: the page comes with a sentence in place of
    // the table, so not even the header row is printed.
    EXPECT_TRUE(Has(none, "<p>Lista jest pusta.</p>"));
    EXPECT_FALSE(Has(none, "<table"));

    // A day that does not exist, a word and a thirteenth month are refused outright. This differs
    // from a birth date criterion, where an unfinished date is ignored: a list without a clear day
    // could not say whom it holds.
    for (const char* day : {"31-02-2026", "jutro", "2026-13-01"})
    {
        Reply bad = Send(Pupils(day, 2, technikum_));
        EXPECT_FALSE(bad.ok()) << day;
        EXPECT_EQ(bad.desc(), "Niepoprawna data aktualności listy");
    }
}

} // namespace
TEST_F(GroupListPrintoutsTest, ResidentListOfAPlace)
{
    // A room of the boarding house and its resident, as their windows save them.
    Reply room = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"3\" NAZWA=\"Pokój 5\" PRZESTRZEN=\"ZAKWATER\"/>");
    ASSERT_TRUE(room.ok()) << room.raw;
    const std::string place = std::to_string(room.id());
    const std::string olga = AddPerson("MIESZKANIEC", "Zięba", "Olga",
                                       "STATUS=\"1\" ID_KATEGORIA=\"" + place + "\" INDEKS3=\"R/1\"")
                                 .client;
    // RODZAJ_LISTY is sent twice here, as an attribute and as a child, with the same value. Zięba
    // was saved without a TYP and is still found under kind 16, so the MIESZKANIEC transaction
    // sets the kind itself.
    const std::string page =
        Page(Send("<TRANSAKCJA TYP=\"MIESZKANIEC_LISTA\" GEN_ETAPAMI=\"0\" RODZAJ_LISTY=\"2\"><ID_KATEGORIA "
                  "WARTOSC=\"" +
                  place +
                  "\"/><TYPY><TYP WARTOSC=\"16\"/></TYPY><STATUS WARTOSC=\"1\"/><RODZAJ_LISTY "
                  "WARTOSC=\"2\"/></TRANSAKCJA>"));
    EXPECT_NE(page.find("Lista mieszkańców"), std::string::npos) << page;
    EXPECT_NE(page.find("Miejsce zakwaterowania"), std::string::npos);
    EXPECT_NE(page.find("Zięba"), std::string::npos);
    // She does have an INDEKS3, but the resident list has no register number column to show it.
    EXPECT_EQ(page.find("Nr w księdze"), std::string::npos);
    // The resident search itself still answers its result page.
    const std::string search =
        Page(Send("<TRANSAKCJA TYP=\"MIESZKANIEC_LISTA\" RODZAJ_LISTY=\"1\"><ID_KATEGORIA "
                  "WARTOSC=\"" +
                  place + "\"/><TYPY><TYP WARTOSC=\"16\"/></TYPY></TRANSAKCJA>"));
    // The same transaction with list kind 1 gives a page of results that links to the person's
    // details by client id, where the printed list has plain rows.
    EXPECT_NE(search.find("DANE_MIESZKANIEC?ID_KLIENT=" + olga), std::string::npos) << search;
}

} // namespace szk::engine::test
