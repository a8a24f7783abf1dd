// Cash desks as the money commands reach them: every desk is an account
// state (ID_STAN) on the cash account "100", either an operator's own desk
// or an additional desk with linked operators. The cash income and payout
// commands name their desk by <KASA ID_STAN/> or <KASA_OPERATORA ID_OPERATOR/>
// and resolve it here; a desk's cash is what the accounting entries (DEKRET)
// put on its state's debit side less what they take from its credit side.
#pragma once

#include "core/EngineCore.h"
#include "core/Money.h"

#include <cstdint>
#include <string>

namespace szk::engine
{

inline constexpr const char* kCashAccount = "100";
inline constexpr int kOwnDesk = 1;
inline constexpr int kAdditionalDesk = 2;

inline constexpr const char* kMsgNoDesk = "Nie znaleziono kasy o podanym identyfikatorze";
inline constexpr const char* kMsgDeskNotLinked = "Operator nie jest przypisany do wybranej kasy";

// The state of the operator's own desk, made (with the operator's account
// holder) when he has none yet; 0 for no such active operator. Call it
// inside a write.
std::int64_t OperatorDeskState(Context& ctx, std::int64_t operatorId);
// The same without making anything: 0 when the operator has no desk yet.
std::int64_t FindOperatorDeskState(Context& ctx, std::int64_t operatorId);
// Whether the state is a desk (own or active additional one).
bool IsDeskState(Context& ctx, std::int64_t state);
// Whether the operator may book at the desk: his own desk or an active
// additional desk he is linked to.
bool OperatorMayUseDesk(Context& ctx, std::int64_t operatorId, std::int64_t state);
// The desk a money command names by a <KASA ID_STAN/> or <KASA_OPERATORA
// ID_OPERATOR/> element: its state, checked to be one the logged-in operator
// may book at (refused otherwise).
std::int64_t DeskForBooking(Context& ctx, const Request& desk);
// The cash of a desk: debits less credits of its entries.
Grosze DeskCash(Context& ctx, std::int64_t state);
// "Kasa operatora Jan Nowak" or the additional desk's description.
std::string DeskName(Context& ctx, std::int64_t state);
// The day money is booked on: the booking date, today while none is set.
std::string BookingDay(Context& ctx);

} // namespace szk::engine
