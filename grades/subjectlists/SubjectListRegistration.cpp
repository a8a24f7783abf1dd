#include "grades/subjectlists/SubjectListRegistration.h"
#include "core/CommandRegistry.h"

namespace szk
{
void RegisterSubjectListCommands(CommandRegistry& registry)
{
    (void)registry;
}
} // namespace szk
