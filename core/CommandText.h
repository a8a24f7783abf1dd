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

template <typename... A> wxString FormatCommand(const wxString& format, const A&... args)
{
    return wxString::Format(format, detail::CommandArg(args)...);
}
} // namespace szk
