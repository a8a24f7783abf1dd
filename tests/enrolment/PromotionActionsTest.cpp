// The marketing promotions through the real engine: a certificate of each
// promotion saved as a contract and printed, the enrolling person checked,
// and the bring-a-friend statement's checks and its guarded write.
#include "controls/TFDaty1.h"
#include "controls/wxMoneyCtrl.h"
#include "controls/wxXmlBoolComboBox.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandIds.h"
#include "core/DllCom.h"
#include "core/PrintoutViewerHook.h"
#include "enrolment/TFAkcjaPromLista.h"
#include "enrolment/TFPromZnajomiOswiadczenie.h"
#include "enrolment/TFPromocjaLaptop.h"
#include "enrolment/TFPromocjaZnajomi.h"
#include "enrolment/TFSzukajEmail.h"
#include "lists/TFWybStudentPelny.h"
#include "lists/TListaToolBarBase.h"
#include "shell/TFPrint.h"
#include "shell/TFPrintPrev.h"
#include "shell/TMain.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/PdfPrint.h"
#include "tests/support/PersonThroughCommand.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TestMainWindow.h"
#include <gtest/gtest.h>
#include <wx/cmndata.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
// A control of the window with the label that it and all its parents up to the
// window show.
bool ShownLabel(wxWindow& window, const wxString& label)
{
    // The search goes down through nested panels. IsShown tells a window's own flag alone, so a
    // label on a hidden panel still reports itself as shown; hence the walk up through the
    // parents. The window itself is left out, as a dialog answered by the testing hook has not
    // been shown.
    wxWindow* found = wxWindow::FindWindowByLabel(label, &window);
    for (wxWindow* w = found; w != nullptr && w != &window; w = w->GetParent())
        if (!w->IsShown())
            return false;
    return found != nullptr;
}

// Supplies two saved pupils who take turns as the bringing and the enrolling person. Each test
// adds the contracts it needs.
class PromotionActionsTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Two pupils as their record window saves them.
        ewa = AddPersonThroughCommand(
            "UCZEN", "Nowak", "Ewa", "TYP=\"3\" STATUS=\"1\"",
            wxString::FromUTF8(
                "A_KOD=\"26-600\" A_MIEJSCOWOSC=\"Radom\" A_ULICA=\"Długa 5\" PESEL=\"44051401359\""));
        // The surname holds markup characters on purpose: they must appear escaped in HTML and as
        // typed in lists, labels and on paper. This pupil also has no street and no PESEL, which
        // exercises the gaps in the address and number labels.
        jan = AddPersonThroughCommand("UCZEN", "Lis <i>", "Jan", "TYP=\"3\" STATUS=\"1\"",
                                      "A_KOD=\"25-001\" A_MIEJSCOWOSC=\"Kielce\"");
        // A failure here keeps the test bodies from running with an id of 0.
        ASSERT_GT(jan, 0);
    }

    long ewa = 0, jan = 0;
};

