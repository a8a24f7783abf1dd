#include "admin/server/ServerToolRegistration.h"

#include "admin/server/TFKonsola.h"
#include "admin/server/TFLog.h"
#include "admin/server/TFLogOperPrzeglad.h"
#include "admin/server/TFSerwerAktywnosc.h"
#include "admin/server/TFSqlDirect.h"
#include "admin/server/TMonitoringZadan.h"
#include "core/CommandRegistry.h"
#include "core/MainWindowHost.h"
#include "core/TEngineQuery.h"

#include <wx/msgdlg.h>

namespace szk
{
namespace
{
// "Debugowanie SQL": the engine's SQL log switched over after the question;
// the engine says which way.
void ToggleSqlDebugging(wxWindow* parent)
{
    if (wxMessageBox(_(L"Czy przełączyć rejestrację zapytań SQL?"), _(L"Pytanie"), wxYES_NO | wxICON_QUESTION,
                     parent) != wxYES)
        return;
    TEngineQuery query;
    query.ExecuteWrite("<DEBUG_SQL/>");
}
} // namespace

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
        {TreeAdminSqlDebug, [](Host& host) { ToggleSqlDebugging(host.GetHostWindow()); }},
    };
    for (const auto& row : cases)
        registry.SetSideTreeCase(row.id, row.run);
}
} // namespace szk
