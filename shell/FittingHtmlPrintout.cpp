#include "shell/FittingHtmlPrintout.h"
#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>
#include <wx/dc.h>

namespace szk
{
namespace
{
// The toolkit lays HTML out for this screen resolution.
constexpr double FittingHtmlPrintoutScreenDpi = 96.0;
} // namespace

FittingHtmlPrintout::FittingHtmlPrintout(const wxString& title, const wxString& text, const wxString& normal,
                                         const wxString& fixed, const std::vector<int>& sizes, int left,
                                         int right)
    : wxHtmlPrintout(title), html(text), normalFace(normal), fixedFace(fixed), fontSizes(sizes),
      leftMargin(left), rightMargin(right)
{
    SetFonts(normalFace, fixedFace, fontSizes.empty() ? nullptr : fontSizes.data());
    SetHtmlText(html);
}

void FittingHtmlPrintout::ApplyScale()
{
    // Told of a larger page, the toolkit lays the document out wider and
    // draws it scaled down to the paper.
    SetPageSizePixels(std::max(1, int(std::lround(pageWidth / scale))),
                      std::max(1, int(std::lround(pageHeight / scale))));
}

int FittingHtmlPrintout::NaturalWidth() const
{
    int ppiX = 0, ppiY = 0, screenX = 0, screenY = 0;
    GetPPIPrinter(&ppiX, &ppiY);
    GetPPIScreen(&screenX, &screenY);
    wxHtmlDCRenderer renderer;
    renderer.SetDC(GetDC(), ppiY / FittingHtmlPrintoutScreenDpi, double(ppiY) / std::max(1, screenY));
    renderer.SetFonts(normalFace, fixedFace, fontSizes.empty() ? nullptr : fontSizes.data());
    // Laid out in no width at all, the document takes its narrowest.
    renderer.SetSize(1, INT_MAX / 4);
    renderer.SetHtmlText(html);
    return renderer.GetTotalWidth();
}

void FittingHtmlPrintout::OnPreparePrinting()
{
    if (onPrintStart)
    {
        const auto start = std::move(onPrintStart);
        onPrintStart = nullptr;
        wxString text = html;
        givenUp = !start(text);
        if (!givenUp && text != html)
        {
            html = text;
            SetHtmlText(html);
        }
    }
    if (pageWidth == 0)
        GetPageSizePixels(&pageWidth, &pageHeight);
    scale = 1.0;
    ApplyScale();
    int pageMM = 0, pageHeightMM = 0;
    GetPageSizeMM(&pageMM, &pageHeightMM);
    const int printable =
        pageMM > 0 ? int(double(pageWidth) / pageMM * (pageMM - leftMargin - rightMargin)) : pageWidth;
    wxHtmlPrintout::OnPreparePrinting();
    const int natural = GetDC() ? NaturalWidth() : 0;
    if (natural > printable && printable > 0)
    {
        scale = 0.98 * double(printable) / double(natural);
        ApplyScale();
        wxHtmlPrintout::OnPreparePrinting();
    }
}

bool FittingHtmlPrintout::OnPrintPage(int pageNumber)
{
    // The preview may have told the page's size again since.
    if (pageWidth > 0)
        ApplyScale();
    return wxHtmlPrintout::OnPrintPage(pageNumber);
}

bool FittingHtmlPrintout::HasPage(int pageNumber)
{
    return !givenUp && wxHtmlPrintout::HasPage(pageNumber);
}

void FittingHtmlPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    wxHtmlPrintout::GetPageInfo(minPage, maxPage, pageFrom, pageTo);
    // Not laid out yet, the toolkit's last page is below its first, which
    // its print dialog would take for the range "1".
    if (*pageTo < *pageFrom)
        *pageFrom = *pageTo = 0;
}

bool FittingHtmlPrintout::CheckFit(const wxSize&, const wxSize&) const
{
    // Too wide a document is scaled down above; never a question.
    return true;
}
} // namespace szk
