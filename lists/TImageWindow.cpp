/*
 * Shows one picture at the current view size and lets a part of it be framed with the mouse. Two
 * images are kept: source, the picture as taken in, and displayed, which Render scales to the view
 * and turns into the bitmap that OnPaint draws. The zoom and fit methods set the view size, copy
 * displayed afresh from source and then call Render, so scaling losses do not add up. While
 * followsWindow is set, resizing the window refits the picture.
 */
#include "lists/TImageWindow.h"
#include <wx/dcclient.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/utils.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr double TImageWindowStep = 1.2;

void EnsureHandlers()
{
    // A registered PCX handler is taken as the sign that the handlers are already there, so
    // further windows do not register them again.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PCX))
        wxInitAllImageHandlers();
}
} // namespace SZK_LOCAL
} // namespace

wxBEGIN_EVENT_TABLE(TImageWindow, wxScrolledWindow)
    EVT_PAINT(TImageWindow::OnPaint)
    EVT_LEFT_DOWN(TImageWindow::OnLeftDown)
    EVT_MOTION(TImageWindow::OnMotion)
    EVT_SCROLLWIN(TImageWindow::OnScroll)
    EVT_SIZE(TImageWindow::OnSize)
wxEND_EVENT_TABLE()

TImageWindow::TImageWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                           long style, const wxString& name)
    : wxScrolledWindow(parent, id, pos, size, style, name), rubberBand(this)
{
    SZK_LOCAL::EnsureHandlers();
    SetScrollRate(10, 10);
}

void TImageWindow::LoadFile(const wxString& path)
{
    if (path.empty())
        return;
    wxBusyCursor busy;
    wxImage loaded;
    {
        // Silences the library's own messages. The block must end before the wxLogError below,
        // which would be swallowed too.
        wxLogNull quiet;
        loaded.LoadFile(path, wxBITMAP_TYPE_ANY);
    }
    if (!loaded.IsOk())
    {
        wxLogError(_(L"Błąd ładowania pliku '%s'."), path);
        return;
    }
    // The height follows the width: with loadWidth 800 a 2000 x 1000 picture becomes 800 x 400.
    // The result becomes source, so it is also what SaveToBytes writes. A loadWidth of 0 keeps the
    // file's size.
    if (loadWidth > 0 && loadWidth != loaded.GetWidth())
        loaded.Rescale(loadWidth, int(double(loaded.GetHeight()) * loadWidth / loaded.GetWidth()),
                       wxIMAGE_QUALITY_HIGH);
    source = loaded;
    displayed = source.Copy();
    if (followsWindow)
        ResetViewSize();
    Render();
}

void TImageWindow::LoadFromBytes(const std::string& bytes)
{
    wxImage loaded;
    if (!bytes.empty())
    {
        wxLogNull quiet;
        // Stored pictures are read by their content (JPEG, TIFF, PCX, ...).
        wxMemoryInputStream stream(bytes.data(), bytes.size());
        loaded.LoadFile(stream, wxBITMAP_TYPE_ANY);
    }
    // Unlike LoadFile, which keeps the old picture on failure, empty or unreadable bytes clear the
    // view without a message.
    displayed = loaded.IsOk() ? loaded : wxImage();
    source = displayed.IsOk() ? displayed.Copy() : wxImage();
    if (followsWindow)
        ResetViewSize();
    Render();
}

