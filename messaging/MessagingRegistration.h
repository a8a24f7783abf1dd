// E-mail to persons and groups: side-tree cases, registered once at start-up.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterMessagingCommands(CommandRegistry& registry);
} // namespace szk
