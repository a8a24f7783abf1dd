// Serial printouts: the persons of a group (its subgroups too) narrowed by
// kinds, statuses and the template's own condition, and the template filled
// once per chosen person as HTML pages and as one form document.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

// Drives serial printouts through the engine's commands and reads the lists and texts that come
// back. SetUp makes group 1A with subgroup 1A-gr1 and a separate group 2B, with one learner in
// each: Kowalski, Nowak and Zieliński. A test saves a template, then passes its id to List, which
// tells who matches, or to Print, which returns the filled text for the persons named. Tests of
// rights save templates, operators and rights as the administrator first, then switch rights
// control on and log in as a clerk.
class SerialPrintsTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        // The order matters: the subgroup needs the id returned for 1A, and each learner needs the
        // id of a group.
        group = Group("1A", 1);
        sub = Group("1A-gr1", group);
        other = Group("2B", 1);
        kowalski = Pupil(group, "Kowalski", "Jan");
        nowak = Pupil(sub, "Nowak", "Ewa");
        zielinski = Pupil(other, "Zieliński", "Piotr");
    }

    long long Group(const std::string& name, long long above)
    {
        Reply r = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"" + std::to_string(above) + "\" NAZWA=\"" + name +
                       "\" PRZESTRZEN=\"GRUPA\" ></GRUPA>");
        // EXPECT is used because ASSERT cannot stand in a function that returns a value; after a
        // failure the caller gets 0 as the id.
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? r.id() : 0;
    }

    // Adds the person and the client in one transaction. TYP 3 and STATUS 1 are both in the filter
    // that List sends, so these learners are not dropped by kind or status.
    long long Pupil(long long inGroup, const std::string& surname, const std::string& name)
    {
        Reply r = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"" + surname + "\" IMIE=\"" + name +
                       "\"/><KLIENT_NOWY ID_KATEGORIA=\"" + std::to_string(inGroup) +
                       "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? r.id() : 0;
    }

    // Text and condition travel in CDATA, so markup and operators such as <> need no escaping, but
    // neither may contain ]]>. With builtOn at 0 the template stands alone; otherwise it is the id
    // of the user template whose text is printed. Format 1 gives HTML pages in these tests and
    // format 4 a form document.
    long long SaveTemplate(int format, const std::string& text, const std::string& condition,
                           const std::string& kind = "s.uczen", long long builtOn = 0)
    {
        // As the template editor saves it.
        Reply r = Send("<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_NOWY NAZWA=\"" + kind +
                       "\" ID_KATEGORIA=\"0\" "
                       "ID_OPERATOR=\"0\" OPIS=\"List\" FORMAT=\"" +
                       std::to_string(format) + "\" KOPERTA=\"1\" PARINT1=\"0\" ID_WZORZEC_SER=\"" +
                       std::to_string(builtOn) + "\"/><TEKST><![CDATA[" + text +
                       "]]></TEKST><WARUNEK><![CDATA[" + condition + "]]></WARUNEK></WZORZEC>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? r.id() : 0;
    }

    // The list request as the serial dialog sends it.
    Reply List(long long id, long long inGroup, const std::string& sentCondition = "")
    {
        // An inGroup of 0 sets no limit by group. POWOD is sent as a field that a stored condition
        // can test, while sentCondition is expected to have no effect on the list.
        return Send(
            "<WZORZEC TYP_AKCJI=\"WYDRUK_SER_LISTA\" ID=\"" + std::to_string(id) +
            "\" ><POLA><POLE NAZWA=\"POWOD\" WARTOSC=\"zebranie\"/></POLA><FILTR><GRUPA WARTOSC=\"" +
            std::to_string(inGroup) +
            "\"/><TYPY><TYP WARTOSC=\"3\"/><TYP WARTOSC=\"6\"/><TYP WARTOSC=\"9\"/><TYP WARTOSC=\"12\"/>"
            "<TYP WARTOSC=\"13\"/><TYP WARTOSC=\"14\"/></TYPY><STATUSY><STATUS WARTOSC=\"1\"/></STATUSY>"
            "</FILTR><WARUNEK><![CDATA[" +
            sentCondition + "]]></WARUNEK></WZORZEC>");
    }

    // An empty persons list still sends a LISTA element, only without entries. POWOD holds an
    // ampersand here, which the HTML pages must show escaped.
    Reply Print(long long id, const std::vector<long long>& persons)
    {
        std::string list;
        for (long long p : persons)
            list += "<KLIENT ID_KLIENT=\"" + std::to_string(p) + "\" />";
        return Send("<WZORZEC TYP_AKCJI=\"WYDRUK_SER\" ID=\"" + std::to_string(id) +
                    "\" ><POLA><POLE NAZWA=\"POWOD\" WARTOSC=\"zebranie &amp; wywiadówka\"/></POLA><LISTA>" +
                    list + "</LISTA></WZORZEC>");
    }

    long long group = 0, sub = 0, other = 0, kowalski = 0, nowak = 0, zielinski = 0;
};

