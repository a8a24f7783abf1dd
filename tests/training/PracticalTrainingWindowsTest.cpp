// Practical training through the real engine as the office works: from a
// pupil's side-tree item "Zajęcia praktyczne" an item is added with an
// employer added and chosen in the employer list; the rules of the pupil's
// list and of the record's fields hold.
#include "commands/TTree_menu.h"
#include "controls/TypedDateCheck.h"
#include "controls/wxComboBoxId.h"
#include "controls/wxHtmlWin.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlListCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/SettingsGeneration.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"
#include "forms/TPDaneFirma.h"
#include "forms/TPanelOkresSzkolny.h"
#include "lists/MyTreeCtrl_1.h"
#include "lists/TFWybStudentPelny.h"
#include "lists/TFWyborFirmy.h"
#include "lists/TListaToolBarBase.h"
#include "lists/TPWybGrupy.h"
#include "lists/TPWybStudentPelny.h"
#include "lists/TPWyborGrupy.h"
#include "lists/TWyborGrupy.h"
#include "lists/TWyborGrupyTB.h"
#include "shell/TMain.h"
#include "shell/wxHtmlWindow1.h"
#include "tests/controls/KeyInput.h"
#include "tests/support/AnsweredDialog.h"
#include "tests/support/DateFormatChoice.h"
#include "tests/support/FreshProgramTest.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/ScriptedEngine.h"
#include "training/TFPracodawca.h"
#include "training/TFPracodawcy.h"
#include "training/TFPraktyka.h"
#include "training/TFPraktykaFiltr.h"
#include "training/TFPraktykaUczen.h"
#include "training/TPPraktykaDane.h"
#include "training/TPPraktykaPracodawca.h"
#include "training/TPPraktykaUczen.h"
#include "training/TPPraktyki.h"
#include "training/TrainingCodes.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <vector>
#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/radiobox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/toolbar.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

namespace szk
{
namespace
{
// Sends one command to the engine and gives back the id it answers with. A failure is recorded but
// does not stop the caller, so ids that matter are checked against 0 afterwards.
long NewId(const wxString& command)
{
    TEngineQuery q;
    long id = 0;
    EXPECT_TRUE(q.SetId(command, id, true, false)) << command;
    return id;
}

// Runs a reading command and gives back one field of its answer as text. It is used to see what
// was stored, without going through the windows under test.
wxString Scalar(const wxString& command, const wxString& field)
{
    TEngineQuery q;
    EXPECT_TRUE(q.Execute(command, true, false)) << command;
    return q.GetField(field);
}

// Every caption of the list whole, as the window census reads it.
void ExpectWholeCaptions(wxListCtrl* list)
{
    for (int c = 0; c < list->GetColumnCount(); ++c)
    {
        wxListItem item;
        // GetColumn fills only what the mask asks for; without it the caption would come back
        // empty and any width would pass.
        item.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(c, item);
        // Eight pixels are kept for the header's own margins: a caption 50 pixels wide needs a
        // column of at least 58.
        EXPECT_GE(list->GetColumnWidth(c), list->GetTextExtent(item.GetText()).x + 8)
            << "cut: " << item.GetText();
    }
}

// Holds the ids of one group and one pupil, both 0 until AddPupil runs. Tests about employers
// alone skip that call and start with the empty database.
class PracticalTrainingWindowsTest : public test::FreshProgramTest
{
protected:
    // Stores the group first because the pupil's record names it. The assertion at the end leaves
    // only this method, not the test that called it.
    void AddPupil()
    {
        group = NewId(L"<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"1A\" PRZESTRZEN=\"GRUPA\" ></GRUPA>");
        // The address is stored in separate parts because the item's dialog later has to join them
        // into one line.
        pupil =
            NewId(FormatCommand(L"<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Kowalski\" IMIE=\"Jan\" "
                                L"A_KOD=\"00-950\" A_MIEJSCOWOSC=\"Warszawa\" A_ULICA=\"Długa\" "
                                L"A_NR_DOMU=\"5\" A_NR_LOKALU=\"12\"/>"
                                L"<KLIENT_NOWY ID_KATEGORIA=\"%ld\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/>"
                                L"</TRANSAKCJA>",
                                group));
        ASSERT_GT(pupil, 0);
    }

    // In the employer list (choosing mode): a new employer added, then chosen.
    static int AddAndChooseEmployer(TFPracodawcy& employers)
    {
        // Nothing has been stored before, so the single row counted after the dialog can only be
        // the employer added here.
        EXPECT_EQ(employers.GetList()->GetItemCount(), 0);
        wxTEST_DIALOG(employers.AddRecord(),
                      test::ExpectAnswered<TFPracodawca>(
                          [](TFPracodawca& employer)
                          {
                              // A new employer from a pupil's item serves the pupil's branch.
                              EXPECT_EQ(employer.GetDirectionsChoice()->GetSelection(), 1);
                              EXPECT_EQ(employer.GetDirectionList()->GetCount(), 1u);
                              EXPECT_TRUE(employer.GetDirectionPanel()->IsEnabled());
                              TPDaneFirma* company = employer.GetCompanyPage();
                              company->GetShortNameCtrl()->SetValue("Warsztat");
                              // The full name holds "&", "<" and ">" on purpose: it travels
                              // through XML commands, list cells and a label, and has to come out
                              // unchanged in each of them.
                              company->GetNameCtrl()->SetValue(L"Warsztat & Syn <S.C.>");
                              // A refused save cancels the dialog, and the row count after it then
                              // shows the failure.
                              return employer.Save() ? wxID_OK : wxID_CANCEL;
                          }));
        EXPECT_EQ(employers.GetList()->GetItemCount(), 1);
        // ChooseSelected works on the selected row, so the new employer has to be selected first.
        employers.GetList()->SelectRow(0);
        return employers.ChooseSelected() ? wxID_OK : wxID_CANCEL;
    }

