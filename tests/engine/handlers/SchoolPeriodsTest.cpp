// Periods: the school period of a day from the calendar in force (both date
// formats, the edges of the semesters), the semester before a code, and the
// recruitment periods kept through the period family.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

// Drives the period commands with XML requests and checks the replies, using small helpers that
// build the command texts. One group of tests asks which semester a day or a code leads to, with
// groups that carry, inherit or lack a calendar. The other saves, lists, edits and deletes
// recruitment periods, then tries the same changes against a learner's link and an operator
// without rights. The date format and the working year are settings that outlast a single request,
// so the order of calls inside a test matters.
class SchoolPeriodsTest : public HandlerFixture
{
protected:
    // A group under the school, with its own calendar when dates are given.
    static long long AddGroup(const std::string& name, long long parent, const std::string& calendar = "")
    {
        std::string command = "<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"" + std::to_string(parent) + "\" NAZWA=\"" +
                              name + "\" PRZESTRZEN=\"GRUPA\">";
        // Without dates the group gets no calendar element at all, so it falls back on a calendar
        // above it or on the default days.
        if (!calendar.empty())
            command += "<KALENDARZ_SZK TYP_AKCJI=\"DODAJ\" " + calendar + "/>";
        Reply r = Send(command + "</GRUPA>");
        // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile
        // in a function that returns the id.
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.id();
    }

    static Reply OfDay(long long group, const std::string& day)
    {
        return Send("<OKRES TYP_AKCJI=\"Z_DATY\" ID_KATEGORIA=\"" + std::to_string(group) + "\" DATA=\"" +
                    day + "\"/>");
    }

    // Selects how replies write dates: true gives 01-03-2026, false gives 2026-03-01. A failed
    // ASSERT leaves only this helper; the calling test is marked failed but runs on.
    static void DayFirst(bool on)
    {
        ASSERT_TRUE(Send(std::string("<OPCJE TYP_AKCJI=\"ZAPIS\"><USTAWIENIA FormatDat=\"") +
                         (on ? "1" : "2") + "\"/></OPCJE>")
                        .ok());
    }

    // Builds one save command for a recruitment period. An empty id leaves out both the id and the
    // change counter, as a new period needs; with an id the counter is sent too, "0" unless given.
    // Texts go into the attributes as they are, so the caller must escape them for XML.
    static std::string Recruitment(const std::string& element, const std::string& start,
                                   const std::string& end, const std::string& description, int mark,
                                   const std::string& id = "", int kind = 4, const std::string& counter = "0")
    {
        return "<OKRES TYP_AKCJI=\"ZAPIS\"><" + element +
               (id.empty() ? "" : " ID_OKRES=\"" + id + "\" ZMIANA_NR=\"" + counter + "\"") + " DATA1=\"" +
               start + "\" DATA2=\"" + end + "\" OPIS=\"" + description + "\" BIEZACY=\"" +
               std::to_string(mark) + "\" TYP=\"" + std::to_string(kind) + "\"/></OKRES>";
    }
};

