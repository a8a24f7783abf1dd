/*
 * Exercises the shared behaviour of the ILista dialog and the IPLista panel through small
 * subclasses whose hooks set a fixed command or count their calls. Each fixture puts a
 * ScriptedEngine in use, and Expect queues a piece of command text with its answer, so it has to
 * come before the action that sends the command. Tool clicks and key presses are built as events
 * and processed at once. The tests then look at the selection, the counters and the list of
 * commands sent.
 */
#include "controls/wxXmlVirtListCtrl.h"
#include "core/PrintoutViewerHook.h"
#include "lists/ILista.h"
#include "lists/IPLista.h"
#include "lists/TListaToolBar.h"
#include "tests/support/ScriptedEngine.h"
#include <gtest/gtest.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
// A table answer of parameters with ids 11, 12, 13.
wxString ParameterTable(int rows = 3)
{
    wxString body;
    // Row index 0 gets id 11 and index 2 gets id 13. With rows at 0 the body stays empty while the
    // header still describes both columns.
    for (int i = 1; i <= rows; ++i)
        body << "<tr><td>" << 10 + i << "</td><td>Wartość " << i << "</td></tr>";
    return OkData(wxString::Format("<PAR ROWS=\"%d\" COLS=\"2\"/><DESC><td type=\"3\">ID_PARAMETR</td>"
                                   "<td type=\"1\">WARTOSC_TEKST</td></DESC><TABLE>",
                                   rows) +
                  body + "</TABLE>");
}

// The Build and Move hooks only fill the inherited command text; sending it is left to the base
// class.
class ParameterList : public ILista
{
public:
    ParameterList() : ILista(nullptr, wxID_ANY, "Parametry")
    {
        // Names the answer column that holds the row ids, the ones handed on to MoveUp and
        // MoveDown.
        keyField = "ID_PARAMETR";
        CreateLayout();
    }
    // Copied afresh on each call, so a test can change listCommand between two requeries.
    void BuildListCommand() override { command = listCommand; }
    void MoveUp(long id, long above) override
    {
        command = wxString::Format("<PARAMETR_ZAMIEN ID1=\"%ld\" ID2=\"%ld\"/>", id, above);
    }
    void MoveDown(long id, long below) override
    {
        command = wxString::Format("<PARAMETR_ZAMIEN ID1=\"%ld\" ID2=\"%ld\"/>", id, below);
    }
    void Add() override { ++adds; }
    void Edit() override { ++edits; }
    // Sends no delete command of its own. It only reads the list again, so the next scripted
    // answer plays the shortened table.
    void Delete() override
    {
        ++deletes;
        list->Requery(true, false);
    }
    void BuildPrintCommand() override { command = "<PARAMETR_HLISTA/>"; }

    // Tool clicks arrive as wxEVT_MENU, the same event type as wxEVT_TOOL.
    void Tool(int id)
    {
        wxCommandEvent click(wxEVT_MENU, id);
        click.SetEventObject(toolbar);
        ProcessWindowEvent(click);
    }
    void Key(int code)
    {
        wxListEvent key(wxEVT_LIST_KEY_DOWN, 7);
        key.m_code = code;
        key.SetEventObject(list);
        ProcessWindowEvent(key);
    }

    wxString listCommand = "<PARAMETR_LISTA GRUPA=\"TEST\"/>";
    int adds = 0, edits = 0, deletes = 0;
};

// The destructor body runs before the members go, so the dialog is told to close while the engine
// is still in place.
struct ListaTest : ::testing::Test
{
    ScriptedEngine engine;
    ScopedMainEngine scope{engine};
    ParameterList* dialog = nullptr;

    void Open(int rows = 3)
    {
        engine.Expect("PARAMETR_LISTA", ParameterTable(rows));
        dialog = new ParameterList;
        // ASSERT_TRUE leaves only this helper. A test goes on after a failed Requery, with dialog
        // already set.
        ASSERT_TRUE(dialog->Requery());
    }
    ~ListaTest() override
    {
        if (dialog)
            dialog->Destroy();
    }
};
} // namespace

TEST_F(ListaTest, LayoutAndDefaultSize)
{
    Open();
    // The base constructor was given "Parametry", yet the dialog's title is "Lista".
    EXPECT_EQ(dialog->GetTitle(), "Lista");
    EXPECT_EQ(dialog->GetSize(), wxSize(640, 480));
    EXPECT_EQ(dialog->GetList()->GetItemCount(), 3);
    ParameterList other;
    // A width of 0 rules out the whole pair: the height of 300 isn't taken over either.
    // CreateLayout runs a second time here, after the constructor's own call.
    other.SetDefaultSize(0, 300);
    other.CreateLayout();
    EXPECT_EQ(other.GetSize(), wxSize(640, 480));
}

