// The process-wide table of registered handlers and named queries.
#pragma once

#include "EngineCore.h"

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
    unsigned flags() const { return handler ? handler->flags : query->flags; }
};

class Registry
{
public:
    static Registry& instance();

    void add(const Handler& h, int priority);
    void add(const NamedQuery& q, int priority);
    void addKind(const TransactionKind& k) { kinds_[k.typ] = k.key; }
    void setRightsHook(RightsHook hook) { rights_ = hook; }

    // The entry for the request: the variant of its action (Request::action),
    // else the entry without a variant; nullptr when none.
    const RegistryEntry* find(const Request& req) const;
    const std::string* transactionKey(std::string_view typ) const;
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
    RightsHook rights_ = nullptr;
};

} // namespace szk::engine
