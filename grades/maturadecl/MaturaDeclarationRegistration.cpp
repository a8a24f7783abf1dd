#include "grades/maturadecl/MaturaDeclarationRegistration.h"
#include "core/CommandRegistry.h"

namespace szk
{
void RegisterMaturaDeclarationCommands(CommandRegistry& registry)
{
    (void)registry;
}
} // namespace szk
