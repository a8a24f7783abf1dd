// The rights windows in the real main window on the built engine: an
// operator's own rights from his side tree, ticked, saved, shown again and in
// force at his next log-in; rights profiles from the administration branch.
#include "BuildPaths.h"
#include "admin/rights/RightsProfiles.h"
#include "admin/rights/TFPrawa.h"
#include "admin/rights/TFProfilePraw.h"
#include "admin/rights/TRightsList.h"
#include "commands/TTree_menu.h"
#include "controls/TCheckListView.h"
#include "controls/TFXmlWybor.h"
#include "controls/wxXmlListCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/DllCom.h"
#include "core/EngineExecute.h"
#include "core/EngineLibrary.h"
#include "core/LocalConfig.h"
#include "core/MainWindowHost.h"
#include "core/Reconnect.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TRights.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include "shell/TFFirstAdmin.h"
#include "shell/TLogin.h"
#include "shell/TMain.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/FreshProgramTest.h"
#include "tests/support/ListHeaders.h"
#include "tests/support/LoginAnswers.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/OtherWorkstation.h"
#include "tests/support/ScriptedEngine.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <wx/config.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
using RightsLogin = test::LogInAs;

using RightsFirstAdmin = test::FirstAdministrator;

// Row of the right on the list, -1 when it has none.
long RowOfRight(const TRightsList& list, long right)
{
    // Goes from the top and returns the first match. A caller that hands the result straight to
    // Check or IsCheckedAt counts on the right being on that page, since -1 is no row.
    for (long row = 0; row < list.GetItemCount(); ++row)
        if (list.GetRightAt(row) == right)
            return row;
    return -1;
}
} // namespace

// The fixture works on two levels. Execute sends a command text past the windows, for data a test
// only needs to be there. Menu, Relogin and OpenOperatorRights go through the main window as an
// operator would. The base class supplies main and, for the second workstation's log-in, the
// directory of the database.
class RightsDialogTest : public test::FreshProgramTest
{
protected:
    bool Execute(const wxString& command)
    {
        // The query lives for this one call, so its answer is gone on return and success is the
        // result. A test that needs fields from the answer holds a TEngineQuery of its own, as
        // AddOperator does.
        TEngineQuery query;
        return query.Execute(command, false);
    }
    void Menu(long id)
    {
        // The event is handled synchronously: Menu returns when the command's handler is done,
        // with the modal dialogs it opened already closed. That is what lets Relogin wrap the call
        // in wxTEST_DIALOG.
        wxCommandEvent event(wxEVT_MENU, static_cast<int>(id));
        event.SetEventObject(main);
        main->ProcessWindowEvent(event);
    }
    void Relogin(const char* user, const char* password)
    {
        // The expectations are met in the order given, first the log-in window, then the message
        // about the booking date. The second is optional, so a log-in that brings no such message
        // passes too.
        wxTEST_DIALOG(Menu(CmdRelogin), RightsLogin(user, password),
                      wxExpectModal<wxMessageDialog>(wxID_OK).Optional().Describe("booking date"));
    }
    // An operator as the operators window sends it; the new id.
    long AddOperator(const char* user, const char* password)
    {
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value. The engine gets the password's digest, while Relogin later types the same
        // password in plain text.
        EXPECT_TRUE(Execute(FormatCommand("<OPERATOR_NOWY USER_NAME=\"%s\" HASLO=\"%s\" IMIE=\"Jan\" "
                                          "NAZWISKO=\"Nowak\" TYP=\"0\" STATUS=\"1\"/>",
                                          wxString(user), EngineMd5Digest(password))));
        // The id is looked up by user name in a second command, since Execute hands back nothing
        // from the answer to the first.
        TEngineQuery query;
        EXPECT_TRUE(
            query.Execute(FormatCommand("<OPERATOR_DANE_UN USER_NAME=\"%s\"/>", wxString(user)), false));
        return query.GetFieldLong("ID_OPERATOR");
    }
    // The system options dialog's save of rights control.
    void SwitchRightsControlOn()
    {
        // ASSERT leaves this helper alone, not the test that called it: when the option cannot be
        // saved the log-in below is skipped, the failure is recorded and the test goes on.
        ASSERT_TRUE(Execute(
            "<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE BezpKontrolaPraw=\"1\"/></OPCJE>"));
        // The administrator logs in again so that what follows runs in a session begun with rights
        // control already on.
        Relogin("admin", "tajne1");
    }
    // The operator's rights dialog from the side tree of his page.
    void OpenOperatorRights(long operatorId, std::function<int(TFPrawa&)> answer)
    {
        // The operator's page has to be shown first, because the item activated next belongs to
        // the side tree that goes with that page.
        static_cast<MainWindowHost*>(main)->ShowRecordPage(RecordPage::Operator, operatorId);
        // Carries the result out of the wxTEST_DIALOG macro, so that an item which could not be
        // activated is reported apart from a dialog that did not come.
        bool activated = false;
        wxTEST_DIALOG(activated = test::ActivateSideTreeItem(*main->GetSideTree(), TreeOperatorRights),
                      test::ExpectAnswered<TFPrawa>(std::move(answer)));
        EXPECT_TRUE(activated);
    }
};