    long group = 0;
    long pupil = 0;
};
} // namespace

TEST_F(PracticalTrainingWindowsTest, PupilsItemIsAddedWithAnEmployerAddedAndChosenFromTheList)
{
    AddPupil();
    main->ShowRecordPage(RecordPage::Pupil, pupil);
    ASSERT_EQ(main->currentClientId, pupil);
    // Four dialogs open inside one another here: the pupil's list, the item, the employer list and
    // the new employer. Each is expected around the very call that opens it, so the nesting of the
    // code follows that of the windows.
    wxTEST_DIALOG(
        EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreePupilPracticalTraining)),
        test::ExpectAnswered<TFPraktykaUczen>(
            [this](TFPraktykaUczen& list)
            {
                EXPECT_EQ(list.GetList()->GetItemCount(), 0);
                wxTEST_DIALOG(
                    list.Add(),
                    test::ExpectAnswered<TFPraktyka>(
                        [this](TFPraktyka& item)
                        {
                            // A new item comes with a period already set, which is why this test
                            // never chooses one.
                            EXPECT_NE(item.GetDataPanel()->GetPeriod(), 0);
                            EXPECT_EQ(item.GetPupilPanel()->GetNameText()->GetLabel(), "Kowalski Jan");
                            // Built from the parts stored by AddPupil: code and town, a comma,
                            // then the street with house and flat joined by a slash.
                            EXPECT_EQ(item.GetPupilPanel()->GetAddressText()->GetLabel(),
                                      wxString(L"00-950 Warszawa, Długa 5/12"));
                            // The pupil's group is handed on to the employer list. This is how the
                            // employer added from there already has one direction, as
                            // AddAndChooseEmployer checks.
                            EXPECT_EQ(item.GetEmployerPanel()->GetListCategory(), group);
                            // The employer is asked for before the item's own fields.
                            wxTEST_DIALOG(EXPECT_FALSE(item.Save()),
                                          test::BoxStartingWith(L"Pracodawca nie jest określony"));
                            wxTEST_DIALOG(item.GetEmployerPanel()->Choose(),
                                          test::ExpectAnswered<TFPracodawcy>(&AddAndChooseEmployer));
                            // Shown as named: "&" is no mnemonic.
                            EXPECT_TRUE(item.GetEmployerPanel()->GetNameText()->GetLabelText().StartsWith(
                                L"Warsztat & Syn <S.C.>"));
                            // With the employer chosen, the same save gets one check further and
                            // stops at the hours. The two refusals together fix the order of the
                            // checks.
                            wxTEST_DIALOG(EXPECT_FALSE(item.Save()),
                                          test::BoxStartingWith(L"Liczba godzin nie jest określona"));
                            // Kind 2 is the one the list shows below as "Zajęcia praktyczne" and
                            // the one the query after the dialog asks for.
                            item.GetDataPanel()->GetKindChoice()->SelectId(2);
                            item.GetDataPanel()->GetHoursCtrl()->SetValue("40");
                            // Given as the user sees it; the stored value read back later is its
                            // code, 101.
                            item.GetDataPanel()->GetGradeChoice()->SetValue("NK");
                            return item.Save() ? wxID_OK : wxID_CANCEL;
                        }));
                wxXmlListCtrl* rows = list.GetList();
                EXPECT_EQ(rows->GetItemCount(), 1);
                EXPECT_EQ(rows->GetCellText(0, rows->FindColumn("TYP")), wxString(L"Zajęcia praktyczne"));
                EXPECT_EQ(rows->GetCellText(0, rows->FindColumn("NAZWA")),
                          wxString(L"Warsztat & Syn <S.C.>"));
                EXPECT_EQ(list.GetPrintedCount(), 0);
                // Filled anew after the item was saved, "Liczba godzin" among them.
                EXPECT_NE(rows->FindColumn("LICZBA_GODZIN"), -1);
                ExpectWholeCaptions(rows);
                // The item was already stored by its own dialog, so cancelling the list loses
                // nothing.
                return wxID_CANCEL;
            }));
    TEngineQuery found;
    // The item is looked up through the engine by pupil and kind, independently of the list that
    // has just shown it.
    ASSERT_TRUE(
        found.Execute(FormatCommand("<PRAKTYKA TYP_AKCJI=\"LISTA_ROZW\" STATUS=\"1\" ID_UCZEN=\"%ld\">"
                                    "<TYPY><TYP WARTOSC=\"2\"/></TYPY></PRAKTYKA>",
                                    pupil),
                      true, false));
    TEngineRecordset rows;
    // The rows come from the attached query, which is declared first and so outlives the record
    // set.
    rows.AttachQuery(found);
    ASSERT_EQ(rows.GetRowCount(), 1);
    const wxString item = rows.GetField("ID_PRAKTYKA");
    ASSERT_FALSE(item.empty());
    EXPECT_EQ(Scalar(FormatCommand("<PRAKTYKA TYP_AKCJI=\"DANE_ROZW\" ID_PRAKTYKA=\"%s\"/>", item), "OCENA"),
              "101");
    // The employer was made inside a dialog and its id never came out, so it is taken from the
    // stored item.
    const long employer = StrToLongOrZero(Scalar(
        FormatCommand("<PRAKTYKA TYP_AKCJI=\"DANE_ROZW\" ID_PRAKTYKA=\"%s\"/>", item), "ID_PRACODAWCA"));

    // "Zestawienia/Zajęcia praktyczne" filtered by the employer lists it.
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreePracticalTrainingStatement)),
                  test::ExpectAnswered<TFPraktykaFiltr>(
                      [this, employer](TFPraktykaFiltr& filter)
                      {
                          // The statement's filter also starts with a period set, which the check
                          // of the clearing buttons below relies on.
                          EXPECT_NE(filter.GetPeriodPanel()->GetValue(), 0);
                          // A ticked range needs its days.
                          filter.GetStartBox()->SetValue(true);
                          wxTEST_DIALOG(EXPECT_FALSE(filter.Run()), test::BoxStartingWith(L"Podaj datę"));
                          // Unticked again, or the missing day would also refuse the final Run.
                          filter.GetStartBox()->SetValue(false);
                          EXPECT_TRUE(filter.GetEmployerPanel()->SetEmployer(employer));
                          // Each "Wyczyść" (pupil, employer, period, group) clears its own row only.
                          std::vector<wxButton*> clears;
                          // The buttons share one caption, so they are told apart by the order in
                          // which the children are listed: pupil, employer, period, group. Index 1
                          // is therefore the employer's.
                          for (wxWindow* child : filter.GetChildren())
                              if (auto* button = dynamic_cast<wxButton*>(child);
                                  button && button->GetLabel() == wxString(L"Wyczyść"))
                                  clears.push_back(button);
                          EXPECT_EQ(clears.size(), 4u);
                          // EXPECT_EQ does not stop the lambda, so the index is used only when the
                          // count was right.
                          if (clears.size() == 4u)
                          {
                              const long period = filter.GetPeriodPanel()->GetValue();
                              wxCommandEvent click(wxEVT_BUTTON, clears[1]->GetId());
                              click.SetEventObject(clears[1]);
                              clears[1]->ProcessWindowEvent(click);
                              EXPECT_EQ(filter.GetEmployerPanel()->GetEmployerId(), 0);
                              // The period is compared with its value before the click, which
                              // shows that the button left the neighbouring row alone.
                              EXPECT_EQ(filter.GetPeriodPanel()->GetValue(), period);
                          }
                          // Set once more because the button has just cleared it, and the list is
                          // to be filtered by this employer.
                          EXPECT_TRUE(filter.GetEmployerPanel()->SetEmployer(employer));
                          // The pupil is found with the status filter hidden.
                          wxCommandEvent choose(wxEVT_BUTTON);
                          // The panel's handler is called directly; the search dialog opens inside
                          // it and is answered before it returns.
                          wxTEST_DIALOG(filter.GetPupilPanel()->OnChoose(choose),
                                        test::ExpectAnswered<TFWybStudentPelny>(
                                            [this](TFWybStudentPelny& search)
                                            {
                                                EXPECT_FALSE(search.GetPanel()->IsStatusFilterShown());
                                                EXPECT_FALSE(search.GetPanel()->IsNotFoundStripShown());
                                                search.GetPanel()->surnameField->SetValue("Kowalski");
                                                EXPECT_TRUE(search.GetPanel()->Search());
                                                // Choosing a pupil means following a link in the
                                                // results. The click is played by handing the view a
                                                // link with the pupil's id, such as
                                                // DANE_STUDENTA?ID_KLIENT=7 for pupil 7.
                                                search.GetPanel()->resultView->OnLinkClicked(wxHtmlLinkInfo(
                                                    wxString::Format("DANE_STUDENTA?ID_KLIENT=%ld", pupil)));
                                                return search.GetSelectedId() == pupil ? wxID_OK
                                                                                       : wxID_CANCEL;
                                            }));
                          EXPECT_EQ(filter.GetPupilPanel()->GetPupilId(), pupil);
                          filter.GetPrintBox()->SetValue(true);
                          // The state's id goes into the command unchanged, as the next check
                          // shows.
                          filter.GetPrintState()->SelectId(100);
                          EXPECT_TRUE(filter.BuildCommand().Contains("ARKUSZ_WYDRUKOWANA=\"100\""));
                          return filter.Run() ? wxID_OK : wxID_CANCEL;
                      }));
    // An accepted filter leaves its result as the selected page of the main window, so the page is
    // taken from the notebook's selection.
    auto* page = dynamic_cast<TPPraktyki*>(main->GetNotebook()->GetPage(main->GetNotebook()->GetSelection()));
    ASSERT_NE(page, nullptr);
    auto* shown = page->GetList();
    // Asserted, because the cells of row 0 are read next.
    ASSERT_EQ(shown->GetItemCount(), 1);
    EXPECT_EQ(shown->GetCellText(0, shown->FindColumn("NAZWISKO")), "Kowalski");
    EXPECT_EQ(shown->GetCellText(0, shown->FindColumn("NAZWA")), wxString(L"Warsztat & Syn <S.C.>"));
    EXPECT_NE(shown->FindColumn("LICZBA_GODZIN"), -1);
    ExpectWholeCaptions(shown);
}

