/*
 * Checks the HTML written for rich text, by comparing whole strings or telling pieces of them. The
 * first tests build a wxRichTextBuffer in memory from small records of runs and paragraphs, write
 * it with WriteRichTextHtml and strip the outer table, so that a case states just its own rows.
 * The fixture tests at the end work on two real editor panels: text and styles set in one are
 * stored as XML, loaded into the other and turned into HTML. Those tests create windows, so they
 * need a running wxWidgets application.
 */
#include "richtext/RichTextXmlToHtml.h"
#include "richtext/TRichEditPanel.h"
#include "richtext/ndwxRichTextHTMLHandler.h"
#include <gtest/gtest.h>
#include <vector>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextctrl.h>

using namespace szk;

namespace
{
// Holds one line break of its own. Before the first row of a fragment a second one follows, which
// Body strips; a table reopened after a page break has no second one.
const wxString Open = "<table border=0 cellpadding=0 cellspacing=0><tr><td width=\"100%\">\r\n";
// Ends the last table of a fragment. A table ended by a page break is expected without the font
// end tag and the paragraph tag.
const wxString Close = "</font></td></tr></table><p>\r\n";
const wxString Head = "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                      "charset=windows-1250\"></head><body>\r\n";

// A stretch of text under one character style; a default style leaves each attribute unset.
struct Run
{
    wxString text;
    wxRichTextAttr style;
};

// Empty runs stand for an empty paragraph. The style carries alignment, indent, bullet or page
// break, and may carry a font too.
struct Para
{
    std::vector<Run> runs;
    wxRichTextAttr style;
};

wxRichTextAttr Bold()
{
    wxRichTextAttr a;
    a.SetFontWeight(wxFONTWEIGHT_BOLD);
    return a;
}
wxRichTextAttr Italic()
{
    wxRichTextAttr a;
    a.SetFontStyle(wxFONTSTYLE_ITALIC);
    return a;
}
wxRichTextAttr Underlined()
{
    wxRichTextAttr a;
    a.SetFontUnderlined(true);
    return a;
}
// wxWidgets keeps text effects as values plus a mask telling which of them are set, so capitals
// need both calls.
wxRichTextAttr Capitals()
{
    wxRichTextAttr a;
    a.SetTextEffects(wxTEXT_ATTR_EFFECT_CAPITALS);
    a.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_CAPITALS);
    return a;
}
wxRichTextAttr Colour(const wxColour& c)
{
    wxRichTextAttr a;
    a.SetTextColour(c);
    return a;
}
wxRichTextAttr Size(int points)
{
    wxRichTextAttr a;
    a.SetFontPointSize(points);
    return a;
}
wxRichTextAttr Aligned(wxTextAttrAlignment alignment)
{
    wxRichTextAttr a;
    a.SetAlignment(alignment);
    return a;
}
// Both values are tenths of a millimetre. The second is relative to the first and applies to the
// lines after the first one, so a negative value leaves the first line further in than the rest.
wxRichTextAttr Indented(int left, int sub)
{
    wxRichTextAttr a;
    a.SetLeftIndent(left, sub);
    return a;
}
// The style is a bit mask: a numbering kind and its punctuation are joined with |. The sub-indent
// of 40 sets the text off from the bullet.
wxRichTextAttr Bulleted(int left, int bulletStyle)
{
    wxRichTextAttr a;
    a.SetLeftIndent(left, 40);
    a.SetBulletStyle(bulletStyle);
    return a;
}
wxRichTextAttr PageBreak()
{
    wxRichTextAttr a;
    a.SetPageBreak();
    return a;
}

// Buffer without any font of its own, so that only what the runs and
// paragraphs carry is written.
void Fill(wxRichTextBuffer& buffer, const std::vector<Para>& paras)
{
    buffer.DeleteChildren();
    for (const Para& p : paras)
    {
        // The constructor takes a non-const pointer, so the const record needs a local copy. The
        // same goes for the run style below.
        wxRichTextAttr paraStyle = p.style;
        auto* para = new wxRichTextParagraph(&buffer, &paraStyle);
        for (const Run& r : p.runs)
        {
            wxRichTextAttr runStyle = r.style;
            // The paragraph owns its appended children, and the buffer owns the paragraph, so
            // nothing is deleted by hand.
            para->AppendChild(new wxRichTextPlainText(r.text, para, &runStyle));
        }
        // wxRichText itself keeps an empty text object in an empty paragraph; the same is done
        // here, so the writer meets the usual shape.
        if (p.runs.empty())
            para->AppendChild(new wxRichTextPlainText(wxEmptyString, para));
        buffer.AppendChild(para);
    }
    // Objects appended by hand have no valid positions until the ranges are computed.
    buffer.UpdateRanges();
}

