// The accommodation structure tree and the element dialog: loading the tree,
// the editor's commands and what they send, rights on every road to a
// command, the served places, choosing, the element dialog's load,
// validation and save, and one run against the real engine.
#include "controls/MyTreeCtrl.h"
#include "controls/wxXmlCheckBox.h"
#include "controls/wxXmlComboBox.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CategoryLists.h"
#include "core/Dictionaries.h"
#include "core/DllCom.h"
#include "core/TOptions.h"
#include "core/TRights.h"
#include "core/TSessionOperator.h"
#include "school/AccommodationOpeners.h"
#include "school/TFZakwKategoria.h"
#include "school/TFZakwStruktura.h"
#include "school/TFZakwStrukturaToolbar.h"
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
#include <wx/stattext.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
using ElementDialog = ExpectAnswered<TFZakwKategoria>;
using ChooserDialog = ExpectAnswered<TFZakwStruktura>;
// The command LoadTree("ZAKWATER", -1, 0) is to send. The editor, its opener and the chooser used
// for a move load the tree with it, so a move is scripted with it before and after.
const wxString AccommodationTreeLoad =
    "<KATEGORIA_LISTA_SKR WYZEJ=\"-1\" STATUS=\"0\" PRZESTRZEN=\"ZAKWATER\" "
    "KOLEJNOSC=\"GALAZ,POZIOM,NAZWA\" />";

// Internat(3) > Budynek A(40) > Pokój 101(41), Pokój 102(42, inactive)
//             > Budynek B(50); Dom(60) at the top without sub-elements.
// The last column is each element's change counter.
wxString AccommodationTreeAnswer()
{
    // Each parent comes before its children. The counters differ from row to row and none of them
    // is 4, the counter AccommodationTreeRecord gives, so a test can tell a counter taken from the
    // tree from one read with a single element.
    const std::vector<std::array<const char*, 7>> rows = {
        {"3", "0", "3", "Internat", "", "0", "1"},    {"40", "3", "3", "Budynek A", "", "0", "2"},
        {"50", "3", "3", "Budynek B", "", "0", "3"},  {"41", "40", "3", "Pokój 101", "", "0", "5"},
        {"42", "40", "3", "Pokój 102", "", "1", "6"}, {"60", "0", "60", "Dom", "", "0", "7"},
    };
    wxString table = wxString::Format(
        "<PAR ROWS=\"%zu\" COLS=\"7\"/><DESC><td type=\"3\">ID_KATEGORIA</td><td type=\"3\">WYZEJ</td>"
        "<td type=\"3\">GALAZ</td><td type=\"1\">NAZWA</td><td type=\"1\">NAZWA1</td><td "
        "type=\"3\">STATUS1</td><td type=\"3\">ZMIANA_NR</td></DESC><TABLE>",
        rows.size());
    for (const auto& r : rows)
        table += wxString::Format(
            "<tr><td>%s</td><td>%s</td><td>%s</td><td>%s</td><td>%s</td><td>%s</td><td>%s</td></tr>", r[0],
            r[1], r[2], wxString::FromUTF8(r[3]), r[4], r[5], r[6]);
    return OkData(table + "</TABLE>");
}

// Children of a level with MA_POTOMKA.
wxString AccommodationTreeChildren(const std::vector<std::pair<long, int>>& rows)
{
    // MA_POTOMKA other than 0 marks an element with sub-elements: {{40, 1}, {50, 0}} says that 40
    // has some and 50 has none. The name is a filler.
    wxString table = wxString::Format("<PAR ROWS=\"%zu\" COLS=\"3\"/><DESC><td type=\"3\">ID_KATEGORIA</td>"
                                      "<td type=\"1\">NAZWA</td><td type=\"3\">MA_POTOMKA</td></DESC><TABLE>",
                                      rows.size());
    for (const auto& [id, children] : rows)
        table += wxString::Format("<tr><td>%ld</td><td>x</td><td>%d</td></tr>", id, children);
    return OkData(table + "</TABLE>");
}

// One element as KATEGORIA_DANE returns it. The description is always "opis" and the counter
// always 4, whatever the tree said: a save after such a read has to send 4.
wxString AccommodationTreeRecord(const wxString& name, long parent, long capacity, int inactive, long type)
{
    return OkData(
        wxString::Format("<KATEGORIA><WYZEJ>%ld</WYZEJ><NAZWA>%s</NAZWA><OPIS>opis</OPIS>"
                         "<ILOSC>%ld</ILOSC><STATUS1>%d</STATUS1><TYP>%ld</TYP><ZMIANA_NR>4</ZMIANA_NR>"
                         "</KATEGORIA>",
                         parent, name, capacity, inactive, type));
}

// Fills the element dialog's name and saves it.
std::function<int(TFZakwKategoria*)> SaveWithName(const wxString& name)
{
    // The name is captured by value, as the function runs later, when the dialog opens. A refused
    // save is answered with Cancel, so the tree is not told of a save.
    return [name](TFZakwKategoria* d)
    {
        d->GetNameField()->ChangeValue(name);
        return d->Save() ? wxID_OK : wxID_CANCEL;
    };
}

// A tree command as the tools and the context menu send it.
void Command(wxWindow& window, int id)
{
    // The event goes straight to the window, past any greyed tool or menu item, so a test can send
    // a command the user could not click.
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&window);
    window.ProcessWindowEvent(event);
}

// Double-click or Enter on the element (0: the root).
void Activate(TFZakwStruktura& dialog, long id)
{
    MyTreeCtrl* tree = dialog.GetTree();
    // Sent to the tree as the control itself would send it; being a command event, it can travel
    // up to the dialog.
    wxTreeEvent event(wxEVT_TREE_ITEM_ACTIVATED, tree,
                      id == 0 ? tree->GetRootItem() : tree->FindItemById(id));
    tree->GetEventHandler()->ProcessEvent(event);
}

