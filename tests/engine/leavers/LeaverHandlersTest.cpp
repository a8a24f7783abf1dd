// Leavers: a record made by a leaving status change, the server view of
// them (operator's cities, contact columns by right, changes merged and
// removals noted), the follow-up status under the phone-call rule, the next
// contact, the consents, the calls and the statuses' own rules.
#include "../handlers/HandlerFixture.h"
#include "core/HandlerSupport.h"
#include "leavers/LeaverCallRule.h"

#include <functional>

namespace szk::engine::test
{
namespace
{
// The rule is tested without a database: the present moment is passed in as text, 11:00:00 here,
// so the results do not depend on the clock.
TEST(LeaverCallRule, NewestCallWithinTheHourAndNotAhead)
{
    const struct
    {
        // Tells a record with no history at all from one whose history holds no usable call. The
        // two give different results though the call text is empty in both.
        bool history;
        const char* call;
        LeaverCallCheck expected;
    } cases[] = {
        {true, "2026-12-10 10:01:00", LeaverCallCheck::Recent}, // 59 minutes
        {true, "2026-12-10 10:00", LeaverCallCheck::Recent},    // exactly 60
        {true, "2026-12-10 09:59:00", LeaverCallCheck::TooOld}, // 61
        {true, "2026-12-10 11:00:30", LeaverCallCheck::Future},
        {true, "2026-12-10 11:30", LeaverCallCheck::Future},
        {true, "10-12-2026 10:30", LeaverCallCheck::NoCall}, // does not read
        {true, "", LeaverCallCheck::NoCall},
        {false, "", LeaverCallCheck::NoHistory},
    };
    // The hour is inclusive: a call at 10:00 is exactly 60 minutes old and still counts, one at
    // 09:59 does not. There is no tolerance ahead, since 30 seconds past the present is already
    // the future. A time in the day-first form counts as no call.
    for (const auto& c : cases)
        EXPECT_EQ(CheckLeaverCall(c.history, c.call, "2026-12-10 11:00:00"), c.expected) << c.call;
    // An empty refusal text means the status change may go on, so each other result must give a
    // text.
    EXPECT_TRUE(LeaverCallRefusal(LeaverCallCheck::Recent).empty());
    for (LeaverCallCheck c : {LeaverCallCheck::TooOld, LeaverCallCheck::Future, LeaverCallCheck::NoCall,
                              LeaverCallCheck::NoHistory})
        EXPECT_NE(LeaverCallRefusal(c).find("konieczne jest"), std::string::npos);
}

class LeaverHandlersTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        // The city is a group at the top level and the school group lies below it. The tests read
        // this back as the city "Łódź" and the path "Łódź/LO 1".
        Reply city = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"0\" NAZWA=\"Łódź\" PRZESTRZEN=\"GRUPA\"/>");
        ASSERT_TRUE(city.ok()) << city.raw;
        Reply group = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"" + std::to_string(city.id()) +
                           "\" NAZWA=\"LO 1\" PRZESTRZEN=\"GRUPA\"/>");
        ASSERT_TRUE(group.ok()) << group.raw;
        // Must be set before AddPupil is called, which puts the learner into the group held here.
        groupId = std::to_string(group.id());
        client = AddPupil("Kowalski", "Jan", "600100200", "1");
    }

    // The learner goes into the current groupId, so a test that wants one in another city changes
    // that field first. The e-mail address and the consent to phone calls are the same for
    // everyone; the number and the SMS consent vary.
    std::string AddPupil(const std::string& surname, const std::string& name, const std::string& phone,
                         const std::string& smsConsent)
    {
        Reply r = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"" + surname + "\" IMIE=\"" + name +
                       "\" E_MAIL=\"jan@szkola.pl\" TELEFON2=\"" + phone + "\" WYS_SMS=\"" + smsConsent +
                       "\" WYS_TELEFON=\"1\"/><KLIENT_NOWY ID_KATEGORIA=\"" + groupId +
                       "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    }

    // The learner struck off (status 4): the leaver record's id.
    std::string StrikeOff(const std::string& who)
    {
        Reply r = Send("<KLIENT_ZMIEN_STATUS ID_KLIENT=\"" + who + "\" STATUS=\"4\" DATA2=\"" + TodayText() +
                       "\" STAT_OPIS=\"0\"/>");
        EXPECT_TRUE(r.ok()) << r.raw;
        // The change of status is sent for the learner, so the id of the leaver record it makes is
        // looked up in the table. The highest one is the newest if the learner has several.
        return Scalar("SELECT max(ID_HISTORIA) FROM ODCHODZACY WHERE ID_KLIENT = " + who);
    }

    // The condition travels in CDATA, so its comparison signs need no escaping. MODTIME is sent
    // only when given: INIT goes without it, ZMIANY names the moment from which changes are
    // wanted.
    static Reply View(const std::string& action, const std::string& condition, const std::string& since = "")
    {
        return Send("<WIDOK TYP_AKCJI=\"" + action + "\" NAZWA=\"SKRESLENI\"" +
                    (since.empty() ? std::string() : " MODTIME=\"" + since + "\"") + "><PAR><![CDATA[" +
                    condition + "]]></PAR></WIDOK>");
    }

    // The record's change counter as its dialogs read it.
    static std::string Counter(const std::string& id)
    {
        return Send("<ODCHODZACY TYP_AKCJI=\"DANE\" ID_HISTORIA=\"" + id + "\"/>").field("ZMIANA_NR");
    }

    // The counter is read just before the save, so a refusal seen through this helper is not
    // caused by an outdated counter. Tests of the counter itself build their commands by hand.
    static Reply SaveStatus(const std::string& id, int status)
    {
        return Send("<ODCHODZACY TYP_AKCJI=\"ZAPIS\"><STATUS ID_HISTORIA=\"" + id + "\" STATUS=\"" +
                    std::to_string(status) + "\" ZMIANA_NR=\"" + Counter(id) + "\"/></ODCHODZACY>");
    }

    // The kind of entry is in OPIS: "VoIP" counts as a phone call for the status rule and for the
    // rights, "Komentarz" does not. OPIS_D is the same for both and so makes no difference.
    static Reply History(const std::string& id, const std::string& what)
    {
        return Send("<HISTORIA_DODAJ TABELA=\"ODCHODZACY\" ID_ELEMENT=\"" + id + "\" OPIS=\"" + what +
                    "\" OPIS_D=\"Wykonanie połączenia\"/>");
    }

    std::string groupId, client;
};

