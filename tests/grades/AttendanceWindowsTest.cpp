// The attendance windows in the real main window on the built engine: a
// day's attendance taken from the group's side tree, saved, reopened with
// its marks and percentage; a day or month saved in one date format and
// found in the other; a month's percentages typed, saved and read back; the
// periods with lists and the period's report.
#include "commands/TTree_menu.h"
#include "controls/SessionDatePicker.h"
#include "controls/wxCheckedListCtrl.h"
#include "controls/wxComboBoxId.h"
#include "controls/wxXmlGrid.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CategoryLists.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/EngineExecute.h"
#include "core/MainWindowHost.h"
#include "core/PrintoutViewerHook.h"
#include "core/SchoolPeriod.h"
#include "core/TEngineQuery.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include "grades/attendance/TFFrekwencjaGrupa.h"
#include "grades/attendance/TFFrekwencjaLista.h"
#include "grades/attendance/TFFrekwencjaMiesGrupa.h"
#include "grades/attendance/TFFrekwencjaMiesLista.h"
#include "grades/attendance/TFFrekwencjaMiesieczna.h"
#include "grades/attendance/TFFrekwencjaOkres.h"
#include "lists/TFGToolbar.h"
#include "lists/TListaToolBarBase.h"
#include "shell/TMain.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/GridTyping.h"
#include "tests/support/GroupThroughDialog.h"
#include "tests/support/ListHeaders.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"

#include <gtest/gtest.h>
#include <iterator>
#include <vector>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Sends a toolbar command to a window as a menu event with that window as its source. The handler
// has finished when this returns, so a command that opens a dialog or a message box has to be sent
// inside wxTEST_DIALOG.
void Tool(wxWindow& list, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&list);
    list.ProcessWindowEvent(event);
}

// Counts the places where part begins in text. The search goes on one character after each hit, so
// overlapping hits count too: "aa" is found twice in "aaa".
int Count(const wxString& text, const wxString& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != wxString::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// Presses Ok through the dialog's own button handler and reduces its return code to Ok or Cancel.
// When the handler refuses to save, the code is not wxID_OK and the test can go on with the same
// dialog. The result can be returned from an answer lambda to end the dialog.
int PressOk(wxDialog& dialog)
{
    wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
    press.SetEventObject(&dialog);
    dialog.ProcessWindowEvent(press);
    return dialog.GetReturnCode() == wxID_OK ? wxID_OK : wxID_CANCEL;
}

// A click on a row's check box: the mark flips, then the list reports it.
void ClickBox(wxCheckedListCtrl& list, long row)
{
    // The new state is worked out before the flip, because it also decides which of the two events
    // is sent.
    const bool ticked = !list.IsChecked(row);
    list.Check(row, ticked);
    wxListEvent event(ticked ? wxEVT_LIST_ITEM_CHECKED : wxEVT_LIST_ITEM_UNCHECKED, list.GetId());
    event.SetEventObject(&list);
    // The event names the clicked row, so a handler has no need to look at the selection, which
    // may be on another row.
    event.m_itemIndex = row;
    list.GetEventHandler()->ProcessEvent(event);
}

// Fixture with the main window open on the page of a new group, "1A", with three pupils. The date
// format, booking date and options are shared by the whole program, so SetUp puts known values in
// them, a test may change them at will, and TearDown sets them again after the window is closed.
class AttendanceWindowsTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Both values are copied before they are overwritten below; the tests themselves overwrite
        // them again.
        keptFormat = SessionDateFormat;
        keptBooking = BookingDate;
        SessionDateFormat = "dd-mm-yyyy";
        BookingDate = "05-03-2024";
        // Tests start with lock day 0, under which no month's list is locked. Those that need a
        // lock load options with day 10 themselves, before they open the month's lists.
        SystemOptions.LoadFromText("<OPCJE DzienBlokadyFrekwencjiMies=\"0\"/>");
        config.Open();
        group = AddGroupThroughDialog(1, "1A");
        // Later commands are built with this id. A fatal failure here leaves SetUp, the test body
        // is not run and main stays null.
        ASSERT_GT(group, 0);
        // With three pupils the shares do not come out even: two of three present is 66,67 %, so
        // the expected texts check the rounding as well.
        for (const char* surname : {"Nowak", "Kowal", "Zając"})
            ASSERT_TRUE(AddPupil(surname));
        // The group and its pupils are in the database before the window opens the group's page.
        main = new TMain(nullptr, wxID_ANY);
        main->Show();
        main->ShowElementPage(ElementPage::Group, group, false);
    }
    void TearDown() override
    {
        // The window goes first, while the options, the session values and the config store it was
        // opened with are still in place.
        if (main)
            CloseTestMainWindow(main);
        SystemOptions.LoadFromText("<OPCJE/>");
        SessionDateFormat = keptFormat;
        BookingDate = keptBooking;
        if (config.IsOpen())
            config.Close();
        RealEngineTest::TearDown();
    }

    // As the pupil record dialog saves a new pupil of the group.
    bool AddPupil(const char* surname)
    {
        TEngineQuery saved;
        // The person and the entry that puts the person in the group go in one transaction. The
        // group is the fixture's current one, so a test that sets group to another id before the
        // call adds the pupil there.
        return saved.ExecuteWrite(FormatCommand("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"%s\" "
                                                "IMIE=\"Ewa\"/><KLIENT_NOWY ID_KATEGORIA=\"%ld\" TYP=\"3\" "
                                                "ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>",
                                                wxString::FromUTF8(surname), group),
                                  false);
    }

    // The dialog opened by the tree item is modal, so this returns only after the dialog has
    // ended. Callers therefore check the result inside wxTEST_DIALOG.
    bool Tree(long id) { return ActivateSideTreeItem(*main->GetSideTree(), id); }

    // A day of the group's current period, the one its daily lists open in:
    // in October of an autumn semester, in March of a spring one.
    wxDateTime PeriodDay(int day) const
    {
        // A period holds the semester and the year in which the school year starts. 102023 gives a
        // day of October 2023; 202023 gives a day of March 2024, hence the year plus one. Both
        // months have 31 days, so the same day number is valid in either.
        const long period = GetCurrentSchoolPeriod(group);
        const int year = int(SchoolPeriodYear(period));
        return SchoolPeriodSemester(period) == 1 ? wxDateTime(day, wxDateTime::Oct, year)
                                                 : wxDateTime(day, wxDateTime::Mar, year + 1);
    }

    // A new day's list from the period's lists: the rows given ticked by
    // their boxes, then Ok; the dialog's end code.
    static int NewDay(TFFrekwencjaOkres& lists, const wxDateTime& day, std::vector<long> ticked)
    {
        // Starts as Cancel, so a dialog that was never answered is not taken for a saved one.
        int code = wxID_CANCEL;
        wxTEST_DIALOG(Tool(lists, ListToolAdd), ExpectAnswered<TFFrekwencjaGrupa>(
                                                    [&](TFFrekwencjaGrupa& dialog)
                                                    {
                                                        dialog.GetDatePicker()->SetValue(day);
                                                        for (long row : ticked)
                                                            ClickBox(*dialog.GetCheckList(), row);
                                                        // The code ends the dialog and is also kept for the
                                                        // caller, who gets it after the modal loop is over.
                                                        code = PressOk(dialog);
                                                        return code;
                                                    }));
        return code;
    }

    TempConfigStore config;
    wxString keptFormat, keptBooking;
    // The group that AddPupil, PeriodDay and the direct commands use. A test that changes it must
    // also open the new group's page, since the window does not follow this field.
    long group = 0;
    // Null until SetUp gets as far as the window, and TearDown relies on that.
    TMain* main = nullptr;
};

