/*
 * Drives the side tree the way an operator would and checks what it shows, what it refuses and
 * which command it runs. A test sets templates and rights first, because a branch is built from
 * them, then shows a branch and sends it tree, key or mouse events. Commands end in one of two
 * places: the dispatcher cases that fill ran, or a handler bound to the frame, which then takes
 * them instead. The last command id and label are shared state that the tree writes, so SetUp and
 * TearDown clear them.
 */
#include "commands/TTree_menu.h"
#include "commands/SideTreeDispatcher.h"
#include "commands/TTemplateList.h"
#include "core/CommandIds.h"
#include "tests/commands/SideTreeFixture.h"
#include "tests/commands/TreeDump.h"
#include "tests/controls/KeyInput.h"
#include <gtest/gtest.h>
#include <vector>
#include <wx/menu.h>
#include <wx/settings.h>

using namespace szk;
using namespace szk::test;

namespace
{
using Lines = std::vector<wxString>;

// Context menu answered by the test instead of the user.
class TTree_menuScripted : public TTree_menu
{
public:
    using TTree_menu::TTree_menu;
    // The answer given to the next context menu; a test sets it before it sends the event.
    int choice = wxID_NONE;
    // Counts the menus opened. A zero tells a refused menu apart from one that was opened and
    // cancelled.
    int shown = 0;
    std::vector<wxString> labels;

protected:
    // Stands in for the popup, which would wait for a user. The labels are copied as text so that
    // a test can read them after the call.
    int ChooseContextMenuCommand(wxMenu& menu) override
    {
        ++shown;
        labels.clear();
        for (wxMenuItem* item : menu.GetMenuItems())
            labels.push_back(item->GetItemLabel());
        return choice;
    }
};

// Fixture with a scripted tree, a template list and a dispatcher. The tree gets the last two by
// pointer, so they are members and last for the whole test.
class TTree_menuTest : public SideTreeFixture
{
protected:
    void SetUp() override
    {
        SideTreeFixture::SetUp();
        tree = new TTree_menuScripted(Frame());
        // The frame's whole client area, as the main window's pane gives it.
        Frame()->SendSizeEvent();
        tree->SetTemplateList(&list);
        // Each event is copied into help, because a test reads it after the handler has returned.
        Frame()->Bind(EVT_SIDE_TREE_TEMPLATE_HELP, [this](SideTreeCommandEvent& e) { help.push_back(e); });
        LastMenuCommandId = 0;
        LastMenuCommandLabel.clear();
    }
    void TearDown() override
    {
        LastMenuCommandId = 0;
        LastMenuCommandLabel.clear();
        SideTreeFixture::TearDown();
    }
    // Branch 1000 for a pupil of the category, the unit answered with PARINT2.
    void ShowPupil(long category, const char* unitParameter = "4")
    {
        // Makes the scripted engine the one that the tree's unit query reaches while this helper
        // runs.
        ScopedMainEngine scope(engine);
        // The category must not be 0 here: for 0 the tree sends no query and ScriptDone would
        // fail. The ID must not be 0 either, since PARINT2 counts only with a real unit; the
        // resident test answers ID 0 with PARINT2 5 and gets 0.
        engine.Expect(wxString::Format("<JEDNOSTKA_DANE ID_KATEGORIA=\"%ld\"/>", category),
                      OkData(wxString("<ID>3</ID><PARINT2>") + unitParameter + "</PARINT2>"));
        tree->ShowBranch(BranchPupil, category);
        EXPECT_TRUE(engine.ScriptDone());
    }
    // Gives an invalid item when the id is not in the tree, which is how the tests check for
    // absence. Items are looked up anew because a rebuild makes older ones useless.
    wxTreeItemId Item(long id) const { return FindSideTreeItem(*tree, tree->GetRootItem(), id); }
    // An absent item gives an empty list, just like an item without children.
    Lines Under(long id) const { return DumpSideTree(*tree, Item(id)); }
    Lines TopLevel() const
    {
        Lines top;
        wxTreeItemIdValue cookie;
        const wxTreeItemId root = tree->GetRootItem();
        for (wxTreeItemId c = tree->GetFirstChild(root, cookie); c.IsOk();
             c = tree->GetNextChild(root, cookie))
            top.push_back(tree->GetItemText(c));
        return top;
    }
    // Selects and activates in one go. ProcessEvent runs the handlers before it returns, so
    // results can be checked on the next line.
    void Activate(long id)
    {
        tree->SelectItem(Item(id));
        wxTreeEvent event(wxEVT_TREE_ITEM_ACTIVATED, tree, tree->GetSelection());
        tree->GetEventHandler()->ProcessEvent(event);
    }
    // Leaves the selection alone, so a test can click one item while another is selected.
    void SendTreeEvent(wxEventType type, long id)
    {
        wxTreeEvent event(type, tree, Item(id));
        tree->GetEventHandler()->ProcessEvent(event);
    }
    // Cases that record the ids they ran.
    void Register(std::initializer_list<long> ids)
    {
        // Cases add up over several calls, since the dispatcher lives as long as the test.
        for (long id : ids)
            dispatcher.SetCase(id, [this](long commandId) { ran.push_back(commandId); });
        // Handing over the dispatcher again also makes the tree recheck which items can run, so
        // ids added after the branch was built become enabled.
        tree->SetDispatcher(&dispatcher);
    }

