// The tree of directions and groups and the subject tree: loading each space
// as its openers do, choosing by selection mode, the read-only and editor
// modes, the subject commands and what they send, deleting and moving, the
// group commands through the group data dialog, the rights on every road to a command,
// the group cache after changes, and one run against the real engine.
#include "controls/MyTreeCtrl.h"
#include "core/CategoryLists.h"
#include "core/DllCom.h"
#include "core/EngineExecute.h"
#include "core/TOptions.h"
#include "core/TRights.h"
#include "core/TSessionOperator.h"
#include "lists/TWyborGrupy.h"
#include "school/CategoryTreeOpeners.h"
#include "school/TFGrupa.h"
#include "school/TFGrupaToolbar.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/Screenshot.h"
#include "tests/support/ScriptedEngine.h"
#include <array>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/testing.h>
#include <wx/textdlg.h>

using namespace szk;
using namespace szk::test;

// Named, so that the unity build keeps these helpers apart from others'.
namespace CategoryTreeDialogTests
{
// Builds the whole load command, so a test that expects it also pins the WYZEJ, STATUS and
// KOLEJNOSC attributes; other expectations here give just a fragment. Status 0 matches the last
// argument of LoadTree(space, -1, 0), while the list of inactive subjects is expected to ask with
// 3.
wxString TreeLoad(const wxString& space, int status = 0)
{
    return wxString::Format("<KATEGORIA_LISTA_SKR WYZEJ=\"-1\" STATUS=\"%d\" PRZESTRZEN=\"%s\" "
                            "KOLEJNOSC=\"GALAZ,POZIOM,NAZWA\" />",
                            status, space);
}

// Rows: id, parent, branch, name, STATUS1.
wxString TreeAnswer(const std::vector<std::array<const char*, 5>>& rows)
{
    // Each row brings five values but the header announces six columns: the NAZWA1 cell is written
    // empty between the name and STATUS1. A column added here needs its cell in the row format
    // below and a new COLS number.
    wxString table = wxString::Format(
        "<PAR ROWS=\"%zu\" COLS=\"6\"/><DESC><td type=\"3\">ID_KATEGORIA</td><td type=\"3\">WYZEJ</td>"
        "<td type=\"3\">GALAZ</td><td type=\"1\">NAZWA</td><td type=\"1\">NAZWA1</td><td "
        "type=\"3\">STATUS1</td></DESC><TABLE>",
        rows.size());
    // Names are put in as UTF-8 text and without escaping, so a name in these tables must not
    // contain markup characters. The other four values are plain digits and need no conversion.
    for (const auto& r : rows)
        table += wxString::Format("<tr><td>%s</td><td>%s</td><td>%s</td><td>%s</td><td></td><td>%s</td></tr>",
                                  r[0], r[1], r[2], wxString::FromUTF8(r[3]), r[4]);
    return OkData(table + "</TABLE>");
}

// Przedmioty(2) > Języki(20) > Angielski(21), Niemiecki(22, inactive)
//               > Matematyka(30); Religia(40) at the top.
wxString SubjectTree()
{
    // Parents stand before their children in the rows. The third value is the branch, the id of
    // the topmost ancestor: 2 for everything under Przedmioty, 40 for Religia itself. Element 22
    // is the one with STATUS1 set, which the load test expects to see as a marked item.
    return TreeAnswer({{"2", "0", "2", "Przedmioty", "0"},
                       {"20", "2", "2", "Języki", "0"},
                       {"30", "2", "2", "Matematyka", "0"},
                       {"21", "20", "2", "Angielski", "0"},
                       {"22", "20", "2", "Niemiecki", "1"},
                       {"40", "0", "40", "Religia", "0"}});
}

// Szkoła(1) > Kraków(10) > 1A(11), 1B(12); Warszawa(50) at the top.
wxString GroupTree()
{
    // The tests rely on these positions: 11 and 12 are siblings without children, 10 is a parent,
    // and 50 is a second top element that can receive a moved group. No group is inactive.
    return TreeAnswer({{"1", "0", "1", "Szkoła", "0"},
                       {"10", "1", "1", "Kraków", "0"},
                       {"11", "10", "1", "1A", "0"},
                       {"12", "10", "1", "1B", "0"},
                       {"50", "0", "50", "Warszawa", "0"}});
}

// The name prompt: checks its caption and offered text, then answers.
class NamePrompt : public wxExpectModalBase<wxTextEntryDialog, NamePrompt>
{
public:
    // The result is what the prompt's modal call returns. With wxID_CANCEL the typed text is still
    // entered, so a test can show that a cancelled text is neither sent nor remembered.
    NamePrompt(const wxString& offered, const wxString& typed, int result = wxID_OK)
        : offered(offered), typed(typed), result(result)
    {
    }

protected:
    // wxTEST_DIALOG runs this in place of the modal loop. The checks are non-fatal, so a wrong
    // caption or offer is reported and the prompt is still answered, letting the command under
    // test run to its end.
    int OnInvoked(wxTextEntryDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetTitle(), "Wprowadzenie danych");
        EXPECT_EQ(dialog->GetValue(), offered);
        dialog->SetValue(typed);
        return result;
    }

private:
    wxString offered;
    wxString typed;
    int result;
};

// Cancels the name prompt, whatever it offers.
class CancelPrompt : public wxExpectModalBase<wxTextEntryDialog, CancelPrompt>
{
protected:
    // Nothing is checked here because the offered text depends on which tests ran before: the
    // prompts remember their last text beyond the life of a dialog.
    int OnInvoked(wxTextEntryDialog*) const override { return wxID_CANCEL; }
};

using ChooserDialog = ExpectAnswered<TFGrupa>;
using GroupPicker = ExpectAnswered<TWyborGrupy>;

// A tree command as the tools, the context menu and the keys send it.
void Command(wxWindow& window, int id)
{
    // The event is handled synchronously, so a box or prompt the command opens appears inside the
    // surrounding wxTEST_DIALOG. A menu event is a command event and climbs to the parent window
    // when unhandled, which is why it can also be sent to the toolbar or the tree.
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&window);
    window.ProcessWindowEvent(event);
}

// Double-click or Enter on the element (0: the root).
void Activate(TFGrupa& dialog, long id)
{
    // The event carries the item and does not select it first. The rename test depends on this: it
    // activates 20 after selecting 21 and expects the record of 20 to be read.
    MyTreeCtrl* tree = dialog.GetTree();
    wxTreeEvent event(wxEVT_TREE_ITEM_ACTIVATED, tree,
                      id == 0 ? tree->GetRootItem() : tree->FindItemById(id));
    tree->GetEventHandler()->ProcessEvent(event);
}

