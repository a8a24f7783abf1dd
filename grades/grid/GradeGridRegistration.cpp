/*
 * Takes the command registry and adds nothing to it.
 */
#include "grades/grid/GradeGridRegistration.h"
#include "core/CommandRegistry.h"

namespace szk
{
void RegisterGradeGridCommands(CommandRegistry& registry)
{
    (void)registry;
}
} // namespace szk
