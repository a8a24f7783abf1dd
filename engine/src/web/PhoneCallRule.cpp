#include "web/PhoneCallRule.h"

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
    return *at - *call > 3600 ? CallCheck::TooOld : CallCheck::Recent;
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
