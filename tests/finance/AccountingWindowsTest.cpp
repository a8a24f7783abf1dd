// The accounting windows from the main window on the real engine: a
// pupil's overpayment paid out with its KW, a receipt cancelled from the
// administration menu once and refused the second time, a paid-out receipt
// cancelled leaving the payout owed, and a statement of financial
// operations shown in the current page.
#include "controls/TFXmlWybor.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxMoneyCtrl.h"
#include "controls/wxXmlListCtrl.h"
#include "core/CommandIds.h"
#include "core/Dictionaries.h"
#include "core/PrintoutViewerHook.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "finance/accounting/TFPrzeniesZaleglosc.h"
#include "finance/accounting/TFPrzeniesZalegloscGrupa.h"
#include "finance/accounting/TFRapOperacje.h"
#include "finance/accounting/TFRokSzkWybor.h"
#include "finance/accounting/TFStorno.h"
#include "finance/accounting/TFStornoPotwierdz.h"
#include "finance/accounting/TFStudentWyplata.h"
#include "finance/payments/TFWplata.h"
#include "finance/schedules/TFKontoWybUczen.h"
#include "shell/TMain.h"
#include "shell/wxHtmlWindow1.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/GroupThroughDialog.h"
#include "tests/support/ListHeaders.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include "tests/support/WholeTexts.h"
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/html/htmlwin.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/regex.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;
using namespace szk::test;

