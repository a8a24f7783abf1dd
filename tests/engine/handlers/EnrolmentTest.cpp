// A learner's enrolment data: the additional-data record and its planned
// end inside a person's transaction, head counts, the planned end computed
// from a group, guardian links and the photograph.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

// Sends enrolment commands against a small set of people built anew for each test, then checks the
// replies and, through SQL, the stored rows. SetUp adds groups and intakes first, because the
// people's records name their ids. The members keep those ids as text, ready to be joined into
// commands and queries. Several tests pair an accepted command with refused ones and then compare
// row counts or fields, so a refusal is also shown to leave nothing behind.
class EnrolmentTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first; every add below already sends commands.
        HandlerFixture::SetUp();
        // Group 1A below branch 1 with subgroup 1A-a; pupils Ewa (active,
        // first intake), Jan (candidate, first intake), Ola (a listener
        // active in 1A-a, second intake), a guardian and a teacher's client,
        // saved by their record windows.
        a_ = AddGroup("1", "1A");
        // Placed below 1A, so whoever is in 1A-a also counts towards 1A; the head count test
        // relies on it.
        sub_ = AddGroup(a_, "1A-a");
        i3_ = AddRecruitment("Nabór 2026", "2026-03-01", "2026-08-31");
        i4_ = AddRecruitment("Nabór uzupełniający", "2026-08-01", "2026-08-31");
        // Shared attributes with a leading space, appended to those of Ewa, Jan and the teacher:
        // all three are in 1A with the first intake.
        const std::string first = " ID_KATEGORIA=\"" + a_ + "\" ID_OKRES=\"" + i3_ + "\"";
        const Added ewa = AddPerson("UCZEN", "Nowak", "Ewa", "TYP=\"3\" STATUS=\"1\"" + first);
        const Added jan = AddPerson("UCZEN", "Zając", "Jan", "TYP=\"3\" STATUS=\"11\"" + first);
        const Added ola =
            AddPerson("SLUCHACZ", "Lis", "Ola",
                      "TYP=\"6\" STATUS=\"1\" ID_KATEGORIA=\"" + sub_ + "\" ID_OKRES=\"" + i4_ + "\"");
        pupil_ = ewa.client;
        candidate_ = jan.client;
        listener_ = ola.client;
        p1_ = ewa.person;
        p2_ = jan.person;
        p3_ = ola.person;
        guardian_ = AddPerson("OPIEKUN", "Nowak", "Adam", "TYP=\"11\" STATUS=\"1\"").client;
        // The teacher needs one more element in the transaction. He sits in 1A with status 1 like
        // Ewa, yet the head count test expects him not to be counted.
        teacher_ = AddPerson("NAUCZYCIEL", "Kos", "Piotr", "STATUS=\"1\"" + first,
                             "<NAUCZYCIEL_NOWY ID_KLIENT=\"0\"/>")
                       .client;
    }

    // p1_, p2_ and p3_ are person ids, while the named people are client ids. One person may have
    // several clients, as when a test makes Ola's person a pupil as well.
    std::string a_, sub_, i3_, i4_, pupil_, candidate_, listener_, guardian_, teacher_, p1_, p2_, p3_;

    // Builds the command only. Two statuses are asked for, 11 of the candidate Jan and 1 of the
    // active learners, so both kinds are counted.
    static std::string Count(const std::string& group, const std::string& period)
    {
        return "<GRUPA TYP_AKCJI=\"ILOSC_UCZNIOW\" ID_KATEGORIA=\"" + group + "\" ID_OKRES=\"" + period +
               "\"><STATUS WARTOSC=\"11\"/><STATUS WARTOSC=\"1\"/></GRUPA>";
    }
};

