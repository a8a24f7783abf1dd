// Settlement accounts and instalment schedules in the running program on a
// real engine: a pupil's new account with a generated schedule saved from
// "Konta rozliczeniowe/Nowe", shown by "Przegląd" and read back by
// "Edycja"; one schedule given to a group; the schedule rules and the
// instalment dialog's checks.
#include "admin/security/TFZmRokSzk.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxMoneyCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/DomainCodes.h"
#include "core/LocalConfig.h"
#include "core/PrintoutViewerHook.h"
#include "core/StatusChangeReviewHook.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "finance/payments/TFWplata.h"
#include "finance/schedules/ScheduleCommands.h"
#include "finance/schedules/ScheduleRules.h"
#include "finance/schedules/TFKontoWybUczen.h"
#include "finance/schedules/TFPozTerminarza.h"
#include "finance/schedules/TFTermNowy.h"
#include "finance/schedules/TFZakresRapZal.h"
#include "lists/AuiWindow.h"
#include "shell/TMain.h"
#include "tests/support/FreshProgramTest.h"
#include "tests/support/GroupThroughDialog.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/TestMainWindow.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace scheduletest
{
using schedules::Grosze;

// The day comes first so that dates in the tests read as in Polish usage. No time is given, so the
// result is midnight and two dates compare equal exactly when they are the same day.
wxDateTime Day(int d, wxDateTime::Month m, int y)
{
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(d), m, y);
}

