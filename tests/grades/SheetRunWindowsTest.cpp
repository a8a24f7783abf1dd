// The group printouts of this folder through the real main window: the
// organisation sheet's definition edited, stored with a caption XML
// reserves, built into the page and found again; the results sheet's
// choice refused without a kind and built with one; the exam statistics,
// the credit-paper control and the exam protocol of a chosen subject.
#include "controls/TFXmlWybor.h"
#include "controls/wxXmlCheckBox.h"
#include "controls/wxXmlListCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/SchoolPeriod.h"
#include "core/TEngineQuery.h"
#include "core/TRights.h"
#include "core/TSessionOperator.h"
#include "grades/sheetrun/TFArkuszOrg.h"
#include "grades/sheetrun/TFArkuszWyn.h"
#include "lists/AuiWindow.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/FreshProgramTest.h"
#include "tests/support/GroupThroughDialog.h"
#include "tests/support/ModalAnswers.h"
#include <gtest/gtest.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/testing.h>

namespace szk
{
namespace
{
// Presses OK on a dialog opened under a test expectation and turns the outcome into the answer of
// that expectation. A refused OK leaves another return code, which is answered as Cancel so that
// the dialog still ends.
int PressOk(wxDialog& dialog)
{
    wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
    press.SetEventObject(&dialog);
    dialog.ProcessWindowEvent(press);
    return dialog.GetReturnCode() == wxID_OK ? wxID_OK : wxID_CANCEL;
}

// The helpers report failures without stopping the test, because they return values or are called
// inside dialog expectations. A test checks with ASSERT the values it cannot go on without.
class SheetRunWindowsTest : public test::FreshProgramTest
{
protected:
    long NewId(const wxString& command)
    {
        // The engine's answer to a creating command is the new record's number. If the command
        // fails, the failure is recorded with the engine's description and the test goes on.
        TEngineQuery query;
        long id = 0;
        EXPECT_TRUE(query.SetId(command, id, false)) << query.GetDescription();
        return id;
    }

    // Without a current page the text is empty, so a check for its content fails instead of
    // following a null pointer.
    wxString PageHtml() { return main->GetCurrentPage() ? main->GetCurrentPage()->GetHtml() : wxString(); }