// A new leaver tells the operators linked to his main branch for leavers,
// under the web enrolments' options the leavers window keeps.
TEST_F(LeaverHandlersTest, ANewLeaverTellsTheBranchsOperators)
{
    // SetUp keeps only the group's id, so the city is found as the group's parent.
    const std::string city = Scalar("SELECT WYZEJ FROM KATEGORIA WHERE ID_KATEGORIA = " + groupId);
    const std::string ewa = std::to_string(AddOperator("ewa", "haslo"));
    // The operator is linked to the city and not to the learner's own group, so the notice has to
    // find its way up from the group to the main branch.
    ASSERT_TRUE(Send("<OPERATOR_KTG TYP_AKCJI=\"DODAJ\" ID_OPERATOR=\"" + ewa + "\" ID_KATEGORIA=\"" + city +
                     "\" TYP=\"5\"/>")
                    .ok());
    // The ASSERT inside leaves only the lambda on failure, and it compiles there because the
    // lambda returns nothing.
    const auto options = [](int active, int gap)
    {
        ASSERT_TRUE(
            Send(SettingsSave(
                     "WWW_OPCJE",
                     "<PARAMETR_ZAPISZ GRUPA=\"WWW_OPCJE\" NAZWA=\"PowiadamianieAktywne\" "
                     "WARTOSC_INT=\"" +
                         std::to_string(active) +
                         "\"/><PARAMETR_ZAPISZ GRUPA=\"WWW_OPCJE\" NAZWA=\"CzasMiedzyPowiadomieniami\" "
                         "WARTOSC_INT=\"" +
                         std::to_string(gap) + "\"/>"))
                .ok());
    };
    const auto told = [&]
    { return Scalar("SELECT COUNT(*) FROM SZYBKA_WIADOMOSC WHERE ID_OPERATOR = " + ewa); };
    StrikeOff(client);
    // The operator is already linked, but the options have not been saved yet, so no notice is
    // made.
    EXPECT_EQ(told(), "0");
    options(1, 0);
    StrikeOff(AddPupil("Nowak", "Anna", "600100201", "1"));
    EXPECT_EQ(told(), "1");
    EXPECT_EQ(Scalar("SELECT TEKST FROM SZYBKA_WIADOMOSC"), "Nowy odchodzący słuchacz (Łódź)");
    // Within the gap since that notice: none again.
    options(1, 60);
    StrikeOff(AddPupil("Zieliński", "Piotr", "600100202", "1"));
    EXPECT_EQ(told(), "1");
    // The third learner has a leaver record although the notice was held back: the gap limits the
    // messages, not the records.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ODCHODZACY"), "3");
}

