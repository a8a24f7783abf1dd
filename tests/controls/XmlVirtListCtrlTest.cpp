/*
 * Checks the virtual list, which is asked for each cell's text and each row's look through
 * callbacks instead of being filled with rows. VirtList makes those callbacks public and the tests
 * call them directly, as the frame is never shown and so nothing is painted. Scripted answers feed
 * the loads; sorting, filtering and dropping rows then change which record a row index stands for,
 * while an id stays with its record. The same order and filter also decide what is exported.
 */
#include "controls/ListModelExports.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/XmlHelpers.h"
#include "tests/support/ScriptedEngine.h"
#include <gtest/gtest.h>
#include <wx/frame.h>

using namespace szk;
using namespace szk::test;

namespace xmlvirtlisttest
{
wxString Table(const wxString& desc, const std::vector<std::vector<wxString>>& rows)
{
    // Replacing "<td" by itself changes nothing, but Replace returns how many it found, which is
    // the number of columns. It works on a copy because desc is const.
    const size_t cols = wxString(desc).Replace("<td", "<td");
    wxString text = wxString::Format("<PAR ROWS=\"%zu\" COLS=\"%zu\"/><DESC>", rows.size(), cols);
    text << desc << "</DESC><TABLE>";
    for (const auto& row : rows)
    {
        text << "<tr>";
        for (const wxString& cell : row)
            text << "<td>" << XmlEscape(cell) << "</td>";
        text << "</tr>";
    }
    return OkData(text + "</TABLE>");
}

const wxString peopleDesc =
    "<td type=\"3\">ID_KLIENT</td><td type=\"1\">NAZWISKO</td><td type=\"3\">WIEK</td>"
    "<td type=\"7\">KWOTA</td><td type=\"3\">STATUS</td>";
// The ages sort differently as texts than as numbers, the amounts mix point and comma, and one
// status is empty; the sorting, decimal and strike-out tests each need one of these.
const std::vector<std::vector<wxString>> peopleRows = {
    {"11", wxString::FromUTF8("Żak"), "10", "10.25", "1"},
    {"12", "Nowak", "9", "2,5", "0"},
    {"13", wxString::FromUTF8("Ćma"), "100", "3", ""},
    {"14", "Adamski", "21", "-1", "1"},
};

// Exposes the cell callbacks.
class VirtList : public wxXmlVirtListCtrl
{
public:
    using wxXmlVirtListCtrl::OnGetItemAttr;
    using wxXmlVirtListCtrl::OnGetItemText;
    using wxXmlVirtListCtrl::wxXmlVirtListCtrl;
    // Lends the attribute for comparison only; the list keeps ownership.
    wxItemAttr* StrikeAttr() const { return strikeAttr.get(); }
};

class XmlVirtListCtrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "lista");
        list = new VirtList(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 300));
    }
    void TearDown() override { delete frame; }

    // Asks the callback row by row, as the control does when it draws.
    std::vector<wxString> ColumnTexts(int column)
    {
        std::vector<wxString> out;
        for (long r = 0; r < list->GetItemCount(); ++r)
            out.push_back(list->OnGetItemText(r, column));
        return out;
    }
    void ClickHeader(int column)
    {
        wxListEvent event(wxEVT_LIST_COL_CLICK, list->GetId());
        event.SetEventObject(list);
        event.m_col = column;
        list->GetEventHandler()->ProcessEvent(event);
    }

    ScriptedEngine engine;
    ScopedMainEngine scoped{engine};
    wxFrame* frame = nullptr;
    VirtList* list = nullptr;
};

TEST_F(XmlVirtListCtrlTest, CellsAndKeyIdsComeFromTheIndex)
{
    engine.Expect("", Table(peopleDesc, peopleRows));
    ASSERT_TRUE(list->LoadWithKey("<L/>", "ID_KLIENT"));
    EXPECT_EQ(list->GetItemCount(), 4);
    EXPECT_EQ(list->GetColumnCount(), 5);
    EXPECT_EQ(ColumnTexts(0), (std::vector<wxString>{"1", "2", "3", "4"}));
    EXPECT_EQ(list->OnGetItemText(1, 1), "Nowak");
    EXPECT_EQ(list->GetIdList(), "11,12,13,14");
    // An index on either side of the valid range 0 to 3 gives id 0 instead of failing.
    EXPECT_EQ(list->GetIdAt(-1), 0);
    EXPECT_EQ(list->GetIdAt(4), 0);
    EXPECT_EQ(list->GetSelectedId(), 0);
    list->SelectId(13);
    EXPECT_EQ(list->GetSelectedIndex(), 2);
    EXPECT_EQ(list->GetSelectedId(), 13);
    EXPECT_EQ(list->GetSelectedText("NAZWISKO"), wxString::FromUTF8("Ćma"));
}

