#include "web/WebRegistration.h"

#include "core/CommandRegistry.h"
#include "core/MainWindowHost.h"
#include "core/TSessionOperator.h"
#include "web/TPKontrolaZmianyStatusu.h"
#include "web/TWWW_Obsluga.h"
#include "web/WebImportOpener.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// SRW_ADRES of the sites.
constexpr int kCurrentSite = 2;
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
}
} // namespace szk
