// A test that starts the program as a new school does: an empty folder with
// its settings file, the log-in dialog creating the database with its first
// administrator ("admin" / "tajne1"), then the main window after log-in.
#pragma once
#include "core/DllCom.h"
#include "shell/TMain.h"
#include <gtest/gtest.h>
#include <memory>
#include <wx/string.h>

namespace szk::test
{
class FreshProgramTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Before the log-in, in the program's new (current) folder.
    virtual void PrepareFolder() {}

    TMain* main = nullptr;
    wxString directory;

private:
    wxString previousDirectory;
    std::unique_ptr<DllCom> engine;
    DllCom* previousAdapter = nullptr;
    long waitSeconds = 0;
    bool logReplaced = false;
};
} // namespace szk::test
