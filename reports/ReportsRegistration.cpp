#include "reports/ReportsRegistration.h"

#include "core/CommandRegistry.h"
#include "reports/DefinableReportOpener.h"
#include "reports/StatisticsReportOpeners.h"

namespace szk
{
void RegisterReportsCommands(CommandRegistry& registry)
{
    registry.SetSideTreeCase(TreeDefinableReport, &RunDefinableReport);
    registry.SetSideTreeCase(TreePupilCountsByGroups, &ShowPupilCounts);
    registry.SetSideTreeCase(TreePupilCountsByBirthYear, &ShowPupilCountsByBirthYear);
    registry.SetSideTreeCase(TreeGroupAttendanceReport, &ShowAttendanceReport);
    registry.SetSideTreeCase(TreePupilRegisterBook, &ShowPupilRegisterBook);
    registry.SetSideTreeCase(TreePupilCountsByRecruitments, &ShowPupilCountsByRecruitments);
    registry.SetSideTreeCase(TreeDepositedDocumentsReport, &ShowDepositedDocuments);
    registry.SetSideTreeCase(TreeGroupDepositedDocuments, &ShowGroupDepositedDocuments);
    registry.SetSideTreeCase(TreeGroupWithSubgroupsDepositedDocuments, &ShowGroupDepositedDocuments);
}
} // namespace szk
