#include "core/Registry.h"

namespace szk::engine
{

Registry& Registry::instance()
{
    static Registry registry;
    return registry;
}

void Registry::put(std::string command, std::string variant, RegistryEntry e)
{
    auto key = std::make_pair(std::move(command), std::move(variant));
    auto it = entries_.find(key);
    if (it == entries_.end() || it->second.priority <= e.priority)
        entries_[key] = e;
}

void Registry::add(const Handler& h, int priority)
{
    put(h.command, h.variant ? h.variant : "", RegistryEntry{&h, nullptr, priority});
}

void Registry::add(const NamedQuery& q, int priority)
{
    put(q.command, q.variant ? q.variant : "", RegistryEntry{nullptr, &q, priority});
}

const RegistryEntry* Registry::find(const Request& req) const
{
    Key key{CanonicalName(req.name()), req.action()};
    if (!key.second.empty())
    {
        auto it = entries_.find(key);
        if (it != entries_.end())
            return &it->second;
        key.second.clear();
    }
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

const std::string* Registry::transactionKey(std::string_view typ) const
{
    auto it = kinds_.find(typ);
    return it == kinds_.end() ? nullptr : &it->second;
}

Registrar::Registrar(std::span<const Handler> handlers, int priority)
{
    for (const Handler& h : handlers)
        Registry::instance().add(h, priority);
}

Registrar::Registrar(std::span<const NamedQuery> queries, int priority)
{
    for (const NamedQuery& q : queries)
        Registry::instance().add(q, priority);
}

Registrar::Registrar(std::span<const Handler> handlers, std::span<const NamedQuery> queries, int priority)
{
    for (const Handler& h : handlers)
        Registry::instance().add(h, priority);
    for (const NamedQuery& q : queries)
        Registry::instance().add(q, priority);
}

Registrar::Registrar(std::span<const TransactionKind> kinds)
{
    for (const TransactionKind& k : kinds)
        Registry::instance().addKind(k);
}

const FamilyRule* Registry::family(std::string_view table) const
{
    auto it = families_.find(table);
    return it == families_.end() ? nullptr : it->second;
}

Registrar::Registrar(std::span<const FamilyRule> families)
{
    for (const FamilyRule& f : families)
        Registry::instance().addFamily(f);
}

Registrar::Registrar(RightsHook hook)
{
    Registry::instance().setRightsHook(hook);
}

} // namespace szk::engine
