// The main window on the real engine with days in "dd-mm-yyyy" and a
// settings file of its own. The derived SetUp stores the school it needs,
// then opens the window (OpenMain), which reads it; all put back after.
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
class DayFirstMainWindow : public RealEngineTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    void OpenMain();
    // The id a command of the school's windows answers; 0 and a failure
    // when refused.
    static long Id(const wxString& command);

    TempConfigStore config;
    TMain* main = nullptr;

private:
    bool saved = false;
    wxString dateFormat;
};
} // namespace szk::test
