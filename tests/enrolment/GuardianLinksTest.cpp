// Lists of ward-guardian links through the real engine, reached from the main
// window: a guardian's wards from the guardian's side tree, a resident's
// guardians from the resident's; links added, refused and deleted.
#include "commands/TTree_menu.h"
#include "controls/wxComboBoxId.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandIds.h"
#include "core/Dictionaries.h"
#include "enrolment/TFWychowanekLista.h"
#include "forms/TFOpiekunPolaczenie.h"
#include "forms/TFWychowanekPolaczenie.h"
#include "lists/TFWybOpiekunPelny.h"
#include "lists/TFWybWychowanekPelny.h"
#include "lists/TListaToolBar.h"
#include "people/TFOpiekunLista.h"
#include "shell/TMain.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/PersonThroughCommand.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <gtest/gtest.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Checks ward-guardian links from both ends: a guardian's wards and a resident's guardians. The
// fixture saves four people, loads the dictionaries and shows a main window; each test opens a
// list dialog from it and works that list with menu and button events. Adding or deleting raises
// further dialogs while the list's own answer is still running, and these take the expectations
// after it in the order they appear, so clicks and expectations must be kept in step. Each test
// ends by reading KL_POLACZENIE directly, since the lists do not show the stored status.
class GuardianLinksTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Opened before the assertions below, so a failed SetUp can leave the store open with no
        // window; TearDown checks the two separately.
        config.Open();
        // A ward, two guardians and a resident, saved by their record windows.
        ward = AddPersonThroughCommand("WYCHOWANEK", "Nowak", "Ewa", "TYP=\"10\" STATUS=\"1\"");
        adam = AddPersonThroughCommand("OPIEKUN", "Nowak", "Adam", "TYP=\"11\" STATUS=\"1\"");
        anna = AddPersonThroughCommand("OPIEKUN", "Lis", "Anna", "TYP=\"11\" STATUS=\"1\"");
        resident = AddPersonThroughCommand("MIESZKANIEC", "Kowal", "Jan", "TYP=\"16\" STATUS=\"1\"");
        ASSERT_GT(resident, 0);
        ASSERT_TRUE(LoadDictionaries()); // as at log-in
        main = new TMain(nullptr, wxID_ANY);
        main->Show();
    }
    void TearDown() override
    {
        if (main)
        {
            test::CloseTestMainWindow(main);
        }
        // Does not depend on main, because the store is opened well before the window is created.
        if (config.IsOpen())
            config.Close();
        RealEngineTest::TearDown();
    }

    // Has the same name as the support function, so the call needs the test:: qualifier:
    // unqualified lookup would stop at this one-argument member. The id is printed on failure to
    // tell which item did not respond.
    void ActivateSideTreeItem(long id)
    {
        EXPECT_TRUE(test::ActivateSideTreeItem(*main->GetSideTree(), id)) << id;
    }

    TempConfigStore config;
    TMain* main = nullptr;
    // Ids given by the engine; 0 means not saved yet.
    long ward = 0, adam = 0, anna = 0, resident = 0;
};

// Toolbar clicks arrive as menu events in wxWidgets. The handler runs before this returns, with
// any dialogs it opens, so the list can be checked on the next line.
void GuardianLinksTool(wxDialog& dialog, int id)
{
    wxCommandEvent click(wxEVT_MENU, id);
    dialog.ProcessWindowEvent(click);
}

// The event goes straight to the dialog, not through the button, so whether the button is enabled
// plays no part.
void GuardianLinksPress(wxDialog& dialog, int id)
{
    wxCommandEvent press(wxEVT_BUTTON, id);
    dialog.ProcessWindowEvent(press);
}

// Looks the column up by field name, so the checks do not depend on the order of the columns. Rows
// count from 0.
wxString GuardianLinksCell(wxXmlVirtListCtrl* list, long row, const wxString& field)
{
    return list->GetCellText(row, list->FindColumn(field));
}
} // namespace

