/*
 * Keeps weak references to registered windows, so one destroyed elsewhere drops out by itself.
 */
#include "controls/KeptWindows.h"
#include <vector>
#include <wx/toplevel.h>
#include <wx/weakref.h>

namespace szk
{
namespace
{
std::vector<wxWeakRef<wxTopLevelWindow>>& KeptWindowsList()
{
    static std::vector<wxWeakRef<wxTopLevelWindow>> windows;
    return windows;
}
} // namespace

void RegisterKeptWindow(wxTopLevelWindow* window)
{
    auto& windows = KeptWindowsList();
    // Dead references are cleared at each registration, which keeps the list from growing; the
    // loop below then makes a repeated registration harmless.
    std::erase_if(windows, [](const wxWeakRef<wxTopLevelWindow>& w) { return !w; });
    for (const auto& w : windows)
        if (w.get() == window)
            return;
    windows.emplace_back(window);
}

int DestroyKeptWindows()
{
    std::vector<wxWeakRef<wxTopLevelWindow>> windows;
    // The list is emptied before any window goes, so a registration made during the destruction
    // cannot disturb this loop.
    windows.swap(KeptWindowsList());
    int destroyed = 0;
    for (auto& w : windows)
    {
        if (!w)
            continue;
        w->Hide();
        w->Destroy();
        ++destroyed;
    }
    return destroyed;
}
} // namespace szk
