/*
 * Ties the database menu command and the side-tree entries to the functions that carry them out;
 * the handlers capture nothing and get the main window's host when they are called.
 */
#include "admin/database/DatabaseRegistration.h"
#include "admin/database/DatabaseSwitch.h"
#include "admin/database/TFBazaUstawienia.h"
#include "admin/database/TFBazyDod.h"
#include "admin/database/TFDbBackup.h"
#include "admin/database/TFDbOdtworz.h"
#include "core/CommandRegistry.h"
#include "core/MainWindowHost.h"

namespace szk
{
void RegisterDatabaseCommands(CommandRegistry& registry)
{
    using Host = MainWindowHost;
    // ChangeDatabase takes the host itself, as it also has the main window show another database;
    // the tree cases need just a parent window.
    registry.SetMenuHandler(CmdChangeDatabase, [](Host& h) { ChangeDatabase(h); });
    registry.SetSideTreeCase(TreeAdminDatabaseSettings,
                             [](Host& h) { ShowDatabaseSettings(h.GetHostWindow()); });
    registry.SetSideTreeCase(TreeAdminBackup, [](Host& h) { ShowDatabaseBackup(h.GetHostWindow()); });
    registry.SetSideTreeCase(TreeAdminRestore, [](Host& h) { ShowDatabaseRestore(h.GetHostWindow()); });
    registry.SetSideTreeCase(TreeAdminAdditionalDatabases,
                             [](Host& h) { ShowAdditionalDatabases(h.GetHostWindow()); });
}
} // namespace szk
