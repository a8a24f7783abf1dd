// A day typed with the keys into the date picker of a window opened from the
// main window, on the real engine: every form the masked date fields take
// (the separators, eight digits in the operator's order) is read, a day
// that does not exist is refused with the form named.
#include "controls/SessionDatePicker.h"
#include "controls/TypedDateCheck.h"
#include "core/CommandIds.h"
#include "core/DateFormat.h"
#include "core/Dictionaries.h"
#include "core/TSessionOperator.h"
#include "forms/TFDaneHist.h"
#include "forms/TFDaneHistLista.h"
#include "lists/TListaToolBar.h"
#include "people/TFOpiekun.h"
#include "shell/TMain.h"
#include "tests/support/DateFormatChoice.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealClicks.h"
#include "tests/support/RealEngine.h"
#include "tests/support/ScriptedEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <gtest/gtest.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Types dates into the picker of a history dialog and checks what is read, once per date format.
// The fixture starts the engine, settings, dictionaries, typed date check and main window, and one
// guardian made through its own dialog serves every case. Each case opens the history list from
// the side tree, adds an entry, types the text, leaves the field and presses OK. A readable text
// must end in the saved box, an unreadable one in a box quoting it, with the picker's date
// unchanged.
class TypedDayFormatsTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        // The base can skip or fail, and an ASSERT there only leaves the base's own function, so
        // both states are tested before going on.
        RealEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        config.Open();
        keptOperator = SessionOperator.id;
        SessionOperator.id = 1; // the administrator logged in
        ASSERT_TRUE(LoadDictionaries());
        InstallTypedDateCheck();
        main = new TMain(nullptr, wxID_ANY);
        main->Show();
    }
    // GoogleTest calls this even when SetUp stopped early, so the window and the settings are
    // tested before they are closed.
    void TearDown() override
    {
        RemoveTypedDateCheck();
        if (main)
            test::CloseTestMainWindow(main);
        if (config.IsOpen())
            config.Close();
        // The operator is a global that outlives the fixture, so the former id goes back for the
        // tests that follow.
        SessionOperator.id = keptOperator;
        RealEngineTest::TearDown();
    }

    // Runs the menu command with its modal dialog answered by the lambda, then takes the new
    // person's id from the main window's current client. The caller must check it for 0.
    long NewGuardian()
    {
        wxCommandEvent menu(wxEVT_MENU, CmdGuardianNew);
        wxTEST_DIALOG(
            main->ProcessWindowEvent(menu),
            ExpectAnswered<TFOpiekun>(
                [](TFOpiekun& dialog)
                {
                    for (const auto& [field, value] : {std::pair<const char*, const char*>{"NAZWISKO", "Lis"},
                                                       {"IMIE", "Anna"},
                                                       {"A_ULICA", "Polna"},
                                                       {"A_MIEJSCOWOSC", "Radom"}})
                        if (auto* text = dynamic_cast<wxTextCtrl*>(dialog.GetPersonPanel()->FindField(field)))
                            text->ChangeValue(value);
                    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                    dialog.ProcessWindowEvent(ok);
                    // OK counts only if the dialog's own handler accepted the data and set the
                    // return code; otherwise the dialog is answered as cancelled.
                    return dialog.GetReturnCode() == wxID_OK ? wxID_OK : wxID_CANCEL;
                }));
        return main->GetCurrentRecord(CurrentRecord::Client);
    }

    TempConfigStore config;
    // Null until SetUp has got as far as making the window, which TearDown relies on.
    TMain* main = nullptr;
    long keptOperator = 0;
};

// The text typed over the field's date with the keys when the dialog has the
// focus, otherwise a character at a time (a text event for each, as the keys
// give); then the field is left.
void TypeIntoPicker(wxDialog& dialog, SessionDatePicker& picker, const wxString& text)
{
    wxTextCtrl* field = picker.GetTextCtrl();
    dialog.Show();
    dialog.Raise();
    PumpUntil([&] { return dialog.IsActive(); });
    field->SetFocus();
    PumpUntil([&] { return field->HasFocus(); });
    // ChangeValue sends no text event, so clearing the field is not seen as typing.
    field->ChangeValue(wxEmptyString);
    if (field->HasFocus())
    {
        wxUIActionSimulator keys;
        keys.Text(text.utf8_str());
        // Simulated keys arrive through the event queue, hence the wait. The length is unsigned,
        // so the text must have at least two characters; the cases here have eight or ten.
        PumpUntil([&] { return field->GetValue().length() >= text.length() - 2; });
        PumpEvents();
    }
    else
        for (wxUniChar c : text)
            field->WriteText(wxString(c));
    // The event is sent by hand, so the field's leaving code runs even where the window never got
    // the real focus.
    wxFocusEvent left(wxEVT_KILL_FOCUS, field->GetId());
    left.SetEventObject(field);
    field->GetEventHandler()->ProcessEvent(left);
}
} // namespace

