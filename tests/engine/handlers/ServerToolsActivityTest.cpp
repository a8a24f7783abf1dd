// The console, the activity lists, ending a process and the log review as
// an administrator and an ordinary operator send them.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

class ServerToolsActivityTest : public HandlerFixture
{
protected:
    static Reply Console(const std::string& command)
    {
        return Send("<KONSOLA POLECENIE=\"" + command + "\"/>");
    }
    static std::string Text(const Reply& r) { return r.data().child_value(); }
};

TEST_F(ServerToolsActivityTest, ConsoleAnswersOnlyItsFixedCommands)
{
    for (const char* known : {"POMOC", "wersja", " czas ", "BAZA", "sesje"})
    {
        Reply r = Console(known);
        ASSERT_TRUE(r.ok()) << known << r.raw;
        EXPECT_FALSE(Text(r).empty()) << known;
        EXPECT_EQ('\n', Text(r).back()) << known;
    }
    EXPECT_EQ(0u, Text(Console("sesje")).find("Otwarte sesje: 1"));
    for (const char* outside :
         {"", "ls", "POMOC; ls", "czas &amp;&amp; id", "$(id)", "select 1", "BAZA_UPDATE"})
        EXPECT_FALSE(Console(outside).ok()) << outside;

    AddOperator("jan", "haslo1");
    ASSERT_TRUE(LogIn("jan", "haslo1").ok());
    EXPECT_FALSE(Console("czas").ok());
}

TEST_F(ServerToolsActivityTest, ActivityListsAndEndingAProcess)
{
    for (const char* action : {"LOG_OPERACJI", "OPERACJE_AKTYWNE", "LISTA_POLACZEN"})
    {
        Reply r = Send(std::string("<SERWER AKCJA=\"") + action + "\"/>");
        ASSERT_TRUE(r.ok()) << action << r.raw;
        for (const char* column : {"OPERATOR", "TYP_AKCJI", "AKCJA", "CZAS_START", "PROCES", "STATUS"})
            EXPECT_NE(r.raw.find(std::string(">") + column + "<"), std::string::npos) << action << column;
    }
    EXPECT_EQ(Column(Send("<SERWER AKCJA=\"LOG_OPERACJI\"/>"), "OPERATOR"),
              std::vector<std::string>{"admin"});
    // This connection's own command is no operation to end, nor is an
    // unknown process; on a file there is none to end at all.
    const std::string own = std::to_string(Send("<SERWER AKCJA=\"THREAD_ID\"/>").id());
    for (const std::string& id : {own, std::string("999999"), std::string("0")})
        EXPECT_FALSE(Send("<SERWER AKCJA=\"ZAKONCZ_PROCES\" ID=\"" + id + "\"/>").ok()) << id;

    AddOperator("jan", "haslo1");
    ASSERT_TRUE(LogIn("jan", "haslo1").ok());
    for (const char* action : {"LOG_OPERACJI", "OPERACJE_AKTYWNE", "LISTA_POLACZEN", "ZAKONCZ_PROCES"})
        EXPECT_FALSE(Send(std::string("<SERWER AKCJA=\"") + action + "\" ID=\"1\"/>").ok()) << action;
    EXPECT_FALSE(Send("<LOG_OPERACJI TYP_AKCJI=\"PRZEGLAD\" OPERATOR=\"admin\" DATA_OD=\"2000-01-01\" "
                      "DATA_DO=\"2100-01-01\" />")
                     .ok());
}

TEST_F(ServerToolsActivityTest, LogReviewTakesOneOperatorAndItsDays)
{
    AddOperator("jan", "haslo1");
    ASSERT_TRUE(LogIn("jan", "haslo1").ok());
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    const std::string today = Scalar("SELECT substr(max(DATA_OD), 1, 10) FROM SESJA");
    const std::string dayFirst = today.substr(8, 2) + "-" + today.substr(5, 2) + "-" + today.substr(0, 4);
    struct
    {
        std::string user, from, to;
        std::size_t rows; // npos: refused
    } cases[] = {
        {"jan", today, today, 1},
        {"admin", dayFirst, dayFirst, 2},
        {"admin", "2000-01-01", "2000-01-02", 0},
        {"nikt", today, today, 0},
        {"jan", "2100-01-01", today, std::string::npos},
        {"jan", "32-13-2024", today, std::string::npos},
    };
    for (const auto& c : cases)
    {
        Reply r = Send("<LOG_OPERACJI TYP_AKCJI=\"PRZEGLAD\" OPERATOR=\"" + c.user + "\" DATA_OD=\"" +
                       c.from + "\" DATA_DO=\"" + c.to + "\" />");
        SCOPED_TRACE(c.user + " " + c.from + " " + c.to);
        if (c.rows == std::string::npos)
        {
            EXPECT_FALSE(r.ok()) << r.raw;
            continue;
        }
        ASSERT_TRUE(r.ok()) << r.raw;
        EXPECT_EQ(Column(r, "OPERATOR").size(), c.rows);
    }
}

} // namespace
} // namespace szk::engine::test