TEST_F(SchoolPeriodsTest, EveryDayFallsInOnePeriodOfTheCalendarInForceInEitherDateFormat)
{
    // Autumn starts on 3 September here, not on the default 1 September, so a result for early
    // September shows which calendar was used.
    const long long direction = AddGroup(
        "Technikum", 1, "SEM_JESIENNY=\"03-09-2025\" SEM_WIOSENNY=\"16-02-2026\" KONIEC_ROKU=\"26-06-2026\"");
    const long long group = AddGroup("1A", direction);
    const long long plain = AddGroup("Liceum", 1);
    struct Case
    {
        long long element;
        const char* day; // yyyy-mm-dd
        const char* code;
        const char* year;
        const char* semester;
    };
    // A code is the semester times 100000 plus the year in which the school year began. 2
    // September 2025 comes before this calendar's autumn, so it still belongs to semester 2 of
    // 2024: 200000 + 2024 = 202024. January 2026 stays in 102025. The day after the end of the
    // school year, 2026-06-27, still counts as the spring semester, so the summer leaves no gap.
    const Case cases[] = {
        // The group works with its direction's calendar.
        {group, "2025-09-02", "202024", "2024", "2"},
        {group, "2025-09-03", "102025", "2025", "1"},
        {group, "2025-12-31", "102025", "2025", "1"},
        {group, "2026-01-01", "102025", "2025", "1"},
        {group, "2026-02-15", "102025", "2025", "1"},
        {group, "2026-02-16", "202025", "2025", "2"},
        {group, "2026-06-27", "202025", "2025", "2"},
        // Other years: the same month and day.
        {group, "2030-09-03", "102030", "2030", "1"},
        {group, "2028-02-29", "202027", "2027", "2"},
        // Without a calendar: 1 September and 1 February.
        {plain, "2025-08-31", "202024", "2024", "2"},
        {plain, "2025-09-01", "102025", "2025", "1"},
        {plain, "2026-01-31", "102025", "2025", "1"},
        {plain, "2026-02-01", "202025", "2025", "2"},
        {0, "2026-02-01", "202025", "2025", "2"},
    };
    // Both spellings of each day are sent under both settings, which shows that the setting does
    // not limit what is accepted as input.
    for (bool dayFirst : {false, true})
    {
        DayFirst(dayFirst);
        for (const Case& c : cases)
        {
            const std::string iso = c.day;
            // Turns 2025-09-02 into 02-09-2025 by cutting out day, month and year.
            const std::string other = iso.substr(8, 2) + "-" + iso.substr(5, 2) + "-" + iso.substr(0, 4);
            for (const std::string& day : {iso, other})
            {
                SCOPED_TRACE(day + " " + std::to_string(c.element));
                Reply r = OfDay(c.element, day);
                ASSERT_TRUE(r.ok()) << r.raw;
                EXPECT_EQ(r.field("ID_OKRES"), c.code);
                EXPECT_EQ(r.field("ROK"), c.year);
                EXPECT_EQ(r.field("SEMESTR"), c.semester);
            }
        }
    }
    const std::string opis = OfDay(group, "2026-03-01").field("OPIS");
    EXPECT_EQ(opis, "Rok szkolny 2025/2026 semestr wiosenny");
    // Days missing from the calendar, a day and month without leading zeros, and plain words are
    // refused instead of being moved to a near date.
    for (const char* bad : {"2026-02-30", "31-04-2026", "1-9-2025", "jutro"})
        EXPECT_FALSE(OfDay(group, bad).ok()) << bad;
    // Today's period without a day.
    Reply today = Send("<OKRES TYP_AKCJI=\"Z_DATY\"/>");
    ASSERT_TRUE(today.ok()) << today.raw;
    // The code depends on the day the test runs, so only its presence can be checked.
    EXPECT_FALSE(today.field("ID_OKRES").empty());
    // After the session's change to the next school year, a period without a
    // day is that year's first semester; a given day keeps its own.
    const std::int64_t thisYear = std::stoll(today.field("ROK"));
    // Counted from the year in the reply, not from the clock, so the test holds on either side of
    // the change of school year.
    const std::string next = std::to_string(thisYear + 1);
    ASSERT_TRUE(Send("<ZMIANA_ROKU ROK=\"" + next + "\" TYP_ZMIANY=\"1\" />").ok());
    Reply changed = Send("<OKRES TYP_AKCJI=\"Z_DATY\"/>");
    ASSERT_TRUE(changed.ok()) << changed.raw;
    EXPECT_EQ(changed.field("ROK"), next);
    EXPECT_EQ(changed.field("SEMESTR"), "1");
    // First semester of the new year: if the reply said 2025, this expects 100000 + 2025 + 1 =
    // 102026.
    EXPECT_EQ(changed.field("ID_OKRES"), std::to_string(100000 + thisYear + 1));
    EXPECT_EQ(OfDay(group, "2026-03-01").field("OPIS"), "Rok szkolny 2025/2026 semestr wiosenny");
}

