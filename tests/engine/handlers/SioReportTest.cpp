// The SIO reports: the pupils' tables of each recruitment (classes, sexes,
// repeaters, professions, years of birth, last year's graduates), the
// teachers' table, the parameters refused and the pages' escaping.
#include "HandlerFixture.h"

#include <ctime>

namespace szk::engine::test
{
namespace
{

// Checks the tables of the SIO reports against a small school whose dates move with the clock.
// SetUp builds the groups and six pupils through AddGroup and AddPupil, placing each date relative
// to start_ by way of Year, so the census days fall the same way in any year. A test sends a
// report command, takes a table from the parsed reply and lets Rows flatten it into one string to
// compare. The pupil tests share SetUp's records, so a change to one pupil alters counts in
// several of them, while the teacher tests add their own teachers.
class SioReportTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        // The school year now running starts in September of this year or
        // of the year before; the September census is in its first year.
        start_ = local.tm_mon + 1 >= 9 ? local.tm_year + 1900 : local.tm_year + 1899;
        // The profession is set on the upper group and the levels on the classes below, so a table
        // by profession and class has to join both along the tree. "Liceum" carries both itself
        // and has markup in its name.
        technikum_ = AddGroup("1", "Technikum", "PARINT3=\"44\"");
        first_ = AddGroup(technikum_, "1A", "ROK_SEMESTR=\"1\"");
        second_ = AddGroup(technikum_, "2A", "ROK_SEMESTR=\"2\"");
        other_ = AddGroup("1", "Liceum <b>", "PARINT3=\"57\" ROK_SEMESTR=\"1\"");
        // Both days lie in the calendar year the school year starts in, so February comes before
        // September. The February admission is what puts Nowak in the winter tables.
        const std::string sept = Year(0) + "-09-01", feb = Year(0) + "-02-01";
        // Woman, class 1, village, autumn; man, class 1, winter; woman
        // repeating class 2; one of the other profession; a graduate of last
        // year; an active learner admitted after the census day.
        AddPupil("Kowalska", kWoman, Year(-15) + "-05-01", first_, "1", sept, "", "ZAMIESZKANIE=\"138\"");
        // Without a residence, so this pupil adds nothing to the village column, and as a man
        // nothing to the women's.
        AddPupil("Nowak", kMan, Year(-15) + "-06-01", first_, "1", feb, "", "");
        AddPupil("Lis", kWoman, Year(-16) + "-01-01", second_, "1", sept, "", "POWTARZA_ROK=\"1\"");
        AddPupil("Wrona", kMan, Year(-40) + "-01-01", other_, "1", sept, "", "");
        // Left on 20 June before the running school year began, which makes this pupil one of last
        // year's graduates. Status 7 keeps her out of the counts of class 2.
        AddPupil("Sowa", kWoman, Year(-19) + "-01-01", second_, "7", Year(-3) + "-09-01", Year(0) + "-06-20",
                 "ZAMIESZKANIE=\"137\"");
        // Admitted on 10 January after the September census and before the March one: missing from
        // the tables of the first, counted in those of the second.
        AddPupil("Kos", kWoman, Year(-15) + "-01-01", first_, "1", Year(1) + "-01-10", "", "");
    }

    // Ids of the sex parameter: a teacher saved with 113 comes back as "Kobieta" in the report,
    // one with 114 as "Mężczyzna".
    static constexpr const char* kWoman = "113";
    static constexpr const char* kMan = "114";

    // Year(0) is the year the school year began and Year(1) the one it ends in; a negative offset
    // gives a year of birth or an earlier admission.
    std::string Year(int offset) const { return std::to_string(start_ + offset); }

