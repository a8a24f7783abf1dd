// Numbers of cash documents: a receipt (KP) or a payout (KW) takes the next
// value of a numbering counter of its kind (SZK_LICZNIK TYP 3 or 4) and
// prints as "KP 1/2026": the counter's FORMAT with its value, after the kind
// and before the document's year. The counter is the one the booking scheme
// of the operation's account links to the client's group (or the nearest
// group above it), else the one the group data name for the kind, else the
// first active counter of the kind, made ("%d", reset every year) when the
// kind has none.
#pragma once

#include "core/EngineCore.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace szk::engine
{

enum class CashDocumentKind
{
    Receipt = 3, // KP
    Payout = 4,  // KW
};

// The counter a document of the kind booked on the state (0: none) for the
// client (0: none) is numbered from; made when none exists. Call it inside
// a write.
std::int64_t CashDocumentCounter(Context& ctx, CashDocumentKind kind, std::int64_t state,
                                 std::int64_t client);

// The next number of the counter for a document of the ISO day; a counter
// reset every year starts again at 1 in a later year. Call it inside a
// write.
std::string TakeCashDocumentNumber(Context& ctx, CashDocumentKind kind, std::int64_t counter,
                                   const std::string& day);

// Both: the number a new cash document gets.
std::string NextCashDocumentNumber(Context& ctx, CashDocumentKind kind, const std::string& day,
                                   std::int64_t state, std::int64_t client);

// The additional desk the booking scheme of the state's account links to the
// client's group (or the nearest group above it) for the kind; 0 without.
std::int64_t SchemeDesk(Context& ctx, CashDocumentKind kind, std::int64_t state, std::int64_t client);

// The counter's FORMAT with the value in place of its "%" (a "%d", "%5d" or
// "%05d" with its width).
std::string FormatCounterValue(std::string_view format, std::int64_t value);

} // namespace szk::engine
