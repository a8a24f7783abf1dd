// A record answer kept as its text: DATA holding one element whose children
// are leaf fields (<NAME>text</NAME> or <NAME/>, no attributes). The DATA
// element stays childless while fields are read where they lie; the record
// is parsed into it only when a caller needs elements.
#pragma once
#include <cstdint>
#include <vector>
#include <wx/string.h>

class wxXmlNode;

namespace szk
{
class TLightRecord
{
public:
    // Reads the payload text [from, to) of DATA; false for any other form
    // (text, several elements, attributes, nested fields, CDATA, comments,
    // bad references): the caller then parses in full.
    bool Read(const wxString& source, size_t from, size_t to);
    // The childless DATA element the fields belong to.
    void SetData(wxXmlNode* element) { data = element; }
    wxXmlNode* Data() const { return data; }
    bool IsLight() const { return !built && data; }

    // The text a search of DATA's tree for the first element of that name
    // gives (FindXmlNodeText with unescaping): the field's text, empty for
    // the record element, an empty field or no such field.
    // The field's text; unescape decodes the references the text still holds
    // after the answer's own decoding (as fields are read), false keeps them.
    wxString Field(const wxString& name, bool unescape = true) const;
    // Parses the record into DATA, as the full reading would have.
    void Build();

private:
    struct Item
    {
        uint32_t nameStart = 0;
        uint32_t nameLength = 0;
        uint32_t valueStart = 0;
        uint32_t valueLength = 0;
        // 0 no text, 1 text in the payload, 2 text in the decoded pool.
        uint8_t kind = 0;
    };
    wxString payload;
    wxString decoded;
    // The record element's name in the payload.
    uint32_t recordStart = 0;
    uint32_t recordLength = 0;
    std::vector<Item> fields;
    wxXmlNode* data = nullptr;
    bool built = false;
};
} // namespace szk
