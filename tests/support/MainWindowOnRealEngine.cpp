/*
 * Opens a main window on the real engine with known session state: day-first dates, today's
 * booking date, loaded dictionaries, fixed options and no handled groups. The window is made last,
 * once all of that is in place. TearDown closes it first and then puts the session back.
 */
#include "tests/support/MainWindowOnRealEngine.h"

#include "core/Dictionaries.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "shell/TMain.h"
#include "tests/support/TestMainWindow.h"

#include <gtest/gtest.h>
#include <wx/datetime.h>

namespace szk::test
{
void MainWindowOnRealEngine::SetUp()
{
    RealEngineTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    // Set before the assertions below, so TearDown restores the session even when one of them ends
    // SetUp early.
    saved = true;
    savedFormat = SessionDateFormat;
    savedBooking = BookingDate;
    keptHandled = SessionOperator.groupsHandled;
    SessionDateFormat = "dd-mm-yyyy";
    // The pattern matches the session format above: 5 March 2024 becomes "05-03-2024".
    BookingDate = wxDateTime::Today().Format("%d-%m-%Y");
    ASSERT_TRUE(LoadDictionaries());
    ASSERT_TRUE(SystemOptions.LoadFromText("<OPCJE><BezpKontrolaPraw>0</BezpKontrolaPraw></OPCJE>"));
    SessionOperator.groupsHandled.clear();
    config.Open();
    main = new TMain(nullptr, wxID_ANY);
}

void MainWindowOnRealEngine::TearDown()
{
    if (main)
    {
        CloseTestMainWindow(main);
        main = nullptr;
        // The store is opened just before the window is made, so main also tells whether there is
        // a store to close.
        config.Close();
    }
    if (saved)
    {
        SessionDateFormat = savedFormat;
        BookingDate = savedBooking;
        SessionOperator.groupsHandled = keptHandled;
        // The earlier options are not kept; an empty options element is loaded in their place.
        SystemOptions.LoadFromText("<OPCJE/>");
    }
    RealEngineTest::TearDown();
}

} // namespace szk::test
