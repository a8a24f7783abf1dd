// A mail send leaves its write before it talks to the server: another
// workstation writes while the server hangs, a send killed part-way is
// finished by the same write sent again without any recipient getting it
// twice, a stop ends it even in a hung transfer, addresses that would put
// headers into the mail refuse it, a server out of reach costs one try,
// and the account's test logs in.
#include "../../support/SilentPort.h"
#include "../../support/SmtpStandIn.h"
#include "HandlerFixture.h"

#include <atomic>
#include <chrono>
#include <set>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace szk::engine::test
{
namespace
{
using ::szk::test::SmtpStandIn;

class MailOutboxTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        config_ =
            std::filesystem::temp_directory_path() / ("szk-outbox-config-" + std::to_string(::getpid()));
        ::setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
        HandlerFixture::SetUp();
    }
    void TearDown() override
    {
        HandlerFixture::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(config_, ec);
        ::unsetenv("XDG_CONFIG_HOME");
    }

    // An account on the stand-in, saved as its dialog saves it (copies:
    // the account's DO_WIADOMOSCI as typed, XML-escaped); its id.
    std::string AddAccount(const SmtpStandIn& server, const std::string& copies = "")
    {
        return AddAccount(server.port(), copies);
    }
    std::string AddAccount(const std::string& port, const std::string& copies = "")
    {
        Reply r = Send("<MAIL_KONTO TYP_AKCJI=\"DODAJ\" " + AccountFields(port, copies) +
                       "><PODPIS></PODPIS></MAIL_KONTO>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    }
    static std::string AccountFields(const std::string& port, const std::string& copies)
    {
        return "ADRES_E_MAIL=\"sekretariat@szkola.example\" NAZWA_KONTA=\"Sekretariat\" "
               "ADRES_SERWERA=\"127.0.0.1\" PORT=\"" +
               port + "\" SZYFROWANIE=\"0\" UZYTKOWNIK=\"szkola\" HASLO=\"sekret\" DO_WIADOMOSCI=\"" +
               copies + "\" DO_WIADOMOSCI_UKRYTE=\"\"";
    }
    // The account's dialog saved with another port (the password typed again).
    void MoveAccount(const std::string& account, const std::string& port, const std::string& copies)
    {
        const std::string counter =
            Send("<MAIL_KONTO TYP_AKCJI=\"DANE\" ID_MAIL_KONTO=\"" + account + "\"/>").field("ZMIANA_NR");
        Reply r = Send("<MAIL_KONTO TYP_AKCJI=\"EDYTUJ\" ID_MAIL_KONTO=\"" + account + "\" ZMIANA_NR=\"" +
                       counter + "\" " + AccountFields(port, copies) + "><PODPIS></PODPIS></MAIL_KONTO>");
        EXPECT_TRUE(r.ok()) << r.raw;
    }
    static std::string MailTo(const std::string& account, const std::string& children,
                              const std::string& key = "")
    {
        return "<MAIL TYP_AKCJI=\"WYSLIJ\"" +
               (key.empty() ? std::string() : " KLUCZ_ZAPISU=\"" + key + "\"") + " ID_MAIL_KONTO=\"" +
               account + "\">" + children +
               "<TEMAT>Zebranie</TEMAT><TRESC_TXT>Zebranie rodziców</TRESC_TXT></MAIL>";
    }

    // Another workstation sends the command in a process of its own (this
    // one's database closed meanwhile); its pid.
    pid_t SendElsewhere(const std::string& command)
    {
        Send("<BAZA_ZAMKNIJ/>");
        const pid_t pid = ::fork();
        if (pid == 0)
        {
            const bool in = Send("<BAZA_OTWORZ " + Where() + "/>").ok() && LogIn("admin", "tajne").ok();
            const Reply r = Send(command);
            ::_exit(in && r.ok() ? 0 : 1);
        }
        return pid;
    }

    void BackIn()
    {
        ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + "/>").ok());
        ASSERT_TRUE(LogIn("admin", "tajne").ok());
    }

    static bool WaitFor(const std::function<bool()>& done, int seconds = 20)
    {
        for (int i = 0; i < seconds * 20; ++i)
        {
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return done();
    }

    // A killed workstation gone for good: its process reaped, on a server
    // also its connection (this one's database closed).
    void Kill(pid_t pid, bool connectionGone = true)
    {
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (OnServer() && connectionGone)
            EXPECT_TRUE(WaitFor(
                [&]
                {
                    return Scalar("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                                  "AND pid <> pg_backend_pid()") == "0";
                }));
    }

    static std::string MessageIdOf(const std::string& text)
    {
        const std::size_t at = text.find("Message-ID: ");
        return at == std::string::npos ? std::string() : text.substr(at, text.find('\n', at) - at);
    }

    std::filesystem::path config_;
};

TEST_F(MailOutboxTest, AServerThatNeverAnswersKeepsNoOtherWorkstationsWriteWaiting)
{
    SmtpStandIn server({"szkola", "sekret", 0, 0});
    ASSERT_TRUE(server.running());
    const std::string account = AddAccount(server);
    const pid_t sender = SendElsewhere(MailTo(account, "<ODBIORCY>rodzic@dom.example</ODBIORCY>"));
    ASSERT_TRUE(WaitFor([&] { return !server.hung().empty(); }));
    BackIn();

    // The other workstation waits for the server's answer; this one saves.
    const auto start = std::chrono::steady_clock::now();
    Reply saved = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"3C\" PRZESTRZEN=\"GRUPA\"/>");
    const auto spent = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(saved.ok()) << saved.raw;
    EXPECT_LT(spent, std::chrono::seconds(2));
    EXPECT_EQ(Scalar("SELECT STAN FROM SZK_DO_WYSLANIA"), "1") << "being sent";
    Kill(sender, false);
}

TEST_F(MailOutboxTest, ASendKilledPartWayIsFinishedByItsWriteSentAgainAndNobodyGetsItTwice)
{
    SmtpStandIn server({"szkola", "sekret", 0, 3});
    ASSERT_TRUE(server.running());
    const std::string account = AddAccount(server);
    std::string list;
    std::set<std::string> everyone;
    for (int i = 1; i <= 6; ++i)
    {
        const std::string a = "rodzic" + std::to_string(i) + "@dom.example";
        list += (list.empty() ? "" : "; ") + a;
        everyone.insert(a);
    }
    const std::string command =
        MailTo(account, "<DO_WIADOMOSCI_UKRYTE>" + list + "</DO_WIADOMOSCI_UKRYTE>", "wyslij-1");
    // Killed while the server holds the fourth message.
    const pid_t sender = SendElsewhere(command);
    ASSERT_TRUE(WaitFor([&] { return !server.hung().empty(); }));
    Kill(sender);
    BackIn();
    EXPECT_EQ(server.messages().size(), 3u);
    EXPECT_EQ(Scalar("SELECT count(*) FROM WIADOMOSC_WYSLANA"), "3");

    // The workstation sends its write again under its key: the rest goes.
    Reply r = Send(command);
    ASSERT_TRUE(r.ok()) << r.raw;
    EXPECT_EQ(Column(r, "WYNIK"), std::vector<std::string>(6, "OK"));
    const auto messages = server.messages();
    ASSERT_EQ(messages.size(), 6u);
    std::set<std::string> got;
    for (const auto& m : messages)
        EXPECT_TRUE(got.insert(m.recipients).second) << m.recipients << " twice";
    EXPECT_EQ(got, everyone);
    // The one the server never confirmed went again under its own id.
    EXPECT_FALSE(MessageIdOf(server.hung()).empty());
    EXPECT_EQ(MessageIdOf(messages[3].text), MessageIdOf(server.hung()));
    EXPECT_NE(MessageIdOf(messages[3].text), MessageIdOf(messages[4].text));
    EXPECT_EQ(Scalar("SELECT count(*) FROM WIADOMOSC_WYSLANA"), "6");

    // Once more: answered from its key, queued once, nothing sent.
    Reply again = Send(command);
    EXPECT_TRUE(again.ok()) << again.raw;
    EXPECT_EQ(Column(again, "WYNIK"), std::vector<std::string>(6, "OK"));
    EXPECT_EQ(server.messages().size(), 6u);
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_DO_WYSLANIA"), "6");
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_WYSYLKA"), "1");
}

TEST_F(MailOutboxTest, AStopEndsTheSendEvenWhileTheServerHangsAndTheRestStaysUnsent)
{
    SmtpStandIn server({"szkola", "sekret", 0, 1});
    ASSERT_TRUE(server.running());
    const std::string account = AddAccount(server);
    const std::string command =
        MailTo(account,
               "<DO_WIADOMOSCI_UKRYTE>r1@dom.example; r2@dom.example; r3@dom.example</DO_WIADOMOSCI_UKRYTE>",
               "zatrzymaj-1");
    std::atomic<bool> done{false};
    Reply r;
    std::thread worker(
        [&]
        {
            r = Send(command);
            done = true;
        });
    // The user stops while the server holds the second message.
    std::string progress;
    EXPECT_TRUE(WaitFor([&] { return !server.hung().empty() || done; }));
    progress = Cp1250ToUtf8(InformacjaZwrotna(""));
    InformacjaZwrotna("STOP");
    EXPECT_TRUE(WaitFor([&] { return done.load(); }, 10));
    worker.join();
    EXPECT_EQ(progress, "Wysyłanie: r2@dom.example");
    ASSERT_TRUE(r.ok()) << r.raw;
    EXPECT_EQ(Column(r, "WYNIK"), (std::vector<std::string>{"OK", "BŁĄD", "BŁĄD"}));
    EXPECT_EQ(Column(r, "OPIS"),
              (std::vector<std::string>{"Wysłano", "Wysyłanie przerwane", "Wysyłanie przerwane"}));
    EXPECT_EQ(Scalar("SELECT count(*) FROM WIADOMOSC_WYSLANA"), "1");
    // Stopped is stopped: the write sent again sends none of the rest.
    Reply again = Send(command);
    EXPECT_EQ(Column(again, "WYNIK"), (std::vector<std::string>{"OK", "BŁĄD", "BŁĄD"}));
    EXPECT_EQ(server.messages().size(), 1u);
}

// A server that drops the connection at a message's data fails that one
// recipient, and the next goes over a new connection; a server refusing
// connections sends none of them. Nothing failed is recorded as sent.
TEST_F(MailOutboxTest, ADroppedOrRefusedConnectionFailsItsRecipientsOnly)
{
    SmtpStandIn::Options dropping{"szkola", "sekret"};
    dropping.dropAfter = 1;
    SmtpStandIn server(dropping);
    ASSERT_TRUE(server.running());
    const std::string account = AddAccount(server);
    const std::string list = "r1@dom.example; r2@dom.example; r3@dom.example";
    Reply r = Send(MailTo(account, "<DO_WIADOMOSCI_UKRYTE>" + list + "</DO_WIADOMOSCI_UKRYTE>"));
    ASSERT_TRUE(r.ok()) << r.raw;
    EXPECT_EQ(Column(r, "WYNIK"), (std::vector<std::string>{"OK", "BŁĄD", "OK"}));
    const auto messages = server.messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].recipients, "r1@dom.example");
    EXPECT_EQ(messages[1].recipients, "r3@dom.example");
    EXPECT_EQ(Scalar("SELECT count(*) FROM WIADOMOSC_WYSLANA"), "2");
    EXPECT_EQ(Scalar("SELECT count(*) FROM WIADOMOSC_WYSLANA WHERE ADRES = 'r2@dom.example'"), "0");

    // An account on a port bound but not listening: every connection refused.
    SilentPort listener(SilentPort::Kind::Refusing);
    const std::string closed = listener.Port();
    ASSERT_FALSE(closed.empty());
    Reply moved = Send("<MAIL_KONTO TYP_AKCJI=\"DODAJ\" ADRES_E_MAIL=\"sekretariat@szkola.example\" "
                       "NAZWA_KONTA=\"Zamkniety\" ADRES_SERWERA=\"127.0.0.1\" PORT=\"" +
                       closed +
                       "\" SZYFROWANIE=\"0\" UZYTKOWNIK=\"szkola\" HASLO=\"sekret\" DO_WIADOMOSCI=\"\" "
                       "DO_WIADOMOSCI_UKRYTE=\"\"><PODPIS></PODPIS></MAIL_KONTO>");
    ASSERT_TRUE(moved.ok()) << moved.raw;
    Reply refused =
        Send(MailTo(std::to_string(moved.id()),
                    "<DO_WIADOMOSCI_UKRYTE>r4@dom.example; r5@dom.example</DO_WIADOMOSCI_UKRYTE>"));
    listener.Close();
    ASSERT_TRUE(refused.ok()) << refused.raw;
    EXPECT_EQ(Column(refused, "WYNIK"), (std::vector<std::string>{"OCZEKUJE", "OCZEKUJE"}));
    for (const std::string& why : Column(refused, "OPIS"))
        EXPECT_NE(why, "Wysłano");
    EXPECT_EQ(Scalar("SELECT count(*) FROM WIADOMOSC_WYSLANA"), "2");
    EXPECT_EQ(server.messages().size(), 2u);
}