// The group's side-tree page lists the group's items at once; its filter,
// first made by "Odśwież", holds the group and period the list was read
// with and builds the command the page ran.
TEST_F(PracticalTrainingWindowsTest, GroupPageMakesItsFilterAtRefreshWithTheGroupAndPeriod)
{
    AddPupil();
    // The group has to be current before the dispatch, since the side-tree command itself carries
    // no group id.
    main->currentGroupId = group;
    ASSERT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeGroupWithSubgroupsPracticalTraining));
    auto* page = dynamic_cast<TPPraktyki*>(main->GetNotebook()->GetPage(main->GetNotebook()->GetSelection()));
    ASSERT_NE(page, nullptr);
    // The pupil exists but has no training item, so the group's list is rightly empty.
    EXPECT_EQ(page->GetList()->GetItemCount(), 0);
    long period = 0;
    // The period is read apart from the page, to be compared with what the filter presents.
    ASSERT_TRUE(TFPraktykaFiltr::ReadPeriod(group, period));
    EXPECT_NE(period, 0);
    // The event goes straight to the page, whose handler opens the filter before
    // ProcessWindowEvent returns.
    wxCommandEvent refresh(wxEVT_MENU, 15700 + 13);
    wxTEST_DIALOG(page->ProcessWindowEvent(refresh),
                  test::ExpectAnswered<TFPraktykaFiltr>(
                      [&](TFPraktykaFiltr& filter)
                      {
                          EXPECT_EQ(filter.GetParent(), main);
                          EXPECT_EQ(filter.GetGroupPanel()->GetGroupId(), group);
                          EXPECT_EQ(filter.GetPeriodPanel()->GetValue(), period);
                          // The filter's command, built from its controls, must equal the one the
                          // page started with, built from period and group alone. A change in one
                          // builder has to be matched in the other, or refreshing would list
                          // something else.
                          EXPECT_EQ(filter.BuildCommand(), TFPraktykaFiltr::StartCommand(period, group));
                          return filter.Run() ? wxID_OK : wxID_CANCEL;
                      }));
    // The page keeps the filter after it closes, so its choices are still there for the next
    // refresh.
    EXPECT_EQ(page->GetFilter()->GetGroupPanel()->GetGroupId(), group);
}

// The filter's pupil search is made while the filter idles and taken at
// "Wybór": as one made at the press (status filter hidden, fields empty,
// the group tree filled), and a fresh one for each opening.
TEST_F(PracticalTrainingWindowsTest, FilterPupilSearchMadeAheadOpensAsMadeAtThePress)
{
    AddPupil();
    // Collects the pupil searches that exist at this moment, shown or not. Those already being
    // deleted are passed over, since such windows can stay in the global list until the deletion
    // is carried out.
    const auto searches = []
    {
        std::vector<TFWybStudentPelny*> found;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* search = dynamic_cast<TFWybStudentPelny*>(window); search && !window->IsBeingDeleted())
                found.push_back(search);
        return found;
    };
    wxTEST_DIALOG(
        EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreePracticalTrainingStatement)),
        test::ExpectAnswered<TFPraktykaFiltr>(
            [&](TFPraktykaFiltr& filter)
            {
                // The expectation answers the dialog instead of showing it, so it is shown here by
                // hand, and one round of idle work lets the search be made.
                filter.Show();
                wxTheApp->ProcessIdle();
                const auto made = searches();
                EXPECT_EQ(made.size(), 1u);
                auto* choose = dynamic_cast<wxButton*>(filter.GetPupilPanel()->FindWindow(1));
                EXPECT_NE(choose, nullptr);
                // Stops here when the search or the button is missing, because made.front() and
                // the press below need both.
                if (made.size() != 1u || !choose)
                    return wxID_CANCEL;
                // Sends the click through the button itself, so the event travels to the panel as
                // a real press would.
                const auto press = [choose]
                {
                    wxCommandEvent click(wxEVT_BUTTON, choose->GetId());
                    click.SetEventObject(choose);
                    choose->ProcessWindowEvent(click);
                };
                wxTEST_DIALOG(
                    press(),
                    test::ExpectAnswered<TFWybStudentPelny>(
                        [&](TFWybStudentPelny& search)
                        {
                            // Comparing addresses proves that the window made ahead is the one
                            // opened, not merely one that looks like it.
                            EXPECT_EQ(&search, made.front());
                            EXPECT_FALSE(search.GetPanel()->IsStatusFilterShown());
                            EXPECT_FALSE(search.GetPanel()->IsNotFoundStripShown());
                            EXPECT_TRUE(search.GetPanel()->surnameField->GetValue().empty());
                            // A filled tree shows that making the window ahead included its
                            // groups.
                            EXPECT_GT(search.GetPanel()->groupChooser->GetTreeCtrl()->GetCount(), 0u);
                            search.GetPanel()->surnameField->SetValue("Kowalski");
                            EXPECT_TRUE(search.GetPanel()->Search());
                            search.GetPanel()->resultView->OnLinkClicked(
                                wxHtmlLinkInfo(wxString::Format("DANE_STUDENTA?ID_KLIENT=%ld", pupil)));
                            return search.GetSelectedId() == pupil ? wxID_OK : wxID_CANCEL;
                        }));
                // The pupil chosen in the search must have reached the filter's own panel.
                EXPECT_EQ(filter.GetPupilPanel()->GetPupilId(), pupil);
                // Gives the filter idle time again, so that the next search can be made ahead too.
                wxTheApp->ProcessIdle();
                wxTEST_DIALOG(press(),
                              test::ExpectAnswered<TFWybStudentPelny>(
                                  [&](TFWybStudentPelny& search)
                                  {
                                      EXPECT_FALSE(search.GetPanel()->IsStatusFilterShown());
                                      EXPECT_FALSE(search.GetPanel()->IsNotFoundStripShown());
                                      // "Kowalski" was typed into the first search, so an empty
                                      // field proves that the used window is not offered again.
                                      EXPECT_TRUE(search.GetPanel()->surnameField->GetValue().empty());
                                      return wxID_CANCEL;
                                  }));
                // Undoes the Show above, so the dialog returns hidden as an answered dialog
                // normally does.
                filter.Hide();
                return wxID_CANCEL;
            }));
}

