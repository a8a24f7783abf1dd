/*
 * Checks how a link click in the choice dialog's HTML view becomes a record id and ends the
 * dialog, how pages are kept and brought back, and how the strike-out tag is drawn. Clicks go
 * straight into the view's link handler, which notes the link parts and ends its host; the host
 * double collects the end codes, so no modal loop runs. The strike-out check lays out a real page
 * and walks its cells with a drawing context to learn each word's font.
 */
#include "controls/TFHtmlWybor.h"
#include "controls/wxHtmlWin.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/html/htmlcell.h>

using namespace szk;

namespace
{
// Records how the dialog was ended instead of running a modal loop.
class HtmlWinHost : public TFHtmlWybor
{
public:
    HtmlWinHost() : TFHtmlWybor(nullptr) {}
    // There is no modal loop in these tests; with true here, code that asks first still gets as
    // far as EndModal.
    bool IsModal() const override { return true; }
    // The base version is not called, as there is no loop to leave; a second end would show up as
    // a second entry.
    void EndModal(int code) override { ended.push_back(code); }
    std::vector<int> ended;
};

struct HtmlWinTest : ::testing::Test
{
    HtmlWinHost* host = new HtmlWinHost;
    // Windows are given up through Destroy, not delete; for a top-level window the toolkit may put
    // the deletion off until its events are handled.
    ~HtmlWinTest() override { host->Destroy(); }
    wxHtmlWin* view() { return host->GetHtmlView(); }
    void Click(const wxString& target) { view()->OnLinkClicked(wxHtmlLinkInfo(target)); }
};
} // namespace

TEST_F(HtmlWinTest, LinkClickReadsIdAfterFirstEqualsAndEndsHostWithOk)
{
    struct Case
    {
        const char* target;
        const char* kind;
        const char* value;
        long id;
    };
    // The kind is the upper-cased text before '?', the value everything after the first '='
    // wherever it stands: "a=3?b=4" gives kind A=3 and value 3?b=4. The id is the number the value
    // starts with, 17 for "17abc", and 0 when there is none.
    const Case cases[] = {
        {"umowa?id=125", "UMOWA", "125", 125},    {"Klient", "KLIENT", "", 0},
        {"umowa?id=17abc", "UMOWA", "17abc", 17}, {"umowa?id=abc", "UMOWA", "abc", 0},
        {"a?x=5&y=9", "A", "5&y=9", 5},           {"a=3?b=4", "A=3", "3?b=4", 3},
        {"umowa?id= -8", "UMOWA", " -8", -8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.target);
        // Emptied per case, so the comparison below demands exactly one OK for each click.
        host->ended.clear();
        Click(c.target);
        EXPECT_EQ(view()->GetLinkKind(), c.kind);
        EXPECT_EQ(view()->GetLinkValue(), c.value);
        EXPECT_EQ(view()->GetSelectedId(), c.id);
        EXPECT_EQ(host->GetSelectedId(), c.id);
        EXPECT_EQ(host->ended, std::vector<int>{wxID_OK});
    }
}

TEST_F(HtmlWinTest, LinkNeverNavigatesAndViewWithoutHostOnlyRecords)
{
    const wxString page = "<html><body><a href=\"umowa?id=4\">Umowa</a></body></html>";
    host->SetPage(page);
    Click("umowa?id=4");
    EXPECT_EQ(view()->GetCurrentPage(), page);
    EXPECT_EQ(view()->GetOpenedPage(), "");

    view()->hostDialog = nullptr;
    host->ended.clear();
    Click("umowa?id=9");
    EXPECT_EQ(view()->GetSelectedId(), 9);
    EXPECT_TRUE(host->ended.empty());
}

TEST_F(HtmlWinTest, CancelEndsWithCancel)
{
    wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
    click.SetEventObject(host->FindWindow(wxID_CANCEL));
    host->FindWindow(wxID_CANCEL)->ProcessWindowEvent(click);
    EXPECT_EQ(host->ended, std::vector<int>{wxID_CANCEL});
    EXPECT_EQ(host->GetTitle(), L"Wybór");
    EXPECT_EQ(view()->GetName(), "htmlWindow");
    EXPECT_GE(view()->GetSize().GetWidth(), 600);
    EXPECT_GE(view()->GetSize().GetHeight(), 400);
}