// Runs the dialogs against a scripted engine: a test lists the commands it expects with their
// answers, acts, and then looks at the tree, the sent commands and the cached list. Rights, served
// places and the type list are global, so they are saved before a test and put back after it;
// rights control is set to off at both ends.
class AccommodationTreeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scope = std::make_unique<ScopedMainEngine>(engine);
        keptRights = SessionRights;
        keptServed = SessionOperator.accommodationHandled;
        // Copied before the list is replaced by three known types; the element dialog's test
        // relies on index 1 giving id 6.
        keptTypes = DictionaryChoices("GRUPA_TYP");
        DictionaryChoices("GRUPA_TYP") = wxArrayString();
        AddChoiceItem(DictionaryChoices("GRUPA_TYP"), 5, L"Pokój");
        AddChoiceItem(DictionaryChoices("GRUPA_TYP"), 6, L"Piętro");
        AddChoiceItem(DictionaryChoices("GRUPA_TYP"), 0, "");
        SessionOperator.accommodationHandled.clear();
        // Rights control is off unless a test turns it on with RightsControlWith, so the other
        // tests need no rights.
        SystemOptions.LoadFromText("<OPCJE><BezpKontrolaPraw>0</BezpKontrolaPraw></OPCJE>");
        // Marked as loaded so that a change to the tree can be seen to drop the list: a save or
        // delete must turn this to false.
        AccommodationList.SetLoaded(true);
    }

    void TearDown() override
    {
        SessionRights = keptRights;
        SessionOperator.accommodationHandled = keptServed;
        DictionaryChoices("GRUPA_TYP") = keptTypes;
        SystemOptions.LoadFromText("<OPCJE><BezpKontrolaPraw>0</BezpKontrolaPraw></OPCJE>");
        AccommodationList.SetLoaded(false);
        scope.reset();
    }

    // The tests call this before they make the dialog, whose toolbar and fields depend on rights.
    // The denied list is emptied so that the granted numbers alone decide.
    void RightsControlWith(std::vector<long> granted)
    {
        ASSERT_TRUE(SystemOptions.LoadFromText("<OPCJE><BezpKontrolaPraw>1</BezpKontrolaPraw></OPCJE>"));
        SessionRights.granted = std::move(granted);
        SessionRights.denied.clear();
    }

    void Load(TFZakwStruktura& dialog)
    {
        engine.Expect(AccommodationTreeLoad, AccommodationTreeAnswer());
        ASSERT_TRUE(dialog.LoadTree("ZAKWATER", -1, 0));
        ASSERT_TRUE(engine.ScriptDone());
        // The load itself is counted out here, so Sent() begins with the first command after it.
        loaded = engine.Commands().size();
    }

    void Select(TFZakwStruktura& dialog, long id)
    {
        if (id == 0)
            dialog.GetTree()->SelectItem(dialog.GetTree()->GetRootItem());
        else
            ASSERT_TRUE(dialog.SelectById(id)) << id;
    }

    // Commands sent since the tree was loaded.
    std::vector<wxString> Sent() const
    {
        const std::vector<wxString> all = engine.Commands();
        // The min keeps the start inside the copy, even if fewer commands are there than were
        // counted.
        return std::vector<wxString>(all.begin() + std::min(loaded, all.size()), all.end());
    }

    static wxString Caption(TFZakwStruktura& dialog, long id)
    {
        return dialog.GetTree()->GetItemText(dialog.GetTree()->FindItemById(id));
    }

    // The change counter the tree holds for the element.
    static wxString CounterOf(TFZakwStruktura& dialog, long id)
    {
        MyTreeCtrl* tree = dialog.GetTree();
        auto* data = dynamic_cast<MyTreeItemData*>(tree->GetItemData(tree->FindItemById(id)));
        // A question mark cannot be mistaken for a counter, so an item without data fails the
        // comparison.
        return data ? data->GetChangeCounter() : wxString("?");
    }

    static long ParentOf(TFZakwStruktura& dialog, long id)
    {
        MyTreeCtrl* tree = dialog.GetTree();
        const wxTreeItemId parent = tree->GetItemParent(tree->FindItemById(id));
        auto* data = dynamic_cast<MyTreeItemData*>(tree->GetItemData(parent));
        // 0 stands for the root, which is also what WYZEJ holds for a top element: for 60 the
        // result is 0.
        return data ? data->GetCategoryId() : 0;
    }

    // The scope is given this engine, so the engine is declared first: members are destroyed in
    // reverse order and it has to outlive the scope.
    ScriptedEngine engine;
    std::unique_ptr<ScopedMainEngine> scope;
    TRights keptRights;
    wxString keptServed;
    wxArrayString keptTypes;
    size_t loaded = 0;
};

