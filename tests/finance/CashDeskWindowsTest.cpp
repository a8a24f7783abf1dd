// Cash desks and the chart of accounts in the real main window on the built
// engine: "Lista kas" adds an additional desk with an operator and shows its
// state, "Plan kont" adds, edits and deletes accounts, and the operator's
// "Stan kasy" shows his desk.
#include "commands/TTree_menu.h"
#include "controls/TFDaty1.h"
#include "controls/TFXmlWybor.h"
#include "controls/wxXmlListCtrl.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/EngineExecute.h"
#include "core/EngineLibrary.h"
#include "core/MainWindowHost.h"
#include "core/PrintoutViewerHook.h"
#include "core/TEngineQuery.h"
#include "finance/desks/TFKasaDod.h"
#include "finance/desks/TFKonto.h"
#include "finance/desks/TFKontoWybor.h"
#include "finance/desks/TFListaKas.h"
#include "finance/desks/TFPlanKont.h"
#include "finance/desks/TListaKasToolbar.h"
#include "finance/desks/TPListaKont.h"
#include "finance/desks/TPlanKontToolbar.h"
#include "lists/AuiWindow.h"
#include "shell/THtmlPrzeglad.h"
#include "shell/TMain.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/FreshProgramTest.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/OtherWorkstation.h"
#include "tests/support/ScriptedEngine.h"
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/html/htmlwin.h>
#include <wx/listctrl.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
// Drives the cash desk list, the chart of accounts, an operator's cash pages and the account
// chooser, with commands sent straight to the engine for the data they start from. A test opens a
// window through the menu, the side tree or a direct constructor, and wxTEST_DIALOG hands the
// modal dialogs that follow to the listed expectations in order. The lambda of an expectation
// plays the user and its return value becomes the dialog's result, so nested lambdas run inside
// the call that opened the outer window. Steps within one test build on the rows and the selection
// left by the steps before them.
class CashDeskWindowsTest : public test::FreshProgramTest
{
protected:
    // The query lives just for this call, so the caller learns whether the command succeeded but
    // cannot read its answer. Code that needs fields keeps its own TEngineQuery.
    bool Execute(const wxString& command)
    {
        TEngineQuery query;
        return query.Execute(command, false);
    }
    // ProcessWindowEvent runs the handler before it returns, so a modal window opened by the
    // command lives and ends inside this call. That is what lets Menu stand as the first argument
    // of wxTEST_DIALOG.
    void Menu(long id)
    {
        wxCommandEvent event(wxEVT_MENU, static_cast<int>(id));
        // A hand-made event has no source object, so the main window is named as the sender.
        event.SetEventObject(main);
        main->ProcessWindowEvent(event);
    }
    // An operator as the operators window sends it; the new id.
    long AddOperator(const char* user, const char* surname)
    {
        // EXPECT is used because the ASSERT macros need a function returning void. A refused
        // command is recorded as a failure and the helper still goes on to return a number.
        EXPECT_TRUE(Execute(FormatCommand("<OPERATOR_NOWY USER_NAME=\"%s\" HASLO=\"%s\" IMIE=\"Anna\" "
                                          "NAZWISKO=\"%s\" TYP=\"0\" STATUS=\"1\"/>",
                                          wxString(user), EngineMd5Digest("haslo1"), wxString(surname))));
        TEngineQuery query;
        // Execute has dropped the answer of the add, so the new row is looked up by its user name,
        // which therefore has to differ from that of the other operators.
        EXPECT_TRUE(
            query.Execute(FormatCommand("<OPERATOR_DANE_UN USER_NAME=\"%s\"/>", wxString(user)), false));
        return query.GetFieldLong("ID_OPERATOR");
    }
    // The row of the list whose key is the id; -1 when none.
    static long RowOf(wxXmlListCtrl* list, long id)
    {
        // The first match wins. A caller that wants to select the row has to tell -1 from a real
        // row first.
        for (long i = 0; i < list->GetItemCount(); ++i)
            if (list->GetIdAt(i) == id)
                return i;
        return -1;
    }
    // The chooser's row of the operator picked.
    static test::ExpectAnswered<TFXmlWybor> PickOperator(long id)
    {
        // The id is captured by value because the expectation is returned and runs after this
        // function's parameters are gone.
        return test::ExpectAnswered<TFXmlWybor>(
            [id](TFXmlWybor& chooser)
            {
                const long row = RowOf(chooser.GetList(), id);
                EXPECT_GE(row, 0);
                chooser.GetList()->SelectRow(row);
                // The cast gives the lambda the return type int instead of the wxWidgets
                // enumeration.
                return int(wxID_OK);
            });
    }
};

