// A pupil's payment from the main window on the real engine: the schedule
// saved as its dialog sends it, "Wpłata do kasy" proposing what is due and
// next, the booking and its receipt with the amount in words.
#include "controls/TFDataZamkniecia.h"
#include "controls/TFDaty1.h"
#include "controls/TFXmlWybor.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxMoneyCtrl.h"
#include "controls/wxXmlListCtrl.h"
#include "core/CommandIds.h"
#include "core/Dictionaries.h"
#include "core/PrintoutViewerHook.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "finance/payments/TFKasaWybor.h"
#include "finance/payments/TFWplata.h"
#include "finance/payments/TFWplataFin.h"
#include "finance/payments/TFWyplata.h"
#include "finance/payments/TFZaleglosc.h"
#include "shell/TFPrint.h"
#include "shell/TMain.h"
#include "shell/wxHtmlWindow1.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include "tests/support/WholeTexts.h"
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Sends the dialog a button event carrying the given id, as if that button had been clicked.
// ProcessWindowEvent runs the handler before it returns, so a question or message the handler
// opens is answered inside this call. That is why a test can press OK twice in a row and look at
// the result between the presses.
void Press(wxDialog& dialog, int id)
{
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(&dialog);
    dialog.ProcessWindowEvent(event);
}

// Gives each test a real engine, loaded dictionaries, a main window and operator 1 logged in.
// Receipts and reports do not reach a viewer: the hook set in SetUp keeps them in printed, where
// the tests read them. A test that needs the real viewer replaces that hook itself.
class PaymentWindowsTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it has
        // to be checked here before anything is built on the engine. GoogleTest then leaves out
        // the test body but still runs TearDown, which must cope with main being null.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(LoadDictionaries());
        // The configuration store is opened before the main window is created and closed after the
        // window is gone, so the window has it for its whole life.
        config.Open();
        main = new TMain(nullptr, wxID_ANY);
        // SessionOperator is global and outlives the test, so its id is kept here for TearDown to
        // put back.
        keptOperator = SessionOperator.id;
        SessionOperator.id = 1; // the administrator logged in
        // Stores the HTML followed by the preset and the number of copies, so one string shows
        // both what was printed and how. A receipt sent with preset 2 in 1 copy ends with "|2|1".
        // Each printout replaces the one before it.
        PrintoutViewerHook().Set([this](wxWindow*, const wxString& html, int preset, int copies)
                                 { printed = html + wxString::Format("|%d|%d", preset, copies); });
    }
    void TearDown() override
    {
        // The hook's lambda holds a pointer to this fixture, so it is removed before the fixture
        // goes away. This also clears a viewer that a test has registered in its place.
        PrintoutViewerHook().Set(nullptr);
        SessionOperator.id = keptOperator;
        // main stays null when SetUp stopped early. The configuration was not opened in that case
        // either, so both are closed under the same condition, the window first.
        if (main)
        {
            test::CloseTestMainWindow(main);
            config.Close();
        }
        RealEngineTest::TearDown();
    }

    // A pupil and a schedule of the current year, as the pupil and schedule
    // dialogs save them.
    long PupilWithSchedule()
    {
        // SetId fills this with the new pupil's id, which the schedule's transaction below then
        // needs. The checks in this helper are EXPECT and not ASSERT because GoogleTest's ASSERT
        // macros can be used only in functions returning void.
        long pupil = 0;
        TEngineQuery query;
        EXPECT_TRUE(
            query.SetId("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Nowak\" IMIE=\"Ewa\"/>"
                        "<KLIENT_NOWY ID_KATEGORIA=\"0\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>",
                        pupil));
        // The schedule is 33.33 + 33.33 + 33.34 = 100.00. With the session date of 15-12-2026 used
        // by the tests, the two instalments of 2020 are overdue, 66.66 together, and the one of
        // 2999 is still to come. The proposed payment, the write-off limit and the figures on the
        // account pages all follow from these rows, so a change here changes what those tests must
        // expect.
        EXPECT_TRUE(query.Execute(wxString::Format(
            "<TRANSAKCJA TYP=\"TERMINARZ_WPLAT\"><KLIENT_DODAJ_RACHUNEK ID_KLIENT=\"%ld\"/>"
            "<STAN_NOWY KONTO=\"200\" UWAGA=\"%s\"/><OPERACJA DATA=\"01-09-2020\" OPIS=\"T\"/>"
            "<TERMINARZ_NOWY TYP=\"1\" DATA=\"01-10-2020\" KWOTA=\"33.33\"/>"
            "<TERMINARZ_NOWY TYP=\"1\" DATA=\"01-11-2020\" KWOTA=\"33.33\"/>"
            "<TERMINARZ_NOWY TYP=\"1\" DATA=\"01-12-2999\" KWOTA=\"33.34\"/></TRANSAKCJA>",
            pupil, SchoolYear)));
        return pupil;
    }

    TempConfigStore config;
    TMain* main = nullptr;
    // The last printout as "html|preset|copies". Tests clear it before a step whose printing, or
    // lack of it, they want to see on its own.
    wxString printed;
    long keptOperator = 0;
};
} // namespace