TEST_F(SerialPrintsTest, GroupWithSubgroupsIsNarrowedByTheTemplatesOwnCondition)
{
    const long long all = SaveTemplate(1, "<p>{{IMIE}}</p>", "");
    // Nowak sits in 1A-gr1 and is listed for 1A all the same; Zieliński of 2B appears only when no
    // group is set.
    EXPECT_EQ(Column(List(all, group), "NAZWISKO"), (std::vector<std::string>{"Kowalski", "Nowak"}));
    EXPECT_EQ(Column(List(all, 0), "NAZWISKO"), (std::vector<std::string>{"Kowalski", "Nowak", "Zieliński"}));

    // The stored condition holds; a condition sent by the client does not.
    const long long some = SaveTemplate(1, "<p>{{IMIE}}</p>", "NAZWISKO <> 'Nowak' and POWOD = 'zebranie'");
    // The group leaves Kowalski and Nowak, and the stored condition then drops Nowak. If the sent
    // "1 = 1" took its place, she would be back in the list.
    Reply narrowed = List(some, group, "1 = 1");
    ASSERT_TRUE(narrowed.ok()) << narrowed.raw;
    EXPECT_EQ(Column(narrowed, "ID_KLIENT"), std::vector<std::string>{std::to_string(kowalski)});
    // Two rows are expected; had the sent condition counted, Nowak alone would remain.
    EXPECT_EQ(Column(List(all, group, "NAZWISKO = 'Nowak'"), "NAZWISKO").size(), 2u);

    // A condition outside the language, or naming an unknown field, is refused.
    EXPECT_FALSE(List(SaveTemplate(1, "x", "NAZWISKO = 'a'; DROP TABLE KLIENT"), group).ok());
    EXPECT_FALSE(List(SaveTemplate(1, "x", "BRAK_POLA = 1"), group).ok());
    // Zieliński's row can still be counted, so the text after the semicolon did not run as SQL.
    EXPECT_EQ(Scalar("SELECT count(*) FROM KLIENT WHERE ID_KLIENT = " + std::to_string(zielinski)), "1");
}

TEST_F(SerialPrintsTest, TemplateIsFilledOncePerPersonInTheOrderChosen)
{
    const long long html = SaveTemplate(1, "<p>{{IMIE}} {{NAZWISKO}}: {{POWOD}}</p>", "");
    // Nowak comes first and is named twice: the pages must follow the order sent, not the
    // alphabet, and the repeat must be dropped.
    Reply pages = Print(html, {nowak, kowalski, nowak});
    ASSERT_TRUE(pages.ok()) << pages.raw;
    const std::string text = pages.data().text().get();
    const auto first = text.find("<p>Ewa Nowak: zebranie &amp; wywiadówka</p>");
    const auto second = text.find("<p>Jan Kowalski: zebranie &amp; wywiadówka</p>");
    ASSERT_NE(first, std::string::npos) << text;
    ASSERT_NE(second, std::string::npos) << text;
    EXPECT_LT(first, second);
    // The name begins three characters into the first page's match, so a search from ten
    // characters on passes over it and finds only a second page.
    EXPECT_EQ(text.find("Ewa Nowak", first + 10), std::string::npos) << "a person twice";
    EXPECT_NE(text.find("page-break-before"), std::string::npos);

    const long long form = SaveTemplate(
        4,
        "<DOKUMENT><RAPORT><POLE x=\"10\" y=\"10\" s=\"80\" w=\"6\">{{NAZWISKO}}</POLE></RAPORT></DOKUMENT>",
        "");
    Reply document = Print(form, {kowalski, nowak});
    ASSERT_TRUE(document.ok()) << document.raw;
    pugi::xml_node root = document.data().child("DOKUMENT");
    ASSERT_TRUE(root) << document.raw;
    // Page ends stand between reports and not after the last one: two persons give two RAPORT
    // elements and one KONIEC_STRONY.
    EXPECT_EQ(std::distance(root.children("RAPORT").begin(), root.children("RAPORT").end()), 2);
    EXPECT_EQ(std::distance(root.children("KONIEC_STRONY").begin(), root.children("KONIEC_STRONY").end()), 1);

    EXPECT_EQ(Print(html, {}).desc(), "Nie wybrano osób");
    // Saving a template of format 6 works; it is the printing that is refused.
    EXPECT_FALSE(Print(SaveTemplate(6, "x", ""), {kowalski}).ok());
}