// Works in one opening of the period's lists: a day is added, the same day is refused, the
// tick-all tools are tried on a list that is cancelled, and the saved day is opened again. What
// the dialogs show is carried out in local variables and compared once they have closed.
TEST_F(AttendanceWindowsTest, DayTakenFromTheSideTreeIsSavedAndReopenedWithItsPercentage)
{
    const wxDateTime day = PeriodDay(5);
    wxString summary;
    std::vector<bool> marks;
    wxTEST_DIALOG(
        EXPECT_TRUE(Tree(TreeGroupDailyAttendance)),
        ExpectAnswered<TFFrekwencjaOkres>(
            [&](TFFrekwencjaOkres& lists)
            {
                // The period starts without lists, so the single row counted after the save is the
                // one saved here.
                EXPECT_EQ(lists.GetList()->GetItemCount(), 0);
                // The second row's box clicked while the first row is selected: the
                // clicked row is the one written.
                wxTEST_DIALOG(Tool(lists, ListToolAdd),
                              ExpectAnswered<TFFrekwencjaGrupa>(
                                  [&](TFFrekwencjaGrupa& dialog)
                                  {
                                      wxCheckedListCtrl& list = *dialog.GetCheckList();
                                      EXPECT_EQ(list.GetItemCount(), 3);
                                      dialog.GetDatePicker()->SetValue(day);
                                      // The selection is put on row 0 on purpose and that row is
                                      // never clicked. Were the selected row written instead of
                                      // the clicked one, the marks read back at the end would
                                      // differ from false, true, true.
                                      list.SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                                      ClickBox(list, 1);
                                      ClickBox(list, 2);
                                      // The command is built from the current ticks without
                                      // sending anything, so the figure can be checked before Ok:
                                      // 2 of 3 is 66,666…, rounded to 66,67.
                                      const wxString sent = dialog.BuildSaveCommand();
                                      EXPECT_TRUE(sent.Contains("frekwencja=66,67 %")) << sent;
                                      return PressOk(dialog);
                                  }));
                EXPECT_EQ(lists.GetList()->GetItemCount(), 1);
                // The stored summary is looked up by column name, so the order of the columns does
                // not matter.
                summary = lists.GetList()->GetCellText(0, lists.GetList()->FindColumn("OPIS"));
                // The same day again is refused before anything is sent.
                wxTEST_DIALOG(Tool(lists, ListToolAdd),
                              ExpectAnswered<TFFrekwencjaGrupa>(
                                  [&](TFFrekwencjaGrupa& dialog)
                                  {
                                      dialog.GetDatePicker()->SetValue(day);
                                      wxTEST_DIALOG(PressOk(dialog),
                                                    BoxStartingWith(L"Lista frekwencji dla wybranej daty"));
                                      // The refused dialog is still open and is ended by hand; no
                                      // second row comes from it.
                                      return wxID_CANCEL;
                                  }));
                // The toolbar ticks and unticks every row, and every row's state with it.
                wxTEST_DIALOG(Tool(lists, ListToolAdd),
                              ExpectAnswered<TFFrekwencjaGrupa>(
                                  [&](TFFrekwencjaGrupa& dialog)
                                  {
                                      Tool(dialog, FGToolCheckAll);
                                      const wxString all = dialog.BuildSaveCommand();
                                      EXPECT_TRUE(all.Contains("frekwencja=100,00 %")) << all;
                                      // Looking for STATUS directly before NAZWISKO counts the
                                      // pupils' entries alone; a STATUS elsewhere in the command,
                                      // such as the list's own, does not match.
                                      EXPECT_EQ(Count(all, "STATUS=\"1\" NAZWISKO"), 3) << all;
                                      Tool(dialog, FGToolUncheckAll);
                                      const wxString none = dialog.BuildSaveCommand();
                                      // Figures below ten are padded with a space, so none of
                                      // three present reads "= 0,00 %".
                                      EXPECT_TRUE(none.Contains("frekwencja= 0,00 %")) << none;
                                      EXPECT_EQ(Count(none, "STATUS=\"0\" NAZWISKO"), 3) << none;
                                      return wxID_CANCEL;
                                  }));
                // Editing works on the selected row, so the saved day is selected first.
                lists.GetList()->SelectRow(0);
                wxTEST_DIALOG(Tool(lists, ListToolEdit),
                              ExpectAnswered<TFFrekwencjaGrupa>(
                                  [&](TFFrekwencjaGrupa& dialog)
                                  {
                                      // The marks are copied out row by row, as the dialog no
                                      // longer exists when they are compared.
                                      for (long r = 0; r < 3; ++r)
                                          marks.push_back(dialog.GetCheckList()->IsChecked(r));
                                      return wxID_CANCEL;
                                  }));
                return wxID_CANCEL;
            }));
    EXPECT_EQ(summary, wxString(L"Ilość słuchaczy=3, ilość obecnych=2, frekwencja=66,67 %"));
    EXPECT_EQ(marks, (std::vector<bool>{false, true, true}));

    // The period is listed among the periods with daily lists, not among the
    // monthly ones.
    long dailyPeriods = -1, monthlyPeriods = -1;
    // Both counts start at -1, which no list can report, so a window that was not opened cannot
    // pass for an empty one.
    wxTEST_DIALOG(EXPECT_TRUE(Tree(TreeGroupDailyAttendanceHistory)),
                  ExpectAnswered<TFFrekwencjaLista>(
                      [&](TFFrekwencjaLista& periods)
                      {
                          dailyPeriods = periods.GetList()->GetItemCount();
                          return wxID_CANCEL;
                      }));
    wxTEST_DIALOG(EXPECT_TRUE(Tree(TreeGroupMonthlyAttendanceHistory)),
                  ExpectAnswered<TFFrekwencjaMiesLista>(
                      [&](TFFrekwencjaMiesLista& periods)
                      {
                          monthlyPeriods = periods.GetList()->GetItemCount();
                          return wxID_CANCEL;
                      }));
    EXPECT_EQ(dailyPeriods, 1);
    EXPECT_EQ(monthlyPeriods, 0);
}