    TTemplateList list{templateRows};
    TTree_menuScripted* tree = nullptr;
    SideTreeDispatcher dispatcher;
    // What was run, in order. Handlers for templates push the negated template id, so that -1 is
    // template 1 and cannot be mixed up with a command id.
    std::vector<long> ran;
    std::vector<SideTreeCommandEvent> help;
};

// Categories 17 and 18 each have one certificate, so a change of pupil swaps exactly that entry.
// "Legitymacja" is bound to 18 and shows whether node 1328 was filled again.
const std::vector<SideTreeTemplate> TTree_menuTemplates = {
    {"u.uczen", "1", "Karta ucznia", "0", "", "", "0"},
    {"u.uczen", "2", "Legitymacja", "0", "18", "", "0"},
    {"u.swiadectwa", "3", "Świadectwo 1A", "0", "17", "", "0"},
    {"u.swiadectwa", "4", "Świadectwo 1B", "1", "18", "", "0"},
    {"s.grupa", "5", "Lista obecności", "1", "", "", "9"},
};
} // namespace

TEST_F(TTree_menuTest, PupilBranchForItsCategory)
{
    LoadTemplates(TTree_menuTemplates);
    ShowPupil(17);
    EXPECT_EQ(1000, tree->GetBranchId());
    EXPECT_EQ(17, tree->GetCategoryId());
    EXPECT_EQ(4, tree->GetUnitParameter());
    EXPECT_FALSE(tree->IsRightsFilterOn());
    EXPECT_EQ(Lines({"Dane", "Wydruki", wxString::FromUTF8("Zaświadczenia"), "Umowy", "Akcje promocyjne",
                     wxString::FromUTF8("Płatności"), "Przypomnienie", "Sprawy", "Komunikacja",
                     "Wyniki nauczania", "Status"}),
              TopLevel());
    EXPECT_EQ(Lines({"Przegląd=1004", "Edycja=1008", "Historia=1010"}), Under(1002));
    EXPECT_EQ(Lines({"Karta ucznia=10001"}), Under(1328));
    EXPECT_EQ(Lines({wxString::FromUTF8("Świadectwo 1A=10003")}), Under(1461));
    EXPECT_EQ(7, tree->GetItemImage(Item(1001)));
    EXPECT_EQ(1, tree->GetItemImage(Item(1004)));
    EXPECT_EQ(0, tree->GetItemImage(Item(1328)));

    // Another pupil of the same branch: the tree stays, only the
    // certificate templates follow the new category.
    tree->Expand(Item(1001));
    // Kept to prove by identity that the second ShowPupil did not rebuild the tree.
    const wxTreeItemId defined = Item(1328);
    ShowPupil(18);
    EXPECT_EQ(defined, Item(1328));
    EXPECT_TRUE(tree->IsExpanded(Item(1001)));
    // "Legitymacja" belongs to category 18 and is still missing, because node 1328 keeps what it
    // got for category 17.
    EXPECT_EQ(Lines({"Karta ucznia=10001"}), Under(1328));
    // Node 1461 is refilled. Template 4 has the history flag, so it appears as 10000 + 4 and,
    // under "Historia", as 2 * 10000 + 4.
    EXPECT_EQ(Lines({"Historia=0", wxString::FromUTF8("  Świadectwo 1B=20004"),
                     wxString::FromUTF8("Świadectwo 1B=10004")}),
              Under(1461));
    EXPECT_EQ(18, tree->GetCategoryId());
}

