// Instalment schedules of learners' settlement accounts: a new account state
// with its schedule, the schedule replaced, strict amounts and dates, the
// rights and the bulk schedules of a group and of the school.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

// Fixture for the schedule handlers: two groups are made before each test, and the helpers build
// the XML requests as text, so a test can send any date, amount or counter exactly as spelled. A
// typical path is Pupil for the learner, SaveNew for the holder and state, then SaveExisting on
// that state, with List and Cells reading the result back.
class SchedulesTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        Reply g = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"1A\" PRZESTRZEN=\"GRUPA\" ></GRUPA>");
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs with a
        // group id of 0.
        ASSERT_TRUE(g.ok()) << g.raw;
        group = g.id();
        Reply g2 = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"1B\" PRZESTRZEN=\"GRUPA\" ></GRUPA>");
        ASSERT_TRUE(g2.ok()) << g2.raw;
        otherGroup = g2.id();
    }

    // Returns the id that the later requests pass as ID_KLIENT. The check is an EXPECT because
    // ASSERT macros need a void function; after a failure the caller goes on with 0. The surname
    // is pasted into the attribute unescaped, so it must hold no quotes or markup characters.
    long long Pupil(const std::string& surname, long long inGroup)
    {
        Reply r = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"" + surname +
                       "\" IMIE=\"Jan\"/><KLIENT_NOWY ID_KATEGORIA=\"" + std::to_string(inGroup) +
                       "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? r.id() : 0;
    }

    // Keeps the given order and spelling of dates and amounts, which lets tests send unsorted or
    // malformed rows. An empty list gives an empty string, that is, a request without instalments.
    static std::string Rows(const std::vector<std::pair<std::string, std::string>>& rows)
    {
        std::string text;
        for (const auto& [day, amount] : rows)
            text += "<TERMINARZ_NOWY TYP=\"1\" DATA=\"" + day + "\" KWOTA=\"" + amount + "\"/>";
        return text;
    }

    // As the schedule dialog saves a new settlement account.
    static Reply SaveNew(long long client, const std::string& marker, const std::string& rows,
                         const std::string& account = "200")
    {
        // Asks for a holder and a new state in one request; the reply carries both ids, as
        // ID_RACHUNEK and ID_STAN. Account and marker together identify the state, so repeating
        // the pair for the same learner is refused.
        return Send("<TRANSAKCJA TYP=\"TERMINARZ_WPLAT\"><KLIENT_DODAJ_RACHUNEK ID_KLIENT=\"" +
                    std::to_string(client) + "\"/><STAN_NOWY KONTO=\"" + account + "\" UWAGA=\"" + marker +
                    "\"/><OPERACJA DATA=\"01-09-2026\" OPIS=\"Założenie terminarza\"/>" + rows +
                    "</TRANSAKCJA>");
    }

    // As the schedule dialog saves an edit: the counter of the state it read.
    static std::string ReadCounter(long long state)
    {
        return Send("<STAN_DANE ID_STAN=\"" + std::to_string(state) + "\" TYP_KONTA=\"-1\"/>")
            .field("ZMIANA_NR");
    }
    // With the default "read" the counter is fetched just before the save, so the edit counts as
    // current. A test of a stale edit passes a counter it read earlier, and an empty string sends
    // the attribute with no value.
    static Reply SaveExisting(long long client, long long state, const std::string& rows,
                              const std::string& counter = "read")
    {
        return Send("<TRANSAKCJA TYP=\"TERMINARZ_WPLAT\"><KLIENT ID_KLIENT=\"" + std::to_string(client) +
                    "\"/><STAN ID_STAN=\"" + std::to_string(state) + "\" ZMIANA_NR=\"" +
                    (counter == "read" ? ReadCounter(state) : counter) +
                    "\"/><OPERACJA DATA=\"02-09-2026\" OPIS=\"Edycja terminarza\"/>" + rows +
                    "</TRANSAKCJA>");
    }

    static Reply List(long long state)
    {
        return Send("<TERMINARZ_LISTA ID_STAN=\"" + std::to_string(state) + "\"/>");
    }

    // Collects one column, counted from 0, in the order of the rows. A row with too few cells adds
    // an empty string, since pugixml gives "" for a null node, so the result has one entry per
    // row; a reply without a table gives an empty vector.
    static std::vector<std::string> Cells(const Reply& r, int position)
    {
        std::vector<std::string> out;
        for (pugi::xml_node tr : r.data().child("TABLE").children("tr"))
        {
            pugi::xml_node td = tr.first_child();
            for (int k = 0; k < position && td; ++k)
                td = td.next_sibling();
            out.push_back(td.child_value());
        }
        return out;
    }

    long long group = 0, otherGroup = 0;
};

