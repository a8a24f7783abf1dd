#include "ProgramVersion.h"
#include "controls/CachingHtmlParser.h"
#include "controls/KeptPaintSurface.h"
#include "core/PrinterSettings.h"
#include "shell/TFOprogramie.h"
#include "shell/THtmlPrzeglad.h"
#include "shell/TMainFrame.h"
#include "shell/wxHtmlWindow1.h"
#include "tests/support/Screenshot.h"
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <typeinfo>
#include <wx/frame.h>
#include <wx/html/htmlcell.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/utils.h>

namespace szk
{
namespace
{
class HtmlPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxT("strony"));
        page = new wxHtmlWindow1(frame, 200);
    }
    void TearDown() override { frame->Destroy(); }

    wxFrame* frame = nullptr;
    wxHtmlWindow1* page = nullptr;
};
} // namespace

TEST_F(HtmlPageTest, ClassInformationListsBothBases)
{
    EXPECT_TRUE(page->IsKindOf(wxCLASSINFO(wxHtmlWindow)));
    EXPECT_TRUE(page->GetClassInfo()->IsKindOf(wxCLASSINFO(AuiWindow)));
    EXPECT_EQ(wxString(wxT("wxHtmlWindow1")), page->GetClassInfo()->GetClassName());
    EXPECT_EQ(page, GetAuiWindow(page));
    std::unique_ptr<wxObject> made(wxCreateDynamicObject(wxT("wxHtmlWindow1")));
    EXPECT_NE(nullptr, dynamic_cast<wxHtmlWindow1*>(made.get()));
}

TEST_F(HtmlPageTest, KeptCopyForTheBackTool)
{
    page->SetPage(wxT("<p>pierwsza</p>"));
    page->RestorePage(); // nothing kept: nothing changes
    EXPECT_EQ(wxT("<p>pierwsza</p>"), page->GetHtml());

    page->RememberPage();
    page->RememberPage();
    EXPECT_FALSE(page->HasKeptCopy());

    page->RememberPage();
    page->SetPage(wxT("<p>druga</p>"));
    page->RestorePage();
    EXPECT_EQ(wxT("<p>pierwsza</p>"), page->GetHtml());
    EXPECT_TRUE(page->HasKeptCopy());
    page->ForgetPage();
    EXPECT_FALSE(page->HasKeptCopy());
}

TEST_F(HtmlPageTest, PrintVersionAndPrintSettingsLastUntilTheNextPage)
{
    page->SetPageWithPrintVersion(wxT("<p>ekran</p>"), wxT("<p>papier</p>"));
    EXPECT_EQ(wxT("<p>papier</p>"), page->GetPrintHtml());
    EXPECT_EQ(wxT("<p>ekran</p>"), page->GetHtml());

    PrinterSettings invalid;
    page->SetPrinterSettings(invalid);
    EXPECT_FALSE(page->GetPrinterSettings().valid);

    PrinterSettings settings;
    settings.PAPID = 7;
    settings.ML = 5;
    settings.DRUKARKA = wxT("obca");
    settings.valid = true;
    page->SetPrinterSettings(settings);
    EXPECT_TRUE(page->GetPrinterSettings().valid);
    EXPECT_EQ(7, page->GetPrinterSettings().PAPID);
    EXPECT_EQ(wxString(), page->GetPrinterSettings().DRUKARKA);

    page->SetPage(wxT("<p>trzecia</p>"));
    EXPECT_EQ(wxT("<p>trzecia</p>"), page->GetPrintHtml());
    EXPECT_FALSE(page->GetPrinterSettings().valid);
}

TEST_F(HtmlPageTest, ClearEmptiesTheSourceButKeepsThePrintVersion)
{
    page->SetPageWithPrintVersion(wxT("<p>ekran</p>"), wxT("<p>papier</p>"));
    EXPECT_TRUE(page->Clear());
    EXPECT_EQ(wxString(), page->GetHtml());
    EXPECT_EQ(wxT("<p>papier</p>"), page->GetPrintHtml());
}