TEST_F(GuardianLinksTest, WardsOfAGuardianFromTheSideTreeLinkedAndUnlinked)
{
    // Opening the guardian's page switches the side tree to the guardian branch, which holds the
    // item activated below.
    ASSERT_TRUE(main->OpenLink(wxString::Format("DANE_OPIEKUNA?ID=%ld", adam)));
    EXPECT_EQ(BranchGuardian, main->GetSideTree()->GetBranchId());

    wxTEST_DIALOG(ActivateSideTreeItem(TreeGuardianWards),
                  ExpectAnswered<TFWychowanekLista>(
                      [&](TFWychowanekLista& list)
                      {
                          EXPECT_EQ(list.GetTitle(), L"Lista podopiecznych");
                          EXPECT_EQ(list.GetClientId(), adam);
                          // A link has no edit tool here: the toolbar lookup gives null for it.
                          EXPECT_EQ(list.GetToolbar()->FindById(ListToolEdit), nullptr);
                          EXPECT_EQ(list.GetList()->GetItemCount(), 0);
                          // The five tool clicks use up the later expectations in turn: this
                          // Delete takes the warning box, the first Add the cancelled link dialog,
                          // the second Add the filled one together with its ward search, and the
                          // last two Deletes the No and the Yes.
                          GuardianLinksTool(list, ListToolDelete); // nothing selected
                          GuardianLinksTool(list, ListToolAdd);    // cancelled: nothing stored
                          GuardianLinksTool(list, ListToolAdd);
                          // One row after two Adds shows that the cancelled one left nothing
                          // behind.
                          EXPECT_EQ(list.GetList()->GetItemCount(), 1);
                          EXPECT_EQ(GuardianLinksCell(list.GetList(), 0, "WYCHOWANEK"), "Nowak Ewa");
                          // Kind 2, picked in the link dialog, is shown by its name and not its
                          // number.
                          EXPECT_EQ(GuardianLinksCell(list.GetList(), 0, "WARTOSC"), "Matka");
                          // The test never enters a date, so it must have been filled in on
                          // saving.
                          EXPECT_FALSE(GuardianLinksCell(list.GetList(), 0, "DATA_WPISU").empty());
                          // Selected once for both Deletes: the row has to stay selected after the
                          // No, or the second click would bring the warning box and not the
                          // question.
                          list.GetList()->SelectRow(0);
                          GuardianLinksTool(list, ListToolDelete); // answered No
                          EXPECT_EQ(list.GetList()->GetItemCount(), 1);
                          GuardianLinksTool(list, ListToolDelete); // answered Yes
                          EXPECT_EQ(list.GetList()->GetItemCount(), 0);
                          return wxID_CANCEL;
                      }),
                  BoxStartingWith(L"Żadna linia nie została wybrana"),
                  ExpectAnswered<TFOpiekunPolaczenie>([](TFOpiekunPolaczenie&) { return wxID_CANCEL; }),
                  ExpectAnswered<TFOpiekunPolaczenie>(
                      [](TFOpiekunPolaczenie& link)
                      {
                          // The guardian comes from the list the dialog was opened from; only the
                          // ward and the kind are left to choose.
                          EXPECT_EQ(link.GetGuardianLabel()->GetLabel(), "Nowak Adam");
                          // Opens the ward search, answered by the next expectation, so the field
                          // is already filled when the press returns.
                          GuardianLinksPress(link, TFOpiekunPolaczenie::ChooseWardId);
                          EXPECT_EQ(link.GetWardField()->GetValue(), "Nowak Ewa");
                          link.GetKindList()->SelectId(2);
                          // Saves directly and turns the result into the return code, so a failed
                          // save closes the dialog as cancelled and the row count in the list
                          // gives it away.
                          return link.Save() ? wxID_OK : wxID_CANCEL;
                      }),
                  ExpectAnswered<TFWybWychowanekPelny>(
                      [this](TFWybWychowanekPelny& search)
                      {
                          // Stands in for picking a row: the search passes its choice back in
                          // selectedId, taken up when it ends with OK.
                          search.selectedId = ward;
                          return wxID_OK;
                      }),
                  wxExpectModal<wxMessageDialog>(wxNO).Describe("the delete question"),
                  wxExpectModal<wxMessageDialog>(wxYES).Describe("the delete question again"));

    // Deleting keeps the row and marks it with STATUS 2, though the list no longer shows it. With
    // ward 1 and guardian 2 the text would be 1|2|2|2: ward, guardian, kind, status. group_concat
    // joins all rows, so a stray second link would also fail the comparison.
    EXPECT_EQ(
        Scalar("SELECT group_concat(ID_KLIENT1 || '|' || ID_KLIENT2 || '|' || WARTOSC || '|' || STATUS) "
               "FROM KL_POLACZENIE"),
        wxString::Format("%ld|%ld|2|2", ward, adam).utf8_string());
}