namespace
{
namespace SZK_LOCAL
{
// Sends a button press straight to the dialog and returns when its handler has finished, including
// the boxes the handler opened. A refused press leaves the dialog in use, so one step can press
// several times with different values.
void Press(wxDialog& dialog, int id)
{
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(&dialog);
    dialog.ProcessWindowEvent(event);
}
} // namespace SZK_LOCAL

// Tests the accounting windows from the main window down to the rows they leave in the engine. The
// helpers save pupils with known dues and payments by engine commands, the dialogs are opened from
// the side tree or the menu, and results are read from dialogs, the current page, SQL or the
// captured printout. Nothing is really shown for printing, because a hook stores the printout in
// printed. The operator's id and that hook outlive a test, so TearDown resets both.
class AccountingWindowsTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // The base SetUp may have skipped or failed and still have returned here, so this stops
        // before the engine is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(LoadDictionaries());
        config.Open();
        main = new TMain(nullptr, wxID_ANY);
        // Kept before it is overwritten, for TearDown to put back.
        keptOperator = SessionOperator.id;
        SessionOperator.id = 1;
        // Stores the printout with its preset and number of copies at the end, as in "...|2|1", so
        // a test can check all three in one string. The function holds this, so it must be removed
        // before the fixture is gone.
        PrintoutViewerHook().Set([this](wxWindow*, const wxString& html, int preset, int copies)
                                 { printed = html + wxString::Format("|%d|%d", preset, copies); });
    }
    // The hook goes first, as it points into this fixture. The window is then closed before its
    // configuration and the engine.
    void TearDown() override
    {
        PrintoutViewerHook().Set(nullptr);
        SessionOperator.id = keptOperator;
        if (main)
        {
            test::CloseTestMainWindow(main);
            config.Close();
        }
        RealEngineTest::TearDown();
    }

    // A pupil owing 100,00 of the current year who paid `paid` in cash, as
    // the pupil, schedule and payment dialogs save them; the payment's id.
    long PupilWhoPaid(const wxString& paid, long& pupil)
    {
        // One query serves the three commands in turn, so an answer has to be read before the next
        // command replaces it.
        TEngineQuery query;
        EXPECT_TRUE(
            query.SetId("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Nowak\" IMIE=\"Ewa\"/>"
                        "<KLIENT_NOWY ID_KATEGORIA=\"0\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>",
                        pupil));
        // The account's state carries the current SchoolYear, and one due of 100 dated 2020 is
        // already past on the days the tests use.
        EXPECT_TRUE(query.Execute(wxString::Format(
            "<TRANSAKCJA TYP=\"TERMINARZ_WPLAT\"><KLIENT_DODAJ_RACHUNEK ID_KLIENT=\"%ld\"/>"
            "<STAN_NOWY KONTO=\"200\" UWAGA=\"%s\"/><OPERACJA DATA=\"01-09-2020\" OPIS=\"T\"/>"
            "<TERMINARZ_NOWY TYP=\"1\" DATA=\"01-10-2020\" KWOTA=\"100\"/></TRANSAKCJA>",
            pupil, SchoolYear)));
        // Read before the query is used again: the payment below is booked to this state.
        const long state = query.GetFieldLong("ID_STAN");
        long payment = 0;
        // The payment decides the case: 130,00 against the due of 100 leaves 30,00 overpaid, while
        // 40 leaves no overpayment.
        EXPECT_TRUE(
            query.SetId(wxString::Format("<TRANSAKCJA TYP=\"STUDENT_WPLATA\"><KLIENT ID_KLIENT=\"%ld\"/>"
                                         "<STAN ID_STAN=\"%ld\"/><WPLATA RODZAJ=\"3\" KWOTA=\"%s\" "
                                         "DATA=\"15-12-2026\" OPIS=\"Czesne\" INFO1=\"\"/></TRANSAKCJA>",
                                         pupil, state, paid),
                        payment));
        return payment;
    }

    // A pupil of the group owing `last` of the previous school year and
    // nothing yet of the current one; the current state.
    long PupilWithLastYearArrears(const wxString& surname, long group, const wxString& last, long& pupil)
    {
        TEngineQuery query;
        EXPECT_TRUE(query.SetId(wxString::Format("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"%s\" "
                                                 "IMIE=\"Ewa\"/><KLIENT_NOWY ID_KATEGORIA=\"%ld\" TYP=\"3\" "
                                                 "ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>",
                                                 surname, group),
                                pupil));
        long year = 0;
        // The first four characters of SchoolYear are its starting year, which the two states are
        // counted from.
        SchoolYear.Left(4).ToLong(&year);
        long current = 0;
        // The order matters: last year is saved first, so the id left in current after the loop is
        // that of the current year.
        for (long of : {year - 1, year})
        {
            // The schedule's due is added only for last year. The current year gets an empty
            // string in its place, so its state exists but owes nothing until a carry reaches it.
            EXPECT_TRUE(query.Execute(wxString::Format(
                "<TRANSAKCJA TYP=\"TERMINARZ_WPLAT\"><KLIENT_DODAJ_RACHUNEK ID_KLIENT=\"%ld\"/>"
                "<STAN_NOWY KONTO=\"200\" UWAGA=\"%ld\"/><OPERACJA DATA=\"01-09-%ld\" OPIS=\"T\"/>%s"
                "</TRANSAKCJA>",
                pupil, of, of,
                of == year ? wxString()
                           : wxString::Format("<TERMINARZ_NOWY TYP=\"1\" DATA=\"01-10-%ld\" KWOTA=\"%s\"/>",
                                              of, last))));
            current = query.GetFieldLong("ID_STAN");
        }
        return current;
    }

    // Asks the engine for a state's arrears. The answer has a decimal point, as in "33.33", where
    // the dialogs show a comma.
    static wxString Arrears(long state)
    {
        TEngineQuery query;
        EXPECT_TRUE(query.Execute(
            wxString::Format("<STAN_TERMINARZ ID_STAN=\"%ld\" TYP=\"1\" KWOTA=\"0\"/>", state)));
        return query.GetField("ZALEGLOSC");
    }

    TempConfigStore config;
    TMain* main = nullptr;
    // The last printout caught by the hook. It stays until the next one, so a test that expects
    // none must clear it first.
    wxString printed;
    long keptOperator = 0;
};
} // namespace

