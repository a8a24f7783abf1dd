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

// Plain ASCII is copied as it stands, with or without a length, and a
// buffer too short is refused as by any converter.
TEST(ProgramLanguage, NarrowAsciiText)
{
    EXPECT_EQ(wxString("TABLE"), wxString(L"TABLE"));
    EXPECT_EQ(wxString("ab\0cd", 5), wxString(L"ab\0cd", 5));
    EXPECT_EQ(wxString("", size_t(0)), wxString());
    EXPECT_EQ(wxString("abc\xc5\x82", 4), wxString());
    const wxMBConv& conv = *wxConvLibcPtr;
    EXPECT_EQ(conv.ToWChar(nullptr, 0, "abc"), 4u);
    EXPECT_EQ(conv.ToWChar(nullptr, 0, "abc", 2), 2u);
    wchar_t out[4] = {L'x', L'x', L'x', L'x'};
    EXPECT_EQ(conv.ToWChar(out, 2, "abc"), wxCONV_FAILED);
    ASSERT_EQ(conv.ToWChar(out, 4, "abc"), 4u);
    EXPECT_STREQ(out, L"abc");
    EXPECT_EQ(conv.ToWChar(out, 4, "z\xc5\x82"), 3u);
    EXPECT_STREQ(out, L"zł");
}
