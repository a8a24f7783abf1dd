/*
 * Turns a version's status field into the text a list shows and sizes the column for it.
 */
#include "core/RecordVersionStatus.h"
#include "core/TextHelpers.h"

#include <algorithm>
#include <wx/intl.h>
#include <wx/window.h>

namespace szk
{
bool IsHistoricalVersion(const wxString& status)
{
    return StrToLongOrZero(status) == HistoricalVersionStatus;
}

wxString VersionStatusText(const wxString& status)
{
    return IsHistoricalVersion(status) ? _("Historyczny") : _(L"Bieżący");
}

wxString VersionStatusColumnWidth(const wxWindow* list)
{
    // Both possible texts are measured. A widest text of 50 pixels gives 66 and is raised to 80;
    // one of 70 gives 86.
    const int widest = std::max(list->GetTextExtent(VersionStatusText("-1")).x,
                                list->GetTextExtent(VersionStatusText("0")).x);
    return wxString::Format("STATUS:%d", std::max(80, widest + 16));
}
} // namespace szk
