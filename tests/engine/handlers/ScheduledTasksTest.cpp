// Scheduled report tasks: saved whole or refused whole, their counter and
// rights held by the engine, run once when due of two workstations and
// their report mailed to their operators through the SMTP stand-in, once
// also when a run was killed or ran again after a conflict; the next-run
// rule as a table.
#include "../../support/SilentPort.h"
#include "../../support/SmtpStandIn.h"
#include "HandlerFixture.h"

#include "messaging/ScheduleRules.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>
#include <thread>
#include <tuple>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace szk::engine::test
{
namespace
{
using ::szk::test::SmtpStandIn;

// Gives each test a class 3C, three templates and three operators, one of them without an e-mail
// address. The helpers build the messages of the account and task dialogs as text, so a test can
// spoil one value and leave the rest valid.
class ScheduledTasksTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        // The process id keeps test processes running side by side out of each other's directory.
        // The variable is set before the base class starts, so that whatever is read from the
        // configuration during its set-up already comes from here.
        config_ = std::filesystem::temp_directory_path() / ("szk-task-config-" + std::to_string(::getpid()));
        ::setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
        HandlerFixture::SetUp();
        Reply g = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"3C\" PRZESTRZEN=\"GRUPA\"/>");
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with an
        // empty group_.
        ASSERT_TRUE(g.ok()) << g.raw;
        group_ = std::to_string(g.id());
        // The key's beginning tells the kinds apart for the tests: a task with the u.grupa
        // template needs a group, one with u.raport does not, and u.uczen is refused as no report.
        groupReport_ = Template("u.grupa", "Lista klasy", "<p>Klasa {{NAZWA}}</p>");
        report_ = Template("u.raport", "Zestawienie", "<p>Zestawienie szkoły</p>");
        pupilTemplate_ = Template("u.uczen", "Zaświadczenie", "<p>{{NAZWISKO}}</p>");
        dyrektor_ = std::to_string(AddOperator("dyrektor", "haslo", 0, "E_MAIL=\"dyrektor@szkola.example\""));
        pedagog_ = std::to_string(AddOperator("pedagog", "haslo", 0, "E_MAIL=\"pedagog@szkola.example\""));
        // Added without E_MAIL, for the case of a recipient who cannot be mailed.
        bezAdresu_ = std::to_string(AddOperator("wozny", "haslo"));
    }
    void TearDown() override
    {
        // The base class finishes first, while the directory and the variable are still there;
        // then both are removed. The error code overload keeps a failed removal from throwing out
        // of TearDown.
        HandlerFixture::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(config_, ec);
        ::unsetenv("XDG_CONFIG_HOME");
    }

    static std::string Template(const std::string& key, const std::string& description,
                                const std::string& text)
    {
        // The text sits in CDATA and may hold markup and {{...}} fields as they are, but not the
        // sequence that ends CDATA. Key and description are plain attributes and get no escaping.
        Reply r =
            Send("<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_NOWY NAZWA=\"" + key + "\" OPIS=\"" + description +
                 "\" ID_KATEGORIA=\"0\" ID_OPERATOR=\"0\" FORMAT=\"1\" HISTORIA=\"0\" KOPERTA=\"0\" "
                 "PARINT1=\"0\" ID_WZORZEC_SER=\"0\"/><TEKST><![CDATA[" +
                 text + "]]></TEKST></WZORZEC>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    }

    // The school's account as its dialog sends it, on the local server at port.
    static std::string AccountFields(const std::string& port)
    {
        return "ADRES_E_MAIL=\"sekretariat@szkola.example\" NAZWA_KONTA=\"Sekretariat\" "
               "ADRES_SERWERA=\"127.0.0.1\" PORT=\"" +
               port +
               "\" SZYFROWANIE=\"0\" UZYTKOWNIK=\"szkola\" HASLO=\"sekret\" DO_WIADOMOSCI=\"\" "
               "DO_WIADOMOSCI_UKRYTE=\"\"><PODPIS></PODPIS></MAIL_KONTO>";
    }
    std::string AddAccount(const std::string& port)
    {
        Reply r = Send("<MAIL_KONTO TYP_AKCJI=\"DODAJ\" " + AccountFields(port));
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    }
    // The account's dialog points it at another server.
    static void PointAccountAt(const std::string& account, const std::string& port)
    {
        // The account is sent again in full with the counter just read, so the edit is not refused
        // as stale. A failed ASSERT below leaves only this helper, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        const std::string counter =
            Send("<MAIL_KONTO TYP_AKCJI=\"DANE\" ID_MAIL_KONTO=\"" + account + "\"/>").field("ZMIANA_NR");
        Reply moved = Send("<MAIL_KONTO TYP_AKCJI=\"EDYTUJ\" ID_MAIL_KONTO=\"" + account + "\" ZMIANA_NR=\"" +
                           counter + "\" " + AccountFields(port));
        ASSERT_TRUE(moved.ok()) << moved.raw;
    }

    // A time seconds from now as the dialog sends it (day first).
    static std::string FromNow(int seconds) { return LocalTime(seconds, "%d-%m-%Y %H:%M:%S"); }

    // The save as the task dialog builds it; attrs replace the defaults.
    std::string Save(const std::string& head, const std::string& attrs, const std::string& recipients)
    {
        // The head may carry attributes after the element's name, so the closing tag is cut at the
        // first space: HARMONOGRAM_EDYTUJ ID_HARMONOGRAM="5" closes as HARMONOGRAM_EDYTUJ. Without
        // a space find() gives npos and the whole head is used. The description holds angle
        // brackets on purpose, to be compared when the task is read back.
        return "<HARMONOGRAM TYP_AKCJI=\"ZAPIS\">\n<" + head + " " + attrs +
               ">\n<OPIS><![CDATA[Co tydzień <dla dyrekcji>]]></OPIS>\n<MAIL_TRESC><![CDATA[W załączeniu "
               "raport.]]></MAIL_TRESC>\n</" +
               head.substr(0, head.find(' ')) + "><MAIL_OPERATOR>" + recipients +
               "</MAIL_OPERATOR></HARMONOGRAM>";
    }
    // The arguments are all strings, so swapped ones still compile. An element of "0" stands for
    // no group. The periods used are "1" for once, "2" for hours and "3" for days, with value as
    // the number of hours or days; "7" is sent as one that must be refused.
    std::string Attrs(const std::string& report, const std::string& element, const std::string& account,
                      const std::string& period, const std::string& value, const std::string& when,
                      const std::string& name = "Raport tygodniowy")
    {
        return "ID_WZORZEC=\"" + report + "\" ID_ELEMENT=\"" + element + "\" ID_MAIL_KONTO=\"" + account +
               "\" NAZWA=\"" + name + "\" POWTARZANIE=\"" + period + "\" WARTOSC=\"" + value +
               "\" CZAS_WYKONANIA=\"" + when + "\"";
    }
    // The order matters to readers of the results: the tests expect the first message for dyrektor
    // and the second for pedagog.
    std::string Both() const
    {
        return "<OPERATOR ID=\"" + dyrektor_ + "\"/><OPERATOR ID=\"" + pedagog_ + "\"/>";
    }

    std::filesystem::path config_;
    std::string group_, groupReport_, report_, pupilTemplate_, dyrektor_, pedagog_, bezAdresu_;
};

// First a table of saves that must leave no row, then one task followed through adding, reading,
// editing with a right, absent and stale counter, and deleting.
TEST_F(ScheduledTasksTest, ATaskIsSavedWholeOrRefusedWhole)
{
    const std::string account = AddAccount("25");
    const std::string later = FromNow(3600);
    // A row departs from a valid task in one point, so its refusal can be laid to that point. The
    // accepted save further down uses the same helpers and shows that the rest of the message is
    // good.
    struct Bad
    {
        const char* why;
        std::string attrs, recipients;
    } const bad[] = {
        {"no name", Attrs(report_, "0", account, "1", "", later, ""), Both()},
        {"no report", Attrs("0", "0", account, "1", "", later), Both()},
        {"not a report", Attrs(pupilTemplate_, "0", account, "1", "", later), Both()},
        {"a group report without its group", Attrs(groupReport_, "0", account, "1", "", later), Both()},
        {"hourly without a value", Attrs(report_, "0", account, "2", "", later), Both()},
        {"a bad period", Attrs(report_, "0", account, "7", "1", later), Both()},
        {"a time passed", Attrs(report_, "0", account, "1", "", FromNow(-60)), Both()},
        {"a time that is none", Attrs(report_, "0", account, "1", "", "31-02-2030 10:00:00"), Both()},
        {"no account", Attrs(report_, "0", "0", "1", "", later), Both()},
        {"an operator without an address", Attrs(report_, "0", account, "1", "", later),
         "<OPERATOR ID=\"" + bezAdresu_ + "\"/>"},
        {"no such operator", Attrs(report_, "0", account, "1", "", later), "<OPERATOR ID=\"9999\"/>"},
    };
    for (const Bad& b : bad)
        EXPECT_FALSE(Send(Save("HARMONOGRAM_DODAJ", b.attrs, b.recipients)).ok()) << b.why;
    EXPECT_EQ(Scalar("SELECT count(*) FROM HARMONOGRAM"), "0");
    // Recipients are kept as links of type 7. Counting them as well catches a save that is refused
    // after part of it was written, for example once the unknown operator 9999 is reached.
    EXPECT_EQ(Scalar("SELECT count(*) FROM POLACZENIE WHERE TYP = 7"), "0");

    // Once, with a value typed: the value is dropped. The group of a report
    // that is no group report is not kept.
    Reply added =
        Send(Save("HARMONOGRAM_DODAJ", Attrs(report_, group_, account, "1", "5", "01-03-2031 07:30:00"),
                  Both() + "<OPERATOR ID=\"" + dyrektor_ + "\"/>"));
    // Three recipients were sent, dyrektor twice, and the link count below must be 2: a repeated
    // operator is stored once.
    ASSERT_TRUE(added.ok()) << added.raw;
    const std::string id = std::to_string(added.id());
    Reply read = Send("<HARMONOGRAM TYP_AKCJI=\"DANE\" ID_HARMONOGRAM=\"" + id + "\"/>");
    ASSERT_TRUE(read.ok()) << read.raw;
    EXPECT_EQ(read.field("CZAS_WYKONANIA"), "01-03-2031 07:30:00");
    // The dropped value reads as empty here, while the list further down shows the same task's
    // value as "0".
    EXPECT_EQ(read.field("WARTOSC"), "");
    EXPECT_EQ(read.field("ID_ELEMENT"), "0");
    EXPECT_EQ(read.field("OPIS"), "Co tydzień <dla dyrekcji>");
    EXPECT_EQ(Scalar("SELECT count(*) FROM POLACZENIE WHERE TYP = 7 AND ID_ELEMENT1 = " + id), "2");
    Reply list = Send("<HARMONOGRAM TYP_AKCJI=\"LISTA_ROZW\" STATUS=\"1\" />");
    EXPECT_EQ(Column(list, "WZORZEC"), std::vector<std::string>{"Zestawienie"});
    EXPECT_EQ(Column(list, "WARTOSC"), std::vector<std::string>{"0"});

    // An edit carries the counter read; a stale one is refused.
    const std::string counter = read.field("ZMIANA_NR");
    // counterAttr is the whole attribute with its leading space, so an empty string sends an edit
    // without a counter. The edit also swaps in the group report, a daily period and a single
    // recipient, so that one accepted call changes all parts of the task.
    const auto edit = [&](const std::string& counterAttr, const std::string& name)
    {
        return Send(Save("HARMONOGRAM_EDYTUJ  ID_HARMONOGRAM=\"" + id + "\"" + counterAttr,
                         Attrs(groupReport_, group_, account, "3", "1", "01-03-2031 07:30:00", name),
                         "<OPERATOR ID=\"" + pedagog_ + "\"/>"));
    };
    EXPECT_EQ(edit("", "Bez numeru").desc(), kMsgNoChangeCounter);
    // This edit raises the counter, which is what makes the same number stale in the next line.
    ASSERT_TRUE(edit(" ZMIANA_NR=\"" + counter + "\"", "Lista klasy co dzień").ok());
    EXPECT_EQ(edit(" ZMIANA_NR=\"" + counter + "\"", "Nieaktualny").desc(), kMsgChangedByAnother);
    // The name shows that neither refused edit got through. The group is kept this time, since the
    // report is now a group one.
    EXPECT_EQ(Scalar("SELECT NAZWA || '|' || ID_ELEMENT FROM HARMONOGRAM"), "Lista klasy co dzień|" + group_);
    // There were two links before the edit and it named one operator, so the old ones have to be
    // gone and not merely added to.
    EXPECT_EQ(Scalar("SELECT count(*) FROM POLACZENIE WHERE TYP = 7 AND ID_ELEMENT1 = " + id), "1")
        << "replaced";

    ASSERT_TRUE(Send("<HARMONOGRAM TYP_AKCJI=\"ZAPIS\"><HARMONOGRAM_USUN ID_HARMONOGRAM=\"" + id +
                     "\"/></HARMONOGRAM>")
                    .ok());
    EXPECT_EQ(Send("<HARMONOGRAM TYP_AKCJI=\"LISTA_ROZW\" STATUS=\"1\" />").rows(), 0);
    EXPECT_FALSE(Send("<HARMONOGRAM TYP_AKCJI=\"DANE\" ID_HARMONOGRAM=\"" + id + "\"/>").ok());
}

// For a row of rights, the test tries listing, reading, adding, editing and deleting. The task is
// made afresh in each round under rights that allow it, and then the row's rights replace those.
TEST_F(ScheduledTasksTest, EachActionNeedsItsRight)
{
    const std::string account = AddAccount("25");
    const long long op = std::stoll(dyrektor_);
    SwitchRightsControlOn();
    // The report's own right (1219) with each of the page's.
    struct Case
    {
        // 1771 opens the page for reading, and 15201, 15202 and 15203 add, edit and delete in
        // turn. The last right of a row is the one it is about, and the trace prints it.
        std::vector<long> rights;
        bool lists, adds, edits, deletes;
    } const cases[] = {
        {{1219}, false, false, false, false},
        {{1219, 1771}, true, false, false, false},
        {{1219, 1771, 15201}, true, true, false, false},
        {{1219, 1771, 15202}, true, false, true, false},
        {{1219, 1771, 15203}, true, false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rights.back());
        // His own task, made while he could add one.
        SaveOwnRights(op, {1219, 1771, 15201});
        ASSERT_TRUE(LogIn("dyrektor", "haslo").ok());
        Reply made =
            Send(Save("HARMONOGRAM_DODAJ", Attrs(report_, "0", account, "1", "", FromNow(3600)), Both()));
        ASSERT_TRUE(made.ok()) << made.raw;
        const std::string id = std::to_string(made.id());
        const std::string read = "<HARMONOGRAM TYP_AKCJI=\"DANE\" ID_HARMONOGRAM=\"" + id + "\"/>";
        // Has to be read before the rights change, because the first row may not read the task.
        // With the current counter in hand, a refused edit means a lacking right and not a stale
        // number.
        const std::string counter = Send(read).field("ZMIANA_NR");
        EXPECT_EQ(Send(read).field("WZORZEC"), "Zestawienie");
        SaveOwnRights(op, c.rights);
        ASSERT_TRUE(LogIn("dyrektor", "haslo").ok());
        EXPECT_EQ(Send("<HARMONOGRAM TYP_AKCJI=\"LISTA_ROZW\" STATUS=\"1\" />").ok(), c.lists);
        // What the task dialog reads besides the task: its account and its
        // recipients, and the operators to choose from.
        for (const std::string& dialogRead :
             {read, "<MAIL_KONTO TYP_AKCJI=\"DANE\" ID_MAIL_KONTO=\"" + account + "\"/>",
              "<OPERATOR_DANE ID_OPERATOR=\"" + pedagog_ + "\"/>",
              std::string("<OPERATOR_LISTA STATUS=\"1\" />")})
            EXPECT_EQ(Send(dialogRead).ok(), c.lists) << dialogRead;
        EXPECT_EQ(
            Send(Save("HARMONOGRAM_DODAJ", Attrs(report_, "0", account, "1", "", FromNow(3600)), Both()))
                .ok(),
            c.adds);
        // The save just above creates a separate task when it is accepted, so this one's counter
        // is still good.
        EXPECT_EQ(Send(Save("HARMONOGRAM_EDYTUJ ID_HARMONOGRAM=\"" + id + "\" ZMIANA_NR=\"" + counter + "\"",
                            Attrs(report_, "0", account, "1", "", FromNow(3600)), Both()))
                      .ok(),
                  c.edits);
        // Comes last in the round because a successful deletion takes away the task the other
        // steps use.
        EXPECT_EQ(Send("<HARMONOGRAM TYP_AKCJI=\"ZAPIS\"><HARMONOGRAM_USUN ID_HARMONOGRAM=\"" + id +
                       "\"/></HARMONOGRAM>")
                      .ok(),
                  c.deletes);
    }
}

// Both operators hold the same rights, so what is refused to pedagog and allowed to dyrektor
// depends on who owns the task. The second half follows ID_OPERATOR_ZMIANA, the operator recorded
// as having last changed what is sent.
TEST_F(ScheduledTasksTest, OnlyItsOwnerOrAnAdministratorChangesATaskAndTheOwnerSeesWhoDid)
{
    const std::string account = AddAccount("25");
    const std::vector<long> all = {1219, 1771, 15201, 15202, 15203};
    SwitchRightsControlOn();
    SaveOwnRights(std::stoll(dyrektor_), all);
    SaveOwnRights(std::stoll(pedagog_), all);
    ASSERT_TRUE(LogIn("dyrektor", "haslo").ok());
    Reply made = Send(Save("HARMONOGRAM_DODAJ", Attrs(report_, "0", account, "1", "", FromNow(3600)),
                           "<OPERATOR ID=\"" + dyrektor_ + "\"/>"));
    ASSERT_TRUE(made.ok()) << made.raw;
    const std::string id = std::to_string(made.id());
    const std::string read = "<HARMONOGRAM TYP_AKCJI=\"DANE\" ID_HARMONOGRAM=\"" + id + "\"/>";
    EXPECT_EQ(Send(read).field("ZMIENIL"), "Jan Nowak");
    EXPECT_EQ(Send(read).field("ID_OPERATOR_ZMIANA"), dyrektor_);
    // The counter is read anew by whoever is logged in, so a refusal comes from ownership and not
    // from a stale number. The time is computed anew too and may differ from the stored one.
    const auto edit = [&](const std::string& recipient, const std::string& name)
    {
        return Send(Save("HARMONOGRAM_EDYTUJ ID_HARMONOGRAM=\"" + id + "\" ZMIANA_NR=\"" +
                             Send(read).field("ZMIANA_NR") + "\"",
                         Attrs(report_, "0", account, "1", "", FromNow(3600), name),
                         "<OPERATOR ID=\"" + recipient + "\"/>"));
    };

    // Another operator with every right of the page: refused, the task as it was.
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    // An account assigned to dyrektor, unlike the one from AddAccount(), which is assigned to
    // nobody. It is used once, to show that pedagog cannot make a task that mails through it.
    Reply his = Send("<MAIL_KONTO TYP_AKCJI=\"DODAJ\" ADRES_E_MAIL=\"dyrektor@szkola.example\" "
                     "NAZWA_KONTA=\"Dyrektor\" ADRES_SERWERA=\"127.0.0.1\" PORT=\"25\" SZYFROWANIE=\"0\" "
                     "UZYTKOWNIK=\"dyrektor\" HASLO=\"d\" PRZYPISANIE_ID_OPERATOR=\"" +
                     dyrektor_ + "\"><PODPIS></PODPIS></MAIL_KONTO>");
    ASSERT_TRUE(his.ok()) << his.raw;
    ASSERT_TRUE(LogIn("pedagog", "haslo").ok());
    EXPECT_EQ(Send(Save("HARMONOGRAM_DODAJ",
                        Attrs(report_, "0", std::to_string(his.id()), "1", "", FromNow(3600)), Both()))
                  .desc(),
              "Nie można wysyłać wiadomości z konta mail innego operatora");
    EXPECT_EQ(edit(pedagog_, "Dla pedagoga").desc(),
              "Zadanie może zmienić tylko jego właściciel lub Administrator");
    EXPECT_EQ(Send("<HARMONOGRAM TYP_AKCJI=\"ZAPIS\"><HARMONOGRAM_USUN ID_HARMONOGRAM=\"" + id +
                   "\"/></HARMONOGRAM>")
                  .desc(),
              "Zadanie może usunąć tylko jego właściciel lub Administrator");
    // The query has no condition and relies on a single task in the table; the refused save
    // through the other's account has to have left none.
    EXPECT_EQ(Scalar("SELECT NAZWA FROM HARMONOGRAM"), "Raport tygodniowy");
    EXPECT_EQ(Scalar("SELECT ID_ELEMENT2 FROM POLACZENIE WHERE TYP = 7"), dyrektor_);

    // The administrator may; the owner then reads who changed what it sends.
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    ASSERT_TRUE(edit(pedagog_, "Dla pedagoga").ok());
    ASSERT_TRUE(LogIn("dyrektor", "haslo").ok());
    Reply changed = Send(read);
    // The administrator's edit does not take the task over: the owner stays, and the change is
    // recorded in a field of its own.
    EXPECT_EQ(changed.field("ID_OPERATOR"), dyrektor_);
    EXPECT_EQ(changed.field("ID_OPERATOR_ZMIANA"), "1");
    EXPECT_EQ(changed.field("ZMIENIL"), "Administrator Administrator");
    EXPECT_FALSE(changed.field("CZAS_ZMIANY").empty());
    // His own change of its time alone leaves it the administrator's change.
    Reply timeOnly = Send(Save("HARMONOGRAM_EDYTUJ ID_HARMONOGRAM=\"" + id + "\" ZMIANA_NR=\"" +
                                   changed.field("ZMIANA_NR") + "\"",
                               Attrs(report_, "0", account, "1", "", FromNow(7200), "Dla pedagoga"),
                               "<OPERATOR ID=\"" + pedagog_ + "\"/>"));
    ASSERT_TRUE(timeOnly.ok()) << timeOnly.raw;
    // The edit moved the time from one hour ahead to two and repeated the administrator's name and
    // recipient, so the recorded changer stays 1.
    EXPECT_EQ(Send(read).field("ID_OPERATOR_ZMIANA"), "1");
    // Now the recipient differs from the stored one, and that is enough to make the owner the
    // recorded changer.
    ASSERT_TRUE(edit(dyrektor_, "Dla pedagoga").ok());
    EXPECT_EQ(Send(read).field("ID_OPERATOR_ZMIANA"), dyrektor_);
}

// The report is built with the rights of whoever last changed what the task
// sends or to whom: not of its owner alone.
TEST_F(ScheduledTasksTest, ATaskRunsWithTheRightsOfItsLastChanger)
{
    // Two tasks of one owner differ in who changed them last. The owner then loses right 1219, and
    // one run must refuse the task that still stands on his rights and send the other on the
    // administrator's.
    SmtpStandIn server("szkola", "sekret");
    ASSERT_TRUE(server.running());
    const std::string account = AddAccount(server.port());
    SwitchRightsControlOn();
    SaveOwnRights(std::stoll(pedagog_), {1219, 1771, 15201, 15202});
    ASSERT_TRUE(LogIn("pedagog", "haslo").ok());
    // The rights at this moment still include 1219, without which the save itself would be
    // refused. EXPECT is used because the lambda returns the id.
    const auto add = [&](const std::string& name)
    {
        Reply r = Send(Save("HARMONOGRAM_DODAJ", Attrs(report_, "0", account, "1", "", FromNow(3), name),
                            "<OPERATOR ID=\"" + pedagog_ + "\"/>"));
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    };
    const std::string own = add("Własne"), changed = add("Zmienione");
    // The owner loses the report's right; the administrator changes the
    // recipients of one of the two tasks.
    SaveOwnRights(std::stoll(pedagog_), {1771, 15201, 15202});
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    const std::string counter =
        Send("<HARMONOGRAM TYP_AKCJI=\"DANE\" ID_HARMONOGRAM=\"" + changed + "\"/>").field("ZMIANA_NR");
    // The time is set three seconds ahead again, as the first one may be past by now and a passed
    // time is refused. The wait that follows is counted from here, so both tasks are due after it.
    Reply edit =
        Send(Save("HARMONOGRAM_EDYTUJ ID_HARMONOGRAM=\"" + changed + "\" ZMIANA_NR=\"" + counter + "\"",
                  Attrs(report_, "0", account, "1", "", FromNow(3), "Zmienione"), Both()));
    ASSERT_TRUE(edit.ok()) << edit.raw;
    std::this_thread::sleep_for(std::chrono::seconds(4));
    Reply run = Send("<HARMONOGRAM TYP_AKCJI=\"WYKONAJ\"/>");
    ASSERT_TRUE(run.ok()) << run.raw;
    EXPECT_EQ(Scalar("SELECT WYNIK FROM HARMONOGRAM WHERE ID_HARMONOGRAM = " + own),
              "Błąd: właściciel zadania nie ma prawa do raportu");
    EXPECT_EQ(Scalar("SELECT WYNIK FROM HARMONOGRAM WHERE ID_HARMONOGRAM = " + changed), "Wysłano: 2 z 2");
    // Both messages belong to the changed task with its two recipients, so the refused one sent
    // nothing.
    EXPECT_EQ(server.messages().size(), 2u);
}

// The account is checked again when the task runs: one given since to
// another operator no longer carries the task's mail; its new owner's does.
TEST_F(ScheduledTasksTest, AnAccountGivenToAnotherOperatorNoLongerCarriesATasksMail)
{
    SmtpStandIn server("szkola", "sekret");
    ASSERT_TRUE(server.running());
    const std::string account = AddAccount(server.port());
    SwitchRightsControlOn();
    // The order of the loop below fixes the indexes: 0 is pedagog's task, 1 is dyrektor's. Both
    // were saved while the account was assigned to nobody, so the saves pass for both.
    std::vector<std::string> tasks;
    for (const auto& [op, user] : {std::pair{pedagog_, "pedagog"}, std::pair{dyrektor_, "dyrektor"}})
    {
        ASSERT_NO_FATAL_FAILURE(
            LogInWithOwnRights(std::stoll(op), user, "haslo", {1219, 1771, 15201, 15202}));
        Reply made = Send(Save("HARMONOGRAM_DODAJ", Attrs(report_, "0", account, "1", "", FromNow(3), user),
                               "<OPERATOR ID=\"" + op + "\"/>"));
        ASSERT_TRUE(made.ok()) << made.raw;
        tasks.push_back(std::to_string(made.id()));
    }
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    // Nothing runs a task until WYKONAJ is sent, so the account changes hands before either task
    // is carried out.
    Reply given = Send("<MAIL_KONTO TYP_AKCJI=\"PRZYPISANIE_NOWE\" TYP=\"2\" ID_MAIL_KONTO=\"" + account +
                       "\" ID_OPERATOR=\"" + dyrektor_ + "\"/>");
    ASSERT_TRUE(given.ok()) << given.raw;
    std::this_thread::sleep_for(std::chrono::seconds(4));
    Reply run = Send("<HARMONOGRAM TYP_AKCJI=\"WYKONAJ\"/>");
    ASSERT_TRUE(run.ok()) << run.raw;
    // The administrator sends the run, yet one task is refused and the other mailed: the account
    // is checked against the task's operator, not the sender.
    EXPECT_EQ(Scalar("SELECT WYNIK FROM HARMONOGRAM WHERE ID_HARMONOGRAM = " + tasks[0]),
              "Błąd: nie można wysyłać z konta mail innego operatora");
    EXPECT_EQ(Scalar("SELECT WYNIK FROM HARMONOGRAM WHERE ID_HARMONOGRAM = " + tasks[1]), "Wysłano: 1 z 1");
    ASSERT_EQ(server.messages().size(), 1u);
}

// Any operator's workstation runs every due task; its answer names only
// the tasks the sender may read: his own, or all with the page's right.
TEST_F(ScheduledTasksTest, ARunAnswersOnlyTheTasksItsSenderMayRead)
{
    SmtpStandIn server("szkola", "sekret");
    ASSERT_TRUE(server.running());
    const std::string account = AddAccount(server.port());
    SwitchRightsControlOn();
    const std::vector<long> all = {1219, 1771, 15201};
    // names is what the answer may list, in the order the tasks are saved. Without 1771 dyrektor
    // gets his own task alone and wozny, who has none, gets nothing; pedagog with 1771 and the
    // administrator get both.
    struct Case
    {
        const char* sender;
        std::vector<long> rights;
        std::vector<std::string> names;
    } const cases[] = {
        {"dyrektor", {1219, 15201}, {"Dyrektora"}},
        {"wozny", {1219}, {}},
        {"pedagog", all, {"Pedagoga", "Dyrektora"}},
        {"admin", {}, {"Pedagoga", "Dyrektora"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sender);
        // Makes two new tasks in each round, since those of the rounds before were for one time
        // and have already run.
        for (const auto& [op, user, name] :
             {std::tuple{pedagog_, "pedagog", "Pedagoga"}, std::tuple{dyrektor_, "dyrektor", "Dyrektora"}})
        {
            ASSERT_NO_FATAL_FAILURE(LogInWithOwnRights(std::stoll(op), user, "haslo", all));
            Reply made =
                Send(Save("HARMONOGRAM_DODAJ", Attrs(report_, "0", account, "1", "", FromNow(2), name),
                          "<OPERATOR ID=\"" + op + "\"/>"));
            ASSERT_TRUE(made.ok()) << made.raw;
        }
        if (c.sender == std::string("admin"))
            ASSERT_TRUE(LogIn("admin", "tajne").ok());
        else
        {
            const std::string id =
                Scalar("SELECT ID_OPERATOR FROM OPERATOR WHERE USER_NAME = '" + std::string(c.sender) + "'");
            // Replaces the full rights that pedagog and dyrektor needed to make their tasks with
            // those of the row, and logs the sender in.
            ASSERT_NO_FATAL_FAILURE(LogInWithOwnRights(std::stoll(id), c.sender, "haslo", c.rights));
        }
        std::this_thread::sleep_for(std::chrono::seconds(3));
        Reply run = Send("<HARMONOGRAM TYP_AKCJI=\"WYKONAJ\"/>");
        ASSERT_TRUE(run.ok()) << run.raw;
        EXPECT_EQ(Column(run, "NAZWA"), c.names) << run.raw;
        for (const std::string& result : Column(run, "WYNIK"))
            EXPECT_EQ(result, "Wysłano: 1 z 1");
        // A task for one time ends in state -1 and stays in the table, so the count grows by two a
        // round: 2 after the first, 8 after the fourth. In the round of wozny this shows that an
        // empty answer does not mean an idle run.
        EXPECT_EQ(Scalar("SELECT count(*) FROM HARMONOGRAM WHERE STAN = -1"),
                  std::to_string(2 * (&c - cases + 1)))
            << "every due task ran";
    }
}

// A daily group report comes due once. The other workstation gets it, this one must find nothing,
// and the test then reads the mail part by part and the time of the next run.
TEST_F(ScheduledTasksTest, ADueTaskIsMailedOnceOfTwoWorkstationsAndWaitsForItsNextDay)
{
    SmtpStandIn server("szkola", "sekret");
    ASSERT_TRUE(server.running());
    const std::string account = AddAccount(server.port());
    Reply made = Send(Save("HARMONOGRAM_DODAJ",
                           Attrs(groupReport_, group_, account, "3", "1", FromNow(3), "Lista 3C"), Both()));
    ASSERT_TRUE(made.ok()) << made.raw;
    const std::string id = std::to_string(made.id());
    // Sent before the three seconds are over; an early run must neither claim nor move the task.
    EXPECT_EQ(Send("<HARMONOGRAM TYP_AKCJI=\"WYKONAJ\"/>").rows(), 0) << "not due yet";
    // Kept for the last check, because the run overwrites the time. The database's form, year
    // first, is also the one NextRun() takes.
    const std::string due = Scalar("SELECT CZAS_WYKONANIA FROM HARMONOGRAM");
    std::this_thread::sleep_for(std::chrono::seconds(4));

    // The condition asks for exactly one row, so the other workstation has to have claimed the
    // task itself and not just had its command accepted.
    ASSERT_NO_FATAL_FAILURE(SaveOnAnotherWorkstation(
        [&]
        {
            Reply r = Send("<HARMONOGRAM TYP_AKCJI=\"WYKONAJ\"/>");
            return r.ok() && r.rows() == 1;
        }));
    Reply here = Send("<HARMONOGRAM TYP_AKCJI=\"WYKONAJ\"/>");
    ASSERT_TRUE(here.ok()) << here.raw;
    EXPECT_EQ(here.rows(), 0) << "claimed by the other workstation";

    const auto messages = server.messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].recipients, "dyrektor@szkola.example");
    EXPECT_EQ(messages[1].recipients, "pedagog@szkola.example");
    // The report as a file named after the task, the task's text as the body.
    std::string type;
    // Parts() also fills type with the type of the whole message. The parts are read by position:
    // 0 is the plain text, 2 the attached report, and 1 is checked below for not holding the
    // report.
    const auto parts = SmtpStandIn::Parts(messages[0].text, type);
    EXPECT_EQ(type, "multipart/mixed");
    ASSERT_EQ(parts.size(), 3u) << messages[0].text;
    EXPECT_EQ(parts[0].bytes, "W załączeniu raport.");
    EXPECT_EQ(parts[2].type, "text/html");
    EXPECT_EQ(parts[2].disposition, "attachment");
    EXPECT_EQ(parts[2].filename, "Lista 3C.html");
    // The class name in place of {{NAZWA}} shows that the report was filled in for the task's
    // group.
    EXPECT_NE(parts[2].bytes.find("<p>Klasa 3C</p>"), std::string::npos) << parts[2].bytes;
    EXPECT_EQ(parts[1].bytes.find("Klasa 3C"), std::string::npos) << "not in the body";
    EXPECT_EQ(messages[0].text.find("pedagog@"), std::string::npos) << "no other recipient named";
    EXPECT_EQ(Scalar("SELECT WYNIK FROM HARMONOGRAM"), "Wysłano: 2 z 2");
    // A repeated task goes back to state 0 and waits, unlike a task for one time, which ends at
    // -1.
    EXPECT_EQ(Scalar("SELECT STAN FROM HARMONOGRAM"), "0");
    // Passing due as the present moment gives the first day after it. The real run came seconds
    // later, well within that day, so the engine must arrive at the same time.
    EXPECT_EQ(Scalar("SELECT CZAS_WYKONANIA FROM HARMONOGRAM"), *NextRun(due, Repeat::Day, 1, due));
}

