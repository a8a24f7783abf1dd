/*
 * Binds side-tree command ids to the boarding-house pages and special operations, then has the
 * navigation commands registered in the same registry. Registration only stores the bindings; the
 * record id is read from the host when a command runs, so each run works on the record current at
 * that moment.
 */
#include "commands/CommandsRegistration.h"
#include "commands/BoardingHouseCommands.h"
#include "commands/MainNavigationCommands.h"
#include "commands/SpecialOperations.h"
#include "core/CommandRegistry.h"
#include "core/MainWindowHost.h"

namespace szk
{
namespace
{
using Host = MainWindowHost;

long RegistrationGroup(const Host& host)
{
    return host.GetCurrentRecord(CurrentRecord::Group);
}

long RegistrationResident(const Host& host)
{
    return host.GetCurrentRecord(CurrentRecord::Resident);
}
} // namespace

void RegisterCommandsFolder(CommandRegistry& registry)
{
    // The lambdas capture nothing, so they convert to plain function pointers and fit beside the
    // named functions. Element and room ids share handlers because both take the current Group
    // record; the list kinds 2 and 5 are fixed here, per row.
    static const struct
    {
        CommandId id;
        void (*run)(Host& host);
    } cases[] = {
        {TreeElementHistory, [](Host& h) { ShowAccommodationElementHistory(h, RegistrationGroup(h)); }},
        {TreeRoomHistory, [](Host& h) { ShowAccommodationElementHistory(h, RegistrationGroup(h)); }},
        {TreeElementResidentsTogether, [](Host& h) { ShowElementResidentList(h, RegistrationGroup(h), 2); }},
        {TreeRoomResidents, [](Host& h) { ShowElementResidentList(h, RegistrationGroup(h), 2); }},
        {TreeElementResidentsByGroups, [](Host& h) { ShowElementResidentList(h, RegistrationGroup(h), 5); }},
        {TreeElementResidentsPrint, [](Host& h) { ShowElementResidentPrintList(h, RegistrationGroup(h)); }},
        {TreeRoomResidentsPrint, [](Host& h) { ShowElementResidentPrintList(h, RegistrationGroup(h)); }},
        {TreeResidentHistory, [](Host& h) { ShowResidentHistory(h, RegistrationResident(h)); }},
        {TreeResidentStatusHistory, [](Host& h) { ShowResidentStatusHistory(h, RegistrationResident(h)); }},
        {TreeSemesterSettlements, &SetSemesterSettlements},
        {TreeCheckGroupHasChildren, &CheckGroupHasChildren},
        {TreeAssignSexFromPesel, &AssignSexAndBirthFromPesel},
    };
    for (const auto& row : cases)
        registry.SetSideTreeCase(row.id, row.run);
    RegisterMainNavigationCommands(registry);
}
} // namespace szk
