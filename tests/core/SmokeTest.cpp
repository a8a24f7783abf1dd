/*
 * Checks that a wxWidgets string can be built and measured.
 */
#include <gtest/gtest.h>
#include <wx/string.h>

TEST(Smoke, ToolkitStarts)
{
    EXPECT_EQ(wxString("a").Len(), 1u);
}
