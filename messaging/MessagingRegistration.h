// E-mail to persons and groups: side-tree cases, registered once at start-up.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterMessagingCommands(CommandRegistry& registry);
// The residents' group mail and the scheduled report tasks.
void RegisterMailTaskCommands(CommandRegistry& registry);
} // namespace szk
