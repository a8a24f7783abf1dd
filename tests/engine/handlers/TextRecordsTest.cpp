// Help texts of print templates (TEKST ID, DANE, LISTA, ZAPIS).
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

// The text goes into the CDATA section as it is, so a text holding a CDATA end has to be passed
// with "<-CEND->" in its place. The kind defaults to the one FindText asks for.
std::string NewText(const std::string& element, const std::string& text, const std::string& kind = "7")
{
    return "<TEKST TYP_AKCJI=\"ZAPIS\"><TEKST_NOWY TYP=\"" + kind + "\" ID_ELEMENT=\"" + element +
           "\" ><TEKST><![CDATA[" + text + "]]></TEKST></TEKST_NOWY></TEKST>";
}

// The counter is the ZMIANA_NR read with the text before the edit. The caller passes it in, so a
// test can send an outdated one on purpose.
std::string EditText(const std::string& id, const std::string& counter, const std::string& element,
                     const std::string& text, const std::string& kind = "7")
{
    return "<TEKST TYP_AKCJI=\"ZAPIS\"><TEKST_EDYTUJ ID_TEKST=\"" + id + "\" ZMIANA_NR=\"" + counter +
           "\" TYP=\"" + kind + "\" ID_ELEMENT=\"" + element + "\" STATUS=\"1\"><TEKST><![CDATA[" + text +
           "]]></TEKST></TEKST_EDYTUJ></TEKST>";
}

std::string FindText(const std::string& element)
{
    return "<TEKST TYP_AKCJI=\"ID\" ID_ELEMENT=\"" + element + "\" TYP=\"7\"/>";
}

const std::string kRightsControlOn =
    "<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE BezpKontrolaPraw=\"1\"/></OPCJE>";

