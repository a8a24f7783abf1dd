// Shows one page of a PDF document at a time, drawn by the PDF library:
// page change (Page Up, Page Down, Home, End), zoom in per cent, fit to the
// view width and printing.
#pragma once
#include <memory>
#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/scrolwin.h>

struct SzkPdfDocument;

namespace szk
{
class wxPdfCtrl : public wxScrolledWindow
{
public:
    wxPdfCtrl(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = 0,
              const wxString& name = wxASCII_STR(wxPanelNameStr));
    ~wxPdfCtrl() override;

    // Reads the whole file; false when it is missing, not a PDF or locked by a
    // password (or the PDF library is missing), and the document shown stays
    // as it was. Shows page 0.
    bool LoadFile(const wxString& path);
    bool HasDocument() const { return document != nullptr; }
    int GetPageCount() const;

    int GetCurrentPage() const { return currentPage; }
    // Counted from 0; false (nothing changes) outside the document.
    bool SetCurrentPage(int page);

    // Per cent of the natural size; 0 or less is ignored.
    void SetZoom(int percent);
    // The zoom in use, worked out from the view width while fitting.
    int GetZoom() const;
    // The page width follows the view width, also when the view is resized.
    void FitView();
    bool IsFitting() const { return fitting; }

    // The printing dialog, then every page on the chosen printer.
    bool Print();

    // The page drawn at the resolution, white paper; empty when it cannot be.
    wxImage RenderPage(int page, double dpi) const;
    // The current page as last drawn on the screen.
    const wxImage& GetPageImage() const { return pageImage; }

private:
    double ScreenDpi() const;
    void Render();
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnKey(wxKeyEvent& event);
    void OnLeftDown(wxMouseEvent& event);

    struct DocumentClose
    {
        void operator()(SzkPdfDocument* document) const;
    };
    std::unique_ptr<SzkPdfDocument, DocumentClose> document;
    int currentPage = 0;
    int zoom = 100;
    bool fitting = true;
    wxImage pageImage;
    wxBitmap pageBitmap;

    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
