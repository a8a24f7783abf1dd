// Who may send the commands of administration, the session, server tools,
// templates and printouts under rights control: an operator without the
// window's right is refused, one holding it and the administrator are not.
#include "HandlerFixture.h"

#include <ctime>
#include <functional>
#include <map>

namespace szk::engine::test
{
namespace
{

// The tests compare a reply's whole description with this text. A command that gets past the check
// of rights may still fail for another reason, so most tests only ask that the answer isn't this
// one.
constexpr const char* kMsgNoRight = "Brak uprawnień do wykonania tej operacji";

const std::string kRightsControlOn =
    "<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE BezpKontrolaPraw=\"1\"/></OPCJE>";

// A request for a new profile of level 5 that holds one right and no other. The level has to be
// above that of the profile called Niski for the cases that read a lower profile.
std::string ProfileWith(const std::string& name, long right)
{
    return "<PRAWA TYP_AKCJI=\"ZAPIS\"><PRAWA_LISTA_NOWA TYP=\"2\" OPIS=\"" + name +
           "\" POZIOM_ADM=\"5\"/><PRAWO ID=\"" + std::to_string(right) + "\" WARTOSC=\"513\"/></PRAWA>";
}

struct Case
{
    const char* what;
    // May be a bare command without the data it would need, since only the check of rights is
    // under test.
    std::string command;
    // The one right put into the profile of the operator who sends the command in his turn.
    long right;
};

} // namespace

// Three kinds of operator send the commands: the administrator, the operator called pusty, whose
// only right is 1001, and holders made when first needed, named op and the number of their single
// right. The session is shared by all helpers, so a test has to know who was logged in last.
class AccessRulesAdminTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        ASSERT_TRUE(Send("<PRAWA TYP_AKCJI=\"ZAPIS\"><PRAWA_LISTA_NOWA TYP=\"2\" OPIS=\"Niski\" "
                         "POZIOM_ADM=\"1\"/></PRAWA>")
                        .ok());
        lower_ = Scalar("SELECT max(ID_PRAWA) FROM PRAWA WHERE OPIS = 'Niski'");
        // "Pusty" holds a right none of the commands below needs.
        pusty_ = AddOperator("pusty", "haslo", 0, "PROFIL_PRAW=\"" + Profile(1001) + "\"");
        // Comes last, so that the profile and the operator above are made before rights are
        // checked.
        ASSERT_TRUE(Send(kRightsControlOn).ok());
    }

    // A profile (level 5) holding the right; its id.
    std::string Profile(long right)
    {
        const std::string name = "Prawo " + std::to_string(right);
        Reply r = Send(ProfileWith(name, right));
        EXPECT_TRUE(r.ok()) << r.raw;
        // The profile is found again by its description, which is built from the right's number.
        // The highest id is taken in case several share that description.
        return Scalar("SELECT max(ID_PRAWA) FROM PRAWA WHERE OPIS = '" + name + "'");
    }

    // Logs in an operator whose profile holds the right.
    void LogInHolding(long right)
    {
        const std::string user = "op" + std::to_string(right);
        // A holder is made once in a test and then reused, so cases with the same right share one
        // operator and one profile. Making him needs the administrator, who is logged in for it;
        // either way the holder is the one logged in at the end.
        if (!holders_.count(right))
        {
            ASSERT_TRUE(LogIn("admin", "tajne").ok());
            holders_[right] = AddOperator(user, "haslo", 0, "PROFIL_PRAW=\"" + Profile(right) + "\"");
        }
        ASSERT_TRUE(LogIn(user, "haslo").ok());
    }

    // The operator's dialog saved by the administrator with another profile.
    static std::function<bool()> GiveProfile(const std::string& op, const std::string& user,
                                             const std::string& profile)
    {
        // Everything is captured by value because the closure is kept and called later, after the
        // arguments of this call are gone. The call does nothing yet; the save happens when the
        // closure runs.
        return [op, user, profile]
        {
            // Read at the moment of saving, so the edit carries the operator's current counter and
            // isn't refused as stale.
            Reply record = Send("<OPERATOR_DANE ID_OPERATOR=\"" + op + "\"/>");
            return Send("<OPERATOR_EDYTUJ ID_OPERATOR=\"" + op +
                        "\" IMIE=\"Jan\" NAZWISKO=\"Nowak\" "
                        "USER_NAME=\"" +
                        user + "\" TYP=\"0\" PROFIL_PRAW=\"" + profile + "\" ZMIANA_NR=\"" +
                        record.field("ZMIANA_NR") + "\"/>")
                .ok();
        };
    }

    // The administrator's saves on another workstation while this one stays
    // logged in: a process of its own, forked with no database open, runs
    // them when told to (SaveOnTheOtherWorkstation).
    void PrepareOtherWorkstation(const std::function<bool()>& saves)
    {
        // Both processes have to open the database for themselves, so it is closed before the
        // fork. Opening it again doesn't bring the session back, which is why each test logs in
        // after this call.
        Send("<BAZA_ZAMKNIJ/>");
        ASSERT_EQ(::pipe(go_), 0);
        pid_ = ::fork();
        ASSERT_GE(pid_, 0);
        if (pid_ == 0)
        {
            char c = 0;
            const bool told = ::read(go_[0], &c, 1) == 1;
            // The steps depend on each other and stop at the first that fails: told to go,
            // database open, administrator logged in, saves done. The outcome reaches the test
            // only as the exit code, 0 for success.
            const bool ok = told && Send("<BAZA_OTWORZ " + Where() + "/>").ok() &&
                            LogIn("admin", "tajne").ok() && saves();
            // The child leaves with _exit, so it doesn't run the exit handlers or flush the output
            // buffers it inherited from the test program, nor go on with the test's remaining
            // code.
            Send("<BAZA_ZAMKNIJ/>");
            ::_exit(ok ? 0 : 1);
        }
        ::close(go_[0]);
        ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + "/>").ok());
    }
    // True when the other workstation's saves were all answered.
    bool SaveOnTheOtherWorkstation()
    {
        const char c = 1;
        // Only the arrival of a byte counts, its value isn't looked at. This is the moment that
        // sets the order of events: whatever the test sent before it ran ahead of the other
        // workstation's saves.
        const bool told = ::write(go_[1], &c, 1) == 1;
        ::close(go_[1]);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        // The wait above returns once the child has ended, so its saves are finished before the
        // test's next command. A child ended by a signal counts as a failure, as does an exit code
        // other than 0.
        return told && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    // The pipe that holds the child back: it reads from the first end and the test writes to the
    // second. Each PrepareOtherWorkstation makes a new pair, so every call has to be followed by
    // one SaveOnTheOtherWorkstation before the next.
    int go_[2] = {-1, -1};
    pid_t pid_ = -1;
    long long pusty_ = 0;
    // Id of the profile called Niski, level 1, used where a command needs a profile below the
    // sender's own.
    std::string lower_;
    // Operator ids by the right they hold. An entry means that the operator and his profile exist;
    // a test starts with an empty map because the framework builds a new fixture object for each.
    std::map<long, long long> holders_;
};

