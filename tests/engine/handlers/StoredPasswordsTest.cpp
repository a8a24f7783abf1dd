// Stored passwords of outside services: an operator edits only her own mail
// accounts (the school's with the right of the mail accounts window), a
// change of the server or the user drops the stored password so that no test
// carries it to another server, an account's stale save is refused, and the
// installation's key stays beside the database whatever the form of its path.
#include "../../support/SmtpStandIn.h"
#include "HandlerFixture.h"

#include <fstream>

#include <unistd.h>

namespace szk::engine::test
{
namespace
{
using ::szk::test::SmtpStandIn;

// Both refusals are compared with the whole description of the reply, so a changed word or
// quotation mark in the engine's text fails the tests below.
constexpr const char* kOthers = "Konto mail innego operatora może zmienić tylko Administrator";
constexpr const char* kSchool =
    "Konto mail szkoły może zmienić tylko Administrator lub operator z prawem „Konta mail”";

// Accounts are made, read and saved through the same MAIL_KONTO commands a dialog sends: Add and
// Edit wrap the attributes built by Account, and Read gives the reply whose fields are checked.
// Edit depends on Read for its change counter. The tests then look past the replies, into the
// tables with Scalar and into the log-ins the SmtpStandIn servers took, because a refusal or a
// dropped password must show there too.
class StoredPasswordsTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        // The process number in the name keeps test programs running at the same time out of each
        // other's folder. The folder is only named here, not created; the test of the key's place
        // relies on that when it expects the folder to be absent.
        config_ = std::filesystem::temp_directory_path() / ("szk-pass-config-" + std::to_string(::getpid()));
        ::setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
        // The base comes after the variable is set, so whatever it starts already sees the test's
        // own configuration folder and not the user's.
        HandlerFixture::SetUp();
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the base finishes while the variable still names the test's
        // folder, and only then are the folder and the variable removed.
        HandlerFixture::TearDown();
        std::error_code ec;
        // With an error code given, a failure to remove is not thrown out of TearDown, and a
        // folder that was never made is no error.
        std::filesystem::remove_all(config_, ec);
        ::unsetenv("XDG_CONFIG_HOME");
    }

    // The account's attributes as its dialog sends them.
    static std::string Account(const std::string& port, const std::string& more,
                               const std::string& host = "127.0.0.1", const std::string& user = "szkola",
                               const std::string& security = "0")
    {
        // The values are pasted in as they are, so a caller escapes what XML reserves. The
        // password and the owner are not among the defaults: they come in the last argument, as
        // HASLO="x" PRZYPISANIE_ID_OPERATOR="5", and without the second the account is the
        // school's.
        return "ADRES_E_MAIL=\"szkola@example.org\" NAZWA_KONTA=\"Sekretariat\" ADRES_SERWERA=\"" + host +
               "\" PORT=\"" + port + "\" SZYFROWANIE=\"" + security + "\" UZYTKOWNIK=\"" + user +
               "\" DO_WIADOMOSCI=\"\" DO_WIADOMOSCI_UKRYTE=\"\" " + more;
    }
    static Reply Add(const std::string& attrs)
    {
        // The reply goes back unchecked because some tests expect a refusal; after a success its
        // id is the new account's key.
        return Send("<MAIL_KONTO TYP_AKCJI=\"DODAJ\" " + attrs + "><PODPIS></PODPIS></MAIL_KONTO>");
    }
    static Reply Read(const std::string& account)
    {
        return Send("<MAIL_KONTO TYP_AKCJI=\"DANE\" ID_MAIL_KONTO=\"" + account + "\"/>");
    }
    // The dialog's save: the counter as read just before.
    static Reply Edit(const std::string& account, const std::string& attrs)
    {
        // Reading the counter here means a refusal of Edit comes from something other than a stale
        // counter. A test of stale saves has to build its own command.
        const std::string counter = Read(account).field("ZMIANA_NR");
        return Send("<MAIL_KONTO TYP_AKCJI=\"EDYTUJ\" ID_MAIL_KONTO=\"" + account + "\" ZMIANA_NR=\"" +
                    counter + "\" " + attrs + "><PODPIS></PODPIS></MAIL_KONTO>");
    }
    // An operator holding the rights given, rights control on; not logged in.
    long long Operator(const std::string& user, const std::vector<long>& rights)
    {
        // The operator is added before the rights control is switched on, and whoever was logged
        // in stays so. The id returned is what an account's PRZYPISANIE_ID_OPERATOR takes.
        const long long id = AddOperator(user, "haslo");
        SwitchRightsControlOn();
        SaveOwnRights(id, rights);
        return id;
    }

