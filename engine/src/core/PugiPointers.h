// The parser's node and attribute handles tested and compared without a
// call into its library: each handle is its one pointer.
#pragma once

#include <pugixml.hpp>

#include <bit>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace szk::engine
{

inline const void* PugiPointer(const pugi::xml_node& n)
{
    return std::bit_cast<const void*>(n);
}

inline const void* PugiPointer(const pugi::xml_attribute& a)
{
    return std::bit_cast<const void*>(a);
}

inline bool Present(const pugi::xml_node& n)
{
    return PugiPointer(n) != nullptr;
}

inline bool Present(const pugi::xml_attribute& a)
{
    return PugiPointer(a) != nullptr;
}

// Whether the NUL-terminated name (of an element or an attribute) is the
// given one, compared as it is read (most differ at their first character).
inline bool NameIs(const char* text, std::string_view name)
{
    for (const char c : name)
    {
        // A NUL inside the name never matches (the text ends there).
        if (c == '\0' || *text != c)
            return false;
        ++text;
    }
    return *text == '\0';
}

// The same for a name written in the code, compared with its closing NUL
// (the text is read no further than its own).
template <std::size_t N> bool NameIs(const char* text, const char (&name)[N])
{
    // A longer name after its first character as the C library compares.
    if constexpr (N > 6)
        return text[0] == name[0] && std::strcmp(text + 1, name + 1) == 0;
    for (std::size_t i = 0; i < N; ++i)
        if (text[i] != name[i])
            return false;
    return true;
}

inline bool Same(const pugi::xml_node& a, const pugi::xml_node& b)
{
    return PugiPointer(a) == PugiPointer(b);
}

} // namespace szk::engine