TEST_F(EnrolmentTest, AdditionalDataRoundTripAndLookupByClient)
{
    Reply none = Send("<DANE_DOD_ID ID_KLIENT=\"" + pupil_ + "\"/>");
    ASSERT_TRUE(none.ok()) << none.raw;
    // A client without a record is no error for this lookup: the reply is good and its id is 0.
    EXPECT_EQ(none.id(), 0);

    // Attribute names padded before "=", as the form writes them.
    Reply added =
        Send("<DANE_DOD_NOWE  ID_KLIENT            =\"" + pupil_ +
             "\" O_IMIE=\"Jan &quot;Ks&quot;\" "
             "O_WYS_SMS=\"1\" ZAWOD=\"0\" PLAN_TERMIN_ZAK=\"2026-06-30\" PRAKTYKA_OKRES       =\"12_M\" "
             "MA_ZAL_PROGRAMOWE    =\"0\" STATUS               =\"1\" />");
    ASSERT_TRUE(added.ok()) << added.raw;
    long long id = added.id();
    EXPECT_EQ(Send("<DANE_DOD_ID ID_KLIENT=\"" + pupil_ + "\"/>").id(), id);

    // With the record id 0 the record is found by its client.
    Reply rec = Send("<DANE_DOD_DANE ID_DANE_DOD=\"0\" ID_KLIENT=\"" + pupil_ + "\"/>");
    ASSERT_TRUE(rec.ok()) << rec.raw;
    EXPECT_EQ(rec.field("ID_DANE_DOD"), std::to_string(id));
    // The quotes sent as entities come back as plain characters.
    EXPECT_EQ(rec.field("O_IMIE"), "Jan \"Ks\"");
    EXPECT_EQ(rec.field("PRAKTYKA_OKRES"), "12_M");
    EXPECT_EQ(rec.field("O_WYS_SMS"), "1");
    EXPECT_EQ(rec.field("STATUS"), "1");

    // The edit needs the counter of the last read. It leaves out PRAKTYKA_OKRES on purpose, to
    // show that a field not sent is kept.
    ASSERT_TRUE(Send("<DANE_DOD_EDYTUJ ID_DANE_DOD=\"" + std::to_string(id) + "\" ZMIANA_NR=\"" +
                     rec.field("ZMIANA_NR") + "\" ID_KLIENT=\"" + pupil_ +
                     "\" O_IMIE=\"Piotr\" WERSJA_DANYCH=\"1\" STATUS=\"1\"/>")
                    .ok());
    EXPECT_EQ(Scalar("SELECT O_IMIE || '|' || PRAKTYKA_OKRES FROM DANE_DOD WHERE ID_KLIENT = " + pupil_),
              "Piotr|12_M");

    // The record page: labelled values, texts of parameters, nothing for empty fields.
    const std::string town = AddChoice("ZAMIESZKANIE", "Miasto");
    // The counter is read again inside the command, because the edit above moved it on from the
    // one in rec.
    ASSERT_TRUE(
        SendEdit("<DANE_DOD_EDYTUJ ID_DANE_DOD=\"" + std::to_string(id) + "\" ZMIANA_NR=\"" +
                 Send("<DANE_DOD_DANE ID_DANE_DOD=\"0\" ID_KLIENT=\"" + pupil_ + "\"/>").field("ZMIANA_NR") +
                 "\" ID_KLIENT=\"" + pupil_ + "\" ZAMIESZKANIE=\"" + town + "\" STATUS=\"1\"/>")
            .ok());
    Reply page = Send("<DANE_DOD_HDANE ID_KLIENT=\"" + pupil_ + "\" NR_SZABLONU=\"1\"/>");
    ASSERT_TRUE(page.ok()) << page.raw;
    std::string html = page.raw;
    EXPECT_NE(html.find("Miasto"), std::string::npos);
    // Stored as 12_M, shown on the page as "12 mies.".
    EXPECT_NE(html.find("12 mies."), std::string::npos);
    EXPECT_NE(html.find("Wysyłać SMS-y"), std::string::npos);
    // Consent to e-mail was never sent, so its label is missing, while the one for SMS, sent as 1,
    // is shown above.
    EXPECT_EQ(html.find("Wysyłać mail-e"), std::string::npos);
    // Unlike the lookup by client, the page is refused when there is no record.
    EXPECT_FALSE(Send("<DANE_DOD_HDANE ID_KLIENT=\"" + candidate_ + "\" NR_SZABLONU=\"1\"/>").ok());

    // Another client's record is not found through this client.
    Reply other = Send("<DANE_DOD_DANE ID_DANE_DOD=\"0\" ID_KLIENT=\"" + candidate_ + "\"/>");
    EXPECT_FALSE(other.ok());
}

// A person holds one additional-data record: a second one, sent alone, in a
// new person's transaction or by moving another's record, stores nothing.
TEST_F(EnrolmentTest, SecondAdditionalDataRecordOfAPersonIsRefused)
{
    // Finds the record by its client, for its fields and its current counter.
    const auto record = [](const std::string& client)
    { return Send("<DANE_DOD_DANE ID_DANE_DOD=\"0\" ID_KLIENT=\"" + client + "\"/>"); };
    const auto count = [this](const std::string& client)
    { return Scalar("SELECT COUNT(*) FROM DANE_DOD WHERE ID_KLIENT = " + client); };
    // One text is expected for all three ways of reaching a second record.
    constexpr const char* kRefusal = "Osoba ma już zapisane dane dodatkowe: odczytaj dane ponownie";

    ASSERT_TRUE(Send("<DANE_DOD_NOWE ID_KLIENT=\"" + pupil_ + "\" O_IMIE=\"Jan\" STATUS=\"1\"/>").ok());
    Reply second = Send("<DANE_DOD_NOWE ID_KLIENT=\"" + pupil_ + "\" O_IMIE=\"Piotr\" STATUS=\"1\"/>");
    EXPECT_FALSE(second.ok());
    EXPECT_EQ(second.desc(), kRefusal);
    EXPECT_EQ(count(pupil_), "1");
    EXPECT_EQ(record(pupil_).field("O_IMIE"), "Jan");

    // Taken before the transaction, to show that the new client is undone with it.
    const std::string clients = Scalar("SELECT COUNT(*) FROM KLIENT");
    // The 0 stands for the client made earlier in the same transaction. The first record would be
    // accepted; the second breaks the rule and takes the first record and the client back with it.
    Reply twice =
        Send("<TRANSAKCJA TYP=\"UCZEN\"><KLIENT_NOWY ID_DANE=\"" + p3_ + "\" TYP=\"3\" ID_KATEGORIA=\"" + a_ +
             "\" STATUS=\"1\" OPIS=\"\"/>"
             "<DANE_DOD_NOWE ID_KLIENT=\"0\" STATUS=\"1\"/><DANE_DOD_NOWE ID_KLIENT=\"0\" STATUS=\"1\"/>"
             "</TRANSAKCJA>");
    EXPECT_FALSE(twice.ok());
    EXPECT_EQ(twice.desc(), kRefusal);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KLIENT"), clients);
    // The whole table is counted: the one row is the pupil's from the start of the test.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM DANE_DOD"), "1");

    Reply own = Send("<DANE_DOD_NOWE ID_KLIENT=\"" + candidate_ + "\" STATUS=\"1\"/>");
    ASSERT_TRUE(own.ok()) << own.raw;
    // The counter is the record's current one, so the refusal can come only from the pupil already
    // having a record.
    Reply moved =
        Send("<DANE_DOD_EDYTUJ ID_DANE_DOD=\"" + std::to_string(own.id()) + "\" ZMIANA_NR=\"" +
             record(candidate_).field("ZMIANA_NR") + "\" ID_KLIENT=\"" + pupil_ + "\" STATUS=\"1\"/>");
    EXPECT_FALSE(moved.ok());
    EXPECT_EQ(moved.desc(), kRefusal);
    EXPECT_EQ(count(pupil_), "1");
    EXPECT_EQ(count(candidate_), "1");
}

