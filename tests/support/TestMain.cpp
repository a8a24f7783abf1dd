// Entry point of the client test programs: starts the toolkit (GUI tests run
// under Xvfb, in Polish) with the progress window the program registers, then
// GoogleTest. A modal dialog that no wxTEST_DIALOG expects fails the test and
// is dismissed instead of blocking the run; toolkit assertions fail the test
// instead of showing a box; a toolkit warning or critical fails the run,
// named with the test it came in.
#include "core/ProgramLanguage.h"
#include "core/ProgramTempFolder.h"
#include "shell/DesktopSettingsBackend.h"
#include "shell/wxMyProgressDialog.h"
#include "tests/support/GtkWarnings.h"
#include "tests/support/RealDialogs.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/intl.h>
#include <wx/modalhook.h>

namespace
{
class TestApp : public wxApp
{
public:
    bool OnInit() override
    {
        wxInitAllImageHandlers();
        // As the program: Polish whatever the system's language.
        szk::SetUpPolishLanguage();
        szk::AttachToolkitCatalogue();
        szk::ReadLibraryCatalogue();
        return true;
    }

    void OnAssertFailure(const wxChar* file, int line, const wxChar* func, const wxChar* cond,
                         const wxChar* msg) override
    {
        ADD_FAILURE() << "toolkit assertion: " << wxString(cond) << " " << wxString(msg) << " at "
                      << wxString(file) << ":" << line << " in " << wxString(func);
    }
};

class UnexpectedModalHook : public wxModalDialogHook
{
protected:
    int Enter(wxDialog* dialog) override
    {
        wxString text = dialog->GetTitle();
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
            text << ": " << box->GetMessage();
        ADD_FAILURE() << "unexpected modal dialog " << text;
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

UnexpectedModalHook* unexpectedHook = nullptr;

// Collects the toolkit's warnings of each test.
class WarningsOfEachTest : public ::testing::EmptyTestEventListener
{
public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        current = std::make_unique<szk::test::GtkWarnings>();
    }
    void OnTestEnd(const ::testing::TestInfo& test) override
    {
        // The toolkit's own: not the desktop services a test machine lacks
        // (D-Bus, dconf, colour management).
        static const std::set<std::string> toolkit{"Gtk", "Gdk", "GLib", "GLib-GObject", "Pango"};
        for (std::size_t i = 0; i < current->seen.size(); ++i)
            if (toolkit.count(current->domains[i]))
                seen.push_back(std::string(test.test_suite_name()) + "." + test.name() + ": [" +
                               current->domains[i] + "] " + current->seen[i]);
        current.reset();
    }
    std::vector<std::string> seen;

private:
    std::unique_ptr<szk::test::GtkWarnings> current;
};
} // namespace

namespace szk::test
{
ScopedRealDialogs::ScopedRealDialogs()
{
    if (unexpectedHook)
        unexpectedHook->Unregister();
}

ScopedRealDialogs::~ScopedRealDialogs()
{
    if (unexpectedHook)
        unexpectedHook->Register();
}
} // namespace szk::test

int main(int argc, char** argv)
{
    // As the program starts.
    szk::KeepDesktopSettingsWithoutSessionBus();
    ::testing::InitGoogleTest(&argc, argv);
    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
    {
        fprintf(stderr, "cannot start the toolkit (is DISPLAY set?)\n");
        return 2;
    }
    szk::RegisterProgressDialog();
    UnexpectedModalHook unexpected;
    unexpected.Register();
    unexpectedHook = &unexpected;
    auto* warnings = new WarningsOfEachTest;
    ::testing::UnitTest::GetInstance()->listeners().Append(warnings);
    int rc = RUN_ALL_TESTS();
    unexpected.Unregister();
    for (const std::string& line : warnings->seen)
        fprintf(stderr, "toolkit warning in %s\n", line.c_str());
    if (!warnings->seen.empty())
        rc = 1;
    // A test of the program's own exit asks for the whole one: the toolkit's
    // clean-up, then the static destructors.
    if (std::getenv("SZK_TEST_FULL_EXIT"))
    {
        wxTheApp->OnExit();
        wxEntryCleanup();
        return rc;
    }
    // Leave without tearing the toolkit down: windows and timers left by a
    // failed test must not hang the exit; the temporary folder goes first.
    szk::RemoveProgramTempFolder();
    fflush(stdout);
    fflush(stderr);
    std::_Exit(rc);
}