    std::filesystem::path config_;
};

TEST_F(StoredPasswordsTest, AnOperatorEditsHerOwnAccountsOnly)
{
    // Ewa and Jan hold the same single right, and Ala differs from them by 91 alone, so whatever
    // she may do beyond Ewa comes from that right.
    const long long ewa = Operator("ewa", {1733});
    const long long jan = Operator("jan", {1733});
    Operator("ala", {1733, 91});
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    // No owner is named here, which makes it the school's account; the next one is given to Jan.
    Reply school = Add(Account("25", "HASLO=\"szkolne\""));
    ASSERT_TRUE(school.ok()) << school.raw;
    Reply jans = Add(Account("25", "HASLO=\"jana\" PRZYPISANIE_ID_OPERATOR=\"" + std::to_string(jan) + "\""));
    ASSERT_TRUE(jans.ok()) << jans.raw;
    const std::string schoolId = std::to_string(school.id()), jansId = std::to_string(jans.id());

    ASSERT_TRUE(LogIn("ewa", "haslo").ok());
    struct Refused
    {
        // The first word of the command is the action. What follows it is the account's key for
        // EDYTUJ, or further attributes for DODAJ.
        const char* what;
        std::string command, why;
    } const refused[] = {
        {"the school's account", "EDYTUJ " + schoolId, kSchool},
        {"another operator's account", "EDYTUJ " + jansId, kOthers},
        {"a new school's account", "DODAJ", kSchool},
        {"a new account of another operator", "DODAJ PRZYPISANIE_ID_OPERATOR=\"" + std::to_string(jan) + "\"",
         kOthers},
    };
    for (const Refused& r : refused)
    {
        // Without a space find gives npos and substr takes the whole text: "DODAJ" leaves an empty
        // rest, while "EDYTUJ 7" splits into "EDYTUJ" and "7".
        const std::string head = r.command.substr(0, r.command.find(' '));
        const std::string rest = r.command.size() > head.size() ? r.command.substr(head.size() + 1) : "";
        // The refused edits name a server used nowhere else in this test, so one count afterwards
        // tells whether either of them was written.
        Reply answer = head == "EDYTUJ" ? Edit(rest, Account("25", "HASLO=\"\"", "smtp.ewy.example"))
                                        : Add(Account("25", "HASLO=\"x\" " + rest));
        EXPECT_EQ(answer.desc(), r.why) << r.what;
    }
    EXPECT_EQ(Scalar("SELECT count(*) FROM MAIL_KONTO WHERE ADRES_SERWERA = 'smtp.ewy.example'"), "0");
    // The school's account and Jan's are the two; a third row would mean that a refused DODAJ had
    // still written its account.
    EXPECT_EQ(Scalar("SELECT count(*) FROM MAIL_KONTO"), "2");
    // Another's account reads as the choosers show it: no server, no log-in.
    Reply others = Read(jansId);
    ASSERT_TRUE(others.ok()) << others.raw;
    EXPECT_EQ(others.field("NAZWA_KONTA"), "Sekretariat");
    // The raw reply is searched, so the attribute itself has to be missing; one sent with an empty
    // value would fail as well.
    for (const char* hidden : {"ADRES_SERWERA", "UZYTKOWNIK", "DO_WIADOMOSCI", "HASLO_ZAPISANE"})
        EXPECT_EQ(others.raw.find(hidden), std::string::npos) << hidden;
    EXPECT_FALSE(Send("<MAIL_KONTO_LISTA/>").ok()) << "the generic list shows every account's server";

    // Her own account she makes, reads and edits.
    Reply own = Add(Account("25", "HASLO=\"ewy\" PRZYPISANIE_ID_OPERATOR=\"" + std::to_string(ewa) + "\""));
    ASSERT_TRUE(own.ok()) << own.raw;
    // The reply says only whether a password is stored, as "1" or "0", which is how the tests
    // follow it without reading the password.
    EXPECT_EQ(Read(std::to_string(own.id())).field("HASLO_ZAPISANE"), "1");
    EXPECT_TRUE(Edit(std::to_string(own.id()), Account("25", "HASLO=\"\"")).ok());

    // The right of the mail accounts window opens the school's accounts,
    // never another operator's.
    ASSERT_TRUE(LogIn("ala", "haslo").ok());
    EXPECT_TRUE(Edit(schoolId, Account("25", "HASLO=\"\"")).ok());
    EXPECT_EQ(Edit(jansId, Account("25", "HASLO=\"\"")).desc(), kOthers);
    // Ala's edit sent the same server, port, encryption and user with an empty password, so the
    // password given when the account was made has to be there still.
    EXPECT_EQ(Read(schoolId).field("HASLO_ZAPISANE"), "1");
}

