// The theme's header button height, asked of the toolkit once for all lists
// rather than by each list's header (GTK styles and measures a header button
// every time; its answer does not depend on the window asking).
#pragma once
#include <wx/renderer.h>

namespace szk
{
class THeaderHeightCache : public wxDelegateRendererNative
{
public:
    THeaderHeightCache() : wxDelegateRendererNative(wxRendererNative::GetDefault()) {}

    // Puts the cache in front of the toolkit's renderer; later calls do nothing.
    static void Install();
    // After a change of the system's look: the next header asks again.
    static void Forget();

    int GetHeaderButtonHeight(wxWindow* win) override;

private:
    int height = 0;
};
} // namespace szk
