/*
 * Tests a right of the session when RightsControl is on, and otherwise the operator's
 * administrator status.
 */
#include "leavers/MarketingStatistics.h"

#include "core/TRights.h"
#include "core/TSessionOperator.h"

namespace szk
{
bool SeesAllMarketingStatistics()
{
    if (RightsControl)
        return SessionHoldsRight(RightAllStatistics);
    return SessionOperator.IsAdministrator();
}
} // namespace szk