// Encodes source, not the scaled picture, in imageFormat. The result is empty when there is no
// picture or the encoding fails.
std::string TImageWindow::SaveToBytes()
{
    if (!source.IsOk())
        return std::string();
    wxImage out = source.Copy();
    if (imageFormat == wxBITMAP_TYPE_PNG)
    {
        // The PNG holds 8-bit greys taken from the red channel. The options are set on the copy,
        // so source keeps its own.
        out.SetOption(wxIMAGE_OPTION_PNG_FORMAT, wxPNG_TYPE_GREY_RED);
        out.SetOption(wxIMAGE_OPTION_PNG_BITDEPTH, 8);
    }
    wxMemoryOutputStream stream;
    if (!out.SaveFile(stream, imageFormat))
        return std::string();
    std::string bytes(stream.GetSize(), '\0');
    stream.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

void TImageWindow::SetImage(const wxImage& image)
{
    source = image.IsOk() ? image.Copy() : wxImage();
    displayed = image.IsOk() ? image.Copy() : wxImage();
    if (followsWindow)
        ResetViewSize();
    Render();
}

void TImageWindow::Clear()
{
    SetImage(wxImage());
}

void TImageWindow::SetView(int width, int height)
{
    followsWindow = false;
    viewWidth = width;
    viewHeight = height;
    SetVirtualSize(viewWidth, viewHeight);
}

void TImageWindow::ResetViewSize()
{
    const wxSize client = GetClientSize();
    SetView(client.GetWidth(), client.GetHeight());
    // SetView has just cleared the flag, so it has to be set after that call.
    followsWindow = true;
}

void TImageWindow::OnSize(wxSizeEvent& event)
{
    event.Skip();
    const wxSize client = GetClientSize();
    // An unchanged client size needs no new scaling. This also ends the chain of size events that
    // SetVirtualSize can start by showing or hiding scroll bars.
    if (!followsWindow || (client.GetWidth() == viewWidth && client.GetHeight() == viewHeight))
        return;
    ResetViewSize();
    if (source.IsOk())
    {
        displayed = source.Copy();
        Render();
    }
}

void TImageWindow::ResetView()
{
    ResetViewSize();
    displayed = source.IsOk() ? source.Copy() : wxImage();
    Render();
}

void TImageWindow::ZoomIn()
{
    int width = viewWidth;
    int height = viewHeight;
    // Here a side grows only while it is below 1.2 times the displayed side. With a 500 x 700 view
    // and a picture shown at 500 x 300 the limits are 600 and 360, so the width becomes 600 and
    // the height stays 700.
    if (keepProportions && displayed.IsOk())
    {
        const int limitWidth = int(displayed.GetWidth() * SZK_LOCAL::TImageWindowStep);
        const int limitHeight = int(displayed.GetHeight() * SZK_LOCAL::TImageWindowStep);
        if (width < limitWidth)
            width = int(width * SZK_LOCAL::TImageWindowStep);
        if (height < limitHeight)
            height = int(height * SZK_LOCAL::TImageWindowStep);
    }
    else
    {
        width = int(width * SZK_LOCAL::TImageWindowStep);
        height = int(height * SZK_LOCAL::TImageWindowStep);
    }
    SetView(width, height);
    displayed = source.IsOk() ? source.Copy() : wxImage();
    Render();
}

void TImageWindow::ZoomOut()
{
    // Sizes are cut to whole pixels, so the steps need not cancel out: a width of 101 zooms in to
    // 121 and back out to 100.
    SetView(int(viewWidth / SZK_LOCAL::TImageWindowStep), int(viewHeight / SZK_LOCAL::TImageWindowStep));
    displayed = source.IsOk() ? source.Copy() : wxImage();
    Render();
}

void TImageWindow::StretchWidth()
{
    SetView(int(viewWidth * SZK_LOCAL::TImageWindowStep), viewHeight);
    displayed = source.IsOk() ? source.Copy() : wxImage();
    Render();
}

void TImageWindow::ShrinkWidth()
{
    SetView(int(viewWidth / SZK_LOCAL::TImageWindowStep), viewHeight);
    displayed = source.IsOk() ? source.Copy() : wxImage();
    Render();
}

void TImageWindow::StretchHeight()
{
    SetView(viewWidth, int(viewHeight * SZK_LOCAL::TImageWindowStep));
    displayed = source.IsOk() ? source.Copy() : wxImage();
    Render();
}

void TImageWindow::ShrinkHeight()
{
    SetView(viewWidth, int(viewHeight / SZK_LOCAL::TImageWindowStep));
    displayed = source.IsOk() ? source.Copy() : wxImage();
    Render();
}

void TImageWindow::FitWidth()
{
    const int client = GetClientSize().GetWidth();
    int height = viewHeight;
    // Keeps the displayed picture's proportions: 800 x 400 in a client width of 600 gives a view
    // of 600 x 300.
    if (displayed.IsOk() && displayed.GetWidth() > 0)
        height = int(displayed.GetHeight() * (double(client) / displayed.GetWidth()));
    SetView(client, height);
    displayed = source.IsOk() ? source.Copy() : wxImage();
    Render();
}

void TImageWindow::ShowFullSize()
{
    displayed = source.IsOk() ? source.Copy() : wxImage();
    SetView(source.IsOk() ? source.GetWidth() : 0, source.IsOk() ? source.GetHeight() : 0);
    Render();
}

void TImageWindow::Render()
{
    wxBusyCursor busy;
    offsetX = 0;
    if (displayed.IsOk())
    {
        const int w = displayed.GetWidth();
        const int h = displayed.GetHeight();
        int targetWidth = viewWidth;
        int targetHeight = viewHeight;
        if (keepProportions && w > 0 && h > 0)
        {
            // The longer side gets the view width; the view height plays no part. For a width of
            // 800, a 1600 x 1200 picture becomes 800 x 600 and a 1200 x 1600 one 600 x 800, which
            // an 800 pixel wide window centres with an offset of 100.
            const double scale = w >= h ? double(viewWidth) / w : double(viewWidth) / h;
            targetWidth = int(w * scale);
            targetHeight = int(h * scale);
            offsetX = std::max(0, (GetClientSize().GetWidth() - targetWidth) / 2);
        }
        if (targetWidth != w)
        {
            // An image cannot be scaled to an empty size, so displayed is dropped; source remains
            // for the next change of view.
            if (targetWidth <= 0 || targetHeight <= 0)
                displayed = wxImage();
            else
                displayed.Rescale(targetWidth, targetHeight, wxIMAGE_QUALITY_HIGH);
        }
    }
    bitmap = displayed.IsOk() ? wxBitmap(displayed) : wxBitmap();
    // The frame was drawn over the previous rendering, so it does not outlive it.
    ClearSelection();
    Refresh(true);
}

wxPoint TImageWindow::ViewStartPixels() const
{
    int unitX = 0, unitY = 0;
    GetScrollPixelsPerUnit(&unitX, &unitY);
    const wxPoint start = GetViewStart();
    // GetViewStart counts scroll units: at 10 pixels each, (3, 5) means (30, 50). An axis with
    // unit 0 does not scroll and is counted with 1.
    return wxPoint(start.x * (unitX == 0 ? 1 : unitX), start.y * (unitY == 0 ? 1 : unitY));
}

wxRect TImageWindow::GetSelection() const
{
    if (rubberBand.IsEmpty())
        return wxRect();
    wxRect rect = rubberBand.GetRect();
    const wxPoint start = ViewStartPixels();
    rect.x += start.x;
    rect.y += start.y;
    return rect;
}

void TImageWindow::ClearSelection()
{
    rubberBand.Redraw();
    rubberBand.Reset();
}

wxImage TImageWindow::GetCropImage() const
{
    wxRect rect = GetSelection();
    if (rect.IsEmpty() || !displayed.IsOk())
        return wxImage();
    // The selection is measured from the left edge of the view, the picture from offsetX: with an
    // offset of 100, x 150 is picture column 50.
    if (offsetX > 0)
        rect.x -= offsetX;
    if (rect.x < 0)
        rect.x = 0;
    if (rect.x + rect.width > displayed.GetWidth())
        rect.width = displayed.GetWidth() - rect.x;
    if (rect.y + rect.height > displayed.GetHeight())
        rect.height = displayed.GetHeight() - rect.y;
    if (rect.width <= 0 || rect.height <= 0)
        return wxImage();
    return displayed.GetSubImage(rect);
}

wxImage TImageWindow::GetVisiblePart() const
{
    const wxPoint start = ViewStartPixels();
    const wxSize client = GetClientSize();
    const wxRect rect(start, client);
    if (rect.IsEmpty() || !displayed.IsOk())
        return wxImage();
    // GetSubImage needs a rectangle inside the image, so a window reaching beyond the picture gets
    // an empty image.
    if (!wxRect(displayed.GetSize()).Contains(rect))
        return wxImage();
    return displayed.GetSubImage(rect);
}

void TImageWindow::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    DoPrepareDC(dc);
    if (bitmap.IsOk())
        dc.DrawBitmap(bitmap, offsetX, 0, false);
    // The DC is shifted by the scroll position while the frame is kept in window coordinates; the
    // unscrolled window corner makes up the difference.
    rubberBand.Draw(dc, CalcUnscrolledPosition(wxPoint(0, 0)));
}

void TImageWindow::OnLeftDown(wxMouseEvent& event)
{
    dragStart = event.GetPosition();
    // Skipping keeps the default handling of a click, such as taking the focus.
    event.Skip();
}

void TImageWindow::OnMotion(wxMouseEvent& event)
{
    if (!event.LeftIsDown())
        return;
    const wxPoint at = event.GetPosition();
    // Width and height are negative when the mouse is dragged left or up.
    rubberBand.Move(dragStart.x, dragStart.y, at.x - dragStart.x, at.y - dragStart.y);
}

void TImageWindow::OnScroll(wxScrollWinEvent& event)
{
    // The frame is held in window coordinates and would lie over another part of the picture after
    // scrolling.
    if (!rubberBand.IsEmpty())
        ClearSelection();
    event.Skip();
}
} // namespace szk