TEST(ScheduleRules, AmountsAreExactGrosze)
{
    struct Case
    {
        const char* text;
        std::optional<Grosze> grosze;
    };
    // An empty optional means the text is refused. Comma and dot both work as the decimal sign and
    // a single decimal counts tens of grosze, so "12,5" is 1250. A third decimal is refused rather
    // than rounded, and a space may group thousands but a dot may not, which is why "1.234,56"
    // fails.
    const Case cases[] = {
        {"90,00", 9000}, {"33.33", 3333}, {"12,5", 1250}, {" 7 ", 700},        {"-0,01", -1},
        {"12,345", {}},  {"1e5", {}},     {"", {}},       {"1 234,5", 123450}, {"1.234,56", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(schedules::ParseAmount(c.text), c.grosze) << c.text;
    // Commands to the engine take a dot and two decimals; readers get a comma and thousands
    // grouped by a space. The sign must survive a whole part of zero, so -5 grosze reads "-0,05"
    // and not "0,05".
    EXPECT_EQ(schedules::AmountForCommand(9999), "99.99");
    EXPECT_EQ(schedules::AmountForReader(-5), "-0,05");
    EXPECT_EQ(schedules::AmountForReader(123450), "1 234,50");
}

TEST(ScheduleRules, DefaultsGenerationAndRecalculation)
{
    // Opened in September (first date 1 October): 8 instalments up to May; in January: 4.
    EXPECT_EQ(schedules::FirstDayOfNextMonth(Day(15, wxDateTime::Sep, 2026)), Day(1, wxDateTime::Oct, 2026));
    // Two edges at once: the start day 31 has no counterpart in many months, and December must
    // carry into the next year.
    EXPECT_EQ(schedules::FirstDayOfNextMonth(Day(31, wxDateTime::Dec, 2026)), Day(1, wxDateTime::Jan, 2027));
    // The argument is the month of the first instalment and the count runs up to and including
    // May. October to May is 8 and February to May is 4; June is already past May, so it runs to
    // May of the following year, which makes 12.
    EXPECT_EQ(schedules::DefaultInstalmentCount(10), 8);
    EXPECT_EQ(schedules::DefaultInstalmentCount(2), 4);
    EXPECT_EQ(schedules::DefaultInstalmentCount(6), 12);
    // Seven months from October pass the year end: three reach January 2027 and four more reach
    // May.
    EXPECT_EQ(schedules::AddMonthsClamped(Day(1, wxDateTime::Oct, 2026), 7), Day(1, wxDateTime::May, 2027));

    struct Case
    {
        wxDateTime first;
        int count, step;
        std::vector<wxDateTime> days;
    };
    // Once a date is clamped it stays clamped: 31 January gives 28 February, then 28 March and not
    // 31 March, so each day is counted from the one before it. The second case steps by three
    // months over a year end, and a count of zero gives an empty schedule rather than an error.
    const Case cases[] = {
        {Day(31, wxDateTime::Jan, 2027),
         4,
         1,
         {Day(31, wxDateTime::Jan, 2027), Day(28, wxDateTime::Feb, 2027), Day(28, wxDateTime::Mar, 2027),
          Day(28, wxDateTime::Apr, 2027)}},
        {Day(1, wxDateTime::Oct, 2026),
         4,
         3,
         {Day(1, wxDateTime::Oct, 2026), Day(1, wxDateTime::Jan, 2027), Day(1, wxDateTime::Apr, 2027),
          Day(1, wxDateTime::Jul, 2027)}},
        {Day(1, wxDateTime::Oct, 2026), 0, 1, {}},
    };
    for (const Case& c : cases)
    {
        const auto rows = schedules::GenerateInstalments(c.first, c.count, c.step, 3333);
        // This has to stop the test on a mismatch, because the loop below indexes both lists by
        // the same number.
        ASSERT_EQ(rows.size(), c.days.size());
        for (size_t i = 0; i < rows.size(); ++i)
        {
            EXPECT_EQ(rows[i].day, c.days[i]) << i;
            EXPECT_EQ(rows[i].amount, 3333);
        }
    }

    struct Change
    {
        Grosze amount, percent, result;
    };
    // The percent is a change in hundredths of a percent, so -1000 takes off 10% and 9000 becomes
    // 8100. Results are rounded to whole grosze with halves going up: 3333 plus 10% is 3666.3,
    // giving 3666; 1005 plus 50% is 1507.5, giving 1508; half of 1 grosz stays 1.
    const Change changes[] = {
        {9000, -1000, 8100}, {9000, 1000, 9900}, {3333, 1000, 3666}, {1005, 5000, 1508}, {1, -5000, 1},
    };
    for (const Change& c : changes)
        EXPECT_EQ(schedules::RecalculateAmount(c.amount, c.percent), c.result)
            << c.amount << " " << c.percent;
}

TEST(ScheduleRules, PeriodMarkers)
{
    // The last four digits are the year in which the school year starts and the leading 10 or 20
    // tells autumn from spring. Spring of code 202012 therefore belongs to 2012/2013, although it
    // falls in calendar year 2013.
    const long autumn2012 = 102012, spring2012 = 202012;
    // The kind decides how much of the period code is kept. An annual marker drops the semester,
    // so the spring code gives plain "2012"; a continuous settlement has no period and gives an
    // empty marker.
    EXPECT_EQ(schedules::PeriodMarker(schedules::SettlementKind::Annual, spring2012), "2012");
    EXPECT_EQ(schedules::PeriodMarker(schedules::SettlementKind::Semestral, spring2012), "2012_2");
    EXPECT_EQ(schedules::PeriodMarker(schedules::SettlementKind::Continuous, autumn2012), "");
    // The way back is not an exact inverse: a marker without a semester returns the autumn code,
    // so spring turned into an annual marker comes back as autumn. An empty marker gives 0.
    EXPECT_EQ(schedules::PeriodCodeOfMarker("2012"), autumn2012);
    EXPECT_EQ(schedules::PeriodCodeOfMarker("2012_2"), spring2012);
    EXPECT_EQ(schedules::PeriodCodeOfMarker(""), 0);
    EXPECT_EQ(schedules::KindOfMarker("2012_2"), schedules::SettlementKind::Semestral);
    EXPECT_EQ(schedules::PeriodText(schedules::SettlementKind::Annual, spring2012), L"Rok szkolny 2012/2013");
    EXPECT_EQ(schedules::PeriodText(schedules::SettlementKind::Semestral, spring2012),
              L"Rok szkolny 2012/2013 semestr wiosenny");
    EXPECT_EQ(schedules::PeriodText(schedules::SettlementKind::Continuous, 0), L"Dla całego czasu nauki");
    // The table cell gets the stored marker and must show the full school year; the empty marker
    // of a continuous account stays an empty cell.
    EXPECT_EQ(TFKontoWybUczen::FormatCell("OKRES_SZKOLNY", "2010_2"), "2010/2011 semestr 2");
    EXPECT_EQ(TFKontoWybUczen::FormatCell("OKRES_SZKOLNY", ""), "");
    // One entry stands ahead of the years, then they run downwards to 2005/2006: eight years from
    // 2012 plus that entry make 9. For 2004 no year is left and only the leading entry remains.
    const wxArrayString years = TFZakresRapZal::YearItems(2012);
    ASSERT_EQ(years.size(), 9u);
    EXPECT_EQ(years[1], "2012/2013");
    EXPECT_EQ(years.Last(), "2005/2006");
    EXPECT_EQ(TFZakresRapZal::YearItems(2004).size(), 1u);
}

// The helpers prepare pupils by engine commands and read schedules back by engine queries. What a
// window saved is thus checked against the stored data and not only against what the window
// displays.
class ScheduleWindowsTest : public FreshProgramTest
{
protected:
    // A failed command is recorded together with the engine's description, but the test goes on,
    // since the ASSERT macros cannot be used in a function that returns a value. Callers that
    // depend on the record check the id for 0 themselves.
    static long Written(const wxString& command)
    {
        TEngineQuery q;
        long id = 0;
        EXPECT_TRUE(q.SetId(command, id, false)) << command << "\n" << q.GetDescription();
        return id;
    }

    // The person and the client record go in one transaction, with the group passed as the
    // client's category. The id returned is the one later commands expect as ID_KLIENT.
    static long Pupil(const wxString& surname, long group)
    {
        return Written(
            FormatCommand("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"%s\" IMIE=\"Ala\"/>"
                          "<KLIENT_NOWY ID_KATEGORIA=\"%ld\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/>"
                          "</TRANSAKCJA>",
                          surname, group));
    }

    // Gives null both when no child has the id and when it is a control of another type; the
    // failure names the id. Callers use the result at once, so T must match the control's real
    // class.
    template <class T> static T* Child(wxWindow& window, int id)
    {
        T* found = dynamic_cast<T*>(window.FindWindow(id));
        EXPECT_NE(found, nullptr) << id;
        return found;
    }

    // The event is handed to the button itself and, being a command event, travels up to the
    // dialog's handlers. It is processed before the call returns, so the results can be checked on
    // the next line, with no need for mouse or focus.
    static void Click(wxWindow& window, int id)
    {
        wxWindow* button = window.FindWindow(id);
        ASSERT_NE(button, nullptr) << id;
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
    }

    // Three monthly instalments of 33,33 from 1 October 2026, generated and saved.
    static int GenerateAndSave(TFTermNowy& dialog)
    {
        // The assignment day starts as the booking date (a new school's is the day it was made).
        EXPECT_EQ(dialog.GetAssignDateField()->GetValue(), FormatDate(wxDateTime::Today()));
        // A fixed day replaces today's date so that the saved schedule does not depend on when the
        // test is run.
        dialog.GetAssignDateField()->SetValue(FormatDate(Day(1, wxDateTime::Sep, 2026)));
        Child<wxMaskedTextCtrl>(dialog, TFTermNowy::ID_FIRST_DATE)
            ->SetValue(FormatDate(Day(1, wxDateTime::Oct, 2026)));
        Child<wxMoneyCtrl>(dialog, TFTermNowy::ID_AMOUNT)->ChangeValue("33,33");
        Child<wxMaskedTextCtrl>(dialog, TFTermNowy::ID_COUNT)->SetValue("3");
        // The fields above must be filled before this click, because the rows are made from their
        // values at that moment.
        Click(dialog, TFTermNowy::ID_GENERATE);
        EXPECT_EQ(dialog.GetList()->GetItemCount(), 3);
        // Row 2 is the third instalment: 1 October plus two monthly steps is 1 December. Column 1
        // holds the day and column 2 the amount in reader form.
        EXPECT_EQ(dialog.GetList()->GetItemText(2, 1), FormatDate(Day(1, wxDateTime::Dec, 2026)));
        EXPECT_EQ(dialog.GetList()->GetItemText(2, 2), "33,33");
        Click(dialog, wxID_OK);
        // The code set by the dialog's own OK handling is passed on instead of a fixed wxID_OK, so
        // a save that was refused is not reported as accepted.
        return dialog.GetReturnCode();
    }

    // The cells at the position of every row of a table answer.
    static std::vector<wxString> Cells(const wxString& command, int position)
    {
        TEngineQuery q;
        EXPECT_TRUE(q.Execute(command, false)) << command;
        std::vector<wxString> out;
        // Rows are taken from every TABLE directly under the root of the answer, other elements
        // being passed over. Without an answer the loop does not start and the result is empty.
        for (wxXmlNode* n = q.GetAnswer() ? q.GetAnswer()->GetChildren() : nullptr; n; n = n->GetNext())
            if (n->GetName() == "TABLE")
                for (wxXmlNode* tr = n->GetChildren(); tr; tr = tr->GetNext())
                {
                    // The position counts from 0. A row with too few cells still adds an empty
                    // string, so the number of results stays equal to the number of rows.
                    wxXmlNode* td = tr->GetChildren();
                    for (int i = 0; i < position && td; ++i)
                        td = td->GetNext();
                    out.push_back(td ? td->GetNodeContent() : wxString());
                }
        return out;
    }

    // Pupil Nowak of a new group "1A" made through its dialog, her page shown;
    // 0 when either could not be made.
    long ShownPupilOfNewGroup()
    {
        const long group = AddGroupThroughDialog(1, "1A");
        // The pupil needs an existing group, so nothing is sent to the engine when the group's
        // dialog failed. The tree commands dispatched later carry no id, which is why the pupil's
        // page has to be shown here.
        const long pupil = group != 0 ? Pupil(L"Nowak", group) : 0;
        if (pupil != 0)
            main->ShowPupil(pupil);
        return pupil;
    }

    // These are the engine's raw texts, with a dot and no grouping: "33.33" here is "33,33" in the
    // windows. The order is that of the engine's list, so comparisons also check the sequence of
    // instalments.
    static std::vector<wxString> Amounts(long stateId)
    {
        return Cells(FormatCommand("<TERMINARZ_LISTA ID_STAN=\"%ld\"/>", stateId), 4);
    }

    // Expects exactly one state on account 200 of this holder. With none or several the failure is
    // recorded and 0 is returned, rather than picking one of them.
    static long OnlyState(long holder)
    {
        const std::vector<wxString> ids =
            Cells(FormatCommand("<STAN_LISTA ID_RACHUNEK=\"%ld\" KONTO=\"200\"/>", holder), 0);
        long id = 0;
        EXPECT_EQ(ids.size(), 1u);
        if (ids.size() == 1)
            ids[0].ToLong(&id);
        return id;
    }
};

TEST_F(ScheduleWindowsTest, NewAccountWithScheduleShownAndEditedAgain)
{
    const long pupil = ShownPupilOfNewGroup();
    ASSERT_NE(pupil, 0);
    // Without a settlement account the holder is 0. This is checked first so that the non-zero
    // holder found after the dialog is known to come from the save.
    EXPECT_EQ(ClientAccountHolder(pupil), 0);

    // One settlement account in the chart: it is taken without a chooser.
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeAccountStateNew)),
                  ExpectAnswered<TFTermNowy>([](TFTermNowy& dialog) { return GenerateAndSave(dialog); }));
    const long holder = ClientAccountHolder(pupil);
    ASSERT_NE(holder, 0);
    const long state = OnlyState(holder);
    ASSERT_NE(state, 0);
    EXPECT_EQ(Amounts(state), (std::vector<wxString>{"33.33", "33.33", "33.33"}));
    EXPECT_TRUE(main->GetCurrentPage()->GetHtml().Contains("33,33"));

    // A page without amounts is put in between, as the page shown after the save already contains
    // "33,33" and would satisfy the checks below even if the view command did nothing.
    main->ShowHtml("<html><body>inna</body></html>");
    EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeAccountStateView));
    const wxString page = main->GetCurrentPage()->GetHtml();
    EXPECT_TRUE(page.Contains("33,33")) << page;
    EXPECT_TRUE(page.Contains(FormatDate(Day(1, wxDateTime::Nov, 2026)))) << page;

    // "Edycja" reads the schedule back; a fourth instalment added and saved.
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeAccountStateEdit)),
                  ExpectAnswered<TFTermNowy>(
                      [](TFTermNowy& dialog)
                      {
                          EXPECT_EQ(dialog.GetRows().size(), 3u);
                          EXPECT_EQ(dialog.GetList()->GetItemText(0, 2), "33,33");
                          // The instalment dialog opens while the schedule dialog is still being
                          // answered, so its expectation is nested inside the outer one.
                          wxTEST_DIALOG(dialog.AddRow(),
                                        ExpectAnswered<TFPozTerminarza>(
                                            [](TFPozTerminarza& item)
                                            {
                                                item.SetDate(FormatDate(Day(15, wxDateTime::Oct, 2026)));
                                                item.SetAmount("0,03");
                                                Click(item, wxID_OK);
                                                return item.GetReturnCode();
                                            }));
                          // The added row is placed by date and not at the end: 15 October falls
                          // between 1 October and 1 November, so it gets index 1. The rows are
                          // renumbered too, the last one at index 3 showing "4".
                          EXPECT_EQ(dialog.GetList()->GetItemText(1, 1),
                                    FormatDate(Day(15, wxDateTime::Oct, 2026)));
                          EXPECT_EQ(dialog.GetList()->GetItemText(3, 0), "4");
                          dialog.GetAssignDateField()->SetValue(FormatDate(Day(2, wxDateTime::Sep, 2026)));
                          Click(dialog, wxID_OK);
                          return dialog.GetReturnCode();
                      }));
    // The state id is the one from before the edit: saving changes the schedule of the existing
    // account state and does not create a second one.
    EXPECT_EQ(Amounts(state), (std::vector<wxString>{"33.33", "0.03", "33.33", "33.33"}));

    // While "Edycja" is open another workstation saves the schedule: this
    // one's save is refused and the other's schedule stays.
    wxTEST_DIALOG(
        EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeAccountStateEdit)),
        ExpectAnswered<TFTermNowy>(
            [&](TFTermNowy& dialog)
            {
                // The order matters here. The dialog has already read the schedule; the current
                // ZMIANA_NR is then fetched and used by the second write, which is accepted and
                // leaves the number held by the dialog out of date.
                TEngineQuery read, other;
                EXPECT_TRUE(read.Execute(FormatCommand("<STAN_DANE ID_STAN=\"%ld\"/>", state)));
                EXPECT_TRUE(other.ExecuteWrite(FormatCommand(
                    "<TRANSAKCJA TYP=\"TERMINARZ_WPLAT\"><KLIENT ID_KLIENT=\"%ld\"/><STAN ID_STAN=\"%ld\" "
                    "ZMIANA_NR=\"%s\"/><OPERACJA DATA=\"02-09-2026\" OPIS=\"Inne "
                    "stanowisko\"/><TERMINARZ_NOWY "
                    "TYP=\"1\" DATA=\"01-10-2026\" KWOTA=\"100.00\"/></TRANSAKCJA>",
                    pupil, state, read.GetField("ZMIANA_NR"))));
                wxTEST_DIALOG(Click(dialog, wxID_OK),
                              BoxStartingWith(L"Dane zostały zmienione przez innego operatora"));
                // A return code still at 0 shows that the refused save did not close the dialog.
                // It is then answered with Cancel so that the modal call can end without another
                // save.
                EXPECT_EQ(dialog.GetReturnCode(), 0);
                return wxID_CANCEL;
            }));
    EXPECT_EQ(Amounts(state), (std::vector<wxString>{"100.00"}));
}

