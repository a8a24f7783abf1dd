// Pupil-number statements: the group counts their lines are filled from, a
// statement saved, read, listed, edited and deleted as its dialog and list
// send them, the refusals of a bad statement, and under rights control the
// rights of the list, the tools and the lines.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

// Runs pupil-number statements through their whole life: counts are fetched, a statement is saved,
// read, listed, edited and deleted, and each step is tried with and without its right. The static
// helpers only build command texts, and the tests send them and look at the replies. A statement
// is a small XML document of group lines carried as text inside the command. Each edit must bring
// the change counter of the latest reading, so the order of reads and saves matters in every test
// that edits.
class PupilStatementsTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        direction_ = AddGroup("1", "Technikum");
        groupA_ = AddGroup(direction_, "1A");
        groupB_ = AddGroup(direction_, "1B");
        // Status 1 counts as active and 11 as a candidate, while 4 counts as neither. So 1A has
        // one of each, 1B has one active pupil, and Wrona must appear in no number.
        AddPupil("Kowalski", groupA_, "1");
        AddPupil("Nowak", groupA_, "11");
        AddPupil("Lis", groupB_, "1");
        AddPupil("Wrona", groupB_, "4");
    }

    void AddPupil(const std::string& surname, const std::string& group, const std::string& status)
    {
        Reply r = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"" + surname +
                       "\" IMIE=\"X\"/><KLIENT_NOWY ID_KATEGORIA=\"" + group +
                       "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"" + status + "\"/></TRANSAKCJA>");
        ASSERT_TRUE(r.ok()) << r.raw;
    }

    static std::string Counts(const std::string& group, const std::string& level,
                              const std::string& period = "0")
    {
        // The level says how far below the group the rows lie: 0 is the group itself, 1 its direct
        // subgroups. A period other than 0 asks for a saved distribution.
        return "<GRUPA TYP_AKCJI=\"ILOSCI_UCZNIOW\" ID_GRUPA=\"" + group + "\" POZIOM=\"" + level +
               "\" ID_OKRES=\"" + period + "\"/>";
    }

    static std::string Line(const std::string& group, const std::string& path, const std::string& declared,
                            const std::string& active = "1")
    {
        // The path is inserted as given, so the caller must escape it for XML. The number of
        // candidates is fixed at 0, and the declared number may be left empty.
        return "<GRUPA ID_GRUPA=\"" + group + "\" SCIEZKA=\"" + path + "\" IL_AKTYWNYCH=\"" + active +
               "\" IL_KANDYDATOW=\"0\" IL_DEKLAROWANA=\"" + declared + "\"/>";
    }

    static std::string Body(const std::string& lines)
    {
        return "<?xml version=\"1.0\" encoding=\"windows-1250\" ?><MELDUNEK>" + lines + "</MELDUNEK>";
    }

    std::string NewStatement(const std::string& body, const std::string& day = "15-03-2024",
                             const std::string& description = "Opis")
    {
        // CDATA lets the inner document keep its own declaration and tags as plain text. It would
        // end early if the body held its closing mark. The description, in contrast, is an
        // attribute and must come escaped.
        return "<TEKST TYP_AKCJI=\"ZAPIS\"><TEKST_NOWY TYP=\"1\" ID_ELEMENT=\"" + direction_ + "\" DATA=\"" +
               day + "\" OPIS=\"" + description + "\"><TEKST><![CDATA[" + body +
               "]]></TEKST></TEKST_NOWY></TEKST>";
    }

    static std::string EditStatement(const std::string& id, const std::string& body,
                                     const std::string& counter, const std::string& group)
    {
        // Day, description and status are fixed, so an edit differs from the saved statement
        // mainly in its lines. The counter may be empty or a mark that is filled in later.
        return "<TEKST TYP_AKCJI=\"ZAPIS\"><TEKST_EDYTUJ ID_TEKST=\"" + id + "\" TYP=\"1\" ID_ELEMENT=\"" +
               group + "\" DATA=\"15-03-2024\" OPIS=\"Opis\" STATUS=\"1\" ZMIANA_NR=\"" + counter +
               "\"><TEKST><![CDATA[" + body + "]]></TEKST></TEKST_EDYTUJ></TEKST>";
    }

    static std::string List(const std::string& from, const std::string& to, bool xml = true)
    {
        // With FORMAT the reply comes as rows that can be counted and read by column; without it a
        // page of markup comes back.
        return std::string("<RAPORT TYP=\"PROSTY\" RODZAJ=\"MELDUNEK\"") + (xml ? " FORMAT=\"XML\"" : "") +
               " ZAKRES_DAT_OD=\"" + from + "\" ZAKRES_DAT_DO=\"" + to + "\" STATUS=\"1\"/>";
    }

    static std::string Read(const std::string& id)
    {
        return "<TEKST TYP_AKCJI=\"DANE\" ID_TEKST=\"" + id + "\"/>";
    }

    std::string direction_, groupA_, groupB_;
};

