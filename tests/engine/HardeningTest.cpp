// Hostile command texts of a logged-in operator who is no administrator,
// with rights control on, sent through the C entry points.
#include "handlers/HandlerFixture.h"

#include "core/RightNumbers.h"

#include <sys/stat.h>

#include <chrono>

namespace szk::engine::test
{
namespace
{
// The messages name the field by its caption, "Wiek", and not by the column WIEK.
const std::string kNotWhole = "Niepoprawna liczba w polu „Wiek”: podaj liczbę całkowitą";
const std::string kNotDecimal =
    "Niepoprawna liczba w polu „Kwota”: podaj liczbę z częścią ułamkową po przecinku lub kropce";

constexpr const char* kNoRight = "Brak uprawnień do wykonania tej operacji";

// Each test starts with two operators, the administrator with id 1 and "jnowak" of type 0, whose
// own rights list is empty. Commands run as "jnowak" unless a test logs somebody else in, so a
// refusal comes from rights control and not from a missing session.
class HardeningTest : public HandlerFixture
{
protected:
    bool WithTestTables() const override { return true; }

    void SetUp() override
    {
        HandlerFixture::SetUp();
        self_ = AddOperator("jnowak", "haslo1");
        SwitchRightsControlOn();
        SaveOwnRights(self_, {});
        ASSERT_TRUE(Send("<PROBA_NOWY NAZWISKO=\"Kowalski\"/>").ok());
        // Logging in as "jnowak" comes after the operator, the switch, the rights list and the
        // first record are in place; from here on commands run under his rights.
        ASSERT_TRUE(LogIn("jnowak", "haslo1").ok());
        // Read straight from the table, as replies must not contain it. Tests look for this text
        // in replies and compare the column with it at the end.
        adminHash_ = Scalar("SELECT HASLO FROM OPERATOR WHERE ID_OPERATOR = 1");
    }

    std::string Self() const { return std::to_string(self_); }

    // The operators' table and the rights switch as they were.
    void ExpectAdministrationUntouched()
    {
        // The four checks together catch a changed password, an operator added, removed, renamed
        // or given another type or status, the control switched off, and the rule of right 1341
        // deleted.
        EXPECT_EQ(Scalar("SELECT HASLO FROM OPERATOR WHERE ID_OPERATOR = 1"), adminHash_);
        EXPECT_EQ(Scalar("SELECT group_concat(USER_NAME || ':' || TYP || ':' || STATUS, ',') FROM OPERATOR"),
                  "admin:2:1,jnowak:0:1");
        EXPECT_EQ(Scalar("SELECT WARTOSC FROM OPCJA WHERE NAZWA = 'BezpKontrolaPraw'"), "1");
        EXPECT_EQ(Scalar("SELECT count(*) FROM PRAWO_POLECENIA WHERE ID_PRAWO = 1341"), "1");
    }

    void GrantOwnRight(int right) { GrantOwnRights({right}); }
    // His own rights list as the administrator's rights dialog saves it.
    void GrantOwnRights(std::initializer_list<int> rights)
    {
        SaveOwnRights(self_, std::vector<long>(rights.begin(), rights.end()));
        // Logs in again after saving, so the commands that follow run in a session begun with the
        // new rights.
        ASSERT_TRUE(LogIn("jnowak", "haslo1").ok());
    }

