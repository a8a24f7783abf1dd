#include "web/WebRegistration.h"

#include "core/CommandRegistry.h"
#include "core/MainWindowHost.h"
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
}
} // namespace szk
