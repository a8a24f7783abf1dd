#include "core/CommandText.h"
#include <gtest/gtest.h>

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
    EXPECT_EQ(XmlUnescape("&amp;lt;"), "&lt;");
    EXPECT_EQ(XmlUnescape(XmlEscape("x'\"&<>")), "x'\"&<>");
}
