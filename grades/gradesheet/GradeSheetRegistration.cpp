/*
 * Ties the grade-sheet case of the side tree to the pupil dialog, with the client record that is
 * current when the case runs.
 */
#include "grades/gradesheet/GradeSheetRegistration.h"
#include "core/CommandIds.h"
#include "core/CommandRegistry.h"
#include "core/MainWindowHost.h"
#include "grades/gradesheet/TFArkuszOcen.h"

namespace szk
{
void RegisterGradeSheetCommands(CommandRegistry& registry)
{
    registry.SetSideTreeCase(
        TreePupilGradeSheet, [](MainWindowHost& host)
        { OpenPupilGradeSheet(host.GetHostWindow(), host.GetCurrentRecord(CurrentRecord::Client)); });
}
} // namespace szk
