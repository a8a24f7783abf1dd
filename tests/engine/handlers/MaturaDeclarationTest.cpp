// A pupil's matura declaration: read empty, inserted, read back with the
// days in the operator's format, edited with its change counter; a second
// insert for the pupil is refused; bad values and another pupil's id are refused;
// right 1030 guards the writes; the pages escape what was typed.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

// Sends a pupil's declaration as the form does and follows it through insert, reading, edit and
// the two HTML pages. SetUp makes one group with two pupils: most writes go to the first, while
// the second stays without a declaration, so that a refused value cannot be mistaken for a refused
// second insert. The text of the form comes from one fixed set of fields, in which With swaps a
// single value for a case.
class MaturaDeclarationTest : public HandlerFixture
{
protected:
    // The base class prepares the engine first. The group has to exist before the pupils, since
    // Pupil puts its id into each command.
    void SetUp() override
    {
        HandlerFixture::SetUp();
        Reply g = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"4A\" PRZESTRZEN=\"GRUPA\" ></GRUPA>");
        ASSERT_TRUE(g.ok()) << g.raw;
        group = g.id();
        pupil = Pupil("Nowak");
        other = Pupil("Adamska");
    }

    std::string Pupil(const std::string& surname)
    {
        Reply r = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"" + surname +
                       "\" IMIE=\"Ewa\"/><KLIENT_NOWY ID_KATEGORIA=\"" + std::to_string(group) +
                       "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        // After a refused save "0" is returned, so the test goes on to fail at its own checks with
        // an id that belongs to no one.
        return r.ok() ? std::to_string(r.id()) : "0";
    }

    // The form's attribute text: every field in its order.
    // The form's attribute text with one field's value replaced.
    static std::string With(const std::string& client, const std::string& name, const std::string& value)
    {
        // The name is looked for with a space before it and =" after it, so UO_J_OBCY does not
        // match UO_J_OBCY_POZIOM. The 3 counts that space, the equals sign and the quote: at is
        // then the first character of the value, and the text up to the next quote is replaced, as
        // 14 by 5 for PD_PRZEDMIOT2. The name must be one of the fields, and not ID_KLIENT, which
        // stands first with no space before it.
        std::string text = Fields(client);
        const std::size_t at = text.find(" " + name + "=\"") + name.size() + 3;
        return text.replace(at, text.find('"', at) - at, value);
    }

    // A full, acceptable form, with some fields left empty or 0 as a pupil may leave them.
    // TEMAT_POLSKI holds a tag and quotes as entities, for the checks of storing and of the pages.
    static std::string Fields(const std::string& client, const std::string& more = "")
    {
        return "ID_KLIENT=\"" + client +
               "\" STATUS=\"1\" UO_POLSKI=\"1\" UO_J_MN_NAROD=\"\" UO_J_OBCY=\"155\" "
               "UO_J_OBCY_POZIOM=\"161\" "
               "UD_JEZYK1=\"156\" UD_JEZYK2=\"0\" UD_JEZYK3=\"0\" UD_JEZYK_ETN=\"\" PO_POLSKI=\"1\" "
               "PO_POLSKI_POZIOM=\"176\" PO_JEZYK_ETN_POZIOM=\"0\" PO_OBCY=\"1\" PO_OBCY_POZIOM=\"162\" "
               "PO_PRZEDMIOT=\"9\" PO_PRZEDMIOT_POZIOM=\"0\" PO_J_PRZEDMIOT=\"\" PD_PRZEDMIOT1=\"9\" "
               "PD_PRZEDMIOT2=\"14\" PD_PRZEDMIOT3=\"0\" PD_J_ETN=\"\" PD_ZOV_SRODOWISKO=\"Linux\" "
               "PD_ZOV_PROGRAMY=\"\" PD_ZOV_JEZYK=\"C++\" TEMAT_POLSKI=\"Dom &lt;i&gt; &quot;ogród&quot;\" "
               "TEMAT_ETN=\"\" DATA_WYPELNIENIA=\"01-10-2025\" DATA_ZLOZENIA=\"\" " +
               more;
    }

    // With the id "0" the declaration is looked up by the pupil. A pupil without one is no error:
    // the reply is good and carries ID_DEKL_MATURA 0.
    Reply Read(const std::string& client, const std::string& id = "0")
    {
        Reply r = Send("<DEKL_MATURA_DANE ID_DEKL_MATURA=\"" + id + "\" ID_KLIENT=\"" + client + "\"/>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r;
    }

    long long group = 0;
    std::string pupil, other;
};