TEST_F(AccessRulesAdminTest, EachCommandNeedsItsWindowsRight)
{
    const std::string other = std::to_string(AddOperator("inny", "haslo"));
    // Some commands stand here more than once with different rights: a reminder may be saved with
    // 33, 1082 or 1853, and the database settings listed with 1394 or 2402. Any one of these is
    // enough, which is why each gets its own row.
    const Case cases[] = {
        // Reads: operators, rights lists, database settings, log-ins, tools.
        {"the operator list", "<OPERATOR_LISTA STATUS=\"1\"/>", 1342},
        {"another operator's record", "<OPERATOR_DANE ID_OPERATOR=\"" + other + "\"/>", 1165},
        {"the profiles", "<PRAWA TYP_AKCJI=\"LISTA\" TYP=\"100\" STATUS=\"1\"/>", 1340},
        {"a lower profile's record", "<PRAWA TYP_AKCJI=\"DANE\" ID_PRAWA=\"" + lower_ + "\"/>", 1340},
        {"a lower profile's rights", "<PRAWA TYP_AKCJI=\"LISTA_PRAW\" ID_PRAWA=\"" + lower_ + "\"/>", 1340},
        {"the database settings", "<PARAMETR_LISTA GRUPA=\"BAZA_DANYCH\"/>", 1394},
        {"a database setting", "<PARAMETR_DANE GRUPA=\"BAZA_DANYCH\" NAZWA=\"FOLDER_KOPII\"/>", 1248},
        {"the log-in history", "<SESJA_HISTORIA DATA_OD=\"2020-01-01\" DATA_DO=\"2030-01-01\"/>", 1342},
        {"the task monitoring", "<MONITORING TYP_AKCJI=\"LISTA\"/>", 1895},
        {"an additional database", "<BAZA_DOD_SPRAWDZ/>", 1395},
        {"the template list", "<WZORZEC TYP_AKCJI=\"LISTA\" NAZWA=\"u.uczen\" STATUS=\"1\"/>", 1245},
        {"templates grouped by text",
         "<WZORZEC TYP_AKCJI=\"GRUPY_DLA_TEKSTU\" NAZWA=\"u.uczen\" STATUS=\"1\"/>", 1245},
        {"the fields of a template kind", "<WZORZEC TYP_AKCJI=\"POLA_RODZAJU\" NAZWA=\"u.uczen\"/>", 1245},
        {"a mail account", "<MAIL_KONTO TYP_AKCJI=\"DANE\" ID_MAIL_KONTO=\"1\"/>", 1733},
        {"the reminder list", "<INFO TYP_AKCJI=\"HLISTA\" TYP=\"1\"/>", 1225},
        {"a reminder", "<INFO TYP_AKCJI=\"DANE\" ID_INFO=\"1\"/>", 1854},
        {"envelopes of a pupil", "<KLIENT_KOPERTA TYP=\"1\" ID_KLIENT=\"1\"/>", 1051},
        // Writes.
        {"a new profile",
         "<PRAWA TYP_AKCJI=\"ZAPIS\"><PRAWA_LISTA_NOWA TYP=\"2\" OPIS=\"Nowy\" POZIOM_ADM=\"1\"/></PRAWA>",
         1340},
        {"a template", "<WZORZEC TYP_AKCJI=\"ZAPIS\"/>", 1245},
        {"a word form", "<ODMIANA TYP_AKCJI=\"ZAPIS\"/>", 62},
        {"a text", "<TEKST TYP_AKCJI=\"ZAPIS\"/>", 1452},
        {"the settlement by semesters",
         "<PARAMETR_ZAPISZ GRUPA=\"GLOBAL\" NAZWA=\"Rozliczenia_semestr\" WARTOSC_INT=\"1\"/>", 1244},
        {"a parameter's place", "<PARAMETR_ZMIEN_KOLEJNOSC ID_PARAMETR1=\"0\" ID_PARAMETR2=\"0\"/>", 16},
        {"a monitored task", "<MONITORING TYP_AKCJI=\"ZAPIS\"/>", 1895},
        {"a reminder", "<INFO TYP_AKCJI=\"ZAPIS\"/>", 33},
        {"a pupil's reminder", "<INFO TYP_AKCJI=\"ZAPIS\"/>", 1082},
        {"a resident's reminder", "<INFO TYP_AKCJI=\"ZAPIS\"/>", 1853},
        {"a quick message", "<IM TYP_AKCJI=\"DODAJ\"/>", 81},
        {"a territorial import", "<GUS_TERYT/>", 1481},
        {"writes on again", "<BAZA_ODBLOKUJ_ZAPIS/>", 57},
        {"another day closed", "<ZAMKNIECIE_DNIA DATA=\"2020-01-02\"/>", 30},
        // The machine-data module.
        {"a machine-data line",
         "<CUT_DATA TYP_AKCJI=\"IMPORT\"><NAGLOWEK>MATERIAL</NAGLOWEK><LINIA>a</LINIA></CUT_DATA>", 2401},
        {"the machine-data fields", "<CUT_DATA TYP_AKCJI=\"POLA\"/>", 2406},
        {"the module's folders read", "<PARAMETR_LISTA GRUPA=\"BAZA_DANYCH\"/>", 2402},
        {"the module's folders",
         "<PARAMETRY_ZAPISZ><PARAMETR_ZAPISZ GRUPA=\"BAZA_DANYCH\" NAZWA=\"FOLDER_RAPORTY\" "
         "WARTOSC_TEKST=\"/r\"/></PARAMETRY_ZAPISZ>",
         2402},
        {"the machine-data field settings",
         "<PARAMETRY_ZAPISZ><GRUPA_SKASUJ GRUPA=\"TABELA\"/></PARAMETRY_ZAPISZ>", 2404},
        {"an outgoing e-mail address",
         "<PARAMETR_NOWY GRUPA=\"MAIL\" NAZWA=\"el_listy\" WARTOSC_TEKST=\"a@b.pl\"/>", 2403},
        {"the tabular reports", "<WZORZEC TYP_AKCJI=\"LISTA\" NAZWA=\"t.dane_maszynowe\" STATUS=\"1\"/>",
         2407},
        {"a tabular report",
         "<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_NOWY NAZWA=\"t.dane_maszynowe\" FORMAT=\"6\" "
         "OPIS=\"r\"/></WZORZEC>",
         2407},
    };
    // Each command is sent three times: without the right, with it, and by the administrator. The
    // last two really run it, so a later reply may differ from an earlier one; only the refusal
    // for a missing right is ruled out.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(LogIn("pusty", "haslo").ok());
        EXPECT_EQ(Send(c.command).desc(), kMsgNoRight);
        LogInHolding(c.right);
        Reply held = Send(c.command);
        EXPECT_NE(held.desc(), kMsgNoRight) << held.raw;
        ASSERT_TRUE(LogIn("admin", "tajne").ok());
        Reply byAdmin = Send(c.command);
        EXPECT_NE(byAdmin.desc(), kMsgNoRight) << byAdmin.raw;
    }
}

