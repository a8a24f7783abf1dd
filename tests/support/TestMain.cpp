// Entry point of the client test programs: starts the toolkit (GUI tests run
// under Xvfb) with the progress window the program registers, then
// GoogleTest. A modal dialog that no wxTEST_DIALOG expects fails the test and
// is dismissed instead of blocking the run; toolkit assertions fail the test
// instead of showing a box.
#include "shell/wxMyProgressDialog.h"
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <langinfo.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/modalhook.h>

namespace
{
class TestApp : public wxApp
{
public:
    bool OnInit() override
    {
        wxInitAllImageHandlers();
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
} // namespace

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
    // Sources hold UTF-8 literals; narrow-to-wide conversion follows LC_CTYPE.
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0)
        std::setlocale(LC_CTYPE, "C.UTF-8");
    std::setlocale(LC_NUMERIC, "C");
    UnexpectedModalHook unexpected;
    unexpected.Register();
    const int rc = RUN_ALL_TESTS();
    unexpected.Unregister();
    // Leave without tearing the toolkit down: windows and timers left by a
    // failed test must not hang the exit.
    fflush(stdout);
    fflush(stderr);
    std::_Exit(rc);
}
