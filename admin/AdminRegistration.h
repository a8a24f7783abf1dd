// The administration folder's menu commands and side-tree cases.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterAdminCommands(CommandRegistry& registry);
} // namespace szk
