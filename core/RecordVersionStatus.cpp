#include "core/RecordVersionStatus.h"
#include "core/TextHelpers.h"

#include <wx/intl.h>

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
} // namespace szk