TEST_F(SchedulesTest, NewAccountStateWithScheduleReadBack)
{
    const long long pupil = Pupil("Nowak", group);
    // The rows are sent out of date order and in mixed notation: comma and dot amounts, day-first
    // and year-first dates. They must come back sorted by date and in one format, with the amounts
    // unchanged to the last grosz: 33.33, 33.33, 33.34.
    Reply saved = SaveNew(pupil, "2026",
                          Rows({{"01-11-2026", "33,33"}, {"01-10-2026", "33.33"}, {"2026-12-01", "33,34"}}));
    ASSERT_TRUE(saved.ok()) << saved.raw;
    // std::stoll throws on an empty field, hence the ASSERT on the reply before it.
    const long long state = std::stoll(saved.field("ID_STAN"));
    const long long holder = std::stoll(saved.field("ID_RACHUNEK"));
    EXPECT_GT(state, 0);
    EXPECT_GT(holder, 0);

    Reply rows = List(state);
    ASSERT_TRUE(rows.ok()) << rows.raw;
    // The dialog reads by position: fourth cell the date (operator's format), fifth the amount.
    EXPECT_EQ(Cells(rows, 3), (std::vector<std::string>{"01-10-2026", "01-11-2026", "01-12-2026"}));
    EXPECT_EQ(Cells(rows, 4), (std::vector<std::string>{"33.33", "33.33", "33.34"}));

    Reply client = Send("<KLIENT_DANE ID_KLIENT=\"" + std::to_string(pupil) + "\"/>");
    EXPECT_EQ(client.field("ID_RACHUNEK"), std::to_string(holder));
    Reply states =
        Send("<STAN_LISTA ID_RACHUNEK=\"" + std::to_string(holder) + "\" TYP_KONTA=\"1\" STATUS=\"1\"/>");
    ASSERT_TRUE(states.ok()) << states.raw;
    // Comparing the whole column also proves that the holder has exactly one state.
    EXPECT_EQ(Column(states, "ID_STAN"), (std::vector<std::string>{std::to_string(state)}));
    EXPECT_EQ(Column(states, "OPIS_KONTA"), (std::vector<std::string>{"Należności od uczniów"}));
    EXPECT_EQ(Column(states, "UWAGA"), (std::vector<std::string>{"2026"}));

    // The same account and period a second time is refused; another period is a second state.
    Reply twice = SaveNew(pupil, "2026", Rows({{"01-10-2026", "10"}}));
    EXPECT_FALSE(twice.ok());
    EXPECT_NE(twice.desc().find("już przypisane"), std::string::npos) << twice.raw;
    // No rows are sent: a state may be opened without a schedule. The holder from the first save
    // is reused rather than a second one made.
    Reply semester = SaveNew(pupil, "2026_2", "");
    ASSERT_TRUE(semester.ok()) << semester.raw;
    EXPECT_EQ(semester.field("ID_RACHUNEK"), std::to_string(holder));
    Reply both =
        Send("<STAN_LISTA ID_RACHUNEK=\"" + std::to_string(holder) + "\" TYP_KONTA=\"1\" STATUS=\"1\"/>");
    // The order is part of the check: the state added later is listed first.
    EXPECT_EQ(Column(both, "UWAGA"), (std::vector<std::string>{"2026_2", "2026"}));
}