// The labels of a tree, depth first.
std::vector<wxString> TreeLabels(wxTreeCtrl* tree)
{
    std::vector<wxString> labels;
    // Held in a std::function so that the lambda can call itself. A parent's label comes before
    // its children's, so comparing two results compares the order of the items as well.
    const std::function<void(const wxTreeItemId&)> walk = [&](const wxTreeItemId& item)
    {
        labels.push_back(tree->GetItemText(item));
        // The cookie keeps the place among one item's children. Each call has its own, so walking
        // a child's branch does not disturb the loop of its parent.
        wxTreeItemIdValue cookie;
        for (wxTreeItemId c = tree->GetFirstChild(item, cookie); c.IsOk();
             c = tree->GetNextChild(item, cookie))
            walk(c);
    };
    // A tree without a root gives an empty list rather than a call on an invalid item.
    if (tree->GetRootItem().IsOk())
        walk(tree->GetRootItem());
    return labels;
}

// The filter's pupil search has its group tree filled as it is made ahead
// (from the group list read before: the filter's "Grupa"); a group list read
// again meanwhile (another workstation's new group, the group picker's
// reload) fills it again at "Wybór": its tree is the one a search made at
// the press shows.
TEST_F(PracticalTrainingWindowsTest, FilterPupilSearchMadeAheadShowsTheGroupsReadAgainMeanwhile)
{
    AddPupil();
    wxTEST_DIALOG(
        EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreePracticalTrainingStatement)),
        test::ExpectAnswered<TFPraktykaFiltr>(
            [&](TFPraktykaFiltr& filter)
            {
                filter.Show();
                wxWindow* groupButton = filter.GetGroupPanel()->FindWindow(1);
                // Opens the group picker and cancels it, which leaves the filter's group as it
                // was. With reload set, the picker's reload tool is pressed first, so the program
                // reads its group list again.
                const auto pickGroup = [groupButton](bool reload)
                {
                    wxCommandEvent group(wxEVT_BUTTON, 1);
                    group.SetEventObject(groupButton);
                    wxTEST_DIALOG(groupButton->ProcessWindowEvent(group),
                                  test::ExpectAnswered<TWyborGrupy>(
                                      [reload](TWyborGrupy& picker)
                                      {
                                          wxCommandEvent tool(wxEVT_TOOL, WyborGrupyToolReload);
                                          tool.SetEventObject(picker.GetPanel()->GetToolBar());
                                          if (reload)
                                              picker.GetPanel()->GetToolBar()->ProcessWindowEvent(tool);
                                          return wxID_CANCEL;
                                      }));
                };
                // Comes before the idle round: the search made ahead fills its tree from a group
                // list that has already been read, and opening the picker reads it.
                pickGroup(false);
                wxTheApp->ProcessIdle();
                TFWybStudentPelny* ahead = nullptr;
                // The search made ahead is recognised by not being shown yet.
                for (wxWindow* window : wxTopLevelWindows)
                    if (auto* search = dynamic_cast<TFWybStudentPelny*>(window); search && !search->IsShown())
                        ahead = search;
                EXPECT_NE(ahead, nullptr);
                if (!ahead)
                    return wxID_CANCEL;
                // Taken now, before a group is added, to be compared with a search made at the
                // same moment.
                const std::vector<wxString> before =
                    TreeLabels(ahead->GetPanel()->groupChooser->GetTreeCtrl());
                // Filled as one made now would be.
                {
                    // A search made and filled on the spot serves as the model. The inner block
                    // destroys it before the groups change.
                    TFWybStudentPelny now(main);
                    now.ReloadGroupTree("GRUPA");
                    // More than the root alone, so the comparison that follows cannot succeed on
                    // two empty trees.
                    EXPECT_GT(before.size(), 1u);
                    EXPECT_EQ(before, TreeLabels(now.GetPanel()->groupChooser->GetTreeCtrl()));
                }

                // Stored through the engine directly, as another workstation would do it, so no
                // window of this program is told of the new group.
                NewId(L"<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"2B\" PRZESTRZEN=\"GRUPA\" ></GRUPA>");
                pickGroup(true);
                // A second model, made after the reload. The two checks on its labels make sure
                // that it holds both groups before the prepared search is measured against it.
                TFWybStudentPelny fresh(main);
                fresh.ReloadGroupTree("GRUPA");
                const std::vector<wxString> groups =
                    TreeLabels(fresh.GetPanel()->groupChooser->GetTreeCtrl());
                EXPECT_NE(std::find(groups.begin(), groups.end(), "1A"), groups.end());
                EXPECT_NE(std::find(groups.begin(), groups.end(), "2B"), groups.end());
                auto* choose = filter.GetPupilPanel()->FindWindow(1);
                wxCommandEvent click(wxEVT_BUTTON, 1);
                click.SetEventObject(choose);
                wxTEST_DIALOG(choose->ProcessWindowEvent(click),
                              test::ExpectAnswered<TFWybStudentPelny>(
                                  [&](TFWybStudentPelny& search)
                                  {
                                      // The same window as before the reload, yet with the new
                                      // groups: its tree was filled again and the window was not
                                      // replaced.
                                      EXPECT_EQ(&search, ahead);
                                      EXPECT_EQ(TreeLabels(search.GetPanel()->groupChooser->GetTreeCtrl()),
                                                groups);
                                      return wxID_CANCEL;
                                  }));
                filter.Hide();
                return wxID_CANCEL;
            }));
}

