/*
 * Each opener builds its dialog on the stack with the main window as parent, runs it modally and,
 * on OK alone, passes the text the dialog kept to the host; after a cancel nothing new is shown.
 * Presets such as the group or the period are made before ShowModal, and the text is read while
 * the dialog still exists. Three local helpers hold the steps that pairs of openers share.
 */
#include "reports/StatisticsReportOpeners.h"

#include "core/MainWindowHost.h"
#include "core/PrinterSettings.h"
#include "core/TemplateMarks.h"
#include "reports/statistics/TFPrzyjeciaPoLiceum.h"
#include "reports/statistics/TFRapDeponowaneDokumenty.h"
#include "reports/statistics/TFRapFrekwencja.h"
#include "reports/statistics/TFRapHistZasw.h"
#include "reports/statistics/TFRapHistZmian.h"
#include "reports/statistics/TFRapIlosci.h"
#include "reports/statistics/TFRapIlosciWgNaborow.h"
#include "reports/statistics/TFRapKsiegaUczniow.h"
#include "reports/statistics/TFRapPorownajIlosci.h"
#include "reports/statistics/TFRapPorownajPrzyjecia.h"
#include "reports/statistics/TFRapWystapienia.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
void ShowDeposited(MainWindowHost& host, long groupId)
{
    TFRapDeponowaneDokumenty dialog(host.GetHostWindow());
    // Zero means no preset: SetGroup is skipped and the dialog starts in its own initial state.
    if (groupId != 0)
        dialog.SetGroup(groupId);
    if (dialog.ShowModal() == wxID_OK)
        host.ShowHtml(dialog.GetReportText());
}

void ShowCounts(MainWindowHost& host, TFRapIlosci::Kind kind)
{
    TFRapIlosci dialog(host.GetHostWindow(), kind);
    if (dialog.ShowModal() == wxID_OK)
        host.ShowHtml(dialog.GetReportText());
}

// Takes the dialog through its base class, so the history of changes and the history of
// certificates run the same steps. The caller owns the dialog and keeps it alive until the call
// returns.
void ShowHistoryReport(MainWindowHost& host, TFRapHist& dialog, long groupId, long operatorId)
{
    if (groupId != 0)
        dialog.SetGroup(groupId, false);
    // Called for 0 too, unlike SetGroup, since 0 is a meaningful value here: the entries of all
    // operators.
    dialog.SetOperator(operatorId);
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
    // Runs once the constructor has received the group and before the dialog is shown, so the
    // operator sees the period already filled in.
    dialog.PresetPeriod();
    if (dialog.ShowModal() == wxID_OK)
        host.ShowHtml(dialog.GetReportText());
}

void ShowPupilRegisterBook(MainWindowHost& host)
{
    TFRapKsiegaUczniow dialog(host.GetHostWindow());
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The parts for the printout only are left out of the page shown; A4
    // landscape, settings the operator may not change.
    const MarkedText text = SplitTemplateMarks(dialog.GetReportText());
    PrinterSettings settings = PrinterSettings::Page(7, 10, 10, 10, 20);
    settings.UST_UZYT_BLOKUJ = 1;
    // Both texts are cut from one dialog result, so printing uses the same report data as the page
    // on screen.
    host.ShowHtmlWithPrintVersion(text.screen, text.print, settings);
}

void ShowPersonalChanges(MainWindowHost& host, long groupId, long operatorId)
{
    TFRapHistZmian dialog(host.GetHostWindow());
    SZK_LOCAL::ShowHistoryReport(host, dialog, groupId, operatorId);
}

void ShowCertificatesOfTheDay(MainWindowHost& host, long groupId, long operatorId)
{
    TFRapHistZasw dialog(host.GetHostWindow());
    SZK_LOCAL::ShowHistoryReport(host, dialog, groupId, operatorId);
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
    // Should the host return 0 for the group, ShowDeposited makes no preset and the dialog opens
    // as in ShowDepositedDocuments.
    SZK_LOCAL::ShowDeposited(host, host.GetCurrentRecord(CurrentRecord::Group));
}

void ShowAdmissionsAfterSecondarySchool(MainWindowHost& host)
{
    TFPrzyjeciaPoLiceum dialog(host.GetHostWindow());
    if (dialog.ShowModal() == wxID_OK)
        host.ShowHtml(dialog.GetReportText());
}

void ShowAdmissionsComparison(MainWindowHost& host)
{
    TFRapPorownajPrzyjecia dialog(host.GetHostWindow());
    if (dialog.ShowModal() == wxID_OK)
        host.ShowHtml(dialog.GetReportText());
}

void ShowCountsComparison(MainWindowHost& host)
{
    TFRapPorownajIlosci dialog(host.GetHostWindow());
    if (dialog.ShowModal() == wxID_OK)
        host.ShowHtml(dialog.GetReportText());
}

void ShowOccurrencesReport(MainWindowHost& host)
{
    TFRapWystapienia dialog(host.GetHostWindow());
    // Passed on without a test for 0, so the dialog receives whatever id the host returns.
    dialog.SetGroupId(host.GetCurrentRecord(CurrentRecord::Group));
    // The report print settings: preset 3, margins 5, 10, 5 and 20.
    if (dialog.ShowModal() == wxID_OK)
        host.ShowPrintableHtml(dialog.GetReportText(), PrinterSettings::Page(3, 5, 10, 5, 20));
}
} // namespace szk
