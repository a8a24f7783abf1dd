// A table answer built in memory (DATA with PAR, DESC and TABLE), read and
// edited through a TEngineRecordset like an engine answer.
#pragma once
#include <wx/xml/xml.h>

namespace szk
{
class TXmlTable : public wxXmlNode
{
public:
    TXmlTable();
    // Appends a column (type 1 text, 3 id); add columns before attaching.
    void AddColumn(const wxString& name, int typeCode);
    int GetColumnCount() const { return columnCount; }

    wxXmlNode* parNode = nullptr;
    wxXmlNode* descNode = nullptr;
    wxXmlNode* tableNode = nullptr;
    int columnCount = 0;
};
} // namespace szk