TEST_F(SchedulesTest, ExistingScheduleReplacedWhole)
{
    const long long pupil = Pupil("Nowak", group);
    Reply saved = SaveNew(pupil, "2026", Rows({{"01-10-2026", "90,00"}, {"01-11-2026", "90,00"}}));
    ASSERT_TRUE(saved.ok()) << saved.raw;
    const long long state = std::stoll(saved.field("ID_STAN"));

    Reply edited = SaveExisting(pupil, state, Rows({{"15-10-2026", "99.00"}}));
    ASSERT_TRUE(edited.ok()) << edited.raw;
    // The edit swaps the instalments under the same state id; two rows of 90 become one of 99.
    EXPECT_EQ(edited.field("ID_STAN"), std::to_string(state));
    Reply rows = List(state);
    EXPECT_EQ(Cells(rows, 3), (std::vector<std::string>{"15-10-2026"}));
    EXPECT_EQ(Cells(rows, 4), (std::vector<std::string>{"99.00"}));

    // What was paid stays paid, spread over the new instalments from the earliest.
    Reply paid = Send("<TRANSAKCJA TYP=\"STUDENT_WPLATA\"><KLIENT ID_KLIENT=\"" + std::to_string(pupil) +
                      "\"/><STAN ID_STAN=\"" + std::to_string(state) +
                      "\"/><WPLATA RODZAJ=\"3\" KWOTA=\"50,00\" DATA=\"15-10-2026\" OPIS=\"Czesne\" "
                      "INFO1=\"\"/></TRANSAKCJA>");
    ASSERT_TRUE(paid.ok()) << paid.raw;
    ASSERT_TRUE(SaveExisting(pupil, state, Rows({{"01-12-2026", "33,33"}, {"01-11-2026", "33,33"}})).ok());
    // The 50.00 was paid while a single instalment of 99.00 stood. Spread over the new rows by
    // date, not by the order sent, it covers 33.33 of 01-11 in full and leaves 50.00 - 33.33 =
    // 16.67 for 01-12.
    EXPECT_EQ(Cells(List(state), 5), (std::vector<std::string>{"33.33", "16.67"}));

    // Emptied: the schedule is removed, the state stays.
    ASSERT_TRUE(SaveExisting(pupil, state, "").ok());
    EXPECT_EQ(List(state).rows(), 0);

    // Another learner's state is not this learner's to edit.
    const long long other = Pupil("Kowal", group);
    // SaveExisting reads the current counter of this state, so the refusal comes from the
    // mismatched learner and not from a stale edit.
    Reply foreign = SaveExisting(other, state, Rows({{"15-10-2026", "1"}}));
    EXPECT_FALSE(foreign.ok());
}

TEST_F(SchedulesTest, AScheduleSavedSinceItWasReadIsRefusedWhole)
{
    const long long pupil = Pupil("Nowak", group);
    Reply saved = SaveNew(pupil, "2026", Rows({{"01-10-2026", "90,00"}}));
    ASSERT_TRUE(saved.ok()) << saved.raw;
    const long long state = std::stoll(saved.field("ID_STAN"));
    // Counts the operations booked on the state, to show that a refused edit leaves no operation
    // behind.
    const std::string operations = "SELECT count(*) FROM OPERACJA WHERE ID_STAN = " + std::to_string(state);
    // Another workstation's edit, or a bulk schedule replacing it, goes
    // first.
    const auto bulk = []
    {
        // Group 0 stands for the whole school, and NADPISYWAC is needed because this learner
        // already has a schedule, which a bulk run otherwise keeps.
        return Send("<TRANSAKCJA TYP=\"TERMINARZ_WPLAT_WSZYSTKICH\" NADPISYWAC=\"1\" KONTO=\"200\" "
                    "UWAGA=\"2026\"><GRUPA ID_GRUPA=\"0\"/><OPERACJA DATA=\"01-09-2026\" OPIS=\"Wszyscy\"/>" +
                    Rows({{"01-10-2026", "70,00"}}) + "</TRANSAKCJA>");
    };
    // Both writers leave the same single row of 70,00, so one set of expectations serves both
    // passes. In the second pass the bulk run writes what is already there, and the counter must
    // still move.
    const std::function<bool()> firsts[] = {
        [&] {
            return SaveExisting(pupil, state, Rows({{"01-10-2026", "70,00"}})).ok();
        },
        [&] { return bulk().ok(); }};
    for (const auto& first : firsts)
    {
        // The counter must be read before the other workstation saves; read afterwards it would be
        // current and the edit would pass.
        const std::string read = ReadCounter(state);
        ASSERT_NO_FATAL_FAILURE(SaveOnAnotherWorkstation(first));
        // Taken after the other save and before the refused one, so that only the refused edit
        // could change the count.
        const std::string done = Scalar(operations);
        EXPECT_EQ(SaveExisting(pupil, state, Rows({{"01-11-2026", "10,00"}}), read).desc(),
                  kMsgChangedByAnother);
        EXPECT_EQ(Cells(List(state), 4), (std::vector<std::string>{"70.00"}));
        EXPECT_EQ(Scalar(operations), done);
    }
    // An edit naming no counter is refused; read again, it goes through.
    EXPECT_FALSE(SaveExisting(pupil, state, Rows({{"01-11-2026", "10,00"}}), "").ok());
    EXPECT_TRUE(SaveExisting(pupil, state, Rows({{"01-11-2026", "10,00"}})).ok());
    EXPECT_EQ(Cells(List(state), 4), (std::vector<std::string>{"10.00"}));
}

