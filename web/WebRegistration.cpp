/*
 * Ties the menu and side-tree items of the web area to the windows they open. Registration opens
 * nothing itself: it hands the registry lambdas that receive the main window as their argument
 * when run. SessionOperator is read inside the handlers, so the id they pass on is the one in
 * force at that moment, not at registration.
 */
#include "web/WebRegistration.h"

#include "core/CommandRegistry.h"
#include "core/MainWindowHost.h"
#include "core/TSessionOperator.h"
#include "web/MarketingServiceErrors.h"
#include "web/TPKontrolaZmianyStatusu.h"
#include "web/TWWW_Obsluga.h"
#include "web/TWWW_Raport.h"
#include "web/WebImportOpener.h"

#include <utility>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// SRW_ADRES of the sites.
constexpr int kCurrentSite = 2;
// Both import commands call the same function and differ only in this number.
constexpr int kOldSite = 1;
} // namespace SZK_LOCAL
} // namespace

void RegisterWebCommands(CommandRegistry& registry)
{
    registry.SetMenuHandler(CmdPupilWebImport,
                            [](MainWindowHost& h) { OpenWebImport(h, SZK_LOCAL::kCurrentSite); });
    registry.SetMenuHandler(CmdPupilWebImportOld,
                            [](MainWindowHost& h) { OpenWebImport(h, SZK_LOCAL::kOldSite); });
    registry.SetMenuHandler(
        CmdPupilWebEnrolments, [](MainWindowHost& h)
        { OpenWebHandling(h.GetHostWindow(), WebEnrolmentHandling(), SessionOperator.id); });
    registry.SetMenuHandler(CmdPupilWebContacts,
                            [](MainWindowHost& h) {
                                OpenWebHandling(h.GetHostWindow(), WebContactHandling(), SessionOperator.id);
                            });
    registry.SetSideTreeCase(TreeWebStatusChangeControl,
                             [](MainWindowHost& h) { TPKontrolaZmianyStatusu::Open(h); });
    registry.SetSideTreeCase(TreeMarketingServiceErrors,
                             [](MainWindowHost& h) { ShowMarketingServiceErrors(h); });
    // The reports differ only in their kind, so another one needs a pair here and no handler of
    // its own.
    const std::pair<CommandId, WebReportKind> reports[] = {
        {TreeWebEnrolmentOperatorReport, WebReportKind::EnrolmentOperator},
        {TreeWebEnrolmentActivityReport, WebReportKind::EnrolmentActivity},
        {TreeWebEnrolmentEffectivenessReport, WebReportKind::EnrolmentEffectiveness},
        {TreeLeaverOperatorReport, WebReportKind::LeaverOperator},
        {TreeLeaverActivityReport, WebReportKind::LeaverActivity},
        {TreeWebContactOperatorReport, WebReportKind::ContactOperator},
        {TreeWebContactActivityReport, WebReportKind::ContactActivity},
    };
    for (const auto& [item, kind] : reports)
    {
        // kind is captured by value because the table and the loop variables no longer exist when
        // the item is chosen.
        registry.SetSideTreeCase(item, [kind](MainWindowHost& h)
                                 { TWWW_Raport::Open(h, kind, SessionOperator.id); });
    }
}
} // namespace szk
