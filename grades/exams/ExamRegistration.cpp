#include "grades/exams/ExamRegistration.h"
#include "core/CommandRegistry.h"

namespace szk
{
void RegisterExamCommands(CommandRegistry& registry)
{
    (void)registry;
}
} // namespace szk