// A day's list of a primary school's class counts pupils.
TEST_F(AttendanceWindowsTest, PrimarySchoolClassCountsPupils)
{
    const long school = AddGroupThroughDialog(1, L"Szkoła Podstawowa nr 1");
    ASSERT_GT(school, 0);
    // The class is created under the school, and group is changed before AddPupil reads it.
    group = AddGroupThroughDialog(school, "1B");
    ASSERT_GT(group, 0);
    ASSERT_TRUE(AddPupil("Lis"));
    // Both groups were added after the main window had opened, so the group list is marked stale
    // before the page of the new class is shown.
    GroupList.MarkOutOfDate();
    main->ShowElementPage(ElementPage::Group, group, false);
    wxString sent;
    wxTEST_DIALOG(EXPECT_TRUE(Tree(TreeGroupDailyAttendance)),
                  ExpectAnswered<TFFrekwencjaOkres>(
                      [&](TFFrekwencjaOkres& lists)
                      {
                          wxTEST_DIALOG(Tool(lists, ListToolAdd), ExpectAnswered<TFFrekwencjaGrupa>(
                                                                      [&](TFFrekwencjaGrupa& dialog)
                                                                      {
                                                                          ClickBox(*dialog.GetCheckList(), 0);
                                                                          // The wording is taken from the command alone; the
                                                                          // dialog is then cancelled and no list is stored.
                                                                          sent = dialog.BuildSaveCommand();
                                                                          return wxID_CANCEL;
                                                                      }));
                          return wxID_CANCEL;
                      }));
    // Apart from the numbers, only the noun differs from the summaries of group "1A": "uczniów"
    // here, "słuchaczy" there.
    EXPECT_TRUE(sent.Contains(L"Ilość uczniów=1, ilość obecnych=1")) << sent;
}

// For both orders of the two date formats, a day is saved under one and entered again under the
// other. The refusal as a duplicate is the proof that the stored day was recognised.
TEST_F(AttendanceWindowsTest, DaySavedInOneDateFormatIsFoundInTheOther)
{
    const struct
    {
        const char* savedIn;
        const char* foundIn;
        // The cases use different days, the 5th and the 6th. With one day for both, the second
        // case's save would be refused because of the first case's list.
        wxDateTime day;
    } cases[] = {
        {"dd-mm-yyyy", "yyyy-mm-dd", PeriodDay(5)},
        {"yyyy-mm-dd", "dd-mm-yyyy", PeriodDay(6)},
    };
    for (const auto& c : cases)
    {
        // The format changes only between two openings of the window, so each dialog works in a
        // single format from its start to its end.
        SessionDateFormat = c.savedIn;
        wxTEST_DIALOG(EXPECT_TRUE(Tree(TreeGroupDailyAttendance)),
                      ExpectAnswered<TFFrekwencjaOkres>(
                          [&](TFFrekwencjaOkres& lists)
                          {
                              // This save has to succeed, or the refusal expected below would have
                              // nothing to find.
                              EXPECT_EQ(NewDay(lists, c.day, {0}), wxID_OK);
                              return wxID_CANCEL;
                          }));
        SessionDateFormat = c.foundIn;
        wxTEST_DIALOG(EXPECT_TRUE(Tree(TreeGroupDailyAttendance)),
                      ExpectAnswered<TFFrekwencjaOkres>(
                          [&](TFFrekwencjaOkres& lists)
                          {
                              wxTEST_DIALOG(Tool(lists, ListToolAdd),
                                            ExpectAnswered<TFFrekwencjaGrupa>(
                                                [&](TFFrekwencjaGrupa& dialog)
                                                {
                                                    dialog.GetDatePicker()->SetValue(c.day);
                                                    // Only the start of the message is compared, which
                                                    // leaves out the date and so the format it is
                                                    // written in.
                                                    wxTEST_DIALOG(PressOk(dialog),
                                                                  BoxStartingWith(L"Lista frekwencji dla"));
                                                    return wxID_CANCEL;
                                                }));
                              return wxID_CANCEL;
                          }));
    }
    // Sent past the window, the engine refuses a second list of that day too.
    TEngineQuery direct;
    // The 5th was stored by the first case. FormatISODate writes it the same way whatever the
    // session's date format is.
    EXPECT_FALSE(direct.ExecuteWrite(
        FormatCommand("<KL_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA_NOWA ID_OKRES=\"%ld\" ID_KATEGORIA=\"%ld\" "
                      "TYP=\"9\" STATUS=\"1\" OPIS=\"\" DATA=\"%s\"/></KL_LISTA>",
                      GetCurrentSchoolPeriod(group), group, PeriodDay(5).FormatISODate()),
        false));
}

