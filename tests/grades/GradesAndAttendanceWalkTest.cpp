// A new school's first grades and attendance, from an empty database and
// only through the main window's roads: a class from the group tree, a
// pupil from the new-pupil form, a subject from "Lista przedmiotów", the
// class's subject list and register from its side tree; then a grade and
// the attendance typed into the grade sheet and a day's attendance ticked,
// each saved, its window closed, opened again from the side tree and read
// back, the grade also from the pupil's own side tree.
#include "controls/TFXmlWybor.h"
#include "controls/wxCheckedListCtrl.h"
#include "controls/wxXmlListCtrl.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandIds.h"
#include "core/TSessionOperator.h"
#include "forms/TFPrzedmiot.h"
#include "grades/attendance/TFFrekwencjaGrupa.h"
#include "grades/attendance/TFFrekwencjaOkres.h"
#include "grades/exams/TFHistWynikiNauczania.h"
#include "grades/gradelists/TFOcenyGrupa1.h"
#include "grades/gradelists/TFOcenyLista.h"
#include "grades/gradelists/TFOcenyUczen.h"
#include "grades/grid/TPOcenyGrupa.h"
#include "grades/grid/wxGrid1.h"
#include "grades/registers/TDziennikiToolbar.h"
#include "grades/registers/TFDziennikNowy.h"
#include "grades/registers/TFDziennikiBiezace.h"
#include "grades/subjectlists/TFPrzedmListaUstawienia.h"
#include "grades/subjectlists/TFPrzedmiotLista.h"
#include "lists/TListaToolBarBase.h"
#include "school/TFGrupa.h"
#include "shell/TMain.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/FreshProgramTest.h"
#include "tests/support/GroupThroughDialog.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/PupilThroughForm.h"
#include "tests/support/TestMainWindow.h"
#include "tests/support/WindowEvents.h"

#include <functional>
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

using namespace szk;
using namespace szk::test;

