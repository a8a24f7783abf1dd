// The pupil limits per group path kept as parameters (group MAX_IL_UCZ,
// WARTOSC_TEKST the path mask, WARTOSC_INT the maximum, OPIS a description).
// Their writes go through PARAMETR_NOWY, PARAMETR_EDYTUJ and PARAMETR_USUN,
// checked here; the group's right is the window's own.
#pragma once

#include "core/EngineCore.h"

#include <cstddef>
#include <string_view>

namespace szk::engine
{
inline constexpr std::string_view kPupilLimitGroup = "MAX_IL_UCZ";
// A path mask and a description keep 200 characters.
inline constexpr std::size_t kMaxPupilLimitText = 200;

bool IsPupilLimitGroup(std::string_view group);

// The values a new or changed limit will hold, checked before the generic
// layer stores them; self is the record changed (0 for a new one).
void CheckPupilLimitParameter(Context& ctx, const Request& req, std::int64_t self);
} // namespace szk::engine
