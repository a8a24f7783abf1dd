// A test's main window closed the way the program closes it on its way out:
// no question asked, destroyed, and deleted by the toolkit before the test
// goes on.
#pragma once

namespace szk
{
class TMainFrame;
}

namespace szk::test
{
void CloseTestMainWindow(TMainFrame* main);
} // namespace szk::test