// A child process plays the workstation that dies, so it can be killed in the middle of a run
// without taking the test with it. The parent then acts as the next start of the program.
TEST_F(ScheduledTasksTest, ARunKilledWhileMailingIsFinishedByTheNextRunWithoutARepeat)
{
    SmtpStandIn server({"szkola", "sekret", 0, 1});
    ASSERT_TRUE(server.running());
    const std::string account = AddAccount(server.port());
    ASSERT_TRUE(
        Send(Save("HARMONOGRAM_DODAJ", Attrs(report_, "0", account, "3", "1", FromNow(3)), Both())).ok());
    std::this_thread::sleep_for(std::chrono::seconds(4));
    // A workstation's run is killed while the server holds its second message.
    Send("<BAZA_ZAMKNIJ/>");
    // The database is closed before the fork, so parent and child do not share an open connection;
    // the child opens its own.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0)
    {
        // The child leaves through _exit, which runs no destructors or exit handlers copied from
        // the parent. Its status matters little here, as it is meant to be killed first.
        const bool in = Send("<BAZA_OTWORZ " + Where() + "/>").ok() && LogIn("admin", "tajne").ok();
        Send("<HARMONOGRAM TYP_AKCJI=\"WYKONAJ\"/>");
        ::_exit(in ? 0 : 1);
    }
    for (int i = 0; i < 400 && server.hung().empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_FALSE(server.hung().empty());
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // On a server the killed process's session can outlive it for a moment. The loop waits, again
    // up to 20 seconds, until no other session is on this database, so the next run does not meet
    // its locks. A database file needs no such wait.
    for (int i = 0; OnServer() && i < 400; ++i)
    {
        if (Scalar("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND pid <> "
                   "pg_backend_pid()") == "0")
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + "/>").ok());
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    // One message is through and the task still says it is sending: this is the state the next run
    // has to pick up.
    EXPECT_EQ(server.messages().size(), 1u);
    EXPECT_EQ(Scalar("SELECT WYNIK FROM HARMONOGRAM"), "Wysyłanie");

    // The next run (here, at the next start) claims no task: it was run,
    // its day is tomorrow; it sends what the killed one left.
    Reply next = Send("<HARMONOGRAM TYP_AKCJI=\"WYKONAJ\"/>");
    ASSERT_TRUE(next.ok()) << next.raw;
    // No row in the answer, and yet the second message goes out below: finishing left mail is
    // separate from claiming due tasks.
    EXPECT_EQ(next.rows(), 0);
    const auto messages = server.messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].recipients, "dyrektor@szkola.example");
    EXPECT_EQ(messages[1].recipients, "pedagog@szkola.example");
    EXPECT_EQ(Scalar("SELECT WYNIK FROM HARMONOGRAM"), "Wysłano: 2 z 2");
    EXPECT_EQ(Scalar("SELECT count(*) FROM WIADOMOSC_WYSLANA"), "2");
    // A third run finds nothing left, so the count stays at two and no operator gets the report
    // again.
    Send("<HARMONOGRAM TYP_AKCJI=\"WYKONAJ\"/>");
    EXPECT_EQ(server.messages().size(), 2u);
}

