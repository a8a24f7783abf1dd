#include "core/PrintoutViewerHook.h"

namespace szk
{
namespace
{
PrintoutViewerFunction& RegisteredPrintoutViewer()
{
    static PrintoutViewerFunction viewer;
    return viewer;
}
} // namespace

void SetPrintoutViewer(PrintoutViewerFunction viewer)
{
    RegisteredPrintoutViewer() = std::move(viewer);
}

bool IsPrintoutViewerAvailable()
{
    return bool(RegisteredPrintoutViewer());
}

bool ShowPrintout(wxWindow* parent, const wxString& html, int pagePreset, int copies)
{
    if (!RegisteredPrintoutViewer())
        return false;
    RegisteredPrintoutViewer()(parent, html, pagePreset, copies);
    return true;
}
} // namespace szk
