// The templates a new database starts with for a school's first year: the
// grade sheet of each school type, the end-of-year certificate and the
// letter to parents, printed for a pupil with grades; and the fields the
// template editor lists for a kind, each one a template can name.
#include "HandlerFixture.h"

#include <regex>
#include <set>

namespace szk::engine::test
{
namespace
{

using Texts = std::vector<std::string>;

// Runs the shipped templates end to end through XML requests: each test takes template ids from
// the list request, asks for a print and looks for expected Polish text in the reply. Set-up gives
// every test one group and one pupil, whose ids the helpers and tests reuse. Grades exist only
// where a test saves them, and that must happen before it prints them. Expected strings repeat the
// names, grades and group label sent earlier, so changing the input data means changing the
// expectations too. Two tests also close and reopen the database to prove that seeding does not
// run twice.
class ShippedUserTemplatesTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        // The name 1A comes back in printed text, as "klasa 1A" in the letter and "oddziału 1A" on
        // the certificate.
        Reply g = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"1A\" PRZESTRZEN=\"GRUPA\"/>");
        ASSERT_TRUE(g.ok()) << g.raw;
        group = std::to_string(g.id());
        // Jan is stored without PLEC on purpose: the certificate test relies on him to get the
        // "uczęszczał(a)" wording. The parents' names are what the title page must join as "Adam,
        // Ewa".
        Reply p = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Kowal\" IMIE=\"Jan\" "
                       "IMIE_OJCA=\"Adam\" IMIE_MATKI=\"Ewa\"/><KLIENT_NOWY ID_KATEGORIA=\"" +
                       group + "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
        ASSERT_TRUE(p.ok()) << p.raw;
        pupil = std::to_string(p.id());
    }

    // Returns the ids of the templates listed under one key with STATUS 1, lowest id first. The
    // sort lets callers take front() as the first template created and back() as the last.
    std::vector<std::string> Ids(const std::string& key)
    {
        return Column(Send("<WZORZEC TYP_AKCJI=\"LISTA\" NAZWA=\"" + key +
                           "\" STATUS=\"1\" "
                           "KOLEJNOSC=\"id_wzorzec\"/>"),
                      "ID_WZORZEC");
    }

    // A grade list of the period with the pupil's grades, as the grade-list
    // window saves it; its id.
    std::string SaveGrades(const std::string& period)
    {
        // Each call adds these three subjects again, so a test should call this helper once. They
        // are created in the order in which the grade sheet is expected to print them.
        const std::string maths = std::to_string(
            Send("<PRZEDMIOT_NOWY WYZEJ=\"0\" NAZWA=\"Matematyka\" PRZESTRZEN=\"PRZEDMIOT\"/>").id());
        const std::string history = std::to_string(
            Send("<PRZEDMIOT_NOWY WYZEJ=\"0\" NAZWA=\"Historia\" PRZESTRZEN=\"PRZEDMIOT\"/>").id());
        const std::string physics = std::to_string(
            Send("<PRZEDMIOT_NOWY WYZEJ=\"0\" NAZWA=\"Fizyka\" PRZESTRZEN=\"PRZEDMIOT\"/>").id());
        // One request saves both the pupil list and his grades, so pupil and period appear in each
        // part and must agree. The three grades cover three ways of printing: 5 with a description
        // prints "bardzo dobry", 3 with an empty one prints "3", and 101 prints "NK".
        Reply r =
            Send("<OCENA_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA_NOWA TYP=\"2\" "
                 "ID_KATEGORIA=\"" +
                 group + "\" ID_OKRES=\"" + period +
                 "\" NADRZEDNA=\"0\" ID_ZAWOD=\"0\" OPIS=\"Semestr\"/><KLIENT ID_KLIENT=\"" + pupil +
                 "\" POZYCJA=\"1\" NAZWISKO=\"Kowal\" IMIE=\"Jan\" STATUS=\"1\"/></KL_LISTA>"
                 "<OCENA_LISTA_NOWA ID_KLIENT=\"" +
                 pupil + "\" ID_OKRES=\"" + period +
                 "\" TYP=\"1\" STATUS=\"1\" FREKWENCJA=\"-1\" />"
                 "<OCENA ID_PRZEDMIOT=\"" +
                 maths +
                 "\" PRZEDM_TYP=\"1\" OCENA=\"5\" TYP_OCENY=\"1\" OCENA_OPIS=\"bardzo dobry\"/>"
                 "<OCENA ID_PRZEDMIOT=\"" +
                 history +
                 "\" PRZEDM_TYP=\"1\" OCENA=\"3\" TYP_OCENY=\"1\" OCENA_OPIS=\"\"/>"
                 // Not classified: the stored code of "NK".
                 "<OCENA ID_PRZEDMIOT=\"" +
                 physics +
                 "\" PRZEDM_TYP=\"1\" OCENA=\"101\" TYP_OCENY=\"1\" OCENA_OPIS=\"\"/>"
                 "</OCENA_LISTA>");
        // EXPECT and not ASSERT, because a fatal assertion needs a function returning void and
        // this one returns the id.
        EXPECT_TRUE(r.ok()) << r.raw;
        // The list just saved has the highest id, so max() finds it without reading the reply.
        return Scalar("SELECT max(ID_KL_LISTA) FROM SZK_KL_LISTA");
    }

    // The values go into the request as they are, so a caller passes complete POLE elements with
    // special characters already escaped. An empty section is used for templates that print as one
    // text.
    static Reply Print(const std::string& id, const std::string& element, const std::string& section,
                       const std::string& values = "")
    {
        return Send("<WZORZEC TYP_AKCJI=\"WYDRUK\" ID_WZORZEC=\"" + id + "\" ID_ELEMENT=\"" + element +
                    "\" SEKCJA=\"" + section + "\"><POLA>" + values + "</POLA></WZORZEC>");
    }

    // The texts of a printed form's fields and table cells, in order.
    static std::string FormText(const Reply& r)
    {
        std::string out;
        // Each text is followed by a bar, and an empty field adds a bare bar. A search for
        // "|Kowal|" therefore matches a whole field, not the start of "Kowalski", but it cannot
        // match the very first field, which has no bar before it.
        for (const pugi::xpath_node& n : r.data().select_nodes(".//POLE"))
            out += std::string(n.node().child_value()) + "|";
        return out;
    }

    // The text payload.
    static std::string Text(const Reply& r) { return r.data().child_value(); }

    std::string group;
    std::string pupil;
};

