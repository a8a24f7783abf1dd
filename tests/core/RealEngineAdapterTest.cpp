#include "BuildPaths.h"
#include "core/DllCom.h"
#include "core/EngineExecute.h"
#include "core/EngineLibrary.h"
#include "core/TEngineQuery.h"
#include "tests/support/RealEngine.h"
#include "tests/support/ScriptedEngine.h"
#include <gtest/gtest.h>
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
    EXPECT_FALSE(EngineBusy);
}

TEST(RealEngineLibrary, HelpersConvertPolishText)
{
    if (!LoadEngineLibrary(SZK_ENGINE_LIBRARY))
        GTEST_SKIP() << "engine library not available";
    const wxString digest = EngineMd5Digest(L"zażółć");
    EXPECT_EQ(digest.length(), 32u);
    EXPECT_NE(digest, EngineMd5Digest("zazolc"));
    const wxString encoded = EngineBlowfishEncode(L"hasło", "klucz");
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
    const wxString notALibrary = wxFileName::CreateTempFileName("szk-second");
    wxFFile(notALibrary, "w").Write("text");
    EXPECT_FALSE(LoadSecondEngineLibrary(notALibrary));
    wxRemoveFile(notALibrary);
    EXPECT_FALSE(IsSecondEngineLoaded());
}
