// The record windows made ahead after log-in, on the real engine: once the
// main window has painted, the pupil's record dialog and the new resident's
// dialog wait hidden, one made in each idle pass; the side tree's "Dane
// ucznia" and the menu's "Nowy mieszkaniec" show those, filled as at any
// opening.
#include "core/CommandIds.h"
#include "core/Dictionaries.h"
#include "core/MainWindowTimer.h"
#include "core/TSessionOperator.h"
#include "enrolment/TFStudent.h"
#include "forms/TFKlient.h"
#include "forms/TPOsoba.h"
#include "people/TFMieszkaniec.h"
#include "school/TFKategoria.h"
#include "shell/TMain.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/PupilThroughForm.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include "tests/support/WindowState.h"
#include <gtest/gtest.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

using namespace szk;
using namespace szk::test;

namespace
{
class WindowsAheadAfterLogInTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        config.Open();
        savedBooking = BookingDate;
        BookingDate = wxDateTime::Today().Format("%d-%m-%Y");
        ASSERT_TRUE(LoadDictionaries());
        main = new TMain(nullptr, wxID_ANY);
    }
    void TearDown() override
    {
        if (main)
        {
            if (MainWindowTimer)
                MainWindowTimer->Stop();
            CloseTestMainWindow(main);
        }
        if (config.IsOpen())
        {
            BookingDate = savedBooking;
            config.Close();
        }
        RealEngineTest::TearDown();
    }

    long NewGroup(long parent, const wxString& name)
    {
        TFKategoria group(main);
        EXPECT_TRUE(group.Load(0, parent));
        group.GetNameField()->SetValue(name);
        EXPECT_TRUE(group.Save()) << name;
        return group.GetGroupId();
    }

    TempConfigStore config;
    wxString savedBooking;
    TMain* main = nullptr;
};

wxString Surname(TFKlient& dialog)
{
    return static_cast<wxTextCtrl*>(dialog.GetPersonPanel()->FindField("NAZWISKO"))->GetValue();
}
} // namespace

TEST_F(WindowsAheadAfterLogInTest, RecordDialogsWaitOnceTheWindowHasPainted)
{
    const long group = NewGroup(NewGroup(0, "Liceum"), "1a");
    const long pupil = AddPupilThroughForm(main, group, BookingDate, "Kowalska", "Ewa");
    ASSERT_GT(pupil, 0);

    // None is made before the window's first paint, which would wait for
    // them: shown, not yet painted, idle.
    main->Show();
    main->WantWindowsAhead();
    wxTheApp->ProcessIdle();
    wxTheApp->ProcessIdle();
    EXPECT_EQ(nullptr, HiddenWindowOf<TFStudent>());
    EXPECT_EQ(nullptr, HiddenWindowOf<TFMieszkaniec>());
    main->Hide();

    main->ShowAfterLogin();
    TFStudent* record = nullptr;
    TFMieszkaniec* resident = nullptr;
    for (int i = 0; i < 200 && !(record && resident); ++i)
    {
        wxYield();
        wxMilliSleep(5);
        wxTheApp->ProcessIdle();
        record = HiddenWindowOf<TFStudent>();
        resident = HiddenWindowOf<TFMieszkaniec>();
    }
    ASSERT_NE(nullptr, record);
    ASSERT_NE(nullptr, resident);

    // The user's roads take them, with the pupil's own data.
    ASSERT_TRUE(main->OpenLink(wxString::Format("DANE_STUDENTA?ID_KLIENT=%ld", pupil)));
    wxTEST_DIALOG(main->GetSideTreeDispatcher().Dispatch(TreePupilEdit),
                  ExpectAnswered<TFStudent>(
                      [&](TFStudent& dialog)
                      {
                          EXPECT_EQ(record, &dialog);
                          EXPECT_EQ(pupil, dialog.GetClientId());
                          EXPECT_EQ("Kowalska", Surname(dialog));
                          return int(wxID_CANCEL);
                      }));
    wxCommandEvent menu(wxEVT_MENU, CmdResidentNew);
    wxTEST_DIALOG(main->ProcessWindowEvent(menu), ExpectAnswered<TFMieszkaniec>(
                                                      [&](TFMieszkaniec& dialog)
                                                      {
                                                          EXPECT_EQ(resident, &dialog);
                                                          EXPECT_EQ(0, dialog.GetClientId());
                                                          EXPECT_EQ("", Surname(dialog));
                                                          return int(wxID_CANCEL);
                                                      }));

    // Both wanted again once closed: one made in each idle pass.
    EXPECT_EQ(nullptr, HiddenWindowOf<TFStudent>());
    EXPECT_EQ(nullptr, HiddenWindowOf<TFMieszkaniec>());
    wxTheApp->ProcessIdle();
    EXPECT_NE(HiddenWindowOf<TFStudent>() == nullptr, HiddenWindowOf<TFMieszkaniec>() == nullptr)
        << "one made in the first pass";
    wxTheApp->ProcessIdle();
    EXPECT_NE(nullptr, HiddenWindowOf<TFStudent>());
    EXPECT_NE(nullptr, HiddenWindowOf<TFMieszkaniec>());
}
