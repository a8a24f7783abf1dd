/*
 * Gives each test a temporary directory, a database file in it and its own engine adapter, and
 * points the program's globals at them. SetUp loads the library, saves the globals, then sends the
 * open, create and login commands in that order; TearDown closes the database, restores the
 * globals and deletes the directory. Sql and Scalar go past the engine, through SQLite on the same
 * file. SessionDatesScope saves and restores the two date globals in the same manner.
 */
#include "tests/support/RealEngine.h"
#include "BuildPaths.h"
#include "core/CategoryLists.h"
#include "core/CommandText.h"
#include "core/EngineLibrary.h"
#include "core/Reconnect.h"
#include "core/TSessionOperator.h"
#include "tests/support/OtherWorkstation.h"
#include <memory>
#include <sqlite3.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/xml/xml.h>

namespace szk::test
{
namespace
{
// Runs one command quietly; the engine's description when it fails.
bool RealEngineRun(DllCom& engine, const wxString& command, wxString& reason)
{
    std::unique_ptr<wxXmlNode> answer;
    wxString text;
    // Execute gets a copy, so nothing it does to the text reaches the caller's command.
    wxString sent = command;
    const bool ok = engine.Execute(sent, answer, text, false, false);
    reason = ok ? wxString() : LastEngineMessage;
    return ok;
}
} // namespace

SessionDatesScope::SessionDatesScope(const wxString& format, const wxString& booking)
    : savedFormat(SessionDateFormat), savedBooking(BookingDate)
{
    SessionDateFormat = format;
    BookingDate = booking;
}

SessionDatesScope::~SessionDatesScope()
{
    SessionDateFormat = savedFormat;
    BookingDate = savedBooking;
}

void RealEngineTest::SetUp()
{
    // Skipping returns at once, with engine null and directory empty; TearDown still runs and
    // checks both.
    if (!LoadEngineLibrary(SZK_ENGINE_LIBRARY))
        GTEST_SKIP() << "engine library not available: " << SZK_ENGINE_LIBRARY;

    directory = wxFileName::CreateTempFileName("szk-engine");
    // CreateTempFileName creates a file, which must go before a directory can take its name.
    wxRemoveFile(directory);
    wxFileName::Mkdir(directory, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    databasePath = directory + "/test.fdb";

    engine = std::make_unique<DllCom>();
    // Saved before the assignments below, as TearDown puts these values back.
    previous = MainEngineAdapter;
    writesAllowed = WritesAllowed;
    waitSeconds = ReconnectWaitSeconds;
    MainEngineAdapter = engine.get();
    WritesAllowed = true;
    ReconnectWaitSeconds = -1;
    // The group tree of the last test's database is not this one's.
    GroupList.MarkOutOfDate();

    const wxString steps[] = {
        FormatCommand("<BAZA_OTWORZ PLIK_BAZY=\"%s\" SERWER=\"%s\" PORT=\"%s\" PROXY=\"\" PROXY_PORT=\"\" "
                      "PROXY_USER=\"\" PROXY_PASS=\"\" PROXY_TIMEOUT=\"%ld\"/>",
                      databasePath, "", "", 0L),
        FormatCommand("<BAZA_UTWORZ PLIK_BAZY=\"%s\" ADMIN_USER=\"%s\" ADMIN_HASLO=\"%s\"/>", databasePath,
                      AdminUser(), EngineMd5Digest(AdminPassword())),
        FormatCommand("<SESJA_LOGIN USER_NAME=\"%s\" HASLO=\"%s\" KONTROLER=\"\" NUMER_MAC=\"%s\" "
                      "NUMER_IP_WEWN=\"%s\" KOMP_NAZWA=\"%s\"/>",
                      AdminUser(), EngineMd5Digest(AdminPassword()), "00-00-00-00-00-00", "127.0.0.1",
                      "test"),
    };
    // Stops at the first command that fails. An unknown command skips the test, any other reason
    // fails it; the report names the command only up to its first space, without its attributes.
    for (const wxString& step : steps)
    {
        wxString reason;
        if (RealEngineRun(*engine, step, reason))
            continue;
        if (reason.Contains("Nieznane polecenie"))
            GTEST_SKIP() << "the engine does not know this command yet: " << step.BeforeFirst(' ');
        FAIL() << "engine set-up failed at " << step.BeforeFirst(' ') << ": " << reason;
    }
}

void RealEngineTest::TearDown()
{
    if (engine)
    {
        wxString reason;
        // Sent even when set-up failed half way; the result is ignored, so the clean-up goes on.
        RealEngineRun(*engine, "<BAZA_ZAMKNIJ/>", reason);
        // The global is put back before the adapter is destroyed, so it does not point at a freed
        // object.
        MainEngineAdapter = previous;
        WritesAllowed = writesAllowed;
        ReconnectWaitSeconds = waitSeconds;
        engine.reset();
    }
    if (!directory.empty())
        wxDir::Remove(directory, wxPATH_RMDIR_RECURSIVE);
}
void RealEngineTest::Sql(const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(databasePath.utf8_string().c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    // A failing ASSERT_EQ returns from the function, so the text is copied and the database closed
    // before rc is checked.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

std::string RealEngineTest::Scalar(const char* sql)
{
    sqlite3* db = nullptr;
    // Stays when the open or the prepare fails. A query without a row, or with NULL in the first
    // column, gives an empty string instead.
    std::string out = "<error>";
    if (sqlite3_open(databasePath.utf8_string().c_str(), &db) == SQLITE_OK)
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK)
            out = sqlite3_step(s) == SQLITE_ROW && sqlite3_column_text(s, 0)
                      ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0))
                      : "";
        // Finalizing frees the column's text, which out has copied by now.
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return out;
}

bool RealEngineTest::OtherWorkstation(const wxString& command)
{
    return RunOnOtherWorkstation(databasePath, AdminUser(), AdminPassword(), command);
}
} // namespace szk::test
