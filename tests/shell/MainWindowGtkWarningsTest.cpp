// Dialogs opened from the main window as the operator opens them, shown and
// laid out by the toolkit: GTK prints no warning on the way. The person
// dialogs, a refused save with its message, the operator record and the
// leavers' notification recipients with a branch's operators.
#include "commands/TTree_menu.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/EngineLibrary.h"
#include "core/TEngineQuery.h"
#include "forms/TWWW_PowiadomieniaKonf.h"
#include "forms/TWWW_PowiadomieniaKonf_Miasto.h"
#include "leavers/TFObsluga_odchodzacych.h"
#include "shell/TMain.h"
#include "shell/wxMyProgressDialog.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/FreshProgramTest.h"
#include "tests/support/GtkWarnings.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/TestMainWindow.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/testing.h>

namespace szk
{
namespace
{
// The dialog shown as the operator sees it, its layout run, then closed.
int ShownAndClosed(wxDialog& dialog)
{
    dialog.Show();
    for (int i = 0; i < 5; ++i)
        wxTheApp->Yield(true);
    dialog.Hide();
    return wxID_CANCEL;
}

// Shown as above, with something done while it is on the screen.
template <class Dialog> test::ExpectAnswered<Dialog> ShownWhile(std::function<void(Dialog&)> work)
{
    return test::ExpectAnswered<Dialog>(
        [work](Dialog& dialog)
        {
            dialog.Show();
            for (int i = 0; i < 5; ++i)
                wxTheApp->Yield(true);
            work(dialog);
            for (int i = 0; i < 5; ++i)
                wxTheApp->Yield(true);
            dialog.Hide();
            return int(wxID_CANCEL);
        });
}

class MainWindowGtkWarningsTest : public test::FreshProgramTest
{
protected:
    void ExpectNone(test::GtkWarnings& warnings, const char* where)
    {
        for (const std::string& warning : warnings.seen)
            ADD_FAILURE() << where << ": " << warning;
        warnings.seen.clear();
    }
};

TEST_F(MainWindowGtkWarningsTest, PupilAndTeacherDialogsOpenWithoutToolkitWarnings)
{
    test::GtkWarnings warnings;
    ASSERT_TRUE(warnings.Ready());
    for (const long command : {CmdPupilNew, CmdTeacherNew, CmdResidentNew, CmdOperatorNew})
    {
        wxTEST_DIALOG(test::PickMenuCommand(*main, command), test::ExpectAnswered<wxDialog>(ShownAndClosed));
        for (const std::string& warning : warnings.seen)
            ADD_FAILURE() << command << ": " << warning;
        warnings.seen.clear();
    }
}

// The operator's own record from his side tree.
TEST_F(MainWindowGtkWarningsTest, OwnOperatorRecordOpensWithoutToolkitWarnings)
{
    test::GtkWarnings warnings;
    ASSERT_TRUE(warnings.Ready());
    test::PickMenuCommand(*main, CmdOwnOperator);
    wxTEST_DIALOG(EXPECT_TRUE(test::ActivateSideTreeItem(*main->GetSideTree(), TreeOperatorEdit)),
                  test::ExpectAnswered<wxDialog>(ShownAndClosed));
    ExpectNone(warnings, "operator record");
}

// "OK" of a new pupil with nothing typed: refused with a message while the
// dialog stays on the screen.
TEST_F(MainWindowGtkWarningsTest, RefusedSaveShowsItsMessageWithoutToolkitWarnings)
{
    test::GtkWarnings warnings;
    ASSERT_TRUE(warnings.Ready());
    wxTEST_DIALOG(test::PickMenuCommand(*main, CmdPupilNew),
                  ShownWhile<wxDialog>(
                      [](wxDialog& dialog)
                      {
                          wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                          ok.SetEventObject(&dialog);
                          wxTEST_DIALOG(dialog.ProcessWindowEvent(ok),
                                        wxExpectModal<wxMessageDialog>(wxID_OK));
                      }));
    ExpectNone(warnings, "refused save");
}

// The leavers' window, "Ustawienia", "Konfiguracja szybkich powiadomień":
// the branches, then the operators of one.
TEST_F(MainWindowGtkWarningsTest, NotificationRecipientsOpenWithoutToolkitWarnings)
{
    ASSERT_TRUE(LoadSecondEngineLibrary());
    main->BuildCommandBars();
    TEngineQuery city;
    long cityId = 0;
    ASSERT_TRUE(city.SetId(L"<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"0\" NAZWA=\"Łódź\" PRZESTRZEN=\"GRUPA\"/>",
                           cityId, false));
    ASSERT_TRUE(city.ExecuteWrite(FormatCommand("<KTG_LISTA TYP_AKCJI=\"ZAPIS\"><KTG_LISTA_NOWA TYP=\"6\" "
                                                "ID_ELEMENT=\"0\"/><KATEGORIA ID=\"%ld\"/></KTG_LISTA>",
                                                cityId),
                                  false));
    test::GtkWarnings warnings;
    ASSERT_TRUE(warnings.Ready());
    test::PickMenuCommand(*main, CmdLeavingStudents);
    auto* window =
        wxDynamicCast(wxWindow::FindWindowById(TFObsluga_odchodzacych::WindowId), TFObsluga_odchodzacych);
    ASSERT_NE(nullptr, window);
    for (int i = 0; i < 5; ++i)
        wxTheApp->Yield(true);
    ExpectNone(warnings, "leavers' window");
    int listed = 0;
    wxCommandEvent recipients(wxEVT_MENU, TFObsluga_odchodzacych::RecipientsId);
    wxTEST_DIALOG(window->ProcessWindowEvent(recipients),
                  ShownWhile<TWWW_PowiadomieniaKonf>(
                      [&](TWWW_PowiadomieniaKonf& cities)
                      {
                          listed = cities.GetList()->GetItemCount();
                          cities.GetList()->SelectRow(0);
                          wxTEST_DIALOG(cities.View(), ShownWhile<TWWW_PowiadomieniaKonf_Miasto>(
                                                           [](TWWW_PowiadomieniaKonf_Miasto&) {}));
                      }));
    EXPECT_EQ(1, listed);
    ExpectNone(warnings, "notification recipients");
    window->Destroy();
}

// The progress window of a background command with its "Anuluj" button,
// shown and pulsed as a long command shows it.
TEST_F(MainWindowGtkWarningsTest, CancellableProgressWindowShowsWithoutToolkitWarnings)
{
    test::GtkWarnings warnings;
    ASSERT_TRUE(warnings.Ready());
    {
        wxMyProgressDialog progress(L"Przetwarzanie danych - proszę czekać...",
                                    L"Proszę czekać..." + wxString(' ', 93), 100, nullptr,
                                    wxPD_APP_MODAL | wxPD_AUTO_HIDE | wxMYPD_CANCEL_BUTTON);
        for (int i = 0; i < 20; ++i)
        {
            // "Anuluj" half-way: the next pulses report it.
            if (i == 10)
                progress.RequestCancel();
            EXPECT_EQ(progress.ShowActivity(L"Proszę czekać..."), i < 10);
            wxTheApp->Yield(true);
            wxMilliSleep(10);
        }
        auto* cancel = wxDynamicCast(progress.FindWindow(wxID_CANCEL), wxButton);
        ASSERT_NE(cancel, nullptr);
        EXPECT_TRUE(cancel->IsShown());
        EXPECT_GE(cancel->GetSize().x, cancel->GetBestSize().x);
    }
    ExpectNone(warnings, "progress window");
}
} // namespace
} // namespace szk
