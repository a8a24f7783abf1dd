// windows-1250 <-> UTF-8 at the entry points.
#pragma once

#include <string>
#include <string_view>

namespace szk::engine
{

// Whether the text is ASCII only: the same text in both encodings.
bool IsAscii(std::string_view text);
// Bytes without a character become '?'.
std::string Cp1250ToUtf8(std::string_view text);
// The same into out (its text replaced), keeping its room.
void Cp1250ToUtf8(std::string_view text, std::string& out);
// Characters without a windows-1250 byte become '?'; broken UTF-8 too.
std::string Utf8ToCp1250(std::string_view text);
// The text from offset on converted where it stands.
void Utf8ToCp1250InPlace(std::string& text, std::size_t offset = 0);
// The same, appended to out (whose capacity is reused).
void AppendUtf8ToCp1250(std::string_view text, std::string& out);

// Characters of a UTF-8 text (bytes that start one).
inline std::size_t Utf8Chars(std::string_view text)
{
    std::size_t n = 0;
    for (char c : text)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

} // namespace szk::engine
