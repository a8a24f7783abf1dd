/*
 * Checks how wxXmlListCtrl turns scripted engine answers into columns, rows and ids, and what
 * becomes of sorting, filter, selection and widths when it loads again; a last test drives
 * wxCheckedListCtrl on its own. Table writes an answer from a column list and rows. A test queues
 * one answer per run of the command, or sets a responder where the number of runs does not matter,
 * and then reads the result back from the control. Header clicks and size changes are events
 * handed straight to the list's handler.
 */
#include "controls/THeaderHeightCache.h"
#include "controls/wxCheckedListCtrl.h"
#include "controls/wxXmlListCtrl.h"
#include "core/TEngineRecordset.h"
#include "core/XmlHelpers.h"
#include "tests/support/ScriptedEngine.h"
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/renderer.h>

using namespace szk;
using namespace szk::test;

namespace xmllisttest
{
// One field of an answer. The type decides how the list aligns the column, as the tests below
// show: 1 is left, 3 centred and 7 right.
struct Column
{
    wxString name;
    int type;
};

// Both counts are taken from the arguments, so they agree with what is written, but a row's cell
// count is not compared with the columns. Names go in unescaped and must hold no markup
// characters; cells are escaped.
wxString Table(const std::vector<Column>& columns, const std::vector<std::vector<wxString>>& rows)
{
    wxString text = wxString::Format("<PAR ROWS=\"%zu\" COLS=\"%zu\"/><DESC>", rows.size(), columns.size());
    for (const Column& c : columns)
        text << "<td type=\"" << c.type << "\">" << c.name << "</td>";
    text << "</DESC><TABLE>";
    for (const auto& row : rows)
    {
        text << "<tr>";
        for (const wxString& cell : row)
            text << "<td>" << XmlEscape(cell) << "</td>";
        text << "</tr>";
    }
    text << "</TABLE>";
    return OkData(text);
}

class XmlListCtrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "lista");
        list = new wxXmlListCtrl(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 300));
    }
    // The list is a child of the frame and is destroyed with it.
    void TearDown() override { delete frame; }

    // Display column texts of every row.
    std::vector<wxString> ColumnTexts(int column)
    {
        std::vector<wxString> out;
        for (long r = 0; r < list->GetItemCount(); ++r)
            out.push_back(list->GetItemText(r, column));
        return out;
    }
    // The column is the display index, so 0 is "L.p." and the answer's shown fields start at 1.
    void ClickHeader(int column)
    {
        wxListEvent event(wxEVT_LIST_COL_CLICK, list->GetId());
        event.SetEventObject(list);
        event.m_col = column;
        list->GetEventHandler()->ProcessEvent(event);
    }
    // Gives 0 for the ascending arrow, 1 for the descending one and -1 for none. The mask has to
    // name the image, since GetColumn fills in only what the mask asks for.
    int HeaderImage(int column)
    {
        wxListItem item;
        item.SetMask(wxLIST_MASK_IMAGE);
        list->GetColumn(column, item);
        return item.GetImage();
    }

    // The engine has to be declared before scoped, which is built on it and must be destroyed
    // first.
    ScriptedEngine engine;
    ScopedMainEngine scoped{engine};
    wxFrame* frame = nullptr;
    wxXmlListCtrl* list = nullptr;
};

const std::vector<Column> people = {{"ID_KLIENT", 3}, {"NAZWISKO", 1}, {"IMIE", 1}};
// "kowal" is a lower-case beginning of "Kowalski", so these rows test both case and prefixes in
// filters and sorting.
const std::vector<std::vector<wxString>> peopleRows = {
    {"11", "Kowalski", "Jan"}, {"12", "Nowak", "Anna"}, {"13", "kowal", "Piotr"}};

