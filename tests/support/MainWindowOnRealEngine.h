// The main window on the real engine as a school's operator starts it:
// days in "dd-mm-yyyy" with today as the booking day, the dictionaries
// read, rights control off and no groups handled; all put back after.
#pragma once
#include "tests/support/RealEngine.h"
#include "tests/support/TempConfigStore.h"

#include <wx/string.h>

namespace szk
{
class TMain;
}

namespace szk::test
{
class MainWindowOnRealEngine : public RealEngineTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    TempConfigStore config;
    TMain* main = nullptr;

private:
    bool saved = false;
    wxString savedFormat, savedBooking, keptHandled;
};

} // namespace szk::test
