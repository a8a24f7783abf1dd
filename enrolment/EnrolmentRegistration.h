// The pupil enrolment windows' menu commands and side-tree cases, registered
// once at start-up next to their openers.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterEnrolmentCommands(CommandRegistry& registry);
} // namespace szk
