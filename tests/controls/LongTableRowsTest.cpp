/*
 * Checks that painting a long HTML table with the rows outside the window left out gives the same
 * picture as walking the whole page. The fixture lays out a page in a wxHtmlWindow and draws a
 * strip of it into a bitmap, with or without ShowOnly. Tests compare the two images and then look
 * at the table's cell list, which must be complete again once the object returned by ShowOnly is
 * gone.
 */
#include "controls/LongTableRows.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/html/htmlcell.h>
#include <wx/html/htmlwin.h>
#include <wx/image.h>

using namespace szk;

namespace
{
// The width is both the window's and the bitmap's, so the page is laid out for the strip it is
// drawn into. The height is that of the strip alone.
const wxSize kView(400, 120);

struct LongTableRowsTest : ::testing::Test
{
    // The frame owns the HTML window, so destroying the frame in the destructor also disposes of
    // the window and its page.
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "lista", wxDefaultPosition, wxSize(500, 300));
    wxHtmlWindow* html = new wxHtmlWindow(frame);
    LongTableRows rows;

    explicit LongTableRowsTest() { html->SetSize(kView.x, 300); }
    ~LongTableRowsTest() override { frame->Destroy(); }

    // Rows with a link and a coloured word, or plain rows.
    void SetRows(int count, bool plain = false)
    {
        wxString page = wxString::FromUTF8("<html><body><h3>Lista</h3><table border=1>");
        for (int i = 1; i <= count; ++i)
            page +=
                plain
                    ? wxString::Format(wxString::FromUTF8("<tr><td>%d</td><td>Żak Julia</td></tr>"), i)
                    : wxString::Format(wxString::FromUTF8("<tr><td>%d</td><td><a href=\"u:%d\">Żak Julia</a> "
                                                          "<font color=\"#008000\">Kraków</font></td></tr>"),
                                       i, i);
        page += "</table><p>Koniec</p></body></html>";
        html->SetPage(page);
    }

    // SetPage replaces the whole cell tree, so cell pointers have to be fetched after SetRows.
    wxHtmlContainerCell* Page() { return html->GetInternalRepresentation(); }

    // The table of the page: the container of the most cells.
    static wxHtmlContainerCell* Widest(wxHtmlCell* cell, int& most)
    {
        wxHtmlContainerCell* found = nullptr;
        int children = 0;
        for (wxHtmlCell* child = cell->GetFirstChild(); child; child = child->GetNext(), ++children)
            if (wxHtmlContainerCell* inner = Widest(child, most))
                found = inner;
        // The children have already raised the shared maximum, so a container wins over its
        // descendants only with strictly more direct cells. A cell without children counts 0 and
        // can't win, which leaves the result null for an empty tree.
        if (children > most)
        {
            most = children;
            found = dynamic_cast<wxHtmlContainerCell*>(cell);
        }
        return found;
    }
    wxHtmlContainerCell* Table()
    {
        int most = 0;
        return Widest(Page(), most);
    }

    // The page's lines top..top + view height, drawn as a paint does.
    wxImage Draw(int top, bool skipping)
    {
        wxBitmap bitmap(kView);
        {
            // The inner block ends the drawing before the bitmap is read: the device contexts must
            // let go of it before ConvertToImage.
            wxMemoryDC memory(bitmap);
            wxGCDC dc(memory);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            // Moves page line top to bitmap row 0; the cells keep their page coordinates.
            dc.SetDeviceOrigin(0, -top);
            dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
            wxHtmlRenderingInfo info;
            wxDefaultHtmlRenderingStyle style;
            info.SetStyle(&style);
            const int bottom = top + kView.y - 1;
            // The result has to stay in a named variable until Draw returns, because the rows are
            // put back when it is destroyed. A bare call would restore them before the paint.
            const auto shown = skipping ? rows.ShowOnly(Page(), top, bottom) : nullptr;
            Page()->Draw(dc, 0, 0, top, bottom, info);
        }
        return bitmap.ConvertToImage();
    }
};

