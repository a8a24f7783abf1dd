// The length rule of one SMS text: its class (the GSM 7-bit basic set, or
// 16-bit), what it costs in messages of at most three parts, and the
// longest start of it that fits. Texts are counted in characters (Unicode
// code points). Read by the engine and by the client.
#pragma once

#include <cstddef>
#include <string_view>

namespace szk::wire
{

struct SmsClassLimits
{
    std::size_t part1, part2, most; // cost 1, 2, 3 up to (inclusive)
};

inline constexpr SmsClassLimits kSms7Bit = {160, 306, 459};
inline constexpr SmsClassLimits kSms16Bit = {70, 134, 201};

// A character of the basic set of the GSM 7-bit default alphabet.
constexpr bool IsGsm7Basic(char32_t c)
{
    if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9'))
        return true;
    constexpr std::u32string_view kOthers =
        U"@£$¥èéùìòÇ\nØø\rÅåΔ_ΦΓΛΩΠΨΣΘΞÆæßÉ !\"#¤%&'()*+,-./:;<=>?¡ÄÖÑÜ§¿äöñüà";
    return kOthers.find(c) != std::u32string_view::npos;
}

template <typename Text> constexpr bool IsGsm7Text(const Text& text, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i)
        if (!IsGsm7Basic(static_cast<char32_t>(text[i])))
            return false;
    return true;
}

struct SmsMeasure
{
    bool sevenBit = true;
    std::size_t length = 0; // characters of the text as given
    int cost = 1;           // messages; 3 also for a text over the most
    std::size_t most = 0;   // the class's most characters
    std::size_t keep = 0;   // the longest start that fits its own class
};

// Text: an indexable sequence of characters (std::u32string, std::wstring).
template <typename Text> constexpr SmsMeasure MeasureSms(const Text& text, std::size_t length)
{
    SmsMeasure m;
    m.length = length;
    m.sevenBit = IsGsm7Text(text, length);
    const SmsClassLimits& l = m.sevenBit ? kSms7Bit : kSms16Bit;
    m.most = l.most;
    m.cost = length <= l.part1 ? 1 : length <= l.part2 ? 2 : 3;
    m.keep = length;
    if (length > l.most)
    {
        // The 7-bit start before the first 16-bit character may be longer
        // than the 16-bit class allows.
        std::size_t plain = 0;
        while (plain < length && IsGsm7Basic(static_cast<char32_t>(text[plain])))
            ++plain;
        const std::size_t plainFit = plain < kSms7Bit.most ? plain : kSms7Bit.most;
        m.keep = m.sevenBit ? kSms7Bit.most : (plainFit > kSms16Bit.most ? plainFit : kSms16Bit.most);
    }
    return m;
}

} // namespace szk::wire
