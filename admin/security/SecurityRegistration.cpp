#include "admin/security/SecurityRegistration.h"
#include "core/CommandRegistry.h"

namespace szk
{
void RegisterSecurityCommands(CommandRegistry& registry)
{
    (void)registry;
}
} // namespace szk
