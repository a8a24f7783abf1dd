// A web record's status change checked by the engine: the phone-call rule
// (newest call within the hour), the inactive status's right, an enrolment
// taken in kept, the next contact not in the past; its history and data
// read and written by the handling window's operators only.
#include "../../support/StandInSite.h"
#include "../handlers/HandlerFixture.h"
#include "core/HandlerSupport.h"
#include "web/PhoneCallRule.h"

#include <string>

namespace szk::engine::test
{
namespace
{
TEST(PhoneCallRule, NewestCallWithinTheHour)
{
    using web::CallCheck;
    // The change itself is at 11:00:00. history tells whether the record has any entry at all,
    // which separates NoHistory from NoCall when there is no call time.
    const struct
    {
        bool history;
        const char* call;
        CallCheck expected;
    } cases[] = {
        {true, "2026-12-10 10:01:00", CallCheck::Recent}, // 59 minutes
        {true, "2026-12-10 10:00:00", CallCheck::Recent}, // exactly 60
        {true, "2026-12-10 09:59:00", CallCheck::TooOld}, // 61
        {true, "2026-12-10 11:30:00", CallCheck::Recent}, // a clock ahead
        {true, "", CallCheck::NoCall},
        {false, "", CallCheck::NoHistory},
    };
    for (const auto& c : cases)
        EXPECT_EQ(web::CheckCall(c.history, c.call, "2026-12-10 11:00:00"), c.expected) << c.call;
    // Only a part of the message is compared. Recent, which lets the change through, has no
    // message at all.
    EXPECT_NE(web::CallRefusal(CallCheck::TooOld).find("ostatniej godziny"), std::string::npos);
    EXPECT_TRUE(web::CallRefusal(CallCheck::Recent).empty());
}

TEST(PhoneCallRule, PeriodBackFromAChange)
{
    // Hours and minutes become minutes: 99:59 gives 99 * 60 + 59 = 5999. The hour may have one
    // digit, the minutes need two and stay below 60, and nothing may follow them. Zero is a valid
    // period, so a malformed one gives -1.
    const struct
    {
        const char* period;
        int minutes;
    } periods[] = {{"01:00", 60}, {"00:00", 0}, {"99:59", 5999}, {"1:30", 90},  {"", -1},
                   {"01:60", -1}, {"0100", -1}, {"01:0", -1},    {"-1:00", -1}, {"01:00x", -1}};
    for (const auto& p : periods)
        EXPECT_EQ(web::PeriodMinutes(p.period), p.minutes) << p.period;
    // Sixty minutes back from half past midnight falls on the day before, and the seconds are
    // kept.
    EXPECT_EQ(web::MinutesBefore("2026-12-10 00:30:15", 60), "2026-12-09 23:30:15");
    // A time without seconds is accepted and comes back with them. 2026 is no leap year, so the
    // minute before 1 March is on 28 February.
    EXPECT_EQ(web::MinutesBefore("2026-03-01 00:00", 1), "2026-02-28 23:59:00");
    // A time that cannot be read gives an empty text.
    EXPECT_EQ(web::MinutesBefore("jutro", 1), "");
}

// Each test starts logged in as admin with the enrolments already downloaded. The site is shared
// by the suite, while record is read anew in every SetUp.
class WebStatusChangeTest : public HandlerFixture
{
protected:
    static void SetUpTestSuite() { site = new szk::test::StandInSite; }
    static void TearDownTestSuite()
    {
        delete site;
        site = nullptr;
    }
    // The order is needed: the site has to run before its address is asked for, the database has
    // to be open before the log-in, and the download has to be done before record can be read.
    void SetUp() override
    {
        HandlerFixture::SetUp();
        ASSERT_TRUE(site->Started());
        ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + " WWW_ADRES=\"" + site->Address() + "\" WWW_HASLO=\"" +
                         szk::test::StandInSite::Key() + "\" WWW_CA=\"" + site->File("ca.pem") + "\"/>")
                        .ok());
        ASSERT_TRUE(LogIn("admin", "tajne").ok());
        ASSERT_TRUE(
            Send("<ZAPIS TYP_AKCJI=\"POBRANIE_WWW\" DATA_START=\"2026-12-01\" DATA_KONIEC=\"2026-12-31\"/>")
                .ok());
        // 501 is the number the site gave the enrolment; ID_ZAPIS is the engine's own id, which
        // the commands below take.
        record = Scalar("SELECT ID_ZAPIS FROM ZAPIS WHERE ID_WWW = 501");
    }
    // The counter is read right before the change, so a refusal seen through this helper is not
    // one for a stale counter. next is left empty where the day of the next contact is not being
    // tested.
    static Reply Save(const std::string& id, int status, const std::string& next = "")
    {
        const std::string counter =
            Send("<ZAPIS TYP_AKCJI=\"DANE\" ID_ZAPIS=\"" + id + "\"/>").field("ZMIANA_NR");
        return Send("<ZAPIS TYP_AKCJI=\"ZAPIS\"><ZAPIS_STATUS ID_ZAPIS=\"" + id + "\" STATUS=\"" +
                    std::to_string(status) + "\" DATA_NAST_KONTAKT=\"" + next + "\" ZMIANA_NR=\"" + counter +
                    "\"/></ZAPIS>");
    }
    // what decides how the entry counts: a "VoIP" one meets the call rule, a "Komentarz" one does
    // not.
    static Reply History(const std::string& id, const std::string& what, const std::string& text)
    {
        return Send("<HISTORIA_DODAJ TABELA=\"ZAPIS\" ID_ELEMENT=\"" + id + "\" OPIS=\"" + what +
                    "\" OPIS_D=\"" + text + "\"/>");
    }
    static std::string TodayDay() { return TodayText(); }
    static inline szk::test::StandInSite* site = nullptr;
    std::string record;
};

