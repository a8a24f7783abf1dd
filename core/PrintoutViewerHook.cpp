#include "core/PrintoutViewerHook.h"
#include "core/PrintDocumentHook.h"

namespace szk
{
namespace
{
PrintoutViewerFunction& RegisteredPrintoutViewer()
{
    static PrintoutViewerFunction viewer;
    return viewer;
}

PrintoutSettingsViewerFunction& RegisteredSettingsViewer()
{
    static PrintoutSettingsViewerFunction viewer;
    return viewer;
}
} // namespace

void SetPrintoutViewer(PrintoutViewerFunction viewer)
{
    RegisteredPrintoutViewer() = std::move(viewer);
}

void SetPrintoutSettingsViewer(PrintoutSettingsViewerFunction viewer)
{
    RegisteredSettingsViewer() = std::move(viewer);
}

bool IsPrintoutViewerAvailable()
{
    return bool(RegisteredPrintoutViewer());
}

bool ShowPrintout(wxWindow* parent, const wxString& html, int pagePreset, int copies)
{
    // A page document goes to the report writer, not the HTML viewer.
    if (IsPrintDocumentHandlerAvailable() && IsPrintDocument(html))
    {
        ShowPrintDocument(parent, html, PrintDocumentAction::Preview);
        return true;
    }
    if (!RegisteredPrintoutViewer())
        return false;
    RegisteredPrintoutViewer()(parent, html, pagePreset, copies);
    return true;
}

bool ShowPrintout(wxWindow* parent, const wxString& html, const PrinterSettings& settings)
{
    if (!RegisteredSettingsViewer())
        return false;
    RegisteredSettingsViewer()(parent, html, settings);
    return true;
}
} // namespace szk