// Compares whole lists where it can, so a missing, doubled or reordered template fails as surely
// as a wrong name. The deletion comes last because it changes the set that the earlier checks
// count.
TEST_F(ShippedUserTemplatesTest, NewDatabaseHasTheFirstYearsTemplatesOnceEach)
{
    Reply sheets =
        Send("<WZORZEC TYP_AKCJI=\"LISTA\" NAZWA=\"u.arkusz_ocen\" STATUS=\"1\" KOLEJNOSC=\"id_wzorzec\"/>");
    EXPECT_EQ(Column(sheets, "OPIS"),
              (Texts{"Arkusz ocen - szkoła podstawowa", "Arkusz ocen - liceum ogólnokształcące",
                     "Arkusz ocen - technikum", "Arkusz ocen - szkoła branżowa I stopnia",
                     "Arkusz ocen - szkoła policealna", "Arkusz ocen - liceum dla dorosłych"}));
    EXPECT_EQ(Ids("u.swiadectwa").size(), 1u);
    EXPECT_EQ(Ids("s.uczen").size(), 1u);
    EXPECT_EQ(Ids("p.uczen.potw_wplaty").size(), 1u);

    // Each grade sheet is a form offered for its own school type, as the
    // editor's school-type list shows it.
    const std::string primary = Ids("u.arkusz_ocen").front();
    Reply record = Send("<WZORZEC TYP_AKCJI=\"DANE\" ID_WZORZEC=\"" + primary + "\"/>");
    EXPECT_EQ(record.field("FORMAT"), "4");
    EXPECT_NE(record.field("POLA").find("<SEKCJA NAZWA=\"StronaTytulowa\"/>"), std::string::npos);
    // The school type is looked up by its text, so the test does not depend on the id that the
    // parameter row received.
    EXPECT_EQ(Scalar("SELECT TYP_SZKOLY FROM WZORZEC WHERE ID_WZORZEC = " + primary),
              Scalar("SELECT ID_PARAMETR FROM PARAMETR WHERE GRUPA = 'SZKOLA_TYP' AND WARTOSC_TEKST = "
                     "'Szkoła podstawowa'"));
    // Here ID_KLIENT carries the template's id. The answer must be exactly one school type, so a
    // sheet offered for every type would fail.
    Reply types =
        Send("<PARAM_LISTA TYP_AKCJI=\"LISTA_PARAMETROW\" ID_KLIENT=\"" + primary + "\" TYP=\"9\"/>");
    ASSERT_TRUE(types.ok()) << types.raw;
    EXPECT_EQ(Column(types, "WARTOSC_TEKST"), (Texts{"Szkoła podstawowa"}));

    // Opening the database again adds nothing; a deleted one stays deleted.
    const Texts before = Ids("u.arkusz_ocen");
    ASSERT_TRUE(
        Send("<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_USUN ID_WZORZEC=\"" + before.back() + "\"/></WZORZEC>")
            .ok());
    Send("<BAZA_ZAMKNIJ/>");
    ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + "/>").ok());
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    // With six sheets before, the first five ids must remain in the same order. A sheet seeded
    // again would show up as a sixth element even under a new id.
    EXPECT_EQ(Ids("u.arkusz_ocen"), Texts(before.begin(), before.end() - 1));
    EXPECT_EQ(Ids("u.swiadectwa").size(), 1u);
}