// One record goes through the refusals in turn: no history, then a history without a call, and
// after the call the same change is accepted. The two statuses added here get the codes 4 and 5.
TEST_F(WebStatusChangeTest, PhoneCallRuleAndFixedStatuses)
{
    // A status asking for a call first.
    ASSERT_TRUE(Send("<PARAMETR_NOWY GRUPA=\"ZAPIS_STAT\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"Umówiony\" "
                     "OPCJE=\"0\" WARTOSC_INT=\"1\"/>")
                    .ok());
    // OPCJE 1 makes this status inactive. WARTOSC_INT 0 asks for no call, so its refusal below as
    // code 5 does not come from the call rule.
    ASSERT_TRUE(Send("<PARAMETR_NOWY GRUPA=\"ZAPIS_STAT\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"Archiwum\" "
                     "OPCJE=\"1\" WARTOSC_INT=\"0\"/>")
                    .ok());
    EXPECT_NE(Save(record, 4).desc().find("żadnej operacji"), std::string::npos);
    ASSERT_TRUE(History(record, "Komentarz", "Nie odbiera").ok());
    EXPECT_NE(Save(record, 4).desc().find("żadnego połączenia"), std::string::npos);
    ASSERT_TRUE(History(record, "VoIP", "Wykonanie połączenia").ok());
    // Today is the earliest day accepted for the next contact; a past one is refused below.
    Reply saved = Save(record, 4, TodayDay());
    ASSERT_TRUE(saved.ok()) << saved.raw;
    EXPECT_EQ(Scalar("SELECT STATUS || '|' || DATA_NAST_KONTAKT FROM ZAPIS WHERE ID_ZAPIS = " + record),
              "4|" + TodayDay());
    // Refused whole: a day past, an inactive or unknown status, the taken-in status.
    EXPECT_FALSE(Save(record, 1, "2020-01-01").ok());
    EXPECT_FALSE(Save(record, 5).ok());
    EXPECT_FALSE(Save(record, 42).ok());
    EXPECT_FALSE(Save(record, 2).ok());
    EXPECT_FALSE(Save("999999", 1).ok());
    // The status is still the 4 accepted above, so none of the refused saves left a part of itself
    // behind.
    EXPECT_EQ(Scalar("SELECT STATUS FROM ZAPIS WHERE ID_ZAPIS = " + record), "4");
    // The history of a record that does not exist is refused.
    EXPECT_FALSE(History("999999", "Komentarz", "x").ok());
    Reply data = Send("<ZAPIS TYP_AKCJI=\"DANE\" ID_ZAPIS=\"" + record + "\"/>");
    ASSERT_TRUE(data.ok()) << data.raw;
    EXPECT_EQ(data.field("NAZWISKO"), "Kowalska");
    EXPECT_EQ(data.field("STATUS"), "4");
}

