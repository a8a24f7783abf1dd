#include "admin/options/OptionRegistration.h"
#include "admin/options/TFOpcje.h"
#include "admin/options/TFOpcjeSystem.h"
#include "core/CommandRegistry.h"
#include "core/MainWindowHost.h"
#include <wx/msgdlg.h>
#include <wx/window.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Options are taken at log-in: after a save the program must start again,
// so the main window closes the ordinary way (asking first).
void AskForRestart(MainWindowHost& host)
{
    wxWindow* main = host.GetHostWindow();
    wxMessageBox(_(L"Dokonane zostały zmiany w konfiguracji programu.\nProgram należy uruchomić ponownie"),
                 _(L"Ostrzeżenie"), wxOK | wxICON_EXCLAMATION, main);
    main->Close(false);
}
} // namespace SZK_LOCAL
} // namespace

void RegisterOptionCommands(CommandRegistry& registry)
{
    registry.SetMenuHandler(CmdOptions,
                            [](MainWindowHost& host)
                            {
                                if (EditOperatorOptions(host.GetHostWindow()))
                                    SZK_LOCAL::AskForRestart(host);
                            });
    registry.SetSideTreeCase(TreeAdminOptions,
                             [](MainWindowHost& host)
                             {
                                 if (EditSystemOptions(host.GetHostWindow()))
                                     SZK_LOCAL::AskForRestart(host);
                             });
}
} // namespace szk
