// Scrolled view of one raster image: the image as loaded and as shown at the
// current view size, zoom steps of 1.2, fit and full size, an optional mode
// that keeps the page's proportions and a selection frame dragged with the
// mouse.
#pragma once
#include "lists/TRubberBand.h"
#include <string>
#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/scrolwin.h>

namespace szk
{
class TImageWindow : public wxScrolledWindow
{
public:
    TImageWindow(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxHSCROLL | wxVSCROLL,
                 const wxString& name = "scrolledWindow");

    void LoadFile(const wxString& path);
    void LoadFromBytes(const std::string& bytes);
    std::string SaveToBytes();
    void SetImage(const wxImage& image);
    void Clear();
    bool HasImage() const { return displayed.IsOk(); }
    void SetLoadWidth(int width) { loadWidth = width; }
    void SetImageFormat(wxBitmapType format) { imageFormat = format; }
    void SetKeepProportions(bool keep) { keepProportions = keep; }

    // The view takes the window's size, and keeps taking it when the window
    // is resized, until a zoom sets a size of its own.
    void ResetViewSize();
    void ResetView();
    void ZoomIn();
    void ZoomOut();
    void StretchWidth();
    void ShrinkWidth();
    void StretchHeight();
    void ShrinkHeight();
    void FitWidth();
    void ShowFullSize();

    wxImage GetImageCopy() const { return displayed.IsOk() ? displayed.Copy() : wxImage(); }
    wxImage GetVisiblePart() const;
    wxImage GetCropImage() const;
    wxRect GetSelection() const;
    void ClearSelection();

    wxSize GetViewSize() const { return wxSize(viewWidth, viewHeight); }
    const wxImage& GetSourceImage() const { return source; }
    const wxImage& GetDisplayedImage() const { return displayed; }
    int GetHorizontalOffset() const { return offsetX; }
    const TRubberBand& GetRubberBand() const { return rubberBand; }

private:
    void SetView(int width, int height);
    void Render();
    wxPoint ViewStartPixels() const;
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void OnSize(wxSizeEvent& event);

    wxImage source;
    wxImage displayed;
    wxBitmap bitmap;
    int viewWidth = 0;
    int viewHeight = 0;
    int offsetX = 0;
    bool followsWindow = false;
    bool keepProportions = false;
    int loadWidth = 0;
    wxBitmapType imageFormat = wxBITMAP_TYPE_JPEG;
    TRubberBand rubberBand;
    wxPoint dragStart;

    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
