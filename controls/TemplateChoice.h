// The print templates of a template list as choices of a combo box.
#pragma once
#include <functional>
#include <wx/string.h>

namespace szk
{
class TEngineRecordset;
class wxComboBoxId;

// Appends the templates of the rows whose key (NAZWA) is the key (any for an
// empty key) and that admitted passes (at the current row), as "prefix:
// description" items carrying the template id (the description alone for an
// empty prefix); while rights control is on, the right template id + 20000
// locks a template away. A single entry appended is selected. Returns the
// number of entries appended.
int AppendTemplateChoices(wxComboBoxId& combo, TEngineRecordset& rows, const wxString& key,
                          const wxString& prefix, const std::function<bool()>& admitted = {});
} // namespace szk
