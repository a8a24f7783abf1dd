/*
 * Connects the dictionary windows to the main window's menu and side tree. The handlers capture
 * nothing and get the host at the time of the call, so they take its window and current record as
 * they are then.
 */
#include "admin/dictionaries/DictionaryRegistration.h"

#include "admin/dictionaries/DictionaryOpeners.h"
#include "admin/dictionaries/TFParamListaDef.h"
#include "core/CommandRegistry.h"
#include "core/MainWindowHost.h"

namespace szk
{
void RegisterDictionaryCommands(CommandRegistry& registry)
{
    using Host = MainWindowHost;
    registry.SetMenuHandler(CmdWordForms, [](Host& h) { ShowWordForms(h.GetHostWindow()); });
    registry.SetMenuHandler(
        CmdMailAccounts, [](Host& h) { ShowMailSettings(h.GetHostWindow()); },
        [](Host& h) { return h.RequireAdministrator(true); });
    // The operator's id is read when the case runs; with an id of 0 nothing opens.
    registry.SetSideTreeCase(
        TreeOperatorMailSettings, [](Host& h)
        { EditOperatorMailAccount(h.GetHostWindow(), h.GetCurrentRecord(CurrentRecord::Operator)); });
    registry.SetSideTreeCase(TreeAdminGroupAttributes,
                             [](Host& h) { ShowGroupAttributeDefinitions(h.GetHostWindow()); });
    registry.SetSideTreeCase(TreeAdminERegister, [](Host& h) { ShowERegisterSettings(h.GetHostWindow()); });
}
} // namespace szk
