/*
 * Decides who can be texted and by which route, and decodes the characters of a UTF-8 text.
 * ClassifySmsRecipient leaves the judgement of the number itself to NormalisedNumber, and
 * SmsReachText words its result in Polish. Unusable input is answered by value: an empty string,
 * nullptr, false or a replacement character. No function keeps state between calls, so they can be
 * called in any order.
 */
#include "messaging/SmsRules.h"

namespace szk::engine
{

std::string NormalisedNumber(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == ' ' || c == '-' || c == '(' || c == ')')
            continue;
        // Skipped characters leave out empty, so "(+48) 123-456-789" gives "+48123456789", while a
        // "+" after a digit rejects the whole text.
        if (c == '+' && out.empty())
            out += c;
        else if (c >= '0' && c <= '9')
            out += c;
        else
            return {};
    }
    const std::size_t digits = out.size() - (out.starts_with('+') ? 1 : 0);
    return digits >= 9 && digits <= 15 ? out : std::string();
}

SmsReach ClassifySmsRecipient(std::string_view number, std::string_view consent)
{
    std::string_view trimmed = number;
    while (!trimmed.empty() && trimmed.front() == ' ')
        trimmed.remove_prefix(1);
    if (trimmed.empty())
        return SmsReach::NoNumber;
    // The order decides which reason wins: "abc" without consent is NoConsent, and only with
    // consent does it become BadNumber.
    if (consent != "1")
        return SmsReach::NoConsent;
    return NormalisedNumber(number).empty() ? SmsReach::BadNumber : SmsReach::Offered;
}

const char* SmsReachText(SmsReach reach)
{
    switch (reach)
    {
    case SmsReach::Offered:
        return "";
    case SmsReach::NoNumber:
        return "Brak numeru telefonu komórkowego";
    case SmsReach::NoConsent:
        return "Brak zgody na wysyłanie SMS";
    case SmsReach::BadNumber:
        return "Błędny numer telefonu komórkowego";
    case SmsReach::NoParent:
        return "Brak w danych dodatkowych";
    }
    return "";
}

std::u32string Utf32(std::string_view s)
{
    std::u32string out;
    for (std::size_t i = 0; i < s.size();)
    {
        const unsigned char c = s[i];
        int extra = c < 0x80             ? 0
                    : (c & 0xE0) == 0xC0 ? 1
                    : (c & 0xF0) == 0xE0 ? 2
                    : (c & 0xF8) == 0xF0 ? 3
                                         : -1;
        // Catches a sequence cut off by the end of the text before s[i + k] could read past it.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0))
        {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: C5 82 gives 5, then 5 * 64 + 2 = 0x142.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k)
        {
            const unsigned char n = s[i + k];
            if ((n & 0xC0) != 0x80)
                ok = false;
            cp = (cp << 6) | (n & 0x3F);
        }
        // Only the lead byte is given up, so a valid character right after it is still decoded.
        if (!ok)
        {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        out += cp;
        i += extra + 1;
    }
    return out;
}

const char* DateComparison(std::string_view text)
{
    // Returns the list's own literal, which outlives the caller's text.
    for (const char* op : {"=", ">", "<", ">=", "<=", "<>"})
        if (text == op)
            return op;
    return nullptr;
}

bool GoesThroughApplication(SmsAudience audience, const SmsAppChoice& choice, bool gatewayOffersIt,
                            long long priority)
{
    if (!gatewayOffersIt || priority < 1 || priority > 4)
        return false;
    // SmsAudience::Other matches neither side and so yields false whatever the choice.
    return (audience == SmsAudience::Pupil && choice.pupils) ||
           (audience == SmsAudience::Leaver && choice.leavers);
}

const char* SmsPriorityName(long long priority)
{
    static const char* const kNames[] = {"Bardzo niski", "Niski", "Średni", "Wysoki", "Natychmiastowy"};
    return priority >= 1 && priority <= 5 ? kNames[priority - 1] : "";
}

} // namespace szk::engine
