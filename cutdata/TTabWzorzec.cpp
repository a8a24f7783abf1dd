/*
 * Converts a tabular template between its in-memory vectors and the XML documents for columns,
 * input fields and filter. Load queries the engine and hands the answer to ReadRecord, which runs
 * the three parsers; the Get...Xml methods write the same documents back, and ExchangeText wraps
 * them into one file. Each parser empties its vector first and takes blank text as a valid
 * document without rows. Positions are not written: the order of the elements carries them, and
 * the parsers number columns and fields from 1. Column descriptions also depend on the shared
 * FieldDictionary, which should be loaded before a template is read.
 */
#include "cutdata/TTabWzorzec.h"

#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TextHelpers.h"
#include "core/XmlTextHelpers.h"
#include "cutdata/TWzorzecData.h"

#include <memory>
#include <wx/xml/xml.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The text of the element's first child element of that name, decoded once.
wxString Child(const wxXmlNode* element, const wxString& name)
{
    // A null element and a missing child both give an empty string, so callers cannot tell a
    // missing tag from an empty one.
    for (wxXmlNode* c = element ? element->GetChildren() : nullptr; c; c = c->GetNext())
        if (c->GetType() == wxXML_ELEMENT_NODE && c->GetName() == name)
            return c->GetNodeContent();
    return wxString();
}

// The node belongs to the parsed tree and is valid only as long as its root lives.
const wxXmlNode* ChildNode(const wxXmlNode* element, const wxString& name)
{
    for (wxXmlNode* c = element ? element->GetChildren() : nullptr; c; c = c->GetNext())
        if (c->GetType() == wxXML_ELEMENT_NODE && c->GetName() == name)
            return c;
    return nullptr;
}

bool Parse(const wxString& text, wxXmlNode& root, const wxString& caption)
{
    // The declaration is put in front here, so the text must not bring its own: XML allows one, at
    // the very start.
    return ParseXmlString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + text, root, caption);
}

wxString Tag(const wxString& name, const wxString& value)
{
    // Only the value is escaped; the name has to be a valid tag already.
    return "<" + name + ">" + XmlEscape(value) + "</" + name + ">";
}
} // namespace SZK_LOCAL
} // namespace

// An integer field has no tag of its own and is written as TEKST. FromXml recognises it by its
// mask: type 3 with mask "######" goes out as TEKST and comes back as 3, while with another mask
// it would come back as text.
wxString TTemplateField::TypeTag(int type)
{
    switch (type)
    {
    case kFieldChoice:
        return "WYBOR";
    case kFieldAmount:
        return "KWOTA";
    case kFieldSpacer:
        return "ODSTEP";
    default:
        return "TEKST";
    }
}

wxString TTemplateField::ToXml() const
{
    wxString out = "<POLE>" + SZK_LOCAL::Tag("NAZWA", name) + "\n" + SZK_LOCAL::Tag("OPIS", opis) + "\n" +
                   SZK_LOCAL::Tag("TYP", TypeTag(type)) + "\n<OPCJE>\n";
    for (const wxString& o : options)
        out += SZK_LOCAL::Tag("OPCJA", o) + "\n";
    out += "</OPCJE>\n" + SZK_LOCAL::Tag("MASKA", mask) + "\n" +
           SZK_LOCAL::Tag("WYMAGANE", required ? "T" : "N") + "\n" +
           SZK_LOCAL::Tag("DOMYSLNIE", defaultValue) + "\n" +
           wxString::Format("<SZEROKOSC>%ld</SZEROKOSC>\n", width) +
           wxString::Format("<WYSOKOSC>%ld</WYSOKOSC>\n", height) +
           wxString::Format("<IL_ZNAKOW>%ld</IL_ZNAKOW>\n", maxChars) + "</POLE>\n";
    return out;
}

void TTemplateField::FromXml(const wxXmlNode* e)
{
    name = SZK_LOCAL::Child(e, "NAZWA");
    opis = SZK_LOCAL::Child(e, "OPIS");
    // Read before the type is chosen, because the mask takes part in that choice.
    mask = SZK_LOCAL::Child(e, "MASKA");
    const wxString tag = SZK_LOCAL::Child(e, "TYP");
    // The tags are tested first, so a WYBOR field stays a choice even with the mask "######"; the
    // mask decides only when none of the three tags matches.
    type = tag == "WYBOR"     ? kFieldChoice
           : tag == "KWOTA"   ? kFieldAmount
           : tag == "ODSTEP"  ? kFieldSpacer
           : mask == "######" ? kFieldInteger
                              : kFieldText;
    // Anything but "T", a missing element included, means not required.
    required = SZK_LOCAL::Child(e, "WYMAGANE") == "T";
    defaultValue = SZK_LOCAL::Child(e, "DOMYSLNIE");
    width = StrToLongOrZero(SZK_LOCAL::Child(e, "SZEROKOSC"));
    height = StrToLongOrZero(SZK_LOCAL::Child(e, "WYSOKOSC"));
    maxChars = StrToLongOrZero(SZK_LOCAL::Child(e, "IL_ZNAKOW"));
    // Without this, reading into a used object would add to its old options.
    options.clear();
    // Each child element counts as an option, whatever its name. The line breaks ToXml writes
    // between options are not elements and are passed over.
    if (const wxXmlNode* list = SZK_LOCAL::ChildNode(e, "OPCJE"))
        for (wxXmlNode* c = list->GetChildren(); c; c = c->GetNext())
            if (c->GetType() == wxXML_ELEMENT_NODE)
                options.push_back(c->GetNodeContent());
}