// A day's list lies in its period: a day of the period's other semester or
// of another school year, typed in either date format, is refused before
// anything is sent, and so is a stored day moved there or such a day sent
// past the window.
TEST_F(AttendanceWindowsTest, ADayOutsideTheListsPeriodIsRefused)
{
    const wxDateTime inside = PeriodDay(7);
    const bool autumn = SchoolPeriodSemester(GetCurrentSchoolPeriod(group)) == 1;
    // Five months lead from one semester to the other: 7 October plus five is 7 March, and 7 March
    // minus five is 7 October of the same school year.
    const wxDateTime otherSemester = inside + wxDateSpan::Months(autumn ? 5 : -5);
    // A year later the month and semester are the same, so this day is wrong by its year alone.
    const wxDateTime otherYear = inside + wxDateSpan::Year();
    const struct
    {
        const char* format;
        wxDateTime day;
        // The one accepted day comes last. Until then the period has no list, so each refused case
        // can expect a count of 0.
        bool saved;
    } cases[] = {
        {"dd-mm-yyyy", otherSemester, false}, {"yyyy-mm-dd", otherSemester, false},
        {"dd-mm-yyyy", otherYear, false},     {"yyyy-mm-dd", otherYear, false},
        {"yyyy-mm-dd", inside, true},
    };
    for (const auto& c : cases)
    {
        SessionDateFormat = c.format;
        const wxString typed = FormatDate(c.day);
        SCOPED_TRACE(typed.utf8_string());
        long count = -1;
        wxTEST_DIALOG(EXPECT_TRUE(Tree(TreeGroupDailyAttendance)),
                      ExpectAnswered<TFFrekwencjaOkres>(
                          [&](TFFrekwencjaOkres& lists)
                          {
                              wxTEST_DIALOG(
                                  Tool(lists, ListToolAdd),
                                  ExpectAnswered<TFFrekwencjaGrupa>(
                                      [&](TFFrekwencjaGrupa& dialog)
                                      {
                                          // The text goes into the picker's edit field, as a user
                                          // would type it, so it is read in the session's format.
                                          // The next check makes sure it was read as the intended
                                          // day, since a misread date could be refused for the
                                          // wrong reason.
                                          dialog.GetDatePicker()->GetTextCtrl()->SetValue(typed);
                                          EXPECT_TRUE(dialog.GetDatePicker()->GetValue().IsSameDate(c.day));
                                          if (c.saved)
                                              return PressOk(dialog);
                                          wxTEST_DIALOG(
                                              PressOk(dialog),
                                              BoxStartingWith(L"Wybrana data nie należy do okresu"));
                                          // The cast gives both returns of the lambda the same
                                          // type, int, as PressOk returns it; wxID_CANCEL on its
                                          // own is an enumerator and the return type could not be
                                          // deduced.
                                          return int(wxID_CANCEL);
                                      }));
                              // Taken after the inner dialog has ended and while the period's
                              // lists are still open.
                              count = lists.GetList()->GetItemCount();
                              return wxID_CANCEL;
                          }));
        // Three of the four refusals would still leave 0 if only one day had slipped through late,
        // so the count is checked in every round.
        EXPECT_EQ(count, c.saved ? 1 : 0);
    }
    // The stored day moved to the other semester is refused; kept, it saves.
    wxTEST_DIALOG(
        EXPECT_TRUE(Tree(TreeGroupDailyAttendance)),
        ExpectAnswered<TFFrekwencjaOkres>(
            [&](TFFrekwencjaOkres& lists)
            {
                lists.GetList()->SelectRow(0);
                wxTEST_DIALOG(Tool(lists, ListToolEdit),
                              ExpectAnswered<TFFrekwencjaGrupa>(
                                  [&](TFFrekwencjaGrupa& dialog)
                                  {
                                      dialog.GetDatePicker()->GetTextCtrl()->SetValue(
                                          FormatDate(otherSemester));
                                      wxTEST_DIALOG(PressOk(dialog),
                                                    BoxStartingWith(L"Wybrana data nie należy do okresu"));
                                      // The same dialog goes on after the refusal. The day put
                                      // back is already stored, but by this very list, so it does
                                      // not count as a duplicate.
                                      dialog.GetDatePicker()->GetTextCtrl()->SetValue(FormatDate(inside));
                                      return PressOk(dialog);
                                  }));
                // The cell holds the date as text in the session's format, so it is parsed and
                // compared as a date.
                EXPECT_TRUE(ParseDate(lists.GetList()->GetCellText(0, lists.GetList()->FindColumn("DATA")))
                                .IsSameDate(inside));
                return wxID_CANCEL;
            }));
    TEngineQuery direct;
    EXPECT_FALSE(direct.ExecuteWrite(
        FormatCommand("<KL_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA_NOWA ID_OKRES=\"%ld\" ID_KATEGORIA=\"%ld\" "
                      "TYP=\"9\" STATUS=\"1\" OPIS=\"\" DATA=\"%s\"/></KL_LISTA>",
                      GetCurrentSchoolPeriod(group), group, otherYear.FormatISODate()),
        false));
    // The reason is checked too, since a false result alone would not tell this refusal from
    // another, such as a duplicate day.
    EXPECT_TRUE(direct.GetDescription().Contains(L"nie należy do okresu")) << direct.GetDescription();
}

