/*
 * Ties the matura menu command and side-tree nodes to their openers. The handlers ask the host for
 * the current group or client when they run, not at registration, so they follow the user's later
 * selection.
 */
#include "grades/maturadecl/MaturaDeclarationRegistration.h"
#include "core/CommandRegistry.h"
#include "core/MainWindowHost.h"
#include "grades/maturadecl/MaturaOpeners.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
long Group(const MainWindowHost& host)
{
    return host.GetCurrentRecord(CurrentRecord::Group);
}

long Client(const MainWindowHost& host)
{
    return host.GetCurrentRecord(CurrentRecord::Client);
}
} // namespace SZK_LOCAL
} // namespace

void RegisterMaturaDeclarationCommands(CommandRegistry& registry)
{
    registry.SetMenuHandler(CmdMaturaSubjects,
                            [](MainWindowHost& host) { OpenMaturaSubjects(host.GetHostWindow()); });
    registry.SetSideTreeCase(TreePupilMaturaDeclaration,
                             [](MainWindowHost& h) { OpenMaturaDeclaration(h, SZK_LOCAL::Client(h)); });
    registry.SetSideTreeCase(TreePupilMaturaDeclarationPage,
                             [](MainWindowHost& h) { ShowMaturaDeclarationPage(h, SZK_LOCAL::Client(h)); });
    // Category 0 asks for every pupil, so no current record is read here.
    registry.SetSideTreeCase(TreeSchoolMaturaDeclarations,
                             [](MainWindowHost& h) { ShowMaturaDeclarationList(h, 0); });
    // Both group nodes share one handler and pass the same group id; the command sent does not
    // tell them apart.
    for (CommandId id : {TreeGroupMaturaDeclarations, TreeGroupWithSubgroupsMaturaDeclarations})
        registry.SetSideTreeCase(id, [](MainWindowHost& h)
                                 { ShowMaturaDeclarationList(h, SZK_LOCAL::Group(h)); });
}
} // namespace szk
