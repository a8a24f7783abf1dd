// The classes of characters the answer readers test for every character
// of an answer: always inlined.
#pragma once

namespace szk::XmlCharacters
{
// Most characters are not blank and fail the first test.
[[gnu::always_inline]] inline bool IsSpace(wchar_t c)
{
    return c <= ' ' && (c == ' ' || c == '\t' || c == '\n' || c == '\r');
}

[[gnu::always_inline]] inline bool IsNameStart(wchar_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
}

[[gnu::always_inline]] inline bool IsNameChar(wchar_t c)
{
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}
} // namespace szk::XmlCharacters