    // Escapes the name itself, so callers pass plain text, but takes the further attributes as
    // finished markup.
    std::string AddGroup(const std::string& parent, const std::string& name, const std::string& more)
    {
        Reply g = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"" + parent + "\" NAZWA=\"" + XmlEscape(name) +
                       "\" PRZESTRZEN=\"GRUPA\" " + more + "/>");
        EXPECT_TRUE(g.ok()) << g.raw;
        return std::to_string(g.id());
    }

    // An empty date is still sent, as an empty attribute. Additional data needs a second command,
    // because it is saved under the client's id, which only the first reply gives. A failed ASSERT
    // leaves this helper alone, and SetUp goes on with the next pupil.
    void AddPupil(const std::string& surname, const char* sex, const std::string& born,
                  const std::string& group, const std::string& status, const std::string& admitted,
                  const std::string& left, const std::string& additional)
    {
        Reply r = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"" + surname +
                       "\" IMIE=\"X\" PLEC=\"" + sex + "\" DATA_URODZENIA=\"" + born +
                       "\"/><KLIENT_NOWY ID_KATEGORIA=\"" + group + "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"" +
                       status + "\" DATA1=\"" + admitted + "\" DATA2=\"" + left + "\"/></TRANSAKCJA>");
        ASSERT_TRUE(r.ok()) << r.raw;
        if (!additional.empty())
        {
            Reply d = Send("<DANE_DOD_NOWE ID_KLIENT=\"" + std::to_string(r.id()) + "\" STATUS=\"1\" " +
                           additional + "/>");
            ASSERT_TRUE(d.ok()) << d.raw;
        }
    }

    // The rows of a table of the data as "key:cell,cell;..." for the columns.
    static std::string Rows(pugi::xml_node table, std::initializer_list<const char*> columns)
    {
        // Columns are found by their names in the table's description, so a test does not depend
        // on their order. A name not found gets the position just past the last column.
        std::vector<int> index;
        std::vector<std::string> names;
        for (pugi::xml_node td : table.child("DESC").children("td"))
            names.push_back(td.child_value());
        for (const char* c : columns)
            index.push_back(int(std::find(names.begin(), names.end(), c) - names.begin()));
        // A row becomes its first cell, a colon and the chosen cells, for example "Klasa 1:3,2;".
        // A table that is absent gives an empty string just like one without rows, since pugixml
        // walks an empty node without complaint.
        std::string out;
        for (pugi::xml_node tr : table.child("TABLE").children("tr"))
        {
            std::vector<std::string> cells;
            for (pugi::xml_node td : tr.children("td"))
                cells.push_back(td.child_value());
            out += cells.empty() ? "" : cells[0] + ":";
            // A cell the row does not have is written as "?", so a renamed column shows up in the
            // comparison and nothing is read outside the row.
            for (std::size_t i = 0; i < index.size(); ++i)
                out += (i ? "," : "") + (std::size_t(index[i]) < cells.size() ? cells[index[i]] : "?");
            out += ";";
        }
        return out;
    }

    static std::string Sio(const std::string& attributes)
    {
        return "<RAPORT TYP=\"SIO\" FORMAT=\"XML\" " + attributes + "/>";
    }

    // October 2024 and March 2025 both give 2024: tm_year counts from 1900, and before September
    // one year less is added.
    int start_ = 0;
    std::string technikum_, first_, second_, other_;
};