TEST_F(AccommodationTreeTest, LoadsTheTreeAndTheOpenerShowsItAsEditor)
{
    TFZakwStruktura dialog(nullptr, wxID_ANY, "inny tytuł");
    // The title given to the constructor gives way to the dialog's own.
    EXPECT_EQ(dialog.GetTitle(), "Struktura zakwaterowania");
    Load(dialog);
    MyTreeCtrl* tree = dialog.GetTree();
    EXPECT_EQ(tree->GetItemText(tree->GetRootItem()), "Struktura zakwaterowania");
    EXPECT_EQ(ParentOf(dialog, 40), 3);
    EXPECT_EQ(ParentOf(dialog, 42), 40);
    EXPECT_EQ(ParentOf(dialog, 60), 0);
    // The mark shows STATUS1: 42 has 1 in the table and 41 has 0.
    EXPECT_TRUE(tree->IsItemMarked(tree->FindItemById(42)));
    EXPECT_FALSE(tree->IsItemMarked(tree->FindItemById(41)));
    EXPECT_TRUE(dialog.GetToolbar()->IsShown());
    EXPECT_EQ(dialog.GetToolbar()->GetToolShortHelp(TFZakwStrukturaToolbar::ToolAddChild), "Dodaj podrzędny");
    EXPECT_TRUE(dialog.GetChooseButton()->IsShown());
    EXPECT_FALSE(dialog.SelectById(999));
    // The picture is taken only when the variable is set; an ordinary run skips this and the tree
    // is left as loaded.
    if (const char* path = std::getenv("SZK_SCREENSHOT"))
    {
        dialog.SelectById(41);
        dialog.Show();
        SaveWindowScreenshot(&dialog, path);
        dialog.Hide();
    }

    // Collapse and expand work on the root.
    Command(dialog, TFZakwStruktura::CmdCollapseAll);
    EXPECT_FALSE(tree->IsExpanded(tree->GetRootItem()));
    Command(dialog, TFZakwStruktura::CmdExpandAll);
    EXPECT_TRUE(tree->IsExpanded(tree->GetRootItem()));

    // The opener makes a dialog of its own and loads the tree again, so the script needs the load
    // a second time.
    engine.Expect(AccommodationTreeLoad, AccommodationTreeAnswer());
    wxTEST_DIALOG(OpenAccommodationStructure(nullptr), ChooserDialog(
                                                           [](TFZakwStruktura* d)
                                                           {
                                                               // In the opener's editor mode nothing is to be
                                                               // chosen: the button seen above is gone and Cancel
                                                               // reads as a close button.
                                                               EXPECT_FALSE(d->GetChooseButton()->IsShown());
                                                               EXPECT_EQ(d->GetCancelButton()->GetLabel(),
                                                                         "Zamknij");
                                                               EXPECT_TRUE(d->SelectById(41));
                                                               return wxID_CANCEL;
                                                           }));
    EXPECT_TRUE(engine.ScriptDone());
}

TEST_F(AccommodationTreeTest, AddBesideAndUnderSendTheParentAndPlaceTheItem)
{
    TFZakwStruktura dialog(nullptr);
    Load(dialog);

    // Beside a top element: a new top element under the root.
    Select(dialog, 60);
    // Element 60 has no parent, so its neighbour goes under 0. The name is escaped for the
    // command. The insert's answer is the new id, 70, and the read after it fetches the counter,
    // which the insert does not return.
    engine
        .Expect("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"0\" NAZWA=\"Dom &amp; &lt;ogród&gt;\" "
                "PRZESTRZEN=\"ZAKWATER\"  "
                "OPIS=\"\" TYP=\"0\" ILOSC=\"0\" STATUS1=\"0\" ></GRUPA>",
                OkData("70"))
        .Expect("<KATEGORIA_DANE ID_KATEGORIA=\"70\"/>", AccommodationTreeRecord("Dom", 0, 0, 0, 0));
    wxTEST_DIALOG(Command(dialog, TFZakwStruktura::CmdAddSibling),
                  ElementDialog(SaveWithName(L"Dom & <ogród>")));
    EXPECT_EQ(dialog.GetSelectedId(), 70);
    // The caption is the name typed in the dialog: the scripted read says just Dom.
    EXPECT_EQ(Caption(dialog, 70), L"Dom & <ogród>");
    EXPECT_EQ(ParentOf(dialog, 70), 0);
    // The new element's counter, for its move and delete.
    EXPECT_EQ(CounterOf(dialog, 70), "4");
    EXPECT_FALSE(AccommodationList.IsLoaded());

    // Beside a room: under the room's parent; under a building: under it.
    AccommodationList.SetLoaded(true);
    // 41 hangs under 40, so a neighbour of it is sent with WYZEJ 40.
    Select(dialog, 41);
    engine.Expect("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"40\" NAZWA=\"Pokój 103\"", OkData("71"))
        .Expect("<KATEGORIA_DANE ID_KATEGORIA=\"71\"/>", AccommodationTreeRecord(L"Pokój 103", 40, 0, 0, 0));
    wxTEST_DIALOG(Command(dialog, TFZakwStruktura::CmdAddSibling), ElementDialog(SaveWithName(L"Pokój 103")));
    EXPECT_EQ(ParentOf(dialog, 71), 40);
    Select(dialog, 50);
    engine.Expect("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"50\" NAZWA=\"Pokój 201\"", OkData("72"))
        .Expect("<KATEGORIA_DANE ID_KATEGORIA=\"72\"/>", AccommodationTreeRecord(L"Pokój 201", 50, 0, 1, 0));
    wxTEST_DIALOG(Command(dialog, TFZakwStruktura::CmdAddChild), ElementDialog(
                                                                     [](TFZakwKategoria* d)
                                                                     {
                                                                         // The box is ticked before SaveWithName saves; the
                                                                         // new item is then marked as inactive in the tree.
                                                                         d->GetInactiveBox()->SetValue(true);
                                                                         return SaveWithName(L"Pokój 201")(d);
                                                                     }));
    EXPECT_EQ(ParentOf(dialog, 72), 50);
    EXPECT_TRUE(dialog.GetTree()->IsItemMarked(dialog.GetTree()->FindItemById(72)));
    EXPECT_FALSE(AccommodationList.IsLoaded());

    // Under the root: a top element; a cancelled dialog changes nothing.
    Select(dialog, 0);
    wxTEST_DIALOG(Command(dialog, TFZakwStruktura::CmdAddChild),
                  ElementDialog([](TFZakwKategoria* d) { return wxID_CANCEL; }));
    // Three additions of two commands each, an insert and a read. The cancelled dialog adds none.
    EXPECT_EQ(Sent().size(), 6u);

    // Nothing selected.
    dialog.GetTree()->Unselect();
    // With no item selected there is no place to add to: the command stops at this box and the
    // count stays 6.
    wxTEST_DIALOG(Command(dialog, TFZakwStruktura::CmdAddSibling),
                  ExpectBox("Wybierz element drzewa", L"Błąd"));
    EXPECT_EQ(Sent().size(), 6u);
}