TEST_F(HtmlPageTest, TextSelectionAndContextMenu)
{
    page->SetPage(wxT("<p>Ala ma kota</p>"));
    EXPECT_EQ(wxT("Ala ma kota"), page->GetText().Trim().Trim(false));
    EXPECT_EQ(wxString(), page->GetSelectedText());
    EXPECT_EQ(nullptr, page->BuildContextMenu()); // no owner frame: no menu

    auto* main = new TMainFrame(nullptr, wxID_ANY, wxT("główne"));
    page->SetOwnerFrame(main);
    std::unique_ptr<wxMenu> menu(page->BuildContextMenu());
    ASSERT_TRUE(menu);
    const int ids[] = {209, 213, 211, 212, wxID_SEPARATOR, 205, 206, 207, wxID_SEPARATOR, 214};
    ASSERT_EQ(std::size(ids), menu->GetMenuItemCount());
    for (size_t i = 0; i < std::size(ids); ++i)
        if (ids[i] != wxID_SEPARATOR)
        {
            EXPECT_EQ(ids[i], menu->FindItemByPosition(i)->GetId());
        }
    EXPECT_FALSE(menu->IsEnabled(209));
    EXPECT_TRUE(menu->IsEnabled(213));

    page->SelectAll();
    EXPECT_EQ(wxT("Ala ma kota"), page->GetSelectedText().Trim().Trim(false));
    menu.reset(page->BuildContextMenu());
    EXPECT_TRUE(menu->IsEnabled(209));
    page->SetOwnerFrame(nullptr);
    main->Destroy();
}

// A long list shows its first rows at once, the whole page after the queued
// events; a page set meanwhile is not replaced by the late one.
TEST_F(HtmlPageTest, LongListShowsItsFirstRowsFirst)
{
    frame->Show();
    page->SetOneStepBudget(0);
    wxString list = wxT("<html><body><table>");
    for (int i = 1; i <= 300; ++i)
        list << wxT("<tr><td><a href=\"DANE_UCZNIA?ID_KLIENT=") << i << wxT("\">Osoba numer ") << i
             << wxT(" z listy wyników</a></td><td>12345678901</td></tr>");
    list << wxT("</table></body></html>");

    page->SetPage(list);
    EXPECT_EQ(list, page->GetHtml());
    EXPECT_FALSE(page->IsPageComplete());
    // As many rows as can fill the window's height, at least 20.
    const int rows = std::max(20, page->GetClientSize().y / page->GetCharHeight() + 2);
    EXPECT_TRUE(page->ToText().Contains(wxString::Format(wxT("Osoba numer %d "), rows)));
    EXPECT_FALSE(page->ToText().Contains(wxString::Format(wxT("Osoba numer %d "), rows + 1)));
    for (int i = 0; i < 100 && !page->IsPageComplete(); ++i)
        wxTheApp->ProcessPendingEvents();
    EXPECT_TRUE(page->IsPageComplete());
    EXPECT_TRUE(page->ToText().Contains(wxT("Osoba numer 300 ")));

    // A new page starts at its top, wherever the old one was scrolled to.
    page->Scroll(0, 1000000);
    int x = 0, y = 0;
    page->GetViewStart(&x, &y);
    EXPECT_GT(y, 0);
    page->SetPage(list);
    page->GetViewStart(&x, &y);
    EXPECT_EQ(0, y);
    for (int i = 0; i < 100 && !page->IsPageComplete(); ++i)
        wxTheApp->ProcessPendingEvents();
    page->GetViewStart(&x, &y);
    EXPECT_EQ(0, y);

    page->SetPage(list);
    EXPECT_FALSE(page->IsPageComplete());
    page->SetPage(wxT("<p>krótka</p>"));
    EXPECT_TRUE(page->IsPageComplete());
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(wxT("krótka"), page->ToText().Trim(false).Trim(true));

    // A list whose first rows promise the whole page within the budget is
    // shown whole at once.
    page->SetOneStepBudget(1e9);
    page->SetPage(list);
    EXPECT_TRUE(page->IsPageComplete());
    EXPECT_TRUE(page->ToText().Contains(wxT("Osoba numer 300 ")));
    page->SetPage(list);
    EXPECT_TRUE(page->IsPageComplete());
    EXPECT_TRUE(page->ToText().Contains(wxT("Osoba numer 300 ")));

    // What the earlier pages' layout cost does not let a later list past a
    // smaller budget.
    page->SetOneStepBudget(0);
    page->SetPage(list);
    EXPECT_FALSE(page->IsPageComplete());
    for (int i = 0; i < 100 && !page->IsPageComplete(); ++i)
        wxTheApp->ProcessPendingEvents();
    EXPECT_TRUE(page->ToText().Contains(wxT("Osoba numer 300 ")));
}

