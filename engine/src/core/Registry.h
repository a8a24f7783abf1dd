// The process-wide table of registered handlers and named queries.
#pragma once

#include "core/EngineCore.h"

#include <map>
#include <string>
#include <unordered_map>
#include <utility>

namespace szk::engine
{

struct RegistryEntry
{
    const Handler* handler = nullptr;
    const NamedQuery* query = nullptr;
    int priority = 0;
    const EntryAccess& access() const { return handler ? handler->access : query->access; }
    unsigned flags() const { return access().flags; }
    const AccessRule& rule() const { return access().rule; }
};

class Registry
{
public:
    static Registry& instance();

    void add(const Handler& h, int priority);
    void add(const NamedQuery& q, int priority);
    void addKind(const TransactionKind& k) { kinds_[k.typ] = k.key; }
    void addFamily(const FamilyRule& f) { families_[f.family] = &f; }
    void addGuard(const FamilyGuard& g) { guards_[g.family] = g.read; }
    void setRightsHook(RightsHook hook) { rights_ = hook; }

    // The entry for the request: the variant of its action (Request::action),
    // else the entry without a variant; nullptr when none.
    const RegistryEntry* find(const Request& req) const;
    // The same with the request's action (Request::action) read already.
    const RegistryEntry* find(const Request& req, const std::string& action) const;
    const std::string* transactionKey(std::string_view typ) const;
    // The generic layer's rules of a table; nullptr when it has none.
    const FamilyRule* family(std::string_view table) const;
    // The generic reads' guard of a table; nullptr when it has none.
    FamilyReadGuard readGuard(std::string_view table) const;
    // Every row, for the registry's own test.
    template <typename F> void forEach(F&& f) const
    {
        for (const auto& [key, entry] : entries_)
            f(key.first, key.second, entry);
    }
    template <typename F> void forEachFamily(F&& f) const
    {
        for (const auto& [name, rule] : families_)
            f(*rule);
    }
    RightsHook rightsHook() const { return rights_; }

private:
    using Key = std::pair<std::string, std::string>;
    struct KeyHash
    {
        std::size_t operator()(const Key& k) const noexcept
        {
            std::hash<std::string> h;
            return h(k.first) * 31u ^ h(k.second);
        }
    };
    void put(std::string command, std::string variant, RegistryEntry e);
    // Looked up at every command: hashed rather than ordered.
    std::unordered_map<Key, RegistryEntry, KeyHash> entries_;
    std::map<std::string, std::string, std::less<>> kinds_;
    std::map<std::string, const FamilyRule*, std::less<>> families_;
    std::map<std::string, FamilyReadGuard, std::less<>> guards_;
    RightsHook rights_ = nullptr;
};

} // namespace szk::engine