// Fixture for the scripted tests. Rights, handled groups, options and the group cache flag are
// global state, so SetUp gives every test the same start (rights control off, no group limit,
// cache marked as loaded) and TearDown undoes it. Tests load a tree with Load, act on it, and then
// compare Sent with what they expect.
class CategoryTreeDialogTest : public ::testing::Test
{
protected:
    // The scripted engine is installed before anything else, and the rights and handled groups are
    // saved before they are changed, so TearDown can give them back.
    void SetUp() override
    {
        scope = std::make_unique<ScopedMainEngine>(engine);
        keptRights = SessionRights;
        keptHandled = SessionOperator.groupsHandled;
        // An empty list means no limit by handled groups: the delete test removes 12 this way,
        // while the same command is refused once the list is "1,10,11".
        SessionOperator.groupsHandled.clear();
        SystemOptions.LoadFromText("<OPCJE><BezpKontrolaPraw>0</BezpKontrolaPraw></OPCJE>");
        // Just the flag is set, with no list read. It gives the tests a known "loaded" state, so
        // that a command which marks the cache stale shows up as IsLoaded turning false.
        GroupList.SetLoaded(true);
    }

    // The options are not saved by SetUp; they are put to "rights control off" here. The cache
    // flag is cleared too, because a true flag left over from this fixture would tell later code
    // that a list had been read.
    void TearDown() override
    {
        SessionRights = keptRights;
        SessionOperator.groupsHandled = keptHandled;
        SystemOptions.LoadFromText("<OPCJE><BezpKontrolaPraw>0</BezpKontrolaPraw></OPCJE>");
        GroupList.SetLoaded(false);
        scope.reset();
    }

    // Replaces the granted rights instead of adding to them and empties the denied ones, so a case
    // depends on its own list alone. Call it before creating the dialog. The assertion leaves just
    // this function, so if the options fail to load the test goes on with the earlier rights.
    void RightsControlWith(std::vector<long> granted)
    {
        ASSERT_TRUE(SystemOptions.LoadFromText("<OPCJE><BezpKontrolaPraw>1</BezpKontrolaPraw></OPCJE>"));
        SessionRights.granted = std::move(granted);
        SessionRights.denied.clear();
    }

    // The expectation has to be scripted before LoadTree sends its command. "GRUPA" is answered
    // with the group tree and any other space with the subject tree. A failed assertion returns to
    // the caller and does not stop the test.
    void Load(TFGrupa& dialog, const wxString& space)
    {
        engine.Expect(TreeLoad(space), space == "GRUPA" ? GroupTree() : SubjectTree());
        ASSERT_TRUE(dialog.LoadTree(space, -1, 0));
        ASSERT_TRUE(engine.ScriptDone());
        // Moves the mark that Sent counts from. A test that loads a second tree starts counting
        // again, so the commands for the first dialog have to be checked before that.
        loaded = engine.Commands().size();
    }

    // Id 0 stands for the root, which SelectById cannot be asked for by a category id. The
    // assertion ends this helper and not the calling test.
    static void Select(TFGrupa& dialog, long id)
    {
        if (id == 0)
            dialog.GetTree()->SelectItem(dialog.GetTree()->GetRootItem());
        else
            ASSERT_TRUE(dialog.SelectById(id)) << id;
    }

    // Empties both name prompts' memories (a cancelled prompt forgets).
    void ForgetPromptTexts()
    {
        // The texts are shared between dialogs, so a temporary dialog can clear them for the one
        // under test. Adding and renaming remember separately, hence the two cancelled prompts.
        // Call this before Load, so that its commands fall before the mark used by Sent.
        TFGrupa dialog(nullptr);
        engine.Expect(TreeLoad("PRZEDMIOT"), SubjectTree());
        dialog.LoadTree("PRZEDMIOT", -1, 0);
        dialog.SelectById(21);
        wxTEST_DIALOG(dialog.AddChild(), CancelPrompt());
        // Renaming reads the record before it prompts, so this answer is needed even though the
        // prompt is cancelled. AddChild above asks the engine for nothing before its prompt.
        engine.Expect("<KATEGORIA_DANE ID_KATEGORIA=\"21\"/>",
                      OkData("<KATEGORIA><ZMIANA_NR>0</ZMIANA_NR></KATEGORIA>"));
        wxTEST_DIALOG(dialog.EditItem(), CancelPrompt());
    }

    // Commands sent since the tree was loaded.
    std::vector<wxString> Sent() const
    {
        // Works on a local copy, since both iterators must come from the same vector. The std::min
        // keeps the start inside it. With one command at loading and one afterwards, loaded is 1
        // and the result holds just the second; before any Load it holds all of them.
        const std::vector<wxString> all = engine.Commands();
        return std::vector<wxString>(all.begin() + std::min(loaded, all.size()), all.end());
    }

    // The element must be in the tree. A test that expects it to be gone checks
    // FindItemById(id).IsOk() instead.
    static wxString Caption(TFGrupa& dialog, long id)
    {
        return dialog.GetTree()->GetItemText(dialog.GetTree()->FindItemById(id));
    }

    // Gives 0 for a top element, and also for a parent whose item data is not MyTreeItemData. A
    // test that must prove an item hangs directly under the root therefore compares the parent
    // with GetRootItem as well.
    static long ParentOf(TFGrupa& dialog, long id)
    {
        MyTreeCtrl* tree = dialog.GetTree();
        const wxTreeItemId parent = tree->GetItemParent(tree->FindItemById(id));
        auto* data = dynamic_cast<MyTreeItemData*>(tree->GetItemData(parent));
        return data ? data->GetCategoryId() : 0;
    }

    // Declared before scope, so that it is destroyed after it: members go in reverse order, and
    // scope was built from this engine.
    ScriptedEngine engine;
    std::unique_ptr<ScopedMainEngine> scope;
    TRights keptRights;
    wxString keptHandled;
    // Number of commands the engine had received when Load last finished.
    size_t loaded = 0;
};

