// Marketing information kept as parameters: the types (group FORMA_R_TYP)
// and their items (group FORMA_REKLAM, WARTOSC_INT the type). Their writes
// go through PARAMETR_NOWY, PARAMETR_EDYTUJ and PARAMETR_USUN, checked here.
// The answer lists of a survey are parameter lists of the kinds below.
#pragma once

#include "core/EngineCore.h"

#include <cstdint>
#include <string_view>

namespace szk::engine
{
inline constexpr std::string_view kMarketingTypeGroup = "FORMA_R_TYP";
inline constexpr std::string_view kMarketingItemGroup = "FORMA_REKLAM";

// Parameter-list kinds: the items a group's survey asks, a person's answers
// confirmed in the survey, a person's answers taken over without it, the
// professions of a city with their school-type bits.
inline constexpr std::int64_t kGroupRestrictionListKind = 3;
inline constexpr std::int64_t kSurveyAnswerListKind = 4;
inline constexpr std::int64_t kTakenAnswerListKind = 5;
inline constexpr std::int64_t kCityProfessionListKind = 8;

bool IsMarketingGroup(std::string_view group);

// The values a new or changed type or item will hold, checked before the
// generic layer stores them; self is the record changed (0 for a new one).
void CheckMarketingParameter(Context& ctx, const Request& req, std::string_view group, std::int64_t self);
// A type is removed only when no active item of it is left.
void CheckMarketingRemoval(Context& ctx, std::int64_t id);

// The owner a new list of a survey's kind names: a group, a person; refuses
// any other.
void CheckMarketingListOwner(Context& ctx, std::int64_t kind, std::int64_t owner);
// A person's answer list records the day it was stored and by whom.
void RecordSurveyDay(Context& ctx, std::int64_t kind, std::int64_t list);

// Whether the operator sees the statistics of items with the restricted
// view: under rights control with right 1409, without it administrators
// only.
bool SeesAllStatistics(Context& ctx);
} // namespace szk::engine
