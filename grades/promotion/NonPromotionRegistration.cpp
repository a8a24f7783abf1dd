/*
 * Connects side-tree commands to the promotion openers. The group is looked up when a command
 * runs, not at registration, so each call works on the group current at that moment.
 */
#include "grades/promotion/NonPromotionRegistration.h"
#include "core/CommandRegistry.h"
#include "core/MainWindowHost.h"
#include "grades/promotion/NonPromotionOpeners.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
long Group(const MainWindowHost& host)
{
    return host.GetCurrentRecord(CurrentRecord::Group);
}
} // namespace SZK_LOCAL
} // namespace

void RegisterNonPromotionCommands(CommandRegistry& registry)
{
    // Both tree entries open the same window with the same group id.
    for (CommandId id : {TreeGroupNonPromotion, TreeGroupWithSubgroupsNonPromotion})
        registry.SetSideTreeCase(id, [](MainWindowHost& h) { OpenNonPromotion(h, SZK_LOCAL::Group(h)); });
    registry.SetSideTreeCase(TreeGroupWithSubgroupsRetention,
                             [](MainWindowHost& h) { ShowRetentionReport(h, SZK_LOCAL::Group(h)); });
}
} // namespace szk
