#include "shell/DesktopSettingsBackend.h"
#include "shell/MyApp.h"
#include <glib.h>

namespace
{
// Runs before any library starts (GLib's slice allocator reads its setting
// once, when the type system first takes a block). Its own slabs, page-
// aligned blocks taken from the program's allocator, and each thread's
// magazines hold more memory than the program's allocator needs for the same
// small blocks. From GLib 2.76 the slices are plain blocks and this is moot.
void SliceAllocatorToMalloc(int, char**, char**)
{
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    g_slice_set_config(G_SLICE_CONFIG_ALWAYS_MALLOC, TRUE);
    G_GNUC_END_IGNORE_DEPRECATIONS
}
[[gnu::used, gnu::section(".preinit_array")]] void (*const sliceSetting)(int, char**,
                                                                         char**) = SliceAllocatorToMalloc;

// Before the toolkit starts, once the C library has taken the environment
// (it sets it anew after the pre-initialisers run).
[[gnu::constructor]] void DesktopSettings()
{
    szk::KeepDesktopSettingsWithoutSessionBus();
}
} // namespace

wxIMPLEMENT_APP(szk::MyApp);
