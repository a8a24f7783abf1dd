// Bounds of what an operator stores in parameters: every workstation reads
// the dictionaries' values whole when it starts, so their texts and their
// numbers are bounded.
#pragma once

#include "core/EngineCore.h"

#include <cstddef>
#include <cstdint>

namespace szk::engine
{

inline constexpr std::size_t kMaxParameterGroupChars = 50;
inline constexpr std::size_t kMaxParameterNameChars = 100;
// A value and its description (a choice list's text keeps 100 characters).
inline constexpr std::size_t kMaxParameterTextChars = 100;
// The texts of the groups read only by name (the database settings' folders).
inline constexpr std::size_t kMaxNamedOnlyTextChars = 4096;
// Active values of one group, and groups in all.
inline constexpr std::int64_t kMaxGroupParameters = 5000;
inline constexpr std::int64_t kMaxParameterGroups = 500;
// Items of one parameter list (PARAM_LISTA) and the length of an item's text.
inline constexpr std::size_t kMaxListItems = 5000;
inline constexpr std::size_t kMaxListItemTextChars = 100;

// The parameter id as just written, checked inside the write's transaction:
// its group one that a window of the program writes (any for an
// administrator), its texts within their bounds (textMost for a group whose
// texts its own window bounds otherwise), its group within its number of
// active values, and no group past the number of groups. Throws EngineError.
void CheckStoredParameter(Context& ctx, std::int64_t id, std::size_t textMost = kMaxParameterTextChars);

} // namespace szk::engine
