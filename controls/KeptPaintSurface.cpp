#include "controls/KeptPaintSurface.h"
#include <cairo.h>
#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif
#include <wx/window.h>

namespace szk
{
KeptPaintSurface::~KeptPaintSurface()
{
    Forget();
}

bool KeptPaintSurface::MakeOwnWindow(wxWindow* window)
{
    GdkWindow* own = window->GTKGetDrawingWindow();
    if (!own)
        return false;
        // Only an X display gives a child window a native window of its own.
#ifdef GDK_WINDOWING_X11
    if (!GDK_IS_X11_DISPLAY(gdk_window_get_display(own)))
        return false;
#else
    return false;
#endif
    if (!gdk_window_ensure_native(own))
        return false;
    // The toolkit draws such a window straight on the screen: paints that
    // do not go through a kept surface are buffered by the window's own
    // code, as on a window the toolkit does not buffer.
    window->SetDoubleBuffered(false);
    return true;
}

bool KeptPaintSurface::HasOwnWindow(wxWindow* window)
{
    GdkWindow* own = window->GTKGetDrawingWindow();
    return own && gdk_window_has_native(own);
}

cairo_t* KeptPaintSurface::Begin(wxWindow* window, cairo_t* target, const wxRegion& update)
{
    GdkWindow* own = window->GTKGetDrawingWindow();
    if (context || !target || !own)
        return nullptr;
    const int width = gdk_window_get_width(own), height = gdk_window_get_height(own);
    if (width <= 0 || height <= 0)
        return nullptr;
    if (surface && (surfaceWidth != width || surfaceHeight != height ||
                    cairo_surface_get_type(surface) != cairo_surface_get_type(cairo_get_target(target))))
        Forget();
    if (!surface)
    {
        // In the target's units, at its scale.
        surface = cairo_surface_create_similar(cairo_get_target(target), CAIRO_CONTENT_COLOR, width, height);
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        {
            Forget();
            return nullptr;
        }
        surfaceWidth = width;
        surfaceHeight = height;
    }
    display = gdk_window_get_display(own);
    context = cairo_create(surface);
    for (wxRegionIterator part(update); part; ++part)
        cairo_rectangle(context, part.GetX(), part.GetY(), part.GetW(), part.GetH());
    cairo_clip(context);
    return context;
}

void KeptPaintSurface::Show(cairo_t* target)
{
    if (!context)
        return;
    cairo_destroy(context);
    context = nullptr;
    cairo_save(target);
    cairo_set_operator(target, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(target, surface, 0, 0);
    cairo_paint(target);
    cairo_restore(target);
    if (display)
        gdk_display_flush(display);
}

void KeptPaintSurface::Forget()
{
    if (context)
        cairo_destroy(context);
    context = nullptr;
    if (surface)
        cairo_surface_destroy(surface);
    surface = nullptr;
    surfaceWidth = surfaceHeight = 0;
}
} // namespace szk
