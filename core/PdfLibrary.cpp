/*
 * Loads libszkpdf.so from beside the executable and resolves its entry points into one table.
 * PdfLibrary() does this on its first call and returns the same pointer from then on. A failure is
 * kept as well: later calls get null without another attempt or message.
 */
#include "core/PdfLibrary.h"
#include "core/EngineLibrary.h"
#include <memory>
#include <wx/dynlib.h>
#include <wx/intl.h>
#include <wx/log.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
std::unique_ptr<PdfEntryPoints> LoadPdfLibrary()
{
    const wxString file = NextToExecutable("libszkpdf.so");
    wxDynamicLibrary library;
    {
        // Mutes the toolkit's own load message within this block only; the wxLogError below has to
        // stay outside it to be seen.
        wxLogNull quiet;
        library.Load(file, wxDL_NOW);
    }
    if (library.IsLoaded())
    {
        auto entries = std::make_unique<PdfEntryPoints>();
        entries->open = LibrarySymbol<decltype(entries->open)>(library, "SzkPdfOpen");
        entries->close = LibrarySymbol<decltype(entries->close)>(library, "SzkPdfClose");
        entries->pageCount = LibrarySymbol<decltype(entries->pageCount)>(library, "SzkPdfPageCount");
        entries->pageWidth = LibrarySymbol<decltype(entries->pageWidth)>(library, "SzkPdfPageWidth");
        entries->renderPage = LibrarySymbol<decltype(entries->renderPage)>(library, "SzkPdfRenderPage");
        // All or nothing: if one symbol is missing the table is dropped and the library unloaded
        // on return, so a caller with a non-null table need not test each pointer.
        if (entries->open && entries->close && entries->pageCount && entries->pageWidth &&
            entries->renderPage)
        {
            // Kept loaded for the program's life.
            library.Detach();
            return entries;
        }
    }
    wxLogError(_(L"Nie można załadować modułu PDF: %s"), file);
    return nullptr;
}
} // namespace SZK_LOCAL
} // namespace

const PdfEntryPoints* PdfLibrary()
{
    static const std::unique_ptr<PdfEntryPoints> entries = SZK_LOCAL::LoadPdfLibrary();
    return entries.get();
}
} // namespace szk