TEST_F(HtmlWinTest, KeepClearAndRestorePages)
{
    // Nothing kept: restoring changes nothing.
    ASSERT_TRUE(view()->SetPage("<p>pierwsza</p>"));
    EXPECT_TRUE(view()->ClearPage());
    EXPECT_EQ(view()->GetCurrentPage(), "");
    EXPECT_TRUE(view()->RestorePage());
    EXPECT_EQ(view()->GetCurrentPage(), "");

    view()->SetPage("<p>druga</p>");
    view()->KeepPage();
    view()->ClearPage();
    EXPECT_TRUE(view()->RestorePage());
    EXPECT_EQ(view()->GetCurrentPage(), "<p>druga</p>");

    // Keeping twice forgets the kept page.
    view()->KeepPage();
    // The restore in between did not end the first keep, so the KeepPage above counted as the
    // second one.
    view()->ClearPage();
    EXPECT_TRUE(view()->RestorePage());
    EXPECT_EQ(view()->GetCurrentPage(), "");
}

namespace
{
struct HtmlWinWordFont
{
    wxString word;
    wxFont font;
};

// The words of the laid-out page with the font each is drawn in.
void HtmlWinCollectWords(wxHtmlCell* cell, wxDC& dc, std::vector<HtmlWinWordFont>& out)
{
    wxHtmlRenderingInfo info;
    for (; cell; cell = cell->GetNext())
    {
        // A font cell has no text; drawing it sets the font in dc, which then holds for the words
        // after it. Cells must therefore be visited in page order with one shared dc.
        if (dynamic_cast<wxHtmlFontCell*>(cell))
            cell->DrawInvisible(dc, 0, 0, info);
        else if (dynamic_cast<wxHtmlWordCell*>(cell))
            out.push_back({cell->ConvertToText(nullptr), dc.GetFont()});
        if (cell->GetFirstChild())
            HtmlWinCollectWords(cell->GetFirstChild(), dc, out);
    }
}

void HtmlWinCheckStrikeOut(bool plain);
} // namespace

TEST(HtmlStrikeTagTest, TextOfSIsStruckOutOnePointSmaller)
{
    // Plain toolkit views get the tag as well.
    for (bool plain : {false, true})
    {
        SCOPED_TRACE(plain ? "wxHtmlWindow" : "wxHtmlWin");
        HtmlWinCheckStrikeOut(plain);
    }
}

namespace
{
void HtmlWinCheckStrikeOut(bool plain)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "html");
    wxHtmlWindow* view = plain ? new wxHtmlWindow(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 300))
                               : new wxHtmlWin(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 300));
    view->SetPage(L"<html><body>przed <s>skreślone słowo</s> po <b>grube</b></body></html>");

    // A memory context needs a bitmap to work on; its size does not matter, as nothing visible is
    // drawn.
    wxBitmap bitmap(10, 10);
    wxMemoryDC dc(bitmap);
    std::vector<HtmlWinWordFont> words;
    HtmlWinCollectWords(view->GetInternalRepresentation(), dc, words);
    frame->Destroy();

    // Blanks between words may come as cells of their own.
    words.erase(std::remove_if(words.begin(), words.end(),
                               [](const HtmlWinWordFont& w) { return w.word.Strip(wxString::both).empty(); }),
                words.end());
    std::vector<wxString> texts;
    for (const auto& w : words)
        texts.push_back(w.word.Strip(wxString::both));
    // Stops here on a mismatch, because the checks below index words 0 to 4.
    ASSERT_EQ(texts, (std::vector<wxString>{"przed", L"skreślone", L"słowo", "po", "grube"}));
    const wxFont& before = words[0].font;
    EXPECT_FALSE(before.GetStrikethrough());
    for (int i : {1, 2})
    {
        EXPECT_TRUE(words[i].font.GetStrikethrough());
        EXPECT_EQ(words[i].font.GetPointSize(), before.GetPointSize() - 1);
        EXPECT_EQ(words[i].font.GetWeight(), before.GetWeight());
    }
    // The closing tag must give back both the plain line and the size.
    EXPECT_FALSE(words[3].font.GetStrikethrough());
    EXPECT_EQ(words[3].font.GetPointSize(), before.GetPointSize());
    EXPECT_EQ(words[4].font.GetWeight(), wxFONTWEIGHT_BOLD);
}
} // namespace
