// One way of late binding across the folder layers: a named function slot
// that a higher folder fills at start-up and a lower folder calls (the
// printout viewer, the choosers the school and people folders build, ...).
// Callers that can do without it test IsSet() first (and grey their tool);
// calling an unset slot is a programming error and throws std::logic_error
// naming the slot.
#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

namespace szk
{
template <typename Signature> class LateBound;

template <typename Result, typename... Args> class LateBound<Result(Args...)>
{
public:
    using Function = std::function<Result(Args...)>;

    explicit LateBound(const char* name) : name(name) {}
    LateBound(const LateBound&) = delete;
    LateBound& operator=(const LateBound&) = delete;

    // Fills the slot; an empty function empties it.
    void Set(Function bound) { function = std::move(bound); }
    // What the slot holds now (to put it back later).
    const Function& Get() const { return function; }
    bool IsSet() const { return static_cast<bool>(function); }
    explicit operator bool() const { return IsSet(); }
    const char* GetName() const { return name; }

    Result operator()(Args... args) const
    {
        if (!function)
            throw std::logic_error(std::string("late-bound function \"") + name +
                                   "\" called before it was set");
        return function(std::forward<Args>(args)...);
    }

private:
    const char* name;
    Function function;
};
} // namespace szk
