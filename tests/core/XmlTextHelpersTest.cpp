/*
 * Checks the XML text parser and the small helpers around it, mostly by writing a tree out as text
 * and comparing that with an expected string or with the dump of another parser's tree.
 * AppendTableRows, the direct way for plain table rows, must either build what the full parse
 * builds or refuse and append nothing. The remaining tests cover failures reported in the log or
 * in a message box, a file in windows-1250, and the reading of attributes and texts.
 */
#include "core/XmlTextHelpers.h"

#include "core/TextHelpers.h"
#include "tests/support/ScriptedEngine.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/sstream.h>
#include <wx/testing.h>

using namespace szk;

namespace
{
// Element names, attributes and texts of a tree, one line per node.
wxString XmlTextHelpersDump(const wxXmlNode* node, int depth = 0)
{
    // Two blanks for each level. No end tags are written, so nesting shows by indentation alone:
    // <A><B/></A> gives "<A>", then "  <B>".
    wxString out = wxString(' ', depth * 2);
    switch (node->GetType())
    {
    case wxXML_ELEMENT_NODE:
        out << "<" << node->GetName();
        for (const wxXmlAttribute* a = node->GetAttributes(); a; a = a->GetNext())
            out << " " << a->GetName() << "=[" << a->GetValue() << "]";
        out << ">";
        break;
    case wxXML_TEXT_NODE:
        out << "text[" << node->GetContent() << "]";
        break;
    case wxXML_CDATA_SECTION_NODE:
        out << "cdata[" << node->GetContent() << "]";
        break;
    default:
        // Other kinds of node get a line too, so a comment or processing instruction kept in a
        // tree would make the comparison fail.
        out << "other " << int(node->GetType());
    }
    out << "\n";
    for (const wxXmlNode* c = node->GetChildren(); c; c = c->GetNext())
        out << XmlTextHelpersDump(c, depth + 1);
    return out;
}
} // namespace

TEST(XmlTextHelpersTest, ParsesWellFormedDocuments)
{
    // Each document stands with its expected dump. Blanks alone between elements are dropped.
    // Comments and processing instructions vanish, and the text around them joins into one node.
    // Both \r\n and a single \r become \n, while a tab in an attribute becomes a blank. Entities
    // are decoded once, so "&amp;lt;" stays "&lt;". The declared windows-1250 has no effect, as
    // the text is already in wide characters.
    const struct
    {
        const wchar_t* text;
        const wchar_t* tree;
    } cases[] = {
        {L"<?xml version=\"1.0\" encoding=\"windows-1250\"?>\n<A x=\"1\" y='ą\"b'>Żółw</A>",
         L"<A x=[1] y=[ą\"b]>\n  text[Żółw]\n"},
        {L"<A>\n  <B/>\n  <C>t</C>\n</A>", L"<A>\n  <B>\n  <C>\n    text[t]\n"},
        {L"<A>&lt;&gt;&amp;&quot;&apos;&#65;&#x105;</A>", L"<A>\n  text[<>&\"'Aą]\n"},
        {L"<A v=\"a&amp;lt;b\tc\"/>", L"<A v=[a&lt;b c]>\n"},
        {L"<!-- c --><A>x<!-- inner -->y<?pi z?></A><!-- after -->", L"<A>\n  text[xy]\n"},
        {L"<A><![CDATA[<b>&amp;]]></A>", L"<A>\n  cdata[<b>&amp;]\n"},
        {L"<!DOCTYPE A [<!ENTITY e \"x\">]><A/>", L"<A>\n"},
        {L"<A>a\r\nb\rc</A>", L"<A>\n  text[a\nb\nc]\n"},
        {L"<td type = \"3\" >ID_KLIENT</td >", L"<td type=[3]>\n  text[ID_KLIENT]\n"},
        // Siblings of the same and of other names, attributes in their order.
        {L"<A><B/><B k=\"1\" j=\"2\"/><BB j=\"&amp;\" k=\"\"/><B>x</B><C><C>y</C></C></A>",
         L"<A>\n  <B>\n  <B k=[1] j=[2]>\n  <BB j=[&] k=[]>\n  <B>\n    text[x]\n  <C>\n    <C>\n      "
         L"text[y]\n"},
    };
    for (const auto& c : cases)
    {
        wxString error;
        std::unique_ptr<wxXmlNode> root = ParseXmlText(c.text, &error);
        ASSERT_TRUE(root) << wxString(c.text) << ": " << error;
        EXPECT_EQ(XmlTextHelpersDump(root.get()), wxString(c.tree)) << wxString(c.text);
        // The root hangs on no document or other node, so the unique_ptr is its only owner and
        // frees the children with it.
        EXPECT_EQ(root->GetParent(), nullptr);
    }
}

