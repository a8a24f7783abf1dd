#include "admin/operators/OperatorRegistration.h"
#include "core/CommandRegistry.h"

namespace szk
{
void RegisterOperatorCommands(CommandRegistry& registry)
{
    (void)registry;
}
} // namespace szk
