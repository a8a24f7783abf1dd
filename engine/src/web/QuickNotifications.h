// Quick notifications about new web records: each operator told about a
// city's records of a kind gets a quick message, at most once within the
// kind's least gap, while the kind's options have them on.
#pragma once

#include "core/EngineCore.h"

#include <map>
#include <string>

namespace szk::engine::web
{
// The kinds of notification (TYP of the recipients' links).
inline constexpr std::int64_t kNotifyEnrolments = 1;
inline constexpr std::int64_t kNotifyContacts = 6;

// newPerCity: the city name of each new record and how many came.
void NotifyNewRecords(Context& ctx, std::int64_t kind, const std::map<std::string, int>& newPerCity);
} // namespace szk::engine::web
