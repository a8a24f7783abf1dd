// The side tree's template groups on the real engine: a group without a
// template says so on every road that opens it, and a serial template built
// on a user template, saved in the editor, is offered by the group's serial
// printouts and prints that user template's text.
#include "commands/TTree_menu.h"
#include "core/CommandIds.h"
#include "core/Dictionaries.h"
#include "core/PrintoutViewerHook.h"
#include "core/SharedHelpers.h"
#include "core/TSessionOperator.h"
#include "lists/TFWyborOsob.h"
#include "lists/TPWybGrupy.h"
#include "shell/TFPrint.h"
#include "shell/TMain.h"
#include "templates/editor/TFWzorzec.h"
#include "templates/editor/TPWzorzecLista.h"
#include "templates/editor/TWzorzecListaTB.h"
#include "templates/editor/TemplateKindTree.h"
#include "templates/serial/TFWydrSer.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/GroupThroughDialog.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/PrintoutViewers.h"
#include "tests/support/PupilThroughForm.h"
#include "tests/support/RealEngine.h"
#include "tests/support/ShippedTemplates.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <gtest/gtest.h>
#include <tuple>
#include <vector>
#include <wx/aui/auibook.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Each test gets its own engine, configuration store, one group and a shown main window. The
// helpers drive the real controls by sending them events, so the tests go through the same
// handlers as a user's click.
class TemplateGroupItemsTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // A skip or fatal failure in the base set-up only returns from that function, so it has to
        // be checked here. TearDown still runs afterwards, which is why it tests the window and
        // the store before closing them.
        if (IsSkipped() || HasFatalFailure())
            return;
        config.Open();
        // The group is added before the dictionaries are loaded and the window is built, so both
        // start with it already in the database.
        group = AddGroupThroughDialog(1, "2B");
        ASSERT_GT(group, 0);
        ASSERT_TRUE(LoadDictionaries());
        main = new TMain(nullptr, wxID_ANY);
        main->Show();
    }
    void TearDown() override
    {
        if (main)
            CloseTestMainWindow(main);
        if (config.IsOpen())
            config.Close();
        // The engine goes last, after the window and the configuration store that were opened on
        // top of it.
        RealEngineTest::TearDown();
    }

    // Opens the template list through the side tree's command and takes the notebook's selected
    // page, so it relies on the new page being brought to the front. The result is null when
    // another kind of page is selected; callers must check it.
    TPWzorzecLista* OpenListPage()
    {
        EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreePrintTemplates));
        wxAuiNotebook* notebook = main->GetNotebook();
        return dynamic_cast<TPWzorzecLista*>(notebook->GetPage(notebook->GetSelection()));
    }
    // Sends the command straight to the window, which handles it before this returns. The child
    // with that id is named as the source when there is one, otherwise the window itself, as for a
    // tool that has no window of its own.
    static void Press(wxWindow& window, wxEventType type, int id)
    {
        wxCommandEvent click(type, id);
        click.SetEventObject(window.FindWindow(id) ? window.FindWindow(id) : &window);
        window.ProcessWindowEvent(click);
    }
    // Finds the newest editor among the page's children. A closed editor can remain a child until
    // its delayed deletion, so those being deleted are passed over; otherwise a second AddTemplate
    // could pick up the first one's editor.
    static TFWzorzec* EditorOf(wxWindow& page)
    {
        TFWzorzec* last = nullptr;
        for (wxWindow* child : page.GetChildren())
            if (auto* editor = dynamic_cast<TFWzorzec*>(child); editor && !editor->IsBeingDeleted())
                last = editor;
        return last;
    }
    // A template of the kind added in the editor of the list page (on a user
    // template, its own text left empty).
    long AddTemplate(TPWzorzecLista& page, int kind, const wxString& description,
                     const wxString& userTemplate = wxString(), const wxString& text = L"<p>{{NAZWISKO}}</p>")
    {
        wxTreeCtrl* kinds = page.GetKindTree();
        const wxTreeItemId item = FindTemplateKindItem(*kinds, kind);
        EXPECT_TRUE(item.IsOk());
        // EXPECT does not stop the function, and ASSERT cannot be used where a value is returned,
        // so failures leave by hand with 0, which callers take as "no template".
        if (!item.IsOk())
            return 0;
        // The selected kind must be set before the add tool is pressed, as the new template takes
        // its kind from the tree.
        kinds->SelectItem(item);
        Press(page, wxEVT_TOOL, TWzorzecListaTB::ToolAdd);
        TFWzorzec* editor = EditorOf(page);
        EXPECT_NE(editor, nullptr);
        if (!editor)
            return 0;
        editor->GetDescriptionCtrl()->SetValue(description);
        if (userTemplate.empty())
            editor->GetTemplateTextCtrl()->SetValue(text);
        else
        {
            editor->GetUserTemplateCheck()->SetValue(true);
            // SetValue on a check box sends no event, so the click is sent separately to let the
            // editor react before the user template is chosen by its description.
            Press(*editor, wxEVT_CHECKBOX, editor->GetUserTemplateCheck()->GetId());
            editor->GetUserTemplateChoice()->SetStringSelection(userTemplate);
        }
        Press(*editor, wxEVT_BUTTON, TFWzorzec::IdSave);
        // The id is read after saving and before the editor is closed, while the editor still
        // exists.
        const long id = editor->GetTemplateId();
        Press(*editor, wxEVT_BUTTON, wxID_CANCEL);
        // Lets queued events run, so that closing the editor is finished before the caller goes
        // on.
        wxYield();
        return id;
    }

    // The side tree's context menu of the item, its entry (1 "Uruchom", 2
    // "Nowe okno") taken with the keys as a user does, below the menu's title.
    static void RunFromItemMenu(TTree_menu& tree, const wxTreeItemId& item, int entry)
    {
        // The popup menu holds ProcessEvent until it is closed, so the keys must come from a timer
        // that fires while the menu is open. The timer is local and stays alive because the call
        // below returns only after the menu is gone.
        wxTimer keys;
        keys.Bind(wxEVT_TIMER,
                  [entry](wxTimerEvent&)
                  {
                      wxUIActionSimulator simulator;
                      // One press more than the entry's number, as the title takes the first:
                      // entry 1 needs two presses of Down, entry 2 needs three.
                      for (int i = 0; i <= entry; ++i)
                          simulator.Char(WXK_DOWN);
                      simulator.Char(WXK_RETURN);
                  });
        keys.StartOnce(300);
        wxTreeEvent event(wxEVT_TREE_ITEM_MENU, &tree, item);
        tree.GetEventHandler()->ProcessEvent(event);
    }

    TempConfigStore config;
    long group = 0;
    TMain* main = nullptr;
};
} // namespace