// Instalments of a thousand and more are listed grouped ("1 234,50"); the
// instalment dialog takes one back in the form its amount field accepts, so
// leaving the field untouched neither marks it red nor keeps the focus.
TEST_F(ScheduleWindowsTest, LargeAmountsEditedWithoutRetyping)
{
    const long pupil = ShownPupilOfNewGroup();
    ASSERT_NE(pupil, 0);
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeAccountStateNew)),
                  ExpectAnswered<TFTermNowy>(
                      [](TFTermNowy& dialog)
                      {
                          auto* amount = Child<wxMoneyCtrl>(dialog, TFTermNowy::ID_AMOUNT);
                          dialog.GetAssignDateField()->SetValue(FormatDate(Day(1, wxDateTime::Sep, 2026)));
                          Child<wxMaskedTextCtrl>(dialog, TFTermNowy::ID_FIRST_DATE)
                              ->SetValue(FormatDate(Day(1, wxDateTime::Oct, 2026)));
                          amount->ChangeValue("1234.5");
                          Child<wxMaskedTextCtrl>(dialog, TFTermNowy::ID_COUNT)->SetValue("2");
                          Click(dialog, TFTermNowy::ID_GENERATE);
                          EXPECT_EQ(dialog.GetList()->GetItemText(0, 2), "1 234,50");
                          // Index 1 is the second instalment. The first is left alone, so that at
                          // the end an edited amount can be compared with one that was only
                          // generated.
                          wxTEST_DIALOG(dialog.EditRow(1),
                                        ExpectAnswered<TFPozTerminarza>(
                                            [](TFPozTerminarza& item)
                                            {
                                                EXPECT_TRUE(item.GetAmountField()->Validate())
                                                    << item.GetAmountField()->GetValue();
                                                Click(item, wxID_OK);
                                                return item.GetReturnCode();
                                            }));
                          Click(dialog, wxID_OK);
                          return dialog.GetReturnCode();
                      }));
    const long holder = ClientAccountHolder(pupil);
    ASSERT_NE(holder, 0);
    // Both amounts come back the same, so passing 1234.50 through the grouped list text and the
    // instalment dialog lost nothing.
    EXPECT_EQ(Amounts(OnlyState(holder)), (std::vector<wxString>{"1234.50", "1234.50"}));
}

