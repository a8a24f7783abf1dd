#include "core/ProgramAllocator.h"
#include <mimalloc.h>
#include <mutex>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
#if MI_MALLOC_VERSION >= 210
constexpr mi_option_t kReturnDelay = mi_option_purge_delay;
constexpr mi_option_t kReturnExtendDelay = mi_option_purge_extend_delay;
#else
constexpr mi_option_t kReturnDelay = mi_option_decommit_delay;
constexpr mi_option_t kReturnExtendDelay = mi_option_decommit_extend_delay;
#endif

// The allocator's own lengthening of the delay at each further free,
// before the start set it to none.
long keptExtendDelay = -1;

// Whether the address space for large blocks is set aside.
bool reserved = false;

// The return delay is one setting of the whole process, set from more than
// one thread.
std::mutex delayMutex;

void SetReturnDelay(long ms)
{
    mi_option_set(kReturnDelay, ms);
#if MI_MALLOC_VERSION < 210
    mi_option_set(mi_option_segment_decommit_delay, ms);
#endif
}
} // namespace SZK_LOCAL
} // namespace

void SetUpProgramAllocator()
{
    const std::lock_guard<std::mutex> lock(SZK_LOCAL::delayMutex);
    // Freed memory goes back a moment after it is freed, a segment's frees
    // of that moment together (at once, each free would be a call of its
    // own and a fault when reused); the start's frees do not push the
    // moment on.
    SZK_LOCAL::SetReturnDelay(kStartReturnDelayMs);
    if (SZK_LOCAL::keptExtendDelay < 0)
        SZK_LOCAL::keptExtendDelay = mi_option_get(SZK_LOCAL::kReturnExtendDelay);
    mi_option_set(SZK_LOCAL::kReturnExtendDelay, 0);
    // The pages a thread that ended left unused (the toolkit's font and
    // bus threads of the start) go back to the system; the main thread's
    // keep the delays here.
    mi_option_enable(mi_option_abandoned_page_decommit);
}

void KeepFreedMemory()
{
    const std::lock_guard<std::mutex> lock(SZK_LOCAL::delayMutex);
    SZK_LOCAL::SetReturnDelay(kAllocatorReturnDelayMs);
    if (SZK_LOCAL::keptExtendDelay >= 0)
        mi_option_set(SZK_LOCAL::kReturnExtendDelay, SZK_LOCAL::keptExtendDelay);
    // Without it the allocator runs on, taking blocks from the system. Set
    // aside only now: the start's blocks come from the system and what it
    // frees goes back, where the reserve's would stay resident.
    if (!SZK_LOCAL::reserved)
        SZK_LOCAL::reserved = mi_reserve_os_memory(kAllocatorArenaBytes, true, false) == 0;
}

void ReturnThreadFreedMemory()
{
    const std::lock_guard<std::mutex> lock(SZK_LOCAL::delayMutex);
    const long kept = mi_option_get(SZK_LOCAL::kReturnDelay);
    SZK_LOCAL::SetReturnDelay(0);
    mi_collect(true);
    SZK_LOCAL::SetReturnDelay(kept);
}
} // namespace szk
