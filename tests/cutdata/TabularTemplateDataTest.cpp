// The tabular template's own rules without the engine: its documents read
// and written, input-field types, paper presets, the exchange file's code
// page and the field dictionary's type codes.
#include "cutdata/TFTabWzorzec.h"
#include "cutdata/TPTabRapFiltr.h"
#include "cutdata/TTabWzorzec.h"
#include "cutdata/TWzorzecData.h"
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

using namespace szk;

namespace
{
// The dictionary as a test needs it, the program's own put back after.
class DictionaryScope
{
public:
    // The initializer copies the current dictionary before the body replaces it; the other way
    // round there would be nothing to restore. DATE_TIME gets type code 11, date and time, and
    // MATERIAL code 1, text.
    DictionaryScope() : kept(FieldDictionary().Fields())
    {
        FieldDictionary().SetFields(
            {{1, "DATE_TIME", 11, "Data", 2}, {2, "MATERIAL", 1, wxString::FromUTF8("Materiał"), 1}});
    }
    // Runs on the early return of a failed ASSERT too, so the shared dictionary does not carry the
    // test's two fields into the next test.
    ~DictionaryScope() { FieldDictionary().SetFields(kept); }

private:
    std::vector<TabField> kept;
};

wxArrayString Strings(std::initializer_list<const char*> items)
{
    wxArrayString out;
    for (const char* i : items)
        out.push_back(i);
    return out;
}

// Lets a field read itself from the root of a parsed text. The load is checked with EXPECT because
// ASSERT cannot be used in a function that returns a value.
TTemplateField FieldFrom(const wxString& xml)
{
    wxXmlDocument doc;
    wxStringInputStream in(xml);
    EXPECT_TRUE(doc.Load(in));
    TTemplateField f;
    f.FromXml(doc.GetRoot());
    return f;
}
} // namespace

TEST(TabularTemplateDataTest, InputFieldTypesFollowTheirWordAndMask)
{
    // Under the word TEKST the mask decides the type: six # make an integer, five leave it text.
    // The word is matched in either case, as "tekst" shows, but only a capital T means required:
    // "t", "1", "N" and an empty text all give false.
    const struct
    {
        const char* word;
        const char* mask;
        const char* required;
        int type;
        bool isRequired;
    } cases[] = {
        {"TEKST", "######", "T", kFieldInteger, true},  {"TEKST", "#####", "N", kFieldText, false},
        {"tekst", "######", "t", kFieldInteger, false}, {"WYBOR", "", "1", kFieldChoice, false},
        {"KWOTA", "", "T", kFieldAmount, true},         {"ODSTEP", "", "", kFieldSpacer, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.word);
        // Options and width are the same in each case, so they are checked under every type
        // listed. Options are read whatever their elements are called, and the width "12x" gives
        // 12, its leading digits.
        const TTemplateField f =
            FieldFrom(wxString::Format("<POLE><NAZWA>A</NAZWA><TYP>%s</TYP><MASKA>%s</MASKA>"
                                       "<WYMAGANE>%s</WYMAGANE><OPCJE><X>tak</X><Y>nie</Y>"
                                       "</OPCJE><SZEROKOSC>12x</SZEROKOSC></POLE>",
                                       c.word, c.mask, c.required));
        EXPECT_EQ(f.type, c.type);
        EXPECT_EQ(f.required, c.isRequired);
        EXPECT_EQ(f.options, Strings({"tak", "nie"}));
        EXPECT_EQ(f.width, 12);
    }
    // An integer field is written as text and read back by its mask.
    TTemplateField integer;
    integer.name = "ILE";
    integer.type = kFieldInteger;
    // The mask carries the type through the document: TEKST is also the word of a text field, so
    // without the six # this would be read back as kFieldText.
    integer.mask = "######";
    EXPECT_EQ(FieldFrom(integer.ToXml()).type, kFieldInteger);
    EXPECT_NE(integer.ToXml().Find("<TYP>TEKST</TYP>"), wxNOT_FOUND);
}

