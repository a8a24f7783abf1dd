/*
 * Draws one page of an open PDF into a bitmap and shows that bitmap in a scrolled window. Loading,
 * changing page, zooming and resizing while fitted all end in Render, which works out the
 * resolution, replaces the stored image and sets the scroll range. Painting only copies the
 * finished bitmap. Printing draws its pages separately, at the printer's resolution, through the
 * same RenderPage.
 */
#include "lists/wxPdfCtrl.h"
#include "controls/PrinterCheck.h"
#include "core/PdfLibrary.h"
#include "core/TextHelpers.h"
#include <cmath>
#include <cstdlib>
#include <wx/dcclient.h>
#include <wx/print.h>
#include <wx/utils.h>

namespace szk
{
namespace
{
constexpr double wxPdfCtrlPointsPerInch = 72.0;

class wxPdfCtrlPrintout : public wxPrintout
{
public:
    explicit wxPdfCtrlPrintout(const wxPdfCtrl& control) : wxPrintout("PDF"), control(control) {}

    // Printed pages count from 1 and the control's from 0, hence the page - 1 when drawing.
    bool HasPage(int page) override { return page >= 1 && page <= control.GetPageCount(); }

    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override
    {
        *minPage = 1;
        *maxPage = control.GetPageCount();
        *pageFrom = 1;
        *pageTo = control.GetPageCount();
    }

    bool OnPrintPage(int page) override
    {
        wxDC* dc = GetDC();
        if (!dc)
            return false;
        int ppiX = 0, ppiY = 0;
        GetPPIPrinter(&ppiX, &ppiY);
        // Bounds the size of the page image: a 600 dpi printer is served at 300, and one that
        // reports 0 also gets 300. Only the horizontal resolution counts.
        const double dpi = std::clamp(double(ppiX > 0 ? ppiX : 300), 72.0, 300.0);
        const wxImage image = control.RenderPage(page - 1, dpi);
        if (!image.IsOk())
            return false;
        // Scales the device context so that the image's own pixels span the area within the
        // margins. It must come before the drawing, which then starts at 0, 0.
        FitThisSizeToPageMargins(image.GetSize(), wxPageSetupDialogData());
        dc->DrawBitmap(wxBitmap(image), 0, 0, false);
        return true;
    }

private:
    const wxPdfCtrl& control;
};
} // namespace

wxBEGIN_EVENT_TABLE(wxPdfCtrl, wxScrolledWindow)
    EVT_PAINT(wxPdfCtrl::OnPaint)
    EVT_SIZE(wxPdfCtrl::OnSize)
    EVT_KEY_DOWN(wxPdfCtrl::OnKey)
    EVT_LEFT_DOWN(wxPdfCtrl::OnLeftDown)
wxEND_EVENT_TABLE()

wxPdfCtrl::wxPdfCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                     const wxString& name)
    : wxScrolledWindow(parent, id, pos, size, style | wxHSCROLL | wxVSCROLL | wxWANTS_CHARS, name)
{
    SetScrollRate(10, 10);
    SetBackgroundColour(wxColour(128, 128, 128));
}

wxPdfCtrl::~wxPdfCtrl() = default;

void wxPdfCtrl::DocumentClose::operator()(SzkPdfDocument* document) const
{
    // A document exists only when the library was loaded.
    PdfLibrary()->close(document);
}

bool wxPdfCtrl::LoadFile(const wxString& path)
{
    if (path.empty())
        return false;
    const std::string bytes = ReadFileToString(path);
    if (bytes.empty())
        return false;
    const PdfEntryPoints* pdf = PdfLibrary();
    if (!pdf)
        return false;
    SzkPdfDocument* loaded = pdf->open(bytes.data(), bytes.size());
    if (!loaded)
        return false;
    // Reached only after a successful open, so a failed load keeps the old document; the old one
    // is closed here. Zoom and fitting carry over to the new document.
    document.reset(loaded);
    currentPage = 0;
    Render();
    return true;
}

int wxPdfCtrl::GetPageCount() const
{
    // An open document implies a loaded library, so the pointer needs no test here.
    return document ? PdfLibrary()->pageCount(document.get()) : 0;
}

bool wxPdfCtrl::SetCurrentPage(int page)
{
    if (!document || page < 0 || page >= GetPageCount())
        return false;
    currentPage = page;
    Render();
    // Starts the new page at its top, whatever the scroll position on the last one.
    Scroll(0, 0);
    return true;
}