TEST_F(AccommodationTreeTest, EditReadsSavesAndUpdatesTheItem)
{
    TFZakwStruktura dialog(nullptr);
    Load(dialog);
    Select(dialog, 41);
    // Three steps: read, save, read again. The save sends 4, the counter of the fresh read, and
    // not the 5 the tree was loaded with; type and capacity go back as they were read.
    engine.Expect("<KATEGORIA_DANE ID_KATEGORIA=\"41\"/>", AccommodationTreeRecord(L"Pokój 101", 40, 2, 0, 5))
        .Expect("<GRUPA TYP_AKCJI=\"EDYTUJ\" ID_KATEGORIA=\"41\" WYZEJ=\"40\" NAZWA=\"Pokój 101a\" "
                "PRZESTRZEN=\"ZAKWATER\" OPIS=\"opis\" TYP=\"5\" ILOSC=\"2\"  STATUS1=\"1\" "
                "ZMIANA_NR=\"4\"></GRUPA>",
                OkAnswer())
        .Expect("<KATEGORIA_DANE ID_KATEGORIA=\"41\"/>", AccommodationTreeRecord(L"Pokój 101a", 40, 2, 1, 5));
    wxTEST_DIALOG(Command(dialog, TFZakwStruktura::CmdEdit),
                  ElementDialog(
                      [](TFZakwKategoria* d)
                      {
                          EXPECT_EQ(d->GetElementName(), L"Pokój 101");
                          EXPECT_EQ(d->GetIdLabel()->GetLabel(), "Id: 41");
                          d->GetInactiveBox()->SetValue(true);
                          return SaveWithName(L"Pokój 101a")(d);
                      }));
    EXPECT_TRUE(engine.ScriptDone());
    EXPECT_EQ(Caption(dialog, 41), L"Pokój 101a");
    // This workstation's save moved the counter on: the tree holds the stored one.
    EXPECT_EQ(CounterOf(dialog, 41), "4");
    // The inactive tick reaches the tree with the same save: 41 was not marked when loaded.
    EXPECT_TRUE(dialog.GetTree()->IsItemMarked(dialog.GetTree()->FindItemById(41)));
    EXPECT_FALSE(AccommodationList.IsLoaded());

    // Double-click edits as well; the root does nothing on either road.
    engine.Expect("<KATEGORIA_DANE ID_KATEGORIA=\"50\"/>", AccommodationTreeRecord("Budynek B", 3, 0, 0, 0));
    wxTEST_DIALOG(Activate(dialog, 50), ElementDialog([](TFZakwKategoria*) { return wxID_CANCEL; }));
    EXPECT_EQ(Caption(dialog, 50), "Budynek B");
    // The count is taken here because the edits above have sent commands; neither the double-click
    // nor the command on the root may add one.
    const size_t before = Sent().size();
    Activate(dialog, 0);
    Select(dialog, 0);
    Command(dialog, TFZakwStruktura::CmdEdit);
    EXPECT_EQ(Sent().size(), before);

    // A failed read shows the engine's error and no dialog.
    Select(dialog, 42);
    engine.Expect("<KATEGORIA_DANE ID_KATEGORIA=\"42\"/>", ErrAnswer("Nie znaleziono danych"));
    wxTEST_DIALOG(Command(dialog, TFZakwStruktura::CmdEdit), ExpectBox("Nie znaleziono danych"));
    EXPECT_EQ(Caption(dialog, 42), L"Pokój 102");
}

// Goes through the refusals made in the dialog, then a declined question, then a delete the engine
// accepts and one it refuses. Up to the declined question no command may be sent.
TEST_F(AccommodationTreeTest, DeleteAsksFirstAndRefusesTheRootAndParents)
{
    TFZakwStruktura dialog(nullptr);
    Load(dialog);

    Select(dialog, 0);
    wxTEST_DIALOG(Command(dialog, TFZakwStruktura::CmdDelete), ExpectBox(L"Usunięcie niemożliwe", L"Błąd"));
    Select(dialog, 40);
    // 40 still has its rooms. The tree knows that from its own items, so the refusal needs no
    // command.
    wxTEST_DIALOG(Command(dialog, TFZakwStruktura::CmdDelete),
                  ExpectBox(L"Istnieją elementy podrzędne - usunięcie niemożliwe", L"Błąd"));
    Select(dialog, 41);
    wxTEST_DIALOG(Command(dialog, TFZakwStruktura::CmdDelete),
                  ExpectBox(L"Czy usunąć element?", "Pytanie", wxID_CANCEL));
    EXPECT_TRUE(Sent().empty());

    // The counter comes from the tree, 5 for element 41, because a delete does not read the
    // element first.
    engine.Expect("<KATEGORIA_USUN ID_KATEGORIA=\"41\" ZMIANA_NR=\"5\"/>", OkAnswer());
    wxTEST_DIALOG(Command(dialog, TFZakwStruktura::CmdDelete), ExpectBox(L"Czy usunąć element?", "Pytanie"));
    // The false counts direct children only: 42 is left of the two rooms.
    EXPECT_EQ(dialog.GetTree()->GetChildrenCount(dialog.GetTree()->FindItemById(40), false), 1u);
    EXPECT_FALSE(AccommodationList.IsLoaded());

    // An engine refusal leaves the item.
    AccommodationList.SetLoaded(true);
    Select(dialog, 42);
    engine.Expect("<KATEGORIA_USUN ID_KATEGORIA=\"42\" ZMIANA_NR=\"6\"/>",
                  ErrAnswer(L"Do elementu są przypisane osoby - usunięcie niemożliwe"));
    // Two boxes in order: the question, accepted this time, then the engine's own words.
    wxTEST_DIALOG(Command(dialog, TFZakwStruktura::CmdDelete), ExpectBox(L"Czy usunąć element?", "Pytanie"),
                  ExpectBox(L"Do elementu są przypisane osoby - usunięcie niemożliwe"));
    EXPECT_EQ(Caption(dialog, 42), L"Pokój 102");
    // The list is dropped only after a delete that took place; the flag was set again above to
    // show it.
    EXPECT_TRUE(AccommodationList.IsLoaded());
}

