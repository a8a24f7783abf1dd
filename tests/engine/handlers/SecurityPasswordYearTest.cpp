// The password check with its per-session limit, and the change of the
// working school year in its four kinds.
#include "HandlerFixture.h"

namespace szk::engine::test
{

class SecurityPasswordYearTest : public HandlerFixture
{
protected:
    void SetLimit(const char* limit)
    {
        ASSERT_TRUE(Send(std::string("<OPCJE TYP_AKCJI=\"ZAPIS\"><SYSTEM_OPCJE BezpIloscBlednychLogowan=\"") +
                         limit + "\"/></OPCJE>")
                        .ok());
    }
    static Reply Check(const std::string& password, const std::string& mode, const std::string& id = "")
    {
        return Send("<OPERATOR_HASLO_SPRAWDZ " + (id.empty() ? "" : "ID_OPERATOR=\"" + id + "\" ") +
                    "HASLO=\"" + Md5(password) + "\"" + (mode.empty() ? "" : " TRYB=\"" + mode + "\"") +
                    "/>");
    }
};

TEST_F(SecurityPasswordYearTest, LockModeEndsTheSessionPastTheLimit)
{
    SetLimit("2");
    long long id = AddOperator("jnowak", "haslo1");
    ASSERT_TRUE(LogIn("jnowak", "haslo1").ok());
    // Another operator's password is nobody's to test.
    EXPECT_FALSE(Check("tajne", "POROWNAJ", "1").ok());
    // The comparison answers OK either way; a right password resets the count.
    Reply same = Check("haslo1", "POROWNAJ", std::to_string(id));
    ASSERT_TRUE(same.ok()) << same.raw;
    EXPECT_EQ(same.field("ZGODNE"), "1");
    for (int round = 0; round < 2; ++round)
    {
        Reply wrong = Check("zle", "BLOKADA");
        ASSERT_TRUE(wrong.ok()) << wrong.raw;
        EXPECT_EQ(wrong.field("ZGODNE"), "0");
        EXPECT_EQ(wrong.field("KONIEC"), "0");
    }
    // After a change during the log-in the lock knows the new password.
    ASSERT_TRUE(Send("<OPERATOR_HASLO_ZMIEN ID_OPERATOR=\"" + std::to_string(id) + "\" HASLO=\"" +
                     Md5("haslo2") + "\"/>")
                    .ok());
    EXPECT_EQ(Check("haslo2", "BLOKADA").field("ZGODNE"), "1");
    for (int round = 0; round < 2; ++round)
        EXPECT_EQ(Check("haslo1", "BLOKADA").field("KONIEC"), "0");
    Reply third = Check("haslo1", "BLOKADA");
    EXPECT_EQ(third.field("KONIEC"), "1");
    // The session is over: nothing more is answered for it.
    EXPECT_FALSE(Check("haslo2", "BLOKADA").ok());
    EXPECT_FALSE(Send("<OPERATOR_DANE ID_OPERATOR=\"1\"/>").ok());
}

TEST_F(SecurityPasswordYearTest, LockWithoutALimitEndsAtTheFirstWrongPassword)
{
    Reply wrong = Check("zle", "BLOKADA");
    EXPECT_EQ(wrong.field("KONIEC"), "1") << wrong.raw;
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    // The plain re-entry check has no limit when none is set.
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(Check("zle", "").ok());
    EXPECT_TRUE(Check("tajne", "").ok());
    SetLimit("1");
    EXPECT_FALSE(Check("zle", "").ok());
    Reply second = Check("zle", "");
    EXPECT_NE(second.raw.find("przekrocza"), std::string::npos) << second.raw;
    EXPECT_FALSE(Check("tajne", "").ok());
}

TEST_F(SecurityPasswordYearTest, SchoolYearChangeKinds)
{
    long long id = AddOperator("jnowak", "haslo1");
    const std::string own = std::to_string(id);
    ASSERT_TRUE(LogIn("jnowak", "haslo1").ok());
    const auto ownYear = [&own]()
    { return Send("<OPCJE TYP_AKCJI=\"DANE\" ID_OPERATOR=\"" + own + "\" />").field("Rok_szkolny"); };
    const auto systemYear = []()
    { return Send("<PARAMETR_DANE GRUPA=\"GLOBAL\" NAZWA=\"Rok_szkolny\"/>").field("WARTOSC_TEKST"); };
    const std::string before = systemYear();

    // A year of another shape, an unknown kind, or the system's year from a
    // non-administrator: refused, and nothing changes.
    const struct
    {
        const char* year;
        int kind;
    } refused[] = {{"", 1},     {"25", 2},   {"2025_3", 2}, {"20x5", 1},
                   {"2025", 0}, {"2025", 5}, {"2025", 4},   {"2025&quot;", 2}};
    for (const auto& c : refused)
    {
        SCOPED_TRACE(std::string(c.year) + " " + std::to_string(c.kind));
        Reply r = Send("<ZMIANA_ROKU ROK=\"" + std::string(c.year) + "\" TYP_ZMIANY=\"" +
                       std::to_string(c.kind) + "\" />");
        EXPECT_FALSE(r.ok()) << r.raw;
    }
    EXPECT_EQ(ownYear(), "0");
    EXPECT_EQ(systemYear(), before);

    // For this log-in only: nothing stored.
    EXPECT_TRUE(Send("<ZMIANA_ROKU ROK=\"2025_1\" TYP_ZMIANY=\"1\" />").ok());
    EXPECT_EQ(ownYear(), "0");
    // The operator's own year, then its removal back to the default.
    EXPECT_TRUE(Send("<ZMIANA_ROKU ROK=\"2026\" TYP_ZMIANY=\"2\" />").ok());
    EXPECT_EQ(ownYear(), "2026");
    EXPECT_TRUE(Send("<ZMIANA_ROKU ROK=\"\" TYP_ZMIANY=\"3\" />").ok());
    EXPECT_EQ(ownYear(), "0");
    // The system's year: administrators only.
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    EXPECT_TRUE(Send("<ZMIANA_ROKU ROK=\"2027_2\" TYP_ZMIANY=\"4\" />").ok());
    EXPECT_EQ(systemYear(), "2027_2");
}

} // namespace szk::engine::test