// A mail server refusing connections costs a run one try: the task says
// its mail waits, and a later run sends it to each operator once.
TEST_F(ScheduledTasksTest, AMailServerOutOfReachLeavesTheTasksMailForALaterRun)
{
    SilentPort closed(SilentPort::Kind::Refusing);
    ASSERT_FALSE(closed.Port().empty());
    const std::string account = AddAccount(closed.Port());
    ASSERT_TRUE(
        Send(Save("HARMONOGRAM_DODAJ", Attrs(report_, "0", account, "3", "1", FromNow(2)), Both())).ok());
    std::this_thread::sleep_for(std::chrono::seconds(3));
    // The run as a whole is ok although no mail went out; the failure is told in the task's result
    // and not in the reply.
    Reply run = Send("<HARMONOGRAM TYP_AKCJI=\"WYKONAJ\"/>");
    closed.Close();
    ASSERT_TRUE(run.ok()) << run.raw;
    EXPECT_EQ(
        Scalar("SELECT WYNIK FROM HARMONOGRAM"),
        "Wysłano: 0 z 2; Serwer poczty 127.0.0.1 nie odpowiada: nie wysłano, czeka na wznowienie wysyłania");
    // Mail that only waits is not yet recorded as sent; otherwise the later run could pass it
    // over.
    EXPECT_EQ(Scalar("SELECT count(*) FROM WIADOMOSC_WYSLANA"), "0");

    // The account's dialog points it at a server that answers.
    SmtpStandIn server("szkola", "sekret");
    ASSERT_TRUE(server.running());
    // The waiting mail must follow the account's new address, so the server is not fixed at the
    // time the mail was prepared.
    ASSERT_NO_FATAL_FAILURE(PointAccountAt(account, server.port()));
    Reply next = Send("<HARMONOGRAM TYP_AKCJI=\"WYKONAJ\"/>");
    ASSERT_TRUE(next.ok()) << next.raw;
    // The task's next day is tomorrow, so the two messages checked below come from the waiting
    // mail and not from a second run of the report.
    EXPECT_EQ(next.rows(), 0) << "no task due again";
    const auto messages = server.messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].recipients, "dyrektor@szkola.example");
    EXPECT_EQ(messages[1].recipients, "pedagog@szkola.example");
    EXPECT_EQ(Scalar("SELECT WYNIK FROM HARMONOGRAM"), "Wysłano: 2 z 2");
    Send("<HARMONOGRAM TYP_AKCJI=\"WYKONAJ\"/>");
    EXPECT_EQ(server.messages().size(), 2u);
}

