/*
 * Gathers the codes of the ticked boxes in list order and wraps them only when there are some.
 */
#include "lists/StatusSetCommand.h"

#include "core/CommandText.h"

#include <wx/checkbox.h>

namespace szk
{
wxString StatusSetCommand(const std::vector<StatusCheckBox>& boxes, const wxCheckBox* all, bool shownOnly)
{
    if (all && all->GetValue())
        return wxString();
    wxString statuses;
    // Code 0 is skipped even when all is null, so it never goes out as a status.
    for (const StatusCheckBox& s : boxes)
        if (s.code != 0 && (!shownOnly || s.box->IsShown()) && s.box->GetValue())
            statuses += FormatCommand("<STATUS WARTOSC=\"%d\"/>", s.code);
    return statuses.empty() ? wxString() : "<STATUSY>" + statuses + "</STATUSY>";
}
} // namespace szk