TEST_F(LeaverHandlersTest, StruckOffLearnerIsListedAndChangesMerge)
{
    const std::string leaver = StrikeOff(client);
    ASSERT_FALSE(leaver.empty());
    const std::string since = "(DATA_WPISU>='" + TodayText() + "')";
    Reply first = View("INIT", since);
    ASSERT_TRUE(first.ok()) << first.raw;
    EXPECT_EQ(Column(first, "ID_HISTORIA"), std::vector<std::string>{leaver});
    EXPECT_EQ(Column(first, "MIASTO"), std::vector<std::string>{"Łódź"});
    EXPECT_EQ(Column(first, "SCIEZKA"), std::vector<std::string>{"Łódź/LO 1"});
    EXPECT_EQ(Column(first, "OPIS"), std::vector<std::string>{"Zmiana statusu: SKREŚLONY"});
    EXPECT_EQ(Column(first, "TELEFON2"), std::vector<std::string>{"600100200"});
    // The change time of the first listing is the starting point for the merge further down.
    const std::string modTime = Column(first, "MODTIME").at(0);

    // The control form: bounds and a list of cities, read by name.
    const auto control = [](const std::string& elements)
    { return Send("<WIDOK TYP_AKCJI=\"KONTROLA\" NAZWA=\"SKRESLENI\"><PAR>" + elements + "</PAR></WIDOK>"); };
    // The upper bound carries the time 23:59:59, so entries made during today are inside it. A row
    // needs to match just one of the listed cities: the leaver is found though nobody is in the
    // first.
    Reply checked =
        control("<DATA_WPISU_OD>" + TodayText() + "</DATA_WPISU_OD><DATA_WPISU_DO>" + TodayText() +
                " 23:59:59</DATA_WPISU_DO><MIASTA><MIASTO>Kraków</MIASTO><MIASTO>Łódź</MIASTO></MIASTA>");
    ASSERT_TRUE(checked.ok()) << checked.raw;
    EXPECT_EQ(Column(checked, "ID_HISTORIA"), std::vector<std::string>{leaver});
    // The XML reader turns "&apos;" into a real apostrophe, so the handler receives the quote
    // itself. It must be compared as part of a city's name: the reply is good and has no rows.
    Reply none = control("<MIASTO>X&apos;) or 1=1 --</MIASTO>");
    ASSERT_TRUE(none.ok()) << none.raw;
    EXPECT_TRUE(Column(none, "_ID").empty());
    // An element the control form does not know is refused, not skipped, since skipping it would
    // quietly widen the list.
    EXPECT_FALSE(control("<HASLO>x</HASLO>").ok());

    // A hostile city is a value, matching nothing.
    Reply hostile = View("INIT", "(MIASTO='X'') or 1=1 --')");
    // The doubled apostrophe is an escaped quote within the value, so this is still one comparison
    // and the view accepts it.
    ASSERT_TRUE(hostile.ok()) << hostile.raw;
    EXPECT_TRUE(Column(hostile, "_ID").empty());
    // Text that is more than a condition is refused as a whole, unlike the odd city name above,
    // which is merely a value without a match.
    EXPECT_FALSE(View("INIT", "1=1; DROP TABLE ODCHODZACY").ok());

    // Another workstation strikes off a second learner: the next merge
    // brings only that row.
    const std::string other = AddPupil("Nowak", "Anna", "600100300", "0");
    SaveOnAnotherWorkstation(
        [&]
        {
            return Send("<KLIENT_ZMIEN_STATUS ID_KLIENT=\"" + other + "\" STATUS=\"4\" DATA2=\"" +
                        TodayText() + "\" STAT_OPIS=\"0\"/>")
                .ok();
        });
    // Sent with the same condition and the change time of the first listing. The first leaver
    // still meets the condition but has not changed since, so he must not come again.
    Reply changes = View("ZMIANY", since, modTime);
    ASSERT_TRUE(changes.ok()) << changes.raw;
    EXPECT_EQ(Column(changes, "NAZWISKO"), std::vector<std::string>{"Nowak"});
    EXPECT_EQ(Column(changes, "MODSTATUS"), std::vector<std::string>{"1"});
    // The row's id and change time are kept now, because once the change is taken back the row can
    // no longer be asked for them.
    const std::string second = Column(changes, "_ID").at(0);
    const std::string afterAdd = Column(changes, "MODTIME").at(0);

    // Taking the change back removes the row; the merge names it.
    ASSERT_TRUE(Send("<KLIENT_COFNIJ_ZMIEN_STATUS ID_KLIENT=\"" + other + "\" />").ok());
    // Asked from the time of the added row, so the merge has only the removal to report. The
    // removed row is named by the view's own _ID.
    Reply removed = View("ZMIANY", since, afterAdd);
    ASSERT_TRUE(removed.ok()) << removed.raw;
    EXPECT_NE(removed.raw.find("<USUNIETE><ID>" + second + "</ID></USUNIETE>"), std::string::npos)
        << removed.raw;
    EXPECT_EQ(Scalar("SELECT count(*) FROM ODCHODZACY"), "1");
}

