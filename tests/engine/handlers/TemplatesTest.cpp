// Printout templates in the engine: the record and the lists of a kind,
// filling a template for a pupil, a group and a certificate, the field
// scripts and the rights of each road.
#include "HandlerFixture.h"

#include <filesystem>
#include <fstream>

namespace szk::engine::test
{
namespace
{

// Drives the engine through XML commands sent with Send and checks the replies, so a whole command
// is tested from its request to its answer. The helpers create templates, groups and pupils and
// hand back their ids, which the tests put into the print, list and history commands. Records have
// to exist before LogInOrdinary is called: it ends in a session with limited rights, and a
// printout lock is numbered from a template id. A test that needs the administrator again logs in
// as admin itself. Text and Print, below the class, decode an answer's text and build the print
// command.
class TemplatesTest : public HandlerFixture
{
protected:
    // A new template record with its text and field definitions; its id.
    long long SaveTemplate(const std::string& key, const std::string& description, int format,
                           const std::string& text, const std::string& fields = "",
                           const std::string& more = "")
    {
        // As the template editor saves it.
        Reply r = Send("<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_NOWY NAZWA=\"" + key +
                       "\" ID_KATEGORIA=\"0\" ID_OPERATOR=\"0\" OPIS=\"" + description + "\" FORMAT=\"" +
                       std::to_string(format) + "\" KOPERTA=\"0\" PARINT1=\"0\" ID_WZORZEC_SER=\"0\" " +
                       more + "/><TEKST><![CDATA[" + text + "]]></TEKST><POLA><![CDATA[" + fields +
                       "]]></POLA></WZORZEC>");
        // EXPECT is used because the ASSERT macros work only in functions returning void. After a
        // failure the test therefore goes on with id 0. The arguments are pasted into the command
        // as they are: key and description must already be escaped for an attribute, and text must
        // not hold a bare "]]>", which would end its CDATA section.
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? r.id() : 0;
    }

    // Adds the group under the node with id 1 and returns its id, or 0 after a recorded failure.
    // The name is pasted into the attribute unescaped. Printouts later show it as the pupil's
    // class, such as "1A".
    long long Group(const std::string& name)
    {
        Reply r = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"" + name +
                       "\" PRZESTRZEN=\"GRUPA\" ></GRUPA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? r.id() : 0;
    }

    // A pupil added as the new-pupil window adds one; the client id.
    long long Pupil(long long group, const std::string& surname, const std::string& name,
                    const std::string& more = "")
    {
        // Person and client are created by one command, so the tests need a single id, the one
        // given to ID_ELEMENT and ID_KLIENT. The names go in unescaped, which is why a caller
        // writes "Anna &amp; Ola". The argument more takes further attributes of the person, such
        // as the birth date or the address.
        Reply r = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"" + surname + "\" IMIE=\"" + name +
                       "\" " + more + "/><KLIENT_NOWY ID_KATEGORIA=\"" + std::to_string(group) +
                       "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? r.id() : 0;
    }

    // Rights control on and an ordinary operator logged in with the rights
    // given (a number above 20000 given negative is a printout lock).
    void LogInOrdinary(const std::string& user, std::initializer_list<long long> rights)
    {
        // The operator, his rights and the option are all written in the session open at the time
        // of the call, so that session must be allowed to write them. That is why tests log in as
        // admin before using this helper a second time.
        const long long id = AddOperator(user, "haslo");
        std::string list = "<PRAWA TYP_AKCJI=\"ZAPIS\"><PRAWA_LISTA_NOWA TYP=\"1\" ID_OPERATOR=\"" +
                           std::to_string(id) + "\"/>";
        // The sign picks the value sent: 1328 becomes right 1328 with value 1, while -(20000 + 7)
        // becomes right 20007 with value 4353. The minus is only a mark for this loop and never
        // reaches the command.
        for (long long r : rights)
            list += r > 0 ? "<PRAWO ID=\"" + std::to_string(r) + "\" WARTOSC=\"1\"/>"
                          : "<PRAWO ID=\"" + std::to_string(-r) + "\" WARTOSC=\"4353\"/>";
        // A failed ASSERT here leaves this helper, not the test that called it. The test would
        // then run on in the earlier session, so the first failure reported is the one to look at.
        ASSERT_TRUE(Send(list + "</PRAWA>").ok());
        ASSERT_TRUE(
            Send(
                "<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE BezpKontrolaPraw=\"1\"/></OPCJE>")
                .ok());
        // The login comes last: from here on the commands run as the new operator, with the rights
        // saved above and the control already on.
        ASSERT_TRUE(LogIn(user, "haslo").ok());
    }

