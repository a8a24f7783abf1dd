// Quick notifications about new web records and leavers: each operator
// told about a city's records of a kind gets a quick message, at most once
// within the kind's least gap, while the kind's options have them on (the
// leavers follow the web enrolments' options, as their window keeps them).
#pragma once

#include "core/EngineCore.h"

#include <map>
#include <string>

namespace szk::engine::web
{
// The kinds of notification (TYP of the recipients' links).
inline constexpr std::int64_t kNotifyEnrolments = 1;
inline constexpr std::int64_t kNotifyContacts = 6;
inline constexpr std::int64_t kNotifyLeavers = 5;

// newPerCity: the city name of each new record and how many came.
void NotifyNewRecords(Context& ctx, std::int64_t kind, const std::map<std::string, int>& newPerCity);
// A learner of the group became a leaver: the operators of its main branch.
void NotifyNewLeaver(Context& ctx, std::int64_t group);
} // namespace szk::engine::web