TEST_F(XmlListCtrlTest, LoadBuildsColumnsAndRowsWithKeyIds)
{
    engine.Expect("KLIENT_LISTA", Table(people, peopleRows));
    ASSERT_TRUE(list->LoadWithKey("<KLIENT_LISTA/>", "ID_KLIENT"));
    EXPECT_EQ(list->GetCommand(), "<KLIENT_LISTA/>");
    ASSERT_EQ(list->GetColumnCount(), 3); // key column hidden
    EXPECT_EQ(list->GetColumnCaptionAt(0), "L.p.");
    EXPECT_EQ(list->GetColumnWidth(0), 50);
    EXPECT_EQ(list->GetColumnCaptionAt(1), "NAZWISKO");
    EXPECT_EQ(list->GetColumnCaptionAt(2), "IMIE");
    EXPECT_EQ(ColumnTexts(0), (std::vector<wxString>{"1", "2", "3"}));
    EXPECT_EQ(ColumnTexts(1), (std::vector<wxString>{"Kowalski", "Nowak", "kowal"}));
    EXPECT_EQ(list->GetIdList(), "11,12,13");
    EXPECT_EQ(list->GetIdAt(2), 13);
    // With nothing selected the id is 0, so 0 cannot be told from a record whose key is 0.
    EXPECT_EQ(list->GetSelectedId(), 0);
    list->SelectRow(1);
    EXPECT_EQ(list->GetSelectedId(), 12);
    EXPECT_EQ(list->GetSelectedText("IMIE"), "Anna");
    EXPECT_EQ(list->FindColumn("IMIE"), 2);
    // The key is hidden and has no column. The result is 0, the index of "L.p.", so a caller can
    // take 0 to mean that the field is not shown.
    EXPECT_EQ(list->FindColumn("ID_KLIENT"), 0);
}

TEST_F(XmlListCtrlTest, HeadersTakeTheThemesButtonHeight)
{
    // The height kept for all lists is the toolkit's own, asked again after
    // a change of the system's look.
    const int theme = wxRendererNative::GetDefault().GetHeaderButtonHeight(list);
    // GetDefault is the toolkit's own renderer, while Get is the one in use. SetUp has already
    // built a list by now, and with it the cache has become the renderer in use.
    EXPECT_NE(nullptr, dynamic_cast<THeaderHeightCache*>(&wxRendererNative::Get()));
    EXPECT_EQ(wxRendererNative::Get().GetHeaderButtonHeight(list), theme);
    auto* second = new wxXmlListCtrl(frame, wxID_ANY);
    EXPECT_EQ(wxRendererNative::Get().GetHeaderButtonHeight(second), theme);
    wxSysColourChangedEvent changed;
    changed.SetEventObject(second);
    // The event goes to the second list, but the height is asked for the first, since both share
    // the one kept value.
    second->GetEventHandler()->ProcessEvent(changed);
    EXPECT_EQ(wxRendererNative::Get().GetHeaderButtonHeight(list), theme);
}

TEST_F(XmlListCtrlTest, ColumnListShowsListedFieldsWithRenamesAndCaptions)
{
    // A responder answers however often the list runs its command, so the test does not depend on
    // which of the settings below run it again.
    engine.SetResponder(
        [](const wxString&) {
            return Table({{"ID_OKRES", 3}, {"OPIS", 1}, {"KWOTA", 7}}, {{"5", "Rok", "1,50"}});
        });
    list->Load("<OKRESY/>");
    list->SetColumnAliases("ID_OKRES:OKRES");
    list->SetColumnCaption("OPIS", "Opis okresu");
    // The list names the field by its alias OKRES, while the caption for OPIS was given by field
    // name. "L.p." comes first, so three listed names give four columns.
    list->SetColumns("OKRES,OPIS,KWOTA");
    ASSERT_EQ(list->GetColumnCount(), 4);
    EXPECT_EQ(list->GetColumnCaptionAt(1), "OKRES");
    EXPECT_EQ(list->GetColumnCaptionAt(2), "Opis okresu");
    EXPECT_EQ(list->GetItemText(0, 1), "5");
    EXPECT_EQ(list->GetItemText(0, 2), "Rok");
    // Only the format is asked for: KWOTA has type 7 and stands right, OKRES has type 3 and is
    // centred.
    wxListItem column;
    column.SetMask(wxLIST_MASK_FORMAT);
    list->GetColumn(3, column);
    EXPECT_EQ(column.GetAlign(), wxLIST_FORMAT_RIGHT);
    list->GetColumn(1, column);
    EXPECT_EQ(column.GetAlign(), wxLIST_FORMAT_CENTRE);
    // Without a key field the id is the row's position in the answer.
    EXPECT_EQ(list->GetIdList(), "1");
}

