#include "core/ProgramAllocator.h"
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mimalloc.h>
#include <sys/mman.h>
#include <thread>
#include <utility>

namespace szk
{
namespace
{
// The mapping that holds the allocator's first blocks: its start and end,
// or zeros.
std::pair<std::uintptr_t, std::uintptr_t> StartHeapMapping()
{
    void* block = std::malloc(1);
    const auto at = reinterpret_cast<std::uintptr_t>(block);
    std::free(block);
    std::FILE* maps = std::fopen("/proc/self/maps", "r");
    if (!maps)
        return {0, 0};
    unsigned long from = 0, to = 0;
    char line[512];
    std::pair<std::uintptr_t, std::uintptr_t> found{0, 0};
    while (std::fgets(line, sizeof line, maps))
        if (std::sscanf(line, "%lx-%lx", &from, &to) == 2 && from <= at && at < to)
        {
            found = {from, to};
            break;
        }
    std::fclose(maps);
    return found;
}

void PrefaultStartHeap()
{
#ifdef MADV_POPULATE_WRITE
    // One call maps the pages in, where the first write to each would trap
    // (and, after the toolkit's start forked a helper, trap again). On its
    // own thread; kernels without the call refuse it harmlessly.
    const auto [from, to] = StartHeapMapping();
    if (from == to)
        return;
    std::thread([from = from, bytes = std::min<std::uintptr_t>(to - from, kStartHeapBytes)]
                { madvise(reinterpret_cast<void*>(from), bytes, MADV_POPULATE_WRITE); })
        .detach();
#endif
}
} // namespace

void SetUpProgramAllocator()
{
#if MI_MALLOC_VERSION >= 210
    mi_option_set(mi_option_purge_delay, kAllocatorReturnDelayMs);
#else
    mi_option_set(mi_option_decommit_delay, kAllocatorReturnDelayMs);
    mi_option_set(mi_option_segment_decommit_delay, kAllocatorReturnDelayMs);
#endif
    // Before the arena is set aside, so that the heap's mapping stands alone.
    PrefaultStartHeap();
    // Without it the allocator runs on, taking blocks from the system.
    mi_reserve_os_memory(kAllocatorArenaBytes, true, false);
}
} // namespace szk