TEST_F(LeaverHandlersTest, StatusNeedsARecentCallAndTheCallIsLogged)
{
    const std::string leaver = StrikeOff(client);
    Reply status = Send("<PARAMETR_NOWY GRUPA=\"ODCH_STAT\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"Umówiony\" "
                        "OPIS=\"\" OPCJE=\"0\" WARTOSC_INT=\"1\"/>");
    ASSERT_TRUE(status.ok()) << status.raw;
    // A leaver's STATUS holds the parameter's own code, ID_WLASNE, and not the id that the save
    // replies with. Both are needed: the code to set the status, the id to delete it.
    const int code = std::stoi(
        Scalar("SELECT ID_WLASNE FROM PARAMETR WHERE ID_PARAMETR = " + std::to_string(status.id())));
    // The first status added gets code 4. The test of the status-change control relies on this and
    // writes the 4 out.
    EXPECT_EQ(code, 4);
    // A name once among active and inactive statuses.
    EXPECT_FALSE(Send("<PARAMETR_NOWY GRUPA=\"ODCH_STAT\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"Umówiony\" "
                      "OPCJE=\"1\" WARTOSC_INT=\"0\"/>")
                     .ok());

    // The refusals differ by what the history holds: with no entry the text speaks of no
    // operation, and with just a comment it speaks of no call.
    EXPECT_NE(SaveStatus(leaver, code).desc().find("żadnej operacji"), std::string::npos);
    ASSERT_TRUE(History(leaver, "Komentarz").ok());
    EXPECT_NE(SaveStatus(leaver, code).desc().find("żadnego połączenia"), std::string::npos);
    Reply call = History(leaver, "VoIP");
    ASSERT_TRUE(call.ok()) << call.raw;
    // The entry in the call log names both the leaver record and the history entry written just
    // before, so the history entry has to be saved first to have an id.
    Reply logged = Send("<TEL_POLACZENIE TYP_AKCJI=\"ZAPIS\"><TEL_POLACZENIE AKCJA=\"DODAJ\" ID_ELEMENT=\"" +
                        leaver + "\" ID_HISTORIA=\"" + std::to_string(call.id()) +
                        "\" NR_TEL=\"600100200\" TYP=\"2\" ID_KLIENT=\"" + client + "\"/></TEL_POLACZENIE>");
    ASSERT_TRUE(logged.ok()) << logged.raw;
    EXPECT_EQ(Scalar("SELECT TYP || '|' || ID_KLIENT FROM TEL_POLACZENIE"), "2|" + client);
    // The same save that was refused twice now goes through, with the call in the history as the
    // new fact.
    Reply saved = SaveStatus(leaver, code);
    ASSERT_TRUE(saved.ok()) << saved.raw;
    EXPECT_EQ(Scalar("SELECT STATUS FROM ODCHODZACY WHERE ID_HISTORIA = " + leaver), std::to_string(code));

    // The same again, an unknown, inactive or zero status are refused.
    EXPECT_FALSE(SaveStatus(leaver, code).ok());
    // The call is still recent at this point, so these refusals come from the status or the record
    // and not from the call rule.
    EXPECT_FALSE(SaveStatus(leaver, 0).ok());
    EXPECT_FALSE(SaveStatus(leaver, 77).ok());
    EXPECT_FALSE(SaveStatus("999999", 1).ok());
    // A status held is not deleted, nor a predefined one; a count tells it.
    Reply count = Send("<ODCHODZACY TYP_AKCJI=\"STATUS_ILOSC\" STATUS=\"" + std::to_string(code) + "\"/>");
    // The one leaver holding the status is counted, and that is why the deletion on the next line
    // must fail.
    EXPECT_EQ(count.field("ILOSC"), "1");
    EXPECT_FALSE(Send("<PARAMETR_USUN ID_PARAMETR=\"" + std::to_string(status.id()) + "\"/>").ok());
    // The leaver holds code 4 by now, so nobody has status 1. Its deletion is refused because it
    // is predefined and not because it is in use.
    const std::string first =
        Scalar("SELECT ID_PARAMETR FROM PARAMETR WHERE GRUPA = 'ODCH_STAT' AND ID_WLASNE = 1");
    EXPECT_FALSE(Send("<PARAMETR_USUN ID_PARAMETR=\"" + first + "\"/>").ok());
}

