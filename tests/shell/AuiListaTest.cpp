/*
 * Checks a list page from its text helpers up to a live window. The header builder and the
 * document number comparison are called directly, without a window. The page test then loads an
 * answer from markup, attaches it, sets a header and reads the result back as HTML, CSV text and
 * row filter.
 */
#include "controls/ListModelExports.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/TEngineQuery.h"
#include "shell/TPListWindow.h"
#include "shell/TPListWindowDef.h"
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

namespace szk
{
TEST(AuiLista, HeaderBlockEscapesAndBreaksLines)
{
    // The entity already in the text stays as it is, while bare angle brackets are escaped and
    // line feeds become <br>.
    EXPECT_EQ(wxT("<b><center>Tytuł<br>dalej</center></b><br>a&lt;b&gt;c &amp; d<br>e"),
              TPListWindowHeaderBlock(wxT("Tytuł\ndalej"), wxT("a<b>c &amp; d\ne")));
}

TEST(AuiLista, DocumentNumbers)
{
    struct Case
    {
        const wxChar* a;
        const wxChar* b;
        int result;
    };
    // Results are compared exactly, so the sign alone is not enough. A_10 beats A_9 because 10 > 9
    // as numbers, though as text "1" sorts before "9".
    const Case cases[] = {
        {wxT("A_10"), wxT("A_9"), 1},
        {wxT("a_1"), wxT("A_1"), 0},
        {wxT("B_1"), wxT("A_99"), 1},
        {wxT("FV_2013/7"), wxT("FV_2013/12"), -1},
        {wxT("FV"), wxT("FV_1"), -1},
        {wxT("ZZ"), wxT("AA"), 1},
        // Prefixes with Polish letters, in windows-1250 byte order (L 0x4C,
        // Ś 0x8C, Ł 0xA3).
        {wxT("Ł_1"), wxT("L_1"), 1},
        {wxT("Ś_2"), wxT("Ł_1"), -1},
        {wxT("ŁK_1"), wxT("ŁA_1"), 1},
        {wxT("Ś_10"), wxT("Ś_9"), 1},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.result, CompareDocumentNumberValues(c.a, c.b)) << c.a << " " << c.b;
        // Swapping the operands must negate the result, as a consistent sort order needs.
        EXPECT_EQ(-c.result, CompareDocumentNumberValues(c.b, c.a)) << c.b << " " << c.a;
    }
}

TEST(AuiLista, PageInterfaceAndFilter)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxT("lista"));
    auto* page = new TPListWindowDef(frame, 200);
    EXPECT_EQ(wxString(wxT("TPListWindow")), page->GetClassInfo()->GetClassName());
    EXPECT_EQ(page, GetAuiWindow(page));

    TEngineQuery query;
    ASSERT_TRUE(query.LoadFromText(
        wxT("<PAR ROWS=\"2\" COLS=\"2\"/><DESC><td type=\"1\">Numer</td><td type=\"1\">Nazwa</td></DESC>"
            "<tr><td>FV_1</td><td>Pierwsza</td></tr><tr><td>FV_2</td><td>Druga</td></tr>"),
        false));
    page->AttachAnswer(query);
    page->SetHeader(wxT("Faktury"), wxT("od 1<2"));
    EXPECT_EQ(wxString(), page->GetSelectedText());
    EXPECT_TRUE(page->Clear());
    EXPECT_FALSE(page->SetHtml(wxT("<p>x</p>"))); // no owner frame

    const wxString html = page->GetHtml();
    EXPECT_TRUE(html.Contains(wxT("<b><center>Faktury</center></b><br>od 1&lt;2"))) << html.ToStdString();
    EXPECT_FALSE(html.Contains(wxT("<!--NAGLOWEK-->")));
    EXPECT_EQ(ListModelCsv(page->GetList()->GetModel()), page->GetText());

    // Set last, so the HTML and CSV checks above see the unfiltered list.
    page->SetListFilter(wxT("Nazwa:Dr*"));
    EXPECT_EQ(wxT("Nazwa:Dr*"), page->GetList()->GetRowFilter());
    frame->Destroy();
}
} // namespace szk