// The year changed for good from the menu: the pupil's new account is of
// the new year and "Wpłata do kasy" books a payment on it.
TEST_F(ScheduleWindowsTest, YearChangedForGoodThenNewAccountTakesAPayment)
{
    const long group = AddGroupThroughDialog(1, "1A");
    ASSERT_NE(group, 0);
    const long pupil = Pupil(L"Nowak", group);
    ASSERT_NE(pupil, 0);
    long start = 0;
    // Only the first four characters are parsed, which gives the year in which the current school
    // year starts.
    ASSERT_TRUE(SchoolYear.Left(4).ToLong(&start));
    const wxString next = wxString::Format("%ld", start + 1);
    wxTEST_DIALOG(PickMenuCommand(*main, CmdSchoolYearChange),
                  ExpectAnswered<TFZmRokSzk>(
                      [&next](TFZmRokSzk& dialog)
                      {
                          dialog.GetYearField()->SetValue(next);
                          // ForSystem counts the operations from 1 while the list counts its items
                          // from 0, hence the subtraction.
                          dialog.GetOperationList()->SetSelection(TFZmRokSzk::ForSystem - 1);
                          Click(dialog, wxID_OK);
                          return dialog.GetReturnCode();
                      }),
                  BoxStartingWith(L"Rok szkolny"));
    EXPECT_EQ(SchoolYear, next);

    // The page is shown after the change of year, so the account command below works on the pupil
    // within the new year.
    main->ShowPupil(pupil);
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeAccountStateNew)),
                  ExpectAnswered<TFTermNowy>(
                      [start](TFTermNowy& dialog)
                      {
                          // The first instalment is not proposed before the new year begins.
                          wxDateTime first;
                          // The proposed date is checked before GenerateAndSave overwrites the
                          // field with 1 October 2026.
                          EXPECT_TRUE(ParseSessionDate(first, dialog.GetFirstDateField()->GetEnteredText()))
                              << dialog.GetFirstDateField()->GetValue();
                          EXPECT_FALSE(first.IsEarlierThan(Day(1, wxDateTime::Sep, int(start + 1))))
                              << dialog.GetFirstDateField()->GetValue();
                          return GenerateAndSave(dialog);
                      }));
    const long holder = ClientAccountHolder(pupil);
    ASSERT_NE(holder, 0);
    const long state = OnlyState(holder);
    // The cell at position 2 of the state list carries the period marker of the account, which for
    // the new account has to be the new year.
    EXPECT_EQ(Cells(FormatCommand("<STAN_LISTA ID_RACHUNEK=\"%ld\" KONTO=\"200\"/>", holder), 2),
              (std::vector<wxString>{next}));

    wxString printed;
    // The hook takes the place of the printout viewer and keeps the page's HTML, so the receipt
    // can be checked without a further window.
    PrintoutViewerHook().Set([&printed](wxWindow*, const wxString& html, int, int) { printed = html; });
    long booked = 0;
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreePupilCashPayment)),
                  ExpectAnswered<TFWplata>(
                      [&booked](TFWplata& dialog)
                      {
                          dialog.GetAmountField()->ChangeValue("33,33");
                          Click(dialog, wxID_OK);
                          // The id is read inside the answer, while the dialog still exists.
                          booked = dialog.GetOperationId();
                          return dialog.GetReturnCode();
                      }),
                  wxExpectModal<wxMessageDialog>(wxYES).Describe(L"Czy zaksięgować wpłatę?"));
    // The hook holds a reference to a local variable, so it must be cleared before this test ends;
    // a later printout would otherwise write to a string that is gone.
    PrintoutViewerHook().Set(nullptr);
    EXPECT_NE(booked, 0);
    EXPECT_NE(printed.Find("KP - Dowód wpłaty"), wxNOT_FOUND) << printed;
    TEngineQuery left;
    ASSERT_TRUE(left.Execute(FormatCommand("<STAN_SALDA ID_STAN=\"%ld\"/>", state), false));
    // Three instalments of 33.33 make 99.99; the payment of 33.33 leaves 66.66 to be paid.
    EXPECT_EQ(left.GetField("SALDO_WN"), "66.66");
}

