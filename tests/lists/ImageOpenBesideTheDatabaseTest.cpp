// "Wczytaj obraz" shows the toolkit's real file dialog on the program's
// folder, where the database file lies: the dialog reads and closes the
// database's files, and other workstations' tools on the file lose nothing.
#include "core/CommandText.h"
#include "core/DllCom.h"
#include "core/EngineLibrary.h"
#include "lists/TPIToolbar.h"
#include "lists/TPImage.h"
#include "tests/support/OtherWorkstation.h"
#include "tests/support/RealDialogs.h"
#include "tests/support/RealEngine.h"
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/timer.h>
#include <wx/xml/xml.h>

namespace szk
{
namespace
{

class ImageOpenBesideTheDatabaseTest : public test::RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        // The program works in its database's folder.
        previousDirectory = wxGetCwd();
        wxSetWorkingDirectory(wxPathOnly(databasePath));
        frame = new wxFrame(nullptr, wxID_ANY, "img", wxDefaultPosition, wxSize(700, 600));
        frame->Show();
    }
    void TearDown() override
    {
        if (frame)
            frame->Destroy();
        wxTheApp->ProcessIdle();
        if (!previousDirectory.empty())
            wxSetWorkingDirectory(previousDirectory);
        RealEngineTest::TearDown();
    }

    // An operator saved by this program, as the operators' window saves one.
    static bool SaveOperator(const wxString& user, const wxString& password)
    {
        wxString command = FormatCommand("<OPERATOR_NOWY USER_NAME=\"%s\" HASLO=\"%s\" IMIE=\"Jan\" "
                                         "NAZWISKO=\"Nowak\" TYP=\"0\" STATUS=\"1\"/>",
                                         user, EngineMd5Digest(password));
        std::unique_ptr<wxXmlNode> answer;
        wxString text;
        return MainEngineAdapter->Execute(command, answer, text, false, false);
    }

    // "Wczytaj obraz" with its dialog left open for a while, as a user looks
    // through the folder, then cancelled; false when no dialog was shown.
    bool LookForAnImage()
    {
        auto* panel = new TPImage(frame);
        test::ScopedRealDialogs real;
        // The dialog shown, met on its way in.
        struct Seen : wxModalDialogHook
        {
            wxFileDialog* dialog = nullptr;
            int Enter(wxDialog* shown) override
            {
                if (auto* files = dynamic_cast<wxFileDialog*>(shown))
                    dialog = files;
                return wxID_NONE;
            }
            void Exit(wxDialog*) override {}
        } seen;
        seen.Register();
        bool shown = false;
        int ticks = 0;
        wxTimer watch;
        watch.Bind(wxEVT_TIMER,
                   [&](wxTimerEvent&)
                   {
                       if (seen.dialog && seen.dialog->IsModal() && ++ticks >= 30)
                       {
                           watch.Stop();
                           shown = true;
                           seen.dialog->EndModal(wxID_CANCEL);
                       }
                   });
        watch.Start(50);
        wxCommandEvent open(wxEVT_MENU, ImageCmdOpen);
        panel->GetEventHandler()->ProcessEvent(open);
        watch.Stop();
        seen.Unregister();
        return shown;
    }

    wxString previousDirectory;
    wxFrame* frame = nullptr;
};

TEST_F(ImageOpenBesideTheDatabaseTest, OtherWorkstationsAfterTheFileDialogLoseNothing)
{
    ASSERT_TRUE(SaveOperator("przed", "haslo1"));
    EXPECT_TRUE(LookForAnImage());

    // The nightly tool meanwhile, a read and a save.
    EXPECT_TRUE(
        test::RunOnOtherWorkstation(databasePath, "przed", "haslo1", "<OPERATOR_LISTA STATUS=\"1\"/>"));
    EXPECT_TRUE(OtherWorkstation(FormatCommand("<OPERATOR_NOWY USER_NAME=\"%s\" HASLO=\"%s\" IMIE=\"Ewa\" "
                                               "NAZWISKO=\"Nowak\" TYP=\"0\" STATUS=\"1\"/>",
                                               wxString("narzedzie"), EngineMd5Digest("haslo2"))));
    EXPECT_TRUE(wxFileExists(databasePath + "-wal"));

    // The program saves afterwards: the other workstation sees it.
    EXPECT_TRUE(SaveOperator("po", "haslo3"));
    EXPECT_TRUE(test::RunOnOtherWorkstation(databasePath, "po", "haslo3", "<OPERATOR_LISTA STATUS=\"1\"/>"));
    EXPECT_TRUE(
        test::RunOnOtherWorkstation(databasePath, "narzedzie", "haslo2", "<OPERATOR_LISTA STATUS=\"1\"/>"));
    EXPECT_EQ(Scalar("PRAGMA integrity_check"), "ok");
}

} // namespace
} // namespace szk