TEST_F(EnrolmentTest, PersonTransactionChangesPlannedEndAndAdmits)
{
    // Made beforehand, because the change of the planned end names the record by its id.
    Reply record =
        Send("<DANE_DOD_NOWE ID_KLIENT=\"" + candidate_ + "\" PLAN_TERMIN_ZAK=\"2026-06-30\" STATUS=\"1\"/>");
    ASSERT_TRUE(record.ok()) << record.raw;
    const std::string additional = std::to_string(record.id());
    // The steps apply in the order sent: the edit still stores status 11 and the last element
    // raises it to 1, which is the status found below.
    Reply r = SendEdit("<TRANSAKCJA TYP=\"UCZEN\">"
                       "<KLIENT_EDYTUJ ID_KLIENT=\"" +
                       candidate_ + "\" ID_DANE=\"" + p2_ + "\" ID_KATEGORIA=\"" + a_ +
                       "\" STATUS=\"11\" INDEKS1=\"\" "
                       "INDEKS2=\"\"                    INDEKS3=\"LO_7\" DATA1=\"01-09-2024\" ID_OKRES=\"" +
                       i3_ +
                       "\"  OPIS=\"\" />"
                       "<ZMIEN_KONIEC_NAUKI ID_DANE_DOD=\"" +
                       additional + "\"  ID_KLIENT =\"" + candidate_ +
                       "\" PLAN_TERMIN_ZAK=\"30-06-2027\" />"
                       "<KLIENT_ZMIANA_STATUSU ID_KLIENT=\"" +
                       candidate_ +
                       "\" STATUS=\"1\" DATA2=\"01-09-2024\"/>"
                       "</TRANSAKCJA>");
    ASSERT_TRUE(r.ok()) << r.raw;
    // Sent day first as 30-06-2027, stored year first.
    EXPECT_EQ(Scalar("SELECT PLAN_TERMIN_ZAK FROM DANE_DOD WHERE ID_DANE_DOD = " + additional), "2027-06-30");
    EXPECT_EQ(
        Scalar("SELECT STATUS || '|' || DATA2 || '|' || INDEKS3 FROM KLIENT WHERE ID_KLIENT = " + candidate_),
        "1|2024-09-01|LO_7");

    // A planned end of a record that does not exist undoes the whole transaction.
    Reply bad = SendEdit("<TRANSAKCJA TYP=\"UCZEN\">"
                         "<KLIENT_EDYTUJ ID_KLIENT=\"" +
                         candidate_ + "\" ID_DANE=\"" + p2_ +
                         "\" INDEKS3=\"LO_8\" OPIS=\"\" />"
                         "<ZMIEN_KONIEC_NAUKI ID_DANE_DOD=\"999999\" ID_KLIENT =\"" +
                         candidate_ +
                         "\" PLAN_TERMIN_ZAK=\"2027-06-30\"/>"
                         "</TRANSAKCJA>");
    EXPECT_FALSE(bad.ok());
    // The edit of the client came before the failing element and was valid by itself, so LO_7 in
    // place of LO_8 shows that it was rolled back.
    EXPECT_EQ(Scalar("SELECT INDEKS3 FROM KLIENT WHERE ID_KLIENT = " + candidate_), "LO_7");
    // The thirty-first of February has the right form but is no day, so it is refused, here
    // outside a transaction.
    EXPECT_FALSE(
        Send("<ZMIEN_KONIEC_NAUKI ID_DANE_DOD=\"" + additional + "\" PLAN_TERMIN_ZAK=\"31-02-2027\"/>").ok());
}

