// Grade lists of a group on the real engine: from the group's side tree
// "Wyniki nauczania" / "Dla bieżącego okresu" a new "Oceny semestralne" list
// is made from the group's register list, grades are typed and saved, the
// list reopens with them, a second list of the type is refused, and the
// pupil's grades view shows them; the list is deleted after a question;
// the pupil's view shows every graded part and the attendance rows; a
// list's certificates are printed through the serial printout; the pupil's
// view closes by its button after its additional data was shown; the type
// chooser shows every type's name whole.
#include "controls/TFXmlWybor.h"
#include "controls/WindowFit.h"
#include "controls/wxComboBoxId.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlListCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/PrintoutViewerHook.h"
#include "core/ProgramTempFolder.h"
#include "core/SharedHelpers.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "forms/TPStudent.h"
#include "grades/certificate/TPOcenyDodDane.h"
#include "grades/gradelists/GradeListCommands.h"
#include "grades/gradelists/GradeListOpeners.h"
#include "grades/gradelists/TFOcenyGrupa1.h"
#include "grades/gradelists/TFOcenyLista.h"
#include "grades/gradelists/TFOcenySwiadectwo.h"
#include "grades/gradelists/TFOcenySwiadectwoUst.h"
#include "grades/gradelists/TFOcenyUczen.h"
#include "grades/gradelists/TOcenyListaTB.h"
#include "grades/grid/TPOcenyGrupa.h"
#include "grades/grid/wxGrid1.h"
#include "grades/sheetrun/TFArkuszWyn.h"
#include "lists/TFWyborOsob.h"
#include "lists/TListaToolBarBase.h"
#include "lists/TPWybGrupy.h"
#include "lists/TPWyborOsob.h"
#include "reports/promotion/TPRapPromocja.h"
#include "shell/TFPrint.h"
#include "shell/TMain.h"
#include "templates/serial/TFWydrSer.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/GroupOfTwoPupils.h"
#include "tests/support/GroupThroughDialog.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/PdfPrint.h"
#include "tests/support/PrintBackends.h"
#include "tests/support/PrintoutViewers.h"
#include "tests/support/PupilThroughForm.h"
#include "tests/support/RealDialogSteps.h"
#include "tests/support/RealDialogs.h"
#include "tests/support/RealEngine.h"
#include "tests/support/ShippedTemplates.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include "tests/support/WindowEvents.h"

#include <gtest/gtest.h>
#include <map>
#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Drives the grade list windows through side tree commands, toolbar events and button clicks, then
// checks what reaches the grid, the engine and the printout. SetUp leaves a group with a register
// of two pupils and a list of two subjects, and the tests reach them through main, group, period,
// first, second and subjects. In most tests a hook answers the dialogs in the order they open, so
// a nested dialog takes the next answer while the outer callback still runs. Two tests run real
// modal loops instead, stepped by a timer or by RealDialogSteps.
class GradeListWindowsTest : public GroupOfTwoPupils
{
protected:
    // A group "1B" made in its dialog, with an empty class register of the
    // period and no subject list.
    long GroupWithoutSubjects()
    {
        const long other = AddGroupThroughDialog(1, "1B");
        // EXPECT is used because an ASSERT needs a function that returns void. The callers
        // therefore check both the returned id and HasFailure() before they go on.
        EXPECT_GT(other, 0);
        TEngineQuery query;
        // The command has no KLIENT lines, so the register exists but holds no pupils. It still
        // has to exist: the tests pick row 0 in the register chooser, and only after that choice
        // does the missing subject list come up.
        EXPECT_TRUE(
            query.ExecuteWrite(FormatCommand("<KL_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA_NOWA ID_OKRES=\"%ld\" "
                                             "ID_KATEGORIA=\"%ld\" TYP=\"1\" STATUS=\"1\" OPIS=\"%s\"/>"
                                             "</KL_LISTA>",
                                             period, other, L"1B dziennik")));
        return other;
    }
    // Builds the state in the order the saves depend on: the base fixture, the group, the register
    // that names the group and the period, the subjects, and last the subject list made of their
    // ids.
    void SetUp() override
    {
        GroupOfTwoPupils::SetUp();
        // A skip or a fatal failure in a called function ends that function alone, so it has to be
        // looked for here. Without the check the saves below would run with no engine or pupils
        // behind them.
        if (IsSkipped() || HasFatalFailure())
            return;
        SetUpGroup("1A");
        // SetUpGroup can fail fatally in the same way, and the register below needs the id it
        // leaves in group.
        if (HasFatalFailure())
            return;
        // Both POZYCJA and the alphabet put Adamska before Zieliński. The tests rely on this: row
        // 0 of a grade sheet is the pupil first, row 1 the pupil second.
        TEngineQuery query;
        // The class register of the period, as the register windows save it.
        ASSERT_TRUE(query.ExecuteWrite(FormatCommand(
            "<KL_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA_NOWA ID_OKRES=\"%ld\" ID_KATEGORIA=\"%ld\" TYP=\"1\" "
            "STATUS=\"1\" OPIS=\"%s\"/><KLIENT ID_KLIENT=\"%ld\" STATUS=\"1\" POZYCJA=\"1\" NAZWISKO=\"%s\" "
            "IMIE=\"%s\" /><KLIENT ID_KLIENT=\"%ld\" STATUS=\"1\" POZYCJA=\"2\" NAZWISKO=\"%s\" IMIE=\"%s\" "
            "/></KL_LISTA>",
            period, group, L"1A dziennik", first, L"Adamska", L"Ola", second, L"Zieliński", L"Jan")));
        // Two subjects on the group's subject list of the period.
        for (const wchar_t* name : {L"Matematyka", L"Fizyka"})
        {
            // The order matters to the tests: subjects[0] is Matematyka and subjects[1] is Fizyka,
            // and the semester sheet shows them in the same order in its last two columns.
            subjects.push_back(NewSubject(name));
            ASSERT_GT(subjects.back(), 0);
        }
        SaveSubjectList(subjects,
                        "TYP_ZAJEC=\"1\" TYP_OCENY=\"1\" ZAL_OCENA=\"1\" EGZAMIN_OCENA=\"1\" "
                        "EGZ_PISEMNY_OCENA=\"1\" EGZ_LACZNA_OCENA=\"1\" LICZBA=\"2\" OCENA_PROMOCJA=\"1\" ");
    }

    // The list's period column holds its first row's text whole.
    static void ExpectPeriodShownWhole(wxXmlListCtrl* list)
    {
        // Reads the cell as the list shows it, so the ending must already be the word and not the
        // engine's number: "2025/2026 1" appears as "2025/2026 jesienny". The column is then
        // measured against the width of that same text.
        const wxString period = list->GetCellText(0, 1);
        EXPECT_TRUE(period.EndsWith("jesienny") || period.EndsWith("wiosenny")) << period;
        EXPECT_GE(list->GetColumnWidth(1), list->GetTextExtent(period).x) << period;
    }

    // "Listy dziennikowe → Bieżące", "Dodaj" on the period's register, its
    // grades typed into the last subject's column row by row, "OK".
    void SaveNewGradeList(const std::vector<const char*>& grades)
    {
        // The caller has to show the group first, because the command is started from the side
        // tree of the current group. AddList runs inside the first callback and opens the chooser,
        // the sheet and the saved box in turn, which is why their answers follow in that order.
        wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeGroupGradeListsCurrent)),
                      ExpectAnswered<TFOcenyLista>(
                          [](TFOcenyLista& window)
                          {
                              window.AddList();
                              return wxID_CANCEL;
                          }),
                      ExpectAnswered<TFXmlWybor>(
                          [](TFXmlWybor& chooser)
                          {
                              chooser.GetList()->SelectRow(0);
                              return wxID_OK;
                          }),
                      ExpectAnswered<TFOcenyGrupa1>(
                          [&grades](TFOcenyGrupa1& dialog)
                          {
                              wxGrid1* grid = dialog.GetSheet()->GetGrid();
                              // The sheet ends with Matematyka and Fizyka, so GetNumberCols() - 2
                              // is Matematyka. With {"5", "3"} row 0 gets 5 and row 1 gets 3; with
                              // {"5"} the second pupil stays without a grade, and Fizyka is left
                              // empty in both cases. There must not be more grades than pupils in
                              // the register.
                              for (size_t row = 0; row < grades.size(); ++row)
                                  TypeIntoCell(grid, int(row), grid->GetNumberCols() - 2, grades[row]);
                              SendCommandEvent(dialog, wxEVT_BUTTON, wxID_OK);
                              // The callback's result is what the hook hands back from ShowModal.
                              // Passing on the dialog's own code lets AddList see whether the OK
                              // handler really accepted the save; a fixed wxID_OK would hide a
                              // refusal.
                              return dialog.GetReturnCode();
                          }),
                      BoxStartingWith(L"Dane zostały zapisane"));
    }
};
} // namespace