// The pupil branch's "Wypłata": the overpayment and balance shown, the
// amount preset to it; above the overpayment refused; the KW in words.
TEST_F(AccountingWindowsTest, OverpaymentPaidOutFromThePupilBranchWithItsKw)
{
    // Sets the day format and booking day while the test runs. The payout dialog is expected to
    // open with this day.
    SessionDatesScope dates("dd-mm-yyyy", "15-12-2026");
    long pupil = 0;
    // 130,00 paid against 100,00 due, so 30,00 can be paid out.
    PupilWhoPaid("130,00", pupil);
    // Opens the pupil's branch, which holds the payout item activated below.
    main->ShowPupil(pupil);
    // Filled inside the dialog's step and compared after it, when the dialog is already closed.
    wxString overpaid, balance, preset, description, day;
    // The expected windows are listed in the order they open: the dialog, then the refusal from
    // its first press, then the question from its second.
    wxTEST_DIALOG(ASSERT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreePupilOverpaymentPayout)),
                  ExpectAnswered<TFStudentWyplata>(
                      [&](TFStudentWyplata& dialog)
                      {
                          overpaid = dialog.GetOverpayment()->GetLabel();
                          balance = dialog.GetBalance()->GetLabel();
                          preset = dialog.GetAmountField()->GetValue();
                          description = dialog.GetDescriptionField()->GetValue();
                          day = dialog.GetDateField()->GetValue();
                          // One grosz above the overpayment, the smallest amount that must be
                          // refused.
                          dialog.GetAmountField()->ChangeValue("30,01");
                          SZK_LOCAL::Press(dialog, wxID_OK);
                          dialog.GetAmountField()->ChangeValue("30");
                          dialog.GetVoucherField()->SetValue("12/2026");
                          // Quotes and an ampersand have to survive the engine's command and then
                          // appear escaped in the printed HTML.
                          dialog.GetDescriptionField()->SetValue("Zwrot \"nadpłaty\" & reszty");
                          SZK_LOCAL::Press(dialog, wxID_OK);
                          return dialog.GetReturnCode();
                      }),
                  BoxStartingWith(wxString::FromUTF8("Wypłata nie może być wyższa niż nadpłata (30,00 zł)")),
                  wxExpectModal<wxMessageDialog>(wxYES).Describe(L"Czy zaksięgować wypłatę?"));
    EXPECT_EQ(overpaid, "30,00");
    EXPECT_EQ(balance, "30,00");
    EXPECT_EQ(preset, "30,00");
    EXPECT_EQ(description, wxString::FromUTF8("Wypłata"));
    EXPECT_EQ(day, "15-12-2026");
    // The amount in words is the 30 that was accepted, not the 30,01 tried first.
    EXPECT_NE(printed.Find(wxString::FromUTF8("trzydzieści złotych 00/100")), wxNOT_FOUND) << printed;
    EXPECT_NE(printed.Find(wxString::FromUTF8("Zwrot &quot;nadpłaty&quot; &amp; reszty")), wxNOT_FOUND)
        << printed;
    // The voucher is printed with preset 2 in one copy.
    EXPECT_TRUE(printed.EndsWith("|2|1")) << printed;
    // The voucher number is stored with "KW: " put before it, and the amount in grosze, so 30 zł
    // is 3000.
    EXPECT_EQ(Scalar("SELECT INFO1 || '|' || KWOTA FROM OPERACJA WHERE TYP = 'Wypłata'"), "KW: 12/2026|3000");

    // Nothing is overpaid now: the payout opens with a zero amount, refused.
    printed.clear();
    // Two presses give two different refusals: zero is refused as an amount, and 10 because it is
    // above an overpayment of 0,00.
    wxTEST_DIALOG(ASSERT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreePupilOverpaymentPayout)),
                  ExpectAnswered<TFStudentWyplata>(
                      [&](TFStudentWyplata& dialog)
                      {
                          overpaid = dialog.GetOverpayment()->GetLabel();
                          preset = dialog.GetAmountField()->GetValue();
                          SZK_LOCAL::Press(dialog, wxID_OK);
                          // Nor is any amount typed over it paid out.
                          dialog.GetAmountField()->ChangeValue("10");
                          SZK_LOCAL::Press(dialog, wxID_OK);
                          return wxID_CANCEL;
                      }),
                  BoxStartingWith(wxString::FromUTF8("Kwota wypłaty nie może być")),
                  BoxStartingWith(wxString::FromUTF8("Wypłata nie może być wyższa niż nadpłata (0,00 zł)")));
    EXPECT_EQ(overpaid, "0,00");
    EXPECT_EQ(preset, "0,00");
    // The text was cleared before this round, so an empty one proves that no voucher came from the
    // refused presses.
    EXPECT_TRUE(printed.empty());
    // The single row is the payout from the first round.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM OPERACJA WHERE TYP = 'Wypłata'"), "1");
}