// A very long list is laid out a part at a time, each part twice the one
// before as the view nears its end; its source, text and selection are the
// whole page's, the lines after the table included.
TEST_F(HtmlPageTest, VeryLongListGrowsAsItIsScrolled)
{
    frame->Show();
    page->SetOneStepBudget(0);
    wxString list = wxT("<html><body><h2>Lista</h2><table>");
    for (int i = 1; i <= 5000; ++i)
        list << wxT("<tr><td>Osoba numer ") << i << wxT(" z listy</td><td>12345678901</td></tr>");
    list << wxT("</table><p>Razem: 5000</p></body></html>");
    const auto idle = [&]
    {
        for (int i = 0; i < 100 && !page->IsPageComplete(); ++i)
            wxTheApp->ProcessPendingEvents();
        wxIdleEvent event;
        page->ProcessWindowEvent(event);
    };

    page->SetPage(list);
    idle();
    ASSERT_TRUE(page->IsPageComplete());
    EXPECT_EQ(1000u, page->GetPartRows());
    EXPECT_TRUE(page->ToText().Contains(wxT("Osoba numer 1000 ")));
    EXPECT_FALSE(page->ToText().Contains(wxT("Osoba numer 1001 ")));
    EXPECT_EQ(list, page->GetHtml());
    EXPECT_EQ(list, page->GetPrintHtml());
    // Idle at the top: nothing more is laid out.
    idle();
    EXPECT_EQ(1000u, page->GetPartRows());

    // Within a screen of the part's end: the next part, the view kept.
    int unitX = 0, unitY = 0, x = 0, y = 0;
    page->GetScrollPixelsPerUnit(&unitX, &unitY);
    const int height = page->GetClientSize().y;
    const int near = (page->GetVirtualSize().y - height - height / 2) / std::max(unitY, 1);
    page->Scroll(0, near);
    idle();
    EXPECT_EQ(2000u, page->GetPartRows());
    page->GetViewStart(&x, &y);
    EXPECT_EQ(near, y);
    EXPECT_TRUE(page->ToText().Contains(wxT("Osoba numer 2000 ")));
    EXPECT_FALSE(page->ToText().Contains(wxT("Osoba numer 2001 ")));
    // At its very end: the whole list.
    page->Scroll(0, 1000000);
    idle();
    EXPECT_EQ(0u, page->GetPartRows());
    EXPECT_TRUE(page->ToText().Contains(wxT("Razem: 5000")));

    // The page's text is the whole page's.
    page->SetPage(list);
    idle();
    ASSERT_EQ(1000u, page->GetPartRows());
    const wxString text = page->GetText();
    EXPECT_EQ(0u, page->GetPartRows());
    EXPECT_TRUE(text.Contains(wxT("Osoba numer 5000 ")));
    EXPECT_TRUE(text.Contains(wxT("Razem: 5000")));

    // Selecting all selects the whole page; a list of a thousand rows or
    // fewer is laid out whole.
    page->SetPage(list);
    idle();
    EXPECT_EQ(1000u, page->GetPartRows());
    page->SelectAll();
    EXPECT_EQ(0u, page->GetPartRows());
    EXPECT_TRUE(page->GetSelectedText().Contains(wxT("Razem: 5000")));
    wxString shorter = wxT("<html><body><table>");
    for (int i = 1; i <= 1000; ++i)
        shorter << wxT("<tr><td>Osoba numer ") << i << wxT(" z listy</td><td>12345678901</td></tr>");
    shorter << wxT("</table><p>Razem: 1000</p></body></html>");
    page->SetPage(shorter);
    idle();
    EXPECT_EQ(0u, page->GetPartRows());
    EXPECT_TRUE(page->ToText().Contains(wxT("Razem: 1000")));
}