// Text nodes carry no name, CDATA nodes the name "cdata", elements no
// content: as callers compare them.
TEST(XmlTextHelpersTest, NodeNamesAndContents)
{
    std::unique_ptr<wxXmlNode> root = ParseXmlText(L"<A k=\"v\">t<![CDATA[c]]><B/></A>");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetContent(), "");
    // wxXmlNode uses -1 for an unknown line: the parser records none.
    EXPECT_EQ(root->GetLineNumber(), -1);
    const wxXmlNode* text = root->GetChildren();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetType(), wxXML_TEXT_NODE);
    EXPECT_EQ(text->GetName(), "");
    EXPECT_EQ(text->GetContent(), "t");
    // The dump shows no parent links, so they are checked here node by node.
    EXPECT_EQ(text->GetParent(), root.get());
    const wxXmlNode* cdata = text->GetNext();
    ASSERT_TRUE(cdata);
    EXPECT_EQ(cdata->GetType(), wxXML_CDATA_SECTION_NODE);
    EXPECT_EQ(cdata->GetName(), "cdata");
    EXPECT_EQ(cdata->GetContent(), "c");
    const wxXmlNode* b = cdata->GetNext();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->GetName(), "B");
    EXPECT_EQ(b->GetParent(), root.get());
    EXPECT_EQ(b->GetNext(), nullptr);
    EXPECT_EQ(b->GetChildren(), nullptr);
    EXPECT_EQ(b->GetAttributes(), nullptr);
    ASSERT_TRUE(root->GetAttributes());
    EXPECT_EQ(root->GetAttributes()->GetNext(), nullptr);
}

TEST(XmlTextHelpersTest, MalformedInputGivesNullAndReason)
{
    // Some cases are one character away from a valid document: "&amp" lacks its semicolon, and
    // "x='1'y='2'" the blank between attributes. In the pairs of A with AB and B with BB one name
    // begins with the other, so start and end tags have to be compared at full length. The last
    // case has a declaration but no root element.
    const wchar_t* cases[] = {L"",
                              L"text",
                              L"<A>",
                              L"<A></B>",
                              L"<A x=1/>",
                              L"<A x='1\"/>",
                              L"<A x=\"<\"/>",
                              L"<A>&foo;</A>",
                              L"<A>&#0;</A>",
                              L"<A>&amp</A>",
                              L"<A/><B/>",
                              L"<A/>tail",
                              L"<A><!-- x</A>",
                              L"<A><![CDATA[x</A>",
                              L"<A x='1' x='2'/>",
                              L"<A x='1'y='2'/>",
                              L"<1A/>",
                              L"<A><B></A></B>",
                              L"<AB></A>",
                              L"<A></AB>",
                              L"<A><B></BB></A>",
                              L"<?xml version=\"1.0\"?>"};
    for (const wchar_t* text : cases)
    {
        wxString error;
        EXPECT_FALSE(ParseXmlText(text, &error)) << wxString(text);
        EXPECT_FALSE(error.empty()) << wxString(text);
    }
    // Very deep nesting is refused, not a stack overflow.
    wxString deep;
    // Each element is closed again, so the depth is the only ground for refusing this text.
    for (int i = 0; i < 100000; ++i)
        deep << "<a>";
    for (int i = 0; i < 100000; ++i)
        deep << "</a>";
    EXPECT_FALSE(ParseXmlText(deep));
}