// A decimal column is shown with the Polish comma, as the filled list shows
// it; the cell text the windows read keeps the engine's digits.
TEST_F(XmlVirtListCtrlTest, DecimalColumnShowsTheDecimalComma)
{
    engine.Expect("", Table(peopleDesc, peopleRows));
    ASSERT_TRUE(list->LoadWithKey("<L/>", "ID_KLIENT"));
    const int amount = list->FindColumn("KWOTA");
    // Just the point in 10.25 changes; 2,5 already has its comma, and whole amounts stay as they
    // are.
    EXPECT_EQ(ColumnTexts(amount), (std::vector<wxString>{"10,25", "2,5", "3", "-1"}));
    EXPECT_EQ(list->GetCellText(0, amount), "10.25");
    EXPECT_EQ(list->OnGetItemText(0, list->FindColumn("WIEK")), "10");
}

TEST_F(XmlVirtListCtrlTest, KeylessListGivesRealIdForRowZeroAndZeroForNoSelection)
{
    engine.Expect("", Table(peopleDesc, peopleRows));
    ASSERT_TRUE(list->Load("<L/>"));
    // Ids without a key count from 1, so 0 is free to mean that nothing is selected, even when the
    // row asked about is row 0.
    EXPECT_EQ(list->GetSelectedId(), 0);
    list->SelectRow(0);
    EXPECT_EQ(list->GetSelectedId(), 1);
    EXPECT_EQ(list->GetIdList(), "1,2,3,4");
    // Ids stay with the records when the order changes.
    ClickHeader(2); // NAZWISKO (the id column shows too): Adamski, Ćma, Nowak, Żak
    EXPECT_EQ(list->GetIdList(), "4,3,2,1");
    // The selection follows the record: Żak was in row 0, is now last in row 3 and keeps id 1.
    EXPECT_EQ(list->GetSelectedIndex(), 3);
    EXPECT_EQ(list->GetSelectedId(), 1);
    list->SelectId(2);
    EXPECT_EQ(list->GetSelectedIndex(), 2);
}

TEST_F(XmlVirtListCtrlTest, SortsByColumnTypeFamily)
{
    engine.Expect("", Table(peopleDesc, peopleRows));
    ASSERT_TRUE(list->LoadWithKey("<L/>", "ID_KLIENT"));
    struct Case
    {
        int column;
        wxString ascending;
        wxString descending;
    };
    // Ids in the expected order. For column 2 the ages 9, 10, 21 and 100 belong to 12, 11, 14 and
    // 13; for column 3 the amounts -1, 2,5, 3 and 10.25 belong to 14, 12, 13 and 11.
    const Case cases[] = {
        {1, "14,13,12,11", "11,12,13,14"}, // Polish alphabetical
        {2, "12,11,14,13", "13,14,11,12"}, // whole numbers: 9 before 10 and 100
        {3, "14,12,13,11", "11,13,12,14"}, // decimals with point or comma
    };
    for (const Case& c : cases)
    {
        // The first click on another column sorts upwards even though the column before it ended
        // downwards; the second click turns the order round.
        ClickHeader(c.column);
        EXPECT_EQ(list->GetIdList(), c.ascending) << c.column;
        ClickHeader(c.column);
        EXPECT_EQ(list->GetIdList(), c.descending) << c.column;
    }
}

TEST_F(XmlVirtListCtrlTest, FilterAndSortDecideExportedRows)
{
    engine.Expect("", Table(peopleDesc, peopleRows));
    ASSERT_TRUE(list->LoadWithKey("<L/>", "ID_KLIENT"));
    // SetColumns runs the command again, so it needs an answer of its own; the count of 2 below
    // confirms this.
    engine.Expect("", Table(peopleDesc, peopleRows));
    list->SetColumns("NAZWISKO,STATUS");
    ASSERT_EQ(engine.Commands().size(), 2u);
    // Status 1 leaves ids 11 and 14. The two clicks then sort NAZWISKO downwards, which puts Żak
    // before Adamski in the export.
    ASSERT_TRUE(list->SetRowFilter("STATUS:1"));
    ClickHeader(1);
    ClickHeader(1);
    EXPECT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(ListModelCsv(list->GetModel()),
              wxString::FromUTF8("NAZWISKO;STATUS\r\nŻak;1\r\nAdamski;1\r\n"));
}

TEST_F(XmlVirtListCtrlTest, RefreshKeepsRecordAndEmptyAnswerEmptiesList)
{
    engine.Expect("", Table(peopleDesc, peopleRows));
    ASSERT_TRUE(list->LoadWithKey("<L/>", "ID_KLIENT"));
    ClickHeader(1); // 14,13,12,11
    list->SelectId(12);
    EXPECT_EQ(list->GetSelectedIndex(), 2);
    // The selected id 12 was in row 2 and comes back in row 0, so keeping the row number would
    // select the wrong record or none.
    engine.Expect("", Table(peopleDesc, {peopleRows[1], peopleRows[0]}));
    ASSERT_TRUE(list->Requery());
    EXPECT_EQ(list->GetIdList(), "12,11"); // still sorted by NAZWISKO
    EXPECT_EQ(list->GetSelectedIndex(), 0);
    EXPECT_EQ(list->GetSelectedId(), 12);

    // An answer with columns but no rows is still a success; it empties the list and clears the
    // selection.
    engine.Expect("", Table(peopleDesc, {}));
    ASSERT_TRUE(list->Requery());
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_EQ(list->GetSelectedId(), 0);
}