TEST_F(AccessRulesAdminTest, ARightsChangeOnAnotherWorkstationHoldsForTheNextCommand)
{
    // The holder and his profile have to exist before the fork, because the closure below uses the
    // profile's id.
    LogInHolding(1342);
    const std::string profile = Scalar("SELECT PROFIL_PRAW FROM OPERATOR WHERE USER_NAME = 'op1342'");
    const std::string list = "<OPERATOR_LISTA STATUS=\"1\"/>";
    // Capturing by reference works although another process runs the closure: the fork copies the
    // test's memory, and the child calls it while this frame still stands in its copy.
    PrepareOtherWorkstation(
        [&]
        {
            const std::string counter =
                Send("<PRAWA TYP_AKCJI=\"DANE\" ID_PRAWA=\"" + profile + "\"/>").field("ZMIANA_NR");
            // The edit lists right 1001 alone. A profile's rights are replaced by the ones sent,
            // so 1342 is gone from it afterwards.
            return Send("<PRAWA TYP_AKCJI=\"ZAPIS\"><PRAWA_LISTA_EDYTUJ ID_PRAWA=\"" + profile +
                        "\" TYP=\"2\" OPIS=\"Prawo 1342\" POZIOM_ADM=\"5\" ZMIANA_NR=\"" + counter +
                        "\"/><PRAWO ID=\"1001\" WARTOSC=\"513\"/></PRAWA>")
                .ok();
        });
    ASSERT_TRUE(LogIn("op1342", "haslo").ok());
    EXPECT_TRUE(Send(list).ok());
    ASSERT_TRUE(SaveOnTheOtherWorkstation());
    // The same session as two lines above, with no log-in between: the right lost on the other
    // workstation has to show at once.
    EXPECT_EQ(Send(list).desc(), kMsgNoRight);

    // The second half goes the other way: rights control itself is switched off there. Until then
    // the operator is still refused, since his profile stayed without the right.
    PrepareOtherWorkstation(
        []
        {
            return Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE BezpKontrolaPraw=\"0\"/>"
                        "</OPCJE>")
                .ok();
        });
    ASSERT_TRUE(LogIn("op1342", "haslo").ok());
    EXPECT_EQ(Send(list).desc(), kMsgNoRight);
    ASSERT_TRUE(SaveOnTheOtherWorkstation());
    // He still doesn't hold the right; the list is answered because rights are no longer checked.
    EXPECT_TRUE(Send(list).ok());
}