TEST_F(XmlListCtrlTest, KeylessIdsAreAnswerPositionsAlsoWhenFiltered)
{
    engine.Expect("", Table(people, peopleRows));
    ASSERT_TRUE(list->Load("<KLIENT_LISTA/>"));
    // The pattern ignores case, so it finds Kowalski and kowal, the first and third rows. Their
    // ids stay 1 and 3 instead of being counted anew.
    EXPECT_TRUE(list->SetRowFilter("NAZWISKO:KOW*"));
    EXPECT_EQ(ColumnTexts(2), (std::vector<wxString>{"Kowalski", "kowal"}));
    EXPECT_EQ(list->GetIdList(), "1,3");
    // The result tells whether the filter changed: setting the same one again gives false, and
    // clearing it gives true.
    EXPECT_FALSE(list->SetRowFilter("NAZWISKO:KOW*"));
    EXPECT_TRUE(list->SetRowFilter(""));
    EXPECT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(engine.Commands().size(), 1u); // filtering runs nothing
}

TEST_F(XmlListCtrlTest, HeaderClickSortsBytewiseAndFlipsArrow)
{
    // ids 1, 2, 9, 10 with equal keys, then prefix keys
    engine.Expect("", Table({{"ID", 3}, {"K", 1}}, {{"1", "X"},
                                                    {"2", "X"},
                                                    {"9", "X"},
                                                    {"10", "X"},
                                                    {"20", "ABC"},
                                                    {"21", "AB"},
                                                    {"22", "B"},
                                                    {"23", wxString::FromUTF8("ABĄ")}}));
    ASSERT_TRUE(list->LoadWithKey("<L/>", "ID"));
    ClickHeader(0); // "L.p." does nothing
    EXPECT_EQ(list->GetIdList(), "1,2,9,10,20,21,22,23");
    EXPECT_EQ(HeaderImage(1), -1);

    ClickHeader(1);
    // Rows are ordered as if each key and each id were followed by "~", a byte above the ASCII
    // letters and digits. So ABC comes before AB, because "C" is less than "~", and ABĄ comes
    // after AB, because the first UTF-8 byte of Ą is greater. Among the equal keys X the ids
    // follow as texts, 10, 1, 2, 9, since "0" is less than "~".
    EXPECT_EQ(list->GetIdList(), "20,21,23,22,10,1,2,9");
    EXPECT_EQ(HeaderImage(1), 0);
    // "L.p." numbers the rows as they stand, so it still runs from 1 to 8 after sorting.
    EXPECT_EQ(ColumnTexts(0), (std::vector<wxString>{"1", "2", "3", "4", "5", "6", "7", "8"}));

    ClickHeader(1);
    // Descending is the exact reverse, rows with equal keys included, so the ids under X turn
    // round as well.
    EXPECT_EQ(list->GetIdList(), "9,2,1,10,22,23,21,20");
    EXPECT_EQ(HeaderImage(1), 1);

    // With this flag set a click leaves the rows as they are, here in descending order.
    list->noHeaderSort = true;
    ClickHeader(1);
    EXPECT_EQ(list->GetIdList(), "9,2,1,10,22,23,21,20");
}

TEST_F(XmlListCtrlTest, SortAndSelectionSurviveRerunButArrowDoesNot)
{
    engine.SetResponder([](const wxString&) { return Table(people, peopleRows); });
    ASSERT_TRUE(list->LoadWithKey("<L/>", "ID_KLIENT"));
    ClickHeader(1); // NAZWISKO ascending, "~" after letters: Kowalski, kowal, Nowak
    EXPECT_EQ(list->GetIdList(), "11,13,12");
    ASSERT_TRUE(list->Rerun());
    EXPECT_EQ(list->GetIdList(), "11,13,12");
    // The rows keep their order but the header is built anew, so the arrow is gone.
    EXPECT_EQ(HeaderImage(1), -1);
    // The list still remembers the sorted column after the rerun, so this click counts as the
    // second one and turns the order round, even though no arrow was showing.
    ClickHeader(1); // same column: reversed
    EXPECT_EQ(list->GetIdList(), "12,13,11");
}

