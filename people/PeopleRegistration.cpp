#include "people/PeopleRegistration.h"
#include "core/CommandRegistry.h"
#include "forms/CompanyRecordHooks.h"
#include "people/TFMiejsceZakw.h"

namespace szk
{
void RegisterPeopleCommands(CommandRegistry& registry)
{
    (void)registry;
    CompanyRecords().accommodationPlace = &OpenAccommodationPlace;
}
} // namespace szk
