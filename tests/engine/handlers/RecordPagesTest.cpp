// Record pages and panels of clients, operators and categories, the school
// unit of a category, and the history of operations.
#include "HandlerFixture.h"

#include <algorithm>
#include <regex>
#include <sstream>

namespace szk::engine::test
{
namespace
{

// Checks the HTML pages, panels and lists the engine returns for clients, operators, categories
// and history entries. SetUp builds a small school through the same commands the windows send and
// keeps the ids of its records in the fixture's fields, which the tests paste into requests and
// expected links. A test typically sends a command, takes the page out of the reply with Page and
// looks for fragments with Has. Some names contain markup characters on purpose, so that escaping
// is exercised along the way. Where the engine cannot produce a state itself, such as history of
// past days or a loop of parents, rows are written straight into the database.
class RecordPagesTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        // Szkoła > Technikum > 1A, 2A <&>; Szkoła > Liceum; Internat(3) >
        // Pokój 5, as the trees add them. Units: ZSE of Technikum, the
        // deleted STARA of Liceum, the boarding house's INT. A pupil, a ward,
        // a resident, a teacher of 1A serving 2A and a struck-off pupil,
        // saved by their record windows.
        const auto element = [](const std::string& parent, const std::string& name, const std::string& space,
                                const std::string& places)
        {
            // The values are joined in as they are, so a name with special characters is passed
            // already escaped, as 2A is below.
            Reply r = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"" + parent + "\" NAZWA=\"" + name +
                           "\" PRZESTRZEN=\"" + space + "\" ILOSC=\"" + places + "\"/>");
            EXPECT_TRUE(r.ok()) << r.raw;
            return std::to_string(r.id());
        };
        // Parents come before children, since each call needs the id returned for the element
        // above. Ids 1 and 3 are the roots that later show up in paths as Szkoła and Internat.
        technikum_ = element("1", "Technikum", "GRUPA", "0");
        // The 30 places reappear as the pupil limit on this group's page.
        g1A_ = element(technikum_, "1A", "GRUPA", "30");
        g2A_ = element(technikum_, "2A &lt;&amp;&gt;", "GRUPA", "0");
        liceum_ = element("1", "Liceum", "GRUPA", "0");
        // Three places and the one resident added below leave the two free places the
        // accommodation page must show.
        room_ = element("3", "Pokój 5", "ZAKWATER", "3");
        technikumType_ = SchoolType("Technikum");
        // The unit hangs on Technikum and not on 1A or 2A, so finding it from those groups
        // requires going up the tree.
        zse_ = AddUnit("JEDNOSTKA", technikum_, technikumType_, "ZSE", "Zespół Szkół");
        old_ = AddUnit("JEDNOSTKA", liceum_, SchoolType("Liceum ogólnokształcące"), "STARA", "Dawna szkoła");
        // Deleting the unit leaves Liceum with a deleted one only. The unit list still returns it
        // when no status is asked for.
        ASSERT_TRUE(Send("<KLIENT_USUN ID_KLIENT=\"" + old_ + "\"/>").ok());
        house_ = AddUnit("MIEJSCE_ZAKW", "3", "0", "INT", "Internat");

