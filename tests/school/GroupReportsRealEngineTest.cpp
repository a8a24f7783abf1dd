// The learner reports of a group's side-tree branch and of the statements
// branch, from the main window to the page on the real engine.
#include "commands/SideTreeDispatcher.h"
#include "controls/TFDaty.h"
#include "controls/wxMaskedTextCtrl.h"
#include "core/CommandIds.h"
#include "core/TSessionOperator.h"
#include "shell/TMain.h"
#include "shell/wxHtmlWindow1.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <gtest/gtest.h>
#include <vector>
#include <wx/app.h>
#include <wx/testing.h>

using namespace szk;

namespace
{
class GroupReportsRealEngineTest : public test::RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        config.Open();
        dateFormat = SessionDateFormat;
        SessionDateFormat = "dd-mm-yyyy";
        // Szkoła(1) > Technikum(10) > 1A(11) > grupa 1(13); Technikum > 1B(12)
        Sql("INSERT INTO KATEGORIA (ID_KATEGORIA, WYZEJ, GALAZ, POZIOM, PRZESTRZEN, NAZWA) VALUES "
            "(10, 1, 1, 2, 'GRUPA', 'Technikum'), (11, 10, 1, 3, 'GRUPA', '1A'), "
            "(12, 10, 1, 3, 'GRUPA', '1B'), (13, 11, 1, 4, 'GRUPA', 'grupa 1')");
        Sql("INSERT INTO OSOBA (ID_OSOBA, NAZWISKO, IMIE) VALUES (1, 'Nowak', 'Anna'), (2, 'Zając', 'Jan'), "
            "(3, 'Kowal', 'Ewa')");
        Sql("INSERT INTO KLIENT (ID_KLIENT, ID_DANE, ID_KATEGORIA, TYP, STATUS, DATA2) VALUES "
            "(101, 1, 13, 3, 1, ''), (102, 2, 12, 3, 1, ''), (103, 3, 11, 3, 7, '2025-06-27')");
        Sql("INSERT INTO DANE_DOD (ID_KLIENT, ZAL_PROGRAMOWE, MA_ZAL_PROGRAMOWE) VALUES "
            "(101, 'matematyka', 1), (102, 'fizyka', 1)");
        main = new TMain(nullptr, wxID_ANY);
        main->currentGroupId = 11;
    }
    void TearDown() override
    {
        if (main)
        {
            test::CloseTestMainWindow(main);
            SessionDateFormat = dateFormat;
            config.Close();
        }
        RealEngineTest::TearDown();
    }
    wxString Page() const { return main->GetStartPage()->GetHtml(); }

    test::TempConfigStore config;
    wxString dateFormat;
    TMain* main = nullptr;
};
} // namespace

TEST_F(GroupReportsRealEngineTest, SideTreeReportsShowTheGroupsLearnersInThePage)
{
    SideTreeDispatcher& tree = main->GetSideTreeDispatcher();
    for (long id : {TreeArrearsReport, TreeGroupArrearsReport, TreeGroupWithSubgroupsArrearsReport,
                    TreeGraduatesReport, TreeGroupGraduatesReport, TreeGroupWithSubgroupsGraduatesReport,
                    TreeGroupProfessionsReport, TreeGroupWithSubgroupsProfessionsReport})
        EXPECT_TRUE(tree.IsAvailable(id)) << id;

    // The current group with its subgroup, then the whole school.
    EXPECT_TRUE(tree.Dispatch(TreeGroupArrearsReport));
    EXPECT_TRUE(Page().Contains("matematyka")) << Page();
    EXPECT_FALSE(Page().Contains("fizyka"));
    EXPECT_TRUE(tree.Dispatch(TreeArrearsReport));
    EXPECT_TRUE(Page().Contains("fizyka"));

    EXPECT_TRUE(tree.Dispatch(TreeGroupWithSubgroupsProfessionsReport));
    EXPECT_TRUE(Page().Contains(L"Zawód nie określony (1)")) << Page();

    // Graduates: the range is asked first; Cancel leaves the page as it was.
    const wxString before = Page();
    wxTEST_DIALOG(EXPECT_TRUE(tree.Dispatch(TreeGroupGraduatesReport)),
                  test::ExpectAnswered<TFDaty>([](TFDaty&) { return wxID_CANCEL; }));
    EXPECT_EQ(Page(), before);
    wxTEST_DIALOG(EXPECT_TRUE(tree.Dispatch(TreeGroupGraduatesReport)),
                  test::ExpectAnswered<TFDaty>(
                      [](TFDaty& dialog)
                      {
                          std::vector<wxMaskedTextCtrl*> fields;
                          for (wxWindow* child : dialog.GetChildren())
                              if (auto* field = dynamic_cast<wxMaskedTextCtrl*>(child))
                                  fields.push_back(field);
                          EXPECT_EQ(fields.size(), 2u);
                          if (!fields.empty())
                              fields[0]->SetValue("01-06-2025");
                          return wxID_OK;
                      }));
    EXPECT_TRUE(Page().Contains("Kowal")) << Page();
    EXPECT_FALSE(Page().Contains("Nowak"));
}
