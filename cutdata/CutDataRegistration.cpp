/*
 * Connects the machine-data menu commands to the functions that open their windows. The handlers
 * capture nothing: each gets the host as its argument and asks it for the parent window only when
 * the command runs, so registration needs no window to exist yet. The three field commands share
 * one function and differ only in the FieldSettingsKind they pass, which selects the variant of
 * the window.
 */
#include "cutdata/CutDataRegistration.h"

#include "core/CommandRegistry.h"
#include "core/MainWindowHost.h"
#include "cutdata/TFTabAdresyMail.h"
#include "cutdata/TFTabBazaUstawienia.h"
#include "cutdata/TFTabImport.h"
#include "cutdata/TFTabRaporty.h"
#include "cutdata/TFTabTabelaUstawienia.h"

namespace szk
{
void RegisterCutDataCommands(CommandRegistry& registry)
{
    using Host = MainWindowHost;
    registry.SetMenuHandler(CmdCutDataImport, [](Host& h) { ImportCutDataFile(h.GetHostWindow()); });
    registry.SetMenuHandler(CmdCutDataFolders, [](Host& h) { ShowCutDataFolders(h.GetHostWindow()); });
    registry.SetMenuHandler(CmdCutDataMail, [](Host& h) { ShowCutDataMailAddresses(h.GetHostWindow()); });
    registry.SetMenuHandler(CmdCutDataFieldSettings, [](Host& h)
                            { ShowCutDataFieldSettings(h.GetHostWindow(), FieldSettingsKind::Settings); });
    registry.SetMenuHandler(CmdCutDataFieldDisplay, [](Host& h)
                            { ShowCutDataFieldSettings(h.GetHostWindow(), FieldSettingsKind::Display); });
    registry.SetMenuHandler(CmdCutDataFieldDictionary, [](Host& h)
                            { ShowCutDataFieldSettings(h.GetHostWindow(), FieldSettingsKind::Dictionary); });
    registry.SetMenuHandler(CmdCutDataReports, [](Host& h) { ShowCutDataReports(h.GetHostWindow()); });
}
} // namespace szk
