// "Pomoc/O programie..." from the main window's menu: the dialog names the
// program's version as the build gives it.
#include "ProgramVersion.h"
#include "core/CommandIds.h"
#include "shell/TFOprogramie.h"
#include "shell/TMain.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/ScriptedEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <gtest/gtest.h>
#include <wx/stattext.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

// Sends the About command to a TMain backed by a scripted engine, copies the version label while
// the modal dialog is open, and compares it once the dialog has closed.
TEST(MainWindowAbout, AboutNamesTheProgramsVersion)
{
    TempConfigStore config;
    config.Open();
    ScriptedEngine engine;
    ScopedMainEngine scope{engine};
    // Set before the window is built, so commands sent from its constructor on already get an OK
    // answer.
    engine.SetResponder([](const wxString&) { return OkAnswer(); });
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    wxString version;
    wxCommandEvent about(wxEVT_MENU, CmdAbout);
    wxTEST_DIALOG(main->ProcessWindowEvent(about), ExpectAnswered<TFOprogramie>(
                                                       [&version](TFOprogramie& dialog)
                                                       {
                                                           version = dialog.GetVersionLabel()->GetLabel();
                                                           return static_cast<int>(wxID_CANCEL);
                                                       }));
    // Exact match: a build version of 1.2 needs "Wersja: 1.2"; had the callback not run, version
    // would still be empty.
    EXPECT_EQ(wxString("Wersja: ") + SZK_PROGRAM_VERSION, version);
    EXPECT_FALSE(version.Contains("_")) << "the placeholder is replaced";
    // An empty version would pass the comparison above with a bare "Wersja: ".
    EXPECT_FALSE(wxString(SZK_PROGRAM_VERSION).empty());
    // The window closes while its engine scope and configuration store are still in place.
    CloseTestMainWindow(main);
    config.Close();
}