// A plain connection holds the task's row locked while a child process runs the task. Once the row
// is committed, the child's run conflicts, is started again by the engine and still must mail each
// operator once.
TEST_F(ScheduledTasksTest, ARunThatLostAConflictOnTheServerMailsOnce)
{
    if (!OnServer())
        GTEST_SKIP() << "one writer at a time on a database file";
    SmtpStandIn server("szkola", "sekret");
    ASSERT_TRUE(server.running());
    const std::string account = AddAccount(server.port());
    Reply made = Send(Save("HARMONOGRAM_DODAJ", Attrs(report_, "0", account, "3", "1", FromNow(3)), Both()));
    ASSERT_TRUE(made.ok()) << made.raw;
    std::this_thread::sleep_for(std::chrono::seconds(4));
    // Another workstation's save of the task, still running, holds its row.
    const std::string conninfo = std::string("host='") + TestEnv("SZK_PG_HOST") + "' port='" +
                                 TestEnv("SZK_PG_PORT") + "' user='" + TestEnv("SZK_PG_USER") + "' dbname='" +
                                 database_ + "'";
    PGconn* other = PQconnectdb(conninfo.c_str());
    ASSERT_EQ(PQstatus(other), CONNECTION_OK);
    // Takes both kinds of success, with and without rows, and clears the result before returning,
    // so the caller gets a plain yes or no.
    auto exec = [other](const std::string& sql)
    {
        PGresult* r = PQexec(other, sql.c_str());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        PQclear(r);
        return ok;
    };
    ASSERT_TRUE(exec("BEGIN"));
    // The transaction stays open after this, so its lock on the row makes the child's run wait.
    ASSERT_TRUE(exec("UPDATE HARMONOGRAM SET OPIS = 'drugie stanowisko' WHERE ID_HARMONOGRAM = " +
                     std::to_string(made.id())));
    const std::string log = (dir_ / "engine.log").string();
    Send("<BAZA_ZAMKNIJ/>");
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The log variable is set in the child alone. Exit code 0 means that it opened the database,
    // logged in, and got exactly one row from its run, which the parent checks after waitpid.
    if (pid == 0)
    {
        ::setenv("SZK_ENGINE_LOG", log.c_str(), 1);
        const bool in = Send("<BAZA_OTWORZ " + Where() + "/>").ok() && LogIn("admin", "tajne").ok();
        Reply r = Send("<HARMONOGRAM TYP_AKCJI=\"WYKONAJ\"/>");
        ::_exit(in && r.ok() && r.rows() == 1 ? 0 : 1);
    }
    // Polls up to 200 times 25 ms, five seconds, until one session is waiting for a lock.
    // Committing before that would let the run start after the change and no conflict would arise.
    bool waiting = false;
    for (int i = 0; i < 200 && !waiting; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        waiting = Scalar("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND "
                         "wait_event_type = 'Lock'") == "1";
    }
    EXPECT_TRUE(waiting);
    EXPECT_TRUE(exec("COMMIT"));
    PQfinish(other);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // WIFEXITED is asked first, since the exit code has a meaning only if the child ended by
    // itself.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + "/>").ok());
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    std::ifstream logFile(log);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    const std::string logged((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
    // 40001 is the SQL state of a serialization failure. Without it in the log the single mailing
    // would prove nothing, as there would have been no second attempt.
    EXPECT_NE(logged.find("40001"), std::string::npos) << "ran again after the conflict";
    EXPECT_EQ(server.messages().size(), 2u);
    EXPECT_EQ(Scalar("SELECT WYNIK FROM HARMONOGRAM"), "Wysłano: 2 z 2");
    // The other save survives: the repeated run worked on the committed row and did not put the
    // old description back.
    EXPECT_EQ(Scalar("SELECT OPIS FROM HARMONOGRAM"), "drugie stanowisko");
}

// Needs no database, as both functions work on stamps in text form. The rows cover a task without
// repetition, crossing midnight, month and year, missed runs and months of unequal length.
TEST(ScheduleRules, NextRunAndStamps)
{
    struct Case
    {
        const char *due, *now;
        Repeat period;
        std::int64_t value;
        // The result lies strictly after now, still counted from due. With due on the 10th at
        // 08:00 and now on the 15th at 09:00, that day's 08:00 is over, so it is the 16th. For 31
        // January 2024 with now on 29 February at 07:00, the February time of 06:00 has passed,
        // and March gives the 31st again, not the 29th.
        const char* next; // "" for none
    } const cases[] = {
        {"2026-01-10 08:00:00", "2026-01-10 08:00:30", Repeat::None, 0, ""},
        {"2026-01-10 08:00:00", "2026-01-10 08:00:30", Repeat::Hour, 2, "2026-01-10 10:00:00"},
        {"2026-01-10 23:30:00", "2026-01-10 23:30:00", Repeat::Hour, 1, "2026-01-11 00:30:00"},
        // Missed runs are not caught up: the first one after now.
        {"2026-01-10 08:00:00", "2026-01-15 09:00:00", Repeat::Day, 1, "2026-01-16 08:00:00"},
        {"2026-01-10 08:00:00", "2026-01-10 08:00:00", Repeat::Day, 7, "2026-01-17 08:00:00"},
        {"2026-01-31 06:00:00", "2026-01-31 06:00:00", Repeat::Month, 1, "2026-02-28 06:00:00"},
        {"2024-01-31 06:00:00", "2024-02-29 07:00:00", Repeat::Month, 1, "2024-03-31 06:00:00"},
        {"2026-11-15 06:00:00", "2026-11-15 06:00:00", Repeat::Month, 3, "2027-02-15 06:00:00"},
        {"2026-12-31 22:00:00", "2026-12-31 22:00:00", Repeat::Hour, 3, "2027-01-01 01:00:00"},
    };
    for (const Case& c : cases)
    {
        const std::optional<std::string> next = NextRun(c.due, c.period, c.value, c.now);
        EXPECT_EQ(next.value_or(""), c.next) << c.due << " " << int(c.period);
    }
    // Missing seconds are filled in as zero. The refused stamps that follow are 29 February in
    // 2030, which is no leap year, hour 24, a date without a time, a trailing letter and an empty
    // text.
    EXPECT_EQ(CheckedStamp("2030-02-28 10:05").value_or(""), "2030-02-28 10:05:00");
    for (const char* bad :
         {"2030-02-29 10:00:00", "2030-01-01 24:00:00", "2030-01-01", "2030-01-01 10:00:00x", ""})
        EXPECT_FALSE(CheckedStamp(bad)) << bad;
}

// A task's mail left waiting for a server out of reach is checked again
// when a later run sends it, for the operator the task ran as: an account
// given meanwhile to another operator refuses it and sends nothing; given
// to the task's operator it still carries it.
TEST_F(ScheduledTasksTest, WaitingTaskMailGoesOnlyThroughAnAccountItsOperatorStillMayUse)
{
    // In both rounds the mail is first stranded by a closed port, then the account is assigned and
    // pointed at a working server before the next run. The rounds differ in whom the account goes
    // to.
    SwitchRightsControlOn();
    const struct
    {
        const char* name;
        // The operator who gets the account, not the owner of the task, who is pedagog in both
        // rounds.
        std::string owner;
        const char* result;
        std::size_t sent;
    } cases[] = {
        {"given to another operator", dyrektor_,
         "Wysłano: 0 z 1; Nie można wysyłać wiadomości z konta mail innego operatora", 0},
        {"given to the task's operator", pedagog_, "Wysłano: 1 z 1", 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(LogIn("admin", "tajne").ok());
        SilentPort closed(SilentPort::Kind::Refusing);
        ASSERT_FALSE(closed.Port().empty());
        // A new account each round, so the assignment made in one does not carry over to the next.
        const std::string account = AddAccount(closed.Port());
        ASSERT_NO_FATAL_FAILURE(
            LogInWithOwnRights(std::stoll(pedagog_), "pedagog", "haslo", {1219, 1771, 15201, 15202}));
        Reply made = Send(Save("HARMONOGRAM_DODAJ", Attrs(report_, "0", account, "1", "", FromNow(2), c.name),
                               "<OPERATOR ID=\"" + pedagog_ + "\"/>"));
        ASSERT_TRUE(made.ok()) << made.raw;
        const std::string task = std::to_string(made.id());
        std::this_thread::sleep_for(std::chrono::seconds(3));
        // The account is still assigned to nobody here, so the run gets as far as trying the
        // server, and the mail is left waiting because of the connection alone.
        Reply run = Send("<HARMONOGRAM TYP_AKCJI=\"WYKONAJ\"/>");
        closed.Close();
        ASSERT_TRUE(run.ok()) << run.raw;
        EXPECT_EQ(Scalar("SELECT WYNIK FROM HARMONOGRAM WHERE ID_HARMONOGRAM = " + task),
                  "Wysłano: 0 z 1; Serwer poczty 127.0.0.1 nie odpowiada: nie wysłano, czeka na wznowienie "
                  "wysyłania");

        ASSERT_TRUE(LogIn("admin", "tajne").ok());
        Reply given = Send("<MAIL_KONTO TYP_AKCJI=\"PRZYPISANIE_NOWE\" TYP=\"2\" ID_MAIL_KONTO=\"" + account +
                           "\" ID_OPERATOR=\"" + c.owner + "\"/>");
        ASSERT_TRUE(given.ok()) << given.raw;
        SmtpStandIn server("szkola", "sekret");
        ASSERT_TRUE(server.running());
        // With a server that answers, a mail that is still not sent can only be held back by the
        // account's new assignment.
        ASSERT_NO_FATAL_FAILURE(PointAccountAt(account, server.port()));
        Reply next = Send("<HARMONOGRAM TYP_AKCJI=\"WYKONAJ\"/>");
        ASSERT_TRUE(next.ok()) << next.raw;
        // The administrator sends this run in both rounds, yet the first sends nothing: the check
        // looks at the task's operator. It also shows that a task for one time, no longer due,
        // still has its waiting mail looked after.
        EXPECT_EQ(server.messages().size(), c.sent);
        EXPECT_EQ(Scalar("SELECT WYNIK FROM HARMONOGRAM WHERE ID_HARMONOGRAM = " + task), c.result);
    }
}

} // namespace
} // namespace szk::engine::test