// The same trees as the toolkit's own parser builds.
TEST(XmlTextHelpersTest, MatchesTheToolkitParser)
{
    // The line break between the rows must vanish in both trees, while the blanks around the name
    // in the last cell must stay in both.
    const wxString text =
        L"<?xml version=\"1.0\"?><RESULT><HEADER><STATUS>OK</STATUS></HEADER><DATA><PAR ROWS=\"2\" "
        L"COLS=\"2\"/><DESC><td type=\"3\">ID</td><td type=\"1\">NAZWISKO</td></DESC><TABLE><tr><td>1</td>"
        L"<td>Kowalski &amp; s-ka</td></tr>\n<tr><td/><td>  Łęcki  </td></tr></TABLE></DATA></RESULT>";
    std::unique_ptr<wxXmlNode> ours = ParseXmlText(text);
    ASSERT_TRUE(ours);
    wxStringInputStream in(text);
    wxXmlDocument doc;
    ASSERT_TRUE(doc.Load(in));
    EXPECT_EQ(XmlTextHelpersDump(ours.get()), XmlTextHelpersDump(doc.GetRoot()));
}

namespace
{
// Rows read straight give the general parser's tree, or fail with no row left.
void ExpectRowsReadAsTheFullParse(const wxString& rows, bool plain)
{
    // The start tag has 7 characters and the end tag 8, so the range from 7 to length - 8 holds
    // just the rows. With "<tr></tr>" the text has 24 characters and the range runs from 7 to 16;
    // the second number is an end position, not a length.
    const wxString text = L"<TABLE>" + rows + L"</TABLE>";
    wxXmlNode table(wxXML_ELEMENT_NODE, "TABLE");
    EXPECT_EQ(AppendTableRows(text, 7, text.length() - 8, &table), plain);
    if (!plain)
    {
        EXPECT_EQ(table.GetChildren(), nullptr);
        return;
    }
    std::unique_ptr<wxXmlNode> whole = ParseXmlText(text);
    ASSERT_TRUE(whole);
    EXPECT_EQ(XmlTextHelpersDump(&table), XmlTextHelpersDump(whole.get()));
    // Two dumps can agree while a row points to a wrong parent, so the links are checked apart
    // from them.
    for (const wxXmlNode* row = table.GetChildren(); row; row = row->GetNext())
        ASSERT_EQ(row->GetParent(), &table);
}
} // namespace

TEST(XmlTextHelpersTest, TableRowsAreReadOnlyInTheirPlainForm)
{
    // A refusal does not mean that the rows are malformed. An empty <tr/>, an attribute, a blank
    // inside an end tag, CDATA and a comment are all valid XML that the full parser reads, but
    // they are outside the plain form. The unknown entity and the missing end tags are errors for
    // both. Blanks may stand between rows, other text may not.
    const struct
    {
        const wchar_t* rows;
        bool plain;
    } cases[] = {
        {L"", true},
        {L" \r\n", true},
        {L"<tr><td>1</td><td/><td>a &amp; b&#13;</td></tr>\n<tr><td>  </td></tr>", true},
        {L"<tr></tr>", true},
        {L"<tr/>", false},
        {L"<tr><td a=\"1\">x</td></tr>", false},
        {L"<tr><td>x</td ></tr>", false},
        {L"<tr><td><![CDATA[x]]></td></tr>", false},
        {L"<tr><td>x<!--c--></td></tr>", false},
        {L"<tr><td>&bad;</td></tr>", false},
        {L"<tr><td>x</td></tr>y", false},
        {L"<tr><td>x</td>", false},
        {L"<tr><td>x</td></tr><tr><td>y", false},
    };
    for (const auto& c : cases)
    {
        // Failures are reported at the helper's own lines, so the trace is what names the case.
        SCOPED_TRACE(c.rows);
        ExpectRowsReadAsTheFullParse(c.rows, c.plain);
    }
}

