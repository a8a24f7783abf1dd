/*
 * Tests the tick lists, both those filled from a parameter group and those with fixed rows. Fill
 * reads the group's values and, for the school types of an existing owner, the stored list and its
 * ticks; BuildSaveCommand then turns the ticked rows into command text. The engine's answers are
 * scripted in the order the commands are sent. Tool events and row selection act on the panel as a
 * user would.
 */
#include "controls/wxCheckedListCtrl.h"
#include "lists/TPCheckListaPraktykaTyp.h"
#include "lists/TPCheckListaStatusUcznia.h"
#include "lists/TPCheckListaTypDokumentu.h"
#include "lists/TPCheckListaTypSzkoly.h"
#include "tests/support/ScriptedEngine.h"
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
wxString ParameterChecklistValues()
{
    return OkData("<PAR ROWS=\"3\" COLS=\"3\"/><DESC><td type=\"3\">ID_PARAMETR</td><td "
                  "type=\"1\">WARTOSC_TEKST</td><td type=\"3\">STATUS</td></DESC><TABLE>"
                  "<tr><td>21</td><td>Technikum</td><td>1</td></tr>"
                  "<tr><td>22</td><td>Liceum</td><td>1</td></tr>"
                  "<tr><td>23</td><td>Szkoła policealna</td><td>1</td></tr></TABLE>");
}

// Stored values: 22 and 99, which is no longer among the group's values.
wxString ParameterChecklistStored()
{
    return OkData("<PAR ROWS=\"2\" COLS=\"1\"/><DESC><td type=\"3\">ID_PARAMETR</td></DESC><TABLE>"
                  "<tr><td>22</td></tr><tr><td>99</td></tr></TABLE>");
}

const char* const ParameterChecklistItems =
    "<PARAMETR_LISTA STATUS=\"1\" GRUPA=\"SZKOLA_TYP\" KOLEJNOSC=\"id_wlasne\"/>";

struct ParameterChecklistTest : ::testing::Test
{
    ScriptedEngine engine;
    ScopedMainEngine scope{engine};
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "t");
    ~ParameterChecklistTest() override { frame->Destroy(); }

    // In these tests 15 ticks rows and 16 clears them.
    static void Tool(TPCheckLista* panel, int id)
    {
        wxCommandEvent event(wxEVT_TOOL, id);
        panel->ProcessWindowEvent(event);
    }
    // Adds to the selection: rows selected by an earlier call stay selected.
    static void Select(TPCheckLista* panel, std::initializer_list<long> rows)
    {
        for (long row : rows)
            panel->GetList()->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
};
} // namespace

TEST_F(ParameterChecklistTest, NewRecordReadsNoStoredValuesAndCreatesAList)
{
    engine.Expect(ParameterChecklistItems, ParameterChecklistValues());
    auto* panel = new TPCheckListaTypSzkoly(frame);
    // Owner 0 is a new record, so only the group's values are read and the save creates a list.
    ASSERT_TRUE(panel->Fill(0));
    EXPECT_EQ(panel->GetList()->GetItemCount(), 3);
    EXPECT_EQ(panel->GetCheckedCount(), 0);
    EXPECT_EQ(engine.Commands().size(), 1u);
    EXPECT_EQ(panel->BuildSaveCommand(),
              "<PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_NOWA TYP=\"9\" ID_KLIENT=\"0\"/></PARAM_LISTA>");
}

TEST_F(ParameterChecklistTest, StoredValuesAreTickedAndSavedAsAnEdit)
{
    // For an existing owner three commands go out in turn: the values, the stored list's id and
    // change number, and the stored ids.
    engine.Expect(ParameterChecklistItems, ParameterChecklistValues())
        .Expect("<PARAM_LISTA TYP_AKCJI=\"DANE\" ID_KLIENT=\"40\" TYP=\"9\"/>",
                OkData("<PAR ROWS=\"1\" COLS=\"2\"/><DESC><td type=\"3\">ID_PARAM_LISTA</td><td "
                       "type=\"3\">ZMIANA_NR</td></DESC><TABLE><tr><td>77</td><td>4</td></tr></TABLE>"))
        .Expect("<PARAM_LISTA TYP_AKCJI=\"LISTA_PARAMETROW\" ID_KLIENT=\"40\" TYP=\"9\"/>",
                ParameterChecklistStored());
    auto* panel = new TPCheckListaTypSzkoly(frame);
    ASSERT_TRUE(panel->Fill(40));
    EXPECT_TRUE(engine.ScriptDone());
    EXPECT_EQ(panel->GetListId(), 77);
    // The stored 99 matches no row. It adds none and is not counted as ticked.
    EXPECT_EQ(panel->GetList()->GetItemCount(), 3);
    EXPECT_TRUE(panel->GetList()->IsChecked(1));
    EXPECT_EQ(panel->GetCheckedCount(), 1);
    wxArrayString texts;
    panel->GetCheckedTexts(texts);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "Liceum");

    panel->GetList()->Check(2);
    // The list id 77 and change number 4 go back as they were read. Rows 1 and 2 give the ids 22
    // and 23, and 99 is not written again.
    EXPECT_EQ(panel->BuildSaveCommand(),
              "<PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_EDYTUJ "
              "ID_PARAM_LISTA=\"77\" ZMIANA_NR=\"4\"/><PARAMETR ID=\"22\"/><PARAMETR "
              "ID=\"23\"/></PARAM_LISTA>");
    // With no row selected the tool clears them all, and the save is still an edit of list 77, now
    // without values.
    ParameterChecklistTest::Tool(panel, 16);
    EXPECT_EQ(panel->BuildSaveCommand(),
              "<PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_EDYTUJ ID_PARAM_LISTA=\"77\" ZMIANA_NR=\"4\"/>"
              "</PARAM_LISTA>");
}

