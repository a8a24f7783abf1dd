/*
 * Connects menu commands, side-tree items and a page link to the leavers, recruitment and
 * marketing windows. Registration opens nothing: it stores callbacks, which get the main window as
 * a Host when they run. Most reports follow one path, from a dialog or engine query to HTML shown
 * by the host, while a single survey goes to the printout viewer. Two hooks let code elsewhere
 * open the marketing survey and the leaver record.
 */
#include "leavers/LeaversRegistration.h"

#include "controls/TFDaty1.h"
#include "core/CommandRegistry.h"
#include "core/CommandText.h"
#include "core/LeaverRecordViewHook.h"
#include "core/MainWindowHost.h"
#include "core/PrintoutViewerHook.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "forms/DefinitionFileExport.h"
#include "leavers/TFFormaReklamySt.h"
#include "leavers/TFFormyReklZestWybrana.h"
#include "leavers/TFFormyReklamy.h"
#include "leavers/TFLista_MaxIloscUczniowWgSciezki.h"
#include "leavers/TFMiastaZawodyKonf.h"
#include "leavers/TFNaborZmiana.h"
#include "leavers/TFNabory.h"
#include "leavers/TFOO_Przeglad.h"
#include "leavers/TFObsluga_odchodzacych.h"
#include "leavers/TFZovMarketRap.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
using Host = MainWindowHost;

constexpr int kA4Portrait = 3;

// The votes of the marketing survey for the whole school (group 0) or a
// group's branch, split by types or not.
void ShowMarketingVotes(Host& host, long groupId, bool split)
{
    TFZovMarketRap dialog(host.GetHostWindow());
    // A failed Load ends the command before any window is shown.
    if (!dialog.Load(split))
        return;
    // Group 0 skips this, leaving the dialog as Load prepared it; a group is set only after
    // loading.
    if (groupId != 0)
        dialog.SetGroup(groupId);
    if (dialog.ShowModal() == wxID_OK)
        host.ShowHtml(dialog.GetReport());
}

void ShowMarketingItemReport(Host& host)
{
    TFFormyReklZestWybrana dialog(host.GetHostWindow());
    // The report is read after the modal loop has ended but while the dialog object still lives on
    // the stack.
    if (dialog.Load() && dialog.ShowModal() == wxID_OK)
        host.ShowHtml(dialog.GetReportText());
}

// The survey definition (restriction) of the current group, printed as a page.
void ShowSurveyDefinition(Host& host)
{
    TEngineQuery q;
    long list = 0;
    // The first query turns the current group into the id of its survey list, and the second
    // fetches the page for that id. The group id travels in the ID_KLIENT attribute. If either
    // query fails, ShowHtml is not called.
    if (!q.GetId(FormatCommand("<FORMY_REKLAMY TYP_AKCJI=\"ID\" ID_KLIENT=\"%ld\"/>",
                               host.GetCurrentRecord(CurrentRecord::Group)),
                 list))
        return;
    TEngineQuery page;
    if (page.Execute(FormatCommand("<FORMY_REKLAMY TYP_AKCJI=\"WYDRUK\" ID_PARAM_LISTA=\"%ld\"/>", list)))
        host.ShowHtml(page.GetText());
}

// The surveys stored on a day or within a range, with links to each.
void ShowSurveyList(Host& host)
{
    TFDaty1 dates(host.GetHostWindow());
    if (dates.ShowModal() != wxID_OK)
        return;
    // A single day is sent as a range with equal ends, so the command carries both bounds in
    // either mode.
    const bool range = dates.GetRangeMode() != 0;
    const wxString from = range ? dates.GetStartDate() : dates.GetDate();
    const wxString to = range ? dates.GetEndDate() : dates.GetDate();
    TEngineQuery q;
    if (q.Execute(
            FormatCommand("<FORMY_REKLAMY TYP_AKCJI=\"LISTA_ANKIET\" ID_GRUPA=\"%ld\" ZAKRES_DAT_OD=\"%s\" "
                          "ZAKRES_DAT_DO=\"%s\"/>",
                          0L, from, to),
            true, true))
        host.ShowHtml(q.GetText());
}