// The planned end is stored as a day whichever form a window sends: a day
// in either order, or a month and year (both orders) as the month's first
// day, by each of the three commands that write it; any other text is
// refused and leaves the stored day.
TEST_F(EnrolmentTest, PlannedEndIsStoredAsADayInEveryFormItIsSentIn)
{
    // What is sent and the day expected in the table: 06-2027 becomes 2027-06-01, and an empty
    // text clears the day.
    const struct
    {
        const char* sent;
        const char* stored;
    } kForms[] = {{"06-2027", "2027-06-01"},
                  {"2028-07", "2028-07-01"},
                  {"30-06-2027", "2027-06-30"},
                  {"2029-01-31", "2029-01-31"},
                  {"", ""}};
    // Months out of range, months of one digit in both orders, a day that does not exist, and a
    // word.
    const char* kRefused[] = {"13-2027", "2027-00", "00-2027", "6-2027", "2027-6", "31-02-2027", "czerwiec"};
    const auto stored = [this](const std::string& client)
    { return Scalar("SELECT PLAN_TERMIN_ZAK FROM DANE_DOD WHERE ID_KLIENT = " + client); };
    // Read anew for each edit, as every accepted one moves the counter on.
    const auto counter = [](const std::string& client)
    { return Send("<DANE_DOD_DANE ID_DANE_DOD=\"0\" ID_KLIENT=\"" + client + "\"/>").field("ZMIANA_NR"); };

    Reply added = Send("<DANE_DOD_NOWE  ID_KLIENT =\"" + pupil_ + "\" PLAN_TERMIN_ZAK=\"06-2027\"  />");
    ASSERT_TRUE(added.ok()) << added.raw;
    const std::string record = std::to_string(added.id());
    EXPECT_EQ(stored(pupil_), "2027-06-01");
    // The month sent year first; the pupil's above was sent month first, and both give the same
    // day. A second client is needed, since each holds only one record.
    ASSERT_TRUE(
        Send("<DANE_DOD_NOWE  ID_KLIENT =\"" + listener_ + "\" PLAN_TERMIN_ZAK=\"2027-06\"  />").ok());
    EXPECT_EQ(stored(listener_), "2027-06-01");
    for (const auto& f : kForms)
    {
        Reply changed = Send("<ZMIEN_KONIEC_NAUKI ID_DANE_DOD=\"" + record + "\" ID_KLIENT =\"" + pupil_ +
                             "\" " + "PLAN_TERMIN_ZAK=\"" + f.sent + "\"/>");
        EXPECT_TRUE(changed.ok()) << f.sent << ": " << changed.raw;
        EXPECT_EQ(stored(pupil_), f.stored) << f.sent;
        // Cleared in between, so that the edit below cannot pass on the day left by the first
        // command.
        ASSERT_TRUE(Send("<ZMIEN_KONIEC_NAUKI ID_DANE_DOD=\"" + record + "\" PLAN_TERMIN_ZAK=\"\"/>").ok());
        Reply edited =
            Send("<DANE_DOD_EDYTUJ ID_DANE_DOD=\"" + record + "\" ZMIANA_NR=\"" + counter(pupil_) +
                 "\" ID_KLIENT=\"" + pupil_ + "\" PLAN_TERMIN_ZAK=\"" + f.sent + "\" STATUS=\"1\"/>");
        EXPECT_TRUE(edited.ok()) << f.sent << ": " << edited.raw;
        EXPECT_EQ(stored(pupil_), f.stored) << f.sent;
    }
    // Sets a known day which every refused text below must leave in place.
    ASSERT_TRUE(
        Send("<ZMIEN_KONIEC_NAUKI ID_DANE_DOD=\"" + record + "\" PLAN_TERMIN_ZAK=\"06-2027\"/>").ok());
    for (const char* text : kRefused)
    {
        EXPECT_FALSE(
            Send("<ZMIEN_KONIEC_NAUKI ID_DANE_DOD=\"" + record + "\" PLAN_TERMIN_ZAK=\"" + text + "\"/>")
                .ok())
            << text;
        // The counter is current, so the text of the day is the only reason for the refusal.
        EXPECT_FALSE(Send("<DANE_DOD_EDYTUJ ID_DANE_DOD=\"" + record + "\" ZMIANA_NR=\"" + counter(pupil_) +
                          "\" ID_KLIENT=\"" + pupil_ + "\" PLAN_TERMIN_ZAK=\"" + text + "\" STATUS=\"1\"/>")
                         .ok())
            << text;
        // The candidate has no record, so this cannot be refused as a second one. The count at the
        // end shows that none was made by any of the texts.
        EXPECT_FALSE(
            Send("<DANE_DOD_NOWE ID_KLIENT=\"" + candidate_ + "\" PLAN_TERMIN_ZAK=\"" + text + "\"/>").ok())
            << text;
        EXPECT_EQ(stored(pupil_), "2027-06-01") << text;
    }
    EXPECT_EQ(Scalar("SELECT count(*) FROM DANE_DOD WHERE ID_KLIENT = " + candidate_), "0");
}

