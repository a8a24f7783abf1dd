#include "reports/StatisticsReportOpeners.h"

#include "core/MainWindowHost.h"
#include "reports/statistics/TFPrzyjeciaPoLiceum.h"
#include "reports/statistics/TFRapDeponowaneDokumenty.h"
#include "reports/statistics/TFRapFrekwencja.h"
#include "reports/statistics/TFRapHistoria.h"
#include "reports/statistics/TFRapIlosci.h"
#include "reports/statistics/TFRapIlosciWgNaborow.h"
#include "reports/statistics/TFRapKsiegaUczniow.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
void ShowDeposited(MainWindowHost& host, long groupId)
{
    TFRapDeponowaneDokumenty dialog(host.GetHostWindow());
    if (groupId != 0)
        dialog.SetGroup(groupId);
    if (dialog.ShowModal() == wxID_OK)
        host.ShowHtml(dialog.GetReportText());
}

void ShowHistory(MainWindowHost& host, TFRapHistoria::Kind kind, long groupId, long operatorId)
{
    TFRapHistoria dialog(host.GetHostWindow(), kind);
    if (groupId != 0)
        dialog.SetGroup(groupId);
    dialog.SetOperator(operatorId);
    if (dialog.ShowModal() == wxID_OK)
        host.ShowHtml(dialog.GetReportText());
}

void ShowCounts(MainWindowHost& host, TFRapIlosci::Kind kind)
{
    TFRapIlosci dialog(host.GetHostWindow(), kind);
    if (dialog.ShowModal() == wxID_OK)
        host.ShowHtml(dialog.GetReportText());
}
} // namespace SZK_LOCAL
} // namespace

void ShowPupilCounts(MainWindowHost& host)
{
    SZK_LOCAL::ShowCounts(host, TFRapIlosci::Kind::ByGroups);
}

void ShowPupilCountsByBirthYear(MainWindowHost& host)
{
    SZK_LOCAL::ShowCounts(host, TFRapIlosci::Kind::ByBirthYear);
}

void ShowAttendanceReport(MainWindowHost& host)
{
    TFRapFrekwencja dialog(host.GetHostWindow(), host.GetCurrentRecord(CurrentRecord::Group));
    dialog.PresetPeriod();
    if (dialog.ShowModal() == wxID_OK)
        host.ShowHtml(dialog.GetReportText());
}

void ShowPupilRegisterBook(MainWindowHost& host)
{
    TFRapKsiegaUczniow dialog(host.GetHostWindow());
    if (dialog.ShowModal() == wxID_OK)
        host.ShowHtml(dialog.GetReportText());
}

void ShowPupilCountsByRecruitments(MainWindowHost& host)
{
    TFRapIlosciWgNaborow dialog(host.GetHostWindow());
    if (dialog.ShowModal() == wxID_OK)
        host.ShowHtml(dialog.GetReportText());
}

void ShowDepositedDocuments(MainWindowHost& host)
{
    SZK_LOCAL::ShowDeposited(host, 0);
}

void ShowGroupDepositedDocuments(MainWindowHost& host)
{
    SZK_LOCAL::ShowDeposited(host, host.GetCurrentRecord(CurrentRecord::Group));
}

void ShowHistoryReport(MainWindowHost& host, bool certificates, HistoryScope scope)
{
    const TFRapHistoria::Kind kind =
        certificates ? TFRapHistoria::Kind::Certificates : TFRapHistoria::Kind::Changes;
    SZK_LOCAL::ShowHistory(
        host, kind, scope == HistoryScope::Group ? host.GetCurrentRecord(CurrentRecord::Group) : 0,
        scope == HistoryScope::Operator ? host.GetCurrentRecord(CurrentRecord::Operator) : 0);
}

void ShowAdmissionsAfterSecondarySchool(MainWindowHost& host)
{
    TFPrzyjeciaPoLiceum dialog(host.GetHostWindow());
    if (dialog.ShowModal() == wxID_OK)
        host.ShowHtml(dialog.GetReportText());
}
} // namespace szk
