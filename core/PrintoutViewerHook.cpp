/*
 * Holds four late-bound viewer slots and forwards each printout to the one that fits its arguments
 * and the wanted result. Each slot is a static local built at first use, so registration and calls
 * reach the same object whatever the order of static initialisation. The show functions test their
 * slot before calling it, and an empty one gives false or wxID_CANCEL.
 */
#include "core/PrintoutViewerHook.h"
#include "core/PrintDocumentHook.h"
#include <wx/defs.h>

namespace szk
{
PrintoutViewer& PrintoutViewerHook()
{
    static PrintoutViewer viewer("PrintoutViewer");
    return viewer;
}

PrintoutSettingsViewer& PrintoutSettingsViewerHook()
{
    static PrintoutSettingsViewer viewer("PrintoutSettingsViewer");
    return viewer;
}

PrintoutResultViewer& PrintoutResultViewerHook()
{
    static PrintoutResultViewer viewer("PrintoutResultViewer");
    return viewer;
}

PrintoutSettingsResultViewer& PrintoutSettingsResultViewerHook()
{
    static PrintoutSettingsResultViewer viewer("PrintoutSettingsResultViewer");
    return viewer;
}

bool IsPrintoutViewerAvailable()
{
    // Answers for the preset viewer alone; the other three slots are registered separately and are
    // not asked.
    return PrintoutViewerHook().IsSet();
}

bool ShowPrintout(wxWindow* parent, const wxString& html, int pagePreset, int copies)
{
    // A page document goes to the report writer, not the HTML viewer.
    if (PrintDocumentHook().IsSet() && IsPrintDocument(html))
    {
        // The preset and the copy count are not passed on, and the true below says nothing of how
        // the preview ended.
        ShowPrintDocument(parent, html, PrintDocumentAction::Preview);
        return true;
    }
    if (!PrintoutViewerHook().IsSet())
        return false;
    PrintoutViewerHook()(parent, html, pagePreset, copies);
    return true;
}

bool ShowPrintout(wxWindow* parent, const wxString& html, const PrinterSettings& settings)
{
    if (!PrintoutSettingsViewerHook().IsSet())
        return false;
    PrintoutSettingsViewerHook()(parent, html, settings);
    return true;
}

int ShowPrintoutForResult(wxWindow* parent, const wxString& html, int pagePreset, int copies)
{
    if (!PrintoutResultViewerHook().IsSet())
        return wxID_CANCEL;
    return PrintoutResultViewerHook()(parent, html, pagePreset, copies);
}

int ShowPrintoutForResult(wxWindow* parent, const wxString& html, const PrinterSettings& settings)
{
    if (!PrintoutSettingsResultViewerHook().IsSet())
        return wxID_CANCEL;
    return PrintoutSettingsResultViewerHook()(parent, html, settings);
}
} // namespace szk
