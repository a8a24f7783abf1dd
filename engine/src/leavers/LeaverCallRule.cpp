/*
 * Applies the web phone-call rule to leavers and adds one case, a call dated after now.
 * CheckLeaverCall translates the web result and looks for a future date only when that result is
 * Recent. LeaverCallRefusal turns the outcome into text, borrowing the web wording where a web
 * case exists.
 */
#include "leavers/LeaverCallRule.h"

#include "web/PhoneCallRule.h"

namespace szk::engine
{
LeaverCallCheck CheckLeaverCall(bool anyHistory, std::string_view newestCall, std::string_view now)
{
    switch (web::CheckCall(anyHistory, newestCall, now))
    {
    case web::CallCheck::NoHistory:
        return LeaverCallCheck::NoHistory;
    case web::CallCheck::NoCall:
        return LeaverCallCheck::NoCall;
    case web::CallCheck::TooOld:
        return LeaverCallCheck::TooOld;
    case web::CallCheck::Recent:
        break;
    }
    // Both read as times of the same form: the text order is the time order.
    const std::string_view minute = newestCall.substr(0, 16);
    // Seconds count only if the call has them: at 12:30:20 a call at "12:30" is recent, while
    // "12:30:45" is in the future.
    if (minute > now.substr(0, 16) || (newestCall.size() > 16 && newestCall > now))
        return LeaverCallCheck::Future;
    return LeaverCallCheck::Recent;
}

std::string LeaverCallRefusal(LeaverCallCheck check)
{
    switch (check)
    {
    case LeaverCallCheck::Recent:
        return {};
    case LeaverCallCheck::TooOld:
        return web::CallRefusal(web::CallCheck::TooOld);
    case LeaverCallCheck::NoCall:
        return web::CallRefusal(web::CallCheck::NoCall);
    case LeaverCallCheck::NoHistory:
        return web::CallRefusal(web::CallCheck::NoHistory);
    case LeaverCallCheck::Future:
        break;
    }
    return "Dla zmiany statusu konieczne jest wcześniejsze wykonanie połączenia telefonicznego.\n"
           "Data ostatniego połączenia jest późniejsza niż bieżąca";
}
} // namespace szk::engine