// A status change names the counter the status dialog read, for an
// enrolment and an enquiry alike: without it the change is refused, and
// after another workstation's change the stale one is refused and the other's
// status stays.
TEST_F(WebStatusChangeTest, AStatusChangeCarriesTheRecordsCounter)
{
    // SetUp downloads the enrolments only; the enquiries have a command of their own, which must
    // run before enquiry 801 can be looked up.
    ASSERT_TRUE(
        Send("<KONTAKT TYP_AKCJI=\"POBRANIE_WWW\" DATA_START=\"2026-12-01\" DATA_KONIEC=\"2026-12-31\"/>")
            .ok());
    // Both kinds go through the same steps, with the element, attribute, table and parameter group
    // names built from family and key.
    const struct
    {
        const char* family;
        const char* key;
        std::string id;
    } kinds[] = {{"ZAPIS", "ID_ZAPIS", record},
                 {"KONTAKT", "ID_KONTAKT", Scalar("SELECT ID_KONTAKT FROM KONTAKT WHERE ID_WWW = 801")}};
    for (const auto& k : kinds)
    {
        SCOPED_TRACE(k.family);
        const std::string family = k.family;
        // WARTOSC_INT 0 keeps the call rule out of the way. Two statuses are needed to tell whose
        // change was stored in the end.
        for (const char* name : {"Oddzwonić", "Rozmowa"})
            ASSERT_TRUE(Send("<PARAMETR_NOWY GRUPA=\"" + family +
                             "_STAT\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"" + name +
                             "\" OPCJE=\"0\" WARTOSC_INT=\"0\"/>")
                            .ok());
        // The code is looked up by the status's name, because the engine assigns it when the
        // parameter is added.
        const auto code = [&](const char* name)
        {
            return std::stoi(Scalar("SELECT ID_WLASNE FROM PARAMETR WHERE GRUPA = '" + family +
                                    "_STAT' AND WARTOSC_TEKST = '" + name + "'"));
        };
        const int first = code("Oddzwonić"), second = code("Rozmowa");
        // Asks the engine at each call, so the place where it is called decides which state of the
        // record the number belongs to.
        const auto counter = [&] {
            return Send("<" + family + " TYP_AKCJI=\"DANE\" " + k.key + "=\"" + k.id + "\"/>")
                .field("ZMIANA_NR");
        };
        // Takes the counter from its caller, unlike the fixture's Save. An empty one leaves the
        // attribute out altogether instead of sending it empty.
        const auto save = [&](int status, const std::string& read)
        {
            return Send("<" + family + " TYP_AKCJI=\"ZAPIS\"><" + family + "_STATUS " + k.key + "=\"" + k.id +
                        "\" STATUS=\"" + std::to_string(status) + "\"" +
                        (read.empty() ? std::string() : " ZMIANA_NR=\"" + read + "\"") + "/></" + family +
                        ">");
        };
        const auto stored = [&]
        { return Scalar("SELECT STATUS FROM " + family + " WHERE " + k.key + " = " + k.id); };
        const std::string before = stored();
        Reply bare = save(first, "");
        EXPECT_NE(bare.desc().find("Brak numeru zmiany rekordu"), std::string::npos) << bare.raw;
        EXPECT_EQ(stored(), before);
        // Kept from before the other workstation's save. That save moves the counter on, so this
        // value is stale when it is used.
        const std::string read = counter();
        // counter() is called inside the lambda, so the other workstation names the current number
        // and its change goes through.
        SaveOnAnotherWorkstation([&] { return save(second, counter()).ok(); });
        Reply stale = save(first, read);
        EXPECT_NE(stale.desc().find("zmienione przez innego operatora"), std::string::npos) << stale.raw;
        EXPECT_EQ(stored(), std::to_string(second));
        // The same change as the stale one, now with the number read again: only the counter stood
        // in its way.
        Reply fresh = save(first, counter());
        EXPECT_TRUE(fresh.ok()) << fresh.raw;
        EXPECT_EQ(stored(), std::to_string(first));
    }
}

