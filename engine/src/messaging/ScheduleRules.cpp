/*
 * Checks task times and works out the next one, on local clock times without any time zone. Parse
 * turns a text into a Moment, which Format writes back. NextRun moves hours and days along a flat
 * count of seconds, but months through the calendar by AddMonths, since their length varies. The
 * current time is passed in, so the same arguments give the same result.
 */
#include "messaging/ScheduleRules.h"

#include <chrono>
#include <cstdio>

namespace szk::engine
{
namespace
{
using namespace std::chrono;

struct Moment
{
    year_month_day day;
    seconds time;
};

std::optional<Moment> Parse(std::string_view text)
{
    int y = 0, m = 0, d = 0, hh = 0, mm = 0, ss = 0;
    const std::string s(text);
    char tail = 0;
    // The last %c catches anything after the seconds: it makes the count 7, which is refused.
    const int got = std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &m, &d, &hh, &mm, &ss, &tail);
    // Five values mean a time without seconds, taken only at exactly 16 characters, so "2024-05-06
    // 07:08:" is refused.
    if (got != 6 && !(got == 5 && s.size() == 16))
        return std::nullopt;
    const year_month_day day{year{y}, month{unsigned(m)}, std::chrono::day{unsigned(d)}};
    if (!day.ok() || y < 1900 || hh < 0 || hh > 23 || mm < 0 || mm > 59 || ss < 0 || ss > 59)
        return std::nullopt;
    return Moment{day, hours{hh} + minutes{mm} + seconds{ss}};
}

std::string Format(const Moment& m)
{
    const hh_mm_ss t{m.time};
    char out[32];
    std::snprintf(out, sizeof out, "%04d-%02u-%02u %02d:%02d:%02d", int(m.day.year()),
                  unsigned(m.day.month()), unsigned(m.day.day()), int(t.hours().count()),
                  int(t.minutes().count()), int(t.seconds().count()));
    return out;
}

// The day comes from anchor, cut to the month's last; from gives only the time. 31 January 2024
// and one month give 29 February, two months 31 March.
Moment AddMonths(const Moment& from, const year_month_day& anchor, std::int64_t months)
{
    year_month ym = year_month{anchor.year(), anchor.month()} + std::chrono::months{months};
    const std::chrono::day last = year_month_day_last{ym.year(), month_day_last{ym.month()}}.day();
    return {year_month_day{ym.year(), ym.month(), std::min(anchor.day(), last)}, from.time};
}
} // namespace

// Writing the moment anew gives every stamp the same width, so stamps compare as texts in order of
// time: "2024-5-6 7:08:00" becomes "2024-05-06 07:08:00".
std::optional<std::string> CheckedStamp(std::string_view text)
{
    const std::optional<Moment> m = Parse(text);
    if (!m)
        return std::nullopt;
    return Format(*m);
}

std::optional<std::string> NextRun(std::string_view due, Repeat period, std::int64_t value,
                                   std::string_view now)
{
    const std::optional<Moment> start = Parse(due), current = Parse(now);
    // A value of 0 or less would never get past now.
    if (!start || !current || period == Repeat::None || value <= 0)
        return std::nullopt;
    const auto flat = [](const Moment& m) { return sys_days{m.day}.time_since_epoch() + m.time; };
    const auto nowFlat = flat(*current);
    if (period == Repeat::Month)
    {
        // Counted from the first due day, so that the 31st stays the month's last.
        for (std::int64_t k = 1;; ++k)
        {
            const Moment next = AddMonths(*start, start->day, value * k);
            if (flat(next) > nowFlat)
                return Format(next);
        }
    }
    const seconds step = period == Repeat::Hour ? seconds{hours{value}} : seconds{days{value}};
    const seconds from = flat(*start);
    // With now before the due time, the result is still one period after it.
    std::int64_t k = 1;
    // The whole steps passed, and one more: due on 1 May at 08:00 every 2 days, with now 4 May
    // 09:00, 73 h / 48 h gives 1, so k is 2 and the run 5 May 08:00. A now exactly on a step also
    // moves on to the next.
    if (nowFlat >= from)
        k = (nowFlat - from) / step + 1;
    const seconds next = from + step * k;
    const sys_days day = floor<days>(sys_seconds{next});
    return Format({year_month_day{day}, next - day.time_since_epoch()});
}
} // namespace szk::engine
