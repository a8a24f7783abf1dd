/*
 * Ties the side tree's history entry to its opener; the handler asks the host for the current
 * client when it runs, not at registration.
 */
#include "grades/exams/ExamRegistration.h"

#include "core/CommandIds.h"
#include "core/CommandRegistry.h"
#include "core/MainWindowHost.h"
#include "grades/exams/ExamOpeners.h"

namespace szk
{
void RegisterExamCommands(CommandRegistry& registry)
{
    registry.SetSideTreeCase(
        TreePupilLearningResultsHistory, [](MainWindowHost& host)
        { OpenLearningResultsHistory(host.GetHostWindow(), host.GetCurrentRecord(CurrentRecord::Client)); });
}
} // namespace szk