        // The values are chosen for how the page changes them: dates are sent year first and shown
        // day first, and LO_123 is shown as a symbol and a number. The PESEL agrees with the birth
        // date: 02 27 08 means 2002, month 27 less 20, which is July, day 8.
        const Added jan =
            AddPerson("UCZEN", "Nowak&lt;&amp;&gt;", "Jan",
                      "TYP=\"3\" STATUS=\"1\" ID_KATEGORIA=\"" + g1A_ +
                          "\" INDEKS1=\"A/17\" INDEKS3=\"LO_123\" DATA1=\"2020-09-01\"",
                      "",
                      "PESEL=\"02270803628\" DATA_URODZENIA=\"2002-07-08\" "
                      "MIEJSCE_URODZENIA=\"Tarnów\" A_KOD=\"30-001\" A_MIEJSCOWOSC=\"Kraków\" "
                      "A_ULICA=\"Długa\" A_NR_DOMU=\"1\" A_NR_LOKALU=\"2\" EMAIL=\"jan@example.pl\" "
                      "TELEFON=\"600100200\"");
        jan_ = jan.client;
        // A ward in the same group as the pupil, so 1A has two active learners whose page links
        // differ by kind.
        piotr_ =
            AddPerson("WYCHOWANEK", "Żak", "Piotr", "TYP=\"10\" STATUS=\"1\" ID_KATEGORIA=\"" + g1A_ + "\"")
                .client;
        olga_ =
            AddPerson("MIESZKANIEC", "Zięba", "Olga", "STATUS=\"1\" ID_KATEGORIA=\"" + room_ + "\"").client;
        // The teacher belongs to 1A as well, which lets the group page prove that it leaves
        // teachers out of its learners.
        marek_ = AddPerson("NAUCZYCIEL", "Kowal", "Marek", "STATUS=\"1\" ID_KATEGORIA=\"" + g1A_ + "\"",
                           "<NAUCZYCIEL_NOWY ID_KLIENT=\"0\" SPECJALNOSC=\"Matematyka\"/>")
                     .client;
        // The teacher serves 2A: a membership no window writes, sent as the
        // administrator's insert into the table.
        Reply serves = Send("<KLIENT_GRUPA_NOWY ID_KLIENT=\"" + marek_ + "\" ID_KATEGORIA=\"" + g2A_ +
                            "\" DATA_DO=\"\"/>");
        ASSERT_TRUE(serves.ok()) << serves.raw;
        // Status 4 is what the pages call Skreślony z listy; this pupil stays in 1A but must not
        // be listed or counted there.
        ewa_ = AddPerson("UCZEN", "Wójcik", "Ewa", "TYP=\"3\" STATUS=\"4\" ID_KATEGORIA=\"" + g1A_ + "\"")
                   .client;
    }

    // The school type of that name on the shipped list.
    std::string SchoolType(const std::string& name)
    {
        // The name is put into the SQL text as it is, so it must not contain an apostrophe.
        return Scalar("SELECT ID_PARAMETR FROM PARAMETR WHERE GRUPA = 'SZKOLA_TYP' AND WARTOSC_TEKST = '" +
                      name + "'");
    }

    // A unit saved by its window (JEDNOSTKA: a school's, MIEJSCE_ZAKW: an
    // accommodation place's) linked to the category; its client's id.
    static std::string AddUnit(const std::string& window, const std::string& category,
                               const std::string& type, const std::string& shortName, const std::string& name)
    {
        // One transaction creates the firm and the client that ties it to the category. PARINT2
        // carries the id of the school type, or 0 for a place of accommodation, and the id in the
        // reply is used from then on as the client's.
        Reply r = Send(
            "<TRANSAKCJA TYP=\"" + window + "\"><TYP_EDYCJI WARTOSC=\"0\" DATA=\"\" /><FIRMA_NOWA SKROT=\"" +
            shortName + "\" NAZWA1=\"" + name + "\"/><KLIENT_NOWY ID_KATEGORIA=\"" + category +
            "\" PARINT1=\"0\" PARINT2=\"" + type + "\" SKROT=\"" + shortName + "\"/></TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    }

    // Ids are kept as text because they are only ever joined into commands, SQL and expected
    // links.
    std::string technikum_, g1A_, g2A_, liceum_, room_, technikumType_, zse_, old_, house_;
    std::string jan_, piotr_, olga_, marek_, ewa_;

    // The page is the text content of the data node, so the reply's own XML escaping is already
    // undone. An entity still visible in the result belongs to the HTML itself.
    static std::string Page(const Reply& r) { return r.data().child_value(); }
    // A plain substring search, so short values are looked for together with their surroundings:
    // ">123<" cannot match 1234, and an id followed by a quote cannot match a longer id.
    static bool Has(const std::string& page, const std::string& text)
    {
        return page.find(text) != std::string::npos;
    }
};

TEST_F(RecordPagesTest, UnitOfCategoryFoundThroughItsParents)
{
    // Two groups each other's parents: a loop no move makes (a move into
    // an element's own subtree is refused), written straight.
    const std::string loop = AddGroup("1", "Pętla"), loop2 = AddGroup(loop, "Pętla 2");
    // The second group already has the first as its parent; this makes the first a child of the
    // second. It can only be written once both ids exist. A climb to the root that did not watch
    // for repeats would never end here.
    Sql("UPDATE KATEGORIA SET WYZEJ = " + loop2 + " WHERE ID_KATEGORIA = " + loop);
    struct Case
    {
        // The expected reply: the unit's client id, its PARINT2 and its short name.
        std::string category, id, param, name;
    };
    const Case cases[] = {
        {technikum_, zse_, technikumType_, "ZSE"}, // linked to the unit itself
        {g1A_, zse_, technikumType_, "ZSE"},       // through its parent
        {g2A_, zse_, technikumType_, "ZSE"},
        {liceum_, "0", "0", ""},     // only a deleted unit there
        {"1", "0", "0", ""},         // above every unit
        {room_, house_, "0", "INT"}, // the accommodation tree's unit
        {"999999", "0", "0", ""},    // no such category
        {loop, "0", "0", ""},        // a loop of parents ends
        {"0", "0", "0", ""},
    };
    for (const Case& c : cases)
    {
        Reply r = Send("<JEDNOSTKA_DANE ID_KATEGORIA=\"" + c.category + "\"/>");
        // Finding no unit is not an error. Even an unknown category must answer OK, with zeros and
        // an empty name.
        ASSERT_TRUE(r.ok()) << r.raw;
        EXPECT_EQ(r.field("ID"), c.id) << c.category;
        EXPECT_EQ(r.field("PARINT2"), c.param) << c.category;
        EXPECT_EQ(r.field("SKROT"), c.name) << c.category;
    }
    // Along with the type's id in PARINT2, the reply gives its name, here for a unit found one
    // level up.
    EXPECT_EQ(Send("<JEDNOSTKA_DANE ID_KATEGORIA=\"" + g1A_ + "\"/>").field("TYP_SZKOLY"), "Technikum");
}

TEST_F(RecordPagesTest, UnitListsWithBranchPathAndSchoolType)
{
    // The boarding house's unit is absent because it is of another type; it is listed with type 15
    // below.
    Reply r = Send("<JEDNOSTKA_LISTA STATUS=\"1\" TYP=\"7\"/>");
    ASSERT_TRUE(r.ok()) << r.raw;
    EXPECT_EQ(Column(r, "ID_KLIENT"), std::vector<std::string>{zse_});
    // The path names the category the unit is linked to and does not include the unit itself.
    EXPECT_EQ(Column(r, "GRUPA_SCIEZKA"), std::vector<std::string>{"Szkoła/Technikum"});
    EXPECT_EQ(Column(r, "TYP_SZKOLY"), std::vector<std::string>{"Technikum"});
    // Without a status the deleted unit is listed too, and first, although it was added after the
    // other.
    EXPECT_EQ(Column(Send("<JEDNOSTKA_LISTA TYP=\"7\"/>"), "ID_KLIENT"),
              (std::vector<std::string>{old_, zse_}));
    EXPECT_EQ(Column(Send("<JEDNOSTKA_ZAKW_LISTA STATUS=\"1\" TYP=\"15\"/>"), "NAZWA1"),
              std::vector<std::string>{"Internat"});
}

TEST_F(RecordPagesTest, PupilPageShowsTheRecordEscaped)
{
    Reply r = Send("<KLIENT_HDANE ID_KLIENT=\"" + jan_ + "\"/>");
    ASSERT_TRUE(r.ok()) << r.raw;
    std::string page = Page(r);
    for (const std::string& text : std::vector<std::string>{
             "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01", "charset=windows-1250",
             "<h2>Nowak&lt;&amp;&gt; Jan</h2>", ">Uczeń<", ">Aktywny<", "02270803628", "08-07-2002", "Tarnów",
             "Długa 1/2, 30-001 Kraków", "jan@example.pl", "600100200",
             "<a href=\"GRUPA_PRZEGLAD?ID=" + g1A_ + "\">Szkoła/Technikum/1A</a>", "A/17", "01-09-2020"})
        EXPECT_TRUE(Has(page, text)) << text;
    // The escaped name found above does not rule out a raw copy elsewhere on the page, hence this
    // separate check.
    EXPECT_FALSE(Has(page, "Nowak<&>"));
    // The book's symbol and the number in it, each in its own row.
    EXPECT_TRUE(Has(page, ">LO<")) << page;
    EXPECT_TRUE(Has(page, ">123<")) << page;
    // The index as stored must not appear next to its two parts.
    EXPECT_FALSE(Has(page, "LO_123")) << page;

    // The operator's date format.
    // Year first, as the operator's options dialog saves it.
    ASSERT_TRUE(
        Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><USTAWIENIA FormatDat=\"2\"/></OPCJE>").ok());
    // The same birth date that was 08-07-2002 above, with no change to the pupil.
    EXPECT_TRUE(Has(Page(Send("<KLIENT_HDANE ID_KLIENT=\"" + jan_ + "\"/>")), "2002-07-08"));
}

