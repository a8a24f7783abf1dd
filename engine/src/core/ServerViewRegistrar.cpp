/*
 * Keeps a by-name index of views, filled by static registrars and built on first use.
 */
#include "core/ServerViewRegistrar.h"

#include <map>
#include <string>

namespace szk::engine
{

namespace
{

std::map<std::string, const ServerView*, std::less<>>& Views()
{
    static std::map<std::string, const ServerView*, std::less<>> views;
    return views;
}

} // namespace

ServerViewRegistrar::ServerViewRegistrar(std::span<const ServerView> views)
{
    // Stores pointers, so the declared array must outlive the index; a repeated name replaces the
    // earlier view.
    for (const ServerView& v : views)
        Views()[v.name] = &v;
}

const ServerView* ServerViewRegistrar::find(std::string_view name)
{
    auto it = Views().find(name);
    return it == Views().end() ? nullptr : it->second;
}

} // namespace szk::engine