// Covers both spaces and a failed read in one test. Each dialog is loaded through the fixture or
// its own expectation, so the script must be used up at every step.
TEST_F(CategoryTreeDialogTest, LoadsEachSpaceWithItsTools)
{
    // The title passed to the constructor is deliberately different: the dialog is expected to
    // show "Grupa" anyway. The openers get their own titles in another way, as the opener test
    // shows.
    TFGrupa subjects(nullptr, wxID_ANY, "inny tytuł");
    EXPECT_EQ(subjects.GetTitle(), "Grupa");
    EXPECT_EQ(subjects.GetSelectionMode(), TFGrupa::SelectLeaf);
    EXPECT_FALSE(subjects.IsReadOnly());
    Load(subjects, "PRZEDMIOT");
    MyTreeCtrl* tree = subjects.GetTree();
    EXPECT_EQ(tree->GetItemText(tree->GetRootItem()), L"Lista przedmiotów");
    EXPECT_EQ(ParentOf(subjects, 21), 20);
    EXPECT_EQ(ParentOf(subjects, 40), 0);
    EXPECT_TRUE(tree->IsItemMarked(tree->FindItemById(22)));
    EXPECT_FALSE(tree->IsItemMarked(tree->FindItemById(21)));
    EXPECT_TRUE(subjects.GetToolbar()->IsShown());
    // The loop needs the tool ids to be consecutive, with ToolAddSibling first and ToolDelete
    // last. The loops over CmdAddSibling to CmdMove rest on the same rule for the commands.
    for (int tool = TFGrupaToolbar::ToolAddSibling; tool <= TFGrupaToolbar::ToolDelete; ++tool)
        EXPECT_TRUE(subjects.GetToolbar()->GetToolEnabled(tool)) << tool;
    EXPECT_EQ(subjects.GetToolbar()->GetToolShortHelp(TFGrupaToolbar::ToolAddChild), L"Dodaj podrzędny");
    EXPECT_TRUE(subjects.GetChooseButton()->IsShown());
    // The tree selects its root when it fills; "" without a selection.
    EXPECT_EQ(subjects.GetSelectedText(), L"Lista przedmiotów");
    tree->Unselect();
    EXPECT_EQ(subjects.GetSelectedText(), "");
    // An unknown id selects the root.
    EXPECT_FALSE(subjects.SelectById(999));
    EXPECT_EQ(subjects.GetSelectedText(), L"Lista przedmiotów");
    EXPECT_TRUE(subjects.SelectById(22));
    EXPECT_EQ(subjects.GetSelectedText(), "Niemiecki");
    // Runs just when SZK_SCREENSHOT names a file. The dialog is shown for the picture and hidden
    // again, so the checks below meet the same state with or without it.
    if (const char* path = std::getenv("SZK_SCREENSHOT"))
    {
        subjects.Show();
        SaveWindowScreenshot(&subjects, path);
        subjects.Hide();
    }

    // Collapse and expand act on the root.
    Command(subjects, TFGrupa::CmdCollapseAll);
    EXPECT_FALSE(tree->IsExpanded(tree->GetRootItem()));
    Command(subjects, TFGrupa::CmdExpandAll);
    EXPECT_TRUE(tree->IsExpanded(tree->GetRootItem()));

    // Groups: every tool, adding and editing through the group data dialog.
    TFGrupa groups(nullptr);
    Load(groups, "GRUPA");
    EXPECT_EQ(groups.GetTree()->GetItemText(groups.GetTree()->GetRootItem()), L"Lista kierunków i grup");
    TFGrupaToolbar* toolbar = groups.GetToolbar();
    EXPECT_TRUE(toolbar->IsShown());
    for (int tool = TFGrupaToolbar::ToolAddSibling; tool <= TFGrupaToolbar::ToolDelete; ++tool)
        EXPECT_TRUE(toolbar->GetToolEnabled(tool)) << tool;
    Select(groups, 11);
    std::unique_ptr<wxMenu> menu = groups.CreateContextMenu();
    ASSERT_TRUE(menu);
    for (int command = TFGrupa::CmdAddSibling; command <= TFGrupa::CmdMove; ++command)
        EXPECT_TRUE(menu->IsEnabled(command)) << command;

    // A failed read leaves an empty tree and a usable dialog.
    TFGrupa failed(nullptr);
    engine.Expect(TreeLoad("PRZEDMIOT"), ErrAnswer("awaria"));
    // The check sits inside the macro, so the return value is tested while the error box is being
    // answered.
    wxTEST_DIALOG(EXPECT_FALSE(failed.LoadTree("PRZEDMIOT", -1, 0)), ExpectBox("awaria"));
    EXPECT_TRUE(failed.GetTree()->IsEmpty());
    // An empty tree has no selection, so deleting ends at the same message as with nothing chosen
    // and no command reaches the engine.
    wxTEST_DIALOG(Command(failed, TFGrupa::CmdDelete), ExpectBox("Wybierz element drzewa", L"Błąd"));
    EXPECT_TRUE(engine.ScriptDone());
}

// The openers own their dialogs, so the checks have to run in the callback while the dialog
// exists. The callback's result is what the modal call gives back to the opener.
TEST_F(CategoryTreeDialogTest, OpenersShowTheEditorsAndTheReadOnlyList)
{
    engine.Expect(TreeLoad("GRUPA"), GroupTree());
    wxTEST_DIALOG(OpenGroupTreeEditor(nullptr), ChooserDialog(
                                                    [](TFGrupa* d)
                                                    {
                                                        EXPECT_EQ(d->GetTitle(), "Grupa");
                                                        EXPECT_EQ(d->GetSpace(), "GRUPA");
                                                        EXPECT_FALSE(d->GetChooseButton()->IsShown());
                                                        EXPECT_EQ(d->GetCancelButton()->GetLabel(),
                                                                  "Zamknij");
                                                        EXPECT_TRUE(d->GetToolbar()->IsShown());
                                                        return wxID_CANCEL;
                                                    }));
    engine.Expect(TreeLoad("PRZEDMIOT"), SubjectTree());
    wxTEST_DIALOG(OpenSubjectList(nullptr), ChooserDialog(
                                                [](TFGrupa* d)
                                                {
                                                    EXPECT_EQ(d->GetTitle(), L"Lista przedmiotów");
                                                    EXPECT_FALSE(d->GetChooseButton()->IsShown());
                                                    EXPECT_FALSE(d->IsReadOnly());
                                                    return wxID_CANCEL;
                                                }));
    // The command asks with status 3, but the scripted answer is the ordinary subject tree with
    // active elements. What is tested is the request and the read-only behaviour, not any
    // filtering.
    engine.Expect(TreeLoad("PRZEDMIOT", 3), SubjectTree());
    wxTEST_DIALOG(OpenInactiveSubjectList(nullptr),
                  ChooserDialog(
                      [](TFGrupa* d)
                      {
                          EXPECT_EQ(d->GetTitle(), L"Lista przedmiotów nieaktywnych");
                          EXPECT_FALSE(d->GetChooseButton()->IsShown());
                          EXPECT_EQ(d->GetCancelButton()->GetLabel(), "Zamknij");
                          EXPECT_TRUE(d->IsReadOnly());
                          EXPECT_FALSE(d->GetToolbar()->IsShown());
                          d->SelectById(21);
                          EXPECT_FALSE(d->CreateContextMenu());
                          // A double-click ends it; the opener ignores that.
                          Activate(*d, 20);
                          EXPECT_EQ(d->GetReturnCode(), wxID_OK);
                          return wxID_OK;
                      }));
    EXPECT_TRUE(engine.ScriptDone());
    // One load for each opener and nothing more: neither the double-click nor closing the dialogs
    // sends a command.
    EXPECT_EQ(engine.Commands().size(), 3u);
}

