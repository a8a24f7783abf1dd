#include "controls/HtmlPaintDC.h"
#include "controls/WordLayouts.h"
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <pango/pangocairo.h>
#include <string>
#include <utility>
#include <vector>
#include <wx/bitmap.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/html/htmlcell.h>
#include <wx/html/htmlwin.h>
#include <wx/image.h>
#include <wx/pen.h>

using namespace szk;

namespace
{
const wxSize kPaintSize(420, 160);

const char* const kTablePage =
    "<html><body><p>Znaleziono osób: 2</p>"
    "<table border=1><tr><th>Lp.</th><th>Nazwisko i imię</th><th>Miejscowość</th></tr>"
    "<tr><td>1</td><td><a href=\"u:1\">Żak Julia</a></td><td>Kraków</td></tr>"
    "<tr><td>2</td><td><font color=\"#C00000\"><b>Nowak</b> Jan</font></td>"
    "<td bgcolor=\"#E0E0FF\">Gdańsk</td></tr></table></body></html>";

// Draws the page's cells on a white bitmap through dc, made over the bitmap's
// graphics DC.
template <typename MakeDC>
wxImage DrawCells(wxHtmlContainerCell* cells, const wxHtmlSelection* selection, MakeDC makeDC)
{
    wxBitmap bitmap(kPaintSize);
    {
        wxMemoryDC memory(bitmap);
        wxGCDC graphics(memory);
        auto dc = makeDC(graphics);
        wxDC& target = *dc;
        target.SetBackground(*wxWHITE_BRUSH);
        target.Clear();
        target.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        wxHtmlRenderingInfo info;
        wxDefaultHtmlRenderingStyle style;
        info.SetSelection(const_cast<wxHtmlSelection*>(selection));
        info.SetStyle(&style);
        cells->Draw(target, 0, 0, 0, INT_MAX, info);
    }
    return bitmap.ConvertToImage();
}

int DifferingPixels(const wxImage& a, const wxImage& b)
{
    int differing = 0;
    const unsigned char* p = a.GetData();
    const unsigned char* q = b.GetData();
    for (int i = 0; i < a.GetWidth() * a.GetHeight(); ++i, p += 3, q += 3)
        if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 96)
            ++differing;
    return differing;
}

int InkedPixels(const wxImage& image)
{
    int inked = 0;
    const unsigned char* p = image.GetData();
    for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i, p += 3)
        if (p[0] + p[1] + p[2] < 3 * 200)
            ++inked;
    return inked;
}

struct HtmlPaintDCTest : ::testing::Test
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "strona", wxDefaultPosition, wxSize(500, 300));
    wxHtmlWindow* html = new wxHtmlWindow(frame);
    HtmlPaintDCTest()
    {
        html->SetSize(kPaintSize);
        html->SetPage(wxString::FromUTF8(kTablePage));
    }
    ~HtmlPaintDCTest() override { frame->Destroy(); }

    wxImage Toolkit(const wxHtmlSelection* selection = nullptr)
    {
        return DrawCells(html->GetInternalRepresentation(), selection,
                         [](wxGCDC& graphics) { return &graphics; });
    }
    wxImage Ours(const wxHtmlSelection* selection = nullptr, WordLayouts* words = nullptr)
    {
        return DrawCells(html->GetInternalRepresentation(), selection,
                         [this, words](wxGCDC& graphics)
                         { return std::make_unique<HtmlPaintDC>(graphics, html, words); });
    }
};
} // namespace

TEST_F(HtmlPaintDCTest, DrawsThePageAsTheToolkitsDCDoes)
{
    const wxImage toolkit = Toolkit(), ours = Ours();
    ASSERT_GT(InkedPixels(toolkit), 1000);
    // At most the borders' anti-aliased ends differ: a border one pixel
    // short differs in about twenty pixels, a lost word, font or colour in
    // far more.
    EXPECT_LT(DifferingPixels(toolkit, ours), 8);

    // Words shaped at the first paint are drawn from the store at the next.
    WordLayouts words;
    EXPECT_LT(DifferingPixels(toolkit, Ours(nullptr, &words)), 8);
    const std::size_t shaped = words.Size();
    EXPECT_GT(shaped, 10u);
    EXPECT_LT(DifferingPixels(toolkit, Ours(nullptr, &words)), 8);
    EXPECT_EQ(shaped, words.Size());
}