TEST_F(AccommodationTreeTest, MoveChoosesTheNewParentAndReloads)
{
    TFZakwStruktura dialog(nullptr);
    Load(dialog);
    Select(dialog, 41);
    // The first load is the chooser's, the last the editor's own after the move.
    engine.Expect(AccommodationTreeLoad, AccommodationTreeAnswer())
        .Expect("<KATEGORIA_PRZENIES ID_KATEGORIA=\"41\" ZMIANA_NR=\"5\" WYZEJ=\"50\"/>", OkAnswer())
        .Expect(AccommodationTreeLoad, AccommodationTreeAnswer());
    wxTEST_DIALOG(Command(dialog, TFZakwStruktura::CmdMove),
                  ChooserDialog(
                      [&](TFZakwStruktura* chooser)
                      {
                          EXPECT_EQ(chooser->GetTitle(), L"Struktura zakwaterowania - wybór");
                          // A new parent may well have sub-elements already, which the chooser's
                          // usual mode refuses.
                          EXPECT_EQ(chooser->GetSelectionMode(), TFZakwStruktura::SelectAny);
                          // A parent element is accepted in this mode.
                          EXPECT_TRUE(chooser->SelectById(50));
                          EXPECT_TRUE(chooser->ChooseSelected());
                          return wxID_OK;
                      }));
    EXPECT_TRUE(engine.ScriptDone());
    EXPECT_FALSE(AccommodationList.IsLoaded());
    // The scripted answer still has 41 under 40, so its new parent cannot be checked here, only
    // that the item is there after the reload.
    EXPECT_TRUE(dialog.GetTree()->FindItemById(41).IsOk());

    // A cancelled chooser sends nothing more; a refused move keeps the tree.
    const size_t before = Sent().size();
    Select(dialog, 41);
    engine.Expect(AccommodationTreeLoad, AccommodationTreeAnswer());
    wxTEST_DIALOG(Command(dialog, TFZakwStruktura::CmdMove),
                  ChooserDialog([](TFZakwStruktura*) { return wxID_CANCEL; }));
    // The one command is the chooser's load; no move follows the cancel.
    EXPECT_EQ(Sent().size(), before + 1);
    Select(dialog, 40);
    // Moving 40 under its own child 41 is sent as it is; the rule against it lies with the engine.
    // Just two commands are scripted, as no reload follows a refusal.
    engine.Expect(AccommodationTreeLoad, AccommodationTreeAnswer())
        .Expect("<KATEGORIA_PRZENIES ID_KATEGORIA=\"40\" ZMIANA_NR=\"2\" WYZEJ=\"41\"/>",
                ErrAnswer(L"Nie można przenieść elementu do niego samego ani do jego elementu podrzędnego"));
    wxTEST_DIALOG(
        Command(dialog, TFZakwStruktura::CmdMove),
        ChooserDialog(
            [](TFZakwStruktura* chooser)
            {
                EXPECT_TRUE(chooser->SelectById(41));
                EXPECT_TRUE(chooser->ChooseSelected());
                return wxID_OK;
            }),
        ExpectBox(L"Nie można przenieść elementu do niego samego ani do jego elementu podrzędnego"));
    EXPECT_TRUE(engine.ScriptDone());
    EXPECT_EQ(ParentOf(dialog, 41), 40);
}

// A chooser at first takes only elements without sub-elements; SelectAny takes parents as well,
// but not the root. Choosing works on the loaded tree and sends no command.
TEST_F(AccommodationTreeTest, ChooserAcceptsByItsSelectionMode)
{
    TFZakwStruktura dialog(nullptr);
    Load(dialog);
    Select(dialog, 40);
    wxTEST_DIALOG(EXPECT_FALSE(dialog.ChooseSelected()),
                  ExpectBox(L"Istnieją elementy podrzędne - wybór niemożliwy", L"Błąd"));
    dialog.GetTree()->Unselect();
    wxTEST_DIALOG(EXPECT_FALSE(dialog.ChooseSelected()), ExpectBox("Wybierz element drzewa", L"Błąd"));
    Select(dialog, 41);
    EXPECT_TRUE(dialog.ChooseSelected());
    EXPECT_EQ(dialog.GetSelectedId(), 41);

    dialog.SetSelectionMode(TFZakwStruktura::SelectAny);
    Select(dialog, 0);
    wxTEST_DIALOG(EXPECT_FALSE(dialog.ChooseSelected()),
                  ExpectBox(L"Wybór elementu głównego (korzenia) jest niemożliwy", L"Błąd"));
    Select(dialog, 40);
    // The OK button ends in the same choice, and the return code becomes wxID_OK.
    wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
    dialog.ProcessWindowEvent(press);
    EXPECT_EQ(dialog.GetSelectedId(), 40);
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);

    // In editor mode the search key chooses nothing.
    dialog.SetEditorMode();
    // Cleared so that a choice would show: the OK above has left wxID_OK here.
    dialog.SetReturnCode(0);
    Select(dialog, 41);
    Command(dialog, wxID_OK);
    // 41 is highlighted but 40 stays the result: this is the element last taken, here by OK, not
    // the one the tree points at.
    EXPECT_EQ(dialog.GetSelectedId(), 40);
    EXPECT_EQ(dialog.GetReturnCode(), 0);
    EXPECT_TRUE(Sent().empty());
}