// Databases written when the record windows' days were stored as sent: on
// opening, texts that are exactly a valid day-first day turn year first,
// anything else stays; opening again changes nothing.
TEST_F(EnrolmentTest, DayFirstDaysOfAnOlderDatabaseTurnYearFirstOnOpening)
{
    // The records must exist first: the SQL below only updates rows. The listener gets none.
    ASSERT_TRUE(Send("<DANE_DOD_NOWE ID_KLIENT=\"" + pupil_ + "\" STATUS=\"1\"/>").ok());
    ASSERT_TRUE(Send("<DANE_DOD_NOWE ID_KLIENT=\"" + candidate_ + "\" STATUS=\"1\"/>").ok());
    // The rows are changed while the database is closed, because the conversion is done on
    // opening.
    Send("<BAZA_ZAMKNIJ/>");
    // What an older build stored as the windows sent it: the new build's
    // commands store days year first, so no window makes these rows now.
    Sql("UPDATE KLIENT SET DATA1 = '15-02-2021', DATA2 = '01-09-2024' WHERE ID_KLIENT = " + pupil_ +
        ";"
        "UPDATE KLIENT SET DATA1 = '31-02-2021', DATA2 = '2024-09-01' WHERE ID_KLIENT = " +
        candidate_ +
        ";"
        "UPDATE KLIENT SET DATA1 = '15-02-2021 08:00', DATA2 = '1-09-2024' WHERE ID_KLIENT = " +
        listener_ +
        ";"
        "UPDATE DANE_DOD SET PLAN_TERMIN_ZAK = '30-06-2027' WHERE ID_KLIENT = " +
        pupil_ +
        ";"
        "UPDATE DANE_DOD SET PLAN_TERMIN_ZAK = '06-2027' WHERE ID_KLIENT = " +
        candidate_);
    // The mark is set before each opening, so the second round meets days already turned. Logging
    // in follows, as the reads below need an operator.
    const auto reopen = [this]
    {
        MarkOlderBuild();
        ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + "/>").ok());
        ASSERT_TRUE(LogIn("admin", "tajne").ok());
    };
    // Expected after opening: 15-02-2021 turns to 2021-02-15. The impossible 31-02-2021, a day
    // with an hour, 1-09-2024 with its one-digit day, and the month 06-2027 all stay as they were.
    const struct
    {
        std::string client;
        const char* entry;
        const char* status;
        const char* plannedEnd;
    } kRead[] = {{pupil_, "2021-02-15", "2024-09-01", "2027-06-30"},
                 {candidate_, "31-02-2021", "2024-09-01", "06-2027"},
                 {listener_, "15-02-2021 08:00", "1-09-2024", ""}};
    // The second round expects the same values as the first, so a second conversion must not turn
    // a year-first day again.
    for (int round = 0; round < 2; ++round)
    {
        reopen();
        for (const auto& c : kRead)
        {
            Reply r = Send(std::string("<KLIENT_DANE ID_KLIENT=\"") + c.client + "\"/>");
            ASSERT_TRUE(r.ok()) << r.raw;
            EXPECT_EQ(r.field("DATA1"), c.entry) << c.client;
            EXPECT_EQ(r.field("DATA2"), c.status) << c.client;
            // An empty planned end marks the listener, who has no additional-data record to read.
            if (*c.plannedEnd)
                EXPECT_EQ(
                    Send(std::string("<DANE_DOD_DANE ID_DANE_DOD=\"0\" ID_KLIENT=\"") + c.client + "\"/>")
                        .field("PLAN_TERMIN_ZAK"),
                    c.plannedEnd)
                    << c.client;
        }
        // Closed so that the next round opens it again; the last round leaves it closed for the
        // reopening after the loop.
        Send("<BAZA_ZAMKNIJ/>");
    }
    reopen();
}

TEST_F(EnrolmentTest, NewClientTakesItsAdditionalDataInTheSameTransaction)
{
    Reply r = Send("<TRANSAKCJA TYP=\"UCZEN\">"
                   "<KLIENT_NOWY ID_DANE=\"" +
                   p3_ + "\" TYP=\"3\" ID_KATEGORIA=\"" + a_ +
                   "\" STATUS=\"1\" OPIS=\"\"/>"
                   "<DANE_DOD_NOWE  ID_KLIENT =\"0\" PLAN_TERMIN_ZAK=\"2028-06-30\"  />"
                   "</TRANSAKCJA>");
    ASSERT_TRUE(r.ok()) << r.raw;
    // The person now has two clients, so the type picks the new pupil and not the listener of type
    // 6. The query relies on p3_ being 3, so a person added earlier in SetUp would shift it.
    std::string client = Scalar("SELECT ID_KLIENT FROM KLIENT WHERE ID_DANE = 3 AND TYP = 3");
    // Read without a condition, so it also shows a single record, whose client id 0 was replaced
    // by the new client's.
    EXPECT_EQ(Scalar("SELECT ID_KLIENT || '|' || PLAN_TERMIN_ZAK FROM DANE_DOD"), client + "|2028-06-30");
}

TEST_F(EnrolmentTest, AlternativeGroupIsKeptWithTheNewLearnerAndARefusalUndoesTheSave)
{
    const std::string intake = AddRecruitment("2026/27");
    // Sends no client type: the kind of transaction gives it, and the first check below finds 6
    // for SLUCHACZ.
    auto save = [&](const std::string& group, const std::string& intake)
    {
        return Send("<TRANSAKCJA TYP=\"SLUCHACZ\">"
                    "<KLIENT_NOWY ID_DANE=\"" +
                    p3_ + "\" ID_KATEGORIA=\"" + a_ +
                    "\" STATUS=\"1\" OPIS=\"\"/>"
                    "<GRUPA_ALTERNATYWNA ID_KATEGORIA=\"" +
                    group + "\" NABOR=\"" + intake + "\"/></TRANSAKCJA>");
    };
    Reply r = save(sub_, intake);
    ASSERT_TRUE(r.ok()) << r.raw;
    // Joined to the client, so the kept group is shown to belong to the learner of this reply.
    EXPECT_EQ(Scalar("SELECT g.ID_KLIENT || '|' || k.TYP || '|' || g.ID_KATEGORIA || '|' || g.NABOR FROM "
                     "GRUPA_ALTERNATYWNA g JOIN KLIENT k ON k.ID_KLIENT = g.ID_KLIENT"),
              std::to_string(r.id()) + "|6|" + sub_ + "|" + intake);

    // No group chosen: the learner is saved, nothing kept for the intake alone.
    ASSERT_TRUE(save("0", intake).ok());
    // Still the one row of the first save.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM GRUPA_ALTERNATYWNA"), "1");

    // An unknown group or intake refuses the whole transaction.
    const std::string clients = Scalar("SELECT COUNT(*) FROM KLIENT");
    // One wrong value at a time: an unknown group without an intake, then a known group with an
    // unknown intake. The type is spelled out in the first pair so that the list's type can be
    // deduced.
    for (const auto& [group, intake] : {std::pair<std::string, std::string>{"999999", "0"}, {sub_, "77"}})
    {
        Reply refused = save(group, intake);
        EXPECT_FALSE(refused.ok()) << group << " " << intake;
    }
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KLIENT"), clients);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM GRUPA_ALTERNATYWNA"), "1");
}