// The status-change control lists the leavers' follow-up status changes
// with the call found before each, within the operator's cities.
TEST_F(LeaverHandlersTest, TheStatusChangeControlListsTheLeaversChanges)
{
    Reply radom = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"0\" NAZWA=\"Radom\" PRZESTRZEN=\"GRUPA\"/>");
    ASSERT_TRUE(radom.ok()) << radom.raw;
    Reply group = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"" + std::to_string(radom.id()) +
                       "\" NAZWA=\"LO 2\" PRZESTRZEN=\"GRUPA\"/>");
    ASSERT_TRUE(group.ok()) << group.raw;
    // Struck off before groupId changes. The next learner is added after the change and so belongs
    // to Radom.
    const std::string lodz = StrikeOff(client);
    groupId = std::to_string(group.id());
    const std::string other = StrikeOff(AddPupil("Nowak", "Anna", "600100201", "1"));
    ASSERT_TRUE(Send("<PARAMETR_NOWY GRUPA=\"ODCH_STAT\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"Umówiony\" "
                     "OPIS=\"\" OPCJE=\"0\" WARTOSC_INT=\"1\"/>")
                    .ok());
    // Only this leaver gets a call. The new status, saved with WARTOSC_INT 1, needs it, while
    // status 1 is later accepted for the other leaver with no history at all.
    ASSERT_TRUE(History(lodz, "VoIP").ok());
    ASSERT_TRUE(SaveStatus(lodz, 4).ok());
    ASSERT_TRUE(SaveStatus(lodz, 1).ok());
    ASSERT_TRUE(SaveStatus(other, 1).ok());
    // A fresh leaver starts at status 0, so his two changes are logged as 0 to 4 and then 4 to 1.
    EXPECT_EQ(Scalar("SELECT group_concat(STATUS_POPRZ || '>' || STATUS, ',') FROM WWW_ZMIANA_STATUSU WHERE "
                     "TABELA = 'ODCHODZACY' AND ID_ELEMENT = " +
                     lodz),
              "0>4,4>1");

    // Both days are today, and the time to look back for a call is one hour. For an operator
    // without a city limit an empty city list means all cities.
    const auto control = [](const std::string& cities, const std::string& statuses)
    {
        return Send("<ZAPIS TYP_AKCJI=\"KONTROLA_ZMIANY_STATUSU\" DATA_OD=\"" + TodayText() +
                    "\" DATA_DO=\"" + TodayText() + "\" CZAS_WSTECZ=\"01:00\" TYP=\"1\" LISTA_MIAST=\"" +
                    cities + "\" >\n" + statuses + "</ZAPIS>");
    };
    Reply all = control("", "<STATUS WARTOSC=\"Umówiony\"/><STATUS WARTOSC=\"Kontakt nawiązany\"/>");
    ASSERT_TRUE(all.ok()) << all.raw;
    // One row for each change, in the order they were made, so a leaver changed twice is listed
    // twice.
    EXPECT_EQ(Column(all, "ID_ELEMENT"), (std::vector<std::string>{lodz, lodz, other}));
    EXPECT_EQ(Column(all, "TABELA"), (std::vector<std::string>{"ODCHODZACY", "ODCHODZACY", "ODCHODZACY"}));
    // OPIS_D holds the name of the status that was set, not of the one it replaced.
    EXPECT_EQ(Column(all, "OPIS_D"),
              (std::vector<std::string>{"Umówiony", "Kontakt nawiązany", "Kontakt nawiązany"}));
    const std::vector<std::string> calls = Column(all, "CZAS_POLACZENIA");
    ASSERT_EQ(calls.size(), 3u);
    // The single call precedes both changes of this leaver within the hour, so both rows show it.
    EXPECT_FALSE(calls[0].empty());
    EXPECT_FALSE(calls[1].empty());
    EXPECT_TRUE(calls[2].empty()) << "no call before the change";
    EXPECT_EQ(Column(control("", "<STATUS WARTOSC=\"Umówiony\"/>"), "ID_ELEMENT"),
              (std::vector<std::string>{lodz}));
    EXPECT_EQ(Column(control("Radom", "<STATUS WARTOSC=\"Kontakt nawiązany\"/>"), "ID_ELEMENT"),
              (std::vector<std::string>{other}));
    // A status no change was made to lists nothing.
    EXPECT_TRUE(Column(control("", "<STATUS WARTOSC=\"Brak zainteresowania\"/>"), "ID_ELEMENT").empty());

    // An operator serving one city sees that city's leavers only, whatever asked.
    ASSERT_TRUE(
        Send("<OPERATOR_NOWY USER_NAME=\"ewa\" HASLO=\"" + Md5("haslo") +
             "\" IMIE=\"Ewa\" NAZWISKO=\"Nowak\" TYP=\"0\" STATUS=\"1\"><KTG_LISTA TYP_AKCJI=\"ZAPIS\">"
             "<KTG_LISTA_NOWA TYP=\"1\"/><KATEGORIA ID=\"" +
             std::to_string(radom.id()) + "\"/></KTG_LISTA></OPERATOR_NOWY>")
            .ok());
    ASSERT_TRUE(LogIn("ewa", "haslo").ok());
    // The same request with an empty city list gave three rows before. For this operator it means
    // his own city, so a single row is left.
    EXPECT_EQ(Column(control("", "<STATUS WARTOSC=\"Umówiony\"/><STATUS WARTOSC=\"Kontakt nawiązany\"/>"),
                     "ID_ELEMENT"),
              (std::vector<std::string>{other}));
    // Asking for a city outside the operator's own gives an empty list and does not widen what he
    // sees.
    EXPECT_TRUE(Column(control("Łódź", "<STATUS WARTOSC=\"Kontakt nawiązany\"/>"), "ID_ELEMENT").empty());
}

