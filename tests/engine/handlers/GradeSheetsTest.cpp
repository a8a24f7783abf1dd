// Grade-sheet elements through ARKUSZ_OCEN and the grade-sheet template's
// sections through WZORZEC WYDRUK: stored in order, their documents kept
// intact, pages composed, deletion only of the last element or a note, the
// rights of the pupil's and the group's grade-sheet items.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

// Sends the grade-sheet and template commands as XML text and checks the replies, from a section's
// printout through storing, listing, reading, regenerating and deleting elements to operators'
// rights. SetUp has to register the pupil first and save the template second, because their ids,
// kept as text in the two fields, go into the commands the helpers build. Element and Delete only
// compose a command, so a test can send it and look at a refusal, while Add also sends it and
// expects success. Ids returned by Add then drive the later edits and deletions.
class GradeSheetsTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        Reply p = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Nowak\" IMIE=\"Ewa\"/>"
                       "<KLIENT_NOWY ID_KATEGORIA=\"0\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
        // A fatal failure here ends SetUp, and googletest then skips the test body, so no test
        // runs without a pupil id.
        ASSERT_TRUE(p.ok()) << p.raw;
        pupil = std::to_string(p.id());
        // The second section prints three placeholders side by side, so one string shows which
        // value reached each of them.
        sheet = Template("u.arkusz_ocen", "4",
                         "{{#sekcja StronaTytulowa}}<RAPORT><POLE x='10' y='10'>Arkusz {{NAZWISKO}}</POLE>"
                         "</RAPORT>{{/sekcja}}{{#sekcja WynikiKlasyfikacjiSemestralnej}}<RAPORT><POLE x='10' "
                         "y='20'>Semestr {{STRONA}}/{{POLOWA}}/{{ID_OKRES}}</POLE></RAPORT>{{/sekcja}}");
    }

    // Saves a template and returns its id as text. The arguments are pasted in unescaped, so key
    // and format must hold no quotes or markup, and text must not contain "]]>", which would close
    // the CDATA early.
    std::string Template(const std::string& key, const std::string& format, const std::string& text)
    {
        Reply r =
            Send("<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_NOWY NAZWA=\"" + key +
                 "\" OPIS=\"Arkusz\" ID_KATEGORIA=\"0\" ID_OPERATOR=\"0\" FORMAT=\"" + format +
                 "\" HISTORIA=\"0\" KOPERTA=\"0\" PARINT1=\"0\" ID_WZORZEC_SER=\"0\"/><TEKST><![CDATA[" +
                 text + "]]></TEKST></WZORZEC>");
        EXPECT_TRUE(r.ok()) << r.raw;
        // The check above is not fatal: after a failed save the test goes on with "0" as the
        // template id.
        return r.ok() ? std::to_string(r.id()) : "0";
    }

    // An empty templateId stands for the template saved in SetUp. The document sits in CDATA, so
    // its own tags need no escaping.
    std::string Element(const std::string& section, int page, const std::string& period,
                        const std::string& document, const std::string& templateId = "")
    {
        return "<ARKUSZ_OCEN TYP_AKCJI=\"ZAPIS\"><ELEMENT_NOWY ID_WZORZEC=\"" +
               (templateId.empty() ? sheet : templateId) + "\" SEKCJA=\"" + section +
               "\" OPIS=\"Opis\" DATA_WYDRUKU=\"2026-12-15\" ID_UCZEN=\"" + pupil + "\" STRONA=\"" +
               std::to_string(page) + "\" ID_OKRES=\"" + period + "\" ILOSC_STRON=\"0\"/><TEKST><![CDATA[" +
               document + "]]></TEKST></ARKUSZ_OCEN>";
    }

    // For elements that must be accepted: a refusal marks the test failed and yields 0. Where a
    // refusal is expected, send Element's command directly.
    long long Add(const std::string& section, int page, const std::string& period = "0",
                  const std::string& document = "<RAPORT/>")
    {
        Reply r = Send(Element(section, page, period, document));
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? r.id() : 0;
    }

    Reply List() { return Send("<ARKUSZ_OCEN TYP_AKCJI=\"LISTA\" ID_UCZEN=\"" + pupil + "\" />"); }

    static std::string Delete(long long id)
    {
        return "<ARKUSZ_OCEN TYP_AKCJI=\"ZAPIS\" ><ELEMENT_USUN ID_ARKUSZ_OCEN=\"" + std::to_string(id) +
               "\"/></ARKUSZ_OCEN>";
    }

    // The stored document comes back as text inside the data node, so it is compared as one
    // string. A printout differs: its RAPORT is read as a child element.
    static std::string Payload(const Reply& r) { return r.data().child_value(); }

    std::string pupil;
    std::string sheet;
};