// An employer's trade and the direction of its branch saved, then saved
// again with neither page turned to: both lists stay as stored.
TEST_F(PracticalTrainingWindowsTest, EmployerListsStayWhenTheirPagesAreNotTurnedTo)
{
    AddPupil();
    long employer = 0;
    wxString trade;
    {
        // The work is spread over three dialogs, each in its own scope: one stores the lists, one
        // loads and saves without turning a page, one reads the result. No control of an earlier
        // dialog can thus hide a loss.
        TFPracodawca dialog(main);
        dialog.SetCompanyKind(2);
        dialog.AddBranchDirection(group);
        dialog.GetCompanyPage()->GetShortNameCtrl()->SetValue("Piekarnia");
        dialog.GetCompanyPage()->GetNameCtrl()->SetValue("Piekarnia");
        wxComboBoxId* trades = dialog.GetPredefinedTrades();
        // Entry 1 is selected next, so the list needs at least two entries.
        ASSERT_GT(trades->GetCount(), 1u);
        trades->SetSelection(1);
        // The caption is kept for the comparison with the trade list of the last dialog.
        trade = trades->GetString(1);
        ASSERT_TRUE(dialog.AddTrade(trades));
        ASSERT_TRUE(dialog.Save());
        // The client id is taken after the save, when the new employer has one.
        employer = dialog.GetClientId();
    }
    ASSERT_NE(employer, 0);
    {
        // The pages with the two lists are not turned to here. A save that took their controls as
        // the truth without having filled them would store empty lists over the real ones.
        TFPracodawca dialog(main);
        dialog.SetCompanyKind(2);
        ASSERT_TRUE(dialog.Load(employer));
        ASSERT_TRUE(dialog.Save());
    }
    TFPracodawca dialog(main);
    dialog.SetCompanyKind(2);
    ASSERT_TRUE(dialog.Load(employer));
    // Asserted, since the first entry is read on the next line.
    ASSERT_EQ(dialog.GetTradeList()->GetCount(), 1u);
    EXPECT_EQ(dialog.GetTradeList()->GetString(0), trade);
    // With a direction stored, choice 1 is selected and the panel with the directions is enabled;
    // the three checks belong together.
    EXPECT_EQ(dialog.GetDirectionsChoice()->GetSelection(), 1);
    EXPECT_EQ(dialog.GetDirectionList()->GetCount(), 1u);
    EXPECT_TRUE(dialog.GetDirectionPanel()->IsEnabled());
}

// The employer list of the menu "Ustawienia" and the menu "Pracodawca".
TEST_F(PracticalTrainingWindowsTest, EmployerMenuOpensTheListAndTheRecord)
{
    ASSERT_NE(main->GetMenuBar()->FindItem(CmdEmployerOperations), nullptr);
    ASSERT_NE(main->GetMenuBar()->FindItem(CmdEmployerNew), nullptr);
    // Checked on its own because the events below are sent straight to the window and would reach
    // their handlers even if the menu items were disabled.
    EXPECT_TRUE(main->GetMenuBar()->IsEnabled(CmdEmployers));
    EXPECT_TRUE(main->GetMenuBar()->IsEnabled(CmdEmployerNew));
    wxCommandEvent add(wxEVT_MENU, CmdEmployerNew);
    wxTEST_DIALOG(main->ProcessWindowEvent(add),
                  test::ExpectAnswered<TFPracodawca>(
                      [](TFPracodawca& employer)
                      {
                          // Seat town and street may stay empty; a trade is taken once.
                          employer.GetCompanyPage()->GetShortNameCtrl()->SetValue("Piekarnia");
                          employer.GetCompanyPage()->GetNameCtrl()->SetValue("Piekarnia");
                          // Nothing is selected in the list of defined trades, so adding is
                          // refused with a message and the record stays as it was.
                          wxTEST_DIALOG(EXPECT_FALSE(employer.AddTrade(employer.GetDefinedTrades())),
                                        test::BoxStartingWith(L"Wybierz zawód"));
                          return employer.Save() ? wxID_OK : wxID_CANCEL;
                      }));
    wxCommandEvent open(wxEVT_MENU, CmdEmployers);
    wxTEST_DIALOG(main->ProcessWindowEvent(open), test::ExpectAnswered<TFPracodawcy>(
                                                      [](TFPracodawcy& list)
                                                      {
                                                          // The one row is the employer stored through the
                                                          // other menu item just before.
                                                          EXPECT_EQ(list.GetList()->GetItemCount(), 1);
                                                          return wxID_CANCEL;
                                                      }));
}

// "Pracodawca/Nowy" with a founding day the month has not, typed in either
// date format: "Ok" tells of it and saves nothing; the real day is saved.
TEST_F(PracticalTrainingWindowsTest, ImpossibleFoundingDayIsRefusedInEitherFormat)
{
    // Installed before any date is typed, since the refusal tested here comes from this check.
    InstallTypedDateCheck();
    // Only digits are typed, as the field's mask supplies the separators: "31022020" shows as
    // "31-02-2020". February never has 31 days, while 29 February exists in 2020, a leap year, so
    // the second date must be accepted.
    const struct
    {
        bool dayFirst;
        const char *impossible, *shown, *real, *saved;
    } formats[] = {{true, "31022020", "31-02-2020", "29022020", "29-02-2020"},
                   {false, "20200231", "2020-02-31", "20200229", "2020-02-29"}};
    for (const auto& f : formats)
    {
        // The format is chosen before the dialog is opened, so that its date field is made with
        // it.
        ASSERT_TRUE(test::ChooseDateFormat(f.dayFirst));
        // Set inside the dialog's answer and still 0 if nothing was stored, which the assertion
        // after the dialog catches.
        long saved = 0;
        wxCommandEvent add(wxEVT_MENU, CmdEmployerNew);
        wxTEST_DIALOG(main->ProcessWindowEvent(add),
                      test::ExpectAnswered<TFPracodawca>(
                          [&f, &saved](TFPracodawca& employer) -> int
                          {
                              // The date serves as the short name because it differs between the
                              // two rounds, so the two employers do not share one.
                              employer.GetCompanyPage()->GetShortNameCtrl()->SetValue(f.shown);
                              employer.GetCompanyPage()->GetNameCtrl()->SetValue("Piekarnia");
                              auto* founded = dynamic_cast<wxMaskedTextCtrl*>(
                                  wxWindow::FindWindowByName("DATA_ZALOZENIA", &employer));
                              if (!founded)
                              {
                                  // A failing ASSERT cannot leave a lambda that returns a value,
                                  // so the failure is added by hand and the dialog cancelled.
                                  ADD_FAILURE() << "no founding day";
                                  return wxID_CANCEL;
                              }
                              // The typed keys need the field to hold the focus.
                              founded->SetFocus();
                              test::TypeText(founded, f.impossible);
                              // The refused "Ok" comes back as wxID_CANCEL with the dialog still
                              // usable, so the same window goes on with the real day.
                              wxTEST_DIALOG(EXPECT_EQ(test::PressOkAnswered(employer), wxID_CANCEL),
                                            test::BoxStartingWith(
                                                wxString::Format(L"Niepoprawna data: „%s”", f.shown)));
                              // Emptied first, so that the new digits do not mix with those of the
                              // refused date.
                              founded->SetValue(wxEmptyString);
                              test::TypeText(founded, f.real);
                              const int code = test::PressOkAnswered(employer);
                              saved = employer.GetClientId();
                              return code;
                          }));
        ASSERT_NE(saved, 0) << f.shown;
        // A second dialog loads the stored record, so the date compared below has been through the
        // database and not only through the field it was typed into.
        TFPracodawca edit(main);
        edit.SetCompanyKind(2);
        ASSERT_TRUE(edit.Load(saved));
        auto* founded = dynamic_cast<wxMaskedTextCtrl*>(wxWindow::FindWindowByName("DATA_ZALOZENIA", &edit));
        ASSERT_NE(founded, nullptr);
        EXPECT_EQ(founded->GetEnteredText(), f.saved);
    }
}

