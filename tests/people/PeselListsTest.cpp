// The PESEL black list and exceptions through the real engine: opened from
// the main window's side tree, entries added, refused and removed the way an
// operator does it.
#include "controls/TFDaty1.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandIds.h"
#include "core/TEngineQuery.h"
#include "forms/TFCzarnaListaPoz.h"
#include "lists/TListaToolBarBase.h"
#include "people/PeopleOpeners.h"
#include "people/TFCzarnaLista.h"
#include "people/TFLstPeselSpecjal.h"
#include "people/TFPeselSpecjal.h"
#include "shell/TMain.h"
#include "shell/TMainFrame.h"
#include "shell/wxHtmlWindow1.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <gtest/gtest.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Runs each test against the real engine with a temporary configuration store open on top of it.
// The store opens after the engine and closes before it, so the lists and windows under test find
// both in place for as long as they live.
class PeselListsTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // A fatal failure or a skip in the base SetUp only returns from that function, so it has
        // to be asked about here before going on.
        if (!IsSkipped() && !HasFatalFailure())
            config.Open();
    }
    void TearDown() override
    {
        // TearDown also runs after a skipped or failed SetUp, when the store was never opened.
        if (config.IsOpen())
            config.Close();
        RealEngineTest::TearDown();
    }
    TempConfigStore config;
};

// Stands for a press on the list's toolbar. The event is handled before the call returns, so the
// entry dialog it opens has been answered and the list can be read on the next line.
void PeselListsTool(wxDialog& dialog, int id)
{
    wxCommandEvent click(wxEVT_MENU, id);
    dialog.ProcessWindowEvent(click);
}

// The operator types the number and the text and presses "Ok"; the dialog
// ends with OK only after a save.
int PeselListsType(PeselEntryDialog& entry, const wxString& number, const wxString& text)
{
    entry.numberField->SetValue(number);
    entry.textField->SetValue(text);
    // The result serves as the entry dialog's end code in the ExpectAnswered callbacks, so a
    // refused save looks to the list like a cancelled dialog.
    return entry.Save() ? wxID_OK : wxID_CANCEL;
}
} // namespace

TEST_F(PeselListsTest, BlackListOpenedFromTheSideTreeAddsAndRefusesEntries)
{
    // Quotes, an ampersand and angle brackets would break or change a request that did not escape
    // them; the name must come back from the database unaltered.
    const wxString name = L"Kowalski \"Jan\" & <syn>";
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    long rows = -1;
    // The expectations are met in the order in which the dialogs appear. The list comes first and
    // stays open while its callback presses "Dodaj" twice, so the entries and boxes below belong
    // to those two presses.
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreePeselBlackList)),
                  ExpectAnswered<TFCzarnaLista>(
                      [&](TFCzarnaLista& list)
                      {
                          EXPECT_EQ(list.GetTitle(), L"Czarna lista osób");
                          PeselListsTool(list, ListToolAdd);
                          // Counted between the two presses, so it shows that the list refreshed
                          // itself after the first entry; the refused second one cannot affect it.
                          rows = list.GetList()->GetItemCount();
                          PeselListsTool(list, ListToolAdd);
                          return wxID_CANCEL;
                      }),
                  // Ten digits, then the whole number with a name full of markup.
                  ExpectAnswered<TFCzarnaListaPoz>(
                      [&](TFCzarnaListaPoz& entry)
                      {
                          EXPECT_EQ(entry.GetTitle(), "Czarna lista - pozycja");
                          // The refusal leaves the dialog usable: the same entry is then saved
                          // with all eleven digits by the next line.
                          EXPECT_EQ(PeselListsType(entry, "4405140135", name), wxID_CANCEL);
                          return PeselListsType(entry, "44051401359", name);
                      }),
                  BoxStartingWith(L"Nieprawidłowa długość numeru PESEL"),
                  BoxStartingWith(L"Pozycja czarnej listy została dodana"),
                  // The same number again is refused before anything is written.
                  ExpectAnswered<TFCzarnaListaPoz>([&](TFCzarnaListaPoz& entry)
                                                   { return PeselListsType(entry, "44051401359", "Inny"); }),
                  BoxStartingWith(L"Istnieje już inna pozycja czarnej listy z tym samym numerem Pesel"));
    EXPECT_EQ(rows, 1);
    // One row covers both refusals: neither the ten-digit number nor the repeated one was written.
    EXPECT_EQ(Scalar("SELECT count(*) FROM PARAMETR WHERE GRUPA = 'CZARNA_LST'"), "1");
    EXPECT_EQ(wxString::FromUTF8(Scalar("SELECT OPIS FROM PARAMETR WHERE GRUPA = 'CZARNA_LST'")), name);
    test::CloseTestMainWindow(main);
}

