#include "grades/gradesheet/GradeSheetRegistration.h"
#include "core/CommandRegistry.h"

namespace szk
{
void RegisterGradeSheetCommands(CommandRegistry& registry)
{
    (void)registry;
}
} // namespace szk