// One command serves pupils, wards, residents, teachers and school units, so a row pairs a client
// with texts particular to its kind. The teacher's row expects 2A, the group he serves, whose path
// comes from the separate membership and not from his own group 1A.
TEST_F(RecordPagesTest, ClientPagesNameKindGroupAndStatus)
{
    struct Case
    {
        std::string id;
        std::vector<const char*> texts;
    };
    const Case cases[] = {
        {piotr_, {">Wychowanek<", "Szkoła/Technikum/1A"}},
        {olga_, {">Mieszkaniec<", "Miejsce zakwaterowania", "Internat/Pokój 5"}},
        {marek_, {">Nauczyciel<", "Matematyka", "Szkoła/Technikum/2A &lt;&amp;&gt;"}},
        {ewa_, {">Skreślony z listy<"}},
        {zse_, {"Zespół Szkół", "Jednostka", "ZSE", "Szkoła/Technikum"}},
    };
    for (const Case& c : cases)
    {
        Reply r = Send("<KLIENT_HDANE ID_KLIENT=\"" + c.id + "\"/>");
        ASSERT_TRUE(r.ok()) << r.raw;
        for (const char* text : c.texts)
            EXPECT_TRUE(Has(Page(r), text)) << c.id << ": " << text;
    }
    // The page and the panel must both refuse an unknown client.
    for (const char* command : {"KLIENT_HDANE", "KLIENT_HDANE_P"})
    {
        Reply r = Send(std::string("<") + command + " ID_KLIENT=\"999\"/>");
        EXPECT_EQ(r.status(), "ERR");
        // A result of 0 from rfind with start 0 means that the message begins with these words;
        // what follows is left open.
        EXPECT_EQ(r.desc().rfind("Nie znaleziono", 0), 0u) << r.desc();
    }
}

TEST_F(RecordPagesTest, ClientPanelIsNameInBoldAndOneLine)
{
    Reply r = Send("<KLIENT_HDANE_P ID_KLIENT=\"" + jan_ + "\"/>");
    ASSERT_TRUE(r.ok()) << r.raw;
    std::string page = Page(r);
    EXPECT_TRUE(Has(page, "<b>Nowak&lt;&amp;&gt; Jan</b><br>"));
    // Kind, group path and status share one line here, while the full page gives them as separate
    // cells.
    EXPECT_TRUE(Has(page, "Uczeń, Grupa: Szkoła/Technikum/1A, Status: Aktywny"));
    EXPECT_FALSE(Has(page, "<h1>"));
    EXPECT_TRUE(Has(page, "charset=windows-1250"));
}