// Right 68 lets jan change a status and write a comment, but not set the inactive status 3 or see
// the telephone number. With 1509 and 1720 added, ewa can do both.
TEST_F(WebStatusChangeTest, RightsOfTheHandlingWindow)
{
    const long long jan = AddOperator("jan", "haslo");
    const long long ewa = AddOperator("ewa", "haslo");
    SwitchRightsControlOn();
    SaveOwnRights(jan, {68});
    SaveOwnRights(ewa, {68, 1509, 1720});
    ASSERT_TRUE(LogIn("jan", "haslo").ok());
    // The inactive status needs its right; the contact data theirs.
    EXPECT_EQ(Save(record, 3).desc(), kMsgNoRight);
    ASSERT_TRUE(Save(record, 1).ok());
    // The command succeeds and leaves the number out instead of being refused, so the raw reply is
    // searched for it.
    Reply hidden = Send("<ZAPIS TYP_AKCJI=\"DANE\" ID_ZAPIS=\"" + record + "\"/>");
    ASSERT_TRUE(hidden.ok()) << hidden.raw;
    EXPECT_EQ(hidden.raw.find("600100501"), std::string::npos) << hidden.raw;
    EXPECT_TRUE(History(record, "Komentarz", "Oddzwoni").ok());
    // Not a learner's history, nor the enquiries'.
    EXPECT_FALSE(Send("<HISTORIA_DODAJ TABELA=\"KLIENT\" ID_ELEMENT=\"1\" OPIS=\"x\" OPIS_D=\"x\"/>").ok());
    EXPECT_FALSE(Send("<KONTAKT TYP_AKCJI=\"DANE\" ID_KONTAKT=\"1\"/>").ok());
    ASSERT_TRUE(LogIn("ewa", "haslo").ok());
    EXPECT_TRUE(Save(record, 3).ok());
    EXPECT_NE(Send("<ZAPIS TYP_AKCJI=\"DANE\" ID_ZAPIS=\"" + record + "\"/>").raw.find("600100501"),
              std::string::npos);
}
// A history entry is read under the right of its record: a web enrolment's
// by the enrolments' window (68), a pupil's by the pupils' records (1004),
// by entry, by record and on the day's page of every pupil.
TEST_F(WebStatusChangeTest, HistoryIsReadUnderTheRightOfItsRecord)
{
    // The pupil and both notes are made before the control is switched on, so the entries exist
    // whatever the three operators may do.
    Reply pupil = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Nowak\" IMIE=\"Jan\"/><KLIENT_NOWY "
                       "ID_KATEGORIA=\"1\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
    ASSERT_TRUE(pupil.ok()) << pupil.raw;
    const std::string client = std::to_string(pupil.id());
    Reply pupilNote = Send("<HISTORIA_DODAJ TABELA=\"KLIENT\" ID_ELEMENT=\"" + client +
                           "\" OPIS=\"Komentarz\" OPIS_D=\"choruje na cukrzycę\" TEKST=\"zaświadczenie\"/>");
    ASSERT_TRUE(pupilNote.ok()) << pupilNote.raw;
    // Holds the same word as the pupil's note. The pages of KLIENT below are searched for it, so
    // an enrolment's entry that slipped into them would be noticed too.
    Reply webNote = History(record, "Komentarz", "ma cukrzycę");
    ASSERT_TRUE(webNote.ok()) << webNote.raw;
    const long long jan = AddOperator("jan", "haslo");
    const long long ola = AddOperator("ola", "haslo");
    const long long ala = AddOperator("ala", "haslo");
    SwitchRightsControlOn();
    SaveOwnRights(jan, {68});
    SaveOwnRights(ola, {1004});
    SaveOwnRights(ala, {1217});
    // One entry named in both ways the commands need: by its own id, and by the table and id of
    // the record it belongs to.
    struct Target
    {
        std::string table, element, entry;
    };
    const Target pupils{"KLIENT", client, std::to_string(pupilNote.id())};
    const Target web{"ZAPIS", record, std::to_string(webNote.id())};
    // Two of these commands name the entry and three its record. Running all five on both targets
    // shows that no way of reading asks for less than another.
    auto reads = [](const Target& t)
    {
        return std::vector<std::string>{
            "<HISTORIA_DANE ID_HISTORIA=\"" + t.entry + "\"/>",
            "<HISTORIA_TEKST ID_HISTORIA=\"" + t.entry + "\"/>",
            "<HISTORIA_LISTA TABELA=\"" + t.table + "\" ID_ELEMENT=\"" + t.element + "\"/>",
            "<HISTORIA_HLISTA TABELA=\"" + t.table + "\" ID_ELEMENT=\"" + t.element + "\"/>",
            "<HISTORIA_HLISTA_DATA TABELA=\"" + t.table + "\" ID_ELEMENT=\"" + t.element +
                "\" TYP=\"Komentarz\"/>",
        };
    };
    // ala's right 1217 opens neither kind, so she shows that holding some right is not enough.
    const struct
    {
        const char* user;
        bool pupil, web;
    } cases[] = {{"jan", false, true}, {"ola", true, false}, {"ala", false, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.user);
        ASSERT_TRUE(LogIn(c.user, "haslo").ok());
        // For each operator this makes 2 targets * 5 commands = 10 reads. jan is allowed those of
        // the enrolment, ola those of the pupil, ala none.
        for (const auto& [target, allowed] : {std::pair{pupils, c.pupil}, std::pair{web, c.web}})
            for (const std::string& command : reads(target))
            {
                Reply r = Send(command);
                if (allowed)
                    EXPECT_TRUE(r.ok()) << command << ": " << r.raw;
                else
                    EXPECT_EQ(r.desc(), kMsgNoRight) << command << ": " << r.raw;
            }
        // The day's page of every pupil leaves out the pupils he may not read.
        Reply day = Send("<HISTORIA_HLISTA TABELA=\"KLIENT\" DATA_WPISU=\"" + TodayDay() + "\"/>");
        // The page names no single record, so it succeeds for all three operators. What one may
        // not read shows only in the contents, compared next.
        ASSERT_TRUE(day.ok()) << day.raw;
        EXPECT_EQ(day.raw.find("cukrzyc") != std::string::npos, c.pupil) << day.raw;
        Reply many = Send("<HISTORIA_HLISTA_KLIENT TABELA=\"KLIENT\" DATA_WPISU=\"" + TodayDay() + "\"/>");
        ASSERT_TRUE(many.ok()) << many.raw;
        EXPECT_EQ(many.raw.find("cukrzyc") != std::string::npos, c.pupil) << many.raw;
        // An entry that does not exist is "not found" to one who reads some
        // entries, to another as one he may not read.
        for (const char* command : {"HISTORIA_DANE", "HISTORIA_TEKST"})
            EXPECT_EQ(Send(std::string("<") + command + " ID_HISTORIA=\"999999\"/>").desc(),
                      c.pupil || c.web ? kMsgNotFound : kMsgNoRight)
                << command;
    }
}