TEST_F(ParameterChecklistTest, FailedCommandsMakeFillFail)
{
    engine.Expect(ParameterChecklistItems, ErrAnswer("Brak grupy"));
    auto* panel = new TPCheckListaTypSzkoly(frame);
    // Starts as true so that the false checked below must come from Fill.
    bool filled = true;
    wxTEST_DIALOG(filled = panel->Fill(0), wxExpectModal<wxMessageDialog>(wxID_OK));
    EXPECT_FALSE(filled);

    // The values load but the stored list can't be read. The rows are taken out again, so no
    // half-filled list stays behind.
    engine.Expect(ParameterChecklistItems, ParameterChecklistValues())
        .Expect("TYP_AKCJI=\"DANE\"", ErrAnswer("Brak listy"));
    wxTEST_DIALOG(filled = panel->Fill(40), wxExpectModal<wxMessageDialog>(wxID_OK));
    EXPECT_FALSE(filled);
    EXPECT_EQ(panel->GetList()->GetItemCount(), 0);
}

TEST_F(ParameterChecklistTest, ToolsTickSelectedRowsOnlyWhenMoreThanOneIsSelected)
{
    // These rows are fixed and come with the panel, the first one ticked. No Fill and no engine
    // command is needed.
    auto* panel = new TPCheckListaStatusUcznia(frame);
    ASSERT_EQ(panel->GetList()->GetItemCount(), 9);
    EXPECT_EQ(panel->GetCheckedCount(), 1);
    EXPECT_TRUE(panel->GetList()->IsChecked(0));

    // A single selected row counts as none, so the tool ticks all nine.
    Select(panel, {3});
    Tool(panel, 15);
    EXPECT_EQ(panel->GetCheckedCount(), 9);
    Tool(panel, 16);
    // Row 3 is still selected, so adding row 5 makes two and the tool is limited to them. They
    // save as the values 6 and 8.
    Select(panel, {5});
    Tool(panel, 15);
    EXPECT_EQ(panel->GetCheckedCount(), 2);
    EXPECT_EQ(panel->BuildSaveCommand(), "<STATUSY><STATUS WARTOSC=\"6\"/><STATUS WARTOSC=\"8\"/></STATUSY>");

    // Activation turns over the first selected row.
    wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, 7);
    // The event names no row, so the selection decides: row 3 was ticked and is now cleared.
    panel->GetList()->ProcessWindowEvent(activated);
    EXPECT_FALSE(panel->GetList()->IsChecked(3));
    EXPECT_EQ(engine.Commands().size(), 0u);
}

TEST_F(ParameterChecklistTest, FixedAndLinkVariantsBuildTheirOwnTexts)
{
    auto* training = new TPCheckListaPraktykaTyp(frame);
    EXPECT_EQ(training->BuildSaveCommand(), "<TYPY><TYP WARTOSC=\"1\"/></TYPY>");

    engine.Expect("<PARAMETR_LISTA STATUS=\"1\" GRUPA=\"DEPOZYT_TYP\"", ParameterChecklistValues());
    auto* documents = new TPCheckListaTypDokumentu(frame);
    ASSERT_TRUE(documents->Fill(40));
    // Even with owner 40 only the values are read, with no query for stored ticks.
    EXPECT_EQ(engine.Commands().size(), 1u);
    // Nothing ticked gives an empty text, not an empty element. Otherwise each ticked row gives
    // its own element with no wrapper around them: rows 0 and 2 give the ids 21 and 23.
    EXPECT_EQ(documents->BuildSaveCommand(), "");
    documents->GetList()->Check(0);
    documents->GetList()->Check(2);
    EXPECT_EQ(documents->BuildSaveCommand(),
              "<POLACZENIE TYP_AKCJI=\"DODAJ\" TYP=\"3\" ID_ELEMENT2=\"21\"/>"
              "<POLACZENIE TYP_AKCJI=\"DODAJ\" TYP=\"3\" ID_ELEMENT2=\"23\"/>");
}
