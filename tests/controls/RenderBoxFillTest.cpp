#include "controls/RenderBoxFill.h"
#include <cairo.h>
#include <cstring>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <vector>
#include <wx/app.h>
#include <wx/frame.h>

using namespace szk;

namespace
{
constexpr int kWidth = 120, kHeight = 80;

struct Box
{
    int left, top, right, bottom;
};
// One fill: its boxes, colour and opacity.
struct Fill
{
    std::vector<Box> boxes;
    wxColour colour;
    double alpha;
};

// The pixels of fills drawn over white on a surface like the window's, within
// a clip of the rectangles given, through RenderBoxFill or cairo's own fill.
std::vector<unsigned char> Draw(GdkWindow* window, const std::vector<Fill>& fills,
                                const std::vector<Box>& clip, bool through, bool* server = nullptr)
{
    cairo_surface_t* surface =
        gdk_window_create_similar_surface(window, CAIRO_CONTENT_COLOR, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    for (const Box& b : clip)
        cairo_rectangle(cr, b.left, b.top, b.right - b.left, b.bottom - b.top);
    cairo_clip(cr);
    {
        RenderBoxFill fill(cr);
        for (const Fill& f : fills)
        {
            for (const Box& b : f.boxes)
                if (through)
                    fill.Add(b.left, b.top, b.right, b.bottom);
                else
                    cairo_rectangle(cr, b.left, b.top, b.right - b.left, b.bottom - b.top);
            if (through)
                fill.Fill(f.colour, f.alpha);
            else
            {
                cairo_set_source_rgba(cr, f.colour.Red() / 255.0, f.colour.Green() / 255.0,
                                      f.colour.Blue() / 255.0, f.alpha);
                cairo_fill(cr);
            }
        }
        if (server)
            *server = fill.FillsThroughServer();
    }
    cairo_destroy(cr);
    // Read back through an image of the same pixels.
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* copy = cairo_create(image);
    cairo_set_source_surface(copy, surface, 0, 0);
    cairo_set_operator(copy, CAIRO_OPERATOR_SOURCE);
    cairo_paint(copy);
    cairo_destroy(copy);
    cairo_surface_flush(image);
    std::vector<unsigned char> pixels;
    const unsigned char* data = cairo_image_surface_get_data(image);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            const unsigned char* p = data + y * cairo_image_surface_get_stride(image) + 4 * x;
            pixels.insert(pixels.end(), {p[0], p[1], p[2]});
        }
    cairo_surface_destroy(image);
    cairo_surface_destroy(surface);
    return pixels;
}

int Differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    int differing = 0;
    for (std::size_t i = 0; i + 2 < a.size(); i += 3)
        differing += std::memcmp(&a[i], &b[i], 3) != 0;
    return differing;
}

int Inked(const std::vector<unsigned char>& a)
{
    int inked = 0;
    for (std::size_t i = 0; i + 2 < a.size(); i += 3)
        inked += a[i] != 255 || a[i + 1] != 255 || a[i + 2] != 255;
    return inked;
}
} // namespace

// Borders of two colours crossing, shaded rows of an underline, boxes far
// out and partly clipped: the display server fills the same pixels cairo's
// own fill gives, on a surface of the window's kind, within any clip of
// whole pixels.
TEST(RenderBoxFill, FillsThePixelsCairoFills)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "ramki", wxDefaultPosition, wxSize(200, 150));
    frame->Show();
    wxYield();
    GdkWindow* window = gtk_widget_get_window(frame->GetHandle());
    ASSERT_TRUE(window);

    const wxColour dark(0x62, 0x61, 0x62), light(0xC5, 0xC2, 0xC5), link(0x30, 0x60, 0xC0);
    const std::vector<Fill> fills{
        // A grid: rows' tops and columns' left sides, then the light right
        // sides and bottoms over them.
        {{{2, 2, 100, 3}, {2, 20, 100, 21}, {2, 2, 3, 40}, {50, 2, 51, 40}, {100, 2, 101, 40}}, dark, 1.0},
        {{{49, 2, 50, 40}, {99, 2, 100, 40}, {2, 19, 101, 20}, {2, 39, 101, 40}}, light, 1.0},
        // Rows of an underline in shades of its colour, side by side.
        {{{10, 50, 40, 51}, {45, 50, 70, 51}}, link, 119 / 255.0},
        {{{10, 51, 70, 52}}, link, 1.0},
        {{{10, 52, 40, 53}, {40, 19, 60, 20}}, link, 17 / 255.0},
        // Reaching far past the surface, and partly out of it.
        {{{-100000, 60, 100000, 61}, {110, 70, 130, 90}, {-5, -5, 3, 70}}, dark, 1.0},
        // Nothing to fill.
        {{}, light, 1.0},
        {{{30, 30, 30, 35}, {30, 30, 35, 30}}, dark, 1.0},
    };
    const std::vector<std::vector<Box>> clips{
        {{0, 0, kWidth, kHeight}}, {{0, 0, 60, 45}, {60, 50, 120, 80}}, {{5, 5, 5, 5}}};
    for (std::size_t i = 0; i < clips.size(); ++i)
    {
        bool server = false;
        const auto ours = Draw(window, fills, clips[i], true, &server);
        const auto cairos = Draw(window, fills, clips[i], false);
        EXPECT_EQ(0, Differing(ours, cairos)) << i;
        EXPECT_TRUE(server) << i;
        if (i < 2)
            EXPECT_GT(Inked(ours), 400) << i;
    }
    frame->Destroy();
}

// A clip that is not whole pixels, a transformation, or a surface in memory:
// cairo fills the boxes.
TEST(RenderBoxFill, LeavesOtherSurfacesToCairo)
{
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(image);
    {
        RenderBoxFill fill(cr);
        fill.Add(1, 1, 5, 5);
        fill.Fill(*wxBLACK, 1.0);
        EXPECT_FALSE(fill.FillsThroughServer());
    }
    cairo_surface_flush(image);
    const auto* pixel = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(image) +
                                                               2 * cairo_image_surface_get_stride(image));
    EXPECT_EQ(0u, pixel[2] & 0xFFFFFF);
    cairo_destroy(cr);
    cairo_surface_destroy(image);

    auto* frame = new wxFrame(nullptr, wxID_ANY, "ramki", wxDefaultPosition, wxSize(200, 150));
    frame->Show();
    wxYield();
    GdkWindow* window = gtk_widget_get_window(frame->GetHandle());
    ASSERT_TRUE(window);
    cairo_surface_t* surface =
        gdk_window_create_similar_surface(window, CAIRO_CONTENT_COLOR, kWidth, kHeight);
    for (const bool scaled : {true, false})
    {
        cr = cairo_create(surface);
        if (scaled)
            cairo_scale(cr, 2, 2);
        else
        {
            cairo_rectangle(cr, 0.5, 0, 10, 10);
            cairo_clip(cr);
        }
        RenderBoxFill fill(cr);
        fill.Add(1, 1, 5, 5);
        fill.Fill(*wxBLACK, 1.0);
        EXPECT_FALSE(fill.FillsThroughServer()) << scaled;
        cairo_destroy(cr);
    }
    cairo_surface_destroy(surface);
    frame->Destroy();
}