// The shipped certificate owns a subject list, as a "Do świadectwa" list
// takes its subjects from it: it follows the dictionary's new subjects
// until the template's subjects are saved from the editor.
TEST_F(ShippedUserTemplatesTest, CertificateSubjectListFollowsTheDictionaryUntilEdited)
{
    const std::string certificate = Ids("u.swiadectwa").front();
    // Asks for the list by its owner, with the template's id in ID_KLIENT. It is a lambda called
    // afresh after each change, so a list replaced by another would be noticed.
    auto listOf = [&certificate]
    {
        return std::to_string(
            Send("<PRZEDM_LISTA TYP_AKCJI=\"ID\" ID_KLIENT=\"" + certificate + "\" TYP=\"6\"/>").id());
    };
    auto subjectsOf = [](const std::string& list)
    {
        return Column(
            Send("<PRZEDM_LISTA TYP_AKCJI=\"LISTA_PRZEDMIOTOW\" ID_PRZEDM_LISTA=\"" + list + "\"/>"),
            "NAZWA");
    };
    const std::string list = listOf();
    // An id of 0 means the template owns no list, and every later step would then query nothing
    // useful.
    ASSERT_NE(list, "0");
    EXPECT_EQ(Send("<PRZEDM_LISTA TYP_AKCJI=\"DANE\" ID_PRZEDM_LISTA=\"" + list + "\"/>").field("ID_ZAWOD"),
              "0");
    // No subject exists yet, so names that appear later can only come from the dictionary.
    EXPECT_TRUE(subjectsOf(list).empty());
    const std::string maths = std::to_string(
        Send("<PRZEDMIOT_NOWY WYZEJ=\"0\" NAZWA=\"Matematyka\" PRZESTRZEN=\"PRZEDMIOT\"/>").id());
    Send("<PRZEDMIOT_NOWY WYZEJ=\"0\" NAZWA=\"Historia\" PRZESTRZEN=\"PRZEDMIOT\"/>");
    // The subjects stand in the order they were added; sorted by name, Historia would come first.
    EXPECT_EQ(subjectsOf(list), (Texts{"Matematyka", "Historia"}));

    // Opening the database again keeps the one list.
    Send("<BAZA_ZAMKNIJ/>");
    ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + "/>").ok());
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    EXPECT_EQ(listOf(), list);
    // The lookup returns a single id and could hide a duplicate, so the rows are counted as well.
    EXPECT_EQ(Scalar("SELECT count(*) FROM PRZEDM_LISTA WHERE TYP = 6"), "1");

    // The editor's save of the template's subjects makes the list the
    // operator's: a later subject stays out of it.
    Reply record = Send("<WZORZEC TYP_AKCJI=\"DANE\" ID_WZORZEC=\"" + certificate + "\"/>");
    // Only Matematyka is sent, so the save also has to drop Historia, which the list had picked up
    // by itself.
    Reply saved = Send("<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_EDYTUJ ID_WZORZEC=\"" + certificate +
                       "\" ZMIANA_NR=\"" + record.field("ZMIANA_NR") +
                       "\"/><PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><PRZEDM_LISTA_EDYTUJ ID_PRZEDM_LISTA=\"" +
                       list + "\" ID_ZAWOD=\"0\"/><PRZEDMIOT ID=\"" + maths +
                       "\" PRZEDM_OPIS=\"\" LICZBA=\"0\" TYP_ZAJEC=\"1\"/></PRZEDM_LISTA></WZORZEC>");
    ASSERT_TRUE(saved.ok()) << saved.raw;
    Send("<PRZEDMIOT_NOWY WYZEJ=\"0\" NAZWA=\"Fizyka\" PRZESTRZEN=\"PRZEDMIOT\"/>");
    // Historia is gone through the save and Fizyka never joined, although it was added to the
    // dictionary in the same way as the first two.
    EXPECT_EQ(subjectsOf(listOf()), (Texts{"Matematyka"}));
}