// A window kept hidden drops its rows: the answer is freed, the command kept.
TEST_F(XmlVirtListCtrlTest, DroppedRowsFreeTheAnswerAndKeepTheCommand)
{
    engine.Expect("", Table(peopleDesc, peopleRows));
    ASSERT_TRUE(list->LoadWithKey("<L/>", "ID_KLIENT"));
    list->SelectId(12);
    list->DropRows();
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_EQ(list->GetSelectedId(), 0);
    EXPECT_EQ(list->GetIdList(), "");
    // The null answer shows that the memory is given back, not just that the rows are hidden.
    EXPECT_EQ(list->GetQuery().GetAnswer(), nullptr);
    EXPECT_EQ(list->GetCommand(), "<L/>");
    engine.Expect("", Table(peopleDesc, {peopleRows[1], peopleRows[0]}));
    // Works without a new Load because DropRows kept the command.
    ASSERT_TRUE(list->Requery());
    EXPECT_EQ(list->GetIdList(), "12,11");
    EXPECT_EQ(list->OnGetItemText(0, 1), "Nowak");
}

// Each load shows its own answer's columns, whether it comes after dropped
// rows or straight after another load, with the same columns or not.
TEST_F(XmlVirtListCtrlTest, EachLoadShowsItsAnswersColumns)
{
    wxString renamedDesc = peopleDesc, retyped = peopleDesc;
    renamedDesc.Replace("NAZWISKO", "IMIE");
    // Type 1 in place of 3 changes the alignment from centred to left while the name stays, so a
    // comparison of names alone would miss it.
    retyped.Replace("<td type=\"3\">WIEK", "<td type=\"1\">WIEK");
    const struct
    {
        const char* name;
        wxString desc;
        bool drop;
        const char* second;
        int ageAlign;
    } loads[] = {
        {"first", peopleDesc, false, "NAZWISKO", wxLIST_FORMAT_CENTRE},
        {"again after dropped rows", peopleDesc, true, "NAZWISKO", wxLIST_FORMAT_CENTRE},
        {"renamed after dropped rows", renamedDesc, true, "IMIE", wxLIST_FORMAT_CENTRE},
        {"back after dropped rows", peopleDesc, true, "NAZWISKO", wxLIST_FORMAT_CENTRE},
        {"retyped after dropped rows", retyped, true, "NAZWISKO", wxLIST_FORMAT_LEFT},
        {"renamed straight after", renamedDesc, false, "IMIE", wxLIST_FORMAT_CENTRE},
        {"back straight after", peopleDesc, false, "NAZWISKO", wxLIST_FORMAT_CENTRE},
    };
    for (const auto& l : loads)
    {
        SCOPED_TRACE(l.name);
        // Dropping the rows before the answer is queued covers the path where the list has no
        // answer to compare the new columns with.
        if (l.drop)
            list->DropRows();
        engine.Expect("", Table(l.desc, peopleRows));
        ASSERT_TRUE(list->LoadWithKey("<L/>", "ID_KLIENT"));
        ASSERT_EQ(list->GetColumnCount(), 5);
        EXPECT_EQ(list->GetColumnCaptionAt(1), l.second);
        wxListItem age;
        age.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_FORMAT);
        ASSERT_TRUE(list->GetColumn(2, age));
        // A field given no caption is headed by its caption, not its name.
        EXPECT_EQ(age.GetText(), "Wiek");
        EXPECT_EQ(int(age.GetAlign()), l.ageAlign);
        EXPECT_EQ(list->OnGetItemText(1, 1), "Nowak");
    }
}

TEST_F(XmlVirtListCtrlTest, StrikeOutRuleMarksOtherValues)
{
    engine.Expect("", Table(peopleDesc, peopleRows));
    ASSERT_TRUE(list->LoadWithKey("<L/>", "ID_KLIENT"));
    // Without a rule no row has an attribute of its own, and null means the usual look.
    EXPECT_EQ(list->OnGetItemAttr(1), nullptr);
    // The rule names the value that stays plain: rows whose STATUS is "1" get null, and the others
    // share one struck-out attribute, which is why the pointers are compared.
    list->SetStrikeOutRule("STATUS", "1");
    EXPECT_EQ(list->OnGetItemAttr(0), nullptr);
    EXPECT_EQ(list->OnGetItemAttr(1), list->StrikeAttr());
    EXPECT_EQ(list->OnGetItemAttr(2), list->StrikeAttr()); // empty status
    EXPECT_TRUE(list->StrikeAttr()->GetFont().GetStrikethrough());
}
} // namespace xmlvirtlisttest
