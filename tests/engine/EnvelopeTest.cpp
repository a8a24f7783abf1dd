// The envelope of every answer shape, on the wire in windows-1250.
#include "EngineFixture.h"

namespace szk::engine::test
{

class EnvelopeTest : public EngineFixture
{
};

TEST_F(EnvelopeTest, StatusErrorAndDeclaration)
{
    std::string wire = Akcja("<BAZA_BLOKUJ_ZAPIS/>");
    EXPECT_EQ(wire, "<?xml version=\"1.0\" encoding=\"windows-1250\"?>"
                    "<RESULT><HEADER><STATUS>OK</STATUS></HEADER></RESULT>");
    Send("<BAZA_ODBLOKUJ_ZAPIS/>");

    Reply err = Send("<NIEZNANE_POLECENIE/>");
    EXPECT_EQ(err.status(), "ERR");
    EXPECT_EQ(err.desc(), "Nieznane polecenie: NIEZNANE_POLECENIE");
    EXPECT_FALSE(err.data());
}

TEST_F(EnvelopeTest, IdRecordAndTable)
{
    Reply id = Send("<PROBA_NOWY NAZWISKO=\"Żółć\" IMIE=\"Ąna\" WIEK=\"7\"/>");
    ASSERT_TRUE(id.ok()) << id.raw;
    EXPECT_EQ(id.data().first_child().type(), pugi::node_pcdata);
    long long n = id.id();
    EXPECT_GT(n, 0);

    Reply rec = Send("<PROBA_DANE ID_PROBA=\"" + std::to_string(n) + "\"/>");
    ASSERT_TRUE(rec.ok()) << rec.raw;
    EXPECT_STREQ(rec.data().first_child().name(), "PROBA");
    EXPECT_EQ(rec.field("NAZWISKO"), "Żółć");
    EXPECT_EQ(rec.field("WIEK"), "7");

    Reply tab = Send("<PROBA_LISTA/>");
    ASSERT_TRUE(tab.ok()) << tab.raw;
    pugi::xml_node d = tab.data();
    EXPECT_STREQ(d.first_child().name(), "PAR");
    EXPECT_EQ(tab.rows(), 1);
    EXPECT_EQ(d.child("PAR").attribute("COLS").as_int(), 7);
    pugi::xml_node desc = d.child("DESC");
    EXPECT_STREQ(desc.first_child().child_value(), "ID_PROBA");
    EXPECT_STREQ(desc.first_child().attribute("type").value(), "3");
    EXPECT_STREQ(desc.find_child_by_attribute("type", "1").child_value(), "NAZWISKO");
    pugi::xml_node cells = d.child("TABLE").child("tr");
    EXPECT_STREQ(cells.first_child().next_sibling().child_value(), "Żółć");
}

TEST_F(EnvelopeTest, TextRowsOnRequest)
{
    Send("<PROBA_NOWY NAZWISKO=\"A&amp;B\"/>");
    Send("<PROBA_NOWY NAZWISKO=\"C\"/>");
    Reply r = Send("<PROBA_LISTA FORMAT=\"XMLSTR\"/>");
    ASSERT_TRUE(r.ok()) << r.raw;
    EXPECT_FALSE(r.data());
    EXPECT_EQ(r.sdata().child("PAR").attribute("ROWS").as_int(), 2);
    // The client cuts the rows out as text and parses them one by one.
    std::size_t a = r.raw.find("<STRD>"), b = r.raw.find("</STRD>");
    ASSERT_NE(a, std::string::npos);
    EXPECT_EQ(r.raw.substr(a + 6, 17), "<tr><td>1</td><td");
    EXPECT_NE(r.raw.find("A&amp;B", a), std::string::npos);
    EXPECT_LT(r.raw.find("A&amp;B", a), b);
}

// A table cell keeps its text as stored: markup characters and a carriage
// return escaped, line feeds, tabs and letters as they are.
TEST_F(EnvelopeTest, TableCellsEscapeWhatMarkupWouldRead)
{
    ASSERT_TRUE(Send("<PROBA_NOWY NAZWISKO=\"&lt;a&gt; &quot;b&quot; &amp; c&#13;&#10;d&#9;ż\"/>").ok());
    for (const char* form : {"", " FORMAT=\"XMLSTR\""})
    {
        Reply r = Send(std::string("<PROBA_LISTA") + form + "/>");
        ASSERT_TRUE(r.ok()) << r.raw;
        EXPECT_NE(r.raw.find("<td>&lt;a&gt; &quot;b&quot; &amp; c&#13;\nd\tż</td>"), std::string::npos)
            << form << r.raw;
    }
}

// A record's fields stand in the columns' order under their names, a value
// escaped as a table cell's is; a row without anything to escape is
// written the same.
TEST_F(EnvelopeTest, RecordFieldsEscapeWhatMarkupWouldRead)
{
    ASSERT_TRUE(Send("<PROBA_NOWY NAZWISKO=\"Nowak\" IMIE=\"Ewa\" WIEK=\"7\"/>").ok());
    ASSERT_TRUE(
        Send("<PROBA_NOWY NAZWISKO=\"&lt;a&gt; &quot;b&quot; &amp; c&#13;&#10;d&#9;ż\" IMIE=\"Ął\"/>").ok());
    const std::string plain = Send("<PROBA_DANE ID_PROBA=\"1\"/>").raw;
    EXPECT_NE(plain.find("<DATA><PROBA><ID_PROBA>1</ID_PROBA><NAZWISKO>Nowak</NAZWISKO><IMIE>Ewa</IMIE>"
                         "<WIEK>7</WIEK><KWOTA></KWOTA><STATUS>1</STATUS><UWAGI></UWAGI></PROBA></DATA>"),
              std::string::npos)
        << plain;
    const std::string marked = Send("<PROBA_DANE ID_PROBA=\"2\"/>").raw;
    EXPECT_NE(
        marked.find("<DATA><PROBA><ID_PROBA>2</ID_PROBA><NAZWISKO>&lt;a&gt; &quot;b&quot; &amp; "
                    "c&#13;\nd\tż</NAZWISKO><IMIE>Ął</IMIE><WIEK></WIEK><KWOTA></KWOTA><STATUS>1</STATUS>"
                    "<UWAGI></UWAGI></PROBA></DATA>"),
        std::string::npos)
        << marked;
}

TEST_F(EnvelopeTest, HtmlPagePayload)
{
    Send("<PROBA_NOWY NAZWISKO=\"x]]&gt;y\" IMIE=\"Łucja\"/>");
    Reply r = Send("<PROBA_HDANE ID_PROBA=\"1\"/>");
    ASSERT_TRUE(r.ok()) << r.raw;
    // One CDATA section in DATA; a CDATA end inside is written "<-CEND->".
    std::size_t a = r.raw.find("<DATA><![CDATA[");
    ASSERT_NE(a, std::string::npos);
    std::size_t b = r.raw.find("]]></DATA>");
    std::string page = r.raw.substr(a + 15, b - a - 15);
    EXPECT_NE(page.find("<title>PROBA - dane</title>"), std::string::npos);
    EXPECT_NE(page.find("charset=windows-1250"), std::string::npos);
    EXPECT_NE(page.find("x]]&gt;y"), std::string::npos);
    EXPECT_NE(page.find("Łucja"), std::string::npos);
    EXPECT_EQ(page.find("]]>"), std::string::npos);

    Reply list = Send("<PROBA_HLISTA/>");
    EXPECT_NE(list.raw.find("<title>PROBA - lista</title>"), std::string::npos);

    // A text payload that holds a CDATA end.
    EXPECT_EQ(
        Answer::Html("a]]>b]]>").envelope(),
        "<RESULT><HEADER><STATUS>OK</STATUS></HEADER><DATA><![CDATA[a<-CEND->b<-CEND->]]></DATA></RESULT>");
}

} // namespace szk::engine::test
