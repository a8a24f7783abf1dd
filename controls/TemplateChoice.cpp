/*
 * Walks the recordset once and adds to the combo box the rows that pass the key, the caller's test
 * and the rights lock.
 */
#include "controls/TemplateChoice.h"

#include "controls/wxComboBoxId.h"
#include "core/TEngineRecordset.h"
#include "core/TOptions.h"
#include "core/TRights.h"
#include "core/TextHelpers.h"

namespace szk
{
int AppendTemplateChoices(wxComboBoxId& combo, TEngineRecordset& rows, const wxString& key,
                          const wxString& prefix, const std::function<bool()>& admitted)
{
    const bool locks = ReadBoolField(SystemOptions, "BezpKontrolaPraw");
    int added = 0;
    for (rows.First(); !rows.Eof(); rows.Next())
    {
        if (!key.empty() && rows.GetField("NAZWA", TFieldNameKind::Original) != key)
            continue;
        const long id = StrToLongOrZero(rows.GetField("ID_WZORZEC", TFieldNameKind::Original));
        // Takes no argument, so the test has to run while the recordset still stands on this row.
        if (admitted && !admitted())
            continue;
        // Template 15 is locked by right 20015.
        if (locks && IsPrintoutLocked(SessionRights, id + 20000))
            continue;
        const wxString label = rows.GetField("OPIS", TFieldNameKind::Original);
        combo.AppendWithId(prefix.empty() ? label : prefix + ": " + label, id);
        ++added;
    }
    // Counts only this call's entries and relies on the new one being last.
    if (added == 1)
        combo.SetSelection(int(combo.GetCount()) - 1);
    return added;
}
} // namespace szk