TEST_F(ListaTest, EmptyListCommandStillCallsAfterRequery)
{
    dialog = new ParameterList;
    // With no command text Requery still reports success, and nothing reaches the engine.
    dialog->listCommand.clear();
    EXPECT_TRUE(dialog->Requery());
    EXPECT_TRUE(engine.Commands().empty());
}

TEST_F(ListaTest, OperationsNeedingARowRefuseWithoutSelectionOnEveryRoad)
{
    Open();
    // wxTEST_DIALOG fails if the message box does not appear, so each of the five tools has to
    // refuse by itself.
    for (int tool : {ListToolEdit, ListToolDelete, ListToolPreview, ListToolUp, ListToolDown})
        wxTEST_DIALOG(dialog->Tool(tool), wxExpectModal<wxMessageDialog>(wxID_OK).Describe("no row chosen"));
    dialog->Key(WXK_RETURN);
    dialog->Key(WXK_DELETE);
    EXPECT_EQ(dialog->edits, 0);
    EXPECT_EQ(dialog->deletes, 0);
    // Adding needs no chosen row, so Insert works where Return and Delete did not.
    dialog->Key(WXK_INSERT);
    EXPECT_EQ(dialog->adds, 1);
}

TEST_F(ListaTest, KeysAreRefusedWithTheirTools)
{
    Open();
    // A row is selected first, so that a refusal can only come from the hidden or disabled tools.
    dialog->GetList()->SelectRow(1);
    dialog->GetToolbar()->ShowAddTool(false, wxString());
    dialog->GetToolbar()->ShowDeleteTool(false, wxString());
    dialog->GetToolbar()->EnableTool(ListToolEdit, false);
    for (int key : {WXK_RETURN, WXK_DELETE, WXK_INSERT})
        dialog->Key(key);
    EXPECT_EQ(dialog->adds + dialog->edits + dialog->deletes, 0);

    // The same key works once its tool is enabled, which shows that the selection was not what
    // stopped it.
    dialog->GetToolbar()->EnableTool(ListToolEdit, true);
    dialog->Key(WXK_RETURN);
    EXPECT_EQ(dialog->edits, 1);
}

TEST_F(ListaTest, DeleteKeepsASensibleSelection)
{
    Open();
    // Index 2 no longer exists once two rows are left, so the selection falls back to the last
    // row, 1. Index 0 stays at 0 while a row remains, and an empty list gives -1.
    dialog->GetList()->SelectRow(2);
    engine.Expect("PARAMETR_LISTA", ParameterTable(2));
    dialog->Tool(ListToolDelete);
    EXPECT_EQ(dialog->GetList()->GetSelectedIndex(), 1);

    dialog->GetList()->SelectRow(0);
    engine.Expect("PARAMETR_LISTA", ParameterTable(1));
    dialog->Tool(ListToolDelete);
    EXPECT_EQ(dialog->GetList()->GetSelectedIndex(), 0);

    engine.Expect("PARAMETR_LISTA", ParameterTable(0));
    dialog->Tool(ListToolDelete);
    EXPECT_EQ(dialog->GetList()->GetSelectedIndex(), -1);
}

TEST_F(ListaTest, MoveSendsSwapAndReselects)
{
    Open();
    dialog->GetList()->SelectRow(0);
    dialog->Tool(ListToolUp);
    // The first row can't go up: the only command so far is the list read in Open.
    EXPECT_EQ(engine.Commands().size(), 1u);

    dialog->GetList()->SelectRow(1);
    engine.Expect("<PARAMETR_ZAMIEN ID1=\"12\" ID2=\"11\"/>", OkAnswer());
    engine.Expect("PARAMETR_LISTA", ParameterTable());
    dialog->Tool(ListToolUp);
    // The scripted table still holds 11, 12, 13 in the old order, so the selection follows the
    // position and not the id.
    EXPECT_EQ(dialog->GetList()->GetSelectedIndex(), 0);

    dialog->GetList()->SelectRow(2);
    dialog->Tool(ListToolDown);
    EXPECT_TRUE(engine.ScriptDone());
    // One list read from Open, one swap and one read after it. Moving the last row down adds
    // nothing.
    EXPECT_EQ(engine.Commands().size(), 3u);
}

TEST_F(ListaTest, PrintNeedsSelectionAndViewer)
{
    Open();
    wxTEST_DIALOG(dialog->Tool(ListToolPrint), wxExpectModal<wxMessageDialog>(wxID_OK).Describe(
                                                   "Żadna pozycja listy nie została wybrana"));
    dialog->GetList()->SelectRow(0);
    wxString shown;
    int preset = 0;
    // The hook stands in for the viewer and captures locals by reference, so it has to be cleared
    // before they go out of scope.
    PrintoutViewerHook().Set(
        [&](wxWindow*, const wxString& html, int p, int)
        {
            shown = html;
            preset = p;
        });
    engine.Expect("<PARAMETR_HLISTA/>", OkData("<![CDATA[<html>lista</html>]]>"));
    dialog->Tool(ListToolPrint);
    PrintoutViewerHook().Set(nullptr);
    // The CDATA wrapper is gone by the time the viewer gets the text.
    EXPECT_EQ(shown, "<html>lista</html>");
    EXPECT_EQ(preset, 3);
}

