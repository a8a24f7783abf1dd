// SMS sent by the engine through the stand-in gateway of web_site.py: the
// gateways and their assignments, who of a group may be texted, one post per
// recipient with the number of the record (never the one sent), failures
// per recipient, the gateway's password kept out of every answer, and the
// length rule shared with the client.
#include "../../support/StandInSite.h"
#include "HandlerFixture.h"
#include "core/HandlerSupport.h"

#include "messaging/SmsGateway.h"
#include "messaging/SmsRules.h"

#include "SmsLength.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace szk::engine::test
{
namespace
{

// Runs a table through the length rule, handing MeasureSms a text and its full size. The rows fix
// both sets of limits: a seven-bit text takes 160 characters in one part, then 153 per part (306
// in two, 459 in three); any other text takes 70, then 67 per part (134 and 201). Cost stops at 3
// however long the text is, so the 500-character row still costs 3 while keep falls to 459.
TEST(SmsRules, LengthRuleAsATable)
{
    // Builds n copies of c and swaps in one odd character at index at. The default index is npos,
    // which is not below any n, so short calls give a uniform text. For example text(100, U'a',
    // 50) is 100 characters with ą at index 50: that single letter takes the whole text out of the
    // seven-bit class, and 100 is over 70 but within 134, hence cost 2.
    const auto text =
        [](std::size_t n, char32_t c = U'a', std::size_t at = std::u32string::npos, char32_t other = U'ą')
    {
        std::u32string t(n, c);
        if (at < n)
            t[at] = other;
        return t;
    };
    struct Case
    {
        std::u32string text;
        bool sevenBit;
        int cost;
        // The limit most belongs to the class of the whole text, while keep is the length of the
        // longest start that would fit when classed by itself, so keep can exceed most. With ą at
        // index 249 of 300, most is 201 but the 249 characters before it are plain and fit in 459,
        // so keep is 249. With ą at index 5, a longer start must contain it and keep is 201.
        std::size_t most, keep;
    } cases[] = {
        {text(0), true, 1, 459, 0},
        {text(160), true, 1, 459, 160},
        {text(161), true, 2, 459, 161},
        {text(306), true, 2, 459, 306},
        {text(307), true, 3, 459, 307},
        {text(459), true, 3, 459, 459},
        {text(500), true, 3, 459, 459},
        {U"Zebranie o 17.00, sala 12: prosze przyjsc!", true, 1, 459, 42},
        {text(100, U'a', 50), false, 2, 201, 100},
        {text(70, U'ż'), false, 1, 201, 70},
        {text(134, U'ż'), false, 2, 201, 134},
        {text(202, U'ż'), false, 3, 201, 201},
        // The longest start that fits its class: the 249 plain characters.
        {text(300, U'a', 249), false, 3, 201, 249},
        {text(300, U'a', 5), false, 3, 201, 201},
        {U"[nawias]", false, 1, 201, 8},
        {U"{x}", false, 1, 201, 3},
        {U"linia\nlinia", true, 1, 459, 11},
    };
    // The text's size is streamed with every expectation because the rows carry no names; a
    // failure is traced to its row by that number.
    for (const Case& c : cases)
    {
        const wire::SmsMeasure m = wire::MeasureSms(c.text, c.text.size());
        EXPECT_EQ(m.sevenBit, c.sevenBit) << c.text.size();
        EXPECT_EQ(m.cost, c.cost) << c.text.size();
        EXPECT_EQ(m.most, c.most) << c.text.size();
        EXPECT_EQ(m.keep, c.keep) << c.text.size();
    }
    // The kept start is classed anew: 249 plain characters cost 2 of 459.
    const wire::SmsMeasure again = wire::MeasureSms(text(249), 249);
    EXPECT_TRUE(again.sevenBit);
    // 249 characters are past the 160 of a single part and within the 306 of two.
    EXPECT_EQ(again.cost, 2);
}

// Checks the small pure functions the send rests on: the classing and normalising of numbers, the
// form body, the decoding of UTF-8 and the list of allowed date comparisons. No database or
// gateway is needed here.
TEST(SmsRules, NumbersConsentsAndForms)
{
    struct Case
    {
        const char* number;
        const char* consent;
        SmsReach reach;
        const char* normalised;
    } cases[] = {
        {"600 100-200", "1", SmsReach::Offered, "600100200"},
        {"+48 (600) 100 200", "1", SmsReach::Offered, "+48600100200"},
        {"600100200", "", SmsReach::NoConsent, "600100200"},
        {"600100200", "0", SmsReach::NoConsent, "600100200"},
        {"600100200", "2", SmsReach::NoConsent, "600100200"},
        {"", "1", SmsReach::NoNumber, ""},
        {"  ", "1", SmsReach::NoNumber, ""},
        {"12345", "1", SmsReach::BadNumber, ""},
        {"600100200; rm", "1", SmsReach::BadNumber, ""},
        {"60+0100200", "1", SmsReach::BadNumber, ""},
    };
    // Every row goes through both functions, so the table also fixes how they agree: spaces,
    // hyphens and brackets are dropped and a leading plus is kept, as "+48 (600) 100 200" becomes
    // "+48600100200". A number classed as bad or absent normalises to an empty text, while one
    // refused for lack of consent is still normalised. Consent is the exact text "1"; an empty
    // text, "0" and "2" all count as none.
    for (const Case& c : cases)
    {
        EXPECT_EQ(ClassifySmsRecipient(c.number, c.consent), c.reach) << c.number;
        EXPECT_EQ(NormalisedNumber(c.number), c.normalised) << c.number;
    }
    // The body follows form encoding: a space becomes a plus, so a real plus has to become %2B or
    // a number such as +48600 would arrive with a space in front. Characters that separate fields
    // are escaped as well, & as %26 and = as %3D, and Polish letters go byte by byte in UTF-8, ż
    // as %C5%BC.
    EXPECT_EQ(FormBody({{"to", "+48600"}, {"message", "Zażółć & co=1"}}),
              "to=%2B48600&message=Za%C5%BC%C3%B3%C5%82%C4%87+%26+co%3D1");
    EXPECT_EQ(Utf32("aż"), U"aż");
    // A lead byte with nothing after it becomes one replacement character instead of vanishing, so
    // a cut text still counts that position in its length.
    EXPECT_EQ(Utf32("a\xC5"), U"a\uFFFD");
    EXPECT_EQ(DateComparison(">="), std::string(">="));
    // An operator outside the list gives a null pointer, not an empty text, so a caller has to
    // test the result before building a string from it.
    EXPECT_EQ(DateComparison("; DROP"), nullptr);
}

// A message goes through the application when three things hold together: the school chose it for
// that audience, the gateway offers it, and the priority is from 1 to 4. The rows break one
// condition at a time, with 0, -1 and 5 as the priorities just outside the range. The last row
// shows that another audience is refused even with both choices switched on.
TEST(SmsRules, ApplicationDeliveryAsATable)
{
    // The first flag of a choice is for pupils and the second for leavers, as the rows below bear
    // out: pupils{true, false} lets a pupil's message through and stops a leaver's.
    const SmsAppChoice pupils{true, false}, leavers{false, true}, none{};
    struct Case
    {
        SmsAudience audience;
        SmsAppChoice choice;
        bool gateway;
        long long priority;
        bool application;
    } cases[] = {
        {SmsAudience::Pupil, pupils, true, 1, true},        {SmsAudience::Pupil, pupils, true, 4, true},
        {SmsAudience::Pupil, pupils, true, 5, false},       {SmsAudience::Pupil, pupils, true, 0, false},
        {SmsAudience::Pupil, pupils, true, -1, false},      {SmsAudience::Pupil, pupils, false, 2, false},
        {SmsAudience::Pupil, leavers, true, 2, false},      {SmsAudience::Pupil, none, true, 2, false},
        {SmsAudience::Leaver, leavers, true, 3, true},      {SmsAudience::Leaver, pupils, true, 3, false},
        {SmsAudience::Other, {true, true}, true, 3, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GoesThroughApplication(c.audience, c.choice, c.gateway, c.priority), c.application)
            << static_cast<int>(c.audience) << " " << c.priority;
    EXPECT_EQ(std::string(SmsPriorityName(3)), "Średni");
    // A priority without a name gives an empty text and not a null pointer; building the
    // std::string here would be undefined on null.
    EXPECT_EQ(std::string(SmsPriorityName(6)), "");
}

// Fixture for the tests that go through the whole engine. One site process state is shared by the
// suite, while configuration folder, engine session and gateway log are prepared anew for each
// test. The helpers build the XML commands, and Posts() reads back what the gateway received, so a
// test can compare three views of one send: the reply, the SMS_WYSLANY table and the gateway's
// log.
class SmsSendTest : public HandlerFixture
{
protected:
    // The site outlives the single test, so files put into its folder stay for the tests that
    // follow. SetUp clears the log of posts; a test that writes zachowanie.json to steer the
    // gateway removes it itself.
    static void SetUpTestSuite() { site = new szk::test::StandInSite; }
    static void TearDownTestSuite()
    {
        delete site;
        site = nullptr;
    }
    void SetUp() override
    {
        // The process id in the name keeps test programs running side by side out of each other's
        // configuration. The variable is set before the base SetUp runs, so whatever is opened
        // there already sees this folder.
        config_ = std::filesystem::temp_directory_path() / ("szk-sms-config-" + std::to_string(::getpid()));
        ::setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
        HandlerFixture::SetUp();
        // A fatal failure in SetUp makes the framework skip the test body, so a site that did not
        // start gives one clear failure in place of a chain of misleading ones.
        ASSERT_TRUE(site->Started());
        // The tests index and count posts from the start of the log, so lines left by an earlier
        // test would shift every such number.
        std::filesystem::remove(site->File("sms.jsonl"));
        // WWW_CA names the certificates for the web site. A gateway does not borrow them: it
        // carries its own CA_PLIK, which is why AddGateway passes the same file again.
        ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + " WWW_CA=\"" + site->File("ca.pem") + "\"/>").ok());
        ASSERT_TRUE(LogIn("admin", "tajne").ok());
    }
    void TearDown() override
    {
        // The base closes its part first and the folder is deleted after it, so nothing is removed
        // while still in use. The error_code form keeps a failed removal from throwing out of
        // TearDown.
        HandlerFixture::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(config_, ec);
        ::unsetenv("XDG_CONFIG_HOME");
    }

    // A gateway saved as its dialog saves it; its id.
    static std::string AddGateway(const std::string& name, const std::string& password,
                                  const std::string& more = " WYS_APLIKACJA=\"0\"")
    {
        // The password "sekret" with the user "bramka" is what the gateway accepts; other
        // passwords can be saved just as well and fail later, when a message is posted. Attributes
        // in more stand in place of the default WYS_APLIKACJA, so a caller who passes them gives
        // that attribute himself.
        Reply r = Send("<SMS TYP_AKCJI=\"INTERFEJS_NOWY\" NAZWA=\"" + name +
                       "\" NADAWCA=\"Szkola\" UZYTKOWNIK=\"bramka\" HASLO=\"" + password + "\"" + more +
                       " ADRES=\"" + site->Address() + "sms\" CA_PLIK=\"" + site->File("ca.pem") + "\" />");
        // An ASSERT returns without a value and does not compile in a function that returns one,
        // so the helpers that hand back an id use EXPECT and the test goes on after a failure.
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    }
    // Category 0 in an assignment means the school as a whole, the gateway used when a person's
    // group has none of its own. A fatal failure here leaves this helper but not the test that
    // called it.
    static void AssignToSchool(const std::string& gateway)
    {
        Reply r =
            Send("<SMS TYP_AKCJI=\"PRZYPISANIE_NOWE\" ID_KATEGORIA=\"0\" ID_SMS_INTF=\"" + gateway + "\"/>");
        ASSERT_TRUE(r.ok()) << r.raw;
    }

    // The groups made here all bear the name 2B, so tests tell them apart by the returned id.
    static std::string AddGroup(const std::string& space = "GRUPA")
    {
        Reply g = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"2B\" PRZESTRZEN=\"" + space + "\"/>");
        EXPECT_TRUE(g.ok()) << g.raw;
        return std::to_string(g.id());
    }

    // Saves the person, the client and, when parents is not empty, the parents' data in one
    // transaction; the ids in it are 0 because the records they point to are created by the same
    // command. TELEFON2 is the mobile number a message goes to and WYS_SMS is the consent. The id
    // returned is the client's, the one ID_KLIENT takes elsewhere.
    static std::string AddPupil(const std::string& group, const std::string& surname,
                                const std::string& number, const std::string& consent,
                                const std::string& parents = "")
    {
        Reply r =
            Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"" + surname +
                 "\" IMIE=\"Anna\" TELEFON2=\"" + number + "\" WYS_SMS=\"" + consent +
                 "\"/><KLIENT_NOWY ID_KATEGORIA=\"" + group + "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/>" +
                 (parents.empty() ? "" : "<DANE_DOD_NOWE ID_KLIENT=\"0\" " + parents + " STATUS=\"0\"/>") +
                 "</TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    }

    // Five: two who may be texted, one without consent, one without a
    // number, one with a bad number.
    std::vector<std::string> GroupOfFive(std::string& group)
    {
        // The group's id goes out through the parameter and the pupils' ids through the result. A
        // braced list is evaluated from left to right, so five[0] is Żak, five[1] Bąk, five[2]
        // Cis, five[3] Dąb and five[4] Ełk, whatever order a listing sorts them in.
        group = AddGroup();
        return {AddPupil(group, "Żak", "600100201", "1"), AddPupil(group, "Bąk", "600 100 202", "1"),
                AddPupil(group, "Cis", "600100203", ""), AddPupil(group, "Dąb", "", "1"),
                AddPupil(group, "Ełk", "12", "1")};
    }

    // The order of the ids matters to the callers: the engine answers one row per entry in the
    // order of this list, and the expected columns are written to match it.
    static std::string List(const std::vector<std::string>& clients)
    {
        std::string out = "<LISTA>";
        for (const std::string& c : clients)
            out += "<KLIENT ID_KLIENT=\"" + c + "\" />";
        return out + "</LISTA>";
    }

    // The head holds extra attributes and must begin with a space. The text travels in CDATA, so
    // quotes, & and < need no escaping. The recipients are put in as raw XML after the text, which
    // lets a caller place a TYTUL element in front of them.
    static Reply SendSms(const std::string& head, const std::string& recipients,
                         const std::string& text = "Zebranie rodziców o 17:00")
    {
        return Send("<SMS TYP_AKCJI=\"WYSLIJ\"" + head + "><TRESC><![CDATA[" + text + "]]></TRESC>" +
                    recipients + "</SMS>");
    }

    // What the gateway got, one line per post.
    static std::vector<std::string> Posts()
    {
        // The file is read afresh at each call, so a test can poll it while a send is running. A
        // log that does not exist yet reads as no posts, because getline fails at once on a stream
        // that did not open.
        std::ifstream in(site->File("sms.jsonl"));
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    }

    static szk::test::StandInSite* site;
    std::filesystem::path config_;
};
szk::test::StandInSite* SmsSendTest::site = nullptr;

// The listing is sorted by surname, not by the order of adding, and the three columns are read
// side by side: OFEROWANY is 1 exactly where POWOD is empty.
TEST_F(SmsSendTest, GroupListPutsEveryoneInExactlyOneList)
{
    std::string group;
    GroupOfFive(group);
    Reply r = Send("<SMS TYP_AKCJI=\"ODBIORCY_GRUPY\" ID_KATEGORIA=\"" + group + "\" STATUS=\"1\"/>");
    ASSERT_TRUE(r.ok()) << r.raw;
    EXPECT_EQ(Column(r, "NAZWISKO"), (std::vector<std::string>{"Bąk", "Cis", "Dąb", "Ełk", "Żak"}));
    EXPECT_EQ(Column(r, "OFEROWANY"), (std::vector<std::string>{"1", "0", "0", "0", "1"}));
    EXPECT_EQ(Column(r, "POWOD"),
              (std::vector<std::string>{"", "Brak zgody na wysyłanie SMS", "Brak numeru telefonu komórkowego",
                                        "Błędny numer telefonu komórkowego", ""}));
    // The pupils were all added with status 1, so asking for status 4 must find nobody; otherwise
    // the status would not be part of the query.
    EXPECT_EQ(Send("<SMS TYP_AKCJI=\"ODBIORCY_GRUPY\" ID_KATEGORIA=\"" + group + "\" STATUS=\"4\"/>").rows(),
              0);
    // The status-change date is a named condition, its comparison one of the list.
    EXPECT_FALSE(Send("<SMS TYP_AKCJI=\"ODBIORCY_GRUPY\" ID_KATEGORIA=\"" + group +
                      "\" DATA_ZMIANY_STATUSU=\"2026-01-01\" POROWNANIE=\"=1 OR 1\"/>")
                     .ok());
    Reply later = Send("<SMS TYP_AKCJI=\"ODBIORCY_GRUPY\" ID_KATEGORIA=\"" + group +
                       "\" DATA_ZMIANY_STATUSU=\"2999-01-01\" POROWNANIE=\"&gt;=\"/>");
    // The entity in the attribute is decoded to >= before the comparison is looked up. The reply
    // is good but empty, since no status changed on or after a day in 2999, which shows that the
    // date really narrows the list.
    ASSERT_TRUE(later.ok()) << later.raw;
    EXPECT_EQ(later.rows(), 0);
}

// Follows one group send from the reply to the gateway and to the table, then sends to single
// persons to show that a number or a consent claimed by the client changes nothing.
TEST_F(SmsSendTest, GroupSmsGoesToEachOfferedPersonByTheNumberOfTheRecord)
{
    AssignToSchool(AddGateway("Bramka", "sekret"));
    std::string group;
    const std::vector<std::string> five = GroupOfFive(group);
    Reply r = SendSms(" PRIORYTET=\"0\"", List(five));
    ASSERT_TRUE(r.ok()) << r.raw;
    // Rows come in the order of the list sent, Żak first, unlike the sorted listing of a group.
    // Persons who may not be texted are answered as skipped and do not make the command fail.
    EXPECT_EQ(Column(r, "WYNIK"),
              (std::vector<std::string>{"OK", "OK", "POMINIĘTO", "POMINIĘTO", "POMINIĘTO"}));
    EXPECT_EQ(Column(r, "DANE")[0], "Żak Anna <600100201>");
    const std::vector<std::string> posts = Posts();
    // The size is asserted before the posts are indexed, because reading past the end of the
    // vector is undefined.
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_NE(posts[0].find("\"to\": \"600100201\""), std::string::npos) << posts[0];
    EXPECT_NE(posts[1].find("\"to\": \"600100202\""), std::string::npos) << posts[1];
    EXPECT_NE(posts[0].find("Zebranie rodziców o 17:00"), std::string::npos) << posts[0];
    EXPECT_NE(posts[0].find("\"from\": \"Szkola\""), std::string::npos) << posts[0];
    // WYNIK 1 marks a message as sent, and the count is two for five recipients: the three skipped
    // ones are not among them.
    EXPECT_EQ(Scalar("SELECT count(*) FROM SMS_WYSLANY WHERE WYNIK = 1"), "2");

    // A number sent along is not used: the record's is.
    Reply one = SendSms(" ID_KLIENT=\"" + five[0] + "\"", "<UCZEN TEL=\"500500500\"/>");
    ASSERT_TRUE(one.ok()) << one.raw;
    ASSERT_EQ(Posts().size(), 3u);
    EXPECT_NE(Posts()[2].find("\"to\": \"600100201\""), std::string::npos);
    // The consent is checked at the send too.
    Reply refused = SendSms(" ID_KLIENT=\"" + five[2] + "\"", "<UCZEN TEL=\"600100203\"/>");
    ASSERT_TRUE(refused.ok()) << refused.raw;
    EXPECT_EQ(Column(refused, "WYNIK"), (std::vector<std::string>{"POMINIĘTO"}));
    // The count stays at three, so the refusal came before the gateway was contacted.
    EXPECT_EQ(Posts().size(), 3u);
}

// Goes through two kinds of failure at the same gateway: first the wrong password, which fails
// both recipients, then, after the password is corrected, a number the gateway itself rejects,
// which fails one and lets the other through.
TEST_F(SmsSendTest, FailuresArePerRecipientAndNothingIsRecordedAsSent)
{
    const std::string gateway = AddGateway("Bramka", "zle-haslo");
    AssignToSchool(gateway);
    const std::string group = AddGroup();
    const std::string a = AddPupil(group, "Żak", "600100201", "1");
    const std::string blocked = AddPupil(group, "Bąk", "500500500", "1");
    Reply r = SendSms("", List({a, blocked}));
    // The command succeeds even though no message went out. Delivery failures are reported row by
    // row in WYNIK and OPIS, so a caller who looks only at ok() learns nothing about them.
    ASSERT_TRUE(r.ok()) << r.raw;
    EXPECT_EQ(Column(r, "WYNIK"), (std::vector<std::string>{"BŁĄD", "BŁĄD"}));
    EXPECT_NE(Column(r, "OPIS")[0].find("403"), std::string::npos);
    EXPECT_EQ(Scalar("SELECT count(*) FROM SMS_WYSLANY WHERE WYNIK = 1"), "0");

    // The right password (edited with the record's counter): the gateway's
    // 500 fails that recipient with the answer's first line.
    const std::string counter =
        Send("<SMS TYP_AKCJI=\"INTERFEJS_DANE\" ID_SMS_INTF=\"" + gateway + "\"/>").field("ZMIANA_NR");
    // The element is left unclosed on purpose: the three calls below finish it without a counter,
    // with the current one, and with the same one again. The third is refused because the second
    // has moved the record's counter on.
    const std::string edit = "<SMS TYP_AKCJI=\"INTERFEJS_EDYTUJ\" ID_SMS_INTF=\"" + gateway +
                             "\" NAZWA=\"Bramka\" NADAWCA=\"Szkola\" UZYTKOWNIK=\"bramka\" HASLO=\"sekret\" "
                             "WYS_APLIKACJA=\"1\" ADRES=\"" +
                             site->Address() + "sms\" CA_PLIK=\"" + site->File("ca.pem") + "\"";
    EXPECT_FALSE(Send(edit + "/>").ok()) << "an edit carries the change counter";
    ASSERT_TRUE(Send(edit + " ZMIANA_NR=\"" + counter + "\"/>").ok());
    EXPECT_FALSE(Send(edit + " ZMIANA_NR=\"" + counter + "\"/>").ok()) << "changed meanwhile";
    Reply again = SendSms("", List({a, blocked}));
    ASSERT_TRUE(again.ok()) << again.raw;
    // Żak now passes, while 500500500 is still refused by the gateway, so one recipient's failure
    // does not stop or taint the other.
    EXPECT_EQ(Column(again, "WYNIK"), (std::vector<std::string>{"OK", "BŁĄD"}));
    EXPECT_EQ(Column(again, "OPIS")[1], "Bramka SMS odpowiedziała kodem 500: Numer zablokowany");
    // This number has been tried twice, so the newest row is taken by descending id. WYNIK 2 marks
    // a failure, and the stored OPIS is the same text the reply gave.
    EXPECT_EQ(Scalar("SELECT WYNIK || '|' || OPIS FROM SMS_WYSLANY WHERE TEL = '500500500' ORDER BY "
                     "ID_SMS_WYSLANY DESC LIMIT 1"),
              "2|Bramka SMS odpowiedziała kodem 500: Numer zablokowany");
}

// A 2xx is a sent message whatever its body holds, however long; a
// connection the gateway drops fails that recipient only.
TEST_F(SmsSendTest, ATwoHundredIsSentWhateverItsBodyAndADropFailsOneRecipient)
{
    AssignToSchool(AddGateway("Bramka", "sekret"));
    const std::string group = AddGroup();
    const std::string big = AddPupil(group, "Żak", "600100201", "1");
    const std::string dropped = AddPupil(group, "Bąk", "600100202", "1");
    // The gateway reads its orders per number from this file: a body of 300000 characters for the
    // first and a dropped connection for the second. The stream is a temporary, closed and so
    // flushed at the end of the statement, which puts the whole file on disk before the send
    // begins.
    std::ofstream(site->File("zachowanie.json"))
        << R"({"sms:600100201": {"dlugosc": 300000}, "sms:600100202": {"zerwij": true}})";
    Reply r = SendSms("", List({big, dropped}));
    // Removed before the first assertion, since a fatal one would leave the test and the orders
    // would still be there for the next.
    std::filesystem::remove(site->File("zachowanie.json"));
    ASSERT_TRUE(r.ok()) << r.raw;
    EXPECT_EQ(Column(r, "WYNIK"), (std::vector<std::string>{"OK", "BŁĄD"}));
    // The inner query sorts by number so that the joined text has a settled order and can be
    // compared as one string.
    EXPECT_EQ(Scalar("SELECT group_concat(TEL || ':' || WYNIK, ',') FROM (SELECT TEL, WYNIK FROM SMS_WYSLANY "
                     "ORDER BY TEL) s"),
              "600100201:1,600100202:2");
}

// A group send whose workstation is killed while the gateway holds a post
// (taken, its answer not yet back) and that is sent again under its write
// key: the recipients recorded are not posted again, the one in doubt goes
// again under its message key, which the gateway knows for a repeat, and
// the rest follow; each recipient is recorded once.
TEST_F(SmsSendTest, AKilledGroupSendSentAgainPostsEachRecipientOnce)
{
    // The plan for five recipients: the third post is held, the sender is killed during it, and
    // the same command is sent again. Counting posts per number then tells apart those finished
    // before the kill, the one in doubt and those not yet begun.
    AssignToSchool(AddGateway("Bramka", "sekret"));
    const std::string group = AddGroup();
    std::vector<std::string> pupils;
    for (int i = 1; i <= 5; ++i)
        pupils.push_back(AddPupil(group, "Uczeń" + std::to_string(i), "60010030" + std::to_string(i), "1"));
    std::ofstream(site->File("zachowanie.json")) << R"({"sms:600100303": {"czekaj": 30}})";
    // The write key is fixed and the whole command is kept in one string, so the child, the resend
    // and the last repeat are the same write to the engine. A differing key would make it a new
    // send and post to everyone again.
    const std::string command =
        "<SMS TYP_AKCJI=\"WYSLIJ\" KLUCZ_ZAPISU=\"sms-grupa-1\"><TRESC>Zebranie</TRESC>" + List(pupils) +
        "</SMS>";
    const std::string open = "<BAZA_OTWORZ " + Where() + " WWW_CA=\"" + site->File("ca.pem") + "\"/>";
    // Closed before the fork so that parent and child do not share one open database connection.
    // The child opens its own, and the parent opens again after the child is dead.
    Send("<BAZA_ZAMKNIJ/>");
    const pid_t child = ::fork();
    if (child == 0)
    {
        // The child is the workstation to be killed, so it makes no assertions; the parent judges
        // by the gateway's log. It leaves through _exit, which skips the exit handlers and
        // buffered output copied from the parent.
        if (Send(open).ok() && LogIn("admin", "tajne").ok())
            Send(command);
        ::_exit(0);
    }
    ASSERT_GT(child, 0);
    // Counts posts by the recipient field with its quotes, so a number that occurs in a message
    // text is not taken for a recipient.
    const auto posted = [](const std::string& number)
    {
        int n = 0;
        for (const std::string& p : Posts())
            n += p.find("\"to\": \"" + number + "\"") != std::string::npos ? 1 : 0;
        return n;
    };
    // Waits up to 10 seconds (500 times 20 ms) for the third post to be logged. The gateway holds
    // its answer for 30 seconds, so once the post shows up the child is still waiting and the kill
    // falls between the post and its answer.
    for (int i = 0; i < 500 && posted("600100303") == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // Without this the gateway would hold the third recipient of the resend as well.
    std::filesystem::remove(site->File("zachowanie.json"));
    ASSERT_EQ(posted("600100303"), 1);
    // Two answered posts and the held one: the fourth and fifth recipients had not been started,
    // so recipients are posted one after another.
    ASSERT_EQ(Posts().size(), 3u);

    ASSERT_TRUE(Send(open).ok());
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    // The killed workstation's server connection may take a moment to end.
    Reply again;
    // Tries up to 40 times with 250 ms between, about 10 seconds, until no row says OCZEKUJE.
    // Repeating is harmless because each try carries the same key. If the time runs out, the loop
    // just ends and the expectations below report the rows still waiting.
    for (int i = 0; i < 40; ++i)
    {
        again = Send(command);
        const std::vector<std::string> results = Column(again, "WYNIK");
        if (std::find(results.begin(), results.end(), "OCZEKUJE") == results.end())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    ASSERT_TRUE(again.ok()) << again.raw;
    EXPECT_EQ(Column(again, "WYNIK"), (std::vector<std::string>(5, "OK")));
    int repeats = 0;
    for (const std::string& p : Posts())
        repeats += p.find("\"powtorka\": true") != std::string::npos ? 1 : 0;
    // Three posts before the kill and three after it: 600100303 once more, then 304 and 305. The
    // gateway marks just the repeated one with powtorka, which shows that it came under the key it
    // already knew.
    EXPECT_EQ(Posts().size(), 6u);
    EXPECT_EQ(repeats, 1);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(posted("60010030" + std::to_string(i)), i == 3 ? 2 : 1) << i;
    // The total and the number of distinct phones are both five, so nobody is missing and nobody
    // is recorded as sent twice.
    EXPECT_EQ(Scalar("SELECT count(*) || '|' || count(DISTINCT TEL) FROM SMS_WYSLANY WHERE WYNIK = 1"),
              "5|5");
    // Sent again once more: answered from its key, nothing posted.
    EXPECT_EQ(Column(Send(command), "WYNIK"), (std::vector<std::string>(5, "OK")));
    EXPECT_EQ(Posts().size(), 6u);
}

// Looks for one unusual password in the places it could come out: the gateway's data, the list,
// the table of secrets and the general table command. The word is long enough not to turn up by
// chance in other text.
TEST_F(SmsSendTest, PasswordIsSealedAndNeverAnswered)
{
    const std::string gateway = AddGateway("Bramka", "SekretneHaslo123");
    Reply data = Send("<SMS TYP_AKCJI=\"INTERFEJS_DANE\" ID_SMS_INTF=\"" + gateway + "\"/>");
    ASSERT_TRUE(data.ok()) << data.raw;
    EXPECT_EQ(data.raw.find("SekretneHaslo123"), std::string::npos);
    // The client learns that a password is stored through this flag alone, so its dialog can say
    // so without having the value.
    EXPECT_EQ(data.field("HASLO_ZAPISANE"), "1");
    Reply list = Send("<SMS TYP_AKCJI=\"INTERFEJS_LISTA\" STATUS=\"1\"/>");
    EXPECT_EQ(list.raw.find("SekretneHaslo123"), std::string::npos);
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_SEKRET WHERE WARTOSC LIKE '%SekretneHaslo123%'"), "0");
    EXPECT_FALSE(Send("<SMS_INTF_DANE ID_SMS_INTF=\"" + gateway + "\"/>").raw.find("SekretneHaslo123") !=
                 std::string::npos);
    // An address that is not https (nor http to this machine) is refused.
    EXPECT_FALSE(Send("<SMS TYP_AKCJI=\"INTERFEJS_NOWY\" NAZWA=\"X\" UZYTKOWNIK=\"u\" HASLO=\"p\" "
                      "ADRES=\"http://bramka.example/sms\"/>")
                     .ok());
    // The test reaches the gateway and sends nothing.
    Reply test = Send("<SMS TYP_AKCJI=\"INTERFEJS_TEST\" ID_SMS_INTF=\"" + gateway +
                      "\" NAZWA=\"Bramka\" UZYTKOWNIK=\"bramka\" HASLO=\"sekret\" ADRES=\"" +
                      site->Address() + "sms\" CA_PLIK=\"" + site->File("ca.pem") + "\"/>");
    // The typed password is the one used here. The stored SekretneHaslo123 is not what the gateway
    // accepts, so a test that fell back on it would fail.
    EXPECT_TRUE(test.ok()) << test.raw;
    Reply wrong =
        Send("<SMS TYP_AKCJI=\"INTERFEJS_TEST\" NAZWA=\"Bramka\" UZYTKOWNIK=\"bramka\" HASLO=\"zle\" "
             "ADRES=\"" +
             site->Address() + "sms\"/>");
    EXPECT_FALSE(wrong.ok());
}

// The stored password goes only to the address and user it was stored for:
// an edit of either without the password typed drops it, and a test of
// typed values does not take it to another address or user.
TEST_F(SmsSendTest, AnotherAddressOrUserDropsTheStoredPassword)
{
    // Tries to carry the stored password to another user or another path, by the connection test,
    // by the gateway's edit and by the general table edit, and ends by searching all the gateway
    // received for it.
    const std::string gateway = AddGateway("Bramka", "Bramkowe-123");
    const std::string data = "<SMS TYP_AKCJI=\"INTERFEJS_DANE\" ID_SMS_INTF=\"" + gateway + "\"/>";
    // The attributes hold no HASLO, so each command built from them has to rely on the stored
    // password, if the engine will use it at all.
    const auto values = [&](const std::string& user, const std::string& path)
    {
        return " NAZWA=\"Bramka\" NADAWCA=\"Szkola\" UZYTKOWNIK=\"" + user +
               "\" WYS_APLIKACJA=\"0\" ADRES=\"" + site->Address() + path + "\"";
    };
    // The pairs change one thing at a time: first another user at the same path, then the same
    // user at another path. A check of both together would not show which of them is guarded.
    for (const auto& [user, path] : {std::pair<std::string, std::string>{"inna", "sms"}, {"bramka", "inna"}})
    {
        Reply test = Send("<SMS TYP_AKCJI=\"INTERFEJS_TEST\" ID_SMS_INTF=\"" + gateway + "\"" +
                          values(user, path) + "/>");
        EXPECT_EQ(test.desc(), "Podaj hasło dla interfejsu") << user << " " << path;
    }
    EXPECT_EQ(Send(data).field("HASLO_ZAPISANE"), "1") << "a test changes nothing";
    // Reads the current change counter, saves, then reads back whether a password is still stored.
    // Taking the counter anew at every call lets the edits follow one another without being
    // refused as stale.
    const auto edit = [&](const std::string& user, const std::string& path)
    {
        Reply r = Send("<SMS TYP_AKCJI=\"INTERFEJS_EDYTUJ\" ID_SMS_INTF=\"" + gateway + "\" ZMIANA_NR=\"" +
                       Send(data).field("ZMIANA_NR") + "\"" + values(user, path) + "/>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return Send(data).field("HASLO_ZAPISANE");
    };
    // The order counts: the harmless edit has to come first, because the edit to another address
    // drops the password and nothing would be left to keep.
    EXPECT_EQ(edit("bramka", "sms"), "1") << "the same address and user";
    EXPECT_EQ(edit("bramka", "inna"), "0") << "another address";
    // Nor by the administrator's table road, which drops nothing: the
    // password opens only for the address and user it was stored for.
    Reply typed =
        Send("<SMS TYP_AKCJI=\"INTERFEJS_EDYTUJ\" ID_SMS_INTF=\"" + gateway + "\" ZMIANA_NR=\"" +
             Send(data).field("ZMIANA_NR") + "\" HASLO=\"Bramkowe-123\"" + values("bramka", "sms") + "/>");
    // The password was dropped by the previous step, so it is typed once more at the old address
    // and user. Only then does the next edit have something it could carry away.
    ASSERT_TRUE(typed.ok()) << typed.raw;
    Reply moved = Send("<SMS_INTF_EDYTUJ ID_SMS_INTF=\"" + gateway + "\" ZMIANA_NR=\"" +
                       Send(data).field("ZMIANA_NR") + "\" UZYTKOWNIK=\"inna\"/>");
    ASSERT_TRUE(moved.ok()) << moved.raw;
    // The record now says "inna" and the test asks for "inna", so comparing with the record would
    // pass. The refusal has to come from what the password was sealed for, not from what the table
    // holds now.
    EXPECT_EQ(Send("<SMS TYP_AKCJI=\"INTERFEJS_TEST\" ID_SMS_INTF=\"" + gateway + "\"" +
                   values("inna", "sms") + "/>")
                  .desc(),
              "Podaj hasło dla interfejsu");
    std::ifstream log(site->File("sms.jsonl"));
    const std::string requests((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_EQ(requests.find("Bramkowe-123"), std::string::npos) << requests;
}

// Walks through the life of assignments: the school's and a group's, edits guarded by a counter,
// the gateway chosen at a send, and deletion. In the list ID_KATEGORIA -1 asks for the school's
// assignment and -2 for those of the groups, while a save names the school by 0.
TEST_F(SmsSendTest, AssignmentsOfTheSchoolAndOfGroups)
{
    const std::string school = AddGateway("Szkolna", "sekret");
    const std::string other = AddGateway("Grupowa", "sekret");
    EXPECT_EQ(Send("<SMS TYP_AKCJI=\"PRZYPISANIE_LISTA\" ID_KATEGORIA=\"-1\"/>").rows(), 0);
    AssignToSchool(school);
    // The school has room for one assignment; a second is refused as new and has to be made by an
    // edit.
    EXPECT_FALSE(
        Send("<SMS TYP_AKCJI=\"PRZYPISANIE_NOWE\" ID_KATEGORIA=\"0\" ID_SMS_INTF=\"" + other + "\"/>").ok());
    // An edit names the counter its list read answered.
    const auto counter = [&](const char* list, std::size_t row)
    {
        // Using at() makes a list that is too short throw, and so fail the test, where plain
        // indexing would read beyond the column.
        return Column(
                   Send(std::string("<SMS TYP_AKCJI=\"PRZYPISANIE_LISTA\" ID_KATEGORIA=\"") + list + "\"/>"),
                   "ZMIANA_NR")
            .at(row);
    };
    // An empty read leaves the ZMIANA_NR attribute out altogether, which is how the missing
    // counter is tried; it is answered differently from a stale one.
    const auto edit = [&](const std::string& group, const std::string& gateway, const std::string& read)
    {
        return Send("<SMS TYP_AKCJI=\"PRZYPISANIE_EDYTUJ\" ID_KATEGORIA=\"" + group + "\" ID_SMS_INTF=\"" +
                    gateway + "\"" + (read.empty() ? "" : " ZMIANA_NR=\"" + read + "\"") + "/>");
    };
    const std::string read = counter("-1", 0);
    EXPECT_EQ(edit("0", other, "").desc(), kMsgNoChangeCounter);
    ASSERT_TRUE(edit("0", other, read).ok());
    EXPECT_EQ(Column(Send("<SMS TYP_AKCJI=\"PRZYPISANIE_LISTA\" ID_KATEGORIA=\"-1\"/>"), "INTERFEJS"),
              (std::vector<std::string>{"Grupowa"}));
    // Another workstation's choice made between this one's read and save stays.
    const std::string before = counter("-1", 0);
    // The other workstation saves with the same counter and wins, so this one's save with it is
    // refused next. The macro is needed because a fatal failure inside the helper would end the
    // helper but let the test run on.
    ASSERT_NO_FATAL_FAILURE(SaveOnAnotherWorkstation([&] { return edit("0", school, before).ok(); }));
    EXPECT_EQ(edit("0", other, before).desc(), kMsgChangedByAnother);
    EXPECT_EQ(Column(Send("<SMS TYP_AKCJI=\"PRZYPISANIE_LISTA\" ID_KATEGORIA=\"-1\"/>"), "INTERFEJS"),
              (std::vector<std::string>{"Szkolna"}));
    ASSERT_TRUE(edit("0", other, counter("-1", 0)).ok());
    const std::string group = AddGroup();
    const auto assign = [&]
    {
        return Send("<SMS TYP_AKCJI=\"PRZYPISANIE_NOWE\" ID_KATEGORIA=\"" + group + "\" ID_SMS_INTF=\"" +
                    school + "\"/>")
            .ok();
    };
    ASSERT_TRUE(assign());
    Reply groups = Send("<SMS TYP_AKCJI=\"PRZYPISANIE_LISTA\" ID_KATEGORIA=\"-2\"/>");
    EXPECT_EQ(Column(groups, "INTERFEJS"), (std::vector<std::string>{"Szkolna"}));
    EXPECT_EQ(Column(groups, "ID_KATEGORIA"), (std::vector<std::string>{group}));
    // A group's assignment deleted and added again has a new counter: an edit
    // read before is refused.
    const std::string groupRead = counter("-2", 0);
    EXPECT_EQ(edit(group, other, "").desc(), kMsgNoChangeCounter);
    ASSERT_TRUE(Send("<SMS TYP_AKCJI=\"PRZYPISANIE_USUN\" ID_KATEGORIA=\"" + group + "\"/>").ok());
    ASSERT_TRUE(assign());
    // If a new assignment started again from the same number, an edit read before the deletion
    // would be accepted and would overwrite a choice its author had not seen.
    EXPECT_NE(counter("-2", 0), groupRead);
    EXPECT_EQ(edit(group, other, groupRead).desc(), kMsgChangedByAnother);
    // The group's gateway serves its pupils.
    const std::string pupil = AddPupil(group, "Żak", "600100201", "1");
    ASSERT_TRUE(SendSms("", List({pupil})).ok());
    // By now the school uses Grupowa and the group uses Szkolna, so the recorded id shows that the
    // group's own gateway goes before the school's.
    EXPECT_EQ(Scalar("SELECT ID_SMS_INTF FROM SMS_WYSLANY"), school);
    // An assigned gateway is not deleted.
    EXPECT_FALSE(Send("<SMS TYP_AKCJI=\"INTERFEJS_USUN\" ID_SMS_INTF=\"" + school + "\"/>").ok());
    ASSERT_TRUE(Send("<SMS TYP_AKCJI=\"PRZYPISANIE_USUN\" ID_KATEGORIA=\"" + group + "\"/>").ok());
    // Once the last assignment is gone the gateway can be deleted, even though a message was sent
    // through it a moment ago.
    EXPECT_TRUE(Send("<SMS TYP_AKCJI=\"INTERFEJS_USUN\" ID_SMS_INTF=\"" + school + "\"/>").ok());
    EXPECT_EQ(Column(Send("<SMS TYP_AKCJI=\"INTERFEJS_LISTA\" STATUS=\"1\"/>"), "NAZWA"),
              (std::vector<std::string>{"Grupowa"}));
}

// Covers recipients who are not pupils, the father, the mother and an operator, and then the
// history and the sums drawn from those sends. The pupil himself has neither a number nor consent,
// so the parents' messages cannot rest on his data. The overlong text is 202 plain letters and one
// ż: 203 characters against the 201 that the ż allows.
TEST_F(SmsSendTest, ParentsResidentsOperatorsAndTheReports)
{
    AssignToSchool(AddGateway("Bramka", "sekret"));
    const std::string group = AddGroup();
    const std::string pupil =
        AddPupil(group, "Żak", "", "",
                 "O_NAZWISKO=\"Żak\" O_IMIE=\"Jan\" O_TEL_KOM=\"600100301\" O_WYS_SMS=\"1\" "
                 "M_NAZWISKO=\"Żak\" M_IMIE=\"Ewa\" M_TEL_KOM=\"600100302\" M_WYS_SMS=\"0\"");
    Reply parents = Send("<SMS TYP_AKCJI=\"ODBIORCY_GRUPY\" ID_KATEGORIA=\"" + group + "\" RODZICE=\"1\"/>");
    ASSERT_TRUE(parents.ok()) << parents.raw;
    EXPECT_EQ(Column(parents, "ROLA"), (std::vector<std::string>{"MATKA", "OJCIEC"}));
    EXPECT_EQ(Column(parents, "OFEROWANY"), (std::vector<std::string>{"0", "1"}));
    // The TELEFON values are not phone numbers; the father's message goes out all the same because
    // his number is read from the pupil's record. The rows follow this list, father then mother,
    // while the group listing above puts the mother first.
    Reply sent = SendSms("", "<LISTA><KL_RODZIC ID_KLIENT=\"" + pupil +
                                 "\" TYP=\"OJCIEC\" TELEFON=\"1\"/><KL_RODZIC ID_KLIENT=\"" + pupil +
                                 "\" TYP=\"MATKA\" TELEFON=\"1\"/></LISTA>");
    ASSERT_TRUE(sent.ok()) << sent.raw;
    EXPECT_EQ(Column(sent, "WYNIK"), (std::vector<std::string>{"OK", "POMINIĘTO"}));

    // The operator's own work number.
    ASSERT_TRUE(Send("<OPERATOR_EDYTUJ ID_OPERATOR=\"1\" ZMIANA_NR=\"" +
                     Send("<OPERATOR_DANE ID_OPERATOR=\"1\"/>").field("ZMIANA_NR") +
                     "\" TEL_KOM=\"600100401\"/>")
                    .ok());
    Reply op = SendSms(" ID_OPERATOR=\"1\"", "<OPERATOR TEL=\"1\"/>");
    ASSERT_TRUE(op.ok()) << op.raw;
    EXPECT_EQ(Column(op, "WYNIK"), (std::vector<std::string>{"OK"}));
    EXPECT_NE(Posts().back().find("600100401"), std::string::npos);

    // A text over the most is refused whole.
    EXPECT_FALSE(SendSms(" ID_OPERATOR=\"1\"", "<OPERATOR/>", std::string(202, 'x') + "ż").ok());

    Reply history =
        Send("<SMS TYP_AKCJI=\"HISTORIA\" ID_SMS_INTF=\"0\" ID_KATEGORIA=\"0\" WYNIK_WYSLANIA=\"1\" "
             "DATA_OD=\"2000-01-01\" DATA_DO=\"2999-12-31\" NR_SZABLONU=\"1\"/>");
    ASSERT_TRUE(history.ok()) << history.raw;
    EXPECT_NE(history.raw.find("600100301"), std::string::npos);
    EXPECT_NE(history.raw.find("600100401"), std::string::npos);
    // With TYP 5 the id is read as an operator's and not a client's, so the answer holds the
    // operator's number and leaves out the father's.
    Reply mine = Send("<SMS TYP_AKCJI=\"HISTORIA\" ID_KLIENT=\"1\" TYP=\"5\"/>");
    ASSERT_TRUE(mine.ok()) << mine.raw;
    EXPECT_EQ(mine.raw.find("600100301"), std::string::npos);
    EXPECT_NE(mine.raw.find("600100401"), std::string::npos);
    Reply sums = Send("<SMS TYP_AKCJI=\"RAPORT_SUMY\" ID_SMS_INTF=\"0\" ID_KATEGORIA=\"0\" POZIOM_ROZW=\"2\" "
                      "DATA_OD=\"2000-01-01\" DATA_DO=\"2999-12-31\" NR_SZABLONU=\"1\"/>");
    ASSERT_TRUE(sums.ok()) << sums.raw;
    EXPECT_NE(sums.raw.find("Bramka"), std::string::npos);
    EXPECT_FALSE(Send("<SMS TYP_AKCJI=\"RAPORT_SUMY\" POZIOM_ROZW=\"0\"/>").ok());
}

// Two questions in turn: whose messages a person's history contains, and which right opens which
// history. Each person has a number of his own, so a search of the raw reply shows whose messages
// are in it.
TEST_F(SmsSendTest, APersonsHistoryHoldsHisOwnAndHisParentsMessagesUnderItsItemsRight)
{
    AssignToSchool(AddGateway("Bramka", "sekret"));
    const std::string group = AddGroup();
    const std::string zak =
        AddPupil(group, "Żak", "600100601", "1",
                 "O_NAZWISKO=\"Żak\" O_IMIE=\"Jan\" O_TEL_KOM=\"600100602\" O_WYS_SMS=\"1\"");
    const std::string bak = AddPupil(group, "Bąk", "600100603", "1");
    ASSERT_TRUE(SendSms(" ID_KLIENT=\"" + zak + "\"", "<UCZEN/>").ok());
    ASSERT_TRUE(SendSms("", "<LISTA><KL_RODZIC ID_KLIENT=\"" + zak + "\" TYP=\"OJCIEC\"/></LISTA>").ok());
    ASSERT_TRUE(SendSms("", List({bak})).ok());
    // An operator's message to an id that is also a client's stays his.
    ASSERT_TRUE(Send("<OPERATOR_EDYTUJ ID_OPERATOR=\"1\" ZMIANA_NR=\"" +
                     Send("<OPERATOR_DANE ID_OPERATOR=\"1\"/>").field("ZMIANA_NR") +
                     "\" TEL_KOM=\"600100604\"/>")
                    .ok());
    ASSERT_TRUE(SendSms(" ID_OPERATOR=\"1\"", "<OPERATOR/>").ok());

    const auto history = [](const std::string& attributes)
    { return Send("<SMS TYP_AKCJI=\"HISTORIA\"" + attributes + "/>"); };
    // The second id, 1, is also the operator's. Asked without TYP it means a client, and the
    // operator's message must not come up merely because the numbers are equal.
    for (const std::string& client : {zak, std::string("1")})
    {
        Reply own = history(" ID_KLIENT=\"" + client + "\"");
        ASSERT_TRUE(own.ok()) << own.raw;
        EXPECT_EQ(own.raw.find("600100603"), std::string::npos) << "another pupil's";
        EXPECT_EQ(own.raw.find("600100604"), std::string::npos) << "an operator's";
        if (client == zak)
        {
            EXPECT_NE(own.raw.find("600100601"), std::string::npos);
            EXPECT_NE(own.raw.find("600100602"), std::string::npos) << "the father's";
        }
    }

    // Each history by the items that show it, a person's by the item of her kind.
    Reply teacher = Send("<TRANSAKCJA TYP=\"NAUCZYCIEL\"><OSOBA_NOWA NAZWISKO=\"Zięba\" IMIE=\"Olga\" "
                         "STATUS=\"1\"/><KLIENT_NOWY/><NAUCZYCIEL_NOWY ID_KLIENT=\"0\"/></TRANSAKCJA>");
    ASSERT_TRUE(teacher.ok()) << teacher.raw;
    const std::string teacherClient = std::to_string(teacher.id());
    const long long op = AddOperator("nowak", "haslo");
    // The records and operators are prepared as admin beforehand; from here on the operators are
    // held to the rights saved for them.
    SwitchRightsControlOn();
    struct Case
    {
        long right;
        // Each row gives one right and the histories it opens: a person's, a teacher's, a group's,
        // the operator's own and the whole. 1862 opens none of them, and 1216 opens all but the
        // operator's own.
        bool person, teacher, group, operatorOwn, whole;
    } const cases[] = {
        {1091, true, false, false, false, false},  {1104, false, true, false, false, false},
        {1862, false, false, false, false, false}, {1754, false, false, true, false, false},
        {1181, false, false, false, true, false},  {1216, true, true, true, false, true},
    };
    for (const Case& c : cases)
    {
        SaveOwnRights(op, {c.right});
        // The right is saved before the login, so the session under test begins with that right
        // and not with the one of the previous row.
        ASSERT_TRUE(LogIn("nowak", "haslo").ok());
        SCOPED_TRACE(c.right);
        Reply pupils = history(" ID_KLIENT=\"" + zak + "\"");
        EXPECT_EQ(pupils.ok(), c.person);
        // The number is searched for as well as the status, so a refusal that still carried the
        // data would be caught.
        EXPECT_EQ(pupils.raw.find("600100601") != std::string::npos, c.person);
        EXPECT_EQ(history(" ID_KLIENT=\"" + teacherClient + "\"").ok(), c.teacher);
        EXPECT_EQ(history(" ID_KATEGORIA=\"" + group + "\"").ok(), c.group);
        EXPECT_EQ(history(" ID_KLIENT=\"1\" TYP=\"5\"").ok(), c.operatorOwn);
        EXPECT_EQ(history("").ok(), c.whole);
    }
}

// Residents live in the ZAKWATER space and are listed with MIESZKANCY, separately from pupils who
// sit in the same element. The pupil added below has a good number and consent, so it is his kind
// alone that keeps him off the list.
TEST_F(SmsSendTest, ResidentsOfAnAccommodationGroup)
{
    AssignToSchool(AddGateway("Bramka", "sekret"));
    Reply place = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"0\" NAZWA=\"Bursa\" PRZESTRZEN=\"ZAKWATER\"/>");
    ASSERT_TRUE(place.ok()) << place.raw;
    const std::string room = std::to_string(place.id());
    const auto resident = [&](const std::string& surname, const std::string& number)
    {
        Reply r = Send(
            "<TRANSAKCJA TYP=\"MIESZKANIEC\"><TYP_EDYCJI WARTOSC=\"0\" DATA=\"\" /><OSOBA_NOWA NAZWISKO=\"" +
            surname + "\" IMIE=\"Ola\" TELEFON2=\"" + number +
            "\" WYS_SMS=\"1\" STATUS=\"1\" /><KLIENT_NOWY ID_KATEGORIA=\"" + room +
            "\" DATA1=\"01-09-2025\"/><DANE_DOD_NOWE ID_KLIENT=\"0\" STATUS=\"0\" /></TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        // This transaction gives the new id as the text of its data element, so it is read from
        // there and not through id().
        return std::string(r.data().child_value());
    };
    const std::string lis = resident("Lis", "600100501");
    resident("Kot", "");
    // A pupil of the same element is no resident.
    AddPupil(room, "Uczen", "600100502", "1");
    Reply list = Send("<SMS TYP_AKCJI=\"ODBIORCY_GRUPY\" ID_KATEGORIA=\"" + room + "\" MIESZKANCY=\"1\"/>");
    ASSERT_TRUE(list.ok()) << list.raw;
    EXPECT_EQ(Column(list, "NAZWISKO"), (std::vector<std::string>{"Kot", "Lis"}));
    EXPECT_EQ(Column(list, "OFEROWANY"), (std::vector<std::string>{"0", "1"}));
    Reply sent = SendSms(" TYP=\"8\"", List({lis}));
    ASSERT_TRUE(sent.ok()) << sent.raw;
    EXPECT_EQ(Column(sent, "WYNIK"), (std::vector<std::string>{"OK"}));
    // The send named just the client and type 8; the room's id in the record was found by the
    // engine.
    EXPECT_EQ(Scalar("SELECT TYP || '|' || ID_KATEGORIA FROM SMS_WYSLANY"), "8|" + room);
}

// A send's recipients follow the rights of their kind: the boarding house's
// person item reaches no pupil, a group's list no resident, the teachers'
// item no one but a teacher; none shows their numbers.
TEST_F(SmsSendTest, RecipientsAreReachedByTheItemsOfTheirKind)
{
    // Three operators, each with rights for one kind of recipient, ask for their own kind and for
    // others. The questions use ODBIORCY, which shows recipients without sending, so no gateway is
    // set up.
    const std::string pupil = AddPupil(AddGroup(), "Żak", "600100201", "1");
    Reply place = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"0\" NAZWA=\"Bursa\" PRZESTRZEN=\"ZAKWATER\"/>");
    ASSERT_TRUE(place.ok()) << place.raw;
    Reply added = Send(
        "<TRANSAKCJA TYP=\"MIESZKANIEC\"><TYP_EDYCJI WARTOSC=\"0\" DATA=\"\" /><OSOBA_NOWA NAZWISKO=\"Lis\" "
        "IMIE=\"Ola\" TELEFON2=\"600100501\" WYS_SMS=\"1\" STATUS=\"1\" /><KLIENT_NOWY ID_KATEGORIA=\"" +
        std::to_string(place.id()) + "\" DATA1=\"01-09-2025\"/></TRANSAKCJA>");
    ASSERT_TRUE(added.ok()) << added.raw;
    const std::string resident = added.data().child_value();
    // Three shapes of the same question: a person's own window, a list and the teacher's window.
    // The shape decides which right applies, so the same client may be shown in one and refused in
    // another.
    const auto own = [](const std::string& client)
    { return Send("<SMS TYP_AKCJI=\"ODBIORCY\" ID_KLIENT=\"" + client + "\"><UCZEN/><OJCIEC/></SMS>"); };
    const auto listed = [](const std::string& client)
    { return Send("<SMS TYP_AKCJI=\"ODBIORCY\">" + List({client}) + "</SMS>"); };
    Reply teacher = Send("<TRANSAKCJA TYP=\"NAUCZYCIEL\"><OSOBA_NOWA NAZWISKO=\"Zięba\" IMIE=\"Olga\" "
                         "TELEFON2=\"600100701\" WYS_SMS=\"1\" STATUS=\"1\"/><KLIENT_NOWY/><NAUCZYCIEL_NOWY "
                         "ID_KLIENT=\"0\"/></TRANSAKCJA>");
    ASSERT_TRUE(teacher.ok()) << teacher.raw;
    const auto asTeacher = [](const std::string& client)
    { return Send("<SMS TYP_AKCJI=\"ODBIORCY\" ID_KLIENT=\"" + client + "\"><NAUCZYCIEL/></SMS>"); };
    const long long boarding = AddOperator("bursa", "haslo"), groups = AddOperator("grupy", "haslo"),
                    teachers = AddOperator("kadry", "haslo");
    SwitchRightsControlOn();
    SaveOwnRights(boarding, {1861});
    SaveOwnRights(groups, {1260, 1743});
    SaveOwnRights(teachers, {1103});
    ASSERT_TRUE(LogIn("bursa", "haslo").ok());
    Reply refused = own(pupil);
    EXPECT_EQ(refused.desc(), kMsgNoRight);
    // The refusal is checked for the number too, since an error that named the recipient would
    // give away what the right protects.
    EXPECT_EQ(refused.raw.find("600100201"), std::string::npos);
    EXPECT_NE(own(resident).raw.find("600100501"), std::string::npos);
    ASSERT_TRUE(LogIn("grupy", "haslo").ok());
    const auto father = [](const std::string& client)
    {
        return Send("<SMS TYP_AKCJI=\"ODBIORCY\"><LISTA><KL_RODZIC ID_KLIENT=\"" + client +
                    "\" TYP=\"OJCIEC\"/></LISTA></SMS>");
    };
    // A group's list and its parents hold learners: a resident, a teacher
    // and an id of no client are refused alike.
    for (const std::string& other : {resident, std::to_string(teacher.id()), std::string("90000")})
    {
        // The three ids get the same refusal, so the operator cannot tell a resident or a teacher
        // from an id that does not exist. The search is for 600100, the beginning shared by the
        // numbers in this test, so it catches any of them.
        refused = listed(other);
        EXPECT_EQ(refused.desc(), kMsgNoRight) << other;
        EXPECT_EQ(refused.raw.find("600100"), std::string::npos) << other;
        EXPECT_EQ(father(other).desc(), kMsgNoRight) << other;
    }
    EXPECT_NE(listed(pupil).raw.find("600100201"), std::string::npos);
    EXPECT_TRUE(father(pupil).ok());
    ASSERT_TRUE(LogIn("kadry", "haslo").ok());
    refused = asTeacher(pupil);
    EXPECT_EQ(refused.desc(), kMsgNoRight) << "a pupil is no teacher";
    EXPECT_EQ(refused.raw.find("600100201"), std::string::npos);
    EXPECT_NE(asTeacher(std::to_string(teacher.id())).raw.find("600100701"), std::string::npos);
}

// The operator holds one right, which covers a group's list at the priority set for the school.
// Each refused call then steps outside it in one way: another priority, a single person, a parent,
// a new gateway, the settings.
TEST_F(SmsSendTest, RightsOfTheSendAndOfThePriority)
{
    AssignToSchool(AddGateway("Bramka", "sekret"));
    ASSERT_TRUE(
        Send(SettingsSave("SMS_APP",
                          "<PARAMETR_ZAPISZ GRUPA=\"SMS_APP\" NAZWA=\"UCZEN\" WARTOSC_INT=\"1\"/>"
                          "<PARAMETR_ZAPISZ GRUPA=\"SMS_APP\" NAZWA=\"ODCHODZACY\" WARTOSC_INT=\"0\"/>"
                          "<PARAMETR_ZAPISZ GRUPA=\"SMS_APP\" NAZWA=\"PRIORYTET\" WARTOSC_INT=\"3\"/>"))
            .ok());
    const std::string group = AddGroup();
    const std::string pupil = AddPupil(group, "Żak", "600100201", "1");
    const long long op = AddOperator("nowak", "haslo");
    SwitchRightsControlOn();
    SaveOwnRights(op, {1260});
    ASSERT_TRUE(LogIn("nowak", "haslo").ok());
    // Priority 3 passes because it equals the PRIORYTET saved above; a departure from the school's
    // setting is what needs a further right.
    EXPECT_TRUE(SendSms(" PRIORYTET=\"3\"", List({pupil})).ok());
    EXPECT_FALSE(SendSms(" PRIORYTET=\"5\"", List({pupil})).ok()) << "another priority needs its right";
    EXPECT_FALSE(SendSms(" ID_KLIENT=\"" + pupil + "\"", "<UCZEN/>").ok())
        << "a person's send needs its right";
    EXPECT_FALSE(SendSms("", "<LISTA><KL_RODZIC ID_KLIENT=\"" + pupil + "\" TYP=\"OJCIEC\"/></LISTA>").ok());
    EXPECT_FALSE(Send("<SMS TYP_AKCJI=\"INTERFEJS_NOWY\" NAZWA=\"X\" UZYTKOWNIK=\"u\" HASLO=\"p\" ADRES=\"" +
                      site->Address() + "sms\"/>")
                     .ok());
    EXPECT_FALSE(
        Send("<PARAMETRY_ZAPISZ><PARAMETR_ZAPISZ GRUPA=\"SMS_APP\" NAZWA=\"UCZEN\" WARTOSC_INT=\"0\"/>"
             "</PARAMETRY_ZAPISZ>")
            .ok());
    // The operator may read the settings he was refused to change, and the three saved above are
    // all there.
    EXPECT_EQ(Send("<PARAMETR_LISTA GRUPA=\"SMS_APP\"/>").rows(), 3);
}

// A pupil's or a leaver's message goes to the gateway for the school's
// application with its priority and title when the school sends their
// messages so, the gateway offers it and the priority is 1 to 4; anything
// else is a plain SMS. Every message keeps its priority and title.
TEST_F(SmsSendTest, MessagesForTheApplicationCarryTheirPriorityAndTitle)
{
    // The gateway names the form fields itself, here priorytet and tytul. The tests below look for
    // those names in the log, so a rename has to be made in both places.
    const std::string gateway = AddGateway(
        "Bramka", "sekret", " WYS_APLIKACJA=\"1\" POLE_PRIORYTET=\"priorytet\" POLE_TYTUL=\"tytul\"");
    AssignToSchool(gateway);
    // The lambda rewrites all three settings at every call, so a later call leaves nothing over
    // from an earlier one. Its assertion ends the lambda, not the test.
    const auto settings = [](int pupils, int leavers)
    {
        ASSERT_TRUE(
            Send(SettingsSave("SMS_APP", "<PARAMETR_ZAPISZ GRUPA=\"SMS_APP\" NAZWA=\"UCZEN\" WARTOSC_INT=\"" +
                                             std::to_string(pupils) +
                                             "\"/><PARAMETR_ZAPISZ GRUPA=\"SMS_APP\" NAZWA=\"ODCHODZACY\" "
                                             "WARTOSC_INT=\"" +
                                             std::to_string(leavers) +
                                             "\"/><PARAMETR_ZAPISZ GRUPA=\"SMS_APP\" NAZWA=\"PRIORYTET\" "
                                             "WARTOSC_INT=\"3\"/>"))
                .ok());
    };
    settings(1, 0);
    const std::string group = AddGroup();
    const std::string pupil =
        AddPupil(group, "Żak", "600100201", "1",
                 "O_NAZWISKO=\"Żak\" O_IMIE=\"Jan\" O_TEL_KOM=\"600100301\" O_WYS_SMS=\"1\"");
    const std::string leaver = AddPupil(group, "Bąk", "600100202", "1");
    // Changing the status to 4 is what makes a pupil a leaver. Messages address him by the history
    // record this creates, not by the client id, and max() below picks the latest one.
    ASSERT_TRUE(Send("<KLIENT_ZMIEN_STATUS ID_KLIENT=\"" + leaver + "\" STATUS=\"4\" DATA2=\"" + TodayText() +
                     "\" STAT_OPIS=\"0\"/>")
                    .ok());
    const std::string leaverRecord =
        Scalar("SELECT max(ID_HISTORIA) FROM ODCHODZACY WHERE ID_KLIENT = " + leaver);
    const std::string toPupil = " ID_KLIENT=\"" + pupil + "\"";
    const std::string title = "<TYTUL><![CDATA[Zebranie & plan]]></TYTUL>";
    const std::string father = "<LISTA><KL_RODZIC ID_KLIENT=\"" + pupil + "\" TYP=\"OJCIEC\"/></LISTA>";
    const std::string toLeaver = "<LISTA><ODCHODZACY ID=\"" + leaverRecord + "\"/></LISTA>";
    // What the gateway got for one send: the priority field or "-", the title or "-".
    const auto sent = [&](const std::string& head, const std::string& recipients)
    {
        const std::size_t before = Posts().size();
        Reply r = SendSms(head, title + recipients);
        EXPECT_TRUE(r.ok()) << r.raw;
        const std::vector<std::string> posts = Posts();
        EXPECT_EQ(posts.size(), before + 1) << r.raw;
        // A fatal assertion is not possible in a lambda that returns text. Leaving with an empty
        // string keeps back() from being called on an empty vector and cannot equal an expected
        // result, each of which has a bar in it.
        if (posts.size() != before + 1)
            return std::string();
        const std::string& post = posts.back();
        // Cuts a value out of the logged line by searching for the field's name and reading up to
        // the next quote. That is enough for these values, which hold no quotes themselves. A
        // field that was not sent gives "-", which tells it from one sent empty.
        const auto field = [&post](const std::string& name)
        {
            const std::string key = "\"" + name + "\": \"";
            const std::size_t at = post.find(key);
            return at == std::string::npos
                       ? std::string("-")
                       : post.substr(at + key.size(), post.find('"', at + key.size()) - at - key.size());
        };
        return field("priorytet") + "|" + field("tytul");
    };
    EXPECT_EQ(sent(" PRIORYTET=\"4\"" + toPupil, "<UCZEN/>"), "4|Zebranie & plan");
    EXPECT_EQ(Scalar("SELECT PRIORYTET || '|' || TYTUL || '|' || APLIKACJA FROM SMS_WYSLANY ORDER BY "
                     "ID_SMS_WYSLANY DESC LIMIT 1"),
              "4|Zebranie & plan|1");
    // A list behaves like a single person's send, and 1 and 4 together try both ends of the range.
    EXPECT_EQ(sent(" PRIORYTET=\"1\"", List({pupil})), "1|Zebranie & plan");
    EXPECT_EQ(sent(" PRIORYTET=\"5\"" + toPupil, "<UCZEN/>"), "-|-") << "at once as SMS";
    EXPECT_EQ(sent(" PRIORYTET=\"0\"" + toPupil, "<UCZEN/>"), "-|-");
    EXPECT_EQ(sent(toPupil, "<UCZEN/>"), "-|-");
    EXPECT_EQ(sent(" PRIORYTET=\"4\"", father), "-|-") << "a parent's message is an SMS";
    EXPECT_EQ(sent(" PRIORYTET=\"4\"", toLeaver), "-|-") << "leavers' messages are not sent so";
    // The newest record is the leaver's plain SMS. APLIKACJA is 0, yet the priority and title
    // asked for are kept with it, though the gateway was given neither.
    EXPECT_EQ(Scalar("SELECT PRIORYTET || '|' || TYTUL || '|' || APLIKACJA FROM SMS_WYSLANY ORDER BY "
                     "ID_SMS_WYSLANY DESC LIMIT 1"),
              "4|Zebranie & plan|0");
    // The choice is turned round, so the same two recipients must now change places: the leaver's
    // message goes through the application and the pupil's as plain SMS.
    settings(0, 1);
    EXPECT_EQ(sent(" PRIORYTET=\"2\"", toLeaver), "2|Zebranie & plan");
    EXPECT_EQ(sent(" PRIORYTET=\"2\"" + toPupil, "<UCZEN/>"), "-|-");
    Reply log = SendSms(" PRIORYTET=\"3\"", title + toLeaver);
    ASSERT_TRUE(log.ok()) << log.raw;
    EXPECT_EQ(Column(log, "OPIS"), (std::vector<std::string>{"Wysłano przez aplikację (priorytet: Średni)"}));

    // The gateway's own option, and a field left unnamed is not sent.
    const auto edit = [&](const std::string& attributes)
    {
        return Send(
            "<SMS TYP_AKCJI=\"INTERFEJS_EDYTUJ\" ID_SMS_INTF=\"" + gateway + "\" ZMIANA_NR=\"" +
            Send("<SMS TYP_AKCJI=\"INTERFEJS_DANE\" ID_SMS_INTF=\"" + gateway + "\"/>").field("ZMIANA_NR") +
            "\" NAZWA=\"Bramka\" UZYTKOWNIK=\"bramka\" ADRES=\"" + site->Address() + "sms\" CA_PLIK=\"" +
            site->File("ca.pem") + "\"" + attributes + "/>");
    };
    ASSERT_TRUE(edit(" WYS_APLIKACJA=\"1\" POLE_PRIORYTET=\"priorytet\" POLE_TYTUL=\"\"").ok());
    EXPECT_EQ(
        Send("<SMS TYP_AKCJI=\"INTERFEJS_DANE\" ID_SMS_INTF=\"" + gateway + "\"/>").field("POLE_PRIORYTET"),
        "priorytet");
    // The title's field was left empty, so the title is dropped from the post while the priority
    // still goes.
    EXPECT_EQ(sent(" PRIORYTET=\"2\"", toLeaver), "2|-");
    ASSERT_TRUE(edit(" WYS_APLIKACJA=\"0\"").ok());
    // The school still wants the application for leavers; with the gateway's option off, the
    // message falls back to a plain SMS.
    EXPECT_EQ(sent(" PRIORYTET=\"2\"", toLeaver), "-|-");
    // One form field carries one value; a title is bounded.
    EXPECT_FALSE(edit(" POLE_PRIORYTET=\"to\"").ok());
    EXPECT_FALSE(SendSms(" PRIORYTET=\"2\"", "<TYTUL>" + std::string(101, 'x') + "</TYTUL>" + toLeaver).ok());
    EXPECT_EQ(Send("<SMS TYP_AKCJI=\"HISTORIA\"/>").raw.find("Wysłany przez aplikację") != std::string::npos,
              true);
}

// Web enrolments and enquiries texted in one send: the number the engine
// reads of each record (an enrolment's second number first), never the one
// sent; the number needs the contact-data right of its handling window.
TEST_F(SmsSendTest, WebRecordsOnTheirOwnNumbers)
{
    // Opens the database again with the web site's address and key, since the records are
    // downloaded from there first; the send itself then works on the downloaded rows.
    AssignToSchool(AddGateway("Bramka", "sekret"));
    ASSERT_TRUE(Send("<BAZA_ZAMKNIJ/>").ok());
    ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + " WWW_ADRES=\"" + site->Address() + "\" WWW_HASLO=\"" +
                     szk::test::StandInSite::Key() + "\" WWW_CA=\"" + site->File("ca.pem") + "\"/>")
                    .ok());
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    for (const char* family : {"ZAPIS", "KONTAKT"})
        ASSERT_TRUE(Send(std::string("<") + family +
                         " TYP_AKCJI=\"POBRANIE_WWW\" DATA_START=\"2026-12-01\" DATA_KONIEC=\"2026-12-31\"/>")
                        .ok());
    // The engine gives its own ids on download, so they are looked up by the ids the records had
    // on the web site.
    const std::string anna = Scalar("SELECT ID_ZAPIS FROM ZAPIS WHERE ID_WWW = 501");
    const std::string jan = Scalar("SELECT ID_ZAPIS FROM ZAPIS WHERE ID_WWW = 502");
    const std::string piotr = Scalar("SELECT ID_KONTAKT FROM KONTAKT WHERE ID_WWW = 801");
    // The four entries differ in what they claim: a wrong number, none, a number given for an
    // enquiry, and an id that does not exist. The last is skipped in spite of its plausible
    // number.
    const std::string list =
        "<LISTA><ZAPIS ID=\"" + anna + "\" TELEFON=\"500500500\" /><ZAPIS ID=\"" + jan +
        "\" TELEFON=\"\" /><KONTAKT ID=\"" + piotr +
        "\" TELEFON=\"600100801\" /><ZAPIS ID=\"999999\" TELEFON=\"600100999\" /></LISTA>";
    Reply sent = SendSms("", list, "Zapraszamy \"jutro\" & <rano>");
    ASSERT_TRUE(sent.ok()) << sent.raw;
    EXPECT_EQ(Column(sent, "WYNIK"), (std::vector<std::string>{"OK", "OK", "OK", "POMINIĘTO"}));
    EXPECT_EQ(Column(sent, "DANE").front(), "Kowalska Anna <600100501>");
    const std::vector<std::string> posts = Posts();
    ASSERT_EQ(posts.size(), 3u);
    EXPECT_NE(posts[0].find("\"to\": \"600100501\""), std::string::npos) << posts[0];
    EXPECT_NE(posts[1].find("\"to\": \"600100502\""), std::string::npos) << posts[1];
    EXPECT_NE(posts[2].find("\"to\": \"600100801\""), std::string::npos) << posts[2];
    // Type 9 marks enrolments and type 10 enquiries. For the latter ID_KLIENT holds the enquiry's
    // id, so that column cannot be read as a client without looking at TYP.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM SMS_WYSLANY WHERE TYP = 9 AND WYNIK = 1"), "2");
    EXPECT_EQ(Scalar("SELECT ID_KLIENT FROM SMS_WYSLANY WHERE TYP = 10"), piotr);

    // Under rights control the handling window's right and its numbers' right.
    const long long ola = AddOperator("ola", "haslo");
    const long long ewa = AddOperator("ewa", "haslo");
    SwitchRightsControlOn();
    // The two operators differ in the single right 1720, so the refusal for one and the success
    // for the other can be put down to it.
    SaveOwnRights(ola, {68});
    SaveOwnRights(ewa, {68, 1720});
    const std::string one = "<LISTA><ZAPIS ID=\"" + anna + "\" TELEFON=\"\" /></LISTA>";
    ASSERT_TRUE(LogIn("ola", "haslo").ok());
    EXPECT_EQ(SendSms("", one).desc(), kMsgNoRight);
    ASSERT_TRUE(LogIn("ewa", "haslo").ok());
    EXPECT_TRUE(SendSms("", one).ok());
    EXPECT_EQ(SendSms("", "<LISTA><KONTAKT ID=\"" + piotr + "\" TELEFON=\"\" /></LISTA>").desc(),
              kMsgNoRight);
    // Three posts from the first send and one from the second operator; neither refusal reached
    // the gateway.
    EXPECT_EQ(Posts().size(), 4u);
}

// A gateway is trusted by its own certificates alone: not by the web site's
// (the database opened with them), not by another authority's; its file is
// a plain absolute path of a readable file of PEM certificates.
TEST_F(SmsSendTest, AGatewayIsTrustedByItsOwnCertificatesOnly)
{
    // Holds everything but the certificates' file, so the calls below differ in that alone and a
    // change of result can have no other cause.
    const std::string values =
        " NAZWA=\"Bramka\" UZYTKOWNIK=\"bramka\" HASLO=\"sekret\" ADRES=\"" + site->Address() + "sms\"";
    const auto test = [&](const std::string& ca)
    { return Send("<SMS TYP_AKCJI=\"INTERFEJS_TEST\"" + values + " CA_PLIK=\"" + ca + "\"/>"); };
    // The database was opened with the very file that would make this succeed. The failure shows
    // that the web site's certificates are not used in its place.
    EXPECT_EQ(test("").desc(), "Nie można potwierdzić tożsamości bramki SMS (certyfikat)");
    EXPECT_EQ(test(site->File("ca-other.pem")).desc(),
              "Nie można potwierdzić tożsamości bramki SMS (certyfikat)");
    Reply trusted = test(site->File("ca.pem"));
    EXPECT_TRUE(trusted.ok()) << trusted.raw;

    std::ofstream(site->File("nie-certyfikat.pem")) << "zwykly tekst\n";
    const std::string folder = site->File("");
    // Several entries lead to the good ca.pem and are refused for how they are written: relative,
    // with a .. or . step, with a doubled slash, or with a tab at the end. The others are a
    // folder, a file that does not exist and one without certificates. The tab is written as an
    // entity because a literal one in an attribute would be read as a space.
    const std::string refused[] = {
        "ca.pem",
        folder + "../" + std::filesystem::path(folder).parent_path().filename().string() + "/ca.pem",
        folder + "./ca.pem",
        folder + "/ca.pem",
        folder + "ca.pem&#9;",
        folder,
        folder + "brak.pem",
        folder + "nie-certyfikat.pem"};
    for (const std::string& ca : refused)
    {
        Reply r = Send("<SMS TYP_AKCJI=\"INTERFEJS_NOWY\"" + values + " CA_PLIK=\"" + ca + "\"/>");
        EXPECT_EQ(r.desc(),
                  "Plik certyfikatów bramki musi być pełną ścieżką czytelnego pliku PEM z certyfikatami")
            << ca;
    }
    // A refusal must leave nothing behind: after all the attempts the table of gateways is still
    // empty.
    EXPECT_EQ(Scalar("SELECT count(*) FROM SMS_INTF"), "0");
    const std::string gateway = AddGateway("Bramka", "sekret");
    EXPECT_EQ(Send("<SMS TYP_AKCJI=\"INTERFEJS_DANE\" ID_SMS_INTF=\"" + gateway + "\"/>").field("CA_PLIK"),
              site->File("ca.pem"));
}

// The certificates' file is read once for each use and that read is what is
// trusted: one swapped for a FIFO after the save is refused at the send at
// once, never waited on (a writer opens it only 3 s later).
TEST_F(SmsSendTest, ACertificatesFileSwappedAfterTheSaveIsRefusedAtTheSend)
{
    // A copy is used because the test destroys it, while ca.pem serves the whole suite. AddGateway
    // names ca.pem itself, so this gateway is saved by a command of its own.
    const std::string ca = site->File("ca-kopia.pem");
    std::filesystem::copy_file(site->File("ca.pem"), ca, std::filesystem::copy_options::overwrite_existing);
    Reply saved = Send("<SMS TYP_AKCJI=\"INTERFEJS_NOWY\" NAZWA=\"Bramka\" NADAWCA=\"Szkola\" "
                       "UZYTKOWNIK=\"bramka\" HASLO=\"sekret\" WYS_APLIKACJA=\"0\" ADRES=\"" +
                       site->Address() + "sms\" CA_PLIK=\"" + ca + "\" />");
    ASSERT_TRUE(saved.ok()) << saved.raw;
    AssignToSchool(std::to_string(saved.id()));
    const std::string pupil = AddPupil(AddGroup(), "Żak", "600100201", "1");
    std::filesystem::remove(ca);
    // Opening a FIFO for reading normally blocks until someone opens it for writing, so an engine
    // that just opened the path would hang here. The swap comes after the save, when the file had
    // already been accepted.
    ASSERT_EQ(::mkfifo(ca.c_str(), 0600), 0);
    // Whoever waits on the FIFO gets one byte from 3 s on, until the send ends.
    std::atomic<bool> ended{false};
    // Keeps a faulty engine from hanging the test for good. A send that waits is freed after 3
    // seconds at the earliest, which is over the 2 seconds allowed below, so waiting shows as a
    // failed time.
    std::thread writer(
        [&ca, &ended]
        {
            std::this_thread::sleep_for(std::chrono::seconds(3));
            while (!ended)
            {
                // Without a reader a non-blocking open for writing fails at once, so the writer
                // itself cannot get stuck and notices the end of the send within about 50 ms.
                const int fd = ::open(ca.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                {
                    [[maybe_unused]] const ssize_t n = ::write(fd, "x", 1);
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
    const auto start = std::chrono::steady_clock::now();
    Reply sent = SendSms("", List({pupil}));
    const auto took = std::chrono::steady_clock::now() - start;
    ended = true;
    // Joined before anything is checked: destroying a thread that can still be joined ends the
    // whole program.
    writer.join();
    std::filesystem::remove(ca);
    EXPECT_LT(took, std::chrono::seconds(2));
    EXPECT_EQ(Scalar("SELECT OPIS FROM SMS_WYSLANY WHERE ID_KLIENT = " + pupil),
              "Plik certyfikatów bramki musi być pełną ścieżką czytelnego pliku PEM z certyfikatami")
        << sent.raw;
    // The refusal is recorded for the pupil, yet no connection was made with the certificates left
    // unread.
    EXPECT_TRUE(Posts().empty());
}

// One send's delivery has its time (SMS_LIMIT of the workstation's opening):
// a gateway that holds a post past it ends that post, and the recipients not
// sent by then wait, say so and go with the same write sent again; a STOP
// ends a post the gateway holds at once.
TEST_F(SmsSendTest, AHangingGatewayCostsOneSendItsTimeAndAStopEndsIt)
{
    AssignToSchool(AddGateway("Bramka", "sekret"));
    const std::string group = AddGroup();
    std::vector<std::string> pupils;
    for (int i = 1; i <= 3; ++i)
        pupils.push_back(AddPupil(group, "Uczeń" + std::to_string(i), "60010040" + std::to_string(i), "1"));
    // The limit belongs to the opening of the database, so it has to be closed and opened again
    // with SMS_LIMIT before the send can feel it.
    Send("<BAZA_ZAMKNIJ/>");
    ASSERT_TRUE(
        Send("<BAZA_OTWORZ " + Where() + " WWW_CA=\"" + site->File("ca.pem") + "\" SMS_LIMIT=\"3\"/>").ok());
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    std::ofstream(site->File("zachowanie.json")) << R"({"sms:600100402": {"czekaj": 30}})";
    const std::string command =
        "<SMS TYP_AKCJI=\"WYSLIJ\" KLUCZ_ZAPISU=\"sms-czas-1\"><TRESC>Zebranie</TRESC>" + List(pupils) +
        "</SMS>";
    const auto began = std::chrono::steady_clock::now();
    Reply r = Send(command);
    const auto took = std::chrono::steady_clock::now() - began;
    ASSERT_TRUE(r.ok()) << r.raw;
    // The bound leaves room above the 3 seconds of the limit and stays far below the 30 for which
    // the gateway holds the post, so it separates the two cases even on a slow machine.
    EXPECT_LT(took, std::chrono::seconds(8));
    // The second recipient was being posted when the time ran out and the third had not been
    // reached; both are told the same and neither is recorded, which leaves the single row counted
    // below.
    EXPECT_EQ(Column(r, "WYNIK"), (std::vector<std::string>{"OK", "OCZEKUJE", "OCZEKUJE"}));
    EXPECT_EQ(Column(r, "OPIS")[1], "Nie wysłano w wyznaczonym czasie: czeka na wznowienie wysyłania");
    EXPECT_EQ(Column(r, "OPIS")[2], Column(r, "OPIS")[1]);
    EXPECT_EQ(Scalar("SELECT count(*) FROM SMS_WYSLANY"), "1");

    std::filesystem::remove(site->File("zachowanie.json"));
    Reply again = Send(command);
    ASSERT_TRUE(again.ok()) << again.raw;
    // The same key picks up where the first try stopped: the first recipient is answered as sent
    // without a second record, and the other two are now posted.
    EXPECT_EQ(Column(again, "WYNIK"), (std::vector<std::string>(3, "OK")));
    EXPECT_EQ(Scalar("SELECT count(*) || '|' || count(DISTINCT TEL) FROM SMS_WYSLANY WHERE WYNIK = 1"),
              "3|3");

    // A STOP while the gateway holds the first post.
    std::ofstream(site->File("zachowanie.json")) << R"({"sms:600100401": {"czekaj": 30}})";
    std::atomic<bool> done{false};
    Reply stopped;
    // The send blocks its own thread, so that the main thread can ask it to stop. This command has
    // no write key and is a new send, not a continuation of the earlier one.
    std::thread worker(
        [&]
        {
            stopped = Send("<SMS TYP_AKCJI=\"WYSLIJ\"><TRESC>Drugie</TRESC>" + List(pupils) + "</SMS>");
            done = true;
        });
    // Looks for the text of the second send, because the log still holds posts of the first to the
    // same numbers.
    const auto posted = [&]
    {
        for (const std::string& p : Posts())
            if (p.find("Drugie") != std::string::npos)
                return true;
        return false;
    };
    // The STOP is given once the post is at the gateway; earlier it would test a send that had not
    // begun delivering.
    for (int i = 0; i < 400 && !posted(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    const auto asked = std::chrono::steady_clock::now();
    InformacjaZwrotna("STOP");
    for (int i = 0; i < 400 && !done; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    // The join comes before the reply is read, so the worker has finished writing it, and before
    // the assertions, which could otherwise leave the test with the thread running.
    worker.join();
    std::filesystem::remove(site->File("zachowanie.json"));
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(3));
    ASSERT_TRUE(stopped.ok()) << stopped.raw;
    // The held recipient and the two not reached get the same words, and the table below still has
    // its three rows: an interrupted send adds none.
    EXPECT_EQ(Column(stopped, "OPIS"), (std::vector<std::string>(3, "Wysyłanie przerwane")));
    EXPECT_EQ(Scalar("SELECT count(*) FROM SMS_WYSLANY"), "3");
}

// Who a send would reach, before it is sent: as the send finds them, a
// person whose group has no gateway (nor the school) told so.
TEST_F(SmsSendTest, RecipientsOfASendAreShownBeforeIt)
{
    std::string group;
    const std::vector<std::string> five = GroupOfFive(group);
    // Asks about one pupil who may be texted and one without consent, so the two reasons for not
    // being offered appear side by side.
    const std::string ask = "<SMS TYP_AKCJI=\"ODBIORCY\">" + List({five[0], five[2]}) + "</SMS>";
    Reply none = Send(ask);
    ASSERT_TRUE(none.ok()) << none.raw;
    EXPECT_EQ(Column(none, "DANE"),
              (std::vector<std::string>{"Żak Anna <600100201>", "Cis Anna <600100203>"}));
    EXPECT_EQ(Column(none, "OFEROWANY"), (std::vector<std::string>{"0", "0"}));
    // The same ask is repeated after the assignment: the first pupil's reason goes away and the
    // second's stays, because consent has nothing to do with the gateway.
    EXPECT_EQ(Column(none, "POWOD"),
              (std::vector<std::string>{"Nie przypisano interfejsu SMS do grupy odbiorcy ani do szkoły",
                                        "Brak zgody na wysyłanie SMS"}));
    // A gateway not assigned: its test says no send goes through it.
    const std::string gateway = AddGateway("Bramka", "sekret");
    EXPECT_EQ(Send("<SMS TYP_AKCJI=\"INTERFEJS_DANE\" ID_SMS_INTF=\"" + gateway + "\"/>").field("PRZYPISANY"),
              "0");
    const std::string test = "<SMS TYP_AKCJI=\"INTERFEJS_TEST\" ID_SMS_INTF=\"" + gateway +
                             "\" NAZWA=\"Bramka\" UZYTKOWNIK=\"bramka\" HASLO=\"sekret\" ADRES=\"" +
                             site->Address() + "sms\" CA_PLIK=\"" + site->File("ca.pem") + "\"/>";
    // The words are searched for as part of the answer, since the test of an unassigned gateway
    // adds this to its result; once assigned, the answer is compared whole.
    EXPECT_NE(Send(test).desc().find("nie jest przypisany do szkoły ani do żadnej grupy"), std::string::npos);
    AssignToSchool(gateway);
    EXPECT_EQ(Send(test).desc(), "Połączenie z bramką SMS działa");
    EXPECT_EQ(Send("<SMS TYP_AKCJI=\"INTERFEJS_DANE\" ID_SMS_INTF=\"" + gateway + "\"/>").field("PRZYPISANY"),
              "1");
    EXPECT_EQ(Column(Send(ask), "OFEROWANY"), (std::vector<std::string>{"1", "0"}));
    // The connection tests may have left lines in the log, so its emptiness is not asserted; what
    // matters is that no line holds the pupil's number.
    for (const std::string& post : Posts())
        EXPECT_EQ(post.find("600100201"), std::string::npos) << "nothing is sent: " << post;
}

} // namespace
} // namespace szk::engine::test