void wxPdfCtrl::SetZoom(int percent)
{
    if (percent <= 0)
        return;
    zoom = percent;
    // Has to be cleared, or GetZoom would go on working out the fitted value and ignore the new
    // one.
    fitting = false;
    Render();
}

int wxPdfCtrl::GetZoom() const
{
    if (!fitting || !document)
        return zoom;
    const double width = PdfLibrary()->pageWidth(document.get(), currentPage);
    const int client = GetClientSize().GetWidth();
    if (width <= 0 || client <= 0)
        return zoom;
    // Page widths are in points, 72 to the inch. A 595 point page in an 800 pixel view gives
    // 100.8, cut to 100, which draws about 793 pixels; cutting down keeps the page within the
    // view.
    return int(client * wxPdfCtrlPointsPerInch * 100.0 / (width * ScreenDpi()));
}

void wxPdfCtrl::FitView()
{
    fitting = true;
    Render();
}

bool wxPdfCtrl::Print()
{
    if (!document || !PrinterAvailable(this))
        return false;
    wxPrinter printer;
    // The printout refers to this control and lives on the stack, which works because Print
    // returns only when the job has been handed over.
    wxPdfCtrlPrintout printout(*this);
    return printer.Print(this, &printout, true);
}

double wxPdfCtrl::ScreenDpi() const
{
    return 96.0;
}

wxImage wxPdfCtrl::RenderPage(int pageNumber, double dpi) const
{
    if (!document || dpi <= 0)
        return wxImage();
    int width = 0, height = 0;
    unsigned char* rgb = PdfLibrary()->renderPage(document.get(), pageNumber, dpi, &width, &height);
    // The image takes the block over (it frees it with free).
    return rgb ? wxImage(width, height, rgb, false) : wxImage();
}

void wxPdfCtrl::Render()
{
    if (!document)
    {
        pageImage = wxImage();
        pageBitmap = wxBitmap();
        SetVirtualSize(0, 0);
        Refresh();
        return;
    }
    wxBusyCursor busy;
    // A zoom of 150 gives 144 dpi. Should a very narrow view bring the fitted zoom to 0,
    // RenderPage returns no image and the view is blank.
    const double dpi = GetZoom() * ScreenDpi() / 100.0;
    pageImage = RenderPage(currentPage, dpi);
    pageBitmap = pageImage.IsOk() ? wxBitmap(pageImage) : wxBitmap();
    // The virtual size is the page in pixels, which sets how far the scrollbars reach.
    SetVirtualSize(pageImage.IsOk() ? pageImage.GetSize() : wxSize(0, 0));
    Refresh();
}

void wxPdfCtrl::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    // Shifts the origin by the scroll position; without it the page would not move with the
    // scrollbars.
    DoPrepareDC(dc);
    if (pageBitmap.IsOk())
    {
        const int client = GetClientSize().GetWidth();
        // A 600 pixel page in an 800 pixel view starts at 100. A wider page starts at 0, so its
        // left edge can still be scrolled to.
        const int x = std::max(0, (client - pageBitmap.GetWidth()) / 2);
        dc.DrawBitmap(pageBitmap, x, 0, false);
    }
}

void wxPdfCtrl::OnSize(wxSizeEvent& event)
{
    // At a fixed zoom the bitmap does not depend on the view width, so no new drawing is needed.
    if (fitting && document)
        Render();
    event.Skip();
}

void wxPdfCtrl::OnLeftDown(wxMouseEvent& event)
{
    // Page keys reach the control once it has been clicked.
    SetFocus();
    event.Skip();
}

// Leaves the range check to SetCurrentPage: paging past either end, or End with no document (page
// -1), changes nothing. Handled keys are not skipped, so the scrolled window does not also act on
// them.
void wxPdfCtrl::OnKey(wxKeyEvent& event)
{
    switch (event.GetKeyCode())
    {
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN:
        SetCurrentPage(currentPage + 1);
        break;
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP:
        SetCurrentPage(currentPage - 1);
        break;
    case WXK_HOME:
        SetCurrentPage(0);
        break;
    case WXK_END:
        SetCurrentPage(GetPageCount() - 1);
        break;
    default:
        event.Skip();
    }
}
} // namespace szk
