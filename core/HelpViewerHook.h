// A help page beside the window that asked for it: a printout viewer titled
// "Pomoc", not modal, made a child of the parent under a fixed window id and
// found again by it. The shell registers it at start-up.
#pragma once
#include "core/LateBound.h"
#include <wx/string.h>

class wxWindow;

namespace szk
{
// The print-position dialog's help and the template editor's test preview.
inline constexpr int kPrintFormHelpWindowId = 51545;
inline constexpr int kTemplatePreviewWindowId = 51547;

// Shows the HTML in the viewer with that id below the parent (made on first
// use, shown again and given the text later); returns the viewer.
using HelpViewer =
    LateBound<wxWindow*(wxWindow* parent, int windowId, const wxString& title, const wxString& html)>;
HelpViewer& HelpViewerHook();
// Null while no viewer is registered.
wxWindow* ShowHelpViewer(wxWindow* parent, int windowId, const wxString& title, const wxString& html);
} // namespace szk