TEST_F(PaymentWindowsTest, CashPaymentProposesWhatIsDueAndPrintsItsReceipt)
{
    SessionDatesScope dates("dd-mm-yyyy", "15-12-2026");
    const long pupil = PupilWithSchedule();
    main->ShowPupil(pupil);
    wxString proposed, remaining;
    // The expected windows are listed in the order they open, and wxTEST_DIALOG fails on a missing
    // or an unexpected one. The message about the wrong amount comes before the booking question,
    // and the question is listed once, so the first press of OK must stop at the message.
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreePupilCashPayment)),
                  ExpectAnswered<TFWplata>(
                      [&](TFWplata& dialog)
                      {
                          proposed = dialog.GetAmountField()->GetValue();
                          remaining = dialog.GetRemainingText();
                          // The account's name is shown whole, not cut to a fixed height.
                          wxChoice* account = dialog.GetAccountChoice();
                          EXPECT_GE(account->GetSize().y, account->GetBestSize().y);
                          EXPECT_EQ(dialog.GetDateField()->GetValue(), "15-12-2026");
                          // A malformed amount is refused before any question.
                          dialog.GetAmountField()->ChangeValue("1e5");
                          Press(dialog, wxID_OK);
                          // The refused amount leaves the dialog open, so the same window takes
                          // the proposed amount back and is confirmed again.
                          dialog.GetAmountField()->ChangeValue(proposed);
                          // The description carries characters that have a meaning in HTML. The
                          // receipt must show them as entities, which is checked below on the
                          // stored HTML; unescaped, "<grudzień>" would be read as a tag and vanish
                          // from the paper.
                          dialog.GetDescriptionField()->SetValue("Czesne <grudzień> & \"opłaty\"");
                          Press(dialog, wxID_OK);
                          // Hands back the code that the dialog's own OK handler left, so the
                          // caller goes on as it would after a real click.
                          return dialog.GetReturnCode();
                      }),
                  BoxStartingWith("Niepoprawna kwota"),
                  wxExpectModal<wxMessageDialog>(wxYES).Describe(L"Czy zaksięgować wpłatę?"));
    // Two overdue instalments of 33,33 make 66,66, and the next one of 33,34 brings the proposal
    // to 100,00. That is the whole schedule, so the remaining amount is the same.
    EXPECT_EQ(proposed, "100,00");
    EXPECT_EQ(remaining, "100,00");
    EXPECT_NE(printed.Find("KP - Dowód wpłaty"), wxNOT_FOUND) << printed;
    EXPECT_NE(printed.Find(wxString::FromUTF8("sto złotych 00/100")), wxNOT_FOUND) << printed;
    EXPECT_NE(printed.Find(wxString::FromUTF8("Czesne &lt;grudzień&gt; &amp; &quot;opłaty&quot;")),
              wxNOT_FOUND)
        << printed;
    EXPECT_TRUE(printed.EndsWith("|2|1"));

    // Everything is paid: the next payment proposes nothing.
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreePupilTransferPayment)),
                  ExpectAnswered<TFWplata>(
                      [&](TFWplata& dialog)
                      {
                          proposed = dialog.GetAmountField()->GetValue();
                          remaining = dialog.GetRemainingText();
                          EXPECT_EQ(dialog.GetTitle(), "Przelew");
                          // Cancelled on purpose: this second window is opened just to read its
                          // amounts, so no booking question is expected after it.
                          return wxID_CANCEL;
                      }));
    EXPECT_EQ(proposed, "0,00");
    EXPECT_EQ(remaining, "0,00");
}

