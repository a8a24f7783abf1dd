// Log-in, the start page, the session road the client runs after log-in and
// the engine's own rights check of writes.
#include "HandlerFixture.h"
#include "ProgramVersion.h"

#include <ctime>
#include <set>

namespace szk::engine::test
{
namespace
{

// Runs log-in, password, rights and reconnection commands against the engine and compares the
// replies with the session object and the database rows. The engine holds one session, so a
// successful log-in changes who the following commands run as, and the steps of a test cannot be
// swapped freely. Tests begin with the administrator logged in and prepare operators and rights
// before logging in as somebody else. A lost connection is played by assigning an empty Session
// over the current one, which drops it without any closing command.
class SessionTest : public HandlerFixture
{
protected:
    // The administrator makes passwords valid 30 days and books a day 40
    // days on.
    static void PasswordsOutlivedByTheBookingDay()
    {
        // The callers arrive with an ordinary operator logged in, who may not save system options.
        // The administrator stays logged in afterwards, so a caller must log its operator in
        // again.
        ASSERT_TRUE(LogIn("admin", "tajne").ok());
        ASSERT_TRUE(Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE "
                         "BezpWaznoscHasla=\"30\"/></OPCJE>")
                        .ok());
        // With 30 days of validity and a booking day 40 days ahead, a password changed today is
        // already past its validity, without the test having to touch the clock.
        ASSERT_TRUE(Send("<ZAMKNIECIE_DNIA DATA=\"" + LocalDay(40) + "\"/>").ok());
    }
};

TEST_F(SessionTest, FirstAdministratorComesFromDatabaseCreation)
{
    EXPECT_EQ(Scalar("SELECT count(*) FROM OPERATOR"), "1");
    // TYP 2 marks the administrator; operators added by the tests have 0.
    EXPECT_EQ(Scalar("SELECT TYP FROM OPERATOR WHERE USER_NAME = 'admin'"), "2");
    // Searched for the digest as a part and not compared as a whole, so a stored form that merely
    // contains the digest would fail too.
    std::string stored = Scalar("SELECT HASLO FROM OPERATOR WHERE USER_NAME = 'admin'");
    EXPECT_EQ(stored.find(Md5("tajne")), std::string::npos) << "the digest itself is never stored";
    EXPECT_FALSE(stored.empty());
}

TEST_F(SessionTest, LogInChecksNameAndPasswordWithOneMessage)
{
    AddOperator("jnowak", "haslo1");
    // The rows vary one thing at a time: a wrong password, an unknown name with a password that is
    // right for another operator, the right name in capitals and an empty password. Names are
    // matched by letter case, so ADMIN is refused.
    struct Case
    {
        const char* user;
        const char* password;
        bool ok;
    } cases[] = {
        {"admin", "tajne", true}, {"jnowak", "haslo1", true}, {"admin", "zle", false},
        {"nikt", "tajne", false}, {"ADMIN", "tajne", false},  {"jnowak", "", false},
    };
    // Holds the text of the first refusal, against which the later ones are compared. The test
    // demands one wording without fixing which.
    std::string refusal;
    for (const Case& c : cases)
    {
        Reply r = LogIn(c.user, c.password);
        EXPECT_EQ(r.ok(), c.ok) << c.user << "/" << c.password << ": " << r.raw;
        if (!c.ok)
        {
            if (refusal.empty())
                refusal = r.desc();
            EXPECT_EQ(r.desc(), refusal) << "same message for a wrong name and a wrong password";
        }
    }
    // Refusals that all came back without text would agree with each other and pass the loop; this
    // line catches that.
    EXPECT_FALSE(refusal.empty());
}

TEST_F(SessionTest, RemovedOperatorCannotLogIn)
{
    const long long old = AddOperator("stary", "haslo1");
    // The removal is by id while the log-in is by name, so the name must stop working as well.
    ASSERT_TRUE(Send("<OPERATOR_USUN ID_OPERATOR=\"" + std::to_string(old) + "\"/>").ok());
    EXPECT_FALSE(LogIn("stary", "haslo1").ok());
}

TEST_F(SessionTest, StartPageNamesOperatorDateAndSchoolYear)
{
    // The year is given by its first half: 2024 appears on the page as 2024/2025.
    ASSERT_TRUE(Send("<ZMIANA_ROKU ROK=\"2024\" TYP_ZMIANY=\"4\"/>").ok());
    // The ampersand is escaped for the command, so the engine receives a plain one. The name also
    // has a letter outside ASCII.
    ASSERT_TRUE(
        SendEdit("<OPERATOR_EDYTUJ ID_OPERATOR=\"1\" IMIE=\"Anna\" NAZWISKO=\"Żak &amp; Syn\"/>").ok());
    Reply r = LogIn("admin", "tajne");
    ASSERT_TRUE(r.ok()) << r.raw;
    // The page travels as text inside the data element and this call undoes the reply's own
    // escaping. An escaped ampersand found below is therefore the page's HTML escaping.
    std::string page = r.data().child_value();
    EXPECT_NE(page.find("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01"), std::string::npos);
    EXPECT_NE(page.find("charset=windows-1250"), std::string::npos);
    EXPECT_NE(page.find("<title>Strona startowa</title>"), std::string::npos);
    EXPECT_NE(page.find("Anna Żak &amp; Syn"), std::string::npos) << page;
    EXPECT_NE(page.find("Rok szkolny: 2024/2025"), std::string::npos) << page;
    // This is the second log-in of the test, yet one open row remains: the earlier session's row
    // was closed.
    EXPECT_EQ(Scalar("SELECT count(*) FROM SESJA WHERE ID_OPERATOR = 1 AND DATA_DO IS NULL"), "1");
    // After a day's closing the page reads the new booking date.
    ASSERT_TRUE(Send("<ZAMKNIECIE_DNIA DATA=\"2031-03-04\"/>").ok());
    Reply again = Send("<STRONA_STARTOWA/>");
    ASSERT_TRUE(again.ok()) << again.raw;
    const std::string fresh = again.data().child_value();
    // Either date layout will do; the test fixes the day shown, not its format.
    EXPECT_TRUE(fresh.find("Data księgowania: 04-03-2031") != std::string::npos ||
                fresh.find("Data księgowania: 2031-03-04") != std::string::npos)
        << fresh;
}

TEST_F(SessionTest, ControlLogInNeedsTheLoggedInAdministrator)
{
    AddOperator("jnowak", "haslo1");
    // The third argument names the controlling administrator, who must be the operator logged in
    // at that moment; ktos is not. Unlike the refusals in RefusedLogInAgainKeepsTheSessionInForce,
    // which name nobody or the right administrator, this one ends the session.
    EXPECT_FALSE(LogIn("jnowak", "haslo1", "ktos").ok());
    // The failed log-in ended the administrator's session.
    EXPECT_FALSE(Engine::instance().session().loggedIn());
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    // A successful control log-in puts jnowak in the session in place of the administrator, which
    // the next step relies on.
    EXPECT_TRUE(LogIn("jnowak", "haslo1", "admin").ok());
    // Now jnowak is logged in and is no administrator.
    EXPECT_FALSE(LogIn("admin", "tajne", "jnowak").ok());
    // The history names the administrator of the control log-in.
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    // Failed log-ins are left out by BLEDNE 0, so the refused control attempts above do not get
    // into the text searched below.
    Reply history =
        Send("<SESJA_HISTORIA ZAKRES_DAT_OD=\"\" ZAKRES_DAT_DO=\"\" ID_OPERATOR=\"0\" BLEDNE=\"0\" "
             "PRAWIDLOWE=\"1\"/>");
    ASSERT_TRUE(history.ok()) << history.raw;
    const std::size_t control = history.raw.find("logowanie kontrolne przez admin");
    ASSERT_NE(control, std::string::npos) << history.raw;
    // The search goes on one character past the first hit: one control log-in succeeded, so one
    // entry is expected.
    EXPECT_EQ(history.raw.find("logowanie kontrolne", control + 1), std::string::npos) << history.raw;
    // Looks backwards from the entry for the operator it belongs to. If the name were missing, the
    // result would be the largest possible position and the comparison would fail too.
    EXPECT_LT(history.raw.rfind("(jnowak)", control), control) << history.raw;
}

// A refused log-in again or control log-in leaves the session in force as it
// was: the same operator with his rights and his session row, no log-in
// recorded; the refusal is in the history and counts towards the lock-out.
TEST_F(SessionTest, RefusedLogInAgainKeepsTheSessionInForce)
{
    const long long jan = AddOperator("jan", "jan1");
    AddOperator("ola", "ola1");
    AddOperator("piotr", "piotr1");
    SwitchRightsControlOn();
    // Jan and Ola get lists of their own, though empty. Piotr gets none, and under rights control
    // that is enough to refuse him with the right password.
    SaveOwnRights(jan, {});
    // Ola's id was not kept when she was added, so it is looked up by name.
    SaveOwnRights(std::stoll(Scalar("SELECT ID_OPERATOR FROM OPERATOR WHERE USER_NAME = 'ola'")), {});
    // Three failed log-ins lock an operator out. The counter is asked for at this point because
    // switching rights control on has already saved the options once.
    ASSERT_TRUE(Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE ZMIANA_NR=\"" +
                     OptionsCounter() +
                     "\" BezpIloscBlednychLogowan=\"3\" "
                     "BezpCzasBlokady=\"15\"/></OPCJE>")
                    .ok());
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    // A reference to the engine's own session, so each later check sees the state after the latest
    // log-in attempt.
    const Session& session = Engine::instance().session();
    // A copy, unlike the reference above: it must keep the row number from before the refusals.
    const std::int64_t row = session.sessionRow;
    ASSERT_NE(row, 0);
    // Compares the session in memory and the rows behind it. One open row whose id is also the
    // highest shows that the old row was neither closed nor followed by a new one, and the
    // operator list shows that the administrator's rights still work.
    const auto expectKept = [&](const std::string& what)
    {
        EXPECT_EQ(session.operatorId, 1) << what;
        EXPECT_EQ(session.userName, "admin") << what;
        EXPECT_EQ(session.sessionRow, row) << what;
        EXPECT_EQ(Scalar("SELECT count(*) FROM SESJA WHERE DATA_DO IS NULL"), "1") << what;
        EXPECT_EQ(Scalar("SELECT max(ID_SESJI) FROM SESJA"), std::to_string(row)) << what;
        Reply list = Send("<OPERATOR_LISTA/>");
        EXPECT_TRUE(list.ok()) << what << ": " << list.raw;
        EXPECT_TRUE(Send("<PING/>").ok()) << what;
    };
    // Ola's wrong password comes twice here and once more after the loop, which makes the three
    // that lock her out. Another failing row for her would bring the lock forward and change the
    // expected message.
    struct Case
    {
        const char* user;
        const char* password;
        const char* controller;
        const char* refusal;
    } cases[] = {
        {"ola", "zle", "", "Niepoprawna nazwa"},
        {"ola", "zle", "admin", "Niepoprawna nazwa"},
        {"nikt", "zle", "", "Niepoprawna nazwa"},
        {"piotr", "piotr1", "", "Brak określonego profilu praw"},
        {"piotr", "piotr1", "admin", "Brak określonego profilu praw"},
    };
    for (const Case& c : cases)
    {
        const std::string what = std::string(c.user) + "/" + c.password + "/" + c.controller;
        Reply r = LogIn(c.user, c.password, c.controller);
        EXPECT_FALSE(r.ok()) << what;
        // A search from the end limited to position 0 tests how the text begins, so a refusal may
        // carry more words after these.
        EXPECT_EQ(r.desc().rfind(c.refusal, 0), 0u) << what << ": " << r.raw;
        expectKept(what);
    }
    // Ola's third refusal locks her out; the administrator works on.
    EXPECT_FALSE(LogIn("ola", "zle").ok());
    // The password is right this time, so the refusal can come only from the lock.
    Reply locked = LogIn("ola", "ola1");
    EXPECT_NE(locked.desc().find("zablokowany"), std::string::npos) << locked.raw;
    expectKept("locked out");
    // The reverse filter of the control log-in test: failures without successes.
    Reply failed =
        Send("<SESJA_HISTORIA ZAKRES_DAT_OD=\"\" ZAKRES_DAT_DO=\"\" ID_OPERATOR=\"0\" BLEDNE=\"1\" "
             "PRAWIDLOWE=\"0\"/>");
    ASSERT_TRUE(failed.ok()) << failed.raw;
    for (const char* user : {"ola", "nikt", "piotr"})
        EXPECT_NE(failed.raw.find(user), std::string::npos) << user;