// An operator's profile swapped on another workstation: his next write
// goes by the new one, both ways.
TEST_F(AccessRulesAdminTest, AProfileGivenOnAnotherWorkstationHoldsForTheNextWrite)
{
    LogInHolding(62);
    const std::string op = Scalar("SELECT ID_OPERATOR FROM OPERATOR WHERE USER_NAME = 'op62'");
    const std::string held = Scalar("SELECT PROFIL_PRAW FROM OPERATOR WHERE USER_NAME = 'op62'");
    // The profile of pusty serves as the one without the needed right.
    const std::string none = Scalar("SELECT PROFIL_PRAW FROM OPERATOR WHERE USER_NAME = 'pusty'");
    const std::string write = "<ODMIANA TYP_AKCJI=\"ZAPIS\"/>";
    // Makes the save for a given profile; it is run later by the other process.
    auto give = [op](const std::string& profile) { return GiveProfile(op, "op62", profile); };
    PrepareOtherWorkstation(give(none));
    ASSERT_TRUE(LogIn("op62", "haslo").ok());
    // The write carries no data and may fail for that, so the test asks only that it isn't refused
    // for the right. The checks in this test that expect a pass are all of this form.
    EXPECT_NE(Send(write).desc(), kMsgNoRight);
    ASSERT_TRUE(SaveOnTheOtherWorkstation());
    EXPECT_EQ(Send(write).desc(), kMsgNoRight);

    PrepareOtherWorkstation(give(held));
    ASSERT_TRUE(LogIn("op62", "haslo").ok());
    // A new log-in alone changes nothing: the profile without the right is still the stored one
    // until the other workstation saves.
    EXPECT_EQ(Send(write).desc(), kMsgNoRight);
    ASSERT_TRUE(SaveOnTheOtherWorkstation());
    EXPECT_NE(Send(write).desc(), kMsgNoRight);
    // Confirms that the original profile is back in the record, so the last write passed because
    // of it.
    EXPECT_EQ(Scalar("SELECT PROFIL_PRAW FROM OPERATOR WHERE USER_NAME = 'op62'"), held);
}

// The same for reads: the first read after the profile changed on another
// workstation goes by the new one, both ways, and the data it reads is the
// other workstation's.
TEST_F(AccessRulesAdminTest, AProfileGivenOnAnotherWorkstationHoldsForTheNextRead)
{
    LogInHolding(1342);
    const std::string op = Scalar("SELECT ID_OPERATOR FROM OPERATOR WHERE USER_NAME = 'op1342'");
    const std::string held = Scalar("SELECT PROFIL_PRAW FROM OPERATOR WHERE USER_NAME = 'op1342'");
    const std::string none = Scalar("SELECT PROFIL_PRAW FROM OPERATOR WHERE USER_NAME = 'pusty'");
    const std::string read = "<OPERATOR_LISTA STATUS=\"1\"/>";
    auto give = [op](const std::string& profile) { return GiveProfile(op, "op1342", profile); };
    PrepareOtherWorkstation(give(none));
    ASSERT_TRUE(LogIn("op1342", "haslo").ok());
    // Sent twice before the change and twice after it, so that a repeated read is covered as well
    // as the first one.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(Send(read).ok());
    ASSERT_TRUE(SaveOnTheOtherWorkstation());
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Send(read).desc(), kMsgNoRight);

    // The profile given back with another surname.
    PrepareOtherWorkstation(
        [op, held]
        {
            // Written out here instead of using GiveProfile, because the surname has to change
            // together with the profile.
            Reply record = Send("<OPERATOR_DANE ID_OPERATOR=\"" + op + "\"/>");
            return Send("<OPERATOR_EDYTUJ ID_OPERATOR=\"" + op +
                        "\" IMIE=\"Jan\" NAZWISKO=\"Zielinski\" USER_NAME=\"op1342\" TYP=\"0\" "
                        "PROFIL_PRAW=\"" +
                        held + "\" ZMIANA_NR=\"" + record.field("ZMIANA_NR") + "\"/>")
                .ok();
        });
    ASSERT_TRUE(LogIn("op1342", "haslo").ok());
    EXPECT_EQ(Send(read).desc(), kMsgNoRight);
    ASSERT_TRUE(SaveOnTheOtherWorkstation());
    Reply list = Send(read);
    ASSERT_TRUE(list.ok()) << list.raw;
    // Passing the check of rights isn't enough: the new surname in the reply shows that the list
    // was read from the data the other workstation saved.
    EXPECT_NE(list.raw.find("Zielinski"), std::string::npos) << list.raw;
}

// An edit carrying its change counter, after the operator's profile changed
// on another workstation: it goes by the new profile both ways, and a stale
// counter is still refused as a stale counter.
TEST_F(AccessRulesAdminTest, ACountedEditGoesByAProfileChangedOnAnotherWorkstation)
{
    // The group and the pupil are added by the administrator; the operator under test gets only
    // right 2.
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    const std::string client = AddGroupWithPupil().client;
    LogInHolding(2);
    const std::string op = Scalar("SELECT ID_OPERATOR FROM OPERATOR WHERE USER_NAME = 'op2'");
    const std::string held = Scalar("SELECT PROFIL_PRAW FROM OPERATOR WHERE USER_NAME = 'op2'");
    const std::string none = Scalar("SELECT PROFIL_PRAW FROM OPERATOR WHERE USER_NAME = 'pusty'");
    auto counter = [&] { return Send("<KLIENT_DANE ID_KLIENT=\"" + client + "\"/>").field("ZMIANA_NR"); };
    // Takes the counter as an argument and doesn't read it itself, so a test can send a current
    // one or an old one on purpose.
    auto edit = [&](const std::string& remark, const std::string& read)
    {
        return Send("<KLIENT_EDYTUJ ID_KLIENT=\"" + client + "\" OPIS=\"" + remark + "\" ZMIANA_NR=\"" +
                    read + "\"/>");
    };

    PrepareOtherWorkstation(GiveProfile(op, "op2", none));
    ASSERT_TRUE(LogIn("op2", "haslo").ok());
    // Two counters are kept: the one from before the first edit, which that edit makes stale, and
    // the one after it, which stays current until the last edit of the test.
    const std::string first = counter();
    ASSERT_TRUE(edit("pierwsza", first).ok());
    const std::string second = counter();
    ASSERT_TRUE(SaveOnTheOtherWorkstation());
    // The counter is current here, so the missing right is the only ground for a refusal.
    EXPECT_EQ(edit("bez prawa", second).desc(), kMsgNoRight);

    PrepareOtherWorkstation(GiveProfile(op, "op2", held));
    ASSERT_TRUE(LogIn("op2", "haslo").ok());
    EXPECT_EQ(edit("bez prawa", second).desc(), kMsgNoRight);
    ASSERT_TRUE(SaveOnTheOtherWorkstation());
    // Neither refused edit moved the counter, and the remark is still the first one. The read
    // itself already goes by the profile given back.
    EXPECT_EQ(counter(), second);
    EXPECT_EQ(Send("<KLIENT_DANE ID_KLIENT=\"" + client + "\"/>").field("OPIS"), "pierwsza");
    // With the right held again, the old counter has to be refused for what it is. Part of the
    // message is enough to tell it from the text about rights.
    Reply stale = edit("stara", first);
    EXPECT_NE(stale.desc().find("Dane zostały zmienione przez innego operatora"), std::string::npos)
        << stale.raw;
    // The counter read before both changes of profile is still good, since nothing has been stored
    // in the record meanwhile.
    ASSERT_TRUE(edit("druga", second).ok());
    EXPECT_EQ(Send("<KLIENT_DANE ID_KLIENT=\"" + client + "\"/>").field("OPIS"), "druga");
}

