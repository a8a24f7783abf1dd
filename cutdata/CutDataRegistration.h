// The machine-data module's: the items of "Administracja/Dane maszynowe".
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterCutDataCommands(CommandRegistry& registry);
} // namespace szk
