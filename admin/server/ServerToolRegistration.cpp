#include "admin/server/ServerToolRegistration.h"
#include "core/CommandRegistry.h"

namespace szk
{
void RegisterServerToolCommands(CommandRegistry& registry)
{
    (void)registry;
}
} // namespace szk