namespace
{
class ParameterPanel : public IPLista
{
public:
    explicit ParameterPanel(wxWindow* parent, int base) : IPLista(parent)
    {
        // idBase comes first because the control and command ids are built from it: 15300 + 7 is
        // the list's id in the test below.
        idBase = base;
        keyField = "ID_PARAMETR";
        CreateLayout();
        BindCommands();
    }
    void BuildListCommand() override { command = "<PARAMETR_LISTA GRUPA=\"TEST\"/>"; }
    // Stands for the user's answer to the filter question; false acts as a cancel.
    bool AskFilter() override { return allowFilter; }
    void Edit() override { ++edits; }
    void OnActivate() override { ++activations; }
    void DownloadAction() override { ++downloads; }
    void Command(int id)
    {
        wxCommandEvent click(wxEVT_MENU, id);
        ProcessWindowEvent(click);
    }
    bool allowFilter = false;
    int edits = 0, activations = 0, downloads = 0;
};

// Panels are created as children of the frame and go with it.
struct PListaTest : ::testing::Test
{
    ScriptedEngine engine;
    ScopedMainEngine scope{engine};
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "host");
    ~PListaTest() override { frame->Destroy(); }
};
} // namespace

TEST_F(PListaTest, IdBaseBindsOffsetCommands)
{
    auto* panel = new ParameterPanel(frame, 15300);
    engine.Expect("PARAMETR_LISTA", ParameterTable());
    ASSERT_TRUE(panel->Requery());
    EXPECT_EQ(panel->GetList()->GetId(), 15307);
    panel->GetList()->SelectRow(0);
    // Commands are offsets from idBase: 15302 is edit, 2, and 15330 is download, 30.
    panel->Command(15302);
    panel->Command(15330);
    EXPECT_EQ(panel->edits, 1);
    EXPECT_EQ(panel->downloads, 1);

    // With a base of 0 the bare command 30 is not acted on.
    auto* plain = new ParameterPanel(frame, 0);
    plain->Command(30);
    EXPECT_EQ(plain->downloads, 0);
}

TEST_F(PListaTest, FilterToggleAsksThenClears)
{
    auto* panel = new ParameterPanel(frame, 0);
    panel->Command(ListToolFilter);
    EXPECT_FALSE(panel->IsFilterOn());
    panel->allowFilter = true;
    panel->Command(ListToolFilter);
    EXPECT_TRUE(panel->IsFilterOn());
    // AskFilter would still agree here, so the filter going off is the toggle's doing and not a
    // refusal.
    panel->Command(ListToolFilter);
    EXPECT_FALSE(panel->IsFilterOn());
}

TEST_F(PListaTest, LocalMovesAtTheEndsChangeNothing)
{
    // The panel reorders its rows in memory. From 11, 12, 13 the step up at the top does nothing,
    // the step down gives 12, 11, 13 with the selection following to 1, and the last row can't go
    // lower. The one command counted is the initial read.
    auto* panel = new ParameterPanel(frame, 0);
    engine.Expect("PARAMETR_LISTA", ParameterTable());
    ASSERT_TRUE(panel->Requery());
    auto* list = panel->GetList();
    list->SelectRow(0);
    panel->MoveSelectedUp();
    EXPECT_EQ(list->GetIdAt(0), 11);
    panel->MoveSelectedDown();
    EXPECT_EQ(list->GetIdAt(0), 12);
    EXPECT_EQ(list->GetIdAt(1), 11);
    EXPECT_EQ(list->GetSelectedIndex(), 1);
    list->SelectRow(2);
    panel->MoveSelectedDown();
    EXPECT_EQ(list->GetIdAt(2), 13);
    EXPECT_EQ(engine.Commands().size(), 1u);
}

TEST_F(PListaTest, SuppressedActivationOnlyPassesTheEventOn)
{
    auto* panel = new ParameterPanel(frame, 0);
    engine.Expect("PARAMETR_LISTA", ParameterTable());
    ASSERT_TRUE(panel->Requery());
    panel->GetList()->SelectRow(1);
    bool reachedHost = false;
    // A list event climbs to the parent windows only if the handlers below skip it. It starts at
    // the list, so it must pass the panel before the frame sees it.
    frame->Bind(wxEVT_LIST_ITEM_ACTIVATED, [&](wxListEvent&) { reachedHost = true; });
    panel->activationSuppressed = true;
    wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, 7);
    activated.SetEventObject(panel->GetList());
    panel->GetList()->ProcessWindowEvent(activated);
    EXPECT_EQ(panel->activations, 0);
    EXPECT_TRUE(reachedHost);
}