TEST_F(TTree_menuTest, CategoryZeroSendsNothingAndOtherIdsEmptyTheTree)
{
    ScopedMainEngine scope(engine);
    // The count is taken before the call, so the comparison shows that category 0 sends no
    // request.
    const size_t sent = engine.Requests().size();
    tree->ShowBranch(BranchTeacher, 0);
    EXPECT_EQ(sent, engine.Requests().size());
    EXPECT_EQ(1093, tree->GetBranchId());
    EXPECT_EQ(0, tree->GetUnitParameter());
    // Both 0 and 1107 remove even the root, so GetCount is 0.
    for (long branch : {0L, 1107L})
    {
        tree->ShowBranch(branch, 0);
        EXPECT_EQ(0, tree->GetBranchId()) << branch;
        EXPECT_EQ(0u, tree->GetCount()) << branch;
    }
    // "*" on the empty tree expands nothing and stops on nothing.
    for (const int code : {int('*'), int(WXK_NUMPAD_MULTIPLY)})
    {
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = code;
        key.SetEventObject(tree);
        tree->ProcessWindowEvent(key);
    }
    EXPECT_EQ(0u, tree->GetCount());
    // A failed unit query has shown its error; the branch is built all the same.
    engine.Answer(ErrAnswer("Brak jednostki"));
    // wxTEST_DIALOG answers the modal error box with OK and fails the test if no box appears.
    // Without it the box would wait for a user.
    wxTEST_DIALOG(tree->ShowBranch(BranchGroup, 17), wxExpectModal<wxMessageDialog>(wxOK));
    EXPECT_EQ(1252, tree->GetBranchId());
    EXPECT_EQ(0, tree->GetUnitParameter());
}

TEST_F(TTree_menuTest, SameResidentBranchIsLeftAsItIs)
{
    LoadTemplates({{"u.mieszkaniec", "7", "Karta mieszkańca", "0", "31", "", "0"}});
    ScopedMainEngine scope(engine);
    engine.Answer(OkData("<ID>0</ID><PARINT2>5</PARINT2>"));
    tree->ShowBranch(BranchResident, 32);
    // PARINT2 is 5 in the answer, but ID 0 means that no unit was found, so the parameter stays 0.
    EXPECT_EQ(0, tree->GetUnitParameter());
    // The path of room 32 comes from the accommodation tree.
    EXPECT_EQ(Lines({wxString::FromUTF8("Karta mieszkańca=10007")}), Under(1851));
    tree->SelectItem(Item(1843));
    const wxTreeItemId selected = tree->GetSelection();
    engine.Answer(OkData("<ID>0</ID>"));
    tree->ShowBranch(BranchResident, 30);
    // Both the selected item and the templates of room 32 survive the change to 30. The pupil
    // branch differs here: it refills its certificate node for a new category.
    EXPECT_EQ(selected, tree->GetSelection());
    EXPECT_EQ(Lines({wxString::FromUTF8("Karta mieszkańca=10007")}), Under(1851));
}

