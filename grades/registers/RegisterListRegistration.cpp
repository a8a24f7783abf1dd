/*
 * Connects side-tree commands, the register-list browser hook and the links named DZIENNIK to the
 * functions that open register lists. Nothing is opened at registration; the handlers are only
 * stored. Those for groups ask the host for its current group when they run, so they follow the
 * selection of that moment.
 */
#include "grades/registers/RegisterListRegistration.h"
#include "core/CommandRegistry.h"
#include "core/MainWindowHost.h"
#include "core/RegisterListBrowserHook.h"
#include "grades/registers/RegisterListOpeners.h"
#include "grades/registers/TFDziennikiBiezace.h"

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

void CurrentLists(MainWindowHost& host)
{
    ShowCurrentRegisterLists(host.GetHostWindow(), Group(host));
}

void AllLists(MainWindowHost& host)
{
    OpenRegisterLists(host.GetHostWindow(), Group(host));
}

void Summary(MainWindowHost& host)
{
    // The 0 makes ShowCurrentRegisterPersons look up the group's current period itself.
    ShowCurrentRegisterPersons(host, Group(host), 0);
}
} // namespace SZK_LOCAL
} // namespace

void RegisterRegisterListCommands(CommandRegistry& registry)
{
    RegisterListBrowserHook().Set(&BrowseRegisterList);
    // Ordinary and kindergarten groups have separate command ids but share a handler. The entries
    // hold plain function pointers, to which a lambda converts only while it captures nothing, so
    // handlers must get what they need from the host.
    static const struct
    {
        CommandId id;
        void (*run)(MainWindowHost& host);
    } cases[] = {
        {TreeGroupRegisterListsCurrent, &SZK_LOCAL::CurrentLists},
        {TreeKindergartenGroupRegisterListsCurrent, &SZK_LOCAL::CurrentLists},
        {TreeGroupRegisterListsHistorical, &SZK_LOCAL::AllLists},
        {TreeKindergartenGroupRegisterListsHistorical, &SZK_LOCAL::AllLists},
        {TreeGroupRegisterListsSummary, &SZK_LOCAL::Summary},
        {TreeGroupWithSubgroupsRegisterListsSummary, &SZK_LOCAL::Summary},
        {TreeKindergartenGroupRegisterListsSummary, &SZK_LOCAL::Summary},
        {TreeKindergartenGroupWithSubgroupsRegisterListsSummary, &SZK_LOCAL::Summary},
        {TreeRegisterListPrintCurrent,
         [](MainWindowHost& h) { PrintCurrentRegisterList(h.GetHostWindow(), SZK_LOCAL::Group(h)); }},
        {TreeRegisterListNew,
         [](MainWindowHost& h) { NewRegisterList(h.GetHostWindow(), SZK_LOCAL::Group(h)); }},
        {TreeRegisterListOpenCurrent,
         [](MainWindowHost& h) { OpenCurrentRegisterList(h.GetHostWindow(), SZK_LOCAL::Group(h)); }},
    };
    for (const auto& c : cases)
        registry.SetSideTreeCase(c.id, c.run);
    // The link carries the id of a list, not of a group, so the current group plays no part here.
    registry.SetLinkHandler("DZIENNIK",
                            [](MainWindowHost& h, long id) { BrowseRegisterList(h.GetHostWindow(), id); });
}
} // namespace szk