    // An operator without rights stays himself, refused what he does not hold.
    ASSERT_TRUE(LogIn("jan", "jan1").ok());
    // Wrong password for the administrator while jan is logged in: the attempt must not lend jan
    // anything of the administrator's.
    EXPECT_FALSE(LogIn("admin", "zle").ok());
    EXPECT_EQ(session.operatorId, jan);
    EXPECT_TRUE(Send("<PING/>").ok());
    // The ping is answered and the list is refused for lack of rights, so the session is alive and
    // still has jan's empty rights.
    EXPECT_EQ(Send("<OPERATOR_LISTA/>").desc().rfind("Brak uprawnień", 0), 0u);
}

TEST_F(SessionTest, OperatorRecordAnswersTheSessionFieldsWithoutPassword)
{
    // The record can be asked for by name or by id, and both forms must answer with the same
    // fields.
    for (const char* command :
         {"<OPERATOR_DANE_UN USER_NAME=\"admin\"/>", "<OPERATOR_DANE ID_OPERATOR=\"1\"/>"})
    {
        Reply r = Send(command);
        ASSERT_TRUE(r.ok()) << r.raw;
        EXPECT_EQ(r.field("ID_OPERATOR"), "1");
        EXPECT_EQ(r.field("USER_NAME"), "admin");
        EXPECT_EQ(r.field("TYP"), "2");
        EXPECT_EQ(r.field("HASLO"), "");
        // Looks for the element itself, since several of these fields may be empty and an empty
        // value would look the same as a missing field.
        for (const char* f : {"IMIE", "NAZWISKO", "E_MAIL", "TEL_KOM", "STATUS", "ID_KLIENT", "ID_RACHUNEK",
                              "ID_KATEGORIA", "PROFIL_PRAW", "PRACA_LOKALNA", "DATA_ZM_HASLA",
                              "WYMUS_ZM_HASLA", "OBSLUGA_GRUP", "OBSLUGA_ZAKW"})
            EXPECT_TRUE(r.data().find_node([&](pugi::xml_node n) { return std::string(n.name()) == f; }))
                << f;
    }
    EXPECT_FALSE(Send("<OPERATOR_DANE_UN USER_NAME=\"nikt\"/>").ok());
    Reply list = Send("<OPERATOR_LISTA STATUS=\"1\"/>");
    ASSERT_TRUE(list.ok()) << list.raw;
    EXPECT_EQ(Column(list, "ID"), std::vector<std::string>{"1"});
    EXPECT_TRUE(Column(list, "HASLO").empty());
    // A condition on HASLO would tell something about the stored password by which rows it picks,
    // even though the column is not in the reply.
    EXPECT_FALSE(Send("<OPERATOR_LISTA STATUS=\"1\" WARUNEK_SQL=\"HASLO LIKE 'a%'\"/>").ok());
}