TEST_F(ScheduleWindowsTest, GroupScheduleForLearnersWithoutTheAccount)
{
    const long group = AddGroupThroughDialog(1, "1A");
    ASSERT_NE(group, 0);
    const long first = Pupil(L"Nowak", group), second = Pupil(L"Kowal", group);
    main->ShowGroup(group, false);
    // The expectations are met in the order in which the boxes appear: the question answered with
    // Yes, the schedule dialog once for the whole group, then a closing message that may or may
    // not come.
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeGroupAccountAssign)),
                  wxExpectModal<wxMessageDialog>(wxID_YES),
                  ExpectAnswered<TFTermNowy>([](TFTermNowy& dialog) { return GenerateAndSave(dialog); }),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Optional());
    // Each learner must get an account of their own with the full schedule, not a share of it.
    for (long pupil : {first, second})
    {
        const long holder = ClientAccountHolder(pupil);
        ASSERT_NE(holder, 0);
        EXPECT_EQ(Amounts(OnlyState(holder)), (std::vector<wxString>{"33.33", "33.33", "33.33"}));
    }
}

TEST_F(ScheduleWindowsTest, InstalmentDialogChecks)
{
    struct Case
    {
        const char* date;
        const char* amount;
        const char* refusal; // nullptr: accepted
    };
    const wxString day = FormatDate(Day(1, wxDateTime::Oct, 2026));
    // In the date column "x" stands for a valid day and an empty text for no date. The lower limit
    // is zero itself: -0,01 is refused while 0 is accepted.
    const Case cases[] = {
        {"", "10", "Nie określona data"},
        {"x", "", "Nie określona kwota"},
        {"x", "-0,01", "Kwota pozycji terminarza nie może być mniejsza od zera"},
        {"x", "0", nullptr},
    };
    for (const Case& c : cases)
    {
        // A new dialog is made for each case so that no return code or field value carries over.
        // It is not run modally; OK is clicked directly and the return code tells whether the
        // entry was accepted.
        TFPozTerminarza item(main);
        item.SetDate(wxString(c.date) == "x" ? day : wxString());
        item.SetAmount(c.amount);
        if (c.refusal)
        {
            wxTEST_DIALOG(Click(item, wxID_OK), BoxStartingWith(wxString::FromUTF8(c.refusal)));
            EXPECT_NE(item.GetReturnCode(), wxID_OK);
        }
        else
        {
            Click(item, wxID_OK);
            EXPECT_EQ(item.GetReturnCode(), wxID_OK);
        }
    }
}
TEST_F(ScheduleWindowsTest, StatusChangeOffersTheLaterInstalmentsForRemoval)
{
    const long group = AddGroupThroughDialog(1, "1A");
    const long pupil = Pupil(L"Nowak", group);
    TEngineQuery save;
    // The schedule is written straight through the engine, with the account added in the same
    // transaction, because this test is about the review and not about entering a schedule.
    ASSERT_TRUE(save.ExecuteWrite(
        FormatCommand("<TRANSAKCJA TYP=\"TERMINARZ_WPLAT\"><KLIENT_DODAJ_RACHUNEK ID_KLIENT=\"%ld\"/>"
                      "<STAN_NOWY KONTO=\"200\" UWAGA=\"%s\"/><OPERACJA DATA=\"01-09-2026\" OPIS=\"x\"/>"
                      "<TERMINARZ_NOWY TYP=\"1\" DATA=\"01-10-2026\" KWOTA=\"90.00\"/>"
                      "<TERMINARZ_NOWY TYP=\"1\" DATA=\"01-11-2026\" KWOTA=\"90.00\"/>"
                      "<TERMINARZ_NOWY TYP=\"1\" DATA=\"01-12-2026\" KWOTA=\"90.00\"/></TRANSAKCJA>",
                      pupil, SchoolYear),
        false))
        << save.GetDescription();
    const long state = save.GetFieldLong("ID_STAN");
    TEngineQuery change;
    // The status changes on 15 October, between the first instalment and the other two. This
    // command takes its date as year-month-day, unlike the day-first dates of the schedule above.
    ASSERT_TRUE(change.ExecuteWrite(
        FormatCommand("<KLIENT_ZMIEN_STATUS ID_KLIENT=\"%ld\" STATUS=\"%d\" DATA2=\"2026-10-15\"/>", pupil,
                      int(Code(LearnerStatus::Resigned))),
        false))
        << change.GetDescription();

    // What the status window calls once the pupil is shown again.
    ASSERT_TRUE(StatusChangeReviewHook().IsSet());
    wxTEST_DIALOG(ReviewAfterStatusChange(*main, pupil),
                  ExpectAnswered<TFTermNowy>(
                      [](TFTermNowy& dialog)
                      {
                          EXPECT_EQ(dialog.GetRows().size(), 3u);
                          // The instalment of 1 October precedes the change and stays white; the
                          // one of 1 November comes after it and is tinted as a candidate for
                          // removal.
                          EXPECT_EQ(dialog.GetList()->GetItemBackgroundColour(0), *wxWHITE);
                          EXPECT_EQ(dialog.GetList()->GetItemBackgroundColour(1), wxColour(255, 228, 228));
                          // Trimming drops the November and December rows from the dialog only.
                          // The stored schedule changes with the OK below, which is why it is read
                          // again at the end.
                          Click(dialog, TFTermNowy::ID_TRIM);
                          EXPECT_EQ(dialog.GetRows().size(), 1u);
                          dialog.GetAssignDateField()->SetValue(FormatDate(Day(15, wxDateTime::Oct, 2026)));
                          Click(dialog, wxID_OK);
                          return dialog.GetReturnCode();
                      }));
    EXPECT_EQ(Amounts(state), (std::vector<wxString>{"90.00"}));
}

