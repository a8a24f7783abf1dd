// Ids of the standard OK and Cancel buttons, which are also the codes a
// dialog ends with.
#pragma once

namespace szk
{
inline constexpr int DialogOkId = 5100;
inline constexpr int DialogCancelId = 5101;
} // namespace szk