TEST_F(SessionTest, SessionRoadAfterLogIn)
{
    Reply options = Send("<OPCJE TYP_AKCJI=\"DANE\" ID_OPERATOR=\"1\" />");
    ASSERT_TRUE(options.ok()) << options.raw;
    EXPECT_EQ(options.field("FormatDat"), "1");
    EXPECT_EQ(options.field("Rok_szkolny"), "0");

    Reply system = Send("<OPCJE TYP_AKCJI=\"DANE_SYSTEM\" ID_OPERATOR=\"1\" />");
    ASSERT_TRUE(system.ok()) << system.raw;
    EXPECT_EQ(system.field("BezpKontrolaPraw"), "0");
    EXPECT_EQ(system.field("BezpCzasBezczynnosci"), "15");
    EXPECT_FALSE(system.field("BezpCzasPonownePolaczenie").empty());
    EXPECT_EQ(system.field("BezpDlugoscSesji"), "0");

    Reply templates = Send("<WZORZEC TYP_AKCJI=\"LISTA_KTG_POMOC\" ID_OPER_LISTA=\"1,0\" STATUS=\"1\"/>");
    EXPECT_TRUE(templates.ok()) << templates.raw;
    // A new database holds the shipped defaults of the system's kinds and,
    // of the user kinds, the grade sheets, the certificate and the letter.
    std::set<std::string> userKinds;
    // Other keys are skipped, and the set folds several templates of one kind into one entry.
    for (const std::string& key : Column(templates, "NAZWA"))
        if (key.starts_with("u.") || key.starts_with("s."))
            userKinds.insert(key);
    EXPECT_EQ(userKinds, (std::set<std::string>{"s.uczen", "u.arkusz_ocen", "u.swiadectwa"}));

    Reply groups =
        Send("<KATEGORIA_LISTA_SKR WYZEJ=\"-1\" PRZESTRZEN=\"GRUPA\" KOLEJNOSC=\"GALAZ,POZIOM,NAZWA\"/>");
    ASSERT_TRUE(groups.ok()) << groups.raw;
    EXPECT_EQ(Column(groups, "NAZWA"), std::vector<std::string>{"Szkoła"});
    // The top group has 0 as its parent, although the request asks with -1.
    EXPECT_EQ(Column(groups, "WYZEJ"), std::vector<std::string>{"0"});

    Reply version = Send("<WERSJA_DANE PROGRAM=\"VEXON_K_1.2\" />");
    ASSERT_TRUE(version.ok()) << version.raw;
    // The program's own version: a new database offers no update.
    EXPECT_EQ(version.field("SYMBOL"), SZK_PROGRAM_VERSION);

    // The unequal signs in the condition are escaped because it sits in an XML attribute.
    Reply dictionaries = Send("<PARAMETR_LISTA STATUS=\"1\" KOLEJNOSC=\"GRUPA,ID_WLASNE\" "
                              "WARUNEK_SQL=\"(GRUPA &lt;&gt; 'OPCJE' and GRUPA &lt;&gt; 'FORMA_REKLAM')\"/>");
    ASSERT_TRUE(dictionaries.ok()) << dictionaries.raw;
    std::vector<std::string> groupsOf = Column(dictionaries, "GRUPA");
    // Each of these groups has to be present, but further ones do not fail the test.
    for (const char* g :
         {"INNY_DOK",   "STAN_CYWILNY", "PLEC",       "OBYWATELSTWO", "WOJEWODZTWO", "ZAMIESZKANIE",
          "SZKOLA_TYP", "J_OBCY_ZNA",   "S_WOJSKOWA", "J_OBCY_MAT",   "J_MAT_POZ",   "MAT_PRZEDM",
          "MAT_PRZEDD", "MAT_POZIOM",   "FIRMA_TYP",  "UKON_SZK",     "OHP_EGZ",     "OHP_OPIN",
          "OHP_KONF",   "OHP_KSZT",     "OHP_ZAW",    "ZAWOD",        "FZATRUD",     "N_AWANS",
          "SPRAWA_TYP", "SPRAWA_STAN",  "GRUPA_TYP",  "DEPOZYT_TYP",  "GLOBAL"})
        EXPECT_NE(std::find(groupsOf.begin(), groupsOf.end(), g), groupsOf.end()) << g;
    // Ordered by group: each group's rows stand together.
    std::set<std::string> finished;
    for (std::size_t i = 1; i < groupsOf.size(); ++i)
    {
        // When the group changes, the one just left is entered as finished, and entering it a
        // second time fails. With A, B, A, C the change to C would enter A again.
        if (groupsOf[i] != groupsOf[i - 1])
        {
            EXPECT_TRUE(finished.insert(groupsOf[i - 1]).second) << groupsOf[i - 1];
        }
    }

    EXPECT_TRUE(Send("<ROK_SZKOLNY/>").ok());
    Reply booking = Send("<PARAMETR_DANE GRUPA=\"GLOBAL\" NAZWA=\"Data_ksiegowania\"/>");
    ASSERT_TRUE(booking.ok()) << booking.raw;
    // The value depends on the day of the run, so just its length is checked: ten characters, as
    // in 2026-11-06.
    EXPECT_EQ(booking.field("WARTOSC_TEKST").size(), 10u);

    Reply books = Send("<PARAM_LISTA TYP_AKCJI=\"ID\" ID_KLIENT=\"1\" TYP=\"2\" STATUS=\"1\"/>");
    ASSERT_TRUE(books.ok()) << books.raw;
    // Finding nothing is a good reply with id 0, not a refusal.
    EXPECT_EQ(books.id(), 0);
    Reply allBooks = Send("<PARAMETR_LISTA GRUPA=\"KS_UCZN\" STATUS=\"1\" KOLEJNOSC=\"WARTOSC_TEKST\"/>");
    EXPECT_EQ(Column(allBooks, "WARTOSC_TEKST"), std::vector<std::string>{"KU"});

    Reply active = Send("<TRANSAKCJA TYP=\"NABORY\" AKTYWNE=\"1\"/>");
    ASSERT_TRUE(active.ok()) << active.raw;
    EXPECT_EQ(active.rows(), 0);

    Reply ping = Send("<PING/>");
    EXPECT_TRUE(ping.ok()) << ping.raw;
    // No quick message is waiting, so the ping carries no text.
    EXPECT_EQ(std::string(ping.data().child_value()), "");
}