TEST_F(TTree_menuTest, RightsFilterAndTheCertificateNode)
{
    LoadTemplates(TTree_menuTemplates);
    // These are the two refused rights; all other items stay allowed.
    GrantAllBut({1461, 1031});
    SetRightsControl("1");
    ShowPupil(17);
    EXPECT_TRUE(tree->IsRightsFilterOn());
    EXPECT_FALSE(tree->GetPupilCertificateNode().IsOk());
    EXPECT_FALSE(Item(1461).IsOk());
    EXPECT_FALSE(Item(1031).IsOk());
    // 1032 is not among the refused ids and must still be absent along with 1031.
    EXPECT_FALSE(Item(1032).IsOk());
    EXPECT_TRUE(Item(1517).IsOk());
    // The same branch with a new category normally refills node 1461. That node is missing now,
    // and template 10004 must not turn up anywhere else.
    ShowPupil(18);
    EXPECT_FALSE(Item(10004).IsOk());
    EXPECT_FALSE(Item(1165).IsOk());

    // The branch node needs no right; the option is read at each rebuild.
    SessionRights.granted = {1001, 1002, 1004};
    // Empties the tree first. Without this step ShowPupil would find branch 1000 already built and
    // keep the items made under the earlier rights.
    tree->ShowBranch(BranchNone, 0);
    ShowPupil(17);
    EXPECT_EQ(Lines({"Dane"}), TopLevel());
    EXPECT_EQ(Lines({"Podstawowe=1002", "  Przegląd=1004"}), Under(1001));
    SetRightsControl("0");
    tree->ShowBranch(BranchOperator, 0);
    // Rights control is off here, so the absence of 1165 does not come from a missing right.
    EXPECT_FALSE(Item(1165).IsOk());
    EXPECT_TRUE(Item(1882).IsOk());
}

TEST_F(TTree_menuTest, SpecialOperationsFollowTheServiceFlagAndTheirRight)
{
    // No user name opens them, not even a service-like one.
    SessionOperator.userName = "TRAVEK";
    tree->ShowBranch(BranchAdministration, 0);
    EXPECT_FALSE(Item(1348).IsOk());

    // The service operator holding the right under rights control sees them;
    // the right alone is not enough.
    SetRightsControl("1");
    // All three rights are held while the service flag is still unset, so the absence of 1348
    // below is due to the flag.
    SessionRights.granted = {1226, 1348, 1243};
    tree->ShowBranch(BranchNone, 0);
    tree->ShowBranch(BranchAdministration, 0);
    EXPECT_FALSE(Item(1348).IsOk());
    SessionOperator.service = 1;
    SessionRights.granted = {1226, 1348, 1243};
    // Going through BranchNone forces a rebuild; the same branch shown twice would keep its old
    // items.
    tree->ShowBranch(BranchNone, 0);
    tree->ShowBranch(BranchAdministration, 0);
    // Of the children of 1348, 1243 is the one granted, so it stands alone.
    EXPECT_EQ(Lines({"Zapytanie SQL=1243"}), Under(1348));

    // An administrator holds every right.
    SessionRights = TRights();
    SessionOperator.type = 2;
    tree->ShowBranch(BranchNone, 0);
    tree->ShowBranch(BranchAdministration, 0);
    EXPECT_EQ(Lines({"Aktualizuj serwer=1240", "Zapytanie SQL=1243", "Debugowanie SQL=1717",
                     wxString::FromUTF8("Ustaw semestralny tryb rozliczeń =1244"),
                     wxString::FromUTF8("Przypisanie płci i daty urodzenia wg numeru PESEL=1376"),
                     "Grupa-sprawdzenie pola MA_POTOMKA=1407", "Eksport danych w formacie ZRQ=1723"}),
              Under(1348));
}