// Catches the report by putting a function of its own in the printout viewer hook, which gets the
// HTML instead of a viewer window. The day is then deleted, and printing is tried again from the
// list of periods, where nothing is left to choose.
TEST_F(AttendanceWindowsTest, PeriodReportIsPrintedAndADayDeleted)
{
    wxString printed;
    auto kept = PrintoutViewerHook().Get();
    // The function writes to a local variable by reference, so the former hook has to be put back
    // before the test returns. The checks in between are EXPECTs, which do not leave the test
    // early.
    PrintoutViewerHook().Set([&](wxWindow*, const wxString& html, int, int) { printed = html; });
    long left = -1;
    wxTEST_DIALOG(EXPECT_TRUE(Tree(TreeGroupDailyAttendance)),
                  ExpectAnswered<TFFrekwencjaOkres>(
                      [&](TFFrekwencjaOkres& lists)
                      {
                          // Two of the three pupils are ticked, which gives the 66,67 looked for
                          // in the report.
                          EXPECT_EQ(NewDay(lists, PeriodDay(5), {0, 1}), wxID_OK);
                          // The period's report needs no row.
                          lists.GetList()->SelectRow(-1);
                          Tool(lists, ListToolPrint);
                          // Unlike the report, deleting needs a row, so the selection cleared
                          // above is set again.
                          lists.GetList()->SelectRow(0);
                          wxTEST_DIALOG(Tool(lists, ListToolDelete),
                                        wxExpectModal<wxMessageDialog>(wxYES).Describe("delete question"));
                          left = lists.GetList()->GetItemCount();
                          return wxID_CANCEL;
                      }));
    EXPECT_TRUE(printed.Contains("Frekwencja grupy")) << printed;
    EXPECT_TRUE(printed.Contains("66,67")) << printed;
    EXPECT_TRUE(printed.Contains("Nowak")) << printed;
    EXPECT_EQ(left, 0);

    // From the periods: a period must be chosen first; none is left now.
    printed.clear();
    wxTEST_DIALOG(EXPECT_TRUE(Tree(TreeGroupDailyAttendanceHistory)),
                  ExpectAnswered<TFFrekwencjaLista>(
                      [&](TFFrekwencjaLista& periods)
                      {
                          // Deleting the period's only daily list has also taken the period out of
                          // this history.
                          EXPECT_EQ(periods.GetList()->GetItemCount(), 0);
                          wxTEST_DIALOG(Tool(periods, ListToolPrint),
                                        BoxStartingWith(L"Żadna pozycja listy nie została wybrana"));
                          return wxID_CANCEL;
                      }));
    // printed was emptied before this window was opened, so it shows that the refused command
    // never reached the viewer.
    EXPECT_TRUE(printed.empty());
    PrintoutViewerHook().Set(kept);
}