TEST_F(MaturaDeclarationTest, SavedTwiceStaysOneAndReadsBack)
{
    Reply none = Read(pupil);
    EXPECT_EQ(none.field("ID_DEKL_MATURA"), "0");
    EXPECT_EQ(none.field("ID_KLIENT"), pupil);

    Reply added = Send("<DEKL_MATURA_NOWA " + Fields(pupil) + "/>");
    ASSERT_TRUE(added.ok()) << added.raw;
    const std::string id = std::to_string(added.id());
    Reply back = Read(pupil);
    EXPECT_EQ(back.field("ID_DEKL_MATURA"), id);
    EXPECT_EQ(back.field("STATUS"), "1");
    EXPECT_EQ(back.field("PD_PRZEDMIOT2"), "14");
    EXPECT_EQ(back.field("PD_ZOV_JEZYK"), "C++");
    EXPECT_EQ(back.field("TEMAT_POLSKI"), "Dom <i> \"ogród\"");
    EXPECT_EQ(back.field("DATA_WYPELNIENIA"), "01-10-2025");
    EXPECT_EQ(Read(pupil, id).field("ID_KLIENT"), pupil);

    // A form that read none inserts where another wrote one since: refused,
    // the pupil keeps one declaration and the form reads it again.
    EXPECT_EQ(Send("<DEKL_MATURA_NOWA " + With(pupil, "PD_PRZEDMIOT2", "5") + "/>").desc(),
              kMsgChangedByAnother);
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_DEKL_MATURA"), "1");
    EXPECT_EQ(Read(pupil).field("PD_PRZEDMIOT2"), "14");

    // The same edit is sent twice, first without the counter, which gives its own message, then
    // with the one just read. The attribute is built with spaces around it, as it is set between
    // the id and the fields.
    const std::string edit = With(pupil, "PD_PRZEDMIOT2", "5");
    const std::string counter = " ZMIANA_NR=\"" + Read(pupil).field("ZMIANA_NR") + "\" ";
    EXPECT_EQ(Send("<DEKL_MATURA_EDYTUJ ID_DEKL_MATURA=\"" + id + "\" " + edit + "/>").desc(),
              kMsgNoChangeCounter);
    ASSERT_TRUE(Send("<DEKL_MATURA_EDYTUJ ID_DEKL_MATURA=\"" + id + "\"" + counter + edit + "/>").ok());
    EXPECT_EQ(Read(pupil).field("PD_PRZEDMIOT2"), "5");
    // The edit must not have made a declaration for the other pupil.
    EXPECT_EQ(Read(other).field("ID_DEKL_MATURA"), "0");

    struct Case
    {
        const char* what;
        std::string command;
    };
    // Each case is meant to fail for its own reason. The first sends the right id and a fresh
    // counter, so only the pupil is wrong. The bad values are sent for the pupil who has no
    // declaration yet. "31-02-2025" has the right form but February has no such day, and "155 OR
    // 1" starts with a number that is accepted by itself.
    const Case refused[] = {
        {"another pupil's declaration", "<DEKL_MATURA_EDYTUJ ID_DEKL_MATURA=\"" + id + "\"" +
                                            Read(pupil).field("ZMIANA_NR").insert(0, " ZMIANA_NR=\"") +
                                            "\" " + Fields(other) + "/>"},
        {"no such declaration",
         "<DEKL_MATURA_EDYTUJ ID_DEKL_MATURA=\"999\" ZMIANA_NR=\"0\" " + Fields(pupil) + "/>"},
        {"an additional subject out of range",
         "<DEKL_MATURA_NOWA " + With(other, "PD_PRZEDMIOT3", "18") + "/>"},
        {"a compulsory subject out of range",
         "<DEKL_MATURA_NOWA " + With(other, "PO_PRZEDMIOT", "11") + "/>"},
        {"a flag that is no flag", "<DEKL_MATURA_NOWA " + With(other, "PO_OBCY", "2") + "/>"},
        {"a date that is no day", "<DEKL_MATURA_NOWA " + With(other, "DATA_ZLOZENIA", "31-02-2025") + "/>"},
        {"a number with a tail", "<DEKL_MATURA_NOWA " + With(other, "UO_J_OBCY", "155 OR 1") + "/>"},
        {"no such pupil", "<DEKL_MATURA_NOWA " + Fields("999999") + "/>"},
    };
    for (const Case& c : refused)
        EXPECT_FALSE(Send(c.command).ok()) << c.what;
    // No refused command may have added a declaration or changed the one that exists.
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_DEKL_MATURA"), "1");
    EXPECT_EQ(Read(pupil).field("PD_PRZEDMIOT2"), "5");
}

