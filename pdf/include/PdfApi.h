// C entry points of the PDF library (libszkpdf.so), which the client opens
// the first time it shows a document.
#pragma once

#include <stddef.h>

#ifdef __cplusplus
extern "C"
{
#endif

#define SZK_PDF_EXPORT __attribute__((visibility("default")))

    typedef struct SzkPdfDocument SzkPdfDocument;

    // Reads a document from its bytes (copied); NULL when they are not a PDF,
    // it is locked by a password or it has no pages.
    SZK_PDF_EXPORT SzkPdfDocument* SzkPdfOpen(const char* bytes, size_t size);
    SZK_PDF_EXPORT void SzkPdfClose(SzkPdfDocument* document);

    SZK_PDF_EXPORT int SzkPdfPageCount(const SzkPdfDocument* document);

    // Width of the page's media box in points; 0 outside the document.
    SZK_PDF_EXPORT double SzkPdfPageWidth(const SzkPdfDocument* document, int page);

    // The page drawn at the resolution on white paper, as rows of R, G, B bytes
    // in a block from malloc that the caller frees; NULL when it cannot be.
    SZK_PDF_EXPORT unsigned char* SzkPdfRenderPage(const SzkPdfDocument* document, int page, double dpi,
                                                   int* width, int* height);

#ifdef __cplusplus
}
#endif