// Lock day 10 and a booking date on the 5th of the period's second month:
// the new list is for the month before, which stays open.
TEST_F(AttendanceWindowsTest, MonthsPercentagesAreTypedSavedAndFoundInTheOtherDateFormat)
{
    const long period = GetCurrentSchoolPeriod(group);
    ASSERT_GT(period, 0);
    const bool autumn = SchoolPeriodSemester(period) == 1;
    const long year = SchoolPeriodYear(period);
    // For period 102023 this is 05-10-2023, for 202023 it is 05-03-2024. The 5th is not past lock
    // day 10, so the month before is still open: September or February. The school year's second
    // half lies in the next calendar year, hence the plus one.
    BookingDate = autumn ? wxString::Format("05-10-%ld", year) : wxString::Format("05-03-%ld", year + 1);
    SystemOptions.LoadFromText("<OPCJE><DzienBlokadyFrekwencjiMies>10</DzienBlokadyFrekwencjiMies></OPCJE>");
    const wxString month = autumn ? L"wrzesień" : L"luty";

    wxString shownMonth, shownValues, sent;
    wxTEST_DIALOG(
        EXPECT_TRUE(Tree(TreeGroupMonthlyAttendance)),
        ExpectAnswered<TFFrekwencjaMiesieczna>(
            [&](TFFrekwencjaMiesieczna& lists)
            {
                wxTEST_DIALOG(Tool(lists, ListToolAdd),
                              ExpectAnswered<TFFrekwencjaMiesGrupa>(
                                  [&](TFFrekwencjaMiesGrupa& dialog)
                                  {
                                      EXPECT_EQ(dialog.GetMonthChoice()->GetValue(), month);
                                      // The month follows from the booking date and the lock day,
                                      // so the choice shows it but cannot be changed.
                                      EXPECT_FALSE(dialog.GetMonthChoice()->IsEnabled());
                                      wxGridTableBase* table = dialog.GetGrid()->GetTable();
                                      EXPECT_EQ(table->GetNumberRows(), 3);
                                      // Column 2 holds the percentage. The table tidies a value as
                                      // it takes it: "95,5" becomes "95,50". Row 2 is left alone
                                      // to show that a missing figure stays empty and does not
                                      // turn into zero.
                                      table->SetValue(0, 2, "95,5");
                                      table->SetValue(1, 2, "120");
                                      EXPECT_EQ(table->GetValue(0, 2), "95,50");
                                      EXPECT_EQ(table->GetValue(2, 2), "");
                                      // Read before Ok; the command carries hundredths of a per
                                      // cent, so 95,50 goes out as 9550.
                                      sent = dialog.BuildSaveCommand();
                                      return PressOk(dialog);
                                  }));
                EXPECT_EQ(lists.GetList()->GetItemCount(), 1);
                shownMonth = lists.GetList()->GetCellText(0, lists.GetList()->FindColumn("DATA"));
                EXPECT_EQ(test::ListHeaders(lists.GetList()),
                          (std::vector<wxString>{L"Miesiąc", "Informacja"}));
                // The same month again: in the other date format the list is found.
                SessionDateFormat = "yyyy-mm-dd";
                // The box comes at once in place of the dialog. A month's list is refused when it
                // is added, because its month is already settled, whereas a day's list is refused
                // only at Ok, after a day was picked.
                wxTEST_DIALOG(Tool(lists, ListToolAdd),
                              BoxStartingWith(L"Lista frekwencji na miesiąc " + month + L" już istnieje"));
                lists.GetList()->SelectRow(0);
                wxTEST_DIALOG(Tool(lists, ListToolEdit),
                              ExpectAnswered<TFFrekwencjaMiesGrupa>(
                                  [&](TFFrekwencjaMiesGrupa& dialog)
                                  {
                                      wxGridTableBase* table = dialog.GetGrid()->GetTable();
                                      // The three figures are joined with bars so that the empty
                                      // third one shows in the comparison: "95,50|100,00|". The
                                      // typed 120 has come back as 100,00.
                                      shownValues = table->GetValue(0, 2) + "|" + table->GetValue(1, 2) +
                                                    "|" + table->GetValue(2, 2);
                                      return wxID_CANCEL;
                                  }));
                return wxID_CANCEL;
            }));
    EXPECT_TRUE(sent.Contains("STATUS=\"9550\"")) << sent;
    EXPECT_EQ(shownMonth, month);
    EXPECT_EQ(shownValues, "95,50|100,00|");

    wxString viewed;
    // Past the lock day the month before is locked: it can still be viewed.
    BookingDate = autumn ? wxString::Format("11-10-%ld", year) : wxString::Format("11-03-%ld", year + 1);
    wxTEST_DIALOG(EXPECT_TRUE(Tree(TreeGroupMonthlyAttendance)),
                  ExpectAnswered<TFFrekwencjaMiesieczna>(
                      [&](TFFrekwencjaMiesieczna& lists)
                      {
                          lists.GetList()->SelectRow(0);
                          // The 11th is one day past lock day 10, so the list that could be edited
                          // on the 5th is now refused.
                          wxTEST_DIALOG(Tool(lists, ListToolEdit),
                                        BoxStartingWith(L"Brak możliwości edycji wybranej listy frekwencji"));
                          // Nor can it be deleted.
                          lists.GetList()->SelectRow(0);
                          wxTEST_DIALOG(
                              Tool(lists, ListToolDelete),
                              BoxStartingWith(L"Brak możliwości usunięcia wybranej listy frekwencji"));
                          // The refused deletion has left the list in place.
                          EXPECT_EQ(lists.GetList()->GetItemCount(), 1);
                          // It can still be viewed, read-only.
                          lists.GetList()->SelectRow(0);
                          wxTEST_DIALOG(Tool(lists, ListToolPreview),
                                        ExpectAnswered<TFFrekwencjaMiesGrupa>(
                                            [&](TFFrekwencjaMiesGrupa& dialog)
                                            {
                                                // Read-only takes both: without the Ok button
                                                // nothing can be saved, and with the grid not
                                                // editable nothing can be typed.
                                                EXPECT_FALSE(dialog.FindWindow(wxID_OK)->IsShown());
                                                EXPECT_FALSE(dialog.GetGrid()->IsEditable());
                                                viewed = dialog.GetGrid()->GetTable()->GetValue(0, 2);
                                                return wxID_CANCEL;
                                            }));
                          return wxID_CANCEL;
                      }));
    EXPECT_EQ(viewed, "95,50");

    // The periods with monthly lists open the month's lists of the chosen one.
    long months = -1;
    wxTEST_DIALOG(EXPECT_TRUE(Tree(TreeGroupMonthlyAttendanceHistory)),
                  ExpectAnswered<TFFrekwencjaMiesLista>(
                      [&](TFFrekwencjaMiesLista& periods)
                      {
                          EXPECT_EQ(periods.GetList()->GetItemCount(), 1);
                          periods.GetList()->SelectRow(0);
                          // Here the edit command does not change the period; it opens the window
                          // with that period's monthly lists.
                          wxTEST_DIALOG(Tool(periods, ListToolEdit),
                                        ExpectAnswered<TFFrekwencjaMiesieczna>(
                                            [&](TFFrekwencjaMiesieczna& lists)
                                            {
                                                months = lists.GetList()->GetItemCount();
                                                // The window must work on the period of the chosen
                                                // row, which is the one the list was saved under.
                                                EXPECT_EQ(lists.GetPeriod(), period);
                                                return wxID_CANCEL;
                                            }));
                          return wxID_CANCEL;
                      }));
    EXPECT_EQ(months, 1);
}

