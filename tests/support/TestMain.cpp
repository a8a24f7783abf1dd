// Entry point of the client test programs: starts the toolkit (GUI tests run
// under Xvfb, in Polish) with the progress window the program registers, then
// GoogleTest. A modal dialog that no wxTEST_DIALOG expects fails the test and
// is dismissed instead of blocking the run; toolkit assertions fail the test
// instead of showing a box.
#include "core/ProgramLanguage.h"
#include "core/ProgramTempFolder.h"
#include "shell/wxMyProgressDialog.h"
#include "tests/support/RealDialogs.h"
#include <cstdlib>
#include <gtest/gtest.h>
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
    const int rc = RUN_ALL_TESTS();
    unexpected.Unregister();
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
