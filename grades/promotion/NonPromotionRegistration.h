// Non-promotion and promotion overviews of a group: side-tree cases, registered once at start-up.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterNonPromotionCommands(CommandRegistry& registry);
} // namespace szk
