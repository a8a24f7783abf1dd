// The phone-call rule of a leaver's status change: a status that needs a
// call is set only within an hour after the leaver's newest call by the
// server's clock; a call dated later than now does not count.
#pragma once

#include <string>
#include <string_view>

namespace szk::engine
{
enum class LeaverCallCheck
{
    Recent,   // at most an hour old
    TooOld,   // more than an hour ago
    Future,   // dated after now
    NoCall,   // no call entry, or its time does not read
    NoHistory // the leaver's history is empty
};
// Times "YYYY-MM-DD HH:MM[:SS]"; an empty newest call means none.
LeaverCallCheck CheckLeaverCall(bool anyHistory, std::string_view newestCall, std::string_view now);
// The refusal's text; empty for Recent.
std::string LeaverCallRefusal(LeaverCallCheck check);
} // namespace szk::engine
