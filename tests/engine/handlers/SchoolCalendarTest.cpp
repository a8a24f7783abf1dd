// School calendars: the dates a calendar takes (real days, ordered over the
// change of year, leap days), the calendar in force along the tree and the
// changes that travel inside the element's save.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

class SchoolCalendarTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        // Szkoła > Technikum > 1A > grupa 1; Liceum: made in the group tree.
        tech_ = AddGroup("1", "Technikum");
        class_ = AddGroup(tech_, "1A");
        part_ = AddGroup(class_, "grupa 1");
        lic_ = AddGroup("1", "Liceum");
    }

    std::string tech_, class_, part_, lic_;

    static std::string Dates(const std::string& autumn, const std::string& spring, const std::string& end)
    {
        return "SEM_JESIENNY=\"" + autumn + "\" SEM_WIOSENNY=\"" + spring + "\" KONIEC_ROKU=\"" + end + "\"";
    }

    // The element's save carrying one calendar command.
    static Reply Save(const std::string& element, const std::string& calendar)
    {
        return SendEdit("<GRUPA TYP_AKCJI=\"EDYTUJ\" ID_KATEGORIA=\"" + element + "\">" + calendar +
                        "</GRUPA>");
    }

    static Reply Find(const std::string& element)
    {
        return Send("<KALENDARZ_SZK TYP_AKCJI=\"ZNAJDZ\" ID_KATEGORIA=\"" + element + "\" />");
    }

    // The element's own calendar removed in its save, as its window does.
    static Reply Remove(const std::string& element, const std::string& calendar)
    {
        return Save(element, "<KALENDARZ_SZK TYP_AKCJI=\"USUN\" ID_KALENDARZ_SZK=\"" + calendar + "\" />");
    }
};

TEST_F(SchoolCalendarTest, DatesAreRealDaysInOrderOverTheChangeOfYear)
{
    struct Case
    {
        const char* autumn;
        const char* spring;
        const char* end;
        const char* refusal; // nullptr: taken
        const char* stored;  // the three days as stored
    } kCases[] = {
        {"01-09-2025", "16-02-2026", "26-06-2026", nullptr, "2025-09-01|2026-02-16|2026-06-26"},
        {"2025-09-01", "2026-02-16", "2026-06-26", nullptr, "2025-09-01|2026-02-16|2026-06-26"},
        // Day first: the later day of a later year reads smaller as text.
        {"30-09-2025", "01-02-2026", "29-06-2026", nullptr, "2025-09-30|2026-02-01|2026-06-29"},
        // A leap day in a leap year, none in another; no 31 April.
        {"01-09-2027", "29-02-2028", "23-06-2028", nullptr, "2027-09-01|2028-02-29|2028-06-23"},
        {"01-09-2026", "29-02-2027", "25-06-2027", "Niepoprawna data w kalendarzu: 29-02-2027", nullptr},
        {"01-09-2000", "29-02-2000", "25-06-2001", "wiosennego musi być późniejsza", nullptr},
        {"01-09-2025", "16-02-2026", "31-04-2026", "Niepoprawna data w kalendarzu: 31-04-2026", nullptr},
        {"01-09-2025 08:00", "16-02-2026", "26-06-2026", "Niepoprawna data", nullptr},
        {"1-9-2025", "16-02-2026", "26-06-2026", "Niepoprawna data", nullptr},
        // Equal days are refused, so is spring before autumn a year apart.
        {"01-09-2025", "01-09-2025", "26-06-2026", "semestru wiosennego musi być późniejsza", nullptr},
        {"01-09-2025", "16-02-2026", "16-02-2026", "Data końca roku szkolnego", nullptr},
        {"16-02-2026", "01-09-2025", "26-06-2026", "semestru wiosennego musi być późniejsza", nullptr},
        {"", "16-02-2026", "26-06-2026", "semestru jesiennego.", nullptr},
        {"01-09-2025", " ", "26-06-2026", "semestru wiosennego.", nullptr},
        {"01-09-2025", "16-02-2026", "", "zakończenia roku szkolnego.", nullptr},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(std::string(c.autumn) + " " + c.spring + " " + c.end);
        Reply r =
            Save(tech_, "<KALENDARZ_SZK TYP_AKCJI=\"DODAJ\" " + Dates(c.autumn, c.spring, c.end) + "/>");
        const std::string stored =
            Scalar("SELECT SEM_JESIENNY || '|' || SEM_WIOSENNY || '|' || KONIEC_ROKU FROM SZK_KALENDARZ");
        if (c.refusal)
        {
            EXPECT_FALSE(r.ok());
            EXPECT_NE(r.desc().find(c.refusal), std::string::npos) << r.desc();
            EXPECT_EQ(stored, "");
            continue;
        }
        ASSERT_TRUE(r.ok()) << r.raw;
        EXPECT_EQ(stored, c.stored);
        ASSERT_TRUE(Remove(tech_, Find(tech_).field("ID_KALENDARZ_SZK")).ok());
    }
}