TEST_F(StoredPasswordsTest, AChangedServerOrUserDropsThePasswordAndNoTestCarriesIt)
{
    // Two servers with different passwords, each recording the log-ins it gets as "user password".
    // They differ in port, which is enough to make the second another server.
    SmtpStandIn school("szkola", "Sekret-123");
    SmtpStandIn harvester("szkola", "cokolwiek");
    ASSERT_TRUE(school.running() && harvester.running());
    const long long ewa = Operator("ewa", {1733});
    ASSERT_TRUE(LogIn("ewa", "haslo").ok());
    Reply made = Add(Account(school.port(),
                             "HASLO=\"Sekret-123\" PRZYPISANIE_ID_OPERATOR=\"" + std::to_string(ewa) + "\""));
    ASSERT_TRUE(made.ok()) << made.raw;
    const std::string id = std::to_string(made.id());
    const std::string test = "<MAIL_KONTO TYP_AKCJI=\"TEST\" ID_MAIL_KONTO=\"" + id + "\"/>";

    // What keeps the password and what drops it, each from the stored account.
    struct Case
    {
        const char* what;
        std::string attrs;
        // Tells whether any password is stored after the save, not which one: in the last case the
        // old one is replaced by the newly typed one.
        bool kept;
    } const cases[] = {
        {"nothing of the log-in", Account(school.port(), "HASLO=\"\""), true},
        {"the server", Account(school.port(), "HASLO=\"\"", "localhost"), false},
        {"the port", Account(harvester.port(), "HASLO=\"\""), false},
        {"the encryption", Account(school.port(), "HASLO=\"\"", "127.0.0.1", "szkola", "2"), false},
        {"the user", Account(school.port(), "HASLO=\"\"", "127.0.0.1", "dyrektor"), false},
        {"the server with the password typed again", Account(harvester.port(), "HASLO=\"Nowe-456\""), true},
    };
    for (const Case& c : cases)
    {
        // Each case starts from the full account again, password included, since the case before
        // may have moved the server or dropped the password.
        ASSERT_TRUE(Edit(id, Account(school.port(), "HASLO=\"Sekret-123\"")).ok()) << c.what;
        Reply saved = Edit(id, c.attrs);
        ASSERT_TRUE(saved.ok()) << c.what << ": " << saved.raw;
        EXPECT_EQ(Read(id).field("HASLO_ZAPISANE"), c.kept ? "1" : "0") << c.what;
    }

    // The road of the harvest: her server named, the password left empty
    // ("keep the stored one"), "Test" pressed. Her server never sees it.
    ASSERT_TRUE(Edit(id, Account(school.port(), "HASLO=\"Sekret-123\"")).ok());
    // This log-in must succeed, otherwise the silence of the second server later on would prove
    // nothing. It is also the one log-in counted at the school's server at the end.
    ASSERT_TRUE(Send(test).ok()) << "the stored account logs in";
    ASSERT_TRUE(Edit(id, Account(harvester.port(), "HASLO=\"\"")).ok());
    // The reply is left unchecked: whether this test fails or not, what counts is what reached the
    // second server. No log-in at all passes too.
    Send(test);
    for (const std::string& login : harvester.logins())
        EXPECT_EQ(login.find("Sekret-123"), std::string::npos) << login;
    // Exactly one entry: saving an account does not log in, and the test after the change did not
    // go back to the old server.
    EXPECT_EQ(school.logins(), std::vector<std::string>{"szkola Sekret-123"});
}