TEST_F(RightsDialogTest, OperatorRightsTickedSavedShownAgainAndHeldAtLogIn)
{
    // The administrator's session does both openings of the dialog below. jan himself logs in only
    // at the end, to see what the saved list gives him.
    const long jan = AddOperator("jan", "jan1");
    SwitchRightsControlOn();

    OpenOperatorRights(jan,
                       [](TFPrawa& dialog)
                       {
                           EXPECT_EQ(RightsKindOperator, dialog.GetKind());
                           // Nothing is stored for jan yet, so the dialog starts a new list. The
                           // second opening expects IsEditing to be true because the Save below
                           // has stored one.
                           EXPECT_FALSE(dialog.IsEditing());
                           EXPECT_EQ("Jan Nowak", dialog.GetDescriptionField()->GetValue());
                           EXPECT_EQ(13u, dialog.GetNotebook()->GetPageCount());
                           // "Plik" and "POMOC" open checked and cannot be cleared.
                           TRightsList& menu = *dialog.GetSectionLists().front();
                           // Rows are looked up by right number, so the test does not depend on
                           // the order of the items between the first and the last.
                           const long plik = RowOfRight(menu, 41), pomoc = RowOfRight(menu, 51);
                           EXPECT_EQ(0, plik);
                           EXPECT_EQ(menu.GetItemCount() - 1, pomoc);
                           EXPECT_TRUE(menu.IsCheckedAt(plik) && menu.IsCheckedAt(pomoc));
                           EXPECT_FALSE(menu.GetControl()->IsItemEnabled(plik));
                           // The pupil's "Dane" with its branch, the counters' right.
                           TRightsList& pupil = *dialog.FindSection(512);
                           // CheckSelectedBranch works from the selected row, so the row has to be
                           // selected before the call. Starting at 1002 it marks that item and the
                           // ones under it, which is why 1004, 1008 and 1010 are expected at the
                           // second opening though the test never names them here.
                           pupil.GetControl()->SetItemState(RowOfRight(pupil, 1002), wxLIST_STATE_SELECTED,
                                                            wxLIST_STATE_SELECTED);
                           pupil.CheckSelectedBranch();
                           TRightsList& admin = *dialog.FindSection(2816);
                           // A single mark on another page, set without turning the notebook to
                           // it. Save has to gather the marks of the pages together, not just
                           // those of the page in view.
                           admin.GetControl()->Check(RowOfRight(admin, 1341));
                           // Rights listed in no other page have their own.
                           EXPECT_NE(-1, RowOfRight(*dialog.FindSection(3328), 1007));
                           // The level is stored with the list: 3 is expected in the field at the
                           // second opening and as SessionRights.adminLevel after jan's log-in.
                           dialog.GetLevelField()->SetValue(3);
                           EXPECT_TRUE(dialog.Save());
                           // Returns the code the dialog itself holds after Save, not one made up
                           // by the test, so the modal loop ends with the dialog's own result.
                           return dialog.GetReturnCode();
                       });

    OpenOperatorRights(jan,
                       [](TFPrawa& dialog)
                       {
                           // From here on the values come from the engine: this is a new dialog
                           // object, and nothing is left of the marks made in the first one.
                           EXPECT_TRUE(dialog.IsEditing());
                           EXPECT_EQ(3, dialog.GetLevelField()->GetValue());
                           const TRightsList& pupil = *dialog.FindSection(512);
                           // The branch marked through its top item 1002. The number is streamed
                           // into the check so that a failure names the right and not just a row.
                           for (long right : {1002L, 1004L, 1008L, 1010L})
                               EXPECT_TRUE(pupil.IsCheckedAt(RowOfRight(pupil, right))) << right;
                           // Items of the same page outside that branch. They would be marked if
                           // the branch ran on past its end or the whole page were ticked.
                           for (long right : {1001L, 1005L, 1006L})
                               EXPECT_FALSE(pupil.IsCheckedAt(RowOfRight(pupil, right))) << right;
                           const TRightsList& admin = *dialog.FindSection(2816);
                           EXPECT_TRUE(admin.IsCheckedAt(RowOfRight(admin, 1341)));
                           // Cancel leaves the stored list as the first opening saved it, so the
                           // log-in below tests that save alone.
                           return int(wxID_CANCEL);
                       });

    // At his log-in he holds what was ticked and nothing else.
    Relogin("jan", "jan1");
    // A fatal check, because the rights compared below would be the administrator's if this log-in
    // had not taken place.
    ASSERT_EQ("jan", SessionOperator.userName);
    // 41 and 51 are in force without the test having ticked them: they are the menu page's fixed
    // items and were saved as checked. 1002 and 1008 come from the branch, 1341 from the single
    // mark.
    for (long right : {41L, 51L, 1002L, 1008L, 1341L})
        EXPECT_TRUE(HasRight(SessionRights, right)) << right;
    // 1340 stands for the page where just 1341 was ticked: one mark there must not bring its
    // neighbour along.
    for (long right : {1001L, 1005L, 1340L})
        EXPECT_FALSE(HasRight(SessionRights, right)) << right;
    EXPECT_EQ(3, SessionRights.adminLevel);
}