// Without a print service the receipt's direct print says so at once; the
// viewer closes and the program goes on.
// A pupil without a settlement account is told where to make one.
TEST_F(PaymentWindowsTest, PaymentWithoutAnAccountSaysWhereToMakeIt)
{
    // The pupil is saved with the same kind of transaction as in PupilWithSchedule, but the second
    // one, which adds the settlement account, is left out.
    long pupil = 0;
    TEngineQuery query;
    ASSERT_TRUE(
        query.SetId("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Bez\" IMIE=\"Konta\"/>"
                    "<KLIENT_NOWY ID_KATEGORIA=\"0\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>",
                    pupil));
    main->ShowPupil(pupil);
    // Cash and transfer must both stop at the message. No payment window is listed as expected, so
    // one opening in spite of the missing account would fail the test.
    for (const long item : {TreePupilCashPayment, TreePupilTransferPayment})
        wxTEST_DIALOG(
            EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(item)),
            BoxStartingWith(L"Uczeń nie ma jeszcze konta rozliczeniowego: załóż je w drzewie ucznia, "
                            L"Płatności, Konta rozliczeniowe, Nowe."));
}

TEST_F(PaymentWindowsTest, ReceiptPrintWithoutAPrintServiceEndsInAMessage)
{
    // The expected message depends on there being no printer to find. Where the CUPS socket exists
    // the direct print could go through to a real queue, so the test is skipped there.
    if (wxFileName::Exists("/run/cups/cups.sock") || wxFileName::Exists("/var/run/cups/cups.sock"))
        GTEST_SKIP() << "a print service runs here";
    SessionDatesScope dates("dd-mm-yyyy", "15-12-2026");
    const long pupil = PupilWithSchedule();
    main->ShowPupil(pupil);
    // The fixture's hook merely stores the HTML, and no TFPrint would open with it. Registering
    // the viewer makes the receipt appear in the real window.
    RegisterPrintoutViewer();
    bool told = false;
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreePupilCashPayment)),
                  ExpectAnswered<TFWplata>(
                      [](TFWplata& dialog)
                      {
                          Press(dialog, wxID_OK);
                          return dialog.GetReturnCode();
                      }),
                  wxExpectModal<wxMessageDialog>(wxYES).Describe(L"Czy zaksięgować wpłatę?"),
                  ExpectAnswered<TFPrint>(
                      [&told](TFPrint& viewer)
                      {
                          // The tool's event is sent to the toolbar, as a click would send it, and
                          // being a command event it can travel up to the viewer. The message it
                          // causes opens while the viewer is still being answered, so it has its
                          // own wxTEST_DIALOG nested in this one.
                          wxCommandEvent direct(wxEVT_TOOL, TFPrint::ToolPrintDirect);
                          direct.SetEventObject(viewer.GetToolBar());
                          wxTEST_DIALOG(viewer.GetToolBar()->ProcessWindowEvent(direct),
                                        BoxStartingWith(L"Nie znaleziono drukarki"));
                          told = true;
                          return viewer.GetReturnCode();
                      }));
    EXPECT_TRUE(told);
    // The main window takes commands again.
    EXPECT_TRUE(main->IsEnabled());
    // Shows the pupil once more to prove that the window still works after the failed print,
    // beyond merely being enabled.
    main->ShowPupil(pupil);
}

TEST_F(PaymentWindowsTest, WriteOffAboveTheArrearsIsRefusedByTheEngine)
{
    SessionDatesScope dates("dd-mm-yyyy", "15-12-2026");
    const long pupil = PupilWithSchedule();
    main->ShowPupil(pupil);
    // Each press of OK asks the question first and only then reaches the engine, hence question,
    // refusal, question. The second question is followed by no message, because that amount is
    // accepted.
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreePupilArrearsWriteOff)),
                  ExpectAnswered<TFZaleglosc>(
                      [&](TFZaleglosc& dialog)
                      {
                          EXPECT_EQ(dialog.GetTitle(), wxString::FromUTF8("Umorzenie zaległości"));
                          // The arrears are 33,33 + 33,33 = 66,66, as the instalment of 2999 is
                          // not yet due. 66,67 is therefore one grosz too much, and 66,66 is the
                          // highest amount that passes.
                          dialog.GetAmountField()->ChangeValue("66,67");
                          Press(dialog, wxID_OK);
                          dialog.GetAmountField()->ChangeValue("66,66");
                          Press(dialog, wxID_OK);
                          return dialog.GetReturnCode();
                      }),
                  wxExpectModal<wxMessageDialog>(wxYES).Describe(L"Czy umorzyć zaległość?"),
                  BoxStartingWith("Kwota umorzenia"),
                  wxExpectModal<wxMessageDialog>(wxYES).Describe(L"Czy umorzyć zaległość?"));
    // One row proves two things: the accepted write-off was booked, and the refused attempt before
    // it left nothing behind.
    EXPECT_EQ(Scalar("SELECT count(*) FROM OPERACJA WHERE TYP = 'Umorzenie'"), "1");
}

