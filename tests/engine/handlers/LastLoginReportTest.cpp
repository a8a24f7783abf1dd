// The report of the operators' last log-ins: each operator once, with his
// last session's start in the operator's date format; unknown kinds refused.
#include "HandlerFixture.h"
#include "core/HandlerSupport.h"

namespace szk::engine::test
{
namespace
{
class LastLoginReportTest : public HandlerFixture
{
};

TEST_F(LastLoginReportTest, EachOperatorWithHisLastSession)
{
    AddOperator("kasia", "haslo1");
    AddOperator("nigdy", "haslo2");
    ASSERT_TRUE(LogIn("kasia", "haslo1").ok());
    ASSERT_TRUE(LogIn("kasia", "haslo1").ok());
    ASSERT_TRUE(LogIn("admin", "tajne").ok());

    const Reply r = Send("<RAPORT TYP=\"PROSTY\" RODZAJ=\"OSTATNIE_LOGOWANIE\"/>");
    ASSERT_TRUE(r.ok()) << r.raw;
    const std::string page = r.raw;
    // The one who never logged in first, with no date; nobody twice.
    EXPECT_LT(page.find("nigdy"), page.find("kasia"));
    EXPECT_EQ(page.find("kasia"), page.rfind("kasia"));
    const std::string last =
        Scalar("SELECT max(DATA_OD) FROM SESJA s JOIN OPERATOR o ON o.ID_OPERATOR = s.ID_OPERATOR "
               "WHERE o.USER_NAME = 'kasia'");
    ASSERT_GE(last.size(), 10u);
    EXPECT_NE(page.find(last.substr(10)), std::string::npos) << page;
    EXPECT_EQ(page.find("HASLO"), std::string::npos);

    EXPECT_FALSE(Send("<RAPORT TYP=\"PROSTY\" RODZAJ=\"INNY\"/>").ok());
}

TEST_F(LastLoginReportTest, NeedsTheRightOfItsItem)
{
    const long long without = AddOperator("bez", "haslo1");
    const long long with = AddOperator("z", "haslo2");
    SaveOwnRights(without, {1342});
    SaveOwnRights(with, {1730});
    SwitchRightsControlOn();
    ASSERT_TRUE(LogIn("bez", "haslo1").ok());
    EXPECT_EQ(Send("<RAPORT TYP=\"PROSTY\" RODZAJ=\"OSTATNIE_LOGOWANIE\"/>").desc(), kMsgNoRight);
    ASSERT_TRUE(LogIn("z", "haslo2").ok());
    EXPECT_TRUE(Send("<RAPORT TYP=\"PROSTY\" RODZAJ=\"OSTATNIE_LOGOWANIE\"/>").ok());
}
// Under rights control an operator without his rights list may not work:
// the engine refuses his log-in, so no session of his is recorded.
TEST_F(LastLoginReportTest, ALogInWithoutARightsListIsRefusedAndNotRecorded)
{
    const long long op = AddOperator("bez", "haslo1");
    AddOperator("szef", "haslo2", 2);
    ASSERT_TRUE(LogIn("bez", "haslo1").ok()) << "no rights control, no list needed";
    SwitchRightsControlOn();
    const std::string sessions = "SELECT count(*) FROM SESJA WHERE ID_OPERATOR = " + std::to_string(op);
    const std::string before = Scalar(sessions);

    const Reply refused = LogIn("bez", "haslo1");
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.desc().rfind("Brak określonego profilu praw dla wybranego operatora.", 0), 0u)
        << refused.raw;
    EXPECT_EQ(Engine::instance().session().userName, "admin") << "the session in force stays";
    EXPECT_EQ(Scalar(sessions), before);
    EXPECT_TRUE(LogIn("szef", "haslo2").ok()) << "an administrator needs no list";

    // The rights window saved with nothing ticked: he logs in, holding nothing.
    SaveOwnRights(op, {});
    ASSERT_TRUE(LogIn("bez", "haslo1").ok());
    EXPECT_EQ(Send("<RAPORT TYP=\"PROSTY\" RODZAJ=\"OSTATNIE_LOGOWANIE\"/>").desc(), kMsgNoRight);
    EXPECT_EQ(Scalar(sessions), std::to_string(std::stoi(before) + 1));
}
} // namespace
} // namespace szk::engine::test