// "Administracja/Stornowanie dokumentu": the number is asked first, the
// receipt shown, confirmed and cancelled; the second time the engine refuses.
TEST_F(AccountingWindowsTest, ReceiptCancelledFromTheMenuOnceRefusedTheSecondTime)
{
    SessionDatesScope dates("dd-mm-yyyy", "15-12-2026");
    long pupil = 0;
    // 40 is below the due of 100, so this receipt has no overpayment to complicate the cancelling.
    const long receipt = PupilWhoPaid("40", pupil);
    main->Show();
    main->BuildCommandBars();
    // Typed as printed on the receipt, the kind in small letters.
    const wxString number = "kp 1/2026";
    // The engine stores the number in capitals, so finding it by "kp 1/2026" shows that the case
    // does not matter.
    EXPECT_EQ(Scalar(wxString::Format("SELECT DOKUMENT FROM OPERACJA WHERE ID_OPERACJA = %ld", receipt)),
              "KP 1/2026");
    wxString shown;
    // Shared by both rounds. It returns the code the dialog ended with, which the first round
    // passes on as its answer.
    auto enter = [&](TFStorno& dialog)
    {
        dialog.GetNumberField()->SetValue(number);
        dialog.GetDateField()->SetValue("15-12-2026");
        SZK_LOCAL::Press(dialog, wxID_OK);
        return dialog.GetReturnCode();
    };
    // Three presses in one dialog: without a number, with a date lacking two digits of its year,
    // then complete. The first two are answered by their messages and the third leads to the
    // confirmation.
    wxTEST_DIALOG(PickMenuCommand(*main, CmdDocumentReversal),
                  ExpectAnswered<TFStorno>(
                      [&](TFStorno& dialog)
                      {
                          SZK_LOCAL::Press(dialog, wxID_OK);
                          dialog.GetNumberField()->SetValue(number);
                          dialog.GetDateField()->SetValue("15-12-20");
                          SZK_LOCAL::Press(dialog, wxID_OK);
                          return enter(dialog);
                      }),
                  BoxStartingWith("Podaj numer dokumentu"),
                  BoxStartingWith(wxString::FromUTF8("Podaj pełną datę")),
                  ExpectAnswered<TFStornoPotwierdz>(
                      [&](TFStornoPotwierdz& confirmation)
                      {
                          // Taken as plain text, so the number and amount can be looked for
                          // without the tags around them.
                          shown = confirmation.GetHtml()->ToText();
                          SZK_LOCAL::Press(confirmation, wxID_OK);
                          return confirmation.GetReturnCode();
                      }),
                  BoxStartingWith("Dokument KP"));
    EXPECT_TRUE(shown.Contains("KP 1/2026")) << shown;
    EXPECT_TRUE(shown.Contains("40,00")) << shown;
    // The time of entry with its day in the operator's format.
    EXPECT_TRUE(wxRegEx("Czas wpisu[[:space:]]*[0-9]{2}-[0-9]{2}-[0-9]{4} [0-9]{2}:[0-9]{2}").Matches(shown))
        << shown;
    EXPECT_EQ(Scalar("SELECT STORNO FROM OPERACJA WHERE TYP = 'Wpłata'"), "1");

    // The same number again. Both steps answer Cancel after pressing OK, as the engine's refusal
    // leaves nothing accepted to return.
    wxTEST_DIALOG(PickMenuCommand(*main, CmdDocumentReversal),
                  ExpectAnswered<TFStorno>(
                      [&](TFStorno& dialog)
                      {
                          enter(dialog);
                          return wxID_CANCEL;
                      }),
                  ExpectAnswered<TFStornoPotwierdz>(
                      [&](TFStornoPotwierdz& confirmation)
                      {
                          SZK_LOCAL::Press(confirmation, wxID_OK);
                          return wxID_CANCEL;
                      }),
                  BoxStartingWith(wxString::FromUTF8("Dokument został już stornowany")));
    // The refused attempt must book nothing, so a second cancelling that went through would change
    // this count.
    EXPECT_EQ(Scalar("SELECT count(*) FROM DEKRET"), "2");
}