// A serial template built on a user template prints the user template's
// text (its own, still sent by the editor, is not printed), the text as it
// stands when printed; once the user template is deleted it is refused.
TEST_F(SerialPrintsTest, SerialTemplateBuiltOnAUserTemplatePrintsThatTemplatesText)
{
    const long long card = SaveTemplate(1, "<p>Karta: {{IMIE}} {{NAZWISKO}}</p>", "", "u.uczen");
    for (const char* kind : {"s.grupa", "s.uczen"})
    {
        SCOPED_TRACE(kind);
        // The letter's own text differs from the card's, so its absence from the pages can be
        // checked.
        const long long letter = SaveTemplate(1, "<p>Własny tekst</p>", "", kind, card);
        Reply pages = Print(letter, {kowalski, nowak});
        ASSERT_TRUE(pages.ok()) << pages.raw;
        const std::string text = pages.data().text().get();
        EXPECT_NE(text.find("<p>Karta: Jan Kowalski</p>"), std::string::npos) << text;
        EXPECT_NE(text.find("<p>Karta: Ewa Nowak</p>"), std::string::npos) << text;
        EXPECT_EQ(text.find("Własny tekst"), std::string::npos) << text;
    }
    // Saved before the card is edited, so a text copied at saving time would show up below as the
    // old one.
    const long long letter = SaveTemplate(1, "", "", "s.grupa", card);
    // The edit carries the ZMIANA_NR that a DANE request has just read from the card.
    Reply edited = Send(
        "<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_EDYTUJ ID_WZORZEC=\"" + std::to_string(card) +
        "\" ZMIANA_NR=\"" +
        Send("<WZORZEC TYP_AKCJI=\"DANE\" ID_WZORZEC=\"" + std::to_string(card) + "\"/>").field("ZMIANA_NR") +
        "\"/><TEKST><![CDATA[<p>Nowa karta: {{NAZWISKO}}</p>]]></TEKST></WZORZEC>");
    ASSERT_TRUE(edited.ok()) << edited.raw;
    Reply pages = Print(letter, {kowalski});
    ASSERT_TRUE(pages.ok()) << pages.raw;
    EXPECT_NE(std::string(pages.data().text().get()).find("<p>Nowa karta: Kowalski</p>"), std::string::npos);

    Reply deleted = Send("<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_USUN ID_WZORZEC=\"" + std::to_string(card) +
                         "\"/></WZORZEC>");
    ASSERT_TRUE(deleted.ok()) << deleted.raw;
    // The letter itself still exists; only the card under it is gone, and the reply has to say so.
    EXPECT_EQ(Print(letter, {kowalski}).desc(),
              "Wzorzec użytkownika, na którym oparto wydruk seryjny, został usunięty");
}