TEST_F(HtmlPaintDCTest, SelectedWordsAreDrawnAsTheToolkitDrawsThem)
{
    wxHtmlContainerCell* cells = html->GetInternalRepresentation();
    wxHtmlSelection selection;
    selection.Set(cells->GetFirstTerminal(), cells->GetLastTerminal());
    WordLayouts words;
    const wxImage toolkit = Toolkit(&selection), ours = Ours(&selection, &words);
    EXPECT_GT(DifferingPixels(Toolkit(), toolkit), 1000);
    EXPECT_LT(DifferingPixels(toolkit, ours), 8);
}

namespace
{
// A small cairo context of the toolkit's drawing, for shaping words.
struct ScratchCairo
{
    wxBitmap bitmap{10, 10};
    wxMemoryDC memory{bitmap};
    wxGCDC graphics{memory};
    cairo_t* cr = static_cast<cairo_t*>(graphics.GetGraphicsContext()->GetNativeContext());
};
} // namespace

// The store keeps a word per font until it is full, then lets the oldest go;
// a paint for another scale shapes every word anew.
TEST(WordLayoutsStore, KeepsWordsPerFontAndLetsTheOldestGo)
{
    ScratchCairo scratch;
    cairo_t* cr = scratch.cr;
    ASSERT_NE(nullptr, cr);
    const wxFont plain(wxFontInfo(10)), bold(wxFontInfo(10).Bold());
    WordLayouts words(3);
    words.Begin(cr);
    PangoLayout* first = words.Get(cr, plain, wxString::FromUTF8("Żak"));
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, words.Get(cr, plain, wxString::FromUTF8("Żak")));
    EXPECT_NE(first, words.Get(cr, bold, wxString::FromUTF8("Żak")));
    words.Get(cr, plain, "Julia");
    EXPECT_EQ(3u, words.Size());
    words.Get(cr, plain, wxString::FromUTF8("Kraków")); // the first one goes
    EXPECT_EQ(3u, words.Size());
    words.Get(cr, bold, wxString::FromUTF8("Żak"));
    words.Get(cr, plain, "Julia");
    EXPECT_EQ(3u, words.Size());
    words.Get(cr, plain, wxString::FromUTF8("Żak")); // shaped again, in place of the bold one
    EXPECT_EQ(3u, words.Size());
    EXPECT_EQ(nullptr, words.Get(cr, wxNullFont, "x"));

    words.Begin(cr);
    EXPECT_EQ(3u, words.Size());
    cairo_scale(cr, 2, 2);
    words.Begin(cr);
    EXPECT_EQ(0u, words.Size());
}

