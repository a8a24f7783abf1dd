#include "admin/options/OptionRegistration.h"
#include "core/CommandRegistry.h"

namespace szk
{
void RegisterOptionCommands(CommandRegistry& registry)
{
    (void)registry;
}
} // namespace szk