// Each load shows its answer's columns as freshly built ones, whether the
// columns are the same as before or not.
TEST_F(XmlListCtrlTest, ReloadShowsTheAnswersColumnsAsNew)
{
    engine.Expect("", Table(people, peopleRows));
    ASSERT_TRUE(list->LoadWithKey("<L/>", "ID_KLIENT"));
    const int builtWidth = list->GetColumnWidth(1);
    // Stands for a width changed by the user; the rerun must drop it and return to the width first
    // built.
    list->SetColumnWidth(1, builtWidth + 40);
    engine.Expect("", Table(people, {{"14", wxString::FromUTF8("Zieliński"), "Ewa"}}));
    ASSERT_TRUE(list->Rerun());
    EXPECT_EQ(list->GetColumnWidth(1), builtWidth);
    EXPECT_EQ(ColumnTexts(1), (std::vector<wxString>{wxString::FromUTF8("Zieliński")}));

    // Reads one column's alignment; the mask limits the query to the format.
    const auto alignOf = [&](int column)
    {
        wxListItem item;
        item.SetMask(wxLIST_MASK_FORMAT);
        list->GetColumn(column, item);
        return item.GetAlign();
    };
    // Same captions, another type: the alignment follows.
    engine.Expect("", Table({{"ID_KLIENT", 3}, {"NAZWISKO", 1}, {"IMIE", 7}}, {{"15", "Nowak", "1,50"}}));
    ASSERT_TRUE(list->Rerun());
    EXPECT_EQ(alignOf(2), wxLIST_FORMAT_RIGHT);
    // Other columns.
    engine.Expect("", Table({{"ID_KLIENT", 3}, {"MIASTO", 1}}, {{"16", wxString::FromUTF8("Łódź")}}));
    ASSERT_TRUE(list->Rerun());
    ASSERT_EQ(list->GetColumnCount(), 2);
    EXPECT_EQ(list->GetColumnCaptionAt(1), "MIASTO");
    EXPECT_EQ(list->GetItemText(0, 1), wxString::FromUTF8("Łódź"));
    engine.Expect("", Table(people, peopleRows));
    ASSERT_TRUE(list->Rerun());
    ASSERT_EQ(list->GetColumnCount(), 3);
    EXPECT_EQ(list->GetColumnCaptionAt(2), "IMIE");
    EXPECT_EQ(alignOf(2), wxLIST_FORMAT_LEFT);
    EXPECT_EQ(list->GetColumnWidth(1), builtWidth);
}

TEST_F(XmlListCtrlTest, CellWithTildeIsShownWhole)
{
    // The sort key uses "~" as an end mark, so a cell holding one is the case to watch: were the
    // cell cut there, "y" would land in column B in place of "z".
    engine.Expect("", Table({{"ID", 3}, {"A", 1}, {"B", 1}}, {{"1", "x~y", "z"}, {"2", "a", "b"}}));
    ASSERT_TRUE(list->LoadWithKey("<L/>", "ID"));
    ClickHeader(1);
    EXPECT_EQ(ColumnTexts(1), (std::vector<wxString>{"a", "x~y"}));
    EXPECT_EQ(ColumnTexts(2), (std::vector<wxString>{"b", "z"}));
}

// An amount or another decimal is read with the Polish comma; the value the
// window reads keeps the engine's digits.
TEST_F(XmlListCtrlTest, DecimalColumnsShowTheDecimalComma)
{
    engine.Expect("", Table({{"ID", 3}, {"KWOTA", 7}, {"OPIS", 1}},
                            {{"1", "1234.50", "1.5"}, {"2", "-0.05", "x"}, {"3", "95", "y"}}));
    ASSERT_TRUE(list->LoadWithKey("<L/>", "ID"));
    // Only the separator changes: no digits are added, so 95 stays without a comma.
    EXPECT_EQ(ColumnTexts(1), (std::vector<wxString>{"1234,50", "-0,05", "95"}));
    EXPECT_EQ(ColumnTexts(2), (std::vector<wxString>{"1.5", "x", "y"})) << "a text column as answered";
    EXPECT_EQ(list->GetCellText(0, 1), "1234.50");
}

