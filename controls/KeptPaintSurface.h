// A window's paints drawn off screen on a surface of the display server kept
// from one paint to the next (made again only when the window's size
// changes), then shown in one copy. The toolkit otherwise makes, clears and
// fills a surface of the window's size at every paint; on a window of its
// own in the display server it draws on the window itself, so the kept
// surface keeps a paint from showing half done.
#pragma once
#include <wx/region.h>

struct _cairo;
struct _cairo_surface;
struct _GdkDisplay;
class wxWindow;

namespace szk
{
class KeptPaintSurface
{
public:
    KeptPaintSurface() = default;
    KeptPaintSurface(const KeptPaintSurface&) = delete;
    KeptPaintSurface& operator=(const KeptPaintSurface&) = delete;
    ~KeptPaintSurface();

    // Gives window a window of its own in the display server (the toolkit
    // then no longer paints it through a surface of its own, and the
    // window's own paints buffer themselves); true once it has one. Called
    // when the window is shown and idle, never while it paints.
    static bool MakeOwnWindow(wxWindow* window);
    // True when window's paints can go through a kept surface.
    static bool HasOwnWindow(wxWindow* window);

    // A context drawing on the kept surface, like target's and of window's
    // size in the display server (its scrollbars' strip too), clipped to the
    // update region; nullptr when none can be made.
    _cairo* Begin(wxWindow* window, _cairo* target, const wxRegion& update);
    // Copies what the context drew onto target within target's clip, ends
    // the context and sends the drawing to the display server at once (it
    // draws while the caller goes on).
    void Show(_cairo* target);
    // Lets the surface go (the next paint makes one).
    void Forget();

private:
    _cairo_surface* surface = nullptr;
    _cairo* context = nullptr;
    int surfaceWidth = 0, surfaceHeight = 0;
    _GdkDisplay* display = nullptr;
};
} // namespace szk