TEST_F(SchedulesTest, MalformedValuesRefusedWithNothingWritten)
{
    const long long pupil = Pupil("Nowak", group);
    // The operation is held as a whole element, so that a case can spoil its date as well.
    struct Case
    {
        std::string marker, rows, account, op;
    };
    const std::string op = "<OPERACJA DATA=\"01-09-2026\" OPIS=\"x\"/>";
    // Each case breaks one value and keeps the rest valid, so a refusal points at that value:
    // three decimals, an exponent, a negative amount, 31 February, a two-digit year, an empty
    // operation date, two accounts that are not accepted, and two malformed markers.
    const Case cases[] = {
        {"2026", Rows({{"01-10-2026", "12,345"}}), "200", op},
        {"2026", Rows({{"01-10-2026", "1e5"}}), "200", op},
        {"2026", Rows({{"01-10-2026", "-0,01"}}), "200", op},
        {"2026", Rows({{"31-02-2026", "10"}}), "200", op},
        {"2026", Rows({{"01-10-26", "10"}}), "200", op},
        {"2026", Rows({{"01-10-2026", "10"}}), "200", "<OPERACJA DATA=\"\" OPIS=\"x\"/>"},
        {"2026", Rows({{"01-10-2026", "10"}}), "100", op},
        {"2026", Rows({{"01-10-2026", "10"}}), "999", op},
        {"2026_3", Rows({{"01-10-2026", "10"}}), "200", op},
        {"26", Rows({{"01-10-2026", "10"}}), "200", op},
    };
    for (const Case& c : cases)
    {
        // Built by hand because SaveNew fixes the operation element, which one of the cases has to
        // vary.
        Reply r = Send("<TRANSAKCJA TYP=\"TERMINARZ_WPLAT\"><KLIENT_DODAJ_RACHUNEK ID_KLIENT=\"" +
                       std::to_string(pupil) + "\"/><STAN_NOWY KONTO=\"" + c.account + "\" UWAGA=\"" +
                       c.marker + "\"/>" + c.op + c.rows + "</TRANSAKCJA>");
        EXPECT_FALSE(r.ok()) << c.rows << c.account << c.marker;
    }
    // Checked once after all the cases: no state and no holder may remain, although the request
    // names the new holder before the value that fails.
    EXPECT_EQ(Scalar("SELECT count(*) FROM STAN"), "0");
    EXPECT_EQ(Scalar("SELECT count(*) FROM RACHUNEK"), "0");
}