// The answers have to match the four calls in the window's callback. The first AddList takes a
// chooser, a sheet and the saved box; the second takes a chooser and the refusal; EditList and
// PreviewList take one sheet each. Moving a call means moving its answers too.
TEST_F(GradeListWindowsTest, NewListFromTheSideTreeTakesGradesReopensAndShowsThemToThePupil)
{
    // The group's page and branch, then "Wyniki nauczania" / "Dla bieżącego okresu".
    main->ShowGroup(group, false);
    long listId = 0;
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeGroupGradeListsCurrent)),
                  ExpectAnswered<TFOcenyLista>(
                      [&](TFOcenyLista& window)
                      {
                          EXPECT_EQ(window.GetTitle(), "Wyniki nauczania");
                          EXPECT_EQ(window.GetPeriod(), period);
                          EXPECT_EQ(window.GetListType(), kGradeListSemesterGrades);
                          EXPECT_EQ(window.GetList()->GetItemCount(), 0);
                          window.AddList();
                          EXPECT_EQ(window.GetList()->GetItemCount(), 1);
                          ExpectPeriodShownWhole(window.GetList());
                          // The id is carried out of the callback and asserted after the window
                          // has closed, since a lambda that returns a value cannot use ASSERT.
                          listId = window.GetList()->GetIdAt(0);
                          // A second list of the type from the same register is refused.
                          window.AddList();
                          // EditList and PreviewList work on the selected line. Without a
                          // selection EditList answers with the box "Linia nie została wybrana",
                          // as the test of the historical lists shows.
                          window.GetList()->SelectRow(0);
                          window.EditList();
                          window.PreviewList();
                          return wxID_CANCEL;
                      }),
                  ExpectAnswered<TFXmlWybor>(
                      [](TFXmlWybor& chooser)
                      {
                          // The register saved by SetUp is the one line to choose from; the grade
                          // list itself is created from it and must not turn up here as a
                          // register.
                          EXPECT_EQ(chooser.GetList()->GetItemCount(), 1);
                          ExpectPeriodShownWhole(chooser.GetList());
                          chooser.GetList()->SelectRow(0);
                          return wxID_OK;
                      }),
                  ExpectAnswered<TFOcenyGrupa1>(
                      [&](TFOcenyGrupa1& dialog)
                      {
                          EXPECT_EQ(dialog.GetTitle(), "Lista ocen");
                          wxGrid1* grid = dialog.GetSheet()->GetGrid();
                          EXPECT_EQ(grid->GetNumberRows(), 2);
                          // Columns are counted from the end, so the test does not depend on how
                          // many columns stand before the subjects. Here column is Matematyka and
                          // column + 1 is Fizyka.
                          const int column = grid->GetNumberCols() - 2; // Matematyka
                          TypeIntoCell(grid, 0, column, "5");
                          TypeIntoCell(grid, 1, column, "1");
                          TypeIntoCell(grid, 0, column + 1, "4");
                          // A mark made of letters next to plain digits: it has to come back as
                          // "NK" when the list is opened again, although the engine keeps a code
                          // for it.
                          TypeIntoCell(grid, 1, column + 1, "NK");
                          SendCommandEvent(dialog, wxEVT_BUTTON, wxID_OK);
                          return dialog.GetReturnCode();
                      }),
                  BoxStartingWith(L"Dane zostały zapisane"),
                  ExpectAnswered<TFXmlWybor>(
                      [](TFXmlWybor& chooser)
                      {
                          chooser.GetList()->SelectRow(0);
                          return wxID_OK;
                      }),
                  BoxStartingWith(L"Lista ocen dla wybranej listy dziennikowej jest już utworzona"),
                  ExpectAnswered<TFOcenyGrupa1>(
                      [](TFOcenyGrupa1& dialog)
                      {
                          // This is a new dialog filled from the engine, not the one typed into,
                          // so the four values prove the save as well as the loading.
                          wxGrid1* grid = dialog.GetSheet()->GetGrid();
                          const int column = grid->GetNumberCols() - 2;
                          EXPECT_EQ(grid->GetCellValue(0, column), "5");
                          EXPECT_EQ(grid->GetCellValue(1, column), "1");
                          EXPECT_EQ(grid->GetCellValue(0, column + 1), "4");
                          EXPECT_EQ(grid->GetCellValue(1, column + 1), "NK");
                          // Returning from the callback closes the dialog without its Cancel
                          // handler, so no question about leaving the edit is expected here.
                          return wxID_CANCEL;
                      }),
                  ExpectAnswered<TFOcenyGrupa1>(
                      [](TFOcenyGrupa1& dialog)
                      {
                          // A preview has only "Zamknij", which closes without a question.
                          EXPECT_FALSE(dialog.FindWindow(wxID_OK)->IsShown());
                          EXPECT_EQ(dialog.FindWindow(wxID_CANCEL)->GetLabel(), "Zamknij");
                          // Unlike the edit above, the real Cancel handler runs here. Had it asked
                          // anything, the box would find no answer left and the test would fail.
                          SendCommandEvent(dialog, wxEVT_BUTTON, wxID_CANCEL);
                          return dialog.GetReturnCode();
                      }));
    ASSERT_GT(listId, 0);

    // The pupil's grade list of it, as the learning-results history lists it.
    TEngineQuery query;
    ASSERT_TRUE(query.Execute(PupilGradeListsCommand(first)));
    TEngineRecordset lists;
    lists.AttachQuery(query);
    ASSERT_EQ(lists.GetRowCount(), 1);
    lists.First();
    // Each pupil's grades are a list of their own with its own id. OpenPupilGrades takes that
    // ID_OCENA_LISTA, not the listId of the group's list.
    const long pupilList = wxAtol(lists.GetField("ID_OCENA_LISTA"));
    ASSERT_GT(pupilList, 0);
    wxTEST_DIALOG(OpenPupilGrades(main, pupilList),
                  ExpectAnswered<TFOcenyUczen>(
                      [](TFOcenyUczen& dialog)
                      {
                          EXPECT_EQ(dialog.GetTitle(), "Oceny");
                          wxGrid1* grid = dialog.GetGrid();
                          // The pupil's view turns the sheet round: subjects are the rows and the
                          // grades stand in column 0. Two rows also mean that no attendance,
                          // credit or exam row is added for a list that holds nothing but grades.
                          EXPECT_EQ(grid->GetNumberRows(), 2);
                          EXPECT_EQ(grid->GetRowLabelValue(0), "Matematyka");
                          EXPECT_EQ(grid->GetCellValue(0, 0), "5");
                          EXPECT_EQ(grid->GetCellValue(1, 0), "4");
                          // The view is for reading: the grid is disabled, so the grades cannot be
                          // changed from here.
                          EXPECT_FALSE(grid->IsEnabled());
                          EXPECT_FALSE(dialog.GetPeriodField()->GetValue().empty());
                          return wxID_CANCEL;
                      }));

    // Deleting asks first; "No" keeps the list, "Yes" removes it with its grades.
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeGroupGradeListsCurrent)),
                  ExpectAnswered<TFOcenyLista>(
                      [&](TFOcenyLista& window)
                      {
                          // One selection serves both calls: after the answer "No" the line stays
                          // and is still selected, so the second DeleteList asks about the same
                          // list. The two message boxes below are answered in that order, first No
                          // and then Yes.
                          window.GetList()->SelectRow(0);
                          window.DeleteList();
                          EXPECT_EQ(window.GetList()->GetItemCount(), 1);
                          window.DeleteList();
                          EXPECT_EQ(window.GetList()->GetItemCount(), 0);
                          return wxID_CANCEL;
                      }),
                  wxExpectModal<wxMessageDialog>(wxID_NO).Describe(L"Czy usunąć wybraną listę ocen?"),
                  wxExpectModal<wxMessageDialog>(wxID_YES).Describe(L"Czy usunąć wybraną listę ocen?"));
    // Asks the engine and not the window: the deletion has to reach the pupil's own grade list,
    // not just take the line off the screen.
    ASSERT_TRUE(query.Execute(PupilGradeListsCommand(first)));
    lists.AttachQuery(query);
    EXPECT_EQ(lists.GetRowCount(), 0);
}

// A group without a subject list of its own or above it: a new semester
// list says so and where the list is made.
TEST_F(GradeListWindowsTest, NewListOfAGroupWithoutSubjectsSaysWhereTheyAreListed)
{
    const long other = GroupWithoutSubjects();
    ASSERT_GT(other, 0);
    // GroupWithoutSubjects reports a failed register save without stopping, and returns a valid id
    // even so. This check keeps the test from going on with a group that has no register to
    // choose.
    ASSERT_FALSE(HasFailure());
    main->ShowGroup(other, false);
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeGroupGradeListsCurrent)),
                  ExpectAnswered<TFOcenyLista>(
                      [&](TFOcenyLista& window)
                      {
                          // The register is chosen first and the subject list is looked for after
                          // that, so the chooser comes before the box. No grade sheet is expected:
                          // if one opened, the hook would report it as a failure.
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
                  BoxStartingWith(L"Lista przedmiotów nauczania dla grupy i nadrzędnych nie jest "
                                  L"zdefiniowana.\nTworzy się ją w gałęzi grupy: Dane → Lista przedmiotów → "
                                  L"Bieżąca"));
}

