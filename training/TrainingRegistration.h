// The training folder's menu commands and side-tree cases: employers and
// the pupils' practical training.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterTrainingCommands(CommandRegistry& registry);
} // namespace szk