// With rights control on: what the toolbar offers, and that a command its
// tool refuses is refused on the context menu and as a command too.
TEST_F(AccommodationTreeTest, RightsRuleToolsContextMenuAndCommands)
{
    // 1873 opens the toolbar, editing and moving. 1874 or 1875 brings the add commands and 1876
    // delete, but not without 1873: the last case grants the others and is refused everything.
    struct Case
    {
        std::vector<long> granted;
        bool toolbar;
        bool add;
        bool remove;
        bool editMove;
    } cases[] = {
        {{1873, 1874, 1876}, true, true, true, true},
        {{1873, 1875}, true, true, false, true},
        {{1873}, true, false, false, true},
        {{1874, 1875, 1876}, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.granted));
        RightsControlWith(c.granted);
        TFZakwStruktura dialog(nullptr);
        Load(dialog);
        TFZakwStrukturaToolbar* toolbar = dialog.GetToolbar();
        EXPECT_EQ(toolbar->IsShown(), c.toolbar);
        // A hidden toolbar's tools are not looked at; the context menu is checked in every case.
        if (c.toolbar)
        {
            EXPECT_EQ(toolbar->GetToolEnabled(TFZakwStrukturaToolbar::ToolAddSibling), c.add);
            EXPECT_EQ(toolbar->GetToolEnabled(TFZakwStrukturaToolbar::ToolAddChild), c.add);
            EXPECT_TRUE(toolbar->GetToolEnabled(TFZakwStrukturaToolbar::ToolEdit));
            EXPECT_EQ(toolbar->GetToolEnabled(TFZakwStrukturaToolbar::ToolDelete), c.remove);
        }
        Select(dialog, 41);
        std::unique_ptr<wxMenu> menu = dialog.CreateContextMenu();
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->IsEnabled(TFZakwStruktura::CmdAddSibling), c.add);
        EXPECT_EQ(menu->IsEnabled(TFZakwStruktura::CmdAddChild), c.add);
        EXPECT_EQ(menu->IsEnabled(TFZakwStruktura::CmdEdit), c.editMove);
        EXPECT_EQ(menu->IsEnabled(TFZakwStruktura::CmdDelete), c.remove);
        EXPECT_EQ(menu->IsEnabled(TFZakwStruktura::CmdMove), c.editMove);

        // Refused commands open nothing and send nothing.
        if (!c.add)
        {
            // No box is expected from these: add, delete and move are refused without a word.
            Command(dialog, TFZakwStruktura::CmdAddSibling);
            Command(dialog, TFZakwStruktura::CmdAddChild);
        }
        if (!c.remove)
            Command(dialog, TFZakwStruktura::CmdDelete);
        if (!c.editMove)
        {
            Command(dialog, TFZakwStruktura::CmdMove);
            // Editing is the one refusal that says why, by command and by double-click alike.
            wxTEST_DIALOG(Command(dialog, TFZakwStruktura::CmdEdit),
                          ExpectBox("Brak praw do edycji danych drzewa", L"Błąd"));
            wxTEST_DIALOG(Activate(dialog, 41), ExpectBox("Brak praw do edycji danych drzewa", L"Błąd"));
        }
        EXPECT_TRUE(Sent().empty());
    }
}

TEST_F(AccommodationTreeTest, RightsLimitAddingToTheLastLevelAndEditingParents)
{
    // 1875 without 1874 allows adding on the last level only, so the dialog first asks the engine
    // for the children of the place.
    RightsControlWith({1873, 1875});
    TFZakwStruktura dialog(nullptr);
    Load(dialog);
    // Beside Budynek A: its level holds an element with sub-elements.
    Select(dialog, 40);
    // A neighbour of 40 would stand under 3. There 40 has sub-elements, so this is not a last
    // level and the insert is not sent.
    engine.Expect("<KATEGORIA_LISTA WYZEJ=\"3\" />", AccommodationTreeChildren({{40, 1}, {50, 0}}));
    wxTEST_DIALOG(Command(dialog, TFZakwStruktura::CmdAddSibling),
                  ExpectBox(L"Brak praw do dodawania grup na poziomie innym niż ostatni", L"Błąd"));
    // Under Budynek A only rooms: allowed.
    engine.Expect("<KATEGORIA_LISTA WYZEJ=\"40\" />", AccommodationTreeChildren({{41, 0}, {42, 0}}))
        .Expect("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"40\"", OkData("73"))
        .Expect("<KATEGORIA_DANE ID_KATEGORIA=\"73\"/>", AccommodationTreeRecord(L"Pokój 103", 40, 0, 0, 0));
    // 41 and 42 have none, so the level is a last one and the insert follows the check.
    wxTEST_DIALOG(Command(dialog, TFZakwStruktura::CmdAddChild), ElementDialog(SaveWithName(L"Pokój 103")));
    EXPECT_EQ(ParentOf(dialog, 73), 40);
    // A failed read stops quietly after the engine's message.
    Select(dialog, 50);
    engine.Expect("<KATEGORIA_LISTA WYZEJ=\"50\" />", ErrAnswer("awaria"));
    // One box, the engine's: a failed check is not taken as leave to add.
    wxTEST_DIALOG(Command(dialog, TFZakwStruktura::CmdAddChild), ExpectBox("awaria"));

    // Editing an element with sub-elements needs 1878.
    Select(dialog, 40);
    wxTEST_DIALOG(Command(dialog, TFZakwStruktura::CmdEdit),
                  ExpectBox(L"Brak praw do edycji gałęzi które posiadają elementy podrzędne", L"Błąd"));
    // Granted while the dialog is open, and it works at once: this right is looked up at the
    // command, not when the dialog is made.
    SessionRights.granted.push_back(1878);
    engine.Expect("<KATEGORIA_DANE ID_KATEGORIA=\"40\"/>", AccommodationTreeRecord("Budynek A", 3, 0, 0, 0));
    wxTEST_DIALOG(Command(dialog, TFZakwStruktura::CmdEdit),
                  ElementDialog([](TFZakwKategoria*) { return wxID_CANCEL; }));
    EXPECT_TRUE(engine.ScriptDone());
}

