// The pupil list of a group run (KLIENT_LISTA with GRUPA, STATUS, OKRES and
// WARUNEK_SQL through the condition grammar), the organisation sheet (the
// subtree, its stored definition as a text of kind 3, the build) and the
// results sheet of a group.
#include "HandlerFixture.h"

#include <ctime>

namespace szk::engine::test
{
namespace
{

// Drives the engine through XML requests and checks the replies: pupil lists narrowed by filters,
// an organisation sheet stored and built from a group tree, and a results sheet counted from saved
// grades. The helpers create groups, pupils, subjects and subject lists by the same requests and
// hand back ids, from which the tests put together later requests. Order matters: a parent group
// comes before its subgroups, pupils before their grades, and a text is read for its change
// counter before it is edited. Logging in as another operator changes whose rights the following
// requests run under.
constexpr const char* kPeriod = "102025";

// The helpers that return an id give 0 when their request fails, and the test goes on with that 0,
// so the first failure reported is the one to look at.
class SheetRunTest : public HandlerFixture
{
protected:
    // Adds a group under the given parent; the tests hang their top groups under group 1. The
    // failure is an EXPECT because ASSERT cannot be used in a function that returns a value.
    long long Group(long long parent, const std::string& name)
    {
        Reply r = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"" + std::to_string(parent) + "\" NAZWA=\"" + name +
                       "\" PRZESTRZEN=\"GRUPA\" ></GRUPA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? r.id() : 0;
    }

    // Adds the person and the client record in one transaction. The two extra texts are raw
    // attributes: person goes on the person's element (E_MAIL, WYS_MAIL, PESEL), client on the
    // client's (ID_OKRES). The id returned is the one later matched with ID_KLIENT.
    long long Pupil(long long group, const std::string& surname, const std::string& person = "",
                    const std::string& client = "")
    {
        Reply r = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"" + surname + "\" IMIE=\"Jan\" " +
                       person + "/><KLIENT_NOWY ID_KATEGORIA=\"" + std::to_string(group) +
                       "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\" " + client + "/></TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? r.id() : 0;
    }