// Goes through the three selection modes on one dialog. The return code tells whether a choice was
// accepted, so it has to be put back to 0 before a further attempt.
TEST_F(CategoryTreeDialogTest, ChoosesBySelectionMode)
{
    TFGrupa dialog(nullptr);
    Load(dialog, "PRZEDMIOT");

    // Mode 1: only an element without sub-elements.
    Select(dialog, 20);
    wxTEST_DIALOG(EXPECT_FALSE(dialog.ChooseSelected()),
                  ExpectBox(L"Istnieją elementy podrzędne - wybór niemożliwy", L"Błąd"));
    Select(dialog, 0);
    wxTEST_DIALOG(EXPECT_FALSE(dialog.ChooseSelected()),
                  ExpectBox(L"Wybór elementu głównego (korzenia) jest niemożliwy", L"Błąd"));
    dialog.GetTree()->Unselect();
    wxTEST_DIALOG(Command(dialog, wxID_OK), ExpectBox("Wybierz element drzewa", L"Błąd"));
    // The three refusals above must leave the return code at its initial 0; otherwise a caller
    // would take a refused choice for an accepted one.
    EXPECT_EQ(dialog.GetReturnCode(), 0);
    // "Wybierz" and the search key choose alike.
    Select(dialog, 21);
    // Here the choice arrives as a button event, and further down as a menu event with the same
    // id. Both have to reach the same handling.
    wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
    dialog.ProcessWindowEvent(press);
    EXPECT_EQ(dialog.GetSelectedId(), 21);
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    // Without this reset the wxID_OK left by the previous choice would let the next check pass
    // even if nothing had been chosen.
    dialog.SetReturnCode(0);
    Select(dialog, 40);
    Command(dialog, wxID_OK);
    EXPECT_EQ(dialog.GetSelectedId(), 40);
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);

    // Mode 2: any element but the root.
    dialog.SetSelectionMode(TFGrupa::SelectAny);
    dialog.SetReturnCode(0);
    Select(dialog, 20);
    Command(dialog, wxID_OK);
    EXPECT_EQ(dialog.GetSelectedId(), 20);
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    Select(dialog, 0);
    wxTEST_DIALOG(EXPECT_FALSE(dialog.ChooseSelected()),
                  ExpectBox(L"Wybór elementu głównego (korzenia) jest niemożliwy", L"Błąd"));

    // Mode 3: a double-click chooses, even an element with sub-elements,
    // while "Wybierz" still refuses it.
    dialog.SetSelectionMode(TFGrupa::SelectLeafOnActivate);
    dialog.SetReturnCode(0);
    Select(dialog, 20);
    wxTEST_DIALOG(EXPECT_FALSE(dialog.ChooseSelected()),
                  ExpectBox(L"Istnieją elementy podrzędne - wybór niemożliwy", L"Błąd"));
    // Activating the root is ignored without any message, unlike ChooseSelected, which explains
    // the refusal in a box.
    Activate(dialog, 0);
    EXPECT_EQ(dialog.GetReturnCode(), 0);
    Activate(dialog, 20);
    EXPECT_EQ(dialog.GetSelectedId(), 20);
    // The parent id is that of the chosen element: 20 hangs under 2.
    EXPECT_EQ(dialog.GetCurrentParentId(), 2);
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    EXPECT_TRUE(Sent().empty());
}

// Read-only is switched on after loading, so it has to take effect on a dialog whose tools are
// already visible. The choose button stays, because this is a chooser and not one of the opened
// lists.
TEST_F(CategoryTreeDialogTest, ReadOnlyChooserChangesNothingAndChoosesOnDoubleClick)
{
    TFGrupa dialog(nullptr);
    Load(dialog, "PRZEDMIOT");
    dialog.SetReadOnly();
    EXPECT_FALSE(dialog.GetToolbar()->IsShown());
    EXPECT_TRUE(dialog.GetChooseButton()->IsShown());
    Select(dialog, 21);
    EXPECT_FALSE(dialog.CreateContextMenu());
    for (int command : {TFGrupa::CmdAddSibling, TFGrupa::CmdAddChild, TFGrupa::CmdEdit, TFGrupa::CmdDelete,
                        TFGrupa::CmdMove})
    {
        // The permission is checked first and then the command is sent anyway. No box or prompt is
        // scripted for it, so a refused command has to end silently, and the final check shows
        // that nothing was sent.
        EXPECT_FALSE(dialog.IsCommandAllowed(command)) << command;
        Command(dialog, command);
    }
    // The double-click does not refuse a parent; "Wybierz" does in mode 1.
    Activate(dialog, 20);
    EXPECT_EQ(dialog.GetSelectedId(), 20);
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    EXPECT_TRUE(Sent().empty());
}

// The prompts in this test form a chain: each offer is the text typed in the prompt before it, so
// inserting or reordering a step changes what the next NamePrompt must expect.
TEST_F(CategoryTreeDialogTest, AddSubjectBesideAndUnderSendsTheParentAndPlacesTheItem)
{
    ForgetPromptTexts();
    TFGrupa dialog(nullptr);
    Load(dialog, "PRZEDMIOT");

    // Beside Angielski: under Języki; the name is escaped.
    Select(dialog, 21);
    // A sibling gets the parent of the selected element, so with 21 selected WYZEJ is 20. The
    // engine answers with the new id, here 70, and the dialog uses it for the item it adds.
    engine.Expect(
        "<PRZEDMIOT_NOWY WYZEJ=\"20\" NAZWA=\"Hiszpański &amp; &lt;B&gt;\" PRZESTRZEN=\"PRZEDMIOT\"/>",
        OkData("70"));
    wxTEST_DIALOG(Command(dialog, TFGrupa::CmdAddSibling), NamePrompt("", L"Hiszpański & <B>"));
    EXPECT_EQ(dialog.GetSelectedId(), 70);
    // The caption shows the typed text, not the escaped form that went into the command.
    EXPECT_EQ(Caption(dialog, 70), L"Hiszpański & <B>");
    EXPECT_EQ(ParentOf(dialog, 70), 20);

    // Under Religia, offered the last name; beside a top element and
    // beside or under the root: at the top.
    Select(dialog, 40);
    engine.Expect("<PRZEDMIOT_NOWY WYZEJ=\"40\" NAZWA=\"Etyka\"", OkData("71"));
    wxTEST_DIALOG(Command(dialog, TFGrupa::CmdAddChild), NamePrompt(L"Hiszpański & <B>", "Etyka"));
    EXPECT_EQ(ParentOf(dialog, 71), 40);
    // Element 2 is at the top and 0 is the root, so a sibling of either goes to the top with WYZEJ
    // 0. The ids are made from the selection to stay unique: 82 and 92 in the first round, 80 and
    // 90 in the second. Each round ends by typing "Etyka", which the next round is offered first.
    for (long selected : {2L, 0L})
    {
        Select(dialog, selected);
        engine.Expect("<PRZEDMIOT_NOWY WYZEJ=\"0\" NAZWA=\"Sport\"",
                      OkData(wxString::Format("%ld", 80 + selected)));
        wxTEST_DIALOG(Command(dialog, TFGrupa::CmdAddSibling), NamePrompt("Etyka", "Sport"));
        EXPECT_EQ(ParentOf(dialog, 80 + selected), 0);
        EXPECT_EQ(dialog.GetTree()->GetItemParent(dialog.GetTree()->FindItemById(80 + selected)),
                  dialog.GetTree()->GetRootItem());
        // The new item has become the selection, so the root is selected again; otherwise the next
        // subject would be added under the one just created.
        Select(dialog, 0);
        engine.Expect("<PRZEDMIOT_NOWY WYZEJ=\"0\" NAZWA=\"Etyka\"",
                      OkData(wxString::Format("%ld", 90 + selected)));
        wxTEST_DIALOG(Command(dialog, TFGrupa::CmdAddChild), NamePrompt("Sport", "Etyka"));
        EXPECT_EQ(ParentOf(dialog, 90 + selected), 0);
    }

    // A long name is cut to 200 characters; the prompt keeps it whole.
    const wxString longName = wxString('x', 250);
    Select(dialog, 30);
    // The closing quote after the 200 letters matters: with an uncut name of 250 the text before
    // PRZESTRZEN would not match. The next prompt still offers all 250.
    engine.Expect(wxString::Format("NAZWA=\"%s\" PRZESTRZEN", wxString('x', 200)), OkData("72"));
    wxTEST_DIALOG(Command(dialog, TFGrupa::CmdAddChild), NamePrompt("Etyka", longName));
    EXPECT_EQ(Caption(dialog, 72).length(), 200u);
    // The new subject is shown selected under its parent.
    EXPECT_EQ(dialog.GetTree()->GetSelection(), dialog.GetTree()->FindItemById(72));
    EXPECT_TRUE(dialog.GetTree()->IsExpanded(dialog.GetTree()->FindItemById(30)));

    // Refused by the engine or cancelled: no item; cancelling forgets.
    Select(dialog, 30);
    engine.Expect("<PRZEDMIOT_NOWY WYZEJ=\"30\"", ErrAnswer("awaria"));
    wxTEST_DIALOG(Command(dialog, TFGrupa::CmdAddChild), NamePrompt(longName, "Fizyka"), ExpectBox("awaria"));
    // The one child is 72 from the step before, so the refused "Fizyka" added nothing. Its text is
    // remembered all the same and is offered by the next prompt.
    EXPECT_EQ(dialog.GetTree()->GetChildrenCount(dialog.GetTree()->FindItemById(30), false), 1u);
    const size_t sent = Sent().size();
    wxTEST_DIALOG(Command(dialog, TFGrupa::CmdAddChild), NamePrompt("Fizyka", "Chemia", wxID_CANCEL));
    // The offer is empty because the cancelled prompt forgot "Fizyka" and did not keep "Chemia".
    // Confirming an empty name is treated like cancelling: nothing is sent.
    wxTEST_DIALOG(Command(dialog, TFGrupa::CmdAddChild), NamePrompt("", ""));
    EXPECT_EQ(Sent().size(), sent);

    // Writes off: refused before anything is sent.
    WritesAllowed = false;
    // The prompt still appears while writing is off; the refusal comes after the name is confirmed
    // and before a command is sent.
    wxTEST_DIALOG(Command(dialog, TFGrupa::CmdAddChild), NamePrompt("", "Chemia"),
                  BoxStartingWith(L"Zapis do bazy danych nie jest możliwy"));
    // The flag is global and the fixture does not restore it, so it is set back here. The checks
    // in between are non-fatal, so this line is reached even when one of them fails.
    WritesAllowed = true;
    EXPECT_EQ(Sent().size(), sent);

    dialog.GetTree()->Unselect();
    wxTEST_DIALOG(Command(dialog, TFGrupa::CmdAddSibling), ExpectBox("Wybierz element drzewa", L"Błąd"));
    EXPECT_TRUE(engine.ScriptDone());
    // Subjects leave the group cache alone.
    EXPECT_TRUE(GroupList.IsLoaded());
}

