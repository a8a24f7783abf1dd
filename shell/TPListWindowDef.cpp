/*
 * Sorts the list's "Numer" column by document number instead of plain text. The constructor
 * installs a comparison callback on the list's recordset; the callback reads both rows' values,
 * splits each into a prefix and a padded key, and compares prefixes first.
 */
#include "shell/TPListWindowDef.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Prefix and key of a document number, in windows-1250 bytes.
void TPListWindowDefSplit(const wxString& value, std::string& prefix, std::string& key)
{
    // Without an underscore the whole value is the prefix and the key is 20 blanks.
    const int underscore = value.Find(wxT('_'));
    const wxString head = underscore == wxNOT_FOUND ? value : value.Left(underscore);
    const wxString rest = underscore == wxNOT_FOUND ? wxString() : value.Mid(underscore + 1);
    prefix = ToWindows1250(head);
    for (auto& c : prefix)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    const std::string restBytes = ToWindows1250(rest);
    const size_t slash = restBytes.find('/');
    char buffer[256];
    if (slash != std::string::npos)
    {
        const std::string a = restBytes.substr(0, slash);
        const std::string b = restBytes.substr(slash + 1);
        // Pads the second part so the key is 20 bytes wide: "2024/9" gives "2024", 15 blanks and
        // "9", "2024/15" gives 14 blanks and "15". A blank sorts below a digit, so 9 comes before
        // 15.
        const int width = 20 - static_cast<int>(a.size());
        std::snprintf(buffer, sizeof buffer, "%*s", width, b.c_str());
        key = a + buffer;
    }
    else
    {
        std::snprintf(buffer, sizeof buffer, "%20s", restBytes.c_str());
        key = buffer;
    }
}

int Sign(int c)
{
    return c > 0 ? 1 : (c < 0 ? -1 : 0);
}
} // namespace SZK_LOCAL
} // namespace

int CompareDocumentNumberValues(const wxString& value1, const wxString& value2)
{
    std::string prefix1, key1, prefix2, key2;
    SZK_LOCAL::TPListWindowDefSplit(value1, prefix1, key1);
    SZK_LOCAL::TPListWindowDefSplit(value2, prefix2, key2);
    const int byPrefix = SZK_LOCAL::Sign(prefix1.compare(prefix2));
    if (byPrefix != 0)
        return byPrefix;
    return SZK_LOCAL::Sign(key1.compare(key2));
}

int CompareDocumentNumbers(const TRecordsetEntry& row1, const TRecordsetEntry& row2)
{
    // Both values are read through one recordset, so the two rows must belong to the same one;
    // with none at all they count as equal.
    TEngineRecordset* recordset = row1.recordset ? row1.recordset : row2.recordset;
    if (!recordset)
        return 0;
    const wxString column = recordset->GetSortColumn();
    const wxString value1 = recordset->GetFieldOfRow(row1.row, column);
    const wxString value2 = recordset->GetFieldOfRow(row2.row, column);
    const int result = CompareDocumentNumberValues(value1, value2);
    // The direction is applied here, so the value comparison stays ascending.
    return recordset->ascending ? result : -result;
}

TPListWindowDef::TPListWindowDef(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : TPListWindow(parent, id, pos, size)
{
    // Only the recordset present at construction gets the callback here.
    if (TEngineRecordset* recordset = GetList()->GetRecordset())
    {
        recordset->customCompare = &CompareDocumentNumbers;
        recordset->customCompareColumn = wxT("Numer");
    }
}
} // namespace szk
