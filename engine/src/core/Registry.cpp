/*
 * Maps a command name and its action to a handler or named query, with smaller tables for
 * transaction kinds, family rules, read guards and the rights hook. Registrar constructors fill
 * the one shared instance; find() then answers requests, preferring the entry of the action and
 * falling back to the one without a variant. The tables take no lock, so registration has to be
 * finished before several threads look entries up.
 */
#include "core/Registry.h"

#include <array>

namespace szk::engine
{

Registry& Registry::instance()
{
    // Built on the first call, so a Registrar constructed during static initialisation in another
    // source file already finds it ready.
    static Registry registry;
    return registry;
}

void Registry::put(std::string command, std::string variant, RegistryEntry e)
{
    auto key = std::make_pair(std::move(command), std::move(variant));
    auto it = entries_.find(key);
    // An equal priority replaces too: after 0, another 0 wins and a later -1 is ignored. The key
    // is stored as given while find() upper-cases the command, so commands must be registered in
    // upper case.
    if (it == entries_.end() || it->second.priority <= e.priority)
        entries_[key] = e;
}

void Registry::add(const Handler& h, int priority)
{
    // The entry keeps the address of h, not a copy, so the handler must outlive the registry.
    put(h.command, h.variant ? h.variant : "", RegistryEntry{&h, nullptr, priority});
}

void Registry::add(const NamedQuery& q, int priority)
{
    put(q.command, q.variant ? q.variant : "", RegistryEntry{nullptr, &q, priority});
}

const RegistryEntry* Registry::find(const Request& req) const
{
    return find(req, req.action());
}

const RegistryEntry* Registry::find(const Request& req, const std::string& action) const
{
    // The last few commands' entries by their name as sent and action: the
    // same commands come again and again.
    struct Memo
    {
        const Registry* registry = nullptr;
        // A new key changes the size and so retires older memos. A replaced entry keeps its place
        // in the map, so a remembered pointer shows the new content.
        std::size_t entries = 0; // the table's size when looked up
        std::string name, action;
        const RegistryEntry* entry = nullptr;
    };
    constexpr std::size_t kMemos = 4;
    thread_local std::array<Memo, kMemos> memos;
    thread_local std::size_t next = 0;
    const std::string_view name = req.name();
    for (const Memo& m : memos)
        if (m.registry == this && m.entries == entries_.size() && m.name == name && m.action == action)
            return m.entry;
    Key key{CanonicalName(name), action};
    const RegistryEntry* entry = nullptr;
    if (!key.second.empty())
        if (auto it = entries_.find(key); it != entries_.end())
            entry = &it->second;
    if (!entry)
    {
        key.second.clear();
        auto it = entries_.find(key);
        entry = it == entries_.end() ? nullptr : &it->second;
    }
    // Misses are stored as well; the slots are overwritten in turn, the oldest first.
    Memo& m = memos[next];
    next = (next + 1) % kMemos;
    m.registry = this;
    m.entries = entries_.size();
    m.name.assign(name);
    m.action = action;
    m.entry = entry;
    return entry;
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

FamilyReadGuard Registry::readGuard(std::string_view table) const
{
    auto it = guards_.find(table);
    return it == guards_.end() ? nullptr : it->second;
}

Registrar::Registrar(std::span<const FamilyGuard> guards)
{
    for (const FamilyGuard& g : guards)
        Registry::instance().addGuard(g);
}

Registrar::Registrar(RightsHook hook)
{
    Registry::instance().setRightsHook(hook);
}

} // namespace szk::engine