// While the record dialog opened from the employers' list waits for the
// user, once it has painted, the next one is made: "Edytuj" pressed as the
// dialog of "Dodaj" closes (no idle moment between) shows that one, filled as
// one made at the press and saving the same; one made before a settings
// change is not shown.
TEST_F(PracticalTrainingWindowsTest, EmployerListMakesTheNextRecordWhileOneIsOpen)
{
    // A record dialog of the list made and not shown, besides the open one.
    const auto next = [](TFPracodawcy& list, const wxWindow* open) -> TFPracodawca*
    {
        // The open dialog is excluded by address and not only by visibility, because a dialog
        // answered by an expectation is not shown either. Passing null as the open one accepts any
        // hidden record dialog.
        for (wxWindow* child : list.GetChildren())
            if (auto* dialog = dynamic_cast<TFPracodawca*>(child);
                dialog && dialog != open && !dialog->IsShown())
                return dialog;
        return nullptr;
    };
    // The dialog shown until the list has made its next one.
    const auto shownUntilNext = [&next](TFPracodawcy& list, TFPracodawca& dialog)
    {
        // Shown by hand, as the next dialog is made only after the open one has painted.
        dialog.Show();
        wxTheApp->ProcessIdle();
        // An idle round without a paint must not yet make anything, or the work would delay the
        // first sight of the open dialog.
        EXPECT_EQ(next(list, &dialog), nullptr) << "made before the open one painted";
        TFPracodawca* made = nullptr;
        // Waits for at most 400 rounds; with 5 ms of sleep each that is about 2 seconds besides
        // the work itself. If nothing was made by then, null is returned and the caller's check
        // fails.
        for (int i = 0; i < 400 && !made; ++i)
        {
            // Yielding lets the waiting paint events through; the idle round after it lets the
            // list do its work.
            wxYield();
            wxTheApp->ProcessIdle();
            made = next(list, &dialog);
            if (!made)
                wxMilliSleep(5);
        }
        dialog.Hide();
        return made;
    };
    wxCommandEvent open(wxEVT_MENU, CmdEmployers);
    wxTEST_DIALOG(main->ProcessWindowEvent(open),
                  test::ExpectAnswered<TFPracodawcy>(
                      [&](TFPracodawcy& list)
                      {
                          // With no record open, an idle round of the shown list is enough to make
                          // the first dialog ahead.
                          list.Show();
                          wxTheApp->ProcessIdle();
                          TFPracodawca* ahead = next(list, nullptr);
                          EXPECT_NE(ahead, nullptr);
                          wxCommandEvent add(wxEVT_MENU, ListToolAdd);
                          wxTEST_DIALOG(
                              list.ProcessWindowEvent(add),
                              test::ExpectAnswered<TFPracodawca>(
                                  [&](TFPracodawca& dialog)
                                  {
                                      // The press on "Dodaj" has to show the very dialog that was
                                      // waiting.
                                      EXPECT_EQ(&dialog, ahead);
                                      // The variable now holds the successor made while this
                                      // dialog is open, the one that "Edytuj" must show further
                                      // down.
                                      ahead = shownUntilNext(list, dialog);
                                      EXPECT_NE(ahead, nullptr);
                                      dialog.GetCompanyPage()->GetShortNameCtrl()->SetValue("Piekarnia");
                                      dialog.GetCompanyPage()->GetNameCtrl()->SetValue("Piekarnia Nowak");
                                      dialog.GetPredefinedTrades()->SetSelection(0);
                                      // A trade is stored as well, so that the prepared dialog has
                                      // a list to fill and not only plain fields.
                                      EXPECT_TRUE(dialog.AddTrade(dialog.GetPredefinedTrades()));
                                      return dialog.Save() ? wxID_OK : wxID_CANCEL;
                                  }));
                          EXPECT_EQ(list.GetList()->GetItemCount(), 1);
                          // Without the row there is nothing to edit, so the rest is left out
                          // after the recorded failure.
                          if (list.GetList()->GetItemCount() != 1)
                              return wxID_CANCEL;
                          list.GetList()->SelectRow(0);
                          // A record dialog loaded in the ordinary way, against which the prepared
                          // one is compared.
                          TFPracodawca fresh(main);
                          fresh.SetCompanyKind(2);
                          EXPECT_TRUE(fresh.Load(list.GetList()->GetSelectedId()));
                          wxCommandEvent edit(wxEVT_MENU, ListToolEdit);
                          // Sent directly after the first dialog closed. No idle round comes in
                          // between, so only the dialog made while that one was open can be the
                          // one shown.
                          wxTEST_DIALOG(list.ProcessWindowEvent(edit),
                                        test::ExpectAnswered<TFPracodawca>(
                                            [&](TFPracodawca& dialog)
                                            {
                                                EXPECT_EQ(&dialog, ahead);
                                                EXPECT_EQ(dialog.GetCompanyPage()->GetNameCtrl()->GetValue(),
                                                          "Piekarnia Nowak");
                                                // Both dialogs must build the same saving command,
                                                // which compares their contents in one step,
                                                // including what is not visible on the open page.
                                                EXPECT_EQ(dialog.BuildCommand(), fresh.BuildCommand());
                                                ahead = shownUntilNext(list, dialog);
                                                EXPECT_NE(ahead, nullptr);
                                                EXPECT_EQ(dialog.GetTradeList()->GetCount(), 1u);
                                                // The prepared dialog is also saved, and the checks
                                                // after it show that the record stayed single and
                                                // kept its name.
                                                return dialog.Save() ? wxID_OK : wxID_CANCEL;
                                            }));
                          EXPECT_EQ(list.GetList()->GetItemCount(), 1);
                          EXPECT_EQ(list.GetList()->GetCellText(0, list.GetList()->FindColumn("NAZWA1")),
                                    "Piekarnia Nowak");

                          // Makes the dialog prepared under the earlier settings out of date.
                          CountSettingsChange();
                          wxTEST_DIALOG(list.ProcessWindowEvent(edit),
                                        test::ExpectAnswered<TFPracodawca>(
                                            [&](TFPracodawca& dialog)
                                            {
                                                // Only the address is compared; the older dialog is
                                                // not used any more, as the list may have dropped
                                                // it.
                                                EXPECT_NE(&dialog, ahead);
                                                EXPECT_EQ(dialog.GetCompanyPage()->GetNameCtrl()->GetValue(),
                                                          "Piekarnia Nowak");
                                                return wxID_CANCEL;
                                            }));
                          list.Hide();
                          return wxID_CANCEL;
                      }));
}

