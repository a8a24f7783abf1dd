/*
 * Keeps the session's date format, replaces it with day first and gives the test its own settings
 * store. SetUp leaves main null, so a derived class can store data before it calls OpenMain.
 * TearDown undoes these steps in reverse order.
 */
#include "tests/support/DayFirstMainWindow.h"

#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "shell/TMain.h"
#include "tests/support/TestMainWindow.h"

#include <gtest/gtest.h>

namespace szk::test
{
void DayFirstMainWindow::SetUp()
{
    RealEngineTest::SetUp();
    // After a skip or failure in the base, saved stays false, and TearDown then neither restores a
    // format that was not kept nor closes a store that was not opened.
    if (IsSkipped() || HasFatalFailure())
        return;
    config.Open();
    saved = true;
    dateFormat = SessionDateFormat;
    SessionDateFormat = "dd-mm-yyyy";
}

void DayFirstMainWindow::TearDown()
{
    if (main)
    {
        // The window closes while its settings store and date format are still in place.
        CloseTestMainWindow(main);
        main = nullptr;
    }
    if (saved)
    {
        SessionDateFormat = dateFormat;
        config.Close();
    }
    RealEngineTest::TearDown();
}

void DayFirstMainWindow::OpenMain()
{
    main = new TMain(nullptr, wxID_ANY);
}

long DayFirstMainWindow::Id(const wxString& command)
{
    TEngineQuery query;
    long id = 0;
    EXPECT_TRUE(query.GetId(command, id, false)) << command;
    return id;
}
} // namespace szk::test