TEST_F(SioReportTest, PupilTablesOfEachRecruitment)
{
    Reply r = Send(Sio("ID_GRUPA=\"0\" NABORY=\"1\" ZAWODY=\"1\" DATA=\"0\" ZAKRES_DAT_URODZENIA=\"1\""));
    ASSERT_TRUE(r.ok()) << r.raw;
    const pugi::xml_node dane = r.data().child("REKORD").child("DANE");
    EXPECT_STREQ(dane.attribute("ZAWODY").value(), "1");
    EXPECT_STREQ(dane.first_child().name(), "DATA_RAPORTU");
    EXPECT_STREQ(dane.first_child().attribute("DATA").value(), "30 wrzesień");
    const pugi::xml_node autumn = dane.child("NABOR_JESIEN"), winter = dane.child("NABOR_ZIMA");
    // Stops here if a recruitment is absent; otherwise the tables below would read as empty
    // strings and hide the cause.
    ASSERT_TRUE(autumn && winter) << r.raw;

    // One table per profession: sections, learners and women by class.
    const auto profession = [](pugi::xml_node section, const char* id)
    { return section.find_child_by_attribute("U3_1", "ID_ZAWOD", id); };
    const std::initializer_list<const char*> u3 = {"LICZBA_ODDZIALOW", "LICZBA_UCZNIOW", "LICZBA_KOBIET"};
    // Autumn counts Kowalska in class 1 and Lis in class 2. Nowak is left to the winter table, and
    // Kos is not yet admitted on the census day.
    EXPECT_EQ(Rows(profession(autumn, "44"), u3),
              "Klasa 1:1,1,1;Klasa 2:1,1,1;Nieokreślona klasa:0,0,0;RAZEM:2,2,2;");
    EXPECT_EQ(Rows(profession(winter, "44"), u3),
              "Klasa 1:1,1,0;Klasa 2:0,0,0;Nieokreślona klasa:0,0,0;RAZEM:1,1,0;");
    // Wrona alone. The row of class 2 stays with zeros although this profession has no such class
    // here.
    EXPECT_EQ(Rows(profession(autumn, "57"), u3),
              "Klasa 1:1,1,0;Klasa 2:0,0,0;Nieokreślona klasa:0,0,0;RAZEM:1,1,0;");
    // Lis is the one who repeats a year, and she is a woman, so both columns show 1 for class 2.
    EXPECT_EQ(Rows(autumn.child("U1"), {"POWTARZAJACY", "POWTARZAJACY_KOBIETY"}),
              "Klasa 1:0,0;Klasa 2:1,1;Nieokreślona klasa:0,0;RAZEM:1,1;");

    // Years of birth of day schools for youth: 21 to 12 years before the
    // census; the 40-year-old is outside.
    const std::string u4a = Rows(autumn.child("U4a"), {"LICZBA_UCZNIOW", "LICZBA_KOBIET", "KLASA1", "WIES"});
    // Kowalska: one learner, a woman, in class 1, from a village. Lis on the next line is in class
    // 2 with no residence, which leaves the last two columns at 0.
    EXPECT_NE(u4a.find(Year(-15) + ":1,1,1,1;"), std::string::npos) << u4a;
    EXPECT_NE(u4a.find(Year(-16) + ":1,1,0,0;"), std::string::npos) << u4a;
    // Wrona, born 40 years before, falls in the last row but still counts in the total: 3
    // learners, 2 women, 2 in class 1 and 1 from a village.
    EXPECT_NE(u4a.find("Nieznany lub spoza zakresu rok:1,0,1,0;RAZEM:3,2,2,1;"), std::string::npos) << u4a;
    // Searching backwards from position 0 matches only at the very beginning, so this checks that
    // the oldest year comes first.
    EXPECT_EQ(u4a.rfind(Year(-21) + ":", 0), 0u) << u4a;

    // Last school year's graduates.
    EXPECT_EQ(Rows(autumn.child("A5"), {"LICZBA_ABSOLWENTOW", "LICZBA_KOBIET"}), "1:1,1;");
    // Rows puts the first cell before the colon even where it is a count, hence the leading
    // figure. Sowa's residence 137 is counted under MM and not under WIES.
    EXPECT_EQ(Rows(autumn.child("A2"), {"WIES", "MM", "MM_KOBIETY"}), "0:0,1,1;");
    EXPECT_NE(Rows(autumn.child("A1"), {"LICZBA_UCZNIOW"}).find(Year(-19) + ":1;"), std::string::npos);

    // The page, titled for the save, names its parameters.
    const std::string page = r.data().child("REKORD").child_value("HTML");
    EXPECT_NE(page.find("<title>_sio</title>"), std::string::npos);
    EXPECT_NE(page.find("Podział na nabory: tak"), std::string::npos);
}