TEST_F(AccommodationTreeTest, ServedPlacesLimitEditAddDeleteAndMove)
{
    // The list is of single ids, not whole branches: 42 and 50 are out although their parents 40
    // and 3 are in it.
    SessionOperator.accommodationHandled = "3,40,41";
    TFZakwStruktura dialog(nullptr);
    Load(dialog);

    // Outside the served places: double-click does nothing, the tool says why.
    Activate(dialog, 50);
    Select(dialog, 50);
    for (int command : {TFZakwStruktura::CmdEdit, TFZakwStruktura::CmdMove})
        wxTEST_DIALOG(Command(dialog, command),
                      ExpectBox(L"Brak praw do edycji poza zakresem obsługiwanych gałęzi", L"Błąd"));
    Select(dialog, 42);
    wxTEST_DIALOG(Command(dialog, TFZakwStruktura::CmdDelete),
                  ExpectBox(L"Brak praw do edycji poza zakresem obsługiwanych gałęzi", L"Błąd"));
    // The top level is not served.
    Select(dialog, 60);
    // The neighbour of 60 would stand under 0, which is not in the list.
    wxTEST_DIALOG(
        Command(dialog, TFZakwStruktura::CmdAddSibling),
        ExpectBox(L"Dodanie grupy na tym pozomie nie jest możliwe.\nDodana grupa znalazłaby się poza "
                  L"zakresem obsługiwanym przez operatora",
                  L"Błąd"));
    EXPECT_TRUE(Sent().empty());

    // An element added here is served until the next log-in.
    Select(dialog, 40);
    engine.Expect("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"40\"", OkData("74"))
        .Expect("<KATEGORIA_DANE ID_KATEGORIA=\"74\"/>", AccommodationTreeRecord(L"Pokój 104", 40, 0, 0, 0));
    wxTEST_DIALOG(Command(dialog, TFZakwStruktura::CmdAddChild), ElementDialog(SaveWithName(L"Pokój 104")));
    // The new id is added to the session's list, or the double-click below would be ignored as it
    // was for 50.
    EXPECT_EQ(SessionOperator.accommodationHandled, "3,40,41,74");
    ASSERT_TRUE(dialog.SelectById(74));
    engine.Expect("<KATEGORIA_DANE ID_KATEGORIA=\"74\"/>",
                  AccommodationTreeRecord(L"Pokój 104", 40, 0, 0, 0));
    wxTEST_DIALOG(Activate(dialog, 74), ElementDialog([](TFZakwKategoria*) { return wxID_CANCEL; }));
    EXPECT_TRUE(engine.ScriptDone());
}

TEST_F(AccommodationTreeTest, ElementDialogValidatesAndWritesItsFields)
{
    TFZakwKategoria dialog(nullptr);
    EXPECT_EQ(dialog.GetTitle(), "Dane elementu");
    // Id 0 means a new element, to go under 40.
    ASSERT_TRUE(dialog.Init(0, 40));
    EXPECT_EQ(dialog.GetIdLabel()->GetLabel(), "Id: 0");

    // The name is checked before a command is sent, so the engine sees nothing.
    wxTEST_DIALOG(EXPECT_FALSE(dialog.Save()),
                  ExpectBox(L"Pole <Nazwa> jest wymagane i musi być wypełnione", L"Błąd"));
    EXPECT_TRUE(engine.Commands().empty());

    // Capacity "0012" goes as 12; the branch type by its id; quotes escaped.
    dialog.GetNameField()->ChangeValue("Pokój \"B\"");
    dialog.GetCapacityField()->SetValue("0012");
    dialog.GetTypeBox()->SetSelection(1);
    dialog.GetDescriptionField()->ChangeValue("a&b");
    engine.Expect(
        "<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"40\" NAZWA=\"Pokój &quot;B&quot;\" PRZESTRZEN=\"ZAKWATER\"  "
        "OPIS=\"a&amp;b\" TYP=\"6\" ILOSC=\"12\" STATUS1=\"0\" ></GRUPA>",
        ErrAnswer("awaria"));
    wxTEST_DIALOG(EXPECT_FALSE(dialog.Save()), ExpectBox("awaria"));
    // The refused insert leaves the id at 0, and that is what makes the next Save an insert and
    // not an edit.
    EXPECT_EQ(dialog.GetElementId(), 0);
    // A second OK is an insert again; the engine's id is kept.
    engine.Expect("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"40\"", OkData("81"));
    EXPECT_TRUE(dialog.Save());
    EXPECT_EQ(dialog.GetElementId(), 81);
    EXPECT_EQ(dialog.GetElementName(), "Pokój \"B\"");
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);

    // Writes off: refused before anything is sent.
    const size_t sent = engine.Commands().size();
    // A global that TearDown does not restore, so it is set back right after the one save.
    WritesAllowed = false;
    wxTEST_DIALOG(EXPECT_FALSE(dialog.Save()), BoxStartingWith(L"Zapis do bazy danych nie jest możliwy"));
    WritesAllowed = true;
    EXPECT_EQ(engine.Commands().size(), sent);
}