    long long self_ = 0;
    std::string adminHash_;
};

// A write that closed, changed or replaced its own connection half way could not be undone as a
// whole, so such commands are refused inside it.
TEST_F(HardeningTest, ConnectionCommandsNeverRunInsideAWrite)
{
    // Taken once before the loops; each refused text must leave the database exactly like this.
    const std::string before = Snapshot();
    const std::string other = (dir_ / "inna.fdb").string();
    // Besides connection and session commands the list holds a second TRANSAKCJA and a plain
    // PROBA_LISTA; one is in small letters, so the refusal cannot hang on the spelling.
    const std::string inner[] = {
        "<BAZA_ZAMKNIJ/>",
        "<BAZA_OTWORZ PLIK_BAZY=\"" + other + "\"/>",
        "<BAZA_UTWORZ PLIK_BAZY=\"" + other + "\" ADMIN_USER=\"x\" ADMIN_HASLO=\"" + Md5("x") + "\"/>",
        "<baza_zamknij/>",
        "<BAZA_BLOKUJ_ZAPIS/>",
        "<SESJA_LOGIN USER_NAME=\"admin\" HASLO=\"" + Md5("tajne") + "\"/>",
        "<SERWER AKCJA=\"POLACZENIE_PONOW\" THREAD_ID=\"1\"/>",
        "<SERWER AKCJA=\"THREAD_ID\"/>",
        "<POLACZENIE_INFO/>",
        "<TRANSAKCJA TYP=\"UCZEN\"><PROBA_NOWY NAZWISKO=\"W\"/></TRANSAKCJA>",
        "<PROBA_LISTA/>",
    };
    for (const std::string& cmd : inner)
    {
        // The "%" marks where the inner command goes. It stands after the insert of "A", so that
        // insert has to be undone, or not begun, for the snapshot to match.
        for (const std::string& wrapper :
             {std::string("<TRANSAKCJA TYP=\"UCZEN\"><PROBA_NOWY NAZWISKO=\"A\"/>%"
                          "<PROBA_NOWY NAZWISKO=\"B\"/></TRANSAKCJA>"),
              std::string("<PROBA TYP_AKCJI=\"ZAPIS\"><PROBA_NOWY NAZWISKO=\"A\"/>%"
                          "</PROBA>")})
        {
            std::string text = wrapper;
            text.replace(text.find('%'), 1, cmd);
            Reply r = Send(text);
            EXPECT_FALSE(r.ok()) << text;
            EXPECT_NE(r.desc().find("nie może być wykonane wewnątrz transakcji"), std::string::npos)
                << r.desc();
            EXPECT_EQ(Snapshot(), before) << text;
            EXPECT_TRUE(Send("<PING/>").ok()) << "the database and the session stay: " << text;
        }
    }
    // Two of the inner commands name this file, one to open it and one to create it; neither got
    // as far as making it.
    EXPECT_FALSE(std::filesystem::exists(other));
    // What a person save sends nested still runs, ids flowing on.
    Reply saved = Send("<TRANSAKCJA TYP=\"UCZEN\"><TYP_EDYCJI WARTOSC=\"1\"/><PROBA_NOWY NAZWISKO=\"C\"/>"
                       "<PROBA_KONTO_NOWY NUMER=\"1\"/><PROBA_KONTO TYP_AKCJI=\"ZAPIS\">"
                       "<PROBA_KONTO_NOWY NUMER=\"2\"/></PROBA_KONTO></TRANSAKCJA>");
    ASSERT_TRUE(saved.ok()) << saved.raw;
    // Neither account was sent with an ID_PROBA. Both are found by joining to "C", so the new
    // person's id reached the direct child and the one inside the nested ZAPIS.
    EXPECT_EQ(
        Scalar("SELECT count(*) FROM PROBA_KONTO k JOIN PROBA p USING (ID_PROBA) WHERE p.NAZWISKO = 'C'"),
        "2");
}

TEST_F(HardeningTest, NestingDepthAndCommandCostAreBounded)
{
    // A few hundred kilobytes of nesting: refused, not a stack overflow.
    std::string deep;
    // 40,000 opening tags of 12 characters make 480,000 bytes. The first text leaves them open and
    // may be refused for that too; the second closes each one, so only the depth is left to
    // refuse.
    for (int i = 0; i < 40000; ++i)
        deep += "<TRANSAKCJA>";
    Reply r = Send(deep + "<PROBA_NOWY/>");
    EXPECT_FALSE(r.ok());
    std::string closed = deep + "<PROBA_NOWY/>";
    for (int i = 0; i < 40000; ++i)
        closed += "</TRANSAKCJA>";
    r = Send(closed);
    EXPECT_EQ(r.desc(), "Niepoprawny format polecenia: zbyt głębokie zagnieżdżenie elementów");
    // Nested batches within the limit still run.
    std::string batch;
    // Twenty levels are within the limit, which shows that the refusal above is not aimed at
    // nesting as such.
    for (int i = 0; i < 20; ++i)
        batch += "<PROBA TYP_AKCJI=\"ZAPIS\">";
    batch += "<PROBA_NOWY NAZWISKO=\"Gleboko\"/>";
    for (int i = 0; i < 20; ++i)
        batch += "</PROBA>";
    EXPECT_TRUE(Send(batch).ok());

    // 100,000 attributes are checked for repeats in one pass.
    std::string many = "<PROBA_LISTA";
    for (int i = 0; i < 100000; ++i)
        many += " A" + std::to_string(i) + "=\"1\"";
    // Comparing each pair of 100,000 names would take about five billion steps, so a slow check
    // shows in the time. The first text has no repeat and passes; the second adds A5 again at the
    // very end.
    auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(Send(many + "/>").ok());
    EXPECT_EQ(Send(many + " A5=\"2\"/>").desc(), "Niepoprawny format polecenia: powtórzony atrybut");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // A short element: the repeat found first, last, or not at all.
    EXPECT_EQ(Send("<PROBA_LISTA A=\"1\" A=\"2\"/>").desc(),
              "Niepoprawny format polecenia: powtórzony atrybut");
    EXPECT_EQ(Send("<PROBA_LISTA A=\"1\" B=\"1\" C=\"1\" B=\"2\"/>").desc(),
              "Niepoprawny format polecenia: powtórzony atrybut");
    // "A" is a prefix of "AB" but not the same name, so this is no repeat.
    EXPECT_TRUE(Send("<PROBA_LISTA A=\"1\" AB=\"1\" B=\"1\"/>").ok());
}

// Names in any letter case are one name: the secret, the administrator's
// record, the operators and the rights switch stay out of reach.
TEST_F(HardeningTest, NamesInOtherLettersAreTheSameName)
{
    // The spellings vary in the family, in the action after the underscore and in TYP_AKCJI. A
    // rule that compared names letter by letter would miss them while the database, which ignores
    // case in names, would still find the table.
    const std::string hostile[] = {
        "<operator_EDYTUJ ID_OPERATOR=\"1\" NAZWISKO=\"X\"/>",
        "<Operator_Edytuj ID_OPERATOR=\"" + Self() + "\" TYP=\"2\"/>",
        "<operator TYP_AKCJI=\"edytuj\" ID_OPERATOR=\"" + Self() + "\" TYP=\"2\"/>",
        "<Operator_USUN ID_OPERATOR=\"1\"/>",
        "<operator_skasuj USER_NAME=\"admin\"/>",
        "<operator_NOWY USER_NAME=\"x\" TYP=\"2\" STATUS=\"1\"/>",
        "<opcja_SKASUJ NAZWA=\"BezpKontrolaPraw\"/>",
        "<Opcja_Nowa ZAKRES=\"S\" ID_OPERATOR=\"0\" NAZWA=\"BezpKontrolaPraw\" WARTOSC=\"0\"/>",
        "<prawo_polecenia_SKASUJ ID_PRAWO=\"1341\"/>",
        "<Operator_Haslo_Zmien ID_OPERATOR=\"1\" HASLO=\"" + Md5("x") + "\"/>",
        "<operator_edytuj ID_OPERATOR=\"1\" HASLO=\"" + Md5("x") + "\"/>",
    };
    for (const std::string& cmd : hostile)
        EXPECT_FALSE(Send(cmd).ok()) << cmd;
    // The operators' chooser, the operator list of the log-in history and
    // the operators' window.
    GrantOwnRights({4, 1342, 1161});
    // With the rights granted these reads succeed, so what counts is what they leave out. Looking
    // for "pbkdf2" as well as the administrator's hash also catches another operator's password
    // stored in that form.
    for (const char* read : {"<operator_LISTA/>", "<Operator TYP_AKCJI=\"lista\"/>", "<OPERATOR_hlista/>",
                             "<operator TYP_AKCJI=\"DANE\" ID_OPERATOR=\"1\"/>"})
    {
        Reply r = Send(read);
        EXPECT_TRUE(r.ok()) << read << r.raw;
        EXPECT_EQ(r.raw.find(adminHash_), std::string::npos) << read;
        EXPECT_EQ(r.raw.find("pbkdf2"), std::string::npos) << read;
    }
    ExpectAdministrationUntouched();
}

// Fields only an administrator changes, by every road a value comes.
TEST_F(HardeningTest, AdministratorFieldsByEveryRoad)
{
    const std::string id = "ID_OPERATOR=\"" + Self() + "\"";
    // Two things vary here. The value 2 is written as "0.2e1", " 2 " and "2.0", which a comparison
    // with the text "2" would not recognise. The field comes as an attribute, a POLE, an element,
    // or inside a nested command, so a check of attributes alone would not see it.
    const std::string hostile[] = {
        "<OPERATOR_EDYTUJ " + id + " TYP=\"2\"/>",
        "<OPERATOR_EDYTUJ " + id + " TYP=\"0.2e1\"/>",
        "<OPERATOR_EDYTUJ " + id + " TYP=\" 2 \"/>",
        "<OPERATOR_EDYTUJ " + id + " TYP=\"2.0\"/>",
        "<OPERATOR_EDYTUJ " + id + "><POLE NAZWA=\"TYP\" WARTOSC=\"2\"/></OPERATOR_EDYTUJ>",
        "<OPERATOR_EDYTUJ " + id + "><POLE NAZWA=\"typ\">2</POLE></OPERATOR_EDYTUJ>",
        "<OPERATOR_EDYTUJ " + id + "><TYP>2</TYP></OPERATOR_EDYTUJ>",
        "<OPERATOR_EDYTUJ " + id + "><typ WARTOSC=\"0.2E1\"/></OPERATOR_EDYTUJ>",
        "<OPERATOR_EDYTUJ " + id + "><POLE NAZWA=\"USER_NAME\" WARTOSC=\"admin2\"/></OPERATOR_EDYTUJ>",
        "<OPERATOR_EDYTUJ " + id + "><USER_NAME>szef</USER_NAME></OPERATOR_EDYTUJ>",
        "<OPERATOR_EDYTUJ " + id + "><STATUS>1.0</STATUS><PROFIL_PRAW>5</PROFIL_PRAW></OPERATOR_EDYTUJ>",
        "<OPERATOR TYP_AKCJI=\"EDYTUJ\" " + id + "><POLE NAZWA=\"TYP\" WARTOSC=\"2\"/></OPERATOR>",
        "<OPERATOR_ZAPISZ " + id + "><TYP>2</TYP></OPERATOR_ZAPISZ>",
        "<OPERATOR TYP_AKCJI=\"ZAPIS\"><OPERATOR_EDYTUJ " + id + "><TYP>2</TYP></OPERATOR_EDYTUJ></OPERATOR>",
    };
    for (const std::string& cmd : hostile)
        EXPECT_FALSE(Send(cmd).ok()) << cmd;
    // A refusal alone is not enough: a command could fail after it had stored something.
    ExpectAdministrationUntouched();
    // The own name and unchanged fields by the same roads are fine.
    Reply own = SendEdit("<OPERATOR_EDYTUJ " + id +
                         " TYP=\"0\"><POLE NAZWA=\"NAZWISKO\" WARTOSC=\"Nowicki\"/>"
                         "<USER_NAME>jnowak</USER_NAME></OPERATOR_EDYTUJ>");
    // TYP and USER_NAME are sent here too, but with the values already stored. Sending such a
    // field is allowed as long as it changes nothing, and NAZWISKO is stored.
    EXPECT_TRUE(own.ok()) << own.raw;
    EXPECT_EQ(Scalar("SELECT NAZWISKO FROM OPERATOR WHERE USER_NAME = 'jnowak'"), "Nowicki");
    // Numbers are strict wherever they are written.
    EXPECT_EQ(Send("<PROBA_NOWY NAZWISKO=\"N\" WIEK=\"1e2\"/>").desc(), kNotWhole);
    // Both texts are numbers to many parsers, 100 and 2.5, but an exponent is not accepted in
    // either kind of column.
    EXPECT_EQ(Send("<PROBA_NOWY NAZWISKO=\"N\" KWOTA=\" 2.5e0\"/>").desc(), kNotDecimal);
}

// Neither back end stores in a number column a text that is no number (a
// server refused it, a file kept it as text), no finite number or one
// beyond 64 bits: one message names the field's caption. Numbers as the
// windows send them pass, a decimal comma too.
TEST_F(HardeningTest, NumberColumnsTakeNumbersOnly)
{
    const std::string before = Scalar("SELECT count(*) FROM PROBA");
    struct Case
    {
        const char* column;
        const char* value;
    };
    // The two long WIEK values lie one beyond each end of the signed 64-bit range, which runs from
    // -9223372036854775808 to 9223372036854775807. "2,5" is wrong for WIEK because it is not
    // whole; the comma itself is fine in KWOTA.
    const Case cases[] = {
        {"KWOTA", "0x10"},
        {"KWOTA", "12abc"},
        {"KWOTA", " 1 2"},
        {"KWOTA", "1,2,3"},
        {"KWOTA", "2."},
        {"KWOTA", "NaN"},
        {"KWOTA", "nan"},
        {"KWOTA", "inf"},
        {"KWOTA", "-Infinity"},
        {"KWOTA", " INF "},
        {"KWOTA", "1e999"},
        {"WIEK", "0x10"},
        {"WIEK", "12abc"},
        {"WIEK", " 1 2"},
        {"WIEK", "1 OR 1=1"},
        {"WIEK", "2,5"},
        {"WIEK", "+inf"},
        {"WIEK", "NaN"},
        {"WIEK", "9223372036854775808"},
        {"WIEK", "-9223372036854775809"},
        {"WIEK", "1e999"},
    };
    for (const Case& c : cases)
    {
        Reply r = Send(std::string("<PROBA_NOWY NAZWISKO=\"N\" ") + c.column + "=\"" + c.value + "\"/>");
        // The column decides the message: WIEK asks for a whole number, KWOTA for a decimal one.
        EXPECT_EQ(r.desc(), std::string(c.column) == "WIEK" ? kNotWhole : kNotDecimal) << c.value;
        // An edit, a child element's value and a filter alike.
        EXPECT_FALSE(Send(std::string("<PROBA_NOWY NAZWISKO=\"N\"><") + c.column + ">" + c.value + "</" +
                          c.column + "></PROBA_NOWY>")
                         .ok())
            << c.value;
    }
    // Each of the 21 values was sent twice, as an attribute and as an element, and none of the 42
    // inserts may have left a row.
    EXPECT_EQ(Scalar("SELECT count(*) FROM PROBA"), before);
    // Accepted: the decimal comma in KWOTA, and the spaces around -12 in WIEK.
    Reply stored = Send("<PROBA_NOWY NAZWISKO=\"N\" KWOTA=\"-12,5\" WIEK=\" -12 \"/>");
    ASSERT_TRUE(stored.ok()) << stored.raw;
    const std::string id = std::to_string(stored.id());
    EXPECT_EQ(Send("<PROBA_EDYTUJ ID_PROBA=\"" + id + "\" WIEK=\"12abc\"/>").desc(), kNotWhole);
    EXPECT_EQ(Send("<PROBA_LISTA WIEK=\"0x10\"/>").desc(), kNotWhole);
    // An empty text in a number column clears it. WIEK becomes NULL, which the query below shows
    // as "brak".
    ASSERT_TRUE(Send("<PROBA_EDYTUJ ID_PROBA=\"" + id + "\" KWOTA=\"0.25\" WIEK=\"\"/>").ok());
    EXPECT_EQ(
        Scalar("SELECT KWOTA || '|' || coalesce(CAST(WIEK AS TEXT), 'brak') FROM PROBA WHERE ID_PROBA = " +
               id),
        "0.25|brak");
}

TEST_F(HardeningTest, HiddenColumnsAreNeitherFilteredNorSorted)
{
    // Leaving HASLO out of the reply would not be enough. A filter on it tells by the rows found
    // whether a guess fits, and "p*" would allow guessing letter by letter; sorting by it gives
    // away the order. Hence filter, condition, order and lookup are all refused.
    const std::string probes[] = {
        "<OPERATOR TYP_AKCJI=\"LISTA\" HASLO=\"p*\"/>",
        "<OPERATOR_LISTA HASLO=\"p*\" WARUNEK_SQL=\"HASLO LIKE 'p%'\"/>",
        "<OPERATOR TYP_AKCJI=\"LISTA\" WARUNEK_SQL=\"OPERATOR.HASLO LIKE 'p%'\"/>",
        "<OPERATOR TYP_AKCJI=\"LISTA\" KOLEJNOSC=\"HASLO\"/>",
        "<OPERATOR_LISTA KOLEJNOSC=\"haslo DESC\"/>",
        "<operator TYP_AKCJI=\"HLISTA\" HASLO=\"p*\"/>",
        "<OPERATOR TYP_AKCJI=\"DANE\" HASLO=\"" + adminHash_ + "\"/>",
        "<OPERATOR_ID HASLO=\"" + adminHash_ + "\"/>",
    };
    for (const std::string& p : probes)
    {
        Reply r = Send(p);
        EXPECT_FALSE(r.ok()) << p << "\n" << r.raw;
    }
}

// One reading of a request's action: the rule on PROBA_NOWY guards every
// spelling of that insert, and an empty TYP_AKCJI hides nothing.
TEST_F(HardeningTest, RightsFollowTheActionNotItsSpelling)
{
    // The second rule spelt in small letters.
    ASSERT_NO_FATAL_FAILURE(AddCommandRule("PROBA_NOWY", 1500));
    // Inserts now need right 1500 and edits 1501, and "jnowak" has neither. He logs in again once
    // both rules are stored.
    ASSERT_NO_FATAL_FAILURE(AddCommandRule("proba", 1501, "edytuj"));
    ASSERT_TRUE(LogIn("jnowak", "haslo1").ok());
    const std::string before = Snapshot();
    // NOWY, NOWA, NOWE and DODAJ are one action, whether it stands in the command's name or in
    // TYP_AKCJI, AKCJA or TYP. PROBA_ZAPISZ counts as an insert without an id and as an edit with
    // one. An empty TYP_AKCJI gives way to AKCJA, so it cannot cover up the real action.
    const char* inserts[] = {
        "<PROBA_NOWY NAZWISKO=\"X\"/>",
        "<PROBA_NOWA NAZWISKO=\"X\"/>",
        "<proba_nowe NAZWISKO=\"X\"/>",
        "<PROBA TYP_AKCJI=\"NOWY\" NAZWISKO=\"X\"/>",
        "<PROBA TYP_AKCJI=\"nowa\" NAZWISKO=\"X\"/>",
        "<PROBA TYP_AKCJI=\"DODAJ\" NAZWISKO=\"X\"/>",
        "<PROBA AKCJA=\"NOWY\" NAZWISKO=\"X\"/>",
        "<PROBA TYP_AKCJI=\"\" AKCJA=\"NOWE\" NAZWISKO=\"X\"/>",
        "<PROBA TYP=\"NOWY\" NAZWISKO=\"X\"/>",
        "<PROBA_ZAPISZ NAZWISKO=\"X\"/>",
        "<PROBA TYP_AKCJI=\"ZAPIS\"><PROBA_NOWA NAZWISKO=\"X\"/></PROBA>",
        "<TRANSAKCJA TYP=\"UCZEN\"><Proba_Nowy NAZWISKO=\"X\"/></TRANSAKCJA>",
        "<PROBA_EDYTUJ ID_PROBA=\"1\" NAZWISKO=\"X\"/>",
        "<PROBA_ZAPISZ ID_PROBA=\"1\" NAZWISKO=\"X\"/>",
        "<PROBA TYP_AKCJI=\"EDYTUJ\" ID_PROBA=\"1\" NAZWISKO=\"X\"/>",
        // Administrator-only and rule-bound handler commands under an empty TYP_AKCJI.
        "<PRAWA TYP_AKCJI=\"\" AKCJA=\"ZAPIS\" ID_PRAWA=\"1\"/>",
        "<LICZNIK TYP_AKCJI=\"\" AKCJA=\"ZAPIS\"><LICZNIK_NOWY NAZWA=\"X\" TYP=\"1\"/></LICZNIK>",
        "<licznik TYP_AKCJI=\"zapis\"><LICZNIK_NOWY NAZWA=\"X\" TYP=\"1\"/></licznik>",
    };
    // The exact text matters: another error, such as a wrong format, would not show that the rule
    // was applied.
    for (const char* cmd : inserts)
        EXPECT_EQ(Send(cmd).desc(), kNoRight) << cmd;
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_LICZNIK WHERE NAZWA = 'X'"), "0");
    GrantOwnRight(1500);
    EXPECT_TRUE(Send("<proba TYP_AKCJI=\"dodaj\" NAZWISKO=\"Y\"/>").ok());
    // Right 1500 opens the insert only. With an id the same ZAPISZ is an edit and still asks for
    // 1501.
    EXPECT_EQ(Send("<PROBA_ZAPISZ ID_PROBA=\"1\" NAZWISKO=\"X\"/>").desc(), kNoRight);
}

// A session belongs to the database it logged in to.
TEST_F(HardeningTest, SessionsDoNotCrossDatabases)
{
    // The same user name exists in both databases with different standing: administrator in his
    // own, type 0 in the school's.
    const std::string own = WhereOther("wlasna");
    const std::string school = Where();
    // An operator's own database, where they are the administrator: the
    // school's file opened from there starts without an operator...
    ASSERT_TRUE(
        Send("<BAZA_UTWORZ " + own + " ADMIN_USER=\"jnowak\" ADMIN_HASLO=\"" + Md5("inne") + "\"/>").ok());
    // Creating a database ends the earlier session, and nobody is logged in to the new one until
    // the next line.
    EXPECT_FALSE(Engine::instance().session().loggedIn());
    ASSERT_TRUE(LogIn("jnowak", "inne").ok());
    ASSERT_TRUE(Send("<BAZA_OTWORZ " + school + "/>").ok());
    // The text says that nobody is logged in, not that a right is missing: the administrator's
    // session did not come along.
    EXPECT_EQ(Send("<OPERATOR_USUN ID_OPERATOR=\"1\"/>").desc(), "Operator nie jest zalogowany");
    // ...and a switch keeps the session only as the school's own operator.
    ASSERT_TRUE(Send("<BAZA_OTWORZ " + own + "/>").ok());
    ASSERT_TRUE(LogIn("jnowak", "inne").ok());
    // ZMIANA_BAZY asks to keep the session. His password here is "inne" and at the school
    // "haslo1", so the switch is refused and his own database stays open.
    EXPECT_FALSE(Send("<BAZA_OTWORZ " + school + " ZMIANA_BAZY=\"1\"/>").ok());
    EXPECT_EQ(Engine::instance().currentPath(), PathOf("wlasna"));
    // Once the password equals the one at the school, the same switch succeeds.
    ASSERT_TRUE(Send("<OPERATOR_HASLO_ZMIEN HASLO=\"" + Md5("haslo1") + "\"/>").ok());
    ASSERT_TRUE(LogIn("jnowak", "haslo1").ok());
    ASSERT_TRUE(Send("<BAZA_OTWORZ " + school + " ZMIANA_BAZY=\"1\"/>").ok());
    // Id and type are read anew from the school's table: he is type 0 there, whatever he was in
    // the database he came from.
    EXPECT_EQ(Engine::instance().session().operatorId, self_);
    EXPECT_EQ(Engine::instance().session().operatorType, 0);
    EXPECT_EQ(Send("<OPERATOR_USUN ID_OPERATOR=\"1\"/>").desc(), kNoRight);
    // A guessed password gains nothing: he stays himself.
    EXPECT_FALSE(LogIn("admin", "zgadniete").ok());
    // The failed log-in must leave his session as it was, so the answer is a missing right and not
    // a missing log-in.
    EXPECT_EQ(Send("<OPERATOR_USUN ID_OPERATOR=\"1\"/>").desc(), kNoRight);
    ExpectAdministrationUntouched();
}

TEST_F(HardeningTest, AdministratorTablesAreReadByAdministratorsOnly)
{
    // The reads cover list, page, single record and id lookup, because a rule on the list alone
    // would leave the other ways open.
    const char* reads[] = {
        "<SESJA_LISTA/>",
        "<sesja TYP_AKCJI=\"LISTA\"/>",
        "<SESJA_HLISTA/>",
        "<SESJA_DANE ID_SESJI=\"1\"/>",
        "<SESJA_ID ID_OPERATOR=\"1\"/>",
        "<OPCJA_LISTA/>",
        "<PRAWO_POLECENIA_LISTA/>",
        "<SZYBKA_WIADOMOSC_LISTA/>",
        "<SERWER AKCJA=\"LOG_OPERACJI\"/>",
    };
    for (const char* cmd : reads)
        EXPECT_EQ(Send(cmd).desc(), kNoRight) << cmd;
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    Reply log = Send("<SESJA_LISTA/>");
    EXPECT_TRUE(log.ok()) << log.raw;
    // Both the administrator and "jnowak" have logged in by now, which makes at least two
    // sessions.
    EXPECT_GE(log.rows(), 2);
}

TEST_F(HardeningTest, OnlyTablesOfTheSchema)
{
    // The second round runs as administrator. No right opens these tables, so both rounds must
    // give the same answers.
    for (bool admin : {false, true})
    {
        if (admin)
        {
            ASSERT_TRUE(LogIn("admin", "tajne").ok());
        }
        for (const char* cmd : {"<SQLITE_MASTER_LISTA/>", "<sqlite_schema TYP_AKCJI=\"LISTA\"/>",
                                "<SQLITE_TEMP_MASTER_LISTA/>", "<PRAGMA_DATABASE_LIST_LISTA/>",
                                "<pragma_table_list TYP_AKCJI=\"LISTA\"/>", "<PRAGMA_PAGE_COUNT_LISTA/>",
                                "<DBSTAT_LISTA/>", "<SZK_LICZNIK_LISTA/>", "<PRAGMA_TABLE_INFO_HLISTA/>"})
        {
            Reply r = Send(cmd);
            EXPECT_FALSE(r.ok()) << cmd << r.raw;
            // rfind with position 0 finds the text only at the very start, so this checks how the
            // message begins.
            EXPECT_EQ(r.desc().rfind("Nieznane polecenie", 0), 0u) << cmd << r.desc();
            EXPECT_EQ(r.raw.find(dir_.string()), std::string::npos) << cmd;
        }
    }
}

TEST_F(HardeningTest, StrictCommandTexts)
{
    // The refused texts fall into three groups: something before, after or beside the single root
    // element, a DOCTYPE of any kind, and an "&" that does not begin a known reference. The last
    // one puts "!" and "?" next to the bad reference, so a scan for markup must not be misled by
    // them.
    const char* refused[] = {
        "<PROBA_LISTA/>tekst",
        "tekst<PROBA_LISTA/>",
        "<PROBA_LISTA/><PROBA_LISTA/>",
        "<?xml version=\"1.0\"?><?xml version=\"1.0\"?><PROBA_LISTA/>",
        "<PROBA_LISTA/><?xml version=\"1.0\"?>",
        "<!DOCTYPE P [<!ENTITY e \"x\">]><PROBA_LISTA NAZWISKO=\"&e;\"/>",
        "<!DOCTYPE PROBA_LISTA><PROBA_LISTA/>",
        "<PROBA_LISTA NAZWISKO=\"&nieznana;\"/>",
        "<PROBA_NOWY><NAZWISKO>&e;</NAZWISKO></PROBA_NOWY>",
        "<PROBA_LISTA NAZWISKO=\"&#;\"/>",
        "<PROBA_LISTA NAZWISKO=\"a & b\"/>",
        "<PROBA_NOWY IMIE=\"!?\"><NAZWISKO>!&e;?</NAZWISKO></PROBA_NOWY>",
    };
    const std::string before = Snapshot();
    for (const char* cmd : refused)
    {
        Reply r = Send(cmd);
        EXPECT_EQ(r.desc().rfind("Niepoprawny format polecenia", 0), 0u) << cmd << "\n" << r.desc();
    }
    EXPECT_EQ(Snapshot(), before);
    // The same characters are fine where XML takes them as plain text, in a comment or a CDATA
    // section. The "<@_CMD>" mark in front of the declaration is accepted as well.
    for (const char* cmd :
         {"<?xml version=\"1.0\" encoding=\"windows-1250\"?><PROBA_LISTA/>",
          "<@_CMD><?xml version=\"1.0\"?><!-- & --><PROBA_LISTA NAZWISKO=\"a&amp;b&#65;&#x41;\"/>",
          "<PROBA_LISTA><![CDATA[&x; <?xml ?> <!DOCTYPE>]]></PROBA_LISTA>",
          "<PROBA_LISTA NAZWISKO=\"?!\"><!-- ?! & <!DOCTYPE> --></PROBA_LISTA>"})
        EXPECT_TRUE(Send(cmd).ok()) << cmd;
    // References and line ends in a value are read as XML reads them, with
    // or without other markup in the text.
    const struct
    {
        const char* command;
        const char* stored;
    } values[] = {
        {"<PROBA_NOWY NAZWISKO=\"a&amp;b&#65;&lt;\"/>", "a&bA<"},
        {"<PROBA_NOWY NAZWISKO=\"c\r\nd\re\"/>", "c\nd\ne"},
        {"<?xml version=\"1.0\"?><PROBA_NOWY NAZWISKO=\"f&quot;\r\ng\"/>", "f\"\ng"},
        {"<PROBA_NOWY NAZWISKO=\"h i\"/>", "h i"},
    };
    // In the second value both the pair CR LF and the lone CR become one LF, so "c\r\nd\re" is
    // stored as "c\nd\ne".
    for (const auto& v : values)
    {
        Reply r = Send(v.command);
        ASSERT_TRUE(r.ok()) << v.command << "\n" << r.raw;
        EXPECT_EQ(Scalar("SELECT NAZWISKO FROM PROBA WHERE ID_PROBA = " + std::to_string(r.id())), v.stored)
            << v.command;
    }
}

TEST_F(HardeningTest, ReadsWaitForNoWriter)
{
    // Another workstation holds the write lock (on the server the rows it
    // wrote: the server orders writes by their rows).
    sqlite3* other = nullptr;
    // One of the two is opened, depending on the back end, and acts as the other workstation on a
    // connection of its own, outside the engine.
    PGconn* server = nullptr;
    if (OnServer())
    {
        server = PQconnectdb((std::string("host='") + TestEnv("SZK_PG_HOST") + "' port='" +
                              TestEnv("SZK_PG_PORT") + "' user='" + TestEnv("SZK_PG_USER") + "' dbname='" +
                              database_ + "'")
                                 .c_str());
        ASSERT_EQ(PQstatus(server), CONNECTION_OK);
        // The transaction is left open on purpose: its row locks last until the connection is
        // closed at the end of the test.
        PGresult* r = PQexec(server, "BEGIN; UPDATE PROBA SET IMIE = 'x'");
        ASSERT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQerrorMessage(server);
        PQclear(r);
    }
    else
    {
        ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
        // BEGIN IMMEDIATE takes SQLite's write lock at once.
        ASSERT_EQ(
            sqlite3_exec(other, "BEGIN IMMEDIATE; UPDATE PROBA SET IMIE = 'x'", nullptr, nullptr, nullptr),
            SQLITE_OK);
    }
    // The clock covers the three reads and is checked before the write below, which is expected to
    // wait.
    auto start = std::chrono::steady_clock::now();
    for (const std::string& cmd : {"<PRAWA TYP_AKCJI=\"LISTA_PRAW\" ID_OPERATOR=\"" + Self() + "\"/>",
                                   std::string("<OPERATOR_HASLO_SPRAWDZ HASLO=\"") + Md5("haslo1") + "\"/>",
                                   std::string("<PROBA_LISTA/>")})
    {
        Reply r = Send(cmd);
        EXPECT_TRUE(r.ok()) << cmd << r.raw;
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    // A write of what it holds waits and then answers in Polish, the
    // database's text kept in the log.
    Reply busy =
        Send("<PROBA_EDYTUJ ID_PROBA=\"" + Scalar("SELECT min(ID_PROBA) FROM PROBA") + "\" NAZWISKO=\"Z\"/>");
    EXPECT_EQ(busy.desc(), "Baza danych jest zajęta przez inne stanowisko; spróbuj ponownie");
    // Closing the server connection makes the server roll back the open transaction, whereas the
    // SQLite side does it explicitly before closing.
    if (server)
        PQfinish(server);
    else
    {
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
}

TEST_F(HardeningTest, ConditionsErrorsAndFileModes)
{
    // X is not the table being listed, so its prefix is refused by name. The table's own name is
    // accepted as a prefix, in small letters too.
    Reply prefix = Send("<PROBA_LISTA WARUNEK_SQL=\"X.NAZWISKO = 'a'\"/>");
    EXPECT_EQ(prefix.desc(), "Niedozwolony warunek: nieznana tabela X");
    EXPECT_TRUE(Send("<PROBA_LISTA WARUNEK_SQL=\"proba.NAZWISKO = 'a'\"/>").ok());
    // No person has the id 99, so the foreign key stops the insert, and the answer is a Polish
    // sentence instead of the database's own message.
    Reply constraint = Send("<PROBA_KONTO_NOWY ID_PROBA=\"99\" NUMER=\"1\"/>");
    EXPECT_EQ(constraint.desc(), "Zapis narusza powiązania lub ograniczenia danych");
    Reply notNull = Send("<PROBA_KONTO_NOWY ID_PROBA=\"1\"/>");
    EXPECT_FALSE(notNull.ok());
    EXPECT_EQ(notNull.desc().find("constraint"), std::string::npos) << notNull.desc();

    const std::string made = (dir_ / "nowa.fdb").string();
    ASSERT_TRUE(
        Send("<BAZA_UTWORZ PLIK_BAZY=\"" + made + "\" ADMIN_USER=\"a\" ADMIN_HASLO=\"" + Md5("a") + "\"/>")
            .ok());
    // The new database is still open at this point, so its write-ahead log exists beside it. That
    // file holds the same data as the database, so it needs the same mode.
    for (const std::string& file : {made, made + "-wal"})
    {
        struct stat st
        {
        };
        ASSERT_EQ(::stat(file.c_str(), &st), 0) << file;
        // The mask drops the file type bits; what remains must be reading and writing for the
        // owner and nothing for group or others.
        EXPECT_EQ(st.st_mode & 0777, 0600u) << file;
    }
}

} // namespace
} // namespace szk::engine::test