TEST_F(PupilStatementsTest, CountsTheActiveAndCandidatesOfEachGroupAtTheLevel)
{
    // Level 0 gives one row for the direction with its groups added up: Kowalski and Lis active,
    // Nowak a candidate, 3 in all.
    Reply self = Send(Counts(direction_, "0"));
    ASSERT_TRUE(self.ok()) << self.raw;
    EXPECT_EQ(Column(self, "ID_KATEGORIA"), std::vector<std::string>{direction_});
    EXPECT_EQ(Column(self, "IL_AKTYWNYCH"), std::vector<std::string>{"2"});
    EXPECT_EQ(Column(self, "IL_KANDYDATOW"), std::vector<std::string>{"1"});
    EXPECT_EQ(Column(self, "RAZEM"), std::vector<std::string>{"3"});

    Reply below = Send(Counts(direction_, "1"));
    ASSERT_TRUE(below.ok()) << below.raw;
    EXPECT_EQ(Column(below, "ID_KATEGORIA"), (std::vector<std::string>{groupA_, groupB_}));
    // The same three pupils split by group: two in 1A and one in 1B, where Wrona is left out.
    EXPECT_EQ(Column(below, "RAZEM"), (std::vector<std::string>{"2", "1"}));
    ASSERT_EQ(Column(below, "SCIEZKA").size(), 2u);
    EXPECT_NE(Column(below, "SCIEZKA")[0].find("Technikum/1A"), std::string::npos);

    // Nothing lies two levels below the direction. That is an empty result and not an error.
    Reply none = Send(Counts(direction_, "2"));
    ASSERT_TRUE(none.ok()) << none.raw;
    EXPECT_EQ(none.rows(), 0);

    const struct
    {
        const char* what;
        std::string command;
        const char* desc;
    } refused[] = {
        {"a saved distribution", Counts(direction_, "1", "5"),
         "Rozkład uczniów w grupach na ten dzień nie jest zapisany"},
        {"a level above 100", Counts(direction_, "101"), "Poziom rozwinięcia musi być liczbą od 0 do 100"},
        {"no group", Counts("0", "1"), "Grupa nie jest określona"},
        {"a group that is none", Counts("99999", "1"), "Grupa nie jest określona"},
    };
    // The messages are compared in full, so each command must fail for its own reason and not for
    // an earlier check.
    for (const auto& c : refused)
        EXPECT_EQ(Send(c.command).desc(), c.desc) << c.what;
}