TEST_F(PaymentWindowsTest, OwnDeskIncomeThenPayoutWithinTheCash)
{
    SessionDatesScope dates("dd-mm-yyyy", "15-12-2026");
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeCashDeskIncome)),
                  ExpectAnswered<TFWplataFin>(
                      [](TFWplataFin& dialog)
                      {
                          EXPECT_EQ(dialog.GetDescriptionField()->GetValue(),
                                    wxString::FromUTF8("Wpłata inna"));
                          // A single digit after the comma is taken as tenths: 250,5 is 250
                          // złotych and 50 groszy, which the receipt writes as "50/100" and the
                          // desk later shows as 250,50.
                          dialog.GetAmountField()->ChangeValue("250,5");
                          dialog.GetPayerField()->SetValue("Rada rodziców");
                          Press(dialog, wxID_OK);
                          return dialog.GetReturnCode();
                      }));
    EXPECT_NE(printed.Find(wxString::FromUTF8("dwieście pięćdziesiąt złotych 50/100")), wxNOT_FOUND)
        << printed;
    // The desk's receipt goes out with preset 1 in 2 copies, unlike the pupil's receipt with
    // preset 2 in 1 copy.
    EXPECT_TRUE(printed.EndsWith("|1|2"));
    // The income's receipt would otherwise still be here, and the check at the end that the payout
    // printed nothing would fail.
    printed.clear();
    wxString available;
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeCashDeskPayout)),
                  ExpectAnswered<TFWyplata>(
                      [&](TFWyplata& dialog)
                      {
                          // Read before anything is typed, so it shows what the desk holds after
                          // the one income of 250,50.
                          available = dialog.GetAvailable()->GetLabel();
                          dialog.GetAmountField()->ChangeValue("300");
                          Press(dialog, wxID_OK);
                          return dialog.GetReturnCode();
                      }),
                  BoxStartingWith(L"Wypłata wyższa niż kwota dostępna. Kontynuować?", wxID_YES),
                  BoxStartingWith("Kwota wypłaty"));
    EXPECT_EQ(available, "250,50");
    EXPECT_TRUE(printed.empty()) << "nothing is paid out above the cash";
}

// A day closed ahead from the menu: the income booked afterwards is dated with
// the new booking day, and the desk's state and today's operations show it.
TEST_F(PaymentWindowsTest, IncomeAfterTheDayClosedAheadIsInTheDesksCurrentDay)
{
    // The dates come from the real calendar here: the session starts today and the day is closed
    // three days ahead. The texts are built in the same dd-mm-yyyy order as the session's format,
    // so next can be both typed into the field and searched for in the pages.
    const wxDateTime today = wxDateTime::Today();
    const wxString next = (today + wxDateSpan::Days(3)).Format("%d-%m-%Y");
    SessionDatesScope dates("dd-mm-yyyy", today.Format("%d-%m-%Y"));
    wxCommandEvent closing(wxEVT_MENU, CmdDayClosing);
    closing.SetEventObject(main);
    wxTEST_DIALOG(main->ProcessWindowEvent(closing),
                  ExpectAnswered<TFDataZamkniecia>(
                      [&next](TFDataZamkniecia& dialog)
                      {
                          wxMaskedTextCtrl* field = nullptr;
                          // The date field is found by its type, and the first masked field among
                          // the dialog's direct children is taken. Fields nested deeper would not
                          // be found this way.
                          for (wxWindow* child : dialog.GetChildren())
                              if (!field)
                                  field = dynamic_cast<wxMaskedTextCtrl*>(child);
                          // ASSERT cannot be used in a lambda that returns a value, so the pointer
                          // is checked with EXPECT and tested again before use. A missing field
                          // then fails the test without crashing it.
                          EXPECT_NE(nullptr, field);
                          if (field)
                              field->SetValue(next);
                          Press(dialog, wxID_OK);
                          return dialog.GetReturnCode();
                      }),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("close the day?"));
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeCashDeskIncome)),
                  ExpectAnswered<TFWplataFin>(
                      [](TFWplataFin& dialog)
                      {
                          dialog.GetAmountField()->ChangeValue("61,75");
                          dialog.GetPayerField()->SetValue("Rada rodziców");
                          Press(dialog, wxID_OK);
                          return dialog.GetReturnCode();
                      }));
    EXPECT_NE(printed.Find(next), wxNOT_FOUND) << printed;

    ASSERT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeCashDeskState));
    const wxString state = main->GetCurrentPage()->GetHtml();
    EXPECT_NE(state.Find(next), wxNOT_FOUND) << state;
    const int income = state.Find(wxString::FromUTF8("Wpłaty z dnia"));
    ASSERT_NE(income, wxNOT_FOUND) << state;
    // The page is cut from the "Wpłaty z dnia" label to the end of its line. The amount must stand
    // in that row; the same figure further down the page does not count.
    EXPECT_TRUE(state.Mid(income).BeforeFirst('\n').Contains(wxString::FromUTF8("61,75 zł"))) << state;
    ASSERT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeCashDeskOperationsToday));
    const wxString operations = main->GetCurrentPage()->GetHtml();
    EXPECT_NE(operations.Find(wxString::FromUTF8("Rada rodziców")), wxNOT_FOUND) << operations;
    EXPECT_NE(operations.Find("61,75"), wxNOT_FOUND) << operations;
}