TEST_F(GradeSheetsTest, SectionPrintoutFillsOnlyItsSectionWithTheHalfAndPage)
{
    Reply r =
        Send("<WZORZEC TYP_AKCJI=\"WYDRUK\" ID_WZORZEC=\"" + sheet + "\" ID_ELEMENT=\"" + pupil +
             "\" SEKCJA=\"WynikiKlasyfikacjiSemestralnej#2\"><POLA><POLE NAZWA=\"STRONA\" WARTOSC=\"2\"/>"
             "<POLE NAZWA=\"ID_OKRES\" WARTOSC=\"202026\"/></POLA></WZORZEC>");
    ASSERT_TRUE(r.ok()) << r.raw;
    // The page and the period come from POLA, but POLOWA is not sent there: its 2 comes from the
    // "#2" after the section name. The first RAPORT is the one read, so a title page printed as
    // well would show "Arkusz Nowak" here instead.
    EXPECT_EQ(std::string(r.data().child("RAPORT").child("POLE").child_value()), "Semestr 2/2/202026");
    r = Send("<WZORZEC TYP_AKCJI=\"WYDRUK\" ID_WZORZEC=\"" + sheet + "\" ID_ELEMENT=\"" + pupil +
             "\" SEKCJA=\"StronaTytulowa\"><POLA><POLE NAZWA=\"ID_OKRES\" WARTOSC=\"0\"/></POLA></WZORZEC>");
    ASSERT_TRUE(r.ok()) << r.raw;
    // No surname is sent; it is filled in from the pupil named by ID_ELEMENT.
    EXPECT_EQ(std::string(r.data().child("RAPORT").child("POLE").child_value()), "Arkusz Nowak");
}

TEST_F(GradeSheetsTest, ElementsKeepTheirOrderDocumentsAndPages)
{
    Add("StronaTytulowa", 1, "0", "<RAPORT><POLE>tytul <-CEND-> koniec</POLE></RAPORT>");
    Add("WynikiKlasyfikacjiSemestralnej#1", 2, "102026", "<RAPORT><POLE>lewa</POLE></RAPORT>");
    // This id is kept for the regeneration below; the element is row 2 of the list, counting from
    // 0.
    const long long right =
        Add("WynikiKlasyfikacjiSemestralnej#2", 2, "202026", "<RAPORT><POLE>prawa</POLE></RAPORT>");
    Reply list = List();
    ASSERT_TRUE(list.ok()) << list.raw;
    EXPECT_EQ(Column(list, "SEKCJA"),
              (std::vector<std::string>{"StronaTytulowa", "WynikiKlasyfikacjiSemestralnej#1",
                                        "WynikiKlasyfikacjiSemestralnej#2"}));
    EXPECT_EQ(Column(list, "STRONA"), (std::vector<std::string>{"1", "2", "2"}));
    EXPECT_EQ(Column(list, "ID_OKRES"), (std::vector<std::string>{"0", "102026", "202026"}));
    // The date is sent year first and listed day first.
    EXPECT_EQ(Column(list, "DATA_WYDRUKU")[0], "15-12-2026");

    // "]]>" travels as "<-CEND->" and is kept as it was written.
    const std::string first = Column(list, "ID_ARKUSZ_OCEN")[0];
    Reply title = Send("<ARKUSZ_OCEN TYP_AKCJI=\"TEKST\" ID_ARKUSZ_OCEN=\"" + first + "\"/>");
    ASSERT_TRUE(title.ok()) << title.raw;
    EXPECT_EQ(Payload(title), "<RAPORT><POLE>tytul <-CEND-> koniec</POLE></RAPORT>");
    // A page is every element on it; its number as the list shows it.
    Reply page = Send("<ARKUSZ_OCEN TYP_AKCJI=\"TEKST_STRONY\" ID_UCZEN=\"" + pupil + "\" STRONA=\"02\"/>");
    ASSERT_TRUE(page.ok()) << page.raw;
    // The two documents are joined in list order with nothing between them, and the title from
    // page 1 is absent.
    EXPECT_EQ(Payload(page), "<RAPORT><POLE>lewa</POLE></RAPORT><RAPORT><POLE>prawa</POLE></RAPORT>");
    // A page that merely begins with a number is refused, not cut down to 2.
    EXPECT_FALSE(
        Send("<ARKUSZ_OCEN TYP_AKCJI=\"TEKST_STRONY\" ID_UCZEN=\"" + pupil + "\" STRONA=\"2 OR 1=1\"/>")
            .ok());

    // Regenerated: its data and document replaced, its place kept; the edit
    // names the counter its list row was read with.
    const auto regenerate = [&](const std::string& counter, const std::string& label)
    {
        // The counter is a whole attribute or an empty string, which leaves it out. The label goes
        // into both the description and the document, so one value shows whether each was
        // replaced.
        return Send("<ARKUSZ_OCEN TYP_AKCJI=\"ZAPIS\"><ELEMENT_EDYTUJ ID_ARKUSZ_OCEN=\"" +
                    std::to_string(right) + "\"" + counter + " ID_WZORZEC=\"" + sheet +
                    "\" SEKCJA=\"WynikiKlasyfikacjiSemestralnej#2\" OPIS=\"" + label +
                    "\" DATA_WYDRUKU=\"2026-12-16\" ID_UCZEN=\"" + pupil +
                    "\" STRONA=\"2\" ID_OKRES=\"202026\" ILOSC_STRON=\"0\"/><TEKST><![CDATA[<RAPORT>" +
                    label + "</RAPORT>]]></TEKST></ARKUSZ_OCEN>");
    };
    // The leading space separates this attribute from the id before it. The value is read once,
    // before any edit, so that it is out of date after the first successful one.
    const std::string read = " ZMIANA_NR=\"" + Column(list, "ZMIANA_NR")[2] + "\"";
    EXPECT_EQ(regenerate("", "Bez licznika").desc(), kMsgNoChangeCounter);
    Reply edit = regenerate(read, "Nowy");
    ASSERT_TRUE(edit.ok()) << edit.raw;
    // A regeneration read before this one is refused, not written over it.
    EXPECT_EQ(regenerate(read, "Stary").desc(), kMsgChangedByAnother);
    list = List();
    // "Nowy" rather than "Stary" shows that the refused edit changed nothing.
    EXPECT_EQ(Column(list, "OPIS")[2], "Nowy");
    EXPECT_EQ(Column(list, "ID_ARKUSZ_OCEN")[2], std::to_string(right));
    EXPECT_EQ(
        Payload(Send("<ARKUSZ_OCEN TYP_AKCJI=\"TEKST\" ID_ARKUSZ_OCEN=\"" + std::to_string(right) + "\"/>")),
        "<RAPORT>Nowy</RAPORT>");
}