TEST_F(PromotionActionsTest, TheBroughtPersonIsCheckedThenTheContractIsSavedAndItsCertificateKept)
{
    // Made with new and ended with Destroy, the way wxWidgets expects top-level windows to be
    // removed, rather than with delete.
    auto* dialog = new TFPromocjaLaptop(nullptr);
    EXPECT_EQ(dialog->GetTitle(), "Promocja Laptop");
    ASSERT_TRUE(dialog->SetBringingPerson(ewa));
    // The person who brings cannot also be the one who enrols. The refused choice must leave the
    // dialog as if none had been made, which the next two checks confirm: the name still shows its
    // underscores and Confirm still asks for a person.
    wxTEST_DIALOG(dialog->ChooseEnrollingPerson(ewa),
                  BoxStartingWith(L"Określ inną osobę zapisującą się do szkoły"));
    EXPECT_EQ(dialog->nameValue->GetLabel(), wxString('_', 29));
    wxTEST_DIALOG(EXPECT_FALSE(dialog->Confirm()), BoxStartingWith(L"Określ osobę zapisującą się do szkoły"));
    dialog->ChooseEnrollingPerson(jan);
    // The label puts the surname first and shows the characters as typed. The certificate below
    // has the first name first and the angle brackets escaped, since it is HTML.
    EXPECT_EQ(dialog->nameValue->GetLabel(), "Lis <i> Jan");
    // A person without a street keeps the comma after the town.
    EXPECT_EQ(dialog->addressValue->GetLabel(), "25-001 Kielce, ");
    EXPECT_EQ(dialog->peselValue->GetLabel(), "");
    // Confirm saves the contract and prepares the certificate, so the contract id and the HTML are
    // read after it.
    ASSERT_TRUE(dialog->Confirm());
    EXPECT_GT(dialog->GetContractId(), 0);
    EXPECT_TRUE(dialog->GetPrintoutHtml().Contains("Jan Lis &lt;i&gt;")) << dialog->GetPrintoutHtml();
    EXPECT_TRUE(dialog->GetPrintoutHtml().Contains("Laptop"));
    dialog->Destroy();

    // The second promotion swaps the two pupils, so a mix-up of the roles would show in the rows
    // compared below.
    auto* friends = new TFPromocjaZnajomi(nullptr);
    EXPECT_EQ(friends->GetTitle(), wxString::FromUTF8("Promocja \"Przyprowadź znajomych\""));
    friends->SetBringingPerson(jan);
    friends->ChooseEnrollingPerson(ewa);
    ASSERT_TRUE(friends->Confirm());
    EXPECT_TRUE(friends->GetPrintoutHtml().Contains(wxString::FromUTF8("Przyprowadź znajomych")));
    friends->Destroy();
    // Each contract reads as type, enrolling person, bringing person. If the first pupil had id 1
    // and the second id 2, the text would be 1:2>1 2:1>2. The inner query puts the contracts in
    // order of their ids before they are joined.
    EXPECT_EQ(Scalar("SELECT group_concat(TYP || ':' || ID_KLIENT1 || '>' || ID_KLIENT2, ' ') FROM "
                     "(SELECT * FROM UMOWA_PROMOCYJNA ORDER BY ID_UMOWA)"),
              wxString::Format("1:%ld>%ld 2:%ld>%ld", jan, ewa, ewa, jan).utf8_string());

    // With writes switched off nothing is saved.
    auto* refused = new TFPromocjaLaptop(nullptr);
    refused->SetBringingPerson(ewa);
    refused->ChooseEnrollingPerson(jan);
    // A global switch, turned off after the dialog has been filled so that the refusal comes from
    // the write and not from a missing person. It must be turned on again, or later writes in the
    // same run would be refused too.
    WritesAllowed = false;
    wxTEST_DIALOG(EXPECT_FALSE(refused->Confirm()),
                  BoxStartingWith(L"Zapis do bazy danych nie jest możliwy"));
    WritesAllowed = true;
    refused->Destroy();
    // The two contracts saved earlier are still the only ones.
    EXPECT_EQ(Scalar("SELECT count(*) FROM UMOWA_PROMOCYJNA"), "2");
}