    // Builds the command without sending it, so a test can send the same request under different
    // operators and compare the answers.
    static std::string Dane(long long id)
    {
        return "<WZORZEC TYP_AKCJI=\"DANE\" ID_WZORZEC=\"" + std::to_string(id) + "\"/>";
    }
};

// Saves two templates of one kind and one of another, reads a record back, tries the refused
// writes, and then lists the kind in a given order.
TEST_F(TemplatesTest, RecordAndListOfAKind)
{
    // The text writes "]]>" as the marker "<-CEND->" because it travels inside CDATA. The stored
    // text is thus "]]" followed by "]]>", which gives the four brackets expected below. The
    // description's "&amp;" is attribute escaping and is stored as a plain "&".
    const long long a = SaveTemplate("u.uczen", "Zaświadczenie &amp; zgoda", 1, "<p>]]<-CEND-></p>");
    const long long b = SaveTemplate("u.uczen", "Arkusz", 4, "<DATA/>");
    SaveTemplate("u.grupa", "Lista grupy", 1, "x");

    Reply one = Send(Dane(a));
    ASSERT_TRUE(one.ok()) << one.raw;
    EXPECT_EQ(one.field("NAZWA"), "u.uczen");
    EXPECT_EQ(one.field("OPIS"), "Zaświadczenie & zgoda");
    EXPECT_EQ(one.field("TEKST"), "<p>]]]]></p>");
    // Checks that the fields are present, not what they hold: pugixml gives a null node, which
    // counts as false, for a missing child, while an empty element passes.
    for (const char* f : {"FORMAT",
                          "POLA",
                          "WARUNEK",
                          "ID_KATEGORIA",
                          "ID_OPERATOR",
                          "HISTORIA",
                          "KOPERTA",
                          "PARINT1",
                          "ID_WZORZEC_SER",
                          "ID_PRZEDM_LISTA",
                          "ML",
                          "MP",
                          "MG",
                          "MD",
                          "PAPID",
                          "PAPX",
                          "PAPY",
                          "PAPORIENT",
                          "PAPPODAJ",
                          "DRUKARKA",
                          "FONT",
                          "ILOSCKOP",
                          "UST_UZYT_BLOKUJ",
                          "ID_ZAWOD"})
        EXPECT_TRUE(one.data().first_child().child(f)) << f;
    EXPECT_FALSE(Send(Dane(9999)).ok());
    // Writes take the checked road only: the plain record commands are refused.
    for (const std::string& write :
         {"<WZORZEC_EDYTUJ ID_WZORZEC=\"" + std::to_string(b) + "\" OPIS=\"x\"/>",
          "<WZORZEC_USUN ID_WZORZEC=\"" + std::to_string(b) + "\"/>",
          std::string("<WZORZEC_NOWY NAZWA=\"u.uczen\" OPIS=\"x\" FORMAT=\"1\"/>"),
          "<WZORZEC TYP_AKCJI=\"EDYTUJ\" ID_WZORZEC=\"" + std::to_string(b) + "\" OPIS=\"x\"/>"})
        EXPECT_FALSE(Send(write).ok()) << write;
    // The refused edits and the refused deletion must also have changed nothing, so the record is
    // read once more and still has its first description.
    EXPECT_EQ(Send(Dane(b)).field("OPIS"), "Arkusz");

    Reply list =
        Send("<WZORZEC TYP_AKCJI=\"LISTA\" NAZWA=\"u.uczen\" STATUS=\"1\" KOLEJNOSC=\"upper(w.opis)\"/>");
    ASSERT_TRUE(list.ok()) << list.raw;
    // The expected order is the reverse of the order of creation: "Arkusz" sorts before
    // "Zaświadczenie". A list that ignored KOLEJNOSC and went by id would fail here. The "u.grupa"
    // template must be absent as well.
    EXPECT_EQ(Column(list, "ID_WZORZEC"), (std::vector<std::string>{std::to_string(b), std::to_string(a)}));
    // Both templates were saved with ID_KATEGORIA and ID_OPERATOR 0, which the list shows as words
    // for all groups and all operators instead of an empty name.
    EXPECT_EQ(Column(list, "GRUPA"), (std::vector<std::string>{"Wszystkie", "Wszystkie"}));
    EXPECT_EQ(Column(list, "OPERATOR"), (std::vector<std::string>{"Wszyscy", "Wszyscy"}));

    // The order names a known sort; SQL in its place is refused.
    EXPECT_FALSE(Send("<WZORZEC TYP_AKCJI=\"LISTA\" NAZWA=\"u.uczen\" STATUS=\"1\" KOLEJNOSC=\"1; DELETE "
                      "FROM WZORZEC\"/>")
                     .ok());
}

// Follows one lock through the commands that could reveal the template: both lists, both reads,
// the printout, the grouping by text and the side tree.
TEST_F(TemplatesTest, LockedTemplateIsNeitherListedNorRead)
{
    const long long a = SaveTemplate("u.uczen", "Pierwszy", 1, "a");
    const long long b = SaveTemplate("u.uczen", "Drugi", 1, "b");
    // Right 1328 opens the pupils' templates, and the lock takes out b alone. The lock number
    // needs b's id, so the templates are saved first. Template a stays allowed throughout and
    // shows that a refusal comes from the lock, not from a missing right.
    LogInOrdinary("jnowak", {1328, -(20000 + b)});
    Reply list = Send("<WZORZEC TYP_AKCJI=\"LISTA\" NAZWA=\"u.uczen\" STATUS=\"1\"/>");
    ASSERT_TRUE(list.ok()) << list.raw;
    EXPECT_EQ(Column(list, "ID_WZORZEC"), (std::vector<std::string>{std::to_string(a)}));
    EXPECT_TRUE(Send(Dane(a)).ok());
    EXPECT_FALSE(Send(Dane(b)).ok());
    // The plain record commands are another way to the same rows, so they have to respect the lock
    // just as the TYP_AKCJI forms do.
    EXPECT_FALSE(Send("<WZORZEC_DANE ID_WZORZEC=\"" + std::to_string(b) + "\"/>").ok());
    EXPECT_EQ(Column(Send("<WZORZEC_LISTA NAZWA=\"u.uczen\"/>"), "ID_WZORZEC"),
              (std::vector<std::string>{std::to_string(a)}));
    // The "%d" is an ordinary marker that the lambda below replaces with the id; no printf
    // formatting takes place.
    const std::string print = "<WZORZEC TYP_AKCJI=\"WYDRUK\" ID_WZORZEC=\"%d\"><POLA/></WZORZEC>";
    auto run = [&](long long id)
    {
        std::string c = print;
        c.replace(c.find("%d"), 2, std::to_string(id));
        return Send(c);
    };
    EXPECT_TRUE(run(a).ok());
    EXPECT_EQ(run(b).desc(), "Brak uprawnień do wykonania tej operacji");
    // The two templates have different texts, "a" and "b", so without the lock there would be two
    // groups. The checks below expect one group whose first id is a's.
    Reply groups = Send("<WZORZEC TYP_AKCJI=\"GRUPY_DLA_TEKSTU\" NAZWA=\"u.uczen\" STATUS=\"1\" "
                        "KOLEJNOSC=\"upper(w.opis)\"/>");
    ASSERT_TRUE(groups.ok()) << groups.raw;
    EXPECT_EQ(std::string(groups.data().first_child().first_child().child_value("ID")), std::to_string(a));
    EXPECT_FALSE(groups.data().first_child().first_child().next_sibling());
    // Nor in the side tree's list of templates.
    Reply tree = Send("<WZORZEC TYP_AKCJI=\"LISTA_KTG_POMOC\" ID_OPER_LISTA=\"1,0\" STATUS=\"1\"/>");
    ASSERT_TRUE(tree.ok()) << tree.raw;
    // This command names no kind, so the answer may hold other templates too. The test therefore
    // looks for the two ids and does not compare the whole list.
    const std::vector<std::string> listed = Column(tree, "ID_WZORZEC");
    EXPECT_NE(std::find(listed.begin(), listed.end(), std::to_string(a)), listed.end());
    EXPECT_EQ(std::find(listed.begin(), listed.end(), std::to_string(b)), listed.end());
}

// A template that belongs to one operator is his: another neither lists,
// reads nor runs it, whichever owners his list names; the template editor's
// right manages every operator's.
TEST_F(TemplatesTest, AnOperatorsOwnTemplateIsHisAlone)
{
    // Saved through the helper with ID_OPERATOR 0, so it belongs to no single operator. It is the
    // counterpart that must stay visible wherever the author's own template must not.
    const long long shared = SaveTemplate("u.uczen", "Wspólny", 1, "a");
    // Used here to create the author and give him his right; the session it opens is left at once,
    // since the administrator saves the template on his behalf.
    LogInOrdinary("autor", {1328});
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    // The helper does not return the new operator's id, so it is read from the database. It is
    // needed as the template's owner and in the side tree's list of owners.
    const std::string author = Scalar("SELECT ID_OPERATOR FROM OPERATOR WHERE USER_NAME = 'autor'");
    // As the editor saves a template with its operator chosen.
    const long long own =
        Send(
            "<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_NOWY NAZWA=\"u.uczen\" ID_KATEGORIA=\"0\" ID_OPERATOR=\"" +
            author +
            "\" OPIS=\"Własny\" FORMAT=\"1\" KOPERTA=\"0\" PARINT1=\"0\" ID_WZORZEC_SER=\"0\" "
            "/><TEKST><![CDATA["
            "Tylko autora]]></TEKST><POLA><![CDATA[]]></POLA></WZORZEC>")
            .id();
    const std::string id = std::to_string(own);
    // Tells whether a list command's answer contains the id. It does not check that the command
    // succeeded, so a false result means something only beside another id that is found in the
    // same list.
    const auto listed = [](const std::string& command, long long t)
    {
        const std::vector<std::string> ids = Column(Send(command), "ID_WZORZEC");
        return std::find(ids.begin(), ids.end(), std::to_string(t)) != ids.end();
    };
    // The list of owners names the author outright. A stranger sending it must still not get the
    // author's template: the owners asked for do not widen what the session may see.
    const std::string tree =
        "<WZORZEC TYP_AKCJI=\"LISTA_KTG_POMOC\" ID_OPER_LISTA=\"" + author + ",0\" STATUS=\"1\"/>";
    const std::string kind = "<WZORZEC TYP_AKCJI=\"LISTA\" NAZWA=\"u.uczen\" STATUS=\"1\"/>";
    const std::string run = "<WZORZEC TYP_AKCJI=\"WYDRUK\" ID_WZORZEC=\"" + id + "\"><POLA/></WZORZEC>";
    LogInOrdinary("obcy", {1328});
    // Finding the shared template in the same answers proves that the lists work for this
    // operator, so the missing one was left out on purpose and not lost in a refused command.
    for (const std::string& list : {tree, kind})
    {
        EXPECT_FALSE(listed(list, own)) << list;
        EXPECT_TRUE(listed(list, shared)) << list;
    }
    Reply read = Send(Dane(own));
    EXPECT_EQ(read.desc(), "Brak uprawnień do wykonania tej operacji");
    // The refusal is not enough by itself: the raw answer must not carry the template's text
    // beside the error message either.
    EXPECT_EQ(read.raw.find("Tylko autora"), std::string::npos);
    EXPECT_EQ(Send(run).desc(), "Brak uprawnień do wykonania tej operacji");
    // A plain login is enough, because the author and his rights were stored earlier. Calling
    // LogInOrdinary again would try to add the same operator a second time.
    ASSERT_TRUE(LogIn("autor", "haslo").ok());
    EXPECT_TRUE(listed(tree, own));
    EXPECT_NE(Send(run).raw.find("Tylko autora"), std::string::npos);
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    // Right 1245 is the template editor's right. With it the owner no longer limits the list or
    // the read, although the template belongs to someone else.
    LogInOrdinary("redaktor", {1328, 1245});
    EXPECT_TRUE(listed(kind, own));
    EXPECT_TRUE(Send(Dane(own)).ok());
}

// The operator has right 1329 but not 1328, the one that opens "u.uczen" in the other tests.
// Having the item of another kind must open neither the record nor its printout.
TEST_F(TemplatesTest, KindItemIsNeededToReadATemplate)
{
    const long long a = SaveTemplate("u.uczen", "Pierwszy", 1, "a");
    LogInOrdinary("jnowak", {1329});
    EXPECT_FALSE(Send(Dane(a)).ok());
    EXPECT_FALSE(
        Send("<WZORZEC TYP_AKCJI=\"WYDRUK\" ID_WZORZEC=\"" + std::to_string(a) + "\"><POLA/></WZORZEC>")
            .ok());
}

TEST_F(TemplatesTest, TemplatesOfOneTextGrouped)
{
    // The first and third templates share the text "tekst 1", so three templates make two groups.
    // The descriptions are chosen so that the sorted order differs from the order of creation.
    const long long a = SaveTemplate("u.uczen", "B wzór", 1, "tekst 1");
    const long long b = SaveTemplate("u.uczen", "A wzór", 1, "tekst 2");
    const long long c = SaveTemplate("u.uczen", "C wzór", 1, "tekst 1");
    Reply r = Send("<WZORZEC TYP_AKCJI=\"GRUPY_DLA_TEKSTU\" NAZWA=\"u.uczen\" STATUS=\"1\" "
                   "KOLEJNOSC=\"upper(w.opis)\"/>");
    ASSERT_TRUE(r.ok()) << r.raw;
    std::vector<std::string> groups;
    // Each group is flattened to "descriptions:id;id;", so one comparison covers the order of the
    // groups, the joined descriptions and the order of ids within a group. "A wzór" comes first
    // with b alone, then "B wzór, C wzór" with a and c.
    for (pugi::xml_node g : r.data().first_child().children())
    {
        std::string ids;
        for (pugi::xml_node id : g.children())
            ids += std::string(id.child_value()) + ";";
        groups.push_back(std::string(g.attribute("OPIS").value()) + ":" + ids);
    }
    EXPECT_EQ(groups, (std::vector<std::string>{"A wzór:" + std::to_string(b) + ";",
                                                "B wzór, C wzór:" + std::to_string(a) + ";" +
                                                    std::to_string(c) + ";"}));
}

// The text payload of an answer, "]]>" restored.
std::string Text(const Reply& r)
{
    std::string t = r.data().child_value();
    // Replaces the eight characters of the marker with the three of "]]>". Every pass shortens the
    // string by five, so the loop ends. An answer without text gives an empty string.
    for (std::size_t at; (at = t.find("<-CEND->")) != std::string::npos;)
        t.replace(at, 8, "]]>");
    return t;
}

// The values are ready-made POLE elements, so the caller escapes their attributes. An empty
// section is still sent as SEKCJA="" and prints the whole template; element is the id of the pupil
// or group the template is filled for.
std::string Print(long long id, long long element, const std::string& values = "",
                  const std::string& section = "")
{
    return "<WZORZEC TYP_AKCJI=\"WYDRUK\" ID_WZORZEC=\"" + std::to_string(id) + "\" ID_ELEMENT=\"" +
           std::to_string(element) + "\" SEKCJA=\"" + section + "\"><POLA>" + values + "</POLA></WZORZEC>";
}

TEST_F(TemplatesTest, PupilTemplateWithAnExtraField)
{
    const long long group = Group("1A");
    const long long pupil = Pupil(group, "Kowalska", "Zofia",
                                  "DATA_URODZENIA=\"2010-09-01\" A_ULICA=\"Leśna\" "
                                  "A_NR_DOMU=\"5\" A_KOD=\"00-001\" A_MIEJSCOWOSC=\"Gdańsk\"");
    // The last field, CEL, is not part of the pupil's record: it is declared in the definitions as
    // required and must come with the command. The condition compares the year of birth, 2010 <
    // 2011, so the second paragraph is printed.
    const long long t = SaveTemplate(
        "u.uczen", "Zgoda", 1,
        "<p>{{IMIE}} {{NAZWISKO}}, ur. {{DATA_URODZENIA}}, {{ADRES}}, klasa {{GRUPA}}: {{CEL}}</p>"
        "{{#jesli rok(DATA_URODZENIA) < 2011}}<p>starszy</p>{{/jesli}}",
        "<POLA><POLE><NAZWA>CEL</NAZWA><OPIS>Cel</OPIS><WYMAGANE>T</WYMAGANE></POLE></POLA>");
    // The value passes two layers. XML parsing turns the attribute into "wycieczka & <basen> ]]>",
    // and filling an HTML template escapes it again, so the expected page shows entities and no
    // live tag.
    Reply r = Send(Print(t, pupil, "<POLE NAZWA=\"CEL\" WARTOSC=\"wycieczka &amp; &lt;basen&gt; ]]&gt;\"/>"));
    ASSERT_TRUE(r.ok()) << r.raw;
    EXPECT_EQ(Text(r), "<p>Zofia Kowalska, ur. 01-09-2010, Leśna 5, 00-001 Gdańsk, klasa 1A: "
                       "wycieczka &amp; &lt;basen&gt; ]]&gt;</p><p>starszy</p>");

    // The operator's other date order; the field the template asks for is needed.
    ASSERT_TRUE(Send("<OPCJE TYP_AKCJI=\"ZAPIS\"><USTAWIENIA FormatDat=\"2\"/></OPCJE>").ok());
    // The same birth date, printed as 01-09-2010 before, now comes out as 2010-09-01, so the
    // printout follows the option at the time of printing and not the stored form.
    EXPECT_NE(Text(Send(Print(t, pupil, "<POLE NAZWA=\"CEL\" WARTOSC=\"x\"/>"))).find("ur. 2010-09-01"),
              std::string::npos);
    // The required field is left out. The message must name it, so that the operator can tell
    // which value is wanted.
    Reply missing = Send(Print(t, pupil));
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.desc().find("CEL"), std::string::npos) << missing.desc();
    EXPECT_FALSE(Send(Print(t, 99999, "<POLE NAZWA=\"CEL\" WARTOSC=\"x\"/>")).ok());
    // A field name that could smuggle markup is refused.
    EXPECT_FALSE(Send(Print(t, pupil, "<POLE NAZWA=\"CEL&quot;&gt;\" WARTOSC=\"x\"/>")).ok());
}

TEST_F(TemplatesTest, GroupTemplateListsItsPupilsAndPrintsOneSection)
{
    const long long group = Group("2B");
    // The pupils are added in the reverse of the expected order, and "Ą" must sort before "Z". A
    // comparison of UTF-8 bytes would put "Ąbek" last, so the test also covers Polish collation.
    Pupil(group, "Zięba", "Adam");
    Pupil(group, "Ąbek", "Ewa");
    // A pupil of a second group: he must neither appear in the list nor raise the count above 2.
    Pupil(Group("2C"), "Obcy", "Jan");
    const long long t =
        SaveTemplate("u.grupa", "Lista", 5,
                     "{{#sekcja naglowek}}Klasa {{NAZWA}} ({{LICZBA_UCZNIOW}}){{/sekcja}}\n"
                     "{{#sekcja lista}}{{#lista UCZNIOWIE}}{{LP}}. {{NAZWISKO_IMIE}}\n{{/lista}}"
                     "{{/sekcja}}");
    Reply all = Send(Print(t, group));
    ASSERT_TRUE(all.ok()) << all.raw;
    // The line break after the heading stands between the two sections in the template, and those
    // after the names belong to the list's body. Printing the section "lista" alone, below,
    // therefore starts directly with the first pupil.
    EXPECT_EQ(Text(all), "Klasa 2B (2)\n1. Ąbek Ewa\n2. Zięba Adam\n");
    Reply one = Send(Print(t, group, "", "lista"));
    ASSERT_TRUE(one.ok()) << one.raw;
    EXPECT_EQ(Text(one), "1. Ąbek Ewa\n2. Zięba Adam\n");
    // A section the template does not have is an error, not an empty printout.
    EXPECT_FALSE(Send(Print(t, group, "", "stopka")).ok());
}

TEST_F(TemplatesTest, FormTemplateIsAnXmlDocumentWithEscapedValues)
{
    // The name is stored as "Anna & Ola". The ampersand matters because the value lands in an
    // attribute of an XML form, where a bare "&" would make the document malformed.
    const long long pupil = Pupil(Group("3A"), "O'Brien", "Anna &amp; Ola");
    const long long t = SaveTemplate("u.uczen", "Formularz", 4,
                                     "<TEKST X=\"5\" Y=\"10\" WARTOSC=\"{{IMIE}} {{NAZWISKO}}\"/>");
    Reply r = Send(Print(t, pupil));
    ASSERT_TRUE(r.ok()) << r.raw;
    // A form (format 4) comes back as XML nodes inside the answer, not as text, so it is read
    // through the parser, which undoes the escaping. Text would not fit here.
    EXPECT_EQ(std::string(r.data().child("TEKST").attribute("WARTOSC").value()), "Anna & Ola O'Brien");
    // A form the filling leaves malformed is refused, never answered broken.
    const long long broken = SaveTemplate("u.uczen", "Zły", 4, "<TEKST WARTOSC=\"{{IMIE}}\">");
    // The element is never closed, so the filled result is not a well-formed document.
    EXPECT_FALSE(Send(Print(broken, pupil)).ok());
    // A tabular template cannot be printed here.
    const long long tabular = SaveTemplate("u.uczen", "Tabela", 6, "x");
    Reply tab = Send(Print(tabular, pupil));
    EXPECT_FALSE(tab.ok());
    EXPECT_EQ(tab.desc(), "Wzorca tabelarycznego nie można wydrukować w tym miejscu");
}

TEST_F(TemplatesTest, CertificateWithItsSubjectsNumberedWhenConfirmed)
{
    const long long group = Group("4A");
    const long long pupil = Pupil(group, "Nowak", "Piotr");
    const long long math =
        Send("<PRZEDMIOT_NOWY WYZEJ=\"0\" NAZWA=\"Matematyka\" PRZESTRZEN=\"PRZEDMIOT\"/>").id();
    const long long t = SaveTemplate("u.swiadectwa", "Świadectwo", 1,
                                     "{{IMIE_NAZWISKO}}:{{#lista PRZEDMIOTY}} {{NAZWA}}{{/lista}}");
    // The subject list belongs to the template, not to a pupil: with TYP 6 the ID_KLIENT attribute
    // carries the template's id. This is where the printout below gets its PRZEDMIOTY from.
    Reply list = Send("<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><PRZEDM_LISTA_NOWA TYP=\"6\" ID_KLIENT=\"" +
                      std::to_string(t) + "\" ID_ZAWOD=\"0\"/><PRZEDMIOT ID=\"" + std::to_string(math) +
                      "\" PRZEDM_OPIS=\"\" LICZBA=\"0\" TYP_ZAJEC=\"1\"/></PRZEDM_LISTA>");
    ASSERT_TRUE(list.ok()) << list.raw;
    Reply r = Send(Print(t, pupil));
    ASSERT_TRUE(r.ok()) << r.raw;
    // The space before the subject is part of the list's body, so each subject would add one; here
    // the single subject gives " Matematyka" after the colon.
    EXPECT_EQ(Text(r), "Piotr Nowak: Matematyka");

    // A person's certificate: the kind's template found for his group, filled,
    // then confirmed with the next number of the year.
    // The shipped default serves until a template of the kind is made for the group.
    const long long shipped =
        Send("<ZASWIADCZENIE TYP=\"ZWYKLE_ID\" ID_KLIENT=\"" + std::to_string(pupil) + "\"/>").id();
    EXPECT_GT(shipped, 0);
    Reply standard = Send("<ZASWIADCZENIE TYP=\"ZWYKLE\" ID_KLIENT=\"" + std::to_string(pupil) + "\"/>");
    ASSERT_TRUE(standard.ok()) << standard.raw;
    EXPECT_NE(Text(standard).find("Zaświadcza się, że Piotr Nowak"), std::string::npos) << Text(standard);
    // The school year as its two years, and the learner named by kind and sex
    // (both forms while his sex is not recorded).
    const std::string shown = Text(standard);
    const std::size_t at = shown.find("w roku szkolnym ");
    ASSERT_NE(at, std::string::npos) << shown;
    // The phrase searched for is 16 characters long, so reading starts at the year, and atoi stops
    // at the slash: "2025/2026" gives 2025. The expected pair is built from that year, which keeps
    // the test independent of today's date. Without digits atoi gives 0, which the check against
    // 2000 catches.
    const int first = std::atoi(shown.c_str() + at + 16);
    const std::string years = std::to_string(first) + "/" + std::to_string(first + 1);
    EXPECT_GT(first, 2000) << shown;
    EXPECT_NE(Text(standard).find("jest uczniem/uczennicą klasy 4A w roku szkolnym " + years + "."),
              std::string::npos)
        << Text(standard);
    // This learner differs in kind (TYP 6, not 3) and has her sex recorded, so the sentence must
    // change to the single feminine form and speak of a group, not a class.
    Reply listener = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Lis\" IMIE=\"Ewa\" PLEC=\"113\"/>"
                          "<KLIENT_NOWY ID_KATEGORIA=\"" +
                          std::to_string(group) + "\" TYP=\"6\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
    ASSERT_TRUE(listener.ok()) << listener.raw;
    Reply hers = Send("<ZASWIADCZENIE TYP=\"ZWYKLE\" ID_KLIENT=\"" + std::to_string(listener.id()) + "\"/>");
    EXPECT_NE(Text(hers).find("jest słuchaczką grupy 4A w roku szkolnym " + years + "."), std::string::npos)
        << Text(hers);
    // A certificate is a learner's: no other person's data is filled or kept by it.
    Reply guardian = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Zbyszkowska\" IMIE=\"Anna\"/>"
                          "<KLIENT_NOWY TYP=\"11\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
    ASSERT_TRUE(guardian.ok()) << guardian.raw;
    const std::string other = std::to_string(guardian.id());
    for (const std::string& refused : {"<ZASWIADCZENIE TYP=\"ZWYKLE\" ID_KLIENT=\"" + other + "\"/>",
                                       "<ZASWIADCZENIE TYP=\"ZUS\" ID_KLIENT=\"" + other + "\"/>",
                                       "<ZASWIADCZENIE TYP=\"WKU\" ID_KLIENT=\"" + other +
                                           "\" ID_WZORZEC=\"" + std::to_string(shipped) + "\"/>",
                                       "<ZASWIADCZENIE TYP=\"ZWYKLE_ID\" ID_KLIENT=\"" + other + "\"/>",
                                       "<ZASWIADCZENIE TYP=\"ZWYKLE_ZATW\" ID_KLIENT=\"" + other +
                                           "\"><TEKST>Zbyszkowska</TEKST></ZASWIADCZENIE>"})
    {
        // The commands cover showing, finding the template by id and confirming a text sent by the
        // caller. The surname belongs to the guardian alone, so finding it in an answer would mean
        // that her data got out.
        Reply r = Send(refused);
        EXPECT_FALSE(r.ok()) << refused;
        EXPECT_EQ(r.raw.find("Zbyszkowska"), std::string::npos) << r.raw;
    }
    // Counts the entries for all persons: the refused confirmation stored nothing, and merely
    // showing the two learners' certificates stored nothing either.
    EXPECT_EQ(Scalar("SELECT count(*) FROM HISTORIA WHERE TABELA = 'KLIENT*ZASW'"), "0");
    // The shipped template is removed only now because one of the commands above still names its
    // id. With no template of the kind left, the search answers id 0, and the one saved next is
    // then found.
    ASSERT_TRUE(Send("<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_USUN ID_WZORZEC=\"" + std::to_string(shipped) +
                     "\"/></WZORZEC>")
                    .ok());
    EXPECT_EQ(Send("<ZASWIADCZENIE TYP=\"ZWYKLE_ID\" ID_KLIENT=\"" + std::to_string(pupil) + "\"/>").id(), 0);
    const long long c = SaveTemplate("p.uczen.zasw", "Zaświadczenie", 1,
                                     "Zaświadczenie nr {{NUMER}}: {{IMIE_NAZWISKO}} {{UWAGI}}");
    EXPECT_EQ(Send("<ZASWIADCZENIE TYP=\"ZWYKLE_ID\" ID_KLIENT=\"" + std::to_string(pupil) + "\"/>").id(), c);
    Reply page = Send("<ZASWIADCZENIE TYP=\"ZWYKLE\" ID_KLIENT=\"" + std::to_string(pupil) +
                      "\" UWAGI=\"do banku\"/>");
    ASSERT_TRUE(page.ok()) << page.raw;
    // Shown, it is not numbered yet: the number is given when it is printed.
    EXPECT_NE(Text(page).find("Zaświadczenie nr #NUMER#:"), std::string::npos) << Text(page);
    EXPECT_NE(Text(page).find("Piotr Nowak do banku"), std::string::npos);
    // The same page is confirmed twice. Its text still holds the #NUMER# mark, so each
    // confirmation puts in its own number, and the second gets 2/ although nothing else changed.
    for (const char* expected : {"1/", "2/"})
    {
        Reply ok = Send("<ZASWIADCZENIE TYP=\"ZWYKLE_ZATW\" ID_KLIENT=\"" + std::to_string(pupil) +
                        "\"><TEKST><![CDATA[" + Text(page) + "]]></TEKST></ZASWIADCZENIE>");
        ASSERT_TRUE(ok.ok()) << ok.raw;
        EXPECT_TRUE(ok.field("NUMER").starts_with(expected)) << ok.field("NUMER");
    }
    Reply history =
        Send("<HISTORIA_HLISTA TABELA=\"KLIENT*ZASW\" ID_ELEMENT=\"" + std::to_string(pupil) + "\"/>");
    ASSERT_TRUE(history.ok()) << history.raw;
    EXPECT_NE(Text(history).find("Zaświadczenie nr 2/"), std::string::npos);
    // The kept text shows the number it was given.
    const std::string kept = Scalar("SELECT TEKST FROM HISTORIA WHERE TABELA = 'KLIENT*ZASW' AND OPIS LIKE "
                                    "'% nr 2/%'");
    EXPECT_NE(kept.find("Zaświadczenie nr 2/"), std::string::npos) << kept;
    EXPECT_EQ(kept.find("#NUMER#"), std::string::npos) << kept;
}

TEST_F(TemplatesTest, FieldScriptsAndFormulas)
{
    const long long group = Group("5A");
    Pupil(group, "Lis", "Ola");
    // The script makes field definitions from data: the group's id goes in ID_ELEMENT1, the outer
    // list enters the group and the inner one its pupils, and each pupil gives one POLE named "U"
    // and the client id.
    Reply defs =
        Send("<WZORZEC TYP_AKCJI=\"SKRYPT\" ID_ELEMENT=\"0\" ID_ELEMENT1=\"" + std::to_string(group) +
             "\"><TRESC><![CDATA[<POLA>{{#lista GRUPA}}{{#lista UCZNIOWIE}}<POLE><NAZWA>U{{ID_KLIENT}}"
             "</NAZWA><OPIS>{{NAZWISKO_IMIE}}</OPIS></POLE>{{/lista}}{{/lista}}</POLA>]]></TRESC>"
             "</WZORZEC>");
    ASSERT_TRUE(defs.ok()) << defs.raw;
    EXPECT_NE(Text(defs).find("<OPIS>Lis Ola</OPIS>"), std::string::npos) << Text(defs);
    // The comparison yields 1 in any year after 2000, "&" joins the parts as text, and duze must
    // raise Polish letters too, hence "1/ĄĘ" whatever the date.
    Reply formula =
        Send("<SKRYPT><TRESC><![CDATA[(rok(dzis()) - 2000 > 0) & '/' & duze('ąę')]]></TRESC></SKRYPT>");
    ASSERT_TRUE(formula.ok()) << formula.raw;
    EXPECT_EQ(Text(formula), "1/ĄĘ");
    EXPECT_FALSE(Send("<SKRYPT><TRESC>plik('/etc/passwd')</TRESC></SKRYPT>").ok());
}

// A person's fields reach a printout, a field script or a system template
// only with the rights that read the person or run her kind's printouts.
TEST_F(TemplatesTest, PrintedPersonNeedsTheRightsOfHerRecord)
{
    const long long group = Group("7A");
    const std::string pupil = std::to_string(Pupil(group, "Tajny", "Adam", "A_ULICA=\"Leśna 5\""));
    // Prints a surname and a street, so a successful printout at the end shows fields of the
    // person's record and of the address.
    const long long own = SaveTemplate("u.uczen", "Karta", 1, "{{NAZWISKO}} {{A_ULICA}}");
    Reply shipped = Send("<WZORZEC TYP_AKCJI=\"LISTA\" NAZWA=\"p.uczen.koperta.c65\"/>");
    ASSERT_EQ(Column(shipped, "ID_WZORZEC").size(), 1u) << shipped.raw;
    const std::string envelope = Column(shipped, "ID_WZORZEC").front();
    // Puts the element's id beside the surname, so the allowed case below can be compared exactly
    // as the id, a colon and "Tajny".
    const std::string personScript = "<WZORZEC TYP_AKCJI=\"SKRYPT\" ID_ELEMENT=\"" + pupil +
                                     "\"><TRESC><![CDATA[{{ID_ELEMENT}}:{{NAZWISKO}}]]></TRESC></WZORZEC>";
    const std::string groupScript =
        "<WZORZEC TYP_AKCJI=\"SKRYPT\" ID_ELEMENT=\"0\" ID_ELEMENT1=\"" + std::to_string(group) +
        "\"><TRESC><![CDATA[{{#lista GRUPA}}{{#lista UCZNIOWIE}}{{NAZWISKO}}{{/lista}}{{/lista}}]]></TRESC>"
        "</WZORZEC>";
    auto print = [&](const std::string& id)
    {
        return Send("<WZORZEC TYP_AKCJI=\"WYDRUK\" ID_WZORZEC=\"" + id + "\" ID_ELEMENT=\"" + pupil +
                    "\"><POLA/></WZORZEC>");
    };

    // A teachers' operator: the pupil's fields are left out of the script
    // (the element of another kind's printout may be any record), the
    // group's pupils and the shipped envelope are refused.
    LogInOrdinary("kadry", {1096});
    // Whether a command is refused or answered in part, the surname must be absent from the whole
    // raw answer, error text included.
    for (const std::string& raw : {Send(personScript).raw, Send(groupScript).raw, print(envelope).raw})
        EXPECT_EQ(raw.find("Tajny"), std::string::npos) << raw;
    EXPECT_FALSE(Send(groupScript).ok());
    EXPECT_FALSE(print(envelope).ok());
    Reply bare = Send(personScript);
    // Two outcomes are accepted: the script is filled without the person's fields, or it stops at
    // a field it does not know. Any other error would mean that the command failed for another
    // reason.
    ASSERT_TRUE(bare.ok() || bare.desc().starts_with("Nieznane pole")) << bare.raw;

    // The items of the pupils' and the serial printouts read them.
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    // Two rights are given here: 1328 for the pupils' printouts and 1332 for the serial ones. With
    // both, the pupil script, the group script and the stored template give the data withheld
    // above.
    LogInOrdinary("sekretariat", {1328, 1332});
    EXPECT_EQ(Text(Send(personScript)), pupil + ":Tajny");
    EXPECT_NE(Text(Send(groupScript)).find("Tajny"), std::string::npos);
    EXPECT_EQ(Text(print(std::to_string(own))), "Tajny Leśna 5");
}

TEST_F(TemplatesTest, TestPrintOnlyForTheServiceOperator)
{
    const long long pupil = Pupil(Group("6A"), "Test", "Tomasz");
    // The template's text comes inside the command and is not stored, so there is no template
    // record whose rights could decide; the operator himself has to be checked.
    const std::string test = "<WZORZEC TYP_AKCJI=\"WYDRUK_TEST\" FORMAT=\"1\" ID_ELEMENT=\"" +
                             std::to_string(pupil) +
                             "\"><POLA/><TEKST><![CDATA[{{NAZWISKO}} {{ID_OKRES}}]]></TEKST></WZORZEC>";
    // Not by name: an operator called like the service one is refused.
    AddOperator("TRAMEX", "haslo1");
    ASSERT_TRUE(LogIn("TRAMEX", "haslo1").ok());
    EXPECT_FALSE(Send(test).ok());
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    // The SERWIS attribute makes the service operator. His user name differs from the one refused
    // above, which shows that the mark decides and not the name.
    const long long service = AddOperator("serwis", "haslo2", 0, "SERWIS=\"1\"");
    ASSERT_TRUE(LogIn("serwis", "haslo2").ok());
    Reply r = Send(test);
    ASSERT_TRUE(r.ok()) << r.raw;
    EXPECT_TRUE(Text(r).starts_with("Test ")) << Text(r);
    // Only the length is compared, since the period's id depends on the date: "Test " and six
    // characters make eleven.
    EXPECT_EQ(Text(r).size(), std::string("Test 102026").size());

    // Under rights control the preview fills only a pupil his rights print.
    SwitchRightsControlOn();
    // First an empty set of rights, later the two for printing pupils. The operator logs in again
    // after each change before the preview is tried.
    SaveOwnRights(service, {});
    ASSERT_TRUE(LogIn("serwis", "haslo2").ok());
    r = Send(test);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.raw.find("Test"), std::string::npos) << r.raw;
    SaveOwnRights(service, {1328, 1332});
    ASSERT_TRUE(LogIn("serwis", "haslo2").ok());
    EXPECT_TRUE(Text(Send(test)).starts_with("Test "));
}

