#include "admin/options/OptionRegistration.h"
#include "admin/options/TFOpcje.h"
#include "admin/options/TFOpcjeSystem.h"
#include "core/CommandRegistry.h"
#include "core/MainWindowHost.h"
#include "core/TOptions.h"
#include "core/TRights.h"
#include <map>
#include <wx/msgdlg.h>
#include <wx/window.h>
#include <wx/xml/xml.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
const char* const RightsControlOption = "BezpKontrolaPraw";
// The options' change counter, moved on by every save: no option of the set.
const char* const ChangeCounterOption = "ZMIANA_NR";

// Options are taken at log-in: after a save the program must start again,
// so the main window closes the ordinary way (asking first).
void AskForRestart(MainWindowHost& host)
{
    wxWindow* main = host.GetHostWindow();
    wxMessageBox(_(L"Dokonane zostały zmiany w konfiguracji programu.\nProgram należy uruchomić ponownie"),
                 _(L"Ostrzeżenie"), wxOK | wxICON_EXCLAMATION, main);
    main->Close(false);
}

// The kept system options by name, rights control and the change counter left out; an option never
// stored, empty or "0" is left out too, as the save stores each of them.
void CollectOptions(const wxXmlNode* node, std::map<wxString, wxString>& into)
{
    for (const wxXmlNode* child = node ? node->GetChildren() : nullptr; child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        const wxString value = child->GetNodeContent();
        if (child->GetName() != RightsControlOption && child->GetName() != ChangeCounterOption &&
            !value.empty() && value != "0")
            into[child->GetName()] = value;
        CollectOptions(child, into);
    }
}

std::map<wxString, wxString> OtherSystemOptions()
{
    std::map<wxString, wxString> options;
    CollectOptions(SystemOptions.GetAnswer(), options);
    return options;
}

// After a save of the system options: rights control switched holds at
// once (the session's rights read again, the bars and the side tree built
// anew); any other change waits for the next start.
void ApplySystemOptions(MainWindowHost& host, bool controlBefore, const std::map<wxString, wxString>& before)
{
    if (ReadBoolField(SystemOptions, RightsControlOption) != controlBefore)
    {
        SessionRights.Load();
        host.RebuildCommandBars();
    }
    if (OtherSystemOptions() != before)
        AskForRestart(host);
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
                                 const bool control =
                                     ReadBoolField(SystemOptions, SZK_LOCAL::RightsControlOption);
                                 const auto before = SZK_LOCAL::OtherSystemOptions();
                                 if (EditSystemOptions(host.GetHostWindow()))
                                     SZK_LOCAL::ApplySystemOptions(host, control, before);
                             });
}
} // namespace szk