TEST_F(MaturaDeclarationTest, PagesShowTheDeclarationEscaped)
{
    ASSERT_TRUE(Send("<DEKL_MATURA_NOWA " + Fields(pupil) + "/>").ok());
    Reply one = Send("<DEKL_MATURA_HDANE ID_KLIENT=\"" + pupil + "\"/>");
    ASSERT_TRUE(one.ok()) << one.raw;
    std::string page = one.data().text().get();
    EXPECT_NE(page.find("Nowak Ewa"), std::string::npos) << page;
    EXPECT_NE(page.find("Dom &lt;i&gt; &quot;ogród&quot;"), std::string::npos) << page;
    // The form sent only codes, so the names of the language and the subject are put in by the
    // page.
    EXPECT_NE(page.find("język angielski"), std::string::npos) << page;
    EXPECT_NE(page.find("informatyka"), std::string::npos) << page;
    EXPECT_NE(page.find("01-10-2025"), std::string::npos) << page;
    // The page of another person's record names no one.
    Reply guardian = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Zbyszkowska\" IMIE=\"Anna\"/>"
                          "<KLIENT_NOWY TYP=\"11\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
    ASSERT_TRUE(guardian.ok()) << guardian.raw;
    Reply none = Send("<DEKL_MATURA_HDANE ID_KLIENT=\"" + std::to_string(guardian.id()) + "\"/>");
    EXPECT_EQ(none.raw.find("Zbyszkowska"), std::string::npos) << none.raw;

    // The list is asked once with category 0 and once with the group itself. Adamska belongs to
    // the same group but has no declaration, so she is in neither list.
    for (const std::string& category : {std::string("0"), std::to_string(group)})
    {
        Reply list = Send("<DEKL_MATURA_HLISTA ID_KATEGORIA=\"" + category + "\"/>");
        ASSERT_TRUE(list.ok()) << list.raw;
        page = list.data().text().get();
        EXPECT_NE(page.find("Nowak"), std::string::npos) << category << page;
        EXPECT_EQ(page.find("Adamska"), std::string::npos) << category;
        EXPECT_NE(page.find("matematyka"), std::string::npos) << page;
    }
}

TEST_F(MaturaDeclarationTest, WritesNeedRight1030UnderRightsControl)
{
    const long long op = AddOperator("sekretarz", "haslo");
    ASSERT_TRUE(
        Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE BezpKontrolaPraw=\"1\"/></OPCJE>")
            .ok());
    // The order matters: under 1029 the insert is refused and the pupil stays without a
    // declaration, which the insert under 1030 then needs. The other way round, the second refusal
    // could come from the declaration already there.
    for (const char* right : {"1029", "1030"})
    {
        SCOPED_TRACE(right);
        // The round before left the secretary logged in, so the administrator comes back to change
        // the rights.
        ASSERT_TRUE(LogIn("admin", "tajne").ok());
        ASSERT_TRUE(Send("<PRAWA TYP_AKCJI=\"ZAPIS\">" + OwnListHead(op, " POZIOM_ADM=\"0\"") +
                         "<PRAWO ID=\"" + right + "\" WARTOSC=\"1\"/></PRAWA>")
                        .ok());
        ASSERT_TRUE(LogIn("sekretarz", "haslo").ok());
        Reply r = Send("<DEKL_MATURA_NOWA " + Fields(pupil) + "/>");
        EXPECT_EQ(r.ok(), std::string(right) == "1030") << r.raw;
    }
}

} // namespace
} // namespace szk::engine::test