// One additional desk goes through its whole life while the list stays open: refused without a
// description, added, previewed, opened again and deleted.
TEST_F(CashDeskWindowsTest, DeskListAddsADeskWithAnOperatorAndShowsItsState)
{
    // Added before the list is opened, because the count of operators' desks below includes hers.
    const long anna = AddOperator("anna", "Kasjerska");
    const auto addDesk = [&](TFListaKas& list)
    {
        wxTEST_DIALOG(
            list.AddDesk(),
            test::ExpectAnswered<TFKasaDod>(
                [&](TFKasaDod& desk)
                {
                    // The description is still empty, so the save stops at the message and the
                    // same dialog object is filled in further.
                    wxTEST_DIALOG(desk.SaveDesk(), test::ExpectBox("Podaj opis kasy dodatkowej", L"Błąd"));
                    // Quotes, the ampersand and angle brackets all have a meaning in XML or HTML.
                    // The same text is looked for later in a list cell and in the preview, so a
                    // missing escape on either way would show.
                    desk.GetDescription()->ChangeValue(L"Kasa \"w holu\" & <parter>");
                    wxTEST_DIALOG(desk.AddOperator(), PickOperator(anna));
                    // The second pick of the same operator passes the chooser first and then meets
                    // the message, so the expectations stand in that order. The count of one below
                    // shows that no second link was made.
                    wxTEST_DIALOG(desk.AddOperator(), PickOperator(anna),
                                  test::ExpectBox(L"Istnieje już powiązanie z wybranym operatorem"));
                    EXPECT_EQ(1, desk.GetOperatorList()->GetItemCount());
                    EXPECT_EQ("Kasjerska", desk.GetOperatorList()->GetItemText(0, 0));
                    EXPECT_EQ("anna", desk.GetOperatorList()->GetItemText(0, 2));
                    desk.SaveDesk();
                    // The dialog's own code is returned instead of a fixed wxID_OK, so the list
                    // sees the result that the save really set.
                    return desk.GetReturnCode();
                }));
    };
    wxTEST_DIALOG(
        Menu(CmdCashDeskList),
        test::ExpectAnswered<TFListaKas>(
            [&](TFListaKas& list)
            {
                // Every operator's own desk, the administrator's and Anna's.
                EXPECT_EQ(2, list.GetOperatorDesks()->GetItemCount());
                // The list closes from its own button as well as from its frame.
                auto* close = wxDynamicCast(list.FindWindow(wxID_CANCEL), wxButton);
                // A missing button gives an empty string, which fails the comparison without a
                // null pointer being followed.
                EXPECT_EQ(close ? close->GetLabel() : wxString(), "Zamknij");
                wxXmlListCtrl* desks = list.GetAdditionalDesks();
                EXPECT_EQ(0, desks->GetItemCount());
                // With no row selected the call ends in a message; the same call after SelectRow
                // opens the preview.
                wxTEST_DIALOG(list.ShowDeskState(desks), test::ExpectBox(L"Żadna linia nie została wybrana"));
                addDesk(list);
                EXPECT_EQ(1, desks->GetItemCount());
                EXPECT_EQ(L"Kasa \"w holu\" & <parter>", desks->GetCellText(0, desks->FindColumn("OPIS")));

                desks->SelectRow(0);
                wxTEST_DIALOG(list.ShowDeskState(desks),
                              test::ExpectAnswered<THtmlPrzeglad>(
                                  [](THtmlPrzeglad& preview)
                                  {
                                      // ToText gives the page as read, with the markup removed. If
                                      // "<parter>" had gone into the HTML unescaped, it would have
                                      // been taken for a tag and be absent here.
                                      const wxString text = preview.GetView()->ToText();
                                      EXPECT_TRUE(text.Contains(L"Kasa \"w holu\" & <parter>")) << text;
                                      EXPECT_TRUE(text.Contains("Stan kasy")) << text;
                                      EXPECT_FALSE(preview.GetEditButton()->IsShown());
                                      return int(wxID_CANCEL);
                                  }));
                // Opened again, the desk keeps its operator.
                wxTEST_DIALOG(list.EditDesk(), test::ExpectAnswered<TFKasaDod>(
                                                   [&](TFKasaDod& desk)
                                                   {
                                                       EXPECT_EQ(1u, desk.GetLinks().size());
                                                       // The links are compared by operator id, which shows
                                                       // that the stored desk points at Anna's record and
                                                       // not just at a matching name. Cancelling leaves the
                                                       // desk as it was.
                                                       EXPECT_EQ(anna, desk.GetLinks()[0].operatorId);
                                                       return int(wxID_CANCEL);
                                                   }));
                // The deletion works on the row selected before the preview. The last argument of
                // the box is the answer given to it.
                wxTEST_DIALOG(list.DeleteDesk(),
                              test::ExpectBox(L"Czy usunąć wybraną kasę dodatkową?", "Pytanie", wxID_YES));
                EXPECT_EQ(0, desks->GetItemCount());
                return int(wxID_CANCEL);
            }));
}

