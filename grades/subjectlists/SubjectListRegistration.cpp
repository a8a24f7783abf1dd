/*
 * Connects the side tree's subject-list entries to the functions that open the windows. The
 * handlers ask the host for its window and current group when they run, not at registration, so
 * they follow the selection.
 */
#include "grades/subjectlists/SubjectListRegistration.h"
#include "core/CommandIds.h"
#include "core/CommandRegistry.h"
#include "core/MainWindowHost.h"
#include "grades/subjectlists/SubjectListOpeners.h"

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
} // namespace SZK_LOCAL
} // namespace

void RegisterSubjectListCommands(CommandRegistry& registry)
{
    using Host = MainWindowHost;
    const auto current = [](Host& h) { OpenCurrentSubjectList(h.GetHostWindow(), SZK_LOCAL::Group(h)); };
    const auto final = [](Host& h)
    { OpenFinalClassificationSubjectList(h.GetHostWindow(), SZK_LOCAL::Group(h)); };
    // An entry with subgroups and one without share a handler, as both open the list of the
    // current group alone.
    registry.SetSideTreeCase(TreeGroupSubjectListCurrent, current);
    registry.SetSideTreeCase(TreeGroupWithSubgroupsSubjectListCurrent, current);
    registry.SetSideTreeCase(TreeGroupSubjectListFinal, final);
    registry.SetSideTreeCase(TreeGroupWithSubgroupsSubjectListFinal, final);
    registry.SetSideTreeCase(TreeGroupSubjectListsByPeriod, [](Host& h)
                             { OpenSubjectListsByPeriod(h.GetHostWindow(), SZK_LOCAL::Group(h)); });
}
} // namespace szk