bool TTabWzorzec::Load(long templateId)
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<WZORZEC TYP_AKCJI=\"DANE\" ID_WZORZEC=\"%ld\"/>", templateId)))
        return false;
    if (!ReadRecord(query))
        return false;
    // Set last: after a failed load id keeps its earlier value, although ReadRecord may already
    // have replaced other members.
    id = templateId;
    return true;
}

bool TTabWzorzec::ReadRecord(const TEngineQuery& answer)
{
    format = answer.GetFieldLongOrZero("FORMAT");
    opis = answer.GetField("OPIS");
    papId = answer.GetFieldLongOrZero("PAPID");
    // The three results are kept apart and joined at the end. Chaining the calls with && would
    // skip the later parsers after a failure and leave their vectors with rows of the previous
    // template.
    const bool ok = ParseColumnsXml(answer.GetField("TEKST"));
    const bool fieldsOk = ParseFieldsXml(answer.GetField("POLA"));
    const wxXmlNode* f = answer.FindNode("FILTR");
    // A missing FILTR node becomes empty text, which ParseFilterXml accepts as a filter without
    // rows.
    const bool filterOk = ParseFilterXml(f ? GetXmlNodeText(f) : wxString());
    return ok && fieldsOk && filterOk;
}

bool TTabWzorzec::ParseColumnsXml(const wxString& text)
{
    columns.clear();
    if (text.Strip(wxString::both).empty())
        return true;
    wxXmlNode root;
    if (!SZK_LOCAL::Parse(text, root, _("Kolumny")))
        return false;
    for (wxXmlNode* c = root.GetChildren(); c; c = c->GetNext())
    {
        if (c->GetName() == "TABELA")
        {
            // A document without TABELA leaves tableName as it was, at first "CUT_DATA".
            tableName = SZK_LOCAL::Child(c, "NAZWA");
            continue;
        }
        if (c->GetName() != "KOLUMNA")
            continue;
        TabColumn col;
        // Taken before the push, so the first column gets 1. Only KOLUMNA elements count; TABELA
        // does not use up a number.
        col.poz = long(columns.size()) + 1;
        col.name = SZK_LOCAL::Child(c, "NAZWA_POLA");
        col.dataType = StrToLongOrZero(SZK_LOCAL::Child(c, "TYP_DANYCH"));
        col.kind = StrToLongOrZero(SZK_LOCAL::Child(c, "TYP_POLA"));
        col.script = SZK_LOCAL::Child(c, "SKRYPT");
        col.resultType = StrToLongOrZero(SZK_LOCAL::Child(c, "TYP_POLA_WYL"));
        // A table field known to the dictionary takes its present description from there,
        // replacing the stored one. Computed columns, and fields the dictionary lacks, keep
        // OPIS_POLA. The test is on the text "0", so a missing TYP_POLA also leads to the stored
        // description.
        col.opis = SZK_LOCAL::Child(c, "TYP_POLA") == "0" && FieldDictionary().ByName(col.name)
                       ? FieldDictionary().GetFieldDescription(col.name)
                       : SZK_LOCAL::Child(c, "OPIS_POLA");
        columns.push_back(col);
    }
    return true;
}

bool TTabWzorzec::ParseFieldsXml(const wxString& text)
{
    fields.clear();
    if (text.Strip(wxString::both).empty())
        return true;
    wxXmlNode root;
    if (!SZK_LOCAL::Parse(text, root, _("Pola")))
        return false;
    for (wxXmlNode* c = root.GetChildren(); c; c = c->GetNext())
    {
        if (c->GetType() != wxXML_ELEMENT_NODE)
            continue;
        TTemplateField f;
        f.FromXml(c);
        // Set after FromXml, which does not fill poz.
        f.poz = long(fields.size()) + 1;
        fields.push_back(f);
    }
    return true;
}