// The same list asked from the grade lists on the screen: the box comes up
// over them, not over the list never shown (it went over the main window,
// which then rose over the grade lists and left them out of reach).
TEST_F(GradeListWindowsTest, NewListWithoutSubjectsSaysSoOverTheGradeLists)
{
    const long other = GroupWithoutSubjects();
    ASSERT_GT(other, 0);
    ASSERT_FALSE(HasFailure());
    // The window is made here and shown without a modal loop, so that it is a real window on the
    // screen and its address can be compared with the parent of the box.
    TFOcenyLista lists(main);
    ASSERT_TRUE(lists.OpenForCurrentPeriod(other));
    lists.Show();
    // The pointer (and so the input focus here) over the main window, as a
    // desktop may leave it.
    wxUIActionSimulator().MouseMove(main->GetScreenPosition() + wxPoint(3, 3));
    // The focus must have left the grade lists before the box is asked for. While they still held
    // it, a box that looks for its parent through the focus would find the right window by chance,
    // and the check below would prove nothing.
    PumpUntil([&lists] { return !lists.HasFocus() && !lists.IsDescendant(wxWindow::FindFocus()); });
    wxTEST_DIALOG(lists.AddList(),
                  ExpectAnswered<TFXmlWybor>(
                      [](TFXmlWybor& chooser)
                      {
                          chooser.GetList()->SelectRow(0);
                          return wxID_OK;
                      }),
                  ExpectAnswered<wxMessageDialog>(
                      [&lists](wxMessageDialog& box)
                      {
                          EXPECT_TRUE(box.GetMessage().StartsWith(L"Lista przedmiotów nauczania dla grupy"))
                              << box.GetMessage();
                          // The parent decides which window the box stays above, so the grade
                          // lists themselves are required here and not the main window. This is
                          // why the box is answered by a callback: BoxStartingWith is given just
                          // the text.
                          EXPECT_EQ(box.GetParent(), &lists);
                          return wxID_OK;
                      }));
    lists.Hide();
}

// Three boxes answer three actions in turn: AddList without a period, the Insert key in the list,
// and EditList without a selected line. That the second box repeats the first is the proof that
// Insert does the same as adding.
TEST_F(GradeListWindowsTest, HistoricalListsWaitForAPeriodAndKeysFollowTheTools)
{
    // The command is sent straight to the dispatcher here, so the group is set by hand instead of
    // by showing its page and clicking in the tree.
    main->currentGroupId = group;
    wxTEST_DIALOG(
        EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeGroupGradeListsHistorical)),
        ExpectAnswered<TFOcenyLista>(
            [&](TFOcenyLista& window)
            {
                // Zero stands for a period not chosen yet. The window opens in that state, and
                // adding is refused until there is one.
                EXPECT_EQ(window.GetPeriod(), 0);
                EXPECT_FALSE(window.IsPostSecondary());
                window.AddList();
                // The exam lists open their result grids: their tools and keys are on.
                auto* chooser = wxDynamicCast(window.FindWindow(TFOcenyLista::TypeChooserId), wxComboBoxId);
                EXPECT_TRUE(chooser);
                chooser->SelectId(kGradeListMatura);
                // Selecting an entry from code sends no wxEVT_COMBOBOX in wxWidgets. The event has
                // to be sent by hand, or the window would keep its former list type.
                wxCommandEvent chosen(wxEVT_COMBOBOX, TFOcenyLista::TypeChooserId);
                chooser->ProcessWindowEvent(chosen);
                EXPECT_EQ(window.GetListType(), kGradeListMatura);
                EXPECT_TRUE(window.GetToolbar()->GetToolEnabled(TOcenyListaTB::Add));
                // Certificates print over the members of any list.
                EXPECT_TRUE(window.GetToolbar()->GetToolEnabled(TOcenyListaTB::Print));
                EXPECT_TRUE(window.GetToolbar()->GetToolEnabled(TOcenyListaTB::Delete));
                // The key event goes to the list, where a user's key press would arrive, and
                // carries nothing but its key code.
                wxKeyEvent insert(wxEVT_KEY_DOWN);
                insert.m_keyCode = WXK_INSERT;
                window.GetList()->ProcessWindowEvent(insert);
                window.EditList();
                return wxID_CANCEL;
            }),
        BoxStartingWith(L"Okres szkolny nie jest określony"),
        BoxStartingWith(L"Okres szkolny nie jest określony"), BoxStartingWith(L"Linia nie została wybrana"));
}

TEST_F(GradeListWindowsTest, TypeChooserShowsEveryTypeWhole)
{
    main->ShowGroup(group, false);
    wxTEST_DIALOG(
        EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeGroupGradeListsCurrent)),
        ExpectAnswered<TFOcenyLista>(
            [](TFOcenyLista& window)
            {
                auto* chooser = wxDynamicCast(window.FindWindow(TFOcenyLista::TypeChooserId), wxComboBoxId);
                EXPECT_TRUE(chooser);
                // EXPECT_TRUE does not leave the callback, so a missing chooser has to be caught
                // here before it is used below.
                if (!chooser)
                    return wxID_CANCEL;
                // GetSizeFromTextSize adds the border and the drop-down button to the width of the
                // text. The result is compared with the real width of the control, so a name that
                // would run under the button counts as cut. The fixed count makes sure the loop
                // below has the six names to measure.
                EXPECT_EQ(chooser->GetCount(), 6u);
                // "Klasyfikacja semestralna" was cut at the first size.
                for (unsigned int i = 0; i < chooser->GetCount(); ++i)
                    EXPECT_LE(chooser->GetSizeFromTextSize(chooser->GetTextExtent(chooser->GetString(i)))
                                  .GetWidth(),
                              chooser->GetSize().GetWidth())
                        << chooser->GetString(i);
                return wxID_CANCEL;
            }));
}

