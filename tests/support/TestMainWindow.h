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
// The menu bar's command as the operator picks it: the item must be there
// and enabled.
void PickMenuCommand(TMainFrame& main, long id);
} // namespace szk::test