TEST_F(LeaverHandlersTest, NextContactAndConsents)
{
    const std::string leaver = StrikeOff(client);
    const auto next = [&](const std::string& day)
    {
        return Send("<ODCHODZACY TYP_AKCJI=\"ZAPIS\"><DATA_NAST_KONTAKT ID_HISTORIA=\"" + leaver +
                    "\" WARTOSC=\"" + day + "\" ZMIANA_NR=\"" + Counter(leaver) + "\" /></ODCHODZACY>");
    };
    // A day in the past is refused and so is text that is no date. Today is the earliest day
    // accepted.
    EXPECT_FALSE(next("2020-01-01").ok());
    EXPECT_FALSE(next("jutro").ok());
    ASSERT_TRUE(next(TodayText()).ok());
    EXPECT_EQ(Scalar("SELECT DATA_NAST_KONTAKT FROM ODCHODZACY WHERE ID_HISTORIA = " + leaver), TodayText());

    const auto consents = [&](const std::string& who, int sms, int mail, int phone)
    {
        return Send("<ODCHODZACY TYP_AKCJI=\"ZAPIS\"><ZGODY_MARKETINGOWE ID_HISTORIA=\"" + leaver +
                    "\" ID_KLIENT=\"" + who + "\" WYS_SMS=\"" + std::to_string(sms) + "\" WYS_MAIL=\"" +
                    std::to_string(mail) + "\" WYS_TELEFON=\"" + std::to_string(phone) + "\" ZMIANA_NR=\"" +
                    Counter(leaver) + "\" /></ODCHODZACY>");
    };
    // The client sent must be the one the leaver record belongs to, otherwise the consents of
    // another person could be changed through it.
    EXPECT_FALSE(consents("999", 0, 1, 0).ok()); // not the leaver's person
    ASSERT_TRUE(consents(client, 0, 1, 0).ok());
    Reply data = Send("<ODCHODZACY TYP_AKCJI=\"DANE\" ID_HISTORIA=\"" + leaver + "\"/>");
    ASSERT_TRUE(data.ok()) << data.raw;
    // In the order SMS, mail, phone. The learner was added with consent to SMS and phone, so both
    // zeros show that the save took consents away.
    EXPECT_EQ(data.field("WYS_SMS") + data.field("WYS_MAIL") + data.field("WYS_TELEFON"), "010");
    EXPECT_EQ(data.field("SCIEZKA"), "Łódź/LO 1");
    EXPECT_EQ(data.field("NAZWISKO"), "Kowalski");
}