// A subject's record as KATEGORIA_DANE answers it.
wxString SubjectRecord(const wxString& name, int counter)
{
    // The counter is what the dialog must send back as ZMIANA_NR when it renames. The name is put
    // in unescaped.
    return OkData(
        wxString::Format("<KATEGORIA><NAZWA>%s</NAZWA><ZMIANA_NR>%d</ZMIANA_NR></KATEGORIA>", name, counter));
}

// Each rename takes two commands: the record is read for its change counter, then the edit is sent
// with that counter. The answers must be scripted in this order.
TEST_F(CategoryTreeDialogTest, RenameSubjectFromTheToolAndTheDoubleClick)
{
    ForgetPromptTexts();
    TFGrupa dialog(nullptr);
    Load(dialog, "PRZEDMIOT");
    Select(dialog, 21);
    // The rename names the change counter read when it starts.
    engine.Expect("<KATEGORIA_DANE ID_KATEGORIA=\"21\"/>", SubjectRecord("Angielski", 3))
        .Expect("<PRZEDMIOT_EDYTUJ ID_KATEGORIA=\"21\" NAZWA=\"Angielski &quot;B&quot;\" ZMIANA_NR=\"3\" />",
                OkAnswer());
    // The offer is the last name typed in a rename prompt and not the current caption: "Angielski"
    // is selected, yet the prompt starts empty because the memory was cleared.
    wxTEST_DIALOG(Command(dialog, TFGrupa::CmdEdit), NamePrompt("", "Angielski \"B\""));
    EXPECT_EQ(Caption(dialog, 21), "Angielski \"B\"");

    // A double-click in an editable chooser renames; a long name goes whole.
    const wxString longName = wxString('y', 250);
    // Renaming does not shorten the name: all 250 letters are sent and shown, whereas adding cuts
    // it to 200.
    engine.Expect("<KATEGORIA_DANE ID_KATEGORIA=\"20\"/>", SubjectRecord("Języki", 0))
        .Expect(wxString::Format("<PRZEDMIOT_EDYTUJ ID_KATEGORIA=\"20\" NAZWA=\"%s\" ZMIANA_NR=\"0\" />",
                                 longName),
                OkAnswer());
    wxTEST_DIALOG(Activate(dialog, 20), NamePrompt("Angielski \"B\"", longName));
    EXPECT_EQ(Caption(dialog, 20), longName);
    // The return code stays 0, so in an editable chooser with the default mode the double-click
    // renamed the element and did not choose it.
    EXPECT_EQ(dialog.GetReturnCode(), 0);

    // Refused by the engine: the caption stays.
    engine.Expect("<KATEGORIA_DANE ID_KATEGORIA=\"22\"/>", SubjectRecord("Niemiecki", 1))
        .Expect("<PRZEDMIOT_EDYTUJ ID_KATEGORIA=\"22\"", ErrAnswer("awaria"));
    wxTEST_DIALOG(Activate(dialog, 22), NamePrompt(longName, "Niemiecki 2"), ExpectBox("awaria"));
    EXPECT_EQ(Caption(dialog, 22), "Niemiecki");
    // Renamed meanwhile on another workstation: read again, the other name
    // shown and the one typed here listed.
    engine.Expect("<KATEGORIA_DANE ID_KATEGORIA=\"22\"/>", SubjectRecord("Niemiecki", 1))
        .Expect("<PRZEDMIOT_EDYTUJ ID_KATEGORIA=\"22\" NAZWA=\"Niemiecki 3\" ZMIANA_NR=\"1\" />",
                ErrAnswer(kChangedByAnotherMessage))
        .Expect("<KATEGORIA_DANE ID_KATEGORIA=\"22\"/>", SubjectRecord("Niemiecki B", 2));
    wxTEST_DIALOG(Activate(dialog, 22), NamePrompt("Niemiecki 2", "Niemiecki 3"),
                  BoxStartingWith(kChangedByAnotherMessage, wxID_YES),
                  BoxStartingWith(L"Wczytano dane zapisane przez innego operatora. Wpisane wcześniej "
                                  L"wartości:\n\nNazwa: Niemiecki 3"));
    EXPECT_EQ(Caption(dialog, 22), "Niemiecki B");
    // Cancelled: only the counter is read and the next prompt offers nothing.
    const size_t sent = Sent().size();
    engine.Expect("<KATEGORIA_DANE ID_KATEGORIA=\"21\"/>", SubjectRecord("Angielski", 4));
    wxTEST_DIALOG(Command(dialog, TFGrupa::CmdEdit), NamePrompt("Niemiecki 3", "x", wxID_CANCEL));
    engine.Expect("<KATEGORIA_DANE ID_KATEGORIA=\"21\"/>", SubjectRecord("Angielski", 4));
    wxTEST_DIALOG(Command(dialog, TFGrupa::CmdEdit), NamePrompt("", ""));
    // The root does nothing; nothing selected says so.
    Select(dialog, 0);
    Command(dialog, TFGrupa::CmdEdit);
    Activate(dialog, 0);
    dialog.GetTree()->Unselect();
    wxTEST_DIALOG(Command(dialog, TFGrupa::CmdEdit), ExpectBox("Wybierz element drzewa", L"Błąd"));
    // The two additional commands are the counter reads of the cancelled and the empty rename. The
    // root and the missing selection cost none.
    EXPECT_EQ(Sent().size(), sent + 2);
    EXPECT_TRUE(engine.ScriptDone());
}