TEST_F(PupilStatementsTest, SavedReadListedEditedAndDeleted)
{
    // Escaped for the inner document. CDATA is not decoded on the way in, so the escapes must
    // still be in the stored text, or it could not be parsed when read back.
    const std::string path = "Kl. &quot;A&quot; &amp; &lt;B&gt;";
    const std::string body = Body(Line(groupA_, path, "") + Line(groupB_, "1B", "7"));
    Reply saved = Send(NewStatement(body, "15-03-2024", "Stan &quot;marzec&quot;"));
    ASSERT_TRUE(saved.ok()) << saved.raw;
    const std::string id = std::to_string(saved.id());

    Reply read = Send(Read(id));
    ASSERT_TRUE(read.ok()) << read.raw;
    EXPECT_EQ(read.field("DATA"), "15-03-2024");
    // The outer parser has decoded the attribute, so the description comes back with plain quotes.
    EXPECT_EQ(read.field("OPIS"), "Stan \"marzec\"");
    EXPECT_EQ(read.field("ID_ELEMENT"), direction_);
    EXPECT_EQ(read.field("WPISAL"), "1");
    // The time of entry differs from run to run, so its length alone is checked.
    EXPECT_EQ(read.field("CZAS_WPISU").size(), 8u);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(read.field("TEKST").c_str()));
    // The first line is the one for 1A. Its path must come out of the parse with the quotes,
    // ampersand and angle brackets intact.
    EXPECT_EQ(std::string(doc.child("MELDUNEK").child("GRUPA").attribute("SCIEZKA").value()),
              "Kl. \"A\" & <B>");

    // Both ends of the range belong to it: 15-03 to 15-03 finds the statement and 16-03 to 16-03
    // does not. Two empty days leave the range open.
    const struct
    {
        const char* from;
        const char* to;
        int rows;
    } ranges[] = {{"01-03-2024", "31-03-2024", 1},
                  {"15-03-2024", "15-03-2024", 1},
                  {"16-03-2024", "16-03-2024", 0},
                  {"", "", 1}};
    for (const auto& range : ranges)
    {
        Reply list = Send(List(range.from, range.to));
        ASSERT_TRUE(list.ok()) << list.raw;
        EXPECT_EQ(list.rows(), range.rows) << range.from << ".." << range.to;
    }
    Reply list = Send(List("15-03-2024", "15-03-2024"));
    EXPECT_EQ(Column(list, "ID_TEKST"), std::vector<std::string>{id});
    EXPECT_EQ(Column(list, "DATA"), std::vector<std::string>{"15-03-2024"});
    // The list shows the operator's name, whereas the single reading above gives the number 1 for
    // the one who wrote it.
    EXPECT_EQ(Column(list, "USER_NAME"), std::vector<std::string>{"admin"});
    EXPECT_NE(Column(list, "SCIEZKA").front().find("Technikum"), std::string::npos);
    Reply page = Send(List("15-03-2024", "15-03-2024", false));
    ASSERT_TRUE(page.ok()) << page.raw;
    // The page form carries the statement's id in a link.
    EXPECT_NE(std::string(page.data().child_value()).find("MELDUNEK?ID=" + id), std::string::npos);
    // A range turned round is refused with a message instead of giving an empty list.
    EXPECT_EQ(Send(List("16-03-2024", "15-03-2024")).desc(), "Data początkowa jest późniejsza niż końcowa");

    // An edit carries the counter it read.
    const std::string edited = Body(Line(groupA_, path, "3") + Line(groupB_, "1B", "7"));
    // Without a counter the edit is refused before it changes anything, so the counter read
    // earlier still serves for the next one.
    EXPECT_EQ(Send(EditStatement(id, edited, "", direction_)).desc(),
              "Brak numeru zmiany rekordu: odczytaj dane ponownie");
    Reply edit = Send(EditStatement(id, edited, read.field("ZMIANA_NR"), direction_));
    ASSERT_TRUE(edit.ok()) << edit.raw;
    // The very same command succeeded a moment ago. That save moved the counter on, so sending it
    // again is refused.
    EXPECT_EQ(Send(EditStatement(id, edited, read.field("ZMIANA_NR"), direction_)).ok(), false)
        << "a counter read before the last save";

    Reply deleted = Send("<TEKST TYP_AKCJI=\"ZAPIS\" ><TEKST_SKASUJ ID_TEKST=\"" + id + "\"/></TEKST>");
    ASSERT_TRUE(deleted.ok()) << deleted.raw;
    // The open range would show the statement if it were still listed.
    EXPECT_EQ(Send(List("", "")).rows(), 0);
    EXPECT_FALSE(Send(Read(id)).ok());
}