// A record id is read whole: one with anything after its digits is refused,
// not taken for its leading number.
TEST_F(WebStatusChangeTest, AnIdWithTextAfterItsDigitsIsRefused)
{
    // The first id below carries an SQL statement, so the rows are counted before and after.
    const std::string rows = Scalar("SELECT count(*) FROM ZAPIS");
    // All three begin with a valid id, so a reader that stopped at the first other character would
    // find the row and accept them.
    for (const std::string& id : {record + "; DROP TABLE ZAPIS", record + "abc", " " + record + " x"})
    {
        Reply r = Send("<ZAPIS TYP_AKCJI=\"DANE\" ID_ZAPIS=\"" + id + "\"/>");
        EXPECT_EQ(r.desc(),
                  "Niepoprawny identyfikator rekordu w atrybucie ID_ZAPIS: dozwolone są tylko cyfry")
            << id;
        EXPECT_FALSE(Save(id, 1).ok()) << id;
    }
    // Spaces around the digits do not count as text after them; this id is accepted, so it is the
    // x that makes the third one above wrong.
    Reply spaced = Send("<ZAPIS TYP_AKCJI=\"DANE\" ID_ZAPIS=\" " + record + " \"/>");
    EXPECT_TRUE(spaced.ok()) << spaced.raw;
    EXPECT_EQ(Scalar("SELECT count(*) FROM ZAPIS"), rows);
}