TEST_F(EnrolmentTest, ClientListViewCarriesTheEntryDayAndTheAdditionalData)
{
    // The record stores the id of this choice, while the list below must show its text.
    const std::string town = AddChoice("ZAMIESZKANIE", "Miasto");
    // The entry day typed in the pupil's record, the additional data in their form.
    ASSERT_TRUE(SendEdit("<TRANSAKCJA TYP=\"UCZEN\"><KLIENT_EDYTUJ ID_KLIENT=\"" + listener_ +
                         "\" DATA1=\"15-02-2021\"/></TRANSAKCJA>")
                    .ok());
    // Leaves out SW_STOSUNEK, which is therefore expected empty in the list.
    ASSERT_TRUE(Send("<DANE_DOD_NOWE ID_KLIENT=\"" + listener_ + "\" ZAMIESZKANIE=\"" + town +
                     "\" SW_WKU=\"WKU Opole\" ZASW_LEKARZ=\"1\" SZKOLA_NIZEJ_DATA=\"0\" STATUS=\"1\"/>")
                    .ok());
    Reply r = Send("<TRANSAKCJA TYP=\"KLIENT_LISTA\" Z_WIDOKU=\"1\"><FILTR><ID_OSOBA WARTOSC=\"" + p3_ +
                   "\"/></FILTR>"
                   "<POLA/><WARUNEK WARTOSC=\"\"/></TRANSAKCJA>");
    ASSERT_TRUE(r.ok()) << r.raw;
    // Checked before the columns, since each of them is compared with a list of exactly one value.
    ASSERT_EQ(r.rows(), 1);
    // The entry day is sent as DATA1 with 15-02-2021 and comes back in the column DATA_WPISU as
    // 2021-02-15.
    const std::pair<const char*, std::string> expected[] = {
        {"ID_KLIENT", listener_},   {"DATA_WPISU", "2021-02-15"}, {"ZAMIESZKANIE", "Miasto"},
        {"SW_STOSUNEK", ""},        {"SW_WKU", "WKU Opole"},      {"ZASW_LEKARZ", "1"},
        {"SZKOLA_NIZEJ_DATA", "0"},
    };
    for (const auto& [column, value] : expected)
        EXPECT_EQ(Column(r, column), std::vector<std::string>{value}) << column;
    // A client without additional data has empty ones.
    Reply plain = Send("<TRANSAKCJA TYP=\"KLIENT_LISTA\" Z_WIDOKU=\"1\"><FILTR><ID_OSOBA WARTOSC=\"" + p1_ +
                       "\"/></FILTR>"
                       "<POLA/><WARUNEK WARTOSC=\"\"/></TRANSAKCJA>");
    ASSERT_TRUE(plain.ok()) << plain.raw;
    // For this column the empty value is 0 and not an empty text.
    EXPECT_EQ(Column(plain, "ZASW_LEKARZ"), std::vector<std::string>{"0"});
    EXPECT_EQ(Column(plain, "ZAMIESZKANIE"), std::vector<std::string>{""});
}

TEST_F(EnrolmentTest, HeadCountsTheGroupAndItsSubgroupsByIntake)
{
    struct Case
    {
        std::string group, period;
        long long count;
    };
    // Ewa and Jan make 2 for 1A in the first intake, Ola in the subgroup 1 for the second. Period
    // 0 takes every intake, hence 3, and so does branch 1 above the group. An unknown group counts
    // 0 and is no error.
    const Case cases[] = {{a_, i3_, 2},   {a_, i4_, 1},  {a_, "0", 3},
                          {sub_, "0", 1}, {"1", "0", 3}, {"999999", "0", 0}};
    for (const Case& c : cases)
    {
        Reply r = Send(Count(c.group, c.period));
        ASSERT_TRUE(r.ok()) << r.raw;
        // The reply carries the count in the place of an id.
        EXPECT_EQ(r.id(), c.count) << c.group << "/" << c.period;
    }
}

TEST_F(EnrolmentTest, PlannedEndFollowsTheLengthOfStudy)
{
    Reply years = Send(
        "<FUNKCJA TYP=\"PLAN_KONIEC_NAUKI\" DLUGOSC_NAUKI=\"3\" JEDNOSTKA_NAUKI=\"Rok\" ROK_SEMESTR=\"1\"/>");
    ASSERT_TRUE(years.ok()) << years.raw;
    std::string end = years.field("WARTOSC");
    // The year depends on the day the test runs, so only the length, the month and day, and a
    // difference of years are checked. The length comes first because the substrings below need
    // it.
    ASSERT_EQ(end.size(), 10u) << end;
    EXPECT_EQ(end.substr(4), "-06-30");
    Reply last = Send(
        "<FUNKCJA TYP=\"PLAN_KONIEC_NAUKI\" DLUGOSC_NAUKI=\"3\" JEDNOSTKA_NAUKI=\"Rok\" ROK_SEMESTR=\"3\"/>");
    // In year 1 of 3 two more years remain than in year 3, whatever the current year: an end in
    // 2029 against one in 2027, for example.
    EXPECT_EQ(std::stoi(end.substr(0, 4)) - std::stoi(last.field("WARTOSC").substr(0, 4)), 2);
    Reply sem = Send("<FUNKCJA TYP=\"PLAN_KONIEC_NAUKI\" DLUGOSC_NAUKI=\"4\" JEDNOSTKA_NAUKI=\"Semestr\" "
                     "ROK_SEMESTR=\"1\"/>");
    std::string semEnd = sem.field("WARTOSC");
    // A semester may end in January or June, and which one applies depends on the day of the run,
    // so both are accepted.
    EXPECT_TRUE(semEnd.ends_with("-01-31") || semEnd.ends_with("-06-30")) << semEnd;
    // Without a length of study there is no end to compute: the value is empty.
    EXPECT_EQ(Send("<FUNKCJA TYP=\"PLAN_KONIEC_NAUKI\" DLUGOSC_NAUKI=\"0\" JEDNOSTKA_NAUKI=\"Rok\" "
                   "ROK_SEMESTR=\"1\"/>")
                  .field("WARTOSC"),
              "");
}