// Named: the unity build joins this file with others that have helpers of these names.
namespace grades_walk
{
// The event runs synchronously, so a modal dialog opened by its handler has come and gone before
// Press returns; that is why callers wrap it in wxTEST_DIALOG. A button event starts at the child
// with that id and propagates up to its parents. With other types, such as wxEVT_MENU, or when no
// such child exists, it starts at the window itself.
void Press(wxWindow& window, wxEventType type, int id)
{
    wxWindow* button = type == wxEVT_BUTTON ? window.FindWindow(id) : nullptr;
    wxWindow& target = button ? *button : window;
    wxCommandEvent event(type, id);
    event.SetEventObject(&target);
    target.ProcessWindowEvent(event);
}

// The answer comes from the dialog's return code after its OK handler has run, not from the press.
// A handler that refuses the input and leaves another code therefore makes this wxID_CANCEL.
int PressOk(wxDialog& dialog)
{
    Press(dialog, wxEVT_BUTTON, wxID_OK);
    return dialog.GetReturnCode() == wxID_OK ? wxID_OK : wxID_CANCEL;
}

// Titles are compared exactly and the first match wins. A missing title is a non-fatal failure and
// yields column 0, so the caller goes on with a usable index while the test is already marked as
// failed.
int ColumnLabelled(wxGrid1* grid, const wxString& label)
{
    for (int c = 0; c < grid->GetNumberCols(); ++c)
        if (grid->GetColLabelValue(c) == label)
            return c;
    ADD_FAILURE() << "no column " << label;
    return 0;
}

// A click on a row's check box: the mark flips, then the list reports it.
void ClickBox(wxCheckedListCtrl& list, long row)
{
    // The new state is worked out before the mark changes because it also picks the event type: an
    // unticked row gives ticked = true and a CHECKED event, a ticked one gives UNCHECKED.
    const bool ticked = !list.IsChecked(row);
    list.Check(row, ticked);
    wxListEvent event(ticked ? wxEVT_LIST_ITEM_CHECKED : wxEVT_LIST_ITEM_UNCHECKED, list.GetId());
    event.SetEventObject(&list);
    event.m_itemIndex = row;
    // Processed at once rather than queued, so whatever the window does on a tick is finished
    // before the caller goes on to press OK.
    list.GetEventHandler()->ProcessEvent(event);
}

// The helpers act on the side tree of the page now shown, so a test must call main->ShowGroup for
// its class before using AddRegister or OpenGradeSheet. Checks inside the dialog lambdas are
// EXPECT, not ASSERT: a fatal assertion expands to a plain return, which does not compile in a
// lambda that returns an int.
class GradesAndAttendanceWalk : public FreshProgramTest
{
protected:
    void Activate(long id) { EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), id)) << id; }

    // "Listy dziennikowe" / "Dla bieżącego okresu": a register of the class's one member.
    void AddRegister(const wxString& description)
    {
        // Expectations are listed in the order the dialogs appear, not the order they close: the
        // new-register dialog opens while the first lambda is still running, so it comes second.
        wxTEST_DIALOG(Activate(TreeGroupRegisterListsCurrent),
                      ExpectAnswered<TFDziennikiBiezace>(
                          [](TFDziennikiBiezace& dialog)
                          {
                              wxCommandEvent tool(wxEVT_TOOL, RegisterListsToolAdd);
                              // Returns only after the new-register dialog has been answered, so
                              // the count on the next line already includes its result. Expecting
                              // exactly 1 ties this helper to a class that has no current register
                              // yet.
                              dialog.ProcessWindowEvent(tool);
                              EXPECT_EQ(dialog.GetList()->GetItemCount(), 1);
                              return wxID_CANCEL;
                          }),
                      ExpectAnswered<TFDziennikNowy>(
                          [&](TFDziennikNowy& dialog)
                          {
                              // One candidate row stands for the class's single pupil; a class
                              // with more members would fail here.
                              EXPECT_EQ(dialog.GetList()->GetItemCount(), 1);
                              dialog.GetList()->Check(0);
                              dialog.Renumber();
                              dialog.GetDescription()->SetValue(description);
                              return PressOk(dialog);
                          }));
    }

    // "Wyniki nauczania" / "Dla bieżącego okresu": the first list opened in its sheet.
    void OpenGradeSheet(const std::function<int(TFOcenyGrupa1&)>& work)
    {
        // Set inside the sheet's lambda and checked at the end, so the checks in the work passed
        // in cannot be skipped unnoticed when the sheet never opens.
        bool shown = false;
        wxTEST_DIALOG(Activate(TreeGroupGradeListsCurrent),
                      ExpectAnswered<TFOcenyLista>(
                          [](TFOcenyLista& window)
                          {
                              EXPECT_EQ(window.GetList()->GetItemCount(), 1);
                              // EditList takes no row argument, so the row has to be selected
                              // first.
                              window.GetList()->SelectRow(0);
                              window.EditList();
                              return wxID_CANCEL;
                          }),
                      ExpectAnswered<TFOcenyGrupa1>(
                          [&](TFOcenyGrupa1& dialog)
                          {
                              shown = true;
                              return work(dialog);
                          }));
        EXPECT_TRUE(shown);
    }
};