TEST_F(PupilStatementsTest, RefusesABadStatement)
{
    // A sound line, so that in the cases using it the fault lies elsewhere in the statement.
    const std::string line = Line(groupA_, "1A", "");
    // Each case spoils one thing: the day, the presence of lines, the root element, a number, a
    // repeated group or the group's id. Where a line is at fault the message ends with its path,
    // as in "1A" for the declared "12a", so the user can find it.
    const struct
    {
        const char* what;
        std::string command;
        const char* desc;
    } cases[] = {
        {"no day", NewStatement(Body(line), ""), "Data nie jest określona"},
        {"no day that is one", NewStatement(Body(line), "31-02-2024"),
         "Niepoprawna data meldunku: 31-02-2024"},
        {"no lines", NewStatement(Body("")), "Nie wpisano żadnych danych grup"},
        {"another document", NewStatement("<INNY/>"), "Treść meldunku nie jest poprawnym dokumentem"},
        {"a declared number of letters", NewStatement(Body(Line(groupA_, "1A", "12a"))),
         "Ilość deklarowana musi być liczbą całkowitą: 1A"},
        {"a group twice", NewStatement(Body(line + line)), "Grupa występuje w meldunku dwukrotnie: 1A"},
        {"a line of no group", NewStatement(Body(Line("99999", "X", ""))),
         "Nie znaleziono grupy linii meldunku: X"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Send(c.command).desc(), c.desc) << c.what;
    // A refusal must be complete: no statement may be stored, not even without its lines.
    EXPECT_EQ(Send(List("", "")).rows(), 0);
}

TEST_F(PupilStatementsTest, UnderRightsControlEachStepNeedsItsRight)
{
    const std::string kNoRight = "Brak uprawnień do wykonania tej operacji";
    const std::string body = Body(Line(groupA_, "1A", "5"));
    Reply saved = Send(NewStatement(body));
    ASSERT_TRUE(saved.ok()) << saved.raw;
    // This statement is read and edited, while the second one is there to be deleted, so the
    // delete does not touch the one under edit.
    const std::string id = std::to_string(saved.id());
    Reply target = Send(NewStatement(body));
    ASSERT_TRUE(target.ok()) << target.raw;
    const std::string other = std::to_string(target.id());
    // An edit's counter, taken when it is sent.
    const std::string counter = "#ZN#";

    // Each short set lacks a right that the step needs but holds others of the same area, which
    // shows that those do not stand in for it. A new statement with a line takes 1431 and 1429
    // together. Changing a stored number from 5 to 6 takes 1432 and 1428, and adding a line takes
    // 1432 and 1429. An edit with unchanged lines passes with 1432 alone.
    const struct
    {
        const char* what;
        std::string command;
        std::vector<long> rights; // enough
        std::vector<long> short_; // not enough
        // The case of a stored line's number is the one that replaces this text.
        std::string refusal = "Brak uprawnień do wykonania tej operacji";
    } cases[] = {
        {"the list from the menu", List("", ""), {58}, {1730}},
        {"the review from the side tree", List("", "", false), {1422}, {1429}},
        {"a statement read", Read(id), {58}, {1431}},
        {"the counts of a group", Counts(direction_, "1"), {1429}, {58}},
        {"the last log-in is not the list's",
         "<RAPORT TYP=\"PROSTY\" RODZAJ=\"OSTATNIE_LOGOWANIE\"/>",
         {1730},
         {58}},
        {"a new statement's lines", NewStatement(body), {1431, 1429}, {1431}},
        {"a new statement", NewStatement(body), {1431, 1429}, {1429, 1432}},
        {"a stored line's number",
         EditStatement(id, Body(Line(groupA_, "1A", "6")), counter, direction_),
         {1432, 1428},
         {1432, 1429, 1430},
         "Brak praw do edycji wcześniej zapisanych informacji"},
        {"a line added",
         EditStatement(id, Body(Line(groupA_, "1A", "5") + Line(groupB_, "1B", "")), counter, direction_),
         {1432, 1429},
         {1432, 1428}},
        {"an edit", EditStatement(id, body, counter, direction_), {1432}, {1431, 1428, 1429}},
        {"a delete",
         "<TEKST TYP_AKCJI=\"ZAPIS\" ><TEKST_SKASUJ ID_TEKST=\"" + other + "\"/></TEKST>",
         {1433},
         {1432}},
    };
    long long n = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The number is raised in the first name and reused in the second, so case 1 gets "ok1"
        // and "no1".
        const std::string enough = "ok" + std::to_string(++n), missing = "no" + std::to_string(n);
        SaveOwnRights(AddOperator(enough, "haslo"), c.rights);
        SaveOwnRights(AddOperator(missing, "haslo"), c.short_);
    }
    SwitchRightsControlOn();
    // Counting starts again so that the second loop arrives at the same operator names as the
    // first.
    n = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string enough = "ok" + std::to_string(++n), missing = "no" + std::to_string(n);
        std::string command = c.command;
        // The table was built before any edit, so a counter written there would be out of date by
        // now. It is read straight from the database, which needs no right of the operator under
        // test. Commands without the mark are sent unchanged.
        if (const std::size_t at = command.find(counter); at != std::string::npos)
            command.replace(at, counter.size(),
                            Scalar("SELECT ZMIANA_NR FROM SZK_TEKST WHERE ID_TEKST = " + id));
        // The operator without the right goes first. The refusal must leave the statement and its
        // counter alone, because the same command is then sent by the one who has the right.
        ASSERT_TRUE(LogIn(missing, "haslo").ok());
        EXPECT_EQ(Send(command).desc(), c.refusal);
        ASSERT_TRUE(LogIn(enough, "haslo").ok());
        Reply held = Send(command);
        // What matters here is that neither of the two rights refusals comes back.
        EXPECT_NE(held.desc(), kNoRight) << held.raw;
        EXPECT_NE(held.desc(), "Brak praw do edycji wcześniej zapisanych informacji") << held.raw;
        // These two cases change the stored lines. Left in place, a number of 6 would make the
        // next case, which sends 5, a change of a stored line and call for 1428 as well.
        if (std::string(c.what) != "a stored line's number" && std::string(c.what) != "a line added")
            continue;
        // Back to the stored body for the next edit.
        ASSERT_TRUE(LogIn("admin", "tajne").ok());
        // The edit just made has moved the counter on, so it is read again for this save.
        ASSERT_TRUE(Send(EditStatement(id, body, Send(Read(id)).field("ZMIANA_NR"), direction_)).ok());
    }
}

} // namespace
} // namespace szk::engine::test