    void Activate(long id) { EXPECT_TRUE(test::ActivateSideTreeItem(*main->GetSideTree(), id)) << id; }
};

TEST_F(SheetRunWindowsTest, OrganisationSheetDefinitionStoredBuiltAndFoundAgain)
{
    // The first argument is the parent group, so the two classes are created below the school, and
    // the sheet has a level 0 row with two level 1 rows.
    const long school = test::AddGroupThroughDialog(1, "Liceum");
    const long a = test::AddGroupThroughDialog(school, "1A");
    const long b = test::AddGroupThroughDialog(school, "1B");
    ASSERT_GT(b, 0);
    // The subject has to exist before the class's subject list can name it.
    const long maths = NewId("<PRZEDMIOT_NOWY WYZEJ=\"0\" NAZWA=\"Matematyka\" PRZESTRZEN=\"PRZEDMIOT\"/>");
    // The subject list of 1A for the current period, as its editor saves it.
    NewId(FormatCommand(
        "<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><GRUPA ID_GRUPA=\"%ld\"/><PRZEDM_LISTA_NOWA TYP=\"3\" "
        "PARINT1=\"1\" ID_OKRES=\"%ld\"/><PRZEDMIOT ID_PRZEDMIOT=\"%ld\" TYP_ZAJEC=\"1\" "
        "TYP_OCENY=\"1\" LICZBA=\"4\"/></PRZEDM_LISTA>",
        a, GetCurrentSchoolPeriod(0), maths));
    // The same kind of caption as in the rules test, followed here through the grid, the store and
    // the page.
    const wxString caption = wxString::FromUTF8("Klasy \"pierwsze\" < 2 & ]]> razem");
    main->ShowGroup(school, true);
    // The expected dialogs are listed in the order they must appear. The answer callback runs in
    // place of the user while the dialog is open, and its result closes the dialog.
    wxTEST_DIALOG(Activate(TreeGroupOrganisationSheet),
                  test::ExpectAnswered<TFArkuszOrg>(
                      [&](TFArkuszOrg& dialog)
                      {
                          wxGrid* grid = dialog.GetGrid();
                          EXPECT_EQ(dialog.GetPeriodLabel()->GetLabel(),
                                    FormatSchoolPeriod(GetCurrentSchoolPeriod(0)));
                          // The school and its two classes, in tree order.
                          EXPECT_EQ(grid->GetNumberRows(), 3);
                          EXPECT_EQ(grid->GetCellValue(0, TFArkuszOrg::ColGroup), "[-] Liceum");
                          EXPECT_EQ(grid->GetCellValue(1, TFArkuszOrg::ColGroup), "      [1] 1A");
                          // Only 1A was given a subject list above, so it shows "1" and 1B shows
                          // "0".
                          EXPECT_EQ(grid->GetCellValue(1, TFArkuszOrg::ColSubjectList), "1");
                          EXPECT_EQ(grid->GetCellValue(2, TFArkuszOrg::ColSubjectList), "0");
                          // The school has no subject list here and cannot be counted: its cell is
                          // empty and locked. The class with a list starts as counted.
                          EXPECT_EQ(grid->GetCellValue(0, TFArkuszOrg::ColCounted), "");
                          EXPECT_TRUE(grid->IsReadOnly(0, TFArkuszOrg::ColCounted));
                          EXPECT_EQ(grid->GetCellValue(1, TFArkuszOrg::ColCounted), "1");
                          EXPECT_EQ(grid->GetCellValue(2, TFArkuszOrg::ColCaption), "1B");
                          // 1A marked as a column, then the school: 1A loses its
                          // mark and is locked; unmarking unlocks without restoring.
                          grid->SetCellValue(1, TFArkuszOrg::ColColumn, "1");
                          // Setting a cell from code raises no change event in wxGrid, so the
                          // handler the user's click would reach is called by hand after each
                          // mark.
                          dialog.ColumnMarkChanged(1);
                          grid->SetCellValue(0, TFArkuszOrg::ColColumn, "1");
                          dialog.ColumnMarkChanged(0);
                          // One column covers its whole subtree, so marking the school takes the
                          // mark off 1A and locks it. Otherwise the same class would stand in two
                          // columns.
                          EXPECT_EQ(grid->GetCellValue(1, TFArkuszOrg::ColColumn), "0");
                          EXPECT_TRUE(grid->IsReadOnly(1, TFArkuszOrg::ColColumn));
                          grid->SetCellValue(0, TFArkuszOrg::ColColumn, "0");
                          dialog.ColumnMarkChanged(0);
                          EXPECT_FALSE(grid->IsReadOnly(1, TFArkuszOrg::ColColumn));
                          EXPECT_EQ(grid->GetCellValue(1, TFArkuszOrg::ColColumn), "0");
                          // The school is marked once more, so the sheet that OK builds has a
                          // single column headed by the caption set below.
                          grid->SetCellValue(0, TFArkuszOrg::ColColumn, "1");
                          dialog.ColumnMarkChanged(0);
                          grid->SetCellValue(0, TFArkuszOrg::ColCaption, caption);
                          grid->SetCellValue(2, TFArkuszOrg::ColCounted, "0");
                          // OK stores the definition and then builds the page that is read next.
                          return PressOk(dialog);
                      }));
    const wxString page = PageHtml();
    EXPECT_TRUE(page.Contains("Arkusz organizacyjny")) << page;
    // The page is HTML, so the caption appears there escaped, and the raw characters must not
    // reach the markup.
    EXPECT_TRUE(page.Contains("<th>Klasy &quot;pierwsze&quot; &lt; 2 &amp; ]]&gt; razem</th>")) << page;
    // The 4 is the number given for the subject in 1A's list at the start of the test.
    EXPECT_TRUE(page.Contains("<td>Matematyka</td><td align=\"right\">4</td>")) << page;

    // Opened again: the stored definition, its column's subtree locked.
    wxTEST_DIALOG(Activate(TreeGroupOrganisationSheet),
                  test::ExpectAnswered<TFArkuszOrg>(
                      [&](TFArkuszOrg& dialog)
                      {
                          wxGrid* grid = dialog.GetGrid();
                          // The grid shows the caption as it was typed: the escaping used for
                          // storing has been undone.
                          EXPECT_EQ(grid->GetCellValue(0, TFArkuszOrg::ColCaption), caption);
                          EXPECT_EQ(grid->GetCellValue(0, TFArkuszOrg::ColColumn), "1");
                          // The lock is not a click's side effect only. It is worked out again
                          // from the stored mark when the dialog fills the grid.
                          EXPECT_TRUE(grid->IsReadOnly(1, TFArkuszOrg::ColColumn));
                          EXPECT_EQ(grid->GetCellValue(2, TFArkuszOrg::ColCounted), "0");
                          // Cancel leaves the stored definition and the current page as they are.
                          return wxID_CANCEL;
                      }));

    // An operator without the definition's right under rights control: the
    // marks and texts are locked, OK builds the sheet and stores nothing.
    {
        // The rights are process-wide values, so they are kept here and put back after the dialog
        // for the steps that follow.
        const bool keptControl = RightsControl;
        const long keptType = SessionOperator.type;
        const std::vector<long> keptGranted = SessionRights.granted;
        RightsControl = true;
        SessionOperator.type = 0;
        // The one right granted is to the command that opens the sheet, so the dialog opens but
        // its definition cannot be edited.
        SessionRights.granted = {TreeGroupOrganisationSheet};
        wxTEST_DIALOG(Activate(TreeGroupOrganisationSheet),
                      test::ExpectAnswered<TFArkuszOrg>(
                          [&](TFArkuszOrg& dialog)
                          {
                              wxGrid* grid = dialog.GetGrid();
                              EXPECT_FALSE(dialog.IsEditable());
                              EXPECT_TRUE(grid->IsReadOnly(0, TFArkuszOrg::ColCaption));
                              EXPECT_TRUE(grid->IsReadOnly(2, TFArkuszOrg::ColCounted));
                              // A read-only cell stops the user's editing but not a value set from
                              // code. The text differs from the stored caption, which shows below
                              // whether the page came from the grid or from the store.
                              grid->SetCellValue(0, TFArkuszOrg::ColCaption, "Tylko pokazane");
                              return PressOk(dialog);
                          }));
        RightsControl = keptControl;
        SessionOperator.type = keptType;
        SessionRights.granted = keptGranted;
    }
    // The page was built from what the grid held at OK.
    EXPECT_TRUE(PageHtml().Contains("<th>Tylko pokazane</th>")) << PageHtml();
    wxTEST_DIALOG(Activate(TreeGroupOrganisationSheet),
                  test::ExpectAnswered<TFArkuszOrg>(
                      [&](TFArkuszOrg& dialog)
                      {
                          // Opened with the rights restored, the dialog shows the earlier caption,
                          // so the OK above wrote nothing.
                          EXPECT_EQ(dialog.GetGrid()->GetCellValue(0, TFArkuszOrg::ColCaption), caption);
                          return wxID_CANCEL;
                      }));

    // A group added since: the structure warning, the first values shown.
    ASSERT_GT(test::AddGroupThroughDialog(school, "1C"), 0);
    // The warning comes before the dialog, so it is first in the list. The stored definition names
    // three groups and the tree now has four.
    wxTEST_DIALOG(Activate(TreeGroupOrganisationSheet),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe(L"Od czasu ostatniego wydruku"),
                  test::ExpectAnswered<TFArkuszOrg>(
                      [&](TFArkuszOrg& dialog)
                      {
                          EXPECT_EQ(dialog.GetGrid()->GetNumberRows(), 4);
                          // With the stored definition set aside, the caption is the group's own
                          // name again, not the text typed earlier.
                          EXPECT_EQ(dialog.GetGrid()->GetCellValue(0, TFArkuszOrg::ColCaption), "Liceum");
                          return wxID_CANCEL;
                      }));
}

TEST_F(SheetRunWindowsTest, ResultsSheetNeedsAKindAndShowsTheEnginesPage)
{
    const long group = test::AddGroupThroughDialog(1, "2B");
    ASSERT_GT(group, 0);
    main->ShowGroup(group, false);
    wxTEST_DIALOG(
        Activate(TreeGroupResultsSheet),
        test::ExpectAnswered<TFArkuszWyn>(
            [&](TFArkuszWyn& dialog)
            {
                // The boxes form a grid of kinds by columns, and the dialog opens with each of
                // them ticked.
                for (int kind = 0; kind < TFArkuszWyn::kKinds; ++kind)
                    for (int column = 0; column < TFArkuszWyn::kColumns; ++column)
                        EXPECT_TRUE(dialog.GetBox(kind, column)->GetValue());
                // Column 0 switches a whole kind on or off. With it cleared for every kind there
                // is nothing to build.
                for (int kind = 0; kind < TFArkuszWyn::kKinds; ++kind)
                    dialog.GetBox(kind, 0)->SetValue(false);
                // This press is refused with the message box listed second below. The dialog stays
                // open, so its answer is not used here.
                PressOk(dialog);
                // Kind 1 is switched on again, and one detail box of kind 0 is cleared while that
                // kind stays off.
                dialog.GetBox(1, 0)->SetValue(true);
                dialog.GetBox(0, 2)->SetValue(false);
                // The detail boxes are written as they stand even for a kind that is off: OCENY is
                // 0 while OO stays 1, and OZ is 0 from the box cleared above.
                EXPECT_EQ(dialog.BuildCommand(),
                          wxString::Format("<OCENA_LISTA TYP_AKCJI=\"ARKUSZ_WYNIKOW\" ID_KATEGORIA=\"%ld\" "
                                           "OCENY=\"0\" OO=\"1\" OZ=\"0\" OS=\"1\" ONK=\"1\" "
                                           "ZALICZENIA=\"1\" ZO=\"1\" ZZ=\"1\" ZS=\"1\" ZNK=\"1\" "
                                           "EGZAMINY_USTNE=\"0\" EUO=\"1\" EUZ=\"1\" EUS=\"1\" EUNK=\"1\" "
                                           "EGZAMINY_PISEMNE=\"0\" EPO=\"1\" EPZ=\"1\" EPS=\"1\" EPNK=\"1\" "
                                           "EGZAMINY_LACZNIE=\"0\" ELO=\"1\" ELZ=\"1\" ELS=\"1\" "
                                           "ELNK=\"1\"/>",
                                           group));
                // One kind is ticked now, so this OK goes through and builds the page.
                return PressOk(dialog);
            }),
        test::BoxStartingWith(L"Nie zaznaczono żadnego typu wyników nauczania"));
    const wxString page = PageHtml();
    EXPECT_TRUE(page.Contains(L"Arkusz wyników")) << page;
    // The page has a heading for the ticked kind and none for the grades, whose kind was off.
    EXPECT_TRUE(page.Contains("<h4>Praca zaliczeniowa</h4>")) << page;
    EXPECT_FALSE(page.Contains("<h4>Oceny</h4>")) << page;
}
TEST_F(SheetRunWindowsTest, ExamReportsOfBothBranchesShowTheEnginesPages)
{
    const long group = test::AddGroupThroughDialog(1, "4T");
    ASSERT_GT(group, 0);
    const long maths = NewId("<PRZEDMIOT_NOWY WYZEJ=\"0\" NAZWA=\"Matematyka\" PRZESTRZEN=\"PRZEDMIOT\"/>");
    const long pupil =
        NewId(FormatCommand("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Kowal\" IMIE=\"Jan\"/>"
                            "<KLIENT_NOWY ID_KATEGORIA=\"%ld\" TYP=\"3\" ID_DANE=\"0\" "
                            "STATUS=\"1\"/></TRANSAKCJA>",
                            group));
    // A semestral grade list with a credit paper, as the grade sheet saves it.
    TEngineQuery save;
    // One write saves the class's pupil list, its subject list and the pupil's grade. They share
    // the period 102025, and the grade refers to the pupil and the subject created above, so those
    // come first.
    ASSERT_TRUE(save.ExecuteWrite(
        FormatCommand(
            "<OCENA_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA_NOWA TYP=\"2\" "
            "ID_KATEGORIA=\"%ld\" ID_OKRES=\"102025\" NADRZEDNA=\"0\" ID_ZAWOD=\"0\"/><KLIENT "
            "ID_KLIENT=\"%ld\" POZYCJA=\"1\" STATUS=\"1\"/></KL_LISTA><PRZEDM_LISTA "
            "TYP_AKCJI=\"ZAPIS\"><PRZEDM_LISTA_NOWA TYP=\"5\" ID_OKRES=\"102025\" PARINT1=\"1\" "
            "NADRZEDNA=\"0\" /><PRZEDMIOT ID_PRZEDMIOT=\"%ld\" TYP_ZAJEC=\"1\" TYP_OCENY=\"1\" "
            "ZALICZENIE=\"1\"/></PRZEDM_LISTA><OCENA_LISTA_NOWA ID_KLIENT=\"%ld\" ID_OKRES=\"102025\" "
            "TYP=\"1\" STATUS=\"1\"/><OCENA ID_PRZEDMIOT=\"%ld\" PRZEDM_TYP=\"2\" OCENA=\"4\" "
            "TYP_OCENY=\"1\"/></OCENA_LISTA>",
            group, pupil, maths, pupil, maths),
        false))
        << save.GetDescription();

    // "Grupa" branch: the control table and the protocol of the chosen subject.
    main->ShowGroup(group, false);
    // The control table asks nothing: no dialog is expected, and the page is ready when the
    // command returns.
    Activate(TreeGroupCreditWorkControl);
    EXPECT_TRUE(PageHtml().Contains(L"Tabela kontroli prac zaliczeniowych")) << PageHtml();
    EXPECT_TRUE(PageHtml().Contains(L"<th>Matematyka</th>")) << PageHtml();
    // The protocol is made for one subject, so a chooser comes first.
    wxTEST_DIALOG(Activate(TreeGroupExamProtocol), test::ExpectAnswered<TFXmlWybor>(
                                                       [](TFXmlWybor& chooser)
                                                       {
                                                           EXPECT_EQ(chooser.GetTitle(), L"Wybór przedmiotu");
                                                           // The class has one subject in its list, so the
                                                           // chooser offers one row.
                                                           EXPECT_EQ(chooser.GetList()->GetItemCount(), 1);
                                                           chooser.GetList()->SelectRow(0);
                                                           return int(wxID_OK);
                                                       }));
    EXPECT_TRUE(PageHtml().Contains(L"Przedmiot: Matematyka")) << PageHtml();
    // The one pupil of the class, whose credit paper was graded above, is the one admitted.
    EXPECT_TRUE(PageHtml().Contains(L"Dopuszczonych do egzaminu: 1")) << PageHtml();

    // The branch with subgroups: both statistics and its own protocol and control.
    main->ShowGroup(group, true);
    // Both statistics also open without a dialog. Each page is checked by its title before the
    // next command replaces it.
    Activate(TreeGroupWithSubgroupsMaturaStatistics);
    EXPECT_TRUE(PageHtml().Contains(L"Statystyka matur")) << PageHtml();
    Activate(TreeGroupWithSubgroupsVocationalExamStatistics);
    EXPECT_TRUE(PageHtml().Contains(L"Statystyka egzaminów zawodowych")) << PageHtml();
    Activate(TreeGroupWithSubgroupsCreditWorkControl);
    // This page is also the starting point of the next check: it must still be shown after a
    // cancelled chooser.
    EXPECT_TRUE(PageHtml().Contains(L"Tabela kontroli prac zaliczeniowych")) << PageHtml();
    // A chooser closed with Cancel sends nothing: the page stays.
    wxTEST_DIALOG(Activate(TreeGroupWithSubgroupsExamProtocol),
                  test::ExpectAnswered<TFXmlWybor>([](TFXmlWybor&) { return int(wxID_CANCEL); }));
    EXPECT_TRUE(PageHtml().Contains(L"Tabela kontroli prac zaliczeniowych")) << PageHtml();
}
} // namespace
} // namespace szk