TEST_F(SchoolPeriodsTest, PreviousSemesterOfACode)
{
    struct Case
    {
        const char* code;
        const char* previous; // nullptr: refused
    };
    // The expected codes fit two steps: above 200000 subtract 100000, otherwise add 99999. So
    // 202025 gives 102025, and 102025 gives 202024, the spring of the year before. The edge 200000
    // takes the second step and gives 299999. 100001 is the lowest semester and has nothing before
    // it; codes outside the two semester ranges are refused.
    const Case cases[] = {
        {"102025", "202024"}, {"202025", "102025"}, {"200000", "299999"},
        {"100002", "200001"}, {"200001", "100001"}, {"100001", nullptr},
        {"0", nullptr},       {"300000", nullptr},  {"-102025", nullptr},
    };
    for (const Case& c : cases)
    {
        Reply r = Send(std::string("<OKRES TYP_AKCJI=\"POPRZEDNI\" ID_OKRES=\"") + c.code + "\"/>");
        if (c.previous)
        {
            ASSERT_TRUE(r.ok()) << c.code << r.raw;
            EXPECT_EQ(r.field("ID_OKRES"), c.previous) << c.code;
        }
        else
            EXPECT_FALSE(r.ok()) << c.code;
    }
}

TEST_F(SchoolPeriodsTest, PupilDistributionOfADayIsNotKept)
{
    Reply r = Send("<OKRES TYP_AKCJI=\"ID\" TYP=\"3\" DATA1=\"15-09-2025\"/>");
    ASSERT_TRUE(r.ok()) << r.raw;
    // The request succeeds with id 0, so success alone does not mean that a period exists.
    EXPECT_EQ(r.id(), 0);
    // The day is still checked although nothing is kept for it: dots as separators are refused.
    EXPECT_FALSE(Send("<OKRES TYP_AKCJI=\"ID\" TYP=\"3\" DATA1=\"15.09.2025\"/>").ok());
}