TEST_F(GradeSheetsTest, OnlyTheLastElementOrANoteIsDeleted)
{
    Add("StronaTytulowa", 1);
    const long long note = Add("WydanoDuplikat", 1);
    const long long half = Add("WynikiKlasyfikacjiSemestralnej#1", 2, "102026");
    const long long last = Add("WynikiKlasyfikacjiSemestralnej#2", 2, "202026");
    // Refused because the second half was added after it.
    EXPECT_EQ(
        Send(Delete(half)).desc(),
        "Usunięcie elementu wybranego typu możliwe jest tylko pod warunkiem gdy jest on ostatni na liście");
    // The note goes although two elements follow it. After that the order matters: the first half
    // can be deleted only once the second is gone.
    ASSERT_TRUE(Send(Delete(note)).ok());
    ASSERT_TRUE(Send(Delete(last)).ok());
    ASSERT_TRUE(Send(Delete(half)).ok());
    EXPECT_EQ(Column(List(), "SEKCJA"), std::vector<std::string>{"StronaTytulowa"});
    // An element already deleted cannot be deleted again.
    EXPECT_FALSE(Send(Delete(half)).ok());
}

TEST_F(GradeSheetsTest, ElementsComeOnlyFromAGradeSheetFormTemplate)
{
    // Each template misses one condition: this one has the right key but format 1, the next has
    // format 4 but another key.
    const std::string html = Template("u.arkusz_ocen", "1", "<p>{{NAZWISKO}}</p>");
    const std::string other = Template("u.uczen", "4", "<RAPORT/>");
    for (const std::string& id : {html, other})
        EXPECT_EQ(Send(Element("StronaTytulowa", 1, "0", "<RAPORT/>", id)).desc(),
                  "Wzorzec nie jest formularzem arkusza ocen");
    EXPECT_FALSE(Send(Element("", 1, "0", "<RAPORT/>")).ok());
    EXPECT_FALSE(Send(Element("StronaTytulowa", -1, "0", "<RAPORT/>")).ok());
    // None of the refused commands left an element behind.
    EXPECT_EQ(List().rows(), 0);
}

TEST_F(GradeSheetsTest, WritesNeedTheGradeSheetItemsUnderRightsControl)
{
    // Added before rights control is switched on, so an element exists for the last operator to be
    // refused on.
    const long long title = Add("StronaTytulowa", 1);
    const long long teacher = AddOperator("wych", "haslo1");
    const long long clerk = AddOperator("sekr", "haslo2");
    SaveOwnRights(AddOperator("inny", "haslo3"), {});
    ASSERT_TRUE(
        Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE BezpKontrolaPraw=\"1\"/></OPCJE>")
            .ok());
    SaveOwnRights(teacher, {1751});
    SaveOwnRights(clerk, {1517});
    const std::string refused = "Brak uprawnień do wykonania tej operacji";

    ASSERT_TRUE(LogIn("wych", "haslo1").ok());
    // The group's run adds elements; deleting is the pupil dialog's.
    const long long half = Add("WynikiKlasyfikacjiSemestralnej#1", 2, "102026");
    // The element is the last on the list, so its position is no obstacle and the refusal comes
    // from the rights. It stays stored, and the next operator deletes it.
    EXPECT_EQ(Send(Delete(half)).desc(), refused);

    ASSERT_TRUE(LogIn("sekr", "haslo2").ok());
    EXPECT_TRUE(Send(Delete(half)).ok());

    ASSERT_TRUE(LogIn("inny", "haslo3").ok());
    // Sent directly because Add would report the expected refusal as a failure.
    EXPECT_EQ(Send(Element("WydanoDuplikat", 1, "0", "<RAPORT/>")).desc(), refused);
    EXPECT_EQ(Send(Delete(title)).desc(), refused);
}
} // namespace
} // namespace szk::engine::test