// "Operacje kasowe" of an operator without additional desks: no choice, the
// operator's description in the side panel and the desk's state in the page.
TEST_F(PaymentWindowsTest, OwnDeskShowsItsStateBesideTheOperator)
{
    SessionDatesScope dates("dd-mm-yyyy", "15-12-2026");
    main->Show();
    main->BuildCommandBars();
    PickMenuCommand(*main, CmdCashOperations);
    // The operator's own desk is recorded as 0, whereas an additional desk is recorded by its id,
    // as the next test shows.
    EXPECT_EQ(0, main->GetCurrentRecord(CurrentRecord::CashDesk));
    EXPECT_EQ(BranchCashDesk, main->GetSideTree()->GetBranchId());
    const wxString page = main->GetCurrentPage()->GetHtml();
    EXPECT_TRUE(page.Contains("Stan kasy")) << page;
    EXPECT_TRUE(page.Contains(wxString::FromUTF8("Wpłaty z dnia"))) << page;
    const wxString panel = main->GetSidePanel()->GetHtml();
    EXPECT_TRUE(panel.Contains(wxString::FromUTF8("użytkownik:"))) << panel;
}

// "Operacje kasowe" with an additional desk the operator is linked to: the
// desk chosen becomes the current one, and its branch's "Wpłata" books there.
TEST_F(PaymentWindowsTest, ChosenAdditionalDeskTakesTheIncome)
{
    SessionDatesScope dates("dd-mm-yyyy", "15-12-2026");
    TEngineQuery query;
    // Creates the desk and links operator 1 to it in one transaction. This is the id SetUp logs
    // in, and without the link the operator would have no additional desk to choose.
    ASSERT_TRUE(query.ExecuteWrite("<FINANSE TYP_AKCJI=\"KASA_DODATKOWA\"><KASA_DODATKOWA_NOWA OPIS=\"Kasa "
                                   "sekretariatu\"/><OPERATOR ID_OPERATOR=\"1\"/></FINANSE>"));
    // The new desk's id is read back from the database, to be compared with the window's current
    // desk and with the booked entry.
    const std::string desk = Scalar("SELECT ID_STAN FROM SZK_KASA WHERE TYP = 2");
    main->Show();
    main->BuildCommandBars();
    wxTEST_DIALOG(PickMenuCommand(*main, CmdCashOperations),
                  ExpectAnswered<TFKasaWybor>(
                      [](TFKasaWybor& dialog)
                      {
                          // The own desk is ticked when the dialog opens. The test has to both
                          // select a row and clear the tick for the additional desk to be the one
                          // chosen.
                          EXPECT_TRUE(dialog.GetOwnDesk()->GetValue());
                          dialog.GetList()->SelectRow(0);
                          dialog.GetOwnDesk()->SetValue(false);
                          Press(dialog, wxID_OK);
                          return dialog.GetReturnCode();
                      }));
    EXPECT_EQ(std::to_string(main->GetCurrentRecord(CurrentRecord::CashDesk)), desk);
    EXPECT_EQ(BranchCashDesk, main->GetSideTree()->GetBranchId());
    EXPECT_TRUE(main->GetSidePanel()->GetHtml().Contains("Kasa dodatkowa"));
    EXPECT_TRUE(main->GetCurrentPage()->GetHtml().Contains("Stan kasy"));
    // The item is activated in the side tree itself and not through the dispatcher, so the test
    // also covers the branch that was built for the chosen desk.
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeCashDeskIncome)),
                  ExpectAnswered<TFWplataFin>(
                      [](TFWplataFin& dialog)
                      {
                          dialog.GetAmountField()->ChangeValue("12");
                          Press(dialog, wxID_OK);
                          return dialog.GetReturnCode();
                      }));
    // Checks the desk and the amount in one text. Amounts are stored in grosze, so the 12 typed
    // above becomes 1200. The query has no condition and relies on this income being the entry it
    // finds.
    EXPECT_EQ(Scalar("SELECT ID_STAN_WN || '|' || KWOTA FROM DEKRET"), desk + "|1200");
}

