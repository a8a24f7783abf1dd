// The pupil limits per group path, kept as the limits' window sends them:
// checked values, their own group, the order exchanged, and the window's
// right under rights control.
#include "HandlerFixture.h"
#include "core/HandlerSupport.h"

namespace szk::engine::test
{
namespace
{

// Sends the commands of the limits' window and checks what is stored and what is refused. A limit
// is a parameter row of group MAX_IL_UCZ with a path mask as its text and the maximum as its
// number. Rows are listed by ID_WLASNE, so the list from Masks shows their order as well as their
// content. Edit and Swap send change counters along with the ids, since a write based on an older
// reading is refused.
class PupilLimitsTest : public HandlerFixture
{
protected:
    static Reply Add(const std::string& mask, const std::string& maximum, const std::string& text = "")
    {
        // The mask is put between the quotes without escaping, so masks used here must be free of
        // quotes and ampersands.
        return Send("<PARAMETR_NOWY WARTOSC_TEKST=\"" + mask + "\" WARTOSC_INT=\"" + maximum + "\" OPIS=\"" +
                    text + "\" GRUPA=\"MAX_IL_UCZ\" NAZWA=\"el_listy\" />");
    }
    static Reply Edit(const std::string& id, const std::string& mask, const std::string& maximum)
    {
        // The row is read just before the write, so the counter is current and a refusal comes
        // from the new values or from a missing right. Sending ID_WLASNE back keeps the row in its
        // place.
        Reply read = Send("<PARAMETR_DANE ID_PARAMETR=\"" + id + "\"/>");
        return Send("<PARAMETR_EDYTUJ ID_PARAMETR=\"" + id + "\" ZMIANA_NR=\"" + read.field("ZMIANA_NR") +
                    "\" ID_WLASNE=\"" + read.field("ID_WLASNE") + "\" WARTOSC_TEKST=\"" + mask +
                    "\" WARTOSC_INT=\"" + maximum +
                    "\" OPIS=\"\" GRUPA=\"MAX_IL_UCZ\" NAZWA=\"el_listy\" />");
    }
    static std::vector<std::string> Masks()
    {
        // Sorting by ID_WLASNE makes the index in the result the limit's position, which the tests
        // rely on after an exchange.
        return Column(Send("<PARAMETR_LISTA STATUS=\"1\" GRUPA=\"MAX_IL_UCZ\" KOLEJNOSC=\"ID_WLASNE\"/>"),
                      "WARTOSC_TEKST");
    }
    Reply Swap(const std::string& a, const std::string& b)
    {
        return Send("<PARAMETR_ZMIEN_KOLEJNOSC ID_PARAMETR1=\"" + a + "\" ID_PARAMETR2=\"" + b + "\"" +
                    ExchangeCounters("PARAMETR", a, b) + "/>");
    }
};

TEST_F(PupilLimitsTest, LimitsAreCheckedKeptInTheirGroupAndReordered)
{
    // One character more than the longest mask accepted.
    const std::string longMask(201, 'x');
    const struct
    {
        // The refusal is a part of the expected message, so the test does not depend on the full
        // wording.
        std::string mask, maximum, refusal;
    } refused[] = {
        {"", "30", "Podaj wartość maski ścieżki"},
        {"   ", "30", "Podaj wartość maski ścieżki"},
        {"ŁÓDŹ*", "", "Podaj maksymalną ilość uczniów"},
        {"ŁÓDŹ*", "1000", "od 0 do 999"},
        {"ŁÓDŹ*", "-1", "od 0 do 999"},
        {"ŁÓDŹ*", "3a", "od 0 do 999"},
        {longMask, "30", "dłuższa niż 200"},
    };
    for (const auto& c : refused)
    {
        // A mask of blanks counts as empty, and "3a" is refused rather than read as 3. The maximum
        // is tried one step outside each end of its range, with -1 and 1000.
        Reply r = Add(c.mask, c.maximum);
        EXPECT_FALSE(r.ok()) << c.mask << "/" << c.maximum;
        EXPECT_NE(r.desc().find(c.refusal), std::string::npos) << r.desc();
    }
    // None of the refused commands may have left a row behind.
    EXPECT_TRUE(Masks().empty());

    // These three sit on the accepted edges: a maximum of 0, a maximum of 999 and a mask of
    // exactly 200 characters.
    const Reply first = Add("ŁÓDŹ*", "30", "Łódź");
    const Reply second = Add("*", "0");
    const Reply third = Add(std::string(200, 'y'), "999");
    ASSERT_TRUE(first.ok() && second.ok() && third.ok()) << first.raw << second.raw << third.raw;
    const std::string a = std::to_string(first.id()), b = std::to_string(second.id());
    EXPECT_EQ(Masks(), (std::vector<std::string>{"ŁÓDŹ*", "*", std::string(200, 'y')}));
    // Numbered at insert: the order decides which limit of a path wins.
    EXPECT_EQ(Column(Send("<PARAMETR_LISTA STATUS=\"1\" GRUPA=\"MAX_IL_UCZ\" KOLEJNOSC=\"ID_WLASNE\"/>"),
                     "ID_WLASNE"),
              (std::vector<std::string>{"1", "2", "3"}));

    // After the exchange the order is "*", "ŁÓDŹ*", then the long mask, so row a now stands at
    // index 1.
    EXPECT_TRUE(Swap(a, b).ok());
    EXPECT_EQ(Masks().front(), "*");
    Reply edited = Edit(a, "ŁÓDŹ TECHNIKUM*", "25");
    ASSERT_TRUE(edited.ok()) << edited.raw;
    EXPECT_EQ(Masks()[1], "ŁÓDŹ TECHNIKUM*") << "its place kept";
    // An edit goes through the same check of the mask as a new limit.
    EXPECT_FALSE(Edit(a, "", "25").ok());
    // An edit read before another workstation's is refused.
    const std::string stale = Send("<PARAMETR_DANE ID_PARAMETR=\"" + a + "\"/>").field("ZMIANA_NR");
    // This save makes the counter read above out of date, and it puts back the mask that the last
    // check of the test expects.
    ASSERT_TRUE(Edit(a, "ŁÓDŹ*", "20").ok());
    // The mask and the maximum would pass the checks, so the old counter is what gets this edit
    // refused.
    EXPECT_FALSE(Send("<PARAMETR_EDYTUJ ID_PARAMETR=\"" + a + "\" ZMIANA_NR=\"" + stale +
                      "\" WARTOSC_TEKST=\"X\" WARTOSC_INT=\"1\" GRUPA=\"MAX_IL_UCZ\" NAZWA=\"el_listy\"/>")
                     .ok());
    // A limit stays a limit; another group's row does not become one.
    EXPECT_FALSE(Send("<PARAMETR_EDYTUJ ID_PARAMETR=\"" + a + "\" ZMIANA_NR=\"" +
                      Send("<PARAMETR_DANE ID_PARAMETR=\"" + a + "\"/>").field("ZMIANA_NR") +
                      "\" GRUPA=\"ZAWOD\"/>")
                     .ok());
    // A row of another group, needed to try the move in the opposite direction.
    Reply other = Send("<PARAMETR_NOWY GRUPA=\"ZAWOD\" NAZWA=\"el_listy\" WARTOSC_TEKST=\"Kucharz\"/>");
    ASSERT_TRUE(other.ok()) << other.raw;
    EXPECT_FALSE(
        Send("<PARAMETR_EDYTUJ ID_PARAMETR=\"" + std::to_string(other.id()) + "\" ZMIANA_NR=\"" +
             Send("<PARAMETR_DANE ID_PARAMETR=\"" + std::to_string(other.id()) + "\"/>").field("ZMIANA_NR") +
             "\" GRUPA=\"MAX_IL_UCZ\" WARTOSC_TEKST=\"*\" WARTOSC_INT=\"5\"/>")
            .ok());

    EXPECT_TRUE(Send("<PARAMETR_USUN ID_PARAMETR=\"" + b + "\"/>").ok());
    // The rest keeps its order. The mask "X" of the outdated edit is not there, nor is the row of
    // the other group.
    EXPECT_EQ(Masks(), (std::vector<std::string>{"ŁÓDŹ*", std::string(200, 'y')}));
}

TEST_F(PupilLimitsTest, WritesNeedTheLimitsRight)
{
    // Made before rights control is on, so there is a row for both operators to act on.
    const Reply kept = Add("*", "30");
    ASSERT_TRUE(kept.ok()) << kept.raw;
    const std::string id = std::to_string(kept.id());
    const long long keeper = AddOperator("limity", "haslo1");
    const long long lists = AddOperator("listy", "haslo2");
    // Each operator holds a single right, so whatever is allowed or refused later depends on that
    // right alone.
    SaveOwnRights(keeper, {1870});
    SaveOwnRights(lists, {16});
    SwitchRightsControlOn();

    // The general parameter lists' right does not reach the limits.
    ASSERT_TRUE(LogIn("listy", "haslo2").ok());
    // The values are valid and the message is compared in full, so a refusal for any other reason
    // would fail the test.
    EXPECT_EQ(Add("A*", "5").desc(), kMsgNoRight);
    EXPECT_EQ(Edit(id, "B*", "5").desc(), kMsgNoRight);
    EXPECT_EQ(Send("<PARAMETR_USUN ID_PARAMETR=\"" + id + "\"/>").desc(), kMsgNoRight);
    // The general PARAMETR command can save a limit too, so it has to ask for the same right.
    EXPECT_EQ(Send("<PARAMETR TYP_AKCJI=\"ZAPISZ\" ID_PARAMETR=\"0\" GRUPA=\"MAX_IL_UCZ\" NAZWA=\"el_listy\" "
                   "WARTOSC_TEKST=\"C*\" WARTOSC_INT=\"5\"/>")
                  .desc(),
              kMsgNoRight);
    // Anyone reads them: every enrolment checks its group against them.
    EXPECT_EQ(Masks(), std::vector<std::string>{"*"});

    ASSERT_TRUE(LogIn("limity", "haslo1").ok());
    const Reply added = Add("A*", "5");
    ASSERT_TRUE(added.ok()) << added.raw;
    // The exchange puts "A*" first. The older row is then edited to "B*" and deleted, which leaves
    // "A*" alone.
    EXPECT_TRUE(Swap(id, std::to_string(added.id())).ok());
    EXPECT_TRUE(Edit(id, "B*", "6").ok());
    EXPECT_TRUE(Send("<PARAMETR_USUN ID_PARAMETR=\"" + id + "\"/>").ok());
    EXPECT_EQ(Masks(), std::vector<std::string>{"A*"});
    // Its right reaches no other group.
    EXPECT_EQ(Send("<PARAMETR_NOWY GRUPA=\"ZAWOD\" NAZWA=\"el_listy\" WARTOSC_TEKST=\"Kucharz\"/>").desc(),
              kMsgNoRight);
}

} // namespace
} // namespace szk::engine::test