TEST_F(AccommodationTreeTest, ElementDialogLoadsAndKeepsRefusedFields)
{
    // 1880 opens the capacity alone: the inactive box and the type stay disabled.
    RightsControlWith({1880});
    TFZakwKategoria dialog(nullptr);
    EXPECT_FALSE(dialog.GetInactiveBox()->IsEnabled());
    EXPECT_TRUE(dialog.GetCapacityField()->IsEnabled());
    EXPECT_FALSE(dialog.GetTypeBox()->IsEnabled());

    // LoadById reads the parent, then the element again.
    engine.Expect("<KATEGORIA_DANE ID_KATEGORIA=\"42\"/>", AccommodationTreeRecord(L"Pokój 102", 40, 3, 1, 5))
        .Expect("<KATEGORIA_DANE ID_KATEGORIA=\"42\"/>", AccommodationTreeRecord(L"Pokój 102", 40, 3, 1, 5));
    // The caller gives no parent here; 40 comes from WYZEJ in the answer.
    ASSERT_TRUE(dialog.LoadById(42));
    EXPECT_EQ(dialog.GetParentId(), 40);
    EXPECT_EQ(dialog.GetIdLabel()->GetLabel(), "Id: 42");
    EXPECT_TRUE(dialog.IsInactive());
    EXPECT_EQ(dialog.GetTypeBox()->GetSelectedId(), 5);
    EXPECT_EQ(dialog.GetDescriptionField()->GetValue(), "opis");
    if (const char* path = std::getenv("SZK_SCREENSHOT"))
    {
        dialog.Show();
        SaveWindowScreenshot(&dialog, path);
        dialog.Hide();
    }

    // Disabled fields still send what was loaded; an empty capacity is 0.
    dialog.GetCapacityField()->SetValue("");
    // TYP 5 and STATUS1 1 come from the loaded element, so a save by an operator without these
    // rights does not change them.
    engine.Expect("<GRUPA TYP_AKCJI=\"EDYTUJ\" ID_KATEGORIA=\"42\" WYZEJ=\"40\" NAZWA=\"Pokój 102\" "
                  "PRZESTRZEN=\"ZAKWATER\" OPIS=\"opis\" TYP=\"5\" ILOSC=\"0\"  STATUS1=\"1\" "
                  "ZMIANA_NR=\"4\"></GRUPA>",
                  OkAnswer());
    EXPECT_TRUE(dialog.Save());
    EXPECT_EQ(dialog.GetElementId(), 42);

    engine.Expect("<KATEGORIA_DANE ID_KATEGORIA=\"43\"/>", ErrAnswer("Nie znaleziono danych"));
    wxTEST_DIALOG(EXPECT_FALSE(dialog.Load(43)), ExpectBox("Nie znaleziono danych"));
    EXPECT_TRUE(engine.ScriptDone());
}

// Runs the same dialogs on a real engine and reads the stored row back past it, straight from the
// database file.
class AccommodationTreeRealEngineTest : public RealEngineTest
{
protected:
    // Taken when the fixture is made, before the test can clear it.
    wxString keptServed = SessionOperator.accommodationHandled;
    void TearDown() override
    {
        SessionOperator.accommodationHandled = keptServed;
        RealEngineTest::TearDown();
    }

    // WYZEJ|GALAZ|POZIOM|NAZWA|ILOSC of one element, straight from the file.
    std::string Row(long id)
    {
        sqlite3* db = nullptr;
        std::string out;
        // Read-only and on a connection of its own, so it sees what the engine has stored and
        // cannot change it.
        if (sqlite3_open_v2(databasePath.utf8_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        {
            sqlite3_stmt* s = nullptr;
            sqlite3_prepare_v2(
                db,
                "SELECT WYZEJ || '|' || GALAZ || '|' || POZIOM || '|' || NAZWA || '|' || ILOSC "
                "FROM KATEGORIA WHERE ID_KATEGORIA = ?1",
                -1, &s, nullptr);
            sqlite3_bind_int64(s, 1, id);
            // The text belongs to the statement, so it is copied before sqlite3_finalize. Without
            // a row the result stays empty.
            if (sqlite3_step(s) == SQLITE_ROW)
                out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            sqlite3_finalize(s);
        }
        // Run also after a failed open, as SQLite may hand out a connection even then. The
        // statement is finalized first, or the close would be refused.
        sqlite3_close(db);
        return out;
    }
};

TEST_F(AccommodationTreeRealEngineTest, AddsAnElementUnderAnotherAndEditsIt)
{
    // An empty list puts no limit on the places, so 3 can take a sub-element.
    SessionOperator.accommodationHandled.clear();
    TFZakwStruktura dialog(nullptr);
    ASSERT_TRUE(dialog.LoadTree("ZAKWATER", -1, 0));
    ASSERT_TRUE(dialog.SelectById(3)) << "the boarding house's top element";
    wxTEST_DIALOG(Command(dialog, TFZakwStruktura::CmdAddChild), ElementDialog(SaveWithName("Budynek C")));
    // After an addition the new element is the selected one, which is how the test learns the id
    // the engine gave.
    const long building = dialog.GetSelectedId();
    ASSERT_GT(building, 3);
    // Parent 3, branch 3, level 2 and no places: for a sub-element of a top element, parent and
    // branch are the same id.
    EXPECT_EQ(Row(building), "3|3|2|Budynek C|0");

    ASSERT_TRUE(dialog.SelectById(building));
    wxTEST_DIALOG(Command(dialog, TFZakwStruktura::CmdAddChild), ElementDialog(SaveWithName(L"Pokój 301")));
    const long room = dialog.GetSelectedId();
    // One level down the parent and the level change, but the branch stays 3, the top element
    // above both.
    EXPECT_EQ(Row(room), std::to_string(building) + "|3|3|Pokój 301|0");

    ASSERT_TRUE(dialog.SelectById(room));
    wxTEST_DIALOG(Command(dialog, TFZakwStruktura::CmdEdit), ElementDialog(
                                                                 [](TFZakwKategoria* d)
                                                                 {
                                                                     EXPECT_EQ(d->GetElementName(),
                                                                               L"Pokój 301");
                                                                     d->GetCapacityField()->SetValue("4");
                                                                     return SaveWithName(L"Pokój 301a")(d);
                                                                 }));
    // The edit sends the parent again, so the row's place in the tree has to come out unchanged.
    EXPECT_EQ(Row(room), std::to_string(building) + "|3|3|Pokój 301a|4");
    EXPECT_EQ(dialog.GetTree()->GetItemText(dialog.GetTree()->FindItemById(room)), L"Pokój 301a");
}
} // namespace
