// A list sorted by a click on its day column's header, on the real engine:
// the rows go by their days in either of the operator's date formats, not
// by the texts of the days.
#include "controls/SessionDatePicker.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandIds.h"
#include "core/DateFormat.h"
#include "core/Dictionaries.h"
#include "core/EngineExecute.h"
#include "core/TSessionOperator.h"
#include "forms/TFDaneHist.h"
#include "forms/TFDaneHistLista.h"
#include "forms/TFOsoba.h"
#include "lists/TListaToolBar.h"
#include "people/TFOpiekun.h"
#include "shell/TMain.h"
#include "tests/support/DateFormatChoice.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/PersonDataVersion.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <gtest/gtest.h>
#include <vector>
#include <wx/listctrl.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Every test of this fixture runs against the real engine with its own settings store, operator 1
// and a main window that is shown. The helpers drive that window by sending it the events a user
// would cause, so the program's own handlers make the records. NewGuardian gives the id that
// AddHistoryTyped then needs.
class ListDaySortTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // The base may have skipped or failed, and a return there ends only its own SetUp. Without
        // this check the lines below would go on without an engine. TearDown runs in that case
        // too, which is why it tests main and the store before using them.
        if (IsSkipped() || HasFatalFailure())
            return;
        config.Open();
        keptOperator = SessionOperator.id;
        SessionOperator.id = 1; // the administrator logged in
        // A failure here leaves SetUp before the window is made, so main stays null for TearDown.
        ASSERT_TRUE(LoadDictionaries());
        main = new TMain(nullptr, wxID_ANY);
        main->Show();
    }
    void TearDown() override
    {
        // The window goes first, while the settings and the operator it was made with are still in
        // place.
        if (main)
            test::CloseTestMainWindow(main);
        if (config.IsOpen())
            config.Close();
        SessionOperator.id = keptOperator;
        RealEngineTest::TearDown();
    }

    // The menu command opens the guardian dialog modally and the lambda answers in place of a
    // user. The result is read from the main window as its current client record, and the caller
    // treats 0 as no person made.
    long NewGuardian(const char* surname)
    {
        wxTEST_DIALOG(Menu(CmdGuardianNew),
                      ExpectAnswered<TFOpiekun>(
                          [surname](TFOpiekun& dialog)
                          {
                              for (const auto& [field, value] :
                                   {std::pair<const char*, const char*>{"NAZWISKO", surname},
                                    {"IMIE", "Anna"},
                                    {"A_ULICA", "Polna"},
                                    {"A_MIEJSCOWOSC", "Radom"}})
                              {
                                  auto* text =
                                      dynamic_cast<wxTextCtrl*>(dialog.GetPersonPanel()->FindField(field));
                                  // EXPECT and a separate null test are used because the lambda
                                  // returns a value, and the ASSERT macros only fit functions
                                  // returning void.
                                  EXPECT_NE(text, nullptr) << field;
                                  if (text)
                                      text->ChangeValue(value);
                              }
                              // The dialog handles its OK button itself. If that does not end with
                              // wxID_OK, the answer becomes wxID_CANCEL, so the mismatch is not
                              // hidden.
                              wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                              dialog.ProcessWindowEvent(ok);
                              return dialog.GetReturnCode() == wxID_OK ? wxID_OK : wxID_CANCEL;
                          }));
        return main->GetCurrentRecord(CurrentRecord::Client);
    }

    // A dated version of the person's data with its day typed into the
    // dialog's date field.
    void AddHistoryTyped(long client, const wxString& day)
    {
        AddPersonDataVersion(*main, client,
                             [&day](TFDaneHist& hist)
                             {
                                 // SetValue sends a text event, as typing does, which ChangeValue
                                 // would not. The next line formats the picker's date back:
                                 // 05-01-2026 read as the first of May would return as 01-05-2026
                                 // and fail.
                                 hist.GetDateField()->GetTextCtrl()->SetValue(day);
                                 EXPECT_EQ(FormatDate(hist.GetDateField()->GetValue()), day);
                             });
    }

    // The event is processed before the call returns, so a dialog opened by the command lives and
    // ends inside it, where wxTEST_DIALOG can answer it.
    void Menu(int id)
    {
        wxCommandEvent menu(wxEVT_MENU, id);
        main->ProcessWindowEvent(menu);
    }

    TempConfigStore config;
    TMain* main = nullptr;
    long keptOperator = 0;
};