TEST_F(TemplatesTest, ShippedDefaultsStoredOnceAndNeverOverAnEdit)
{
    auto defaults = [&]
    {
        Reply r = Send("<WZORZEC TYP_AKCJI=\"LISTA\" NAZWA=\"p.uczen.koperta.c65\"/>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return Column(r, "ID_WZORZEC");
    };
    // Closes the database, opens it again and returns to the administrator's session, because the
    // defaults are looked after on opening. A failed ASSERT leaves only this lambda, and the test
    // goes on.
    auto reopen = [&]
    {
        Send("<BAZA_ZAMKNIJ/>");
        ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + "/>").ok());
        ASSERT_TRUE(LogIn("admin", "tajne").ok());
    };
    const std::vector<std::string> first = defaults();
    ASSERT_EQ(first.size(), 1u);
    Reply record = Send(Dane(std::stoll(first[0])));
    EXPECT_EQ(record.field("FORMAT"), "4");
    EXPECT_EQ(record.field("PAPID"), "6");
    // Read from windows-1250 into the database's text.
    Reply zus = Send("<WZORZEC TYP_AKCJI=\"LISTA\" NAZWA=\"p.uczen.zasw.zus\"/>");
    EXPECT_EQ(Column(zus, "OPIS"), (std::vector<std::string>{"Zaświadczenie do ZUS"}));
    reopen();
    // Comparing the ids, not just the count, shows that reopening neither added a second copy nor
    // replaced the first.
    EXPECT_EQ(defaults(), first);

    // An operator's edit and a deletion stay as they are.
    ASSERT_TRUE(Send("<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_EDYTUJ ID_WZORZEC=\"" + first[0] +
                     "\" ZMIANA_NR=\"" + Send(Dane(std::stoll(first[0]))).field("ZMIANA_NR") +
                     "\"/><TEKST>&lt;MOJ/&gt;</TEKST></WZORZEC>")
                    .ok());
    // The edit sent the change number read just before it. After reopening, the operator's text
    // must still be there and not the shipped one.
    reopen();
    EXPECT_EQ(Send(Dane(std::stoll(first[0]))).field("TEKST"), "<MOJ/>");
    ASSERT_TRUE(
        Send("<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_USUN ID_WZORZEC=\"" + first[0] + "\"/></WZORZEC>").ok());
    reopen();
    // Unlike defaults(), this list is asked for with STATUS="1". It must be empty: opening the
    // database must not bring a deleted template back.
    Reply active = Send("<WZORZEC TYP_AKCJI=\"LISTA\" NAZWA=\"p.uczen.koperta.c65\" STATUS=\"1\"/>");
    EXPECT_TRUE(Column(active, "ID_WZORZEC").empty());

    // The envelope of a person from its default.
    const long long pupil = Pupil(Group("8A"), "Wróbel", "Iga",
                                  "A_ULICA=\"Polna\" A_NR_DOMU=\"2\" A_NR_LOKALU=\"4\" "
                                  "A_KOD=\"80-001\" A_MIEJSCOWOSC=\"Sopot\"");
    // Another shipped envelope is used, as the c65 one has been edited and deleted above.
    const std::vector<std::string> c6 =
        Column(Send("<WZORZEC TYP_AKCJI=\"LISTA\" NAZWA=\"p.uczen.koperta.c6\"/>"), "ID_WZORZEC");
    ASSERT_EQ(c6.size(), 1u);
    Reply envelope = Send(Print(std::stoll(c6[0]), pupil));
    ASSERT_TRUE(envelope.ok()) << envelope.raw;
    std::vector<std::string> lines;
    for (pugi::xml_node f : envelope.data().child("RAPORT").children("POLE"))
        lines.push_back(f.child_value());
    // The form has one field per line of the address; house 2 and flat 4 are joined as "2/4" and
    // the postcode stands before the town.
    EXPECT_EQ(lines, (std::vector<std::string>{"Iga Wróbel", "Polna 2/4", "80-001 Sopot"}));
}

