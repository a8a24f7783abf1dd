/*
 * Gathers the administration area's start-up registrations behind one call. RegisterAdminCommands
 * keeps nothing itself: it hands the same registry to eight registration functions, which fill it
 * in the order written here. A new administration folder joins the program by adding its call.
 */
#include "admin/AdminRegistration.h"
#include "admin/choicelists/ChoiceListRegistration.h"
#include "admin/database/DatabaseRegistration.h"
#include "admin/dictionaries/DictionaryRegistration.h"
#include "admin/operators/OperatorRegistration.h"
#include "admin/options/OptionRegistration.h"
#include "admin/rights/RightsRegistration.h"
#include "admin/security/SecurityRegistration.h"
#include "admin/server/ServerToolRegistration.h"

namespace szk
{
void RegisterAdminCommands(CommandRegistry& registry)
{
    RegisterRightsCommands(registry);
    RegisterOperatorCommands(registry);
    RegisterOptionCommands(registry);
    RegisterDictionaryCommands(registry);
    RegisterDatabaseCommands(registry);
    RegisterSecurityCommands(registry);
    RegisterServerToolCommands(registry);
    RegisterChoiceListCommands(registry);
}
} // namespace szk
