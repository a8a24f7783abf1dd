#include "admin/rights/RightsRegistration.h"
#include "core/CommandRegistry.h"

namespace szk
{
void RegisterRightsCommands(CommandRegistry& registry)
{
    (void)registry;
}
} // namespace szk
