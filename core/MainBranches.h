// The two queries of the school's main branches; the answer stays in the
// request object, one row per branch keyed by ID_KATEGORIA.
#pragma once

namespace szk
{
class TEngineQuery;

// Branches marked active.
bool QueryActiveMainBranches(TEngineQuery& query);
// Every main branch of the group tree, by name.
bool QueryMainBranches(TEngineQuery& query);
} // namespace szk
