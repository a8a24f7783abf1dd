#include "finance/schemes/BookingSchemeRegistration.h"
#include "core/CommandRegistry.h"

namespace szk
{
void RegisterBookingSchemeCommands(CommandRegistry& registry)
{
    (void)registry;
}
} // namespace szk