wxString Fragment(const std::vector<Para>& paras)
{
    wxRichTextBuffer buffer;
    Fill(buffer, paras);
    return WriteRichTextHtml(buffer, ndwxRichTextHTMLHandler::OPTION_FRAGMENT);
}

// The fragment between the outer table's opening and closing.
wxString Body(const std::vector<Para>& paras)
{
    const wxString html = Fragment(paras);
    // EXPECT is used because ASSERT needs a function returning void. With a wrong frame the whole
    // HTML is printed here and the cut below still runs, so the caller's comparison may fail as
    // well.
    EXPECT_TRUE(html.StartsWith(Open + "\r\n")) << html;
    EXPECT_TRUE(html.EndsWith(Close)) << html;
    // The 2 is the length of the extra line break after Open.
    return html.Mid(Open.length() + 2, html.length() - Open.length() - 2 - Close.length());
}

wxString Row(const wxString& content, const wxString& align = "left")
{
    return "<tr><td align=\"" + align + "\">" + content + "</td></tr>\r\n\r\n";
}
} // namespace

TEST(RichTextHtml, FragmentAndDocumentFrames)
{
    // The opening braces are, in order, the list of paragraphs, one paragraph, its runs and one
    // run; the last empty pair is the paragraph's style.
    const std::vector<Para> text = {{{{"Ala", {}}}, {}}};
    EXPECT_EQ(Open + "\r\n" + Row("Ala") + Close, Fragment(text));

    wxRichTextBuffer buffer;
    Fill(buffer, text);
    // Close does not fit here: in a document the body and html end tags follow the paragraph tag
    // directly, and the line break comes last.
    EXPECT_EQ(Head + Open + "\r\n" + Row("Ala") + "</font></td></tr></table><p></body></html>\r\n",
              WriteRichTextHtml(buffer, ndwxRichTextHTMLHandler::OPTION_DOCUMENT));
}

