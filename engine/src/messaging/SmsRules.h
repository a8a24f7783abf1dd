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
};
// The consent is "1" and nothing else; an empty number is no number.
SmsReach ClassifySmsRecipient(std::string_view number, std::string_view consent);
const char* SmsReachText(SmsReach reach); // empty for an offered one

// The code points of a UTF-8 text; an invalid byte counts as U+FFFD.
std::u32string Utf32(std::string_view utf8);

// The comparison of a status-change date condition as SQL, from its fixed
// list ("=", ">", "<", ">=", "<=", "<>"); nullptr for anything else.
const char* DateComparison(std::string_view text);

} // namespace szk::engine