TEST_F(RightsDialogTest, ProfilesAddedAndDeletedFromTheAdministrationBranch)
{
    main->GetSideTree()->ShowBranch(BranchAdministration, 0);
    bool activated = false;
    // The profile's whole life runs while this one window stays open. The inner wxTEST_DIALOG
    // calls answer the dialogs opened on top of it, so the list is seen to follow an addition, an
    // edit and a deletion without being opened again.
    wxTEST_DIALOG(
        activated = test::ActivateSideTreeItem(*main->GetSideTree(), TreeAdminRightsProfiles),
        test::ExpectAnswered<TFProfilePraw>(
            [](TFProfilePraw& window)
            {
                EXPECT_EQ("Profile praw", window.GetTitle());
                // The test starts without profiles, so the count of 1 after the addition and row 0
                // below can mean only the profile made here.
                EXPECT_EQ(0, window.GetList()->GetItemCount());
                wxTEST_DIALOG(window.OnAdd(),
                              test::ExpectAnswered<TFPrawa>(
                                  [](TFPrawa& dialog)
                                  {
                                      // A profile without a description is refused.
                                      wxTEST_DIALOG(EXPECT_FALSE(dialog.Save()),
                                                    test::ExpectBox("Podaj opis profilu praw", L"Błąd"));
                                      // A new profile may be restricted from the start,
                                      // and lock printouts.
                                      EXPECT_TRUE(dialog.GetRestrictedBox()->IsShown());
                                      EXPECT_GT(
                                          dialog.FindSection(RightsSectionPrintoutLocks)->GetItemCount(), 1);
                                      // The ampersand is there on purpose: it is a special
                                      // character in the XML commands and has to come back
                                      // unchanged in the list and in the choices below.
                                      dialog.GetDescriptionField()->ChangeValue("Sekretariat & kasa");
                                      dialog.GetLevelField()->SetValue(2);
                                      TRightsList& cash = *dialog.FindSection(2048);
                                      // The whole page is ticked, so when the profile is edited a
                                      // look at row 0 is enough to see that the marks were stored.
                                      cash.CheckAll();
                                      EXPECT_TRUE(dialog.Save());
                                      return dialog.GetReturnCode();
                                  }));
                // The same control is read after each step below. The reads by column name, the
                // edit and the deletion all go by its selected row, so a row has to be selected
                // before them.
                wxXmlListCtrl* list = window.GetList();
                EXPECT_EQ(1, list->GetItemCount());
                EXPECT_EQ(test::ListHeaders(list),
                          (std::vector<wxString>{"Opis", L"Ograniczony dostęp", "Poziom administracyjny"}));
                list->SelectRow(0);
                EXPECT_EQ("Sekretariat & kasa", list->GetSelectedText("OPIS"));
                EXPECT_EQ("2", list->GetSelectedText("POZIOM_ADM"));
                // The operator dialog's choices and its level test.
                wxArrayString choices;
                // The profile's level 2 lies below the limit of 100, so it is listed. An entry is
                // the id, a dollar sign and the description: a profile with id 7 would give
                // "7$Sekretariat & kasa".
                ListRightsProfilesBelowLevel(choices, 100);
                EXPECT_EQ(wxArrayString(1, wxString::Format("%ld$Sekretariat & kasa", list->GetSelectedId())),
                          choices);
                EXPECT_TRUE(IsProfileBelowOwnLevel(list->GetSelectedId()));
                // The level test also answers true for id 0, so a caller may pass 0 without asking
                // first.
                EXPECT_TRUE(IsProfileBelowOwnLevel(0));

                // Edited: restricted access shows "T".
                wxTEST_DIALOG(window.OnEdit(), test::ExpectAnswered<TFPrawa>(
                                                   [](TFPrawa& dialog)
                                                   {
                                                       EXPECT_TRUE(dialog.IsEditing());
                                                       const TRightsList& cash = *dialog.FindSection(2048);
                                                       EXPECT_TRUE(cash.IsCheckedAt(0));
                                                       // Description and level stay as loaded; this box is
                                                       // the one change, and the list has to show it after
                                                       // the save.
                                                       dialog.GetRestrictedBox()->SetValue(true);
                                                       EXPECT_TRUE(dialog.Save());
                                                       return dialog.GetReturnCode();
                                                   }));
                // Selected again because GetSelectedText and the deletion below need a selected
                // row, and the test does not count on the edit having kept the selection.
                list->SelectRow(0);
                EXPECT_EQ("T", list->GetSelectedText("OGRANICZONY_DOSTEP"));

                // The question is answered with yes. The row selected above is the one deleted,
                // and the count of 0 shows that the open window has taken it off its list.
                wxTEST_DIALOG(window.OnDelete(),
                              test::ExpectBox(L"Czy usunąć wybrany profil praw?", "Pytanie", wxID_YES));
                EXPECT_EQ(0, list->GetItemCount());
                return int(wxID_CANCEL);
            }));
    EXPECT_TRUE(activated);
}