// A call is its "VoIP" history entry and the call record tied to it: only by
// an operator holding the call right, on a number of digits, once per entry.
TEST_F(WebStatusChangeTest, CallsAreTiedToTheCallersVoipEntry)
{
    // type tells what element is: 1 an enrolment, 2 a leaver, 3 an enquiry. The command and the
    // record inside it share the name TEL_POLACZENIE; the outer one carries TYP_AKCJI, the inner
    // one AKCJA.
    const auto call =
        [](const std::string& element, std::int64_t history, const std::string& number, int type = 1)
    {
        return Send("<TEL_POLACZENIE TYP_AKCJI=\"ZAPIS\"><TEL_POLACZENIE AKCJA=\"DODAJ\" ID_ELEMENT=\"" +
                    element + "\" ID_HISTORIA=\"" + std::to_string(history) + "\" NR_TEL=\"" + number +
                    "\" TYP=\"" + std::to_string(type) + "\"/></TEL_POLACZENIE>");
    };
    Reply entry = History(record, "VoIP", "Wykonanie połączenia");
    ASSERT_TRUE(entry.ok()) << entry.raw;
    Reply comment = History(record, "Komentarz", "x");
    ASSERT_TRUE(comment.ok());
    // Each row spoils one thing in a call that would otherwise be accepted. A refusal does not use
    // the entry up, so entry is still free for the call saved after the loop.
    const struct
    {
        std::string element;
        std::int64_t history;
        const char* number;
        int type;
    } refused[] = {
        {record, entry.id(), "600 100", 1},     // not as dialled
        {record, entry.id(), "1; rm -rf ~", 1}, // not a number
        {record, comment.id(), "600100501", 1}, // a comment is no call
        {"999999", entry.id(), "600100501", 1}, // another record's entry
        {record, entry.id(), "600100501", 3},   // the enquiries' kind
        {record, entry.id(), "600100501", 2},   // no leaver of that id
    };
    for (const auto& c : refused)
        EXPECT_FALSE(call(c.element, c.history, c.number, c.type).ok()) << c.number << " " << c.type;
    // A leading plus is allowed before the digits and is kept in the stored number.
    Reply saved = call(record, entry.id(), "+48600100501");
    ASSERT_TRUE(saved.ok()) << saved.raw;
    EXPECT_FALSE(call(record, entry.id(), "+48600100501").ok()); // once per entry
    EXPECT_EQ(Scalar("SELECT TYP || '|' || ID_ELEMENT || '|' || NR_TEL FROM TEL_POLACZENIE"),
              "1|" + record + "|+48600100501");

    // An enquiry's call is of its own kind (3).
    ASSERT_TRUE(
        Send("<KONTAKT TYP_AKCJI=\"POBRANIE_WWW\" DATA_START=\"2026-12-01\" DATA_KONIEC=\"2026-12-31\"/>")
            .ok());
    const std::string enquiry = Scalar("SELECT ID_KONTAKT FROM KONTAKT WHERE ID_WWW = 801");
    Reply enquiryEntry = Send("<HISTORIA_DODAJ TABELA=\"KONTAKT\" ID_ELEMENT=\"" + enquiry +
                              "\" OPIS=\"VoIP\" OPIS_D=\"Wykonanie połączenia\"/>");
    ASSERT_TRUE(enquiryEntry.ok()) << enquiryEntry.raw;
    // The entry does belong to this enquiry, but under type 1 it is refused. It stays unused, so
    // the same call with type 3 goes through.
    EXPECT_FALSE(call(enquiry, enquiryEntry.id(), "600100801", 1).ok());
    EXPECT_TRUE(call(enquiry, enquiryEntry.id(), "600100801", 3).ok());

    // Under rights control the call and its entry need the call right.
    Reply adminsEntry = History(record, "VoIP", "Wykonanie połączenia");
    // No call is tied to this entry. When ewa is refused it below, the reason is therefore its
    // author and not an earlier call.
    ASSERT_TRUE(adminsEntry.ok());
    const long long jan = AddOperator("jan", "haslo");
    const long long ewa = AddOperator("ewa", "haslo");
    SwitchRightsControlOn();
    // 1727 is the call right. With 68 alone jan may write a comment, as RightsOfTheHandlingWindow
    // shows, but not a "VoIP" entry.
    SaveOwnRights(jan, {68});
    SaveOwnRights(ewa, {68, 1727});
    ASSERT_TRUE(LogIn("jan", "haslo").ok());
    EXPECT_EQ(History(record, "VoIP", "Wykonanie połączenia").desc(), kMsgNoRight);
    EXPECT_FALSE(call(record, entry.id(), "600100501").ok());
    ASSERT_TRUE(LogIn("ewa", "haslo").ok());
    Reply own = History(record, "VoIP", "Wykonanie połączenia");
    ASSERT_TRUE(own.ok()) << own.raw;
    // Not tied to another operator's entry.
    EXPECT_FALSE(call(record, adminsEntry.id(), "600100501").ok());
    EXPECT_TRUE(call(record, own.id(), "600100501").ok());
    // The three are the enrolment's first call, the enquiry's and ewa's own; the refused ones left
    // no row.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM TEL_POLACZENIE"), "3");
}
// Each status change is logged with a "Zmiana statusu" history entry; the
// control lists the changes to the statuses asked for, each with the
// record's call found within the period before it.
TEST_F(WebStatusChangeTest, ControlListsChangesWithTheCallsBeforeThem)
{
    ASSERT_TRUE(Send("<PARAMETR_NOWY GRUPA=\"ZAPIS_STAT\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"Umówiony\" "
                     "OPCJE=\"0\" WARTOSC_INT=\"1\"/>")
                    .ok());
    // Asks for no call, so the second enrolment can take this status, code 5, without one. Its
    // rows in the list then have no call to show.
    ASSERT_TRUE(Send("<PARAMETR_NOWY GRUPA=\"ZAPIS_STAT\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"Nie odbiera\" "
                     "OPCJE=\"0\" WARTOSC_INT=\"0\"/>")
                    .ok());
    // Enrolment 502 is the one from Warszawa, which the filter by city below relies on.
    const std::string warsaw = Scalar("SELECT ID_ZAPIS FROM ZAPIS WHERE ID_WWW = 502");
    // The call is needed twice: without it status 4 would be refused, and the control looks for it
    // in the period before the change.
    ASSERT_TRUE(History(record, "VoIP", "Wykonanie połączenia").ok());
    ASSERT_TRUE(Save(record, 4).ok());
    ASSERT_TRUE(Save(warsaw, 5).ok());
    // Saving the status the record already has is logged as a change too, hence the two history
    // entries below and the two rows in the list.
    ASSERT_TRUE(Save(warsaw, 5).ok());
    // The history holds the change by the status's name.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM HISTORIA WHERE TABELA = 'ZAPIS' AND OPIS = 'Zmiana statusu' AND "
                     "OPIS_D = 'Nie odbiera' AND ID_ELEMENT = " +
                     warsaw),
              "2");
    // This table keeps the codes before and after the change, while the history keeps the status's
    // name. 1 is the status the enrolment had after the download.
    EXPECT_EQ(
        Scalar("SELECT STATUS_POPRZ || '>' || STATUS FROM WWW_ZMIANA_STATUSU WHERE ID_ELEMENT = " + record),
        "1>4");

    // statuses is ready XML with one element for each status asked for, named by its text and not
    // by its code.
    const auto send = [](const std::string& attributes, const std::string& statuses)
    {
        return Send("<ZAPIS TYP_AKCJI=\"KONTROLA_ZMIANY_STATUSU\" " + attributes + ">\n" + statuses +
                    "</ZAPIS>");
    };
    // The same day is both the first and the last, so both ends belong to the range. The period of
    // 01:00 reaches 60 minutes back from each change, and an empty LISTA_MIAST leaves no city out.
    const std::string today = "DATA_OD=\"" + TodayDay() + "\" DATA_DO=\"" + TodayDay() +
                              "\" CZAS_WSTECZ=\"01:00\" TYP=\"0\" LISTA_MIAST=\"\" ";
    Reply both = send(today, "<STATUS WARTOSC=\"Umówiony\"/><STATUS WARTOSC=\"Nie odbiera\"/>");
    ASSERT_TRUE(both.ok()) << both.raw;
    // One row for each change, in the order of the saves, so a record changed twice is listed
    // twice.
    EXPECT_EQ(Column(both, "ID_ELEMENT"), (std::vector<std::string>{record, warsaw, warsaw}));
    EXPECT_EQ(Column(both, "OPIS_D"), (std::vector<std::string>{"Umówiony", "Nie odbiera", "Nie odbiera"}));
    EXPECT_EQ(Column(both, "USER_NAME"), (std::vector<std::string>{"admin", "admin", "admin"}));
    const std::vector<std::string> calls = Column(both, "CZAS_POLACZENIA");
    // Fatal, because the rows are indexed next. Row 0 is the change that had a call before it, row
    // 1 the one that had none.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_FALSE(calls[0].empty());
    EXPECT_TRUE(calls[1].empty());
    EXPECT_EQ(Column(both, "TABELA").front(), "ZAPIS");
    EXPECT_EQ(Column(send(today, "<STATUS WARTOSC=\"Umówiony\"/>"), "ID_ELEMENT"),
              (std::vector<std::string>{record}));
    // A status name nobody has defined gives an empty list.
    EXPECT_TRUE(Column(send(today, "<STATUS WARTOSC=\"Nieznany\"/>"), "ID_ELEMENT").empty());
    // Other days show nothing; the cities asked for narrow the list; the
    // enquiries' changes are their own.
    EXPECT_TRUE(Column(send("DATA_OD=\"2020-01-01\" DATA_DO=\"2020-01-31\" CZAS_WSTECZ=\"01:00\" TYP=\"0\"",
                            "<STATUS WARTOSC=\"Umówiony\"/>"),
                       "ID_ELEMENT")
                    .empty());
    // Without days the list is not narrowed by date. Both statuses are asked for, so it is the
    // city that drops the change of record.
    EXPECT_EQ(Column(send("CZAS_WSTECZ=\"01:00\" TYP=\"0\" LISTA_MIAST=\"Warszawa\"",
                          "<STATUS WARTOSC=\"Nie odbiera\"/><STATUS WARTOSC=\"Umówiony\"/>"),
                     "ID_ELEMENT"),
              (std::vector<std::string>{warsaw, warsaw}));
    // Here TYP 2 means the enquiries and 0 the enrolments, while TEL_POLACZENIE numbers them 3 and
    // 1. The two numberings must not be mixed.
    Reply enquiries = send("CZAS_WSTECZ=\"01:00\" TYP=\"2\"", "<STATUS WARTOSC=\"Nowy\"/>");
    ASSERT_TRUE(enquiries.ok()) << enquiries.raw;
    EXPECT_TRUE(Column(enquiries, "ID_ELEMENT").empty());
    // Refused: no period, an unknown kind, days the wrong way round.
    EXPECT_FALSE(send("CZAS_WSTECZ=\"\" TYP=\"0\"", "<STATUS WARTOSC=\"Umówiony\"/>").ok());
    EXPECT_FALSE(send("CZAS_WSTECZ=\"01:00\" TYP=\"7\"", "<STATUS WARTOSC=\"Umówiony\"/>").ok());
    EXPECT_FALSE(send("CZAS_WSTECZ=\"01:00\" TYP=\"0\" DATA_OD=\"2026-12-10\" DATA_DO=\"2026-12-01\"",
                      "<STATUS WARTOSC=\"Umówiony\"/>")
                     .ok());

    // Under rights control: its own right.
    const long long jan = AddOperator("jan", "haslo");
    const long long ewa = AddOperator("ewa", "haslo");
    SwitchRightsControlOn();
    // Right 68, enough for changing a status, does not open the control; 1786 opens it alone, and
    // ewa sees changes made by another operator.
    SaveOwnRights(jan, {68});
    SaveOwnRights(ewa, {1786});
    ASSERT_TRUE(LogIn("jan", "haslo").ok());
    EXPECT_EQ(send(today, "<STATUS WARTOSC=\"Umówiony\"/>").desc(), kMsgNoRight);
    ASSERT_TRUE(LogIn("ewa", "haslo").ok());
    EXPECT_EQ(
        Column(send(today, "<STATUS WARTOSC=\"Umówiony\"/><STATUS WARTOSC=\"Nie odbiera\"/>"), "ID_ELEMENT")
            .size(),
        3u);
}
// The next contact alone: today or later, in either day form, on the record
// as it was read (its change counter).
TEST_F(WebStatusChangeTest, NextContactOnTheRecordAsRead)
{
    // counter is the whole ZMIANA_NR attribute and not just its value, so an empty one sends no
    // counter at all.
    const auto save = [](const std::string& family, const std::string& key, const std::string& id,
                         const std::string& day, const std::string& counter)
    {
        return Send("<" + family + " TYP_AKCJI=\"ZAPIS\"><DATA_NAST_KONTAKT " + key + "=\"" + id +
                    "\" WARTOSC=\"" + day + "\" " + counter + "/></" + family + ">");
    };
    const auto counter = [](const std::string& family, const std::string& key, const std::string& id)
    {
        return "ZMIANA_NR=\"" +
               Send("<" + family + " TYP_AKCJI=\"DANE\" " + key + "=\"" + id + "\"/>").field("ZMIANA_NR") +
               "\"";
    };
    // Used for two saves. The first moves the record's counter on, so the second is refused as
    // changed by another, although the operator and the day are the same.
    const std::string read = counter("ZAPIS", "ID_ZAPIS", record);
    Reply saved = save("ZAPIS", "ID_ZAPIS", record, TodayDay(), read);
    ASSERT_TRUE(saved.ok()) << saved.raw;
    EXPECT_EQ(Scalar("SELECT DATA_NAST_KONTAKT FROM ZAPIS WHERE ID_ZAPIS = " + record), TodayDay());
    // Saved since it was read: refused; no counter: refused.
    EXPECT_EQ(save("ZAPIS", "ID_ZAPIS", record, TodayDay(), read).desc(), kMsgChangedByAnother);
    EXPECT_EQ(save("ZAPIS", "ID_ZAPIS", record, TodayDay(), "").desc(), kMsgNoChangeCounter);
    // One fresh counter serves the saves that follow: the refused ones do not move it on, so it is
    // still valid for the one accepted with 31-12-2099.
    const std::string now = counter("ZAPIS", "ID_ZAPIS", record);
    EXPECT_FALSE(save("ZAPIS", "ID_ZAPIS", record, "2020-01-01", now).ok());
    // An empty day is refused here, whereas a status change may leave the next contact empty.
    EXPECT_FALSE(save("ZAPIS", "ID_ZAPIS", record, "", now).ok());
    EXPECT_FALSE(save("ZAPIS", "ID_ZAPIS", "999999", TodayDay(), now).ok());
    // The day-first form is accepted but stored year first, as the next check shows.
    EXPECT_TRUE(save("ZAPIS", "ID_ZAPIS", record, "31-12-2099", now).ok());
    EXPECT_EQ(Scalar("SELECT DATA_NAST_KONTAKT FROM ZAPIS WHERE ID_ZAPIS = " + record), "2099-12-31");

    ASSERT_TRUE(
        Send("<KONTAKT TYP_AKCJI=\"POBRANIE_WWW\" DATA_START=\"2026-12-01\" DATA_KONIEC=\"2026-12-31\"/>")
            .ok());
    const std::string enquiry = Scalar("SELECT ID_KONTAKT FROM KONTAKT WHERE ID_WWW = 801");
    // The enquiries follow the same rule under their own element and key, with the counter read
    // from the enquiry itself.
    EXPECT_TRUE(
        save("KONTAKT", "ID_KONTAKT", enquiry, "2099-01-02", counter("KONTAKT", "ID_KONTAKT", enquiry)).ok());
    EXPECT_EQ(Scalar("SELECT DATA_NAST_KONTAKT FROM KONTAKT WHERE ID_KONTAKT = " + enquiry), "2099-01-02");
}
} // namespace
} // namespace szk::engine::test
