// The record windows made ahead, on the real engine: none at log-in; the
// pupil's page makes the pupil's record dialog ahead and a residents' page
// (also the residents' search) the resident's dialog, the reports' branch the
// definable report's dialog, once the main window has painted and one in each
// idle pass; the side tree's "Dane ucznia" and "Raport definiowany" and the
// menu's "Nowy mieszkaniec" show those, filled as at any opening.
#include "core/CommandIds.h"
#include "core/Dictionaries.h"
#include "core/MainWindowTimer.h"
#include "core/SessionLoad.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "enrolment/TFStudent.h"
#include "forms/TFKlient.h"
#include "forms/TPOsoba.h"
#include "lists/TFWyborMieszkaniec.h"
#include "people/TFMieszkaniec.h"
#include "reports/definable/TFRaportDef.h"
#include "school/TFKategoria.h"
#include "shell/TMain.h"
#include "tests/support/AnsweredDialog.h"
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
class RecordWindowsAheadFromPagesTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        config.Open();
        // The operator's session as log-in loads it: windows are made ahead
        // only for a logged-in operator.
        ASSERT_TRUE(LoadOperatorSession(AdminUser(), 0));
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

TEST_F(RecordWindowsAheadFromPagesTest, PagesLeadingToARecordDialogMakeItAheadForItsOpening)
{
    const long group = NewGroup(NewGroup(0, "Liceum"), "1a");
    const long pupil = AddPupilThroughForm(main, group, BookingDate, "Kowalska", "Ewa");
    ASSERT_GT(pupil, 0);
    long building = 0;
    TEngineQuery query;
    ASSERT_TRUE(query.GetId("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"3\" NAZWA=\"Bursa\" "
                            "PRZESTRZEN=\"ZAKWATER\"></GRUPA>",
                            building));

    // Nothing at log-in.
    main->ShowAfterLogin();
    IdleAWhile();
    EXPECT_EQ(nullptr, HiddenWindowOf<TFStudent>());
    EXPECT_EQ(nullptr, HiddenWindowOf<TFMieszkaniec>());

    // The pupil's page: the record dialog only, taken by the side tree's
    // "Dane ucznia" with the pupil's own data.
    ASSERT_TRUE(main->OpenLink(wxString::Format("DANE_STUDENTA?ID_KLIENT=%ld", pupil)));
    IdleAWhile();
    TFStudent* record = HiddenWindowOf<TFStudent>();
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(nullptr, HiddenWindowOf<TFMieszkaniec>());
    wxTEST_DIALOG(main->GetSideTreeDispatcher().Dispatch(TreePupilEdit),
                  ExpectAnswered<TFStudent>(
                      [&](TFStudent& dialog)
                      {
                          EXPECT_EQ(record, &dialog);
                          EXPECT_EQ(pupil, dialog.GetClientId());
                          EXPECT_EQ("Kowalska", Surname(dialog));
                          return int(wxID_CANCEL);
                      }));

    // A residents' page: the resident's dialog, taken by the menu's
    // "Nowy mieszkaniec" empty.
    main->ShowAccommodationUnit(building, true);
    IdleAWhile();
    TFMieszkaniec* resident = HiddenWindowOf<TFMieszkaniec>();
    ASSERT_NE(nullptr, resident);
    wxCommandEvent menu(wxEVT_MENU, CmdResidentNew);
    wxTEST_DIALOG(main->ProcessWindowEvent(menu), ExpectAnswered<TFMieszkaniec>(
                                                      [&](TFMieszkaniec& dialog)
                                                      {
                                                          EXPECT_EQ(resident, &dialog);
                                                          EXPECT_EQ(0, dialog.GetClientId());
                                                          EXPECT_EQ("", Surname(dialog));
                                                          return int(wxID_CANCEL);
                                                      }));
}