TEST_F(SchedulesTest, RightsAndWriteBlock)
{
    const long long pupil = Pupil("Nowak", group);
    // The cashier holds "Terminarz wpłat dla wszystkich", whose school-wide
    // run stays an administrator's.
    const long long op = AddOperator("kasjer", "haslo1");
    // Rights and options are saved before the login below, because from then on the requests run
    // as the cashier.
    ASSERT_TRUE(Send("<PRAWA TYP_AKCJI=\"ZAPIS\"><PRAWA_LISTA_NOWA ID_OPERATOR=\"" + std::to_string(op) +
                     "\" TYP=\"1\" POZIOM_ADM=\"0\"/><PRAWO ID=\"1228\" WARTOSC=\"1\"/></PRAWA>")
                    .ok());
    ASSERT_TRUE(
        Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE BezpKontrolaPraw=\"1\"/></OPCJE>")
            .ok());
    Send("<BAZA_BLOKUJ_ZAPIS/>");
    EXPECT_FALSE(SaveNew(pupil, "2026", Rows({{"01-10-2026", "10"}})).ok());
    // Writing is unblocked before the login, so that the refusals that follow come from the rights
    // and not from the block.
    Send("<BAZA_ODBLOKUJ_ZAPIS/>");

    ASSERT_TRUE(LogIn("kasjer", "haslo1").ok());
    Reply all = Send("<TRANSAKCJA TYP=\"TERMINARZ_WPLAT_WSZYSTKICH\" KONTO=\"200\" UWAGA=\"2026\"><GRUPA "
                     "ID_GRUPA=\"0\"/><OPERACJA DATA=\"01-09-2026\" OPIS=\"x\"/>" +
                     Rows({{"01-10-2026", "10"}}) + "</TRANSAKCJA>");
    EXPECT_FALSE(all.ok());
    // The two refusals carry different texts, and comparing them exactly tells the
    // administrator-only rule from a missing right.
    EXPECT_EQ(all.desc(), "Tylko Administrator może wykonać taką operację");
    Reply single = SaveNew(pupil, "2026", Rows({{"01-10-2026", "10"}}));
    EXPECT_FALSE(single.ok());
    EXPECT_EQ(single.desc(), "Brak uprawnień do wykonania tej operacji");
    // Covers all three refused saves: the blocked one, the bulk run and the single one.
    EXPECT_EQ(Scalar("SELECT count(*) FROM STAN"), "0");
}

TEST_F(SchedulesTest, BulkScheduleOfGroupAndSchool)
{
    const long long a = Pupil("Nowak", group);
    const long long b = Pupil("Kowal", group);
    const long long c = Pupil("Żak", otherGroup);
    ASSERT_TRUE(SaveNew(a, "2026", Rows({{"01-10-2026", "50"}})).ok());

    // Without overwrite the attribute is left out altogether, which tests the default of the
    // handler.
    auto bulk = [&](long long g, bool overwrite)
    {
        return Send(std::string("<TRANSAKCJA TYP=\"TERMINARZ_WPLAT_WSZYSTKICH\"") +
                    (overwrite ? " NADPISYWAC=\"1\"" : "") +
                    " KONTO=\"200\" UWAGA=\"2026\"><GRUPA ID_GRUPA=\"" + std::to_string(g) +
                    "\"/><OPERACJA DATA=\"01-09-2026\" OPIS=\"Założenie terminarza\"/>" +
                    Rows({{"01-10-2026", "90,00"}, {"01-11-2026", "90,00"}}) + "</TRANSAKCJA>");
    };
    // Goes from learner to holder to state to the amounts. The "?" marks a learner who does not
    // have exactly one state on the account, and so differs from a state whose schedule is empty.
    auto schedule = [&](long long client)
    {
        Reply k = Send("<KLIENT_DANE ID_KLIENT=\"" + std::to_string(client) + "\"/>");
        Reply s = Send("<STAN_LISTA ID_RACHUNEK=\"" + k.field("ID_RACHUNEK") + "\" KONTO=\"200\"/>");
        std::vector<std::string> ids = Column(s, "ID_STAN");
        return ids.size() == 1 ? Cells(List(std::stoll(ids[0])), 4) : std::vector<std::string>{"?"};
    };

    Reply g = bulk(group, false);
    ASSERT_TRUE(g.ok()) << g.raw;
    // Learner a had a schedule of 50 before the run: it is kept, and the run still succeeds for
    // the rest of the group.
    EXPECT_EQ(schedule(a), (std::vector<std::string>{"50.00"}));
    EXPECT_EQ(schedule(b), (std::vector<std::string>{"90.00", "90.00"}));
    // The run for one group must not open a state for a learner of the other.
    EXPECT_EQ(schedule(c), (std::vector<std::string>{"?"}));

    Reply all = bulk(0, true);
    ASSERT_TRUE(all.ok()) << all.raw;
    // With overwrite the earlier 50 is replaced, not added to.
    EXPECT_EQ(schedule(a), (std::vector<std::string>{"90.00", "90.00"}));
    EXPECT_EQ(schedule(c), (std::vector<std::string>{"90.00", "90.00"}));
}