// Uses one dialog for the refusals, the accepted save and the save with writes switched off, so a
// refusal must not leave behind anything that disturbs the next attempt.
TEST_F(PromotionActionsTest, TheStatementIsCheckedInOrderAndSentWithTheAmountInTheEnginesFormat)
{
    auto* dialog = new TFPromZnajomiOswiadczenie(nullptr);
    ASSERT_TRUE(dialog->SetPerson(ewa));
    // Each row has one thing wrong and the rest in order, so the message can be traced to that one
    // field. An amount of 0,00 gets the request to enter an amount, while -5 has a message of its
    // own.
    const struct
    {
        const char* office;
        const char* amount;
        bool account;
        int consent; // -1 none chosen
        const char* message;
    } refusals[] = {
        {"", "100", true, 1, "Wprowadź dane urzędu skarbowego"},
        {"US Radom", "", true, 1, "Wprowadź kwotę nagrody"},
        {"US Radom", "0,00", true, 1, "Wprowadź kwotę nagrody"},
        {"US Radom", "-5", true, 1, "Kwota nagrody nie może być ujemna"},
        {"US Radom", "100", false, 1, "Wprowadź numer rachunku bankowego"},
        {"US Radom", "100", true, -1, "Brak informacji, czy słuchacz wyraża zgodę"},
    };
    // Sets the four fields on each call, so that no value is carried over from the row before. A
    // consent below 0 clears the choice; 0 and 1 are passed on as the text of the number.
    auto fill = [&](const char* office, const char* amount, bool account, int consent)
    {
        dialog->officeField->SetValue(wxString::FromUTF8(office));
        dialog->amountField->SetValue(amount);
        dialog->accountField->SetValue(account ? "12" : "");
        dialog->consentChoice->SetValueText(consent < 0 ? wxString() : wxString::Format("%d", consent));
    };
    for (const auto& row : refusals)
    {
        fill(row.office, row.amount, row.account, row.consent);
        // Save has to return false as well as show the message: the box expectation checks the
        // message and the inner check the result.
        wxTEST_DIALOG(EXPECT_FALSE(dialog->Save()), BoxStartingWith(wxString::FromUTF8(row.message)));
    }
    // Counted once after the loop, which is enough to show that none of the refused rows reached
    // the table.
    EXPECT_EQ(Scalar("SELECT count(*) FROM OSWIADCZENIE_PROMOCYJNE"), "0");

    // A decimal comma, a partial account and "Nie" pass; an empty NIP is sent empty.
    fill("US <Radom> & \"1\"", "12,5", true, 0);
    ASSERT_TRUE(dialog->Save());
    // The amount typed as 12,5 is sent as 12.50: a decimal point in place of the comma, and two
    // places.
    EXPECT_TRUE(dialog->GetCommand().Contains("KWOTA=\"12.50\"")) << dialog->GetCommand();
    EXPECT_TRUE(dialog->GetCommand().Contains("NIP=\"\"")) << dialog->GetCommand();
    // The office name is escaped in the answer, which is HTML, while the database below holds it
    // as typed.
    EXPECT_TRUE(dialog->GetAnswerText().Contains("US &lt;Radom&gt; &amp;")) << dialog->GetAnswerText();
    // The last value, 0, is the consent refused. It is stored as an answer of its own, unlike the
    // row above with no choice, which was turned down.
    EXPECT_EQ(Scalar("SELECT URZAD_SKARBOWY || '|' || KWOTA || '|' || ZGODA FROM OSWIADCZENIE_PROMOCYJNE"),
              "US <Radom> & \"1\"|12.50|0");

    // The fields still hold the values just accepted, so the switch is the one thing that can stop
    // this save.
    WritesAllowed = false;
    wxTEST_DIALOG(EXPECT_FALSE(dialog->Save()), BoxStartingWith(L"Zapis do bazy danych nie jest możliwy"));
    WritesAllowed = true;
    dialog->Destroy();
}
} // namespace