// The receipt an overpayment was paid back from, cancelled: the next
// payment shows the payout owed as arrears and no overpayment, the payout
// dialog nothing to pay out.
TEST_F(AccountingWindowsTest, PaidOutReceiptCancelledLeavesThePayoutOwed)
{
    SessionDatesScope dates("dd-mm-yyyy", "15-12-2026");
    long pupil = 0;
    PupilWhoPaid("130,00", pupil);
    main->ShowPupil(pupil);
    // The amount is left as the dialog preset it, so the whole 30,00 is paid out.
    wxTEST_DIALOG(ASSERT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreePupilOverpaymentPayout)),
                  ExpectAnswered<TFStudentWyplata>(
                      [&](TFStudentWyplata& dialog)
                      {
                          SZK_LOCAL::Press(dialog, wxID_OK);
                          return dialog.GetReturnCode();
                      }),
                  wxExpectModal<wxMessageDialog>(wxYES).Describe(L"Czy zaksięgować wypłatę?"));
    // Fatal, because the figures below make sense only if the 3000 grosze were booked.
    ASSERT_EQ(Scalar("SELECT KWOTA FROM OPERACJA WHERE TYP = 'Wypłata'"), "3000");
    // The window is shown and its command bars built before a menu command is picked from it.
    main->Show();
    main->BuildCommandBars();
    // This is the receipt the payout was drawn from, and the engine must let it be cancelled even
    // so.
    wxTEST_DIALOG(PickMenuCommand(*main, CmdDocumentReversal),
                  ExpectAnswered<TFStorno>(
                      [&](TFStorno& dialog)
                      {
                          dialog.GetNumberField()->SetValue("KP 1/2026");
                          dialog.GetDateField()->SetValue("15-12-2026");
                          SZK_LOCAL::Press(dialog, wxID_OK);
                          return dialog.GetReturnCode();
                      }),
                  ExpectAnswered<TFStornoPotwierdz>(
                      [&](TFStornoPotwierdz& confirmation)
                      {
                          SZK_LOCAL::Press(confirmation, wxID_OK);
                          return confirmation.GetReturnCode();
                      }),
                  BoxStartingWith("Dokument KP 1/2026"));

    // Shown again to bring back the pupil's branch. The due of 100 is unpaid once more and the 30
    // already handed out is owed too, which makes the 130,00 expected below.
    main->ShowPupil(pupil);
    wxString overpaid, arrears, remaining, proposed;
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreePupilCashPayment)),
                  ExpectAnswered<TFWplata>(
                      [&](TFWplata& dialog)
                      {
                          overpaid = dialog.GetOverpaidText();
                          arrears = dialog.GetArrearsText();
                          remaining = dialog.GetRemainingText();
                          proposed = dialog.GetAmountField()->GetValue();
                          return wxID_CANCEL;
                      }));
    // The payment dialog shows a row of underscores and not a zero when there is no overpayment.
    EXPECT_EQ(overpaid, "__________");
    EXPECT_EQ(arrears, "130,00");
    EXPECT_EQ(remaining, "130,00");
    // The dialog proposes the whole debt as the amount to pay.
    EXPECT_EQ(proposed, "130,00");
    wxTEST_DIALOG(ASSERT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreePupilOverpaymentPayout)),
                  ExpectAnswered<TFStudentWyplata>(
                      [&](TFStudentWyplata& dialog)
                      {
                          overpaid = dialog.GetOverpayment()->GetLabel();
                          return wxID_CANCEL;
                      }));
    // A debt of 130,00 is shown here as no overpayment, not as a negative one.
    EXPECT_EQ(overpaid, "0,00");
}