TEST_F(StoredPasswordsTest, AStaleSaveOfAnAccountIsRefusedAndTheAccountReadAgain)
{
    Reply made = Add(Account("25", "HASLO=\"p\""));
    ASSERT_TRUE(made.ok()) << made.raw;
    const std::string id = std::to_string(made.id());
    const std::string counter = Read(id).field("ZMIANA_NR");
    // Unlike Edit, this takes the counter as a ready attribute, with its leading space, or as an
    // empty text for a save that names none.
    const auto save = [&](const std::string& counterAttr, const std::string& host)
    {
        return Send("<MAIL_KONTO TYP_AKCJI=\"EDYTUJ\" ID_MAIL_KONTO=\"" + id + "\"" + counterAttr + " " +
                    Account("25", "HASLO=\"p\"", host) + "><PODPIS></PODPIS></MAIL_KONTO>");
    };
    EXPECT_EQ(save("", "a.example").desc(), kMsgNoChangeCounter);
    // Workstation A and B read the account; B saves first.
    ASSERT_NO_FATAL_FAILURE(
        SaveOnAnotherWorkstation([&] { return save(" ZMIANA_NR=\"" + counter + "\"", "b.example").ok(); }));
    // The counter was current when A read the account, but B's save has moved it on since, so the
    // same number that served B is refused now.
    EXPECT_EQ(save(" ZMIANA_NR=\"" + counter + "\"", "a.example").desc(), kMsgChangedByAnother);
    Reply again = Read(id);
    EXPECT_EQ(again.field("ADRES_SERWERA"), "b.example") << "B's address stands";
    // If the counter had not moved, the successful save below would not show that reading again is
    // what helps.
    ASSERT_NE(again.field("ZMIANA_NR"), counter);
    EXPECT_TRUE(save(" ZMIANA_NR=\"" + again.field("ZMIANA_NR") + "\"", "a.example").ok());
    EXPECT_EQ(Read(id).field("ADRES_SERWERA"), "a.example");
}

