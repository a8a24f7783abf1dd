/*
 * Checks the escaping of XML text, and the searches and edits by element name on small parsed
 * trees. ParseXmlText hands over the root in an owning pointer, so nodes found below it may be
 * used only while that pointer lives. FindXmlNode stops at the first element of a name, whereas
 * FindXmlNodeText passes over empty ones.
 */
#include "core/XmlHelpers.h"
#include "core/XmlTextHelpers.h"
#include <gtest/gtest.h>
#include <wx/xml/xml.h>

using namespace szk;

TEST(XmlHelpers, EscapingBothWays)
{
    EXPECT_EQ(XmlEscape("a&b<c>"), "a&amp;b&lt;c&gt;");
    EXPECT_EQ(XmlEscape("\"x\" 'y'"), "&quot;x&quot; 'y'");
    // An ampersand is escaped even where it already starts an entity, and unescaping takes off one
    // level only.
    EXPECT_EQ(XmlEscape("&amp;"), "&amp;amp;");
    EXPECT_EQ(XmlUnescape("&amp;lt;"), "&lt;");
    EXPECT_EQ(XmlUnescape("&lt;&gt;&quot;&amp;"), "<>\"&");
    for (const wxString& text : {wxString("a&b<c>\"d\""), wxString(L"zażółć &lt;"), wxString()})
        EXPECT_EQ(XmlUnescape(XmlEscape(text)), text);
}

TEST(XmlHelpers, SearchInDocumentOrder)
{
    auto root = ParseXmlText("<DATA><R><A></A><B><C>deep</C></B></R><A>later</A><C>last</C><D/></DATA>");
    ASSERT_TRUE(root);
    // The first element of the name wins, even with an empty text.
    wxXmlNode* a = FindXmlNode(root.get(), "A");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->GetParent()->GetName(), "R");
    EXPECT_EQ(FindXmlNode(root.get(), "C")->GetNodeContent(), "deep");
    EXPECT_EQ(FindXmlNode(root.get(), "X"), nullptr);
    EXPECT_EQ(FindXmlNode(nullptr, "A"), nullptr);

    // An empty text deeper in an earlier sibling does not stop the text search.
    EXPECT_EQ(FindXmlNodeText(root.get(), "A"), "later");
    EXPECT_EQ(FindXmlNodeText(root.get(), "C"), "deep");
    EXPECT_EQ(FindXmlNodeText(root.get(), "D"), "");
    // The search starts at the later A and goes on through its siblings, so the C inside R is out
    // of its reach.
    EXPECT_EQ(FindXmlNodeTextFrom(root->GetChildren()->GetNext(), "C"), "last");
}

TEST(XmlHelpers, SetNodeText)
{
    auto root = ParseXmlText("<DATA><R><A>1</A><B/></R></DATA>");
    ASSERT_TRUE(root);
    wxXmlNode* changed = SetXmlNodeText(root.get(), "A", "2");
    ASSERT_TRUE(changed);
    EXPECT_EQ(FindXmlNodeText(root.get(), "A"), "2");
    // B has no text node yet, so there is none to overwrite.
    ASSERT_TRUE(SetXmlNodeText(root.get(), "B", "new"));
    EXPECT_EQ(FindXmlNodeText(root.get(), "B"), "new");
    // The first child itself is not a candidate.
    EXPECT_EQ(SetXmlNodeText(root.get(), "R", "x"), nullptr);
    EXPECT_EQ(SetXmlNodeText(root.get(), "X", "x"), nullptr);
    wxXmlNode empty(wxXML_ELEMENT_NODE, "DATA");
    EXPECT_EQ(SetXmlNodeText(&empty, "A", "x"), nullptr);
}