// Without the second engine library (as in every test) the promotions of the
// pupil shown are on its side tree and the e-mail search on the pupil menu.
TEST_F(PromotionActionsTest, PromotionsAndTheEmailSearchFromTheMainWindow)
{
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    // Built before the side tree and the menu bar are used further down.
    main->BuildCommandBars();
    main->ShowRecordPage(RecordPage::Pupil, ewa);
    // Fatal, because the items activated below belong to the pupil's branch and could not be found
    // on another one.
    ASSERT_EQ(BranchPupil, main->GetSideTree()->GetBranchId());
    // The certificate waits for the enrolling person to be chosen.
    const auto noneChosen = [](TFPromocjaLaptop& dialog)
    {
        // An id of 0 means that no enrolling person has been chosen yet.
        EXPECT_EQ(dialog.GetEnrollingPerson(), 0);
        return wxID_CANCEL;
    };
    // The inner check tells that the item was found and activated, the outer expectation that this
    // opened the right dialog. Cancel from the callback leaves without saving a contract.
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreePupilPromotionLaptop)),
                  ExpectAnswered<TFPromocjaLaptop>(noneChosen));
    // Its "Wybór" opens the person chooser without the payment import's
    // not-found strip: no search has been made.
    const auto chooserOpened = [&](TFPromocjaLaptop& dialog)
    {
        // The button is found by its id, 1, and the event names it as its source, as a real click
        // would.
        wxCommandEvent choose(wxEVT_BUTTON, 1);
        choose.SetEventObject(dialog.FindWindow(1));
        wxTEST_DIALOG(dialog.ProcessWindowEvent(choose),
                      ExpectAnswered<TFWybStudentPelny>(
                          [](TFWybStudentPelny& chooser)
                          {
                              EXPECT_EQ(chooser.GetTitle(), wxString::FromUTF8("Wybór osoby"));
                              EXPECT_FALSE(ShownLabel(
                                  chooser, wxString::FromUTF8("Nie znaleziono osoby dla podanej treści:")));
                              EXPECT_TRUE(ShownLabel(chooser, "Wyszukaj"));
                              return wxID_CANCEL;
                          }));
        // The chooser was cancelled, so the dialog must still have no enrolling person; the
        // earlier check serves again for this.
        return noneChosen(dialog);
    };
    // The callback takes the laptop dialog by reference and is used here for the friends dialog,
    // which works because the friends dialog derives from it.
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreePupilPromotionFriends)),
                  ExpectAnswered<TFPromocjaZnajomi>(chooserOpened));
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreePupilPromotionStatement)),
                  ExpectAnswered<TFPromZnajomiOswiadczenie>(
                      [](TFPromZnajomiOswiadczenie& dialog)
                      {
                          EXPECT_NE(dialog.officeField, nullptr);
                          return wxID_CANCEL;
                      }));
    // "Usunięcie danych": the friends the pupil brought, one removed after the question.
    auto* friends = new TFPromocjaZnajomi(nullptr);
    // The dialogs opened so far were all cancelled, so this contract is the single row that the
    // deletion list shows below.
    ASSERT_TRUE(friends->SetBringingPerson(ewa));
    friends->ChooseEnrollingPerson(jan);
    ASSERT_TRUE(friends->Confirm());
    friends->Destroy();
    wxTEST_DIALOG(
        EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreePupilPromotionFriendsDelete)),
        ExpectAnswered<TFAkcjaPromLista>(
            [](TFAkcjaPromLista& dialog)
            {
                wxXmlVirtListCtrl* list = dialog.GetList();
                EXPECT_EQ(list->GetItemCount(), 1);
                // The cell shows plain text, so the angle brackets come as typed and not escaped
                // as in the HTML pages.
                EXPECT_EQ(list->GetCellText(0, list->FindColumn("SLUCHACZ")), "Lis <i> Jan");
                EXPECT_EQ(list->GetCellText(0, list->FindColumn("PRZYPROWADZAJACY")), "Nowak Ewa");
                EXPECT_EQ(list->GetCellText(0, list->FindColumn("WPISAL")), "admin");
                // "Podgląd" needs a row; a double click shows the entry's document.
                wxCommandEvent preview(wxEVT_MENU, ListToolPreview);
                // No row is selected when the list opens. The preview tool and the Delete key each
                // answer that with their own message, so both are tried before the row is
                // selected.
                wxTEST_DIALOG(dialog.ProcessWindowEvent(preview),
                              BoxStartingWith(L"Żadna linia nie została wybrana"));
                wxListEvent key(wxEVT_LIST_KEY_DOWN, list->GetId());
                key.SetEventObject(list);
                key.m_code = WXK_DELETE;
                wxTEST_DIALOG(list->ProcessWindowEvent(key), BoxStartingWith(L"Linia nie została wybrana"));
                list->SelectRow(0);
                wxString shown;
                // The viewer is replaced by a function that keeps the HTML, so no print window
                // opens. It refers to a local variable, so the hook must be cleared before this
                // callback returns; otherwise it would write to a variable that no longer exists.
                PrintoutViewerHook().Set([&](wxWindow*, const wxString& html, int, int) { shown = html; });
                wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
                activated.SetEventObject(list);
                list->ProcessWindowEvent(activated);
                PrintoutViewerHook().Set(nullptr);
                EXPECT_NE(shown.Find(L"Przyprowadź znajomych"), wxNOT_FOUND) << shown;
                // Kielce is the enrolling person's town, which ties the document to this entry and
                // not just to the promotion.
                EXPECT_NE(shown.Find(L"Kielce"), wxNOT_FOUND) << shown;
                wxCommandEvent remove(wxEVT_MENU, ListToolDelete);
                wxTEST_DIALOG(
                    dialog.ProcessWindowEvent(remove),
                    BoxStartingWith(wxString::FromUTF8("Czy na pewno usunąć dane dla wybranej pozycji?"),
                                    wxID_YES));
                // The list has to drop the row at once, while the dialog is still open; the table
                // itself is checked after it closes.
                EXPECT_EQ(list->GetItemCount(), 0);
                return wxID_CANCEL;
            }));
    EXPECT_EQ(Scalar("SELECT count(*) FROM UMOWA_PROMOCYJNA"), "0");
    // Checked before the event is sent: the handler could answer the command even if the menu had
    // no such item.
    ASSERT_NE(main->GetMenuBar()->FindItem(CmdPupilSearchByEmail), nullptr);
    wxCommandEvent search(wxEVT_MENU, CmdPupilSearchByEmail);
    wxTEST_DIALOG(main->ProcessWindowEvent(search),
                  ExpectAnswered<TFSzukajEmail>([](TFSzukajEmail&) { return wxID_CANCEL; }));
    CloseTestMainWindow(main);
}