TEST_F(AccessRulesAdminTest, ServerToolsAnswerTheAdministratorOnly)
{
    // The items' rights show the windows; the tools are the administrator's.
    const Case tools[] = {
        {"the console", "<KONSOLA POLECENIE=\"CZAS\"/>", 1251},
        {"the server's activity", "<SERWER AKCJA=\"LOG_OPERACJI\"/>", 1382},
        {"the running operations", "<SERWER AKCJA=\"OPERACJE_AKTYWNE\"/>", 1383},
        {"the connections", "<SERWER AKCJA=\"LISTA_POLACZEN\"/>", 1384},
        {"a process ended", "<SERWER AKCJA=\"ZAKONCZ_PROCES\" ID=\"1\"/>", 1383},
        {"an operator's log-ins",
         "<LOG_OPERACJI AKCJA=\"PRZEGLAD\" OPERATOR=\"admin\" DATA_OD=\"2020-01-01\" "
         "DATA_DO=\"2030-01-01\"/>",
         1410},
    };
    for (const Case& c : tools)
    {
        SCOPED_TRACE(c.what);
        // Here the right isn't expected to help: its holder is refused as well. For the
        // administrator it is enough that the answer isn't that refusal, as a command may still
        // fail for its data, such as a process that isn't there.
        LogInHolding(c.right);
        EXPECT_EQ(Send(c.command).desc(), kMsgNoRight);
        ASSERT_TRUE(LogIn("admin", "tajne").ok());
        Reply byAdmin = Send(c.command);
        EXPECT_NE(byAdmin.desc(), kMsgNoRight) << byAdmin.raw;
    }
}

TEST_F(AccessRulesAdminTest, TheDatabaseSwitchAloneBlocksWrites)
{
    ASSERT_TRUE(LogIn("pusty", "haslo").ok());
    EXPECT_EQ(Send("<BAZA_BLOKUJ_ZAPIS/>").desc(), kMsgNoRight);
    LogInHolding(57);
    ASSERT_TRUE(Send("<BAZA_BLOKUJ_ZAPIS/>").ok());
    EXPECT_FALSE(Send(ProfileWith("Zablokowany", 1001)).ok());
    // The command that lifts the block has to pass while the block is on; if it were held back
    // like other writes, nothing sent this way could open the database for writing again.
    ASSERT_TRUE(Send("<BAZA_ODBLOKUJ_ZAPIS/>").ok());
}

