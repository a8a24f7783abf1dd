#include "admin/dictionaries/DictionaryRegistration.h"
#include "core/CommandRegistry.h"

namespace szk
{
void RegisterDictionaryCommands(CommandRegistry& registry)
{
    (void)registry;
}
} // namespace szk
