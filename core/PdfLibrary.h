// The PDF library (libszkpdf.so), opened the first time a document is shown.
#pragma once
#include "pdf/include/PdfApi.h"

namespace szk
{
struct PdfEntryPoints
{
    decltype(&::SzkPdfOpen) open = nullptr;
    decltype(&::SzkPdfClose) close = nullptr;
    decltype(&::SzkPdfPageCount) pageCount = nullptr;
    decltype(&::SzkPdfPageWidth) pageWidth = nullptr;
    decltype(&::SzkPdfRenderPage) renderPage = nullptr;
};

// The library next to the executable, loaded on the first call (an error is
// reported once); null when it cannot be loaded.
const PdfEntryPoints* PdfLibrary();
} // namespace szk
