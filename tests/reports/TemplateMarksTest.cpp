// A report's parts for the printout only: left out of the page shown,
// printed without their markers.
#include "core/TemplateMarks.h"

#include <gtest/gtest.h>

using namespace szk;

TEST(TemplateMarksTest, MarkedPartsArePrintedOnly)
{
    const struct
    {
        const char* text;
        const char* screen;
        const char* print;
    } cases[] = {
        {"", "", ""},
        {"<p>a</p>", "<p>a</p>", "<p>a</p>"},
        {"A<!--$B$-->C", "AC", "ABC"},
        {"<!--$x$-->A<!--$y$--><!--$z$-->", "A", "xAyz"},
        // An opening marker without its end: the rest shown as it stands.
        {"A<!--$B$-->C<!--$D", "AC<!--$D", "ABCD"},
        // An end marker alone is no part of a marked section.
        {"A$-->B", "A$-->B", "AB"},
        {"<!--$Zażółć$-->ąę", "ąę", "Zażółćąę"},
    };
    for (const auto& c : cases)
    {
        const MarkedText marked = SplitTemplateMarks(wxString::FromUTF8(c.text));
        EXPECT_EQ(marked.screen, wxString::FromUTF8(c.screen)) << c.text;
        EXPECT_EQ(marked.print, wxString::FromUTF8(c.print)) << c.text;
    }
}