// The refusals and the question come before any command, so nothing may have been sent until the
// user confirms.
TEST_F(CategoryTreeDialogTest, DeleteAsksFirstAndMarksTheGroupCacheStale)
{
    TFGrupa subjects(nullptr);
    Load(subjects, "PRZEDMIOT");
    Select(subjects, 0);
    wxTEST_DIALOG(Command(subjects, TFGrupa::CmdDelete), ExpectBox(L"Usunięcie niemożliwe", L"Błąd"));
    Select(subjects, 20);
    wxTEST_DIALOG(Command(subjects, TFGrupa::CmdDelete),
                  ExpectBox(L"Istnieją elementy podrzędne - usunięcie niemożliwe", L"Błąd"));
    Select(subjects, 21);
    wxTEST_DIALOG(Command(subjects, TFGrupa::CmdDelete),
                  ExpectBox(L"Czy usunąć element?", "Pytanie", wxID_CANCEL));
    EXPECT_TRUE(Sent().empty());

    // The tool reaches the dialog as its command does.
    engine.Expect("<KATEGORIA_USUN ID_KATEGORIA=\"21\"/>", OkAnswer());
    // The toolbar receives its own tool id, not the dialog's command id, so this also tests the
    // translation between the two.
    wxTEST_DIALOG(Command(*subjects.GetToolbar(), TFGrupaToolbar::ToolDelete),
                  ExpectBox(L"Czy usunąć element?", "Pytanie"));
    EXPECT_FALSE(subjects.GetTree()->FindItemById(21).IsOk());
    EXPECT_EQ(subjects.GetTree()->GetChildrenCount(subjects.GetTree()->FindItemById(20), false), 1u);
    // Deleting a subject marks the group cache stale too, although adding, renaming or moving one
    // is not expected to.
    EXPECT_FALSE(GroupList.IsLoaded());

    TFGrupa groups(nullptr);
    Load(groups, "GRUPA");
    // The subject deletion above cleared the flag, so it is set again; without that the check
    // after deleting the group would prove nothing.
    GroupList.SetLoaded(true);
    Select(groups, 12);
    engine.Expect("<GRUPA TYP_AKCJI=\"USUN\" ID_KATEGORIA=\"12\"/>", OkAnswer());
    wxTEST_DIALOG(Command(groups, TFGrupa::CmdDelete), ExpectBox(L"Czy usunąć element?", "Pytanie"));
    EXPECT_FALSE(groups.GetTree()->FindItemById(12).IsOk());
    EXPECT_FALSE(GroupList.IsLoaded());

    // An engine refusal keeps the item and the cache.
    GroupList.SetLoaded(true);
    Select(groups, 11);
    engine.Expect("<GRUPA TYP_AKCJI=\"USUN\" ID_KATEGORIA=\"11\"/>",
                  ErrAnswer(L"Do elementu są przypisane osoby - usunięcie niemożliwe"));
    wxTEST_DIALOG(Command(groups, TFGrupa::CmdDelete), ExpectBox(L"Czy usunąć element?", "Pytanie"),
                  ExpectBox(L"Do elementu są przypisane osoby - usunięcie niemożliwe"));
    EXPECT_EQ(Caption(groups, 11), "1A");
    EXPECT_TRUE(GroupList.IsLoaded());
    EXPECT_TRUE(engine.ScriptDone());
}

TEST_F(CategoryTreeDialogTest, MoveSubjectChoosesTheParentInASecondTreeAndReloads)
{
    TFGrupa dialog(nullptr);
    dialog.SetCaption(L"Lista przedmiotów");
    Load(dialog, "PRZEDMIOT");
    // Element 20 is expanded first so that finding it collapsed afterwards shows that the tree was
    // built anew.
    dialog.GetTree()->Expand(dialog.GetTree()->FindItemById(20));
    Select(dialog, 21);
    // Three commands in order: the second tree is loaded for the chooser, the move is sent with
    // the chosen parent, and then the dialog reloads its own tree.
    engine.Expect(TreeLoad("PRZEDMIOT"), SubjectTree())
        .Expect("<KATEGORIA_PRZENIES ID_KATEGORIA=\"21\" WYZEJ=\"30\"/>", OkAnswer())
        .Expect(TreeLoad("PRZEDMIOT"), SubjectTree());
    wxTEST_DIALOG(Command(dialog, TFGrupa::CmdMove),
                  ChooserDialog(
                      [&](TFGrupa* chooser)
                      {
                          EXPECT_EQ(chooser->GetTitle(), L"Lista przedmiotów - wybór");
                          EXPECT_EQ(chooser->GetSelectionMode(), TFGrupa::SelectAny);
                          EXPECT_EQ(chooser->GetPosition(), dialog.GetPosition() + wxPoint(10, 10));
                          // A parent is accepted here.
                          EXPECT_TRUE(chooser->SelectById(30));
                          EXPECT_TRUE(chooser->ChooseSelected());
                          return wxID_OK;
                      }));
    EXPECT_TRUE(engine.ScriptDone());
    // Reloaded whole, collapsed to its first level, the selection lost.
    MyTreeCtrl* tree = dialog.GetTree();
    EXPECT_TRUE(tree->FindItemById(21).IsOk());
    EXPECT_FALSE(tree->IsExpanded(tree->FindItemById(20)));
    EXPECT_NE(tree->GetSelection(), tree->FindItemById(21));
    EXPECT_TRUE(GroupList.IsLoaded());

    // Cancelled: nothing more; refused: the tree is not reloaded.
    Select(dialog, 21);
    // Even a cancelled move costs this one load, because the chooser reads its own tree before the
    // user can decide.
    engine.Expect(TreeLoad("PRZEDMIOT"), SubjectTree());
    wxTEST_DIALOG(Command(dialog, TFGrupa::CmdMove), ChooserDialog([](TFGrupa*) { return wxID_CANCEL; }));
    const size_t sent = Sent().size();
    Select(dialog, 20);
    // The chooser accepts 21 as the new parent of 20 although it is a child of 20. That rule is
    // enforced by the engine, whose message is then shown.
    engine.Expect(TreeLoad("PRZEDMIOT"), SubjectTree())
        .Expect("<KATEGORIA_PRZENIES ID_KATEGORIA=\"20\" WYZEJ=\"21\"/>",
                ErrAnswer(L"Nie można przenieść elementu do niego samego ani do jego elementu podrzędnego"));
    wxTEST_DIALOG(
        Command(dialog, TFGrupa::CmdMove),
        ChooserDialog(
            [](TFGrupa* chooser)
            {
                EXPECT_TRUE(chooser->SelectById(21));
                EXPECT_TRUE(chooser->ChooseSelected());
                return wxID_OK;
            }),
        ExpectBox(L"Nie można przenieść elementu do niego samego ani do jego elementu podrzędnego"));
    // The two commands are the chooser's load and the refused move. A reload would have been a
    // third and would also have lost the selection checked next.
    EXPECT_EQ(Sent().size(), sent + 2);
    EXPECT_EQ(tree->GetSelection(), tree->FindItemById(20));
    EXPECT_TRUE(engine.ScriptDone());
}

