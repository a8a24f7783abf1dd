#include "grades/gradelists/GradeListRegistration.h"
#include "core/CommandRegistry.h"

namespace szk
{
void RegisterGradeListCommands(CommandRegistry& registry)
{
    (void)registry;
}
} // namespace szk
