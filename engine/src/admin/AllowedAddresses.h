// Log-in checks of an operator: the allowed IP addresses and the lock after
// failed log-ins.
#pragma once

#include "core/EngineCore.h"

namespace szk::engine
{

// True when the operator has no allowed address in force, or one of them is
// the address the connection comes from.
bool AddressAllowed(Context& ctx, std::int64_t operatorId);

// A refused log-in, kept after the refusal's rollback.
void RecordFailedLogin(Context& ctx, const std::string& user, const std::string& reason);

// True while the user has had as many refused log-ins as the system options
// allow within the lock time (counted since his last accepted log-in).
bool LoginLockedOut(Context& ctx, const std::string& user);

} // namespace szk::engine