TEST_F(EnrolmentTest, GuardianLinksAreAddedListedOnceAndRemoved)
{
    // The kind of relation goes into WARTOSC; TYP stays 1 and is also what the lists below filter
    // by.
    auto add = [](const std::string& ward, const std::string& guardian, int kind)
    {
        return Send("<KL_POLACZENIE TYP_AKCJI=\"DODAJ\" ID_KLIENT1=\"" + ward + "\" ID_KLIENT2=\"" +
                    guardian + "\" TYP=\"1\" WARTOSC=\"" + std::to_string(kind) + "\"/>");
    };
    Reply ok = add(pupil_, guardian_, 2);
    ASSERT_TRUE(ok.ok()) << ok.raw;

    struct Refusal
    {
        std::string ward, guardian;
        int kind;
        const char* desc;
    };
    // Each row breaks one rule. The first repeats the pair linked above with another kind, 1 in
    // place of 2, so a pair is refused as a duplicate whatever its kind. It depends on that link
    // having been added first.
    const Refusal refusals[] = {
        {pupil_, guardian_, 1, "Opiekun jest już połączony z wychowankiem"},
        {pupil_, candidate_, 1, "Wybrana osoba nie jest opiekunem"},
        {teacher_, guardian_, 1, "Połączenie z opiekunem dotyczy tylko uczniów, wychowanków i mieszkańców"},
        {pupil_, guardian_, 5, "Rodzaj związku opiekuna z wychowankiem nie został określony"},
        {"0", guardian_, 1, "Wychowanek nie został wybrany"},
    };
    for (const Refusal& r : refusals)
    {
        Reply a = add(r.ward, r.guardian, r.kind);
        EXPECT_FALSE(a.ok()) << r.ward << "/" << r.guardian;
        EXPECT_EQ(a.desc(), r.desc);
    }

    Reply list =
        Send("<KL_POLACZENIE TYP_AKCJI=\"LISTA\" ID_KLIENT1=\"" + pupil_ + "\" TYP=\"1\" STATUS=\"1\"/>");
    ASSERT_TRUE(list.ok()) << list.raw;
    // One row also shows that none of the refused links was stored.
    EXPECT_EQ(list.rows(), 1);
    EXPECT_EQ(Column(list, "KLIENT2_NAZWISKO"), std::vector<std::string>{"Nowak"});
    EXPECT_EQ(Column(list, "KLIENT2_IMIE"), std::vector<std::string>{"Adam"});
    EXPECT_EQ(Column(list, "WARTOSC"), std::vector<std::string>{"2"});
    // The same link read from the guardian's side, where the ward is the first client of the row.
    Reply byGuardian =
        Send("<KL_POLACZENIE TYP_AKCJI=\"LISTA\" ID_KLIENT2=\"" + guardian_ + "\" TYP=\"1\" STATUS=\"1\"/>");
    EXPECT_EQ(Column(byGuardian, "KLIENT1_IMIE"), std::vector<std::string>{"Ewa"});

    // Stops the test before the first element is taken from an empty column.
    ASSERT_EQ(Column(list, "ID_KL_POLACZENIE").size(), 1u);
    std::string link = Column(list, "ID_KL_POLACZENIE")[0];
    ASSERT_TRUE(Send("<KL_POLACZENIE TYP_AKCJI=\"USUN\" ID_KL_POLACZENIE=\"" + link + "\"/>").ok());
    EXPECT_EQ(
        Send("<KL_POLACZENIE TYP_AKCJI=\"LISTA\" ID_KLIENT1=\"" + pupil_ + "\" TYP=\"1\" STATUS=\"1\"/>")
            .rows(),
        0);
    // Once removed, the same link may be added again.
    EXPECT_TRUE(add(pupil_, guardian_, 1).ok());
}

TEST_F(EnrolmentTest, PersonDataOfAClientByKind)
{
    Reply guardian = Send("<PELNE_DANE TYP_AKCJI=\"DANE\" ID_KLIENT=\"" + guardian_ + "\" TYP=\"11\"/>");
    ASSERT_TRUE(guardian.ok()) << guardian.raw;
    EXPECT_EQ(guardian.field("NAZWISKO") + " " + guardian.field("IMIE"), "Nowak Adam");
    // The pupil exists but is not of type 11, so the same command is refused; without a type, as
    // in the next line, she is found.
    EXPECT_FALSE(Send("<PELNE_DANE TYP_AKCJI=\"DANE\" ID_KLIENT=\"" + pupil_ + "\" TYP=\"11\"/>").ok());
    EXPECT_EQ(Send("<PELNE_DANE TYP_AKCJI=\"DANE\" ID_KLIENT=\"" + pupil_ + "\"/>").field("IMIE"), "Ewa");
}

