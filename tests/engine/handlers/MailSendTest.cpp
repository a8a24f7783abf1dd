// E-mail sent by the engine to the local SMTP stand-in: who of a group may be
// written to, one transaction per recipient, failures per recipient, the
// account's password kept out of every answer, files sent as attachments
// within their limit, and the rules of the send.
#include "../../support/SmtpStandIn.h"
#include "HandlerFixture.h"
#include "core/HandlerSupport.h"

#include "messaging/MailRules.h"

#include <fstream>

namespace szk::engine::test
{
namespace
{
using ::szk::test::SmtpStandIn;

// The helpers that add records check their reply with EXPECT rather than ASSERT, because
// GoogleTest's ASSERT macros return without a value and so do not compile in a function that
// returns one. A failed helper therefore still hands back an id, and the test goes on with it. Ids
// travel as text, since each command is put together from strings.
class MailSendTest : public HandlerFixture
{
protected:
    // The variable is set before the base fixture starts, so whatever looks up the configuration
    // directory from then on finds the temporary one and not that of the person running the tests.
    void SetUp() override
    {
        // The process id keeps test programs that run side by side apart. Tests within one process
        // share the path, so TearDown has to empty it between them.
        config_ = std::filesystem::temp_directory_path() / ("szk-mail-config-" + std::to_string(::getpid()));
        ::setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
        HandlerFixture::SetUp();
    }
    // This undoes SetUp in reverse: the base fixture ends first, while the directory and the
    // variable it ran with are still there.
    void TearDown() override
    {
        HandlerFixture::TearDown();
        // With an error code, remove_all reports a failure instead of throwing, so a directory
        // that cannot be removed does not break the teardown.
        std::error_code ec;
        std::filesystem::remove_all(config_, ec);
        ::unsetenv("XDG_CONFIG_HOME");
    }