class TextRecordsTest : public HandlerFixture
{
protected:
    // EXPECT is used because gtest's ASSERT macros return without a value and do not compile in a
    // function that returns a string.
    std::string NewTemplate(const std::string& name)
    {
        // As the template editor saves it.
        Reply r = Send("<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_NOWY NAZWA=\"u.uczen\" OPIS=\"" + name +
                       "\" FORMAT=\"1\"/><TEKST><![CDATA[t]]></TEKST></WZORZEC>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    }

    // The profile's id is read from the table by its name, and max() takes the newest row if a
    // name repeats. The name stands inside an SQL literal, so it must hold no apostrophe.
    std::string Profile(const std::string& name, const std::string& marks)
    {
        Reply r = Send("<PRAWA TYP_AKCJI=\"ZAPIS\"><PRAWA_LISTA_NOWA TYP=\"2\" OPIS=\"" + name +
                       "\" POZIOM_ADM=\"1\"/>" + marks + "</PRAWA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return Scalar("SELECT max(ID_PRAWA) FROM PRAWA WHERE OPIS = '" + name + "'");
    }
};

TEST_F(TextRecordsTest, HelpTextOfATemplateIsFoundAndEdited)
{
    const std::string tpl = NewTemplate("Zaświadczenie");
    Reply none = Send(FindText(tpl));
    ASSERT_TRUE(none.ok()) << "no text is no error: " << none.raw;
    EXPECT_EQ(none.id(), 0);

    // A CDATA end inside the text travels as "<-CEND->" and is stored as itself.
    Reply made = Send(NewText(tpl, "<p>Wpisz &amp; datę <-CEND-> koniec</p>"));
    ASSERT_TRUE(made.ok()) << made.raw;
    const std::string id = std::to_string(made.id());
    EXPECT_EQ(Send(FindText(tpl)).id(), made.id());
    Reply read = Send("<TEKST TYP_AKCJI=\"DANE\" ID_TEKST=\"" + id + "\"/>");
    ASSERT_TRUE(read.ok()) << read.raw;
    // Inside CDATA "&amp;" is five plain characters, so it must come back as it was sent and not
    // as a single "&".
    EXPECT_EQ(read.field("TEKST"), "<p>Wpisz &amp; datę ]]> koniec</p>");

    // Kept from before the first edit: that edit goes through with it, and the same value sent
    // again is then out of date.
    const std::string counter = read.field("ZMIANA_NR");
    ASSERT_TRUE(Send(EditText(id, counter, tpl, "nowy")).ok());
    Reply edited = Send("<TEKST TYP_AKCJI=\"DANE\" ID_TEKST=\"" + id + "\"/>");
    EXPECT_EQ(edited.field("TEKST"), "nowy");
    EXPECT_EQ(Send(EditText(id, counter, tpl, "stary")).desc(), kMsgChangedByAnother);
    // This edit carries the fresh counter, so the changed kind is the only thing left to refuse it
    // for.
    EXPECT_FALSE(Send(EditText(id, edited.field("ZMIANA_NR"), tpl, "inny rodzaj", "3")).ok())
        << "an edit keeps the kind";

    // One active text per template: a second new one is refused, the first kept.
    EXPECT_EQ(Send(NewText(tpl, "drugi")).desc(), kMsgChangedByAnother);
    EXPECT_EQ(Column(Send("<TEKST TYP_AKCJI=\"LISTA\" ID_ELEMENT=\"" + tpl + "\" TYP=\"7\"/>"), "ID_TEKST"),
              std::vector<std::string>{id});
    // The stale edit, the edit of another kind and the second new text have all been refused by
    // now, and the text is still the one from the accepted edit.
    EXPECT_EQ(Send("<TEKST TYP_AKCJI=\"DANE\" ID_TEKST=\"" + id + "\"/>").field("TEKST"), "nowy");
}

TEST_F(TextRecordsTest, WritesAreRefused)
{
    const std::string tpl = NewTemplate("Umowa");
    struct Case
    {
        const char* what;
        std::string command;
    } cases[] = {
        {"no element", NewText("0", "x")},
        {"no such template", NewText("999", "x")},
        {"a kind without a road", NewText(tpl, "x", "3")},
        {"an edit of no text", EditText("999", "0", tpl, "x")},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(Send(c.command).ok()) << c.what;
    // Counted after all four commands, so a refused write must not leave a row behind.
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_TEKST"), "0");
}

TEST_F(TextRecordsTest, RightsOfTheTemplateListAndItsLock)
{
    const std::string tpl = NewTemplate("Świadectwo");
    const std::string lockedTpl = NewTemplate("Zablokowany");
    // A template's lock is a right numbered 20000 plus the template's id: template 2 would have
    // lock 20002.
    const std::string lock = std::to_string(20000 + std::stoll(lockedTpl));
    const std::string editors = Profile("Wzorce", "<PRAWO ID=\"1245\" WARTOSC=\"2817\"/><PRAWO ID=\"" + lock +
                                                      "\" WARTOSC=\"4353\"/>");
    // This profile holds a different right, so its operator is refused for lacking the needed one
    // and not for having none at all.
    const std::string others = Profile("Inni", "<PRAWO ID=\"1341\" WARTOSC=\"2817\"/>");
    AddOperator("ola", "haslo1", 0, "PROFIL_PRAW=\"" + editors + "\"");
    AddOperator("ela", "haslo2", 0, "PROFIL_PRAW=\"" + others + "\"");
    ASSERT_TRUE(Send(kRightsControlOn).ok());

    ASSERT_TRUE(LogIn("ela", "haslo2").ok());
    EXPECT_FALSE(Send(NewText(tpl, "x")).ok()) << "without the template list's right";
    ASSERT_TRUE(LogIn("ola", "haslo1").ok());
    EXPECT_TRUE(Send(NewText(tpl, "x")).ok());
    // The same operator has just saved a text for the other template, so only the lock mark in the
    // profile can make the difference here.
    EXPECT_FALSE(Send(NewText(lockedTpl, "x")).ok()) << "the template's printout lock";
    // Reading the help is open to every operator.
    ASSERT_TRUE(LogIn("ela", "haslo2").ok());
    EXPECT_NE(Send(FindText(tpl)).id(), 0);
}

} // namespace
} // namespace szk::engine::test
