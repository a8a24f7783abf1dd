// The modal preview of an HTML page without its edit button, as the
// subsystem folders reach it; the shell fills the slot at start-up.
#pragma once
#include "core/LateBound.h"
#include <wx/string.h>

class wxWindow;

namespace szk
{
using HtmlPreview = LateBound<void(wxWindow* parent, const wxString& html)>;

HtmlPreview& HtmlPreviewHook();
} // namespace szk
