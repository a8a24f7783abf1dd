// The two queries of the school's main branches; the answer stays in the
// request object, one row per branch keyed by ID_KATEGORIA.
#pragma once

namespace szk
{
class TEngineQuery;
class TEngineRecordset;

// Branches marked active.
bool QueryActiveMainBranches(TEngineQuery& query);
// Every main branch of the group tree, by name.
bool QueryMainBranches(TEngineQuery& query);
// The cities of the logged-in operator: the operator's own main branches,
// else the active ones, else all; the rows attached to the recordset.
bool QueryOperatorCities(TEngineQuery& query, TEngineRecordset& rows);
} // namespace szk