// Checks the title page and one half page in detail, then prints every section of every sheet and
// checks only that it succeeds. The grades are saved for period 102025 alone.
TEST_F(ShippedUserTemplatesTest, GradeSheetSectionsPrintThePupilAndHisGrades)
{
    SaveGrades("102025");
    const std::string sheet = Ids("u.arkusz_ocen").front();
    // The title page shows personal data, so it is asked for with period 0 and not the one that
    // has grades.
    Reply title = Print(sheet, pupil, "StronaTytulowa",
                        "<POLE NAZWA=\"STRONA\" WARTOSC=\"1\"/><POLE NAZWA=\"ID_OKRES\" WARTOSC=\"0\"/>");
    ASSERT_TRUE(title.ok()) << title.raw;
    const std::string titleText = FormText(title);
    EXPECT_NE(titleText.find("ARKUSZ OCEN UCZNIA"), std::string::npos) << titleText;
    EXPECT_NE(titleText.find("|Kowal|"), std::string::npos) << titleText;
    EXPECT_NE(titleText.find("|Adam, Ewa|"), std::string::npos) << titleText;

    // The second half of a page: the period's grades in the lower half.
    Reply half = Print(sheet, pupil, "WynikiKlasyfikacjiSemestralnej#2",
                       "<POLE NAZWA=\"STRONA\" WARTOSC=\"2\"/><POLE NAZWA=\"ID_OKRES\" WARTOSC=\"102025\"/>");
    ASSERT_TRUE(half.ok()) << half.raw;
    const std::string halfText = FormText(half);
    EXPECT_NE(halfText.find("rok szkolny 2025/2026, semestr I|"), std::string::npos) << halfText;
    // One string fixes the order of the subjects and puts each grade right after its own subject,
    // in all three forms that the helper saves.
    EXPECT_NE(halfText.find("|Matematyka|bardzo dobry|Historia|3|Fizyka|NK|"), std::string::npos) << halfText;
    // select_node gives the first match, so this is the topmost entry in document order; its y
    // shows that the content was moved down to the lower half.
    EXPECT_EQ(std::string(half.data().select_node(".//RAPORT/POLE").node().attribute("y").value()), "160");

    // Every section the template offers prints as a well-formed form, in
    // each school type's template, the leaving date with its asked values.
    for (const std::string& id : Ids("u.arkusz_ocen"))
    {
        pugi::xml_document fields;
        // POLA holds several sibling elements, so they are wrapped in one P to give the loop a
        // single parent to walk.
        const std::string pola =
            "<P>" + Send("<WZORZEC TYP_AKCJI=\"DANE\" ID_WZORZEC=\"" + id + "\"/>").field("POLA") + "</P>";
        ASSERT_TRUE(fields.load_string(pola.c_str()));
        int sections = 0;
        for (pugi::xml_node s : fields.child("P").children("SEKCJA"))
        {
            ++sections;
            // Every section gets the same values, including the leaving date and reason that only
            // some need. The reason contains an ampersand, which a section must escape again to
            // stay well-formed. No grades were saved for 202025 here, so sections must also cope
            // with a period without them.
            Reply r =
                Print(id, pupil, std::string(s.attribute("NAZWA").value()) + "#1",
                      "<POLE NAZWA=\"STRONA\" WARTOSC=\"3\"/><POLE NAZWA=\"ID_OKRES\" WARTOSC=\"202025\"/>"
                      "<POLE NAZWA=\"DATA_OPUSZCZENIA\" WARTOSC=\"30-06-2026\"/>"
                      "<POLE NAZWA=\"PRZYCZYNA\" WARTOSC=\"zmiana &amp; szkoły\"/>");
            EXPECT_TRUE(r.ok()) << id << " " << s.attribute("NAZWA").value() << ": " << r.raw;
        }
        // The exact count keeps the loop from passing when it finds no sections at all.
        EXPECT_EQ(sections, 8) << id;
    }
}