// The school's "Wpłaty i wypłaty" sums shown in the current page; the
// statement of all operations offers "Typ daty" and refuses a range
// without dates.
TEST_F(AccountingWindowsTest, StatementShownInTheCurrentPage)
{
    SessionDatesScope dates("dd-mm-yyyy", "15-12-2026");
    long pupil = 0;
    PupilWhoPaid("33,33", pupil);
    wxString first;
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeSchoolPaymentPayoutSums)),
                  ExpectAnswered<TFRapOperacje>(
                      [&](TFRapOperacje& dialog)
                      {
                          // The account list begins with an entry for all accounts, checked after
                          // the dialog has closed.
                          first = dialog.GetAccounts()->GetString(0);
                          // The kind of date is offered by the operations statement further down,
                          // not by these sums.
                          EXPECT_FALSE(dialog.GetDateKindBox()->IsShown());
                          // The day of the payment made above, so the sums have exactly that
                          // payment to show.
                          dialog.SetDate(wxDateTime(15, wxDateTime::Dec, 2026));
                          SZK_LOCAL::Press(dialog, wxID_OK);
                          return dialog.GetReturnCode();
                      }));
    EXPECT_EQ(first, "Wszystkie");
    const wxString page = main->GetCurrentPage()->GetHtml();
    // One payment of 33,33: the cells are the kind, the count and the sum.
    EXPECT_TRUE(page.Contains(wxString::FromUTF8("<td>Wpłata</td><td align=\"right\">1</td><td "
                                                 "align=\"right\">33,33</td>")))
        << page;

    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeSchoolOperationsStatement)),
                  ExpectAnswered<TFRapOperacje>(
                      [&](TFRapOperacje& dialog)
                      {
                          EXPECT_TRUE(dialog.GetDateKindBox()->IsShown());
                          // The event is sent by hand to switch the dialog to a range, and IsRange
                          // confirms it before OK is pressed.
                          wxCommandEvent range(wxEVT_RADIOBUTTON, TFRapOperacje::ID_RANGE);
                          dialog.ProcessWindowEvent(range);
                          EXPECT_TRUE(dialog.IsRange());
                          // Neither end of the range is filled, so OK is refused and the step has
                          // to close the dialog with Cancel.
                          SZK_LOCAL::Press(dialog, wxID_OK);
                          return wxID_CANCEL;
                      }),
                  BoxStartingWith(wxString::FromUTF8("Musi być podana przynajmniej jedna data")));
}

