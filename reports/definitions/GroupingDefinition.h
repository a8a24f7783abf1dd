// The text of a data grouping of a quantity-report definition: the element
// DEFINICJA holding the five texts the group path must contain (ZAWIERA1..5)
// and the five it must not (NIE_ZAWIERA1..5), each on a line of its own.
#pragma once
#include <array>
#include <wx/string.h>

namespace szk
{
inline constexpr std::size_t kGroupingConditions = 10;
using GroupingConditions = std::array<wxString, kGroupingConditions>;

// The element name of a condition: 0..4 ZAWIERA1..5, 5..9 NIE_ZAWIERA1..5.
wxString GroupingConditionName(std::size_t index);
// The DEFINICJA text of the ten conditions, each escaped as element text.
wxString BuildGroupingDefinition(const GroupingConditions& conditions);
// The conditions of a stored text (a missing element gives an empty one);
// false when the text is not a DEFINICJA, with the conditions left empty.
bool ParseGroupingDefinition(const wxString& text, GroupingConditions& conditions);
} // namespace szk