TEST_F(GuardianLinksTest, GuardiansOfAResidentAddedFromTheWardSide)
{
    // An older build's link of a kind no list offers shows as stored: written
    // straight, as no window of this build stores that kind.
    Sql(wxString::Format(
            "INSERT INTO KL_POLACZENIE (ID_KLIENT1, ID_KLIENT2, TYP, WARTOSC, STATUS, DATA_WPISU) "
            "VALUES (%ld, %ld, 1, 7, 1, '2024-09-01')",
            resident, adam)
            .utf8_string()
            .c_str());
    // The command is dispatched without opening the resident's page, so the current resident is
    // set by hand.
    main->currentResidentId = resident;

    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeResidentProxies)),
                  ExpectAnswered<TFOpiekunLista>(
                      [&](TFOpiekunLista& list)
                      {
                          EXPECT_EQ(list.GetTitle(), L"Lista opiekunów");
                          EXPECT_EQ(list.GetList()->GetItemCount(), 1);
                          EXPECT_EQ(GuardianLinksCell(list.GetList(), 0, "OPIEKUN"), "Nowak Adam");
                          // Kind 7 has no name to show, so the cell falls back to the stored
                          // number and the row is still listed.
                          EXPECT_EQ(GuardianLinksCell(list.GetList(), 0, "WARTOSC"), "7");
                          EXPECT_EQ(list.GetList()->FindColumn("WYCHOWANEK"), 0);
                          // Raises the link dialog, which in turn raises the missing guardian box,
                          // the cancelled search and the missing kind box, in the order of the
                          // expectations below.
                          GuardianLinksTool(list, ListToolAdd);
                          EXPECT_EQ(list.GetList()->GetItemCount(), 2);
                          // The new link comes after the older one, so it is read from row 1.
                          EXPECT_EQ(GuardianLinksCell(list.GetList(), 1, "OPIEKUN"), "Lis Anna");
                          EXPECT_EQ(GuardianLinksCell(list.GetList(), 1, "WARTOSC"), L"Osoba upoważniona");
                          return wxID_CANCEL;
                      }),
                  ExpectAnswered<TFWychowanekPolaczenie>(
                      [this](TFWychowanekPolaczenie& link)
                      {
                          EXPECT_EQ(link.GetTitle(), L"Wychowanek - połączenie");
                          EXPECT_EQ(link.GetWardLabel()->GetLabel(), "Kowal Jan");
                          // OK at once reports only the missing guardian.
                          GuardianLinksPress(link, wxID_OK);
                          // A search left without a choice changes nothing.
                          GuardianLinksPress(link, TFWychowanekPolaczenie::ChooseGuardianId);
                          // 0 stands for no guardian chosen, which is what the cancelled search
                          // must leave.
                          EXPECT_EQ(link.GetGuardianId(), 0);
                          // The second guardian chosen replaces the first.
                          link.SetGuardian(adam);
                          link.SetGuardian(anna);
                          EXPECT_EQ(link.GetGuardianField()->GetValue(), "Lis Anna");
                          // With a guardian set, the same press now gets as far as the kind and
                          // reports that instead; neither refused press closes the dialog for
                          // good, as the save below still works.
                          GuardianLinksPress(link, wxID_OK); // no kind yet
                          // Kind 4 is the one the list shows as Osoba upoważniona once the link is
                          // saved.
                          link.GetKindList()->SelectId(4);
                          return link.Save() ? wxID_OK : wxID_CANCEL;
                      }),
                  BoxStartingWith(L"Opiekun nie został wybrany"),
                  ExpectAnswered<TFWybOpiekunPelny>([](TFWybOpiekunPelny&) { return wxID_CANCEL; }),
                  BoxStartingWith(L"Rodzaj związku opiekuna z wychowankiem nie został określony"));

    // The resident is stored in ID_KLIENT1, the same side as the ward in the other test, and a
    // live link has STATUS 1. Filtering on anna and kind 4 leaves out the row inserted for adam,
    // so the count is 1 only if the replaced choice was the one saved, and saved once.
    EXPECT_EQ(
        Scalar(wxString::Format("SELECT count(*) FROM KL_POLACZENIE WHERE ID_KLIENT1 = %ld AND ID_KLIENT2 = "
                                "%ld AND WARTOSC = 4 AND STATUS = 1",
                                resident, anna)
                   .utf8_string()
                   .c_str()),
        "1");
}