// "Przepisanie zaległości z lat ubiegłych" of a group carries every pupil's
// arrears of last year; "Przeniesienie zaległości z ubiegłego roku" of a
// pupil shows the account's states newest first and carries them.
TEST_F(AccountingWindowsTest, ArrearsCarriedForAGroupAndForAPupil)
{
    SessionDatesScope dates("dd-mm-yyyy", "15-12-2026");
    const long group = AddGroupThroughDialog(1, "1A");
    ASSERT_NE(group, 0);
    long nowak = 0, kowal = 0, lis = 0;
    // Two pupils of the group owe 33,33 and 0,01, together the 33,34 in the message. The third is
    // outside the group, so a carry that reached too far would show in both the count and the sum.
    const long nowakNow = PupilWithLastYearArrears("Nowak", group, "33,33", nowak);
    const long kowalNow = PupilWithLastYearArrears("Kowal", group, "0,01", kowal);
    const long lisNow = PupilWithLastYearArrears("Lis", 0, "20", lis);
    main->ShowGroup(group, false);
    wxString account;
    wxTEST_DIALOG(ASSERT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeGroupArrearsCarry)),
                  ExpectAnswered<TFPrzeniesZalegloscGrupa>(
                      [&](TFPrzeniesZalegloscGrupa& dialog)
                      {
                          // The dialog must be shown and laid out before its controls have their
                          // final sizes, or the check for cut texts would measure nothing real.
                          dialog.Show();
                          wxYield();
                          EXPECT_EQ(CutTexts(&dialog), std::vector<std::string>{});
                          // The account is already selected on opening, and the test accepts it as
                          // it stands.
                          account = dialog.GetAccounts()->GetStringSelection();
                          SZK_LOCAL::Press(dialog, wxID_OK);
                          return dialog.GetReturnCode();
                      }),
                  wxExpectModal<wxMessageDialog>(wxYES).Describe(L"Czy przenieść kwotę zaległości"),
                  BoxStartingWith(wxString::FromUTF8("Przeniesiono zaległości 2 os. na kwotę 33,34 zł")));
    EXPECT_EQ(account, wxString::FromUTF8("Należności od uczniów"));
    // Read from the current year's states, where the carried amounts must arrive one by one. The
    // pupil outside the group still has none there.
    EXPECT_EQ(Arrears(nowakNow), "33.33");
    EXPECT_EQ(Arrears(kowalNow), "0.01");
    EXPECT_EQ(Arrears(lisNow), "0.00");

    main->ShowPupil(lis);
    wxString newest, older;
    long rows = 0;
    // For a pupil, the choice of an account comes before the carry dialog, and its first row is
    // taken.
    wxTEST_DIALOG(ASSERT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreePupilArrearsCarry)),
                  ExpectAnswered<TFXmlWybor>(
                      [](TFXmlWybor* chooser)
                      {
                          chooser->GetList()->SelectRow(0);
                          return wxID_OK;
                      }),
                  ExpectAnswered<TFPrzeniesZaleglosc>(
                      [&](TFPrzeniesZaleglosc& dialog)
                      {
                          wxXmlListCtrl* states = dialog.GetStates();
                          dialog.Show();
                          wxYield();
                          EXPECT_EQ(CutTexts(&dialog), std::vector<std::string>{});
                          EXPECT_EQ(ShownListHeaders(states),
                                    (std::vector<wxString>{L"Okres szkolny", L"Saldo Ma", L"Zaległość",
                                                           L"Data zaległości"}));
                          rows = states->GetItemCount();
                          // The column is found by its field name, so the check does not depend on
                          // where it stands in the list.
                          const int period = states->FindColumn("OKRES_SZKOLNY");
                          newest = states->GetCellText(0, period);
                          older = states->GetCellText(1, period);
                          // Picks the second mode, so the carry does not run with the first one in
                          // the list.
                          dialog.GetMode()->SetSelection(1);
                          SZK_LOCAL::Press(dialog, wxID_OK);
                          return dialog.GetReturnCode();
                      }),
                  wxExpectModal<wxMessageDialog>(wxYES).Describe(L"Czy przenieść zaległość w płatnościach?"),
                  BoxStartingWith(wxString::FromUTF8("Przeniesiono zaległości 1 os. na kwotę 20,00 zł")));
    long year = 0;
    SchoolYear.Left(4).ToLong(&year);
    // The helper saved two states, last year's and the current one.
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(newest, wxString::Format("%ld/%ld", year, year + 1));
    EXPECT_EQ(older, wxString::Format("%ld/%ld", year - 1, year));
    // The amount that the group's carry left alone has now reached the current year.
    EXPECT_EQ(Arrears(lisNow), "20.00");

    // The last year's card shows the carry settling what was owed.
    wxTEST_DIALOG(ASSERT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreePupilAccountCard)),
                  ExpectAnswered<TFKontoWybUczen>(
                      [&](TFKontoWybUczen& chooser)
                      {
                          wxXmlListCtrl* list = chooser.GetList();
                          const int period = list->FindColumn("OKRES_SZKOLNY");
                          // Looks for last year's row by its period text, taken from the carry
                          // dialog, instead of relying on the order of this list.
                          for (long i = 0; i < list->GetItemCount(); ++i)
                              if (list->GetCellText(i, period) == older)
                                  list->SelectRow(i);
                          SZK_LOCAL::Press(chooser, wxID_OK);
                          return chooser.GetReturnCode();
                      }));
    const wxString card = main->GetCurrentPage()->GetHtml();
    EXPECT_TRUE(card.Contains(wxString::FromUTF8("<td>Przeniesienie zaległości</td>"))) << card;
    // The due of 20,00 is matched by a carry of 20,00, so last year's balance closes at zero.
    EXPECT_TRUE(card.Contains("<td>Razem</td><td>20,00</td><td>20,00</td><td>0,00</td>")) << card;
}