    // An account on the stand-in, saved as its dialog saves it; its id.
    std::string AddAccount(const SmtpStandIn& server, const std::string& password, int security = 0,
                           const std::string& copies = "")
    {
        Reply r = Send("<MAIL_KONTO TYP_AKCJI=\"DODAJ\" ADRES_E_MAIL=\"sekretariat@szkola.example\" "
                       "NAZWA_KONTA=\"Sekretariat Szkoły\" ADRES_SERWERA=\"127.0.0.1\" PORT=\"" +
                       server.port() + "\" SZYFROWANIE=\"" + std::to_string(security) +
                       "\" UZYTKOWNIK=\"szkola\" HASLO=\"" + password + "\" DO_WIADOMOSCI=\"" + copies +
                       "\" DO_WIADOMOSCI_UKRYTE=\"\"><PODPIS></PODPIS></MAIL_KONTO>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    }

    // Adds a group with a fixed name and returns its id, which AddPupil takes as the category of
    // the new client.
    std::string AddGroup()
    {
        Reply g = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"2B\" PRZESTRZEN=\"GRUPA\"/>");
        EXPECT_TRUE(g.ok()) << g.raw;
        return std::to_string(g.id());
    }

    // One transaction creates the person and the client. The id returned is the one Persons later
    // passes as ID_KLIENT. The consent goes into WYS_MAIL as given, so an empty string stands for
    // a person who never agreed.
    std::string AddPupil(const std::string& group, const std::string& surname, const std::string& mail,
                         const std::string& consent)
    {
        Reply r = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"" + surname +
                       "\" IMIE=\"Anna\" E_MAIL=\"" + mail + "\" WYS_MAIL=\"" + consent +
                       "\"/><KLIENT_NOWY ID_KATEGORIA=\"" + group +
                       "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    }

    // A group of five: two who may be written to, one without consent, one
    // without an address, one with a bad address.
    std::vector<std::string> GroupOfFive(std::string& group)
    {
        // The id goes out through the parameter, because the return value is taken by the pupils'
        // ids. Tests that need just the pupils ignore it.
        group = AddGroup();
        // A braced list is evaluated from left to right, so the ids keep this order. Tests rely on
        // it: five[0] is Żak and five[1] is Bąk, the two who may be written to.
        return {AddPupil(group, "Żak", "zak@dom.example", "1"),
                AddPupil(group, "Bąk", "bak@dom.example", "1"), AddPupil(group, "Cis", "cis@dom.example", ""),
                AddPupil(group, "Dąb", "", "1"), AddPupil(group, "Ełk", "elk@", "1")};
    }

    // Each id becomes one OSOBA child, in the order given. The role is fixed to U, the client in
    // person; the test of the parents writes its O and M children by hand.
    static std::string Persons(const std::vector<std::string>& clients)
    {
        std::string out;
        for (const std::string& c : clients)
            out += "<OSOBA ID_KLIENT=\"" + c + "\" ROLA=\"U\"/>";
        return out;
    }

    // The typed address fields are left empty, so the recipients come from the children alone. The
    // subject has Polish letters to force header encoding, and the body comes both as HTML and as
    // plain text, which is what makes the message multipart/alternative. The HTML is escaped
    // because it travels as text inside XML.
    static Reply SendMail(const std::string& account, const std::string& children)
    {
        return Send(
            "<MAIL TYP_AKCJI=\"WYSLIJ\" ID_MAIL_KONTO=\"" + account +
            "\"><ODBIORCY></ODBIORCY><DO_WIADOMOSCI></DO_WIADOMOSCI>"
            "<DO_WIADOMOSCI_UKRYTE></DO_WIADOMOSCI_UKRYTE><TEMAT>Zażółć gęślą jaźń</TEMAT>"
            "<TRESC>&lt;p&gt;Zebranie rodziców&lt;/p&gt;</TRESC><TRESC_TXT>Zebranie rodziców</TRESC_TXT>" +
            children + "</MAIL>");
    }

    std::filesystem::path config_;
};

TEST_F(MailSendTest, GroupListPutsEveryoneInExactlyOneList)
{
    // The pupils' ids are not needed here, since the list is asked for by group; only the group's
    // id is kept.
    std::string group;
    GroupOfFive(group);
    Reply r = Send("<MAIL TYP_AKCJI=\"ODBIORCY_GRUPY\" ID_KATEGORIA=\"" + group + "\" STATUS=\"1\"/>");
    ASSERT_TRUE(r.ok()) << r.raw;
    // The rows come sorted by surname, not in the order of adding, where Żak was first. The next
    // two columns are read against this one by position.
    EXPECT_EQ(Column(r, "NAZWISKO"), (std::vector<std::string>{"Bąk", "Cis", "Dąb", "Ełk", "Żak"}));
    // Only Bąk and Żak have both a valid address and consent. The other three stay on the list,
    // marked 0, rather than being left out.
    EXPECT_EQ(Column(r, "OFEROWANY"), (std::vector<std::string>{"1", "0", "0", "0", "1"}));
    // The reason is empty exactly where the person is offered. Each of the three refused pupils
    // fails for a different cause, so a mix-up of the causes would show here.
    EXPECT_EQ(Column(r, "POWOD"),
              (std::vector<std::string>{"", "Brak zgody na wysyłanie wiadomości e-mail", "Brak adresu e-mail",
                                        "Błędny adres e-mail", ""}));
    // Another status: nobody.
    EXPECT_EQ(Send("<MAIL TYP_AKCJI=\"ODBIORCY_GRUPY\" ID_KATEGORIA=\"" + group + "\" STATUS=\"4\"/>").rows(),
              0);
}

TEST_F(MailSendTest, GroupMailGoesToEachOfferedPersonAlone)
{
    SmtpStandIn server("szkola", "sekret");
    ASSERT_TRUE(server.running());
    const std::string account = AddAccount(server, "sekret");
    std::string group;
    const std::vector<std::string> five = GroupOfFive(group);
    // All five are asked for, including the three the list would not offer, so the send has to
    // apply the same rules itself and not rely on what the caller picked.
    Reply r = SendMail(account, Persons(five));
    ASSERT_TRUE(r.ok()) << r.raw;
    // Rows follow the order of the request, not the surnames: Żak and Bąk are sent, Cis, Dąb and
    // Ełk skipped. Skipped persons do not make the whole command fail.
    EXPECT_EQ(Column(r, "WYNIK"),
              (std::vector<std::string>{"OK", "OK", "POMINIĘTO", "POMINIĘTO", "POMINIĘTO"}));
    EXPECT_EQ(Column(r, "DANE")[0], "Żak Anna <zak@dom.example>");

    const auto messages = server.messages();
    // Five persons asked for, three skipped, so two messages reach the server, each with a single
    // address in its envelope.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].recipients, "zak@dom.example");
    EXPECT_EQ(messages[1].recipients, "bak@dom.example");
    for (const auto& m : messages)
    {
        // The Base64 form of the subject set in SendMail. It must arrive as one encoded word,
        // because raw UTF-8 does not belong in a plain mail header.
        EXPECT_NE(m.text.find("Subject: =?UTF-8?B?WmHFvMOzxYLEhyBnxJnFm2zEhSBqYcW6xYQ=?="), std::string::npos)
            << m.text;
        // True when the To line is found with either line ending. Since the line has to end right
        // after the address, a second recipient cannot follow on it.
        EXPECT_EQ(m.text.find("To: " + m.recipients + "\r\n") == std::string::npos &&
                      m.text.find("To: " + m.recipients + "\n") == std::string::npos,
                  false)
            << m.text;
        // No other recipient is named anywhere in the message.
        const std::string other = m.recipients == "zak@dom.example" ? "bak@dom.example" : "zak@dom.example";
        EXPECT_EQ(m.text.find(other), std::string::npos);
        // The account's name contains "ł", so the sender's name has to be encoded as well.
        EXPECT_NE(m.text.find("From: =?UTF-8?B?"), std::string::npos);
        EXPECT_NE(m.text.find("multipart/alternative"), std::string::npos);
    }
    // One row for each message that went out; the three skipped persons leave none.
    EXPECT_EQ(Scalar("SELECT count(*) FROM WIADOMOSC_WYSLANA"), "2");
}

TEST_F(MailSendTest, FailuresAreReportedPerRecipientAndNothingIsRecordedAsSent)
{
    SmtpStandIn server("szkola", "sekret");
    ASSERT_TRUE(server.running());
    std::string group;
    const std::vector<std::string> five = GroupOfFive(group);

    // The account is saved without complaint, as saving does not try the login. The wrong password
    // comes to light at the send.
    const std::string wrong = AddAccount(server, "zlehaslo");
    // Both persons may be written to, so neither can come back as skipped and the rows show the
    // failed login alone.
    Reply r = SendMail(wrong, Persons({five[0], five[1]}));
    // The command as a whole succeeds even when nobody was reached. A caller must read WYNIK row
    // by row to learn what happened.
    ASSERT_TRUE(r.ok()) << r.raw;
    EXPECT_EQ(Column(r, "WYNIK"), (std::vector<std::string>{"BŁĄD", "BŁĄD"}));
    // rfind with position 0 tests for a prefix: the description must begin with this sentence, and
    // more text may follow it.
    EXPECT_EQ(Column(r, "OPIS")[0].rfind("Serwer poczty odrzucił nazwę użytkownika lub hasło", 0), 0u)
        << Column(r, "OPIS")[0];

    // "TLS" asks for STARTTLS, which this server does not offer.
    const std::string tls = AddAccount(server, "sekret", 2);
    r = SendMail(tls, Persons({five[0]}));
    ASSERT_TRUE(r.ok()) << r.raw;
    EXPECT_EQ(Column(r, "WYNIK"), std::vector<std::string>{"BŁĄD"});
    EXPECT_NE(Column(r, "OPIS")[0].find("TLS"), std::string::npos) << Column(r, "OPIS")[0];

    // After three failed recipients neither the server nor the table of sent messages holds
    // anything, so a failure is never mistaken for a sent message.
    EXPECT_TRUE(server.messages().empty());
    EXPECT_EQ(Scalar("SELECT count(*) FROM WIADOMOSC_WYSLANA"), "0");
}

TEST_F(MailSendTest, TypedAddressesAndTheAccountsCopy)
{
    SmtpStandIn server("szkola", "sekret");
    ASSERT_TRUE(server.running());
    // The last argument gives the account a copy address of its own, which should receive a copy
    // of the send without being typed in the command.
    const std::string account = AddAccount(server, "sekret", 0, "archiwum@szkola.example");
    Reply r = Send("<MAIL TYP_AKCJI=\"WYSLIJ\" ID_MAIL_KONTO=\"" + account +
                   "\"><ODBIORCY>a@x.example</ODBIORCY><DO_WIADOMOSCI>c@x.example</DO_WIADOMOSCI>"
                   "<TEMAT>Plan</TEMAT><TRESC_TXT>Plan zajęć</TRESC_TXT></MAIL>");
    ASSERT_TRUE(r.ok()) << r.raw;
    // One typed recipient, one typed copy and the account's copy make three rows, and below three
    // messages, since each address gets its own transaction.
    EXPECT_EQ(Column(r, "WYNIK"), (std::vector<std::string>{"OK", "OK", "OK"}));
    // Typed addresses are shown as typed, while the account's copy is named by a label instead of
    // its address.
    EXPECT_EQ(Column(r, "DANE"), (std::vector<std::string>{"a@x.example", "c@x.example", "Kopia konta"}));
    const auto messages = server.messages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[2].recipients, "archiwum@szkola.example");
    // The first message still names the copy recipient in its Cc header, although that address is
    // served by a separate message.
    EXPECT_NE(messages[0].text.find("Cc: c@x.example"), std::string::npos);

    // The account has a copy address, yet the send is refused: the account's own copy does not
    // count as a recipient.
    EXPECT_EQ(
        Send("<MAIL TYP_AKCJI=\"WYSLIJ\" ID_MAIL_KONTO=\"" + account + "\"><TEMAT>x</TEMAT></MAIL>").desc(),
        "Wprowadź odbiorców wiadomości");
    // Here a recipient is given, so the check of the recipients passes and the missing subject is
    // what stops the send.
    EXPECT_EQ(Send("<MAIL TYP_AKCJI=\"WYSLIJ\" ID_MAIL_KONTO=\"" + account +
                   "\"><ODBIORCY>a@x.example</ODBIORCY></MAIL>")
                  .desc(),
              "Wprowadź temat wiadomości");
}

TEST_F(MailSendTest, ThePasswordIsNeitherStoredPlainNorAnswered)
{
    // A long and unusual password, so that a match in the searches below cannot be a chance one.
    SmtpStandIn server("szkola", "Tajne-Haslo-77");
    ASSERT_TRUE(server.running());
    const std::string account = AddAccount(server, "Tajne-Haslo-77");
    std::string answers;
    // Five commands that touch the account: its data, the school's account, the operator's list,
    // the account test and a send. The empty HASLO of the test makes the engine use the stored
    // password. Two plain literals are wrapped in std::string because all elements of the braced
    // list must have one type.
    for (const std::string& c :
         {"<MAIL_KONTO TYP_AKCJI=\"DANE\" ID_MAIL_KONTO=\"" + account + "\"/>",
          std::string("<MAIL TYP_AKCJI=\"KONTO\" ID_KATEGORIA=\"0\"/>"),
          std::string("<MAIL_KONTO TYP_AKCJI=\"LISTA_DLA_OPERATORA\" STATUS=\"1\"/>"),
          "<MAIL_KONTO TYP_AKCJI=\"TEST\" ID_MAIL_KONTO=\"" + account +
              "\" ADRES_E_MAIL=\"sekretariat@szkola.example\" NAZWA_KONTA=\"S\" ADRES_SERWERA=\"127.0.0.1\" "
              "PORT=\"" +
              server.port() + "\" SZYFROWANIE=\"0\" UZYTKOWNIK=\"szkola\" HASLO=\"\"/>",
          "<MAIL TYP_AKCJI=\"WYSLIJ\" ID_MAIL_KONTO=\"" + account +
              "\"><ODBIORCY>a@x.example</ODBIORCY><TEMAT>t</TEMAT></MAIL>"})
    {
        Reply r = Send(c);
        // Each command has to succeed, since an early refusal would say little about whether the
        // answer leaks the password.
        EXPECT_TRUE(r.ok()) << c << r.raw;
        // The raw replies are joined so that one search covers every field of all five.
        answers += r.raw;
    }
    EXPECT_EQ(answers.find("Tajne-Haslo-77"), std::string::npos);
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_SEKRET WHERE WARTOSC LIKE '%Tajne-Haslo-77%'"), "0");
    // The file can be searched only when the database is a file of the test's own, not when the
    // tests run on a server.
    if (!OnServer())
    {
        // The database is closed before its file is read, so the bytes are not searched while it
        // is still in use.
        Send("<BAZA_ZAMKNIJ/>");
        std::ifstream f(OwnPath(), std::ios::binary);
        // The search over the raw bytes goes further than the query above: it would also find the
        // password in another table or column.
        const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes.find("Tajne-Haslo-77"), std::string::npos);
        // Opened again so that the block leaves the database as it found it.
        ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + "/>").ok());
    }
}

