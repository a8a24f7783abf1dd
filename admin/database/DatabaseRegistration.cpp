#include "admin/database/DatabaseRegistration.h"
#include "core/CommandRegistry.h"

namespace szk
{
void RegisterDatabaseCommands(CommandRegistry& registry)
{
    (void)registry;
}
} // namespace szk
