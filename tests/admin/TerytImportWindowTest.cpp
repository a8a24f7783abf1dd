// "Import bazy SIMC" from the side tree on the real engine: the chosen file
// imported in the background and reported; a refused file keeps the old
// register and shows the engine's text; cancelling sends nothing.
#include "commands/TTree_menu.h"
#include "core/CommandIds.h"
#include "shell/TMain.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/ScriptedEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/testing.h>
#include <wx/utils.h>

using namespace szk;

namespace
{
// Drives the import through a main window, so a test covers the way from the side tree item to the
// rows in the register.
class TerytImportWindowTest : public test::RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // A skipped or failed base set-up returns before main is made. TearDown still runs then,
        // and takes the null main as the sign that there is nothing to close.
        if (IsSkipped() || HasFatalFailure())
            return;
        config.Open();
        main = new TMain(nullptr, wxID_ANY);
    }
    void TearDown() override
    {
        if (main)
        {
            // The window goes before the configuration store, as it was made while the store was
            // open.
            test::CloseTestMainWindow(main);
            config.Close();
        }
        for (const wxString& f : files)
            wxRemoveFile(f);
        RealEngineTest::TearDown();
    }
    wxString File(const char* text)
    {
        const wxString path = wxFileName::CreateTempFileName("szk-teryt");
        // The temporary wxFFile closes at the end of this statement, so the text is on disk before
        // the import opens the file.
        wxFFile(path, "w").Write(wxString::FromUTF8(text), wxConvUTF8);
        files.push_back(path);
        return path;
    }
    // Answers the file dialog: an empty path presses Cancel, and another one is handed to the
    // dialog and accepted. The title is checked in both cases.
    static test::ExpectAnswered<wxFileDialog> Choose(const wxString& path)
    {
        return test::ExpectAnswered<wxFileDialog>(
            [path](wxFileDialog& d)
            {
                EXPECT_EQ(d.GetMessage(), wxString::FromUTF8("Wybierz plik zawierający dane bazy SIMC"));
                if (path.empty())
                    return wxID_CANCEL;
                szk::test::TakeFilePath(d, path);
                return wxID_OK;
            });
    }

    // "Import bazy SIMC" of the administration branch, as the operator picks it.
    void Activate() { EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeAdminImportSimc)); }

    test::TempConfigStore config;
    TMain* main = nullptr;
    std::vector<wxString> files;
};
} // namespace

TEST_F(TerytImportWindowTest, SimcFileFromTheSideTree)
{
    // Two rows, the second without SYM, give the count of 2 in the report and the names Łódź and
    // Kęty in the register.
    const wxString good =
        File("<teryt><catalog name=\"SIMC\"><row><col name=\"NAZWA\">Łódź</col>"
             "<col name=\"SYM\">0958711</col></row><row><col name=\"NAZWA\">Kęty</col></row>"
             "</catalog></teryt>");
    main->GetSideTree()->ShowBranch(BranchAdministration, 0);
    wxTEST_DIALOG(Activate(), Choose(good),
                  test::BoxStartingWith(
                      wxString::FromUTF8("Import zakończony poprawnie\nIlość wczytanych rekordów: 2")));
    EXPECT_EQ(Scalar("SELECT group_concat(NAZWA, '|') FROM TERYT_SIMC"), "Łódź|Kęty");

    const wxString terc = File("<teryt><catalog name=\"TERC\"><row/></catalog></teryt>");
    wxTEST_DIALOG(
        Activate(), Choose(terc),
        test::BoxStartingWith(wxString::FromUTF8("Błąd formatu pliku wejściowego. Gałąź <catalog> nie jest "
                                                 "typu <SIMC>")));
    // No message box is listed after the file dialog, so a box shown after cancelling would fail
    // the test.
    wxTEST_DIALOG(Activate(), Choose(""));
    // One query serves both the refused TERC file and the cancelled choice: the two rows of the
    // first import must have survived both.
    EXPECT_EQ(Scalar("SELECT group_concat(NAZWA, '|') FROM TERYT_SIMC"), "Łódź|Kęty");
}