// Prints the certificate by both routes, serially for a saved grade list and singly for the pupil,
// then the letter with text typed by the user.
TEST_F(ShippedUserTemplatesTest, CertificateAndLetterPrintForThePupil)
{
    const std::string list = SaveGrades("202025");
    const std::string certificate = Ids("u.swiadectwa").front();
    // A grade list's certificates, as the grade-list window prints them.
    Reply serial = Send("<WZORZEC TYP_AKCJI=\"WYDRUK_SER\" ID=\"" + certificate +
                        "\" ><POLA><POLE NAZWA=\"ID_KL_LISTA\" WARTOSC=\"" + list +
                        "\"/></POLA><LISTA><KLIENT ID_KLIENT=\"" + pupil + "\"/></LISTA></WZORZEC>");
    ASSERT_TRUE(serial.ok()) << serial.raw;
    const std::string page = Text(serial);
    EXPECT_NE(page.find("ŚWIADECTWO SZKOLNE PROMOCYJNE"), std::string::npos) << page;
    // The two spaces between the names are part of the expected output; the letter below has only
    // one.
    EXPECT_NE(page.find("<p align=\"center\">Jan  Kowal</p>"), std::string::npos) << page;
    EXPECT_NE(page.find("<td>Matematyka</td><td>bardzo dobry</td>"), std::string::npos) << page;
    EXPECT_NE(page.find("<td>Historia</td><td>3</td>"), std::string::npos) << page;
    EXPECT_NE(page.find("<td>Fizyka</td><td>NK</td>"), std::string::npos) << page;
    // For the pupil alone: his latest grades.
    Reply one = Print(certificate, pupil, "");
    ASSERT_TRUE(one.ok()) << one.raw;
    EXPECT_NE(Text(one).find("<td>Historia</td><td>3</td>"), std::string::npos) << Text(one);

    const std::string letter = Ids("s.uczen").front();
    EXPECT_NE(Send("<WZORZEC TYP_AKCJI=\"DANE\" ID_WZORZEC=\"" + letter + "\"/>").field("POLA").find("TRESC"),
              std::string::npos);
    // The request's own escaping is removed when it is parsed, so the template receives "Zebranie
    // <wtorek>". Finding &lt; in the decoded reply proves that the print escaped the value again.
    Reply sent = Send("<WZORZEC TYP_AKCJI=\"WYDRUK_SER\" ID=\"" + letter +
                      "\" ><POLA><POLE NAZWA=\"TRESC\" WARTOSC=\"Zebranie &lt;wtorek&gt;\"/>"
                      "<POLE NAZWA=\"PODPIS\" WARTOSC=\"Dyrektor\"/></POLA><LISTA><KLIENT ID_KLIENT=\"" +
                      pupil + "\"/></LISTA></WZORZEC>");
    ASSERT_TRUE(sent.ok()) << sent.raw;
    EXPECT_NE(Text(sent).find("Rodzice ucznia Jan Kowal, klasa 1A"), std::string::npos) << Text(sent);
    EXPECT_NE(Text(sent).find("<p>Zebranie &lt;wtorek&gt;</p>"), std::string::npos) << Text(sent);
}