// A link UMOWA_TEKST of a page prints the contract's certificate again.
TEST_F(PromotionActionsTest, ContractLinkPrintsItsCertificate)
{
    auto* friends = new TFPromocjaZnajomi(nullptr);
    ASSERT_TRUE(friends->SetBringingPerson(ewa));
    friends->ChooseEnrollingPerson(jan);
    ASSERT_TRUE(friends->Confirm());
    // The id is kept before Destroy, after which the dialog must not be used.
    const long contract = friends->GetContractId();
    friends->Destroy();
    // The test before this one leaves the hook empty, so the viewer is registered here instead of
    // being taken as present.
    RegisterPrintoutViewer();
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    wxString printed, paper;
    int shown = 0;
    // The link carries the contract's id, so contract 1 is opened with UMOWA_TEKST?ID=1. OpenLink
    // returns after the callback below has finished, which is why the results can be kept in local
    // variables.
    wxTEST_DIALOG(EXPECT_TRUE(main->OpenLink(wxString::Format("UMOWA_TEKST?ID=%ld", contract))),
                  ExpectAnswered<TFPrint>(
                      [&](TFPrint& viewer)
                      {
                          printed = viewer.GetHtml();
                          // Printed with the viewer's print tool onto the pages of a PDF file.
                          viewer.GetPrinting()->printerOutput =
                              [&paper](wxPrintDialogData&, wxPrintout& printout, bool)
                          {
                              // CreateTempFileName makes an empty file to reserve the name, and
                              // adding .pdf names a second one. Both are removed below; cutting
                              // the name at its last dot gives the first one back.
                              const wxString pdf = wxFileName::CreateTempFileName("promocja") + ".pdf";
                              // 210 by 297 are the sides of an A4 page in millimetres.
                              const bool done = PrintToPdf(printout, pdf, wxSize(210, 297));
                              // The text is taken out before the file is removed. If printing
                              // failed it stays empty, and the checks of the parts below then fail
                              // as well.
                              paper = done ? PdfText(pdf) : wxString();
                              wxRemoveFile(pdf);
                              wxRemoveFile(pdf.BeforeLast('.'));
                              return done;
                          };
                          // The tool's event is sent through the toolbar with wxID_OK. The printer
                          // output above must be in place by then, because the printing runs
                          // inside this call.
                          wxCommandEvent print(wxEVT_TOOL, wxID_OK);
                          print.SetEventObject(viewer.GetToolBar());
                          viewer.GetToolBar()->ProcessWindowEvent(print);
                          // The code is read after the print tool has run, and the check below
                          // expects it to have become wxID_OK.
                          shown = viewer.GetReturnCode();
                          return shown;
                      }));
    EXPECT_TRUE(printed.Contains(wxString::FromUTF8("Przyprowadź znajomych"))) << printed;
    EXPECT_EQ(shown, wxID_OK);
    // Both parties on paper, the name typed with "<i>" as it was typed.
    for (const char* part : {"Przyprowadź znajomych", "Nowak", "Lis <i>"})
        EXPECT_TRUE(paper.Contains(wxString::FromUTF8(part))) << part << "\n" << paper;
    CloseTestMainWindow(main);
}