TEST_F(RecordPagesTest, OperatorPagesNeverShowThePassword)
{
    // The operator serves two groups, given as ids joined by a comma; the page must turn them into
    // paths.
    long long id = AddOperator("anna", "sekret", 0,
                               "E_MAIL=\"anna@example.pl\" OBSLUGA_GRUP=\"" + g1A_ + "," + g2A_ + "\"");
    // Only the surname is sent, so the Jan expected on the pages is the given name the operator
    // already had.
    ASSERT_TRUE(SendEdit("<OPERATOR_EDYTUJ ID_OPERATOR=\"" + std::to_string(id) +
                         "\" NAZWISKO=\"Kowalska &lt;&amp;&gt;\"/>")
                    .ok());
    std::string stored = Scalar("SELECT HASLO FROM OPERATOR WHERE ID_OPERATOR = " + std::to_string(id));
    // An empty string is found in any text, so without this guard the checks below would fail for
    // a misleading reason.
    ASSERT_FALSE(stored.empty());

    Reply page = Send("<OPERATOR_HDANE ID_OPERATOR=\"" + std::to_string(id) + "\"/>");
    ASSERT_TRUE(page.ok()) << page.raw;
    Reply panel = Send("<OPERATOR_HDANE_P ID_OPERATOR=\"" + std::to_string(id) + "\"/>");
    ASSERT_TRUE(panel.ok()) << panel.raw;
    for (const Reply* r : {&page, &panel})
    {
        // The whole reply is searched, not just the page, so a password placed in some other field
        // would be noticed as well.
        EXPECT_FALSE(Has(r->raw, stored));
        // The MD5 of the password is looked for separately, so the check does not depend on the
        // form in which the password is stored.
        EXPECT_FALSE(Has(r->raw, Md5("sekret")));
        EXPECT_FALSE(Has(Page(*r), "Kowalska <&>"));
        EXPECT_TRUE(Has(Page(*r), "Jan Kowalska &lt;&amp;&gt;"));
    }
    for (const char* text : {"anna", "anna@example.pl", ">Operator<", ">Aktywny<", "Szkoła/Technikum/1A<br>"})
        EXPECT_TRUE(Has(Page(page), text)) << text;
    EXPECT_TRUE(Has(Page(panel), "<b>Jan Kowalska &lt;&amp;&gt;</b><br>"));

    EXPECT_EQ(Send("<OPERATOR_HDANE ID_OPERATOR=\"999\"/>").status(), "ERR");
    EXPECT_EQ(Send("<OPERATOR_HDANE_P ID_OPERATOR=\"999\"/>").status(), "ERR");
}

// The last log-in reads in the operator's date format, its time kept.
TEST_F(RecordPagesTest, OperatorPageShowsTheLastLogInInTheOperatorsDateFormat)
{
    // Both patterns tie the date to its label, so a date elsewhere on the page cannot satisfy them
    // from in front of it.
    const std::regex dayFirst(R"(Ostatnie logowanie.*>\d{2}-\d{2}-\d{4} \d{2}:\d{2}:\d{2}<)");
    const std::regex yearFirst(R"(Ostatnie logowanie.*>\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}<)");
    for (const char* format : {"1", "2"})
    {
        // The setting is saved for operator 1, whose own page is then read, so the format and the
        // log-in shown belong to the same account.
        ASSERT_TRUE(
            Send(std::string("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><USTAWIENIA FormatDat=\"") +
                 format + "\"/></OPCJE>")
                .ok());
        Reply page = Send("<OPERATOR_HDANE ID_OPERATOR=\"1\"/>");
        ASSERT_TRUE(page.ok()) << page.raw;
        std::string text = Page(page);
        // The dot in these patterns does not match a line break, so breaks are turned into spaces
        // to let the label and the value stand on different lines.
        std::replace(text.begin(), text.end(), '\n', ' ');
        std::replace(text.begin(), text.end(), '\r', ' ');
        // format is a character pointer; comparing it with a std::string compares the text and not
        // the addresses.
        EXPECT_TRUE(std::regex_search(text, format == std::string("1") ? dayFirst : yearFirst)) << text;
    }
}