// A server out of reach (connections refused, or taken and never greeted)
// costs a send one try: the rest wait at once saying so, nothing is recorded
// as sent, and the same write sent again once the server answers sends each
// once (one the server refuses does not stop the others).
TEST_F(MailOutboxTest, AServerOutOfReachLeavesTheRestWaitingAtOnceAndTheWriteSentAgainSendsThemOnce)
{
    const struct
    {
        const char* server;
        bool listening;
        int mostSeconds; // one connection's wait of 20 s, not one per recipient
    } cases[] = {{"refusing", false, 3}, {"never greeting", true, 30}};
    int n = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.server);
        SilentPort silent(c.listening ? SilentPort::Kind::NeverGreeting : SilentPort::Kind::Refusing);
        const std::string port = silent.Port();
        ASSERT_FALSE(port.empty());
        const std::string copies = "kopia@szkola.example";
        const std::string account = AddAccount(port, copies);
        const std::string command = MailTo(
            account,
            "<DO_WIADOMOSCI_UKRYTE>r1@dom.example; r2@dom.example; r3@dom.example</DO_WIADOMOSCI_UKRYTE>",
            "nieosiagalny-" + std::to_string(++n));
        const auto began = std::chrono::steady_clock::now();
        Reply r = Send(command);
        const auto took = std::chrono::steady_clock::now() - began;
        silent.Close();
        ASSERT_TRUE(r.ok()) << r.raw;
        EXPECT_LT(took, std::chrono::seconds(c.mostSeconds));
        EXPECT_EQ(Column(r, "DANE"), (std::vector<std::string>{"r1@dom.example", "r2@dom.example",
                                                               "r3@dom.example", "Kopia konta"}));
        EXPECT_EQ(Column(r, "WYNIK"), std::vector<std::string>(4, "OCZEKUJE"));
        const std::string why =
            "Serwer poczty 127.0.0.1 nie odpowiada: nie wysłano, czeka na wznowienie wysyłania";
        EXPECT_EQ(Column(r, "OPIS"), std::vector<std::string>(4, why));
        EXPECT_EQ(Scalar("SELECT count(*) FROM WIADOMOSC_WYSLANA"), std::to_string(2 * (n - 1)));

        SmtpStandIn::Options options{"szkola", "sekret"};
        options.refused = "r2@dom.example";
        SmtpStandIn server(options);
        ASSERT_TRUE(server.running());
        MoveAccount(account, server.port(), copies);
        Reply again = Send(command);
        ASSERT_TRUE(again.ok()) << again.raw;
        EXPECT_EQ(Column(again, "WYNIK"), (std::vector<std::string>{"OK", "BŁĄD", "OK", "OK"}));
        std::vector<std::string> got;
        for (const auto& m : server.messages())
            got.push_back(m.recipients);
        EXPECT_EQ(got, (std::vector<std::string>{"r1@dom.example", "r3@dom.example", copies}));
        EXPECT_EQ(Send(command).raw, again.raw) << "answered from its key";
        EXPECT_EQ(server.messages().size(), 3u);
        EXPECT_EQ(Scalar("SELECT count(*) FROM WIADOMOSC_WYSLANA"), std::to_string(2 * n));
    }
}