TEST_F(MailSendTest, TheAccountTestLogsInAndSendsNothing)
{
    SmtpStandIn server("szkola", "sekret");
    ASSERT_TRUE(server.running());
    const std::string account = AddAccount(server, "sekret");
    // The account's id goes along with the typed values, which lets an empty password fall back to
    // the stored one. Password and encryption are the two things the cases below change.
    const auto test = [&](const std::string& password, int security)
    {
        return Send("<MAIL_KONTO TYP_AKCJI=\"TEST\" ADRES_E_MAIL=\"a@example.org\" NAZWA_KONTA=\"a\" "
                    "ADRES_SERWERA=\"127.0.0.1\" PORT=\"" +
                    server.port() + "\" SZYFROWANIE=\"" + std::to_string(security) +
                    "\" UZYTKOWNIK=\"szkola\" HASLO=\"" + password + "\" ID_MAIL_KONTO=\"" + account +
                    "\"/>");
    };
    Reply ok = test("sekret", 0);
    ASSERT_TRUE(ok.ok()) << ok.raw;
    // The answer names the server and the user, so the operator can see which login was tried.
    EXPECT_EQ(ok.desc(), "Połączenie z serwerem poczty 127.0.0.1 działa (zalogowano jako szkola)");
    EXPECT_TRUE(test("", 0).ok()) << "the stored password";
    // A typed password wins over the stored one: the stored one is right, yet the test fails with
    // what was typed.
    EXPECT_EQ(test("zle", 0).desc(), "Serwer poczty odrzucił nazwę użytkownika lub hasło");
    EXPECT_NE(test("sekret", 2).desc().find("TLS"), std::string::npos);
    // Two of the four tests logged in successfully and still left no message behind.
    EXPECT_TRUE(server.messages().empty());
}

