/*
 * Prepares a posix_spawn attribute object in the constructor and destroys it with its owner; the
 * signal set and the session request take effect only through the flags set last.
 */
#include "core/SpawnAttributes.h"

#include <signal.h>

namespace szk::engine
{

SpawnAttributes::SpawnAttributes(bool ownSession)
{
    posix_spawnattr_init(&attr_);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attr_, &defaults);
    short flags = POSIX_SPAWN_SETSIGDEF;
    if (ownSession)
        flags |= POSIX_SPAWN_SETSID;
    posix_spawnattr_setflags(&attr_, flags);
}

SpawnAttributes::~SpawnAttributes()
{
    posix_spawnattr_destroy(&attr_);
}

} // namespace szk::engine