TEST_F(SchoolPeriodsTest, RecruitmentPeriodsAddedChangedListedAndDeleted)
{
    DayFirst(true);
    ASSERT_TRUE(
        Send(Recruitment("OKRES_NOWY", "01-03-2026", "31-08-2026", "Nabór 2026 &amp; &quot;A&quot;", 1))
            .ok());
    // Sent year first while the setting is day first; the list below still returns it as
    // 01-03-2025.
    ASSERT_TRUE(Send(Recruitment("OKRES_NOWY", "2025-03-01", "2025-08-31", "Nabór 2025", 0)).ok());
    Reply list = Send("<OKRES TYP_AKCJI=\"LISTA\" TYP=\"4\" STATUS=\"1\" />");
    ASSERT_TRUE(list.ok()) << list.raw;
    // The period added second comes first, so the list is not in order of adding. The escaped
    // characters come back as plain ones.
    EXPECT_EQ(Column(list, "OPIS"), (std::vector<std::string>{"Nabór 2025", "Nabór 2026 & \"A\""}));
    EXPECT_EQ(Column(list, "DATA1"), (std::vector<std::string>{"01-03-2025", "01-03-2026"}));
    EXPECT_EQ(Column(list, "BIEZACY"), (std::vector<std::string>{"0", "1"}));
    const std::string id = Column(list, "ID_OKRES").back();
    // Recruitment ids share the ID_OKRES field with semester codes, which start above 100000;
    // staying below keeps the two apart.
    EXPECT_LT(std::stoll(id), 100000);

    // Read in the other format.
    DayFirst(false);
    Reply one = Send("<OKRES TYP_AKCJI=\"DANE\" ID_OKRES=\"" + id + "\" />");
    ASSERT_TRUE(one.ok()) << one.raw;
    EXPECT_EQ(one.field("DATA1"), "2026-03-01");
    EXPECT_EQ(one.field("DATA2"), "2026-08-31");
    EXPECT_EQ(one.field("BIEZACY"), "1");

    // An edit names the counter it read; a stale one is refused.
    EXPECT_FALSE(
        Send("<OKRES TYP_AKCJI=\"ZAPIS\"><OKRES_EDYTUJ ID_OKRES=\"" + id +
             "\" DATA1=\"2026-03-02\" DATA2=\"2026-03-02\" OPIS=\"X\" BIEZACY=\"0\" TYP=\"4\"/></OKRES>")
            .ok());
    // Uses the counter read just before. It also shows that a period may start and end on the same
    // day.
    Reply edited = Send(Recruitment("OKRES_EDYTUJ", "2026-03-02", "2026-03-02", "Nabór 2026", 2, id, 4,
                                    one.field("ZMIANA_NR")));
    ASSERT_TRUE(edited.ok()) << edited.raw;
    // Sends the counter from before the successful edit again, so this must run before the period
    // is read anew below.
    Reply stale = Send(
        Recruitment("OKRES_EDYTUJ", "2026-03-02", "2026-03-02", "Stary", 0, id, 4, one.field("ZMIANA_NR")));
    EXPECT_FALSE(stale.ok());
    one = Send("<OKRES TYP_AKCJI=\"DANE\" ID_OKRES=\"" + id + "\"/>");
    // The description is still that of the first edit, so the stale save wrote nothing.
    EXPECT_EQ(one.field("OPIS"), "Nabór 2026");
    EXPECT_EQ(one.field("DATA2"), "2026-03-02");
    EXPECT_EQ(one.field("BIEZACY"), "2");
    // The transactions' list of recruitments sees the same periods.
    EXPECT_EQ(Column(Send("<TRANSAKCJA TYP=\"NABORY\" AKTYWNE=\"1\"/>"), "ID_OKRES").size(), 2u);

    // Refused values change nothing.
    struct Refusal
    {
        std::string command;
        const char* message;
    };
    // Rows break one rule at a time, with the other values kept valid, so the message points to
    // that rule. A one-day period is allowed, hence the equal dates; the first row ends one day
    // too early. The mark 3 lies just past the accepted 0 to 2, and 201 characters are one over
    // the limit.
    const Refusal refusals[] = {
        {Recruitment("OKRES_NOWY", "2026-03-02", "2026-03-01", "X", 0), "Data zakończenia naboru"},
        {Recruitment("OKRES_NOWY", "2026-03-01", "2026-03-01", "  ", 0), "Określ opisu naboru"},
        {Recruitment("OKRES_NOWY", "2026-02-30", "2026-03-01", "X", 0), "Niepoprawna data"},
        {Recruitment("OKRES_NOWY", "", "2026-03-01", "X", 0), "Niepoprawna data"},
        {Recruitment("OKRES_NOWY", "2026-03-01", "2026-03-01", "X", 3), "kolejność"},
        {Recruitment("OKRES_NOWY", "2026-03-01", "2026-03-01", std::string(201, 'x'), 0), "200 znaków"},
        {Recruitment("OKRES_NOWY", "2026-03-01", "2026-03-01", "X", 0, "", 3), "rodzaj okresu"},
        {Recruitment("OKRES_EDYTUJ", "2026-03-01", "2026-03-01", "X", 0, "9999"), "Nie znaleziono"},
        {"<OKRES TYP_AKCJI=\"ZAPIS\"><KLIENT_USUN ID_OKRES=\"" + id + "\"/></OKRES>", "format"},
    };
    for (const Refusal& r : refusals)
    {
        Reply reply = Send(r.command);
        EXPECT_FALSE(reply.ok()) << r.command;
        // Matching part of the message proves that the command failed for the intended reason and
        // not for some other fault.
        EXPECT_NE(reply.desc().find(r.message), std::string::npos) << reply.desc();
    }
    EXPECT_EQ(Column(Send("<OKRES TYP_AKCJI=\"LISTA\" TYP=\"4\" STATUS=\"1\"/>"), "ID_OKRES").size(), 2u);
    // Another kind lists nothing but keeps the columns.
    Reply other = Send("<OKRES TYP_AKCJI=\"LISTA\" TYP=\"3\" STATUS=\"1\"/>");
    ASSERT_TRUE(other.ok());
    EXPECT_TRUE(Column(other, "ID_OKRES").empty());
    // The first column is still described when there are no rows, so an empty list keeps its
    // shape.
    EXPECT_EQ(std::string(other.data().child("DESC").first_child().child_value()), "ID_OKRES");

    // A delete needs only the id, with no change counter. The id is that of the 2026 period, so
    // the 2025 one must remain.
    ASSERT_TRUE(Send("<OKRES TYP_AKCJI=\"ZAPIS\" ><OKRES_USUN ID_OKRES=\"" + id + "\"/></OKRES>").ok());
    EXPECT_EQ(Column(Send("<OKRES TYP_AKCJI=\"LISTA\" TYP=\"4\" STATUS=\"1\"/>"), "OPIS"),
              std::vector<std::string>{"Nabór 2025"});
    EXPECT_FALSE(Send("<OKRES TYP_AKCJI=\"DANE\" ID_OKRES=\"" + id + "\"/>").ok());
}