// A plain TEST without the fixture: these functions turn values into text and need neither the
// engine nor a window.
TEST(GradeListCommands, PeriodCellsAndTypeNames)
{
    // A value is reworded when the column is named exactly OKRES and the number after the year is
    // 1 or 2. The number 3, a year standing alone, the lower-case column name and "klasa 1" in
    // another column all come back as they were.
    const struct
    {
        const char* column;
        const wchar_t* value;
        const wchar_t* shown;
    } cases[] = {
        {"OKRES", L"2025/2026 1", L"2025/2026 jesienny"}, {"OKRES", L"2025/2026 2", L"2025/2026 wiosenny"},
        {"OKRES", L"2025/2026 3", L"2025/2026 3"},        {"OKRES", L"2025", L"2025"},
        {"okres", L"2025/2026 1", L"2025/2026 1"},        {"OPIS", L"klasa 1", L"klasa 1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatPeriodCell(c.column, c.value), c.shown) << c.column << " " << c.value;
    EXPECT_EQ(ClassGradeListTypeName(kGradeListCertificate), L"Do świadectwa");
    // A class register is not a grade list, so its type has no name here and gives an empty text.
    EXPECT_EQ(ClassGradeListTypeName(kClassListRegister), "");
    // The whole command is compared character by character, including the two spaces before
    // ID_KL_LISTA.
    EXPECT_EQ(DeleteGradeListCommand(12),
              "<OCENA_LISTA TYP_AKCJI=\"ZAPIS\"><LISTA_OCEN_SKASUJ  ID_KL_LISTA=\"12\" /></OCENA_LISTA>");
}

TEST_F(GradeListWindowsTest, PupilGradesShowEveryGradedPartAndTheAttendance)
{
    TEngineQuery query;
    long registerList = 0;
    // SetUp saved the register but kept no id, so it is looked up by the same group, period, TYP
    // and STATUS. The new list below names it in NADRZEDNA.
    ASSERT_TRUE(query.GetId(FormatCommand("<KL_LISTA TYP_AKCJI=\"ID\" ID_KATEGORIA=\"%ld\" ID_OKRES=\"%ld\" "
                                          "TYP=\"1\" STATUS=\"1\"/>",
                                          group, period),
                            registerList));
    ASSERT_GT(registerList, 0);
    const long maths = subjects[0], physics = subjects[1];
    // As the grade sheet saves it: Matematyka graded, with attendance, a
    // credit and an oral exam; Fizyka without a grade of its own.
    const wxString save = FormatCommand(
        "<OCENA_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA TYP_AKCJI=\"ZAPIS\">\n"
        "<KL_LISTA_NOWA TYP=\"2\" ID_KATEGORIA=\"%ld\" ID_OKRES=\"%ld\" NADRZEDNA=\"%ld\" ID_ZAWOD=\"0\"/>\n"
        "<KLIENT ID_KLIENT=\"%ld\" POZYCJA=\"1\" NAZWISKO=\"Adamska\" IMIE=\"Ola\" "
        "STATUS=\"1\"/>\n</KL_LISTA>\n"
        "<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\">\n"
        "<PRZEDM_LISTA_NOWA TYP=\"5\" ID_OKRES=\"%ld\" PARINT1=\"1\" NADRZEDNA=\"0\" />\n"
        "<PRZEDMIOT ID_PRZEDMIOT=\"%ld\" TYP_ZAJEC=\"1\" TYP_OCENY=\"1\" OCENA_PROMOCJA=\"1\" "
        "ZALICZENIE=\"1\" "
        "ZAL_OCENA=\"2\" ZAL_PROMOCJA=\"1\" EGZAMIN=\"1\" EGZAMIN_OCENA=\"1\" EGZAMIN_PROMOCJA=\"0\" "
        "EGZAMIN_PISEMNY=\"0\" EGZ_PISEMNY_OCENA=\"1\" EGZ_PISEMNY_PROMOCJA=\"0\" EGZAMIN_LACZNA=\"0\" "
        "EGZ_LACZNA_OCENA=\"1\" EGZ_LACZNA_PROMOCJA=\"0\" PRACA_KONCOWA=\"0\" PRACA_OCENA=\"1\" "
        "PRACA_PROMOCJA=\"0\" FREKWENCJA=\"1\"/>\n"
        "<PRZEDMIOT ID_PRZEDMIOT=\"%ld\" TYP_ZAJEC=\"1\" TYP_OCENY=\"3\" OCENA_PROMOCJA=\"0\" "
        "ZALICZENIE=\"0\" "
        "ZAL_OCENA=\"1\" ZAL_PROMOCJA=\"0\" EGZAMIN=\"0\" EGZAMIN_OCENA=\"1\" EGZAMIN_PROMOCJA=\"0\" "
        "EGZAMIN_PISEMNY=\"0\" EGZ_PISEMNY_OCENA=\"1\" EGZ_PISEMNY_PROMOCJA=\"0\" EGZAMIN_LACZNA=\"0\" "
        "EGZ_LACZNA_OCENA=\"1\" EGZ_LACZNA_PROMOCJA=\"0\" PRACA_KONCOWA=\"0\" PRACA_OCENA=\"1\" "
        "PRACA_PROMOCJA=\"0\" FREKWENCJA=\"0\"/>\n</PRZEDM_LISTA>\n"
        "<OCENA_LISTA_NOWA ID_KLIENT=\"%ld\" ID_OKRES=\"%ld\" TYP=\"1\" STATUS=\"1\" FREKWENCJA=\"93.5\" />\n"
        "<OCENA ID_PRZEDMIOT=\"%ld\" PRZEDM_TYP=\"1\" OCENA=\"100\" TYP_OCENY=\"1\" OCENA_OPIS=\"\"/>\n"
        "<OCENA ID_PRZEDMIOT=\"%ld\" PRZEDM_TYP=\"1\" OCENA=\"9550\" TYP_OCENY=\"5\" OCENA_OPIS=\"\"/>\n"
        "<OCENA ID_PRZEDMIOT=\"%ld\" PRZEDM_TYP=\"2\" OCENA=\"1\" TYP_OCENY=\"2\" OCENA_OPIS=\"\"/>\n"
        "</OCENA_LISTA>",
        group, period, registerList, first, period, maths, physics, first, period, maths, maths + 100000,
        maths);
    ASSERT_TRUE(query.ExecuteWrite(save));
    ASSERT_TRUE(query.Execute(PupilGradeListsCommand(first)));
    TEngineRecordset lists;
    lists.AttachQuery(query);
    ASSERT_EQ(lists.GetRowCount(), 1);
    lists.First();
    EXPECT_EQ(lists.GetField("TYP"), "1");
    const long pupilList = wxAtol(lists.GetField("ID_OCENA_LISTA"));

    wxTEST_DIALOG(OpenPupilGrades(main, pupilList),
                  ExpectAnswered<TFOcenyUczen>(
                      [](TFOcenyUczen& dialog)
                      {
                          wxGrid1* grid = dialog.GetGrid();
                          // The rows follow from the saved command. FREKWENCJA is the 93.5 of the
                          // pupil's whole list, and the grade saved as 100 is shown as X. The
                          // credit saved as 1 shows as Z. The oral exam is switched on by
                          // EGZAMIN="1" but has no OCENA line, so its row is there with an empty
                          // cell. Fizyka has no part switched on and TYP_OCENY="3", and gets no
                          // row.
                          const std::vector<std::pair<wxString, wxString>> expected = {
                              {"FREKWENCJA", "93.5"},           {"Matematyka", "X"},
                              {"<FREKW.> Matematyka", "95.50"}, {"<ZALICZENIE> Matematyka", "Z"},
                              {"<EGZ.USTNY> Matematyka", ""},
                          };
                          EXPECT_EQ(grid->GetNumberRows(), int(expected.size()));
                          // Both bounds are needed: the count above is an EXPECT, so with a
                          // surplus row the loop would otherwise read past the end of the expected
                          // values.
                          for (int r = 0; r < grid->GetNumberRows() && r < int(expected.size()); ++r)
                          {
                              EXPECT_EQ(grid->GetRowLabelValue(r), expected[size_t(r)].first) << r;
                              EXPECT_EQ(grid->GetCellValue(r, 0), expected[size_t(r)].second) << r;
                          }
                          EXPECT_FALSE(dialog.IsCertificateShown());
                          return wxID_CANCEL;
                      }));
}

// The pupil's grades of a saved list in the program's own modal loop:
// "Zamknij" answers a real click after "Dodatkowe dane" was shown, on that
// page and back on the grades.
TEST_F(GradeListWindowsTest, PupilGradesCloseAfterTheAdditionalDataWasShown)
{
    main->ShowGroup(group, false);
    // One grade is enough: the view is opened for the first pupil alone, and the save gives that
    // pupil a list to open.
    SaveNewGradeList({"5"});
    TEngineQuery query;
    ASSERT_TRUE(query.Execute(PupilGradeListsCommand(first)));
    TEngineRecordset lists;
    lists.AttachQuery(query);
    ASSERT_EQ(lists.GetRowCount(), 1);
    lists.First();
    const long pupilList = wxAtol(lists.GetField("ID_OCENA_LISTA"));

    // Page 1 is the additional data and page 0 the grades. The first round leaves the dialog on
    // page 1, the second goes there and back, so the button is tried from both pages.
    for (const std::vector<size_t>& pages : {std::vector<size_t>{1}, std::vector<size_t>{1, 0}})
    {
        // Steps of the modal loop, a timer tick apart: the pages in turn,
        // the pointer over "Zamknij", its click; a dialog still open long
        // after is ended by the test.
        bool noFocus = false, pressed = false, endedByTest = false;
        wxString where;
        // Counts the ticks since the dialog came up. For {1}: step 0 prepares, 1 turns the page, 2
        // moves the pointer, 3 clicks, and step 14 gives up. For {1, 0} the later steps each come
        // one tick later. At 200 ms a tick the dialog has about two seconds to close after the
        // click.
        int tick = 0;
        wxTimer timer;
        // OpenPupilGrades does not return while the dialog is open, so the steps have to run from
        // inside its modal loop, and timer events are delivered there.
        timer.Bind(wxEVT_TIMER,
                   [&](wxTimerEvent&)
                   {
                       TFOcenyUczen* dialog = nullptr;
                       // The dialog is created inside OpenPupilGrades and no pointer to it comes
                       // out, so it is found by its type among the top-level windows.
                       for (wxWindow* top : wxTopLevelWindows)
                           if (auto* found = dynamic_cast<TFOcenyUczen*>(top); found && found->IsShown())
                               dialog = found;
                       // Leaves before the counter moves, so the time the dialog takes to open
                       // does not use up any step.
                       if (dialog == nullptr)
                           return;
                       auto* book = dynamic_cast<wxNotebook*>(dialog->GetAdditionalData()->GetParent());
                       auto* close = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_CANCEL));
                       const int step = tick++;
                       if (step == 0)
                       {
                           dialog->Raise();
                           // A handler bound later is called first, so this one sees the click
                           // before the dialog does. Skip() passes the click on; without it the
                           // flag would be set but the dialog would stay open.
                           close->Bind(wxEVT_BUTTON,
                                       [&pressed](wxCommandEvent& event)
                                       {
                                           pressed = true;
                                           event.Skip();
                                       });
                       }
                       else if (step <= int(pages.size()))
                           book->SetSelection(pages[size_t(step - 1)]);
                       else if (step == int(pages.size()) + 1)
                       {
                           // Simulated clicks go to whatever window is on top, so without
                           // activation the result would say nothing about the button. The dialog
                           // is ended and the test is skipped further down.
                           if (!dialog->IsActive())
                           {
                               noFocus = true;
                               dialog->EndModal(wxID_CANCEL);
                               return;
                           }
                           // Screen coordinates are needed twice: to compare the button with the
                           // form, which has another parent, and to aim the simulated pointer.
                           const wxRect shown = close->GetScreenRect();
                           // The form scrolls within its page, above the button.
                           TPOcenyDodDane* form = dialog->GetAdditionalData();
                           EXPECT_LE(form->GetScreenRect().GetBottom(), shown.GetTop());
                           // A content taller than the visible part means that the form really
                           // scrolls here. If it fitted, the check that it ends above the button
                           // would pass without testing anything.
                           EXPECT_GT(form->GetVirtualSize().y, form->GetClientSize().y);
                           where = wxString::Format("button at %d,%d %dx%d, page %d high", shown.x, shown.y,
                                                    shown.width, shown.height,
                                                    dialog->GetAdditionalData()->GetScreenRect().height);
                           wxUIActionSimulator().MouseMove(shown.GetLeft() + shown.GetWidth() / 2,
                                                           shown.GetTop() + shown.GetHeight() / 2);
                       }
                       else if (step == int(pages.size()) + 2)
                           wxUIActionSimulator().MouseClick();
                       else if (step > int(pages.size()) + 12)
                       {
                           // Keeps a button that does not react from hanging the run: the dialog
                           // is ended from here, and the flag tells this apart from a proper
                           // close.
                           endedByTest = true;
                           dialog->EndModal(wxID_CANCEL);
                       }
                   });
        // Has to start before the dialog is opened, because the call that opens it blocks until
        // the dialog is closed.
        timer.Start(200);
        {
            // Real dialogs and the window fitting are on for this block alone. The fitting is
            // removed by hand after the dialog has closed, so the next round and the other tests
            // start without it.
            ScopedRealDialogs real;
            // The window fits its content when shown, as in the program,
            // where the grid and the form grow it.
            InstallWindowFit();
            OpenPupilGrades(main, pupilList);
            RemoveWindowFit();
        }
        timer.Stop();
        // Comes before the checks, since without focus the click was never made and pressed would
        // be false for a reason that has nothing to do with the dialog.
        if (noFocus)
            GTEST_SKIP() << "no input focus on this display";
        EXPECT_TRUE(pressed) << pages.size() << " pages shown, " << where;
        EXPECT_FALSE(endedByTest) << pages.size() << " pages shown, " << where;
    }
}

