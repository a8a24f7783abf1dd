#include "core/ProgramAllocator.h"
#include <mimalloc.h>

namespace szk
{
void SetUpProgramAllocator()
{
#if MI_MALLOC_VERSION >= 210
    mi_option_set(mi_option_purge_delay, kAllocatorReturnDelayMs);
#else
    mi_option_set(mi_option_decommit_delay, kAllocatorReturnDelayMs);
    mi_option_set(mi_option_segment_decommit_delay, kAllocatorReturnDelayMs);
#endif
    // The pages a thread that ended left unused (the toolkit's font and
    // bus threads of the start) go back to the system; the main thread's
    // keep the delay above.
    mi_option_enable(mi_option_abandoned_page_decommit);
    // Without it the allocator runs on, taking blocks from the system.
    mi_reserve_os_memory(kAllocatorArenaBytes, true, false);
}
} // namespace szk