// A word of a font seen before, shaped without a layout of its own, has the
// extent and glyphs its own layout gives it; words a layout would split into
// runs of other fonts or scripts get their layouts.
TEST(WordLayoutsStore, WordsShapedAloneComeOutAsTheirLayouts)
{
    ScratchCairo scratch;
    cairo_t* cr = scratch.cr;
    ASSERT_NE(nullptr, cr);
    const wxFont fonts[] = {wxFont(wxFontInfo(10)), wxFont(wxFontInfo(10).Bold()),
                            wxFont(wxFontInfo(10).Underlined()), wxFont(wxFontInfo(13).Italic()),
                            wxFont(wxFontInfo(9).Strikethrough())};
    std::vector<std::string> texts = {
        "Kowalski ", "AVATAR", "Wójcik-Żółć", "12-05-2010", "Tę ",      "(u:1)", "Łódź,", "office fl",
        "e\u0301a",  "Ελλάδα", "Москва ",     "✓ok",        "a\u00adb", "Lp.",   "0,75 ", "10:45 3/4"};
    // A list's words of figures (after its first few) are put together
    // from the figures' glyphs.
    for (int i = 1; i <= 64; ++i)
        texts.push_back(i % 4 == 0   ? std::to_string(84051712345LL + i * 7919)
                        : i % 4 == 1 ? "2010-0" + std::to_string(i % 9 + 1) + "-" + std::to_string(10 + i)
                        : i % 4 == 2 ? std::to_string(i) + "."
                                     : std::to_string(i) + ".12/20" + std::to_string(10 + i));
    WordLayouts words;
    words.Begin(cr);
    for (const wxFont& font : fonts)
        for (const std::string& text : texts)
        {
            const wxString word = wxString::FromUTF8(text);
            SCOPED_TRACE(text);
            // The same word measured and read from its own layout.
            WordLayouts alone;
            alone.Begin(cr);
            int width = 0, height = 0, descent = 0, w = 0, h = 0, d = 0;
            ASSERT_TRUE(alone.Measure(cr, font, word, width, height, descent));
            ASSERT_TRUE(words.Measure(cr, font, word, w, h, d));
            EXPECT_EQ(width, w);
            EXPECT_EQ(height, h);
            EXPECT_EQ(descent, d);
            const WordLayouts::Glyphs* laid = alone.GlyphsOf(cr, font, word);
            const WordLayouts::Glyphs* shaped = words.GlyphsOf(cr, font, word);
            ASSERT_EQ(laid == nullptr, shaped == nullptr);
            if (!laid)
                continue;
            EXPECT_EQ(laid->font, shaped->font);
            EXPECT_EQ(laid->underlined, shaped->underlined);
            EXPECT_EQ(laid->lineX, shaped->lineX);
            EXPECT_EQ(laid->lineY, shaped->lineY);
            EXPECT_EQ(laid->lineWidth, shaped->lineWidth);
            EXPECT_EQ(laid->lineHeight, shaped->lineHeight);
            ASSERT_EQ(laid->glyphs.size(), shaped->glyphs.size());
            for (std::size_t i = 0; i < laid->glyphs.size(); ++i)
            {
                EXPECT_EQ(laid->glyphs[i].index, shaped->glyphs[i].index);
                EXPECT_EQ(laid->glyphs[i].x, shaped->glyphs[i].x);
                EXPECT_EQ(laid->glyphs[i].y, shaped->glyphs[i].y);
            }
        }
    // Most words of the plain, bold, underlined and italic fonts.
    EXPECT_GT(words.ShapedAlone(), 25u);
    EXPECT_NE(nullptr, words.Get(cr, fonts[0], "AVATAR"));
}