TEST_F(RightsDialogTest, OneLockListPerCityFromTheAdministrationBranch)
{
    // A city as the group tree's editor adds it.
    ASSERT_TRUE(Execute("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"0\" NAZWA=\"Opole\" PRZESTRZEN=\"GRUPA\" "
                        "OPIS=\"\" TYP=\"1\" ILOSC=\"0\" STATUS1=\"0\"></GRUPA>"));
    // Used by both additions below, so the refusal of the second is due to the city alone. The
    // description field has to show the chosen city's name.
    const auto chooseOpole = [](TFPrawa& dialog)
    {
        // The press is handed to the button itself. Being a command event, it climbs to the parent
        // windows when the button does not handle it, so a handler in the dialog is reached as
        // with a real click.
        wxCommandEvent press(wxEVT_BUTTON, dialog.GetCityButton()->GetId());
        press.SetEventObject(dialog.GetCityButton());
        wxTEST_DIALOG(dialog.GetCityButton()->ProcessWindowEvent(press),
                      test::ExpectAnswered<TFXmlWybor>(
                          [](TFXmlWybor& chooser)
                          {
                              // Takes the first row without reading it; the check of the
                              // description field after the choice proves that it was the city
                              // added above.
                              chooser.GetList()->SelectRow(0);
                              return int(wxID_OK);
                          }));
        EXPECT_EQ("Opole", dialog.GetDescriptionField()->GetValue());
    };
    main->GetSideTree()->ShowBranch(BranchAdministration, 0);
    bool activated = false;
    wxTEST_DIALOG(
        activated = test::ActivateSideTreeItem(*main->GetSideTree(), TreeAdminRightsLocks),
        test::ExpectAnswered<TFProfilePraw>(
            [&](TFProfilePraw& window)
            {
                // The window class is the one that shows the rights profiles, here opened for the
                // locks. The titles of this window and of its dialog tell the two uses apart.
                EXPECT_EQ("Blokada praw", window.GetTitle());
                wxTEST_DIALOG(window.OnAdd(),
                              test::ExpectAnswered<TFPrawa>(
                                  [&](TFPrawa& dialog)
                                  {
                                      EXPECT_EQ("Blokada praw dla miasta", dialog.GetTitle());
                                      // Where a profile lacks a description, a lock list lacks its
                                      // city. The refusal leaves the dialog open and usable: the
                                      // same object gets its city next and then saves.
                                      wxTEST_DIALOG(EXPECT_FALSE(dialog.Save()),
                                                    test::ExpectBox("Wybierz miasto", L"Błąd"));
                                      chooseOpole(dialog);
                                      TRightsList& cash = *dialog.FindSection(2048);
                                      // One mark is enough to recognise the list when it is opened
                                      // for editing at the end.
                                      cash.GetControl()->Check(RowOfRight(cash, 1188));
                                      EXPECT_TRUE(dialog.Save());
                                      return dialog.GetReturnCode();
                                  }));
                EXPECT_EQ(1, window.GetList()->GetItemCount());
                // A second list of the same city is refused.
                wxTEST_DIALOG(
                    window.OnAdd(),
                    test::ExpectAnswered<TFPrawa>(
                        [&](TFPrawa& dialog)
                        {
                            // Choosing a city that already has a list is allowed; the refusal
                            // comes at Save. No right is ticked here, so the city is the only
                            // thing that can be objected to.
                            chooseOpole(dialog);
                            wxTEST_DIALOG(
                                EXPECT_FALSE(dialog.Save()),
                                test::ExpectBox(L"Istnieje już lista blokad praw dla wybranego miasta",
                                                L"Błąd"));
                            // The refused dialog stays open, so the answer closes it with Cancel
                            // and nothing is stored.
                            return int(wxID_CANCEL);
                        }));
                // Its own list saves again.
                window.GetList()->SelectRow(0);
                wxTEST_DIALOG(window.OnEdit(), test::ExpectAnswered<TFPrawa>(
                                                   [](TFPrawa& dialog)
                                                   {
                                                       EXPECT_EQ("Opole",
                                                                 dialog.GetDescriptionField()->GetValue());
                                                       const TRightsList& cash = *dialog.FindSection(2048);
                                                       EXPECT_TRUE(cash.IsCheckedAt(RowOfRight(cash, 1188)));
                                                       // The check for a second list of the same city must
                                                       // leave out the list being edited. If it counted
                                                       // that one, a city's list could not be saved again
                                                       // after its first save.
                                                       EXPECT_TRUE(dialog.Save());
                                                       return dialog.GetReturnCode();
                                                   }));
                // Still one row: the refused addition left nothing behind, and the edit changed
                // the stored list instead of adding another.
                EXPECT_EQ(1, window.GetList()->GetItemCount());
                return int(wxID_CANCEL);
            }));
    EXPECT_TRUE(activated);
}

