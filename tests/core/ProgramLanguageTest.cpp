#include <gtest/gtest.h>
#include <wx/string.h>

// The tests start with the program's language set-up: narrow text is UTF-8
// both ways, and broken text converts to nothing, as through the C library.
TEST(ProgramLanguage, NarrowTextIsUtf8)
{
    EXPECT_EQ(wxString("zażółć gęślą jaźń <&>"), wxString(L"zażółć gęślą jaźń <&>"));
    EXPECT_STREQ(wxString(L"Łódź, żółw").mb_str().data(), "Łódź, żółw");
    EXPECT_EQ(wxString("a\xff"
                       "b"),
              wxString());
    EXPECT_EQ(wxString("\xc5"), wxString());
}
