// Boxes on whole device pixels filled in one colour over a cairo context's
// drawing. On a surface of the X display server, with no transformation and
// a clip of whole-pixel rectangles, the boxes go to the server's render
// extension as they are: cairo would first cut the boxes that cross one
// another apart, pixel edge by pixel edge, to send about as many boxes of
// the same pixels. Elsewhere they are filled through cairo.
#pragma once
#include <cairo.h>
#include <memory>
#include <vector>
#include <wx/colour.h>

namespace szk
{
class RenderBoxFill
{
public:
    // The boxes are in cr's device space (its matrix the identity while the
    // fill lasts).
    explicit RenderBoxFill(cairo_t* cr);
    ~RenderBoxFill();
    RenderBoxFill(const RenderBoxFill&) = delete;
    RenderBoxFill& operator=(const RenderBoxFill&) = delete;

    // A box of the next fill (left and top included, right and bottom not).
    void Add(int left, int top, int right, int bottom);
    // The boxes added since the last fill, in colour's red, green and blue
    // at opacity alpha (0 to 1) over what is drawn; boxes of a fill that is
    // not opaque never share a pixel.
    void Fill(const wxColour& colour, double alpha);
    // Whether the boxes go straight to the display server (known after the
    // first fill).
    bool FillsThroughServer() const { return state == State::Server; }

private:
    bool UseServer();

    enum class State
    {
        Unknown,
        Server,
        Cairo
    };
    cairo_t* cr;
    State state = State::Unknown;
    // The server's picture of the surface, clipped as the context, and the
    // boxes of the next fill cut to the clip's bounds (the server takes
    // 16-bit places).
    struct Server;
    std::unique_ptr<Server> server;
    // Boxes added before the way of filling is known.
    struct Box
    {
        int left, top, right, bottom;
    };
    std::vector<Box> pending;
};
} // namespace szk
