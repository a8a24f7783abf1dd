/*
 * Puts poppler behind plain C functions, so a caller holds only an opaque handle. A successful
 * open gives a handle that owns the parsed document; the count, width and drawing calls borrow it,
 * and closing ends its life. Pages are created afresh for each width or drawing call. Opening and
 * drawing turn C++ exceptions into NULL.
 */
#include "PdfApi.h"

#include <poppler-document.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <cstdlib>
#include <memory>

struct SzkPdfDocument
{
    std::unique_ptr<poppler::document> document;
};

namespace
{
// Hands the caller an owned page, or null for a null handle or a number outside the document.
// Numbers start at 0, so for 3 pages the last valid one is 2.
std::unique_ptr<poppler::page> PdfPage(const SzkPdfDocument* document, int page)
{
    if (!document || page < 0 || page >= document->document->pages())
        return nullptr;
    return std::unique_ptr<poppler::page>(document->document->create_page(page));
}
} // namespace

SzkPdfDocument* SzkPdfOpen(const char* bytes, size_t size)
{
    if (!bytes || size == 0)
        return nullptr;
    try
    {
        poppler::byte_array data(bytes, bytes + size);
        std::unique_ptr<poppler::document> loaded(poppler::document::load_from_data(&data));
        // A handle is given out only for an unlocked document with a page, so the other calls use
        // the inner pointer without testing it.
        if (!loaded || loaded->is_locked() || loaded->pages() < 1)
            return nullptr;
        return new SzkPdfDocument{std::move(loaded)};
    }
    catch (...)
    {
        return nullptr;
    }
}

void SzkPdfClose(SzkPdfDocument* document)
{
    delete document;
}

int SzkPdfPageCount(const SzkPdfDocument* document)
{
    return document ? document->document->pages() : 0;
}

double SzkPdfPageWidth(const SzkPdfDocument* document, int page)
{
    const std::unique_ptr<poppler::page> at = PdfPage(document, page);
    return at ? at->page_rect(poppler::media_box).width() : 0;
}

unsigned char* SzkPdfRenderPage(const SzkPdfDocument* document, int page, double dpi, int* width, int* height)
{
    if (!width || !height || dpi <= 0)
        return nullptr;
    try
    {
        const std::unique_ptr<poppler::page> at = PdfPage(document, page);
        if (!at)
            return nullptr;
        poppler::page_renderer renderer;
        renderer.set_render_hint(poppler::page_renderer::antialiasing, true);
        renderer.set_render_hint(poppler::page_renderer::text_antialiasing, true);
        renderer.set_image_format(poppler::image::format_argb32);
        renderer.set_paper_color(0xffffffff);
        const poppler::image rendered = renderer.render_page(at.get(), dpi, dpi);
        if (!rendered.is_valid() || rendered.width() <= 0 || rendered.height() <= 0)
            return nullptr;
        const int w = rendered.width();
        const int h = rendered.height();
        // The product is taken in size_t: 30000 by 30000 pixels need 2,700,000,000 bytes, more
        // than a 32-bit int holds.
        auto* out = static_cast<unsigned char*>(std::malloc(size_t(w) * size_t(h) * 3));
        if (!out)
            return nullptr;
        const char* rows = rendered.const_data();
        const int stride = rendered.bytes_per_row();
        unsigned char* to = out;
        for (int y = 0; y < h; ++y)
        {
            // Each row is found through the stride, since an image row may end in padding.
            const auto* in = reinterpret_cast<const unsigned char*>(rows + size_t(y) * stride);
            // Input pixels take 4 bytes and output pixels 3: stored bytes 30 20 10 FF come out as
            // 10 20 30.
            for (int x = 0; x < w; ++x, in += 4, to += 3)
            {
                // Premultiplied B, G, R, A in memory; the paper is opaque.
                to[0] = in[2];
                to[1] = in[1];
                to[2] = in[0];
            }
        }
        *width = w;
        *height = h;
        return out;
    }
    catch (...)
    {
        return nullptr;
    }
}