TEST_F(AccessRulesAdminTest, OwnRecordsNeedNoRightOthersOnlyForTheAdministrator)
{
    ASSERT_TRUE(LogIn("pusty", "haslo").ok());
    // The operator's own id. Most checks below send one command twice, with this id and with the
    // administrator's, so the owner of the record is all that differs.
    const std::string self = std::to_string(pusty_);
    EXPECT_TRUE(Send("<OPCJE TYP_AKCJI=\"DANE\" ID_OPERATOR=\"" + self + "\"/>").ok());
    EXPECT_EQ(Send("<OPCJE TYP_AKCJI=\"DANE\" ID_OPERATOR=\"1\"/>").desc(), kMsgNoRight);
    // The start-up's closing of the day moves the booking date to today only.
    EXPECT_TRUE(Send("<ZAMKNIECIE_DNIA DATA=\"" + LocalDay(0) + "\"/>").ok());
    EXPECT_TRUE(Send("<OPERATOR_DANE ID_OPERATOR=\"" + self + "\"/>").ok());
    // Asking for another operator by name isn't refused: the reply carries the sender's own
    // record. The next command, also by name, is refused for a foreign name and answers for his
    // own.
    EXPECT_EQ(Send("<OPERATOR_DANE USER_NAME=\"admin\"/>").field("USER_NAME"), "pusty");
    EXPECT_FALSE(Send("<OPERATOR_DANE_UN USER_NAME=\"admin\"/>").ok());
    EXPECT_EQ(Send("<OPERATOR_DANE_UN USER_NAME=\"pusty\"/>").field("USER_NAME"), "pusty");
    EXPECT_TRUE(Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"" + self +
                     "\"><ZACHOWANIE PokazPodpowiedzi=\"1\"/></OPCJE>")
                    .ok());
    EXPECT_EQ(
        Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><ZACHOWANIE PokazPodpowiedzi=\"1\"/></OPCJE>")
            .desc(),
        kMsgNoRight);
    EXPECT_TRUE(Send("<OPCJE TYP_AKCJI=\"DANE_SYSTEM\"/>").ok());
    // Read straight from the database, so the edit carries a valid counter and its refusal can
    // only be about the right.
    const std::string counter = Scalar("SELECT ZMIANA_NR FROM OPERATOR WHERE ID_OPERATOR = 1");
    EXPECT_EQ(Send("<OPERATOR_EDYTUJ ID_OPERATOR=\"1\" IMIE=\"X\" ZMIANA_NR=\"" + counter + "\"/>").desc(),
              kMsgNoRight);
    EXPECT_EQ(Send("<WYDRUK_UST TYP_AKCJI=\"USUN\" ID_OPERATOR=\"1\" WYDRUK=\"x\"/>").desc(), kMsgNoRight);
    EXPECT_TRUE(Send("<WYDRUK_UST TYP_AKCJI=\"USUN\" ID_OPERATOR=\"" + self + "\" WYDRUK=\"x\"/>").ok());
    // His own rights list and profile are read at log-in.
    const std::string profile = Scalar("SELECT PROFIL_PRAW FROM OPERATOR WHERE ID_OPERATOR = " + self);
    EXPECT_TRUE(Send("<PRAWA TYP_AKCJI=\"DANE\" ID_PRAWA=\"" + profile + "\"/>").ok());
    EXPECT_TRUE(Send("<PRAWA TYP_AKCJI=\"LISTA_PRAW\" ID_PRAWA=\"" + profile + "\" TYP=\"2\"/>").ok());
    // The administrator's own commands stay his.
    EXPECT_EQ(Send("<OPERATOR_NOWY USER_NAME=\"x\" HASLO=\"y\" IMIE=\"a\" NAZWISKO=\"b\"/>").desc(),
              kMsgNoRight);
    EXPECT_EQ(Send("<MAIL_KONTO TYP_AKCJI=\"USUN\" ID_MAIL_KONTO=\"1\"/>").desc(), kMsgNoRight);
    EXPECT_EQ(Send("<BAZA_UPDATE/>").desc(), kMsgNoRight);
}

// A parameter list is saved by the windows of its kind: group attributes,
// a profile's cost types, a template's school types; any other kind (an
// operator's pupil books among them) only by the administrator.
TEST_F(AccessRulesAdminTest, ParameterListsAreSavedByTheWindowsOfTheirKind)
{
    struct Kind
    {
        const char* what;
        int kind;
        // Sent as ID_KLIENT whatever the kind is about, so it may be the id of a profile or an
        // operator as well.
        std::string owner;
        long right;
        // Whether the right above is enough for this kind. When false, its holder is refused like
        // anyone else and the administrator takes over the step.
        bool granted;
    };
    const Kind kinds[] = {
        {"a group's attributes", 6, "1", 1360, true},
        {"a group's attributes in the group tree", 6, "2", 14, true},
        {"a profile's cost types", 7, lower_, 1709, true},
        {"a template's school types", 9, "1", 1245, true},
        {"an operator's pupil books", 2, std::to_string(pusty_), 1163, false},
        {"a kind no window saves", 11, "1", 1245, false},
    };
    // Counts in the database itself, so the result doesn't depend on who is logged in or on what a
    // reply says.
    const auto stored = [&](const Kind& k)
    {
        return Scalar("SELECT count(*) FROM PARAM_LISTA WHERE TYP = " + std::to_string(k.kind) +
                      " AND ID_KLIENT = " + k.owner);
    };
    // Builds an edit or a removal, depending on the element name passed in. The counter is read at
    // the time of the call, so a command has to be built right before it is sent.
    const auto byId = [&](const char* head, const std::string& list)
    {
        return "<PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><" + std::string(head) + " ID_PARAM_LISTA=\"" + list +
               "\" ZMIANA_NR=\"" +
               Scalar("SELECT ZMIANA_NR FROM PARAM_LISTA WHERE ID_PARAM_LISTA = " + list) +
               "\"/></PARAM_LISTA>";
    };
    for (const Kind& k : kinds)
    {
        SCOPED_TRACE(k.what);
        const std::string head = "TYP=\"" + std::to_string(k.kind) + "\" ID_KLIENT=\"" + k.owner + "\"";
        const std::string made =
            "<PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_NOWA " + head + "/></PARAM_LISTA>";
        const std::string saved =
            "<PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_ZAPISZ " + head + "/></PARAM_LISTA>";
        ASSERT_TRUE(LogIn("pusty", "haslo").ok());
        EXPECT_EQ(Send(made).desc(), kMsgNoRight);
        EXPECT_EQ(Send(saved).desc(), kMsgNoRight);
        // Two saves were refused, by the new-list command and by the general one; neither may have
        // left a list.
        EXPECT_EQ(stored(k), "0");
        LogInHolding(k.right);
        Reply held = Send(made);
        if (k.granted)
            EXPECT_TRUE(held.ok()) << held.raw;
        else
            EXPECT_EQ(held.desc(), kMsgNoRight);
        ASSERT_TRUE(LogIn("admin", "tajne").ok());
        // For a kind its window may not save, the administrator makes the list, so that both
        // branches go on with exactly one stored.
        if (!k.granted)
            EXPECT_TRUE(Send(made).ok());
        ASSERT_EQ(stored(k), "1");
        const std::string list =
            Scalar("SELECT max(ID_PARAM_LISTA) FROM PARAM_LISTA WHERE TYP = " + std::to_string(k.kind) +
                   " AND ID_KLIENT = " + k.owner);

        // A stored list is changed or removed as one of its kind.
        ASSERT_TRUE(LogIn("pusty", "haslo").ok());
        EXPECT_EQ(Send(byId("PARAM_LISTA_EDYTUJ", list)).desc(), kMsgNoRight);
        EXPECT_EQ(Send(byId("PARAM_LISTA_USUN", list)).desc(), kMsgNoRight);
        LogInHolding(k.right);
        Reply edited = Send(byId("PARAM_LISTA_EDYTUJ", list));
        // The command is built only after the edit was answered, so it carries the counter as the
        // edit left it.
        Reply removed = Send(byId("PARAM_LISTA_USUN", list));
        if (k.granted)
        {
            EXPECT_TRUE(edited.ok()) << edited.raw;
            EXPECT_TRUE(removed.ok()) << removed.raw;
        }
        else
        {
            EXPECT_EQ(edited.desc(), kMsgNoRight);
            EXPECT_EQ(removed.desc(), kMsgNoRight);
            ASSERT_TRUE(LogIn("admin", "tajne").ok());
            // Clears the list that the refusals left in place, so every pass ends with none
            // stored, whichever branch it took.
            EXPECT_TRUE(Send(byId("PARAM_LISTA_USUN", list)).ok());
        }
        EXPECT_EQ(stored(k), "0");
    }

    // Another kind's right does not reach a list: the template editor and a
    // group's attributes.
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    // Owner 3 isn't used by the kinds above. This list is refused to the template editor first and
    // then used for the check without rights control.
    ASSERT_TRUE(
        Send("<PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_NOWA TYP=\"6\" ID_KLIENT=\"3\"/></PARAM_LISTA>")
            .ok());
    const std::string groups = Scalar("SELECT max(ID_PARAM_LISTA) FROM PARAM_LISTA WHERE TYP = 6");
    LogInHolding(1245);
    EXPECT_EQ(Send(byId("PARAM_LISTA_USUN", groups)).desc(), kMsgNoRight);

    // Without rights control any operator saves a window's kind; the rest
    // stays the administrator's.
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    ASSERT_TRUE(
        Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE BezpKontrolaPraw=\"0\"/></OPCJE>")
            .ok());
    // The same operator who was refused throughout the loop may now remove the list, with his
    // profile unchanged. Kind 2 below stays closed to him, since no window's right opens it.
    ASSERT_TRUE(LogIn("pusty", "haslo").ok());
    EXPECT_TRUE(Send(byId("PARAM_LISTA_USUN", groups)).ok());
    EXPECT_EQ(Send("<PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_NOWA TYP=\"2\" ID_KLIENT=\"" +
                   std::to_string(pusty_) + "\"/></PARAM_LISTA>")
                  .desc(),
              kMsgNoRight);
}

