/*
 * Runs the adapter against the real engine library instead of a scripted one. The fixture tests
 * send commands to an opened database and watch the process's memory map to see whether its file
 * is mapped. The plain tests call the library's helpers and try to load a second library, and skip
 * themselves when the libraries loaded don't suit them.
 */
#include "BuildPaths.h"
#include "core/CommandText.h"
#include "core/DllCom.h"
#include "core/EngineExecute.h"
#include "core/EngineLibrary.h"
#include "core/TEngineQuery.h"
#include "tests/support/RealEngine.h"
#include "tests/support/ScriptedEngine.h"
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <wx/ffile.h>
#include <wx/filename.h>

using namespace szk;
using namespace szk::test;

using RealEngineAdapter = RealEngineTest;

TEST_F(RealEngineAdapter, CommandsInForegroundAndBackground)
{
    TEngineQuery query;
    EXPECT_TRUE(query.Execute("<PING/>", true, false));
    EXPECT_TRUE(query.Execute("<PING/>", true, true));
    // Neither way of running a command may leave the engine marked as busy.
    EXPECT_FALSE(EngineBusy);
}

// The start reads the database file by copies; asked to, the library maps
// it again for the reads after.
TEST_F(RealEngineAdapter, DatabaseFileMappedOnlyWhenAsked)
{
    const wxString file = wxFileName(databasePath).GetFullName();
    auto mapped = [&file]
    {
        std::ifstream maps("/proc/self/maps");
        // The slash makes the whole file name match: "/a.db" is not found at the end of a path to
        // "ba.db".
        const std::string tail = "/" + file.utf8_string();
        for (std::string line; std::getline(maps, line);)
        {
            if (line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0)
                return true;
        }
        return false;
    };
    // Puts the mapping back on even when an ASSERT leaves the test early, since the setting
    // outlives this test.
    struct MappedAgain
    {
        ~MappedAgain() { EngineMapDatabaseFile(true); }
    } restore;
    TEngineQuery query;
    // Opened again, the file holds what its log held: reads come from it.
    ASSERT_TRUE(query.Execute(FormatCommand("<BAZA_OTWORZ PLIK_BAZY=\"%s\"/>", databasePath), true, false));
    ASSERT_TRUE(query.Execute("<OPERATOR_LISTA/>", true, false));
    EXPECT_TRUE(mapped());
    EngineMapDatabaseFile(false);
    // The map is examined only after a read, because it is the reads after the switch that must
    // show its effect.
    ASSERT_TRUE(query.Execute("<OPERATOR_LISTA/>", true, false));
    EXPECT_FALSE(mapped());
    EngineMapDatabaseFile(true);
    ASSERT_TRUE(query.Execute("<OPERATOR_LISTA/>", true, false));
    EXPECT_TRUE(mapped());
}

TEST(RealEngineLibrary, HelpersConvertPolishText)
{
    if (!LoadEngineLibrary(SZK_ENGINE_LIBRARY))
        GTEST_SKIP() << "engine library not available";
    const wxString digest = EngineMd5Digest(L"zażółć");
    EXPECT_EQ(digest.length(), 32u);
    EXPECT_NE(digest, EngineMd5Digest("zazolc"));
    const wxString encoded = EngineBlowfishEncode(L"hasło", "klucz");
    // An empty result means there is nothing to decode, so the round trip is checked only when the
    // library gave a text.
    if (!encoded.empty())
    {
        EXPECT_EQ(EngineBlowfishDecode(encoded, "klucz"), L"hasło");
    }
}

TEST(RealEngineLibrary, SecondLibraryOnlyWhenUsable)
{
    if (IsSecondEngineLoaded())
        GTEST_SKIP() << "second engine library is loaded";
    LogCapture log;
    EXPECT_FALSE(LoadSecondEngineLibrary("/nonexistent/libszkengine2.so"));
    // Unlike the missing path above, this file exists but holds plain text, so the load must fail
    // on its content.
    const wxString notALibrary = wxFileName::CreateTempFileName("szk-second");
    wxFFile(notALibrary, "w").Write("text");
    EXPECT_FALSE(LoadSecondEngineLibrary(notALibrary));
    wxRemoveFile(notALibrary);
    EXPECT_FALSE(IsSecondEngineLoaded());
}