// The certificates of each promotion entered today, from the general
// statements' control reports (items of the second engine's tree, dispatched).
TEST_F(PromotionActionsTest, ControlReportsListTheCertificatesOfTheDays)
{
    // Only the laptop promotion gets a contract, so one report has an entry and the other must
    // come out empty.
    auto* laptop = new TFPromocjaLaptop(nullptr);
    ASSERT_TRUE(laptop->SetBringingPerson(ewa));
    laptop->ChooseEnrollingPerson(jan);
    ASSERT_TRUE(laptop->Confirm());
    laptop->Destroy();
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    main->BuildCommandBars();
    // The question for the dates is confirmed as it opens, so the report covers the days the
    // dialog offers by itself. Those have to include today, when the contract was saved.
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeLaptopPromotionReport)),
                  ExpectAnswered<TFDaty1>([](TFDaty1&) { return int(wxID_OK); }));
    EXPECT_TRUE(main->GetCurrentPageHtml().Contains(L"Zaświadczenia-promocja Laptop"))
        << main->GetCurrentPageHtml();
    EXPECT_TRUE(main->GetCurrentPageHtml().Contains(L"Razem: 1")) << main->GetCurrentPageHtml();
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeFriendsPromotionReport)),
                  ExpectAnswered<TFDaty1>([](TFDaty1&) { return int(wxID_OK); }));
    // The friends report says that there are none, which shows that the laptop contract is not
    // counted under the other promotion.
    EXPECT_TRUE(main->GetCurrentPageHtml().Contains(L"Brak zaświadczeń w podanym okresie"))
        << main->GetCurrentPageHtml();
    CloseTestMainWindow(main);
}

// "Przegląd" of each promotion on the pupil's side tree: the persons the
// pupil brought under that promotion, the other promotion's apart.
TEST_F(PromotionActionsTest, PupilsOverviewOfEachPromotionListsThePersonsBrought)
{
    // The contract is saved before the main window opens, with the first pupil as the one who
    // brings, since the overviews below are read from that pupil's page.
    auto* laptop = new TFPromocjaLaptop(nullptr);
    ASSERT_TRUE(laptop->SetBringingPerson(ewa));
    laptop->ChooseEnrollingPerson(jan);
    ASSERT_TRUE(laptop->Confirm());
    laptop->Destroy();
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    main->BuildCommandBars();
    main->ShowRecordPage(RecordPage::Pupil, ewa);
    ASSERT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreePupilLaptopPromotionList));
    // Held in a variable because the second overview replaces the page; it is read again after the
    // next item is activated.
    wxString page = main->GetCurrentPageHtml();
    EXPECT_TRUE(page.Contains(L"<h1>Promocja &quot;Laptop&quot;</h1>")) << page;
    EXPECT_TRUE(page.Contains(L"Osoba przyprowadzająca: Nowak Ewa")) << page;
    // Here the surname comes first and is escaped, unlike on the certificate, where the first name
    // leads.
    EXPECT_TRUE(page.Contains(L"Lis &lt;i&gt; Jan")) << page;
    EXPECT_TRUE(page.Contains(L"Razem: 1")) << page;
    ASSERT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreePupilFriendsPromotionList));
    page = main->GetCurrentPageHtml();
    EXPECT_TRUE(page.Contains(L"<h1>Promocja &quot;Przyprowadź znajomych&quot;</h1>")) << page;
    // The same pupil has no entry under the second promotion, though the laptop contract exists:
    // the list goes by promotion as well as by person.
    EXPECT_TRUE(page.Contains(L"Brak wpisów")) << page;
    CloseTestMainWindow(main);
}
