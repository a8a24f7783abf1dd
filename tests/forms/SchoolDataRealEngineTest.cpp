// The school's own data and the governing bodies through the real engine,
// from the main window's menu commands.
#include "controls/wxXmlListCtrl.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandIds.h"
#include "core/EngineExecute.h"
#include "core/TEngineQuery.h"
#include "forms/TFDaneFirma.h"
#include "forms/TFOrganyProwadzace.h"
#include "forms/TPDaneFirma.h"
#include "shell/TMain.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/ScriptedEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <gtest/gtest.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Fixture with a main window on the real engine: a test sends menu commands to the window, answers
// the dialogs they open and then reads the stored rows with Scalar. The base class is set up first
// and torn down last, and config is open before the window is created and closed after the window
// has gone.
class SchoolDataRealEngineTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it is
        // tested again here. main then stays null and config unopened, which TearDown checks for,
        // as it runs even then.
        if (IsSkipped() || HasFatalFailure())
            return;
        config.Open();
        main = new TMain(nullptr, wxID_ANY);
    }
    void TearDown() override
    {
        if (main)
        {
            test::CloseTestMainWindow(main);
        }
        if (config.IsOpen())
            config.Close();
        RealEngineTest::TearDown();
    }
    // The event is handled before this returns, so a command that opens a modal dialog must be
    // sent inside wxTEST_DIALOG.
    void Menu(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        main->ProcessWindowEvent(event);
    }
    TempConfigStore config;
    TMain* main = nullptr;
};

// Types one fixed set of data with the given NIP and tries to save it. The result is a dialog end
// code, so an answer lambda can return it directly.
int SchoolDataFill(TFDaneFirma& dialog, const char* nip)
{
    TPDaneFirma* page = dialog.GetPage();
    page->GetShortNameCtrl()->SetValue("ZS");
    page->GetNameCtrl()->SetValue("Zespół Szkół");
    page->GetNipCtrl()->SetValue(nip);
    page->GetSeatTownCtrl()->SetValue("Radom");
    page->GetSeatStreetCtrl()->SetValue("Lipowa 2");
    return dialog.Save() ? wxID_OK : wxID_CANCEL;
}
} // namespace

TEST_F(SchoolDataRealEngineTest, SchoolDataAreMadeByTheirFirstSaveAndCheckedByTheEngine)
{
    // Nothing saved yet: the empty dialog, without a message.
    wxTEST_DIALOG(Menu(CmdSchoolData),
                  ExpectAnswered<TFDaneFirma>(
                      [](TFDaneFirma& dialog)
                      {
                          // The id is 1 before any row exists; the queries below read the row
                          // under that same id.
                          EXPECT_EQ(dialog.GetRecordId(), 1);
                          EXPECT_TRUE(dialog.GetPage()->GetNameCtrl()->GetValue().empty());
                          // A NIP with a wrong check digit is refused by the engine.
                          int result = wxID_OK;
                          // The two NIPs differ in the last digit alone. The weights 6, 5, 7, 2,
                          // 3, 4, 5, 6, 7 give 169 for 526025027, and 169 mod 11 is 4, so 4 passes
                          // and 5 does not.
                          wxTEST_DIALOG(result = SchoolDataFill(dialog, "5260250275"),
                                        ExpectBox(L"Niepoprawny numer NIP"));
                          EXPECT_EQ(result, wxID_CANCEL);
                          return SchoolDataFill(dialog, "5260250274");
                      }));
    EXPECT_EQ(Scalar("SELECT SKROT || '|' || NIP || '|' || TYP FROM DANE_FIRMA WHERE ID_DANE_FIRMA = 1"),
              "ZS|5260250274|1");
    wxTEST_DIALOG(Menu(CmdSchoolData), ExpectAnswered<TFDaneFirma>(
                                           [](TFDaneFirma& dialog)
                                           {
                                               // A second dialog from the same command must show
                                               // what the first one saved; cancelling it leaves the
                                               // row alone.
                                               EXPECT_EQ(dialog.GetPage()->GetNip(), "5260250274");
                                               return wxID_CANCEL;
                                           }));

    // A governing body of accommodation places.
    wxTEST_DIALOG(Menu(CmdAccommodationBodies),
                  ExpectAnswered<TFOrganyProwadzace>(
                      [](TFOrganyProwadzace& bodies)
                      {
                          EXPECT_EQ(bodies.GetTitle(), L"Organy prowadzące miejsca zakwaterowania");
                          // The same data without a NIP are accepted: an empty number is not held
                          // to the check digit.
                          wxTEST_DIALOG(bodies.Add(),
                                        ExpectAnswered<TFDaneFirma>([](TFDaneFirma& d)
                                                                    { return SchoolDataFill(d, ""); }));
                          EXPECT_EQ(bodies.GetList()->GetItemCount(), 1);
                          return wxID_CANCEL;
                      }));
    // Counted by TYP because the school's own row, with TYP 1, lies in the same table.
    EXPECT_EQ(Scalar("SELECT count(*) FROM DANE_FIRMA WHERE TYP = 3"), "1");
}