// Two ways of deleting are compared: account "201", which nothing refers to, disappears, while
// "100", named by the desks' states, changes its status from "A" to "N".
TEST_F(CashDeskWindowsTest, ChartOfAccountsAddsEditsAndRetiresAccounts)
{
    // The operators' desks are made with the desk list: their states name "100".
    ASSERT_TRUE(Execute("<FINANSE TYP_AKCJI=\"LISTA_KAS_OPERATOR\"/>"));
    // Besides looking up the number, this selects the row it finds. GetSelectedText, EditAccount
    // and DeleteAccount below depend on that, so find has to run again after the list changes. On
    // -1 the selection is left alone.
    const auto find = [](TFPlanKont& chart, const wxString& number)
    {
        wxXmlListCtrl* list = chart.GetList();
        for (long i = 0; i < list->GetItemCount(); ++i)
            if (list->GetCellText(i, list->FindColumn("KONTO")) == number)
            {
                list->SelectRow(i);
                return i;
            }
        // The suffix L matters: both returns must have the type long for the lambda's return type
        // to be deduced.
        return -1L;
    };
    wxTEST_DIALOG(
        Menu(CmdChartOfAccounts),
        test::ExpectAnswered<TFPlanKont>(
            [&](TFPlanKont& chart)
            {
                EXPECT_EQ(2, chart.GetList()->GetItemCount());
                wxTEST_DIALOG(chart.ShowSchemes(), test::ExpectBox(L"Żadna linia nie została wybrana"));
                wxTEST_DIALOG(
                    chart.AddAccount(),
                    test::ExpectAnswered<TFKonto>(
                        [](TFKonto& account)
                        {
                            // The checks come one at a time, first the number and then the
                            // description, so filling in just the number moves the refusal on to
                            // the next message.
                            wxTEST_DIALOG(account.SaveAccount(), test::ExpectBox("Podaj numer konta"));
                            account.GetNumber()->SetValue("201");
                            wxTEST_DIALOG(account.SaveAccount(), test::ExpectBox("Podaj opis konta"));
                            account.GetDescription()->SetValue(L"Rozrachunki & wpłaty");
                            // An index other than 0 is chosen so that reading 1 back in the edit
                            // dialog shows the kind was stored.
                            account.GetKind()->SetSelection(1);
                            account.SaveAccount();
                            return account.GetReturnCode();
                        }));
                EXPECT_GE(find(chart, "201"), 0);
                EXPECT_EQ(L"Rozrachunki & wpłaty", chart.GetList()->GetSelectedText("OPIS"));
                EXPECT_EQ("A", chart.GetList()->GetSelectedText("STATUS"));
                wxTEST_DIALOG(chart.EditAccount(),
                              test::ExpectAnswered<TFKonto>(
                                  [](TFKonto& account)
                                  {
                                      EXPECT_EQ("201", account.GetNumber()->GetEnteredText());
                                      EXPECT_EQ(1, account.GetKind()->GetSelection());
                                      EXPECT_FALSE(account.GetInactive()->GetValue());
                                      // The number stays as it is, so the row can still be found
                                      // under "201" after the save.
                                      account.GetDescription()->SetValue(L"Opłaty za internat");
                                      account.SaveAccount();
                                      return account.GetReturnCode();
                                  }));
                EXPECT_GE(find(chart, "201"), 0);
                EXPECT_EQ(L"Opłaty za internat", chart.GetList()->GetSelectedText("OPIS"));
                // Without states the account goes for good.
                wxTEST_DIALOG(chart.DeleteAccount(),
                              test::ExpectBox(L"Czy usunąć wybrane konto?", "Pytanie", wxID_YES));
                EXPECT_LT(find(chart, "201"), 0);
                // The desks' cash account is only made inactive.
                EXPECT_GE(find(chart, "100"), 0);
                // Two questions follow each other: the deletion itself, then the offer to make the
                // account inactive because states refer to it. Yes to both changes the status and
                // keeps the record.
                wxTEST_DIALOG(
                    chart.DeleteAccount(), test::ExpectBox(L"Czy usunąć wybrane konto?", "Pytanie", wxID_YES),
                    test::ExpectBox(L"Istnieją stany księgowe przypisane do konta.\nCzy zmienić status "
                                    L"konta na nieaktywne?",
                                    "Pytanie", wxID_YES));
                // The list is still limited to active accounts, so the changed status alone takes
                // the row out of it.
                EXPECT_LT(find(chart, "100"), 0);
                // Setting a check box from code sends no event, so FilterActive is called by hand
                // to apply the change.
                chart.GetActiveOnly()->SetValue(false);
                chart.FilterActive();
                EXPECT_GE(find(chart, "100"), 0);
                EXPECT_EQ("N", chart.GetList()->GetSelectedText("STATUS"));
                // An account already inactive gets a message in place of the question, so one
                // expectation is enough.
                wxTEST_DIALOG(chart.DeleteAccount(), test::ExpectBox(L"Konto jest już nieaktywne"));
                wxTEST_DIALOG(chart.EditAccount(), test::ExpectAnswered<TFKonto>(
                                                       [](TFKonto& account)
                                                       {
                                                           // For a retired account the mark is set and locked,
                                                           // so this dialog cannot bring the account back.
                                                           EXPECT_TRUE(account.GetInactive()->GetValue());
                                                           EXPECT_FALSE(account.GetInactive()->IsEnabled());
                                                           return int(wxID_CANCEL);
                                                       }));
                return int(wxID_CANCEL);
            }));
}