TEST_F(GradeListWindowsTest, PostSecondaryFinalClassificationNeedsItsSubjectList)
{
    const long school = AddGroupThroughDialog(1, L"Szkoła policealna");
    ASSERT_GT(school, 0);
    main->currentGroupId = school;
    // Used for both openings of the window: the type chosen in the first one does not carry over
    // to the second, so it has to be set again.
    auto chooseFinal = [](TFOcenyLista& window)
    {
        auto* chooser = wxDynamicCast(window.FindWindow(TFOcenyLista::TypeChooserId), wxComboBoxId);
        chooser->SelectId(kGradeListFinalClassification);
        wxCommandEvent chosen(wxEVT_COMBOBOX, TFOcenyLista::TypeChooserId);
        chooser->ProcessWindowEvent(chosen);
    };
    wxTEST_DIALOG(
        EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeGroupGradeListsCurrent)),
        ExpectAnswered<TFOcenyLista>(
            [&](TFOcenyLista& window)
            {
                EXPECT_TRUE(window.IsPostSecondary());
                EXPECT_FALSE(window.FindWindow(TFOcenyLista::PeriodButtonId)->IsEnabled());
                chooseFinal(window);
                // For this type the subject list is checked before a register is asked for, so the
                // box comes up with no chooser before it. With a semester list the order is the
                // other way round.
                window.AddList();
                return wxID_CANCEL;
            }),
        BoxStartingWith(L"Lista przedmiotów klasyfikacji końcowej dla grupy nie jest zdefiniowana"));

    // With the group's final-classification list the register list is asked for.
    TEngineQuery query;
    // The GRUPA line ties the new list to the school, and TYP="10" makes it the list this type
    // looks for. One subject is enough for the check to pass.
    ASSERT_TRUE(query.ExecuteWrite(
        FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><GRUPA ID_GRUPA=\"%ld\"/>"
                      "<PRZEDM_LISTA_NOWA TYP=\"10\" PARINT1=\"0\" ID_OKRES=\"%ld\"/>"
                      "<PRZEDMIOT ID_PRZEDMIOT=\"%ld\" TYP_ZAJEC=\"1\" TYP_OCENY=\"1\" ZAL_OCENA=\"1\" "
                      "EGZAMIN_OCENA=\"1\" EGZ_PISEMNY_OCENA=\"1\" EGZ_LACZNA_OCENA=\"1\" LICZBA=\"2\" "
                      "OCENA_PROMOCJA=\"1\" /></PRZEDM_LISTA>",
                      school, period, subjects[0])));
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeGroupGradeListsCurrent)),
                  ExpectAnswered<TFOcenyLista>(
                      [&](TFOcenyLista& window)
                      {
                          chooseFinal(window);
                          window.AddList();
                          return wxID_CANCEL;
                      }),
                  ExpectAnswered<TFXmlWybor>(
                      [](TFXmlWybor& chooser)
                      {
                          EXPECT_EQ(chooser.GetTitle(), L"Wybór listy dziennikowej");
                          // The school has no register, so the chooser is empty. What counts is
                          // that it opens at all: the check of the subject list has been passed.
                          EXPECT_EQ(chooser.GetList()->GetItemCount(), 0);
                          return wxID_CANCEL;
                      }));
}

// The dialog is never run modally; its buttons are pressed by events and its return code is read
// directly. The code changes when a handler ends the dialog, so a code other than the pressed
// button's shows that the dialog stayed open.
TEST_F(GradeListWindowsTest, RefusedSaveKeepsTheDialogOpenAndLeavingAsksFirst)
{
    TEngineQuery query;
    long registerList = 0, subjectList = 0;
    ASSERT_TRUE(query.GetId(FormatCommand("<KL_LISTA TYP_AKCJI=\"ID\" ID_KATEGORIA=\"%ld\" ID_OKRES=\"%ld\" "
                                          "TYP=\"1\" STATUS=\"1\"/>",
                                          group, period),
                            registerList));
    // The sheet is built from a register and a subject list that both exist, so it opens normally
    // and the unknown group does not show before the save.
    ASSERT_TRUE(query.GetId(FormatCommand("<GRUPA TYP_AKCJI=\"ID_LISTA_PRZEDMIOTOW\" ID_KATEGORIA=\"%ld\" "
                                          "TYP_LISTY=\"3\"/>",
                                          group),
                            subjectList));
    ASSERT_GT(subjectList, 0);
    // A list for a group the engine does not know is refused on saving.
    TFOcenyGrupa1 dialog(main);
    ASSERT_TRUE(dialog.NewFromRegisterList(registerList, 999999, period, kGradeListSemesterClassification,
                                           subjectList));
    wxGrid1* grid = dialog.GetSheet()->GetGrid();
    // Typed before the save, so that there is something the refusal could lose and something to
    // ask about on leaving.
    TypeIntoCell(grid, 0, grid->GetNumberCols() - 1, "3");
    wxTEST_DIALOG(SendCommandEvent(dialog, wxEVT_BUTTON, wxID_OK),
                  ExpectAnswered<wxMessageDialog>(
                      [](wxMessageDialog& box)
                      {
                          EXPECT_EQ(box.GetCaption(), L"Błąd");
                          EXPECT_FALSE(box.GetMessage().empty());
                          // The box after a successful save is a message box too, so its text is
                          // ruled out here in addition to the caption check.
                          EXPECT_FALSE(box.GetMessage().StartsWith(L"Dane zostały zapisane"));
                          return wxID_OK;
                      }));
    EXPECT_NE(dialog.GetReturnCode(), wxID_OK);
    // The refusal must leave the typed grade in the sheet, so the user can try again without
    // typing it once more.
    EXPECT_EQ(grid->GetCellValue(0, grid->GetNumberCols() - 1), "3");
    wxTEST_DIALOG(SendCommandEvent(dialog, wxEVT_BUTTON, wxID_CANCEL),
                  wxExpectModal<wxMessageDialog>(wxID_NO).Describe(L"Czy chcesz zakończyć edycję?"));
    // After "No" the dialog goes on as before; the same button pressed again asks again, and "Yes"
    // is what finally ends it.
    EXPECT_NE(dialog.GetReturnCode(), wxID_CANCEL);
    wxTEST_DIALOG(SendCommandEvent(dialog, wxEVT_BUTTON, wxID_CANCEL),
                  wxExpectModal<wxMessageDialog>(wxID_YES).Describe(L"Czy chcesz zakończyć edycję?"));
    EXPECT_EQ(dialog.GetReturnCode(), wxID_CANCEL);
}

