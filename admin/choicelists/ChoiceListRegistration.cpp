#include "admin/choicelists/ChoiceListRegistration.h"
#include "core/CommandRegistry.h"

namespace szk
{
void RegisterChoiceListCommands(CommandRegistry& registry)
{
    (void)registry;
}
} // namespace szk
