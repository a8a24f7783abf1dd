// Server views (WIDOK): named lists computed here, loaded once by the client
// and then kept current by asking for the rows changed since a time.
//
// A view is declared as data: its name and a SELECT whose rows carry _ID (the
// key) and MODTIME (the row's modification time, "YYYY-MM-DD HH:MM:SS.SSS",
// compared as text) beside the view's own columns. Rows deleted from the
// view's source are recorded in WIDOK_USUNIETE (NAZWA, ID, MODTIME), e.g. by
// a trigger, so that a change query can report them.
//
//   const ServerView kViews[] = {{"SKRESLENI", "SELECT h.ID_HISTORIA AS _ID, ..."}};
//   const ServerViewRegistrar kReg(kViews);
//
// A view may name the rows the operator sees (scope: a condition over its
// columns, which may also refuse the operator) and leave columns out for him
// (hidden); a hidden column is neither sent nor usable in a condition.
#pragma once

#include "core/EngineCore.h"

#include <span>
#include <string_view>

namespace szk::engine
{

struct ServerView
{
    const char* name;
    const char* source;
    SqlFragment (*scope)(Context& ctx) = nullptr;
    bool (*hidden)(Context& ctx, std::string_view column) = nullptr;
};

class ServerViewRegistrar
{
public:
    explicit ServerViewRegistrar(std::span<const ServerView> views);

    // The view of that name, nullptr when there is none.
    static const ServerView* find(std::string_view name);
};

} // namespace szk::engine