// A new database's own certificate: a grade list typed from the group's
// tree and its certificates printed with the shipped template.
TEST_F(GradeListWindowsTest, ShippedCertificatePrintsTheListsGrades)
{
    // The templates are read into the shared table before the windows open; the certificate
    // chooser is expected to offer one from it.
    ASSERT_TRUE(LoadTemplateList(TemplateTable, SessionOperator.id));
    test::ScopedPrintoutViewers viewers;

    main->ShowGroup(group, false);
    wxString chosen;
    wxString printed;
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeGroupGradeListsCurrent)),
                  ExpectAnswered<TFOcenyLista>(
                      [&](TFOcenyLista& window)
                      {
                          window.AddList();
                          // Printing works on the selected list. The tool event then runs the
                          // whole chain inside this callback: the template chooser, the serial
                          // printout, the choice of pupils and the viewer, each answered further
                          // below.
                          window.GetList()->SelectRow(0);
                          wxCommandEvent print(wxEVT_TOOL, TOcenyListaTB::Print);
                          window.GetToolbar()->ProcessWindowEvent(print);
                          return wxID_CANCEL;
                      }),
                  ExpectAnswered<TFXmlWybor>(
                      [](TFXmlWybor& chooser)
                      {
                          chooser.GetList()->SelectRow(0);
                          return wxID_OK;
                      }),
                  ExpectAnswered<TFOcenyGrupa1>(
                      [&](TFOcenyGrupa1& dialog)
                      {
                          wxGrid1* grid = dialog.GetSheet()->GetGrid();
                          const int column = grid->GetNumberCols() - 2; // Matematyka
                          TypeIntoCell(grid, 0, column, "5");
                          TypeIntoCell(grid, 0, column + 1, "4");
                          // Printed as typed, not as the stored code (101).
                          TypeIntoCell(grid, 1, column, "NK");
                          SendCommandEvent(dialog, wxEVT_BUTTON, wxID_OK);
                          return dialog.GetReturnCode();
                      }),
                  BoxStartingWith(L"Dane zostały zapisane"),
                  ExpectAnswered<TFOcenySwiadectwo>(
                      [&chosen](TFOcenySwiadectwo& chooser)
                      {
                          EXPECT_EQ(chooser.GetTemplates()->GetCount(), 1u);
                          chosen = chooser.GetTemplates()->GetString(0);
                          // The first template is named but not clicked, so pressing OK at once
                          // also shows that the chooser opens with a template already selected.
                          SendCommandEvent(chooser, wxEVT_BUTTON, wxID_OK);
                          return chooser.GetReturnCode();
                      }),
                  ExpectAnswered<TFWydrSer>(
                      [](TFWydrSer& dialog)
                      {
                          SendCommandEvent(dialog, wxEVT_BUTTON, wxID_OK);
                          return dialog.GetReturnCode();
                      }),
                  ExpectAnswered<TFWyborOsob>(
                      [](TFWyborOsob& chooser)
                      {
                          // The pupils have to be ticked for printing. Both are taken, because the
                          // first shows plain grades and the second shows the NK mark.
                          chooser.GetPanel()->GetList()->Check(0);
                          chooser.GetPanel()->GetList()->Check(1);
                          return wxID_OK;
                      }),
                  ExpectAnswered<TFPrint>(
                      [&printed](TFPrint& viewer)
                      {
                          // The page has to be copied here, while the viewer exists; the checks
                          // run after it is gone.
                          printed = viewer.GetHtml();
                          return wxID_OK;
                      }));
    EXPECT_EQ(chosen, wxString::FromUTF8("Świadectwo szkolne promocyjne"));
    EXPECT_TRUE(printed.Contains(wxString::FromUTF8("ŚWIADECTWO SZKOLNE PROMOCYJNE"))) << printed;
    // The two spaces are part of the printed HTML. In the text taken from the PDF the same name is
    // looked for with one space.
    EXPECT_TRUE(printed.Contains(L"Ola  Adamska")) << printed;
    EXPECT_TRUE(printed.Contains(L"<td>Matematyka</td><td>5</td>")) << printed;
    EXPECT_TRUE(printed.Contains(L"<td>Fizyka</td><td>4</td>")) << printed;
    EXPECT_TRUE(printed.Contains(L"<td>Matematyka</td><td>NK</td>")) << printed;
    // The stored code must not appear as a grade in any cell; finding NK alone would not rule out
    // that the code is printed somewhere as well.
    EXPECT_FALSE(printed.Contains(L"<td>101</td>")) << printed;
}

// "Do świadectwa" with the certificate a new database ships: its subject
// list holds the subjects the school added, the list is typed and its
// certificates print with that template straight away.
TEST_F(GradeListWindowsTest, ShippedCertificateMakesADoSwiadectwaListAndPrintsIt)
{
    ASSERT_TRUE(LoadTemplateList(TemplateTable, SessionOperator.id));
    test::ScopedPrintoutViewers viewers;

    main->ShowGroup(group, false);
    wxString printed;
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeGroupGradeListsCurrent)),
                  ExpectAnswered<TFOcenyLista>(
                      [](TFOcenyLista& window)
                      {
                          auto* chooser =
                              wxDynamicCast(window.FindWindow(TFOcenyLista::TypeChooserId), wxComboBoxId);
                          // The type has to be set before AddList, because it decides which dialog
                          // comes next: for a certificate list it is the settings dialog with its
                          // registers and templates, not the plain register chooser.
                          chooser->SelectId(kGradeListCertificate);
                          wxCommandEvent chosen(wxEVT_COMBOBOX, TFOcenyLista::TypeChooserId);
                          chooser->ProcessWindowEvent(chosen);
                          window.AddList();
                          EXPECT_EQ(window.GetList()->GetItemCount(), 1);
                          window.GetList()->SelectRow(0);
                          wxCommandEvent print(wxEVT_TOOL, TOcenyListaTB::Print);
                          window.GetToolbar()->ProcessWindowEvent(print);
                          return wxID_CANCEL;
                      }),
                  ExpectAnswered<TFOcenySwiadectwoUst>(
                      [](TFOcenySwiadectwoUst& settings)
                      {
                          EXPECT_EQ(settings.GetRegisterLists()->GetItemCount(), 1);
                          // The template is already selected when the dialog opens, so pressing OK
                          // without touching anything is enough.
                          EXPECT_EQ(settings.GetTemplates()->GetStringSelection(),
                                    wxString::FromUTF8("Świadectwo szkolne promocyjne"));
                          SendCommandEvent(settings, wxEVT_BUTTON, wxID_OK);
                          // Read after the OK handler has run; an id above zero shows that the
                          // template brings a subject list for the sheet to be built from.
                          EXPECT_GT(settings.GetTemplateSubjectList(), 0);
                          return settings.GetReturnCode();
                      }),
                  ExpectAnswered<TFOcenyGrupa1>(
                      [](TFOcenyGrupa1& dialog)
                      {
                          wxGrid1* grid = dialog.GetSheet()->GetGrid();
                          // The columns are found by their labels, so this test does not depend on
                          // where the template's subject list puts the two subjects.
                          std::map<wxString, int> columns;
                          for (int c = 0; c < grid->GetNumberCols(); ++c)
                              columns[grid->GetColLabelValue(c)] = c;
                          // Has to come before the lookups below: operator[] of a map adds a
                          // missing name with the value 0, and the grade would then go into the
                          // first column.
                          EXPECT_TRUE(columns.count("Matematyka") && columns.count("Fizyka"));
                          TypeIntoCell(grid, 0, columns["Matematyka"], "5");
                          TypeIntoCell(grid, 0, columns["Fizyka"], "4");
                          SendCommandEvent(dialog, wxEVT_BUTTON, wxID_OK);
                          return dialog.GetReturnCode();
                      }),
                  BoxStartingWith(L"Dane zostały zapisane"),
                  // The list names its certificate: no chooser.
                  ExpectAnswered<TFWydrSer>(
                      [](TFWydrSer& dialog)
                      {
                          SendCommandEvent(dialog, wxEVT_BUTTON, wxID_OK);
                          return dialog.GetReturnCode();
                      }),
                  ExpectAnswered<TFWyborOsob>(
                      [](TFWyborOsob& chooser)
                      {
                          // Only the first pupil was given grades, so only that certificate is
                          // printed.
                          chooser.GetPanel()->GetList()->Check(0);
                          return wxID_OK;
                      }),
                  ExpectAnswered<TFPrint>(
                      [&printed](TFPrint& viewer)
                      {
                          printed = viewer.GetHtml();
                          return wxID_OK;
                      }));
    EXPECT_TRUE(printed.Contains(wxString::FromUTF8("ŚWIADECTWO SZKOLNE PROMOCYJNE"))) << printed;
    EXPECT_TRUE(printed.Contains(L"<td>Matematyka</td><td>5</td>")) << printed;
    EXPECT_TRUE(printed.Contains(L"<td>Fizyka</td><td>4</td>")) << printed;
}