TEST_F(TemplatesTest, FormFileOnlyFromTheTemplatesFolder)
{
    const long long pupil = Pupil(Group("9A"), "Sowa", "Jan");
    const std::string command = "<WZORZEC TYP_AKCJI=\"WYDRUK_PLIK\" PLIK=\"%s\" ID_ELEMENT=\"" +
                                std::to_string(pupil) + "\" SEKCJA=\"\" FORMAT=\"4\"/>";
    auto send = [&](const std::string& file)
    {
        std::string c = command;
        c.replace(c.find("%s"), 2, file);
        return Send(c);
    };
    // The test writes files next to its own database, which works only when the engine runs here;
    // against a server it stops at this point and is reported as skipped.
    if (OnServer())
        GTEST_SKIP() << "the server's files folder is configured by the workstation";
    // The templates folder is "pliki/wzorce" beside the database file, so the test's files stay
    // within its own directory.
    const std::filesystem::path folder = std::filesystem::path(OwnPath()).parent_path() / "pliki" / "wzorce";
    std::filesystem::create_directories(folder);
    {
        // The inner block closes the stream, so the file is complete before the engine is asked to
        // read it. Binary mode keeps the bytes as written.
        std::ofstream f(folder / "arkusz.form", std::ios::binary);
        // The literal is split after \xF3 because "d" is itself a hexadecimal digit and would be
        // taken into the escape. Joining the two strings would break the word.
        f << "<RAPORT><POLE x=\"1\" y=\"1\">\xA3\xF3"
             "d\x9F {{NAZWISKO}}</POLE></RAPORT>"; // "Łódź" in windows-1250
    }
    {
        // The file one folder up really exists, so the refusal of "../tajne.form" below is about
        // the place and not about a missing file.
        std::ofstream f(folder.parent_path() / "tajne.form", std::ios::binary);
        f << "<RAPORT/>";
    }
    Reply r = send("arkusz.form");
    ASSERT_TRUE(r.ok()) << r.raw;
    EXPECT_EQ(std::string(r.data().child("RAPORT").child_value("POLE")), "Łódź Sowa");
    for (const char* outside : {"../tajne.form", "/etc/passwd", "", "brak.form"})
        EXPECT_FALSE(send(outside).ok()) << outside;
}