// Each part of a leaver's save names the counter its dialog read: without
// it the save is refused, and after another workstation's save of the record
// (any part, the consents too) the stale one is refused and nothing of it
// is written.
TEST_F(LeaverHandlersTest, EachPartOfTheSaveCarriesTheRecordsCounter)
{
    const std::string leaver = StrikeOff(client);
    // Two statuses are made because setting the one already held is refused, so the other
    // workstation needs one to switch to. With WARTOSC_INT 0 they can be set without a call.
    ASSERT_TRUE(
        Send("<PARAMETR_NOWY GRUPA=\"ODCH_STAT\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"Umówiony\" OPCJE=\"0\" "
             "WARTOSC_INT=\"0\"/>")
            .ok());
    ASSERT_TRUE(
        Send("<PARAMETR_NOWY GRUPA=\"ODCH_STAT\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"Zapisany\" OPCJE=\"0\" "
             "WARTOSC_INT=\"0\"/>")
            .ok());
    const std::string first =
        Scalar("SELECT ID_WLASNE FROM PARAMETR WHERE GRUPA = 'ODCH_STAT' AND WARTOSC_TEKST = 'Umówiony'");
    const std::string second =
        Scalar("SELECT ID_WLASNE FROM PARAMETR WHERE GRUPA = 'ODCH_STAT' AND WARTOSC_TEKST = 'Zapisany'");
    const auto stored = [&](const char* column)
    { return Scalar(std::string("SELECT ") + column + " FROM ODCHODZACY WHERE ID_HISTORIA = " + leaver); };
    const struct
    {
        const char* what;
        // Left open at the end, so that save() can add the counter, or leave it out, and close the
        // element.
        std::string part; // the element without its counter
        // Reads the stored value anew at each call, so one case can be compared before and after a
        // save. The consents case reads OSOBA without naming a person, so the second learner is
        // added only after the loop.
        std::function<std::string()> shows;
        std::string saved;
    } cases[] = {
        {"status", "<STATUS ID_HISTORIA=\"" + leaver + "\" STATUS=\"" + second + "\"",
         [&] { return stored("STATUS"); }, second},
        {"next contact", "<DATA_NAST_KONTAKT ID_HISTORIA=\"" + leaver + "\" WARTOSC=\"" + TodayText() + "\"",
         [&] { return stored("DATA_NAST_KONTAKT"); }, TodayText()},
        {"consents",
         "<ZGODY_MARKETINGOWE ID_HISTORIA=\"" + leaver + "\" ID_KLIENT=\"" + client +
             "\" WYS_SMS=\"0\" WYS_MAIL=\"1\" WYS_TELEFON=\"0\"",
         [&] { return Scalar("SELECT WYS_SMS || WYS_MAIL || WYS_TELEFON FROM OSOBA"); }, "010"},
    };
    // An empty counter leaves the attribute out altogether, which tests a missing counter and not
    // an empty one.
    const auto save = [](const std::string& part, const std::string& counter)
    {
        return Send("<ODCHODZACY TYP_AKCJI=\"ZAPIS\">" + part +
                    (counter.empty() ? std::string() : " ZMIANA_NR=\"" + counter + "\"") + "/></ODCHODZACY>");
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Reply bare = save(c.part, "");
        EXPECT_NE(bare.desc().find("Brak numeru zmiany rekordu"), std::string::npos) << bare.raw;
        // Read here, then the other workstation saves the record.
        const std::string read = Counter(leaver);
        SaveOnAnotherWorkstation(
            [&]
            {
                // Picks the status the leaver does not hold. It starts at 0, so the first round
                // sets the first status. The round's own save then sets the second, the next round
                // goes back to the first, and the consents round sets the second again.
                const std::string other = stored("STATUS") == first ? second : first;
                return SaveStatus(leaver, std::stoi(other)).ok();
            });
        // Taken after the other workstation's save, since in the status case that save changes
        // this very value. The stale save must leave it as it is here.
        const std::string afterOther = c.shows();
        Reply stale = save(c.part, read);
        EXPECT_NE(stale.desc().find("zmienione przez innego operatora"), std::string::npos) << stale.raw;
        EXPECT_EQ(c.shows(), afterOther);
        // The same part with the counter read again goes through, so the refusal above was due to
        // the counter and not to the content.
        Reply fresh = save(c.part, Counter(leaver));
        EXPECT_TRUE(fresh.ok()) << fresh.raw;
        EXPECT_EQ(c.shows(), c.saved);
    }
    // Several records' parts in one save: each is compared.
    const std::string other = StrikeOff(AddPupil("Nowak", "Anna", "600100201", "1"));
    const std::string stale = Counter(other);
    ASSERT_TRUE(
        save("<DATA_NAST_KONTAKT ID_HISTORIA=\"" + other + "\" WARTOSC=\"" + TodayText() + "\"", stale).ok());
    // The first part is complete and has a current counter, the second has none. The save is
    // refused with the missing counter's message, so a good first part does not cover for the
    // next.
    Reply mixed =
        Send("<ODCHODZACY TYP_AKCJI=\"ZAPIS\"><DATA_NAST_KONTAKT ID_HISTORIA=\"" + leaver + "\" WARTOSC=\"" +
             TodayText() + "\" ZMIANA_NR=\"" + Counter(leaver) + "\"/><DATA_NAST_KONTAKT ID_HISTORIA=\"" +
             other + "\" WARTOSC=\"" + TodayText() + "\"/></ODCHODZACY>");
    EXPECT_NE(mixed.desc().find("Brak numeru zmiany rekordu"), std::string::npos) << mixed.raw;
}