// A person's survey answers of the page's link, printed.
// A leaver's record as a view (the status-change control's rows).
void ViewLeaver(wxWindow* parent, long leaverId, TEngineRecordset& statuses)
{
    // Made a view before the record is loaded, and shown only if loading succeeds. The statuses
    // belong to the caller and are passed on by reference.
    TFOO_Przeglad record(parent);
    record.MakeView();
    if (record.Load(leaverId, statuses))
        record.ShowModal();
}

void PrintSurvey(Host& host, long listId)
{
    // The id comes from the clicked link. The text goes to ShowPrintout in A4 portrait and not to
    // the host's page.
    TEngineQuery q;
    if (q.Execute(FormatCommand("<FORMY_REKLAMY TYP_AKCJI=\"ANKIETA\" ID_PARAM_LISTA=\"%ld\" />", listId)))
        ShowPrintout(host.GetHostWindow(), q.GetText(), kA4Portrait, 1);
}
} // namespace SZK_LOCAL
} // namespace

// The lambdas capture nothing, so they can outlive this call. Current records are read when a
// command runs, not here, so a command works on the group or client current at that moment.
void RegisterLeaversCommands(CommandRegistry& registry)
{
    using Host = MainWindowHost;
    registry.SetMenuHandler(CmdRecruitments, [](Host& h) { ShowRecruitmentPeriods(h.GetHostWindow()); });
    // This command and the next open the same window and differ only in the last argument, which
    // is true for the check.
    registry.SetMenuHandler(CmdLeavingStudents,
                            [](Host& h) { OpenLeavers(h.GetHostWindow(), SessionOperator.id, false); });
    registry.SetMenuHandler(CmdLeavingStudentsCheck,
                            [](Host& h) { OpenLeavers(h.GetHostWindow(), SessionOperator.id, true); });
    registry.SetMenuHandler(CmdMarketingInfo, [](Host& h) { ShowMarketingDefinitions(h.GetHostWindow()); });
    registry.SetMenuHandler(CmdCityProfessions, [](Host& h) { ShowCityProfessions(h); });
    registry.SetSideTreeCase(
        TreeRecruitmentChange,
        [](Host& h) { OpenRecruitmentChange(h.GetHostWindow(), h.GetCurrentRecord(CurrentRecord::Client)); });
    registry.SetSideTreeCase(TreeAdminMaxPupilsPerPath,
                             [](Host& h) { OpenPupilLimitsList(h.GetHostWindow()); });
    // The four vote items share one function: 0 or the current group chooses the scope, and the
    // last argument whether votes are split by type.
    registry.SetSideTreeCase(TreeMarketingVotes, [](Host& h) { SZK_LOCAL::ShowMarketingVotes(h, 0, true); });
    registry.SetSideTreeCase(TreeMarketingVotesFlat,
                             [](Host& h) { SZK_LOCAL::ShowMarketingVotes(h, 0, false); });
    registry.SetSideTreeCase(
        TreeGroupMarketingVotes,
        [](Host& h) { SZK_LOCAL::ShowMarketingVotes(h, h.GetCurrentRecord(CurrentRecord::Group), true); });
    registry.SetSideTreeCase(
        TreeGroupMarketingVotesFlat,
        [](Host& h) { SZK_LOCAL::ShowMarketingVotes(h, h.GetCurrentRecord(CurrentRecord::Group), false); });
    // Functions that take just the Host are registered directly; those needing more arguments are
    // wrapped in a lambda.
    registry.SetSideTreeCase(TreeMarketingChosenItem, &SZK_LOCAL::ShowMarketingItemReport);
    registry.SetSideTreeCase(TreeGroupSurveyDefinition, &SZK_LOCAL::ShowSurveyDefinition);
    registry.SetSideTreeCase(TreeSurveyList, &SZK_LOCAL::ShowSurveyList);
    registry.SetSideTreeCase(
        TreeAdminExportMarketingDefinitions, [](Host& h)
        { ExportDefinitionFile(h.GetHostWindow(), "<FORMY_REKLAMY TYP_AKCJI=\"EKSPORT_DEFINICJI\"/>"); });
    // PrintSurvey fits the link handler's form: the host, then the id carried by the link.
    registry.SetLinkHandler("DANE_ANKIETY", &SZK_LOCAL::PrintSurvey);
    // Installs the factory that makes the survey dialog, so the factory is available only once
    // this registration has run.
    InstallMarketingSurvey();
    LeaverRecordViewHook().Set(&SZK_LOCAL::ViewLeaver);
}
} // namespace szk