TEST_F(RightsDialogTest, OperatorWhoKeepsRightsGivesOnlyWhatHeHolds)
{
    // kier's list is stored by a command below, not through the dialog. A WARTOSC there is the
    // page's section code with bit 0 set for a held right: 1281 is 1280 + 1 and 513 is 512 + 1.
    const long kier = AddOperator("kier", "kier1");
    const long jan = AddOperator("jan", "jan1");
    // His own list as the rights dialog saves it: the operator's "Dane" and
    // "Prawa indywidualne", the pupil's "Dane"; level 5.
    ASSERT_TRUE(Execute(FormatCommand(
        "<PRAWA TYP_AKCJI=\"ZAPIS\"><PRAWA_LISTA_NOWA  ID_OPERATOR=\"%ld\" TYP=\"1\" POZIOM_ADM=\"5\"/>"
        "<PRAWO ID=\"1159\" WARTOSC=\"1281\"/><PRAWO ID=\"1165\" WARTOSC=\"1281\"/>"
        "<PRAWO ID=\"1001\" WARTOSC=\"513\"/></PRAWA>",
        kier)));
    SwitchRightsControlOn();
    // He logs in after his list is stored and the control is switched on, so his session is bound
    // by both.
    Relogin("kier", "kier1");
    ASSERT_EQ("kier", SessionOperator.userName);

    OpenOperatorRights(jan,
                       [](TFPrawa& dialog)
                       {
                           // He may give levels below his own only: his is 5, so the field ends at
                           // 4.
                           EXPECT_EQ(4, dialog.GetLevelField()->GetMax());
                           TRightsList& pupil = *dialog.FindSection(512);
                           // 1001 is in the list stored for him and 1002 is not. The two sit on
                           // the same page, so the difference between them comes from his rights
                           // and not from the page.
                           const long held = RowOfRight(pupil, 1001), lacking = RowOfRight(pupil, 1002);
                           EXPECT_TRUE(pupil.GetControl()->IsItemEnabled(held));
                           EXPECT_FALSE(pupil.GetControl()->IsItemEnabled(lacking));
                           // CheckAll passes over disabled items, so the right he lacks stays
                           // unmarked although the whole page was asked for.
                           pupil.CheckAll();
                           EXPECT_FALSE(pupil.IsCheckedAt(lacking));
                           // Forced past the dialog, the engine still refuses it.
                           pupil.GetControl()->Check(lacking);
                           wxTEST_DIALOG(EXPECT_FALSE(dialog.Save()),
                                         test::BoxStartingWith(L"Brak uprawnień"));
                           // With the forced mark gone the same dialog saves, so a refusal by the
                           // engine does not spoil it. What goes out for this page is the right he
                           // holds.
                           pupil.GetControl()->Check(lacking, false);
                           EXPECT_TRUE(dialog.Save());
                           return dialog.GetReturnCode();
                       });
    Relogin("jan", "jan1");
    EXPECT_TRUE(HasRight(SessionRights, 1001));
    EXPECT_FALSE(HasRight(SessionRights, 1002));
}
TEST_F(RightsDialogTest, StaleRightsAreRefusedReadAgainAndTheChangedRightsShown)
{
    const long jan = AddOperator("jan", "jan1");
    // jan starts with a stored list that holds 1001 alone. The dialog then opens on something that
    // another workstation can change under it.
    ASSERT_TRUE(
        Execute(FormatCommand("<PRAWA TYP_AKCJI=\"ZAPIS\"><PRAWA_LISTA_NOWA  ID_OPERATOR=\"%ld\" TYP=\"1\" "
                              "POZIOM_ADM=\"0\"/><PRAWO ID=\"1001\" WARTOSC=\"513\"/></PRAWA>",
                              jan)));
    SwitchRightsControlOn();
    OpenOperatorRights(
        jan,
        [&](TFPrawa& dialog)
        {
            TRightsList& pupil = *dialog.FindSection(512);
            const long data = RowOfRight(pupil, 1001), more = RowOfRight(pupil, 1002);
            // The names are read from the page, not written out here, and their outer blanks are
            // cut off so that they can be found inside the message text.
            const wxString dataLabel = pupil.GetModel().GetText(data, 1).Strip(wxString::both);
            const wxString moreLabel = pupil.GetModel().GetText(more, 1).Strip(wxString::both);
            // The other workstation's rights dialog read the list too and adds right 1002.
            TEngineQuery read;
            // Read before the other workstation saves, because that save has to send the change
            // number of the list as it stands now. It counts as a valid edit and is accepted.
            EXPECT_TRUE(read.Execute(
                FormatCommand("<PRAWA TYP_AKCJI=\"DANE\" ID_OPERATOR=\"%ld\" TYP=\"1\"/>", jan), false));
            // When this returns, the stored list is newer than the one in the open dialog, which
            // still shows 1001 alone. The next Save therefore has to be refused.
            EXPECT_TRUE(test::RunOnOtherWorkstation(
                directory + "/test.fdb", "admin", "tajne1",
                FormatCommand("<PRAWA TYP_AKCJI=\"ZAPIS\"><PRAWA_LISTA_EDYTUJ ID_OPERATOR=\"%ld\" "
                              "ZMIANA_NR=\"%s\" TYP=\"1\" POZIOM_ADM=\"0\"/><PRAWO ID=\"1001\" "
                              "WARTOSC=\"513\"/><PRAWO ID=\"1002\" WARTOSC=\"513\"/></PRAWA>",
                              jan, read.GetField("ZMIANA_NR"))));
            pupil.GetControl()->Check(data, false);
            // Two boxes follow each other: the question, answered with yes, and then a message
            // about what this operator had changed. Save still returns false, since nothing of his
            // was stored.
            wxTEST_DIALOG(
                EXPECT_FALSE(dialog.Save()), test::BoxStartingWith(kChangedByAnotherMessage, wxID_YES),
                test::ExpectAnswered<wxMessageDialog>(
                    [&](wxMessageDialog& box)
                    {
                        // His own change is named with the value he gave it, here a mark taken
                        // away, so he can make it again. 1002 is left out because the other
                        // workstation changed it, not he.
                        EXPECT_TRUE(box.GetMessage().Contains(dataLabel + L": Nie")) << box.GetMessage();
                        EXPECT_FALSE(box.GetMessage().Contains(moreLabel + L":")) << box.GetMessage();
                        return wxID_OK;
                    }));
            // The page now shows the stored rights: 1001 is marked again, his clearing being
            // dropped, and 1002 has appeared.
            EXPECT_TRUE(pupil.IsCheckedAt(data));
            EXPECT_TRUE(pupil.IsCheckedAt(more));
            // The same change made once more on the fresh list is accepted, since nobody has saved
            // in between.
            pupil.GetControl()->Check(data, false);
            EXPECT_TRUE(dialog.Save());
            return dialog.GetReturnCode();
        });
    // The other workstation's right kept, the one taken away gone.
    TEngineQuery query;
    ASSERT_TRUE(query.Execute(
        FormatCommand("<PRAWA TYP_AKCJI=\"LISTA_PRAW\" ID_OPERATOR=\"%ld\" TYP=\"1\"/>", jan), false));
    TEngineRecordset rows;
    rows.AttachQuery(query);
    std::vector<long> granted;
    for (rows.First(); !rows.Eof(); rows.Next())
    {
        // A row alone does not mean the right is given; bit 0 of WARTOSC decides. 513 & 1 is 1 and
        // counts as granted, 512 & 1 is 0 and does not.
        if (StrToLong(rows.GetField("WARTOSC")) & 1)
            granted.push_back(StrToLong(rows.GetField("ID_PRAWO")));
    }
    // Counted rather than searched for, so a right that came back twice would fail as well.
    EXPECT_EQ(std::count(granted.begin(), granted.end(), 1001), 0);
    EXPECT_EQ(std::count(granted.begin(), granted.end(), 1002), 1);
}
} // namespace szk

