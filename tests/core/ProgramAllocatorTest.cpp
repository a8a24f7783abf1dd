/*
 * Checks that memory allocated on one thread and freed on another leaves the resident set once the
 * allocating thread calls ReturnThreadFreedMemory. Three promises fix the order: the worker hands
 * over its blocks and sleeps, the main thread frees them and measures, and then the worker gives
 * them back and reports. The measure is the kernel's RssAnon figure, read before and after that
 * step.
 */
#include "core/ProgramAllocator.h"
#include <cstdio>
#include <cstring>
#include <future>
#include <gtest/gtest.h>
#include <mimalloc.h>
#include <thread>
#include <vector>

namespace szk
{
namespace
{
#if MI_MALLOC_VERSION >= 210
constexpr mi_option_t kReturnDelay = mi_option_purge_delay;
#else
constexpr mi_option_t kReturnDelay = mi_option_decommit_delay;
#endif

// Stays -1 when the status file can't be opened or has no RssAnon line, since only a match writes
// kb.
long ResidentAnonymousKb()
{
    long kb = -1;
    if (FILE* status = std::fopen("/proc/self/status", "r"))
    {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "RssAnon: %ld", &kb) == 1)
                break;
        std::fclose(status);
    }
    return kb;
}

// A waiting thread's blocks freed by another thread stay resident until it
// gives them back itself; the delay set for the whole process is kept.
TEST(ProgramAllocatorTest, AWaitingThreadGivesBackWhatAnotherThreadFreed)
{
    const long delay = mi_option_get(kReturnDelay);
    ASSERT_GT(delay, 0);
    constexpr std::size_t kBlocks = 128;
    constexpr std::size_t kBlockBytes = 32 * 1024;

    std::promise<std::vector<char*>> made;
    std::promise<void> freed;
    std::promise<void> returned;
    std::thread worker(
        [&]
        {
            std::vector<char*> blocks;
            for (std::size_t i = 0; i < kBlocks; ++i)
            {
                auto* block = static_cast<char*>(std::malloc(kBlockBytes));
                // Writing every byte makes the pages resident; untouched ones would not show in
                // RssAnon.
                std::memset(block, 1, kBlockBytes);
                blocks.push_back(block);
            }
            made.set_value(blocks);
            freed.get_future().wait();
            ReturnThreadFreedMemory();
            returned.set_value();
        });
    for (char* block : made.get_future().get())
        std::free(block);
    const long beforeReturn = ResidentAnonymousKb();
    // The first reading has to come before this signal, while the worker is still blocked and
    // can't have returned anything.
    freed.set_value();
    returned.get_future().wait();
    const long afterReturn = ResidentAnonymousKb();
    worker.join();

    // 128 blocks of 32 KiB make 4096 kB, so the drop must exceed 2048 kB.
    const long total = static_cast<long>(kBlocks * kBlockBytes / 1024);
    EXPECT_GT(beforeReturn - afterReturn, total / 2)
        << beforeReturn << " kB before, " << afterReturn << " after";
    EXPECT_EQ(mi_option_get(kReturnDelay), delay);
}
} // namespace
} // namespace szk
