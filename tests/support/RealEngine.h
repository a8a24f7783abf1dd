// Fixture that runs MainEngineAdapter against the built engine library on a
// fresh database file, logged in as an administrator.
#pragma once
#include "core/DllCom.h"
#include <gtest/gtest.h>
#include <memory>

namespace szk::test
{
class RealEngineTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Administrator created with the database.
    static const char* AdminUser() { return "admin"; }
    static const char* AdminPassword() { return "admin"; }

    wxString databasePath;

private:
    std::unique_ptr<DllCom> engine;
    DllCom* previous = nullptr;
    bool writesAllowed = true;
    long waitSeconds = 0;
    wxString directory;
};
} // namespace szk::test
