// The attributes a program the engine starts is given: the signals the
// engine ignores (a broken pipe) back at their default, optionally a
// session of its own.
#pragma once

#include <spawn.h>

namespace szk::engine
{

class SpawnAttributes
{
public:
    explicit SpawnAttributes(bool ownSession = false);
    ~SpawnAttributes();
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;

    const posix_spawnattr_t* get() const { return &attr_; }

private:
    posix_spawnattr_t attr_;
};

} // namespace szk::engine
