#include "controls/THeaderHeightCache.h"

namespace szk
{
namespace
{
THeaderHeightCache* installed = nullptr;
}

void THeaderHeightCache::Install()
{
    if (installed)
        return;
    installed = new THeaderHeightCache;
    // It stands for the toolkit's own renderer: the program sets no other.
    delete wxRendererNative::Set(installed);
}

void THeaderHeightCache::Forget()
{
    if (installed)
        installed->height = 0;
}

int THeaderHeightCache::GetHeaderButtonHeight(wxWindow* win)
{
    if (height <= 0)
        height = wxDelegateRendererNative::GetHeaderButtonHeight(win);
    return height;
}
} // namespace szk