// The user template's text goes out only to an operator allowed to run it:
// one whose printout lock covers it may run neither road to it.
TEST_F(SerialPrintsTest, SerialTemplateOnALockedUserTemplateIsRefused)
{
    const long long card = SaveTemplate(1, "<p>Karta: {{NAZWISKO}}</p>", "", "u.uczen");
    const long long letter = SaveTemplate(1, "", "", "s.grupa", card);
    // Two clerks with the rights dialog's lists: serial and user printouts,
    // the first with the card locked.
    for (const char* user : {"jnowak", "akowal"})
    {
        const long long clerk = AddOperator(user, "haslo");
        std::string rights = "<PRAWA TYP_AKCJI=\"ZAPIS\"><PRAWA_LISTA_NOWA TYP=\"1\" ID_OPERATOR=\"" +
                             std::to_string(clerk) +
                             "\"/><PRAWO ID=\"1332\" WARTOSC=\"1\"/><PRAWO ID=\"1328\" WARTOSC=\"1\"/>";
        // The entry's id is 20000 plus the template's id, so a card with id 7 would be entered as
        // 20007. Only jnowak gets it; the other two entries are the same for both clerks.
        if (std::string(user) == "jnowak")
            rights += "<PRAWO ID=\"" + std::to_string(20000 + card) + "\" WARTOSC=\"4353\"/>";
        ASSERT_TRUE(Send(rights + "</PRAWA>").ok());
    }
    SwitchRightsControlOn();
    ASSERT_TRUE(LogIn("jnowak", "haslo").ok());
    Reply refused = Print(letter, {kowalski});
    EXPECT_FALSE(refused.ok()) << refused.raw;
    // The whole raw reply is searched, so the card's text may not slip out in an error message
    // either.
    EXPECT_EQ(refused.raw.find("Karta"), std::string::npos);

    // The same letter and the same person print for akowal, which leaves the locked card as the
    // reason for the refusal above.
    ASSERT_TRUE(LogIn("akowal", "haslo").ok());
    Reply printed = Print(letter, {kowalski});
    ASSERT_TRUE(printed.ok()) << printed.raw;
    EXPECT_NE(std::string(printed.data().text().get()).find("<p>Karta: Kowalski</p>"), std::string::npos);
}

// A serial printout fills the persons its operator may read: the serial
// printouts' item prints learners, a teacher named in the list is refused.
TEST_F(SerialPrintsTest, OnlyPersonsTheOperatorMayReadArePrinted)
{
    Reply teacher = Send("<TRANSAKCJA TYP=\"NAUCZYCIEL\"><OSOBA_NOWA NAZWISKO=\"Belfer\" IMIE=\"Anna\" "
                         "STATUS=\"1\"/><KLIENT_NOWY/><NAUCZYCIEL_NOWY ID_KLIENT=\"0\"/></TRANSAKCJA>");
    ASSERT_TRUE(teacher.ok()) << teacher.raw;
    const long long letter = SaveTemplate(1, "<p>{{NAZWISKO}}</p>", "");
    const long long clerk = AddOperator("jnowak", "haslo");
    // This clerk gets entry 1332 but not 1328; the letter has its own text and stands on no user
    // template.
    ASSERT_TRUE(Send("<PRAWA TYP_AKCJI=\"ZAPIS\"><PRAWA_LISTA_NOWA TYP=\"1\" ID_OPERATOR=\"" +
                     std::to_string(clerk) + "\"/><PRAWO ID=\"1332\" WARTOSC=\"1\"/></PRAWA>")
                    .ok());
    SwitchRightsControlOn();
    ASSERT_TRUE(LogIn("jnowak", "haslo").ok());
    // One person the clerk may not read refuses the whole request: Kowalski is not printed alone,
    // and the teacher's surname must not appear in the reply.
    Reply refused = Print(letter, {kowalski, teacher.id()});
    EXPECT_FALSE(refused.ok()) << refused.raw;
    EXPECT_EQ(refused.raw.find("Belfer"), std::string::npos) << refused.raw;
    // With learners only, the same clerk and letter succeed, so the teacher in the list made the
    // difference.
    Reply printed = Print(letter, {kowalski, nowak});
    ASSERT_TRUE(printed.ok()) << printed.raw;
    EXPECT_NE(std::string(printed.data().text().get()).find("<p>Nowak</p>"), std::string::npos);
}

} // namespace
} // namespace szk::engine::test
