/*
 * Checks a choice box whose items carry numeric ids, and a variant of it holding pupil statuses.
 * Where a box loads its items by a command, a scripted engine is made the main one and told the
 * command and its answer before the box is filled. The boxes are left to their parent panel, which
 * destroys its children with itself.
 */
#include "controls/wxComboBoxId.h"
#include "controls/wxComboBoxId_UczenStatus.h"
#include "tests/controls/KeyInput.h"
#include "tests/support/ScriptedEngine.h"
#include <gtest/gtest.h>

using namespace szk;
using namespace szk::test;

namespace
{
wxString ComboBoxIdCategories(const std::vector<std::pair<const char*, const char*>>& rows)
{
    wxString table = wxString::Format("<PAR ROWS=\"%zu\" COLS=\"2\"/><DESC><td type=\"3\">ID_KATEGORIA</td>"
                                      "<td type=\"1\">NAZWA</td></DESC><TABLE>",
                                      rows.size());
    // The texts go in as they are, so a caller writes markup characters as entities: &quot; for a
    // quote, &amp; for an ampersand.
    for (const auto& r : rows)
        table += wxString::Format("<tr><td>%s</td><td>%s</td></tr>", r.first, wxString::FromUTF8(r.second));
    return OkData(table + "</TABLE>");
}

class ComboBoxIdTest : public ::testing::Test
{
protected:
    ControlFrame window;
};
} // namespace

TEST_F(ComboBoxIdTest, ItemsCarryTheirIds)
{
    auto* combo = new wxComboBoxId(window.panel, wxID_ANY);
    combo->AppendWithId("a", 15);
    combo->AppendWithId("b", 22);
    combo->AppendWithId("", 0);
    EXPECT_EQ(0, combo->GetSelectedId()); // nothing selected
    EXPECT_EQ(22, combo->IdAt(1));
    EXPECT_EQ(0, combo->IdAt(7));
    combo->SelectId(22);
    EXPECT_EQ(1, combo->GetSelection());
    EXPECT_EQ(22, combo->GetSelectedId());
    // The empty item at index 2 does carry id 0, yet asking for 0 leaves the selection on index 1.
    combo->SelectId(0);  // changes nothing
    combo->SelectId(99); // no such id: unchanged
    EXPECT_EQ(22, combo->GetSelectedId());
}

TEST_F(ComboBoxIdTest, SubCategoriesWithoutTheExcludedOne)
{
    ScriptedEngine engine;
    ScopedMainEngine scope(engine);
    auto* combo = new wxComboBoxId(window.panel, wxID_ANY);
    engine.Expect("<KATEGORIA_LISTA_SKR WYZEJ=\"7\"/>",
                  ComboBoxIdCategories({{"11", "1A"}, {"12", "1B"}, {"13", "Klasa &quot;2&amp;3&quot;"}}));
    combo->FillCategories(12, 7);
    // Three rows come back, the one with id 12 is left out, and an empty item with id 0 closes the
    // list: 11, 13, 0.
    ASSERT_EQ(3u, combo->GetCount());
    EXPECT_EQ("1A", combo->GetString(0));
    EXPECT_EQ("Klasa \"2&3\"", combo->GetString(1));
    EXPECT_EQ(13, combo->IdAt(1));
    EXPECT_EQ("", combo->GetString(2));
    EXPECT_EQ(0, combo->IdAt(2));
    EXPECT_TRUE(engine.ScriptDone());
}

TEST_F(ComboBoxIdTest, NoParentOrFailedCommandLeavesTheEmptyItem)
{
    ScriptedEngine engine;
    ScopedMainEngine scope(engine);
    auto* combo = new wxComboBoxId(window.panel, wxID_ANY);
    combo->AppendWithId("old", 3);
    combo->FillCategories(0, 0);
    // A parent of 0 sends no command at all, but the old item is still dropped.
    EXPECT_TRUE(engine.Requests().empty());
    ASSERT_EQ(1u, combo->GetCount());
    combo->SetSelection(0);
    EXPECT_EQ(0, combo->GetSelectedId());

    engine.Expect("KATEGORIA_LISTA_SKR", ErrAnswer("Brak kategorii"));
    wxTEST_DIALOG(combo->FillCategories(0, 5), ExpectBox("Brak kategorii"));
    EXPECT_EQ(1u, combo->GetCount());
    EXPECT_EQ(0, combo->IdAt(0));
}

TEST_F(ComboBoxIdTest, PupilStatuses)
{
    auto* combo = new wxComboBoxId_UczenStatus(window.panel, wxID_ANY);
    ASSERT_EQ(9u, combo->GetCount());
    EXPECT_EQ("Aktywny", combo->GetValue());
    EXPECT_EQ(1, combo->GetSelectedId());
    // The ids have gaps, so an index is no id: index 3 holds 6 and index 8 holds 13.
    const long ids[] = {1, 4, 5, 6, 7, 8, 10, 11, 13};
    for (unsigned i = 0; i < 9; ++i)
        EXPECT_EQ(ids[i], combo->IdAt(i));
    EXPECT_EQ(wxString::FromUTF8("Kandydat zrezygnował"), combo->GetString(8));
    combo->SelectId(11);
    EXPECT_EQ(11, combo->GetSelectedId());

    combo->FillWithoutCandidates();
    EXPECT_EQ(7u, combo->GetCount());
    EXPECT_EQ(1, combo->GetSelectedId());
    // The shortened list has no 11, so the selection stays on 1.
    combo->SelectId(11);
    EXPECT_EQ(1, combo->GetSelectedId());
    EXPECT_EQ(wxString::FromUTF8("Ukończył szkołę"), combo->GetString(5));
}