TEST(XmlTextHelpersTest, LongTableRowsMatchTheFullParse)
{
    // Over a million characters, faults at either end and in the middle.
    const wxString note(L'ś', 200);
    // A row has at least 258 characters, 200 of them from the note, so 5000 rows come to more than
    // 1,290,000. Each row also has an empty cell and one with a single blank, which the two ways
    // of reading must treat alike.
    wxString rows;
    for (int i = 0; i < 5000; ++i)
        rows +=
            wxString::Format(L"<tr><td>%d</td><td>Łęcki &amp; %d %s</td><td/><td> </td></tr>\n", i, i, note);
    // The first row start in the second half, so the inserted text falls exactly between two rows.
    // The cases insert into copies, because insert changes the string it is called on.
    const size_t middle = rows.find(L"<tr>", rows.length() / 2);
    const struct
    {
        const char* name;
        wxString rows;
        bool plain;
    } cases[] = {
        {"plain", rows, true},
        {"fault in the first part", L"<tr/>" + rows, false},
        {"fault in the last part", rows + L"<tr><td>x</td>", false},
        {"row start inside a row", wxString(rows).insert(middle, L"<tr><td>x</td>"), false},
        {"text between rows", wxString(rows).insert(middle, L"x"), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ExpectRowsReadAsTheFullParse(c.rows, c.plain);
    }
}

TEST(XmlTextHelpersTest, ParseXmlStringLogsFailures)
{
    // The name shows whether a failed parse touched the caller's node: it must still be KEEP after
    // both failures and change only with the first success.
    wxXmlNode out(wxXML_ELEMENT_NODE, "KEEP");
    {
        test::LogCapture log;
        EXPECT_FALSE(ParseXmlString("<A><B></A>", out, "Lista"));
        // A failure logs two messages, first the refused text and then the reason, with the
        // caller's label before it.
        ASSERT_EQ(log.Messages().size(), 2u);
        EXPECT_TRUE(log.Messages()[0].EndsWith("<A><B></A>"));
        EXPECT_TRUE(log.Messages()[1].EndsWith(L" Lista: Błąd w formacie XML zadanego ciągu"));
    }
    {
        test::LogCapture log;
        // The text holds a format sequence and must reach the log as it stands. Without a label,
        // the reason must not begin with a stray colon.
        EXPECT_FALSE(ParseXmlString("%s<", out));
        ASSERT_EQ(log.Messages().size(), 2u);
        EXPECT_TRUE(log.Messages()[0].EndsWith(" %s<"));
        EXPECT_TRUE(log.Messages()[1].EndsWith(L" Błąd w formacie XML zadanego ciągu"));
        EXPECT_FALSE(log.Messages()[1].Contains(":  Błąd"));
    }
    EXPECT_EQ(out.GetName(), "KEEP");

    ASSERT_TRUE(ParseXmlString(L"<?xml version=\"1.0\" encoding=\"windows-1250\"?><tr><td>ą</td></tr>", out));
    EXPECT_EQ(out.GetName(), "tr");
    EXPECT_EQ(GetXmlNodeText(out.GetChildren()), L"ą");
}

TEST(XmlTextHelpersTest, LoadXmlFileReadsWindows1250)
{
    const wxString path = wxFileName::CreateTempFileName("szkxml");
    ASSERT_TRUE(WriteStringToFile(path, wxString(L"<?xml version=\"1.0\" encoding=\"windows-1250\"?>"
                                                 L"<WZOR NAZWA=\"Świadectwo\"><T>żółć</T></WZOR>")));
    wxXmlNode out;
    ASSERT_TRUE(LoadXmlFile(path, out));
    EXPECT_EQ(GetXmlAttribute(&out, "NAZWA"), L"Świadectwo");
    EXPECT_EQ(GetXmlNodeText(out.GetChildren()), L"żółć");

    ASSERT_TRUE(WriteStringToFile(path, std::string("<WZOR>")));
    // wxTEST_DIALOG answers the message box that the call opens, so the test does not wait for a
    // user, and it fails if the expected box does not come.
    wxTEST_DIALOG(EXPECT_FALSE(LoadXmlFile(path, out)),
                  test::ExpectBox(L"Błąd w formacie XML zadanego ciągu", L"Błąd"));
    EXPECT_EQ(out.GetName(), "WZOR");
    wxRemoveFile(path);
}

TEST(XmlTextHelpersTest, CdataEndEscape)
{
    // A CDATA section ends at the first "]]>", so its content cannot hold that sequence. Both
    // occurrences have to be replaced, the one at the very end included.
    const wxString text = "a]]>b]]>";
    const wxString escaped = EscapeCdataEnd(text);
    EXPECT_EQ(escaped, "a<-CEND->b<-CEND->");
    EXPECT_EQ(UnescapeCdataEnd(escaped), text);
}

TEST(XmlTextHelpersTest, SmallReaders)
{
    // The text of F is escaped twice. The parser takes off one level, which leaves "x&amp;y", and
    // passing true to GetXmlNodeText takes off the second.
    std::unique_ptr<wxXmlNode> root = ParseXmlText("<R A=\"1\" B=\"2\"><F>x&amp;amp;y</F><E/></R>");
    ASSERT_TRUE(root);
    const wxXmlNode* f = root->GetChildren();
    EXPECT_EQ(GetXmlNodeText(f), "x&amp;y");
    EXPECT_EQ(GetXmlNodeText(f, true), "x&y");
    EXPECT_EQ(GetXmlNodeText(f->GetNext()), "");
    EXPECT_EQ(GetXmlNodeText(nullptr), "");

    EXPECT_EQ(GetXmlAttribute(root.get(), "B", "d"), "2");
    EXPECT_EQ(GetXmlAttribute(root.get(), "C", "d"), "d");
    wxString value = "unchanged";
    // A missing attribute leaves the variable alone, so a caller can put a default into it
    // beforehand.
    EXPECT_FALSE(ReadXmlAttribute(root.get(), "C", value));
    EXPECT_EQ(value, "unchanged");
    EXPECT_TRUE(ReadXmlAttribute(root.get(), "A", value));
    EXPECT_EQ(value, "1");
    ASSERT_NE(FindXmlProperty(root.get(), "B"), nullptr);
    EXPECT_EQ(FindXmlProperty(root.get(), "B")->GetValue(), "2");
    // Attribute names are compared with regard to case.
    EXPECT_EQ(FindXmlProperty(root.get(), "b"), nullptr);

    wxXmlNode parent(wxXML_ELEMENT_NODE, "P");
    // A wxXmlNode deletes its children, so the nodes made with new belong to the parent once they
    // are appended.
    AppendXmlChild(&parent, new wxXmlNode(wxXML_ELEMENT_NODE, "1"));
    AppendXmlChild(&parent, new wxXmlNode(wxXML_ELEMENT_NODE, "2"));
    AppendXmlChild(&parent, new wxXmlNode(wxXML_ELEMENT_NODE, "3"));
    EXPECT_EQ(XmlTextHelpersDump(&parent), "<P>\n  <1>\n  <2>\n  <3>\n");
}

TEST(XmlTextHelpersTest, CharacterData)
{
    // The characters come as a begin and an end pointer, and the result is added after what the
    // string already holds. Line ends are normalised as in a full parse, and the hexadecimal
    // reference is decoded to one letter.
    const std::wstring in = L"a&amp;b\r\nc&#x142;";
    wxString out = "pre:";
    EXPECT_TRUE(AppendXmlCharacterData(in.data(), in.data() + in.size(), out));
    EXPECT_EQ(out, L"pre:a&b\ncł");
    // This entity belongs to HTML. XML itself predefines only amp, lt, gt, quot and apos.
    const std::wstring bad = L"a&nbsp;";
    EXPECT_FALSE(AppendXmlCharacterData(bad.data(), bad.data() + bad.size(), out));
}
