// The phone-call rule of a status change: a status that needs a call is
// set only within an hour of the record's newest call.
#pragma once

#include <string>
#include <string_view>

namespace szk::engine::web
{
enum class CallCheck
{
    Recent,   // the newest call is at most an hour old (or in the future)
    TooOld,   // more than an hour ago
    NoCall,   // the record's history has no call
    NoHistory // the record's history is empty
};
// Times as "YYYY-MM-DD HH:MM[:SS]"; an empty newest call means none.
CallCheck CheckCall(bool anyHistory, std::string_view newestCall, std::string_view now);
// The refusal's text; empty for Recent.
std::string CallRefusal(CallCheck check);
// A period "hh:mm" (hours 0..99) in minutes; -1 when it is no such period.
int PeriodMinutes(std::string_view period);
// The time so many minutes before a time, in the same form; empty when the
// time does not read.
std::string MinutesBefore(std::string_view time, int minutes);
} // namespace szk::engine::web