// The pupil branch's "Płatności": "Przegląd" shows the only account's card
// without asking; "Analiza stanu płatności" asks for the account first.
TEST_F(PaymentWindowsTest, AccountCardAndAnalysisFromThePupilBranch)
{
    SessionDatesScope dates("dd-mm-yyyy", "15-12-2026");
    const long pupil = PupilWithSchedule();
    main->ShowPupil(pupil);
    ASSERT_TRUE(test::ActivateSideTreeItem(*main->GetSideTree(), TreePupilAccountCard));
    wxString page = main->GetCurrentPage()->GetHtml();
    EXPECT_TRUE(page.Contains("Karta analityczna konta")) << page;
    EXPECT_TRUE(page.Contains("Nowak Ewa")) << page;
    // The three instalments add up to 100,00.
    EXPECT_TRUE(page.Contains("<td>100,00</td>")) << page;

    bool asked = false;
    wxTEST_DIALOG(ASSERT_TRUE(test::ActivateSideTreeItem(*main->GetSideTree(), TreePupilAccountAnalysis)),
                  ExpectAnswered<TFXmlWybor>(
                      [&](TFXmlWybor* chooser)
                      {
                          asked = true;
                          chooser->GetList()->SelectRow(0);
                          return wxID_OK;
                      }));
    EXPECT_TRUE(asked);
    page = main->GetCurrentPage()->GetHtml();
    EXPECT_TRUE(page.Contains(wxString::FromUTF8("Analiza stanu płatności"))) << page;
    // The row of the second instalment: 33,33 due, 0,00 paid since no payment was booked, 33,33
    // still owed. Its date of 01-11-2020 lies before the session date, so it is marked as overdue.
    EXPECT_TRUE(
        page.Contains(wxString::FromUTF8("<td>01-11-2020</td><td>Rata terminarza</td><td>&nbsp;</td>"
                                         "<td>33,33</td><td>0,00</td><td>33,33</td><td>zaległa</td>")))
        << page;
}

// The account card left open shows a payment booked from the pupil's branch.
TEST_F(PaymentWindowsTest, OpenAccountCardShowsThePaymentAtOnce)
{
    SessionDatesScope dates("dd-mm-yyyy", "15-12-2026");
    const long pupil = PupilWithSchedule();
    main->ShowPupil(pupil);
    ASSERT_TRUE(test::ActivateSideTreeItem(*main->GetSideTree(), TreePupilAccountCard));
    const wxString before = main->GetCurrentPage()->GetHtml();
    // Makes sure the description is not on the card beforehand; otherwise finding it after the
    // payment would prove nothing.
    ASSERT_FALSE(before.Contains("Czesne grudzień"));
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreePupilTransferPayment)),
                  ExpectAnswered<TFWplata>(
                      [&](TFWplata& dialog)
                      {
                          // The amount is typed with a dot here and with a comma in other tests;
                          // both are accepted.
                          dialog.GetAmountField()->ChangeValue("33.33");
                          dialog.GetDescriptionField()->SetValue(wxString::FromUTF8("Czesne grudzień"));
                          Press(dialog, wxID_OK);
                          return dialog.GetReturnCode();
                      }),
                  wxExpectModal<wxMessageDialog>(wxYES).Describe(L"Czy zaksięgować wpłatę?"));
    // The page is read again without activating the card's item, so the payment can appear only if
    // the booking itself refreshed the open page.
    const wxString after = main->GetCurrentPage()->GetHtml();
    EXPECT_NE(after, before);
    EXPECT_TRUE(after.Contains("Karta analityczna konta")) << after;
    EXPECT_TRUE(after.Contains(wxString::FromUTF8("Czesne grudzień"))) << after;
}