    long long Subject(const std::string& name)
    {
        Reply r = Send("<PRZEDMIOT_NOWY WYZEJ=\"0\" NAZWA=\"" + name + "\" PRZESTRZEN=\"PRZEDMIOT\"/>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? r.id() : 0;
    }

    // The group's subject list of the period with hours per subject.
    void SubjectList(long long group, const std::vector<std::pair<long long, int>>& hours,
                     const std::string& period = kPeriod)
    {
        // The pairs become one PRZEDMIOT element each, with the hours in LICZBA: {maths, 4} is
        // written as LICZBA="4".
        std::string body = "<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><GRUPA ID_GRUPA=\"" + std::to_string(group) +
                           "\"/><PRZEDM_LISTA_NOWA TYP=\"3\" PARINT1=\"1\" ID_OKRES=\"" + period + "\"/>";
        for (const auto& [subject, n] : hours)
            body += "<PRZEDMIOT ID_PRZEDMIOT=\"" + std::to_string(subject) +
                    "\" TYP_ZAJEC=\"1\" TYP_OCENY=\"1\" LICZBA=\"" + std::to_string(n) + "\"/>";
        Reply r = Send(body + "</PRZEDM_LISTA>");
        // ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(r.ok()) << r.raw;
    }

    // The criteria are ready XML elements placed inside FILTR beside the group, so a value in them
    // must already be escaped for an attribute.
    static std::string PupilList(long long group, const std::string& criteria)
    {
        return "<TRANSAKCJA TYP=\"KLIENT_LISTA\" DANE_FINANSOWE=\"0\"><FILTR><GRUPA WARTOSC=\"" +
               std::to_string(group) + "\"/>" + criteria +
               "</FILTR><POLA/><WARUNEK WARTOSC=\"\"/></TRANSAKCJA>";
    }

    // The school period of today as the organisation sheet takes it.
    static std::string PeriodToday()
    {
        // The day is taken as text in the form 2025-10-15, with month and day padded to two
        // digits, so comparing them as strings gives calendar order.
        const std::string day = LocalDay(0);
        const int year = std::stoi(day.substr(0, 4));
        const std::string md = day.substr(5, 5);
        if (md >= "09-01")
            return std::to_string(100000 + year);
        // January and the months from February to August belong to the school year begun the
        // autumn before: 2025-10-15 gives 102025, 2026-01-20 also 102025, and 2026-03-10 gives
        // 202025.
        return std::to_string(md >= "02-01" ? 200000 + year - 1 : 100000 + year - 1);
    }
};

TEST_F(SheetRunTest, GroupRunListNarrowedByStatusRecruitmentAndCondition)
{
    const long long top = Group(1, "Liceum");
    const long long sub = Group(top, "1A");
    const std::string intake = AddRecruitment("Nabór 2026");
    // The three pupils differ in what the cases filter on: Adamska has an address and a
    // recruitment, Bolek allows mail but has no address, and Celina has a PESEL beginning with 9
    // and is struck off below.
    const long long anna =
        Pupil(top, "Adamska", "E_MAIL=\"a@szkola.pl\" WYS_MAIL=\"1\"", "ID_OKRES=\"" + intake + "\"");
    const long long bolek = Pupil(sub, "Bolek", "WYS_MAIL=\"1\"");
    const long long celina = Pupil(sub, "Celina", "PESEL=\"90010112345\"");
    Reply struck = Send("<KLIENT_ZMIEN_STATUS ID_KLIENT=\"" + std::to_string(celina) +
                        "\" STATUS=\"4\" DATA2=\"2025-10-01\"/>");
    ASSERT_TRUE(struck.ok()) << struck.raw;

    struct Case
    {
        const char* what;
        std::string criteria;
        std::vector<std::string> surnames;
    };
    const std::string a = std::to_string(anna), b = std::to_string(bolek);
    // Bolek has WYS_MAIL=1, so he is in "mail not allowed" just because a missing address passes
    // NOT LIKE; a NULL there would drop him. Two WARUNEK_SQL elements must both hold: the first
    // removes Celina, the second Adamska. In the quote case the doubled quotes stay inside the
    // literal, so the surname is compared with one odd text and nobody matches. In the last case
    // the NOT part leaves Bolek out, and the first bracket brings him back.
    const Case cases[] = {
        {"the group and its subgroups, active", "<STATUS WARTOSC=\"1\"/>", {"Adamska", "Bolek"}},
        {"struck off", "<STATUS WARTOSC=\"4\"/>", {"Celina"}},
        {"any status", "", {"Adamska", "Bolek", "Celina"}},
        {"a recruitment", "<STATUS WARTOSC=\"1\"/><OKRES WARTOSC=\"" + intake + "\"/>", {"Adamska"}},
        {"mail allowed", "<WARUNEK_SQL WARTOSC=\"E_MAIL like '%@%' and WYS_MAIL=1\"/>", {"Adamska"}},
        {"mail not allowed",
         "<WARUNEK_SQL WARTOSC=\"E_MAIL not like '%@%' or WYS_MAIL=0\"/>",
         {"Bolek", "Celina"}},
        {"two conditions",
         "<WARUNEK_SQL WARTOSC=\"o.PESEL NOT LIKE '9%'\"/><WARUNEK_SQL WARTOSC=\"k.ID_KLIENT &lt;&gt; " + a +
             "\"/>",
         {"Bolek"}},
        {"a quote inside a value is a value", "<WARUNEK_SQL WARTOSC=\"NAZWISKO = 'x'' OR ''1''=''1'\"/>", {}},
        {"NOT of a bracket",
         "<WARUNEK_SQL WARTOSC=\"(o.TELEFON2='' OR o.WYS_SMS=0) OR (NOT(ID_KLIENT=" + b + "))\"/>",
         {"Adamska", "Bolek", "Celina"}},
    };
    for (const Case& c : cases)
    {
        Reply r = Send(PupilList(top, c.criteria));
        ASSERT_TRUE(r.ok()) << c.what << ": " << r.raw;
        // The vectors are compared in order, so the rows must come sorted as listed, not just hold
        // the right names.
        EXPECT_EQ(Column(r, "NAZWISKO"), c.surnames) << c.what;
        EXPECT_EQ(Column(r, "IMIE").size(), c.surnames.size()) << c.what;
    }
    // Asked for the subgroup, the list must not climb to the parent: Adamska is in the top group
    // and stays out, and Celina fails on status.
    EXPECT_EQ(Column(Send(PupilList(sub, "<STATUS WARTOSC=\"1\"/>")), "ID_KLIENT"),
              (std::vector<std::string>{b}));

    // Anything outside the grammar is refused, nothing run.
    for (const char* bad :
         {"1=1; DELETE FROM KLIENT", "HASLO = 'x'", "ID_KLIENT = (SELECT 1)",
          "ID_KLIENT IN (SELECT ID_KLIENT FROM KLIENT)", "ID_KLIENT = 1 --", "upper(NAZWISKO) || 'a' = 'A'"})
    {
        Reply r = Send(PupilList(top, std::string("<WARUNEK_SQL WARTOSC=\"") + bad + "\"/>"));
        EXPECT_FALSE(r.ok()) << bad;
        // The message is checked too, so that an SQL error from a condition that did reach the
        // database does not pass for a refusal by the grammar.
        EXPECT_NE(r.raw.find("Niedozwolony warunek"), std::string::npos) << bad << ": " << r.raw;
    }
    // The three pupils are still there, so neither the DELETE nor anything else in the refused
    // conditions ran.
    EXPECT_EQ(Scalar("SELECT count(*) FROM KLIENT WHERE TYP = 3"), "3");

    // The flat learner list takes the same conditions.
    auto flat = [&](const std::string& condition)
    {
        // The condition element is sent even when the text is empty, and an empty one must narrow
        // nothing. No status is given, so the struck-off Celina is listed as well.
        return Send("<TRANSAKCJA TYP=\"STUDENT_LISTA\" RODZAJ_LISTY=\"3\"><ID_KATEGORIA WARTOSC=\"" +
                    std::to_string(top) + "\"/><WARUNEK_SQL WARTOSC=\"" + condition + "\"/></TRANSAKCJA>");
    };
    Reply mailed = flat("E_MAIL like '%@%' and WYS_MAIL=1");
    ASSERT_TRUE(mailed.ok()) << mailed.raw;
    EXPECT_EQ(Column(mailed, "NAZWISKO"), (std::vector<std::string>{"Adamska"}));
    EXPECT_EQ(Column(flat(""), "NAZWISKO"), (std::vector<std::string>{"Adamska", "Bolek", "Celina"}));
    EXPECT_FALSE(flat("1=1; DELETE FROM KLIENT").ok());
}

TEST_F(SheetRunTest, OrganisationSheetDefinitionStoredIntactAndBuilt)
{
    const long long school = Group(1, "Technikum");
    const long long first = Group(school, "Klasa 1");
    const long long a = Group(first, "1A");
    const long long b = Group(first, "1B");
    const long long second = Group(school, "Klasa 2");
    const long long maths = Subject("Matematyka"), polish = Subject("Polski");
    // The build request further down carries no period, so the subject lists have to be saved
    // under today's period for the sheet to find their hours.
    const std::string today = PeriodToday();
    SubjectList(a, {{maths, 4}, {polish, 5}}, today);
    SubjectList(b, {{maths, 3}}, today);
    SubjectList(second, {{polish, 2}}, today);

    Reply tree = Send("<PRZEDM_LISTA TYP_AKCJI=\"LISTA_GRUP\" ID_KATEGORIA=\"" + std::to_string(school) +
                      "\" ID_OKRES=\"" + today + "\"/>");
    ASSERT_TRUE(tree.ok()) << tree.raw;
    // Parents come before their children and a branch is finished before the next begins, so 1A
    // and 1B stand between Klasa 1 and Klasa 2. The columns checked below follow the same row
    // order.
    EXPECT_EQ(Column(tree, "NAZWA"),
              (std::vector<std::string>{"Technikum", "Klasa 1", "1A", "1B", "Klasa 2"}));
    EXPECT_EQ(Column(tree, "POZIOM"), (std::vector<std::string>{"0", "1", "2", "2", "1"}));
    EXPECT_EQ(Column(tree, "MA_POTOMKA"), (std::vector<std::string>{"1", "1", "0", "0", "0"}));
    const std::vector<std::string> lists = Column(tree, "ID_DOD");
    // Stops the test here if rows are missing, since the next lines index into the vector.
    ASSERT_EQ(lists.size(), 5u);
    EXPECT_EQ(lists[0], "0");
    // Row 2 is 1A, which has a subject list for the period, while the school in row 0 has none and
    // shows 0.
    EXPECT_NE(lists[2], "0");
    EXPECT_EQ(Column(tree, "ID_DOD1"), (std::vector<std::string>(5, "0")));
    // Another period: no subject lists.
    EXPECT_EQ(Column(Send("<PRZEDM_LISTA TYP_AKCJI=\"LISTA_GRUP\" ID_KATEGORIA=\"" + std::to_string(school) +
                          "\" ID_OKRES=\"101990\"/>"),
                     "ID_DOD"),
              (std::vector<std::string>(5, "0")));

    // A caption with quotes, "<", "&" and "]]>", escaped as an attribute and
    // stored in CDATA, then read back and built intact.
    const std::string caption = "Klasy &quot;pierwsze&quot; &lt; 2 &amp; ]]&gt; koniec";
    // Reading the request turns the entities of the attribute into plain characters, so the page
    // has to escape them anew. The header must therefore show the same entities, not bare quotes
    // or brackets.
    const std::string shown = "Klasy &quot;pierwsze&quot; &lt; 2 &amp; ]]&gt; koniec";
    // The text goes into the attribute as it stands, so the caller escapes it. The column argument
    // fills NAGLOWEK, which gives the group its own column, and counted fills WLICZAC, which adds
    // its hours.
    auto row = [](long long id, int level, int column, int counted, const std::string& text)
    {
        return "<GRUPA ID_KATEGORIA=\"" + std::to_string(id) + "\" POZIOM=\"" + std::to_string(level) +
               "\" NAGLOWEK=\"" + std::to_string(column) + "\" WLICZAC=\"" + std::to_string(counted) +
               "\" OPIS=\"" + text + "\" />";
    };
    // Klasa 1 heads a column but is not counted itself; 1A below it has no column and is counted,
    // so its hours fall under Klasa 1. Klasa 2 is both, under the caption Druga.
    const std::string definition = "<ARKUSZ_ORGANIZACYJNY>" + row(school, 0, 0, 0, "Technikum") +
                                   row(first, 1, 1, 0, caption) + row(a, 2, 0, 1, "1A") +
                                   row(b, 2, 0, 0, "1B") + row(second, 1, 1, 1, "Druga") +
                                   "</ARKUSZ_ORGANIZACYJNY>";
    // The stored text has an XML declaration, which may stand only at the start of a document, so
    // the build request further down embeds the definition without it.
    const std::string document = "<?xml version=\"1.0\" encoding=\"windows-1250\" ?>" + definition;
    const std::string node = std::to_string(school);
    auto idQuery = [&](const std::string& period)
    {
        return Send("<TEKST TYP_AKCJI=\"ID\" ID_ELEMENT=\"" + node + "\" TYP=\"3\" ID_OKRES=\"" + period +
                    "\"/>");
    };
    // Before anything is saved the lookup succeeds with id 0, not with an error.
    EXPECT_EQ(idQuery(today).id(), 0);
    // The document can sit in CDATA because the caption writes its bracket as an entity; a literal
    // "]]>" in it would end the section early.
    Reply saved =
        Send("<TEKST TYP_AKCJI=\"ZAPIS\"><TEKST_NOWY TYP=\"3\" ID_ELEMENT=\"" + node + "\" ID_OKRES=\"" +
             today + "\"><TEKST><![CDATA[" + document + "]]></TEKST></TEKST_NOWY></TEKST>");
    ASSERT_TRUE(saved.ok()) << saved.raw;
    const long long stored = idQuery(today).id();
    ASSERT_GT(stored, 0);
    // The text is kept per period, so the same group in another period still has none.
    EXPECT_EQ(idQuery("101990").id(), 0);
    Reply read = Send("<TEKST TYP_AKCJI=\"DANE\" ID_TEKST=\"" + std::to_string(stored) + "\"/>");
    ASSERT_TRUE(read.ok()) << read.raw;
    // Compared whole, declaration and entities included: storing must not parse and rewrite the
    // text.
    EXPECT_EQ(read.field("TEKST"), document);
    EXPECT_EQ(read.field("STATUS"), "1");

    // Edited in place: the same record.
    Reply edited = Send("<TEKST TYP_AKCJI=\"ZAPIS\"><TEKST_EDYTUJ ID_TEKST=\"" + std::to_string(stored) +
                        "\" ZMIANA_NR=\"" + read.field("ZMIANA_NR") + "\" TYP=\"3\" ID_ELEMENT=\"" + node +
                        "\" STATUS=\"1\"><TEKST><![CDATA[" + document + "]]></TEKST></TEKST_EDYTUJ></TEKST>");
    ASSERT_TRUE(edited.ok()) << edited.raw;
    // The edit sends no period, yet the lookup by today's period finds the same id, so editing
    // must neither add a second record nor lose the period.
    EXPECT_EQ(idQuery(today).id(), stored);

    Reply sheet = Send("<PRZEDM_LISTA TYP_AKCJI=\"ARKUSZ_ORGANIZACYJNY\" ID_KATEGORIA=\"" + node + "\" >" +
                       definition + "</PRZEDM_LISTA>");
    ASSERT_TRUE(sheet.ok()) << sheet.raw;
    const std::string html = sheet.data().text().get();
    // Columns follow the order of the definition and the total comes last. The school and the two
    // class groups, with NAGLOWEK 0, head no column.
    EXPECT_NE(html.find("<th>" + shown + "</th><th>Druga</th><th>Razem</th>"), std::string::npos) << html;
    // Klasa 1 counts 1A only (1B not counted): maths 4, Polish 5; Druga: Polish 2.
    EXPECT_NE(html.find("<td>Matematyka</td><td align=\"right\">4</td><td align=\"right\">&nbsp;</td>"
                        "<td align=\"right\">4</td>"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("<td>Polski</td><td align=\"right\">5</td><td align=\"right\">2</td>"
                        "<td align=\"right\">7</td>"),
              std::string::npos)
        << html;

    // A group from outside the node is refused.
    const long long other = Group(1, "Obca");
    // The group exists, under group 1 beside the school, so the refusal is about its place in the
    // tree and not about an unknown id.
    Reply foreign = Send("<PRZEDM_LISTA TYP_AKCJI=\"ARKUSZ_ORGANIZACYJNY\" ID_KATEGORIA=\"" + node +
                         "\" ><ARKUSZ_ORGANIZACYJNY>" + row(other, 1, 1, 1, "x") +
                         "</ARKUSZ_ORGANIZACYJNY></PRZEDM_LISTA>");
    EXPECT_FALSE(foreign.ok());

    // Under rights control an operator without 1452 builds the sheet but may
    // not store the definition; with it he may.
    const long long op = AddOperator("kasia", "haslo1");
    // The option is switched on and the first right granted before the new operator logs in, while
    // the session is still the one that set up the data.
    ASSERT_TRUE(
        Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE BezpKontrolaPraw=\"1\"/></OPCJE>")
            .ok());
    auto grant = [&](const char* right)
    {
        Reply r = Send("<PRAWA TYP_AKCJI=\"ZAPIS\">" + OwnListHead(op) + right + "</PRAWA>");
        ASSERT_TRUE(r.ok()) << r.raw;
    };
    grant("<PRAWO ID=\"1451\" WARTOSC=\"1\"/>");
    ASSERT_TRUE(LogIn("kasia", "haslo1").ok());
    // Read afresh because the edit above may have moved the counter. With a current counter, the
    // refusal that follows cannot be put down to a stale one.
    const std::string counter =
        Send("<TEKST TYP_AKCJI=\"DANE\" ID_TEKST=\"" + std::to_string(stored) + "\"/>").field("ZMIANA_NR");
    const std::string save = "<TEKST TYP_AKCJI=\"ZAPIS\"><TEKST_EDYTUJ ID_TEKST=\"" + std::to_string(stored) +
                             "\" ZMIANA_NR=\"" + counter + "\" TYP=\"3\" ID_ELEMENT=\"" + node +
                             "\" STATUS=\"1\"><TEKST><![CDATA[" + document +
                             "]]></TEKST></TEKST_EDYTUJ></TEKST>";
    EXPECT_FALSE(Send(save).ok());
    // The right to store is separate from the right to build, so the same operator in the same
    // session still gets the sheet.
    EXPECT_TRUE(Send("<PRZEDM_LISTA TYP_AKCJI=\"ARKUSZ_ORGANIZACYJNY\" ID_KATEGORIA=\"" + node + "\" >" +
                     definition + "</PRZEDM_LISTA>")
                    .ok());
    // Back to the administrator for the grant, then in again as the operator for the save.
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    grant("<PRAWO ID=\"1451\" WARTOSC=\"1\"/><PRAWO ID=\"1452\" WARTOSC=\"1\"/>");
    ASSERT_TRUE(LogIn("kasia", "haslo1").ok());
    // The very same request now goes through. Its counter is still current because the refused
    // save changed nothing.
    EXPECT_TRUE(Send(save).ok());
}

TEST_F(SheetRunTest, ResultsSheetCountsTheLatestSemestralGradesOfTheGroupAndSubgroups)
{
    const long long top = Group(1, "Liceum");
    const long long sub = Group(top, "1A");
    const long long maths = Subject("Matematyka");
    // The pupils are in the subgroup while the sheet is asked for the top group, so their grades
    // count only if the subtree is searched.
    const long long p1 = Pupil(sub, "Kowal"), p2 = Pupil(sub, "Nowak"), p3 = Pupil(sub, "Wrona");
    // Saves a grade list in one message: the pupils, the one subject, then the grades. An OCENA
    // element carries no pupil of its own; it belongs to the OCENA_LISTA_NOWA just before it, so
    // the pair must stay together in this order.
    auto gradeList =
        [&](const std::string& period, const std::vector<std::pair<long long, std::string>>& grades)
    {
        std::string text =
            "<OCENA_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA_NOWA TYP=\"2\" "
            "ID_KATEGORIA=\"" +
            std::to_string(sub) + "\" ID_OKRES=\"" + period + "\" NADRZEDNA=\"0\" ID_ZAWOD=\"0\"/>";
        for (const auto& g : grades)
            text += "<KLIENT ID_KLIENT=\"" + std::to_string(g.first) + "\" POZYCJA=\"1\" STATUS=\"1\"/>";
        text += "</KL_LISTA><PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><PRZEDM_LISTA_NOWA TYP=\"5\" ID_OKRES=\"" +
                period + "\" PARINT1=\"1\" NADRZEDNA=\"0\" /><PRZEDMIOT ID_PRZEDMIOT=\"" +
                std::to_string(maths) + "\" TYP_ZAJEC=\"1\" TYP_OCENY=\"1\"/></PRZEDM_LISTA>";
        for (const auto& g : grades)
            text += "<OCENA_LISTA_NOWA ID_KLIENT=\"" + std::to_string(g.first) + "\" ID_OKRES=\"" + period +
                    "\" TYP=\"1\" STATUS=\"1\"/><OCENA ID_PRZEDMIOT=\"" + std::to_string(maths) +
                    "\" PRZEDM_TYP=\"1\" OCENA=\"" + g.second + "\" TYP_OCENY=\"1\"/>";
        Reply r = Send(text + "</OCENA_LISTA>");
        ASSERT_TRUE(r.ok()) << r.raw;
    };
    // The older period holds two grades of 1. Were it counted as well, the column for 1 would show
    // 2 and the average would fall from 3,50 to 2,25.
    gradeList("102024", {{p1, "1"}, {p2, "1"}});
    gradeList("102025", {{p1, "5"}, {p2, "2"}, {p3, "101"}});

    auto sheet = [&](const std::string& flags)
    {
        return Send("<OCENA_LISTA TYP_AKCJI=\"ARKUSZ_WYNIKOW\" ID_KATEGORIA=\"" + std::to_string(top) +
                    "\" " + flags + "/>");
    };
    std::string all;
    // One flag per kind of result (OCENY, ZALICZENIA and the three kinds of exam) turns its
    // section on; the short ones after it choose the columns of that section.
    for (const char* f : {"OCENY",
                          "OO",
                          "OZ",
                          "OS",
                          "ONK",
                          "ZALICZENIA",
                          "ZO",
                          "ZZ",
                          "ZS",
                          "ZNK",
                          "EGZAMINY_USTNE",
                          "EUO",
                          "EUZ",
                          "EUS",
                          "EUNK",
                          "EGZAMINY_PISEMNE",
                          "EPO",
                          "EPZ",
                          "EPS",
                          "EPNK",
                          "EGZAMINY_LACZNIE",
                          "ELO",
                          "ELZ",
                          "ELS",
                          "ELNK"})
        all += std::string(f) + "=\"1\" ";
    Reply r = sheet(all);
    ASSERT_TRUE(r.ok()) << r.raw;
    const std::string html = r.data().text().get();
    // No period is sent, so the heading shows which one was chosen: 102025, the later of the two
    // saved.
    EXPECT_NE(html.find("Rok szkolny 2025/2026 semestr jesienny"), std::string::npos) << html;
    // 6..1 counts, passes, average of 5 and 2, one not classified.
    EXPECT_NE(html.find("<td>Matematyka</td><td align=\"right\">0</td><td align=\"right\">1</td>"
                        "<td align=\"right\">0</td><td align=\"right\">0</td><td align=\"right\">1</td>"
                        "<td align=\"right\">0</td><td align=\"right\">2</td><td align=\"right\">3,50</td>"
                        "<td align=\"right\">1</td>"),
              std::string::npos)
        << html;
    // A kind that is asked for but has no grades keeps its heading and says so, where a table
    // would otherwise stand.
    EXPECT_NE(html.find("<h4>Egzamin ustny</h4><p>Brak wyników</p>"), std::string::npos);

    // Only the average of grades shown; the other kinds left out.
    Reply one = sheet("OCENY=\"1\" OO=\"0\" OZ=\"0\" OS=\"1\" ONK=\"0\" ZALICZENIA=\"0\" ZO=\"1\"");
    ASSERT_TRUE(one.ok()) << one.raw;
    EXPECT_NE(std::string(one.data().text().get()).find("<tr><th>Przedmiot</th><th>Średnia</th></tr>"),
              std::string::npos)
        << std::string(one.data().text().get());
    EXPECT_EQ(std::string(one.data().text().get()).find("Praca zaliczeniowa"), std::string::npos);
    // No kind shown: refused.
    EXPECT_FALSE(sheet("OO=\"1\"").ok());
}

} // namespace
} // namespace szk::engine::test
