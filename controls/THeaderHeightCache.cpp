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
    // The toolkit sets up its renderer on the first Get() and drops whatever
    // was set before that: it is set up first, then replaced.
    wxRendererNative::Get();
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
