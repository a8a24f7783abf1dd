/*
 * Reads the ids of one kind's templates through an engine query, then sends a separate write
 * command to delete each. The first command that fails ends the call, with the remaining ids not
 * tried.
 */
#include "tests/support/ShippedTemplates.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include <vector>

namespace szk::test
{
bool DeleteTemplatesOfKind(const wxString& key)
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<WZORZEC TYP_AKCJI=\"LISTA\" NAZWA=\"%s\" STATUS=\"%d\"/>", key, 1)))
        return false;
    TEngineRecordset rows;
    rows.AttachQuery(query);
    // The ids are gathered first, so the rows are no longer being walked when the deletes start.
    std::vector<long> ids;
    for (rows.First(); !rows.Eof(); rows.Next())
    {
        long id = 0;
        // A row whose id does not read as a number is passed over without failing the call.
        if (rows.GetField("ID_WZORZEC").ToLong(&id))
            ids.push_back(id);
    }
    for (long id : ids)
    {
        TEngineQuery remove;
        if (!remove.ExecuteWrite("<WZORZEC TYP_AKCJI=\"ZAPIS\">" +
                                     FormatCommand("<WZORZEC_USUN ID_WZORZEC=\"%ld\"/>", id) + "</WZORZEC>",
                                 true, false))
            return false;
    }
    return true;
}
} // namespace szk::test
