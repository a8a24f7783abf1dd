// "Lista błędów SALESmanago": the marketing service's errors of a day or a
// range as a history page, under the item's right.
#include "HandlerFixture.h"
#include "core/HandlerSupport.h"

namespace szk::engine::test
{
namespace
{
// Asks for the history page of the SALESMANAGO table, by one day or by a range of days, and checks
// its heading and its text for no entries, then repeats the request as an operator under rights
// control.
class MarketingServiceErrorsTest : public HandlerFixture
{
protected:
    static Reply Errors(const std::string& range)
    {
        return Send("<HISTORIA_HLISTA TABELA=\"SALESMANAGO\" " + range + " NR_SZABLONU=\"4\"/>");
    }
};

TEST_F(MarketingServiceErrorsTest, PageOfADayOrRangeUnderTheItemsRight)
{
    const std::string today = TodayText();
    // Both forms of the request name today, and nothing has been logged, so each must give the
    // same empty page.
    for (const std::string& range :
         {"DATA_WPISU=\"" + today + "\"", "ZAKRES_DAT_OD=\"" + today + "\" ZAKRES_DAT_DO=\"" + today + "\""})
    {
        Reply page = Errors(range);
        ASSERT_TRUE(page.ok()) << page.raw;
        const std::string html = page.data().text().get();
        EXPECT_NE(html.find("Lista błędów SALESmanago"), std::string::npos) << html;
        EXPECT_NE(html.find("Brak wpisów"), std::string::npos) << html;
    }
    const long long jan = AddOperator("jan", "haslo");
    SwitchRightsControlOn();
    // 1753 does not open the page, while 1728 alone, given next, does.
    SaveOwnRights(jan, {1753});
    ASSERT_TRUE(LogIn("jan", "haslo").ok());
    EXPECT_FALSE(Errors("DATA_WPISU=\"" + today + "\"").ok());
    SaveOwnRights(jan, {1728});
    ASSERT_TRUE(LogIn("jan", "haslo").ok());
    EXPECT_TRUE(Errors("DATA_WPISU=\"" + today + "\"").ok());
}
} // namespace
} // namespace szk::engine::test