// Saved in the editor on a pupil's user template, a group serial template is
// offered by "Wydruki seryjne" of a group and of a class with sub-groups,
// and prints the user template's text for the pupils of that class.
TEST_F(TemplateGroupItemsTest, SerialTemplateOnAUserTemplateIsOfferedForTheGroupAndTheClass)
{
    // Removes the templates of this kind that are already there, so the exact list of items
    // compared below holds only the one made here.
    ASSERT_TRUE(DeleteTemplatesOfKind("s.grupa"));
    // The pupil is put in the sub-group, not in the class itself. The later printout for the class
    // therefore shows that pupils of sub-groups are reached too.
    const long part = AddGroupThroughDialog(group, "2B gr. 1");
    ASSERT_GT(part, 0);
    ASSERT_GT(AddPupilThroughForm(main, part, "01-09-2026", "Kowalski", "Jan"), 0);
    TPWzorzecLista* page = OpenListPage();
    ASSERT_NE(page, nullptr);
    // The pupil's template comes first because the serial one picks it by its description, "Karta
    // ucznia". Its text is the only source of the words expected in the printout.
    ASSERT_GT(AddTemplate(*page, 29, L"Karta ucznia", wxString(), L"<p>Karta: {{IMIE}} {{NAZWISKO}}</p>"), 0);
    const long serial = AddTemplate(*page, 41, L"Karty klasy", L"Karta ucznia");
    ASSERT_GT(serial, 0);
    TTree_menu* tree = main->GetSideTree();
    // The sub-group is shown without children and the class with them. They open different
    // branches, and the serial printouts node has a different id in each. The class comes last, so
    // the tree is still on it when the template is activated below.
    for (const auto& [shown, children, branch, serialNode] :
         {std::tuple{part, false, long(BranchGroup), 1367L}, std::tuple{group, true, 1287L, 1418L}})
    {
        main->ShowGroup(shown, children);
        ASSERT_EQ(tree->GetBranchId(), branch);
        const wxTreeItemId node = FindSideTreeItem(*tree, tree->GetRootItem(), serialNode);
        ASSERT_TRUE(node.IsOk());
        std::vector<wxString> items = DumpSideTree(*tree, node);
        // A template's node id is 12000 plus its own id, so template 57 would be "Karty
        // klasy=12057". The envelope entry precedes it, with 1420 in the group branch and 1419 in
        // the other.
        EXPECT_EQ(items,
                  (std::vector<wxString>{wxString(L"Koperta=") << (branch == BranchGroup ? 1420 : 1419),
                                         wxString::Format(L"Karty klasy=%ld", 12000 + serial)}));
    }
    test::ScopedPrintoutViewers viewers;
    wxString printed;
    // The dialogs are answered in the order they appear: the serial print dialog, the choice of
    // pupils, then the viewer. A missing dialog or one out of order fails the test.
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*tree, 12000 + serial)),
                  ExpectAnswered<TFWydrSer>(
                      [this](TFWydrSer& dialog)
                      {
                          EXPECT_TRUE(dialog.HasTemplate());
                          EXPECT_EQ(dialog.GetGroupPanel()->GetGroupId(), group);
                          Press(dialog, wxEVT_BUTTON, wxID_OK);
                          return dialog.GetReturnCode();
                      }),
                  ExpectAnswered<TFWyborOsob>(
                      [](TFWyborOsob& chooser)
                      {
                          EXPECT_EQ(chooser.GetPanel()->GetList()->GetCount(), 1u);
                          // The pupil is ticked before the dialog is accepted, since it is the
                          // ticked ones that get printed.
                          chooser.GetPanel()->GetList()->Check(0);
                          return wxID_OK;
                      }),
                  ExpectAnswered<TFPrint>(
                      [&printed](TFPrint& viewer)
                      {
                          printed = viewer.GetHtml();
                          return wxID_OK;
                      }));
    EXPECT_TRUE(printed.Contains(L"<p>Karta: Jan Kowalski</p>")) << printed;
}