TEST_F(PeselListsTest, ExceptionsKeepTheirNumbersApartAndArePurged)
{
    // Two exceptions as the list's "Dodaj" adds them.
    TFLstPeselSpecjal list(nullptr);
    // The list is never shown here, so it is filled by hand before its tools are used.
    ASSERT_TRUE(list.Requery());
    for (const auto& [number, text] : {std::pair{"02070803628", "a"}, std::pair{"44051401359", "b"}})
        wxTEST_DIALOG(PeselListsTool(list, ListToolAdd),
                      ExpectAnswered<TFPeselSpecjal>([number, text](TFPeselSpecjal& entry)
                                                     { return PeselListsType(entry, number, text); }),
                      BoxStartingWith(L"Wyjątek dla numeru PESEL został dodany"));
    // Rows 0 and 1 are selected below, so the test cannot go on with fewer.
    ASSERT_EQ(list.GetList()->GetItemCount(), 2);
    // Both identifiers are read before the edit and the deletion, while the rows can still be
    // found by their numbers.
    const std::string first =
        Scalar("SELECT ID_PARAMETR FROM PARAMETR WHERE GRUPA = 'PESEL' AND NAZWA = '02070803628'");
    const long second =
        std::stol(Scalar("SELECT ID_PARAMETR FROM PARAMETR WHERE GRUPA = 'PESEL' AND NAZWA = '44051401359'"));
    // Row 1 is 44051401359 whether the list follows the order of adding or the order of the
    // numbers.
    list.GetList()->SelectRow(1);
    wxTEST_DIALOG(PeselListsTool(list, ListToolEdit),
                  ExpectAnswered<TFPeselSpecjal>(
                      [second](TFPeselSpecjal& entry)
                      {
                          EXPECT_EQ(entry.GetEntryId(), second);
                          EXPECT_EQ(entry.numberField->GetEnteredText(), "44051401359");
                          // Another exception's number, then its own with a new text.
                          EXPECT_EQ(PeselListsType(entry, "02070803628", "c"), wxID_CANCEL);
                          // Keeping its own number must not count as a repetition, so the check
                          // has to leave out the entry being edited. The empty text is accepted
                          // and replaces "b".
                          return PeselListsType(entry, "44051401359", "");
                      }),
                  BoxStartingWith(L"Istnieje już inny wyjątek numeru PESEL z tą samą wartością"),
                  BoxStartingWith(L"Wyjątek dla numeru PESEL został zmieniony"));
    EXPECT_EQ(Scalar(("SELECT OPIS FROM PARAMETR WHERE ID_PARAMETR = " + std::to_string(second)).c_str()),
              "");

    list.GetList()->SelectRow(0);
    // wxExpectModal takes the wxYES flag for a message dialog and answers it as the Yes button.
    wxTEST_DIALOG(PeselListsTool(list, ListToolDelete),
                  wxExpectModal<wxMessageDialog>(wxYES).Describe("the delete question"));
    // Counting by identifier shows that the row itself is gone, not just marked as deleted.
    EXPECT_EQ(Scalar(("SELECT count(*) FROM PARAMETR WHERE ID_PARAMETR = " + first).c_str()), "0");
    EXPECT_EQ(list.GetList()->GetItemCount(), 1);
}

// The report of refused saves runs straight from its command function: the
// side-tree item stays hidden until the second engine library is loaded.
TEST_F(PeselListsTest, RefusedSavesOfBlackListedPersonsAreReported)
{
    // The entry as the black list's "Dodaj" saves it.
    {
        // The block ends the entry dialog's life before the person is saved; identifier 0 starts a
        // new entry.
        TFCzarnaListaPoz entry(nullptr);
        ASSERT_TRUE(entry.LoadEntry(0));
        wxTEST_DIALOG(EXPECT_EQ(PeselListsType(entry, "44051401359", "Kowalski"), wxID_OK),
                      BoxStartingWith(L"Pozycja czarnej listy została dodana"));
    }
    // The number is on the black list by now, so the engine refuses the new person, and that
    // refusal is what the report has to show.
    EXPECT_FALSE(TEngineQuery().ExecuteWrite("<OSOBA_NOWA NAZWISKO=\"A\" PESEL=\"44051401359\"/>", false));
    auto* main = new TMainFrame(nullptr, wxID_ANY, L"główne");
    auto* page = new wxHtmlWindow1(main, 200);
    main->SetCurrentPage(page);
    // The dialog is accepted with the values it opens with, and these must take in the attempt
    // made a moment ago.
    wxTEST_DIALOG(ShowBlackListAttempts(*main), ExpectAnswered<TFDaty1>([](TFDaty1&) { return wxID_OK; }));
    const wxString html = page->GetHtml();
    EXPECT_TRUE(html.Contains(L"Czarna lista - próby zapisu osób")) << html;
    // The name in brackets comes from the black list entry; the refused person was called "A".
    EXPECT_TRUE(html.Contains(L"44051401359 (Kowalski)"));
    EXPECT_TRUE(html.Contains(L"Próba zapisu"));
    // Destroy also takes the page, a child of the frame.
    main->Destroy();
}
