#include "grades/promotion/NonPromotionRegistration.h"
#include "core/CommandRegistry.h"

namespace szk
{
void RegisterNonPromotionCommands(CommandRegistry& registry)
{
    (void)registry;
}
} // namespace szk
