#include "admin/server/ServerToolRegistration.h"

#include "admin/server/TFKonsola.h"
#include "admin/server/TFLog.h"
#include "admin/server/TFLogOperPrzeglad.h"
#include "admin/server/TFSerwerAktywnosc.h"
#include "admin/server/TFSqlDirect.h"
#include "admin/server/TMonitoringZadan.h"
#include "core/CommandRegistry.h"
#include "core/MainWindowHost.h"

namespace szk
{
void RegisterServerToolCommands(CommandRegistry& registry)
{
    using Host = MainWindowHost;
    static const struct
    {
        CommandId id;
        void (*run)(Host& host);
    } cases[] = {
        {TreeAdminSqlQuery, [](Host& host) { ShowSqlDirect(host.GetHostWindow()); }},
        {TreeAdminRemoteConsole, [](Host& host) { ShowServerConsole(host.GetHostWindow()); }},
        {TreeAdminServerActivity, [](Host& host) { ShowServerOperationsLog(host.GetHostWindow()); }},
        {TreeAdminActiveOperations, [](Host& host) { ShowServerActiveOperations(host.GetHostWindow()); }},
        {TreeAdminConnectionList, [](Host& host) { ShowServerConnections(host.GetHostWindow()); }},
        {TreeAdminOperationsLog, [](Host& host) { ShowOperationsLogReview(host.GetHostWindow()); }},
        {TreeAdminTaskMonitoring, [](Host& host) { ShowTaskMonitoring(host.GetHostWindow()); }},
        {TreeAdminStructureUpdate, [](Host& host) { RunStructureUpdate(host.GetHostWindow()); }},
    };
    for (const auto& row : cases)
        registry.SetSideTreeCase(row.id, row.run);
}
} // namespace szk
