/*
 * Closes a main window without waiting for the event loop, and sends it menu commands directly.
 */
#include "tests/support/TestMainWindow.h"
#include "shell/TMainFrame.h"
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/menu.h>

namespace szk::test
{
void CloseTestMainWindow(TMainFrame* main)
{
    main->SetCloseMode(2);
    main->Destroy();
    // Destroy only queues a top-level window for deletion; idle processing is what deletes it.
    wxTheApp->ProcessIdle();
}

void PickMenuCommand(TMainFrame& main, long id)
{
    ASSERT_NE(main.GetMenuBar()->FindItem(id), nullptr) << id;
    EXPECT_TRUE(main.GetMenuBar()->IsEnabled(id)) << id;
    wxCommandEvent command(wxEVT_MENU, id);
    main.ProcessWindowEvent(command);
}
} // namespace szk::test
