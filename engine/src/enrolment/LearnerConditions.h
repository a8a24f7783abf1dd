// The WARUNEK_SQL criteria of the learner lists: condition texts over the
// person's ("o.") and the client record's ("k.") columns, read through the
// condition grammar with their values bound.
#pragma once

#include "core/EngineCore.h"

#include <string>
#include <vector>

namespace szk::engine
{

// " AND (...)" for each non-empty condition, its placeholders numbered
// "?N" after the binds so far and its values appended to them. Throws
// EngineError for a text outside the grammar or naming another column.
std::string LearnerConditionsSql(const std::vector<Request>& conditions, std::vector<Value>& binds);

} // namespace szk::engine
