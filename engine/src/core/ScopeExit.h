// Runs a clean-up when its scope ends, unless released first: the undoing of
// a step that failed half-way, in place of a catch-all that undoes and
// throws again.
//
//   ScopeExit undo([&] { opened_ = false; });
//   ...                 // may throw
//   undo.release();     // done: nothing to undo
#pragma once

#include <utility>

namespace szk::engine
{

template <class F> class ScopeExit
{
public:
    explicit ScopeExit(F f) : f_(std::move(f)) {}
    // The clean-up must not throw: it runs while an exception unwinds.
    ~ScopeExit()
    {
        if (armed_)
            f_();
    }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    void release() { armed_ = false; }

private:
    F f_;
    bool armed_ = true;
};

} // namespace szk::engine