TEST(TabularTemplateDataTest, DocumentsRoundTripWithTheirValuesDecodedOnce)
{
    DictionaryScope dictionary;
    TTabWzorzec data;
    // The first description differs from the dictionary's, so its replacement shows. The second
    // holds a bare < beside the literal text &lt;, which a second decoding would turn into another
    // <.
    data.columns = {{1, "MATERIAL", "stary opis", 1, 0, "", 0},
                    {2, "ILE", "A & B <&lt;>", 0, 1, "WIDTH*2", 4}};
    TTemplateField field;
    field.name = "MAT";
    field.opis = "Opis & \"cytat\"";
    field.type = kFieldChoice;
    field.options = Strings({"TAK", "<NIE>"});
    data.fields = {field};
    data.filter = {{"", "(", "MATERIAL", "zgodne z", "ab*&", "", ""},
                   {"lub", "", "DATE_TIME", ">=", "", "MAT", ")"}};

    TTabWzorzec read;
    // Another name beforehand proves that the CUT_DATA expected below is set by the parsing and
    // not left from construction.
    read.tableName = "INNA";
    ASSERT_TRUE(read.ParseColumnsXml(data.GetColumnsXml()));
    ASSERT_TRUE(read.ParseFieldsXml(data.GetFieldsXml()));
    ASSERT_TRUE(read.ParseFilterXml(data.GetFilterXml()));
    EXPECT_EQ(read.tableName, "CUT_DATA");
    ASSERT_EQ(read.columns.size(), 2u);
    // A table column takes the dictionary's description; a computed one keeps its own.
    EXPECT_EQ(read.columns[0].opis, wxString::FromUTF8("Materiał"));
    EXPECT_EQ(read.columns[1].opis, "A & B <&lt;>");
    EXPECT_EQ(read.columns[1].script, "WIDTH*2");
    ASSERT_EQ(read.fields.size(), 1u);
    EXPECT_EQ(read.fields[0].opis, field.opis);
    EXPECT_EQ(read.fields[0].options, field.options);
    ASSERT_EQ(read.filter.size(), 2u);
    EXPECT_EQ(read.filter[0].constant, "ab*&");
    EXPECT_EQ(read.filter[1].input, "MAT");
    EXPECT_TRUE(read.FilterUses("MAT"));
    EXPECT_EQ(read.GetFieldsXml(), data.GetFieldsXml());
    EXPECT_EQ(read.GetFilterXml(), data.GetFilterXml());

    // Empty documents empty their parts.
    ASSERT_TRUE(read.ParseFieldsXml(wxEmptyString));
    ASSERT_TRUE(read.ParseFilterXml(wxEmptyString));
    EXPECT_TRUE(read.fields.empty());
    EXPECT_TRUE(read.filter.empty());
}

TEST(TabularTemplateDataTest, AStoredFilterOfMoreThanSixRowsIsRefused)
{
    wxString xml = "<FILTR>";
    for (int i = 0; i < 7; ++i)
        xml += "<FILTR_POZ><POLE>MATERIAL</POLE><WARUNEK>=</WARUNEK></FILTR_POZ>";
    xml += "</FILTR>";
    TTabWzorzec data;
    // A row is put in beforehand so that the empty filter after the refusal shows a clearing, not
    // just a filter left unfilled.
    data.filter = {{"", "", "MATERIAL", "=", "x", "", ""}};
    EXPECT_FALSE(data.ParseFilterXml(xml));
    EXPECT_TRUE(data.filter.empty());
    EXPECT_NE(data.lastError.Find("7"), wxNOT_FOUND);
    wxLogNull quiet;
    EXPECT_FALSE(data.ParseFilterXml("<FILTR><FILTR_POZ>"));
}

TEST(TabularTemplateDataTest, PaperPresetsAndTheExchangeFilesCodePage)
{
    const int presets[] = {3, 7, 2, 8, 1, 4, 5, 6, 9, 10};
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_EQ(TFTabWzorzec::PaperPreset(i), presets[i]);
        EXPECT_EQ(TFTabWzorzec::PaperPosition(presets[i]), i);
    }
    // Preset 0 stands for no selection in both directions, which works because the ten presets in
    // the list start from 1.
    EXPECT_EQ(TFTabWzorzec::PaperPreset(wxNOT_FOUND), 0);
    EXPECT_EQ(TFTabWzorzec::PaperPosition(0), wxNOT_FOUND);

    std::string bytes;
    wxString refusal;
    ASSERT_TRUE(TFTabWzorzec::ExchangeBytes(wxString::FromUTF8("Zażółć <&amp;>"), bytes, refusal));
    EXPECT_EQ(bytes, "Za\xbf\xf3\xb3\xe6 <&amp;>");
    // The snowman has no character in windows-1250. bytes still holds the text of the successful
    // call, so finding it empty afterwards shows that a refusal clears the output.
    EXPECT_FALSE(TFTabWzorzec::ExchangeBytes(wxString::FromUTF8("opis \xe2\x98\x83!"), bytes, refusal));
    EXPECT_TRUE(bytes.empty());
    EXPECT_NE(refusal.Find(wxString::FromUTF8("\xe2\x98\x83")), wxNOT_FOUND) << refusal;

    TTabWzorzec data;
    const wxString text = data.ExchangeText("a & b");
    EXPECT_TRUE(text.StartsWith(
        "<WZORZEC>\n<ID_WZORZEC>0</ID_WZORZEC>\n<NAZWA></NAZWA>\n<TYP>1</TYP>\n<OPIS>\na &amp; b</OPIS>\n"
        "<FORMAT>6</FORMAT>\n<TEKST><![CDATA[\n<KOLUMNY>\n"));
    EXPECT_TRUE(text.EndsWith("]]></FILTR>\n</WZORZEC>"));
}

