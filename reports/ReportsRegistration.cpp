/*
 * Connects the report commands to the functions that open the reports. RegisterReportsCommands
 * fills the registry with side tree cases, one menu handler and one link handler, and nothing
 * opens until a command runs. Each callable then gets the main window, and those narrowed to a
 * group or an operator read the current record at that moment, not at registration. Openers that
 * take a record id get 0 where the command is not narrowed.
 */
#include "reports/ReportsRegistration.h"

#include "controls/QuantityDefinitionChooserHook.h"
#include "controls/TFDaty1.h"
#include "core/CommandRegistry.h"
#include "core/CommandText.h"
#include "core/MainWindowHost.h"
#include "core/TEngineQuery.h"
#include "forms/SpreadsheetAnalysis.h"
#include "reports/ControlReportOpeners.h"
#include "reports/DefinableReportOpener.h"
#include "reports/StatisticsReportOpeners.h"
#include "reports/definitions/TFWybDefRapIlosci.h"
#include "reports/promotion/TPRapPromocja.h"
#include "reports/sio/SioReportOpeners.h"
#include "reports/statements/TFZestIlosciUczniowLista.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The statements of a day or a range of days as a page whose rows open each.
void ShowStatementReview(MainWindowHost& host)
{
    TFDaty1 dates(host.GetHostWindow());
    if (dates.ShowModal() != wxID_OK)
        return;
    // The query takes a range in both modes: for a single day the same date goes into
    // ZAKRES_DAT_OD and ZAKRES_DAT_DO, so 5 May is asked for as 5 May to 5 May.
    const bool range = dates.GetRangeMode() != 0;
    TEngineQuery q;
    if (q.Execute(FormatCommand("<RAPORT TYP=\"PROSTY\" RODZAJ=\"MELDUNEK\" ZAKRES_DAT_OD=\"%s\" "
                                "ZAKRES_DAT_DO=\"%s\"/>",
                                range ? dates.GetStartDate() : dates.GetDate(),
                                range ? dates.GetEndDate() : dates.GetDate())))
        host.ShowHtml(q.GetText());
}

// The promotion overview of the group whose branch is shown; a page whose
// load failed is not added.
void OpenPromotionOverview(MainWindowHost& host)
{
    // Read once and captured by value, so the page loads the group that was current when the
    // command ran. The host is captured by reference and must outlive the lambda.
    const long group = host.GetCurrentRecord(CurrentRecord::Group);
    host.ShowNewPage(
        _(L"Raport klasyfikacji"),
        [&host, group](wxWindow* notebook) -> wxWindow*
        {
            auto* page = new TPRapPromocja(notebook, &host);
            if (page->Load(group))
                return page;
            // The window already has the notebook as its parent, so it goes through Destroy, the
            // wxWidgets way to delete a window, before null is returned in its place.
            page->Destroy();
            return nullptr;
        },
        [](wxWindow*) { return true; });
}
} // namespace SZK_LOCAL
} // namespace