// The shared group picker chooses by "OK"; outside a real modal loop its
// EndModal only complains, so the complaint is silenced there.
int PickGroup(TWyborGrupy* picker, long id)
{
    // The picker must accept groups with subgroups as well, since any group can become a parent.
    EXPECT_EQ(picker->GetSelectionMode(), TGroupSelectionMode::Any);
    EXPECT_TRUE(picker->SelectGroup(id));
    // Setting a null handler turns assertions off and returns the previous handler, which is put
    // back right after the press. Keep the silenced stretch this short, or real assertion failures
    // would be hidden too.
    wxAssertHandler_t handler = wxSetAssertHandler(nullptr);
    wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
    picker->ProcessWindowEvent(press);
    wxSetAssertHandler(handler);
    EXPECT_EQ(picker->GetSelectedId(), id);
    return wxID_OK;
}

// Groups differ from subjects in three ways here: the target is chosen in the shared picker, the
// command is GRUPA with TYP_AKCJI, and a successful move marks the cache stale.
TEST_F(CategoryTreeDialogTest, MoveGroupUsesTheGroupPickerAndMarksTheCacheStale)
{
    TFGrupa dialog(nullptr);
    Load(dialog, "GRUPA");
    Select(dialog, 11);
    // The picker reads the group list it shows.
    GroupList.MarkOutOfDate();
    // The picker's own read has no STATUS attribute, which tells it apart from the dialog's reload
    // expected as the third command.
    engine.Expect("<KATEGORIA_LISTA_SKR WYZEJ=\"-1\" PRZESTRZEN=\"GRUPA\"", GroupTree())
        .Expect("<GRUPA TYP_AKCJI=\"PRZENIES\" ID_KATEGORIA=\"11\" WYZEJ=\"50\"/>", OkAnswer())
        .Expect(TreeLoad("GRUPA"), GroupTree());
    wxTEST_DIALOG(Command(dialog, TFGrupa::CmdMove),
                  GroupPicker([](TWyborGrupy* p) { return PickGroup(p, 50); }));
    EXPECT_TRUE(engine.ScriptDone());
    EXPECT_FALSE(GroupList.IsLoaded());
    EXPECT_TRUE(dialog.GetTree()->FindItemById(11).IsOk());

    // Refused by the engine: the tree and the cache stay.
    GroupList.MarkOutOfDate();
    engine.Expect("<KATEGORIA_LISTA_SKR WYZEJ=\"-1\" PRZESTRZEN=\"GRUPA\"", GroupTree())
        .Expect("<GRUPA TYP_AKCJI=\"PRZENIES\" ID_KATEGORIA=\"10\" WYZEJ=\"11\"/>", ErrAnswer("nie wolno"));
    Select(dialog, 10);
    wxTEST_DIALOG(Command(dialog, TFGrupa::CmdMove),
                  GroupPicker([](TWyborGrupy* p) { return PickGroup(p, 11); }), ExpectBox("nie wolno"));
    // The picker's read has loaded the cache again and the refused move must not mark it stale, so
    // it is loaded now although it was out of date when the step began.
    EXPECT_TRUE(GroupList.IsLoaded());
    EXPECT_EQ(dialog.GetTree()->GetSelection(), dialog.GetTree()->FindItemById(10));
    // Cancelled: nothing sent.
    const size_t sent = Sent().size();
    // The cache is still loaded from the step before, so the picker opens without reading. That is
    // why no command at all is expected here, unlike the cancelled move of a subject.
    wxTEST_DIALOG(Command(dialog, TFGrupa::CmdMove), GroupPicker([](TWyborGrupy*) { return wxID_CANCEL; }));
    EXPECT_EQ(Sent().size(), sent);
    EXPECT_TRUE(engine.ScriptDone());
}

// With rights control on: the group tree's tools, context menu and commands
// follow the same rights; the subject tree is never limited.
TEST_F(CategoryTreeDialogTest, RightsRuleToolsContextMenuAndCommands)
{
    // Each row gives the granted rights and what they must allow. Every row with a toolbar has
    // 1349; the last row lacks it and allows nothing despite its other rights. In the second row
    // 1471 stands in place of 1350 and adding still works, but without 1466 moving does not. The
    // third row has no 1351, so deleting is off.
    struct Case
    {
        std::vector<long> granted;
        bool toolbar;
        bool add;
        bool remove;
        bool move;
    } cases[] = {
        {{1349, 1350, 1351, 1466}, true, true, true, true},
        {{1349, 1471, 1351}, true, true, true, false},
        {{1349, 1466}, true, false, false, true},
        {{1350, 1351, 1466, 1352}, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        // Adds the rights of the current row to each failure message; without it a failure in the
        // loop would not tell which case it belongs to.
        SCOPED_TRACE(::testing::PrintToString(c.granted));
        RightsControlWith(c.granted);
        TFGrupa dialog(nullptr);
        Load(dialog, "GRUPA");
        TFGrupaToolbar* toolbar = dialog.GetToolbar();
        EXPECT_EQ(toolbar->IsShown(), c.toolbar);
        // Tool states are compared just where the toolbar is visible. The edit tool is expected to
        // be enabled in each of those rows, whatever the other rights are.
        if (c.toolbar)
        {
            EXPECT_EQ(toolbar->GetToolEnabled(TFGrupaToolbar::ToolAddSibling), c.add);
            EXPECT_TRUE(toolbar->GetToolEnabled(TFGrupaToolbar::ToolEdit));
            EXPECT_EQ(toolbar->GetToolEnabled(TFGrupaToolbar::ToolDelete), c.remove);
        }
        Select(dialog, 12);
        std::unique_ptr<wxMenu> menu = dialog.CreateContextMenu();
        // The menu is built even when no command is allowed; missing rights disable its entries.
        // In read-only mode, by contrast, there is no menu.
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->IsEnabled(TFGrupa::CmdAddChild), c.add);
        EXPECT_EQ(menu->IsEnabled(TFGrupa::CmdDelete), c.remove);
        EXPECT_EQ(menu->IsEnabled(TFGrupa::CmdMove), c.move);

        // A refused command asks nothing and sends nothing, on every road:
        // the dialog's command, the tree's menu command, the operation.
        if (!c.remove)
        {
            Command(dialog, TFGrupa::CmdDelete);
            Command(*dialog.GetToolbar(), TFGrupa::CmdDelete);
            Command(*dialog.GetTree(), TFGrupa::CmdDelete);
            dialog.DeleteItem();
        }
        if (!c.move)
        {
            // As with deleting, the group picker must not open: it would be a modal dialog that no
            // step here answers.
            Command(dialog, TFGrupa::CmdMove);
            Command(*dialog.GetTree(), TFGrupa::CmdMove);
            dialog.MoveItem();
        }
        EXPECT_TRUE(Sent().empty());

        // The root offers only "Dodaj &podgrupę"; without a selection the
        // menu collapses and expands.
        Select(dialog, 0);
        menu = dialog.CreateContextMenu();
        ASSERT_TRUE(menu);
        for (int command = TFGrupa::CmdAddSibling; command <= TFGrupa::CmdMove; ++command)
            EXPECT_EQ(menu->FindItem(command) != nullptr, command == TFGrupa::CmdAddChild) << command;
        EXPECT_EQ(menu->IsEnabled(TFGrupa::CmdAddChild), c.add);
        dialog.GetTree()->Unselect();
        menu = dialog.CreateContextMenu();
        ASSERT_TRUE(menu);
        EXPECT_TRUE(menu->FindItem(TFGrupa::CmdCollapseAll));
        EXPECT_TRUE(menu->FindItem(TFGrupa::CmdExpandAll));

        // The same operator may change every subject.
        TFGrupa subjects(nullptr);
        Load(subjects, "PRZEDMIOT");
        EXPECT_TRUE(subjects.GetToolbar()->IsShown());
        for (int command = TFGrupa::CmdAddSibling; command <= TFGrupa::CmdMove; ++command)
            EXPECT_TRUE(subjects.IsCommandAllowed(command)) << command;
    }
}

