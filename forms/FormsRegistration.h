// The person forms' menu commands and side-tree cases (pickers and list
// pages shared by the record dialogs of several subsystems), registered once
// at start-up next to their openers.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterFormsCommands(CommandRegistry& registry);
} // namespace szk
