// The type and type-group choices the cost-document report offers.
#pragma once
#include <wx/arrstr.h>

namespace szk
{
// The operator's allowed cost-document types: "%ld$%s" items ending with
// "0$" and the comma-separated id list; false after the message.
bool LoadCostReportTypes(wxArrayString& items, wxString& ids);
// The active type groups as "%ld$%s" items, without an empty one.
bool LoadCostReportTypeGroups(wxArrayString& items);
} // namespace szk