// The steps form one chain and cannot be reordered: the subject list needs the subject, the grade
// list needs the register and the subject list, and each read-back needs the save before it. The
// ids of class, pupil and subject are carried from step to step, and each is asserted as soon as
// it is known, because everything after it would fail for the wrong reason.
TEST_F(GradesAndAttendanceWalk, GradesAndAttendanceTypedSavedAndReadBackInReopenedWindows)
{
    // The class and its pupil.
    const long group = AddGroupThroughDialog(1, "1A");
    ASSERT_GT(group, 0);
    const long pupil = AddPupilThroughForm(main, group, BookingDate, "Kowalska", "Anna");
    ASSERT_GT(pupil, 0);

    // "Lista przedmiotów": the subject added at the top of the empty tree.
    long subject = 0;
    wxTEST_DIALOG(PickMenuCommand(*main, CmdSubjectList),
                  ExpectAnswered<TFGrupa>(
                      [&](TFGrupa& tree)
                      {
                          tree.SelectById(0);
                          tree.AddChild();
                          // The selection is read after AddChild has returned, when the name
                          // prompt is answered and the new node is the selected one. The id is
                          // kept outside the lambda because the subject is later picked by it.
                          subject = tree.GetSelectedId();
                          EXPECT_EQ(tree.GetSelectedText(), "Matematyka");
                          return wxID_CANCEL;
                      }),
                  ExpectAnswered<wxTextEntryDialog>(
                      [](wxTextEntryDialog& prompt)
                      {
                          prompt.SetValue("Matematyka");
                          return wxID_OK;
                      }));
    // Still 0 if the tree window never opened, so this also stops the test when the lambda did not
    // run.
    ASSERT_GT(subject, 0);

    // The class's page, its current subject list with the subject chosen from the tree.
    main->ShowGroup(group, false);
    // Each nested wxTEST_DIALOG covers only the dialogs raised by its own expression, so the outer
    // list names just the editor, while settings, subject form and subject tree are expected where
    // they are opened.
    wxTEST_DIALOG(
        Activate(TreeGroupSubjectListCurrent),
        ExpectAnswered<TFPrzedmiotLista>(
            [&](TFPrzedmiotLista& editor)
            {
                // Its settings first: the list made, keeping the class's attendance.
                wxTEST_DIALOG(editor.OpenSettings(),
                              ExpectAnswered<TFPrzedmListaUstawienia>(
                                  [](TFPrzedmListaUstawienia& settings)
                                  {
                                      settings.GetAttendanceBox()->SetValue(true);
                                      // Saving raises two boxes in turn: a question answered with
                                      // Yes, then the notice that the data was saved.
                                      wxTEST_DIALOG(
                                          EXPECT_TRUE(settings.Save()), wxExpectModal<wxMessageDialog>(wxYES),
                                          BoxStartingWith(L"Dane listy przedmiotów zostały zapisane"));
                                      return wxID_OK;
                                  }));
                // The box ticked in the settings dialog is read here from the editor's own box,
                // which shows that the editor took over the saved setting.
                EXPECT_TRUE(editor.GetAttendanceBox()->GetValue());
                wxTEST_DIALOG(editor.Add(),
                              ExpectAnswered<TFPrzedmiot>(
                                  [&](TFPrzedmiot& dialog)
                                  {
                                      // The same tree window that created the subject now serves
                                      // as a chooser: the node is selected by id and then
                                      // confirmed with ChooseSelected.
                                      wxTEST_DIALOG(Press(dialog, wxEVT_BUTTON, TFPrzedmiot::SubjectButtonId),
                                                    ExpectAnswered<TFGrupa>(
                                                        [&](TFGrupa& tree)
                                                        {
                                                            EXPECT_TRUE(tree.SelectById(subject));
                                                            EXPECT_TRUE(tree.ChooseSelected());
                                                            return wxID_OK;
                                                        }));
                                      EXPECT_EQ(dialog.GetSubjectId(), subject);
                                      dialog.GetHoursField()->SetValue("4");
                                      PressOk(dialog);
                                      return wxID_OK;
                                  }));
                // Add has returned by now, so the single row is the subject just confirmed, with
                // its 4 hours.
                EXPECT_EQ(editor.GetList()->GetItemCount(), 1);
                return wxID_CANCEL;
            }));

    // Its current register of its members.
    AddRegister("1A");

    // A new grade list of the register: a grade and the attendance typed and saved.
    wxTEST_DIALOG(Activate(TreeGroupGradeListsCurrent),
                  ExpectAnswered<TFOcenyLista>(
                      [](TFOcenyLista& window)
                      {
                          // Zero rows before AddList and one after it show that the row comes from
                          // this save. AddList runs the whole chain of register chooser, grade
                          // sheet and confirmation before it returns.
                          EXPECT_EQ(window.GetList()->GetItemCount(), 0);
                          window.AddList();
                          EXPECT_EQ(window.GetList()->GetItemCount(), 1);
                          return wxID_CANCEL;
                      }),
                  ExpectAnswered<TFXmlWybor>(
                      [](TFXmlWybor& chooser)
                      {
                          EXPECT_EQ(chooser.GetList()->GetItemCount(), 1);
                          chooser.GetList()->SelectRow(0);
                          return wxID_OK;
                      }),
                  ExpectAnswered<TFOcenyGrupa1>(
                      [](TFOcenyGrupa1& dialog)
                      {
                          wxGrid1* grid = dialog.GetSheet()->GetGrid();
                          EXPECT_EQ(grid->GetNumberRows(), 1);
                          EXPECT_TRUE(grid->GetRowLabelValue(0).Contains("Kowalska"))
                              << grid->GetRowLabelValue(0);
                          // Columns are looked up by title, so the test does not depend on where
                          // the sheet places the subject or the attendance.
                          TypeIntoCell(grid, 0, ColumnLabelled(grid, "Matematyka"), "5");
                          TypeIntoCell(grid, 0, ColumnLabelled(grid, "FREKWENCJA"), "92");
                          // The "saved" box appears while OK is being handled, hence its place
                          // after the sheet in the list of expectations.
                          return PressOk(dialog);
                      }),
                  BoxStartingWith(L"Dane zostały zapisane"));

    // Opened again: both read back.
    OpenGradeSheet(
        [](TFOcenyGrupa1& dialog)
        {
            wxGrid1* grid = dialog.GetSheet()->GetGrid();
            EXPECT_EQ(grid->GetNumberRows(), 1);
            EXPECT_EQ(grid->GetCellValue(0, ColumnLabelled(grid, "Matematyka")), "5");
            EXPECT_EQ(grid->GetCellValue(0, ColumnLabelled(grid, "FREKWENCJA")), "92");
            // Leaving with Cancel keeps this visit read-only, so the pupil's view below still
            // shows what the first save stored.
            return wxID_CANCEL;
        });

    // The pupil's own road: "Historia wyników nauczania", the list viewed.
    main->ShowPupil(pupil);
    // Stays empty if the pupil's window does not open or has no "Matematyka" row, so the
    // comparison with "5" after the dialogs covers those cases too.
    wxString pupilGrade;
    wxTEST_DIALOG(Activate(TreePupilLearningResultsHistory),
                  ExpectAnswered<TFHistWynikiNauczania>(
                      [](TFHistWynikiNauczania& history)
                      {
                          EXPECT_EQ(history.GetList()->GetItemCount(), 1);
                          history.GetList()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                          history.View();
                          return wxID_CANCEL;
                      }),
                  ExpectAnswered<TFOcenyUczen>(
                      [&](TFOcenyUczen& dialog)
                      {
                          wxGrid1* grid = dialog.GetGrid();
                          // This grid is turned round compared with the class sheet: subjects are
                          // the rows, and the grade is read from column 0.
                          for (int r = 0; r < grid->GetNumberRows(); ++r)
                              if (grid->GetRowLabelValue(r) == "Matematyka")
                                  pupilGrade = grid->GetCellValue(r, 0);
                          return wxID_CANCEL;
                      }));
    EXPECT_EQ(pupilGrade, "5");
    // ShowPupil switched the side tree to the pupil's items; the class page must be back before
    // its attendance item can be activated.
    main->ShowGroup(group, false);

    // A day's attendance: the pupil ticked present and saved.
    wxTEST_DIALOG(Activate(TreeGroupDailyAttendance),
                  ExpectAnswered<TFFrekwencjaOkres>(
                      [](TFFrekwencjaOkres& lists)
                      {
                          EXPECT_EQ(lists.GetList()->GetItemCount(), 0);
                          wxTEST_DIALOG(Press(lists, wxEVT_MENU, ListToolAdd),
                                        ExpectAnswered<TFFrekwencjaGrupa>(
                                            [](TFFrekwencjaGrupa& dialog)
                                            {
                                                wxCheckedListCtrl& list = *dialog.GetCheckList();
                                                EXPECT_EQ(list.GetItemCount(), 1);
                                                // Goes through ClickBox and not a bare Check, so
                                                // that the dialog's own handler for ticked rows runs
                                                // as it would for a user.
                                                ClickBox(list, 0);
                                                return PressOk(dialog);
                                            }));
                          EXPECT_EQ(lists.GetList()->GetItemCount(), 1);
                          return wxID_CANCEL;
                      }));

    // Opened again from the side tree: the day listed, the pupil still ticked.
    bool present = false;
    // Both results start at values that fail the final checks, so an attendance dialog that never
    // opens is reported as a failure, not passed over.
    wxString summary;
    wxTEST_DIALOG(Activate(TreeGroupDailyAttendance),
                  ExpectAnswered<TFFrekwencjaOkres>(
                      [&](TFFrekwencjaOkres& lists)
                      {
                          EXPECT_EQ(lists.GetList()->GetItemCount(), 1);
                          // The expectation above does not stop the lambda; this return keeps the
                          // code below from reading and selecting row 0 of an empty list.
                          if (lists.GetList()->GetItemCount() != 1)
                              return wxID_CANCEL;
                          summary = lists.GetList()->GetCellText(0, lists.GetList()->FindColumn("OPIS"));
                          lists.GetList()->SelectRow(0);
                          wxTEST_DIALOG(Press(lists, wxEVT_MENU, ListToolEdit),
                                        ExpectAnswered<TFFrekwencjaGrupa>(
                                            [&](TFFrekwencjaGrupa& dialog)
                                            {
                                                // Read before anything is clicked, so the tick can
                                                // only come from the stored day.
                                                present = dialog.GetCheckList()->IsChecked(0);
                                                return wxID_CANCEL;
                                            }));
                          return wxID_CANCEL;
                      }));
    EXPECT_TRUE(present);
    // One pupil present out of one gives 100 percent, written with a decimal comma. Only the end
    // of the text is compared, which leaves the wording before it free.
    EXPECT_TRUE(summary.EndsWith("frekwencja=100,00 %")) << summary;
}

