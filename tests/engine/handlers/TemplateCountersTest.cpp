// Change counters of printout templates, text records (a template's help
// text, an organisation sheet's definition, a cost document's scan) and
// matura declarations: an edit without the counter is refused; of two
// workstations that read the same record, the second save is refused and
// the first kept; a new record where another workstation wrote one since
// the window read none is refused as well.
#include "HandlerFixture.h"

#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace szk::engine::test
{
namespace
{

// SetUp stores one record of each kind and keeps their ids in the members. Records() then wraps
// each record in closures, so one scenario can run over all of them in a loop.
class TemplateCountersTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        // The help text travels inside the template's save with ID_ELEMENT 0, since the template
        // has no id yet. The reply gives the template's id, so the help text's own id has to be
        // looked up afterwards.
        Reply t = Send("<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_NOWY NAZWA=\"u.uczen\" OPIS=\"Wzór\" "
                       "FORMAT=\"1\"/><TEKST><![CDATA[t]]></TEKST><POMOC_TEKST><TEKST TYP_AKCJI=\"ZAPIS\">"
                       "<TEKST_NOWY TYP=\"7\" ID_ELEMENT=\"0\"><TEKST><![CDATA[pomoc]]></TEKST></TEKST_NOWY>"
                       "</TEKST></POMOC_TEKST></WZORZEC>");
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with ids taken
        // from a failed reply.
        ASSERT_TRUE(t.ok()) << t.raw;
        tpl = std::to_string(t.id());
        // Finding the row by the template's id also relies on the 0 sent above having been
        // replaced with that id.
        help = Scalar("SELECT ID_TEKST FROM SZK_TEKST WHERE TYP = 7 AND STATUS = 1 AND ID_ELEMENT = " + tpl);
        Reply g = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"4A\" PRZESTRZEN=\"GRUPA\" ></GRUPA>");
        ASSERT_TRUE(g.ok()) << g.raw;
        group = std::to_string(g.id());
        Reply s = Send(SheetText("<TEKST_NOWY TYP=\"3\" ID_ELEMENT=\"" + group + "\" ID_OKRES=\"102025\"",
                                 "<A/>", "TEKST_NOWY"));
        ASSERT_TRUE(s.ok()) << s.raw;
        sheet = std::to_string(s.id());
        Reply p = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Nowak\" IMIE=\"Ewa\"/><KLIENT_NOWY "
                       "ID_KATEGORIA=\"" +
                       group + "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
        ASSERT_TRUE(p.ok()) << p.raw;
        pupil = std::to_string(p.id());
        Reply d = Send("<DEKL_MATURA_NOWA ID_KLIENT=\"" + pupil + "\" TEMAT_POLSKI=\"a\"/>");
        ASSERT_TRUE(d.ok()) << d.raw;
        declaration = std::to_string(d.id());
    }

    // The head is a start tag without its closing bracket, which is added here, and name must
    // repeat the head's element name because it becomes the end tag. The text goes into CDATA
    // unescaped, so markup such as <A/> is stored as text.
    static std::string SheetText(const std::string& head, const std::string& text, const std::string& name)
    {
        return "<TEKST TYP_AKCJI=\"ZAPIS\">" + head + "><TEKST><![CDATA[" + text + "]]></TEKST></" + name +
               "></TEKST>";
    }

    // The result starts with a space so that it can follow another attribute directly: "7" gives
    // ZMIANA_NR="7" after a space. An empty counter leaves the attribute out altogether instead of
    // sending it blank.
    static std::string Counter(const std::string& counter)
    {
        return counter.empty() ? std::string() : " ZMIANA_NR=\"" + counter + "\"";
    }

    // Runs the saves in a process of its own, as another workstation.
    void OnOtherWorkstation(const std::function<bool()>& saves)
    {
        // A fatal failure returns from this helper alone; the calling test carries on with its
        // next check. As the saves run in another process, changes they make to variables in
        // memory are not seen here.
        ASSERT_NO_FATAL_FAILURE(SaveOnAnotherWorkstation([&] { return saves(); }));
    }

    struct Record
    {
        const char* what;
        // The counter as the window reads it.
        std::function<std::string()> read;
        // The window's save of the value with the counter ("" sends none).
        std::function<std::string(const std::string& counter, const std::string& value)> save;
        // The value as stored.
        std::function<std::string()> stored;
    };

    // The closures reach the ids through this when they are called, so the records are usable
    // after SetUp and while the fixture lives. The local lambdas field and text are captured by
    // copy; references to them would dangle once this method returns.
    std::vector<Record> Records()
    {
        // A lambda that returns a value cannot use ASSERT, so a failed reply is reported and the
        // field is still read from it.
        const auto field = [this](const std::string& command, const char* name)
        {
            Reply r = Send(command);
            EXPECT_TRUE(r.ok()) << r.raw;
            return r.field(name);
        };
        const auto text = [this, field](const std::string& id)
        { return field("<TEKST TYP_AKCJI=\"DANE\" ID_TEKST=\"" + id + "\"/>", "ZMIANA_NR"); };
        return {
            {"template",
             [=, this]
             { return field("<WZORZEC TYP_AKCJI=\"DANE\" ID_WZORZEC=\"" + tpl + "\"/>", "ZMIANA_NR"); },
             [this](const std::string& c, const std::string& v)
             {
                 // The value goes into OPIS while name, format and text are sent again unchanged.
                 // No help text is sent, so the template's counter is the one in play.
                 return "<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_EDYTUJ ID_WZORZEC=\"" + tpl + "\"" +
                        Counter(c) + " NAZWA=\"u.uczen\" OPIS=\"" + v +
                        "\" FORMAT=\"1\"/><TEKST><![CDATA[t]]></TEKST></WZORZEC>";
             },
             [this] { return Scalar("SELECT OPIS FROM WZORZEC WHERE ID_WZORZEC = " + tpl); }},
            {"help text", [=, this] { return text(help); },
             [this](const std::string& c, const std::string& v)
             {
                 // Here the help text is saved by itself, as type 7 with its template as the
                 // element, not inside the template's save as in SetUp.
                 return SheetText("<TEKST_EDYTUJ ID_TEKST=\"" + help + "\"" + Counter(c) +
                                      " TYP=\"7\" ID_ELEMENT=\"" + tpl + "\" STATUS=\"1\"",
                                  v, "TEKST_EDYTUJ");
             },
             [this] { return Scalar("SELECT TEKST FROM SZK_TEKST WHERE ID_TEKST = " + help); }},
            {"organisation sheet", [=, this] { return text(sheet); },
             [this](const std::string& c, const std::string& v)
             {
                 return SheetText("<TEKST_EDYTUJ ID_TEKST=\"" + sheet + "\"" + Counter(c) +
                                      " TYP=\"3\" ID_ELEMENT=\"" + group + "\" STATUS=\"1\"",
                                  v, "TEKST_EDYTUJ");
             },
             [this] { return Scalar("SELECT TEKST FROM SZK_TEKST WHERE ID_TEKST = " + sheet); }},
            {"matura declaration",
             [=, this] {
                 // The read passes 0 as the declaration's id and finds it by the pupil, whereas
                 // the save names the declaration's own id.
                 return field("<DEKL_MATURA_DANE ID_DEKL_MATURA=\"0\" ID_KLIENT=\"" + pupil + "\"/>",
                              "ZMIANA_NR");
             },
             [this](const std::string& c, const std::string& v)
             {
                 return "<DEKL_MATURA_EDYTUJ ID_DEKL_MATURA=\"" + declaration + "\"" + Counter(c) +
                        " ID_KLIENT=\"" + pupil + "\" TEMAT_POLSKI=\"" + v + "\"/>";
             },
             [this]
             { return Scalar("SELECT TEMAT_POLSKI FROM SZK_DEKL_MATURA WHERE ID_KLIENT = " + pupil); }},
        };
    }

    // Ids are kept as strings because they are spliced into commands and SQL. The group serves
    // twice: as the element of the sheet and as the pupil's category.
    std::string tpl, help, group, sheet, pupil, declaration;
};