// Words are measured once per font and kept for the next pages; a page laid
// out from kept extents comes out as the toolkit's own window lays it out.
TEST_F(HtmlPageTest, WordsMeasuredOncePerFontLayOutAsTheToolkitDoes)
{
    frame->SetClientSize(500, 600);
    frame->Show();
    auto* plain = new wxHtmlWindow(frame, wxID_ANY);
    page->SetSize(0, 0, 500, 300);
    plain->SetSize(0, 300, 500, 300);
    // Rows of distinct words: the kept words outgrow their first table.
    wxString rows;
    for (int i = 0; i < 150; ++i)
        rows += wxString::Format(wxString::FromUTF8("<tr><td>%d</td><td>słowo%d</td></tr>"), i * 7919, i);
    const wxString source =
        wxString::FromUTF8(
            "<html><body><p>Ala ma kota, <b>Ala</b> ma <i>psa</i>.</p><table border=\"1\"><tr><td>Kraków</td>"
            "<td><a href=\"DANE_STUDENTA?ID_KLIENT=7\">Łódź Żółć</a></td></tr><tr><td>12345678901</td>"
            "<td>Kraków Kraków</td></tr>") +
        rows + "</table></body></html>";
    CachingHtmlParser& parser = page->GetCachingParser();
    parser.ClearCache();
    page->SetPage(source);
    plain->SetPage(source);
    const std::size_t words = parser.CachedWords();
    EXPECT_GT(words, 300u);
    page->SetPage(source);
    EXPECT_EQ(words, parser.CachedWords());
    page->SetPage(wxT("<p>zupełnie inne</p>"));
    EXPECT_EQ(words + 2, parser.CachedWords());
    page->SetPage(source);

    const auto layOutAlike = [&](const char* how)
    {
        SCOPED_TRACE(how);
        const wxHtmlCell* ours = page->GetInternalRepresentation();
        const wxHtmlCell* theirs = plain->GetInternalRepresentation();
        EXPECT_EQ(theirs->GetWidth(), ours->GetWidth());
        EXPECT_EQ(theirs->GetHeight(), ours->GetHeight());
        wxHtmlTerminalCellsInterator a(ours->GetFirstTerminal(), ours->GetLastTerminal());
        wxHtmlTerminalCellsInterator b(theirs->GetFirstTerminal(), theirs->GetLastTerminal());
        int compared = 0;
        for (; a && b; ++a, ++b, ++compared)
        {
            EXPECT_EQ(b->GetAbsPos(), a->GetAbsPos()) << compared;
            EXPECT_EQ(b->GetWidth(), a->GetWidth()) << compared;
            EXPECT_EQ(b->GetHeight(), a->GetHeight()) << compared;
        }
        EXPECT_FALSE(a);
        EXPECT_FALSE(b);
        EXPECT_GT(compared, 300);
    };
    layOutAlike("measured through the window's DC");

    // Once the page has painted, words never seen before are measured from
    // their shapes, kept for the next paint: the layout stays the toolkit's.
    for (int i = 0; i < 200 && page->GetShapedWords().Size() == 0; ++i)
    {
        wxYield();
        page->Refresh();
        page->Update();
        wxMilliSleep(5);
    }
    ASSERT_GT(page->GetShapedWords().Size(), 0u);
    parser.ClearCache();
    page->GetShapedWords().Clear();
    page->SetPage(source);
    EXPECT_GT(page->GetShapedWords().Size(), 300u);
    layOutAlike("measured from the words' shapes");
    const std::size_t shaped = page->GetShapedWords().Size();
    const std::size_t withLayouts = shaped - page->GetShapedWords().ShapedAlone();

    // Words forgotten but the fonts' shapers kept: the words come back
    // shaped alone, without the layouts the shapers were learnt from.
    parser.ClearCache();
    page->GetShapedWords().ForgetWords();
    page->SetPage(source);
    EXPECT_EQ(shaped, page->GetShapedWords().Size());
    EXPECT_LT(page->GetShapedWords().Size() - page->GetShapedWords().ShapedAlone(), withLayouts);
    layOutAlike("shaped by the kept shapers");
    page->Refresh();
    page->Update();
    // The paint finds the words shaped (all but one or two the toolkit
    // measures apart from its words).
    EXPECT_LE(page->GetShapedWords().Size(), shaped + 2);

    parser.ClearCache();
    EXPECT_EQ(0u, parser.CachedWords());
}