// Lines are kept and filled a colour at a time, words drawn a font and
// colour at a time; what shows is still what came last: a line over lines
// of other colours where they cross, a box over the lines and words before
// it, and the last word's colour.
TEST(HtmlPaintDCOrder, WhatCameLastShows)
{
    const auto paint = [](wxDC& dc, const wxFont& font)
    {
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        dc.SetFont(font);
        dc.SetPen(*wxRED_PEN);
        dc.DrawLine(10, 20, 100, 20);
        dc.SetPen(*wxBLUE_PEN);
        dc.DrawLine(30, 10, 30, 40); // over the red one at 30,20
        dc.SetPen(*wxRED_PEN);
        dc.DrawLine(20, 30, 60, 30); // over the blue one at 30,30
        dc.SetTextForeground(*wxBLACK);
        dc.DrawText("Kowalski", 110, 10);
        dc.SetTextForeground(*wxGREEN);
        dc.DrawText("Nowak", 110, 40);
        dc.SetBrush(*wxBLACK_BRUSH);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawRectangle(50, 15, 20, 20); // over the red lines
        dc.SetPen(*wxBLUE_PEN);
        dc.DrawLine(60, 5, 60, 45); // over the box
        // Lines in line with one another, a line of another colour between.
        dc.SetPen(*wxRED_PEN);
        dc.DrawLine(10, 50, 40, 50);
        dc.SetPen(*wxBLUE_PEN);
        dc.DrawLine(20, 45, 20, 55);
        dc.DrawLine(35, 45, 35, 55);
        dc.SetPen(*wxRED_PEN);
        dc.DrawLine(30, 50, 70, 50); // over the blue one at 35,50
        dc.DrawLine(90, 45, 90, 50);
        dc.DrawLine(90, 51, 90, 56);
    };
    const wxFont font(wxFontInfo(10));
    wxBitmap toolkitShot(200, 60), oursShot(200, 60);
    {
        wxMemoryDC memory(toolkitShot);
        wxGCDC graphics(memory);
        paint(graphics, font);
    }
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "strona");
    WordLayouts words;
    {
        wxMemoryDC memory(oursShot);
        wxGCDC graphics(memory);
        HtmlPaintDC ours(graphics, frame, &words);
        paint(ours, font);
    }
    frame->Destroy();
    const wxImage toolkit = toolkitShot.ConvertToImage(), ours = oursShot.ConvertToImage();
    const auto colourAt = [](const wxImage& image, int x, int y)
    { return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)); };
    EXPECT_EQ(*wxBLUE, colourAt(ours, 30, 20));
    EXPECT_EQ(*wxRED, colourAt(ours, 30, 30));
    EXPECT_EQ(*wxBLACK, colourAt(ours, 55, 20));
    EXPECT_EQ(*wxBLUE, colourAt(ours, 60, 25));
    EXPECT_EQ(*wxBLUE, colourAt(ours, 20, 50));
    EXPECT_EQ(*wxRED, colourAt(ours, 35, 50));
    EXPECT_EQ(*wxRED, colourAt(ours, 70, 50));
    EXPECT_EQ(*wxWHITE, colourAt(ours, 71, 50));
    EXPECT_EQ(*wxBLUE, colourAt(ours, 20, 54));
    EXPECT_EQ(*wxRED, colourAt(ours, 90, 45));
    EXPECT_EQ(*wxRED, colourAt(ours, 90, 56));
    EXPECT_EQ(*wxWHITE, colourAt(ours, 90, 57));
    EXPECT_GT(words.Size(), 1u);
    EXPECT_LT(DifferingPixels(toolkit, ours), 8);
}

namespace
{
struct PaintedLine
{
    int x1, y1, x2, y2;
    std::size_t colour;
};
const wxColour kLineColours[] = {*wxRED, *wxBLUE, wxColour(0, 128, 0)};

// The pixels where lines drawn through our DC differ from their boxes filled
// one after another, and the pixels the boxes ink.
std::pair<int, int> LinesAgainstBoxes(const std::vector<PaintedLine>& lines)
{
    const wxSize size(200, 200);
    wxBitmap boxesShot(size), oursShot(size);
    {
        wxMemoryDC memory(boxesShot);
        wxGCDC graphics(memory);
        graphics.SetBackground(*wxWHITE_BRUSH);
        graphics.Clear();
        graphics.SetPen(*wxTRANSPARENT_PEN);
        for (const PaintedLine& l : lines)
        {
            graphics.SetBrush(wxBrush(kLineColours[l.colour]));
            graphics.DrawRectangle(std::min(l.x1, l.x2), std::min(l.y1, l.y2), std::abs(l.x2 - l.x1) + 1,
                                   std::abs(l.y2 - l.y1) + 1);
        }
    }
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "strona");
    {
        wxMemoryDC memory(oursShot);
        wxGCDC graphics(memory);
        HtmlPaintDC ours(graphics, frame);
        ours.SetBackground(*wxWHITE_BRUSH);
        ours.Clear();
        for (const PaintedLine& l : lines)
        {
            ours.SetPen(wxPen(kLineColours[l.colour]));
            ours.DrawLine(l.x1, l.y1, l.x2, l.y2);
        }
    }
    frame->Destroy();
    const wxImage boxes = boxesShot.ConvertToImage(), ours = oursShot.ConvertToImage();
    int differing = 0;
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
            differing += boxes.GetRed(x, y) != ours.GetRed(x, y) ||
                         boxes.GetGreen(x, y) != ours.GetGreen(x, y) ||
                         boxes.GetBlue(x, y) != ours.GetBlue(x, y);
    return {differing, InkedPixels(boxes)};
}
} // namespace