TEST_F(TemplateCountersTest, SecondSaveOfAStaleRecordIsRefusedAndTheFirstKept)
{
    for (const Record& r : Records())
    {
        SCOPED_TRACE(r.what);
        const std::string read = r.read();
        // With an empty counter the stale save below would be sent without the attribute and be
        // refused for a different reason.
        ASSERT_FALSE(read.empty());
        // This refused save must leave the counter as it was, since the next one sends the value
        // read before it and has to succeed.
        EXPECT_EQ(Send(r.save("", "bez")).desc(), kMsgNoChangeCounter);
        OnOtherWorkstation([&] { return Send(r.save(read, "pierwszy")).ok(); });
        // The same counter that was good one save earlier is now stale, because the other
        // process's save has moved it on. The stored value is compared next to show that the
        // refusal wrote nothing.
        EXPECT_EQ(Send(r.save(read, "drugi")).desc(), kMsgChangedByAnother);
        EXPECT_EQ(r.stored(), "pierwszy");
        // Read again, the second workstation's save goes through.
        Reply again = Send(r.save(r.read(), "drugi"));
        EXPECT_TRUE(again.ok()) << again.raw;
        EXPECT_EQ(r.stored(), "drugi");
    }
}

// SetUp has already stored a record for each owner, so it plays the other workstation's part: the
// commands here claim to create a record where one exists.
TEST_F(TemplateCountersTest, NewRecordWhereAnotherWroteOneIsRefused)
{
    struct Case
    {
        const char* what;
        std::string command;
        // The query joins the number of rows and the value into one string, so one comparison
        // notices both a second row and an overwrite. With the declaration from SetUp alone it
        // gives "1a"; overwritten by the command here it would give "1b".
        std::string count;
    } cases[] = {
        {"matura declaration", "<DEKL_MATURA_NOWA ID_KLIENT=\"" + pupil + "\" TEMAT_POLSKI=\"b\"/>",
         "SELECT count(*) || TEMAT_POLSKI FROM SZK_DEKL_MATURA GROUP BY TEMAT_POLSKI"},
        {"organisation sheet",
         SheetText("<TEKST_NOWY TYP=\"3\" ID_ELEMENT=\"" + group + "\" ID_OKRES=\"102025\"", "<B/>",
                   "TEKST_NOWY"),
         "SELECT count(*) || TEKST FROM SZK_TEKST WHERE TYP = 3 AND STATUS = 1 GROUP BY TEKST"},
        {"help text", SheetText("<TEKST_NOWY TYP=\"7\" ID_ELEMENT=\"" + tpl + "\"", "druga", "TEKST_NOWY"),
         "SELECT count(*) || TEKST FROM SZK_TEKST WHERE TYP = 7 AND STATUS = 1 GROUP BY TEKST"},
        {"help text in the template's save",
         "<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_EDYTUJ ID_WZORZEC=\"" + tpl + "\" ZMIANA_NR=\"" +
             Scalar("SELECT ZMIANA_NR FROM WZORZEC WHERE ID_WZORZEC = " + tpl) +
             "\" NAZWA=\"u.uczen\" OPIS=\"Wzór\" FORMAT=\"1\"/><TEKST><![CDATA[t]]></TEKST><POMOC_TEKST>"
             "<TEKST TYP_AKCJI=\"ZAPIS\"><TEKST_NOWY TYP=\"7\" ID_ELEMENT=\"0\"><TEKST><![CDATA[druga]]>"
             "</TEKST></TEKST_NOWY></TEKST></POMOC_TEKST></WZORZEC>",
         "SELECT count(*) || TEKST FROM SZK_TEKST WHERE TYP = 7 AND STATUS = 1 GROUP BY TEKST"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string before = Scalar(c.count);
        // In the last case the template's counter is current, read while the table was built, so
        // the refusal is due to the help text and not to the template.
        EXPECT_EQ(Send(c.command).desc(), kMsgChangedByAnother);
        EXPECT_EQ(Scalar(c.count), before);
    }
}

} // namespace
} // namespace szk::engine::test