TEST_F(SessionTest, ConnectionDetailsAndThreadIdBeforeLogIn)
{
    // Also before the database file exists.
    Send("<BAZA_ZAMKNIJ/>");
    // Opens a database under another name, with nobody logged in, so both commands have to manage
    // without a session and without data.
    ASSERT_TRUE(Send("<BAZA_OTWORZ " + WhereOther("nowa") + "/>").ok());
    EXPECT_TRUE(Send("<POLACZENIE_INFO/>").ok());
    EXPECT_TRUE(Send("<SERWER AKCJA=\"THREAD_ID\"/>").ok());

    Send("<BAZA_ZAMKNIJ/>");
    ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + "/>").ok());
    Reply info = Send("<POLACZENIE_INFO/>");
    ASSERT_TRUE(info.ok()) << info.raw;
    EXPECT_FALSE(info.field("ADRES_IP").empty());
    EXPECT_FALSE(info.field("NAZWA_KOMP").empty());
    Reply thread = Send("<SERWER AKCJA=\"THREAD_ID\"/>");
    ASSERT_TRUE(thread.ok()) << thread.raw;
    // Taken before the log-in, and still the id that brings the logged-in session back later.
    long long id = thread.id();
    EXPECT_GT(id, 0);

    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    // The connection is lost (the session goes without a closing command)
    // and the database opened again: the kept thread id brings the session
    // back.
    const std::string ponow = "<SERWER AKCJA=\"POLACZENIE_PONOW\" THREAD_ID=\"" + std::to_string(id) + "\"/>";
    // Nothing tells the engine that the session is over, which is what separates this from
    // BAZA_ZAMKNIJ further down.
    Engine::instance().session() = Session();
    ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + "/>").ok());
    // Opening the database does not bring the session back by itself; that takes the reconnection
    // command with the right id.
    EXPECT_FALSE(Send("<PING/>").ok());
    EXPECT_FALSE(Send("<SERWER AKCJA=\"POLACZENIE_PONOW\" THREAD_ID=\"999999\"/>").ok());
    EXPECT_TRUE(Send(ponow).ok());
    EXPECT_TRUE(Send("<PING/>").ok());
    // A closed database or another database ended the session for good:
    // nothing to re-attach.
    Send("<BAZA_ZAMKNIJ/>");
    // The same opening as after the lost connection, but here a closing command came first, so the
    // same id is refused.
    ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + "/>").ok());
    EXPECT_FALSE(Send(ponow).ok());
    EXPECT_FALSE(Send("<PING/>").ok());
    // A log-in refused with nobody logged in leaves nothing to re-attach.
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    // Without the failed log-in on the next line the kept id would work, as it did above after the
    // same loss.
    Engine::instance().session() = Session();
    EXPECT_FALSE(LogIn("admin", "zle").ok());
    EXPECT_FALSE(Send(ponow).ok());
    EXPECT_FALSE(Send("<PING/>").ok());
}

TEST_F(SessionTest, ServerListsAreForAdministrators)
{
    Reply connections = Send("<SERWER AKCJA=\"LISTA_POLACZEN\"/>");
    ASSERT_TRUE(connections.ok()) << connections.raw;
    // One connection, that of the administrator who is asking.
    EXPECT_EQ(Column(connections, "OPERATOR"), std::vector<std::string>{"admin"});
    EXPECT_TRUE(Send("<SERWER AKCJA=\"LOG_OPERACJI\"/>").ok());
    EXPECT_TRUE(Send("<SERWER AKCJA=\"OPERACJE_AKTYWNE\"/>").ok());
    AddOperator("jnowak", "haslo1");
    ASSERT_TRUE(LogIn("jnowak", "haslo1").ok());
    // Rights control has not been switched on here, so the refusal rests on who is asking and not
    // on a rights list.
    EXPECT_FALSE(Send("<SERWER AKCJA=\"LISTA_POLACZEN\"/>").ok());
}

TEST_F(SessionTest, PingHandsOutQuickMessagesOnce)
{
    // The administrator writes to himself, so his own next ping has to bring the message.
    ASSERT_TRUE(Send("<IM TYP_AKCJI=\"DODAJ\" ID_OPERATOR=\"1\" KOMUNIKAT=\"Zebranie o 10\"/>").ok());
    Reply first = Send("<PING/>");
    ASSERT_TRUE(first.ok()) << first.raw;
    EXPECT_NE(std::string(first.data().child_value()).find("Zebranie o 10"), std::string::npos);
    // Handing a message out uses it up: the second ping is answered without text.
    EXPECT_EQ(std::string(Send("<PING/>").data().child_value()), "");
}