TEST_F(AccessRulesAdminTest, TheDatabaseSettingsAreLeftOutOfAnUnnamedParameterList)
{
    ASSERT_TRUE(
        Send("<PARAMETR_ZAPISZ GRUPA=\"BAZA_DANYCH\" NAZWA=\"FOLDER_KOPII\" WARTOSC_TEKST=\"kopie\"/>").ok());
    const std::string id =
        Scalar("SELECT ID_PARAMETR FROM PARAMETR WHERE GRUPA = 'BAZA_DANYCH' AND NAZWA = 'FOLDER_KOPII'");
    ASSERT_TRUE(LogIn("pusty", "haslo").ok());
    // The list isn't refused to an operator without the right; the group is left out of it without
    // a message. Asking for the entry by its id is refused outright.
    Reply all = Send("<PARAMETR_LISTA/>");
    ASSERT_TRUE(all.ok()) << all.raw;
    for (const std::string& group : Column(all, "GRUPA"))
        EXPECT_NE(group, "BAZA_DANYCH");
    EXPECT_EQ(Send("<PARAMETR_DANE ID_PARAMETR=\"" + id + "\"/>").desc(), kMsgNoRight);
    LogInHolding(1394);
    EXPECT_EQ(Send("<PARAMETR_DANE ID_PARAMETR=\"" + id + "\"/>").field("WARTOSC_TEKST"), "kopie");
}