// A learner of a group with no class level counts on the page as in the
// file: in its own row and in the total.
TEST_F(SioReportTest, ThePageCountsLearnersOfNoKnownClassInItsTotal)
{
    // Lies under the "Technikum", which has a profession but no level, so the pupil belongs to the
    // report without belonging to a class.
    const std::string noLevel = AddGroup(technikum_, "Kurs", "");
    AddPupil("Wilk", kWoman, Year(-17) + "-01-01", noLevel, "1", Year(0) + "-09-01", "", "");
    Reply r = Send(Sio("ID_GRUPA=\"" + technikum_ +
                       "\" NABORY=\"0\" ZAWODY=\"0\" DATA=\"0\" ZAKRES_DAT_URODZENIA=\"1\""));
    ASSERT_TRUE(r.ok()) << r.raw;
    const pugi::xml_node u3 = r.data().child("REKORD").child("DANE").child("NABOR_JESIEN").child("U3_1");
    // With recruitments not divided, the winter pupil joins the autumn table: Kowalska and Nowak
    // in class 1, Lis in class 2 and Wilk in no known class, 4 in all and 3 of them women.
    EXPECT_EQ(Rows(u3, {"LICZBA_UCZNIOW", "LICZBA_KOBIET"}),
              "Klasa 1:2,1;Klasa 2:1,1;Nieokreślona klasa:1,1;RAZEM:4,3;");
    const std::string page = r.data().child("REKORD").child_value("HTML");
    // The page is built apart from the data, so the row and the total are looked for in its HTML
    // as well.
    EXPECT_NE(page.find("<td>Nieokreślona klasa</td><td>1</td><td>1</td>"), std::string::npos) << page;
    EXPECT_NE(page.find("<td>Razem</td><td>4</td><td>3</td>"), std::string::npos) << page;
}

// The counterpart of the divided report: one class, one table for both recruitments, no split by
// profession and the other census day.
TEST_F(SioReportTest, OneRecruitmentOfOneGroupWithoutProfessionsInMarch)
{
    Reply r = Send(
        Sio("ID_GRUPA=\"" + first_ + "\" NABORY=\"0\" ZAWODY=\"0\" DATA=\"1\" ZAKRES_DAT_URODZENIA=\"2\""));
    ASSERT_TRUE(r.ok()) << r.raw;
    const pugi::xml_node dane = r.data().child("REKORD").child("DANE");
    EXPECT_STREQ(dane.child("DATA_RAPORTU").attribute("DATA").value(), "31 marzec");
    EXPECT_FALSE(dane.child("NABOR_ZIMA"));
    const pugi::xml_node autumn = dane.child("NABOR_JESIEN");
    // In March the one admitted in January counts; no graduates' tables.
    const pugi::xml_node u3 = autumn.child("U3_1");
    EXPECT_FALSE(u3.attribute("ID_ZAWOD"));
    // Kowalska, Nowak and Kos, two of them women. The report covers 1A alone, so there is no row
    // for class 2.
    EXPECT_EQ(Rows(u3, {"LICZBA_UCZNIOW", "LICZBA_KOBIET"}), "Klasa 1:3,2;Nieokreślona klasa:0,0;RAZEM:3,2;");
    EXPECT_FALSE(autumn.child("A1") || autumn.child("A2") || autumn.child("A5"));
}

TEST_F(SioReportTest, BadParametersAreRefused)
{
    // Each command carries a single bad value and leaves the other parameters out, so a refusal
    // can only come from that value. Tried are a number too high, text, a negative number and an
    // unknown group.
    for (const std::string& attributes :
         {std::string("NABORY=\"2\""), std::string("ZAWODY=\"x\""), std::string("DATA=\"-1\""),
          std::string("ZAKRES_DAT_URODZENIA=\"4\""), std::string("ID_GRUPA=\"999999\"")})
    {
        Reply r = Send(Sio(attributes));
        EXPECT_FALSE(r.ok()) << attributes;
    }
    EXPECT_EQ(Send("<RAPORT TYP=\"SIO_NAUCZYCIELE\" ID_GRUPA=\"999999\" FORMAT=\"XML\"/>").desc(),
              "Nie znaleziono grupy");
    for (const char* page : {"2", "x", "-1"})
        EXPECT_FALSE(
            Send("<RAPORT TYP=\"SIO_NAUCZYCIELE\" HTML=\"" + std::string(page) + "\" FORMAT=\"XML\"/>").ok())
            << page;
}