TEST(RichTextHtml, CharacterFormatting)
{
    struct Case
    {
        const char* name;
        wxRichTextAttr style;
        wxString expected;
    };
    // Capitals have no tag of their own: the letters themselves are expected to change.
    const Case cases[] = {
        {"bold", Bold(), "<b>tekst</b>"},
        {"italic", Italic(), "<i>tekst</i>"},
        {"underline", Underlined(), "<u>tekst</u>"},
        {"capitals", Capitals(), "TEKST"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Row(c.expected), Body({{{{"tekst", c.style}}, {}}})) << c.name;
}

TEST(RichTextHtml, ColoursAndSizes)
{
    const wxString red = Body({{{{"a", Colour(wxColour(255, 0, 0))}}, {}}});
    EXPECT_NE(wxString::npos, red.find("#FF0000")) << red;
    EXPECT_NE(wxString::npos, red.find("<font")) << red;

    // Point sizes 7, 9, 11, 12, 14, 22 and 100 stand for the HTML sizes 1 to 7.
    struct Case
    {
        int points;
        int htmlSize;
    };
    // A size takes the first step that is not below it: 8 goes up to 9 and gives 2, 14 meets 14
    // and gives 5, 40 passes 22 and gives 7. Above the last step, as with 200, it stays at 7.
    const Case cases[] = {{6, 1}, {8, 2}, {10, 3}, {11, 3}, {14, 5}, {20, 6}, {40, 7}, {200, 7}};
    for (const Case& c : cases)
    {
        const wxString body = Body({{{{"a", Size(c.points)}}, {}}});
        EXPECT_NE(wxString::npos, body.find(wxString::Format("size=\"%d\"", c.htmlSize)))
            << c.points << ": " << body;
    }
}

TEST(RichTextHtml, Alignment)
{
    EXPECT_EQ(Row("a", "center"), Body({{{{"a", {}}}, Aligned(wxTEXT_ALIGNMENT_CENTRE)}}));
    EXPECT_EQ(Row("a", "right"), Body({{{{"a", {}}}, Aligned(wxTEXT_ALIGNMENT_RIGHT)}}));
    EXPECT_EQ(Row("a", "left"), Body({{{{"a", {}}}, Aligned(wxTEXT_ALIGNMENT_LEFT)}}));
}

TEST(RichTextHtml, TextEscapingAndLineBreaks)
{
    struct Case
    {
        wxString text;
        wxString expected;
    };
    // An entity typed as text has its ampersand escaped, so the reader sees the same characters.
    // The tab after an ampersand gives five spaces, not four, which fits a tab counted over the
    // escaped text, where &amp; takes five columns.
    const Case cases[] = {
        {"a<b & c>d", "a&lt;b &amp; c&gt;d"},
        {"\"cytat\"", "&quot;cytat&quot;"},
        {"<script>", "&lt;script&gt;"},
        {"&lt;", "&amp;lt;"},
        {wxString("jeden") + wxRichTextLineBreakChar + "dwa", "jeden<br>dwa"},
        {L"zażółć gęślą jaźń", L"zażółć gęślą jaźń"},
        {"\tx", "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;x"},
        {"&\t", "&amp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Row(c.expected), Body({{{{c.text, {}}}, {}}})) << c.text;
}

TEST(RichTextHtml, ExpandTabs)
{
    struct Case
    {
        wxString text;
        int nbsp;
    };
    // A tab fills up to the next multiple of 5: after "ab" 5 - 2 = 3, after "abcdef" 10 - 6 = 4.
    // After "abcde" the text already stands on a stop, so a full 5 follow.
    const Case cases[] = {{"\t", 5}, {"ab\t", 3}, {"abcde\t", 5}, {"\t\t", 10}, {"abcdef\t", 4}};
    for (const Case& c : cases)
    {
        const wxString out = ndwxRichTextHTMLHandler::ExpandTabs(c.text, 5);
        // The inputs hold no ampersand and each &nbsp; has one, so counting them counts the
        // spaces.
        EXPECT_EQ(size_t(c.nbsp), out.Freq('&')) << c.text;
        EXPECT_FALSE(out.Contains("\t"));
    }
    EXPECT_EQ("ab&nbsp;&nbsp;&nbsp;c", ndwxRichTextHTMLHandler::ExpandTabs("ab\tc", 5));
}

TEST(RichTextHtml, EmptyParagraphIsABreakInARow)
{
    EXPECT_EQ(Row("<br>"), Body({{{}, {}}}));
    // A run with a font closes its font at the row's end.
    wxRichTextAttr font;
    // The font is set on the paragraph, which has no runs of its own; 12 points give the HTML size
    // 4.
    font.SetFontFaceName("Arial");
    font.SetFontPointSize(12);
    const wxString body = Body({{{}, font}});
    EXPECT_TRUE(body.StartsWith("<tr><td align=\"left\"><font face=\"Arial\" size=\"4\"")) << body;
    EXPECT_TRUE(body.EndsWith("<br></font></td></tr>\r\n\r\n")) << body;
}

TEST(RichTextHtml, IndentedParagraphs)
{
    // An indented paragraph gets a table of its own with an empty cell as the margin. The width is
    // a quarter of the indent: 100 gives 25. With -40 it is (100 - 40) / 4 = 15, and two hard
    // spaces move the first line back in.
    EXPECT_EQ("<table border=0 cellpadding=0 cellspacing=0><tr><td width=\"25\"></td><td>a"
              "</td></tr></table>\r\n\r\n",
              Body({{{{"a", {}}}, Indented(100, 0)}}));
    EXPECT_EQ("<table border=0 cellpadding=0 cellspacing=0><tr><td width=\"15\"></td><td>&nbsp;&nbsp;a"
              "</td></tr></table>\r\n\r\n",
              Body({{{{"a", {}}}, Indented(100, -40)}}));
}

TEST(RichTextHtml, ListsOpenOnceAndCloseBeforeARow)
{
    const wxRichTextAttr bullet = Bulleted(60, wxTEXT_ATTR_BULLET_STYLE_STANDARD);
    const wxString body =
        Body({{{{"a", {}}}, bullet}, {{{"b", {}}}, bullet}, {{{"c", {}}}, bullet}, {{{"d", {}}}, {}}});
    // Equal bullets on neighbouring paragraphs share one list, and the plain paragraph closes it
    // before its own row.
    EXPECT_EQ("<p align=\"left\"><ul><li> a\r\n<li> b\r\n<li> c\r\n</ul>" + Row("d"), body);

    const wxRichTextAttr numbered =
        Bulleted(60, wxTEXT_ATTR_BULLET_STYLE_ARABIC | wxTEXT_ATTR_BULLET_STYLE_PERIOD);
    const wxString ordered = Body({{{{"a", {}}}, numbered}, {{{"b", {}}}, numbered}});
    // The first and the last hit agree when the tag occurs once, but also when it is missing; the
    // next check rules that out.
    EXPECT_EQ(ordered.find("<ol"), ordered.rfind("<ol")) << ordered;
    EXPECT_TRUE(ordered.StartsWith("<p align=\"left\"><ol type=\"1\"><li> a")) << ordered;
    // No paragraph follows, so here the end of the text closes the list.
    EXPECT_TRUE(ordered.EndsWith("<li> b\r\n</ol>")) << ordered;
}

TEST(RichTextHtml, PageBreakStartsASecondTable)
{
    // The break is an attribute of the second paragraph and takes effect before it.
    const wxString html = Fragment({{{{"a", {}}}, {}}, {{{"b", {}}}, PageBreak()}});
    EXPECT_EQ(Open + "\r\n" + Row("a") +
                  "</td></tr></table><div style=\"page-break-after:always\"></div>\r\n" + Open + Row("b") +
                  Close,
              html);
}

TEST(RichTextHtml, ImageIsPrecededByABreak)
{
    wxRichTextBuffer buffer;
    Fill(buffer, {{{{"a", {}}}, {}}});
    auto* para = wxDynamicCast(buffer.GetChildren().GetFirst()->GetData(), wxRichTextParagraph);
    wxImage image(2, 2);
    // The image's pixels do not matter, as the check stops at the start of the data address.
    // Appending after Fill makes the positions stale, hence the second UpdateRanges.
    para->AppendChild(new wxRichTextImage(image, para));
    buffer.UpdateRanges();
    const wxString html = WriteRichTextHtml(buffer, ndwxRichTextHTMLHandler::OPTION_FRAGMENT);
    EXPECT_NE(wxString::npos, html.find("a<br><img src=\"data:")) << html;
}

TEST(RichTextHtml, EveryLineEndsWithCrLf)
{
    // A plain row, an indented table and an empty paragraph write their line ends in different
    // shapes.
    const wxString html = Fragment({{{{"a", {}}}, {}}, {{{"b", {}}}, Indented(100, 0)}, {{}, {}}});
    for (size_t i = 0; i < html.length(); ++i)
    {
        if (html[i] == '\n')
        {
            EXPECT_TRUE(i > 0 && html[i - 1] == '\r') << i;
        }
    }
}

class RichTextStoredForms : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "test");
        panel = new TRichEditPanel(frame);
        other = new TRichEditPanel(frame);
    }
    // The frame takes its child panels with it.
    void TearDown() override { frame->Destroy(); }

    wxFrame* frame = nullptr;
    TRichEditPanel* panel = nullptr;
    TRichEditPanel* other = nullptr;
};