TEST_F(XmlListCtrlTest, RefreshKeepsSelectedRecordById)
{
    engine.Expect("", Table(people, peopleRows));
    ASSERT_TRUE(list->LoadWithKey("<L/>", "ID_KLIENT"));
    list->SelectRow(1); // Nowak, id 12
    // The row above vanished: the same record stays selected, now at 0.
    engine.Expect("", Table(people, {{"12", "Nowak", "Anna"}, {"13", "kowal", "Piotr"}}));
    // The selection goes by id and not by row: id 12 moves from row 1 to row 0 and stays selected.
    ASSERT_TRUE(list->Requery());
    EXPECT_EQ(list->GetSelectedIndex(), 0);
    EXPECT_EQ(list->GetSelectedId(), 12);
    // Asks the control itself, so that the highlighted row agrees with the index the list reports.
    EXPECT_EQ(list->GetItemState(0, wxLIST_STATE_SELECTED), wxLIST_STATE_SELECTED);

    // The selected last record was deleted: the new last row is selected.
    list->SelectRow(1);
    engine.Expect("", Table(people, {{"12", "Nowak", "Anna"}}));
    // Id 13 was in row 1 and is gone, and row 1 no longer exists either, so the selection falls on
    // row 0, now the last.
    ASSERT_TRUE(list->Requery());
    EXPECT_EQ(list->GetSelectedIndex(), 0);
    EXPECT_EQ(list->GetSelectedId(), 12);
}

TEST_F(XmlListCtrlTest, FailedCommandLeavesListUnchanged)
{
    engine.Expect("", Table(people, peopleRows));
    ASSERT_TRUE(list->LoadWithKey("<L/>", "ID_KLIENT"));
    // Fails twice in different ways: first a new command, then a repeat of the current one.
    // Neither may replace the command, the ids or the texts.
    engine.Expect("", ErrAnswer("zle"));
    EXPECT_FALSE(list->Load("<INNA/>", false));
    EXPECT_EQ(list->GetCommand(), "<L/>");
    engine.Expect("", ErrAnswer("zle"));
    EXPECT_FALSE(list->Requery(false));
    EXPECT_EQ(list->GetIdList(), "11,12,13");
    EXPECT_EQ(list->GetItemText(2, 1), "kowal");
}

TEST_F(XmlListCtrlTest, PercentageWidthsFollowTheSize)
{
    engine.SetResponder([](const wxString&) { return Table(people, peopleRows); });
    list->SetSize(400, 300);
    ASSERT_TRUE(list->LoadWithKey("<L/>", "ID_KLIENT"));
    // The empty entry and the unknown BRAK are passed over. 30% of the list's 400 is 120, while
    // 125 is plain pixels.
    list->SetColumnWidths("NAZWISKO:30%,,IMIE:125,BRAK:10");
    EXPECT_EQ(list->GetColumnWidth(1), 120);
    EXPECT_EQ(list->GetColumnWidth(2), 125);
    list->SetSize(500, 300);
    // The event is sent by hand so that the test need not wait for the toolkit to deliver one; 30%
    // of 500 is 150.
    wxSizeEvent size(wxSize(500, 300), list->GetId());
    size.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(size);
    EXPECT_EQ(list->GetColumnWidth(1), 150);
    EXPECT_EQ(list->GetColumnWidth(2), 125);
}

TEST_F(XmlListCtrlTest, CaptionsAreMeasuredInTheFontTheListHasNow)
{
    engine.SetResponder([](const wxString&) { return Table({{"OPIS", 1}}, {{"a"}}); });
    list->SetColumnCaption("OPIS", "Opis okresu rozliczeniowego w bardzo długich słowach");
    const wxFont normal = list->GetFont();
    ASSERT_TRUE(list->Load("<L/>"));
    const int normalWidth = list->GetColumnWidth(1);
    // Makes sure the caption decides the width; otherwise the comparisons below would say nothing
    // about the font.
    ASSERT_GT(normalWidth, list->GetTextExtent("Opis okresu rozliczeniowego").GetWidth());

    wxFont large = normal;
    large.SetPointSize(normal.GetPointSize() * 3);
    list->SetFont(large);
    ASSERT_TRUE(list->Load("<L/>"));
    EXPECT_GE(list->GetColumnWidth(1), list->GetTextExtent(list->GetColumnCaptionAt(1)).GetWidth());
    // The font is three times as large, but text does not grow in exact proportion, so more than
    // twice the width is enough.
    EXPECT_GT(list->GetColumnWidth(1), 2 * normalWidth);

    // Back to a font equal to the first (another object): the first widths.
    list->SetFont(wxFont(normal.GetNativeFontInfoDesc()));
    ASSERT_TRUE(list->Load("<L/>"));
    EXPECT_EQ(list->GetColumnWidth(1), normalWidth);
}

