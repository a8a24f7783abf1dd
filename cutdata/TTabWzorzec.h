// One tabular report template while it is edited: its columns, input
// fields and filter rows, read from and written as the three documents the
// template record carries (TEKST, POLA, FILTR), and the exchange file.
#pragma once
#include <vector>
#include <wx/arrstr.h>
#include <wx/string.h>

class wxXmlNode;

namespace szk
{
class TEngineQuery;

struct TabColumn
{
    long poz = 0;
    wxString name;       // NAZWA_POLA
    wxString opis;       // OPIS_POLA
    long dataType = 0;   // TYP_DANYCH
    long kind = 0;       // TYP_POLA: 0 a field of the table, 1 computed
    wxString script;     // SKRYPT
    long resultType = 0; // TYP_POLA_WYL
};

// Input-field types.
enum TemplateFieldType
{
    kFieldText = 1,
    kFieldChoice = 2,
    kFieldInteger = 3,
    kFieldAmount = 4,
    kFieldSpacer = 5,
};

struct TTemplateField
{
    long poz = 0;
    wxString name;
    wxString opis;
    int type = kFieldText;
    wxArrayString options;
    wxString mask;
    bool required = false;
    wxString defaultValue;
    long width = 0, height = 0, maxChars = 0;

    wxString ToXml() const;
    void FromXml(const wxXmlNode* element);
    static wxString TypeTag(int type);
};

struct TabFilterRow
{
    wxString joiner; // "i", "lub"
    wxString open;   // "(" or empty
    wxString field;  // POLE
    wxString op;     // stored condition word
    wxString constant;
    wxString input; // WARTOSC_POLE
    wxString close; // ")" or empty
};

class TTabWzorzec
{
public:
    static constexpr size_t kMaxFilterRows = 6;

    bool Load(long id);
    // The template's fields and documents from an answer of a load (or an
    // exchange file read as one); false when a document is refused.
    bool ReadRecord(const TEngineQuery& answer);

    bool ParseColumnsXml(const wxString& text);
    bool ParseFieldsXml(const wxString& text);
    // A stored filter of more than six rows is refused (the rows are left
    // empty), never folded.
    bool ParseFilterXml(const wxString& text);

    wxString GetColumnsXml() const;
    wxString GetFieldsXml() const;
    wxString GetFilterXml() const;

    // The exchange file's text (windows-1250 is applied by the writer).
    wxString ExchangeText(const wxString& description) const;

    // Whether a filter row compares with the input field.
    bool FilterUses(const wxString& inputName) const;
    wxArrayString InputNames() const;

    std::vector<TabColumn> columns;
    std::vector<TTemplateField> fields;
    std::vector<TabFilterRow> filter;
    long id = 0;
    wxString tableName = "CUT_DATA";
    long format = 6;
    wxString opis;
    long papId = 0;
    wxString lastError;
};
} // namespace szk