// Rights control is off here, so this limit works by itself. It is also visible to the user: these
// commands answer with an error box, while a missing right is refused silently.
TEST_F(CategoryTreeDialogTest, HandledGroupsLimitDeleteAndMove)
{
    SessionOperator.groupsHandled = "1,10,11";
    TFGrupa dialog(nullptr);
    Load(dialog, "GRUPA");
    Select(dialog, 12);
    for (int command : {TFGrupa::CmdDelete, TFGrupa::CmdMove})
        wxTEST_DIALOG(
            Command(dialog, command),
            ExpectBox(L"Brak praw do edycji poza zakresem obsługiwanych kierunków i grup", L"Błąd"));
    // The double-click on a group outside the list opens nothing and sends nothing.
    Activate(dialog, 12);
    EXPECT_TRUE(Sent().empty());

    // A handled group is deleted as usual.
    Select(dialog, 11);
    engine.Expect("<GRUPA TYP_AKCJI=\"USUN\" ID_KATEGORIA=\"11\"/>", OkAnswer());
    wxTEST_DIALOG(Command(dialog, TFGrupa::CmdDelete), ExpectBox(L"Czy usunąć element?", "Pytanie"));
    EXPECT_TRUE(engine.ScriptDone());
}

// Runs the dialog against the real engine and checks the results in the database file through a
// separate connection, so that a mistake in how the dialog displays its data cannot hide a wrong
// write.
class CategoryTreeRealEngineTest : public RealEngineTest
{
protected:
    // WYZEJ|POZIOM|PRZESTRZEN|NAZWA of one element, straight from the file;
    // "" when there is none.
    std::string Row(long id)
    {
        sqlite3* db = nullptr;
        std::string out;
        // Opened read-only, so the check cannot change what it examines. If opening fails, the
        // result is "" as for a missing row.
        if (sqlite3_open_v2(databasePath.utf8_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        {
            sqlite3_stmt* s = nullptr;
            sqlite3_prepare_v2(db,
                               "SELECT WYZEJ || '|' || POZIOM || '|' || PRZESTRZEN || '|' || NAZWA "
                               "FROM KATEGORIA WHERE ID_KATEGORIA = ?1",
                               -1, &s, nullptr);
            sqlite3_bind_int64(s, 1, id);
            // The text belongs to the statement and is gone after it is finalized, so it is copied
            // into the string first.
            if (sqlite3_step(s) == SQLITE_ROW)
                out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            // The statement has to be finalized before the connection is closed, because SQLite
            // refuses to close a connection that still has open statements. Closing is done on the
            // failure path as well, since a failed open can leave a handle to release.
            sqlite3_finalize(s);
        }
        sqlite3_close(db);
        return out;
    }
};

// Takes one subject through its whole life: added, renamed, read by a second dialog and deleted
// there. The order matters, as each step uses the id and name left by the one before.
TEST_F(CategoryTreeRealEngineTest, AddsRenamesAndDeletesASubject)
{
    {
        // Both prompts start from an empty offer.
        TFGrupa forget(nullptr);
        // Same purpose as ForgetPromptTexts, which cannot be used here because it scripts its
        // answers. The texts outlive this dialog, so its short life does not matter.
        forget.LoadTree("PRZEDMIOT", -1, 0);
        forget.SelectById(2);
        wxTEST_DIALOG(forget.AddChild(), CancelPrompt());
        wxTEST_DIALOG(forget.EditItem(), CancelPrompt());
    }
    TFGrupa dialog(nullptr);
    ASSERT_TRUE(dialog.LoadTree("PRZEDMIOT", -1, 0));
    ASSERT_TRUE(dialog.SelectById(2)) << "the subjects' top element";
    wxTEST_DIALOG(Command(dialog, TFGrupa::CmdAddChild), NamePrompt("", L"Język polski"));
    // The new subject is selected after adding, which is how the test learns the id the database
    // gave it.
    const long subject = dialog.GetSelectedId();
    ASSERT_GT(subject, 3);
    // Read as parent 2, level 2, space PRZEDMIOT and the name: one level below the top element
    // that was selected.
    EXPECT_EQ(Row(subject), "2|2|PRZEDMIOT|Język polski");

    ASSERT_TRUE(dialog.SelectById(subject));
    // The offer is empty although a name was typed a moment ago, because that was the adding
    // prompt and renaming has its own memory. The row then holds a plain "&", so the escaping of
    // the command does not reach the stored name.
    wxTEST_DIALOG(Command(dialog, TFGrupa::CmdEdit), NamePrompt("", L"Język polski & literatura"));
    EXPECT_EQ(Row(subject), "2|2|PRZEDMIOT|Język polski & literatura");
    EXPECT_EQ(dialog.GetSelectedText(), L"Język polski & literatura");

    // A fresh dialog reads what was written.
    TFGrupa again(nullptr);
    ASSERT_TRUE(again.LoadTree("PRZEDMIOT", -1, 0));
    ASSERT_TRUE(again.SelectById(subject));
    EXPECT_EQ(again.GetSelectedText(), L"Język polski & literatura");

    wxTEST_DIALOG(Command(again, TFGrupa::CmdDelete), ExpectBox(L"Czy usunąć element?", "Pytanie"));
    // The empty result means that the row is really gone from the table and not just flagged as
    // inactive.
    EXPECT_EQ(Row(subject), "");
    EXPECT_FALSE(again.GetTree()->FindItemById(subject).IsOk());
}
} // namespace CategoryTreeDialogTests
