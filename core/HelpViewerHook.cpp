/*
 * Keeps the single help viewer slot and checks that it is filled before calling it, so that asking
 * for help early gives null.
 */
#include "core/HelpViewerHook.h"

namespace szk
{
HelpViewer& HelpViewerHook()
{
    static HelpViewer viewer("HelpViewer");
    return viewer;
}

wxWindow* ShowHelpViewer(wxWindow* parent, int windowId, const wxString& title, const wxString& html)
{
    if (!HelpViewerHook().IsSet())
        return nullptr;
    return HelpViewerHook()(parent, windowId, title, html);
}
} // namespace szk