// Another workstation saves the account while its dialog is open here: the
// save is refused, the account read again and the typed description and
// kind listed.
TEST_F(CashDeskWindowsTest, StaleAccountIsRefusedReadAgainAndTheTypedDescriptionShown)
{
    // The starting record has kind 0 and the description "Rozrachunki"; both differ from what is
    // typed later, so it is clear whose value a field shows.
    ASSERT_TRUE(Execute("<KONTO_NOWE TYP=\"0\" KONTO=\"201\" OPIS=\"Rozrachunki\" SYNTETYCZNE=\"0\"/>"));
    wxTEST_DIALOG(
        Menu(CmdChartOfAccounts),
        test::ExpectAnswered<TFPlanKont>(
            [&](TFPlanKont& chart)
            {
                wxXmlListCtrl* list = chart.GetList();
                // EditAccount works on the selected row, so "201" is selected before it is called.
                for (long i = 0; i < list->GetItemCount(); ++i)
                    if (list->GetCellText(i, list->FindColumn("KONTO")) == "201")
                        list->SelectRow(i);
                wxTEST_DIALOG(
                    chart.EditAccount(),
                    test::ExpectAnswered<TFKonto>(
                        [&](TFKonto& account)
                        {
                            {
                                // A second dialog, not shown, loads the same stored account and is
                                // used to build the rival save command. It must load before the
                                // open dialog saves, so that both start from the same version of
                                // the record.
                                TFKonto other(main);
                                EXPECT_TRUE(other.LoadAccount(account.GetAccountId()));
                                other.GetDescription()->SetValue(L"Opłaty za internat");
                                // The command goes through the other workstation, not this
                                // program's own connection. After it the version held by the open
                                // dialog is out of date.
                                EXPECT_TRUE(test::RunOnOtherWorkstation(directory + "/test.fdb", "admin",
                                                                        "tajne1", other.SaveCommand()));
                            }
                            // Description and kind are changed and the number is not, which is why
                            // the second box must list the first two and leave the number out.
                            account.GetDescription()->SetValue(L"Wpłaty za obiady");
                            account.GetKind()->SetSelection(1);
                            // Yes to the first box has the account read again; the second box then
                            // lists what had been typed, with the kind given as its label and not
                            // as the index 1.
                            wxTEST_DIALOG(
                                account.SaveAccount(),
                                test::BoxStartingWith(kChangedByAnotherMessage, wxID_YES),
                                test::ExpectAnswered<wxMessageDialog>(
                                    [](wxMessageDialog& box)
                                    {
                                        // The kind is chosen in a plain list, not a bound field.
                                        const wxString message = box.GetMessage();
                                        EXPECT_TRUE(message.Contains(L"Opis: Wpłaty za obiady")) << message;
                                        EXPECT_TRUE(message.Contains(L"Typ konta: Należności od uczniów"))
                                            << message;
                                        EXPECT_FALSE(message.Contains(L"Numer konta")) << message;
                                        return wxID_OK;
                                    }));
                            // A refused save must not leave wxID_OK behind, or the chart would
                            // take the edit for a finished one.
                            EXPECT_NE(account.GetReturnCode(), wxID_OK);
                            // The fields now hold the other workstation's record: its new
                            // description and the kind 0 it had loaded.
                            EXPECT_EQ(L"Opłaty za internat", account.GetDescription()->GetValue());
                            EXPECT_EQ(0, account.GetKind()->GetSelection());
                            // Reading again also brought the current version, so the same
                            // description now saves without any box.
                            account.GetDescription()->SetValue(L"Wpłaty za obiady");
                            account.SaveAccount();
                            return account.GetReturnCode();
                        }));
                return int(wxID_CANCEL);
            }));
    // A new query asks the engine after the windows have closed, so the result does not rest on
    // what a list happens to show.
    TEngineQuery stored;
    ASSERT_TRUE(stored.Execute("<KONTO_DANE KONTO=\"201\"/>", false));
    EXPECT_EQ(L"Wpłaty za obiady", stored.GetField("OPIS"));
}

