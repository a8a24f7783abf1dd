// Moving pupils and the promotion from the main window's side tree, on the
// real engine: the move, the save of the group's promotion, its report and
// the undo pupil by pupil, which gives back the state before.
#include "controls/MyDatePicker.h"
#include "core/CommandIds.h"
#include "enrolment/TFPromocjaRaport.h"
#include "enrolment/TFPromocjaZapis.h"
#include "enrolment/TFPrzenies.h"
#include "shell/TMain.h"
#include "shell/wxHtmlWindow1.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <gtest/gtest.h>
#include <wx/checklst.h>
#include <wx/radiobut.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
void PressOk(wxDialog& dialog)
{
    wxCommandEvent event(wxEVT_BUTTON, wxID_OK);
    event.SetEventObject(&dialog);
    dialog.ProcessWindowEvent(event);
}

class PromotionWindowsTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // 1A (12) is promoted into 2A (13); 3A (14) is a third group.
        Sql("INSERT INTO KATEGORIA (ID_KATEGORIA, WYZEJ, GALAZ, POZIOM, PRZESTRZEN, NAZWA) VALUES "
            "(12, 1, 1, 2, 'GRUPA', '1A'), (13, 1, 1, 2, 'GRUPA', '2A'), (14, 1, 1, 2, 'GRUPA', '3A');"
            "INSERT INTO PROMOCJA_PRZEJSCIE (ID_KATEGORIA, ID_KATEGORIA_DOCELOWA) VALUES (12, 13);"
            "INSERT INTO OSOBA (ID_OSOBA, NAZWISKO, IMIE) VALUES (1, 'Nowak', 'Ewa'), (2, 'Zając', 'Jan'),"
            "(3, 'Adamska', 'Ola');"
            "INSERT INTO KLIENT (ID_KLIENT, ID_DANE, TYP, STATUS, ID_KATEGORIA, DATA1) VALUES "
            "(101, 1, 3, 1, 12, '2023-09-01'), (102, 2, 3, 1, 12, '2023-09-01'), (103, 3, 3, 1, 12, "
            "'2023-09-01')");
        config.Open();
        main = new TMain(nullptr, wxID_ANY);
    }
    void TearDown() override
    {
        if (main)
        {
            test::CloseTestMainWindow(main);
            config.Close();
        }
        RealEngineTest::TearDown();
    }

    std::string State()
    {
        return Scalar("SELECT group_concat(x, ' ') FROM (SELECT ID_KLIENT || ':' || ID_KATEGORIA AS x FROM "
                      "KLIENT "
                      "ORDER BY ID_KLIENT)") +
               " # " +
               Scalar("SELECT group_concat(x, ' ') FROM (SELECT ID_OKRES || ':' || ID_KLIENT || ':' || "
                      "ID_KATEGORIA "
                      "|| ':' || STATUS || ':' || DATA_OD AS x FROM SZK_KLIENT_KTG ORDER BY ID_OKRES)");
    }

    TempConfigStore config;
    TMain* main = nullptr;
};
} // namespace