TEST_F(SessionTest, PasswordChangeStoresOnlyTheSaltedForm)
{
    // The last argument adds an attribute to the new operator, here the demand to change the
    // password at log-in.
    long long id = AddOperator("jnowak", "stare", 0, "WYMUS_ZM_HASLA=\"1\"");
    ASSERT_TRUE(LogIn("jnowak", "stare").ok());
    // Somebody else's password: refused for a non-administrator.
    EXPECT_FALSE(Send("<OPERATOR_HASLO_ZMIEN ID_OPERATOR=\"1\" HASLO=\"" + Md5("x") + "\"/>").ok());
    // The command carries the MD5 digest and not the password, as do the checks below.
    Reply r = Send("<OPERATOR_HASLO_ZMIEN ID_OPERATOR=\"" + std::to_string(id) + "\" HASLO=\"" + Md5("nowe") +
                   "\"/>");
    ASSERT_TRUE(r.ok()) << r.raw;
    // Changing the password also clears the demand for it, so the next log-in is not stopped
    // again.
    EXPECT_EQ(Scalar("SELECT WYMUS_ZM_HASLA FROM OPERATOR WHERE ID_OPERATOR = " + std::to_string(id)), "0");
    // Matches the digest anywhere in the column and in every operator's row, so a digest stored
    // with something around it would be found.
    EXPECT_EQ(Scalar("SELECT count(*) FROM OPERATOR WHERE HASLO LIKE '%" + Md5("nowe") + "%'"), "0");
    EXPECT_FALSE(LogIn("jnowak", "stare").ok());
    EXPECT_TRUE(LogIn("jnowak", "nowe").ok());
    // Without an ID_OPERATOR the check is made against the operator who is logged in.
    EXPECT_TRUE(Send("<OPERATOR_HASLO_SPRAWDZ HASLO=\"" + Md5("nowe") + "\"/>").ok());
    EXPECT_FALSE(Send("<OPERATOR_HASLO_SPRAWDZ HASLO=\"" + Md5("stare") + "\"/>").ok());
    // The operator may change his own password, so what is refused here is a value that is not a
    // digest.
    EXPECT_FALSE(
        Send("<OPERATOR_HASLO_ZMIEN ID_OPERATOR=\"" + std::to_string(id) + "\" HASLO=\"jawne\"/>").ok());
}

// The log-in asks for a new password first (forced, or the old one past its
// validity on the booking day): until it is changed the operator writes
// nothing but the change and the day closing of his start.
TEST_F(SessionTest, NoWriteBeforeTheRequiredPasswordChange)
{
    const long long id = AddOperator("jnowak", "stare", 0, "WYMUS_ZM_HASLA=\"1\"");
    const std::string self = std::to_string(id);
    // A harmless edit of his own telephone number. It is accepted once the password is changed, so
    // a refusal before that is due to the password alone.
    const std::string edit = "<OPERATOR_EDYTUJ ID_OPERATOR=\"" + self + "\" TEL_KOM=\"600100200\"/>";
    // Left open after the attribute's quote; each use adds a digest and the closing of the tag.
    const std::string change = "<OPERATOR_HASLO_ZMIEN ID_OPERATOR=\"" + self + "\" HASLO=\"";
    ASSERT_TRUE(LogIn("jnowak", "stare").ok());
    EXPECT_EQ(SendEdit(edit).desc(), "Przed dalszą pracą należy zmienić hasło");
    // Closes today, so the booking day is today when the password is changed on the next line.
    EXPECT_TRUE(Send("<ZAMKNIECIE_DNIA DATA=\"" + LocalDay(0) + "\"/>").ok());
    ASSERT_TRUE(Send(change + Md5("nowe") + "\"/>").ok());
    // Accepted in the same session, without a new log-in after the change.
    EXPECT_TRUE(SendEdit(edit).ok());

    // Valid 30 days, the booking day 40 days on.
    ASSERT_NO_FATAL_FAILURE(PasswordsOutlivedByTheBookingDay());
    // The helper left the administrator logged in, and validity is judged at log-in.
    ASSERT_TRUE(LogIn("jnowak", "nowe").ok());
    // The demand was cleared by the first change, so this refusal comes from the date: changed
    // today, good for 30 days, booking day 40 days on.
    EXPECT_EQ(SendEdit(edit).desc(), "Przed dalszą pracą należy zmienić hasło");
    EXPECT_TRUE(Send(change + Md5("nowsze") + "\"/>").ok());
    // Changed on that booking day, the new password is not past it: the next
    // log-in works on.
    ASSERT_TRUE(LogIn("jnowak", "nowsze").ok());
    EXPECT_TRUE(SendEdit(edit).ok());
}