// The page paints itself through its own DC and shows what the toolkit's own
// window shows for the same page.
namespace
{
// A result list of rows rows, with links and coloured words.
wxString ResultList(int rows)
{
    wxString source = wxString::FromUTF8("<html><body><h1>Wyniki</h1><table border=1><tr><th>Lp.</th>"
                                         "<th>Nazwisko i imię</th></tr>");
    for (int i = 1; i <= rows; ++i)
        source += wxString::Format(wxString::FromUTF8("<tr><td>%d</td><td><a href=\"u:%d\">Żak Julia</a> "
                                                      "<font color=\"#C00000\">Kraków</font></td></tr>"),
                                   i, i);
    return source + "</table></body></html>";
}

// A person search's page of rows rows: a header row and rows of plain cells
// and links, in a table of plain rows only.
wxString SearchList(int rows)
{
    wxString source = wxString::FromUTF8(
        "<html><body><h3>Wyniki</h3><p>Znaleziono osób: 52</p>\r\n<table border=\"1\" cellspacing=\"0\" "
        "cellpadding=\"2\">\r\n<tr><th>Lp.</th><th>Nazwisko i imię</th><th>PESEL</th><th>Data urodzenia</th>"
        "<th>Miejscowość</th><th>Grupa</th><th>Status</th></tr>\r\n");
    for (int i = 1; i <= rows; ++i)
        source +=
            wxString::Format(wxString::FromUTF8("<tr><td>%d</td><td><a href=\"DANE_STUDENTA?ID_KLIENT=%d\">"
                                                "Kowalska Żaneta %d</a></td><td>0123456789%d</td>"
                                                "<td>2010-05-0%d</td><td>&nbsp;</td><td>Klasa %d&amp;B</td>"
                                                "<td>Aktywny</td></tr>\r\n"),
                             i, 1000 + i, i, i % 10, i % 9 + 1, i % 4);
    return source + "</table></body></html>";
}

// The inked pixels of ours, and those where ours and theirs differ, as the
// frame shows them; the strip of the width given along the right edge left
// out (where a scrollbar may show for a while).
struct PaintDifference
{
    int inked = 0, differing = 0;
};
PaintDifference ComparePaints(wxWindow* frame, wxWindow* ours, wxWindow* theirs, int rightStrip = 0)
{
    const wxImage shot = test::CaptureWindow(frame).ConvertToImage();
    const wxSize size = ours->GetClientSize() - wxSize(rightStrip, 0);
    const wxImage a = shot.GetSubImage(wxRect(ours->GetPosition(), size));
    const wxImage b = shot.GetSubImage(wxRect(theirs->GetPosition(), size));
    PaintDifference d;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
        {
            const int p = a.GetRed(x, y) + a.GetGreen(x, y) + a.GetBlue(x, y);
            const int q = b.GetRed(x, y) + b.GetGreen(x, y) + b.GetBlue(x, y);
            d.inked += p < 600;
            d.differing += std::abs(p - q) > 96;
        }
    return d;
}
} // namespace