// A class with a register but no subject list of its own or above it: a new
// grade list says so and names the side-tree item that makes the list.
TEST_F(GradesAndAttendanceWalk, NewGradeListWithoutSubjectListNamesWhereTheListIsMade)
{
    const long group = AddGroupThroughDialog(1, "4a");
    ASSERT_GT(group, 0);
    // A pupil is needed although no grade is typed: AddRegister expects exactly one member to
    // tick.
    ASSERT_GT(AddPupilThroughForm(main, group, BookingDate, "Nowak", "Ewa"), 0);
    main->ShowGroup(group, false);
    AddRegister("4a");
    // No grade sheet is among the expected dialogs, so one opening here would fail the test.
    // AddList has to stop at the message after the register is chosen and leave the list empty.
    wxTEST_DIALOG(
        Activate(TreeGroupGradeListsCurrent),
        ExpectAnswered<TFOcenyLista>(
            [](TFOcenyLista& window)
            {
                window.AddList();
                EXPECT_EQ(window.GetList()->GetItemCount(), 0);
                return wxID_CANCEL;
            }),
        ExpectAnswered<TFXmlWybor>(
            [](TFXmlWybor& chooser)
            {
                chooser.GetList()->SelectRow(0);
                return wxID_OK;
            }),
        BoxContaining(L"nie jest zdefiniowana.\nTworzy się ją w gałęzi grupy: Dane → Lista przedmiotów → "
                      L"Bieżąca"));
    // The item the message names is in the class's side tree under those names.
    const TTree_menu& tree = *main->GetSideTree();
    wxString path;
    // Climbs from the item to the root, putting each parent's text in front: "Bieżąca", then
    // "Lista przedmiotów/Bieżąca", then "Dane/Lista przedmiotów/Bieżąca". The root's own text is
    // left out. If the item is not found, the loop does not run, and the empty path fails the
    // comparison.
    for (wxTreeItemId item = FindSideTreeItem(tree, tree.GetRootItem(), TreeGroupSubjectListCurrent);
         item.IsOk() && item != tree.GetRootItem(); item = tree.GetItemParent(item))
        path = path.empty() ? tree.GetItemText(item) : tree.GetItemText(item) + "/" + path;
    EXPECT_EQ(path, L"Dane/Lista przedmiotów/Bieżąca");
}
} // namespace grades_walk
