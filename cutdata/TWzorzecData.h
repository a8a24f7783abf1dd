// The field dictionary of the machine-data table for the tabular report
// templates: every field by position, name, type code, description and the
// place the field settings give it.
#pragma once
#include <vector>
#include <wx/string.h>

namespace szk
{
struct TabField
{
    long pos = 0;  // from 1, in the table's order
    wxString name; // column of CUT_DATA
    long type = 0; // the engine's type code
    wxString opis; // description shown
    long idx = 0;  // place in the order shown
};

class TWzorzecData
{
public:
    // Reads the table's columns and their type codes (CUT_DATA POLA), then
    // the field settings; false when the engine refused the first.
    bool Load();
    // The field settings (group TABELA): the description and place of every
    // field a settings row names.
    bool LoadDescriptions();

    const std::vector<TabField>& Fields() const { return fields; } // in the order shown
    const TabField* ByPos(long pos) const;
    const TabField* ByName(const wxString& name) const;
    long GetFieldType(long pos) const;
    wxString GetFieldName(long pos) const;
    wxString GetFieldDescription(const wxString& name) const;
    long GetFieldPos(const wxString& name) const;
    wxString GetFieldMask(long pos) const;
    bool IsTextField(long pos) const;

    // Rows set directly (a dictionary without the engine).
    void SetFields(std::vector<TabField> rows) { fields = std::move(rows); }

    static wxString MaskOfType(long type);
    static bool TextType(long type);

private:
    std::vector<TabField> fields;
};

// The one dictionary of the program's tabular templates, loaded on first use.
TWzorzecData& FieldDictionary();
} // namespace szk