// Group 1A holds four people: an active pupil, an active ward, a struck-off pupil and a teacher.
// The first two make up the expected count of 2.
TEST_F(RecordPagesTest, GroupPageListsItsActiveLearners)
{
    Reply r = Send("<KATEGORIA_HDANE ID_KATEGORIA=\"" + g1A_ + "\" />");
    ASSERT_TRUE(r.ok()) << r.raw;
    std::string page = Page(r);
    // The link's target depends on the kind of learner: DANE_STUDENTA for a pupil, DANE_WYCHOWANKA
    // for a ward.
    EXPECT_TRUE(Has(page, "<a href=\"DANE_STUDENTA?ID=" + jan_ + "\">Nowak&lt;&amp;&gt; Jan</a>"));
    EXPECT_TRUE(Has(page, "<a href=\"DANE_WYCHOWANKA?ID=" + piotr_ + "\">Żak Piotr</a>"));
    EXPECT_FALSE(Has(page, "?ID=" + ewa_ + "\""));   // struck off
    EXPECT_FALSE(Has(page, "?ID=" + marek_ + "\"")); // a teacher
    EXPECT_TRUE(Has(page, "Liczba aktywnych uczniów</th><td>2<"));
    EXPECT_TRUE(Has(page, "Limit uczniów</th><td>30<"));

    // A direction: its sub-groups with their counts, the unit not counted.
    std::string direction = Page(Send("<KATEGORIA_HDANE ID_KATEGORIA=\"" + technikum_ + "\"/>"));
    EXPECT_TRUE(Has(direction, "<a href=\"GRUPA_PRZEGLAD?ID=" + g2A_ + "\">2A &lt;&amp;&gt;</a></td><td>0<"));
    EXPECT_TRUE(Has(direction, "<a href=\"GRUPA_PRZEGLAD?ID=" + g1A_ + "\">1A</a></td><td>2<"));
    // The total covers the groups below: 2 from 1A and 0 from 2A.
    EXPECT_TRUE(Has(direction, "Liczba aktywnych uczniów</th><td>2<"));

    // Template 1 gives the short panel, while the requests above, which name no template, give the
    // full page.
    std::string panel = Page(Send("<KATEGORIA_HDANE ID_KATEGORIA=\"" + g2A_ + "\" NR_SZABLONU=\"1\"/>"));
    EXPECT_TRUE(Has(panel, "<b>2A &lt;&amp;&gt;</b><br>"));
    EXPECT_TRUE(Has(panel, "Szkoła/Technikum/2A &lt;&amp;&gt;, aktywnych uczniów: 0"));
    EXPECT_FALSE(Has(panel, "<h1>"));

    EXPECT_TRUE(
        Has(Page(Send("<KATEGORIA_HDANE ID_KATEGORIA=\"" + liceum_ + "\"/>")), "Brak aktywnych uczniów."));
    // The panel template must report an unknown category too, rather than return an empty panel.
    Reply missing = Send("<KATEGORIA_HDANE ID_KATEGORIA=\"999\" NR_SZABLONU=\"1\"/>");
    EXPECT_EQ(missing.status(), "ERR");
    EXPECT_EQ(missing.desc().rfind("Nie znaleziono", 0), 0u);
}

TEST_F(RecordPagesTest, AccommodationPageAndPanelListResidents)
{
    // For accommodation, template 2 is the page and template 3 the panel.
    std::string page = Page(Send("<KATEGORIA_HDANE ID_KATEGORIA=\"" + room_ + "\" NR_SZABLONU=\"2\"/>"));
    EXPECT_TRUE(Has(page, "<title>Miejsce zakwaterowania</title>"));
    EXPECT_TRUE(Has(page, "<a href=\"DANE_MIESZKANIEC?ID=" + olga_ + "\">Zięba Olga</a>"));
    EXPECT_TRUE(Has(page, "Liczba miejsc</th><td>3<"));
    // Three places less one resident.
    EXPECT_TRUE(Has(page, "Wolne miejsca</th><td>2<"));
    std::string panel = Page(Send("<KATEGORIA_HDANE ID_KATEGORIA=\"" + room_ + "\" NR_SZABLONU=\"3\"/>"));
    EXPECT_TRUE(Has(panel, "Internat/Pokój 5, mieszkańców: 1, liczba miejsc: 3"));
    // This reads the page fetched before the edits below, so it records the active state they
    // start from.
    EXPECT_TRUE(Has(page, "Status</th><td>Aktywna<"));
    // Marked "Nieaktywny" in the element's dialog, as a group in its own:
    // the dialog sends back what it read, the box ticked.
    for (const std::string& id : {room_, g1A_})
    {
        // The dialog's save is rebuilt from what the engine returns, so fields other than the
        // status go back with the values that were read.
        Reply read = Send("<GRUPA TYP_AKCJI=\"DANE\" ID_KATEGORIA=\"" + id + "\"/>");
        ASSERT_TRUE(read.ok()) << read.raw;
        pugi::xml_document edit;
        // Building the element with pugixml escapes the values when it is printed. Joining strings
        // would break on a name such as that of 2A.
        pugi::xml_node group = edit.append_child("GRUPA");
        group.append_attribute("TYP_AKCJI") = "EDYTUJ";
        group.append_attribute("ID_KATEGORIA") = id.c_str();
        // The row holding the element's fields (its name among them).
        const pugi::xml_node row =
            read.data().find_node([](pugi::xml_node x) { return std::string(x.name()) == "NAZWA"; }).parent();
        // The id is already set above and STATUS1 is set after the loop. Copying them here would
        // put the same attribute on the element twice, which is not well-formed XML.
        for (pugi::xml_node field : row.children())
            if (field.type() == pugi::node_element && std::string(field.name()) != "ID_KATEGORIA" &&
                std::string(field.name()) != "STATUS1")
                group.append_attribute(field.name()) = field.child_value();
        // A value of 1 in STATUS1 marks the element inactive, as the page texts checked below
        // confirm.
        group.append_attribute("STATUS1") = "1";
        std::ostringstream text;
        // Printing the first child gives the command element alone, without indentation or line
        // breaks.
        edit.first_child().print(text, "", pugi::format_raw);
        Reply saved = Send(text.str());
        ASSERT_TRUE(saved.ok()) << saved.raw << "\n" << text.str();
    }
    EXPECT_TRUE(Has(Page(Send("<KATEGORIA_HDANE ID_KATEGORIA=\"" + room_ + "\" NR_SZABLONU=\"2\"/>")),
                    "Status</th><td>Nieaktywna<"));
    EXPECT_TRUE(
        Has(Page(Send("<KATEGORIA_HDANE ID_KATEGORIA=\"" + g1A_ + "\"/>")), "Status</th><td>Nieaktywna<"));
}