TEST_F(TTree_menuTest, ActivatingAPupilItemRunsItsCase)
{
    LoadTemplates(TTree_menuTemplates);
    ShowPupil(17);
    Register({1004});
    // The handler receives the template id without its base, so item 10001 arrives as 1 and is
    // recorded as -1.
    dispatcher.SetTemplateHandler(SideTreeDispatcher::Range::RecordTemplate,
                                  [this](long templateId) { ran.push_back(-templateId); });
    // The handler was added after Register had handed over the dispatcher, so the tree has to
    // check its template items again.
    tree->RefreshAvailability();

    Activate(1004);
    EXPECT_EQ(std::vector<long>({1004}), ran);
    EXPECT_EQ(1004, LastMenuCommandId);
    EXPECT_EQ(wxString::FromUTF8("Menu boczne- Przegląd"), LastMenuCommandLabel);

    // Enter on the selected item, and on a template item.
    PressKey(tree, WXK_RETURN);
    tree->SelectItem(Item(10001));
    PressKey(tree, WXK_RETURN);
    EXPECT_EQ(std::vector<long>({1004, 1004, -1}), ran);
    EXPECT_EQ(wxString::FromUTF8("Menu boczne- Karta ucznia"), LastMenuCommandLabel);

    // A section runs nothing; the main window sees the event when it binds it.
    std::vector<SideTreeCommandEvent> seen;
    // This handler does not call Skip, so the event counts as handled and the dispatcher no longer
    // runs the case. That is why ran keeps its three entries below.
    Frame()->Bind(EVT_SIDE_TREE_COMMAND, [&](SideTreeCommandEvent& e) { seen.push_back(e); });
    Activate(1001);
    Activate(1004);
    // One event for two activations: section 1001 sends none.
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ(1004, seen[0].GetCommandId());
    EXPECT_EQ(wxString::FromUTF8("Przegląd"), seen[0].GetItemText());
    EXPECT_EQ(SideTreeTarget::CurrentPage, seen[0].GetTarget());
    EXPECT_EQ(3u, ran.size());
}

TEST_F(TTree_menuTest, ItemsWithoutAWindowAreDisabled)
{
    // 1004 has a case and 1008 has none, which is what makes 1008 disabled once the branch is
    // shown.
    Register({1004});
    ShowPupil(17);
    const wxTreeItemId edit = Item(1008);
    const auto* data = dynamic_cast<TTree_menuItemData*>(tree->GetItemData(edit));
    ASSERT_TRUE(data);
    EXPECT_FALSE(data->IsEnabled());
    EXPECT_EQ(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT), tree->GetItemTextColour(edit));
    EXPECT_TRUE(tree->IsItemUsable(Item(1004)));
    // Sections are never greyed.
    EXPECT_TRUE(tree->IsItemUsable(Item(1002)));

    Activate(1008);
    // Set to run the command, so a menu opened by mistake would show up in ran as well as in
    // shown.
    tree->choice = TTree_menu::MenuRun;
    SendTreeEvent(wxEVT_TREE_ITEM_MENU, 1008);
    EXPECT_EQ(0, tree->shown);
    // Activate has left 1008 selected, yet a disabled item reports 0 as its command.
    EXPECT_EQ(0, tree->GetSelectedCommandId());
    EXPECT_EQ(0, LastMenuCommandId);
    EXPECT_TRUE(ran.empty());

    // Registered later: enabled after a refresh.
    Register({1008});
    // The item handle from before is still valid, because the refresh changes items in place and
    // does not rebuild the branch.
    EXPECT_TRUE(tree->IsItemUsable(edit));
    Activate(1008);
    EXPECT_EQ(std::vector<long>({1008}), ran);
}

