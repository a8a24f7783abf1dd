// The one way command texts are built: a printf-style format whose text
// arguments are escaped as attribute values. Markup that was itself built by
// FormatCommand (a child command inside a transaction) goes in as XmlFragment.
#pragma once
#include "core/XmlHelpers.h"
#include <string>
#include <type_traits>
#include <wx/string.h>

namespace szk
{
// Already-built markup, placed into a command unchanged.
struct XmlFragment
{
    wxString text;
};

namespace detail
{
inline wxString CommandArg(const wxString& v)
{
    return XmlEscape(v);
}
inline wxString CommandArg(const char* v)
{
    return XmlEscape(wxString::FromUTF8(v));
}
inline wxString CommandArg(const wchar_t* v)
{
    return XmlEscape(wxString(v));
}
inline wxString CommandArg(const std::string& v)
{
    return XmlEscape(wxString::FromUTF8(v));
}
inline wxString CommandArg(const XmlFragment& v)
{
    return v.text;
}
template <typename T>
requires std::is_arithmetic_v<T> T CommandArg(T v)
{
    return v;
}
} // namespace detail

namespace detail
{
// An argument as the quick filling takes it: a whole number of the width
// its conversion names, or a text.
struct CommandPiece
{
    enum Kind
    {
        Other,
        Int,
        Long,
        Text
    } kind = Other;
    long number = 0;
    const wxString* text = nullptr;
};
inline CommandPiece PieceOf(int v)
{
    return {CommandPiece::Int, v, nullptr};
}
inline CommandPiece PieceOf(long v)
{
    return {CommandPiece::Long, v, nullptr};
}
inline CommandPiece PieceOf(const wxString& v)
{
    return {CommandPiece::Text, 0, &v};
}
template <typename T> CommandPiece PieceOf(const T&)
{
    return {};
}
// The format filled into out when its conversions are only %d, %ld and %s,
// one for each piece of that kind in order (and %%); false for any other.
bool FillCommand(const wxString& format, const CommandPiece* pieces, size_t count, wxString& out);

template <typename... C> wxString FormatConverted(const wxString& format, const C&... converted)
{
    const CommandPiece pieces[] = {PieceOf(converted)..., CommandPiece()};
    wxString out;
    if (FillCommand(format, pieces, sizeof...(C), out))
        return out;
    return wxString::Format(format, converted...);
}
} // namespace detail

template <typename... A> wxString FormatCommand(const wxString& format, const A&... args)
{
    // Most commands name only numbers and texts: those are filled in
    // directly, anything else goes through the printf-style formatting.
    return detail::FormatConverted(format, detail::CommandArg(args)...);
}
} // namespace szk
