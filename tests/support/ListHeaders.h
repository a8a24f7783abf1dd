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
} // namespace szk::test