// A template group without a template of its kind, and "Historia za okres"
// without a template that keeps a history, say so when opened (the latter
// that none keeps one).
TEST_F(TemplateGroupItemsTest, EmptyTemplateGroupsSaySo)
{
    for (const char* key : {"u.uczen", "u.grupa", "u.nauczyciel", "u.operator", "u.raport", "s.uczen",
                            "s.grupa", "u.swiadectwa", "u.arkusz_ocen", "u.mieszkaniec"})
        ASSERT_TRUE(DeleteTemplatesOfKind(key)) << key;
    // The templates were deleted in the database, so the list is loaded again before the tree's
    // branches are built.
    ASSERT_TRUE(LoadTemplateList(TemplateTable, SessionOperator.id));
    TTree_menu* tree = main->GetSideTree();
    // The item must have no children, as an empty group is a leaf. An ASSERT in here leaves only
    // this lambda, so the remaining groups are still tried.
    const auto saysSo = [tree](const wxTreeItemId& item,
                               const wxString& text = L"Brak zdefiniowanych wzorców wydruku w tej grupie.")
    {
        ASSERT_TRUE(item.IsOk());
        EXPECT_FALSE(tree->ItemHasChildren(item));
        tree->SelectItem(item);
        wxTreeEvent event(wxEVT_TREE_ITEM_ACTIVATED, tree, item);
        wxTEST_DIALOG(tree->GetEventHandler()->ProcessEvent(event), BoxStartingWith(text));
    };
    for (const auto& [branch, item] :
         {std::pair{long(BranchPupil), 1328L}, std::pair{long(BranchTeacher), 1329L},
          std::pair{long(BranchOperator), 1330L}, std::pair{long(BranchGroup), 1331L},
          std::pair{1287L, 1338L}, std::pair{long(BranchResident), 1851L}})
    {
        tree->ShowBranch(branch, 0);
        // Names the failing item's number, since all the items share the same checks.
        SCOPED_TRACE(item);
        saysSo(FindSideTreeItem(*tree, tree->GetRootItem(), item));
    }
    tree->ShowBranch(BranchReports, 0);
    // Number 1219 is used twice, for the node and for an entry below it. The first search finds
    // the node, which has children; the second starts from it to reach the childless entry.
    const wxTreeItemId printouts = FindSideTreeItem(*tree, tree->GetRootItem(), 1219);
    saysSo(FindSideTreeItem(*tree, printouts, 1219));
    saysSo(FindSideTreeItem(*tree, printouts, 1220),
           L"Żaden wzorzec wydruku nie zapisuje historii wydruków.");
}

// An empty template group says so whichever road runs it: the context menu's
// "Uruchom" and "Nowe okno" (which then opens no page) and a middle click.
TEST_F(TemplateGroupItemsTest, EmptyTemplateGroupSaysSoOnEveryRoad)
{
    ASSERT_TRUE(DeleteTemplatesOfKind("u.grupa"));
    ASSERT_TRUE(LoadTemplateList(TemplateTable, SessionOperator.id));
    main->ShowGroup(group, false);
    TTree_menu* tree = main->GetSideTree();
    ASSERT_EQ(tree->GetBranchId(), long(BranchGroup));
    const wxTreeItemId item = FindSideTreeItem(*tree, tree->GetRootItem(), 1331);
    ASSERT_TRUE(item.IsOk());
    ASSERT_FALSE(tree->ItemHasChildren(item));
    wxAuiNotebook* notebook = main->GetNotebook();
    // The count is taken before any road is tried. "Nowe okno" could open a page, so an unchanged
    // count shows that the message came instead of one.
    const size_t pages = notebook->GetPageCount();
    for (const int entry : {1, 2})
    {
        SCOPED_TRACE(entry);
        wxTEST_DIALOG(RunFromItemMenu(*tree, item, entry),
                      BoxStartingWith(L"Brak zdefiniowanych wzorców wydruku w tej grupie."));
        EXPECT_EQ(notebook->GetPageCount(), pages);
    }
    // The middle click is sent as an event naming the item, with the item selected first as it
    // would be on screen.
    tree->SelectItem(item);
    wxTreeEvent middle(wxEVT_TREE_ITEM_MIDDLE_CLICK, tree, item);
    wxTEST_DIALOG(tree->GetEventHandler()->ProcessEvent(middle),
                  BoxStartingWith(L"Brak zdefiniowanych wzorców wydruku w tej grupie."));
    EXPECT_EQ(notebook->GetPageCount(), pages);
}