TEST_F(ScheduleWindowsTest, ScheduleForAllLearnersAndTheArrearsReport)
{
    const long group = AddGroupThroughDialog(1, "1A");
    const long first = Pupil(L"Nowak", group), second = Pupil(L"Kowal", group);
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeScheduleForAllLearners)),
                  wxExpectModal<wxMessageDialog>(wxID_YES),
                  ExpectAnswered<TFTermNowy>(
                      [](TFTermNowy& dialog)
                      {
                          // Dates well in the past are used so that both instalments are due on
                          // whatever day the test is run.
                          dialog.GetAssignDateField()->SetValue(FormatDate(Day(1, wxDateTime::Sep, 2020)));
                          Child<wxMaskedTextCtrl>(dialog, TFTermNowy::ID_FIRST_DATE)
                              ->SetValue(FormatDate(Day(1, wxDateTime::Oct, 2020)));
                          Child<wxMoneyCtrl>(dialog, TFTermNowy::ID_AMOUNT)->ChangeValue("45,5");
                          Child<wxMaskedTextCtrl>(dialog, TFTermNowy::ID_COUNT)->SetValue("2");
                          Click(dialog, TFTermNowy::ID_GENERATE);
                          Click(dialog, wxID_OK);
                          return dialog.GetReturnCode();
                      }),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Optional());
    for (long pupil : {first, second})
        EXPECT_EQ(Amounts(OnlyState(ClientAccountHolder(pupil))), (std::vector<wxString>{"45.50", "45.50"}));

    // "Zestawienia/Finansowe/Zaległości" of the school, the current year.
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeSchoolArrears)),
                  ExpectAnswered<TFZakresRapZal>(
                      [](TFZakresRapZal& range)
                      {
                          EXPECT_EQ(range.GetYearChoice()->GetSelection(), 0);
                          Click(range, wxID_OK);
                          return range.GetReturnCode();
                      }));
    const wxString page = main->GetCurrentPage()->GetHtml();
    EXPECT_TRUE(page.Contains("Zaległości")) << page;
    // The instalments of 2020 are due: both learners owe 91,00.
    EXPECT_TRUE(page.Contains("Nowak") && page.Contains("Kowal")) << page;
    // Two instalments of 45,50 make the 91,00 owed by each learner; the report shows the sum and
    // not the single amounts.
    EXPECT_TRUE(page.Contains("91,00")) << page;
}