TEST_F(XmlListCtrlTest, AttachTableShowsRecordsetWithoutCommand)
{
    engine.Expect("", Table(people, peopleRows));
    TEngineQuery query;
    ASSERT_TRUE(query.Execute("<X/>"));
    TEngineRecordset table;
    table.AttachQuery(query);
    list->AttachTableWithKey(&table, "ID_KLIENT");
    EXPECT_EQ(list->GetRecordset(), &table);
    EXPECT_EQ(list->GetIdList(), "11,12,13");
    table.First();
    table.SetField(table.GetCurrentRow(), "NAZWISKO", "Zmieniony");
    // The field was changed in the recordset behind the list's back; Repopulate reads the rows
    // again without asking the engine.
    list->Repopulate();
    EXPECT_EQ(list->GetItemText(0, 1), "Zmieniony");
    EXPECT_TRUE(list->Requery()); // no command: nothing runs
    // The one command is the query's own from the start of the test.
    EXPECT_EQ(engine.Commands().size(), 1u);
}
} // namespace xmllisttest

namespace checkedlisttest
{
TEST(CheckedListCtrl, ChecksRowsAndKeepsDisabledRowsFromTheUser)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "lista");
    auto* list = new szk::wxCheckedListCtrl(frame, 7);
    int reported = 0;
    frame->Bind(wxEVT_LIST_ITEM_CHECKED, [&](wxListEvent&) { ++reported; });
    frame->Bind(wxEVT_LIST_ITEM_UNCHECKED, [&](wxListEvent&) { ++reported; });
    list->InsertColumn(0, " ", wxLIST_FORMAT_LEFT, 50);
    // The data 100 to 103 tells the rows apart, so that a later check can see which row moved
    // after a deletion.
    for (long i = 0; i < 4; ++i)
        list->SetItemData(list->InsertItem(i, " "), 100 + i);

    list->Check(1);
    EXPECT_TRUE(list->IsChecked(1));
    EXPECT_FALSE(list->IsChecked(0));
    // An index beyond the last row counts as not checked.
    EXPECT_FALSE(list->IsChecked(9));
    list->CheckAll();
    EXPECT_EQ(list->GetCheckedCount(), 4);
    list->CheckAll(false);
    EXPECT_EQ(list->GetCheckedCount(), 0);
    EXPECT_EQ(reported, 0); // marks set by the program are not reported

    // A click flips the mark and then notifies.
    auto click = [&](long item)
    {
        const bool now = !list->IsItemChecked(item);
        // The qualified call goes past the checked list's own CheckItem, so the mark changes as it
        // would under a click, before the list hears of it.
        list->wxListCtrl::CheckItem(item, now);
        wxListEvent event(now ? wxEVT_LIST_ITEM_CHECKED : wxEVT_LIST_ITEM_UNCHECKED, list->GetId());
        event.SetEventObject(list);
        event.m_itemIndex = item;
        list->GetEventHandler()->ProcessEvent(event);
    };
    reported = 0;
    click(0);
    EXPECT_TRUE(list->IsChecked(0));
    // At least one and not exactly one, because the toolkit's CheckItem may send an event of its
    // own besides the one made above.
    EXPECT_GE(reported, 1);

    list->EnableItem(2, false);
    EXPECT_FALSE(list->IsItemEnabled(2));
    reported = 0;
    // For a disabled row the list has to take the mark back and keep the event from the owner, so
    // both the mark and the count are checked.
    click(2);
    EXPECT_FALSE(list->IsChecked(2));
    EXPECT_EQ(reported, 0);
    list->Check(2); // the program still can
    EXPECT_TRUE(list->IsChecked(2));

    list->DeleteItem(0);
    EXPECT_FALSE(list->IsItemEnabled(1)); // the disabled row moved up
    EXPECT_TRUE(list->IsItemEnabled(2));
    EXPECT_EQ(list->GetItemData(1), 102);
    list->DeleteAllItems();
    // Row 1 was the disabled one before, so this shows that clearing the list also forgets which
    // rows were disabled.
    EXPECT_TRUE(list->IsItemEnabled(1));
    delete frame;
}
} // namespace checkedlisttest
