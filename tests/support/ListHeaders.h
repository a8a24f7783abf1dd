// The header captions a list shows after its "L.p." column.
#pragma once
#include "controls/wxXmlListCtrl.h"
#include <vector>
#include <wx/string.h>

namespace szk::test
{
inline std::vector<wxString> ListHeaders(const wxXmlListCtrl* list)
{
    std::vector<wxString> captions;
    for (int c = 1; c < list->GetColumnCount(); ++c)
        captions.push_back(list->GetColumnCaptionAt(c));
    return captions;
}

// The same as the header shows them (a field name its window gave no
// caption is headed by the field's caption).
inline std::vector<wxString> ShownListHeaders(wxListCtrl* list)
{
    std::vector<wxString> captions;
    for (int c = 1; c < list->GetColumnCount(); ++c)
    {
        wxListItem item;
        item.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(c, item);
        captions.push_back(item.GetText());
    }
    return captions;
}
} // namespace szk::test