// Gives the day texts in the order the rows have at the moment of the call, so it has to be called
// again after each sort.
std::vector<wxString> DayColumn(wxXmlVirtListCtrl* list)
{
    std::vector<wxString> days;
    const int column = list->FindColumn("DATA_AKT");
    for (long row = 0; row < list->GetItemCount(); ++row)
        days.push_back(list->GetCellText(row, column));
    return days;
}

// Sends the list the event of a header click without a mouse. The sort is done when the call
// returns, and the column is found by its field name, so its position does not matter.
void ClickHeader(wxXmlVirtListCtrl* list, const wxString& field)
{
    wxListEvent click(wxEVT_LIST_COL_CLICK, list->GetId());
    click.SetEventObject(list);
    click.m_col = list->FindColumn(field);
    list->GetEventHandler()->ProcessEvent(click);
}
} // namespace

TEST_F(ListDaySortTest, DayColumnSortsByTheDaysInEitherFormat)
{
    const SessionDatesScope kept(SessionDateFormat, BookingDate);
    // Entered from newest to oldest, and picked so that sorting the texts goes wrong with the day
    // first: 05-01-2026 would come second, before 15-11-2025 and 20-12-2025, though it is the
    // latest day. With the year first, both orders agree.
    const wxDateTime days[] = {wxDateTime(5, wxDateTime::Jan, 2026), wxDateTime(20, wxDateTime::Dec, 2025),
                               wxDateTime(15, wxDateTime::Nov, 2025), wxDateTime(1, wxDateTime::Feb, 2024)};
    for (const bool dayFirst : {true, false})
    {
        SCOPED_TRACE(dayFirst ? "dd-mm-yyyy" : "yyyy-mm-dd");
        ASSERT_TRUE(test::ChooseDateFormat(dayFirst));
        // A separate person for each format keeps the histories apart, so the count of five rows
        // holds in both rounds.
        const long person = NewGuardian(dayFirst ? "Lis" : "Kos");
        ASSERT_NE(person, 0);
        for (const wxDateTime& day : days)
            AddHistoryTyped(person, FormatDate(day));

        main->currentClientId = person;
        wxTEST_DIALOG(main->GetSideTreeDispatcher().Dispatch(TreePupilDataHistory),
                      ExpectAnswered<TFDaneHistLista>(
                          [&](TFDaneHistLista& dialog)
                          {
                              wxXmlVirtListCtrl* list = dialog.GetList();
                              // The current record, without a day, and the four typed.
                              EXPECT_EQ(list->GetItemCount(), 5);
                              // "Historyczny" and "Bieżący" shown whole, with the cell's
                              // padding on both sides.
                              const int status = list->FindColumn("STATUS");
                              for (long row = 0; row < list->GetItemCount(); ++row)
                                  EXPECT_GE(list->GetColumnWidth(status),
                                            list->GetTextExtent(list->GetCellText(row, status)).x + 12)
                                      << list->GetCellText(row, status);
                              const wxString none;
                              // The first click sorts upwards, and the row without a day comes
                              // before the dated ones: empty, 2024, November 2025, December 2025,
                              // January 2026.
                              ClickHeader(list, "DATA_AKT");
                              EXPECT_EQ(DayColumn(list),
                                        (std::vector<wxString>{none, FormatDate(days[3]), FormatDate(days[2]),
                                                               FormatDate(days[1]), FormatDate(days[0])}));
                              // A second click on the same header turns the order round, which
                              // moves the row without a day to the end.
                              ClickHeader(list, "DATA_AKT");
                              EXPECT_EQ(
                                  DayColumn(list),
                                  (std::vector<wxString>{FormatDate(days[0]), FormatDate(days[1]),
                                                         FormatDate(days[2]), FormatDate(days[3]), none}));
                              return wxID_CANCEL;
                          }));
    }
}