bool TTabWzorzec::ParseFilterXml(const wxString& text)
{
    filter.clear();
    if (text.Strip(wxString::both).empty())
        return true;
    wxXmlNode root;
    if (!SZK_LOCAL::Parse(text, root, _("Filtr")))
        return false;
    // Rows are gathered apart, so that a refused document leaves filter empty and not partly
    // filled.
    std::vector<TabFilterRow> rows;
    for (wxXmlNode* c = root.GetChildren(); c; c = c->GetNext())
    {
        if (c->GetName() != "FILTR_POZ")
            continue;
        // The values follow the member order of TabFilterRow. All seven are strings, so a changed
        // order would still compile and silently mix them up.
        rows.push_back({SZK_LOCAL::Child(c, "LACZNIK"), SZK_LOCAL::Child(c, "NAWIAS_W"),
                        SZK_LOCAL::Child(c, "POLE"), SZK_LOCAL::Child(c, "WARUNEK"),
                        SZK_LOCAL::Child(c, "WARTOSC_STALA"), SZK_LOCAL::Child(c, "WARTOSC_POLE"),
                        SZK_LOCAL::Child(c, "NAWIAS_Z")});
    }
    // Six rows pass and seven are refused, in step with the six rows the filter page can show.
    // Only this refusal sets lastError here.
    if (rows.size() > kMaxFilterRows)
    {
        lastError = wxString::Format(_(L"Filtr wzorca ma %d wierszy, dozwolone jest najwyżej %d"),
                                     int(rows.size()), int(kMaxFilterRows));
        return false;
    }
    filter = std::move(rows);
    return true;
}

wxString TTabWzorzec::GetColumnsXml() const
{
    wxString out = "<KOLUMNY>\n";
    for (const TabColumn& c : columns)
        out +=
            "<KOLUMNA>\n" + SZK_LOCAL::Tag("NAZWA_POLA", c.name) + "\n" +
            SZK_LOCAL::Tag("OPIS_POLA", c.opis) + "\n" +
            wxString::Format("<TYP_DANYCH>%ld</TYP_DANYCH>\n<TYP_POLA>%ld</TYP_POLA>\n", c.dataType, c.kind) +
            SZK_LOCAL::Tag("SKRYPT", c.script) + "\n" +
            wxString::Format("<TYP_POLA_WYL>%ld</TYP_POLA_WYL>\n", c.resultType) + "</KOLUMNA>\n";
    // The table name goes into a TABELA element after the columns, where ParseColumnsXml picks it
    // up again.
    return out + "<TABELA>" + SZK_LOCAL::Tag("NAZWA", tableName) + "</TABELA>\n</KOLUMNY>\n";
}

wxString TTabWzorzec::GetFieldsXml() const
{
    wxString out = "<POLA>\n";
    for (const TTemplateField& f : fields)
        out += f.ToXml();
    return out + "</POLA>\n";
}

wxString TTabWzorzec::GetFilterXml() const
{
    wxString out = "<FILTR>\n";
    for (const TabFilterRow& r : filter)
        out += "<FILTR_POZ>" + SZK_LOCAL::Tag("LACZNIK", r.joiner) + "\n" +
               SZK_LOCAL::Tag("NAWIAS_W", r.open) + "\n" + SZK_LOCAL::Tag("POLE", r.field) + "\n" +
               SZK_LOCAL::Tag("WARUNEK", r.op) + "\n" + SZK_LOCAL::Tag("WARTOSC_STALA", r.constant) + "\n" +
               SZK_LOCAL::Tag("WARTOSC_POLE", r.input) + "\n" + SZK_LOCAL::Tag("NAWIAS_Z", r.close) +
               "\n</FILTR_POZ>\n";
    // The engine rebuilds the condition from the rows; no SQL is kept.
    return out + "<FILTR_SQL></FILTR_SQL>\n</FILTR>\n";
}

wxString TTabWzorzec::ExchangeText(const wxString& description) const
{
    // The inner documents have their values escaped by Tag, and CDATA carries them unchanged, so
    // they can be parsed again after the outer file is read. The id is written as 0 and the name
    // empty, so the file does not carry this template's own id; the description comes from the
    // argument, not from opis.
    return "<WZORZEC>\n<ID_WZORZEC>0</ID_WZORZEC>\n<NAZWA></NAZWA>\n<TYP>1</TYP>\n<OPIS>\n" +
           XmlEscape(description) + "</OPIS>\n<FORMAT>6</FORMAT>\n<TEKST><![CDATA[\n" + GetColumnsXml() +
           "]]></TEKST>\n<POLA><![CDATA[\n" + GetFieldsXml() + "]]></POLA>\n<FILTR><![CDATA[\n" +
           GetFilterXml() + "]]></FILTR>\n</WZORZEC>";
}

bool TTabWzorzec::FilterUses(const wxString& inputName) const
{
    // An empty name is never in use; without that test it would match the rows that have no input
    // field.
    for (const TabFilterRow& r : filter)
        if (!inputName.empty() && r.input == inputName)
            return true;
    return false;
}

wxArrayString TTabWzorzec::InputNames() const
{
    wxArrayString names;
    // Names keep the order of fields, so an index into the result is also an index into fields.
    for (const TTemplateField& f : fields)
        names.push_back(f.name);
    return names;
}
} // namespace szk