// The printouts page lists the user templates under the heading of their
// kind; an employer's template has no heading and no row.
TEST_F(RightsDialogTest, PrintoutLocksListTheTemplatesOfEachKind)
{
    const auto addTemplate = [this](const char* key, const wchar_t* description)
    {
        TEngineQuery query;
        long id = 0;
        // SetId runs the save and puts the new template's id into id. The row's right number on
        // the dialog's page is built from it below.
        EXPECT_TRUE(query.SetId(
            FormatCommand(
                "<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_NOWY NAZWA=\"%s\" ID_KATEGORIA=\"0\" "
                "ID_OPERATOR=\"0\" OPIS=\"%s\" FORMAT=\"1\" HISTORIA=\"0\" KOPERTA=\"0\" PARINT1=\"0\" "
                "ID_WZORZEC_SER=\"0\" PAPID=\"0\"/><TEKST><![CDATA[<p>x</p>]]></TEKST><POLA><![CDATA[]]>"
                "</POLA><WARUNEK><![CDATA[]]></WARUNEK></WZORZEC>",
                wxString(key), wxString(description)),
            id));
        return id;
    };
    // The first part of the three keys is the same; what follows the dot differs and decides the
    // heading. The templates are added before the dialog opens, as the page is filled from what is
    // stored.
    const long pupilCard = addTemplate("u.uczen", L"Karta ucznia");
    const long groupList = addTemplate("u.grupa", L"Lista grupy");
    const long employer = addTemplate("u.pracodawca", L"Umowa pracodawcy");
    const long jan = AddOperator("jan", "jan1");
    SwitchRightsControlOn();
    OpenOperatorRights(jan,
                       [&](TFPrawa& dialog)
                       {
                           const TRightsList& page = *dialog.FindSection(RightsSectionPrintoutLocks);
                           // A template has no right number of its own in the code. Its row
                           // carries PrintoutLockBase plus the template's id, so id 7 would be
                           // looked up as PrintoutLockBase + 7.
                           const long pupilRow = RowOfRight(page, PrintoutLockBase + pupilCard);
                           const long groupRow = RowOfRight(page, PrintoutLockBase + groupList);
                           // Each template has to stand directly under its heading, 1735 or 1736,
                           // and not merely somewhere on the page.
                           EXPECT_EQ(RowOfRight(page, 1735) + 1, pupilRow);
                           EXPECT_EQ(RowOfRight(page, 1736) + 1, groupRow);
                           EXPECT_NE(-1, pupilRow);
                           EXPECT_NE(-1, groupRow);
                           EXPECT_EQ(-1, RowOfRight(page, PrintoutLockBase + employer));
                           return int(wxID_CANCEL);
                       });
}