TEST_F(RichTextStoredForms, SaveThenLoadKeepsTextAndStyles)
{
    wxRichTextCtrl* ctrl = panel->GetRichTextCtrl();
    // Positions used below: 0 to 5 is the first word, 7 to 13 the bracketed one, 15 the ampersand,
    // 24 the start of the second line and 30 to 34 its last word. The end given to SetStyle is not
    // included.
    panel->SetPlainText(L"Zażółć <gęślą> & \"jaźń\"\nDruga linia");
    ctrl->SetStyle(0, 6, Bold());
    ctrl->SetStyle(7, 14, Italic());
    wxRichTextAttr red = Colour(wxColour(200, 0, 0));
    ctrl->SetStyle(15, 16, red);
    ctrl->SetStyle(30, 35, Aligned(wxTEXT_ALIGNMENT_CENTRE));

    const wxString xml = panel->GetContentXml();
    ASSERT_FALSE(xml.empty());
    other->SetContentXml(xml);
    EXPECT_EQ(panel->GetPlainText(), other->GetPlainText());
    // Writing the XML again shows a lost style, which the plain text could not.
    EXPECT_EQ(xml, other->GetContentXml());

    wxRichTextCtrl* copy = other->GetRichTextCtrl();
    const auto styleAt = [copy](long pos)
    {
        wxRichTextAttr attr;
        EXPECT_TRUE(copy->GetStyle(pos, attr)) << pos;
        return attr;
    };
    EXPECT_EQ(wxFONTWEIGHT_BOLD, styleAt(2).GetFontWeight());
    EXPECT_EQ(wxFONTSTYLE_ITALIC, styleAt(8).GetFontStyle());
    // Position 8 is inside the italic word and 14 is the space right after it, so these two catch
    // a style spreading past its range.
    EXPECT_NE(wxFONTWEIGHT_BOLD, styleAt(8).GetFontWeight());
    EXPECT_NE(wxFONTSTYLE_ITALIC, styleAt(14).GetFontStyle());
    EXPECT_EQ(wxColour(200, 0, 0), styleAt(15).GetTextColour());
    EXPECT_EQ(wxTEXT_ALIGNMENT_CENTRE, styleAt(32).GetAlignment());
    EXPECT_EQ(wxTEXT_ALIGNMENT_LEFT, styleAt(2).GetAlignment());

    EXPECT_EQ(panel->GetContentHtml(), other->GetContentHtml());
    // HTML made straight from the XML must match, further down, the document written by the panel
    // that loaded that XML.
    const wxString html = RichTextXmlToHtml(xml);
    EXPECT_TRUE(html.StartsWith(Head)) << html;
    EXPECT_TRUE(html.Contains(L"<b>Zażółć</b>")) << html;
    EXPECT_TRUE(html.Contains(L"<i>&lt;gęślą&gt;</i>")) << html;
    EXPECT_TRUE(html.Contains("align=\"center\"")) << html;
    EXPECT_EQ(html, other->GetContentHtmlDocument());
    EXPECT_TRUE(panel->GetContentHtml().StartsWith(Open));
}

