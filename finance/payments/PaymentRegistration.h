// Pupil payments, arrears and cash income and payout: menu commands and side-tree cases, registered once at
// start-up.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterPaymentCommands(CommandRegistry& registry);
} // namespace szk