TEST_F(RecordWindowsAheadFromPagesTest, NoneIsMadeBeforeTheFirstPaintAndOneInEachIdlePass)
{
    const long group = NewGroup(NewGroup(0, "Liceum"), "1a");
    const long pupil = AddPupilThroughForm(main, group, BookingDate, "Kowalska", "Ewa");
    ASSERT_GT(pupil, 0);

    // A group's page shown before the window's first paint, which would
    // wait for them: the dialog is made once it has painted.
    main->ShowGroup(group, false);
    main->Show();
    wxTheApp->ProcessIdle();
    wxTheApp->ProcessIdle();
    EXPECT_EQ(nullptr, HiddenWindowOf<TFStudent>());
    IdleAWhile();
    ASSERT_NE(nullptr, HiddenWindowOf<TFStudent>());

    // Both wanted at once, after each has been opened: one made in each pass.
    ASSERT_TRUE(main->OpenLink(wxString::Format("DANE_STUDENTA?ID_KLIENT=%ld", pupil)));
    wxTEST_DIALOG(main->GetSideTreeDispatcher().Dispatch(TreePupilEdit),
                  ExpectAnswered<TFStudent>([](TFStudent&) { return int(wxID_CANCEL); }));
    wxCommandEvent menu(wxEVT_MENU, CmdResidentNew);
    wxTEST_DIALOG(main->ProcessWindowEvent(menu),
                  ExpectAnswered<TFMieszkaniec>([](TFMieszkaniec&) { return int(wxID_CANCEL); }));
    EXPECT_EQ(nullptr, HiddenWindowOf<TFStudent>());
    EXPECT_EQ(nullptr, HiddenWindowOf<TFMieszkaniec>());
    wxTheApp->ProcessIdle();
    EXPECT_NE(HiddenWindowOf<TFStudent>() == nullptr, HiddenWindowOf<TFMieszkaniec>() == nullptr)
        << "one made in the first pass";
    wxTheApp->ProcessIdle();
    EXPECT_NE(nullptr, HiddenWindowOf<TFStudent>());
    EXPECT_NE(nullptr, HiddenWindowOf<TFMieszkaniec>());
}

TEST_F(RecordWindowsAheadFromPagesTest, TheReportsBranchAndTheResidentsSearchMakeTheirDialogsAhead)
{
    main->ShowAfterLogin();
    IdleAWhile();
    EXPECT_EQ(nullptr, HiddenWindowOf<TFRaportDef>());

    // "Raporty": the definable report's dialog, shown by its side tree item.
    wxCommandEvent reports(wxEVT_MENU, CmdReportOperations);
    main->ProcessWindowEvent(reports);
    IdleAWhile();
    TFRaportDef* report = HiddenWindowOf<TFRaportDef>();
    ASSERT_NE(nullptr, report);
    EXPECT_EQ(nullptr, HiddenWindowOf<TFMieszkaniec>());
    wxTEST_DIALOG(main->GetSideTreeDispatcher().Dispatch(TreeDefinableReport),
                  ExpectAnswered<TFRaportDef>(
                      [&](TFRaportDef& dialog)
                      {
                          EXPECT_EQ(report, &dialog);
                          return int(wxID_CANCEL);
                      }));

    // The residents' "Wybór osoby": its page keeps the side tree empty and
    // makes the resident's dialog ahead.
    wxCommandEvent search(wxEVT_MENU, CmdResidentOperations);
    wxTEST_DIALOG(main->ProcessWindowEvent(search), ExpectAnswered<TFWyborMieszkaniec>(
                                                        [](TFWyborMieszkaniec& dialog)
                                                        {
                                                            dialog.surnameField->SetValue("Nowak");
                                                            return PressOkAnswered(dialog);
                                                        }));
    EXPECT_FALSE(main->GetSideTree()->GetRootItem().IsOk());
    IdleAWhile();
    EXPECT_NE(nullptr, HiddenWindowOf<TFMieszkaniec>());
}