// Until the required change the session answers only what the log-in needs
// for it; the reads his rights give come after the change.
TEST_F(SessionTest, NoReadBeforeTheRequiredPasswordChange)
{
    const long long id = AddOperator("jnowak", "stare", 0, "WYMUS_ZM_HASLA=\"1\"");
    // She has to exist, or the refusal to show her record would prove nothing.
    AddOperator("akowal", "inne");
    SwitchRightsControlOn();
    // Under rights control these two rights must be enough for every command of the first list
    // once the password is changed.
    SaveOwnRights(id, {1342, 88});
    const std::string self = std::to_string(id);
    // Answered by his rights once the password is changed.
    const std::vector<std::string> waiting = {
        "<SESJA_HISTORIA/>",
        "<GRUPA_DRZEWO TYP_AKCJI=\"LISTA\"/>",
        "<OPERATOR_LISTA/>",
        "<OPCJE TYP_AKCJI=\"DANE\" ID_OPERATOR=\"" + self + "\"/>",
        "<PARAMETR_DANE GRUPA=\"GLOBAL\" NAZWA=\"Rok_szkolny\"/>",
    };
    // Never his: another operator's record, by name or by id.
    const std::vector<std::string> others = {
        "<OPERATOR_DANE_UN USER_NAME=\"akowal\"/>",
        "<OPERATOR_HASLO_SPRAWDZ ID_OPERATOR=\"1\" HASLO=\"" + Md5("tajne") + "\" TRYB=\"POROWNAJ\"/>",
    };
    const std::vector<std::string> forTheChange = {
        "<OPERATOR_DANE_UN USER_NAME=\"jnowak\"/>",
        "<OPERATOR_DANE ID_OPERATOR=\"" + self + "\"/>",
        "<OPCJE TYP_AKCJI=\"DANE_SYSTEM\" ID_OPERATOR=\"" + self + "\"/>",
        "<PARAMETR_DANE GRUPA=\"GLOBAL\" NAZWA=\"Data_ksiegowania\"/>",
        "<OPERATOR_HASLO_SPRAWDZ ID_OPERATOR=\"" + self + "\" HASLO=\"" + Md5("nowe") +
            "\" TRYB=\"POROWNAJ\"/>",
    };
    // Sent by the administrator before jnowak logs in, so the message is already waiting at the
    // first ping.
    ASSERT_TRUE(
        Send("<IM TYP_AKCJI=\"DODAJ\" ID_OPERATOR=\"" + self + "\" KOMUNIKAT=\"Zebranie o 10\"/>").ok());
    ASSERT_TRUE(LogIn("jnowak", "stare").ok());
    // The exact text matters: a refusal for lack of rights would be a different one.
    for (const std::string& c : waiting)
        EXPECT_EQ(Send(c).desc(), "Przed dalszą pracą należy zmienić hasło") << c;
    // The window waiting for the change keeps pinging: answered, its quick
    // messages kept for after the change.
    Reply ping = Send("<PING/>");
    EXPECT_TRUE(ping.ok()) << ping.raw;
    EXPECT_EQ(std::string(ping.data().child_value()), "");
    // Just the refusal is checked here, not its wording, because these stay refused after the
    // change as well.
    for (const std::string& c : others)
        EXPECT_FALSE(Send(c).ok()) << c;
    // The operator's own record, the system options, the booking day and the comparison of the new
    // password with the old one are what stays open to him.
    for (const std::string& c : forTheChange)
    {
        Reply r = Send(c);
        EXPECT_TRUE(r.ok()) << c << r.raw;
    }
    // The record still says that a change is due, which is how the client can learn of it.
    Reply own = Send("<OPERATOR_DANE_UN USER_NAME=\"jnowak\"/>");
    EXPECT_EQ(own.field("WYMUS_ZM_HASLA"), "1");
    EXPECT_EQ(own.field("HASLO"), "");
    ASSERT_TRUE(
        Send("<OPERATOR_HASLO_ZMIEN ID_OPERATOR=\"" + self + "\" HASLO=\"" + Md5("nowe") + "\"/>").ok());
    // The same commands in the same session: the change lifts the refusal at once.
    for (const std::string& c : waiting)
    {
        Reply r = Send(c);
        EXPECT_TRUE(r.ok()) << c << r.raw;
    }
    // The message comes only now, so the empty ping before the change did not use it up.
    EXPECT_NE(std::string(Send("<PING/>").data().child_value()).find("Zebranie o 10"), std::string::npos);
    for (const std::string& c : others)
        EXPECT_FALSE(Send(c).ok()) << c;
    // A lost connection taken up again holds the change made.
    Reply thread = Send("<SERWER AKCJA=\"THREAD_ID\"/>");
    ASSERT_TRUE(thread.ok()) << thread.raw;
    // The session in memory is gone, so what comes back has to know that the password is no longer
    // due; otherwise the read below would be refused.
    Engine::instance().session() = Session();
    ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + "/>").ok());
    ASSERT_TRUE(
        Send("<SERWER AKCJA=\"POLACZENIE_PONOW\" THREAD_ID=\"" + std::to_string(thread.id()) + "\"/>").ok());
    // The first command of the list stands for the rest from here on.
    EXPECT_TRUE(Send(waiting[0]).ok());

    // A password past its validity on the booking day: the same at log-in.
    ASSERT_NO_FATAL_FAILURE(PasswordsOutlivedByTheBookingDay());
    ASSERT_TRUE(LogIn("jnowak", "nowe").ok());
    EXPECT_EQ(Send(waiting[0]).desc(), "Przed dalszą pracą należy zmienić hasło");
    // Ending the session is allowed while the change is due, so the operator can leave without
    // making it.
    EXPECT_TRUE(Send("<SESJA_KONIEC/>").ok());
}

TEST_F(SessionTest, WritesOfNonAdministratorsNeedTheirRight)
{
    long long id = AddOperator("jnowak", "haslo1");
    // Right 1500 guards parameter saving; the operator holds it only later.
    AddCommandRule("PARAMETR_ZAPISZ", 1500);
    SwitchRightsControlOn();
    // The command that the rule for right 1500 guards. It sets a parameter that starts at 0, so a
    // write that slipped through would show.
    const std::string save =
        "<PARAMETR_ZAPISZ GRUPA=\"GLOBAL\" NAZWA=\"Rozliczenia_semestr\" WARTOSC_INT=\"1\"/>";
    // Would switch rights control off. The administrator sends it as the last step of the test,
    // since nothing after it would be checked against rights.
    const std::string saveSystem = "<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"" + std::to_string(id) +
                                   "\"><SYSTEM_OPCJE BezpKontrolaPraw=\"0\"/></OPCJE>";

    // An empty list first, so that the guarded save is refused for want of right 1500.
    SaveOwnRights(id, {});
    ASSERT_TRUE(LogIn("jnowak", "haslo1").ok());
    Reply refused = Send(save);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.desc(), "Brak uprawnień do wykonania tej operacji");
    EXPECT_FALSE(Send(saveSystem).ok()) << "system options are the administrator's";
    // The refusal came before the write: the value is unchanged.
    EXPECT_EQ(Scalar("SELECT WARTOSC_INT FROM PARAMETR WHERE NAZWA = 'Rozliczenia_semestr'"), "0");

    SaveOwnRights(id, {1500, 1244}); // 1244: the window's own right
    // A new log-in follows each change of rights before the save is tried again.
    ASSERT_TRUE(LogIn("jnowak", "haslo1").ok());
    EXPECT_TRUE(Send(save).ok());
    // A lock of the operator's unit takes the right away again.
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    // Puts the operator in unit 1, the unit that the lock below is made for.
    ASSERT_TRUE(
        SendEdit("<OPERATOR_EDYTUJ ID_OPERATOR=\"" + std::to_string(id) + "\" ID_KATEGORIA=\"1\"/>").ok());
    // In a list of TYP -1 the ID_OPERATOR attribute carries the unit's number, here the same 1 as
    // ID_KATEGORIA above, and a right listed with WARTOSC 1 is taken away. The operator's own list
    // still holds 1500, so the lock outweighs it.
    ASSERT_TRUE(
        Send("<PRAWA TYP_AKCJI=\"ZAPIS\"><PRAWA_LISTA_NOWA TYP=\"-1\" ID_OPERATOR=\"1\" POZIOM_ADM=\"0\"/>"
             "<PRAWO ID=\"1500\" WARTOSC=\"1\"/></PRAWA>")
            .ok());
    ASSERT_TRUE(LogIn("jnowak", "haslo1").ok());
    EXPECT_FALSE(Send(save).ok());

    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    // The administrator passes the rule for 1500 without any list that gives him that right.
    EXPECT_TRUE(Send(save).ok());
    EXPECT_TRUE(Send(saveSystem).ok());
}

