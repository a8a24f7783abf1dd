// Fixture that runs MainEngineAdapter against the built engine library on a
// fresh database file, logged in as an administrator.
#pragma once
#include "core/DllCom.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace szk::test
{
// The session's date format and booking day as a test sets them, put back
// when the scope ends.
class SessionDatesScope
{
public:
    SessionDatesScope(const wxString& format, const wxString& booking);
    ~SessionDatesScope();
    SessionDatesScope(const SessionDatesScope&) = delete;
    SessionDatesScope& operator=(const SessionDatesScope&) = delete;

private:
    wxString savedFormat, savedBooking;
};

class RealEngineTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Administrator created with the database.
    static const char* AdminUser() { return "admin"; }
    static const char* AdminPassword() { return "admin"; }

    wxString databasePath;

    // Straight on the database file, beside the engine: fixture rows in,
    // the first column of the first row out ("<error>" when it fails).
    void Sql(const char* sql);
    std::string Scalar(const char* sql);

    // A command of another workstation: the engine's command-line tool, an
    // engine connection of its own on the same database, logged in as the
    // administrator. True when the command was answered OK.
    bool OtherWorkstation(const wxString& command);

private:
    std::unique_ptr<DllCom> engine;
    DllCom* previous = nullptr;
    bool writesAllowed = true;
    long waitSeconds = 0;
    wxString directory;
};
} // namespace szk::test