TEST_F(RichTextStoredForms, DeclaredEncodingOfAnAlreadyDecodedText)
{
    panel->SetPlainText(L"Łódź");
    wxString xml = panel->GetContentXml();
    // Without this the replacement could find nothing and the test would pass on unchanged text.
    ASSERT_TRUE(xml.Contains("encoding=\"UTF-8\"")) << xml;
    // The string is already decoded, so the encoding it names must not be applied again; that
    // would garble the Polish letters.
    xml.Replace("encoding=\"UTF-8\"", "encoding=\"windows-1250\"");
    other->SetContentXml(xml);
    EXPECT_EQ(L"Łódź", other->GetPlainText());
    EXPECT_TRUE(RichTextXmlToHtml(xml).Contains(L"Łódź"));
}

TEST_F(RichTextStoredForms, EmptyAndBrokenTexts)
{
    EXPECT_EQ("", RichTextXmlToHtml(""));
    panel->SetPlainText("bez zmian");
    // Empty XML leaves the present text alone instead of clearing it.
    panel->SetContentXml("");
    EXPECT_EQ("bez zmian", panel->GetPlainText());

    // Not XML: nothing is reported and the editor stays usable.
    panel->SetContentXml("<richtext><paragraph");
    panel->SetPlainText("dalej");
    EXPECT_EQ("dalej", panel->GetPlainText());
    EXPECT_FALSE(panel->GetContentHtml().empty());
}

TEST_F(RichTextStoredForms, PlainTextKeepsParagraphsAndDropsFormatting)
{
    panel->SetPlainText("jeden\ndwa");
    panel->GetRichTextCtrl()->SetStyle(0, 5, Bold());
    EXPECT_EQ("jeden\ndwa", panel->GetPlainText());
    other->SetContentXml(panel->GetContentXml());
    EXPECT_EQ("jeden\ndwa", other->GetPlainText());
}