// A server that takes the connection and never greets: the account test
// ends at the user's stop, not at the transfer's own time limit.
TEST_F(MailOutboxTest, AStopEndsTheAccountTestOfAServerThatNeverAnswers)
{
    SilentPort listener(SilentPort::Kind::NeverGreeting);
    const std::string port = listener.Port();
    ASSERT_FALSE(port.empty());
    std::atomic<bool> done{false};
    Reply r;
    std::thread worker(
        [&]
        {
            r = Send("<MAIL_KONTO TYP_AKCJI=\"TEST\" ADRES_E_MAIL=\"a@example.org\" NAZWA_KONTA=\"a\" "
                     "ADRES_SERWERA=\"127.0.0.1\" PORT=\"" +
                     port + "\" SZYFROWANIE=\"0\" UZYTKOWNIK=\"szkola\" HASLO=\"sekret\"/>");
            done = true;
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    InformacjaZwrotna("STOP");
    const auto stopped = std::chrono::steady_clock::now();
    EXPECT_TRUE(WaitFor([&] { return done.load(); }, 30));
    worker.join();
    listener.Close();
    EXPECT_LT(std::chrono::steady_clock::now() - stopped, std::chrono::seconds(4));
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.desc(), "Test serwera poczty przerwany") << r.raw;
}

TEST_F(MailOutboxTest, AnAddressThatWouldAddHeadersRefusesTheSendAndNamesIt)
{
    SmtpStandIn server("szkola", "sekret");
    ASSERT_TRUE(server.running());
    struct Case
    {
        std::string copies, children, named;
    } cases[] = {
        {"", "<ODBIORCY>a@x.example&#13;&#10;Bcc: zly@x.example</ODBIORCY>",
         "a@x.example\\r\\nBcc: zly@x.example"},
        {"", "<ODBIORCY>a@x.example</ODBIORCY><DO_WIADOMOSCI>c@x.example&#10;X-Evil: 1</DO_WIADOMOSCI>",
         "c@x.example\\nX-Evil: 1"},
        {"", "<DO_WIADOMOSCI_UKRYTE>d@x.example&#13;Bcc: zly@x.example</DO_WIADOMOSCI_UKRYTE>",
         "d@x.example\\rBcc: zly@x.example"},
        {"", "<ODBIORCY>a@x.example; zly-adres</ODBIORCY>", "zly-adres"},
        {"archiwum@szkola.example&#13;&#10;Bcc: zly@x.example", "<ODBIORCY>a@x.example</ODBIORCY>",
         "archiwum@szkola.example"},
    };
    for (const Case& c : cases)
    {
        const std::string account = AddAccount(server, c.copies);
        Reply r = Send(MailTo(account, c.children));
        EXPECT_EQ(r.status(), "ERR") << c.children;
        EXPECT_NE(r.desc().find("Niepoprawny adres"), std::string::npos) << r.desc();
        EXPECT_NE(r.desc().find(c.named), std::string::npos) << r.desc();
    }
    EXPECT_TRUE(server.messages().empty());
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_DO_WYSLANIA"), "0");
}

TEST_F(MailOutboxTest, TheAccountsTestLogsInOverWhatTheServerOffers)
{
    SmtpStandIn plain("szkola", "sekret");
    SmtpStandIn open;
    SmtpStandIn tls({"szkola", "sekret", 0, -1, true});
    ASSERT_TRUE(plain.running() && open.running() && tls.running());
    const auto test = [](const SmtpStandIn& server, const std::string& password)
    {
        return Send("<MAIL_KONTO TYP_AKCJI=\"TEST\" ADRES_E_MAIL=\"a@example.org\" NAZWA_KONTA=\"a\" "
                    "ADRES_SERWERA=\"127.0.0.1\" PORT=\"" +
                    server.port() + "\" SZYFROWANIE=\"0\" UZYTKOWNIK=\"szkola\" HASLO=\"" + password +
                    "\"/>");
    };
    Reply ok = test(plain, "sekret");
    EXPECT_EQ(ok.desc(), "Połączenie z serwerem poczty 127.0.0.1 działa (zalogowano jako szkola)") << ok.raw;
    EXPECT_EQ(plain.commands(), "AUTH\n");
    Reply wrong = test(plain, "zle");
    EXPECT_EQ(wrong.status(), "ERR");
    EXPECT_EQ(wrong.desc().rfind("Serwer poczty odrzucił nazwę użytkownika lub hasło", 0), 0u) << wrong.raw;
    // A server that offers no log-in does not pass for one that took it.
    Reply none = test(open, "sekret");
    EXPECT_EQ(none.status(), "ERR");
    EXPECT_NE(none.desc().find("nie zalogował użytkownika szkola"), std::string::npos) << none.raw;
    // Offered STARTTLS is used (this server's certificate is its own, trusted by nobody).
    Reply secured = test(tls, "sekret");
    EXPECT_EQ(tls.commands().rfind("STARTTLS\n", 0), 0u) << tls.commands();
    EXPECT_EQ(secured.status(), "ERR") << secured.raw;
    EXPECT_TRUE(plain.messages().empty() && open.messages().empty() && tls.messages().empty());
}

// Mail left waiting for a server out of reach is checked again when the
// resume sends it: an account given meanwhile to another operator refuses
// the sender's recipients and sends nothing; given to the sender himself
// it still carries his mail.
TEST_F(MailOutboxTest, WaitingMailGoesOnlyThroughAnAccountItsSenderStillMayUse)
{
    const long long pedagog = AddOperator("pedagog", "haslo");
    const long long dyrektor = AddOperator("dyrektor", "haslo");
    const struct
    {
        const char* name;
        long long owner;
        const char* result;
        std::size_t sent;
    } cases[] = {
        {"given to another operator", dyrektor, "Nie można wysyłać wiadomości z konta mail innego operatora",
         0},
        {"given to the sender", pedagog, "Wysłano", 1},
    };
    int n = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(LogIn("admin", "tajne").ok());
        SilentPort silent(SilentPort::Kind::Refusing);
        const std::string port = silent.Port();
        ASSERT_FALSE(port.empty());
        const std::string account = AddAccount(port);
        ASSERT_TRUE(LogIn("pedagog", "haslo").ok());
        const std::string key = "konto-" + std::to_string(++n);
        Reply waiting = Send(MailTo(account, "<ODBIORCY>r1@dom.example</ODBIORCY>", key));
        silent.Close();
        ASSERT_TRUE(waiting.ok()) << waiting.raw;
        EXPECT_EQ(Column(waiting, "WYNIK"), std::vector<std::string>{"OCZEKUJE"});

        ASSERT_TRUE(LogIn("admin", "tajne").ok());
        Reply given = Send("<MAIL_KONTO TYP_AKCJI=\"PRZYPISANIE_NOWE\" TYP=\"2\" ID_MAIL_KONTO=\"" + account +
                           "\" ID_OPERATOR=\"" + std::to_string(c.owner) + "\"/>");
        ASSERT_TRUE(given.ok()) << given.raw;
        SmtpStandIn server("szkola", "sekret");
        ASSERT_TRUE(server.running());
        MoveAccount(account, server.port(), "");
        Reply resumed = Send("<HARMONOGRAM TYP_AKCJI=\"WYKONAJ\"/>");
        ASSERT_TRUE(resumed.ok()) << resumed.raw;
        EXPECT_EQ(server.messages().size(), c.sent);
        EXPECT_EQ(Scalar("SELECT d.WYNIK FROM SZK_DO_WYSLANIA d JOIN SZK_WYSYLKA w ON w.KLUCZ = d.KLUCZ "
                         "WHERE w.TRESC LIKE '%ID_MAIL_KONTO=\"" +
                         account + "\"%'"),
                  c.result);
    }
}

} // namespace
} // namespace szk::engine::test
