#include "grades/curricula/CurriculumRegistration.h"
#include "core/CommandRegistry.h"

namespace szk
{
void RegisterCurriculumCommands(CommandRegistry& registry)
{
    (void)registry;
}
} // namespace szk
