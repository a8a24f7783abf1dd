// Log-in checks of an operator: the allowed IP addresses and the lock after
// failed log-ins.
#pragma once

#include "core/EngineCore.h"

namespace szk::engine
{

// True when the operator has no allowed address in force, or one of them is
// the address the connection comes from.
bool AddressAllowed(Context& ctx, std::int64_t operatorId);

// Whether log-ins are recorded in the log-in history (system option).
bool LoginHistoryOn(Context& ctx);

// A refused log-in, kept after the refusal's rollback: in the log-in history
// while it is recorded, else only for the lock-out.
void RecordFailedLogin(Context& ctx, const std::string& user, const std::string& reason);

// Whether history entries of the table are refused log-ins: read only under
// the log-in history right, written only by the log-in.
bool IsFailedLoginTable(std::string_view table);

// True while the user has had as many refused log-ins as the system options
// allow within the lock time (counted since his last accepted log-in).
bool LoginLockedOut(Context& ctx, const std::string& user);

} // namespace szk::engine