TEST_F(TTree_menuTest, RightsHoldForKeysAndContextMenus)
{
    LoadTemplates(TTree_menuTemplates);
    Register({1004, 1008});
    dispatcher.SetTemplateHandler(SideTreeDispatcher::Range::RecordTemplate,
                                  [this](long templateId) { ran.push_back(-templateId); });
    ShowPupil(17); // built with rights control off: every item shown
    // The grants change after the branch was built, so 1008 is still visible. The refusals below
    // must therefore come from a check made at the time of the key or click.
    SessionRights.granted = {1004};
    SetRightsControl("1");

    // Enter and the menu key on an item whose right is not held.
    tree->SelectItem(Item(1008));
    // Cleared after SelectItem, because a selection can itself record an id; the step with
    // "Historia" in the help text test shows this.
    LastMenuCommandId = 0;
    PressKey(tree, WXK_RETURN);
    tree->choice = TTree_menu::MenuRun;
    PressKey(tree, WXK_MENU);
    SendTreeEvent(wxEVT_TREE_ITEM_MENU, 1008);
    SendTreeEvent(wxEVT_TREE_ITEM_MIDDLE_CLICK, 1008);
    EXPECT_EQ(0, tree->shown);
    EXPECT_EQ(0, LastMenuCommandId);
    EXPECT_TRUE(ran.empty());

    // The menu key on an allowed item opens the menu and runs it.
    tree->SelectItem(Item(1004));
    PressKey(tree, WXK_MENU);
    EXPECT_EQ(1, tree->shown);
    // GTK shows the title "Menu" as the first item.
    ASSERT_GE(tree->labels.size(), 3u);
    // Compares the last three labels, which leaves out a title placed in front.
    EXPECT_EQ(Lines({"&Uruchom", "&Nowe okno", "&Anuluj"}),
              Lines(tree->labels.end() - 3, tree->labels.end()));
    EXPECT_EQ(std::vector<long>({1004}), ran);
    EXPECT_EQ(1004, tree->GetRememberedCommandId());

    // A right withdrawn between the menu and its command.
    SessionRights.granted.clear();
    // Runs the remembered command 1004 directly, as if its menu were still open. The right is
    // checked again at this point, so ran does not grow.
    tree->RunContextCommand(TTree_menu::MenuRun);
    EXPECT_EQ(std::vector<long>({1004}), ran);

    // A held template right locks the template on every road.
    SetRightsControl("0");
    // The lock uses the id shown in the tree, 10000 + 1, and applies although rights control is
    // off.
    SessionRights.printoutLocks = {10001};
    tree->SelectItem(Item(10001));
    PressKey(tree, WXK_RETURN);
    SendTreeEvent(wxEVT_TREE_ITEM_MENU, 10001);
    // Still 1 from the menu opened on 1004; the locked template opened none.
    EXPECT_EQ(1, tree->shown);
    EXPECT_EQ(std::vector<long>({1004}), ran);
}

TEST_F(TTree_menuTest, ContextMenuAndMiddleClickChooseThePage)
{
    Register({1004, 1010});
    ShowPupil(17);
    std::vector<SideTreeCommandEvent> seen;
    Frame()->Bind(EVT_SIDE_TREE_COMMAND, [&](SideTreeCommandEvent& e) { seen.push_back(e); });

    tree->SelectItem(Item(1004));
    tree->choice = TTree_menu::MenuNewWindow;
    SendTreeEvent(wxEVT_TREE_ITEM_MENU, 1010); // the item clicked, not the one selected
    tree->choice = TTree_menu::MenuCancel;
    // A cancelled menu sends no event, so the two entries in seen come from the new window choice
    // and the middle click.
    SendTreeEvent(wxEVT_TREE_ITEM_MENU, 1004);
    SendTreeEvent(wxEVT_TREE_ITEM_MIDDLE_CLICK, 1004);
    ASSERT_EQ(2u, seen.size());
    EXPECT_EQ(1010, seen[0].GetCommandId());
    EXPECT_EQ(SideTreeTarget::NewSelectedPage, seen[0].GetTarget());
    EXPECT_EQ(1004, seen[1].GetCommandId());
    EXPECT_EQ(SideTreeTarget::NewBackgroundPage, seen[1].GetTarget());
    // The remembered id follows the item last acted on, 1004, and not 1010, the item of the first
    // menu.
    EXPECT_EQ(1004, tree->GetRememberedCommandId());
    EXPECT_TRUE(ran.empty()); // the frame handled them
}