// A pupil's cash payment taken in with no payer typed: the desk's cash report
// names the pupil in its receipt's "Od kogo / komu" and heads its page once.
TEST_F(PaymentWindowsTest, CashReportNamesThePupilOfAReceiptAndHeadsItsPageOnce)
{
    SessionDatesScope dates("dd-mm-yyyy", "15-12-2026");
    const long pupil = PupilWithSchedule();
    main->ShowPupil(pupil);
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreePupilCashPayment)),
                  ExpectAnswered<TFWplata>(
                      [](TFWplata& dialog)
                      {
                          Press(dialog, wxID_OK);
                          return dialog.GetReturnCode();
                      }),
                  wxExpectModal<wxMessageDialog>(wxYES).Describe(L"Czy zaksięgować wpłatę?"));
    ASSERT_NE(printed.Find("KP - Dowód wpłaty"), wxNOT_FOUND) << printed;

    // Drops the receipt, so that the checks below can be met only by the report.
    printed.clear();
    main->ShowRecordPage(RecordPage::Operator, 1);
    // The day of the payment typed into the report's date.
    wxTEST_DIALOG(ASSERT_TRUE(test::ActivateSideTreeItem(*main->GetSideTree(), TreeOperatorCashReport)),
                  ExpectAnswered<TFDaty1>(
                      [](TFDaty1& days)
                      {
                          // The wxWidgets testing hook answers in place of showing the window, so
                          // the initialising that showing would bring is started by hand before
                          // the layout is measured and the fields are filled.
                          days.InitDialog();
                          // The date fields and their ">>" stand inside the frames of their boxes.
                          EXPECT_EQ(CutTexts(&days), std::vector<std::string>{});
                          // The date fields sit inside boxes, so the children are searched depth
                          // first and the first masked field found is returned, or null if there
                          // is none. It is a std::function because the lambda calls itself and
                          // needs a name with a declared type to do so.
                          std::function<wxMaskedTextCtrl*(wxWindow*)> first =
                              [&](wxWindow* w) -> wxMaskedTextCtrl*
                          {
                              for (wxWindow* child : w->GetChildren())
                              {
                                  if (auto* field = dynamic_cast<wxMaskedTextCtrl*>(child))
                                      return field;
                                  if (wxMaskedTextCtrl* inner = first(child))
                                      return inner;
                              }
                              return nullptr;
                          };
                          wxMaskedTextCtrl* date = first(&days);
                          EXPECT_NE(date, nullptr);
                          if (date)
                              date->SetValue("15-12-2026");
                          return int(wxID_OK);
                      }));
    // The search starts at the body, so the same words in the document's head, such as its title,
    // are not counted as a heading.
    const wxString body = printed.Mid(printed.Find("<body>"));
    const int heading = body.Find(L"Raport kasowy");
    ASSERT_NE(heading, wxNOT_FOUND) << printed;
    // Searching again from one character past the first heading finds a second one if there is
    // any.
    EXPECT_EQ(body.Mid(heading + 1).Find(L"Raport kasowy"), wxNOT_FOUND) << printed;
    EXPECT_NE(body.Find(L"Od kogo / komu"), wxNOT_FOUND) << printed;
    EXPECT_NE(body.Find(L"<td>Nowak Ewa</td>"), wxNOT_FOUND) << printed;
}

