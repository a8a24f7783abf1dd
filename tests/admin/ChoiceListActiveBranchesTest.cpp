// "Grupa/Lista aktywnych gałęzi głównych" on the real engine: a main branch
// deleted after it was made active is neither shown nor carried by the next
// save.
#include "controls/wxCheckedListCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "school/TFAktywneMiasto.h"
#include "shell/TMain.h"
#include "tests/support/GroupThroughDialog.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <gtest/gtest.h>
#include <wx/testing.h>

using namespace szk;

namespace
{
// Takes the dialog through two passes from the main window's menu. The first checks each branch
// and saves, one branch is then deleted by an engine command, and the second looks at the list and
// saves again. SetUp builds the window on the engine the base fixture starts, Open runs one pass
// and hands the list control to its callback, and Ids turns the rows into group ids. The closing
// SQL counts read the stored rows, so the window and the table are checked apart from each other.
class ChoiceListActiveBranchesTest : public test::RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // A skip or a fatal failure in the base leaves main null, and TearDown goes by that to
        // decide whether there is a window and a store to close.
        if (IsSkipped() || HasFatalFailure())
            return;
        config.Open();
        main = new TMain(nullptr, wxID_ANY);
        main->Show();
        main->BuildCommandBars();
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
    static std::vector<long> Ids(wxCheckedListCtrl* list, bool checkedOnly)
    {
        std::vector<long> ids;
        for (long row = 0; row < list->GetItemCount(); ++row)
            if (!checkedOnly || list->IsChecked(row))
                ids.push_back(long(list->GetItemData(row)));
        return ids;
    }
    // Opens the dialog from the menu; the check runs on it, then it saves.
    void Open(const std::function<void(wxCheckedListCtrl*)>& check)
    {
        wxTEST_DIALOG(test::PickMenuCommand(*main, CmdActiveMainBranches),
                      test::ExpectAnswered<TFAktywneMiasto>(
                          [&](TFAktywneMiasto& dialog)
                          {
                              check(dialog.GetList());
                              // The check runs before the save, so a callback that ticks rows has
                              // its ticks stored, while one that only looks sees the list as it
                              // was opened.
                              EXPECT_TRUE(dialog.Save());
                              return dialog.GetReturnCode();
                          }));
    }

    test::TempConfigStore config;
    TMain* main = nullptr;
};
} // namespace

TEST_F(ChoiceListActiveBranchesTest, DeletedBranchLeavesTheActiveList)
{
    const long krakow = test::AddGroupThroughDialog(0, wxString::FromUTF8("Kraków"));
    const long opole = test::AddGroupThroughDialog(0, "Opole");
    ASSERT_GT(krakow, 0);
    ASSERT_GT(opole, 0);
    Open([](wxCheckedListCtrl* list) { list->CheckAll(true); });

    // Deleted as the tree of groups deletes it: its status is no longer active.
    TEngineQuery remove;
    ASSERT_TRUE(remove.ExecuteWrite(FormatCommand("<KATEGORIA_USUN ID_KATEGORIA=\"%ld\"/>", opole)));
    Open(
        [&](wxCheckedListCtrl* list)
        {
            const std::vector<long> shown = Ids(list, false);
            EXPECT_EQ(std::count(shown.begin(), shown.end(), opole), 0);
            // Equal vectors mean that each row still shown is checked: the deletion took its own
            // row away and left the other ticks alone.
            EXPECT_EQ(Ids(list, true), shown);
            EXPECT_EQ(std::count(shown.begin(), shown.end(), krakow), 1);
        });
    // Counted after the second save, which rewrote the list from the rows shown.
    EXPECT_EQ(
        Scalar(("SELECT count(*) FROM KTG_LISTA_POZ WHERE ID_KATEGORIA = " + std::to_string(opole)).c_str()),
        "0");
    EXPECT_EQ(
        Scalar(("SELECT count(*) FROM KTG_LISTA_POZ WHERE ID_KATEGORIA = " + std::to_string(krakow)).c_str()),
        "1");
}