// Percentages typed into the month's grid as a user types them: either
// decimal sign, rounded to hundredths, a minus bounded at zero (it was
// dropped, so "-5" became 5 per cent), anything above 100 bounded.
TEST_F(AttendanceWindowsTest, MonthsPercentagesTypedIntoTheGridAreBounded)
{
    const long period = GetCurrentSchoolPeriod(group);
    ASSERT_GT(period, 0);
    const long year = SchoolPeriodYear(period);
    // As in the test before, the 5th with lock day 10, so that adding opens a list for the month
    // before.
    BookingDate = SchoolPeriodSemester(period) == 1 ? wxString::Format("05-10-%ld", year)
                                                    : wxString::Format("05-03-%ld", year + 1);
    SystemOptions.LoadFromText("<OPCJE><DzienBlokadyFrekwencjiMies>10</DzienBlokadyFrekwencjiMies></OPCJE>");
    const struct
    {
        const char* keys;
        const char* shown;
    } cases[] = {{"95,5", "95,50"}, {"33.333", "33,33"}, {"-5", "0,00"}, {"120", "100,00"}, {"-0,5", "0,00"}};
    std::vector<wxString> shown;
    wxString sent;
    wxTEST_DIALOG(EXPECT_TRUE(Tree(TreeGroupMonthlyAttendance)),
                  ExpectAnswered<TFFrekwencjaMiesieczna>(
                      [&](TFFrekwencjaMiesieczna& lists)
                      {
                          wxTEST_DIALOG(Tool(lists, ListToolAdd),
                                        ExpectAnswered<TFFrekwencjaMiesGrupa>(
                                            [&](TFFrekwencjaMiesGrupa& dialog)
                                            {
                                                // Shown, so that the keys reach its grid.
                                                dialog.Show();
                                                // Every text goes into the same cell and replaces
                                                // the one before. The figure left for the command is
                                                // that of the last case, "-0,5", shown as 0,00.
                                                for (const auto& c : cases)
                                                    shown.push_back(
                                                        TypeKeysIntoCell(dialog.GetGrid(), 0, 2, c.keys));
                                                sent = dialog.BuildSaveCommand();
                                                // Undoes the Show above before the lambda hands the
                                                // dialog back.
                                                dialog.Hide();
                                                return wxID_CANCEL;
                                            }));
                          return wxID_CANCEL;
                      }));
    // A fatal check, because the loop below pairs the two arrays by index. It also stops the test
    // when the dialog was not answered and shown is empty.
    ASSERT_EQ(shown.size(), std::size(cases));
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], wxString::FromUTF8(cases[i].shown)) << cases[i].keys;
    // Zero from the last case is sent as a figure of its own, 0 hundredths.
    EXPECT_TRUE(sent.Contains("STATUS=\"0\"")) << sent;
}

// Two workstations on one month's list: B's dialog is open when A's dialog
// saves another figure (sent from the other workstation with the counter A
// read). B's save is refused with the reload offer listing B's figure as
// the grid shows it; "Tak" fills the grid with A's figures, and B's figure
// typed again into it is saved.
TEST_F(AttendanceWindowsTest, AStaleMonthIsRefusedReadAgainAndSavedThen)
{
    const long period = GetCurrentSchoolPeriod(group);
    ASSERT_GT(period, 0);
    const bool autumn = SchoolPeriodSemester(period) == 1;
    const long year = SchoolPeriodYear(period);
    BookingDate = autumn ? wxString::Format("05-10-%ld", year) : wxString::Format("05-03-%ld", year + 1);
    // Writes the grid as one text with an entry per row, the first column and the percentage,
    // ending in "=80,00;" for 80. The equals sign and the semicolon enclose the figure, so the
    // counts further down match whole figures only.
    const auto figures = [](TFFrekwencjaMiesGrupa& dialog)
    {
        wxGridTableBase* table = dialog.GetGrid()->GetTable();
        wxString shown;
        for (int row = 0; row < table->GetNumberRows(); ++row)
            shown += table->GetValue(row, 0) + "=" + table->GetValue(row, 2) + ";";
        return shown;
    };
    wxString reloaded;
    wxTEST_DIALOG(
        EXPECT_TRUE(Tree(TreeGroupMonthlyAttendance)),
        ExpectAnswered<TFFrekwencjaMiesieczna>(
            [&](TFFrekwencjaMiesieczna& lists)
            {
                wxTEST_DIALOG(Tool(lists, ListToolAdd), ExpectAnswered<TFFrekwencjaMiesGrupa>(
                                                            [&](TFFrekwencjaMiesGrupa& dialog)
                                                            {
                                                                wxGridTableBase* table =
                                                                    dialog.GetGrid()->GetTable();
                                                                // All rows start from the same figure, so whichever
                                                                // differs later was changed by one of the two
                                                                // workstations.
                                                                for (int row = 0; row < 3; ++row)
                                                                    table->SetValue(row, 2, "80");
                                                                return PressOk(dialog);
                                                            }));
                EXPECT_EQ(lists.GetList()->GetItemCount(), 1);
                // The query has no condition; it relies on the list just saved being the only one
                // in the table.
                const long listId = StrToLong(Scalar("SELECT ID_KL_LISTA FROM SZK_KL_LISTA").c_str());
                lists.GetList()->SelectRow(0);
                wxTEST_DIALOG(
                    Tool(lists, ListToolEdit),
                    ExpectAnswered<TFFrekwencjaMiesGrupa>(
                        [&](TFFrekwencjaMiesGrupa& dialog)
                        {
                            wxGridTableBase* table = dialog.GetGrid()->GetTable();
                            // The texts of the first two columns are what tells the rows apart in
                            // the message box.
                            const wxString first = table->GetValue(0, 0) + " " + table->GetValue(0, 1);
                            const wxString second = table->GetValue(1, 0) + " " + table->GetValue(1, 1);
                            {
                                // A's dialog, read before B saves: 90 for the first row.
                                TFFrekwencjaMiesGrupa other(&lists, wxID_ANY, wxEmptyString);
                                // This second dialog is never shown. It loads the list while the
                                // first one is open, so both hold the same counter, and it serves
                                // only to build a proper save command.
                                EXPECT_TRUE(other.Load(listId, 0, 0));
                                other.GetGrid()->GetTable()->SetValue(0, 2, "90");
                                // The command goes through OtherWorkstation and not through this
                                // dialog's Ok. Once it is accepted, the counter held by the open
                                // dialog is out of date.
                                EXPECT_TRUE(OtherWorkstation(other.BuildSaveCommand()));
                            }
                            // B typed the second row's figure only: the box lists it alone.
                            table->SetValue(1, 2, "95,5");
                            // One press of Ok brings two boxes in turn: the offer to read again,
                            // answered with Yes, then the list of figures typed here.
                            wxTEST_DIALOG(
                                PressOk(dialog), BoxStartingWith(kChangedByAnotherMessage, wxID_YES),
                                ExpectAnswered<wxMessageDialog>(
                                    [&](wxMessageDialog& box)
                                    {
                                        const wxString text = box.GetMessage();
                                        EXPECT_TRUE(text.Contains(second + ", frekwencja (%): 95,50"))
                                            << text;
                                        EXPECT_FALSE(text.Contains(first)) << text;
                                        // 9550 is the stored form of the figure and must not reach
                                        // the user.
                                        EXPECT_FALSE(text.Contains("9550")) << text;
                                        return wxID_OK;
                                    }));
                            // Reading again does not count as saving, so the dialog must stay open
                            // for another try.
                            EXPECT_NE(dialog.GetReturnCode(), wxID_OK);
                            // Taken before the figure is typed again, so it holds the data exactly
                            // as they were read from the database.
                            reloaded = figures(dialog);
                            EXPECT_EQ(table->GetValue(0, 2), "90,00") << "A's figure shown";
                            // The reload has put 80,00 back in this row. The table pointer was
                            // fetched before the reload and is used after it, so the reload has to
                            // fill the same table and not put a new one in the grid.
                            table->SetValue(1, 2, "95,5");
                            EXPECT_EQ(table->GetValue(1, 2), "95,50");
                            return PressOk(dialog);
                        }));
                return wxID_CANCEL;
            }));
    // One row has the other workstation's 90,00 and two have 80,00: the 95,50 typed before the
    // refusal is not in the grid.
    EXPECT_EQ(Count(reloaded, "=90,00;"), 1) << reloaded;
    EXPECT_EQ(Count(reloaded, "=80,00;"), 2) << reloaded;
    // Both changes are stored, 9000 from the other workstation and 9550 from this one, next to the
    // untouched 8000. The inner query sorts the figures so that the result does not depend on the
    // order of the rows.
    EXPECT_EQ(
        Scalar(
            "SELECT group_concat(STATUS, ',') FROM (SELECT STATUS FROM SZK_KL_LISTA_OSOBA ORDER BY STATUS)"),
        "8000,9000,9550");
}
} // namespace