TEST_F(SessionTest, OperatorsCannotRaiseTheirOwnRights)
{
    long long id = AddOperator("jnowak", "haslo1");
    std::string own = std::to_string(id);
    ASSERT_TRUE(LogIn("jnowak", "haslo1").ok());
    // The first row names TYP as well, but with the value he already has, and is taken; a changed
    // TYP or a rights profile is refused. Rights control is not on in this test, so these refusals
    // do not depend on it.
    struct Case
    {
        std::string command;
        bool ok;
    } cases[] = {
        {"<OPERATOR_EDYTUJ ID_OPERATOR=\"" + own + "\" TEL_KOM=\"600100200\" TYP=\"0\"/>", true},
        {"<OPERATOR_EDYTUJ ID_OPERATOR=\"" + own + "\" TYP=\"2\"/>", false},
        {"<OPERATOR_EDYTUJ ID_OPERATOR=\"" + own + "\" PROFIL_PRAW=\"3\"/>", false},
        {"<OPERATOR_EDYTUJ ID_OPERATOR=\"1\" TEL_KOM=\"1\"/>", false},
        {"<OPERATOR_USUN ID_OPERATOR=\"1\"/>", false},
        {"<PRAWA_NOWY TYP=\"1\" ID_OPERATOR=\"" + own + "\"/>", false},
        {"<PRAWO_NOWY ID_PRAWA=\"1\" ID_PRAWO=\"1500\" WARTOSC=\"1\"/>", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SendEdit(c.command).ok(), c.ok) << c.command;
    // One text shows both that the allowed telephone number was stored and that TYP stayed at 0.
    EXPECT_EQ(Scalar("SELECT TYP || '/' || TEL_KOM FROM OPERATOR WHERE ID_OPERATOR = " + own), "0/600100200");
    // The two counts are joined as text and not added: no list and no right give 00.
    EXPECT_EQ(Scalar("SELECT count(*) FROM PRAWA") + Scalar("SELECT count(*) FROM PRAWO"), "00");
}

TEST_F(SessionTest, RightsListsInTheirThreeForms)
{
    // A profile, the administrator's own list and his city's locks, as the
    // rights windows save them; he is given the profile and the city.
    const auto save = [](const std::string& head, const std::string& rights)
    {
        // The list's head comes first and its rights after it, all in one save.
        Reply r = Send("<PRAWA TYP_AKCJI=\"ZAPIS\"><PRAWA_LISTA_NOWA " + head + "/>" + rights + "</PRAWA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        // Returns 0 after a failed save, so the test goes on and reports the later steps that
        // needed the id as well.
        return std::to_string(r.ok() ? r.id() : 0);
    };
    // Right 1351 is saved with the value 0 and is still expected in the list below: a zero is kept
    // as a row, not dropped.
    const std::string profileId = save("TYP=\"2\" ID_OPERATOR=\"0\" OPIS=\"Sekretariat\" POZIOM_ADM=\"3\"",
                                       "<PRAWO ID=\"1349\" WARTOSC=\"1\"/><PRAWO ID=\"1350\" "
                                       "WARTOSC=\"3\"/><PRAWO ID=\"1351\" WARTOSC=\"0\"/>");
    const std::string ownId =
        save("TYP=\"1\" ID_OPERATOR=\"1\" POZIOM_ADM=\"0\"", "<PRAWO ID=\"7\" WARTOSC=\"1\"/>");
    // TYP -1 makes this a list of locks, and its 1 is the unit, while the same 1 in the list above
    // is the operator. The two must not be mixed up when read back.
    save("TYP=\"-1\" ID_OPERATOR=\"1\" OPIS=\"Blokady\" POZIOM_ADM=\"0\"",
         "<PRAWO ID=\"1350\" WARTOSC=\"1\"/>");
    // Comes after the saves because it needs the profile's id.
    ASSERT_TRUE(
        SendEdit("<OPERATOR_EDYTUJ ID_OPERATOR=\"1\" PROFIL_PRAW=\"" + profileId + "\" ID_KATEGORIA=\"1\"/>")
            .ok());

    Reply profile = Send("<PRAWA TYP_AKCJI=\"DANE\" ID_PRAWA=\"" + profileId + "\"/>");
    ASSERT_TRUE(profile.ok()) << profile.raw;
    EXPECT_EQ(profile.field("POZIOM_ADM"), "3");
    // An operator's own list is asked for by operator and TYP, without its id; the reply has to
    // name the id that the save returned.
    Reply own = Send("<PRAWA TYP_AKCJI=\"DANE\" ID_OPERATOR=\"1\" TYP=\"1\"/>");
    ASSERT_TRUE(own.ok()) << own.raw;
    EXPECT_EQ(own.field("ID_PRAWA"), ownId);

    struct Case
    {
        std::string command;
        // The right numbers in the order expected from the reply. The last row asks for operator
        // 5, who has no list, and gets a good reply without rows.
        std::vector<std::string> rights;
    } cases[] = {
        {"<PRAWA TYP_AKCJI=\"LISTA_PRAW\" ID_PRAWA=\"" + profileId + "\" TYP=\"2\"/>",
         {"1349", "1350", "1351"}},
        {"<PRAWA TYP_AKCJI=\"LISTA_PRAW\" ID_OPERATOR=\"1\" TYP=\"1\"/>", {"7"}},
        {"<PRAWA TYP_AKCJI=\"LISTA_PRAW\" ID_OPERATOR=\"1\" TYP=\"-1\"/>", {"1350"}},
        {"<PRAWA TYP_AKCJI=\"LISTA_PRAW\" ID_OPERATOR=\"5\" TYP=\"1\"/>", {}},
    };
    for (const Case& c : cases)
    {
        Reply r = Send(c.command);
        ASSERT_TRUE(r.ok()) << c.command << r.raw;
        EXPECT_EQ(Column(r, "ID_PRAWO"), c.rights) << c.command;
        // Each listed right comes with a value of its own.
        EXPECT_EQ(Column(r, "WARTOSC").size(), c.rights.size());
    }
}

TEST_F(SessionTest, RightsDialogSaveReplacesTheStoredList)
{
    const std::string jan = std::to_string(AddOperator("jnowak", "haslo1"));
    // Builds the text without sending it, so the same form serves saves that must succeed and
    // those that must fail.
    const auto save = [](const std::string& list, const std::string& rights)
    { return "<PRAWA TYP_AKCJI=\"ZAPIS\">" + list + rights + "</PRAWA>"; };
    const std::string own = "<PRAWA_LISTA_NOWA  ID_OPERATOR=\"" + jan + "\" TYP=\"1\" POZIOM_ADM=\"4\"/>";
    // The dialog's edit names the counter of the list it read.
    const auto ownAgain = [&]
    {
        // Asks for the counter on every call, so the edit is never stale, however many saves came
        // before.
        return "<PRAWA_LISTA_EDYTUJ ID_OPERATOR=\"" + jan + "\" ZMIANA_NR=\"" +
               Send("<PRAWA TYP_AKCJI=\"DANE\" ID_OPERATOR=\"" + jan + "\" TYP=\"1\"/>").field("ZMIANA_NR") +
               "\" TYP=\"1\" POZIOM_ADM=\"5\"/>";
    };
    const std::string listOwn = "<PRAWA TYP_AKCJI=\"LISTA_PRAW\" ID_OPERATOR=\"" + jan + "\" TYP=\"1\"/>";

    // Sent as 205 and then 6, listed as 6 and then 205. The order is by number; as text 205 would
    // come first.
    Reply first = Send(save(own, "<PRAWO ID=\"205\" WARTOSC=\"257\"/><PRAWO ID=\"6\" WARTOSC=\"256\"/>"));
    ASSERT_TRUE(first.ok()) << first.raw;
    EXPECT_EQ(Column(Send(listOwn), "ID_PRAWO"), (std::vector<std::string>{"6", "205"}));
    // The next save of the same operator replaces his rows and keeps one list.
    ASSERT_TRUE(Send(save(ownAgain(), "<PRAWO ID=\"1341\" WARTOSC=\"2817\"/>")).ok());
    Reply again = Send(listOwn);
    EXPECT_EQ(Column(again, "ID_PRAWO"), std::vector<std::string>{"1341"});
    EXPECT_EQ(Column(again, "WARTOSC"), std::vector<std::string>{"2817"});
    // One list is left and its level is 5 from the edit, no longer 4 from the first save.
    EXPECT_EQ(Scalar("SELECT count(*) || '/' || max(POZIOM_ADM) FROM PRAWA WHERE TYP = 1"), "1/5");

    // A profile: new, then edited by its id; an unknown list or a wrong kind is refused.
    Reply profile =
        Send(save("<PRAWA_LISTA_NOWA TYP=\"2\" OPIS=\"Sekretariat &amp; kasa\" POZIOM_ADM=\"1\"/>",
                  "<PRAWO ID=\"43\" WARTOSC=\"257\"/>"));
    ASSERT_TRUE(profile.ok()) << profile.raw;
    const std::string id = Scalar("SELECT ID_PRAWA FROM PRAWA WHERE TYP = 2");
    // The ampersand comes back plain, so the escaping of the command was not stored with the text.
    EXPECT_EQ(Send("<PRAWA TYP_AKCJI=\"DANE\" ID_PRAWA=\"" + id + "\"/>").field("OPIS"),
              "Sekretariat & kasa");
    const std::string counter =
        Send("<PRAWA TYP_AKCJI=\"DANE\" ID_PRAWA=\"" + id + "\"/>").field("ZMIANA_NR");
    // The edit finds the profile by id and counter. It sends TYP 3 for a list saved with TYP 2, is
    // taken, and the rights can still be read with TYP 2 below.
    ASSERT_TRUE(Send(save("<PRAWA_LISTA_EDYTUJ ID_PRAWA=\"" + id + "\" ZMIANA_NR=\"" + counter +
                              "\" TYP=\"3\" OPIS=\"S\" POZIOM_ADM=\"1\"/>",
                          "<PRAWO ID=\"44\" WARTOSC=\"257\"/>"))
                    .ok());
    EXPECT_EQ(Column(Send("<PRAWA TYP_AKCJI=\"LISTA_PRAW\" ID_PRAWA=\"" + id + "\" TYP=\"2\"/>"), "ID_PRAWO"),
              std::vector<std::string>{"44"});
    // In turn: an id that no list has, a kind that is not accepted, an operator who does not
    // exist, and rights without any list element.
    for (const std::string& wrong :
         {save("<PRAWA_LISTA_EDYTUJ ID_PRAWA=\"999\" ZMIANA_NR=\"0\" TYP=\"2\" OPIS=\"x\"/>", ""),
          save("<PRAWA_LISTA_NOWA TYP=\"7\" OPIS=\"x\"/>", ""),
          save("<PRAWA_LISTA_NOWA  ID_OPERATOR=\"999\" TYP=\"1\"/>", ""), save("", "<PRAWO ID=\"1\"/>")})
        EXPECT_FALSE(Send(wrong).ok()) << wrong;

    // Only an administrator saves rights, his own included.
    ASSERT_TRUE(LogIn("jnowak", "haslo1").ok());
    Reply refused = Send(save(ownAgain(), "<PRAWO ID=\"50\" WARTOSC=\"257\"/>"));
    EXPECT_EQ(refused.desc(), "Brak uprawnień do wykonania tej operacji");
    // Right 50 is used nowhere else in the test, so a single row with it would mean that the
    // refused save had written something.
    EXPECT_EQ(Scalar("SELECT count(*) FROM PRAWO WHERE ID_PRAWO = 50"), "0");
}

TEST_F(SessionTest, DayClosingMovesTheBookingDate)
{
    // Both date layouts are taken. The second day is one later than the first, so the value read
    // below has to come from the second closing.
    for (const char* day : {"05-11-2026", "2026-11-06"})
    {
        ASSERT_TRUE(Send(std::string("<ZAMKNIECIE_DNIA DATA=\"") + day + "\" />").ok()) << day;
    }
    // Stored with the year first, the layout of the second date sent.
    EXPECT_EQ(Send("<PARAMETR_DANE GRUPA=\"GLOBAL\" NAZWA=\"Data_ksiegowania\"/>").field("WARTOSC_TEKST"),
              "2026-11-06");
    // An empty value, a day that February does not have, a word and a thirteenth month: a date
    // must exist in the calendar, not just have the right shape.
    for (const char* bad : {"", "31-02-2026", "jutro", "2026-13-01"})
        EXPECT_FALSE(Send(std::string("<ZAMKNIECIE_DNIA DATA=\"") + bad + "\" />").ok()) << bad;
}

} // namespace
} // namespace szk::engine::test
