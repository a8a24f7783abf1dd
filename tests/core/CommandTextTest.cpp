/*
 * Tests how engine commands are put together: text arguments are XML-escaped while the format
 * itself and ready XML fragments go in unchanged, and otherwise the result has to equal that of
 * printf-style formatting.
 */
#include "core/CommandText.h"
#include <climits>
#include <gtest/gtest.h>
#include <string>

using namespace szk;

TEST(CommandText, EscapesTextArgumentsOnly)
{
    EXPECT_EQ(FormatCommand("<OSOBA NAZWISKO=\"%s\" ID=\"%ld\"/>", wxString("O\"Neil & <Co>"), 12L),
              "<OSOBA NAZWISKO=\"O&quot;Neil &amp; &lt;Co&gt;\" ID=\"12\"/>");
    EXPECT_EQ(FormatCommand("<T>%s</T>", XmlFragment{"<A X=\"1\"/>"}), "<T><A X=\"1\"/></T>");
}

TEST(CommandText, EscapeRoundTrip)
{
    EXPECT_EQ(XmlEscape("a&b<c>"), "a&amp;b&lt;c&gt;");
    // Unescaping is a single pass: the &amp; becomes &, and the resulting &lt; must not be decoded
    // once more to <.
    EXPECT_EQ(XmlUnescape("&amp;lt;"), "&lt;");
    EXPECT_EQ(XmlUnescape(XmlEscape("x'\"&<>")), "x'\"&<>");
}

TEST(CommandText, FillsAsThePrintfFormattingDoes)
{
    // wxString::Format does not escape, so its argument is written already escaped.
    EXPECT_EQ(FormatCommand("<A X=\"%d\" Y=\"%ld\" Z=\"%s\" W=\"%s\"/>", 5, -12L, wxString("a&b"), "ż"),
              wxString::Format("<A X=\"%d\" Y=\"%ld\" Z=\"%s\" W=\"%s\"/>", 5, -12L, "a&amp;b", L"ż"));
    // The smallest values have no positive counterpart, so converting by negating first would
    // overflow.
    EXPECT_EQ(FormatCommand("%d %ld", INT_MIN, LONG_MIN), wxString::Format("%d %ld", INT_MIN, LONG_MIN));
    EXPECT_EQ(FormatCommand("100%% %d%%", 7), "100% 7%");
    EXPECT_EQ(FormatCommand("50%%"), "50%");
    EXPECT_EQ(FormatCommand("<A/>"), "<A/>");
    EXPECT_EQ(FormatCommand("%s", wxString()), "");
    // Other conversions and argument types take the printf-style way.
    EXPECT_EQ(FormatCommand("%05d|%x|%.2f|%lu|%d", 42, 255, 1.5, 7ul, short(3)),
              wxString::Format("%05d|%x|%.2f|%lu|%d", 42, 255, 1.5, 7ul, 3));
    EXPECT_EQ(FormatCommand("%lld %s", 5LL, std::string("x<")), "5 x&lt;");
}