// Another workstation saves the school's data while "Dane szkoły" is open:
// this save is refused, the data are read again and what was typed is shown.
TEST_F(SchoolDataRealEngineTest, StaleSchoolDataAreRefusedAndReadAgain)
{
    // This save creates the row, so that both sides below have a stored state to read and change.
    wxTEST_DIALOG(Menu(CmdSchoolData),
                  ExpectAnswered<TFDaneFirma>([](TFDaneFirma& dialog)
                                              { return SchoolDataFill(dialog, "5260250274"); }));
    wxTEST_DIALOG(
        Menu(CmdSchoolData),
        ExpectAnswered<TFDaneFirma>(
            [this](TFDaneFirma& dialog)
            {
                // The other workstation's dialog read the data too.
                TEngineQuery read;
                EXPECT_TRUE(read.Execute("<DANE_FIRMA_DANE ID_DANE_FIRMA=\"1\"/>"));
                // The counter just read goes back in ZMIANA_NR, so this write is accepted, and the
                // dialog opened before it now holds stale data.
                EXPECT_TRUE(OtherWorkstation("<DANE_FIRMA_EDYTUJ ID_DANE_FIRMA=\"1\" SKROT=\"ZS\" "
                                             "NAZWA1=\"Zespół Szkół\" A_ULICA=\"Nowa 3\" ZMIANA_NR=\"" +
                                             read.GetField("ZMIANA_NR") + "\"/>"));
                dialog.GetPage()->GetNameCtrl()->SetValue("Zespół Szkół Nr 2");
                bool saved = true;
                // The boxes are expected in this order: the offer to read again, answered with
                // Yes, then the list of what was typed here.
                wxTEST_DIALOG(saved = dialog.Save(), BoxStartingWith(kChangedByAnotherMessage, wxID_YES),
                              BoxContaining(L"Nazwa: Zespół Szkół Nr 2"));
                EXPECT_FALSE(saved);
                // The form holds the other workstation's street, so it was filled again from the
                // database; the name therefore has to be typed once more.
                EXPECT_EQ(dialog.GetPage()->GetSeatStreetCtrl()->GetValue(), "Nowa 3");
                dialog.GetPage()->GetNameCtrl()->SetValue("Zespół Szkół Nr 2");
                return dialog.Save() ? wxID_OK : wxID_CANCEL;
            }));
    // The row keeps both changes: the name from this dialog and the street from the other
    // workstation.
    EXPECT_EQ(Scalar("SELECT NAZWA1 || '/' || A_ULICA FROM DANE_FIRMA WHERE ID_DANE_FIRMA = 1"),
              "Zespół Szkół Nr 2/Nowa 3");
}
