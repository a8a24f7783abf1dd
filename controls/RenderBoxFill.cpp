/*
 * Gathers pixel boxes and fills them in one colour per Fill, through cairo or straight through the
 * X server's Render extension. The first Fill makes that choice for the object's whole life; boxes
 * added earlier wait in pending and are then replayed through Add. The server is used only where
 * box coordinates equal the target's pixels and the clip is made of whole-pixel rectangles.
 * Drawing past cairo needs a flush before it and a dirty mark after it, which UseServer and the
 * destructor give.
 */
#include "controls/RenderBoxFill.h"
#include <X11/extensions/Xrender.h>
#include <algorithm>
#include <cairo-xlib-xrender.h>
#include <cairo-xlib.h>
#include <cmath>
#include <limits>

namespace szk
{
struct RenderBoxFill::Server
{
    Display* display = nullptr;
    Picture picture = 0;
    // Bounding box of the clip rectangles. With no rectangle it stays inside out, left above
    // right, so Add drops every box.
    int clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;
    std::vector<XRectangle> rects;
};

RenderBoxFill::RenderBoxFill(cairo_t* cr) : cr(cr) {}

RenderBoxFill::~RenderBoxFill()
{
    // No server means cairo did the filling or nothing was filled, so there is nothing to release.
    if (!server)
        return;
    XRenderFreePicture(server->display, server->picture);
    // Cairo must not rely on what it remembers of pixels changed behind its back.
    cairo_surface_mark_dirty(cairo_get_target(cr));
}

void RenderBoxFill::Add(int left, int top, int right, int bottom)
{
    if (state == State::Unknown)
    {
        pending.push_back({left, top, right, bottom});
        return;
    }
    if (state == State::Cairo)
    {
        // Joins cairo's current path, which stays unpainted until Fill.
        cairo_rectangle(cr, left, top, right - left, bottom - top);
        return;
    }
    // Cutting to the clip's bounds also keeps the values within the 16-bit fields they are cast
    // to. With bounds 0 to 100, a box from 90 to 130 becomes x 90, width 10.
    left = std::max(left, server->clipLeft);
    top = std::max(top, server->clipTop);
    right = std::min(right, server->clipRight);
    bottom = std::min(bottom, server->clipBottom);
    if (left < right && top < bottom)
        server->rects.push_back(
            {short(left), short(top), (unsigned short)(right - left), (unsigned short)(bottom - top)});
}

// Every check that fails returns before server is set, leaving the caller to use cairo.
bool RenderBoxFill::UseServer()
{
    cairo_surface_t* target = cairo_get_target(cr);
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS || cairo_surface_status(target) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_XLIB)
        return false;
    double x = 0, y = 0;
    cairo_surface_get_device_offset(target, &x, &y);
    // Boxes reach the server as given, so an offset, scale or matrix that cairo would apply would
    // put them in the wrong place.
    if (x != 0 || y != 0)
        return false;
    cairo_surface_get_device_scale(target, &x, &y);
    if (x != 1 || y != 1)
        return false;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (m.xx != 1 || m.yy != 1 || m.xy != 0 || m.yx != 0 || m.x0 != 0 || m.y0 != 0)
        return false;
    XRenderPictFormat* format = cairo_xlib_surface_get_xrender_format(target);
    if (!format)
        return false;
    // The clip as whole pixels within the server's 16-bit places.
    cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(cr);
    std::vector<XRectangle> clipRects;
    // Cairo reports an error status for a clip it can't express as rectangles; the loop is then
    // skipped.
    bool whole = clip->status == CAIRO_STATUS_SUCCESS;
    constexpr double kLow = std::numeric_limits<std::int16_t>::min(),
                     kHigh = std::numeric_limits<std::int16_t>::max();
    auto made = std::make_unique<Server>();
    made->clipLeft = made->clipTop = std::numeric_limits<int>::max();
    made->clipRight = made->clipBottom = std::numeric_limits<int>::min();
    for (int i = 0; whole && i < clip->num_rectangles; ++i)
    {
        const cairo_rectangle_t& r = clip->rectangles[i];
        whole = r.x == std::floor(r.x) && r.y == std::floor(r.y) && r.width == std::floor(r.width) &&
                r.height == std::floor(r.height) && r.x >= kLow && r.y >= kLow && r.x + r.width <= kHigh &&
                r.y + r.height <= kHigh && r.width >= 0 && r.height >= 0;
        if (!whole)
            break;
        clipRects.push_back({short(r.x), short(r.y), (unsigned short)(r.width), (unsigned short)(r.height)});
        made->clipLeft = std::min(made->clipLeft, int(r.x));
        made->clipTop = std::min(made->clipTop, int(r.y));
        made->clipRight = std::max(made->clipRight, int(r.x + r.width));
        made->clipBottom = std::max(made->clipBottom, int(r.y + r.height));
    }
    cairo_rectangle_list_destroy(clip);
    // Tested after the list is destroyed, so both outcomes release it.
    if (!whole)
        return false;
    // What cairo drew so far reaches the server first.
    cairo_surface_flush(target);
    made->display = cairo_xlib_surface_get_display(target);
    XRenderPictureAttributes attributes{};
    made->picture =
        XRenderCreatePicture(made->display, cairo_xlib_surface_get_drawable(target), format, 0, &attributes);
    if (!made->picture)
        return false;
    // Add tests just the bounding box. With clips at 0 to 10 and 20 to 30, a box from 12 to 18
    // passes Add and is held back by this clip.
    XRenderSetPictureClipRectangles(made->display, made->picture, 0, 0, clipRects.data(),
                                    int(clipRects.size()));
    server = std::move(made);
    return true;
}

void RenderBoxFill::Fill(const wxColour& colour, double alpha)
{
    if (state == State::Unknown)
    {
        // The state must change before the replay, or Add would put the boxes back into pending.
        state = UseServer() ? State::Server : State::Cairo;
        const std::vector<Box> boxes = std::move(pending);
        pending.clear();
        for (const Box& box : boxes)
            Add(box.left, box.top, box.right, box.bottom);
    }
    alpha = std::clamp(alpha, 0.0, 1.0);
    const double red = colour.Red() / 255.0, green = colour.Green() / 255.0, blue = colour.Blue() / 255.0;
    if (state == State::Cairo)
    {
        cairo_set_source_rgba(cr, red, green, blue, alpha);
        cairo_fill(cr);
        return;
    }
    if (server->rects.empty())
        return;
    // The colour as cairo hands it to the server: premultiplied, each part
    // the 16-bit value nearest it.
    const auto part = [](double v) { return static_cast<unsigned short>(v * 65535.0 + 0.5); };
    // Full red at alpha 0.5 gives 0.5 * 65535 + 0.5 = 32768 for both red and alpha.
    XRenderColor c;
    c.red = part(red * alpha);
    c.green = part(green * alpha);
    c.blue = part(blue * alpha);
    c.alpha = part(alpha);
    XRenderFillRectangles(server->display, PictOpOver, server->picture, &c, server->rects.data(),
                          int(server->rects.size()));
    // Emptied so that the next Fill doesn't paint these boxes again, as cairo_fill clears its
    // path.
    server->rects.clear();
}
} // namespace szk
