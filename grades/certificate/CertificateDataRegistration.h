// Certificate additional data, promotion analysis and grade filling: menu commands and side-tree cases,
// registered once at start-up.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterCertificateDataCommands(CommandRegistry& registry);
} // namespace szk
