// Reminders between operators and of a person, and quick messages: who sees,
// changes and receives what.
#include "HandlerFixture.h"
#include "core/HandlerSupport.h"

namespace szk::engine::test
{
namespace
{

// Sends reminders and quick messages as three operators, whose ids are kept in the fields, and
// switches between them with LogIn. What is created, shown or refused depends on who is logged in
// at that moment, so the order of logins and saves is part of each test.
class RemindersTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        author_ = AddOperator("autor", "haslo");
        other_ = AddOperator("inny", "haslo");
        third_ = AddOperator("trzeci", "haslo");
    }

    // Saves one item with its plain and its formatted text and returns the reminder's id, or 0
    // after a recorded failure. The texts go in CDATA, so they may hold markup but not the
    // sequence that ends CDATA.
    static long long Save(const std::string& item, const std::string& text)
    {
        Reply r = Send("<INFO TYP_AKCJI=\"ZAPIS\">" + item + "<TEKST><![CDATA[" + text +
                       "]]></TEKST><TEKST_HTML><![CDATA[<p>" + text + "</p>]]></TEKST_HTML></INFO>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? r.id() : 0;
    }
    // A reminder between operators, TYP 1, due throughout December 2026. Mode 0 shows it to all, 1
    // to its author only, 2 to its author and the operator named. The operator's id is sent in
    // every mode, also where it has no effect.
    static std::string OperatorReminder(int mode, long long op)
    {
        return "<INFO_NOWE TYTUL=\"\" WYSWIETLANIE=\"" + std::to_string(mode) +
               "\" DATA_OD=\"01-12-2026\" DATA_DO=\"31-12-2026\" ID_OPERATOR=\"" + std::to_string(op) +
               "\" TYP=\"1\"/>";
    }
    // Asks on 15 December 2026, inside the dates that OperatorReminder sets, so what is missing
    // from the reply is missing for the operator and not for the day.
    static std::string Due()
    {
        return Send("<INFO TYP_AKCJI=\"SPRAWDZ\" DATA=\"15-12-2026\" TYP=\"1\"/>").raw;
    }
    // The management list, which is asked for without a day, as against the page of due reminders.
    static std::string List() { return Send("<INFO TYP_AKCJI=\"HLISTA\" TYP=\"1\"/>").raw; }
    static std::string Read(long long id)
    {
        return Send("<INFO TYP_AKCJI=\"DANE\" ID_INFO=\"" + std::to_string(id) + "\"/>").raw;
    }

    // The counter as the record holds it (the edits of others' reminders
    // are refused for their rights, not for a missing counter).
    std::string Counter(long long id)
    {
        // Read straight from the table, so it also works when the logged-in operator may not read
        // the reminder. Edits raise the counter, so ask again before each write.
        return "ZMIANA_NR=\"" + Scalar("SELECT ZMIANA_NR FROM INFO WHERE ID_INFO = " + std::to_string(id)) +
               "\"";
    }

    // Logins autor, inny and trzeci, in this order, all with the password haslo.
    long long author_ = 0, other_ = 0, third_ = 0;
};

TEST_F(RemindersTest, EachModeShowsToItsOperators)
{
    ASSERT_TRUE(LogIn("autor", "haslo").ok());
    // Mode 0 still carries the operator once chosen in the dialog.
    Save(OperatorReminder(0, other_), "Dla wszystkich");
    // Mode 1 with operator 0: the author is taken from the session, not from the command.
    const long long mine = Save(OperatorReminder(1, 0), "Tylko autor");
    Save(OperatorReminder(2, other_), "Dla innego");
    Reply read = Send("<INFO TYP_AKCJI=\"DANE\" ID_INFO=\"" + std::to_string(mine) + "\"/>");
    EXPECT_EQ(read.field("WYSWIETLANIE"), "1");
    EXPECT_EQ(read.field("DATA_OD"), "01-12-2026");
    // Both pages give the days as the operator writes them.
    for (const std::string& page : {Due(), List()})
        EXPECT_NE(page.find("<td>01-12-2026</td><td>31-12-2026</td>"), std::string::npos) << page;

    // The expected view of each operator. The author sees all three, inny the shared one and the
    // one meant for him, trzeci only the shared one.
    struct Seen
    {
        const char* user;
        bool all, onlyAuthor, forOther;
    } const seen[] = {
        {"autor", true, true, true},
        {"inny", true, false, true},
        {"trzeci", true, false, false},
    };
    for (const Seen& s : seen)
    {
        SCOPED_TRACE(s.user);
        ASSERT_TRUE(LogIn(s.user, "haslo").ok());
        for (const std::string& page : {Due(), List()})
        {
            // Comparing two truth values checks both directions: a reminder has to be there for
            // those who should see it and absent for the rest.
            EXPECT_EQ(page.find("Dla wszystkich") != std::string::npos, s.all);
            EXPECT_EQ(page.find("Tylko autor") != std::string::npos, s.onlyAuthor);
            EXPECT_EQ(page.find("Dla innego") != std::string::npos, s.forOther);
        }
        // Hiding it in the lists is not enough; asking for it by its id must not show it either.
        EXPECT_EQ(Read(mine).find("Tylko autor") != std::string::npos, s.onlyAuthor);
    }
    // 15 January 2027 lies after the last day, 31 December 2026. Even the reminder for all is then
    // not due, and the check answers with an error rather than an empty page.
    EXPECT_FALSE(Send("<INFO TYP_AKCJI=\"SPRAWDZ\" DATA=\"15-01-2027\" TYP=\"1\"/>").ok()) << "nothing due";
}

// A person's reminders show with her page: an operator without a persons'
// window reads none of them (her list and each reminder also with her
// reminder items' rights), though he holds the operators' reminders.
TEST_F(RemindersTest, APersonsRemindersNeedThePersonsWindows)
{
    const GroupPupil p = AddGroupWithPupil();
    // Mode 0, so nothing but the rights to the person can hide this reminder from the other
    // operators.
    const long long id =
        Save("<INFO_NOWE TYTUL=\"\" WYSWIETLANIE=\"0\" DATA_OD=\"\" DATA_DO=\"\" ID_OPERATOR=\"0\" TYP=\"2\" "
             "ID_KLIENT=\"" +
                 p.client + "\"/>",
             "Zaległa opłata");
    const std::string notices = "<INFO TYP_AKCJI=\"SPRAWDZ\" ID_KLIENT=\"" + p.client + "\" TYP=\"2\"/>";
    const std::string list = "<INFO TYP_AKCJI=\"HLISTA\" ID_KLIENT=\"" + p.client + "\" TYP=\"2\"/>";
    const std::string one = "<INFO TYP_AKCJI=\"DANE\" ID_INFO=\"" + std::to_string(id) + "\"/>";
    // Four different sets: inny and belfer must be refused, trzeci may read her notices, and autor
    // her list and the single reminder.
    SaveOwnRights(other_, {1096, 33});
    SaveOwnRights(third_, {2});
    SaveOwnRights(author_, {1083});
    // The teachers' window reads no learner's.
    SaveOwnRights(AddOperator("belfer", "haslo"), {8, 33});
    SwitchRightsControlOn();
    for (const char* user : {"inny", "belfer"})
    {
        ASSERT_TRUE(LogIn(user, "haslo").ok());
        for (const std::string& read : {notices, list, one})
        {
            // The two commands that name the person are refused for the right. The one that names
            // only a reminder answers as if it didn't exist, so its number reveals nothing.
            Reply refused = Send(read);
            // One reminder of hers is not there for him, as a missing one.
            EXPECT_EQ(refused.desc(),
                      read == one ? "Nie znaleziono danych" : "Brak uprawnień do wykonania tej operacji")
                << user << " " << read;
            // The raw reply is searched as well, since a refusal could still carry the text along.
            EXPECT_EQ(refused.raw.find("Zaległa"), std::string::npos) << read;
        }
    }
    ASSERT_TRUE(LogIn("inny", "haslo").ok());
    // Nor does he write one: a new one of hers, an edit or a delete of hers.
    const struct
    {
        const char* what;
        std::string item;
    } writes[] = {
        {"a new one", "<INFO_NOWE TYTUL=\"\" WYSWIETLANIE=\"0\" TYP=\"2\" ID_KLIENT=\"" + p.client + "\"/>"},
        {"an edit", "<INFO_EDYTUJ ID_INFO=\"" + std::to_string(id) + "\" " + Counter(id) + "/>"},
        {"an edit into his own", "<INFO_EDYTUJ ID_INFO=\"" + std::to_string(id) + "\" " + Counter(id) +
                                     " TYP=\"1\" WYSWIETLANIE=\"0\"/>"},
        {"a delete", "<INFO_USUN ID_INFO=\"" + std::to_string(id) + "\" " + Counter(id) + "/>"},
    };
    for (const auto& w : writes)
        EXPECT_EQ(Send("<INFO TYP_AKCJI=\"ZAPIS\">" + w.item + "<TEKST>Spłacona</TEKST></INFO>").desc(),
                  "Brak uprawnień do wykonania tej operacji")
            << w.what;
    EXPECT_GT(Save(OperatorReminder(1, 0), "Moje"), 0) << "his own operators' reminder";
    EXPECT_TRUE(Send("<INFO TYP_AKCJI=\"HLISTA\" TYP=\"1\"/>").ok()) << "the operators' reminders";
    // Only the rights refusal is ruled out here, not an error as such: the check also fails when
    // nothing is due.
    EXPECT_NE(Send("<INFO TYP_AKCJI=\"SPRAWDZ\" TYP=\"1\"/>").desc(),
              "Brak uprawnień do wykonania tej operacji")
        << "his own";
    // This operator holds only right 2, which is enough for the notices shown with the person's
    // page.
    ASSERT_TRUE(LogIn("trzeci", "haslo").ok());
    Reply shown = Send(notices);
    ASSERT_TRUE(shown.ok()) << shown.raw;
    const std::string page = shown.data().child_value();
    EXPECT_NE(page.find("Zaległa opłata"), std::string::npos) << page;
    // Her reminder items' right: her list and each reminder, as it was saved.
    ASSERT_TRUE(LogIn("autor", "haslo").ok());
    // Besides the original text being there, the text of the refused writes must be absent, so
    // none of them was stored.
    for (const std::string& read : {list, one})
    {
        Reply r = Send(read);
        EXPECT_NE(r.raw.find("Zaległa"), std::string::npos) << r.raw;
        EXPECT_EQ(r.raw.find("Spłacona"), std::string::npos) << r.raw;
    }
    // The inner search finds the first edit link and the outer one looks for another behind it.
    // Finding none means the list has no second reminder of hers.
    EXPECT_EQ(Send(list).raw.find("INFO_K_EDYTUJ", Send(list).raw.find("INFO_K_EDYTUJ") + 1),
              std::string::npos)
        << "one reminder of hers";
}

// A person's reminder items are those of her kind: the boarding house's
// reach no learner's reminders, the pupils' no resident's.
TEST_F(RemindersTest, APersonsReminderItemsAreThoseOfHerKind)
{
    const GroupPupil p = AddGroupWithPupil();
    // The resident is a client of type 16 and belongs to no group; the pupil comes from the
    // fixture's helper.
    Reply added = Send("<TRANSAKCJA TYP=\"MIESZKANIEC\"><OSOBA_NOWA NAZWISKO=\"Lis\" IMIE=\"Ewa\"/>"
                       "<KLIENT_NOWY TYP=\"16\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
    ASSERT_TRUE(added.ok()) << added.raw;
    const std::string resident = std::to_string(added.id());
    const auto remind = [](const std::string& client)
    {
        return "<INFO_NOWE TYTUL=\"\" WYSWIETLANIE=\"0\" DATA_OD=\"\" DATA_DO=\"\" ID_OPERATOR=\"0\" "
               "TYP=\"2\" "
               "ID_KLIENT=\"" +
               client + "\"/>";
    };
    const long long pupils = Save(remind(p.client), "Zaległa opłata");
    const long long residents = Save(remind(resident), "Klucz do pokoju");
    // The pair 1853 and 1854 covers residents, 1082 and 1083 pupils. Each operator gets both
    // rights of one kind and none of the other.
    SaveOwnRights(author_, {1853, 1854});
    SaveOwnRights(other_, {1082, 1083});
    SwitchRightsControlOn();
    // The two rows mirror each other: what is one operator's own person is the other's foreign
    // one, so each kind is tested from both sides.
    const struct
    {
        const char* user;
        std::string own, other;
        long long ownId, otherId;
        const char* otherText;
    } cases[] = {{"autor", resident, p.client, residents, pupils, "Zaległa"},
                 {"inny", p.client, resident, pupils, residents, "Klucz"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.user);
        ASSERT_TRUE(LogIn(c.user, "haslo").ok());
        for (const std::string& read :
             {"<INFO TYP_AKCJI=\"HLISTA\" ID_KLIENT=\"" + c.other + "\" TYP=\"2\"/>",
              "<INFO TYP_AKCJI=\"DANE\" ID_INFO=\"" + std::to_string(c.otherId) + "\"/>"})
        {
            Reply refused = Send(read);
            // Only the second command contains DANE. The list names a person and is refused for
            // the right; the single reminder is reported as not found.
            EXPECT_EQ(refused.desc(), read.find("DANE") != std::string::npos ? kMsgNotFound : kMsgNoRight)
                << read;
            EXPECT_EQ(refused.raw.find(c.otherText), std::string::npos) << read;
        }
        const std::string other = std::to_string(c.otherId);
        // Adding, editing and deleting are tried on the foreign kind. The counter is the stored
        // one, so a refusal cannot be due to a stale number.
        for (const std::string& write :
             {remind(c.other), "<INFO_EDYTUJ ID_INFO=\"" + other + "\" " + Counter(c.otherId) + "/>",
              "<INFO_USUN ID_INFO=\"" + other + "\" " + Counter(c.otherId) + "/>"})
            EXPECT_EQ(Send("<INFO TYP_AKCJI=\"ZAPIS\">" + write + "<TEKST>Obcy</TEKST></INFO>").desc(),
                      kMsgNoRight)
                << write;
        // The edit links must be in the list of his own kind; without this a right that opens
        // nothing would pass the refusals above.
        EXPECT_NE(
            Send("<INFO TYP_AKCJI=\"HLISTA\" ID_KLIENT=\"" + c.own + "\" TYP=\"2\"/>").raw.find("INFO_K_"),
            std::string::npos);
        EXPECT_GT(Save(remind(c.own), "Własne"), 0);
    }
    // One reminder of each kind at the start and one more added by each operator make four, so no
    // refused write added or removed any.
    EXPECT_EQ(Scalar("SELECT count(*) FROM INFO WHERE TYP = 2"), "4") << "both stored, one more of each";
    EXPECT_EQ(Scalar("SELECT count(*) FROM INFO WHERE TEKST = 'Obcy'"), "0");
}

// Within a kind, "Dodaj" adds a person's reminder and "Zarządzaj" (its list
// page with the links) edits and deletes one; neither does the other's.
TEST_F(RemindersTest, APersonsReminderIsAddedUnderDodajAndChangedUnderZarzadzaj)
{
    const GroupPupil p = AddGroupWithPupil();
    Reply added = Send("<TRANSAKCJA TYP=\"MIESZKANIEC\"><OSOBA_NOWA NAZWISKO=\"Lis\" IMIE=\"Ewa\"/>"
                       "<KLIENT_NOWY TYP=\"16\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
    ASSERT_TRUE(added.ok()) << added.raw;
    // For each kind of person, the right that adds and the right that manages.
    const struct
    {
        const char* kind;
        std::string client;
        int add, manage;
    } kinds[] = {{"pupil", p.client, 1082, 1083}, {"resident", std::to_string(added.id()), 1853, 1854}};
    const auto remind = [](const std::string& client)
    { return "<INFO_NOWE TYTUL=\"\" WYSWIETLANIE=\"0\" TYP=\"2\" ID_KLIENT=\"" + client + "\"/>"; };
    const auto write = [](const std::string& item)
    { return Send("<INFO TYP_AKCJI=\"ZAPIS\">" + item + "<TEKST>Zmiana</TEKST></INFO>"); };
    for (const auto& k : kinds)
    {
        SCOPED_TRACE(k.kind);
        // The previous round ends in the session of inny, who may neither save rights nor add
        // reminders, so the administrator logs in again.
        ASSERT_TRUE(LogIn("admin", "tajne").ok());
        const long long id = Save(remind(k.client), "Pierwsze");
        const std::string ids = std::to_string(id);
        // One right each, so that neither operator can succeed through the other's.
        SaveOwnRights(author_, {k.add});
        SaveOwnRights(other_, {k.manage});
        SwitchRightsControlOn();

        ASSERT_TRUE(LogIn("autor", "haslo").ok());
        EXPECT_GT(Save(remind(k.client), "Dodane"), 0);
        // The adding right is refused here even though the counter is correct.
        EXPECT_EQ(write("<INFO_EDYTUJ ID_INFO=\"" + ids + "\" " + Counter(id) + "/>").desc(), kMsgNoRight);
        EXPECT_EQ(write("<INFO_USUN ID_INFO=\"" + ids + "\" " + Counter(id) + "/>").desc(), kMsgNoRight);

        ASSERT_TRUE(LogIn("inny", "haslo").ok());
        // The reverse: managing reminders doesn't include adding a new one.
        EXPECT_EQ(write(remind(k.client)).desc(), kMsgNoRight);
        Reply edited = write("<INFO_EDYTUJ ID_INFO=\"" + ids + "\" " + Counter(id) + " ID_KLIENT=\"" +
                             k.client + "\" WYSWIETLANIE=\"0\" TYP=\"2\"/>");
        EXPECT_TRUE(edited.ok()) << edited.raw;
        // The edit just made has changed the counter, so it is read again for the delete.
        Reply deleted = write("<INFO_USUN ID_INFO=\"" + ids + "\" " + Counter(id) + "/>");
        EXPECT_TRUE(deleted.ok()) << deleted.raw;
        EXPECT_EQ(Scalar("SELECT count(*) FROM INFO WHERE ID_INFO = " + ids), "0");
    }
    // One added reminder per kind. They stay because only the first reminder of each round is
    // deleted.
    EXPECT_EQ(Scalar("SELECT count(*) FROM INFO WHERE TEKST = 'Dodane'"), "2");
}

// A reminder's formatted text goes into pages other operators open: its
// formatting stays, but no link of the program's own, script, outside file
// or closing of the page's table does.
TEST_F(RemindersTest, FormattedTextKeepsOnlyItsFormattingInPages)
{
    ASSERT_TRUE(LogIn("autor", "haslo").ok());
    // Mixes plain formatting with what must not reach a page: a link to one of the program's own
    // commands, a script, an event attribute, a javascript link, a local file, a comment hiding a
    // link, and closing tags that would end the table around the text.
    const std::string html =
        "<html><head><meta http-equiv=\"Content-Type\" "
        "content=\"text/html\"><title>Ukryty</title></head><body>"
        "<table border=0 cellpadding=0 cellspacing=0><tr><td width=\"100%\"><font face=\"Arial\" size=\"3\">"
        "<b>Zebranie</b> <a href=\"INFO_KASUJ?x=999999\">kliknij</a> <A "
        "HREF='https://szkola.example/plan?a=1&amp;b=2'>"
        "plan</A><script>alert('x')</script><p align=\"center\" onclick=\"HIST_TEKST?x=1\">rada</p></font>"
        "</td></tr></table></td></tr></table><a href=\" javascript:x\">y</a> 1 < 2 <img "
        "src=\"file:///etc/passwd\">"
        "<img src=\"data:image/png;base64,AAAA\"><!-- <a href=\"DANE_SESJI?x=1\"> --></body></html>";
    ASSERT_TRUE(Send("<INFO TYP_AKCJI=\"ZAPIS\">" + OperatorReminder(0, other_) +
                     "<TEKST><![CDATA[Zebranie]]></TEKST><TEKST_HTML><![CDATA[" + html +
                     "]]></TEKST_HTML></INFO>")
                    .ok());
    // The pages are read by another operator, because he is the one such a text would act upon.
    ASSERT_TRUE(LogIn("inny", "haslo").ok());
    for (const std::string& page : {Due(), List()})
    {
        SCOPED_TRACE(page);
        // The words of a removed link stay. The accepted link comes out rewritten, from an
        // upper-case tag with single quotes to lower case with double ones; the paragraph keeps
        // its alignment without the event, and a lone < is escaped.
        for (const char* kept :
             {"<b>Zebranie</b>", "<font face=\"Arial\" size=\"3\">", "kliknij",
              "<a href=\"https://szkola.example/plan?a=1&amp;b=2\">plan</a>", "<p align=\"center\">rada</p>",
              "1 &lt; 2", "<img src=\"data:image/png;base64,AAAA\">"})
            EXPECT_NE(page.find(kept), std::string::npos) << kept;
        // The title's words and the comment's content must go too, not just their tags.
        for (const char* dropped : {"999999", "HIST_TEKST", "DANE_SESJI", "<script", "alert",
                                    "file:", "javascript", "Ukryty", "onclick"})
            EXPECT_EQ(page.find(dropped), std::string::npos) << dropped;
        // Counts occurrences, moving one character on after each find.
        auto count = [&page](std::string_view what)
        {
            std::size_t n = 0;
            for (std::size_t at = page.find(what); at != std::string::npos; at = page.find(what, at + 1))
                ++n;
            return n;
        };
        // The text holds one closing of a table more than it opens. Equal numbers show that the
        // surplus was dropped and the page's own table is still closed where it should be.
        EXPECT_EQ(count("<table"), count("</table>"));
        // The text was a whole document with its own html, meta and body. Only the page's own may
        // remain, one of each.
        EXPECT_EQ(count("<html"), 1u);
        EXPECT_EQ(count("<body"), 1u);
        EXPECT_EQ(count("<meta"), 1u);
    }
}

TEST_F(RemindersTest, OnlyTheirOperatorsEditAndDelete)
{
    // The group and the pupil are created before autor logs in, in the session the fixture starts
    // with.
    const std::string client = AddGroupWithPupil().client;
    ASSERT_TRUE(LogIn("autor", "haslo").ok());
    const long long shared = Save(OperatorReminder(0, 0), "Wspólne");
    const long long forOther = Save(OperatorReminder(2, other_), "Dla innego");
    const long long personShared =
        Save("<INFO_NOWE TYTUL=\"\" ID_KLIENT=\"" + client + "\" WYSWIETLANIE=\"0\" TYP=\"2\"/>",
             "Dla wszystkich");
    const long long personMine =
        Save("<INFO_NOWE TYTUL=\"\" ID_KLIENT=\"" + client + "\" WYSWIETLANIE=\"1\" TYP=\"2\"/>", "Moje");

    ASSERT_TRUE(LogIn("inny", "haslo").ok());
    // The attributes in more must describe the reminder as it is, so that a refusal is about the
    // operator and not about a changed mode or person.
    auto edit = [&](long long id, const std::string& more)
    {
        return Send("<INFO TYP_AKCJI=\"ZAPIS\"><INFO_EDYTUJ ID_INFO=\"" + std::to_string(id) + "\" " +
                    Counter(id) + " " + more + "/><TEKST>Zmiana</TEKST></INFO>");
    };
    auto drop = [&](long long id)
    {
        return Send("<INFO TYP_AKCJI=\"ZAPIS\"><INFO_USUN ID_INFO=\"" + std::to_string(id) + "\" " +
                    Counter(id) + "/></INFO>");
    };
    // Seeing a reminder is not the same as being allowed to change it. One between operators in
    // mode 0 is shown to all but changed by its author, while a person's reminder in mode 0 may be
    // changed by another operator too.
    struct Case
    {
        const char* what;
        long long id;
        std::string more;
        bool allowed;
    } const cases[] = {
        {"another's reminder for all", shared, "TYP=\"1\" WYSWIETLANIE=\"0\"", false},
        {"a reminder for him", forOther,
         "TYP=\"1\" WYSWIETLANIE=\"2\" ID_OPERATOR=\"" + std::to_string(other_) + "\"", true},
        {"a person's reminder for all", personShared, "TYP=\"2\" ID_KLIENT=\"" + client + "\"", true},
        {"another's own person's reminder", personMine, "TYP=\"2\" ID_KLIENT=\"" + client + "\"", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The edit comes before the delete, and each asks for the counter itself, so the delete
        // isn't refused because of the edit.
        EXPECT_EQ(edit(c.id, c.more).ok(), c.allowed);
        EXPECT_EQ(drop(c.id).ok(), c.allowed);
        EXPECT_EQ(Scalar("SELECT count(*) FROM INFO WHERE ID_INFO = " + std::to_string(c.id)),
                  c.allowed ? "0" : "1");
    }
    // Holds for both outcomes: a refused edit never stored this text, and a permitted one was
    // deleted together with its reminder.
    EXPECT_EQ(Scalar("SELECT count(*) FROM INFO WHERE TEKST = 'Zmiana'"), "0");
}

TEST_F(RemindersTest, SavesKeepTheModeAndRefuseBadOnes)
{
    ASSERT_TRUE(LogIn("autor", "haslo").ok());
    const long long id = Save(OperatorReminder(2, other_), "Dla innego");
    // The edit leaves out the mode and the kind. Both must keep their stored values, 2 and 1, and
    // not fall back to 0.
    ASSERT_TRUE(Send("<INFO TYP_AKCJI=\"ZAPIS\"><INFO_EDYTUJ ID_INFO=\"" + std::to_string(id) + "\" " +
                     Counter(id) + " ID_OPERATOR=\"" + std::to_string(other_) +
                     "\"/><TEKST>Nowa</TEKST></INFO>")
                    .ok());
    EXPECT_EQ(Scalar("SELECT WYSWIETLANIE || '/' || TYP FROM INFO WHERE ID_INFO = " + std::to_string(id)),
              "2/1");

    // In turn: a chosen operator missing, a mode above 2, mode 2 on a person's reminder, a
    // person's reminder without a person, and an unknown kind.
    const char* bad[] = {
        "<INFO_NOWE WYSWIETLANIE=\"2\" ID_OPERATOR=\"0\" TYP=\"1\"/>",
        "<INFO_NOWE WYSWIETLANIE=\"3\" TYP=\"1\"/>",
        "<INFO_NOWE WYSWIETLANIE=\"2\" ID_KLIENT=\"5\" TYP=\"2\"/>",
        "<INFO_NOWE WYSWIETLANIE=\"0\" ID_KLIENT=\"0\" TYP=\"2\"/>",
        "<INFO_NOWE WYSWIETLANIE=\"0\" TYP=\"7\"/>",
    };
    for (const char* item : bad)
        EXPECT_FALSE(Send("<INFO TYP_AKCJI=\"ZAPIS\">" + std::string(item) + "</INFO>").ok()) << item;
    // Only the reminder saved at the start is stored; none of the refused ones left a row.
    EXPECT_EQ(Scalar("SELECT count(*) FROM INFO"), "1");
}

TEST_F(RemindersTest, OfTwoWorkstationsEditingOrDeletingOneReminderTheSecondIsRefused)
{
    const std::string client = AddGroupWithPupil().client;
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    struct Kind
    {
        const char* what;
        std::string item;
        // The edit's attributes besides its id and counter.
        std::string more;
    } const kinds[] = {
        {"between operators", OperatorReminder(0, 0),
         "WYSWIETLANIE=\"0\" DATA_OD=\"01-12-2026\" DATA_DO=\"31-12-2026\" ID_OPERATOR=\"0\" TYP=\"1\""},
        {"of a person", "<INFO_NOWE TYTUL=\"\" ID_KLIENT=\"" + client + "\" WYSWIETLANIE=\"0\" TYP=\"2\"/>",
         "ID_KLIENT=\"" + client + "\" WYSWIETLANIE=\"0\" TYP=\"2\""},
    };
    for (const Kind& k : kinds)
    {
        SCOPED_TRACE(k.what);
        const long long id = Save(k.item, "Pierwotne");
        // Reads the counter through the reply, as a workstation gets it when it opens the
        // reminder, and not from the table as Counter does.
        const auto counter = [&]
        {
            return "ZMIANA_NR=\"" +
                   Send("<INFO TYP_AKCJI=\"DANE\" ID_INFO=\"" + std::to_string(id) + "\"/>")
                       .field("ZMIANA_NR") +
                   "\"";
        };
        // Takes the whole attribute, so an empty text sends an edit with no counter at all.
        const auto edit = [&](const std::string& counterAttr, const std::string& text)
        {
            return Send("<INFO TYP_AKCJI=\"ZAPIS\"><INFO_EDYTUJ ID_INFO=\"" + std::to_string(id) + "\" " +
                        counterAttr + " " + k.more + "/><TEKST><![CDATA[" + text + "]]></TEKST></INFO>");
        };
        const auto text = [&]
        { return Scalar("SELECT TEKST FROM INFO WHERE ID_INFO = " + std::to_string(id)); };
        // Kept as the number a workstation still holds while the other one saves.
        const std::string read = counter();
        // A reply without the counter would give an empty attribute, and the steps below would
        // then test nothing about two workstations.
        ASSERT_NE(read, "ZMIANA_NR=\"\"");

        EXPECT_EQ(edit("", "Bez numeru").desc(), kMsgNoChangeCounter);
        // The wrapper stops this test if a fatal check fails inside the helper, which by itself
        // would only end the helper.
        ASSERT_NO_FATAL_FAILURE(SaveOnAnotherWorkstation([&] { return edit(read, "Pierwszy").ok(); }));
        // Both edits carry the same number. The first raised the stored one, so the second is
        // refused and the first one's text stays.
        EXPECT_EQ(edit(read, "Drugi").desc(), kMsgChangedByAnother);
        EXPECT_EQ(text(), "Pierwszy");
        // After the reminder is read again the same edit passes: the refusal depends on the
        // number, not on the operator or the text.
        Reply again = edit(counter(), "Drugi");
        EXPECT_TRUE(again.ok()) << again.raw;
        EXPECT_EQ(text(), "Drugi");
        EXPECT_EQ(edit(read, "Trzeci").desc(), kMsgChangedByAnother);

        // A delete names the counter too: without it, or with one read before the other
        // workstation's change, the reminder stays.
        const auto drop = [&](const std::string& counterAttr)
        {
            return Send("<INFO TYP_AKCJI=\"ZAPIS\"><INFO_USUN ID_INFO=\"" + std::to_string(id) + "\" " +
                        counterAttr + "/></INFO>");
        };
        // Read anew, since the number in read is out of date by now and would be refused even
        // without another workstation's change.
        const std::string beforeThird = counter();
        EXPECT_EQ(drop("").desc(), kMsgNoChangeCounter);
        ASSERT_NO_FATAL_FAILURE(SaveOnAnotherWorkstation([&] { return edit(beforeThird, "Trzeci").ok(); }));
        EXPECT_EQ(drop(beforeThird).desc(), kMsgChangedByAnother);
        EXPECT_EQ(text(), "Trzeci");
        Reply dropped = drop(counter());
        EXPECT_TRUE(dropped.ok()) << dropped.raw;
        // An empty result here means that the row is gone.
        EXPECT_EQ(text(), "");
    }
}

TEST_F(RemindersTest, AQuickMessageReachesItsOperatorsKeepAlive)
{
    ASSERT_TRUE(LogIn("autor", "haslo").ok());
    const std::string to = std::to_string(other_);
    // The first message adds one quote to these 139 characters and so has 140, although the entity
    // makes it longer in the command. The refused one has an x at both ends, 141. The limit
    // applies to the decoded text.
    const std::string full(139, 'x');
    ASSERT_TRUE(
        Send("<IM TYP_AKCJI=\"DODAJ\" ID_OPERATOR=\"" + to + "\" KOMUNIKAT=\"&quot;" + full + "\"/>").ok());
    ASSERT_TRUE(
        Send("<IM TYP_AKCJI=\"DODAJ\" ID_OPERATOR=\"" + to + "\" KOMUNIKAT=\"Zebranie &amp; &lt;rada&gt;\"/>")
            .ok());
    // In turn: no receiver, an empty message, one character too many, and an operator who doesn't
    // exist.
    const std::string refused[] = {
        "ID_OPERATOR=\"0\" KOMUNIKAT=\"Tekst\"",
        "ID_OPERATOR=\"" + to + "\" KOMUNIKAT=\"\"",
        "ID_OPERATOR=\"" + to + "\" KOMUNIKAT=\"x" + full + "x\"",
        "ID_OPERATOR=\"99999\" KOMUNIKAT=\"Tekst\"",
    };
    for (const std::string& attrs : refused)
        EXPECT_FALSE(Send("<IM TYP_AKCJI=\"DODAJ\" " + attrs + "/>").ok()) << attrs;

    ASSERT_TRUE(LogIn("trzeci", "haslo").ok());
    // Another operator's keep-alive must not carry the message, nor use it up before its receiver
    // asks.
    EXPECT_EQ(Send("<PING/>").raw.find("Zebranie"), std::string::npos);
    ASSERT_TRUE(LogIn("inny", "haslo").ok());
    Reply ping = Send("<PING/>");
    // The quote followed by all 139 characters shows that the longest message arrives uncut.
    EXPECT_NE(ping.raw.find("\"" + full), std::string::npos) << ping.raw;
    // The entities were decoded once when the message was stored, and the text arrives with the
    // plain characters.
    EXPECT_NE(ping.raw.find("Zebranie & <rada>"), std::string::npos) << ping.raw;
    EXPECT_EQ(Send("<PING/>").raw.find("Zebranie"), std::string::npos) << "handed out once";
    // Both messages are still in the table after being handed out, and the four refused ones never
    // got there.
    EXPECT_EQ(
        Scalar("SELECT count(*) FROM SZYBKA_WIADOMOSC WHERE ID_OPERATOR_OD = " + std::to_string(author_)),
        "2");
}

} // namespace
} // namespace szk::engine::test