TEST_F(SchoolCalendarTest, TheNearestCalendarAboveIsInForce)
{
    // Nothing anywhere: owner 0 and empty dates.
    Reply none = Find(part_);
    ASSERT_TRUE(none.ok()) << none.raw;
    EXPECT_EQ(none.field("ID_KATEGORIA"), "0");
    EXPECT_EQ(none.field("SEM_JESIENNY"), "");
    EXPECT_FALSE(Find("999999999").ok());

    ASSERT_TRUE(Save(tech_, "<KALENDARZ_SZK TYP_AKCJI=\"DODAJ\" " +
                                Dates("01-09-2025", "16-02-2026", "26-06-2026") + "/>")
                    .ok());
    Reply inherited = Find(part_);
    EXPECT_EQ(inherited.field("ID_KATEGORIA"), tech_);
    EXPECT_EQ(inherited.field("SCIEZKA"), "Szkoła/Technikum");
    const std::string spring = inherited.field("SEM_WIOSENNY");
    EXPECT_TRUE(spring == "16-02-2026" || spring == "2026-02-16") << spring;
    EXPECT_EQ(Find(lic_).field("ID_KATEGORIA"), "0");

    // The group's own calendar hides the direction's; removing it falls back.
    ASSERT_TRUE(Save(part_, "<KALENDARZ_SZK TYP_AKCJI=\"DODAJ\" " +
                                Dates("02-09-2025", "17-02-2026", "25-06-2026") + "/>")
                    .ok());
    Reply own = Find(part_);
    EXPECT_EQ(own.field("ID_KATEGORIA"), part_);
    const std::string ownId = own.field("ID_KALENDARZ_SZK");
    ASSERT_TRUE(Save(part_, "<KALENDARZ_SZK TYP_AKCJI=\"EDYTUJ\" ID_KALENDARZ_SZK=\"" + ownId + "\" " +
                                Dates("03-09-2025", "17-02-2026", "25-06-2026") + "/>")
                    .ok());
    EXPECT_EQ(Scalar("SELECT SEM_JESIENNY FROM SZK_KALENDARZ WHERE ID_KATEGORIA = " + part_), "2025-09-03");
    // A second own calendar is refused.
    EXPECT_FALSE(Save(part_, "<KALENDARZ_SZK TYP_AKCJI=\"DODAJ\" " +
                                 Dates("01-09-2025", "16-02-2026", "26-06-2026") + "/>")
                     .ok());
    ASSERT_TRUE(Remove(part_, ownId).ok());
    EXPECT_EQ(Find(part_).field("ID_KATEGORIA"), tech_);
}

TEST_F(SchoolCalendarTest, ChangesGoOnlyWithTheirOwnElementsSave)
{
    ASSERT_TRUE(Save(tech_, "<KALENDARZ_SZK TYP_AKCJI=\"DODAJ\" " +
                                Dates("01-09-2025", "16-02-2026", "26-06-2026") + "/>")
                    .ok());
    const std::string id = Find(tech_).field("ID_KALENDARZ_SZK");
    // Sent alone, or inside another element's save, nothing changes.
    Reply alone = Send("<KALENDARZ_SZK TYP_AKCJI=\"USUN\" ID_KALENDARZ_SZK=\"" + id + "\" />");
    EXPECT_FALSE(alone.ok());
    Reply other = Remove(lic_, id);
    EXPECT_FALSE(other.ok());
    EXPECT_NE(other.desc().find("innego elementu"), std::string::npos) << other.desc();
    // A refused calendar undoes the element's whole save.
    Reply bad = SendEdit("<GRUPA TYP_AKCJI=\"EDYTUJ\" ID_KATEGORIA=\"" + lic_ +
                         "\" NAZWA=\"Liceum 2\"><KALENDARZ_SZK "
                         "TYP_AKCJI=\"DODAJ\" " +
                         Dates("01-09-2025", "01-09-2025", "26-06-2026") + "/></GRUPA>");
    EXPECT_FALSE(bad.ok());
    EXPECT_EQ(Scalar("SELECT NAZWA FROM KATEGORIA WHERE ID_KATEGORIA = " + lic_), "Liceum");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM SZK_KALENDARZ"), "1");

    // A new element takes its calendar with it; a deleted one leaves none behind.
    Reply added = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"" + lic_ +
                       "\" NAZWA=\"2B\"><KALENDARZ_SZK TYP_AKCJI=\"DODAJ\" " +
                       Dates("01-09-2025", "16-02-2026", "26-06-2026") + "/></GRUPA>");
    ASSERT_TRUE(added.ok()) << added.raw;
    EXPECT_EQ(Find(std::to_string(added.id())).field("ID_KATEGORIA"), std::to_string(added.id()));
    ASSERT_TRUE(Send("<GRUPA TYP_AKCJI=\"USUN\" ID_KATEGORIA=\"" + std::to_string(added.id()) + "\"/>").ok());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM SZK_KALENDARZ"), "1");
}

TEST_F(SchoolCalendarTest, ChangesNeedTheCalendarRightUnderRightsControl)
{
    long long op = AddOperator("sekretarz", "haslo");
    SwitchRightsControlOn();
    LogInWithOwnRights(op, "sekretarz", "haslo", {1360, 1349, 1352});
    const std::string add =
        "<KALENDARZ_SZK TYP_AKCJI=\"DODAJ\" " + Dates("01-09-2025", "16-02-2026", "26-06-2026") + "/>";
    EXPECT_EQ(Save(class_, add).desc(), "Brak uprawnień do wykonania tej operacji");
    EXPECT_TRUE(Find(class_).ok());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM SZK_KALENDARZ"), "0");

    LogInWithOwnRights(op, "sekretarz", "haslo", {1360, 1349, 1352, 1476});
    EXPECT_TRUE(Save(class_, add).ok());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM SZK_KALENDARZ"), "1");
}

} // namespace
} // namespace szk::engine::test
