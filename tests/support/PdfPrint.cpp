/*
 * Drives a wxPrintout through its printing callbacks onto a cairo PDF surface, and reads a PDF's
 * text back with pdftotext. The cairo functions are looked up at run time among the libraries
 * already loaded into the process. The surface, the cairo context and the toolkit's drawing
 * context are built on one another and are taken down in the reverse order.
 */
#include "tests/support/PdfPrint.h"
#include <cmath>
#include <dlfcn.h>
#include <wx/dcgraph.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/graphics.h>
#include <wx/print.h>
#include <wx/utils.h>

namespace szk::test
{
namespace
{
// A context made on a native one does not know its size; the page's is set.
struct PdfPrintSizedContext : wxGraphicsContext
{
    // The size members are protected in wxGraphicsContext; a pointer to member named through the
    // derived struct reaches them on a context that is not of this type.
    static void SetSize(wxGraphicsContext* context, double width, double height)
    {
        context->*(&PdfPrintSizedContext::m_width) = width;
        context->*(&PdfPrintSizedContext::m_height) = height;
    }
};
} // namespace

bool PrintToPdf(wxPrintout& printout, const wxString& path, const wxSize& paperMM)
{
    using SurfaceCreate = void* (*)(const char*, double, double);
    using Create = void* (*)(void*);
    using Release = void (*)(void*);
    // The pointer's own type picks the cast; a name not found leaves it null, which is checked
    // below before anything is created.
    const auto find = [](auto& function, const char* name)
    { function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(RTLD_DEFAULT, name)); };
    SurfaceCreate surfaceCreate = nullptr;
    Create create = nullptr;
    Release showPage = nullptr, destroy = nullptr, finish = nullptr, surfaceDestroy = nullptr;
    find(surfaceCreate, "cairo_pdf_surface_create");
    find(create, "cairo_create");
    find(showPage, "cairo_show_page");
    find(destroy, "cairo_destroy");
    find(finish, "cairo_surface_finish");
    find(surfaceDestroy, "cairo_surface_destroy");
    wxGraphicsRenderer* renderer = wxGraphicsRenderer::GetCairoRenderer();
    if (!surfaceCreate || !create || !showPage || !destroy || !finish || !surfaceDestroy || !renderer)
        return false;

    // Millimetres to whole points: A4, 210 x 297, becomes 595 x 842.
    const int width = int(std::lround(paperMM.x * 72.0 / 25.4));
    const int height = int(std::lround(paperMM.y * 72.0 / 25.4));
    void* surface = surfaceCreate(path.utf8_str(), width, height);
    void* cairo = create(surface);
    bool printed = false;
    {
        // dc takes ownership of this context, so the inner block must end before the cairo handle
        // beneath it is destroyed.
        wxGraphicsContext* context = renderer->CreateContextFromNativeContext(cairo);
        PdfPrintSizedContext::SetSize(context, width, height);
        wxGCDC dc(context);
        printout.SetDC(&dc);
        printout.SetPPIScreen(96, 96);
        // At 72 dots per inch one printer pixel is one point of the surface, which is why width
        // and height serve as the page size in pixels too.
        printout.SetPPIPrinter(72, 72);
        printout.SetPageSizePixels(width, height);
        printout.SetPageSizeMM(paperMM.x, paperMM.y);
        printout.SetPaperRectPixels(wxRect(0, 0, width, height));
        printout.OnPreparePrinting();
        int minPage = 0, maxPage = 0, from = 0, to = 0;
        // Asked only after OnPreparePrinting, where a printout may count its pages using the DC
        // and sizes set above.
        printout.GetPageInfo(&minPage, &maxPage, &from, &to);
        printout.OnBeginPrinting();
        if (printout.OnBeginDocument(from, to))
        {
            for (int page = from; page <= to && printout.HasPage(page); ++page)
            {
                printout.OnPrintPage(page);
                // Ends the current PDF page; the next drawing starts a new one.
                showPage(cairo);
                printed = true;
            }
            printout.OnEndDocument();
        }
        printout.OnEndPrinting();
        // The printout outlives dc and must not keep a pointer to it.
        printout.SetDC(nullptr);
    }
    destroy(cairo);
    // Finishing completes the file, so it can be read once this function returns.
    finish(surface);
    surfaceDestroy(surface);
    return printed;
}

wxString PdfText(const wxString& path)
{
    // The text goes through a file beside the PDF, which is removed after reading.
    const wxString text = path + ".txt";
    wxArrayString output, errors;
    if (wxExecute(wxString::Format("pdftotext -layout -enc UTF-8 \"%s\" \"%s\"", path, text), output, errors,
                  wxEXEC_SYNC | wxEXEC_NOEVENTS) != 0)
        return wxString();
    wxString content;
    wxFFile(text).ReadAll(&content, wxConvUTF8);
    wxRemoveFile(text);
    return content;
}
} // namespace szk::test