// The certificates of a class printed to a file through the print dialog
// as it comes up: it offers all pages, and every pupil's certificate is in
// the file.
TEST_F(GradeListWindowsTest, ClassCertificatesPrintedThroughThePrintDialogKeepEveryPage)
{
    ASSERT_TRUE(LoadTemplateList(TemplateTable, SessionOperator.id));
    ScopedPrintoutViewers viewers;
    ScopedPrintBackends onlyFile("file");
    // The steps below pick the printer that writes to a file; if there is none, the test stops
    // here instead of waiting in the print dialog.
    ASSERT_STRNE(FilePrinterName(), "");
    main->ShowGroup(group, false);
    // The list of the period, both pupils graded.
    SaveNewGradeList({"5", "3"}); // Matematyka

    // Turned on after the list has been saved: SaveNewGradeList has its dialogs answered by the
    // hook, while the steps below need dialogs that really open and can be found on the screen.
    ScopedRealDialogs real;
    using Steps = RealDialogSteps;
    const wxString pdf = ProgramTempNewPath("swiadectwa", "pdf");
    bool offeredAll = false;
    // Each step pairs a condition with an action: it waits until a given dialog is the top modal
    // one and then acts on it. The order follows the nesting, from the grade lists through the
    // template, the printout settings and the pupils to the viewer.
    std::vector<Steps::Step> steps{
        // "Drukuj" of the list, the shipped certificate, the serial printout's "Ok".
        {[] { return Steps::TopModal<TFOcenyLista>() != nullptr; },
         []
         {
             auto* window = Steps::TopModal<TFOcenyLista>();
             window->GetList()->SelectRow(0);
             wxCommandEvent print(wxEVT_TOOL, TOcenyListaTB::Print);
             window->GetToolbar()->ProcessWindowEvent(print);
         },
         true},
        {[] { return Steps::TopModal<TFOcenySwiadectwo>() != nullptr; },
         [] { SendCommandEvent(*Steps::TopModal<TFOcenySwiadectwo>(), wxEVT_BUTTON, wxID_OK); }},
        {[] { return Steps::TopModal<TFWydrSer>() != nullptr; },
         [] { SendCommandEvent(*Steps::TopModal<TFWydrSer>(), wxEVT_BUTTON, wxID_OK); }},
        // Both pupils ticked.
        {[] { return Steps::TopModal<TFWyborOsob>() != nullptr; },
         []
         {
             auto* chooser = Steps::TopModal<TFWyborOsob>();
             for (unsigned row = 0; row < chooser->GetPanel()->GetList()->GetCount(); ++row)
                 chooser->GetPanel()->GetList()->Check(row);
             // The dialog is really open here, so its own OK has to be pressed to close it. In the
             // hooked tests it is enough to return wxID_OK.
             SendCommandEvent(*chooser, wxEVT_BUTTON, wxID_OK);
         }},
        // The viewer's "Drukuj".
        {[] { return Steps::TopModal<TFPrint>() != nullptr; },
         []
         {
             // The print tool of the viewer carries the id wxID_OK, so this event prints and does
             // not close the window.
             wxCommandEvent print(wxEVT_TOOL, wxID_OK);
             Steps::TopModal<TFPrint>()->GetToolBar()->ProcessWindowEvent(print);
         }},
    };
    // offeredAll is filled in when the steps run, not here, so it must stay alive until they are
    // done and can be read only afterwards.
    for (Steps::Step& step : Steps::PrintToFile(pdf, &offeredAll))
        steps.push_back(std::move(step));
    // The grade lists are the outermost dialog and become the top one again when the printing
    // windows have closed. Cancelling them ends the modal loop in which the side tree call below
    // is waiting.
    steps.push_back({[] { return Steps::TopModal<TFOcenyLista>() != nullptr; },
                     [] { SendCommandEvent(*Steps::TopModal<TFOcenyLista>(), wxEVT_BUTTON, wxID_CANCEL); },
                     true});
    // Taken before the vector is moved into Steps, after which its size can no longer be relied
    // on.
    const std::size_t count = steps.size();
    {
        Steps user(std::move(steps));
        // Returns when the grade lists have been closed by the last step, so the number of
        // finished steps can be compared right after it. A smaller number means that some dialog
        // never came up.
        ASSERT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeGroupGradeListsCurrent));
        EXPECT_EQ(user.Done(), count);
    }
    EXPECT_TRUE(offeredAll);
    const wxString text = PdfText(pdf);
    // Both names have to be in the file: if the printout kept just its first page, the second
    // pupil's certificate would be missing.
    EXPECT_TRUE(text.Contains(L"Ola Adamska")) << text;
    EXPECT_TRUE(text.Contains(L"Jan Zieliński")) << text;
    wxRemoveFile(pdf);
}

TEST_F(GradeListWindowsTest, CertificatesOfAListArePrintedForItsPupilsWithTheirGrades)
{
    // This test brings its own templates of the kind: the shipped ones go.
    ASSERT_TRUE(DeleteTemplatesOfKind("u.swiadectwa"));
    // A certificate template with the two subjects, as the template editor saves it.
    TEngineQuery query;
    long templateId = 0;
    wxString subjectLines;
    // One line for each subject, in the order of the subjects vector; the printed text below
    // expects Matematyka before Fizyka as well.
    for (long id : subjects)
        subjectLines +=
            FormatCommand("<PRZEDMIOT ID=\"%ld\" PRZEDM_OPIS=\"\" LICZBA=\"\" TYP_ZAJEC=\"1\"/>", id);
    // The text of the template prints the surname, the id of the list and then NAZWA=OCENA; for
    // each subject, so one line of output proves both which list was used and which grades. The
    // subject lines go in as an XmlFragment because they are markup and not plain text.
    ASSERT_TRUE(query.SetId(
        FormatCommand(
            "<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_NOWY NAZWA=\"u.swiadectwa\" ID_KATEGORIA=\"0\" "
            "ID_OPERATOR=\"0\" OPIS=\"%s\" FORMAT=\"1\" HISTORIA=\"0\" KOPERTA=\"0\" PARINT1=\"0\" "
            "ID_WZORZEC_SER=\"0\" PAPID=\"0\"/><TEKST><![CDATA[<p>{{NAZWISKO}} lista {{ID_KL_LISTA}}: "
            "{{#lista PRZEDMIOTY}}{{NAZWA}}={{OCENA}};{{/lista}}</p>]]></TEKST><POLA><![CDATA[]]></POLA>"
            "<WARUNEK><![CDATA[]]></WARUNEK><PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><PRZEDM_LISTA_NOWA TYP=\"6\" "
            "ID_ZAWOD=\"0\"/>%s</PRZEDM_LISTA></WZORZEC>",
            L"Świadectwo", XmlFragment{subjectLines}),
        templateId));
    ASSERT_GT(templateId, 0);
    // Loaded after the shipped templates were deleted and the new one saved, so the shared table
    // matches the database. The chooser's count of 1 below depends on it.
    ASSERT_TRUE(LoadTemplateList(TemplateTable, SessionOperator.id));
    test::ScopedPrintoutViewers viewers;

    main->ShowGroup(group, false);
    long listId = 0;
    wxArrayString offered;
    wxString printed;
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeGroupGradeListsCurrent)),
                  ExpectAnswered<TFOcenyLista>(
                      [&](TFOcenyLista& window)
                      {
                          EXPECT_TRUE(window.GetToolbar()->GetToolEnabled(TOcenyListaTB::Print));
                          window.AddList();
                          // Kept for the checks at the end, because the template prints this id on
                          // each certificate.
                          listId = window.GetList()->GetIdAt(0);
                          window.GetList()->SelectRow(0);
                          wxCommandEvent print(wxEVT_TOOL, TOcenyListaTB::Print);
                          window.GetToolbar()->ProcessWindowEvent(print);
                          return wxID_CANCEL;
                      }),
                  ExpectAnswered<TFXmlWybor>(
                      [](TFXmlWybor& chooser)
                      {
                          chooser.GetList()->SelectRow(0);
                          return wxID_OK;
                      }),
                  ExpectAnswered<TFOcenyGrupa1>(
                      [&](TFOcenyGrupa1& dialog)
                      {
                          wxGrid1* grid = dialog.GetSheet()->GetGrid();
                          const int column = grid->GetNumberCols() - 2; // Matematyka
                          TypeIntoCell(grid, 0, column, "5");
                          TypeIntoCell(grid, 1, column, "2");
                          TypeIntoCell(grid, 0, column + 1, "4");
                          TypeIntoCell(grid, 1, column + 1, "3");
                          SendCommandEvent(dialog, wxEVT_BUTTON, wxID_OK);
                          return dialog.GetReturnCode();
                      }),
                  BoxStartingWith(L"Dane zostały zapisane"),
                  // A semester list names no template of its own: the user chooses one.
                  ExpectAnswered<TFOcenySwiadectwo>(
                      [](TFOcenySwiadectwo& chooser)
                      {
                          EXPECT_EQ(chooser.GetTemplates()->GetCount(), 1u);
                          SendCommandEvent(chooser, wxEVT_BUTTON, wxID_OK);
                          return chooser.GetReturnCode();
                      }),
                  ExpectAnswered<TFWydrSer>(
                      [](TFWydrSer& dialog)
                      {
                          // The printout takes its pupils from the grade list, so the choice of a
                          // group is not offered.
                          EXPECT_FALSE(dialog.GetGroupPanel()->IsShown());
                          SendCommandEvent(dialog, wxEVT_BUTTON, wxID_OK);
                          return dialog.GetReturnCode();
                      }),
                  ExpectAnswered<TFWyborOsob>(
                      [&offered](TFWyborOsob& chooser)
                      {
                          wxCheckListBox* persons = chooser.GetPanel()->GetList();
                          for (unsigned i = 0; i < persons->GetCount(); ++i)
                          {
                              // The names are collected as well as ticked, to check later that
                              // exactly the two members of the list were offered, and in its
                              // order.
                              offered.Add(persons->GetString(i));
                              persons->Check(i);
                          }
                          return wxID_OK;
                      }),
                  ExpectAnswered<TFPrint>(
                      [&printed](TFPrint& viewer)
                      {
                          printed = viewer.GetHtml();
                          return wxID_OK;
                      }));
    ASSERT_GT(listId, 0);
    // The list's pupils, each with the grades of that list.
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_TRUE(offered[0].Contains("Adamska"));
    EXPECT_TRUE(offered[1].Contains(L"Zieliński"));
    // The text has to match to the last semicolon, as the template puts one after each subject.
    // For a list with the id 7 the line would read "Adamska lista 7: Matematyka=5;Fizyka=4;".
    EXPECT_TRUE(printed.Contains(wxString::Format(L"Adamska lista %ld: Matematyka=5;Fizyka=4;", listId)))
        << printed;
    EXPECT_TRUE(printed.Contains(wxString::Format(L"Zieliński lista %ld: Matematyka=2;Fizyka=3;", listId)))
        << printed;

    // The engine prints such a list's certificates for its members only.
    const long stranger = AddPupil(L"Obca", L"Ewa");
    ASSERT_GT(stranger, 0);
    // Sent to the engine directly, because the chooser offered the members of the list alone and
    // could not produce such a request. The template and the list are the ones just printed, so
    // the pupil is the one thing that differs.
    EXPECT_FALSE(query.Execute(
        FormatCommand("<WZORZEC TYP_AKCJI=\"WYDRUK_SER\" ID=\"%ld\" ><POLA><POLE NAZWA=\"ID_KL_LISTA\" "
                      "WARTOSC=\"%ld\"/></POLA><LISTA><KLIENT ID_KLIENT=\"%ld\"/></LISTA></WZORZEC>",
                      templateId, listId, stranger),
        false));
}