TEST_F(TypedDayFormatsTest, PickerReadsWhatTheMaskedFieldTakes)
{
    const SessionDatesScope kept(SessionDateFormat, BookingDate);
    // One person for both formats, each with days of its own month.
    const long person = NewGuardian();
    ASSERT_NE(person, 0);
    for (const bool dayFirst : {true, false})
    {
        SCOPED_TRACE(dayFirst ? "dd-mm-yyyy" : "yyyy-mm-dd");
        ASSERT_TRUE(test::ChooseDateFormat(dayFirst));
        // November has 30 days and October 31, so the same typed day 31 is refused in the first
        // pass and read in the second.
        const wxDateTime::Month month = dayFirst ? wxDateTime::Nov : wxDateTime::Oct;
        const wxString mm = dayFirst ? "11" : "10";
        // No accepted case uses day 1, so a picker still showing this date has read nothing.
        const wxDateTime fallback(1, month, 2026);
        struct Case
        {
            wxString typed;
            int day; // 0: refused
        };
        // With the day first, 26112026 is 26 November, while 20261126 would be day 20 of month 26
        // and is refused. With the year first, 20261026 is read and 26102026 would need month 20.
        // Texts with separators are taken in either order under both formats. The accepted days
        // differ within a pass, so no two entries share a date.
        const Case cases[] = {
            {dayFirst ? "30-" + mm + "-2026" : "2026-" + mm + "-30", 30},
            {"29." + mm + ".2026", 29},
            {"28/" + mm + "/2026", 28},
            {"2026." + mm + ".27", 27},
            // Eight digits in the operator's order, not in the other one.
            {dayFirst ? "26" + mm + "2026" : "2026" + mm + "26", 26},
            {dayFirst ? "05" + mm + "2026" : "2026" + mm + "05", 5},
            {dayFirst ? "2026" + mm + "26" : "26" + mm + "2026", 0},
            // Days the month has not.
            {dayFirst ? "31022026" : "20260231", 0},
            {dayFirst ? "31-" + mm + "-2026" : "2026-" + mm + "-31", dayFirst ? 0 : 31},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.typed.ToStdString());
            main->currentClientId = person;
            // Starts from the fallback date so that a refusal can be told from a reading. The OK
            // handler runs inside ProcessWindowEvent, so its result can be checked as soon as this
            // returns.
            const auto typeAndPress = [&](TFDaneHist& hist)
            {
                hist.GetDateField()->SetValue(fallback);
                TypeIntoPicker(hist, *hist.GetDateField(), c.typed);
                wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                ok.SetEventObject(hist.FindWindow(wxID_OK));
                hist.ProcessWindowEvent(ok);
            };
            // The add command opens the entry dialog modally, so that dialog and its boxes are
            // over before the list is answered with cancel.
            const auto openList = [](TFDaneHistLista& list)
            {
                wxCommandEvent add(wxEVT_MENU, ListToolAdd);
                list.ProcessWindowEvent(add);
                return wxID_CANCEL;
            };
            if (c.day)
            {
                // The expectations are met in the order the windows open: list, entry dialog, then
                // message box.
                wxTEST_DIALOG(main->GetSideTreeDispatcher().Dispatch(TreePupilDataHistory),
                              ExpectAnswered<TFDaneHistLista>(openList),
                              ExpectAnswered<TFDaneHist>(
                                  [&](TFDaneHist& hist)
                                  {
                                      typeAndPress(hist);
                                      const wxDateTime day(wxDateTime::wxDateTime_t(c.day), month, 2026);
                                      EXPECT_EQ(hist.GetDateField()->GetValue(), day);
                                      // The text must also be rewritten in the session's form,
                                      // whatever separators were typed.
                                      EXPECT_EQ(hist.GetDateField()->GetTextCtrl()->GetValue(),
                                                FormatDate(day));
                                      // TypeIntoPicker really showed the dialog, while the
                                      // answered ShowModal does not, so it has to be hidden here.
                                      hist.Hide();
                                      return hist.GetReturnCode() == wxID_OK ? wxID_OK : wxID_CANCEL;
                                  }),
                              ExpectBox(L"Dane zostały zapisane", "Informacja"));
            }
            else
            {
                const wxString form = dayFirst ? L"dd-mm-rrrr" : L"rrrr-mm-dd";
                wxTEST_DIALOG(main->GetSideTreeDispatcher().Dispatch(TreePupilDataHistory),
                              ExpectAnswered<TFDaneHistLista>(openList),
                              ExpectAnswered<TFDaneHist>(
                                  [&](TFDaneHist& hist)
                                  {
                                      typeAndPress(hist);
                                      EXPECT_EQ(hist.GetDateField()->GetValue(), fallback);
                                      // The refused text stays marked as unread and the OK press
                                      // must not have closed the dialog as accepted.
                                      EXPECT_TRUE(hist.GetDateField()->HasUnreadText());
                                      EXPECT_NE(hist.GetReturnCode(), wxID_OK);
                                      hist.Hide();
                                      return wxID_CANCEL;
                                  }),
                              BoxContaining(L"„" + c.typed + L"”. Wpisz datę w postaci " + form));
            }
        }
    }
}