// The employer list shows a full name whole, as typed in the record.
TEST_F(PracticalTrainingWindowsTest, EmployerListShowsTheFullNameWhole)
{
    // Longer than the short name beside it and with a letter outside ASCII, so a cut or damaged
    // text would show.
    const wxString name = L"Zakład Piekarniczy Nowak i Synowie";
    wxCommandEvent add(wxEVT_MENU, CmdEmployerNew);
    wxTEST_DIALOG(main->ProcessWindowEvent(add),
                  test::ExpectAnswered<TFPracodawca>(
                      [&name](TFPracodawca& employer)
                      {
                          employer.GetCompanyPage()->GetShortNameCtrl()->SetValue("PNS");
                          employer.GetCompanyPage()->GetNameCtrl()->SetValue(name);
                          return employer.Save() ? wxID_OK : wxID_CANCEL;
                      }));
    wxCommandEvent open(wxEVT_MENU, CmdEmployers);
    wxTEST_DIALOG(main->ProcessWindowEvent(open), test::ExpectAnswered<TFPracodawcy>(
                                                      [&name](TFPracodawcy& list)
                                                      {
                                                          wxXmlListCtrl* rows = list.GetList();
                                                          const int column = rows->FindColumn("NAZWA");
                                                          EXPECT_EQ(rows->GetCellText(0, column), name);
                                                          // The same margin of eight pixels as for the
                                                          // captions, here measured on the text of the cell.
                                                          EXPECT_GE(rows->GetColumnWidth(column),
                                                                    rows->GetTextExtent(name).x + 8);
                                                          return wxID_CANCEL;
                                                      }));
}

// "Pracodawca/Operacje" finds the employer; its link opens the employer's
// page and branch, whose "Edycja" opens the record.
TEST_F(PracticalTrainingWindowsTest, EmployerFoundBySearchOpensItsPageAndRecord)
{
    wxCommandEvent add(wxEVT_MENU, CmdEmployerNew);
    wxTEST_DIALOG(main->ProcessWindowEvent(add),
                  test::ExpectAnswered<TFPracodawca>(
                      [](TFPracodawca& employer)
                      {
                          employer.GetCompanyPage()->GetShortNameCtrl()->SetValue("Stolarnia");
                          employer.GetCompanyPage()->GetNameCtrl()->SetValue("Stolarnia Nowak");
                          return employer.Save() ? wxID_OK : wxID_CANCEL;
                      }));
    // The new employer's page is shown at once, headed as a company's data.
    const long employer = main->currentCompanyId;
    ASSERT_GT(employer, 0);
    EXPECT_EQ(main->GetSideTree()->GetBranchId(), BranchEmployer);
    const wxString shown = main->GetCurrentPage()->GetHtml();
    EXPECT_TRUE(shown.Contains("Stolarnia"));
    EXPECT_TRUE(shown.Contains("<h1>Dane firmy</h1>")) << shown;

    // Page, branch and current company are cleared, so that the checks after the search cannot
    // pass on what the adding left behind.
    main->ShowArea(wxString(), BranchNone);
    main->currentCompanyId = 0;
    wxCommandEvent search(wxEVT_MENU, CmdEmployerOperations);
    wxTEST_DIALOG(main->ProcessWindowEvent(search), test::ExpectAnswered<TFWyborFirmy>(
                                                        [](TFWyborFirmy& dialog)
                                                        {
                                                            // Only the beginning of the name is given, so the
                                                            // search has to find "Stolarnia" by it.
                                                            dialog.shortNameField->SetValue("Stol");
                                                            return dialog.Search() ? wxID_OK : wxID_CANCEL;
                                                        }));
    const wxString list = main->GetCurrentPage()->GetHtml();
    // The result page refers to an employer by its client id; employer 7 is linked as
    // DANE_FIRMY?ID_KLIENT=7.
    const wxString link = FormatCommand("DANE_FIRMY?ID_KLIENT=%ld", employer);
    ASSERT_TRUE(list.Contains(link)) << list;
    EXPECT_TRUE(main->OpenLink(link));
    // The id was set to 0 above, so this value can come only from the link.
    EXPECT_EQ(main->currentCompanyId, employer);
    EXPECT_EQ(main->GetSideTree()->GetBranchId(), BranchEmployer);
    EXPECT_TRUE(main->GetCurrentPage()->GetHtml().Contains("Stolarnia Nowak"));
    EXPECT_TRUE(main->GetSidePanel()->GetHtml().Contains("Stolarnia"));

    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeEmployerEdit)),
                  test::ExpectAnswered<TFPracodawca>(
                      [](TFPracodawca& record)
                      {
                          EXPECT_EQ(record.GetCompanyPage()->GetNameCtrl()->GetValue(), "Stolarnia Nowak");
                          return wxID_CANCEL;
                      }));
    // The history takes the place of the employer's data first, so the name found afterwards shows
    // that the overview brought the data back.
    EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeEmployerHistory));
    EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeEmployerOverview));
    EXPECT_TRUE(main->GetCurrentPage()->GetHtml().Contains("Stolarnia Nowak"));

    // "Powrót" leads back to the search list and its branch.
    ASSERT_TRUE(main->GetToolBar()->GetToolEnabled(CmdBack));
    wxCommandEvent back(wxEVT_MENU, CmdBack);
    main->ProcessWindowEvent(back);
    EXPECT_TRUE(main->GetCurrentPage()->GetHtml().Contains(link));
    EXPECT_EQ(main->GetSideTree()->GetShownBranchId(), BranchEmployerOperations);
    // The link is followed a second time to show that the page brought back still works and is not
    // only a picture of the old list.
    EXPECT_TRUE(main->OpenLink(link));
    EXPECT_EQ(main->currentCompanyId, employer);
}

// An employer whose trades cannot be read is not opened, so no empty trade
// list is ever saved under the list's id.
TEST(EmployerRecordScripted, FailingTradeReadOpensNothingAndSavesNothing)
{
    // The trades are read in two steps, first the id of the list and then its entries. Each round
    // lets one of these steps fail.
    for (const wxString failing : {L"PARAM_LISTA TYP_AKCJI=\"ID\"", L"LISTA_PARAMETROW"})
    {
        test::ScriptedEngine engine;
        // The scripted engine stands in for the main one until the end of the round, so no
        // database is involved and each command sent is kept for the checks below.
        test::ScopedMainEngine scope(engine);
        engine.SetResponder(
            [failing](const wxString& command)
            {
                // Asked before the other answers, so that the failing command gets its error even
                // where a good answer for it stands further down.
                if (command.Contains(failing))
                    return test::ErrAnswer(L"Przerwane połączenie");
                // The client's record and the company's record are answered well, so the opening
                // gets as far as the trades and fails there and nowhere sooner.
                if (command.Contains("KLIENT_DANE"))
                    return test::OkData("<KLIENT><ID_DANE>5</ID_DANE><ZMIANA_NR>1</ZMIANA_NR></KLIENT>");
                if (command.Contains("DANE_FIRMA_DANE"))
                    return test::OkData("<DANE_FIRMA><SKROT>Piekarnia</SKROT><NAZWA1>Piekarnia</NAZWA1>"
                                        "<ZMIANA_NR>1</ZMIANA_NR></DANE_FIRMA>");
                // Reached only in the second round, where the list's id is read as 12 and the
                // reading of its entries then fails.
                if (command.Contains("PARAM_LISTA TYP_AKCJI=\"ID\""))
                    return test::OkData("12");
                return test::OkData(wxString());
            });
        test::AcceptAllDialogs dialogs;
        // The answer 0 means that no employer was opened.
        EXPECT_EQ(OpenEmployer(nullptr, 7), 0) << failing;
        // Only the engine's message; the record never showed.
        EXPECT_EQ(dialogs.messages, std::vector<wxString>{L"Przerwane połączenie"}) << failing;
        // None of the commands sent may carry one of these three words, which mark the writing of
        // the record, of a transaction or of a list.
        for (const wxString& sent : engine.Commands())
        {
            EXPECT_FALSE(sent.Contains("ZAPIS")) << sent;
            EXPECT_FALSE(sent.Contains("TRANSAKCJA")) << sent;
            EXPECT_FALSE(sent.Contains("KTG_LISTA")) << sent;
        }
    }
}

