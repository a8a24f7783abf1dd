// The learner reports of a group's side-tree branch and of the statements
// branch, from the main window to the page on the real engine.
#include "commands/SideTreeDispatcher.h"
#include "controls/TFDaty.h"
#include "controls/wxMaskedTextCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/EngineExecute.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "shell/TMain.h"
#include "shell/wxHtmlWindow1.h"
#include "tests/support/GroupThroughDialog.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/PupilThroughForm.h"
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
// One school tree is built for the whole test: Anna and the graduate Ewa sit under 1A, Jan sits in
// the neighbouring 1B, so the words found in the page show which groups a report covered.
class GroupReportsRealEngineTest : public test::RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so its
        // outcome has to be checked before the engine is used here.
        if (IsSkipped() || HasFatalFailure())
            return;
        config.Open();
        dateFormat = SessionDateFormat;
        // The forms and commands below carry day-first dates such as 01-09-2024, so the format is
        // set before the first of them runs.
        SessionDateFormat = "dd-mm-yyyy";
        // Szkoła > Technikum > 1A > grupa 1; Technikum > 1B, added through the
        // group dialog; Anna in the subgroup and Jan in 1B with arrears in
        // their additional data, Ewa a graduate of 1A.
        const long school = test::AddGroupThroughDialog(1, "Technikum");
        classA = test::AddGroupThroughDialog(school, "1A");
        const long classB = test::AddGroupThroughDialog(school, "1B");
        const long subgroup = test::AddGroupThroughDialog(classA, "grupa 1");
        const long anna = test::AddPupilThroughForm(nullptr, subgroup, "01-09-2024", "Nowak", "Anna");
        const long jan =
            test::AddPupilThroughForm(nullptr, classB, "01-09-2024", wxString::FromUTF8("Zając"), "Jan");
        const long ewa = test::AddPupilThroughForm(nullptr, classA, "01-09-2022", "Kowal", "Ewa");
        ASSERT_TRUE(anna && jan && ewa);
        // The arrears written into the additional data the form saved.
        for (const auto& [pupil, arrears] : {std::pair{anna, "matematyka"}, std::pair{jan, "fizyka"}})
        {
            // The edit command needs the id and change number of the row the form saved. Only the
            // pupil's id is known at this point, so the row is read first.
            TEngineQuery record;
            ASSERT_TRUE(record.Execute(
                FormatCommand("<DANE_DOD_DANE ID_DANE_DOD=\"0\" ID_KLIENT=\"%ld\"/>", pupil), false));
            ASSERT_TRUE(EngineExecuteWrite(FormatCommand(
                "<DANE_DOD_EDYTUJ ID_DANE_DOD=\"%ld\" ZMIANA_NR=\"%ld\" ID_KLIENT=\"%ld\" "
                "ZAL_PROGRAMOWE=\"%s\" MA_ZAL_PROGRAMOWE=\"1\" STATUS=\"1\"/>",
                record.GetFieldLong("ID_DANE_DOD"), record.GetFieldLong("ZMIANA_NR"), pupil, arrears)));
        }
        // The status date 27-06-2025 matters later: the graduates report is asked for a range
        // starting on 01-06-2025, which has to include it.
        ASSERT_TRUE(EngineExecuteWrite(FormatCommand(
            "<KLIENT_ZMIEN_STATUS ID_KLIENT=\"%ld\" STATUS=\"7\" DATA2=\"27-06-2025\" STAT_OPIS=\"0\"/>",
            ewa)));
        main = new TMain(nullptr, wxID_ANY);
        // The group is set directly instead of being clicked in the tree; the reports on the
        // current group work from 1A.
        main->currentGroupId = classA;
    }
    void TearDown() override
    {
        if (main)
        {
            // The window closes while its date format and temporary configuration are still in
            // place, and the engine's own teardown comes last.
            test::CloseTestMainWindow(main);
            SessionDateFormat = dateFormat;
            config.Close();
        }
        RealEngineTest::TearDown();
    }
    // Reads the start page anew on each call, so a copy has to be kept to compare the page before
    // and after a command.
    wxString Page() const { return main->GetStartPage()->GetHtml(); }

    test::TempConfigStore config;
    wxString dateFormat;
    TMain* main = nullptr;
    long classA = 0;
};
} // namespace

TEST_F(GroupReportsRealEngineTest, SideTreeReportsShowTheGroupsLearnersInThePage)
{
    SideTreeDispatcher& tree = main->GetSideTreeDispatcher();
    // Availability is checked for all eight commands, though only four are dispatched below; the
    // streamed id tells which one failed.
    for (long id : {TreeArrearsReport, TreeGroupArrearsReport, TreeGroupWithSubgroupsArrearsReport,
                    TreeGraduatesReport, TreeGroupGraduatesReport, TreeGroupWithSubgroupsGraduatesReport,
                    TreeGroupProfessionsReport, TreeGroupWithSubgroupsProfessionsReport})
        EXPECT_TRUE(tree.IsAvailable(id)) << id;

    // The current group with its subgroup, then the whole school.
    EXPECT_TRUE(tree.Dispatch(TreeGroupArrearsReport));
    // Anna's arrears come from grupa 1 below 1A and Jan's from 1B beside it. Finding only hers
    // shows that subgroups are included and sibling groups are not.
    EXPECT_TRUE(Page().Contains("matematyka")) << Page();
    EXPECT_FALSE(Page().Contains("fizyka"));
    EXPECT_TRUE(tree.Dispatch(TreeArrearsReport));
    EXPECT_TRUE(Page().Contains("fizyka"));

    EXPECT_TRUE(tree.Dispatch(TreeGroupWithSubgroupsProfessionsReport));
    // 1A and its subgroup hold Anna and Ewa, yet the expected count is 1, as Ewa has already
    // graduated.
    EXPECT_TRUE(Page().Contains(L"Zawód nie określony (1)")) << Page();

    // Graduates: the range is asked first; Cancel leaves the page as it was.
    const wxString before = Page();
    // Dispatch returns true even when the range dialog is cancelled: the command was handled, it
    // just produced no report.
    wxTEST_DIALOG(EXPECT_TRUE(tree.Dispatch(TreeGroupGraduatesReport)),
                  test::ExpectAnswered<TFDaty>([](TFDaty&) { return wxID_CANCEL; }));
    EXPECT_EQ(Page(), before);
    wxTEST_DIALOG(EXPECT_TRUE(tree.Dispatch(TreeGroupGraduatesReport)),
                  test::ExpectAnswered<TFDaty>(
                      [](TFDaty& dialog)
                      {
                          // The date fields are found by type among the dialog's children, which
                          // wxWidgets keeps in creation order, so index 0 is the field created
                          // first.
                          std::vector<wxMaskedTextCtrl*> fields;
                          for (wxWindow* child : dialog.GetChildren())
                              if (auto* field = dynamic_cast<wxMaskedTextCtrl*>(child))
                                  fields.push_back(field);
                          EXPECT_EQ(fields.size(), 2u);
                          // EXPECT_EQ does not stop the lambda, and ASSERT_EQ cannot be used in
                          // one that returns a value, so this guard prevents indexing an empty
                          // vector.
                          if (!fields.empty())
                              fields[0]->SetValue("01-06-2025");
                          return wxID_OK;
                      }));
    EXPECT_TRUE(Page().Contains("Kowal")) << Page();
    // Anna is in the same branch but still active, so her absence shows that the report selects by
    // status and not just by group.
    EXPECT_FALSE(Page().Contains("Nowak"));
}