TEST_F(MailSendTest, RightsOfTheSend)
{
    SmtpStandIn server("szkola", "sekret");
    ASSERT_TRUE(server.running());
    const std::string account = AddAccount(server, "sekret");
    std::string group;
    const std::vector<std::string> five = GroupOfFive(group);
    // The account and the pupils exist before the rights control is switched on and before this
    // operator logs in, so his rights cannot get in the way of the preparation.
    const long long op = AddOperator("nauczyciel", "haslo");
    SwitchRightsControlOn();

    struct Case
    {
        std::vector<long> rights;
        bool listed, typedSent, personsSent;
    };
    // Read by row: with no rights all is refused, 1729 alone allows typed addresses, 1259 alone
    // allows the list, and writing to persons needs both. The two middle rows show that neither
    // right stands in for the other.
    const Case cases[] = {
        {{}, false, false, false},
        {{1729}, false, true, false},
        {{1259}, true, false, false},
        {{1729, 1259}, true, true, true},
    };
    for (const Case& c : cases)
    {
        // Rights are saved first and the operator logs in afterwards, anew for every case, so each
        // session starts with the rights of its own row.
        SaveOwnRights(op, c.rights);
        ASSERT_TRUE(LogIn("nauczyciel", "haslo").ok());
        EXPECT_EQ(
            Send("<MAIL TYP_AKCJI=\"ODBIORCY_GRUPY\" ID_KATEGORIA=\"" + group + "\" STATUS=\"1\"/>").ok(),
            c.listed);
        EXPECT_EQ(Send("<MAIL TYP_AKCJI=\"WYSLIJ\" ID_MAIL_KONTO=\"" + account +
                       "\"><ODBIORCY>a@x.example</ODBIORCY><TEMAT>t</TEMAT></MAIL>")
                      .ok(),
                  c.typedSent);
        // five[0] has an address and consent, so a refusal here can come from the rights alone.
        EXPECT_EQ(SendMail(account, Persons({five[0]})).ok(), c.personsSent);
    }
}

// The school's account is the first one no operator owns: an operator's
// own account, saved from his record, sends for him alone.
TEST_F(MailSendTest, AnOperatorsOwnAccountIsNotTheSchools)
{
    SmtpStandIn server("szkola", "sekret");
    ASSERT_TRUE(server.running());
    // The first operator will own an account; the second has none and must fall back to the
    // school's.
    const long long owner = AddOperator("kowalski", "haslo");
    AddOperator("nowak", "haslo");
    // PRZYPISANIE_ID_OPERATOR ties the account to its owner. Without it this would be an account
    // like those AddAccount saves.
    Reply own = Send("<MAIL_KONTO TYP_AKCJI=\"DODAJ\" ADRES_E_MAIL=\"kowalski@szkola.example\" "
                     "NAZWA_KONTA=\"Jan Kowalski\" ADRES_SERWERA=\"127.0.0.1\" PORT=\"" +
                     server.port() +
                     "\" SZYFROWANIE=\"0\" UZYTKOWNIK=\"szkola\" HASLO=\"sekret\" DO_WIADOMOSCI=\"\" "
                     "DO_WIADOMOSCI_UKRYTE=\"\" PRZYPISANIE_ID_OPERATOR=\"" +
                     std::to_string(owner) + "\"><PODPIS></PODPIS></MAIL_KONTO>");
    ASSERT_TRUE(own.ok()) << own.raw;
    const std::string schools = "<MAIL TYP_AKCJI=\"KONTO\" ID_KATEGORIA=\"0\"/>";
    // No school's account yet: none is offered, not the operator's.
    EXPECT_FALSE(Send(schools).ok());
    // The school's account is saved after the operator's, so a lookup that simply took the oldest
    // account would return the wrong one.
    const std::string school = AddAccount(server, "sekret");

    struct Case
    {
        const char* user;
        std::string account;
    };
    // The same command answers by who is logged in: the owner gets his own account, the other two
    // get the school's.
    const Case cases[] = {{"admin", school}, {"nowak", school}, {"kowalski", std::to_string(own.id())}};
    for (const Case& c : cases)
    {
        // The administrator has a different password from the operators added here. The
        // std::string makes this a comparison of text; two char pointers would be compared by
        // address.
        ASSERT_TRUE(LogIn(c.user, c.user == std::string("admin") ? "tajne" : "haslo").ok());
        Reply r = Send(schools);
        ASSERT_TRUE(r.ok()) << c.user << " " << r.raw;
        EXPECT_EQ(r.field("ID_MAIL_KONTO"), c.account) << c.user;
    }
}