// "Raport klasyfikacji" of the group's branch: the pupils of its grade list
// with the promotion analysis, narrowed by the filter choice.
TEST_F(GradeListWindowsTest, PromotionOverviewListsTheGradeListsPupilsAndFilters)
{
    main->ShowGroup(group, false);
    wxAuiNotebook* notebook = main->GetNotebook();
    // Taken before the overview opens, to show that it gets a tab of its own.
    const size_t pages = notebook->GetPageCount();
    // A group without grade lists opens an empty page.
    ASSERT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeGroupPromotionOverview));
    ASSERT_EQ(notebook->GetPageCount(), pages + 1);
    EXPECT_EQ(notebook->GetPageText(notebook->GetSelection()), "Raport klasyfikacji");
    auto* empty = dynamic_cast<TPRapPromocja*>(notebook->GetPage(notebook->GetSelection()));
    ASSERT_NE(empty, nullptr);
    // The page opens even without data and already names the current period, so an empty list here
    // is a valid state and not a failed opening.
    EXPECT_EQ(empty->GetList()->GetItemCount(), 0);
    EXPECT_FALSE(empty->GetPeriodButton()->IsEnabled());
    EXPECT_EQ(empty->GetPeriodId(), period);
    EXPECT_FALSE(empty->GetPeriodField()->GetValue().empty());

    // A grade list made and filled as its window does.
    main->ShowGroup(group, false);
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeGroupGradeListsCurrent)),
                  ExpectAnswered<TFOcenyLista>(
                      [&](TFOcenyLista& window)
                      {
                          window.AddList();
                          return wxID_CANCEL;
                      }),
                  ExpectAnswered<TFXmlWybor>(
                      [](TFXmlWybor& chooser)
                      {
                          chooser.GetList()->SelectRow(0);
                          return wxID_OK;
                      }),
                  ExpectAnswered<TFOcenyGrupa1>(
                      [&](TFOcenyGrupa1& dialog)
                      {
                          wxGrid1* grid = dialog.GetSheet()->GetGrid();
                          for (int column = 0; column < grid->GetNumberCols(); ++column)
                          {
                              // Grades go into whatever columns the sheet lets the user fill, for
                              // both pupils. The first gets 5 throughout and the second 1, which
                              // makes one clear pass and one with two failed subjects.
                              if (grid->IsReadOnly(0, column))
                                  continue;
                              TypeIntoCell(grid, 0, column, "5");
                              TypeIntoCell(grid, 1, column, "1");
                          }
                          SendCommandEvent(dialog, wxEVT_BUTTON, wxID_OK);
                          return dialog.GetReturnCode();
                      }),
                  BoxStartingWith(L"Dane zostały zapisane"));

    main->ShowGroup(group, false);
    ASSERT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeGroupPromotionOverview));
    // The overview is read anew after the grades were saved; the page opened earlier was built
    // when there was no list and is not used again.
    auto* page = dynamic_cast<TPRapPromocja*>(notebook->GetPage(notebook->GetSelection()));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetList()->GetItemCount(), 2);
    // Reads by field name from the data behind the list, so the checks do not depend on the order
    // or the captions of the columns. Row numbers refer to the rows left by the current filter.
    const auto cell = [&](long row, const char* field)
    { return page->GetList()->GetModel().GetFieldOfRow(row, field); };
    EXPECT_EQ(cell(0, "NAZWISKO_IMIE"), L"Adamska Ola");
    EXPECT_EQ(cell(1, "NAZWISKO_IMIE"), L"Zieliński Jan");
    EXPECT_EQ(cell(0, "ZALICZENIE"), L"TAK");
    EXPECT_EQ(cell(0, "OPIS"), L"");
    // Two insufficient grades: a resit decides, so neither passed nor not.
    EXPECT_EQ(cell(1, "ZALICZENIE"), L"");
    EXPECT_EQ(cell(1, "POPRAWA"), L"TAK");
    EXPECT_EQ(cell(1, "OPIS"), L"Dwie oceny niedostateczne");

    // Each filter keeps the rows its column allows; "Wszyscy" all.
    const auto choose = [&](const wxString& caption)
    {
        // Setting the selection from code sends no event, so the choice is announced by hand, and
        // the filter is applied before ProcessWindowEvent returns. The count returned is therefore
        // already the filtered one.
        wxComboBoxId* combo = page->GetFilterChoice();
        combo->SetSelection(combo->FindString(caption));
        wxCommandEvent event(wxEVT_COMBOBOX, combo->GetId());
        event.SetEventObject(combo);
        combo->ProcessWindowEvent(event);
        return page->GetList()->GetItemCount();
    };
    // Zieliński's ZALICZENIE is empty, which keeps him out of both "Jest zaliczenie" and "Brak
    // zaliczenia", while he shows under "Poprawa" and "Niepełne dane". "Wszyscy" has to stay last:
    // the steps after the loop need both rows back.
    const struct
    {
        const wchar_t* filter;
        int rows;
        const wchar_t* first;
    } filters[] = {
        {L"Jest zaliczenie", 1, L"Adamska Ola"}, {L"Poprawa", 1, L"Zieliński Jan"},
        {L"Niepełne dane", 1, L"Zieliński Jan"}, {L"Brak zaliczenia", 0, L""},
        {L"Termin dodatkowy", 0, L""},           {L"Wszyscy", 2, L"Adamska Ola"},
    };
    for (const auto& f : filters)
    {
        EXPECT_EQ(choose(f.filter), f.rows) << f.filter;
        // Also run for filters that leave no rows; reading row 0 is then expected to give an empty
        // text.
        EXPECT_EQ(cell(0, "NAZWISKO_IMIE"), f.first) << f.filter;
    }

    // "Podgląd danych" opens the selected pupil's grades.
    page->GetList()->SelectRow(0);
    wxTEST_DIALOG(SendCommandEvent(*page, wxEVT_MENU, ListToolPreview),
                  ExpectAnswered<TFOcenyUczen>([](TFOcenyUczen&) { return wxID_CANCEL; }));
    // Looking at a pupil's grades must leave the overview as it was, with both rows still listed.
    EXPECT_EQ(page->GetList()->GetItemCount(), 2);
}

// A page report of the group's branch run while "Raport klasyfikacji" is the
// current tab: the report shows in the first tab and the overview stays.
TEST_F(GradeListWindowsTest, PageReportFromThePromotionOverviewShowsInTheFirstTab)
{
    main->ShowGroup(group, false);
    wxAuiNotebook* notebook = main->GetNotebook();
    ASSERT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeGroupPromotionOverview));
    // Counted with the overview already open, so the same number after the report means that no
    // tab was added or closed.
    const size_t pages = notebook->GetPageCount();
    ASSERT_EQ(notebook->GetPageText(notebook->GetSelection()), "Raport klasyfikacji");
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeGroupResultsSheet)),
                  ExpectAnswered<TFArkuszWyn>(
                      [](TFArkuszWyn& dialog)
                      {
                          // The sheet's settings are accepted as they come up; the test is about
                          // where the report appears.
                          SendCommandEvent(dialog, wxEVT_BUTTON, wxID_OK);
                          return dialog.GetReturnCode();
                      }));
    EXPECT_EQ(notebook->GetPageCount(), pages);
    EXPECT_EQ(notebook->GetSelection(), 0);
    // The report's heading once.
    const wxString shown = main->GetCurrentPageHtml().Mid(main->GetCurrentPageHtml().Find("<body"));
    int headings = 0;
    // The "<" in the searched text stands for the closing tag, so the words are counted where they
    // end an element and not inside a longer sentence. The search goes on one character after each
    // hit.
    for (size_t at = shown.find(L"Arkusz wyników<"); at != wxString::npos;
         at = shown.find(L"Arkusz wyników<", at + 1))
        ++headings;
    EXPECT_EQ(headings, 1) << shown;
    // The overview was the last tab opened, so it is looked for at pages - 1; its type shows that
    // the report did not take its place.
    EXPECT_NE(dynamic_cast<TPRapPromocja*>(notebook->GetPage(pages - 1)), nullptr);
}
