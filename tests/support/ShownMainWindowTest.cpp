/*
 * Opens the temporary settings before the main window is built, and takes them down in the
 * opposite order, window first.
 */
#include "tests/support/ShownMainWindowTest.h"

#include "shell/TMain.h"
#include "tests/support/TestMainWindow.h"

namespace szk::test
{
void ShownMainWindowTest::SetUp()
{
    RealEngineTest::SetUp();
    // A skip or fatal failure in the base only leaves the base's SetUp, so it is asked for here.
    if (IsSkipped() || HasFatalFailure())
        return;
    ShowMainWindow();
}

void ShownMainWindowTest::ShowMainWindow()
{
    config.Open();
    main = new TMain(nullptr, wxID_ANY);
    main->Show();
    main->BuildCommandBars();
}

void ShownMainWindowTest::TearDown()
{
    if (main)
        CloseTestMainWindow(main);
    main = nullptr;
    if (config.IsOpen())
        config.Close();
    RealEngineTest::TearDown();
}

} // namespace szk::test
