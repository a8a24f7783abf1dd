// Pure rules of SMS: the mobile number as a gateway takes it, who may be
// texted, and the characters of a UTF-8 text.
#pragma once

#include <string>
#include <string_view>

namespace szk::engine
{

// Blanks, dashes and brackets left out; an optional leading "+" and 9 to 15
// digits. Empty when the text is no mobile number.
std::string NormalisedNumber(std::string_view text);

// Whether a person may be texted: every person lands in exactly one.
enum class SmsReach
{
    Offered,
    NoNumber,
    NoConsent,
    BadNumber,
    NoParent, // a parent the person's additional data do not name
};
// The consent is "1" and nothing else; an empty number is no number.
SmsReach ClassifySmsRecipient(std::string_view number, std::string_view consent);
const char* SmsReachText(SmsReach reach); // empty for an offered one

// Who a message is for, as the school's application settings (SMS_APP)
// tell them apart: its pupils, its leavers, anyone else (parents, staff,
// residents, web records).
enum class SmsAudience
{
    Other,
    Pupil,
    Leaver,
};
struct SmsAppChoice
{
    bool pupils = false, leavers = false; // SMS_APP UCZEN, ODCHODZACY
};
// A message goes to the gateway for the application when the school sends
// its audience's messages so, the gateway offers it and the priority is one
// of the application's (1 to 4); 5 (at once as SMS), 0 and any other go as
// plain SMS.
bool GoesThroughApplication(SmsAudience audience, const SmsAppChoice& choice, bool gatewayOffersIt,
                            long long priority);
// The priority's name as the SMS windows list it; empty for another code.
const char* SmsPriorityName(long long priority);

// The code points of a UTF-8 text; an invalid byte counts as U+FFFD.
std::u32string Utf32(std::string_view utf8);

// The comparison of a status-change date condition as SQL, from its fixed
// list ("=", ">", "<", ">=", "<=", "<>"); nullptr for anything else.
const char* DateComparison(std::string_view text);

} // namespace szk::engine