TEST_F(LeaverHandlersTest, RightsAndCitiesOfTheOperator)
{
    const std::string leaver = StrikeOff(client);
    const long long jan = AddOperator("jan", "haslo");
    const long long ewa = AddOperator("ewa", "haslo");
    const long long ola = AddOperator("ola", "haslo");
    SwitchRightsControlOn();
    // Three levels: jan has the leavers' right alone, ewa has two more that open contact data and
    // calls, and ola has an unrelated right. Rights apply once the control is switched on, so the
    // leaver is made before that.
    SaveOwnRights(jan, {86});
    SaveOwnRights(ewa, {86, 1720, 1727});
    SaveOwnRights(ola, {60});
    const std::string all = "(DATA_WPISU>='2000-01-01')";

    ASSERT_TRUE(LogIn("jan", "haslo").ok());
    Reply hidden = View("INIT", all);
    ASSERT_TRUE(hidden.ok()) << hidden.raw;
    EXPECT_EQ(hidden.raw.find("600100200"), std::string::npos);
    // The column's name is missing too, so the contact columns are left out of the reply and not
    // sent empty.
    EXPECT_EQ(hidden.raw.find("E_MAIL"), std::string::npos);
    // If the hidden column could be used in a condition, a number could be found out by whether a
    // row comes back.
    EXPECT_FALSE(View("INIT", "(TELEFON2='600100200')").ok()); // not even as a condition
    Reply data = Send("<ODCHODZACY TYP_AKCJI=\"DANE\" ID_HISTORIA=\"" + leaver + "\"/>");
    ASSERT_TRUE(data.ok()) << data.raw;
    // The single record must keep to the same limit as the view, or the number could be read
    // there.
    EXPECT_EQ(data.raw.find("600100200"), std::string::npos);
    // Only the entry that stands for a call needs the further right. A comment is open to everyone
    // who may work with the leavers.
    EXPECT_EQ(History(leaver, "VoIP").desc(), kMsgNoRight);
    EXPECT_TRUE(History(leaver, "Komentarz").ok());

    ASSERT_TRUE(LogIn("ewa", "haslo").ok());
    EXPECT_NE(View("INIT", all).raw.find("600100200"), std::string::npos);
    EXPECT_TRUE(History(leaver, "VoIP").ok());

    ASSERT_TRUE(LogIn("ola", "haslo").ok());
    EXPECT_FALSE(View("INIT", all).ok());
    EXPECT_FALSE(Send("<ODCHODZACY TYP_AKCJI=\"DANE\" ID_HISTORIA=\"" + leaver + "\"/>").ok());
    EXPECT_FALSE(SaveStatus(leaver, 1).ok());
}
// A text goes by the leaver's record: the person's number and consent are
// read there (the number sent is not used), whatever the operator sees.
TEST_F(LeaverHandlersTest, TextsReachOnlyConsentingLeaversByTheirRecord)
{
    const std::string consenting = StrikeOff(client);
    const std::string refusing = StrikeOff(AddPupil("Nowak", "Anna", "600100300", "0"));
    const long long jan = AddOperator("jan", "haslo");
    const long long ola = AddOperator("ola", "haslo");
    SwitchRightsControlOn();
    SaveOwnRights(jan, {86});
    SaveOwnRights(ola, {60});
    // Both recipients are sent with a made-up number and client 0, so whatever the handler does
    // with them has to come from the leaver's record.
    const std::string send = "<SMS TYP_AKCJI=\"WYSLIJ\" PRIORYTET=\"0\"><TRESC><![CDATA[Zapraszamy]]></TRESC>"
                             "<TYTUL><![CDATA[]]></TYTUL><LISTA><ODCHODZACY ID=\"" +
                             consenting + "\" TELEFON=\"999\" ID_KLIENT=\"0\" /><ODCHODZACY ID=\"" +
                             refusing + "\" TELEFON=\"999\" ID_KLIENT=\"0\" /></LISTA></SMS>";
    ASSERT_TRUE(LogIn("jan", "haslo").ok());
    Reply sent = Send(send);
    // The command succeeds though no text can leave: the outcome is told for each recipient in the
    // rows of the reply.
    ASSERT_TRUE(sent.ok()) << sent.raw;
    const std::vector<std::string> why = Column(sent, "OPIS");
    ASSERT_EQ(why.size(), 2u);
    // The first reached the gateway step (none is set up), the second not.
    EXPECT_EQ(why[0], "Nie przypisano interfejsu SMS do grupy odbiorcy ani do szkoły");
    // The refusing person must be turned down for a reason of his own. The same text in both rows
    // would mean that the consent was not looked at.
    EXPECT_NE(why[1], why[0]);
    EXPECT_EQ(sent.raw.find("999"), std::string::npos);
    // This operator may not see contact data, so the reply must not give away the numbers taken
    // from the records.
    EXPECT_EQ(sent.raw.find("600100"), std::string::npos) << sent.raw;
    ASSERT_TRUE(LogIn("ola", "haslo").ok());
    EXPECT_FALSE(Send(send).ok());
}

// The quick-notification options are kept by the leavers window's right.
TEST_F(LeaverHandlersTest, NotificationOptionsNeedTheirRight)
{
    const long long jan = AddOperator("jan", "haslo");
    const long long ewa = AddOperator("ewa", "haslo");
    SwitchRightsControlOn();
    SaveOwnRights(jan, {86});
    SaveOwnRights(ewa, {86, 1703});
    // Builds the command without sending it, so both operators send exactly the same text and
    // differ only in their rights.
    const auto save = []
    {
        return SettingsSave("WWW_OPCJE",
                            "<PARAMETR_ZAPISZ GRUPA=\"WWW_OPCJE\" NAZWA=\"PowiadamianieAktywne\" "
                            "WARTOSC_INT=\"1\"/><PARAMETR_ZAPISZ GRUPA=\"WWW_OPCJE\" "
                            "NAZWA=\"CzasMiedzyPowiadomieniami\" WARTOSC_INT=\"15\"/>");
    };
    ASSERT_TRUE(LogIn("jan", "haslo").ok());
    // The right to the leavers is not enough to change the options; the second operator has 1703
    // besides it.
    EXPECT_FALSE(Send(save()).ok());
    ASSERT_TRUE(LogIn("ewa", "haslo").ok());
    Reply saved = Send(save());
    ASSERT_TRUE(saved.ok()) << saved.raw;
    // Read back through the parameter command, so the test also shows that the accepted save was
    // stored.
    EXPECT_EQ(
        Send("<PARAMETR_DANE GRUPA=\"WWW_OPCJE\" NAZWA=\"CzasMiedzyPowiadomieniami\"/>").field("WARTOSC_INT"),
        "15");
}
} // namespace
} // namespace szk::engine::test