// A girl's certificate speaks of her and names the school year whole.
TEST_F(ShippedUserTemplatesTest, CertificateFollowsThePupilsSexAndNamesTheSchoolYear)
{
    // PLEC 113 must lead to the feminine wording and 114, further down, to the masculine. This
    // test saves no grades, so the certificate also has to print for a pupil without any.
    Reply p = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Lis\" IMIE=\"Ola\" PLEC=\"113\" "
                   "DATA_URODZENIA=\"2015-03-10\"/><KLIENT_NOWY ID_KATEGORIA=\"" +
                   group + "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
    ASSERT_TRUE(p.ok()) << p.raw;
    Reply girl = Print(Ids("u.swiadectwa").front(), std::to_string(p.id()), "");
    ASSERT_TRUE(girl.ok()) << girl.raw;
    const std::string page = Text(girl);
    EXPECT_NE(page.find("urodzona"), std::string::npos) << page;
    EXPECT_NE(page.find("uczęszczała do oddziału 1A"), std::string::npos) << page;
    // No period was given, so the year itself is not fixed and only its form is checked. The
    // closing space makes sure the second year ends after four digits.
    EXPECT_TRUE(std::regex_search(page, std::regex("w roku szkolnym [0-9]{4}/[0-9]{4} "))) << page;
    // So is the letter to her parents.
    Reply letter = Send("<WZORZEC TYP_AKCJI=\"WYDRUK_SER\" ID=\"" + Ids("s.uczen").front() +
                        "\" ><POLA><POLE NAZWA=\"TRESC\" WARTOSC=\"Zebranie\"/><POLE NAZWA=\"PODPIS\" "
                        "WARTOSC=\"Dyrektor\"/></POLA><LISTA><KLIENT ID_KLIENT=\"" +
                        std::to_string(p.id()) + "\"/></LISTA></WZORZEC>");
    ASSERT_TRUE(letter.ok()) << letter.raw;
    EXPECT_NE(Text(letter).find("Rodzice uczennicy Ola Lis, klasa 1A"), std::string::npos) << Text(letter);
    // A boy is spoken of as a boy; Jan, with no sex given, in both forms.
    Reply b = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Lis\" IMIE=\"Adam\" PLEC=\"114\" "
                   "DATA_URODZENIA=\"2015-03-10\"/><KLIENT_NOWY ID_KATEGORIA=\"" +
                   group + "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
    ASSERT_TRUE(b.ok()) << b.raw;
    const std::string boy = Text(Print(Ids("u.swiadectwa").front(), std::to_string(b.id()), ""));
    // The date sent as 2015-03-10 must be printed with the day first, hence "urodzony 10".
    for (const char* said : {"urodzony 10", "uczęszczał do", "i otrzymał następujące"})
        EXPECT_NE(boy.find(said), std::string::npos) << said << "\n" << boy;
    const std::string jan = Text(Print(Ids("u.swiadectwa").front(), pupil, ""));
    for (const char* said : {"uczęszczał(a) do", "i otrzymał(a) następujące"})
        EXPECT_NE(jan.find(said), std::string::npos) << said << "\n" << jan;
}