TEST_F(HtmlPageTest, PaintsWhatTheToolkitsWindowPaints)
{
    frame->SetClientSize(840, 300);
    frame->Show();
    auto* plain = new wxHtmlWindow(frame, wxID_ANY);
    page->SetSize(0, 0, 420, 300);
    plain->SetSize(420, 0, 420, 300);
    // A list of rows with coloured words, and a search's list of plain rows
    // (its table made whole, its narrow columns wrapping their words).
    for (const bool wholeTable : {false, true})
    {
        const wxString source = wholeTable ? SearchList(40) : ResultList(40);
        if (wholeTable)
        {
            // Wider than the window: compared with the same window's parse
            // through the toolkit's tags alone (the toolkit's window leaves
            // out the scrollbar's strip).
            auto* parsed = new wxHtmlWindow1(frame, wxID_ANY);
            parsed->GetCachingParser().SetDirectRows(false);
            parsed->SetSize(plain->GetRect());
            plain->Destroy();
            plain = parsed;
        }
        page->SetPage(source);
        plain->SetPage(source);
        const int strip = wholeTable ? 16 : 0;
        const PaintDifference shown = ComparePaints(frame, page, plain, strip);
        EXPECT_GT(shown.inked, 3000);
        EXPECT_LT(shown.differing, 8);

        // Shown through the surface kept between paints, scrolled (the
        // rows coming in painted on their own) and scrolled back.
        ASSERT_TRUE(KeptPaintSurface::HasOwnWindow(page));
        for (const int row : {7, 3, 0})
        {
            page->Scroll(0, row);
            plain->Scroll(0, row);
            const PaintDifference scrolled = ComparePaints(frame, page, plain, strip);
            EXPECT_GT(scrolled.inked, 3000) << row;
            EXPECT_LT(scrolled.differing, 8) << row;
        }
    }
    // The table made whole selected, scrolled down, as the same window shows
    // it parsed through the toolkit's tags.
    page->SelectAll();
    plain->SelectAll();
    page->Scroll(0, 5);
    plain->Scroll(0, 5);
    const PaintDifference selected = ComparePaints(frame, page, plain, 16);
    EXPECT_GT(selected.inked, 3000);
    EXPECT_LT(selected.differing, 8);

    // A table narrower than the window: its right edge in view.
    wxString narrow =
        wxT("<html><body><table border=\"1\" cellspacing=\"0\" cellpadding=\"2\"><tr><th>Lp.</th>"
            "<th>Nazwisko</th><th>Status</th></tr>");
    for (int i = 1; i <= 40; ++i)
        narrow += wxString::Format(
            wxT("<tr><td>%d</td><td><a href=\"u:%d\">Nowak Jan</a></td><td>Aktywny</td></tr>"), i, i);
    narrow += wxT("</table></body></html>");
    page->SetPage(narrow);
    plain->SetPage(narrow);
    for (const int row : {0, 3})
    {
        page->Scroll(0, row);
        plain->Scroll(0, row);
        const PaintDifference shown = ComparePaints(frame, page, plain, 16);
        EXPECT_GT(shown.inked, 2000) << row;
        EXPECT_EQ(0, shown.differing) << row;
    }
    EXPECT_EQ(1u, page->GetCachingParser().MadeTables());
}

namespace
{
// The font and colour a cell sets, which the toolkit keeps to its cells.
struct FontOfCell : wxHtmlFontCell
{
    static const wxFont& Of(const wxHtmlFontCell& cell) { return cell.*(&FontOfCell::m_Font); }
};
struct ColourOfCell : wxHtmlColourCell
{
    static wxString Of(const wxHtmlColourCell& cell)
    {
        return wxString::Format("%s/%u", (cell.*(&ColourOfCell::m_Colour)).GetAsString(wxC2S_HTML_SYNTAX),
                                cell.*(&ColourOfCell::m_Flags));
    }
};

// A laid-out page's cells, one line each: kind (a table of any kind as a
// table), place on the page, size and what each shows or sets. A container
// that is its parent's only child and shows nothing of its own (as those
// around the text of a table's cell) is left out, its cells in its place.
void DescribeCells(const wxHtmlCell* cell, int depth, wxString& out)
{
    for (; cell; cell = cell->GetNext())
    {
        const auto* wrapper = dynamic_cast<const wxHtmlContainerCell*>(cell);
        if (wrapper && cell->GetParent() && cell == cell->GetParent()->GetFirstChild() && !cell->GetNext() &&
            !const_cast<wxHtmlContainerCell*>(wrapper)->GetBackgroundColour().IsOk() &&
            wrapper->GetIndent(wxHTML_INDENT_LEFT) == 0 && wrapper->GetIndent(wxHTML_INDENT_TOP) == 0 &&
            wrapper->GetIndent(wxHTML_INDENT_RIGHT) == 0 && wrapper->GetIndent(wxHTML_INDENT_BOTTOM) == 0)
        {
            DescribeCells(cell->GetFirstChild(), depth, out);
            continue;
        }
        const std::string kind = typeid(*cell).name();
        out << wxString(' ', depth) << (kind.find("TableCell") != std::string::npos ? "table" : kind.c_str())
            << ' ' << cell->GetAbsPos().x << ',' << cell->GetAbsPos().y << ' ' << cell->GetWidth() << 'x'
            << cell->GetHeight() << '/' << cell->GetDescent();
        if (const wxHtmlLinkInfo* link = cell->GetLink())
            out << " link=" << link->GetHref() << '|' << link->GetTarget();
        if (const auto* font = dynamic_cast<const wxHtmlFontCell*>(cell))
            out << " font=" << FontOfCell::Of(*font).GetNativeFontInfoDesc();
        else if (const auto* colour = dynamic_cast<const wxHtmlColourCell*>(cell))
            out << " colour=" << ColourOfCell::Of(*colour);
        else if (const auto* container = dynamic_cast<const wxHtmlContainerCell*>(cell))
            out << " align=" << container->GetAlignHor() << ',' << container->GetAlignVer()
                << " indent=" << container->GetIndent(wxHTML_INDENT_LEFT) << ','
                << container->GetIndent(wxHTML_INDENT_TOP) << " background="
                << const_cast<wxHtmlContainerCell*>(container)->GetBackgroundColour().GetAsString(
                       wxC2S_HTML_SYNTAX);
        else if (!cell->GetFirstChild())
            out << " text=[" << cell->ConvertToText(nullptr) << ']';
        if (!cell->IsLinebreakAllowed())
            out << " unbroken";
        out << '\n';
        DescribeCells(cell->GetFirstChild(), depth + 1, out);
    }
}
} // namespace

