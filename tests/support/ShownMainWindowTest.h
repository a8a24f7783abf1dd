// The main window on the real engine, shown with its command bars, and its
// settings file a temporary one; closed after the test.
#pragma once
#include "tests/support/RealEngine.h"
#include "tests/support/TempConfigStore.h"

namespace szk
{
class TMain;
}

namespace szk::test
{
class ShownMainWindowTest : public RealEngineTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    // For a SetUp that prepares the database before the window opens.
    void ShowMainWindow();

    TempConfigStore config;
    TMain* main = nullptr;
};

} // namespace szk::test
