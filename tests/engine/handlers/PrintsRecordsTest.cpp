// Print settings, templates, log records, reminders, client and account
// records, and server views.
#include "HandlerFixture.h"

#include "core/ServerViewRegistrar.h"

namespace szk::engine::test
{
namespace
{

// Sends XML requests through the fixture's Send and checks the parsed Reply, turning to Scalar
// where the stored rows themselves matter. Edits follow one path: a read gives ZMIANA_NR, and the
// save or withdrawal hands it back, so a record changed in between can be told apart. Tests act as
// operator 1 until LogIn switches the session, and later requests then speak for the new operator.
// Expected row counts and ids are literal, so a test relies on starting with its tables empty. The
// view test also needs its view registered before it runs, which a constant at namespace scope
// does.
class PrintsRecordsTest : public HandlerFixture
{
};

// Settings are found by operator, TYP and WYDRUK together. The saves and deletes of the first two
// tests repeat these three values, so a change here has to be made there too.
const std::string kRead =
    "<WYDRUK_UST TYP_AKCJI=\"DANE\" ID_OPERATOR=\"1\" TYP=\"1\" WYDRUK=\"Lista klasy 1A\"/>";

// Stores one printout's settings, reads them back field by field, then tries to reach them as a
// second operator before the owner deletes them.
TEST_F(PrintsRecordsTest, PrintSettingsRoundTrip)
{
    EXPECT_FALSE(Send(kRead).ok()) << "nothing stored yet answers ERR";
    // A save names the counter its read answered, "0" when nothing was stored.
    const auto saveAt = [](const std::string& counter)
    {
        // The four margins differ, so two swapped columns would show in the comparison. The
        // counter arrives as a whole attribute: an empty text leaves ZMIANA_NR out instead of
        // sending it empty.
        return "<WYDRUK_UST TYP_AKCJI=\"ZAPIS\"><WYDRUK_UST_DANE ID_OPERATOR=\"1\" WYDRUK=\"Lista klasy 1A\" "
               "TYP=\"1\" ML=\"10\" MG=\"12\" MP=\"14\" MD=\"16\"     PAPID=\"9\" PAPX=\"210\" PAPY=\"297\" "
               "PAPORIENT=\"2\" PAPPODAJ=\"1\" ILOSCKOP=\"3\" DRUKARKA=\"HP &quot;Biuro&quot;\" FONT=\"4\"" +
               counter + "/></WYDRUK_UST>";
    };
    // Reads the row anew at each call, so it gives the counter as stored at that moment. The
    // leading space parts it from the FONT attribute before it.
    const auto counter = [] { return " ZMIANA_NR=\"" + Send(kRead).field("ZMIANA_NR") + "\""; };
    // A save without the counter is refused even though nothing is stored yet that it could
    // overwrite.
    EXPECT_EQ(Send(saveAt("")).desc(), kMsgNoChangeCounter);
    // A title or printer past 250 letters is refused alike on both back ends
    // (a key of random letters that long breaks the server's index).
    std::string longText;
    // 7919 leaves 15 when divided by 26, and 15 shares no factor with 26, so the text runs through
    // the whole alphabet before repeating: a, p, e, t and so on. The largest product, 2999 * 7919,
    // still fits a 32-bit int.
    for (int i = 0; i < 3000; ++i)
        longText += static_cast<char>('a' + (i * 7919 % 26));
    // One case has only the title too long, the other a short title with the printer too long, so
    // each limit is met by itself.
    for (const std::string& attributes :
         {"WYDRUK=\"" + longText + "\"", "WYDRUK=\"x\" DRUKARKA=\"" + longText + "\""})
    {
        // The counter "0" is right for a record not stored yet, so the refusal cannot come from a
        // missing or stale counter.
        const Reply refused = Send("<WYDRUK_UST TYP_AKCJI=\"ZAPIS\"><WYDRUK_UST_DANE ID_OPERATOR=\"1\" " +
                                   attributes + " TYP=\"1\" ZMIANA_NR=\"0\"/></WYDRUK_UST>");
        // Only the limit is looked for, which leaves the wording of the message free. The reply is
        // cut to 300 characters to keep a failure readable.
        EXPECT_NE(refused.desc().find("250"), std::string::npos) << refused.raw.substr(0, 300);
    }
    // "0" still fits here, because the refused saves above stored nothing under this key.
    ASSERT_TRUE(Send(saveAt(" ZMIANA_NR=\"0\"")).ok());
    ASSERT_TRUE(Send(saveAt(counter())).ok()) << "saving again replaces";
    // Built while the owner is logged in and with the current counter. When the other operator
    // sends it below, a stale counter cannot be the reason for the refusal.
    const std::string save = saveAt(counter());
    Reply r = Send(kRead);
    ASSERT_TRUE(r.ok()) << r.raw;
    struct Field
    {
        const char* name;
        const char* value;
    } fields[] = {{"ML", "10"},      {"MG", "12"},      {"MP", "14"},    {"MD", "16"},
                  {"PAPID", "9"},    {"PAPX", "210"},   {"PAPY", "297"}, {"PAPORIENT", "2"},
                  {"PAPPODAJ", "1"}, {"ILOSCKOP", "3"}, {"FONT", "4"},   {"DRUKARKA", "HP \"Biuro\""}};
    // DRUKARKA was sent with &quot; entities and must come back from the parsed reply as plain
    // quotation marks.
    for (const Field& f : fields)
        EXPECT_EQ(r.field(f.name), f.value) << f.name;
    // Two accepted saves leave one row, and the refused ones leave none.
    EXPECT_EQ(Scalar("SELECT count(*) FROM WYDRUK_UST"), "1");

    // Another operator neither overwrites nor deletes them, nor reads them
    // by any road; his own he reads.
    const std::string other = std::to_string(AddOperator("jnowak", "haslo1"));
    ASSERT_TRUE(LogIn("jnowak", "haslo1").ok());
    // The request names operator 1 while the session belongs to jnowak, so the ID_OPERATOR
    // attribute alone must not open the record.
    EXPECT_FALSE(
        Send("<WYDRUK_UST TYP_AKCJI=\"USUN\" ID_OPERATOR=\"1\" TYP=\"1\" WYDRUK=\"Lista klasy 1A\"/>").ok());
    EXPECT_FALSE(Send(save).ok());
    ASSERT_TRUE(Send("<WYDRUK_UST TYP_AKCJI=\"ZAPIS\"><WYDRUK_UST_DANE ID_OPERATOR=\"" + other +
                     "\" WYDRUK=\"Moja lista\" TYP=\"1\" DRUKARKA=\"Sala 5\" ZMIANA_NR=\"0\"/></WYDRUK_UST>")
                    .ok());
    // "Biuro" occurs only in the first operator's printer name. The raw reply is searched, so a
    // refusal and an answer without that row both pass.
    for (const std::string& read : {kRead, std::string("<WYDRUK_UST_DANE ID_OPERATOR=\"1\"/>"),
                                    std::string("<WYDRUK_UST_HDANE WYDRUK=\"Lista klasy 1A\"/>"),
                                    std::string("<WYDRUK_UST_LISTA/>"), std::string("<WYDRUK_UST_HLISTA/>"),
                                    std::string("<WYDRUK_UST_LISTA WARUNEK_SQL=\"ID_OPERATOR = 1\"/>")})
        EXPECT_EQ(Send(read).raw.find("Biuro"), std::string::npos) << read;
    // His own row does come back, which shows that the list works for him and that the checks
    // above did not pass on an empty answer alone.
    EXPECT_EQ(Column(Send("<WYDRUK_UST_LISTA/>"), "DRUKARKA"), std::vector<std::string>{"Sala 5"});
    ASSERT_TRUE(LogIn("admin", "tajne").ok());

    ASSERT_TRUE(
        Send("<WYDRUK_UST TYP_AKCJI=\"USUN\" ID_OPERATOR=\"1\" TYP=\"1\" WYDRUK=\"Lista klasy 1A\"/>").ok());
    EXPECT_FALSE(Send(kRead).ok());
}

// One operator with the printout open on two workstations: the later save
// of what it read is refused and the other's settings kept, also when the
// other forgot them and remembered new ones, or made the first ones.
TEST_F(PrintsRecordsTest, PrintSettingsSavedOnTheOperatorsOtherWorkstationSinceAreKept)
{
    // Only the margin and the counter vary between saves, so the ML read back tells whose save was
    // kept.
    const auto save = [](const std::string& counter, const char* margin)
    {
        return Send("<WYDRUK_UST TYP_AKCJI=\"ZAPIS\"><WYDRUK_UST_DANE ID_OPERATOR=\"1\" WYDRUK=\"Lista klasy "
                    "1A\" TYP=\"1\" ML=\"" +
                    std::string(margin) + "\" ZMIANA_NR=\"" + counter + "\"/></WYDRUK_UST>");
    };
    // Forgetting sends the key alone, without ZMIANA_NR.
    const auto forget = [] {
        return Send("<WYDRUK_UST TYP_AKCJI=\"USUN\" ID_OPERATOR=\"1\" TYP=\"1\" WYDRUK=\"Lista klasy 1A\"/>");
    };
    // Nothing stored when both opened it: the first save makes them.
    ASSERT_NO_FATAL_FAILURE(SaveOnAnotherWorkstation([&] { return save("0", "5").ok(); }));
    // Both workstations hold "0". The other one's save with margin 5 came first, so "0" no longer
    // fits and margin 7 is refused.
    EXPECT_EQ(save("0", "7").desc(), kMsgChangedByAnother);
    EXPECT_EQ(Send(kRead).field("ML"), "5");

    const std::string read = Send(kRead).field("ZMIANA_NR");
    // The same counter is used twice: the first save with it succeeds and changes the stored one,
    // which makes the second save stale.
    ASSERT_NO_FATAL_FAILURE(SaveOnAnotherWorkstation([&] { return save(read, "6").ok(); }));
    EXPECT_EQ(save(read, "7").desc(), kMsgChangedByAnother);
    EXPECT_EQ(Send(kRead).field("ML"), "6");

    // This counter belongs to a row that is then deleted and made anew. If the new row could be
    // saved with the old counter, margin 8 would be overwritten unseen.
    const std::string before = Send(kRead).field("ZMIANA_NR");
    ASSERT_NO_FATAL_FAILURE(SaveOnAnotherWorkstation([&] { return forget().ok() && save("0", "8").ok(); }));
    EXPECT_EQ(save(before, "7").desc(), kMsgChangedByAnother);
    EXPECT_EQ(Send(kRead).field("ML"), "8");
    // A freshly read counter is accepted, so the refusals above last only until the next read.
    ASSERT_TRUE(save(Send(kRead).field("ZMIANA_NR"), "7").ok());
    EXPECT_EQ(Send(kRead).field("ML"), "7");
}

// Saves four templates under one NAZWA that differ in owner and state, then checks which ids the
// list for owners 1 and 0 returns.
TEST_F(PrintsRecordsTest, TemplatesOfTheOperatorAndEverybody)
{
    // Saved by the template editor: one for everybody, one of this
    // operator, one of another operator, one withdrawn.
    const auto add = [](const char* description, const std::string& owner, const char* paper)
    {
        Reply r = Send(std::string("<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_NOWY NAZWA=\"u.uczen\" OPIS=\"") +
                       description + "\" ID_OPERATOR=\"" + owner + "\" PAPID=\"" + paper +
                       "\" FORMAT=\"1\"/><TEKST><![CDATA[x]]></TEKST></WZORZEC>");
        // A non-fatal check, because GoogleTest's ASSERT macros return without a value and so do
        // not fit a lambda that returns the id.
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    };
    // Paper 7 is given to this template alone, so the PAPID read at the end proves that the right
    // record was fetched.
    const std::string everybody = add("Zaświadczenie", "0", "7"), mine = add("Moje", "1", "3");
    add("Cudze", std::to_string(AddOperator("anna", "x")), "3");
    const std::string old = add("Stare", "0", "3");
    // The inner Send runs while the outer request is being put together and supplies the counter
    // that the withdrawal must carry.
    Reply withdrawn =
        Send("<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_USUN ID_WZORZEC=\"" + old + "\" ZMIANA_NR=\"" +
             Send("<WZORZEC TYP_AKCJI=\"DANE\" ID_WZORZEC=\"" + old + "\"/>").field("ZMIANA_NR") +
             "\"/></WZORZEC>");
    ASSERT_TRUE(withdrawn.ok()) << withdrawn.raw;
    Reply list = Send("<WZORZEC TYP_AKCJI=\"LISTA_KTG_POMOC\" ID_OPER_LISTA=\"1,0\" STATUS=\"1\"/>");
    ASSERT_TRUE(list.ok()) << list.raw;
    // Besides the shipped defaults of the system's kinds.
    std::vector<std::string> ids;
    const std::vector<std::string> keys = Column(list, "NAZWA");
    const std::vector<std::string> all = Column(list, "ID_WZORZEC");
    // Both columns come from the same list, so equal positions belong to the same row. Filtering
    // by NAZWA drops the shipped templates.
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == "u.uczen")
            ids.push_back(all[i]);
    // The order counts as well: the operator's own template stands before the common one, although
    // it was saved later. Anna's template and the withdrawn one are absent.
    EXPECT_EQ(ids, (std::vector<std::string>{mine, everybody}));
    // ID_OPER_LISTA takes a list such as "1,0"; text that is more than numbers and commas is
    // answered with an error.
    EXPECT_FALSE(
        Send("<WZORZEC TYP_AKCJI=\"LISTA_KTG_POMOC\" ID_OPER_LISTA=\"1) OR (1=1\" STATUS=\"1\"/>").ok());
    Reply one = Send("<WZORZEC TYP_AKCJI=\"DANE\" ID_WZORZEC=\"" + everybody + "\"/>");
    ASSERT_TRUE(one.ok()) << one.raw;
    EXPECT_EQ(one.field("PAPID"), "7");
    EXPECT_EQ(one.field("NAZWA"), "u.uczen");
}

TEST_F(PrintsRecordsTest, LogRecordsStayInTheDatabase)
{
    Reply r = Send("<LOG_ZAPIS><PLIK>../../etc/passwd</PLIK><S1>\"1\"</S1><S2>\"Kowalski Jan\"</S2>"
                   "<S3>\"OK\"</S3><S4>\"\"</S4></LOG_ZAPIS>");
    ASSERT_TRUE(r.ok()) << r.raw;
    // The file name is kept as plain text and the quotation marks stay part of S2. The operator
    // was not in the request, so the 1 comes from the session.
    EXPECT_EQ(Scalar("SELECT PLIK || '|' || S2 || '|' || ID_OPERATOR FROM LOG_ZAPIS"),
              "../../etc/passwd|\"Kowalski Jan\"|1");
    // A text beyond its bound is refused whole; one at the bound is kept.
    const std::string line(256 * 1024, 'x');
    // The bound is 256 * 1024 = 262144 characters. One more in S1 refuses the record, while
    // exactly that many in S4 are kept.
    EXPECT_FALSE(Send("<LOG_ZAPIS><PLIK>a</PLIK><S1>" + line + "y</S1><S2/><S3/><S4/></LOG_ZAPIS>").ok());
    EXPECT_TRUE(Send("<LOG_ZAPIS><PLIK>a</PLIK><S1/><S2/><S3/><S4>" + line + "</S4></LOG_ZAPIS>").ok());
    // The first record and the one at the bound make two; the refused one left no row.
    EXPECT_EQ(Scalar("SELECT count(*) FROM LOG_ZAPIS"), "2");
}

TEST_F(PrintsRecordsTest, RemindersDueAnswerErrWhenNothingIsDue)
{
    Reply none = Send("<INFO TYP_AKCJI=\"SPRAWDZ\" DATA=\"13-12-2026\" TYP=\"1\"/>");
    EXPECT_FALSE(none.ok());
    EXPECT_EQ(none.desc(), "Brak przypomnień") << none.raw;
    // The refused read left no transaction behind: the write right after it goes through.
    Reply added =
        Send("<INFO TYP_AKCJI=\"ZAPIS\"><INFO_NOWE TYTUL=\"Rada\" WYSWIETLANIE=\"1\" DATA_OD=\"10-12-2026\" "
             "DATA_DO=\"2026-12-20\" ID_OPERATOR=\"0\" TYP=\"1\"><TEKST><![CDATA[Rada <pedagogiczna>]]>"
             "</TEKST></INFO_NOWE></INFO>");
    ASSERT_TRUE(added.ok()) << added.raw;
    long long id = added.id();
    // The 13th lies between the 10th and the 20th. The two ends were saved in different date
    // forms, day first and year first, and both must be understood.
    Reply due = Send("<INFO TYP_AKCJI=\"SPRAWDZ\" DATA=\"13-12-2026\" TYP=\"1\"/>");
    ASSERT_TRUE(due.ok()) << due.raw;
    std::string page = due.data().child_value();
    // The answer is a page of markup held as text, so the angle brackets of the reminder have to
    // arrive escaped.
    EXPECT_NE(page.find("Rada &lt;pedagogiczna&gt;"), std::string::npos) << page;
    // One day after DATA_DO the reminder is no longer due.
    EXPECT_FALSE(Send("<INFO TYP_AKCJI=\"SPRAWDZ\" DATA=\"2026-12-21\" TYP=\"1\"/>").ok());

    std::string list = Send("<INFO TYP_AKCJI=\"HLISTA\" TYP=\"1\"/>").data().child_value();
    EXPECT_NE(list.find("INFO_EDYTUJ?x=" + std::to_string(id)), std::string::npos);
    EXPECT_NE(list.find("INFO_KASUJ?x=" + std::to_string(id)), std::string::npos);

    // A reminder of one of two pupils, saved by their record windows.
    const std::string pupil = AddGroupWithPupil().client;
    const std::string other = AddPerson("UCZEN", "Nowak", "Ewa", "TYP=\"3\" STATUS=\"1\"").client;
    // This reminder has no dates, yet it is due when the pupil is asked about without a date.
    Reply person = Send("<INFO TYP_AKCJI=\"ZAPIS\"><INFO_NOWE ID_KLIENT=\"" + pupil +
                        "\" WYSWIETLANIE=\"1\" TYP=\"2\"><TEKST>Brak zdjęcia</TEKST></INFO_NOWE></INFO>");
    ASSERT_TRUE(person.ok()) << person.raw;
    EXPECT_TRUE(Send("<INFO TYP_AKCJI=\"SPRAWDZ\" ID_KLIENT=\"" + pupil + "\" TYP=\"2\"/>").ok());
    EXPECT_FALSE(Send("<INFO TYP_AKCJI=\"SPRAWDZ\" ID_KLIENT=\"" + other + "\" TYP=\"2\"/>").ok());
    Reply personList = Send("<INFO TYP_AKCJI=\"HLISTA\" ID_KLIENT=\"" + pupil + "\" TYP=\"2\"/>");
    EXPECT_NE(std::string(personList.data().child_value()).find("INFO_K_KASUJ?x="), std::string::npos)
        << personList.raw;

    // Removal needs the current ZMIANA_NR, read by the inner request.
    ASSERT_TRUE(
        Send("<INFO TYP_AKCJI=\"ZAPIS\"><INFO_USUN ID_INFO=\"" + std::to_string(id) + "\" ZMIANA_NR=\"" +
             Send("<INFO TYP_AKCJI=\"DANE\" ID_INFO=\"" + std::to_string(id) + "\"/>").field("ZMIANA_NR") +
             "\"/></INFO>")
            .ok());
    // The pupil's reminder is still stored, but it has TYP 2 and must not answer a question about
    // TYP 1.
    EXPECT_FALSE(Send("<INFO TYP_AKCJI=\"SPRAWDZ\" DATA=\"13-12-2026\" TYP=\"1\"/>").ok());
}

TEST_F(PrintsRecordsTest, ClientAccountAndCompanyRecords)
{
    // A pupil's schedule of the account "200" for 2026 as its dialog saves
    // it (two instalments due, one not), 100 zł paid at the desk; the
    // school's record and its owning body saved by their dialogs.
    const GroupPupil pupil = AddGroupWithPupil();
    Reply schedule =
        Send("<TRANSAKCJA TYP=\"TERMINARZ_WPLAT\"><KLIENT_DODAJ_RACHUNEK ID_KLIENT=\"" + pupil.client +
             "\"/><STAN_NOWY KONTO=\"200\" UWAGA=\"2026\"/><OPERACJA DATA=\"01-09-2019\" "
             "OPIS=\"Terminarz\"/><TERMINARZ_NOWY TYP=\"1\" DATA=\"10-01-2020\" KWOTA=\"300\"/>"
             "<TERMINARZ_NOWY TYP=\"1\" DATA=\"10-02-2020\" KWOTA=\"300\"/><TERMINARZ_NOWY "
             "TYP=\"1\" DATA=\"10-01-2999\" KWOTA=\"300\"/></TRANSAKCJA>");
    ASSERT_TRUE(schedule.ok()) << schedule.raw;
    const std::string state = schedule.field("ID_STAN");
    // The two instalments past their dates make 300 + 300, and this payment of 100 leaves the
    // 500.00 expected below. The instalment of 2999 is not counted yet.
    Reply paid = Send("<TRANSAKCJA TYP=\"STUDENT_WPLATA\"><KLIENT ID_KLIENT=\"" + pupil.client +
                      "\"/><STAN ID_STAN=\"" + state +
                      "\"/><WPLATA RODZAJ=\"3\" KWOTA=\"100\" DATA=\"15-12-2019\" OPIS=\"Czesne\" INFO1=\"\" "
                      "/></TRANSAKCJA>");
    ASSERT_TRUE(paid.ok()) << paid.raw;
    ASSERT_TRUE(Send("<DANE_FIRMA_EDYTUJ ID_DANE_FIRMA=\"1\" TYP=\"1\" SKROT=\"ZS\" NAZWA1=\"Zespół Szkół\" "
                     "NAZWA2=\"nr 1\" NAZWA3=\"w Krakowie\" A_MIEJSCOWOSC=\"Kraków\" A_ULICA=\"Długa 1\" "
                     "ZMIANA_NR=\"0\"/>")
                    .ok());
    ASSERT_TRUE(
        Send("<DANE_FIRMA_NOWE TYP=\"3\" SKROT=\"Gmina\" NAZWA1=\"Gmina Kraków\" A_MIEJSCOWOSC=\"Kraków\" "
             "A_ULICA=\"Plac 2\"/>")
            .ok());

    Reply client = Send("<KLIENT_DANE ID_KLIENT=\"" + pupil.client + "\"/>");
    ASSERT_TRUE(client.ok()) << client.raw;
    EXPECT_EQ(client.field("ID_KATEGORIA"), pupil.group);
    EXPECT_EQ(client.field("ID_DANE"), pupil.person);
    // The request that saved the schedule also opened this account. "0" would mean the client has
    // none, and the lookups below would have nothing to go by.
    const std::string account = client.field("ID_RACHUNEK");
    ASSERT_NE(account, "0");
    const std::string number = Send("<RACHUNEK_DANE ID_RACHUNEK=\"" + account + "\"/>").field("RACHUNEK");
    ASSERT_FALSE(number.empty());
    EXPECT_EQ(
        std::to_string(Send("<STAN_ID RACHUNEK=\"" + number + "\" KONTO=\"200\" UWAGA=\"2026\"/>").id()),
        state);
    // The year in UWAGA is part of the key: another year answers id 0 and not the state of 2026.
    EXPECT_EQ(Send("<STAN_ID RACHUNEK=\"" + number + "\" KONTO=\"200\" UWAGA=\"2025\"/>").id(), 0);
    // What is settled comes from the booked payment, the oldest due first.
    EXPECT_EQ(Send("<STAN_ZALEGLOSC ID_STAN=\"" + state + "\" TYP_TERMINARZA=\"1\" />").field("ZALEGLOSC"),
              "500.00");
    // The next id stands for a state that was not created here, and its arrears are a plain zero.
    EXPECT_EQ(Send("<STAN_ZALEGLOSC ID_STAN=\"" + std::to_string(std::stoll(state) + 1) +
                   "\" TYP_TERMINARZA=\"1\" />")
                  .field("ZALEGLOSC"),
              "0.00");
    Reply firm = Send("<DANE_FIRMA_DANE ID_DANE_FIRMA=\"1\"/>");
    EXPECT_EQ(firm.field("NAZWA1") + "|" + firm.field("NAZWA2") + "|" + firm.field("NAZWA3"),
              "Zespół Szkół|nr 1|w Krakowie");
    Reply firms = Send("<DANE_FIRMA_LISTA STATUS=\"1\" TYP=\"1\"/>");
    ASSERT_TRUE(firms.ok()) << firms.raw;
    // The owning body was saved with TYP 3, so a list of TYP 1 holds the school's record alone.
    EXPECT_EQ(Column(firms, "ID_DANE_FIRMA"), std::vector<std::string>{"1"});
    for (const char* col : {"SKROT", "NAZWA1", "A_MIEJSCOWOSC", "A_ULICA"})
        EXPECT_EQ(Column(firms, col).size(), 1u) << col;
}

// The query must name its key _ID and its time of change MODTIME, the columns that the view
// requests below work with.
const ServerView kViews[] = {
    {"TEST_LOGI", "SELECT ID_LOG_ZAPIS AS _ID, DATA_WPISU AS MODTIME, PLIK, S1 FROM LOG_ZAPIS"},
};
// Built during static initialisation, before a test can run. It stands after kViews because
// objects in one source file are initialised in the order of their definitions.
const ServerViewRegistrar kViewRegistrar(kViews);

// The view's source rows are log records at chosen moments, changed and
// deleted under it: log records have no road that edits or dates them.
TEST_F(PrintsRecordsTest, ServerViewLoadsAndChanges)
{
    Sql("INSERT INTO LOG_ZAPIS (ID_LOG_ZAPIS, PLIK, S1, DATA_WPISU) VALUES (1, 'a', 'x', '2026-12-01 "
        "10:00:00'),"
        " (2, 'b', 'x', '2026-12-01 11:00:00'), (3, 'a', 'y', '2026-12-01 12:00:00')");
    // Here PAR carries a condition as text. File 'a' is in rows 1 and 3.
    Reply init =
        Send("<WIDOK TYP_AKCJI=\"INIT\" NAZWA=\"TEST_LOGI\"><PAR><![CDATA[PLIK = 'a']]></PAR></WIDOK>");
    ASSERT_TRUE(init.ok()) << init.raw;
    EXPECT_EQ(Column(init, "_ID"), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(Column(init, "MODTIME").size(), 2u);
    // Here PAR carries columns with values instead. S1 is "x" in rows 1 and 2, and row 2 belongs
    // to file 'b', so the condition given at INIT does not narrow this answer.
    Reply control =
        Send("<WIDOK TYP_AKCJI=\"KONTROLA\" NAZWA=\"TEST_LOGI\"><PAR><S1 WARTOSC=\"x\"/></PAR></WIDOK>");
    ASSERT_TRUE(control.ok()) << control.raw;
    EXPECT_EQ(Column(control, "_ID"), (std::vector<std::string>{"1", "2"}));

    // Row 2 joins the view, row 3 leaves it, row 1 is deleted at the source.
    Sql("UPDATE LOG_ZAPIS SET PLIK = 'a', DATA_WPISU = '2026-12-02 09:00:00' WHERE ID_LOG_ZAPIS = 2;"
        "UPDATE LOG_ZAPIS SET PLIK = 'c', DATA_WPISU = '2026-12-02 09:30:00' WHERE ID_LOG_ZAPIS = 3;"
        "DELETE FROM LOG_ZAPIS WHERE ID_LOG_ZAPIS = 1;"
        "INSERT INTO WIDOK_USUNIETE (NAZWA, ID, MODTIME) VALUES ('TEST_LOGI', 1, '2026-12-02 08:00:00')");
    // Rows 2 and 3 were both dated 2 December above, later than the moment asked from.
    Reply changes = Send("<WIDOK TYP_AKCJI=\"ZMIANY\" NAZWA=\"TEST_LOGI\" MODTIME=\"2026-12-01 12:00:00\">"
                         "<PAR><![CDATA[PLIK = 'a']]></PAR></WIDOK>");
    ASSERT_TRUE(changes.ok()) << changes.raw;
    EXPECT_EQ(Column(changes, "_ID"), (std::vector<std::string>{"2", "3"}));
    // MODSTATUS 1 marks a row that meets the condition now, and 0 one that no longer does. Row 3
    // is listed, although it left the view, so that the client can drop it.
    EXPECT_EQ(Column(changes, "MODSTATUS"), (std::vector<std::string>{"1", "0"}));
    // Deleted rows cannot come from the source query any more. They are taken from WIDOK_USUNIETE
    // and answered under PAR, apart from the changed rows.
    pugi::xml_node removed = changes.data().child("PAR").first_child();
    ASSERT_TRUE(removed) << changes.raw;
    EXPECT_EQ(std::string(removed.first_child().child_value()), "1");

    // The moment lies after the last change, 2 December 09:30. No change is a successful answer
    // without rows, unlike the reminders, which answer ERR.
    Reply none = Send("<WIDOK TYP_AKCJI=\"ZMIANY\" NAZWA=\"TEST_LOGI\" MODTIME=\"2026-12-03 00:00:00\">"
                      "<PAR><![CDATA[PLIK = 'a']]></PAR></WIDOK>");
    ASSERT_TRUE(none.ok()) << none.raw;
    EXPECT_EQ(none.rows(), 0);
    EXPECT_FALSE(none.data().child("PAR").first_child());
    EXPECT_FALSE(Send("<WIDOK TYP_AKCJI=\"INIT\" NAZWA=\"BRAK\"><PAR><![CDATA[]]></PAR></WIDOK>").ok());
    // A condition that closes a bracket it has not opened is refused.
    EXPECT_FALSE(
        Send("<WIDOK TYP_AKCJI=\"INIT\" NAZWA=\"TEST_LOGI\"><PAR><![CDATA[1=1) OR (1=1]]></PAR></WIDOK>")
            .ok());
}

} // namespace
} // namespace szk::engine::test