// The plain rows of a result list are made straight from the page's text, a
// table of plain rows only made whole; the page comes out as the toolkit's
// parse of the whole text lays it out, at any width: cell for cell, with
// their texts, links, fonts, colours, places and the page's height, and so it
// answers the pointer and selects as the toolkit's.
TEST_F(HtmlPageTest, PlainRowsMadeStraightFromTheTextAsTheToolkitParsesThem)
{
    frame->SetClientSize(1000, 600);
    frame->Show();
    auto* parsed = new wxHtmlWindow1(frame, wxID_ANY);
    page->SetSize(0, 0, 1000, 300);
    parsed->SetSize(0, 300, 1000, 300);
    parsed->GetCachingParser().SetDirectRows(false);
    page->SetOneStepBudget(1e9);
    parsed->SetOneStepBudget(1e9);

    // Rows as the search writes them, and rows of the same shape with what
    // a text may hold: entities, hard spaces, white space, empty cells and
    // links; a table of rows the parse reads apart (a cell's attributes), a
    // table without a header or borders (with a row of empty cells) and
    // words just before and after it, one of rows of unlike lengths.
    wxString odd, bare, ragged;
    for (int i = 1; i <= 12; ++i)
        odd +=
            wxString::Format(wxString::FromUTF8("<tr>  <td> a&lt;b&gt; %d </td><td></td>\n<td><a href=\"\">"
                                                "</a></td><td><a href=\"u:%d\"> dwa  słowa </a></td>\t</tr>"),
                             i, i);
    for (int i = 1; i <= 10; ++i)
        bare += i == 3
                    ? wxString(wxT("<tr><td></td><td></td><td></td></tr>\n"))
                    : wxString::Format(wxString::FromUTF8("<tr><td>%d</td><td><a href=\"b:%d\">Zieliński</a>"
                                                          "</td><td>długi opis wiersza numer %d</td></tr>\n"),
                                       i, i, i);
    for (int i = 1; i <= 9; ++i)
        ragged += i == 5 ? wxString(wxT("<tr><td>krótki</td></tr>"))
                         : wxString::Format(wxT("<tr><td>%d</td><td>drugi</td></tr>"), i);
    wxString source = SearchList(40);
    source.Replace(wxT("</table>"), wxT("</table><p>Dalej</p><table>") + odd +
                                        wxT("<tr><td colspan=\"2\">koniec</td></tr></table>przed"
                                            "<table cellpadding=4 cellspacing=\"3\">") +
                                        bare +
                                        wxT("</table>po tabeli<table border=\"1\"><tr><th>A</th><th>B</th>"
                                            "</tr>") +
                                        ragged + wxT("</table>"));

    page->SetPage(source);
    parsed->SetPage(source);
    EXPECT_TRUE(page->GetCachingParser().MadeRowsDirectly());
    EXPECT_EQ(2u, page->GetCachingParser().MadeTables());
    EXPECT_FALSE(parsed->GetCachingParser().MadeRowsDirectly());
    const auto layOutAlike = [&](const char* how)
    {
        SCOPED_TRACE(how);
        wxString ours, theirs;
        DescribeCells(page->GetInternalRepresentation(), 0, ours);
        DescribeCells(parsed->GetInternalRepresentation(), 0, theirs);
        EXPECT_GT(ours.Freq('\n'), 1000);
        EXPECT_EQ(theirs, ours);
        EXPECT_EQ(parsed->GetInternalRepresentation()->GetHeight(),
                  page->GetInternalRepresentation()->GetHeight());
    };
    layOutAlike("wide");
    EXPECT_EQ(parsed->ToText(), page->ToText());
    EXPECT_EQ(source, page->GetHtml());
    const wxString text = page->ToText();
    EXPECT_TRUE(text.Contains(wxString::FromUTF8("Kowalska Żaneta 40")));
    EXPECT_TRUE(text.Contains(wxT("Klasa 3&B")));

    // Narrower than the tables' lines (the cells' words wrap), and wide
    // again.
    page->SetSize(0, 0, 240, 300);
    parsed->SetSize(0, 300, 240, 300);
    layOutAlike("narrow");
    page->SetSize(0, 0, 1000, 300);
    parsed->SetSize(0, 300, 1000, 300);
    layOutAlike("wide again");

    // The pointer over a person's name finds its link.
    const wxHtmlCell* cells = page->GetInternalRepresentation();
    const wxHtmlCell* name = nullptr;
    for (wxHtmlTerminalCellsInterator word(cells->GetFirstTerminal(), cells->GetLastTerminal());
         word && !name; ++word)
        if (word->ConvertToText(nullptr) == wxString::FromUTF8("Żaneta "))
            name = *word;
    ASSERT_TRUE(name);
    const wxPoint at = name->GetAbsPos() + wxPoint(2, 2);
    const wxHtmlCell* found = cells->FindCellByPos(at.x, at.y);
    ASSERT_TRUE(found && found->GetLink());
    EXPECT_EQ(wxT("DANE_STUDENTA?ID_KLIENT=1001"), found->GetLink()->GetHref());

    // Selection and copying go through the rows made from the text.
    page->wxHtmlWindow::SelectLine(at);
    parsed->wxHtmlWindow::SelectLine(at);
    EXPECT_TRUE(page->GetSelectedText().Contains(wxString::FromUTF8("Kowalska Żaneta 1")));
    EXPECT_EQ(parsed->GetSelectedText(), page->GetSelectedText());
    page->SelectAll();
    parsed->SelectAll();
    EXPECT_EQ(parsed->GetSelectedText(), page->GetSelectedText());
}