TEST_F(SioReportTest, TeachersWithTheirGrades)
{
    const auto teacher =
        [](const std::string& surname, const std::string& pesel, const char* sex, const std::string& grade)
    {
        Reply r = Send("<TRANSAKCJA TYP=\"NAUCZYCIEL\"><OSOBA_NOWA NAZWISKO=\"" + XmlEscape(surname) +
                       "\" IMIE=\"Anna\" PESEL=\"" + pesel + "\" PLEC=\"" + sex +
                       "\" DATA_URODZENIA=\"1980-04-02\" STATUS=\"1\"/><KLIENT_NOWY/><NAUCZYCIEL_NOWY "
                       "ID_KLIENT=\"0\" STOPIEN_AWANSU=\"" +
                       grade + "\"/></TRANSAKCJA>");
        ASSERT_TRUE(r.ok()) << r.raw;
    };
    teacher("Kowalska <i>", "80040212345", kWoman, "216");
    // Both teachers get the same day of birth, in 1980, though this PESEL begins with 75. The year
    // of 1980 expected in the report shows that it comes from the stored day and not from the
    // number.
    teacher("Nowak", "75010154321", kMan, "0");
    Reply r = Send("<RAPORT TYP=\"SIO_NAUCZYCIELE\" FORMAT=\"XML\"/>");
    ASSERT_TRUE(r.ok()) << r.raw;
    const pugi::xml_node n1 = r.data().child("REKORD").child("DANE").child("N1");
    // In this table the first cell is the PESEL, in the list further down it is the surname. A
    // grade of 0 gives an empty cell.
    EXPECT_EQ(Rows(n1, {"PLEC", "ROK_URODZENIA", "STOPIEN_AWANSU"}),
              "80040212345:Kobieta,1980,Nauczyciel dyplomowany;75010154321:Mężczyzna,1980,;");
    const std::string page = r.data().child("REKORD").child_value("HTML");
    EXPECT_NE(page.find("<title>sio_nauczyciele</title>"), std::string::npos);
    EXPECT_NE(page.find("Kowalska &lt;i&gt;"), std::string::npos) << page;
    // Only the page is searched for the raw tag. The list below expects the name with its plain
    // characters, since the parser has already resolved the escapes there.
    EXPECT_EQ(page.find("<i>"), std::string::npos);
    // The page's rows as a list, in the page's order (by surname).
    const pugi::xml_node list = r.data().child("REKORD").child("LISTA");
    EXPECT_STREQ(list.attribute("GRUPA").value(), "cała szkoła");
    EXPECT_EQ(Rows(list, {"IMIE", "PESEL", "PLEC", "ROK_URODZENIA", "STOPIEN_AWANSU"}),
              "Kowalska <i>:Anna,80040212345,Kobieta,1980,Nauczyciel dyplomowany;"
              "Nowak:Anna,75010154321,Mężczyzna,1980,;");

    // Without its page: the same rows and data.
    Reply bare = Send("<RAPORT TYP=\"SIO_NAUCZYCIELE\" HTML=\"0\" FORMAT=\"XML\"/>");
    ASSERT_TRUE(bare.ok()) << bare.raw;
    // child_value gives an empty string both for an empty element and for an absent one, so this
    // holds in either case.
    EXPECT_STREQ(bare.data().child("REKORD").child_value("HTML"), "");
    EXPECT_EQ(Rows(bare.data().child("REKORD").child("LISTA"), {"IMIE", "PESEL"}),
              "Kowalska <i>:Anna,80040212345;Nowak:Anna,75010154321;");
    // Compares with the table of the first reply, which shows that leaving out the page does not
    // change the data.
    EXPECT_EQ(Rows(bare.data().child("REKORD").child("DANE").child("N1"), {"PLEC"}), Rows(n1, {"PLEC"}));

    // A group's report names the group and lists only its teachers.
    Reply g = Send("<RAPORT TYP=\"SIO_NAUCZYCIELE\" ID_GRUPA=\"" + technikum_ + "\" FORMAT=\"XML\"/>");
    ASSERT_TRUE(g.ok()) << g.raw;
    const pugi::xml_node none = g.data().child("REKORD").child("LISTA");
    EXPECT_NE(std::string(none.attribute("GRUPA").value()).find("Technikum"), std::string::npos);
    // The teachers were saved without a group, so the "Technikum" has none: the list is empty and
    // the page says so in words.
    EXPECT_EQ(Rows(none, {"PESEL"}), "");
    EXPECT_NE(std::string(g.data().child("REKORD").child_value("HTML")).find("Brak nauczycieli"),
              std::string::npos);
}

