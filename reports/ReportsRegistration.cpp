#include "reports/ReportsRegistration.h"

#include "core/CommandRegistry.h"
#include "reports/DefinableReportOpener.h"
#include "reports/StatisticsReportOpeners.h"
#include "reports/sio/SioReportOpeners.h"

namespace szk
{
void RegisterReportsCommands(CommandRegistry& registry)
{
    registry.SetSideTreeCase(TreeDefinableReport, &RunDefinableReport);
    registry.SetSideTreeCase(TreePupilCountsByGroups, &ShowPupilCounts);
    registry.SetSideTreeCase(TreePupilCountsByBirthYear, &ShowPupilCountsByBirthYear);
    registry.SetSideTreeCase(TreeGroupAttendanceReport, &ShowAttendanceReport);
    registry.SetSideTreeCase(TreePupilRegisterBook, &ShowPupilRegisterBook);
    registry.SetSideTreeCase(TreeSioPupilsReport, &ShowSioPupilsReport);
    registry.SetSideTreeCase(TreeGroupSioPupilsReport, &ShowGroupSioPupilsReport);
    registry.SetSideTreeCase(TreeSioTeachersReport, &ShowSioTeachersReport);
    registry.SetSideTreeCase(TreeGroupSioTeachersReport, &ShowGroupSioTeachersReport);
}
} // namespace szk
