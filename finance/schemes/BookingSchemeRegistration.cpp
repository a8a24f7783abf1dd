#include "finance/schemes/BookingSchemeRegistration.h"
#include "core/CommandRegistry.h"
#include "core/MainWindowHost.h"
#include "finance/schemes/TFSchematyKs.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// A list failing to load is not shown.
void OpenBookingSchemes(MainWindowHost& host)
{
    TFSchematyKs schemes(host.GetHostWindow());
    if (schemes.LoadList())
        schemes.ShowModal();
}
} // namespace SZK_LOCAL
} // namespace

void RegisterBookingSchemeCommands(CommandRegistry& registry)
{
    registry.SetMenuHandler(CmdBookingSchemes, &SZK_LOCAL::OpenBookingSchemes,
                            [](MainWindowHost& host) { return host.RequireAdministrator(true); });
}
} // namespace szk