// Addition binds tighter than the comparison, so a pixel adds 1 when its three channel differences
// sum to more than 48: 16 + 16 + 16 does not count, 17 + 16 + 16 does. The second image must be at
// least as large as the first.
int PixelsApart(const wxImage& a, const wxImage& b)
{
    int differing = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            differing += std::abs(a.GetRed(x, y) - b.GetRed(x, y)) +
                             std::abs(a.GetGreen(x, y) - b.GetGreen(x, y)) +
                             std::abs(a.GetBlue(x, y) - b.GetBlue(x, y)) >
                         48;
    return differing;
}

// The test's red, 0xD0 or 208 with no green or blue, passes. White fails on green, and so do glyph
// edges blended far towards white.
int RedPixels(const wxImage& image)
{
    int red = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            red += image.GetRed(x, y) > 150 && image.GetGreen(x, y) < 100 && image.GetBlue(x, y) < 100;
    return red;
}
} // namespace

TEST_F(LongTableRowsTest, PaintLeavingOutRowsShowsWhatTheWholeWalkShowsAndPutsTheRowsBack)
{
    SetRows(400);
    wxHtmlContainerCell* table = Table();
    ASSERT_NE(nullptr, table);
    wxHtmlCell* first = table->GetFirstChild();
    int count = 0;
    for (wxHtmlCell* row = first; row; row = row->GetNext())
        ++count;
    ASSERT_EQ(800, count) << "two cells a row";

    const int height = Page()->GetHeight();
    // Windows at the start, a third, just past the middle and the very end of the page, so the
    // heading and the closing paragraph are painted too.
    for (int top : {0, height / 3, height / 2 + 7, height - kView.y})
    {
        const wxImage whole = Draw(top, false), skipping = Draw(top, true);
        EXPECT_EQ(0, PixelsApart(whole, skipping)) << top;
        // Back as it was: every row linked, in order, ending the list.
        EXPECT_EQ(first, table->GetFirstChild());
        int again = 0;
        wxHtmlCell* last = nullptr;
        for (wxHtmlCell* row = table->GetFirstChild(); row; row = row->GetNext(), ++again)
            last = row;
        EXPECT_EQ(count, again);
        EXPECT_EQ(last, table->GetLastChild());
    }
}

TEST_F(LongTableRowsTest, ColourLeftByARowAboveTheWindowStillColoursTheRowsShown)
{
    SetRows(300, true);
    wxHtmlContainerCell* table = Table();
    ASSERT_NE(nullptr, table);
    // The second row's first cell leaves red set; the toolkit's own tags always restore
    // theirs, but the rows below it must come out the same either way.
    auto* cell = dynamic_cast<wxHtmlContainerCell*>(table->GetFirstChild()->GetNext()->GetNext());
    ASSERT_NE(nullptr, cell);
    // The container takes ownership of the new cell and appends it, so the red takes effect after
    // the cell's own text.
    cell->InsertCell(new wxHtmlColourCell(wxColour(0xD0, 0, 0)));

    // Half way down 300 rows the second row is far above the window, so its colour must be carried
    // over even when the row is left out.
    const int top = Page()->GetHeight() / 2;
    const wxImage whole = Draw(top, false), skipping = Draw(top, true);
    // Without this check two images that had both lost the red would still compare equal.
    EXPECT_GT(RedPixels(whole), 100);
    EXPECT_EQ(0, PixelsApart(whole, skipping));
}

TEST_F(LongTableRowsTest, ShortTablesAreLeftAsTheyAre)
{
    // Two cells a row put this table about 20 cells below kLongTable. A null result means nothing
    // was unlinked, and a null page gives the same answer.
    SetRows(LongTableRows::kLongTable / 2 - 10); // two cells a row
    EXPECT_EQ(nullptr, rows.ShowOnly(Page(), 200, 300));
    EXPECT_EQ(nullptr, rows.ShowOnly(nullptr, 0, 100));
}