// "Czesne", "Czesne za okres" and "Plan wpłat czesnego" of the group's
// branch and of the school: the range asked for, the engine's page shown;
// the period goes by the day of entry when the statements are set so.
TEST_F(ScheduleWindowsTest, TuitionStatementsOfTheGroupAndTheSchool)
{
    const long group = AddGroupThroughDialog(1, "1A");
    Pupil(L"Nowak", group);
    // Two instalments within the current school year.
    const wxDateTime today = wxDateTime::Today();
    // A school year begins in September, so from January to August it is named by the previous
    // calendar year: March 2027 gives 2026 and October 2026 gives 2026 as well.
    const int start = today.GetMonth() >= wxDateTime::Sep ? today.GetYear() : today.GetYear() - 1;
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeScheduleForAllLearners)),
                  wxExpectModal<wxMessageDialog>(wxID_YES),
                  ExpectAnswered<TFTermNowy>(
                      [start](TFTermNowy& dialog)
                      {
                          dialog.GetAssignDateField()->SetValue(FormatDate(Day(1, wxDateTime::Sep, start)));
                          Child<wxMaskedTextCtrl>(dialog, TFTermNowy::ID_FIRST_DATE)
                              ->SetValue(FormatDate(Day(1, wxDateTime::Oct, start)));
                          Child<wxMoneyCtrl>(dialog, TFTermNowy::ID_AMOUNT)->ChangeValue("45,5");
                          Child<wxMaskedTextCtrl>(dialog, TFTermNowy::ID_COUNT)->SetValue("2");
                          Click(dialog, TFTermNowy::ID_GENERATE);
                          Click(dialog, wxID_OK);
                          return dialog.GetReturnCode();
                      }),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Optional());
    // The group's page is shown again because the group statements below are dispatched without an
    // id.
    main->ShowElementPage(ElementPage::Group, group, false);
    // A new expectation is built on each call, as each of the three statements opens its own range
    // window. The proposed range is accepted unchanged.
    const auto runRange = []
    {
        return ExpectAnswered<TFZakresRapZal>(
            [](TFZakresRapZal& range)
            {
                Click(range, wxID_OK);
                return range.GetReturnCode();
            });
    };
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeGroupTuition)), runRange());
    wxString page = main->GetCurrentPage()->GetHtml();
    EXPECT_TRUE(page.Contains("Czesne") && page.Contains("Nowak") && page.Contains("91,00")) << page;

    // The settings are global to the program, so the old mode is kept and put back right after the
    // command; otherwise the following statement and other tests would run with the changed mode.
    const long mode = LocalSettings.statementsMode;
    LocalSettings.statementsMode = 1;
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeGroupTuitionForPeriod)), runRange());
    LocalSettings.statementsMode = mode;
    page = main->GetCurrentPage()->GetHtml();
    // The wording about the day of entry shows that the mode was read when the statement was made,
    // since it had been set only just before the command.
    EXPECT_TRUE(page.Contains("Czesne za okres") && page.Contains(L"według daty wprowadzenia")) << page;

    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeSchoolTuitionPlan)), runRange());
    page = main->GetCurrentPage()->GetHtml();
    // The plan lists the instalments one by one, so the single 45,50 is looked for here and not
    // the total of 91,00 as in the tuition statement.
    EXPECT_TRUE(page.Contains(L"Plan wpłat czesnego") && page.Contains("Nowak") && page.Contains("45,50"))
        << page;
}

} // namespace scheduletest