// Every field the editor lists for a kind is one its record has: a
// template naming them all prints.
TEST_F(ShippedUserTemplatesTest, EveryListedFieldOfAKindCanBePrinted)
{
    const std::string teacher = std::to_string(
        Send("<TRANSAKCJA TYP=\"NAUCZYCIEL\"><OSOBA_NOWA NAZWISKO=\"Lis\" IMIE=\"Ola\"/><KLIENT_NOWY "
             "ID_KATEGORIA=\"0\" TYP=\"4\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>")
            .id());
    // One row per template kind: the record to print it for, and a field its listing must contain.
    // The element is a string because most of the ids are known only at run time.
    struct Kind
    {
        const char* key;
        std::string element;
        const char* mustList;
    };
    const Kind kinds[] = {
        {"u.uczen", pupil, "PESEL"},        {"u.swiadectwa", pupil, "PRZEDMIOTY.OCENA"},
        {"u.arkusz_ocen", pupil, "STRONA"}, {"u.grupa", group, "UCZNIOWIE.NAZWISKO"},
        {"u.operator", "1", "USER_NAME"},   {"u.nauczyciel", teacher, "SPECJALNOSC"},
        {"u.raport", "-1", "DZIS"},
    };
    // Saved before the loop so that list fields such as PRZEDMIOTY.OCENA have rows to print.
    SaveGrades("102025");
    for (const Kind& k : kinds)
    {
        Reply fields = Send(std::string("<WZORZEC TYP_AKCJI=\"POLA_RODZAJU\" NAZWA=\"") + k.key + "\"/>");
        ASSERT_TRUE(fields.ok()) << fields.raw;
        // Both columns come from the same reply rows, so one index pairs a field's name with the
        // text that inserts it.
        const Texts names = Column(fields, "POLE");
        const Texts inserts = Column(fields, "WSTAW");
        // Without this check an empty listing would build an empty template, and the print would
        // prove nothing.
        EXPECT_NE(std::find(names.begin(), names.end(), k.mustList), names.end()) << k.key;
        std::string text;
        for (std::size_t i = 0; i < names.size(); ++i)
        {
            // A dot marks a field inside a list. UCZNIOWIE.NAZWISKO gives the list name UCZNIOWIE,
            // and its insert text is wrapped in a {{#lista UCZNIOWIE}} block of its own; a name
            // without a dot is inserted directly.
            const auto dot = names[i].find('.');
            if (dot == std::string::npos)
                text += inserts[i] + "|";
            else
                text += "{{#lista " + names[i].substr(0, dot) + "}}" + inserts[i] + "{{/lista}}";
        }
        // The built text goes in a CDATA section, so markup in the insert texts needs no escaping.
        Reply saved = Send(std::string("<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_NOWY NAZWA=\"") + k.key +
                           "\" ID_KATEGORIA=\"0\" ID_OPERATOR=\"0\" OPIS=\"Pola\" FORMAT=\"5\" KOPERTA=\"0\" "
                           "PARINT1=\"0\" ID_WZORZEC_SER=\"0\"/><TEKST><![CDATA[" +
                           text + "]]></TEKST></WZORZEC>");
        ASSERT_TRUE(saved.ok()) << saved.raw;
        // These three fields describe the print request and not the record, so they are supplied
        // for every kind; empty values are enough, as only success is checked.
        Reply printed = Print(std::to_string(saved.id()), k.element, "",
                              "<POLE NAZWA=\"STRONA\" WARTOSC=\"1\"/><POLE NAZWA=\"POLOWA\" WARTOSC=\"\"/>"
                              "<POLE NAZWA=\"SEKCJA\" WARTOSC=\"\"/>");
        EXPECT_TRUE(printed.ok()) << k.key << ": " << printed.raw;
    }
}

} // namespace
} // namespace szk::engine::test