// A person is written to through the items of her kind: the boarding
// house's person item writes no pupil, a group's list no resident, no
// teacher and no id of no client.
TEST_F(MailSendTest, PersonsAreWrittenToThroughTheItemsOfTheirKind)
{
    const std::string pupil = AddPupil(AddGroup(), "Żak", "zak@dom.example", "1");
    Reply room = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"3\" NAZWA=\"Pokój 5\" PRZESTRZEN=\"ZAKWATER\"/>");
    ASSERT_TRUE(room.ok()) << room.raw;
    Reply r = Send("<TRANSAKCJA TYP=\"MIESZKANIEC\"><TYP_EDYCJI WARTOSC=\"0\" DATA=\"\" /><OSOBA_NOWA "
                   "NAZWISKO=\"Lis\" IMIE=\"Ola\" E_MAIL=\"lis@dom.example\" WYS_MAIL=\"1\" STATUS=\"1\" />"
                   "<KLIENT_NOWY ID_KATEGORIA=\"" +
                   std::to_string(room.id()) + "\" DATA1=\"01-09-2025\"/></TRANSAKCJA>");
    ASSERT_TRUE(r.ok()) << r.raw;
    const std::string resident = std::to_string(r.id());
    Reply teacher =
        Send("<TRANSAKCJA TYP=\"NAUCZYCIEL\"><OSOBA_NOWA NAZWISKO=\"Sowa\" IMIE=\"Jan\" "
             "E_MAIL=\"sowa@dom.example\" WYS_MAIL=\"1\" STATUS=\"1\"/><KLIENT_NOWY/><NAUCZYCIEL_NOWY "
             "ID_KLIENT=\"0\"/></TRANSAKCJA>");
    ASSERT_TRUE(teacher.ok()) << teacher.raw;
    SmtpStandIn server("szkola", "sekret");
    ASSERT_TRUE(server.running());
    const std::string account = AddAccount(server, "sekret");
    // Both operators also get 1729 below, the right to send, so the refusals in the loop come from
    // the kind of person and not from a missing right to write.
    const long long boarding = AddOperator("bursa", "haslo"), groups = AddOperator("grupy", "haslo");
    SwitchRightsControlOn();
    SaveOwnRights(boarding, {1860, 1729});
    SaveOwnRights(groups, {1259, 1729});
    const struct
    {
        // The two rows mirror each other: the person one operator may write to is the person the
        // other may not.
        const char* user;
        std::string own, other;
    } cases[] = {{"bursa", resident, pupil}, {"grupy", pupil, resident}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.user);
        ASSERT_TRUE(LogIn(c.user, "haslo").ok());
        EXPECT_EQ(SendMail(account, Persons({c.other})).desc(), kMsgNoRight);
        // One person out of reach refuses the whole send, and the permitted person in the same
        // command gets nothing either.
        EXPECT_EQ(SendMail(account, Persons({c.own, c.other})).desc(), kMsgNoRight);
        // A teacher and an id that belongs to no client get the same refusal, so the answer does
        // not tell whether the id exists.
        for (const std::string& other : {std::to_string(teacher.id()), std::string("90000")})
            EXPECT_EQ(SendMail(account, Persons({other})).desc(), kMsgNoRight) << other;
        Reply sent = SendMail(account, Persons({c.own}));
        ASSERT_TRUE(sent.ok()) << sent.raw;
        EXPECT_EQ(Column(sent, "WYNIK"), (std::vector<std::string>{"OK"}));
    }
    // Two operators with one permitted send each make two messages. A higher count would mean that
    // a refused command, such as the mixed one, had written to somebody.
    ASSERT_EQ(server.messages().size(), 2u);
    EXPECT_EQ(server.messages()[0].recipients, "lis@dom.example");
    EXPECT_EQ(server.messages()[1].recipients, "zak@dom.example");
}