TEST_F(RecordPagesTest, HistoryEntriesArePagedWithLinks)
{
    // Empty history is a page saying so.
    Reply empty = Send("<HISTORIA_HLISTA TABELA=\"KLIENT\" ID_ELEMENT=\"" + jan_ + "\"/>");
    ASSERT_TRUE(empty.ok()) << empty.raw;
    EXPECT_TRUE(Has(Page(empty), "Brak wpisów w historii."));

    // The command names neither an author nor a category nor a time; the query below shows what
    // the engine fills in.
    Reply add = Send("<HISTORIA_DODAJ TABELA=\"KLIENT\" ID_ELEMENT=\"" + jan_ +
                     "\" OPIS=\"Zmiana &lt;adresu&gt;\" "
                     "OPIS_D=\"nowa ulica\"/>");
    ASSERT_TRUE(add.ok()) << add.raw;
    long long first = add.id();
    // Expects the logged-in operator 1, the pupil's group 1A, and a time 19 characters long, the
    // length of a date and time such as 2024-03-01 10:00:00.
    EXPECT_EQ(Scalar("SELECT WPISAL || ',' || ID_KATEGORIA || ',' || length(DATA_WPISU) FROM HISTORIA "
                     "WHERE ID_HISTORIA = " +
                     std::to_string(first)),
              "1," + g1A_ + ",19");
    // This entry differs from the first in two ways used later: its OPIS is Status, which the
    // filter by kind selects, and it has a long text, which gets a page of its own.
    ASSERT_TRUE(Send("<HISTORIA_DODAJ TABELA=\"KLIENT\" ID_ELEMENT=\"" + jan_ +
                     "\" OPIS=\"Status\" "
                     "OPIS_D=\"Skreślony z listy\"><TEKST><![CDATA[linia 1 <b>]]></TEKST></HISTORIA_DODAJ>")
                    .ok());
    // An entry of another table, which must stay out of the pupil's history.
    ASSERT_TRUE(
        Send("<HISTORIA_DODAJ TABELA=\"GRUPA\" ID_ELEMENT=\"" + g1A_ + "\" OPIS=\"Zmiana nazwy\"/>").ok());

    std::string page = Page(Send("<HISTORIA_HLISTA TABELA=\"KLIENT\" ID_ELEMENT=\"" + jan_ + "\"/>"));
    EXPECT_TRUE(Has(page, "<a href=\"HISTORIA?ID=" + std::to_string(first) + "\">Zmiana &lt;adresu&gt;</a>"));
    EXPECT_TRUE(Has(page, "<h2><a href=\"DANE_STUDENTA?ID=" + jan_ + "\">Nowak&lt;&amp;&gt; Jan</a></h2>"));
    EXPECT_TRUE(Has(page, "Administrator"));
    // The link to the long text comes from the second entry, as the first was saved without one.
    EXPECT_TRUE(Has(page, "HIST_TEKST?ID="));
    EXPECT_FALSE(Has(page, "Zmiana nazwy"));

    // TYP is matched against the entry's OPIS, so of the pupil's two entries only the Status one
    // remains.
    std::string status = Page(Send("<HISTORIA_HLISTA_DATA TABELA=\"KLIENT\" ID_ELEMENT=\"" + jan_ +
                                   "\" TYP=\"Status\" STATUS=\"1\"/>"));
    EXPECT_TRUE(Has(status, "Skreślony z listy"));
    EXPECT_FALSE(Has(status, "Zmiana &lt;adresu&gt;"));

    // Only the comment changes; the record reads it back as OPIS_D1. The
    // save names the counter read with it.
    const std::string entryId = std::to_string(first);
    const auto counter = [&]
    { return Send("<HISTORIA_DANE ID_HISTORIA=\"" + entryId + "\"/>").field("ZMIANA_NR"); };
    // OPIS and WPISAL are sent with different values on purpose, so the reads after the save can
    // show that they were ignored. An empty read leaves the counter attribute out.
    const auto comment = [&](const std::string& text, const std::string& read)
    {
        return Send("<HISTORIA_EDYTUJ ID_HISTORIA=\"" + entryId + "\" OPIS_D1=\"" + text +
                    "\" OPIS=\"inny\" WPISAL=\"7\"" + (read.empty() ? "" : " ZMIANA_NR=\"" + read + "\"") +
                    "/>");
    };
    const std::string read = counter();
    Reply saved = comment("a &amp; b", read);
    ASSERT_TRUE(saved.ok()) << saved.raw << read;
    Reply entry = Send("<HISTORIA_DANE ID_HISTORIA=\"" + entryId + "\"/>");
    EXPECT_EQ(entry.field("OPIS_D1"), "a & b");
    EXPECT_EQ(entry.field("OPIS"), "Zmiana <adresu>");
    EXPECT_EQ(entry.field("WPISAL"), "1");
    // The comment and counter are both given, so the unknown id is what makes this fail.
    EXPECT_EQ(Send("<HISTORIA_EDYTUJ ID_HISTORIA=\"999\" OPIS_D1=\"x\" ZMIANA_NR=\"0\"/>").status(), "ERR");
    // A second workstation's comment saved between this one's read and save
    // stays; a save naming no counter is refused.
    const std::string before = counter();
    // The other workstation's save uses the counter held in before, which is then spent for this
    // one. The macro matters because a fatal assertion inside a helper ends just that helper; here
    // it ends the test as well.
    ASSERT_NO_FATAL_FAILURE(SaveOnAnotherWorkstation([&] { return comment("drugie", before).ok(); }));
    // The same counter succeeded a moment ago on the other workstation, so the refusal comes from
    // the save made in between.
    EXPECT_EQ(comment("trzecie", before).desc(), kMsgChangedByAnother);
    EXPECT_FALSE(comment("trzecie", "").ok());
    EXPECT_EQ(Send("<HISTORIA_DANE ID_HISTORIA=\"" + entryId + "\"/>").field("OPIS_D1"), "drugie");

    // The stored text as a page, escaped.
    std::string text = Page(Send("<HISTORIA_TEKST ID_HISTORIA=\"" + std::to_string(first + 1) + "\"/>"));
    // The id of this entry is taken as the first one's plus 1, so it relies on the two entries
    // having been added directly after one another.
    EXPECT_TRUE(Has(text, "<pre>linia 1 &lt;b&gt;</pre>"));

    Reply list = Send("<HISTORIA_LISTA TABELA=\"KLIENT\" ID_ELEMENT=\"" + jan_ + "\"/>");
    // The two entries added for the pupil: saving comments changed the first one without adding
    // rows, and the group's entry is not among them.
    EXPECT_EQ(list.rows(), 2);
    EXPECT_EQ(Column(list, "USER_NAME"), (std::vector<std::string>{"admin", "admin"}));
    // The entry's day in the operator's format, its time to the minute after it.
    for (const auto& [option, form] :
         {std::pair{"1", R"(\d\d-\d\d-\d{4} \d\d:\d\d)"}, std::pair{"2", R"(\d{4}-\d\d-\d\d \d\d:\d\d)"}})
    {
        // No operator is named here, unlike in the other tests that change the format; the reads
        // below show that the setting reaches the current one.
        ASSERT_TRUE(
            Send(std::string("<OPCJE TYP_AKCJI=\"ZAPIS\"><USTAWIENIA FormatDat=\"") + option + "\"/></OPCJE>")
                .ok());
        for (const std::string& day :
             Column(Send("<HISTORIA_LISTA TABELA=\"KLIENT\" ID_ELEMENT=\"" + jan_ + "\"/>"), "DATA_WPISU"))
            EXPECT_TRUE(std::regex_match(day, std::regex(form))) << option << ": " << day;
        // The entry's own window shows its moment the same way, to the second.
        const std::string stamp =
            Send("<HISTORIA_DANE ID_HISTORIA=\"" + std::to_string(first) + "\"/>").field("DATA_WPISU");
        // The list's pattern with seconds added. regex_match requires the whole value to fit, so
        // extra or missing parts fail in both places.
        EXPECT_TRUE(std::regex_match(stamp, std::regex(std::string(form) + R"(:\d\d)")))
            << option << ": " << stamp;
    }
}