TEST_F(TTree_menuTest, SelectionReportsTheTemplateHelpText)
{
    LoadTemplates(TTree_menuTemplates);
    ScopedMainEngine scope(engine);
    engine.Answer(OkData("<ID>0</ID>"));
    tree->ShowBranch(BranchGroup, 17);
    // The group branch lists its templates at base 12000 and next to "Koperta", without a node of
    // their own: 12000 + 5 = 12005, and 2 * 12000 + 5 = 24005 for the history copy.
    EXPECT_EQ(Lines({"Koperta=1420", "Historia=0", "  Lista obecności=24005", "Lista obecności=12005"}),
              Under(1367));

    tree->SelectItem(Item(12005));
    tree->SelectItem(Item(1420));
    ASSERT_EQ(2u, help.size());
    // The event carries the bare template id 5 and the last field of its row, 9. Item 1420 is no
    // template and reports zeros, which lets a listener drop the earlier help text.
    EXPECT_EQ(5, help[0].GetTemplateId());
    EXPECT_EQ(9, help[0].GetHelpTextId());
    EXPECT_EQ(0, help[1].GetTemplateId());
    EXPECT_EQ(0, help[1].GetHelpTextId());

    // "Historia" carries 0: recorded, nothing reported, nothing run.
    LastMenuCommandId = 5;
    // The search starts at node 1367 because the id 0 does not name one particular item in the
    // tree.
    tree->SelectItem(FindSideTreeItem(*tree, Item(1367), 0));
    EXPECT_EQ(2u, help.size());
    EXPECT_EQ(0, LastMenuCommandId);
    EXPECT_EQ("Menu boczne- Historia", LastMenuCommandLabel);
    EXPECT_EQ(0, tree->GetSelectedCommandId());

    // Nothing selected (a new branch): 0, nothing recorded.
    tree->ShowBranch(BranchTeacher, 0);
    // Here the 5 must survive: with nothing selected, asking for the command records nothing.
    LastMenuCommandId = 5;
    EXPECT_EQ(0, tree->GetSelectedCommandId());
    EXPECT_EQ(5, LastMenuCommandId);
}

TEST_F(TTree_menuTest, DoubleClickOpensANodeAndSurvivesARebuildingCommand)
{
    ShowPupil(17);
    // "Nowy uczeń" of the short branch shows the new pupil's branch at once.
    dispatcher.SetCase(1007,
                       [this](long id)
                       {
                           ran.push_back(id);
                           // Replaces the whole tree while the double click on 1007 is still being
                           // handled. The item clicked no longer exists when this returns, so the
                           // tree must not use it afterwards.
                           tree->ShowBranch(BranchTeacher, 0);
                       });
    Register({1004});
    // The click is aimed by position, so the tree needs its real size before item rectangles are
    // asked for.
    Frame()->Layout();
    tree->SetSize(Frame()->GetClientSize());
    const auto doubleClick = [this](const wxTreeItemId& item)
    {
        wxRect rect;
        // A failed ASSERT leaves the lambda, not the test; the checks after the call still run.
        ASSERT_TRUE(tree->GetBoundingRect(item, rect, true));
        wxMouseEvent event(wxEVT_LEFT_DCLICK);
        // Two pixels into the label and halfway down, so that the hit test finds this item. A row
        // 20 pixels high is hit 10 below its top.
        event.SetPosition(rect.GetPosition() + wxPoint(2, rect.height / 2));
        event.SetEventObject(tree);
        tree->GetEventHandler()->ProcessEvent(event);
    };

    // A section runs nothing and opens.
    EXPECT_FALSE(tree->IsExpanded(Item(1001)));
    doubleClick(Item(1001));
    EXPECT_TRUE(tree->IsExpanded(Item(1001)));
    EXPECT_TRUE(ran.empty());

    tree->ShowBranch(BranchPupilOperations, 0);
    doubleClick(Item(1007));
    EXPECT_EQ(std::vector<long>({1007}), ran);
    // The branch chosen inside the command is still shown after the double click has ended.
    EXPECT_EQ(1093, tree->GetBranchId());
}
