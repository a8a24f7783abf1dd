#include "forms/FormsRegistration.h"
#include "core/CommandRegistry.h"

namespace szk
{
void RegisterFormsCommands(CommandRegistry& registry)
{
    (void)registry;
}
} // namespace szk
