// The program's memory allocator (linked in place of the C library's): a
// long result page is hundreds of thousands of small cells and strings, made
// and freed in bulk.
#pragma once
#include <cstddef>

namespace szk
{
// Freed memory is kept for this long before it goes back to the system, so
// the next page reuses it rather than faulting fresh pages in.
constexpr long kAllocatorReturnDelayMs = 10000;

// Address space set aside once the main window is shown for large blocks (an
// engine answer of a long list is tens of megabytes): freed, they stay for
// the next one instead of being unmapped and faulted in again. Only what is
// used is resident.
constexpr std::size_t kAllocatorArenaBytes = std::size_t(512) << 20;

// Until the main window is shown freed memory goes back after this long:
// what the start frees (the log-in dialog, the start's answers) is not what
// the pages opened later reuse.
constexpr long kStartReturnDelayMs = 2;

// Sets the allocator's options (the start's delay); call once, early in
// start-up.
void SetUpProgramAllocator();

// From now on freed memory is kept for kAllocatorReturnDelayMs and large
// blocks come from the reserve; call once the main window is shown.
void KeepFreedMemory();

// The calling thread's heap takes back the blocks other threads freed and
// gives its empty pages back to the system at once: a thread that waits for
// work does neither until its next job.
void ReturnThreadFreedMemory();
} // namespace szk
