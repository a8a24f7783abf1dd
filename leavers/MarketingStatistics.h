// Who sees the statistics of marketing items with the restricted view: under
// rights control the holders of right 1409, without it administrators only.
#pragma once

namespace szk
{
constexpr long RightAllStatistics = 1409;

bool SeesAllMarketingStatistics();
} // namespace szk