TEST_F(TemplatesTest, HistoryOfATemplateFollowsTheSentPrintout)
{
    const long long pupil = Pupil(Group("7A"), "Kot", "Ala");
    // The two templates differ in the HISTORIA attribute, which decides whether a sent printout is
    // kept. The helper puts it among the template's attributes through its last argument.
    const long long kept = SaveTemplate("u.uczen", "Z historią", 4, "<T/>", "", "HISTORIA=\"1\"");
    const long long plain = SaveTemplate("u.uczen", "Bez historii", 4, "<T/>");
    auto save = [&](long long t)
    {
        return Send("<WZORZEC TYP_AKCJI=\"HISTORIA_ZAPIS\" ID_WZORZEC=\"" + std::to_string(t) +
                    "\" ID_ELEMENT=\"" + std::to_string(pupil) +
                    "\"><TEKST><![CDATA[<T a=\"]]<-CEND->\"/>]]></TEKST></WZORZEC>");
    };
    // For a template without history the answer carries id 0, and for the other one the id of the
    // new entry, which the test later uses to read the printout.
    EXPECT_EQ(save(plain).id(), 0);
    Reply entry = save(kept);
    ASSERT_TRUE(entry.ok()) << entry.raw;
    EXPECT_GT(entry.id(), 0);
    char table[16];
    // The history of a template's printouts is filed under "W" and the template's id padded to
    // five digits: id 42 gives "W00042". Longer ids are not cut, and the buffer has room for them.
    std::snprintf(table, sizeof table, "W%05lld", kept);
    Reply page = Send(std::string("<HISTORIA_HLISTA TABELA=\"") + table + "\" ID_ELEMENT=\"" +
                      std::to_string(pupil) + "\" NR_SZABLONU=\"1\"/>");
    ASSERT_TRUE(page.ok()) << page.raw;
    EXPECT_NE(Text(page).find("Z historią"), std::string::npos);

    const std::string printed = "<HISTORIA_TEKST ID_HISTORIA=\"" + std::to_string(entry.id()) + "\"/>";
    // The kept printout is shown as escaped source. The sent marker became "]]>", so with the two
    // brackets before it the attribute holds "]]]]>", written here with entities.
    EXPECT_NE(Text(Send(printed)).find("&lt;T a=&quot;]]]]&gt;&quot;/&gt;"), std::string::npos);

    // A printout is recorded only for a record the operator may print with it:
    // not for a teacher by the pupils' printouts' item alone.
    Reply teacher = Send("<TRANSAKCJA TYP=\"NAUCZYCIEL\"><OSOBA_NOWA NAZWISKO=\"Zięba\" IMIE=\"Olga\" "
                         "STATUS=\"1\"/><KLIENT_NOWY/><NAUCZYCIEL_NOWY ID_KLIENT=\"0\"/></TRANSAKCJA>");
    ASSERT_TRUE(teacher.ok()) << teacher.raw;
    const std::string other = std::to_string(teacher.id());
    LogInOrdinary("sekretariat", {1328});
    // Recording works for the pupil under the same right, so the refusals below come from the
    // person being a teacher and not from the template.
    EXPECT_TRUE(save(kept).ok());
    const std::string forTeacher = "<WZORZEC TYP_AKCJI=\"HISTORIA_ZAPIS\" ID_WZORZEC=\"" +
                                   std::to_string(kept) + "\" ID_ELEMENT=\"" + other +
                                   "\"><TEKST>Zięba</TEKST></WZORZEC>";
    EXPECT_FALSE(Send("<WZORZEC TYP_AKCJI=\"WYDRUK\" ID_WZORZEC=\"" + std::to_string(kept) +
                      "\" ID_ELEMENT=\"" + other + "\"><POLA/></WZORZEC>")
                     .ok());
    EXPECT_EQ(Send(forTeacher).desc(), "Brak uprawnień do wykonania tej operacji");
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    // Looked up as administrator, so an absent entry means that nothing was written and not that
    // this reader may not see it.
    EXPECT_EQ(Text(Send(std::string("<HISTORIA_HLISTA TABELA=\"") + table + "\" ID_ELEMENT=\"" + other +
                        "\" NR_SZABLONU=\"1\"/>"))
                  .find("Z historią"),
              std::string::npos);

    // An operator locked out of the template neither records nor reads its history.
    LogInOrdinary("jnowak", {1328, -(20000 + kept)});
    // The lock covers the history too: neither a new entry, nor the text of the one recorded
    // before the lock, nor the list under the template's table is open to him.
    EXPECT_FALSE(save(kept).ok());
    EXPECT_FALSE(Send(printed).ok());
    EXPECT_FALSE(Send(std::string("<HISTORIA_HLISTA TABELA=\"") + table + "\" ID_ELEMENT=\"" +
                      std::to_string(pupil) + "\" NR_SZABLONU=\"1\"/>")
                     .ok());
}

} // namespace
} // namespace szk::engine::test