// Many lines (more than are kept before a fill), crossing each other in three
// colours, some far outside the picture: each pixel shows the colour of the
// last line over it, as boxes filled one after another show it.
TEST(HtmlPaintDCOrder, ManyCrossingLinesShowTheLastOverEachPixel)
{
    std::vector<PaintedLine> lines;
    // A table's borders, as the toolkit draws its cells: left and top in
    // one colour, right and bottom in another.
    for (int row = 0; row < 30; ++row)
        for (int column = 0; column < 5; ++column)
        {
            const int x = 5 + column * 37, y = -40 + row * 13, w = 37, h = 13;
            lines.push_back({x, y, x, y + h - 1, 0});
            lines.push_back({x, y, x + w, y, 0});
            lines.push_back({x + w - 1, y, x + w - 1, y + h - 1, 1});
            lines.push_back({x, y + h - 1, x + w, y + h - 1, 1});
        }
    // Lines anywhere, tall and wide ones among them.
    unsigned seed = 12345;
    const auto next = [&seed](int n)
    {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % unsigned(n));
    };
    for (int i = 0; i < 400; ++i)
    {
        const int x = next(260) - 30, y = next(360) - 80, length = 1 + (next(5) == 0 ? next(600) : next(40));
        if (next(2))
            lines.push_back({x, y, x + length, y, std::size_t(next(3))});
        else
            lines.push_back({x, y + length, x, y, std::size_t(next(3))});
    }
    const auto [differing, inked] = LinesAgainstBoxes(lines);
    EXPECT_GT(inked, 5000);
    EXPECT_EQ(0, differing);
}

// Lines coming a colour at a time, as a table draws its borders whole (its
// frame, every row's top and column's side in one colour, then the others
// in another), crossing and overlapping across colours and in line within
// one: the last over each pixel still shows.
TEST(HtmlPaintDCOrder, LinesOfAFewColourRunsShowTheLastOverEachPixel)
{
    const auto grid = [](std::vector<PaintedLine>& lines, int x0, int y0, int rows, int columns)
    {
        const int w = 31, h = 11, right = x0 + columns * w, bottom = y0 + rows * h - 1;
        for (int r = 0; r < rows; ++r)
            lines.push_back({x0, y0 + r * h, right, y0 + r * h, 0});
        for (int c = 0; c <= columns; ++c)
            lines.push_back({x0 + c * w, y0, x0 + c * w, bottom, 0});
        for (int c = 0; c < columns; ++c)
            lines.push_back({x0 + c * w + w - 1, y0, x0 + c * w + w - 1, bottom, 1});
        for (int r = 0; r < rows; ++r)
            lines.push_back({x0, y0 + r * h + h - 1, right, y0 + r * h + h - 1, 1});
    };
    struct Case
    {
        const char* name;
        std::vector<PaintedLine> lines;
    };
    std::vector<Case> cases;
    {
        Case& c = cases.emplace_back(Case{"grid in two runs", {}});
        grid(c.lines, 4, 3, 16, 5);
    }
    {
        // The frame's top and left in the grid's light colour first.
        Case& c = cases.emplace_back(Case{"frame then grid", {}});
        c.lines.push_back({3, 2, 160, 2, 1});
        c.lines.push_back({3, 2, 3, 180, 1});
        c.lines.push_back({160, 2, 160, 180, 0});
        c.lines.push_back({3, 180, 160, 180, 0});
        grid(c.lines, 4, 3, 16, 5);
    }
    {
        // Runs of three colours, lines in line overlapping and touching,
        // one reaching far outside.
        Case& c = cases.emplace_back(Case{"three colours", {}});
        c.lines = {{10, 10, 100, 10, 0}, {50, 10, 150, 10, 0}, {151, 10, 180, 10, 0}, {20, 5, 20, 60, 0},
                   {20, 40, 20, 95, 0},  {10, 10, 10, 10, 0},  {30, 0, 30, 5000, 2},  {5, 20, 190, 20, 2},
                   {20, 30, 20, 50, 1},  {0, 10, 60, 10, 1},   {-900, 90, 900, 90, 1}};
    }
    for (const Case& c : cases)
    {
        const auto [differing, inked] = LinesAgainstBoxes(c.lines);
        EXPECT_GT(inked, 300) << c.name;
        EXPECT_EQ(0, differing) << c.name;
    }
}