// The school-year choice (opened by no window yet): "Bieżący" first, then
// the account's states as school years; the chosen item's key. The fixed
// choice runs from the current year down to 2005/2006.
TEST_F(AccountingWindowsTest, SchoolYearChoiceOfAnAccountsStates)
{
    long pupil = 0;
    PupilWithLastYearArrears("Nowak", 0, "10", pupil);
    TEngineQuery query;
    // The helper returns a state's id, while the choice needs the account's, so the account is
    // read from the client's data.
    ASSERT_TRUE(query.Execute(wxString::Format("<KLIENT_DANE ID_KLIENT=\"%ld\"/>", pupil)));
    long year = 0;
    SchoolYear.Left(4).ToLong(&year);
    // Filled and read without being shown. As a local it is destroyed before TearDown closes its
    // parent window.
    TFRokSzkWybor states(main);
    states.FillFromAccountStates(query.GetFieldLong("ID_RACHUNEK"), "200");
    // The item for the current year and the two saved states.
    ASSERT_EQ(states.GetChoice()->GetCount(), 3u);
    EXPECT_EQ(states.GetChoice()->GetString(0), wxString::FromUTF8("Bieżący"));
    // The first item is selected from the start, and its key is empty because it names no
    // particular year.
    EXPECT_EQ(states.GetSelectedYearKey(), "");
    // Newest first.
    EXPECT_EQ(states.GetChoice()->GetString(2), wxString::Format("%ld/%ld", year - 1, year));
    states.GetChoice()->SetSelection(2);
    EXPECT_EQ(states.GetSelectedYearKey(), wxString::Format("%ld", year - 1));

    TFRokSzkWybor fixed(main);
    fixed.FillFixedYears();
    EXPECT_EQ(fixed.GetChoice()->GetString(1), wxString::Format("%ld/%ld", year, year + 1));
    // Reached through the count, so the check holds however many years the list has grown by.
    EXPECT_EQ(fixed.GetChoice()->GetString(fixed.GetChoice()->GetCount() - 1), "2005/2006");
    fixed.GetChoice()->SetSelection(1);
    EXPECT_EQ(fixed.GetSelectedYearKey(), wxString::Format("%ld", year));
}

// An overpayment paid out is on the pupil's account card left open, which
// then balances with the account's figures.
TEST_F(AccountingWindowsTest, OverpaymentPaidOutIsOnTheOpenAccountCard)
{
    SessionDatesScope dates("dd-mm-yyyy", "15-12-2026");
    long pupil = 0;
    PupilWhoPaid("130,00", pupil);
    main->ShowPupil(pupil);
    // The card is opened before the payout and is not opened again, so the later checks look at a
    // page that had to be brought up to date.
    ASSERT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreePupilAccountCard));
    // 100,00 due and 130,00 paid, the state the payout starts from.
    ASSERT_TRUE(main->GetCurrentPage()->GetHtml().Contains("<td>Razem</td><td>100,00</td><td>130,00</td>"));
    wxTEST_DIALOG(ASSERT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreePupilOverpaymentPayout)),
                  ExpectAnswered<TFStudentWyplata>(
                      [&](TFStudentWyplata& dialog)
                      {
                          // Typed with a point, which the field must accept just like the comma
                          // used elsewhere.
                          dialog.GetAmountField()->ChangeValue("30.00");
                          SZK_LOCAL::Press(dialog, wxID_OK);
                          return dialog.GetReturnCode();
                      }),
                  wxExpectModal<wxMessageDialog>(wxYES).Describe(L"Czy zaksięgować wypłatę?"));
    const wxString page = main->GetCurrentPage()->GetHtml();
    EXPECT_TRUE(page.Contains(wxString::FromUTF8("<td>Wypłata</td><td>Wypłata</td><td>30,00</td>"))) << page;
    // The payout stands on the side of the dues: 100,00 and 30,00 make 130,00 against the 130,00
    // paid, so the balance is zero.
    EXPECT_TRUE(page.Contains("<td>Razem</td><td>130,00</td><td>130,00</td><td>0,00</td>")) << page;
    EXPECT_TRUE(page.Contains(wxString::FromUTF8("<td>Nadpłata</td><td>0,00</td>"))) << page;
}