TEST_F(StoredPasswordsTest, TheFtpPasswordGoesWithItsServerAndUser)
{
    // The server, the user and the password go in one transaction, as one save of the database
    // settings.
    const auto save = [](const std::string& server, const std::string& user, const std::string& password)
    {
        std::string command = "<TRANSAKCJA TYP=\"BAZA_DANYCH\">" +
                              SettingsSave("BAZA_DANYCH", "<PARAMETR_ZAPISZ GRUPA=\"BAZA_DANYCH\" "
                                                          "NAZWA=\"FTP_SERWER\" WARTOSC_TEKST=\"" +
                                                              server +
                                                              "\"/><PARAMETR_ZAPISZ GRUPA=\"BAZA_DANYCH\" "
                                                              "NAZWA=\"FTP_UZYTKOWNIK\" WARTOSC_TEKST=\"" +
                                                              user + "\"/>");
        // An empty password leaves its element out altogether, so the engine has to decide from
        // the server and the user whether the stored one stays.
        if (!password.empty())
            command += "<BAZA_FTP_HASLO_ZAPISZ HASLO=\"" + password + "\"/>";
        Reply r = Send(command + "</TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
    };
    const auto stored = [this]
    { return Scalar("SELECT count(*) FROM SZK_SEKRET WHERE NAZWA = 'FTP_HASLO'"); };
    save("ftp://kopie.example/", "szkola", "ftp-haslo");
    EXPECT_EQ(stored(), "1");
    save("ftp://kopie.example/", "szkola", "");
    EXPECT_EQ(stored(), "1") << "the same server and user keep it";
    save("ftp://obcy.example/", "szkola", "");
    EXPECT_EQ(stored(), "0") << "another server";
    // Puts the password back under the new server, so that the next save changes the user alone.
    save("ftp://obcy.example/", "szkola", "ftp-haslo");
    save("ftp://obcy.example/", "inny", "");
    EXPECT_EQ(stored(), "0") << "another user";
}

// A database named by a bare file name keeps its key in its own folder: a
// copy of it in another folder does not open the stored password.
TEST_F(StoredPasswordsTest, TheKeyOfADatabaseNamedByARelativePathStaysBesideIt)
{
    if (OnServer())
        GTEST_SKIP() << "a database file only";
    SmtpStandIn server("szkola", "Sekret-123");
    ASSERT_TRUE(server.running());
    // The working folder belongs to the whole process, so it is remembered here and restored
    // before the fixture's database is opened again.
    const std::filesystem::path here = std::filesystem::current_path();
    const std::filesystem::path first = dir_ / "pierwsza", second = dir_ / "druga";
    std::filesystem::create_directories(first);
    std::filesystem::create_directories(second);
    const auto sendMail = [](const std::string& account)
    {
        return Send("<MAIL TYP_AKCJI=\"WYSLIJ\" ID_MAIL_KONTO=\"" + account +
                    "\"><ODBIORCY>rodzic@dom.example</ODBIORCY><DO_WIADOMOSCI></DO_WIADOMOSCI>"
                    "<DO_WIADOMOSCI_UKRYTE></DO_WIADOMOSCI_UKRYTE><TEMAT>Zebranie</TEMAT><TRESC>x</TRESC>"
                    "<TRESC_TXT>x</TRESC_TXT></MAIL>");
    };
    Send("<BAZA_ZAMKNIJ/>");
    // The move comes before the database is made: the bare name "baza.fdb" is resolved against the
    // working folder, first here and later in the second folder.
    std::filesystem::current_path(first);
    ASSERT_TRUE(Send("<BAZA_UTWORZ PLIK_BAZY=\"baza.fdb\" ADMIN_USER=\"admin\" ADMIN_HASLO=\"" +
                     Md5("tajne") + "\"/>")
                    .ok());
    ASSERT_TRUE(Send("<BAZA_OTWORZ PLIK_BAZY=\"baza.fdb\"/>").ok());
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    Reply made = Add(Account(server.port(), "HASLO=\"Sekret-123\""));
    ASSERT_TRUE(made.ok()) << made.raw;
    const std::string id = std::to_string(made.id());
    Reply sent = sendMail(id);
    // A delivery that works in the first folder is the measure for the second: the same account
    // fails there only after the file has been copied.
    EXPECT_EQ(Column(sent, "WYNIK"), std::vector<std::string>{"OK"}) << sent.raw;
    Send("<BAZA_ZAMKNIJ/>");
    EXPECT_TRUE(std::filesystem::exists(first / "pliki" / ".klucz_hasel"));
    EXPECT_FALSE(std::filesystem::exists(config_)) << "no key shared in the user's configuration";

    // Only the database file is copied, after it was closed; the key in "pliki" stays behind. The
    // copy holds the same rows, so the account's id is valid in it.
    std::filesystem::copy_file(first / "baza.fdb", second / "baza.fdb");
    std::filesystem::current_path(second);
    ASSERT_TRUE(Send("<BAZA_OTWORZ PLIK_BAZY=\"baza.fdb\"/>").ok());
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    Reply copied = sendMail(id);
    // The send is queued; its delivery cannot open the password and says so.
    EXPECT_EQ(Column(copied, "OPIS"),
              std::vector<std::string>{"Zapisanego hasła nie można odczytać kluczem tej instalacji"})
        << copied.raw;
    Send("<BAZA_ZAMKNIJ/>");
    std::filesystem::current_path(here);
    // One log-in, from the first folder: the message sent from the copy never got as far as
    // logging in.
    EXPECT_EQ(server.logins(), std::vector<std::string>{"szkola Sekret-123"});
    // Opens the fixture's own database again, closed at the start of this test, so that TearDown
    // finds one open as after any other test.
    ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + "/>").ok());
}

} // namespace
} // namespace szk::engine::test
