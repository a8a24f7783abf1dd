// The program's memory allocator (linked in place of the C library's): a
// long result page is hundreds of thousands of small cells and strings, made
// and freed in bulk.
#pragma once

namespace szk
{
// Freed memory is kept for this long before it goes back to the system, so
// the next page reuses it rather than faulting fresh pages in.
constexpr long kAllocatorReturnDelayMs = 10000;

// Sets the allocator's options; call once, early in start-up.
void SetUpProgramAllocator();
} // namespace szk
