/*
 * Refuses a command whose elements carry a change counter that no longer equals the stored one.
 * Both public functions walk the request's elements depth first: one only looks for a non-empty
 * counter, the other finds the row by the element's name prefix and key attribute and throws at
 * the first difference. Named elements that fit no table are passed over, but their children are
 * still visited.
 */
#include "ChangeCounters.h"

#include <string>
#include <string_view>

namespace szk::engine
{
namespace
{

struct CountedTable
{
    std::string_view table;
    std::string_view key;
    std::string_view prefixes[2];
};

// The tables with a change counter; an element names one by the prefix of
// its name and the table's key attribute.
constexpr CountedTable kCountedTables[] = {
    {"KLIENT", "ID_KLIENT", {"KLIENT", {}}},
    {"OSOBA", "ID_OSOBA", {"OSOBA", {}}},
    {"KATEGORIA", "ID_KATEGORIA", {"KATEGORIA", "GRUPA"}},
};

bool Named(pugi::xml_node node)
{
    return node.attribute(kChangeCounter) && *node.attribute(kChangeCounter).value();
}

bool AnyNamed(pugi::xml_node node)
{
    if (Named(node))
        return true;
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element && AnyNamed(child))
            return true;
    return false;
}

void Check(Context& ctx, pugi::xml_node node)
{
    if (Named(node))
    {
        const std::string_view name = node.name();
        for (const CountedTable& t : kCountedTables)
        {
            bool matches = false;
            // Unused prefix slots are empty and have to be skipped: an empty prefix would match
            // every name.
            for (std::string_view p : t.prefixes)
                matches = matches || (!p.empty() && name.substr(0, p.size()) == p);
            const std::string key(t.key);
            const long long id = node.attribute(key.c_str()).as_llong(0);
            // A missing or unreadable id reads as 0, so such an element has no stored row to
            // compare.
            if (!matches || id <= 0)
                continue;
            Query q(ctx, "SELECT " + std::string(kChangeCounter) + " FROM " + std::string(t.table) +
                             " WHERE " + key + " = ?");
            q.bind(1, static_cast<std::int64_t>(id));
            // Compared as text, so "07" differs from a stored 7; when the query gives no row,
            // nothing is refused.
            if (q.step() && std::to_string(q.integer(0)) != node.attribute(kChangeCounter).value())
                throw EngineError(kMsgChangedByAnother);
            break;
        }
    }
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element)
            Check(ctx, child);
}

} // namespace

bool CarriesChangeCounter(const Request& req)
{
    return AnyNamed(req.node());
}

void RequireUnchangedRecords(Context& ctx, const Request& req)
{
    Check(ctx, req.node());
}
} // namespace szk::engine