TEST_F(MailSendTest, TheResidentsOfARoomOrOfAWholeBuildingAreListedAndWrittenTo)
{
    // Adds an element below the given one, which is how a building gets its rooms.
    const auto add = [](const std::string& above, const std::string& name)
    {
        Reply r = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"" + above + "\" NAZWA=\"" + name +
                       "\" PRZESTRZEN=\"ZAKWATER\"></GRUPA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    };
    // The declarators are initialised in order, so the building's id is ready when the rooms are
    // placed under it.
    const std::string building = add("3", "Bursa"), room1 = add(building, "Pokój 1"),
                      room2 = add(building, "Pokój 2");
    // Status and consent are parameters because the lists below differ by them. The transaction
    // that moves a resident in gives the date with the day first.
    const auto resident = [](const std::string& room, const std::string& surname, const std::string& mail,
                             const std::string& consent, const std::string& status)
    {
        Reply r = Send("<TRANSAKCJA TYP=\"MIESZKANIEC\"><TYP_EDYCJI WARTOSC=\"0\" DATA=\"\" /><OSOBA_NOWA "
                       "NAZWISKO=\"" +
                       surname + "\" IMIE=\"Ola\" E_MAIL=\"" + mail + "\" WYS_MAIL=\"" + consent +
                       "\" STATUS=\"1\" /><KLIENT_NOWY ID_KATEGORIA=\"" + room + "\" STATUS=\"" + status +
                       "\" DATA1=\"01-09-2025\"/></TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    };
    const std::string lis = resident(room1, "Lis", "lis@dom.example", "1", "1");
    // Consent 0 keeps Kot on the lists but marks him as not offered.
    resident(room1, "Kot", "kot@dom.example", "0", "1");
    // Status 4 keeps Sowa out of the lists of status 1, although her address and consent are in
    // order.
    resident(room1, "Sowa", "sowa@dom.example", "1", "4");
    const std::string jez = resident(room2, "Jeż", "jez@dom.example", "1", "1");
    // A pupil of a group never lands among residents.
    AddPupil(AddGroup(), "Uczeń", "uczen@dom.example", "1");

    const auto list = [](const std::string& element, const std::string& status)
    {
        return Send("<MAIL TYP_AKCJI=\"ODBIORCY_MIESZKANCOW\" ID_KATEGORIA=\"" + element + "\" STATUS=\"" +
                    status + "\"/>");
    };
    // Surnames and offered marks are matched by position. The whole building joins the residents
    // of both rooms and sorts them together: Jeż from room 2 comes before Kot and Lis from room 1,
    // which gives 1, 0, 1.
    struct Case
    {
        const char* what;
        std::string element, status;
        std::vector<std::string> surnames, offered;
    } const cases[] = {
        {"a room", room1, "1", {"Kot", "Lis"}, {"0", "1"}},
        {"the whole building", building, "1", {"Jeż", "Kot", "Lis"}, {"1", "0", "1"}},
        {"status 0 means active", room1, "0", {"Kot", "Lis"}, {"0", "1"}},
        {"struck off", room1, "4", {"Sowa"}, {"1"}},
        {"nobody of that status", room2, "11", {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Reply r = list(c.element, c.status);
        // An empty list is a successful answer with no rows, not an error, as the last case shows.
        ASSERT_TRUE(r.ok()) << r.raw;
        EXPECT_EQ(Column(r, "NAZWISKO"), c.surnames);
        EXPECT_EQ(Column(r, "OFEROWANY"), c.offered);
    }

    SmtpStandIn server("szkola", "sekret");
    ASSERT_TRUE(server.running());
    const std::string account = AddAccount(server, "sekret");
    // The two residents live in different rooms, and Jeż is named first, so Lis is expected as the
    // second message.
    Reply sent = SendMail(account, Persons({jez, lis}));
    ASSERT_TRUE(sent.ok()) << sent.raw;
    EXPECT_EQ(Column(sent, "WYNIK"), (std::vector<std::string>{"OK", "OK"}));
    ASSERT_EQ(server.messages().size(), 2u);
    EXPECT_EQ(server.messages()[1].recipients, "lis@dom.example");

    // The building's own account serves its rooms and their residents.
    const std::string own = AddAccount(server, "sekret");
    // Ties the second account to the building itself; nothing is assigned to the rooms.
    ASSERT_TRUE(Send("<MAIL_KONTO TYP_AKCJI=\"PRZYPISANIE_NOWE\" TYP=\"1\" ID_MAIL_KONTO=\"" + own +
                     "\" ID_KATEGORIA=\"" + building + "\"/>")
                    .ok());
    // A room, a resident of the other room and the building all lead to the same account, so the
    // lookup climbs from the resident to the room and on to the building.
    for (const std::string& of :
         {"ID_KATEGORIA=\"" + room2 + "\"", "ID_KLIENT=\"" + lis + "\"", "ID_KATEGORIA=\"" + building + "\""})
    {
        Reply r = Send("<MAIL TYP_AKCJI=\"KONTO\" " + of + "/>");
        ASSERT_TRUE(r.ok()) << r.raw;
        EXPECT_EQ(r.field("ID_MAIL_KONTO"), own) << of;
    }
    // Category 0 still gives the first account: assigning one to a building does not change the
    // school's.
    EXPECT_EQ(Send("<MAIL TYP_AKCJI=\"KONTO\" ID_KATEGORIA=\"0\"/>").field("ID_MAIL_KONTO"), account);

    // Listed only through the accommodation branches' items.
    const long long op = AddOperator("wychowawca", "haslo");
    SwitchRightsControlOn();
    // The item that opens a group's list does not open this one, while each of the other two is
    // enough alone.
    for (const auto& [rights, listed] :
         std::vector<std::pair<std::vector<long>, bool>>{{{1259}, false}, {{1835}, true}, {{1821}, true}})
    {
        SaveOwnRights(op, rights);
        ASSERT_TRUE(LogIn("wychowawca", "haslo").ok());
        EXPECT_EQ(list(room1, "1").ok(), listed) << rights[0];
    }
}

TEST_F(MailSendTest, TheParentsOfARoomsResidentsAreListedByTheirOwnItem)
{
    Reply place = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"3\" NAZWA=\"Pokój 5\" PRZESTRZEN=\"ZAKWATER\"/>");
    ASSERT_TRUE(place.ok()) << place.raw;
    const std::string room = std::to_string(place.id());
    // The parents are saved with their child in DANE_DOD_NOWE: the father with consent, the mother
    // without.
    Reply r =
        Send("<TRANSAKCJA TYP=\"MIESZKANIEC\"><TYP_EDYCJI WARTOSC=\"0\" DATA=\"\" /><OSOBA_NOWA "
             "NAZWISKO=\"Lis\" IMIE=\"Ola\" E_MAIL=\"ola@dom.example\" WYS_MAIL=\"1\" STATUS=\"1\" />"
             "<KLIENT_NOWY ID_KATEGORIA=\"" +
             room +
             "\" DATA1=\"01-09-2025\"/><DANE_DOD_NOWE ID_KLIENT=\"0\" O_NAZWISKO=\"Lis\" O_IMIE=\"Jan\" "
             "O_E_MAIL=\"jan@dom.example\" O_WYS_MAIL=\"1\" M_NAZWISKO=\"Lis\" M_IMIE=\"Ewa\" "
             "M_E_MAIL=\"ewa@dom.example\" M_WYS_MAIL=\"0\" STATUS=\"0\"/></TRANSAKCJA>");
    ASSERT_TRUE(r.ok()) << r.raw;
    const std::string lis = std::to_string(r.id());
    // One command serves both lists; RODZICE="1" turns it from the residents to their parents.
    const auto list = [&room](bool parents)
    {
        return Send("<MAIL TYP_AKCJI=\"ODBIORCY_MIESZKANCOW\" ID_KATEGORIA=\"" + room + "\" STATUS=\"1\"" +
                    (parents ? " RODZICE=\"1\"" : "") + "/>");
    };
    Reply parents = list(true);
    ASSERT_TRUE(parents.ok()) << parents.raw;
    // One resident gives two rows, the father before the mother, each with an address and a
    // consent of their own.
    EXPECT_EQ(Column(parents, "ROLA"), (std::vector<std::string>{"O", "M"}));
    EXPECT_EQ(Column(parents, "E_MAIL"), (std::vector<std::string>{"jan@dom.example", "ewa@dom.example"}));
    EXPECT_EQ(Column(parents, "OFEROWANY"), (std::vector<std::string>{"1", "0"})) << "the mother's consent";

    SmtpStandIn server("szkola", "sekret");
    ASSERT_TRUE(server.running());
    const std::string account = AddAccount(server, "sekret");
    // The same client appears twice with different roles, and they count as two recipients. The
    // mother is asked for on purpose, although the list did not offer her.
    Reply sent = SendMail(account, "<OSOBA ID_KLIENT=\"" + lis + "\" ROLA=\"O\"/><OSOBA ID_KLIENT=\"" + lis +
                                       "\" ROLA=\"M\"/>");
    ASSERT_TRUE(sent.ok()) << sent.raw;
    EXPECT_EQ(Column(sent, "WYNIK"), (std::vector<std::string>{"OK", "POMINIĘTO"}));
    ASSERT_EQ(server.messages().size(), 1u);
    EXPECT_EQ(server.messages()[0].recipients, "jan@dom.example");

    // The parents by their own item only, the residents by theirs.
    const long long op = AddOperator("wychowawca", "haslo");
    SwitchRightsControlOn();
    struct Case
    {
        // The first two rows show that the right to one list does not open the other; the third
        // opens neither. The right to send, given in all three cases, opens no list either.
        long right;
        bool residents, parents;
    } const cases[] = {{1837, false, true}, {1835, true, false}, {1742, false, false}};
    for (const Case& c : cases)
    {
        SaveOwnRights(op, {c.right, 1729});
        ASSERT_TRUE(LogIn("wychowawca", "haslo").ok());
        EXPECT_EQ(list(false).ok(), c.residents) << c.right;
        EXPECT_EQ(list(true).ok(), c.parents) << c.right;
    }
}

// The files of a send as its ZALACZNIKI child: name and bytes.
std::string Files(const std::vector<std::pair<std::string, std::string>>& files)
{
    // Names go into the XML as they are, so a caller must escape special characters beforehand.
    // The bytes are encoded here.
    std::string out = "<ZALACZNIKI>";
    for (const auto& [name, bytes] : files)
        out += "<ZALACZNIK NAZWA=\"" + name + "\">" + Base64Text(bytes) + "</ZALACZNIK>";
    return out + "</ZALACZNIKI>";
}

TEST_F(MailSendTest, FilesGoAsAttachmentsOfEveryMessageStoredOnce)
{
    SmtpStandIn server("szkola", "sekret");
    ASSERT_TRUE(server.running());
    const std::string account = AddAccount(server, "sekret");
    std::string binary;
    // As 7 and 256 share no factor, the values step through all 256 bytes before they repeat. The
    // file thus holds zero bytes and line breaks, which would not survive being sent as plain
    // text.
    for (int i = 0; i < 3000; ++i)
        binary += static_cast<char>(i * 7 % 256);
    const std::string csv = "Nazwisko;Imię\r\nŻak;Anna\r\n";
    // A path, quotes and line breaks never reach a header.
    Reply r = Send("<MAIL TYP_AKCJI=\"WYSLIJ\" ID_MAIL_KONTO=\"" + account +
                   "\"><ODBIORCY>a@x.example;b@x.example</ODBIORCY><TEMAT>Plan</TEMAT>"
                   "<TRESC>&lt;p&gt;Plan zajęć&lt;/p&gt;</TRESC><TRESC_TXT>Plan zajęć</TRESC_TXT>" +
                   Files({{"C:\\Dokumenty\\Plan zajęć – łąka.pdf", binary},
                          {"/tmp/li&quot;sta&#13;&#10;Bcc: x@y.example.csv", csv}}) +
                   "</MAIL>");
    ASSERT_TRUE(r.ok()) << r.raw;
    EXPECT_EQ(Column(r, "WYNIK"), (std::vector<std::string>{"OK", "OK"}));
    const auto messages = server.messages();
    ASSERT_EQ(messages.size(), 2u);
    for (const auto& m : messages)
    {
        // Had the line break in the file name reached a header, the rest of the name would start a
        // line of its own and read as a Bcc header.
        EXPECT_EQ(m.text.find("\nBcc:"), std::string::npos) << m.text.substr(0, 2000);
        std::string type;
        const auto parts = SmtpStandIn::Parts(m.text, type);
        EXPECT_EQ(type, "multipart/mixed");
        // Two forms of the body and two files make four parts, in that order.
        ASSERT_EQ(parts.size(), 4u) << m.text.substr(0, 2000);
        EXPECT_EQ(parts[0].type, "text/plain");
        EXPECT_EQ(parts[0].bytes, "Plan zajęć");
        EXPECT_EQ(parts[1].type, "text/html");
        EXPECT_EQ(parts[2].type, "application/pdf");
        EXPECT_EQ(parts[2].disposition, "attachment");
        // The folders are dropped and the Polish letters and the dash come back unchanged after
        // decoding.
        EXPECT_EQ(parts[2].filename, "Plan zajęć – łąka.pdf");
        EXPECT_EQ(parts[2].bytes, binary);
        EXPECT_EQ(parts[3].type, "text/csv");
        // The folder and the quote are gone, which joins the pieces into "lista", and no line
        // break or quote is left. What stands in place of the line break is left open.
        EXPECT_TRUE(parts[3].filename.starts_with("lista") &&
                    parts[3].filename.ends_with("Bcc: x@y.example.csv") &&
                    parts[3].filename.find_first_of("\r\n\"") == std::string::npos)
            << parts[3].filename;
        EXPECT_EQ(parts[3].bytes, csv);
    }
    // The files wait once for both recipients.
    EXPECT_LT(std::stoll(Scalar("SELECT LENGTH(TRESC) FROM SZK_WYSYLKA")),
              static_cast<long long>(2 * Base64Text(binary).size()));
}

TEST_F(MailSendTest, FilesPastTheLimitRefuseTheSendNamingTheFile)
{
    SmtpStandIn server("szkola", "sekret");
    ASSERT_TRUE(server.running());
    const std::string account = AddAccount(server, "sekret");
    // Eleven megabytes break the limit of 10 alone. Six and five each fit but make eleven
    // together, so the second file is the one that crosses the limit and must be named.
    const std::string six(6 * 1024 * 1024, 'x'), five(5 * 1024 * 1024, 'y'), eleven(11 * 1024 * 1024, 'z');
    struct Case
    {
        std::string files, refusal;
    };
    // The text begins with the quote that closes the file's name, so each case puts its own name
    // in front.
    const std::string tooLarge =
        "\" przekracza dopuszczalny rozmiar załączników wiadomości (łącznie 10 MB). Wiadomość nie została "
        "wysłana.";
    // Twenty-one files of one byte: one more than allowed, and far too small to reach the size
    // limit.
    std::vector<std::pair<std::string, std::string>> many(21, {"a.txt", "a"});
    // The badly encoded file is four characters long, a valid length for Base64, so it is the "$"
    // that gets it refused.
    for (const Case& c :
         {Case{Files({{"duży.pdf", eleven}}), "Załącznik \"duży.pdf" + tooLarge},
          Case{Files({{"pierwszy.pdf", six}, {"drugi.pdf", five}}), "Załącznik \"drugi.pdf" + tooLarge},
          Case{"<ZALACZNIKI><ZALACZNIK NAZWA=\"zły.txt\">ab$c</ZALACZNIK></ZALACZNIKI>",
               "Załącznik \"zły.txt\" nie jest poprawnie zakodowany. Wiadomość nie została wysłana."},
          Case{Files(many), "Za dużo załączników jednej wiadomości (najwyżej 20). Wiadomość nie została "
                            "wysłana."}})
    {
        Reply r = Send("<MAIL TYP_AKCJI=\"WYSLIJ\" ID_MAIL_KONTO=\"" + account +
                       "\"><ODBIORCY>a@x.example</ODBIORCY><TEMAT>Plan</TEMAT>" + c.files + "</MAIL>");
        EXPECT_EQ(r.desc(), c.refusal);
    }
    // A refused send leaves nothing behind, neither at the server nor waiting in the table of
    // sends.
    EXPECT_TRUE(server.messages().empty());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM SZK_WYSYLKA"), "0");
}

// A plain TEST without the fixture: these rules are functions of their arguments and need neither
// a database nor a server.
TEST(MailRules, AddressListsConsentAndHeaderWords)
{
    // Both separators are accepted, spaces are trimmed and empty entries dropped, so the trailing
    // ",, ;" adds no address.
    EXPECT_EQ(SplitAddresses(" a@x.pl ;b@y.pl,, ;"), (std::vector<std::string>{"a@x.pl", "b@y.pl"}));
    // The separator appears only between two filled lists; an empty side must not leave a stray
    // one.
    EXPECT_EQ(JoinAddresses("a;b", ""), "a;b");
    EXPECT_EQ(JoinAddresses("", "c"), "c");
    EXPECT_EQ(JoinAddresses("a;b", "c"), "a;b;c");

    struct ReachCase
    {
        const char *address, *consent;
        Reach reach;
    };
    // The address is looked for before the consent: with both missing the answer is NoAddress.
    // Spaces alone count as no address, and of the consents tried just "1" is accepted, not "2".
    for (const ReachCase& c :
         {ReachCase{"a@x.pl", "1", Reach::Offered}, ReachCase{"", "1", Reach::NoAddress},
          ReachCase{"  ", "1", Reach::NoAddress}, ReachCase{"a@x.pl", "", Reach::NoConsent},
          ReachCase{"a@x.pl", "0", Reach::NoConsent}, ReachCase{"a@x.pl", "2", Reach::NoConsent},
          ReachCase{"a@", "1", Reach::BadAddress}, ReachCase{"", "", Reach::NoAddress}})
        EXPECT_EQ(ClassifyRecipient(c.address, c.consent), c.reach) << c.address << "/" << c.consent;

    EXPECT_EQ(EncodeHeaderText("Plan zajęć"), "=?UTF-8?B?UGxhbiB6YWrEmcSH?=");
    EXPECT_EQ(EncodeHeaderText("Plain"), "Plain");
    // The carriage return and the line feed each become a space, hence the two spaces. The text
    // stays on one header line.
    EXPECT_EQ(EncodeHeaderText("a\r\nBcc: x@y"), "a  Bcc: x@y");
    // A long text is cut between characters: every word decodes on its own.
    const std::string longText(40, 'a');
    // RFC 2047 allows an encoded word 75 characters. Forty letters and two "ą" are 44 bytes, 60 in
    // Base64 and 72 with the frame of 12. A third "ą" makes 46 bytes, 64 in Base64 and 76 in all,
    // so it moves to the next word.
    const std::string encoded = EncodeHeaderText(longText + "ąąąą");
    EXPECT_EQ(encoded,
              "=?UTF-8?B?" + Base64Text(longText + "ąą") + "?= =?UTF-8?B?" + Base64Text("ąą") + "?=");
    EXPECT_EQ(Base64Text(""), "");
    // One byte left over takes two padding signs, two bytes take one, and three take none.
    EXPECT_EQ(Base64Text("f"), "Zg==");
    EXPECT_EQ(Base64Text("fo"), "Zm8=");
    EXPECT_EQ(Base64Text("foo"), "Zm9v");
    // The comma would separate two addresses in a header; inside the encoded word it cannot.
    EXPECT_EQ(HeaderMailbox("Sekretariat, szkoła", "s@x.pl"),
              "=?UTF-8?B?U2VrcmV0YXJpYXQsIHN6a2/FgmE=?= <s@x.pl>");
    // A name of plain ASCII is not encoded but quoted, with a backslash before each quote inside
    // it.
    EXPECT_EQ(HeaderMailbox("Jan \"J\" Nowak", "j@x.pl"), "\"Jan \\\"J\\\" Nowak\" <j@x.pl>");

    std::string bytes;
    // Line breaks inside the text are skipped, as encoded files may come wrapped.
    EXPECT_TRUE(Base64Bytes("Zm9v\r\nYg==", bytes));
    EXPECT_EQ(bytes, "foob");
    // In turn: a group cut short, a stray padding sign, too much padding, data after the padding,
    // and a character outside the alphabet.
    for (const char* bad : {"Zm9", "Zm9v=", "Z===", "Zg==Zg==", "Zm9*"})
        EXPECT_FALSE(Base64Bytes(bad, bytes)) << bad;
    // Both kinds of slash end a folder, and what follows the last one is the name. When nothing
    // follows, as in the next case, a default name is used.
    EXPECT_EQ(AttachmentName("..\\..\\x/..."), "...");
    EXPECT_EQ(AttachmentName("../"), "zalacznik");
    // The byte C5 opens a two-byte UTF-8 character whose second byte is missing.
    EXPECT_EQ(AttachmentName("a\xC5"), "a") << "a broken character is left out";
    // The name is 151 bytes long, as "ą" takes two. The letter is dropped whole rather than cut in
    // half.
    EXPECT_EQ(AttachmentName(std::string(149, 'a') + "ą"), std::string(149, 'a')) << "cut between characters";
    // The extension is matched regardless of case, and this text type carries its charset. A name
    // without an extension falls back to the general binary type.
    EXPECT_EQ(AttachmentType("Raport.HTML"), "text/html; charset=UTF-8");
    EXPECT_EQ(AttachmentType("bez"), "application/octet-stream");
    EXPECT_EQ(AttachmentDisposition("a b.pdf"), "Content-Disposition: attachment; filename=\"a b.pdf\"");
    // A name beyond ASCII goes into filename* with its UTF-8 bytes written in percent form: "ł" is
    // C5 82, "ą" is C4 85 and the space is 20. Plain letters, digits and the dot stay as they are.
    EXPECT_EQ(AttachmentDisposition("łąka 1.pdf"),
              "Content-Disposition: attachment; filename*=UTF-8''%C5%82%C4%85ka%201.pdf");
}

} // namespace
} // namespace szk::engine::test