TEST(TabularTemplateDataTest, TypeCodesGiveMasksAndTextFields)
{
    // An empty mask does not by itself mean text: codes 1 and 16 are text fields, while 17, 0 and
    // 40 have no mask and are not.
    const struct
    {
        long code;
        const char* mask;
        bool text;
    } cases[] = {
        {1, "", true},
        {3, "######", false},
        {5, "#", false},
        {7, "#######.####", false},
        {9, "yyyy-mm-dd", false},
        {10, "hh:nn:ss", false},
        {11, "yyyy-mm-dd hh:nn:ss", false},
        {16, "", true},
        {17, "", false},
        {0, "", false},
        {40, "", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(TWzorzecData::MaskOfType(c.code), c.mask);
        EXPECT_EQ(TWzorzecData::TextType(c.code), c.text);
    }
    DictionaryScope dictionary;
    EXPECT_EQ(FieldDictionary().GetFieldPos("MATERIAL"), 2);
    EXPECT_EQ(FieldDictionary().GetFieldPos("material"), 0);
    EXPECT_TRUE(FieldDictionary().IsTextField(2));
    EXPECT_FALSE(FieldDictionary().IsTextField(0));
    EXPECT_EQ(FieldDictionary().GetFieldName(9), "");
}

// The filter page shows a template's rows with every other row emptied, and
// a removed input field leaves the row that used it.
TEST(TabularTemplateDataTest, TheFilterPageLoadsAllSixRowsAndFollowsTheInputFields)
{
    DictionaryScope dictionary;
    wxFrame frame(nullptr, wxID_ANY, "filtr");
    TPTabRapFiltr panel(&frame);
    TTabWzorzec data;
    TTemplateField mat;
    mat.name = "MAT";
    data.fields = {mat};
    data.filter = {{"", "(", "MATERIAL", "zgodne z", "ab*", "", ""},
                   {"lub", "", "DATE_TIME", ">=", "", "MAT", ")"}};
    // The panel works on this very template, not on a copy: StoreFilter writes into data, and
    // later changes to data.fields reach the panel. The template therefore has to live as long as
    // the panel uses it.
    panel.SetTemplate(data);
    panel.LoadFilter();
    EXPECT_EQ(panel.GetRow(1).input->GetStringSelection(), "MAT");
    EXPECT_EQ(panel.GetRow(1).joiner->GetSelection(), 1);
    panel.StoreFilter();
    ASSERT_EQ(data.filter.size(), 2u);
    EXPECT_EQ(data.filter[0].op, "zgodne z");
    EXPECT_EQ(data.filter[0].open, "(");
    EXPECT_EQ(data.filter[1].close, ")");

    // A template with one row: the second row does not stay from before.
    TTabWzorzec other;
    other.filter = {{"", "", "MATERIAL", "=", "x", "", ""}};
    // The panel is used again with its old contents, so a second row that LoadFilter did not empty
    // would still hold DATE_TIME and be stored with this template.
    panel.SetTemplate(other);
    panel.LoadFilter();
    EXPECT_EQ(panel.GetRow(1).field->GetSelection(), wxNOT_FOUND);
    panel.StoreFilter();
    EXPECT_EQ(other.filter.size(), 1u);

    // Without its input field the row compares with nothing.
    panel.SetTemplate(data);
    panel.LoadFilter();
    // The row is loaded while MAT still exists. Its removal reaches the page through
    // RefreshInputFieldChoices, which therefore has to come before StoreFilter for the empty input
    // to be written.
    data.fields.clear();
    panel.RefreshInputFieldChoices();
    panel.StoreFilter();
    ASSERT_EQ(data.filter.size(), 2u);
    EXPECT_EQ(data.filter[1].input, "");
    EXPECT_FALSE(data.FilterUses("MAT"));
}