// The account's page names each operation's kind by its caption, never by
// its stored code, and a transfer's document by its bank statement.
TEST_F(PaymentWindowsTest, AccountPageNamesTheKindsOfItsPayments)
{
    SessionDatesScope dates("dd-mm-yyyy", "15-12-2026");
    const long pupil = PupilWithSchedule();
    main->ShowPupil(pupil);
    // Three payments of 12,50 cover the three forms of the document column: a cash receipt with
    // its own number, a transfer with a bank statement, and a transfer with none.
    const std::pair<long, const char*> payments[] = {
        {TreePupilCashPayment, ""}, {TreePupilTransferPayment, "W/1"}, {TreePupilTransferPayment, ""}};
    for (const auto& [item, statement] : payments)
        wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(item)),
                      ExpectAnswered<TFWplata>(
                          [statement = statement](TFWplata& dialog)
                          {
                              dialog.GetAmountField()->ChangeValue("12,50");
                              dialog.GetNumberField()->SetValue(statement);
                              Press(dialog, wxID_OK);
                              return dialog.GetReturnCode();
                          }),
                      wxExpectModal<wxMessageDialog>(wxYES).Describe(L"Czy zaksięgować wpłatę?"));
    ASSERT_TRUE(test::ActivateSideTreeItem(*main->GetSideTree(), TreeAccountStateView));
    const wxString page = main->GetCurrentPage()->GetHtml();
    EXPECT_TRUE(page.Contains("Stan konta rozliczeniowego")) << page;
    // The first receipt of the year gets number 1, and 2026 comes from the session date.
    EXPECT_TRUE(page.Contains(wxString::FromUTF8("<td>Wpłata</td><td>KP 1/2026</td>"))) << page;
    EXPECT_TRUE(page.Contains(wxString::FromUTF8("<td>Wpłata przelewem</td><td>WYCIĄG: W/1</td>"))) << page;
    // Without a statement number the document cell stays empty, with no bare "WYCIĄG:" label. The
    // cell after it holds the description, which the test did not type.
    EXPECT_TRUE(
        page.Contains(wxString::FromUTF8("<td>Wpłata przelewem</td><td></td><td>Wpłata przelewem</td>")))
        << page;
    EXPECT_FALSE(page.Contains("_przelew")) << page;

    ASSERT_TRUE(test::ActivateSideTreeItem(*main->GetSideTree(), TreePupilAccountCard));
    const wxString card = main->GetCurrentPage()->GetHtml();
    EXPECT_TRUE(card.Contains(wxString::FromUTF8("WYCIĄG: W/1"))) << card;
}

// The account card left open shows arrears booked and written off from the
// pupil's branch.
TEST_F(PaymentWindowsTest, OpenAccountCardShowsArrearsAndTheirWriteOffAtOnce)
{
    SessionDatesScope dates("dd-mm-yyyy", "15-12-2026");
    const long pupil = PupilWithSchedule();
    main->ShowPupil(pupil);
    ASSERT_TRUE(test::ActivateSideTreeItem(*main->GetSideTree(), TreePupilAccountCard));
    // One booking of the loop below: the tree item, the amount as typed, the description to look
    // for on the card, and the question that must be confirmed.
    struct Step
    {
        long item;
        const char* amount;
        const char* description;
        const wchar_t* question;
    };
    // The same sum is typed as "50.5" and as "50,50", and the card must show it as 50,50 after
    // each step. The write-off stays within the arrears, which are 66,66 from the schedule plus
    // the 50,50 just entered.
    const Step steps[] = {
        {TreePupilArrearsEntry, "50.5", "Legitymacja", L"Czy zaksięgować zaległość?"},
        {TreePupilArrearsWriteOff, "50,50", "Umorzenie legitymacji", L"Czy umorzyć zaległość?"},
    };
    for (const Step& step : steps)
    {
        wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(step.item)),
                      ExpectAnswered<TFZaleglosc>(
                          [&](TFZaleglosc& dialog)
                          {
                              dialog.GetAmountField()->ChangeValue(step.amount);
                              dialog.GetDescriptionField()->SetValue(step.description);
                              Press(dialog, wxID_OK);
                              return dialog.GetReturnCode();
                          }),
                      wxExpectModal<wxMessageDialog>(wxYES).Describe(step.question));
        // Read after each step without opening the card again, so each booking has to refresh the
        // page by itself.
        const wxString page = main->GetCurrentPage()->GetHtml();
        EXPECT_TRUE(page.Contains("Karta analityczna konta")) << page;
        EXPECT_TRUE(page.Contains(wxString("<td>") + step.description + "</td>")) << step.description << page;
        EXPECT_TRUE(page.Contains("<td>50,50</td>")) << page;
    }
    // Operations of one day in the order they were booked.
    const wxString page = main->GetCurrentPage()->GetHtml();
    // Both operations carry the session's date, so the date alone cannot order them. The positions
    // in the HTML are compared: the entry must come before its write-off.
    EXPECT_LT(page.Find("<td>Legitymacja</td>"), page.Find("<td>Umorzenie legitymacji</td>")) << page;
}