TEST_F(SchoolPeriodsTest, PeriodALearnerBelongsToIsNotDeleted)
{
    ASSERT_TRUE(Send(Recruitment("OKRES_NOWY", "2026-03-01", "2026-08-31", "Nabór", 0)).ok());
    const std::string period =
        Column(Send("<OKRES TYP_AKCJI=\"LISTA\" TYP=\"4\" STATUS=\"1\"/>"), "ID_OKRES").at(0);
    const long long group = AddGroup("1A", 1);
    // Person and learner are created in one transaction; the ID_OKRES on the learner is the link
    // that later blocks the delete.
    Reply pupil = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Nowak\" IMIE=\"Jan\"/><KLIENT_NOWY "
                       "ID_KATEGORIA=\"" +
                       std::to_string(group) + "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\" ID_OKRES=\"" +
                       period + "\"/></TRANSAKCJA>");
    ASSERT_TRUE(pupil.ok()) << pupil.raw;
    const std::string remove =
        "<OKRES TYP_AKCJI=\"ZAPIS\" ><OKRES_USUN ID_OKRES=\"" + period + "\"/></OKRES>";
    Reply refused = Send(remove);
    EXPECT_FALSE(refused.ok());
    EXPECT_NE(refused.desc().find("przypisany"), std::string::npos) << refused.desc();
    // The period can still be read, so the refused delete left it in place.
    EXPECT_TRUE(Send("<OKRES TYP_AKCJI=\"DANE\" ID_OKRES=\"" + period + "\"/>").ok());
}

TEST_F(SchoolPeriodsTest, RecruitmentChangesNeedTheirRight)
{
    // The operator and the empty set of rights are prepared, and rights control switched on,
    // before the log-in below; from then on requests run as an operator who holds none.
    SaveOwnRights(AddOperator("nauczyciel", "haslo1"), {});
    ASSERT_TRUE(
        Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"0\" ><SYSTEM_OPCJE BezpKontrolaPraw=\"1\"/></OPCJE>")
            .ok());
    ASSERT_TRUE(LogIn("nauczyciel", "haslo1").ok());
    Reply r = Send(Recruitment("OKRES_NOWY", "2026-03-01", "2026-08-31", "Nabór", 0));
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.desc().find("Brak uprawnień"), std::string::npos) << r.desc();
    // Reading stays open.
    EXPECT_TRUE(Send("<OKRES TYP_AKCJI=\"LISTA\" TYP=\"4\" STATUS=\"1\"/>").ok());
}

} // namespace
} // namespace szk::engine::test
