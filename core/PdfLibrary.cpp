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
template <typename F> bool PdfSymbol(wxDynamicLibrary& library, const char* name, F& to)
{
    to = library.HasSymbol(name) ? reinterpret_cast<F>(library.GetSymbol(name)) : nullptr;
    return to != nullptr;
}

std::unique_ptr<PdfEntryPoints> LoadPdfLibrary()
{
    const wxString file = NextToExecutable("libszkpdf.so");
    auto library = std::make_unique<wxDynamicLibrary>();
    {
        wxLogNull quiet;
        library->Load(file, wxDL_NOW);
    }
    auto entries = std::make_unique<PdfEntryPoints>();
    if (!library->IsLoaded() || !PdfSymbol(*library, "SzkPdfOpen", entries->open) ||
        !PdfSymbol(*library, "SzkPdfClose", entries->close) ||
        !PdfSymbol(*library, "SzkPdfPageCount", entries->pageCount) ||
        !PdfSymbol(*library, "SzkPdfPageWidth", entries->pageWidth) ||
        !PdfSymbol(*library, "SzkPdfRenderPage", entries->renderPage))
    {
        wxLogError(_(L"Nie można załadować modułu PDF: %s"), file);
        return nullptr;
    }
    // Kept loaded for the program's life.
    library->Detach();
    return entries;
}
} // namespace SZK_LOCAL
} // namespace

const PdfEntryPoints* PdfLibrary()
{
    static const std::unique_ptr<PdfEntryPoints> entries = SZK_LOCAL::LoadPdfLibrary();
    return entries.get();
}
} // namespace szk