TEST_F(PromotionWindowsTest, MoveThenPromoteAndUndoFromTheSideTree)
{
    main->currentGroupId = 12;
    // Two of the three pupils go to 3A.
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeGroupMovePupils)),
                  ExpectAnswered<TFPrzenies>(
                      [](TFPrzenies& dialog)
                      {
                          EXPECT_EQ(dialog.GetPupilList()->GetCount(), 3u);
                          EXPECT_EQ(dialog.GetPupilList()->GetString(0), "1. Adamska Ola");
                          dialog.GetPupilList()->Check(0);
                          dialog.GetPupilList()->Check(2);
                          EXPECT_TRUE(dialog.SetTargetGroup(14));
                          PressOk(dialog);
                          return dialog.GetReturnCode();
                      }));
    EXPECT_EQ(State().substr(0, 17), "101:12 102:14 103");
    EXPECT_EQ(Scalar("SELECT ID_KATEGORIA FROM KLIENT WHERE ID_KLIENT = 103"), "14");
    Sql("UPDATE KLIENT SET ID_KATEGORIA = 12 WHERE ID_KLIENT IN (102, 103)");

    const std::string before = State();
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeGroupPromotionSave)),
                  ExpectAnswered<TFPromocjaZapis>(
                      [](TFPromocjaZapis& dialog)
                      {
                          EXPECT_EQ(dialog.GetGroupId(), 12);
                          PressOk(dialog);
                          return dialog.GetReturnCode();
                      }),
                  wxExpectModal<wxMessageDialog>(wxID_YES).Describe("promotion question"));
    EXPECT_EQ(Scalar("SELECT group_concat(ID_KATEGORIA) FROM KLIENT"), "13,13,13");

    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeGroupPromotionReport)),
                  ExpectAnswered<TFPromocjaRaport>(
                      [](TFPromocjaRaport& dialog)
                      {
                          PressOk(dialog);
                          return dialog.GetReturnCode();
                      }));
    EXPECT_NE(main->GetStartPage()->GetHtml().Find("Zając"), wxNOT_FOUND);

    for (long pupil : {101L, 102L, 103L})
    {
        main->currentClientId = pupil;
        wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreePupilPromotionUndo)),
                      wxExpectModal<wxMessageDialog>(wxID_YES).Describe("undo question"));
    }
    EXPECT_EQ(State(), before);
}

TEST_F(PromotionWindowsTest, RefusalsLeaveTheDialogsOpen)
{
    TFPrzenies move(nullptr, wxID_ANY, wxEmptyString);
    ASSERT_TRUE(move.LoadPupils(12, 1));
    wxTEST_DIALOG(PressOk(move), BoxStartingWith(L"Nie wybrana żadna osoba"));
    move.GetPupilList()->Check(1);
    wxTEST_DIALOG(PressOk(move), BoxStartingWith("Nie wybrana grupa docelowa"));
    ASSERT_TRUE(move.SetTargetGroup(12));
    wxTEST_DIALOG(PressOk(move), BoxStartingWith(L"Aktualna grupa i grupa docelowa są takie same"));

    TFPromocjaZapis save(nullptr, wxID_ANY, wxEmptyString);
    save.SetGroupId(12);
    save.GetDatePicker()->SetValue(wxDateTime::Today() + wxDateSpan::Day());
    wxTEST_DIALOG(PressOk(save), BoxStartingWith(L"Data promocji nie może być późniejsza"));
    save.GetDatePicker()->SetValue(wxDateTime::Today());
    wxTEST_DIALOG(PressOk(save), wxExpectModal<wxMessageDialog>(wxID_NO).Describe("answered no"));
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_PROMOCJA"), "0");

    TFPromocjaRaport report(nullptr, wxID_ANY, wxEmptyString);
    report.SetGroupId(12);
    EXPECT_EQ(report.BuildCommand(),
              "<PROMOCJA TYP_AKCJI=\"RAPORT\" ID_OKRES=\"0\" ID_GRUPA=\"12\" "
              "ZAKRES_DAT_OD=\"0\" ZAKRES_DAT_DO=\"0\" ZRODLOWA=\"1\" DOCELOWA=\"0\"/>");
    report.GetStartPicker()->SetValue(wxDateTime(5, wxDateTime::Sep, 2024));
    report.GetTargetRadio()->SetValue(true);
    EXPECT_EQ(report.BuildCommand(), "<PROMOCJA TYP_AKCJI=\"RAPORT\" ID_OKRES=\"0\" ID_GRUPA=\"12\" "
                                     "ZAKRES_DAT_OD=\"2024-09-05\" ZAKRES_DAT_DO=\"0\" ZRODLOWA=\"0\" "
                                     "DOCELOWA=\"1\"/>");
    report.GetEndPicker()->SetValue(wxDateTime(4, wxDateTime::Sep, 2024));
    wxTEST_DIALOG(PressOk(report), BoxStartingWith(L"Data końcowa musi być późniejsza"));
}