// Takes three bytes at a time as one 24-bit number and writes it as four digits of six bits, with
// "=" for digits that have no byte behind them. The single byte 0x4A gives 0x4A0000, whose first
// digits are 18 and 32, hence "Sg==". Empty input gives empty output.
std::string Base64Of(const std::string& bytes)
{
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3)
    {
        // The cast to unsigned char matters: where char is signed, a byte such as 0xFF would turn
        // negative and fill the bits above with ones.
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size())
            v |= static_cast<unsigned char>(bytes[i + 2]);
        out += kDigits[(v >> 18) & 63];
        out += kDigits[(v >> 12) & 63];
        // The third digit needs a second byte and the fourth a third one, so one leftover byte
        // gives two "=" and two leftover bytes give one.
        out += i + 1 < bytes.size() ? kDigits[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kDigits[v & 63] : '=';
    }
    return out;
}

TEST_F(EnrolmentTest, PhotoIsStoredAndReadBack)
{
    Reply none = Send("<KLIENT_ZDJECIE ID_KLIENT=\"" + pupil_ + "\"/>");
    ASSERT_TRUE(none.ok()) << none.raw;
    // A client without a photograph is answered with an empty field, whereas an unknown client is
    // refused further down.
    EXPECT_EQ(none.field("ZDJECIE"), "");
    // A JPEG's opening bytes, then every byte value.
    std::string jpeg = "\xFF\xD8\xFF\xE0";
    // Appended byte by byte, so the zero byte does not end the text.
    for (int b = 0; b < 256; ++b)
        jpeg += static_cast<char>(b);
    // 4 + 256 + 2 = 262 bytes, one more than a multiple of three: the text has 352 characters and
    // ends in "==", so padding is part of the round trip.
    const std::string photo = Base64Of(jpeg + "\xFF\xD9");
    Reply stored = Send("<KLIENT_ZDJECIE_NOWY ID_KLIENT=\"" + pupil_ + "\" ZDJECIE=\"" + photo + "\"/>");
    ASSERT_TRUE(stored.ok()) << stored.raw;
    EXPECT_EQ(Send("<KLIENT_ZDJECIE ID_KLIENT=\"" + pupil_ + "\"/>").field("ZDJECIE"), photo);
    EXPECT_EQ(Send("<KLIENT_ZDJECIE ID_KLIENT=\"" + candidate_ + "\"/>").field("ZDJECIE"), "");
    EXPECT_FALSE(Send("<KLIENT_ZDJECIE ID_KLIENT=\"999\"/>").ok());
    // A second photograph of the same client is refused, the first kept.
    EXPECT_FALSE(Send("<KLIENT_ZDJECIE_NOWY ID_KLIENT=\"" + pupil_ + "\" ZDJECIE=\"/9j/4AAQ\"/>").ok());
    // Compared with the whole first text, so the refused second photograph is shown to have
    // changed nothing.
    EXPECT_EQ(Send("<KLIENT_ZDJECIE ID_KLIENT=\"" + pupil_ + "\"/>").field("ZDJECIE"), photo);
}

TEST_F(EnrolmentTest, PhotoRefusalsStoreNothing)
{
    // 4 + 4194304 characters, a multiple of four, so the text is well-formed Base64 of 3145731
    // bytes and only its size can be the reason for the refusal.
    const std::string tooBig = "/9j/" + std::string(4u << 20, 'A');
    // Each entry has one defect. The candidate has no photograph, so none of his is refused as a
    // second one.
    const std::string refused[] = {
        "ID_KLIENT=\"" + candidate_ + "\" ZDJECIE=\"iVBORw0KGgo=\"",   // a PNG image
        "ID_KLIENT=\"" + candidate_ + "\" ZDJECIE=\"/9j/4AA\"",        // cut short
        "ID_KLIENT=\"" + candidate_ + "\" ZDJECIE=\"/9j/4A=A\"",       // padding inside
        "ID_KLIENT=\"" + candidate_ + "\" ZDJECIE=\"/9j/4A A\"",       // not Base64
        "ID_KLIENT=\"" + candidate_ + "\" ZDJECIE=\"\"",               // empty
        "ID_KLIENT=\"" + candidate_ + "\" ZDJECIE=\"" + tooBig + "\"", // too big
        "ID_KLIENT=\"999\" ZDJECIE=\"/9j/4AAQ\"",                      // no such client
    };
    for (const std::string& attrs : refused)
    {
        Reply r = Send("<KLIENT_ZDJECIE_NOWY " + attrs + "/>");
        // The texts are cut for the message, because the oversized photograph would otherwise
        // print over four million characters.
        EXPECT_FALSE(r.ok()) << attrs.substr(0, 60) << "\n" << r.raw.substr(0, 200);
    }
    EXPECT_EQ(Send("<KLIENT_ZDJECIE ID_KLIENT=\"" + candidate_ + "\"/>").field("ZDJECIE"), "");
    // Counts the whole table, which also covers the entry with the unknown client.
    EXPECT_EQ(Scalar("SELECT count(*) FROM KLIENT_ZDJECIE"), "0");
}

} // namespace
} // namespace szk::engine::test