TEST(HtmlPreview, CertificateLinks)
{
    struct Case
    {
        const wxChar* target;
        long id;
    };
    const Case cases[] = {
        {wxT("WYDRUK?ID=15"), 15}, {wxT("wydruk?ID_OPERACJA=15"), 15},
        {wxT("WYDRUK"), 0},        {wxT("WYDRUK?ID=1x"), 0},
        {wxT("WYDRUK?ID="), 0},    {wxT("KLIENT?ID=15"), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.id, THtmlPrzeglad::CertificateLinkId(c.target)) << c.target;
}

TEST(HtmlPreview, EditButtonEndsWithOne)
{
    auto* preview = new THtmlPrzeglad(nullptr);
    EXPECT_EQ(wxT("Przegląd"), preview->GetTitle());
    preview->SetHtml(wxT("<p>dane</p>"));
    preview->HideEditButton();
    EXPECT_FALSE(preview->GetEditButton()->IsShown());
    preview->Destroy();
}
} // namespace szk

namespace szk
{
TEST(AboutDialog, TitleVersionAndYear)
{
    auto* about = new TFOprogramie(nullptr, wxID_ANY, wxT("pominięty"));
    EXPECT_EQ(wxT("O programie"), about->GetTitle());
    EXPECT_EQ(wxString("Wersja: ") + SZK_PROGRAM_VERSION, about->GetVersionLabel()->GetLabel());
    EXPECT_TRUE(about->GetCopyrightLabel()->GetLabel().EndsWith(
        wxString::Format(wxT("%d"), wxDateTime::Now().GetYear())));
    wxTEST_DIALOG(about->ShowModal(), wxExpectDismissableModal<TFOprogramie>(wxID_CANCEL));
    about->Destroy();
}
} // namespace szk