TEST_F(RecordPagesTest, HistoryFiltersAndRefusals)
{
    // The second entry's author, made by the administration's operator window.
    const std::string author = std::to_string(AddOperator("wpisujacy", "haslo1"));
    // A failed creation would leave an author of 0 and make the filter by author meaningless.
    ASSERT_NE(author, "0");
    // Entries of past days, which the engine's own writes (stamped now) cannot make.
    Sql("INSERT INTO HISTORIA (TABELA, ID_ELEMENT, ID_KATEGORIA, DATA_WPISU, WPISAL, OPIS, STATUS) VALUES "
        "('GRUPA', " +
        g1A_ + ", " + g1A_ + ", '2024-03-01 10:00:00', 1, 'pierwszy', 1), ('GRUPA', " + g2A_ + ", " + g2A_ +
        ", '2024-03-05 11:00:00', " + author + ", 'drugi', 1), ('GRUPA', " + g1A_ + ", " + g1A_ +
        ", '2024-03-09 12:00:00', 1, 'cofnięty', 2)");
    struct Case
    {
        // The attributes are added to a request that already names the table.
        std::string attrs;
        std::vector<const char*> in, out;
    };
    // The three entries are dated 1, 5 and 9 March. The first row finds the one of 1 March but not
    // the one of 9 March in the same group, which has status 2. Dates are accepted day first or
    // year first. The range of 1 to 4 March leaves out the entry of the 5th. In the fourth row
    // both authors' entries lie within the range, so the author alone decides.
    const Case cases[] = {
        {"ID_ELEMENT=\"" + g1A_ + "\" NR_SZABLONU=\"3\"", {"pierwszy"}, {"drugi", "cofnięty"}},
        {"DATA_WPISU=\"05-03-2024\"", {"drugi", "Szkoła/Technikum/2A &lt;&amp;&gt;"}, {"pierwszy"}},
        {"ZAKRES_DAT_OD=\"2024-03-01\" ZAKRES_DAT_DO=\"2024-03-04\"", {"pierwszy"}, {"drugi"}},
        {"ZAKRES_DAT_OD=\"01-03-2024\" ZAKRES_DAT_DO=\"31-03-2024\" WPISAL=\"" + author + "\"",
         {"drugi"},
         {"pierwszy"}},
        {"ID_KATEGORIA=\"" + g2A_ + "\" DATA_WPISU=\"2024-03-05\"", {"drugi"}, {"pierwszy"}},
    };
    for (const Case& c : cases)
    {
        Reply r = Send("<HISTORIA_HLISTA TABELA=\"GRUPA\" " + c.attrs + "/>");
        ASSERT_TRUE(r.ok()) << r.raw;
        for (const char* t : c.in)
            EXPECT_TRUE(Has(Page(r), t)) << c.attrs << ": " << t;
        for (const char* t : c.out)
            EXPECT_FALSE(Has(Page(r), t)) << c.attrs << ": " << t;
    }
    // An impossible date is an error; it must not pass as a filter that matches nothing or is
    // ignored.
    EXPECT_EQ(Send("<HISTORIA_HLISTA TABELA=\"GRUPA\" DATA_WPISU=\"32-13-2024\"/>").status(), "ERR");
    // A history request without a table is refused even with an element given, and so is adding an
    // entry.
    EXPECT_EQ(Send("<HISTORIA_HLISTA ID_ELEMENT=\"" + g1A_ + "\"/>").status(), "ERR");
    EXPECT_EQ(Send("<HISTORIA_DODAJ ID_ELEMENT=\"" + g1A_ + "\" OPIS=\"x\"/>").status(), "ERR");
    // These are the three rows inserted above; neither the set-up nor the requests of this test
    // added another for this table.
    EXPECT_EQ(Scalar("SELECT count(*) FROM HISTORIA WHERE TABELA = 'GRUPA'"), "3");
}