// A database setting keeps the rights of its group whichever road reaches
// it: a save outside the group's list, another group named beside its id.
TEST_F(AccessRulesAdminTest, ADatabaseSettingIsReachedOnlyWithItsWindowsRight)
{
    ASSERT_TRUE(
        Send("<PARAMETR_ZAPISZ GRUPA=\"BAZA_DANYCH\" NAZWA=\"FOLDER_KOPII\" WARTOSC_TEKST=\"kopie\"/>").ok());
    const std::string id =
        Scalar("SELECT ID_PARAMETR FROM PARAMETR WHERE GRUPA = 'BAZA_DANYCH' AND NAZWA = 'FOLDER_KOPII'");
    // Starts with a quotation mark that closes the value standing before it in the commands below.
    // They leave their last attribute open for this reason, and one without this piece has to
    // close it itself.
    const std::string counter =
        "\" ZMIANA_NR=\"" + Send("<PARAMETR_DANE ID_PARAMETR=\"" + id + "\"/>").field("ZMIANA_NR") + "\"";
    // The id belongs to the database setting while the group named beside it is another one. The
    // right has to be judged by the stored record, or naming a permitted group would open the
    // setting.
    const std::string byId = "ID_PARAMETR=\"" + id + "\" GRUPA=\"SLOWNIK\"";
    const std::string stored = "SELECT GRUPA || '|' || WARTOSC_TEKST || '|' || STATUS FROM PARAMETR WHERE "
                               "ID_PARAMETR = " +
                               id;
    // The dictionaries' right saves parameters, but none of the database's.
    LogInHolding(16);
    // At least one element must be turned into a string by hand: a bare literal among the strings
    // would keep the compiler from finding one element type for the list.
    for (const std::string& command :
         {"<PARAMETR_DANE " + byId + "/>",
          std::string(
              "<PARAMETR_ZAPISZ GRUPA=\"BAZA_DANYCH\" NAZWA=\"FOLDER_KOPII\" WARTOSC_TEKST=\"/tmp\"/>"),
          "<PARAMETR_ZAPISZ ID_PARAMETR=\"" + id + "\" WARTOSC_TEKST=\"/tmp" + counter + "/>",
          "<PARAMETR_ZAPISZ " + byId + " WARTOSC_TEKST=\"/tmp" + counter + "/>",
          "<PARAMETR_EDYTUJ " + byId + " WARTOSC_TEKST=\"/tmp" + counter + "/>",
          "<PARAMETRY_ZAPISZ><PARAMETR_ZAPISZ " + byId + " WARTOSC_TEKST=\"/tmp" + counter +
              "/></PARAMETRY_ZAPISZ>",
          "<PARAMETR_USUN " + byId + "/>"})
    {
        Reply r = Send(command);
        EXPECT_EQ(r.desc(), kMsgNoRight) << command << "\n" << r.raw;
        // Beyond the message, the reply as a whole mustn't give away the stored value.
        EXPECT_EQ(r.raw.find("kopie"), std::string::npos) << r.raw;
    }
    // Group, value and status are as before, so neither the writes nor the removal at the end of
    // the list had any effect.
    EXPECT_EQ(Scalar(stored), "BAZA_DANYCH|kopie|1");
    // The settings' window saves it on either road.
    LogInHolding(1394);
    Reply saved =
        Send("<PARAMETR_ZAPISZ GRUPA=\"BAZA_DANYCH\" NAZWA=\"FOLDER_KOPII\" WARTOSC_TEKST=\"kopie2\"/>");
    EXPECT_TRUE(saved.ok()) << saved.raw;
    // Read by the old id, so the save by name changed the existing record and didn't add a second
    // one.
    EXPECT_EQ(Scalar(stored), "BAZA_DANYCH|kopie2|1");
}

// The PESEL lists and the database settings are read only by name: a list
// of every group leaves them out, a list of one of them or an entry by its
// id needs its window's right, and one number looked up by name (the
// person's check before a save) stays open.
TEST_F(AccessRulesAdminTest, PeselListsAreListedOnlyByTheirWindows)
{
    ASSERT_TRUE(
        Send("<PARAMETR_ZAPISZ GRUPA=\"BAZA_DANYCH\" NAZWA=\"FOLDER_KOPII\" WARTOSC_TEKST=\"kopie\"/>").ok());
    Reply black = Send("<PARAMETR_NOWY GRUPA=\"CZARNA_LST\" NAZWA=\"90010112345\" OPIS=\"Czarny Jan\"/>");
    ASSERT_TRUE(black.ok()) << black.raw;
    ASSERT_TRUE(Send("<PARAMETR_NOWY GRUPA=\"PESEL\" NAZWA=\"91010112345\" OPIS=\"Wyjątek\"/>").ok());
    const std::string entry = std::to_string(black.id());
    // Searches the whole raw reply for either number or the setting's value, so it finds them in
    // whatever field they might turn up.
    const auto leaks = [](const Reply& r)
    {
        return r.raw.find("90010112345") != std::string::npos ||
               r.raw.find("91010112345") != std::string::npos || r.raw.find("kopie") != std::string::npos;
    };
    LogInHolding(16);
    // The last one asks through its own condition for a closed group without naming it as a group.
    // It is answered like the others, and the entries still mustn't be in it.
    for (const std::string& every :
         {"<PARAMETR_LISTA/>", "<PARAMETR_LISTA STATUS=\"1\"/>", "<PARAMETR_HLISTA/>",
          "<PARAMETR_HLISTA WARUNEK_SQL=\"GRUPA = 'CZARNA_LST'\"/>"})
    {
        Reply r = Send(every);
        EXPECT_TRUE(r.ok()) << every << "\n" << r.raw;
        EXPECT_FALSE(leaks(r)) << every << "\n" << r.raw;
    }
    // Naming the group, or an entry by its id, turns the quiet omission above into a refusal.
    for (const std::string& named : {std::string("<PARAMETR_LISTA GRUPA=\"CZARNA_LST\"/>"),
                                     std::string("<PARAMETR_LISTA GRUPA=\"PESEL\"/>"),
                                     std::string("<PARAMETR_HLISTA GRUPA=\"CZARNA_LST\"/>"),
                                     "<PARAMETR_DANE ID_PARAMETR=\"" + entry + "\"/>"})
    {
        Reply r = Send(named);
        EXPECT_EQ(r.desc(), kMsgNoRight) << named << "\n" << r.raw;
        EXPECT_FALSE(leaks(r)) << named;
    }
    // The holder of right 16 is still logged in: the exact number, given with its group, is
    // answered although the list of that group was refused to him.
    EXPECT_EQ(Send("<PARAMETR_DANE GRUPA=\"CZARNA_LST\" NAZWA=\"90010112345\"/>").field("OPIS"),
              "Czarny Jan");
    LogInHolding(1752);
    // The window's right opens its own list, and only the entry of that group is in it.
    EXPECT_EQ(
        Column(Send("<PARAMETR_LISTA STATUS=\"1\" GRUPA=\"CZARNA_LST\" KOLEJNOSC=\"NAZWA\"/>"), "NAZWA"),
        std::vector<std::string>{"90010112345"});
}

} // namespace szk::engine::test