TEST_F(CashDeskWindowsTest, OperatorsCashPagesFromTheSideTree)
{
    const long anna = AddOperator("anna", "Kasjerska");
    // Anna's record page is opened first so that the cash items of the side tree refer to her. Her
    // surname in the page below confirms whose desk it is.
    main->ShowRecordPage(RecordPage::Operator, anna);
    ASSERT_TRUE(test::ActivateSideTreeItem(*main->GetSideTree(), TreeCashDeskState));
    const wxString page = main->GetCurrentPage()->GetHtml();
    EXPECT_TRUE(page.Contains("Stan kasy")) << page;
    EXPECT_TRUE(page.Contains("Kasjerska")) << page;
    ASSERT_TRUE(test::ActivateSideTreeItem(*main->GetSideTree(), TreeOperatorCashOperationsToday));
    EXPECT_TRUE(main->GetCurrentPage()->GetHtml().Contains("Operacje kasowe"));
    // The report of the day the date dialog offers, in the printout viewer.
    std::vector<std::pair<wxString, int>> printed;
    // The hook receives the report in place of the viewer. It holds a reference to the local
    // vector, so it has to be taken out before the vector goes away.
    PrintoutViewerHook().Set([&printed](wxWindow*, const wxString& html, int preset, int)
                             { printed.emplace_back(html, preset); });
    wxTEST_DIALOG(ASSERT_TRUE(test::ActivateSideTreeItem(*main->GetSideTree(), TreeOperatorCashReport)),
                  test::ExpectAnswered<TFDaty1>(
                      [](TFDaty1& days)
                      {
                          // The expectation answers in place of ShowModal, which would otherwise
                          // start the initialisation. It is called by hand so that the dialog has
                          // its offered day when OK is returned.
                          days.InitDialog();
                          return int(wxID_OK);
                      }));
    PrintoutViewerHook().Set(nullptr);
    // A fatal check, because the lines below index the first entry.
    ASSERT_EQ(1u, printed.size());
    EXPECT_TRUE(printed[0].first.Contains("Raport kasowy")) << printed[0].first;
    EXPECT_EQ(3, printed[0].second);
    // Cancelling the date dialog shows nothing.
    wxTEST_DIALOG(ASSERT_TRUE(test::ActivateSideTreeItem(*main->GetSideTree(), TreeOperatorCashReport)),
                  test::ExpectAnswered<TFDaty1>([](TFDaty1&) { return int(wxID_CANCEL); }));
    EXPECT_EQ(1u, printed.size());
}
// The account chooser, which no window opens, lists the accounts added
// through it.
TEST_F(CashDeskWindowsTest, AccountChooserListsTheAccountsAddedThroughIt)
{
    // Built directly with the main window as its parent; its panel is used without the chooser
    // being shown.
    TFKontoWybor chooser(main);
    TPListaKont* panel = chooser.GetPanel();
    // A cancelled account dialog must add no row.
    wxTEST_DIALOG(panel->AddAccount(),
                  test::ExpectAnswered<TFKonto>([](TFKonto&) { return int(wxID_CANCEL); }));
    EXPECT_EQ(0, panel->GetList()->GetItemCount());
    // The number is captured by value and a new expectation is built for each pass, so the two
    // dialogs get "301" and "302".
    for (const char* number : {"301", "302"})
        wxTEST_DIALOG(panel->AddAccount(), test::ExpectAnswered<TFKonto>(
                                               [number](TFKonto& account)
                                               {
                                                   account.GetNumber()->SetValue(number);
                                                   account.GetDescription()->SetValue(L"Darowizny");
                                                   account.SaveAccount();
                                                   return account.GetReturnCode();
                                               }));
    ASSERT_EQ(2, panel->GetList()->GetItemCount());
    // The first column numbers the rows from 1, so account "302" in row index 1 shows "2".
    EXPECT_EQ("1", panel->GetList()->GetItemText(0, 0));
    EXPECT_EQ("2", panel->GetList()->GetItemText(1, 0));
    EXPECT_EQ("302", panel->GetList()->GetItemText(1, 1));
    EXPECT_EQ(L"Darowizny", panel->GetList()->GetItemText(1, 2));
    panel->GetList()->Select(1);
    TEngineQuery query;
    // The engine's own id for "302" is fetched for comparison: the chooser must give the account's
    // id, not its number or its row.
    ASSERT_TRUE(query.Execute("<KONTO_DANE KONTO=\"302\"/>", false));
    EXPECT_EQ(query.GetFieldLong("ID_KONTO"), chooser.GetSelectedAccount());
}

} // namespace
} // namespace szk
