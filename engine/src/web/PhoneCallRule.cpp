/*
 * Decides whether a call is recent enough for a status change and words the refusal, and does the
 * small time arithmetic around it. Times arrive as text, become seconds through one shared parser
 * and are compared or shifted as numbers. Nothing here reads the clock or the database: the caller
 * passes in the present time and the newest call.
 */
#include "web/PhoneCallRule.h"

#include <cstdio>
#include <ctime>
#include <optional>

namespace szk::engine::web
{
namespace
{
std::optional<long long> Seconds(std::string_view text)
{
    std::tm t{};
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // sscanf needs a terminated string, which a string_view does not promise.
    const std::string copy(text);
    const int read = std::sscanf(copy.c_str(), "%4d-%2d-%2d %2d:%2d:%2d", &y, &mo, &d, &h, &mi, &s);
    if (read < 5)
        return std::nullopt;
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = read == 6 ? s : 0;
    // The time is read as UTC and MinutesBefore writes it back as UTC, so the machine's time zone
    // and clock changes do not shift results.
    return static_cast<long long>(timegm(&t));
}
} // namespace

CallCheck CheckCall(bool anyHistory, std::string_view newestCall, std::string_view now)
{
    if (!anyHistory)
        return CallCheck::NoHistory;
    const auto call = Seconds(newestCall);
    const auto at = Seconds(now);
    if (!call || !at)
        return CallCheck::NoCall;
    // Exactly 3600 seconds is still Recent; 3601 is TooOld.
    return *at - *call > 3600 ? CallCheck::TooOld : CallCheck::Recent;
}

int PeriodMinutes(std::string_view period)
{
    const std::size_t colon = period.find(':');
    // One or two digits, a colon and exactly two more: "7:30" passes, "7:5" does not.
    if (colon == std::string_view::npos || colon == 0 || colon > 2 || period.size() != colon + 3)
        return -1;
    int value[2] = {0, 0};
    const std::string_view parts[2] = {period.substr(0, colon), period.substr(colon + 1)};
    for (int i = 0; i < 2; ++i)
    {
        for (char c : parts[i])
        {
            if (c < '0' || c > '9')
                return -1;
            value[i] = value[i] * 10 + (c - '0');
        }
    }
    // "12:05" gives 725; "1:75" is refused.
    return value[1] > 59 ? -1 : value[0] * 60 + value[1];
}

std::string MinutesBefore(std::string_view time, int minutes)
{
    const auto at = Seconds(time);
    if (!at)
        return {};
    const std::time_t then = static_cast<std::time_t>(*at - 60LL * minutes);
    std::tm t{};
    gmtime_r(&then, &t);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &t);
    return text;
}

std::string CallRefusal(CallCheck check)
{
    const std::string head =
        "Dla zmiany statusu konieczne jest wcześniejsze wykonanie połączenia telefonicznego.\n";
    switch (check)
    {
    case CallCheck::Recent:
        return {};
    case CallCheck::TooOld:
        return head + "Dla bieżącego zapisu nie wykonano połączenia telefonicznego w ciągu ostatniej godziny";
    case CallCheck::NoCall:
        return head + "Dla bieżącego zapisu nie wykonano wcześniej żadnego połączenia telefonicznego";
    case CallCheck::NoHistory:
        break;
    }
    return head + "Dla bieżącego zapisu nie wykonano wcześniej żadnej operacji";
}
} // namespace szk::engine::web
