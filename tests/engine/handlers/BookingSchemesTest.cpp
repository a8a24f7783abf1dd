// Accounting schemes: the empty lists of a new scheme, a whole scheme saved,
// reloaded, its positions moved and saved again, deletion, the checks of a
// save and the administrator's rights.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

// Builds scheme commands as XML text, sends them through the fixture and compares the replies, and
// in places the tables, with what was sent. A scheme is a head plus child lists of positions,
// counter links and desk links, all carried by one save. Groups, counters and desks have to exist
// before a save can link them, so tests add them first. An edit needs the current change counter,
// which is read by a request of its own just before the save.
class BookingSchemesTest : public HandlerFixture
{
protected:
    // POZ is 9 in each position built here, yet the lists are expected to number them 1, 2, 3. The
    // sent number therefore does not count, only the order of the elements. The argument more
    // takes further attributes, already escaped.
    static std::string Position(const std::string& account, const std::string& konto,
                                const std::string& more = "")
    {
        return "<SZABLON_POZ POZ=\"9\" RACHUNEK=\"" + account + "\"  KONTO=\"" + konto + "\" " + more + "/>";
    }

    // Only builds the text, so the same helper serves accepted and refused saves. The head is
    // SZABLON_NOWY for a new scheme or SZABLON_EDYTUJ for an edit, and the children follow it in
    // the order given.
    static std::string Save(const std::string& head, const std::string& children)
    {
        return "<SZABLON TYP_AKCJI=\"ZAPIS\">" + head + children + "</SZABLON>";
    }

    // One call serves the position, counter and desk lists, which differ only in TYP_AKCJI. The id
    // 0 asks for the lists of a scheme not yet saved.
    static Reply List(const char* action, const std::string& id)
    {
        return Send(std::string("<SZABLON TYP_AKCJI=\"") + action + "\" ID_SZABLON_KS=\"" + id + "\"/>");
    }

    // Takes the highest id from the table, so it names the right scheme only when called straight
    // after a successful save.
    std::string LastScheme() { return Scalar("SELECT max(ID_SZABLON_KS) FROM SZK_SZABLON_KS"); }

    // The head of an edit with the change counter read as the scheme dialog
    // reads it.
    static std::string EditHead(const std::string& id, const std::string& name)
    {
        // This sends a request while the command is still being built, so the counter is the one
        // valid at that moment. Call it anew for each edit, since a head kept from before another
        // save could carry an old counter. OPIS is sent empty, so an edit made with this head also
        // clears the description.
        const std::string counter =
            Send("<SZABLON TYP_AKCJI=\"DANE\" ID_SZABLON_KS=\"" + id + "\"/>").field("ZMIANA_NR");
        return "<SZABLON_EDYTUJ ID_SZABLON_KS=\"" + id + "\" ZMIANA_NR=\"" + counter + "\" NAZWA=\"" + name +
               "\" OPIS=\"\"/>";
    }