TEST_F(SchedulesTest, ArrearsReportCountsWhatIsDueAndUnpaid)
{
    const long long a = Pupil("Nowak", group);
    Pupil("Kowal", group);
    const long long c = Pupil("Żak", otherGroup);
    // Three instalments are long past and the one in 2099 stays in the future, so only 3 x 33.33 =
    // 99.99 is in arrears.
    ASSERT_TRUE(SaveNew(a, "2024",
                        Rows({{"01-10-2024", "33,33"},
                              {"01-11-2024", "33,33"},
                              {"01-12-2024", "33,33"},
                              {"01-12-2099", "500"}}))
                    .ok());
    // Second-semester marker, and an amount with a single decimal, which counts as 10.50.
    ASSERT_TRUE(SaveNew(c, "2024_2", Rows({{"01-03-2025", "10,5"}})).ok());

    // The year is passed as text so that a malformed one can be sent too.
    auto report = [](long long g, const std::string& year, int scope)
    {
        return Send("<RAPORT TYP=\"ZALEGLOSCI\" KONTO=\"200\" ROK_SZKOLNY=\"" + year + "\" ZAKRES=\"" +
                    std::to_string(scope) + "\" ID_GRUPA=\"" + std::to_string(g) + "\"/>");
    };
    Reply g = report(group, "2024", 1);
    ASSERT_TRUE(g.ok()) << g.raw;
    const std::string page = g.data().child_value();
    EXPECT_NE(page.find("Nowak"), std::string::npos);
    // The report prints amounts with a comma, unlike the schedule list, which uses a dot.
    EXPECT_NE(page.find("99,99"), std::string::npos);
    EXPECT_NE(page.find("01-10-2024"), std::string::npos);
    // Kowal has no schedule and so owes nothing; the 500 is not yet due, and Żak belongs to the
    // other group.
    EXPECT_EQ(page.find("Kowal"), std::string::npos);
    EXPECT_EQ(page.find("500,00"), std::string::npos);
    EXPECT_EQ(page.find("Żak"), std::string::npos);

    const std::string school = report(0, "2024", 0).data().child_value();
    EXPECT_NE(school.find("Żak"), std::string::npos);
    EXPECT_NE(school.find("2024/2025 semestr 2"), std::string::npos);
    // The school total joins both markers of the year: 99.99 + 10.50 = 110.49.
    EXPECT_NE(school.find("110,49"), std::string::npos);
    EXPECT_EQ(std::string(report(0, "2023", 0).data().child_value()).find("Nowak"), std::string::npos);
    EXPECT_EQ(std::string(report(0, "2024", 100).data().child_value()).find("Nowak"), std::string::npos);
    // A year followed by other text is refused outright rather than answered with an empty report.
    EXPECT_FALSE(report(0, "2024' OR 1=1", 0).ok());
}

TEST_F(SchedulesTest, LearnersWithoutAccountOfGroup)
{
    const long long a = Pupil("Nowak", group);
    Pupil("Kowal", group);
    // An empty marker is accepted here, while a malformed one such as "26" is refused; the account
    // opened this way is enough to keep Nowak off the list.
    ASSERT_TRUE(SaveNew(a, "", Rows({{"01-10-2026", "10"}})).ok());
    Reply r = Send("<TRANSAKCJA TYP=\"TERMINARZ_WPLAT_LISTA_BRAK\" KONTO=\"200\"><GRUPA ID_GRUPA=\"" +
                   std::to_string(group) + "\"/></TRANSAKCJA>");
    ASSERT_TRUE(r.ok()) << r.raw;
    const std::string page = r.data().child_value();
    // Both learners are in the group asked for, so having the account is the only difference
    // between them.
    EXPECT_NE(page.find("Kowal"), std::string::npos);
    EXPECT_EQ(page.find("Nowak"), std::string::npos);
}

} // namespace
} // namespace szk::engine::test