TEST_F(RecordPagesTest, HistoryOfManyClients)
{
    // The pupil's intake as his record window saves it.
    const std::string period = AddRecruitment("Nabór 2024");
    // The intake is saved on the pupil so that the last case can select him by it; the history
    // rows themselves hold no intake.
    Reply intake = SendEdit("<TRANSAKCJA TYP=\"UCZEN\"><KLIENT_EDYTUJ ID_KLIENT=\"" + jan_ +
                            "\" ID_OKRES=\"" + period + "\"/></TRANSAKCJA>");
    ASSERT_TRUE(intake.ok()) << intake.raw;
    // Entries of past days, which the engine's own writes (stamped now) cannot make.
    Sql("INSERT INTO HISTORIA (TABELA, ID_ELEMENT, ID_KATEGORIA, DATA_WPISU, WPISAL, OPIS, STATUS) VALUES "
        "('KLIENT', " +
        jan_ + ", " + g1A_ + ", '2024-03-01 10:00:00', 1, 'Status', 1), ('KLIENT', " + piotr_ + ", " + g1A_ +
        ", '2024-03-02 10:00:00', 1, 'Wpis', 1), ('KLIENT', " + olga_ + ", " + room_ +
        ", '2024-03-03 10:00:00', 1, 'Status', 1), ('KLIENT', " + jan_ + ", " + liceum_ +
        ", '2024-03-04 10:00:00', 1, 'Wpis', 1)");
    // With an empty page name the result is just the question mark, the id and the closing quote,
    // which matches a link to that client whichever page it leads to. That suits the checks that a
    // client is absent.
    const auto link = [](const char* page, const std::string& id)
    { return std::string(page) + "?ID=" + id + "\""; };
    // March 2024 as a whole, which contains the four entries inserted above and keeps out entries
    // stamped with the present day.
    const std::string range = "TABELA=\"KLIENT\" ZAKRES_DAT_OD=\"2024-03-01\" ZAKRES_DAT_DO=\"2024-03-31\" ";
    struct Case
    {
        std::string command;
        std::vector<std::string> in, out;
    };
    // Technikum covers 1A below it, so the pupil's and the ward's entries appear, but not the
    // pupil's of 4 March, filed under Liceum. In the second row category 0 sets no limit: the
    // pupil has a Status entry too, so the client type removes him, while the ward's entry is of
    // another kind. The third row goes by intake and finds both of the pupil's entries, whatever
    // their category; its empty list of kinds filters nothing.
    const Case cases[] = {
        {"<HISTORIA_HLISTA_KLIENT " + range + "ID_KATEGORIA=\"" + technikum_ + "\" WPISAL=\"0\"/>",
         {link("DANE_STUDENTA", jan_), link("DANE_WYCHOWANKA", piotr_)},
         {link("", olga_), "04-03-2024"}},
        {"<HISTORIA_HLISTA_KLIENT " + range +
             "ID_KATEGORIA=\"0\" WPISAL=\"0\"><OPISY><OPIS WARTOSC=\"Status\"/>"
             "</OPISY><TYPY><TYP ID=\"16\"/></TYPY></HISTORIA_HLISTA_KLIENT>",
         {link("DANE_MIESZKANIEC", olga_) + ">Zięba Olga</a>"},
         {link("", jan_), link("", piotr_)}},
        {"<HISTORIA_HLISTA_KLIENT " + range + "NABOR=\"" + period + "\"><OPISY/></HISTORIA_HLISTA_KLIENT>",
         {"01-03-2024 10:00", "04-03-2024 10:00"},
         {link("", piotr_), link("", olga_)}},
    };
    // The command is printed with each failure, since the rows have no names of their own.
    for (const Case& c : cases)
    {
        Reply r = Send(c.command);
        ASSERT_TRUE(r.ok()) << r.raw;
        for (const std::string& t : c.in)
            EXPECT_TRUE(Has(Page(r), t)) << c.command << ": " << t;
        for (const std::string& t : c.out)
            EXPECT_FALSE(Has(Page(r), t)) << c.command << ": " << t;
    }
}

} // namespace
} // namespace szk::engine::test
