// "Grupa/Lista aktywnych gałęzi głównych" from the main window's menu on the
// real engine: the branches ticked and stored, shown ticked again.
#include "controls/wxCheckedListCtrl.h"
#include "core/CommandIds.h"
#include "core/EngineExecute.h"
#include "school/TFAktywneMiasto.h"
#include "shell/TMain.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/ScriptedEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/testing.h>

using namespace szk;

namespace
{
// Drives the dialog for choosing active main branches against a real engine that holds two such
// branches, then reads KTG_LISTA and KTG_LISTA_POZ back with SQL to see what was stored. The first
// test opens the dialog through the main window's menu event, while the second builds dialogs
// directly and calls LoadBranches before ticking and saving. Both find rows by branch id, using
// the ids that SetUp received when it added the branches. SetUp needs the engine running before
// the branches are added, and the main window comes last.
class ActiveMainBranchesRealEngineTest : public test::RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before the engine is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        config.Open();
        // Main branches Kraków and Opole, as the group tree adds them.
        ASSERT_TRUE(
            EngineSetId("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"0\" NAZWA=\"Kraków\" PRZESTRZEN=\"GRUPA\"/>",
                        krakow, true, false));
        ASSERT_TRUE(
            EngineSetId("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"0\" NAZWA=\"Opole\" PRZESTRZEN=\"GRUPA\"/>",
                        opole, true, false));
        main = new TMain(nullptr, wxID_ANY);
    }
    void TearDown() override
    {
        // main is still null when SetUp returned early, so there is no window to close. Otherwise
        // the window goes first, while the config and engine still exist.
        if (main)
        {
            test::CloseTestMainWindow(main);
            config.Close();
        }
        RealEngineTest::TearDown();
    }
    void Menu(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(main);
        // The handler runs inside this call, so a modal dialog it opens is answered before Menu
        // returns and the database can be checked right after.
        main->ProcessWindowEvent(event);
    }
    // Compares the id kept as each row's item data, so tests don't depend on the order of the
    // list. Gives -1 when no row carries the id.
    static long RowOf(wxCheckedListCtrl* list, long id)
    {
        for (long row = 0; row < list->GetItemCount(); ++row)
            if (long(list->GetItemData(row)) == id)
                return row;
        return -1;
    }

    test::TempConfigStore config;
    TMain* main = nullptr;
    long krakow = 0, opole = 0;
};
} // namespace

TEST_F(ActiveMainBranchesRealEngineTest, TickedBranchesAreStoredAndShownAgain)
{
    {
        // Nothing ticked: refused, the dialog stays and nothing is stored.
        TFAktywneMiasto dialog(main);
        ASSERT_TRUE(dialog.LoadBranches());
        wxTEST_DIALOG(EXPECT_FALSE(dialog.Save()),
                      test::ExpectBox(L"Nie zaznaczono żadnej pozycji na liście", L"Błąd"));
        EXPECT_EQ(Scalar("SELECT count(*) FROM KTG_LISTA"), "0");
    }
    wxTEST_DIALOG(Menu(CmdActiveMainBranches), test::ExpectAnswered<TFAktywneMiasto>(
                                                   [&](TFAktywneMiasto& dialog)
                                                   {
                                                       EXPECT_EQ(dialog.GetTitle(),
                                                                 L"Lista aktywnych gałęzi głównych");
                                                       wxCheckedListCtrl* list = dialog.GetList();
                                                       const long opoleRow = RowOf(list, opole);
                                                       EXPECT_NE(RowOf(list, krakow), -1);
                                                       EXPECT_NE(opoleRow, -1);
                                                       EXPECT_EQ(list->GetCheckedCount(), 0);
                                                       list->Check(opoleRow);
                                                       EXPECT_TRUE(dialog.Save());
                                                       // Hands back the code the dialog holds after Save as
                                                       // the modal answer, instead of a fixed one.
                                                       return dialog.GetReturnCode();
                                                   }));
    // group_concat joins all stored ids, so one comparison checks both which and how many: with
    // ids 7 and 8, "8" passes and "7,8" fails.
    EXPECT_EQ(Scalar("SELECT group_concat(ID_KATEGORIA) FROM KTG_LISTA_POZ"), std::to_string(opole));

    // Shown ticked again; everything ticked replaces the list.
    wxTEST_DIALOG(Menu(CmdActiveMainBranches), test::ExpectAnswered<TFAktywneMiasto>(
                                                   [&](TFAktywneMiasto& dialog)
                                                   {
                                                       wxCheckedListCtrl* list = dialog.GetList();
                                                       EXPECT_TRUE(list->IsChecked(RowOf(list, opole)));
                                                       EXPECT_FALSE(list->IsChecked(RowOf(list, krakow)));
                                                       list->CheckAll(true);
                                                       EXPECT_TRUE(dialog.Save());
                                                       return dialog.GetReturnCode();
                                                   }));
    // Still one list after two saves, so the second did not add another beside the first.
    EXPECT_EQ(Scalar("SELECT count(*) FROM KTG_LISTA"), "1");
    // Counts rows because group_concat without an ordering may join two ids either way round.
    EXPECT_EQ(Scalar(("SELECT count(*) FROM KTG_LISTA_POZ WHERE ID_KATEGORIA IN (" + std::to_string(krakow) +
                      ", " + std::to_string(opole) + ")")
                         .c_str()),
              "2");
}

TEST_F(ActiveMainBranchesRealEngineTest, ListSavedFromAnotherDialogSinceItWasReadIsNotOverwritten)
{
    TFAktywneMiasto first(main);
    ASSERT_TRUE(first.LoadBranches());
    first.GetList()->Check(RowOf(first.GetList(), krakow));
    ASSERT_TRUE(first.Save());

    // Two dialogs read the stored list; the second one saved first.
    TFAktywneMiasto early(main), late(main);
    ASSERT_TRUE(early.LoadBranches());
    // Both dialogs must load before either saves, so that each starts from the list holding only
    // Kraków.
    ASSERT_TRUE(late.LoadBranches());
    late.GetList()->Check(RowOf(late.GetList(), opole));
    ASSERT_TRUE(late.Save());
    // This leaves early with Opole alone. Had its save gone through, one row would remain instead
    // of the two stored by late.
    early.GetList()->Check(RowOf(early.GetList(), krakow), false);
    early.GetList()->Check(RowOf(early.GetList(), opole));
    wxTEST_DIALOG(EXPECT_FALSE(early.Save()),
                  test::BoxStartingWith(L"Dane zostały zmienione przez innego operatora"));
    EXPECT_EQ(Scalar("SELECT count(*) FROM KTG_LISTA_POZ"), "2");

    // Read again, its save goes through.
    ASSERT_TRUE(early.LoadBranches());
    // The reload brought in both ticks saved by late, so clearing Kraków is enough to leave Opole
    // alone.
    early.GetList()->Check(RowOf(early.GetList(), krakow), false);
    ASSERT_TRUE(early.Save());
    EXPECT_EQ(Scalar("SELECT group_concat(ID_KATEGORIA) FROM KTG_LISTA_POZ"), std::to_string(opole));
}
