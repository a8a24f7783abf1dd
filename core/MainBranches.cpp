/*
 * Asks the engine for main branches, from the narrowest choice to the widest. QueryOperatorCities
 * uses one query object for each attempt and attaches the recordset again after each, so the rows
 * belong to the last command sent.
 */
#include "core/MainBranches.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TSessionOperator.h"

namespace szk
{
bool QueryActiveMainBranches(TEngineQuery& query)
{
    return query.Execute(
        FormatCommand("<KTG_LISTA TYP_AKCJI=\"LISTA_KATEGORII\" ID_ELEMENT=\"%ld\" TYP=\"%d\"/>", 0L, 6),
        true, false);
}

bool QueryMainBranches(TEngineQuery& query)
{
    return query.Execute(FormatCommand("<KATEGORIA_LISTA WYZEJ=\"%ld\" PRZESTRZEN=\"%s\" KOLEJNOSC=\"NAZWA\" "
                                       "STATUS=\"%d\"/>",
                                       0L, "GRUPA", 1),
                         true, false);
}

bool QueryOperatorCities(TEngineQuery& query, TEngineRecordset& rows)
{
    if (!query.Execute(FormatCommand("<KTG_LISTA TYP_AKCJI=\"LISTA_GALEZI\" ID_ELEMENT=\"%ld\" TYP=\"%d\"/>",
                                     SessionOperator.id, 1),
                       true, false))
        return false;
    rows.AttachQuery(query);
    // Only an answer without rows leads to the next query; a failed command ends with false. True
    // can still come with no rows when the last query finds none.
    if (rows.GetRowCount() == 0)
    {
        if (!QueryActiveMainBranches(query))
            return false;
        rows.AttachQuery(query);
    }
    if (rows.GetRowCount() == 0)
    {
        if (!QueryMainBranches(query))
            return false;
        rows.AttachQuery(query);
    }
    return true;
}
} // namespace szk