// A day's list saved by another workstation while it is open here: read
// again, only the pupil unticked here is listed, not the one the other
// workstation ticked.
TEST_F(AttendanceWindowsTest, AStaleDayListsOnlyThePresenceChangedHere)
{
    const wxDateTime day = PeriodDay(6);
    wxTEST_DIALOG(
        EXPECT_TRUE(Tree(TreeGroupDailyAttendance)),
        ExpectAnswered<TFFrekwencjaOkres>(
            [&](TFFrekwencjaOkres& lists)
            {
                // The second and third pupils are present and the first is absent, which leaves
                // one mark for each side to change.
                EXPECT_EQ(NewDay(lists, day, {1, 2}), wxID_OK);
                // Ids grow with each new list, so the highest one belongs to the list just saved.
                const long listId = StrToLong(Scalar("SELECT max(ID_KL_LISTA) FROM SZK_KL_LISTA").c_str());
                lists.GetList()->SelectRow(0);
                wxTEST_DIALOG(Tool(lists, ListToolEdit),
                              ExpectAnswered<TFFrekwencjaGrupa>(
                                  [&](TFFrekwencjaGrupa& dialog)
                                  {
                                      wxCheckedListCtrl& list = *dialog.GetCheckList();
                                      // The names are read before anything changes; the message is
                                      // searched for both of them.
                                      const wxString first = list.GetItemText(0, 1),
                                                     third = list.GetItemText(2, 1);
                                      {
                                          // The other workstation ticks the first pupil.
                                          TFFrekwencjaGrupa other(&lists, wxID_ANY, wxEmptyString);
                                          // Loaded from the stored list while the first dialog is
                                          // open, so its command carries the counter that is still
                                          // valid.
                                          EXPECT_TRUE(other.Load(listId, group, GetCurrentSchoolPeriod(group),
                                                                 nullptr));
                                          // With this tick the stored list has all three pupils
                                          // present.
                                          ClickBox(*other.GetCheckList(), 0);
                                          EXPECT_TRUE(OtherWorkstation(other.BuildSaveCommand()));
                                      }
                                      // The third pupil was ticked, so this click takes the mark
                                      // away and the box must report "nieobecny".
                                      ClickBox(list, 2);
                                      wxTEST_DIALOG(PressOk(dialog),
                                                    BoxStartingWith(kChangedByAnotherMessage, wxID_YES),
                                                    ExpectAnswered<wxMessageDialog>(
                                                        [&](wxMessageDialog& box)
                                                        {
                                                            const wxString text = box.GetMessage();
                                                            EXPECT_TRUE(text.Contains(third + L": nieobecny"))
                                                                << text;
                                                            // The first pupil's mark now differs between this
                                                            // dialog and the database, but it was not changed
                                                            // here. The list of changes must therefore be
                                                            // measured against what this dialog read at its
                                                            // start, not against the new data.
                                                            EXPECT_FALSE(text.Contains(first)) << text;
                                                            return wxID_OK;
                                                        }));
                                      EXPECT_TRUE(list.IsChecked(0)) << "the other one's tick shown";
                                      // The third pupil is present again because the stored marks
                                      // have replaced those of the dialog; the removed tick would
                                      // have to be made again.
                                      EXPECT_TRUE(list.IsChecked(2));
                                      // Cancelled, so the list stays as the other workstation
                                      // saved it.
                                      return wxID_CANCEL;
                                  }));
                return wxID_CANCEL;
            }));
}