// Openers that take just the host are stored as plain function pointers; those that also need a
// record id are wrapped in a lambda that supplies it. Loops give several command ids the same
// lambda.
void RegisterReportsCommands(CommandRegistry& registry)
{
    // Not a command: this hands a selection function of the reports to a hook declared among the
    // controls, so it bypasses the registry.
    QuantityDefinitionChooserHook().Set(&TFWybDefRapIlosci::SelectDefinition);
    registry.SetSideTreeCase(TreeDefinableReport, &RunDefinableReport);
    registry.SetMenuHandler(CmdStudentCountReport,
                            [](MainWindowHost& host) { OpenStatementList(host.GetHostWindow()); });
    registry.SetSideTreeCase(TreePupilStatementsReview, &SZK_LOCAL::ShowStatementReview);
    // Keyed by a string instead of a command id. The record's id arrives as an argument, so the
    // host is not asked for a current record as in the tree cases.
    registry.SetLinkHandler("MELDUNEK",
                            [](MainWindowHost& host, long id) { ShowStatement(host.GetHostWindow(), id); });
    registry.SetSideTreeCase(TreePupilCountsByGroups, &ShowPupilCounts);
    registry.SetSideTreeCase(TreePupilCountsByBirthYear, &ShowPupilCountsByBirthYear);
    registry.SetSideTreeCase(TreeGroupAttendanceReport, &ShowAttendanceReport);
    registry.SetSideTreeCase(TreePupilRegisterBook, &ShowPupilRegisterBook);
    registry.SetSideTreeCase(TreeSioPupilsReport, &ShowSioPupilsReport);
    registry.SetSideTreeCase(TreeGroupSioPupilsReport, &ShowGroupSioPupilsReport);
    registry.SetSideTreeCase(TreeSioTeachersReport, &ShowSioTeachersReport);
    registry.SetSideTreeCase(TreeGroupSioTeachersReport, &ShowGroupSioTeachersReport);
    // Both zeros leave the report open: ShowPersonalChanges then presets no group and passes
    // operator 0, which stands for everyone's entries.
    registry.SetSideTreeCase(TreePersonalChanges,
                             [](MainWindowHost& host) { ShowPersonalChanges(host, 0, 0); });
    // The commands with subgroups pass the same arguments as the plain ones, so the opener cannot
    // tell from its arguments which of the four was chosen.
    for (CommandId id :
         {TreeGroupPersonalChanges, TreeGroupWithSubgroupsPersonalChanges,
          TreeKindergartenGroupPersonalChanges, TreeKindergartenGroupWithSubgroupsPersonalChanges})
        registry.SetSideTreeCase(
            id, [](MainWindowHost& host)
            { ShowPersonalChanges(host, host.GetCurrentRecord(CurrentRecord::Group), 0); });
    registry.SetSideTreeCase(TreeOperatorPersonalChanges,
                             [](MainWindowHost& host) {
                                 // The group comes first and the operator second. Both are long,
                                 // so the compiler would accept them swapped.
                                 ShowPersonalChanges(host, 0, host.GetCurrentRecord(CurrentRecord::Operator));
                             });
    registry.SetSideTreeCase(TreeCertificatesOfTheDay,
                             [](MainWindowHost& host) { ShowCertificatesOfTheDay(host, 0, 0); });
    for (CommandId id : {TreeGroupCertificatesOfTheDay, TreeGroupWithSubgroupsCertificatesOfTheDay})
        registry.SetSideTreeCase(
            id, [](MainWindowHost& host)
            { ShowCertificatesOfTheDay(host, host.GetCurrentRecord(CurrentRecord::Group), 0); });
    registry.SetSideTreeCase(
        TreeOperatorCertificatesOfTheDay, [](MainWindowHost& host)
        { ShowCertificatesOfTheDay(host, 0, host.GetCurrentRecord(CurrentRecord::Operator)); });
    registry.SetSideTreeCase(TreeUnassignedPupils, &ShowUnassignedPupils);
    registry.SetSideTreeCase(TreeContactsSheetAnalysis,
                             [](MainWindowHost& host) {
                                 // The command is given without angle brackets, unlike the
                                 // complete element that ShowStatementReview sends.
                                 AnalyseSpreadsheetFile(host, "RAPORT TYP=\"ANALIZA_KONTAKTOW_EXCEL\"", true);
                             });
    registry.SetSideTreeCase(TreeVoipCallsSheetAnalysis, [](MainWindowHost& host)
                             { AnalyseSpreadsheetFile(host, "RAPORT TYP=\"ANALIZA_POLACZEN_VOIP\"", true); });
    registry.SetSideTreeCase(TreeSioDataCheck, [](MainWindowHost& host) { ShowSioDataCheck(host, 0); });
    // These openers share the signature of host and record id, so a table of pairs replaces four
    // equal lambdas. A further report of this kind needs just one more row.
    const struct
    {
        CommandId id;
        void (*show)(MainWindowHost&, long);
    } groupReports[] = {
        {TreeGroupSioDataCheck, &ShowSioDataCheck},
        {TreeGroupSioMissingPromotionInfo, &ShowMissingPromotionInfo},
        {TreeGroupKestrioReport, &ShowKestrioReport},
        {TreeGroupOccurrenceAnalysis, &ShowOccurrenceAnalysis},
    };
    // The function pointer is copied into the lambda by the init capture. The array is local and
    // gone when registration returns, so capturing the row by reference would leave the stored
    // handler dangling.
    for (const auto& report : groupReports)
        registry.SetSideTreeCase(report.id, [show = report.show](MainWindowHost& host)
                                 { show(host, host.GetCurrentRecord(CurrentRecord::Group)); });
    registry.SetSideTreeCase(TreeRepeatedActivePupils,
                             [](MainWindowHost& host) { ShowRepeatedActivePupils(host, 0); });
    // The same opener as for TreeRepeatedActivePupils, narrowed here by the current group's id in
    // place of 0.
    for (CommandId id : {TreeGroupRepeatedActivePupils, TreeKindergartenGroupRepeatedActiveWards})
        registry.SetSideTreeCase(
            id, [](MainWindowHost& host)
            { ShowRepeatedActivePupils(host, host.GetCurrentRecord(CurrentRecord::Group)); });
    for (CommandId id : {TreeGroupTypeCheck, TreeKindergartenGroupTypeCheck})
        registry.SetSideTreeCase(id, [](MainWindowHost& host)
                                 { ShowGroupTypeCheck(host, host.GetCurrentRecord(CurrentRecord::Group)); });
    for (CommandId id : {TreeAdminRepeaters, TreeRepeatersReport})
        registry.SetSideTreeCase(id, [](MainWindowHost& host) { ShowRepeaters(host, 0); });
    for (CommandId id : {TreeGroupRepeaters, TreeGroupWithSubgroupsRepeaters})
        registry.SetSideTreeCase(id, [](MainWindowHost& host)
                                 { ShowRepeaters(host, host.GetCurrentRecord(CurrentRecord::Group)); });
    registry.SetSideTreeCase(TreeSessionExtensions,
                             [](MainWindowHost& host) { ShowSessionExtensions(host, 0); });
    for (CommandId id : {TreeGroupSessionExtensions, TreeGroupWithSubgroupsSessionExtensions})
        registry.SetSideTreeCase(id,
                                 [](MainWindowHost& host) {
                                     ShowSessionExtensions(host, host.GetCurrentRecord(CurrentRecord::Group));
                                 });
    registry.SetSideTreeCase(TreeGroupDefinitionChanges, &ShowGroupDefinitionChanges);
    registry.SetSideTreeCase(TreePupilCountsByRecruitments, &ShowPupilCountsByRecruitments);
    registry.SetSideTreeCase(TreeDepositedDocumentsReport, &ShowDepositedDocuments);
    registry.SetSideTreeCase(TreeAdmissionsAfterSecondarySchool, &ShowAdmissionsAfterSecondarySchool);
    registry.SetSideTreeCase(TreeAdmissionsComparison, &ShowAdmissionsComparison);
    registry.SetSideTreeCase(TreeCountsComparison, &ShowCountsComparison);
    registry.SetSideTreeCase(TreeGroupOccurrencesReport, &ShowOccurrencesReport);
    registry.SetSideTreeCase(TreeGroupDepositedDocuments, &ShowGroupDepositedDocuments);
    // Registered with the same function as the line before, so both commands preset the current
    // group in the same dialog.
    registry.SetSideTreeCase(TreeGroupWithSubgroupsDepositedDocuments, &ShowGroupDepositedDocuments);
    registry.SetSideTreeCase(TreeGroupPromotionOverview, &SZK_LOCAL::OpenPromotionOverview);
    registry.SetSideTreeCase(TreeGroupWithSubgroupsPromotionOverview, &SZK_LOCAL::OpenPromotionOverview);
}
} // namespace szk