// The teachers in the order PL: case and a letter's marks as the order
// has them, a prefix first, equal names by their record's age.
TEST_F(SioReportTest, TeachersComeInTheOrderOfTheirNames)
{
    // A running number serves as the PESEL and tells who is who in the result: Żak is 1, Zając is
    // 12. It is also the order of entry, so 2 before 4 shows the older record of the two Lis Ewa
    // first.
    int pesel = 0;
    // Only the first entry names std::pair. The list's type is deduced from it and the other
    // braces are converted, so the first entry has to keep the type.
    for (const auto& [surname, name] : {std::pair{"Żak", "Anna"},
                                        {"Lis", "Ewa"},
                                        {"Maj", "Anna"},
                                        {"lis", "Ewa"},
                                        {"Cyran", "Anna"},
                                        {"Łoś", "Anna"},
                                        {"Lisowska", "Anna"},
                                        {"Dąb", "Anna"},
                                        {"Lis", "Anna"},
                                        {"Źrebiec", "Anna"},
                                        {"Ćma", "Anna"},
                                        {"Zając", "Anna"}})
    {
        Reply r = Send("<TRANSAKCJA TYP=\"NAUCZYCIEL\"><OSOBA_NOWA NAZWISKO=\"" + XmlEscape(surname) +
                       "\" IMIE=\"" + XmlEscape(name) + "\" PESEL=\"" + std::to_string(++pesel) +
                       "\" STATUS=\"1\"/><KLIENT_NOWY/><NAUCZYCIEL_NOWY ID_KLIENT=\"0\"/></TRANSAKCJA>");
        ASSERT_TRUE(r.ok()) << r.raw;
    }
    Reply r = Send("<RAPORT TYP=\"SIO_NAUCZYCIELE\" HTML=\"0\" FORMAT=\"XML\"/>");
    ASSERT_TRUE(r.ok()) << r.raw;
    // Shows the order at its finer points: Lis before Lisowska as a shorter beginning, Anna before
    // Ewa within Lis, Łoś after every name in L, and Zając, Źrebiec, Żak at the end.
    EXPECT_EQ(Rows(r.data().child("REKORD").child("LISTA"), {"IMIE", "PESEL"}),
              "Cyran:Anna,5;Ćma:Anna,11;Dąb:Anna,8;Lis:Anna,9;Lis:Ewa,2;lis:Ewa,4;Lisowska:Anna,7;Łoś:Anna,6;"
              "Maj:Anna,3;Zając:Anna,12;Źrebiec:Anna,10;Żak:Anna,1;");
    // With no columns asked for, only the first cell of each row is left, here the PESEL. The
    // table has to follow the same order as the list.
    EXPECT_EQ(Rows(r.data().child("REKORD").child("DANE").child("N1"), {}),
              "5:;11:;8:;9:;2:;4:;7:;6:;3:;12:;10:;1:;");
}

} // namespace
} // namespace szk::engine::test
