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
    registry.SetSideTreeCase(TreeAdmissionsAfterSecondarySchool, &ShowAdmissionsAfterSecondarySchool);
    registry.SetSideTreeCase(TreeGroupDepositedDocuments, &ShowGroupDepositedDocuments);
    registry.SetSideTreeCase(TreeGroupWithSubgroupsDepositedDocuments, &ShowGroupDepositedDocuments);
    static const struct
    {
        CommandId id;
        bool certificates;
        HistoryScope scope;
    } histories[] = {
        {TreeCertificatesOfDayReport, true, HistoryScope::All},
        {TreeGroupCertificatesOfDay, true, HistoryScope::Group},
        {TreeGroupWithSubgroupsCertificatesOfDay, true, HistoryScope::Group},
        {TreeOperatorCertificatesOfDay, true, HistoryScope::Operator},
        {TreeChangesOfDayReport, false, HistoryScope::All},
        {TreeGroupChangesOfDay, false, HistoryScope::Group},
        {TreeGroupWithSubgroupsChangesOfDay, false, HistoryScope::Group},
        {TreeKindergartenGroupChangesOfDay, false, HistoryScope::Group},
        {TreeKindergartenGroupWithSubgroupsChangesOfDay, false, HistoryScope::Group},
        {TreeOperatorChangesOfDay, false, HistoryScope::Operator},
    };
    for (const auto& row : histories)
        registry.SetSideTreeCase(row.id, [row](MainWindowHost& host)
                                 { ShowHistoryReport(host, row.certificates, row.scope); });
}
} // namespace szk