    // The new group's id comes from the reply and is what the links use as ID_KATEGORIA.
    std::string AddGroup(const std::string& name)
    {
        Reply r = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"" + name +
                       "\" PRZESTRZEN=\"GRUPA\" OPIS=\"\" TYP=\"7\" ILOSC=\"0\" STATUS1=\"0\"></GRUPA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    }

    // The id is read as the highest in the table, so it must be fetched before another counter is
    // added. The type matters to the schemes: counters of type 3 and 4 are accepted as links in
    // these tests, and one of type 1 is refused.
    std::string AddCounter(const std::string& desc, int type)
    {
        Reply r = Send("<LICZNIK TYP_AKCJI=\"ZAPIS\"><LICZNIK_NOWY OPIS=\"" + desc + "\" FORMAT=\"%d\" " +
                       "WARTOSC=\"0\" TYP=\"" + std::to_string(type) + "\" OPCJE=\"0\"/></LICZNIK>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return Scalar("SELECT max(ID_LICZNIK) FROM SZK_LICZNIK");
    }

    // Adds a desk without operators, which is enough for a scheme to link it by ID_STAN.
    std::string AddDesk(const std::string& desc)
    {
        Reply r = Send("<FINANSE TYP_AKCJI=\"KASA_DODATKOWA\"><KASA_DODATKOWA_NOWA OPIS=\"" + desc +
                       "\"/></FINANSE>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    }
};

TEST_F(BookingSchemesTest, ListsOfANewSchemeAnswerTheirColumnsWithoutRows)
{
    // Each case holds the columns expected after ID_SZABLON_KS, which leads all three lists and is
    // checked apart.
    const struct
    {
        const char* action;
        std::vector<std::string> columns;
    } cases[] = {
        {"LISTA_POZYCJI", {"POZ", "RACHUNEK", "KONTO", "UWAGA", "TRESC", "KWOTA", "STRONA", "OPIS", "WSP"}},
        {"LISTA_LICZNIKOW", {"ID_KATEGORIA", "GRUPA", "ID_LICZNIK", "LICZNIK_OPIS", "LICZNIK_TYP"}},
        {"LISTA_KAS", {"ID_KATEGORIA", "GRUPA", "ID_STAN", "KASA_OPIS"}},
    };
    for (const auto& c : cases)
    {
        // A scheme with id 0 has no rows, but the reply must still describe its columns in DESC,
        // so a dialog can build its grid from it.
        Reply r = List(c.action, "0");
        ASSERT_TRUE(r.ok()) << c.action << r.raw;
        EXPECT_EQ(r.rows(), 0) << c.action;
        std::vector<std::string> columns;
        for (pugi::xml_node td : r.data().child("DESC").children("td"))
            columns.push_back(td.child_value());
        // Stops the test before front() and begin() + 1 are used, as both are undefined on an
        // empty vector.
        ASSERT_FALSE(columns.empty()) << c.action;
        EXPECT_EQ(columns.front(), "ID_SZABLON_KS") << c.action;
        EXPECT_EQ(std::vector<std::string>(columns.begin() + 1, columns.end()), c.columns) << c.action;
    }
}

TEST_F(BookingSchemesTest, ASchemeIsSavedWholeReloadedAndItsMovedPositionsSavedAgain)
{
    const std::string group1 = AddGroup("Kraków"), group2 = AddGroup("Tarnów");
    const std::string kp = AddCounter("Kasa KP", 3), kw = AddCounter("Wypłaty KW", 4);
    const std::string desk = AddDesk("Kasa w holu");

    // The three positions differ on purpose: the first has a side and an amount, the second a
    // side, a note and a factor with a decimal comma, the third none of these. The checks below
    // can so tell an attribute left out from one stored in the wrong row.
    ASSERT_TRUE(
        Send(Save("<SZABLON_NOWY NAZWA=\"Wpłaty &quot;A&quot;\" OPIS=\"Czesne &amp; &lt;inne&gt;\"/>",
                  Position("-3", "KN_KASY", "TRESC=\"Wpłata\" STRONA=\"WN\" KWOTA=\"100%\"") +
                      Position("401", "401-1", "UWAGA=\"USTAW_MA\" STRONA=\"MA\" WSP=\"0,5\"") +
                      Position("-4", "KN_ROZL") + "<LICZNIK ID_KATEGORIA=\"" + group1 + "\" ID_LICZNIK=\"" +
                      kp + "\"/><LICZNIK ID_KATEGORIA=\"" + group2 + "\" ID_LICZNIK=\"" + kw +
                      "\"/><KASA ID_KATEGORIA=\"" + group2 + "\" ID_STAN=\"" + desk + "\"/>"))
            .ok());
    const std::string id = LastScheme();

    Reply list = Send("<SZABLON TYP_AKCJI=\"LISTA\" STATUS=\"1\"/>");
    // The list holds exactly this scheme, which also confirms the id taken by LastScheme.
    EXPECT_EQ(Column(list, "ID_SZABLON_KS"), (std::vector<std::string>{id}));
    Reply head = Send("<SZABLON TYP_AKCJI=\"DANE\" ID_SZABLON_KS=\"" + id + "\"/>");
    // Quotes, ampersands and angle brackets sent as entities come back as plain characters,
    // decoded once and not twice.
    EXPECT_EQ(head.field("NAZWA"), "Wpłaty \"A\"");
    EXPECT_EQ(head.field("OPIS"), "Czesne & <inne>");

    Reply positions = List("LISTA_POZYCJI", id);
    // Three positions sent with POZ 9 are stored as 1, 2 and 3 in the order of the save.
    EXPECT_EQ(Column(positions, "POZ"), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(Column(positions, "RACHUNEK"), (std::vector<std::string>{"-3", "401", "-4"}));
    // The third position was sent without STRONA and WSP, and both read back as empty texts.
    EXPECT_EQ(Column(positions, "STRONA"), (std::vector<std::string>{"WN", "MA", ""}));
    EXPECT_EQ(Column(positions, "WSP"), (std::vector<std::string>{"", "0,5", ""}));
    EXPECT_EQ(Column(positions, "UWAGA"), (std::vector<std::string>{"", "USTAW_MA", ""}));
    Reply counters = List("LISTA_LICZNIKOW", id);
    // GRUPA is searched for the group's name and not compared whole, so the text may hold more
    // than the name. Row 1 is the second link sent.
    EXPECT_EQ(Column(counters, "GRUPA")[1].find("Tarnów") != std::string::npos, true) << counters.raw;
    EXPECT_EQ(Column(counters, "LICZNIK_TYP"), (std::vector<std::string>{"3", "4"}));
    EXPECT_EQ(Column(counters, "LICZNIK_OPIS"), (std::vector<std::string>{"Kasa KP", "Wypłaty KW"}));
    Reply desks = List("LISTA_KAS", id);
    EXPECT_EQ(Column(desks, "ID_STAN"), (std::vector<std::string>{desk}));
    EXPECT_EQ(Column(desks, "KASA_OPIS"), (std::vector<std::string>{"Kasa w holu"}));

    // The last position moved to the top, the counters' order turned round,
    // the desk link dropped: the child lists are replaced.
    ASSERT_TRUE(Send(Save(EditHead(id, "Wpłaty"),
                          Position("-4", "KN_ROZL") + Position("-3", "KN_KASY", "STRONA=\"WN\"") +
                              Position("401", "401-1", "STRONA=\"MA\"") + "<LICZNIK ID_KATEGORIA=\"" +
                              group2 + "\" ID_LICZNIK=\"" + kw + "\"/><LICZNIK ID_KATEGORIA=\"" + group1 +
                              "\" ID_LICZNIK=\"" + kp + "\"/>"))
                    .ok());
    positions = List("LISTA_POZYCJI", id);
    EXPECT_EQ(Column(positions, "POZ"), (std::vector<std::string>{"1", "2", "3"}));
    // The order -3, 401, -4 has become -4, -3, 401, and the numbers run from 1 again.
    EXPECT_EQ(Column(positions, "RACHUNEK"), (std::vector<std::string>{"-4", "-3", "401"}));
    // The counter links also keep the order in which they were sent, now kw before kp.
    EXPECT_EQ(Column(List("LISTA_LICZNIKOW", id), "ID_LICZNIK"), (std::vector<std::string>{kw, kp}));
    EXPECT_EQ(List("LISTA_KAS", id).rows(), 0);
    // The edit carried an empty OPIS, which replaces the old description and does not leave it as
    // it was.
    EXPECT_EQ(Send("<SZABLON TYP_AKCJI=\"DANE\" ID_SZABLON_KS=\"" + id + "\"/>").field("OPIS"), "");

    // Deleted: off the list, still named for the accounts, never edited.
    ASSERT_TRUE(
        Send("<SZABLON TYP_AKCJI=\"ZAPIS\" ><SZABLON_USUN ID_SZABLON_KS=\"" + id + "\" /></SZABLON>").ok());
    // Deletion takes the scheme off the list with STATUS 1, while DANE still finds it by id, with
    // the name given by the edit.
    EXPECT_EQ(Send("<SZABLON TYP_AKCJI=\"LISTA\" STATUS=\"1\"/>").rows(), 0);
    EXPECT_EQ(Send("<SZABLON TYP_AKCJI=\"DANE\" ID_SZABLON_KS=\"" + id + "\"/>").field("NAZWA"), "Wpłaty");
    // EditHead can still ask DANE about the deleted scheme, and the position is a valid one, so it
    // is the deleted state that this refusal is about.
    EXPECT_FALSE(Send(Save(EditHead(id, "X"), Position("1", "1"))).ok());
}

TEST_F(BookingSchemesTest, ARefusedSaveStoresNothing)
{
    const std::string group = AddGroup("Kraków");
    const std::string kp = AddCounter("Kasa KP", 3), kw = AddCounter("Wypłaty KW", 4);
    // This counter exists but has type 1, and the case using it expects "Nie znaleziono licznika".
    // A counter of an unsuitable type is thus treated like one that is not there.
    const std::string certificates = AddCounter("Zaświadczenia", 1);
    const std::string desk = AddDesk("Kasa w holu");
    // The text stops inside the ID_LICZNIK attribute. Each case adds a counter id and the closing
    // of the element.
    const std::string link = "<LICZNIK ID_KATEGORIA=\"" + group + "\" ID_LICZNIK=\"";
    const std::string head = "<SZABLON_NOWY NAZWA=\"S\" OPIS=\"\"/>";
    // Each case spoils one thing in an otherwise valid save, so the message shows which check
    // refused it. The account "12abc" must fail although it begins with digits, the side "wn"
    // fails because of its small letters, and a group may have just one counter and one desk.
    const struct
    {
        std::string command, desc;
    } cases[] = {
        {Save("<SZABLON_NOWY NAZWA=\" \" OPIS=\"\"/>", Position("1", "1")),
         "Podaj nazwę schematu księgowego"},
        {Save(head, ""), "Lista pozycji schematu księgowego jest pusta"},
        {Save(head, Position("0", "1")), "Podaj rachunek"},
        {Save(head, Position("12abc", "1")), "Podaj rachunek"},
        {Save(head, Position("1", "")), "Podaj konto"},
        {Save(head, Position("1", "1", "STRONA=\"wn\"")), "Strona pozycji"},
        {Save(head, Position("1", "1") + link + kp + "\"/>" + link + kw + "\"/>"),
         "Do wybranej grupy jest już przypisany licznik"},
        {Save(head, Position("1", "1") + link + certificates + "\"/>"), "Nie znaleziono licznika"},
        {Save(head, Position("1", "1") + "<KASA ID_KATEGORIA=\"" + group + "\" ID_STAN=\"" + desk + "\"/>" +
                        "<KASA ID_KATEGORIA=\"" + group + "\" ID_STAN=\"" + desk + "\"/>"),
         "Do wybranej grupy jest już przypisana kasa"},
        {Save(head, Position("1", "1") + "<KASA ID_KATEGORIA=\"999\" ID_STAN=\"" + desk + "\"/>"),
         "Nie znaleziono grupy"},
        {Save(head, Position("1", "1") + "<POZYCJA/>"), "Niepoprawny element"},
        {Save("<SZABLON_EDYTUJ ID_SZABLON_KS=\"77\" ZMIANA_NR=\"0\" NAZWA=\"S\" OPIS=\"\"/>",
              Position("1", "1")),
         "Nie znaleziono szablonu"},
    };
    for (const auto& c : cases)
    {
        Reply r = Send(c.command);
        EXPECT_FALSE(r.ok()) << c.command;
        // Only a part of the message is compared, so the full text may name more, such as the
        // position concerned.
        EXPECT_NE(r.desc().find(c.desc), std::string::npos) << c.command << r.raw;
    }
    // Counted after all the cases. Several of them hold a valid head and a valid position and fail
    // only at a later link, so a zero in both tables shows that nothing written before the refusal
    // remains.
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_SZABLON_KS"), "0");
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_SZABLON_KS_POZ"), "0");
}

TEST_F(BookingSchemesTest, OnlyTheAdministratorKeepsSchemesOthersReadTheirNames)
{
    // Saved before the change of login, because the operator added below may not save a scheme.
    ASSERT_TRUE(Send(Save("<SZABLON_NOWY NAZWA=\"Wpłaty\" OPIS=\"\"/>", Position("-3", "KN_KASY"))).ok());
    const std::string id = LastScheme();
    AddOperator("anna", "haslo1");
    // From here on the commands are sent as anna, who is not an administrator.
    ASSERT_TRUE(LogIn("anna", "haslo1").ok());

    EXPECT_EQ(Column(Send("<SZABLON TYP_AKCJI=\"LISTA\" STATUS=\"1\"/>"), "NAZWA"),
              (std::vector<std::string>{"Wpłaty"}));
    EXPECT_EQ(Send("<SZABLON TYP_AKCJI=\"DANE\" ID_SZABLON_KS=\"" + id + "\"/>").field("NAZWA"), "Wpłaty");
    // The commands are built while anna is logged in. EditHead works for her because DANE is open
    // to other operators, so the edit is refused for her rights. The last command only reads, and
    // still the positions are closed to her.
    for (const std::string& command :
         {Save("<SZABLON_NOWY NAZWA=\"Inny\" OPIS=\"\"/>", Position("1", "1")),
          Save(EditHead(id, "X"), Position("1", "1")),
          "<SZABLON TYP_AKCJI=\"ZAPIS\" ><SZABLON_USUN ID_SZABLON_KS=\"" + id + "\" /></SZABLON>",
          "<SZABLON TYP_AKCJI=\"LISTA_POZYCJI\" ID_SZABLON_KS=\"" + id + "\"/>"})
    {
        Reply r = Send(command);
        EXPECT_FALSE(r.ok()) << command;
        EXPECT_EQ(r.desc(), "Tylko Administrator może wykonać taką operację") << r.raw;
    }
    // The name is still "Wpłaty" and the status 1, so neither the edit nor the deletion took
    // effect. The count below rules out a second scheme.
    EXPECT_EQ(Scalar("SELECT NAZWA || '|' || STATUS FROM SZK_SZABLON_KS"), "Wpłaty|1");
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_SZABLON_KS"), "1");
}

// A position's texts keep a typed text's bound (65535 letters, Polish ones
// too); a longer one refuses the save naming its field.
TEST_F(BookingSchemesTest, APositionsTextsKeepTheirBound)
{
    const std::string head = "<SZABLON_NOWY NAZWA=\"S\" OPIS=\"\"/>";
    // The longest text accepted. Adding one letter in the cases below gives 65536, the first
    // length refused.
    const std::string most(65535, 'a');
    // The letter takes two bytes in UTF-8, so this text has 65535 letters but 131070 bytes. It is
    // accepted only when the bound counts letters.
    std::string polish;
    for (int i = 0; i < 65535; ++i)
        polish += "ą";
    // An empty refusal marks a save that must succeed. Each of the other cases makes a single
    // field too long, so the message must name that field.
    const struct
    {
        std::string konto, more, refusal;
    } cases[] = {
        {most + "a", "", "Pole „Konto” może mieć najwyżej 65535 znaków"},
        {"1", "UWAGA=\"" + most + "a\"", "Pole „Uwaga” może mieć najwyżej 65535 znaków"},
        {"1", "TRESC=\"" + most + "a\"", "Pole „Treść” może mieć najwyżej 65535 znaków"},
        {"1", "KWOTA=\"" + most + "a\"", "Pole „Kwota” może mieć najwyżej 65535 znaków"},
        {"1", "OPIS=\"" + most + "a\"", "Pole „Opis” może mieć najwyżej 65535 znaków"},
        {"1", "WSP=\"" + most + "a\"", "Pole „Współczynnik” może mieć najwyżej 65535 znaków"},
        {"1", "TRESC=\"" + polish + "\"", ""},
    };
    // The number of positions expected in the table so far. An accepted save adds exactly one.
    int stored = 0;
    for (const auto& c : cases)
    {
        // The texts of a case are far too long to print, so a failure is marked by its message
        // instead.
        SCOPED_TRACE(c.refusal.empty() ? "at the bound" : c.refusal);
        Reply r = Send(Save(head, Position("1", c.konto, c.more)));
        if (c.refusal.empty())
            EXPECT_TRUE(r.ok()) << r.raw.substr(0, 300);
        else
            EXPECT_EQ(r.desc(), c.refusal) << r.raw.substr(0, 300);
        stored += c.refusal.empty() ? 1 : 0;
        // Checked after each case and not just at the end: it stays 0 through the six refusals and
        // becomes 1 with the last save.
        EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_SZABLON_KS_POZ"), std::to_string(stored));
    }
}

} // namespace
} // namespace szk::engine::test