// Rows move up only past unprinted rows and never when printed.
TEST(PracticalTrainingRules, MoveRule)
{
    // Rows count from 0 with the printed ones first. With 5 rows of which 3 are printed, row 3 is
    // the first unprinted one and can only go down, while row 4 is the last and can only go up. A
    // printed row goes neither way.
    const struct
    {
        long rows, selected, printed;
        bool selectedPrinted, up, down;
    } cases[] = {
        {5, 3, 3, false, false, true},  {5, 4, 3, false, true, false},  {5, 1, 3, true, false, false},
        {1, 0, 0, false, false, false}, {2, -1, 0, false, false, true}, {3, 1, 0, false, true, true},
        {3, 2, 3, true, false, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(CanMoveUp(c.rows, c.selected, c.printed, c.selectedPrinted), c.up) << c.rows << c.selected;
        EXPECT_EQ(CanMoveDown(c.rows, c.selected, c.selectedPrinted), c.down) << c.rows << c.selected;
    }
}

// The texts depend on where they are shown as well as on the code, so one kind is tried in several
// places. These checks need no window and no engine.
TEST(PracticalTrainingRules, CodesAndTexts)
{
    EXPECT_EQ(TrainingKindText(3, KindPlace::DataPanel), wxString(L"Staż uczniowski"));
    EXPECT_EQ(TrainingKindText(3, KindPlace::PupilList), wxString(L"Staż"));
    EXPECT_EQ(TrainingKindText(3, KindPlace::ListPage), wxString(L"Staż uczniowskie"));
    // An unknown kind is shown as a dash in the pupil's list but left empty on the list page.
    EXPECT_EQ(TrainingKindText(7, KindPlace::PupilList), "-");
    EXPECT_EQ(TrainingKindText(7, KindPlace::ListPage), "");
    // Each pair is tried in both directions. Codes 100 and 101 have texts of their own, while "4"
    // and an empty grade pass through unchanged, so converting there and back loses nothing.
    for (auto [code, text] :
         {std::pair{"100", "X"}, std::pair{"101", "NK"}, std::pair{"4", "4"}, std::pair{"", ""}})
    {
        EXPECT_EQ(GradeDisplayText(code), text);
        EXPECT_EQ(GradeCode(text), code);
    }
    EXPECT_EQ(PrintedText("0", KindPlace::PupilList), "");
    EXPECT_EQ(PrintedText("1", KindPlace::PupilList), "T");
    EXPECT_EQ(PrintedText("1", KindPlace::ListPage), "Tak");
    EXPECT_EQ(PrintOperatorText("jkowal", "Kowal", "Jan"), "(jkowal) Kowal Jan");
    // Without a flat number the slash is left out as well: "5" instead of "5/".
    EXPECT_EQ(PupilAddressLine("00-950", "Warszawa", L"Długa", "5", ""),
              wxString(L"00-950 Warszawa, Długa 5"));
    // The three parts are joined by blanks even when empty, so a name with only its first part
    // ends in two blanks.
    EXPECT_EQ(EmployerNameLine("Firma", "", ""), "Firma  ");
}
// GTK draws a box's frame over a control flush with its inner edge: every
// field of the employer's data page keeps off the bottom and the right.
TEST_F(PracticalTrainingWindowsTest, EmployerRecordKeepsItsFieldsOffTheBoxFrames)
{
    wxCommandEvent add(wxEVT_MENU, CmdEmployerNew);
    wxTEST_DIALOG(main->ProcessWindowEvent(add),
                  test::ExpectAnswered<TFPracodawca>(
                      [](TFPracodawca& employer)
                      {
                          // An answered dialog is never shown, so the sizes are worked out by hand
                          // before they are measured; the page needs its own call after the dialog
                          // has given it a size.
                          employer.Layout();
                          TPDaneFirma* page = employer.GetCompanyPage();
                          page->Layout();
                          int boxes = 0;
                          for (wxWindow* child : page->GetChildren())
                          {
                              auto* box = dynamic_cast<wxStaticBox*>(child);
                              if (!box)
                                  continue;
                              ++boxes;
                              int top = 0, other = 0;
                              // Gives the height the caption takes at the top and the width of the
                              // frame on the other sides.
                              box->GetBordersForSizer(&top, &other);
                              // Its children are placed below its caption.
                              const wxSize inner = box->GetSize() - wxSize(other, top + other);
                              for (wxWindow* field : box->GetChildren())
                              {
                                  // Hidden fields take no part in the layout, so their places say
                                  // nothing.
                                  if (!field->IsShown())
                                      continue;
                                  const wxRect r = field->GetRect();
                                  // GetBottom is the last row of pixels inside the field. A field
                                  // at 10 with height 24 ends at 33, so 33 + 1 + 3 = 37 must still
                                  // fit, which keeps three free pixels before the frame.
                                  EXPECT_LE(r.GetBottom() + 1 + 3, inner.y)
                                      << box->GetLabel() << " " << field->GetName() << " " << r.y << "+"
                                      << r.height << " in " << box->GetSize().y;
                                  EXPECT_LE(r.GetRight() + 1 + 3, inner.x)
                                      << box->GetLabel() << " " << field->GetName();
                              }
                          }
                          // Makes sure that the boxes were found at all, since the loop would
                          // otherwise pass without having measured anything.
                          EXPECT_EQ(boxes, 5);
                          return wxID_CANCEL;
                      }));
}

// The filter's print status shows the chosen state whole.
TEST_F(PracticalTrainingWindowsTest, FilterPrintStatusShowsItsStateWhole)
{
    wxTEST_DIALOG(
        main->GetSideTreeDispatcher().Dispatch(TreePracticalTrainingStatement),
        test::ExpectAnswered<TFPraktykaFiltr>(
            [](TFPraktykaFiltr& filter)
            {
                // Lays the filter out by hand, because it is answered without being shown and its
                // controls would not have their final widths.
                filter.Layout();
                wxComboBoxId* state = filter.GetPrintState();
                // Both states are tried because their texts can differ in width, and the box has
                // to fit the wider one.
                for (const long id : {100L, 101L})
                {
                    state->SelectId(id);
                    const wxString text = state->GetValue();
                    // The text's width is turned into the width of a whole control, with its
                    // borders and button, before it is compared with the real size. Comparing with
                    // the bare text would let a cut caption pass.
                    EXPECT_GE(state->GetSize().x, state->GetSizeFromTextSize(state->GetTextExtent(text).x).x)
                        << "cut: " << text;
                }
                return wxID_CANCEL;
            }));
}
} // namespace szk
